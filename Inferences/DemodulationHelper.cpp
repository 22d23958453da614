// Inferences/DemodulationHelper.cpp
//
// The renaming construction for matches that cannot answer in the rewritten
// term's own variables, the redundancy scan, and the building of rewritten
// clauses.
#include "Inferences/DemodulationHelper.hpp"

#include "Lib/Assertion.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Renaming.hpp"
#include "Kernel/Unit.hpp"

#include "Indexing/ResultSubstitution.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Literal;
using Kernel::Ordering;
using Kernel::Renaming;
using Kernel::TermList;

TermList DemodulationHelper::otherSideInstance(Indexing::ResultSubstitution* subst, TermList side, TermList other,
                                               TermList rewritten, bool equationIsResult)
{
  if (equationIsResult) {
    if (subst->isIdentityOnQueryWhenResultBound()) {
      return subst->applyToBoundResult(other);
    }
  } else if (subst->isIdentityOnResultWhenQueryBound()) {
    return subst->applyToBoundQuery(other);
  }
  // The instance of the matched side is a variant of the rewritten term: map
  // the variables of the instance to their normal numbers and those back to
  // the rewritten term's variables. The other side has no variable the matched
  // side lacks, so every variable of its instance is mapped.
  TermList sideInst = equationIsResult ? subst->applyToResult(side) : subst->applyToQuery(side);
  TermList otherInst = equationIsResult ? subst->applyToResult(other) : subst->applyToQuery(other);
  static Renaming toNormal;
  static Renaming rewrittenToNormal;
  static Renaming fromNormal;
  toNormal.reset();
  rewrittenToNormal.reset();
  fromNormal.reset();
  toNormal.normalizeVariables(sideInst);
  rewrittenToNormal.normalizeVariables(rewritten);
  fromNormal.makeInverse(rewrittenToNormal);
  return fromNormal.apply(toNormal.apply(otherInst));
}

bool DemodulationHelper::someOtherLiteralGreater(const Ordering& ord, Literal* e, Clause* cl, Literal* skip)
{
  unsigned n = cl->length();
  for (unsigned j = 0; j < n; j++) {
    Literal* m = (*cl)[j];
    if (m != skip && ord.compare(e, m) == Ordering::LESS) {
      return true;
    }
  }
  return false;
}

Clause* DemodulationHelper::replaceLiteral(Clause* rewritten, Literal* oldLit, Literal* newLit,
                                           Kernel::Inference::Rule rule, Clause* premise1, Clause* premise2)
{
  unsigned n = rewritten->length();
  Kernel::Unit::InputType type = Kernel::Unit::getInputType(premise1->inputType(), premise2->inputType());
  Clause* res = new (n) Clause(n, type, new Kernel::Inference2(rule, premise1, premise2));
  (*res)[0] = newLit;
  unsigned next = 1;
  bool skipped = false;
  for (unsigned i = 0; i < n; i++) {
    Literal* l = (*rewritten)[i];
    // Only the first occurrence gives way, so the new clause is filled exactly
    // even if the literal were repeated (immediate simplification removes repeats).
    if (l == oldLit && !skipped) {
      skipped = true;
      continue;
    }
    ASS_L(next, n);
    (*res)[next++] = l;
  }
  ASS_EQ(next, n);
  res->setAge(rewritten->age());
  return res;
}

} // namespace Inferences
