// Inferences/BwSubsumptionSearch.cpp
//
// The screening tests in the order the engines apply them, the match lists
// and the owning record stream. Every test here is a necessary condition of
// the match it guards, so a skipped candidate is never one the matcher would
// have accepted on the same lists.
#include "Inferences/BwSubsumptionSearch.hpp"

#include "Lib/Assertion.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/MLMatcher.hpp"
#include "Kernel/MatchingUtils.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Literal;
using Kernel::MatchingUtils;
using Lib::List;

namespace {

/** Hands out the records of one call and frees the cells not taken when dropped. */
class RecordListIterator : public Lib::IteratorCore<BwSimplificationRecord>
{
public:
  USE_ALLOCATOR(RecordListIterator);

  // Takes over the list: the caller must not pop from it or discard it afterwards.
  explicit RecordListIterator(BwSubsumptionSearch::RecordList* records) : _records(records) {}
  ~RecordListIterator() override { BwSubsumptionSearch::discard(_records); }

  bool hasNext() override { return _records != nullptr; }
  // Popping moves _records past the cell, so the destructor later sees only records not yet handed
  // out; the replacement of one already returned is left to whoever took it.
  BwSimplificationRecord next() override { return BwSubsumptionSearch::RecordList::pop(_records); }

private:
  BwSubsumptionSearch::RecordList* _records;
};

} // namespace

unsigned BwSubsumptionSearch::header(const Literal* l)
{
  // The polarity sits in the lowest bit, so h ^ 1 is the header of the complementary literal:
  // predicate 3 gives 7 when positive and 6 when negative.
  return 2 * l->functor() + (l->isPositive() ? 1 : 0);
}

void BwSubsumptionSearch::start(Clause* premise)
{
  ASS_GE(premise->length(), 2u);
  _premise = premise;
  _n = premise->length();
  _lm = 0;
  unsigned best = (*premise)[0]->weight();
  for (unsigned i = 1; i < _n; i++) {
    // The strict comparison keeps the earliest of equal weights: 3, 5, 5 selects index 1.
    if ((*premise)[i]->weight() > best) {
      best = (*premise)[i]->weight();
      _lm = i;
    }
  }
  _matchedLits.ensure(_n);
  for (unsigned i = 0; i < _n; i++) {
    // The old pointers are overwritten, not freed, so clearLists must have run for the previous
    // premise while _n still held its length.
    _matchedLits[i] = nullptr;
  }
  _checkedClauses.reset();
  _basePredsBuilt = false;
}

Literal* BwSubsumptionSearch::queryLiteral() const
{
  return (*_premise)[_lm];
}

bool BwSubsumptionSearch::admit(Clause* d)
{
  if (d == _premise || d->length() < _n) {
    return false;
  }
  // Only clauses that pass the length and identity tests are recorded. Once recorded, a clause is
  // turned away for the rest of the call, even when the index offers it again through another
  // literal.
  return _checkedClauses.insert(d);
}

unsigned BwSubsumptionSearch::mustHeader(bool differentFromQuery) const
{
  unsigned lmHeader = header(queryLiteral());
  bool found = false;
  unsigned best = 0;
  for (unsigned i = 0; i < _n; i++) {
    if (i == _lm) {
      continue;
    }
    unsigned h = header((*_premise)[i]);
    if (differentFromQuery && h == lmHeader) {
      continue;
    }
    if (!found || h > best) {
      best = h;
      found = true;
    }
  }
  // With differentFromQuery, query header 7 and other headers 7 and 4 give 4; without it they give
  // 7. The fallback is reached only when every other literal shares the query's header, as start
  // requires at least two literals.
  return found ? best : lmHeader;
}

unsigned BwSubsumptionSearch::mustPredicate() const
{
  unsigned lmPred = queryLiteral()->functor();
  bool found = false;
  unsigned best = 0;
  for (unsigned i = 0; i < _n; i++) {
    // Polarity is ignored here, so a literal with the query's predicate but the opposite sign is
    // passed over too.
    unsigned p = (*_premise)[i]->functor();
    if (i == _lm || p == lmPred) {
      continue;
    }
    if (!found || p > best) {
      best = p;
      found = true;
    }
  }
  return found ? best : lmPred;
}

bool BwSubsumptionSearch::hasOtherWithHeader(Clause* d, Literal* ilit, unsigned hdr)
{
  unsigned dlen = d->length();
  for (unsigned k = 0; k < dlen; k++) {
    Literal* m = (*d)[k];
    if (m != ilit && header(m) == hdr) {
      return true;
    }
  }
  return false;
}

bool BwSubsumptionSearch::hasOtherWithPredicate(Clause* d, Literal* ilit, unsigned pred)
{
  unsigned dlen = d->length();
  for (unsigned k = 0; k < dlen; k++) {
    Literal* m = (*d)[k];
    if (m != ilit && m->functor() == pred) {
      return true;
    }
  }
  return false;
}

void BwSubsumptionSearch::buildBasePreds()
{
  _basePreds.reset();
  for (unsigned i = 0; i < _n; i++) {
    if (i != _lm) {
      // A set keeps no multiplicity: two premise literals with one header leave a single entry, so
      // the filter tests presence and not counts.
      _basePreds.insert(header((*_premise)[i]));
    }
  }
  _basePredsBuilt = true;
}

bool BwSubsumptionSearch::passesHeaderFilter(Clause* d, Literal* ilit, unsigned extra, bool needComplement)
{
  if (!_basePredsBuilt) {
    buildBasePreds();
  }
  unsigned dlen = d->length();
  // Cannot wrap below zero, because admit has rejected clauses shorter than the premise. With
  // length 5, n = 3 and extra 0, two of the four literals besides ilit may miss; a third miss
  // rejects the clause.
  unsigned allowed = dlen - _n + extra;
  bool complementSeen = !needComplement;
  for (unsigned k = 0; k < dlen; k++) {
    Literal* m = (*d)[k];
    if (m == ilit) {
      continue;
    }
    unsigned h = header(m);
    // Tested before the miss count, since a literal can supply the complement and still count as a
    // miss under its own header.
    if (!complementSeen && _basePreds.find(h ^ 1u)) {
      complementSeen = true;
    }
    if (!_basePreds.find(h)) {
      if (allowed == 0) {
        return false;
      }
      allowed--;
    }
  }
  return complementSeen;
}

Literal* BwSubsumptionSearch::findResolvedLiteral(Clause* d, Literal* ilit) const
{
  unsigned dlen = d->length();
  for (unsigned b = 0; b < _n; b++) {
    Literal* base = (*_premise)[b];
    for (unsigned k = 0; k < dlen; k++) {
      Literal* m = (*d)[k];
      // Only the query literal is barred from ilit; another premise literal may still resolve
      // against it.
      if (m == ilit && b == _lm) {
        continue;
      }
      if (MatchingUtils::match(base, m, true)) {
        return m;
      }
    }
  }
  return nullptr;
}

bool BwSubsumptionSearch::fillAlternatives(Clause* d, Literal* ilit, Literal* skipped)
{
  // ilit is entered without a match test, so the caller must pass a literal the query literal
  // matches. The lists must be empty on entry, or literals of an earlier clause would mix in.
  _matchedLits[_lm] = List<Literal*>::push(ilit, _matchedLits[_lm]);
  unsigned dlen = d->length();
  for (unsigned b = 0; b < _n; b++) {
    Literal* base = (*_premise)[b];
    for (unsigned k = 0; k < dlen; k++) {
      Literal* m = (*d)[k];
      // Skipping ilit here avoids listing it twice for the query literal, which is still tried on
      // the other literals of the clause.
      if ((m == ilit && b == _lm) || m == skipped) {
        continue;
      }
      if (MatchingUtils::match(base, m, false)) {
        _matchedLits[b] = List<Literal*>::push(m, _matchedLits[b]);
      }
    }
    if (!_matchedLits[b]) {
      return false;
    }
  }
  return true;
}

bool BwSubsumptionSearch::canBeMatched(Clause* d, Literal* resolved, bool multiset)
{
  // List b holds the alternatives of premise literal b, so this is meant to follow a
  // fillAlternatives that returned true for the same clause.
  return Kernel::MLMatcher::canBeMatched(_premise->literals(), _n, d, _matchedLits.array(), resolved, multiset);
}

void BwSubsumptionSearch::clearLists()
{
  for (unsigned i = 0; i < _n; i++) {
    List<Literal*>::destroy(_matchedLits[i]);
    // Resetting to null makes a repeated call harmless and lets the next fill start from empty
    // lists.
    _matchedLits[i] = nullptr;
  }
}

Lib::VirtualIterator<BwSimplificationRecord> BwSubsumptionSearch::recordIterator(RecordList* records)
{
  if (!records) {
    return Lib::VirtualIterator<BwSimplificationRecord>::getEmpty();
  }
  return Lib::VirtualIterator<BwSimplificationRecord>(new RecordListIterator(records));
}

void BwSubsumptionSearch::discard(RecordList* records)
{
  while (records) {
    BwSimplificationRecord rec = RecordList::pop(records);
    // A record without a replacement has only its cell to free.
    if (rec.replacement) {
      rec.replacement->destroyIfUnnecessary();
    }
  }
}

} // namespace Inferences
