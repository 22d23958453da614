// Kernel/KBOForEPR.cpp
//
// Comparison of constants, variables and function-free literals.
#include "Kernel/KBOForEPR.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"

#include "Kernel/Signature.hpp"

namespace Kernel {

// Ranks literals by settling identity and complements first, then the predicate, and last the
// first differing argument pair, which goes to the term comparison. Precedences, levels and the
// polarity rule come from KBOBase.
KBOForEPR::KBOForEPR(Problem& problem, const Shell::Options& options) : KBOBase(problem, options) {}

Ordering::Result KBOForEPR::compare(TermList t1, TermList t2) const
{
  if (t1 == t2) {
    return EQUAL;
  }
  if (t1.isVar() || t2.isVar()) {
    return INCOMPARABLE;
  }
  // Arguments are not looked at, so this relies on both terms being constants.
  return compareFunctionPrecedences(t1.term()->functor(), t2.term()->functor());
}

Ordering::Result KBOForEPR::compare(Literal* l1, Literal* l2) const
{
  if (l1 == l2) {
    return EQUAL;
  }
  // Complements share all arguments, so the loop below would find no difference and leave EQUAL.
  if (areComplementary(l1, l2)) {
    return l1->isPositive() ? GREATER : LESS;
  }
  unsigned p1 = l1->functor();
  unsigned p2 = l2->functor();
  Result candidate;
  if (p1 != p2) {
    int64_t lev1 = predicateLevel(p1);
    int64_t lev2 = predicateLevel(p2);
    if (lev1 != lev2) {
      candidate = lev1 > lev2 ? GREATER : LESS;
    } else if (l1->isEquality()) {
      ASS(l2->isEquality());
      return compareEqualities(l1, l2);
    } else if (l1->arity() != l2->arity()) {
      candidate = l1->arity() > l2->arity() ? GREATER : LESS;
    } else {
      int prec1 = predicatePrecedence(p1);
      int prec2 = predicatePrecedence(p2);
      candidate = prec1 > prec2 ? GREATER : (prec1 < prec2 ? LESS : EQUAL);
    }
  } else if (l1->isEquality()) {
    // Equalities return directly, bypassing adjustForPolarity.
    return compareEqualities(l1, l2);
  } else {
    // Identical literals and complements were caught above, so the arguments
    // differ somewhere; only the first difference counts.
    candidate = EQUAL;
    const TermList* a1 = l1->args();
    const TermList* a2 = l2->args();
    for (; !a1->isEmpty(); a1 = a1->next(), a2 = a2->next()) {
      if (*a1 != *a2) {
        // An incomparable pair is final too: p(X,a) against p(Y,b) gives INCOMPARABLE, whatever
        // the precedences of a and b.
        candidate = compare(*a1, *a2);
        break;
      }
    }
  }
  // With a above b, ~p(a) against ~p(b) arrives as GREATER and becomes LESS under "reverse".
  return adjustForPolarity(l1, l2, candidate);
}

} // namespace Kernel
