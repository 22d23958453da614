// Kernel/MatchingUtils.cpp
//
// The literal-level yes/no matches, the variant tests and the instances built
// from a match. Each function keeps its binder or its pair of maps in a
// function-local static, reset on entry, so a result depends only on the
// arguments and a warm call allocates nothing; none of them is re-entrant.
#include "Kernel/MatchingUtils.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/TermIterators.hpp"

namespace Kernel {

using Lib::DHMap;

namespace {

typedef DHMap<unsigned, unsigned> VarMap;

/** Records @b x to @b y in @b map; false when @b x already has another image. */
bool mapsConsistently(VarMap& map, unsigned x, unsigned y)
{
  unsigned* image;
  if (map.getValuePtr(x, image)) {
    *image = y;
    return true;
  }
  return *image == y;
}

/**
 * Feeds the pairs of @b dsit into the two maps of a bijection test; false when
 * a pair is not two variables or breaks injectivity either way.
 */
bool pairsFormBijection(DisagreementSetIterator& dsit, VarMap& leftToRight, VarMap& rightToLeft)
{
  while (dsit.hasNext()) {
    std::pair<TermList, TermList> p = dsit.next();
    if (!p.first.isVar() || !p.second.isVar()) {
      return false;
    }
    unsigned x = p.first.var();
    unsigned y = p.second.var();
    if (!mapsConsistently(leftToRight, x, y) || !mapsConsistently(rightToLeft, y, x)) {
      return false;
    }
  }
  return true;
}

} // namespace

bool MatchingUtils::match(Literal* base, Literal* instance, bool complementary)
{
  if (!Literal::headersMatch(base, instance, complementary)) {
    return false;
  }
  if (base->arity() == 0) {
    return true;
  }
  static MapBinder binder;
  binder.reset();
  if (!base->commutative()) {
    return matchArgs(base, instance, binder);
  }
  if (matchArgs(base, instance, binder)) {
    return true;
  }
  binder.reset();
  return matchCrossed(base, instance, binder);
}

bool MatchingUtils::matchArgs(Term* base, Term* instance)
{
  static MapBinder binder;
  binder.reset();
  return matchArgs(base, instance, binder);
}

bool MatchingUtils::matchTerms(TermList base, TermList instance)
{
  if (base.isVar()) {
    return true;
  }
  if (!instance.isTerm() || base.term()->functor() != instance.term()->functor()) {
    return false;
  }
  Term* b = base.term();
  Term* i = instance.term();
  if (b->shared() && i->shared()) {
    if (b->ground()) {
      return b == i;
    }
    if (b->weight() > i->weight()) {
      return false;
    }
  }
  if (b->arity() == 0) {
    return true;
  }
  return matchArgs(b, i);
}

bool MatchingUtils::matchReversedArgs(Literal* base, Literal* instance)
{
  static MapBinder binder;
  binder.reset();
  return matchCrossed(base, instance, binder);
}

bool MatchingUtils::isVariant(Literal* l1, Literal* l2, bool complementary)
{
  if (!Literal::headersMatch(l1, l2, complementary)) {
    return false;
  }
  if (!complementary && l1 == l2) {
    return true;
  }
  if (!l1->commutative()) {
    return haveVariantArgs(l1, l2);
  }
  return haveVariantArgs(l1, l2) || haveReversedVariantArgs(l1, l2);
}

bool MatchingUtils::haveVariantArgs(Term* t1, Term* t2)
{
  if (t1 == t2) {
    return true;
  }
  static VarMap leftToRight;
  static VarMap rightToLeft;
  static DisagreementSetIterator dsit;
  leftToRight.reset();
  rightToLeft.reset();
  dsit.reset(t1, t2, true);
  if (!pairsFormBijection(dsit, leftToRight, rightToLeft)) {
    return false;
  }
  return leftToRight.size() == rightToLeft.size();
}

bool MatchingUtils::haveReversedVariantArgs(Term* t1, Term* t2)
{
  static VarMap leftToRight;
  static VarMap rightToLeft;
  static DisagreementSetIterator dsit;
  leftToRight.reset();
  rightToLeft.reset();
  dsit.reset(*t1->nthArgument(0), *t2->nthArgument(1), true);
  if (!pairsFormBijection(dsit, leftToRight, rightToLeft)) {
    return false;
  }
  dsit.reset(*t1->nthArgument(1), *t2->nthArgument(0), true);
  if (!pairsFormBijection(dsit, leftToRight, rightToLeft)) {
    return false;
  }
  return leftToRight.size() == rightToLeft.size();
}

TermList MatchingUtils::getInstanceFromMatch(TermList base, TermList instance, TermList target)
{
  static __MU_Aux::MapBinderAndApplicator bap;
  bap.reset();
  matchTerms(base, instance, bap);
  return SubstHelper::apply(target, bap);
}

Formula* MatchingUtils::getInstanceFromMatch(Literal* base, Literal* instance, Formula* target)
{
  static __MU_Aux::MapBinderAndApplicator bap;
  bap.reset();
  if (Literal::headersMatch(base, instance, false) && base->arity() > 0) {
    // As in match: the direct arrangement, and for a commutative base the
    // crossed one from an empty binder when the direct one fails.
    if (!matchArgs(base, instance, bap) && base->commutative()) {
      bap.reset();
      matchCrossed(base, instance, bap);
    }
  }
  return SubstHelper::apply(target, bap);
}

} // namespace Kernel
