// SAT/SAT2FO.cpp
//
// Naming ground literals as SAT variables, reading models back and turning
// first-order clauses and theory conflicts into SAT clauses.
#include "SAT/SAT2FO.hpp"

#include "Lib/Assertion.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Term.hpp"

#include "SAT/Preprocess.hpp"
#include "SAT/SATClause.hpp"
#include "SAT/SATInference.hpp"
#include "SAT/SATSolver.hpp"

namespace SAT {

using Kernel::Clause;
using Kernel::Literal;

// Looks up both polarities under the positive form, so a literal and its complement differ only in
// polarity. On an empty map, ~p takes variable 1 and returns polarity 0; a later p finds the same
// entry and returns polarity 1.
SATLiteral SAT2FO::toSAT(Literal* lit)
{
  ASS(lit->ground());
  unsigned polarity = lit->isPositive() ? 1 : 0;
  Literal* positive = lit->isPositive() ? lit : Literal::complementaryLiteral(lit);
  unsigned* var;
  // True means the key was just added, so its slot must be filled here before it is read below.
  if (_literalVariables.getValuePtr(positive, var)) {
    *var = _nextVariable;
    _variableLiterals.insert(_nextVariable, positive);
    _nextVariable++;
  }
  return SATLiteral(*var, polarity);
}

Literal* SAT2FO::toFO(SATLiteral slit) const
{
  Literal* positive;
  // Spare variables have no entry here, so callers must be ready for null.
  if (!_variableLiterals.find(slit.var(), positive)) {
    return nullptr;
  }
  return slit.isPositive() ? positive : Literal::complementaryLiteral(positive);
}

void SAT2FO::collectAssignment(SATSolver& solver, Lib::Stack<Literal*>& acc) const
{
  for (unsigned v = 1; v < _nextVariable; v++) {
    SATSolver::VarAssignment value = solver.getAssignment(v);
    if (value == SATSolver::DONT_CARE) {
      continue;
    }
    // NOT_KNOWN counts as false, like FALSE itself.
    Literal* lit = toFO(SATLiteral(v, value == SATSolver::TRUE ? 1 : 0));
    if (lit) {
      acc.push(lit);
    }
  }
}

SATClause* SAT2FO::toSAT(Clause* cl)
{
  static SATLiteralStack lits;
  lits.reset();
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    lits.push(toSAT((*cl)[i]));
  }
  // The cleaning below may hand back another clause or null, so the inference is attached first.
  SATClause* res = SATClause::fromStack(lits);
  res->setInference(new FOConversionInference(cl));
  return Preprocess::removeDuplicateLiterals(res);
}

// Negates each literal: forbidding p and ~q together yields a clause of ~p and q. The result can
// be null, as for any conversion by toSAT.
SATClause* SAT2FO::createConflictClause(Lib::Stack<Literal*>& lits, Kernel::Inference::Rule rule)
{
  static Lib::Stack<Literal*> complements;
  complements.reset();
  for (size_t i = lits.size(); i > 0; i--) {
    complements.push(Literal::complementaryLiteral(lits[i - 1]));
  }
  Clause* fo = Clause::fromStack(complements, Kernel::Unit::AXIOM, new Kernel::Inference(rule));
  return toSAT(fo);
}

} // namespace SAT
