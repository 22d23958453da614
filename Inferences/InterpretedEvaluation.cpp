// Inferences/InterpretedEvaluation.cpp
//
// Only literals that carry interpreted constants are handed to the evaluator;
// the kept literals are collected in a static array, and side conditions come
// after them, the last pushed first.
#include "Inferences/InterpretedEvaluation.hpp"

#include "Lib/DArray.hpp"
#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InterpretedLiteralEvaluator.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference1;
using Kernel::Literal;

// The evaluator is created once, reused for every clause and owned by this engine.
InterpretedEvaluation::InterpretedEvaluation() : _simpl(new Kernel::InterpretedLiteralEvaluator()) {}

InterpretedEvaluation::~InterpretedEvaluation()
{
  delete _simpl;
}

bool InterpretedEvaluation::simplifyLiteral(Literal* lit, bool& isConstant, Literal*& result, bool& constantTrue,
                                            Lib::Stack<Literal*>& sideConditions)
{
  // When this test fails, none of the output parameters has been written, so callers may read them
  // only after a true answer.
  if (lit->arity() == 0 || !lit->hasInterpretedConstants()) {
    return false;
  }
  return _simpl->evaluate(lit, isConstant, result, constantTrue, sideConditions);
}

Clause* InterpretedEvaluation::simplify(Clause* cl)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::INTERPRETED_EVALUATION);

  static Lib::DArray<Literal*> newLits(32);
  unsigned n = cl->length();
  newLits.ensure(n);
  Lib::Stack<Literal*> sideConditions;
  unsigned kept = 0;
  bool modified = false;

  for (unsigned i = 0; i < n; i++) {
    Literal* lit = (*cl)[i];
    // These three are left uninitialised because they are read only after evaluate has answered
    // true. Otherwise the original literal is kept.
    bool isConstant;
    bool constantTrue;
    Literal* res;
    if (lit->arity() == 0 || !lit->hasInterpretedConstants() ||
        !_simpl->evaluate(lit, isConstant, res, constantTrue, sideConditions)) {
      newLits[kept++] = lit;
      continue;
    }
    modified = true;
    if (isConstant) {
      // One true literal makes the whole clause true, so the remaining literals and any side
      // conditions gathered so far no longer matter.
      if (constantTrue) {
        Lib::env.statistics->evaluations++;
        return nullptr;
      }
      continue;
    }
    newLits[kept++] = res;
  }

  // Returning the same pointer tells the caller that nothing changed, so no clause is allocated.
  if (!modified) {
    return cl;
  }

  // With three literals, one dropped as false, one replaced and one side condition pushed, the
  // length is 2 + 1 = 3. If every literal is false and there are no side conditions, it is 0 and
  // the result is the empty clause.
  unsigned length = kept + static_cast<unsigned>(sideConditions.size());
  Clause* res = new (length) Clause(length, cl->inputType(), new Inference1(Inference::EVALUATION, cl));
  for (unsigned i = 0; i < kept; i++) {
    (*res)[i] = newLits[i];
  }
  unsigned pos = kept;
  while (!sideConditions.isEmpty()) {
    (*res)[pos++] = sideConditions.pop();
  }
  // The replacement stands in for the old clause, so it keeps that age instead of counting as a
  // new generation.
  res->setAge(cl->age());
  Lib::env.statistics->evaluations++;
  return res;
}

} // namespace Inferences
