// Shell/DistinctProcessor.cpp
//
// The "$distinct" test on literals and the rewriter that records the constants
// of a positive "$distinct" unit formula as a distinct group of the signature.
#include "Shell/DistinctProcessor.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"

using namespace Lib;
using namespace Kernel;

namespace Shell {

bool DistinctProcessor::isDistinctPred(Literal* lit)
{
  const vstring& name = env.signature->predicateName(lit->functor());
  return name.compare(0, 9, "$distinct") == 0;
}

bool DistinctProcessor::apply(FormulaUnit* unit, Unit*& res)
{
  (void)res;
  Formula* f = unit->formula();
  if (f->connective() != LITERAL) {
    return false;
  }
  Literal* lit = f->literal();
  if (!isDistinctPred(lit) || lit->isNegative()) {
    return false;
  }
  static Stack<unsigned> distConsts;
  distConsts.reset();
  // The last argument first, as the group takes them.
  for (unsigned i = lit->arity(); i > 0; i--) {
    const TermList* arg = lit->nthArgument(i - 1);
    if (arg->isVar() || arg->term()->arity() != 0) {
      USER_ERROR("$distinct should only be used positively with constants");
    }
    distConsts.push(arg->term()->functor());
  }
  env.signature->createDistinctGroup(unit, distConsts);
  return false;
}

bool DistinctProcessor::apply(Clause* clause, Unit*& res)
{
  (void)clause;
  (void)res;
  return false;
}

void DistinctProcessor::updateModifiedProblem(Problem& problem)
{
  problem.invalidateProperty();
}

} // namespace Shell
