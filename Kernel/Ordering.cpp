// Kernel/Ordering.cpp
//
// The ordering factory, the global ordering, removal of non-maximal literals,
// the cached orientation of equalities and the multiset comparison of two
// equality literals.
#include "Kernel/Ordering.hpp"

#include "Lib/Assertion.hpp"

#include "Kernel/KBO.hpp"
#include "Kernel/KBOForEPR.hpp"
#include "Kernel/Problem.hpp"

namespace Kernel {

using Lib::List;
using Lib::SmartPtr;

SmartPtr<Ordering> Ordering::s_globalOrdering;

// The comparator only stores the pointer here; the pure virtual compare must not be called until
// the derived ordering is constructed.
Ordering::Ordering() : _equalityComparator(new EqCmp(this)) {}

Ordering::~Ordering() { delete _equalityComparator; }

SmartPtr<Ordering> Ordering::create(Problem& problem, const Shell::Options& options)
{
  if (problem.maxFunArity() != 0) {
    return SmartPtr<Ordering>(new KBO(problem, options));
  }
  return SmartPtr<Ordering>(new KBOForEPR(problem, options));
}

bool Ordering::trySetGlobalOrdering(SmartPtr<Ordering> ordering)
{
  // The first ordering installed stays: orientations cached in literals come from it and would be
  // stale under another one.
  if (s_globalOrdering) {
    return false;
  }
  s_globalOrdering = ordering;
  return true;
}

const char* Ordering::resultToString(Result r)
{
  switch (r) {
  case GREATER:
    return "GREATER";
  case LESS:
    return "LESS";
  case GREATER_EQ:
    return "GREATER_EQ";
  case LESS_EQ:
    return "LESS_EQ";
  case EQUAL:
    return "EQUAL";
  case INCOMPARABLE:
    return "INCOMPARABLE";
  }
  return nullptr;
}

// Each cell is compared only with later ones, as earlier survivors have already been compared with
// it. For a, b, c with b greater than both, a is dropped on meeting b, then b drops c. Cells are
// deleted, the literals are not.
void Ordering::removeNonMaximal(List<Literal*>*& literals) const
{
  List<Literal*>* outerPrev = nullptr;
  List<Literal*>* o = literals;
  while (o) {
    bool outerRemoved = false;
    List<Literal*>* innerPrev = o;
    List<Literal*>* i = o->tail();
    while (i) {
      Result r = compare(o->head(), i->head());
      if (r == GREATER || r == GREATER_EQ || r == EQUAL) {
        innerPrev->setTail(i->tail());
        delete i;
        i = innerPrev->tail();
      } else if (r == LESS || r == LESS_EQ) {
        // The rest of the list can be skipped: whatever this literal would have removed, the
        // greater one removes too, by transitivity.
        outerRemoved = true;
        break;
      } else {
        innerPrev = i;
        i = i->tail();
      }
    }
    // Read only now, since the inner walk may have replaced the tail, and before the cell is
    // deleted.
    List<Literal*>* next = o->tail();
    if (outerRemoved) {
      // The cell after o takes its place; its inner walk starts afresh.
      if (outerPrev) {
        outerPrev->setTail(next);
      } else {
        literals = next;
      }
      delete o;
    } else {
      outerPrev = o;
    }
    o = next;
  }
}

Ordering::Result Ordering::getEqualityArgumentOrder(Literal* literal) const
{
  ASS_EQ(literal->arity(), 2u);
  // The cached value does not record which ordering produced it, so any other ordering must
  // neither read nor write it.
  if (s_globalOrdering.ptr() != this) {
    return compare(*literal->nthArgument(0), *literal->nthArgument(1));
  }
  unsigned cached = literal->getArgumentOrderValue();
  // Zero means not computed yet, which works because no Result is 0; INCOMPARABLE is cached like
  // the rest.
  if (cached) {
    return static_cast<Result>(cached);
  }
  Result res = compare(*literal->nthArgument(0), *literal->nthArgument(1));
  literal->setArgumentOrderValue(res);
  return res;
}

Ordering::Result Ordering::compareEqualities(Literal* l1, Literal* l2) const
{
  return _equalityComparator->compareEqualities(l1, l2);
}

// ---- EqCmp ----

Ordering::Result Ordering::EqCmp::compareEqualities(Literal* l1, Literal* l2)
{
  ASS(l1->isEquality());
  ASS(l2->isEquality());
  _s1 = *l1->nthArgument(0);
  _s2 = *l1->nthArgument(1);
  _t1 = *l2->nthArgument(0);
  _t2 = *l2->nthArgument(1);

  // A side common to both equalities cancels out, so the remaining sides decide: a = b against a =
  // c gives the order of b and c.
  if (_s1 == _t1) {
    return cmp(_s2, _t2);
  }
  if (_s1 == _t2) {
    return cmp(_s2, _t1);
  }
  if (_s2 == _t1) {
    return cmp(_s1, _t2);
  }
  if (_s2 == _t2) {
    return cmp(_s1, _t1);
  }
  switch (cmp(_s1, _t1)) {
  case GREATER:
    return compare_s1Gt1(_s1, _s2, _t1, _t2);
  case LESS:
    // The roles are swapped so that one case function serves both directions, and the answer is
    // turned back.
    return reverse(compare_s1Gt1(_t1, _t2, _s1, _s2));
  default:
    return compare_s1It1(_s1, _s2, _t1, _t2);
  }
}

// The orderings of this system give EQUAL only for identical terms and never
// GREATER_EQ or LESS_EQ, so below every answer other than GREATER and LESS
// is taken as incomparable, the cautious reading.

Ordering::Result Ordering::EqCmp::compare_s1Gt1(TermList s1, TermList s2, TermList t1, TermList t2) const
{
  switch (cmp(s2, t2)) {
  case GREATER:
    return GREATER;
  case LESS:
    return compare_s1Gt1_s2Lt2(s1, s2, t1, t2);
  default:
    return compare_s1Gt1_s2It2(s1, s2, t1, t2);
  }
}

// With s1 > t1 and t2 > s2, the greater of s1 and t2 exceeds both sides of the other equality and
// settles the result.
Ordering::Result Ordering::EqCmp::compare_s1Gt1_s2Lt2(TermList s1, TermList s2, TermList t1, TermList t2) const
{
  (void)s2;
  (void)t1;
  Result r = cmp(s1, t2);
  return (r == GREATER || r == LESS) ? r : INCOMPARABLE;
}

// LESS cannot arise: it would need s1 < t2 and s2 < t1, hence s2 < t1 < s1 < t2, although s2 and
// t2 are incomparable.
Ordering::Result Ordering::EqCmp::compare_s1Gt1_s2It2(TermList s1, TermList s2, TermList t1, TermList t2) const
{
  (void)s2;
  (void)t1;
  return cmp(s1, t2) == GREATER ? GREATER : INCOMPARABLE;
}

Ordering::Result Ordering::EqCmp::compare_s1It1(TermList s1, TermList s2, TermList t1, TermList t2) const
{
  switch (cmp(s2, t2)) {
  case GREATER:
    // The sides within each equality are exchanged, which a multiset permits, so that the known
    // relation s2 > t2 stands first.
    return compare_s1Gt1_s2It2(s2, s1, t2, t1);
  case LESS:
    return reverse(compare_s1Gt1_s2It2(t2, t1, s2, s1));
  default:
    return compare_s1It1_s2It2(s1, s2, t1, t2);
  }
}

Ordering::Result Ordering::EqCmp::compare_s1It1_s2It2(TermList s1, TermList s2, TermList t1, TermList t2) const
{
  // Only the crosswise pairs are left. GREATER needs both s1 > t2 and s2 > t1, LESS needs both
  // reversed; one of them alone leaves a side uncovered.
  switch (cmp(s1, t2)) {
  case GREATER:
    return cmp(s2, t1) == GREATER ? GREATER : INCOMPARABLE;
  case LESS:
    return cmp(t1, s2) == GREATER ? LESS : INCOMPARABLE;
  default:
    return INCOMPARABLE;
  }
}

} // namespace Kernel
