// Indexing/LiteralMiniIndex.cpp
//
// Filling, sorting and walking the mini-index; the instance iterator confirms
// each candidate by matching.
#include "Indexing/LiteralMiniIndex.hpp"

#include <algorithm>

#include "Lib/Assertion.hpp"

#include "Kernel/MatchingUtils.hpp"
#include "Kernel/SortHelper.hpp"

namespace Indexing {

using namespace Lib;
using namespace Kernel;

// The array gets one slot more than there are literals, for the sentinel that init puts at index
// _cnt. An empty clause therefore still has one readable entry, and a walk over it ends at once.
LiteralMiniIndex::LiteralMiniIndex(Clause* cl) : _cnt(cl->length()), _entries(cl->length() + 1)
{
  init(cl->literals());
}

LiteralMiniIndex::LiteralMiniIndex(Literal* const* lits, unsigned n) : _cnt(n), _entries(n + 1)
{
  init(lits);
}

// Orders by header, then by weight. Literals equal in both compare as equivalent, so their
// relative order after sorting is unspecified.
bool LiteralMiniIndex::literalHeaderComparator(const Entry& a, const Entry& b)
{
  return a.header < b.header || (a.header == b.header && a.weight < b.weight);
}

void LiteralMiniIndex::init(Literal* const* lits)
{
  for (unsigned i = 0; i < _cnt; i++) {
    Literal* l = lits[i];
    _entries[i].header = headerOf(l);
    _entries[i].weight = l->weight();
    _entries[i].lit = l;
  }
  // The sentinel stays outside the sorted range, so it remains last. Its weight is left unset
  // because walks test the header alone.
  _entries[_cnt].header = 0xFFFFFFFFu;
  _entries[_cnt].lit = nullptr;
  std::sort(_entries.array(), _entries.array() + _cnt, literalHeaderComparator);
}

// The result may still be an entry lighter than the query, at index 0 or n-1; matching then
// rejects it. With (header, weight) entries (4,3), (6,2), (6,5), (9,1), the query (6,4) skips
// index 1 and starts at 2, while (6,7) starts at 3, where header 9 ends the walk.
unsigned LiteralMiniIndex::findStart(unsigned hdr, unsigned weight) const
{
  if (_cnt <= 1 || _entries[0].header >= hdr) {
    return 0;
  }
  Entry key{hdr, weight, nullptr};
  // The first entry of 1 .. n-1 not below (hdr, weight), or n-1 when none is.
  const Entry* first = _entries.array() + 1;
  const Entry* last = _entries.array() + _cnt;
  const Entry* found = std::lower_bound(first, last, key, literalHeaderComparator);
  if (found == last) {
    return _cnt - 1;
  }
  return static_cast<unsigned>(found - _entries.array());
}

// Keeps a raw pointer into the entries, so the index must outlive the iterator.
LiteralMiniIndex::InstanceIterator::InstanceIterator(const LiteralMiniIndex& index, Literal* base)
    : _base(base), _hdr(headerOf(base)), _ready(false)
{
  _curr = &index._entries[index.findStart(_hdr, base->weight())];
}

// Stops on a confirmed match without stepping past it, so repeated calls are harmless and next can
// return that entry.
bool LiteralMiniIndex::InstanceIterator::hasNext()
{
  if (_ready) {
    return true;
  }
  while (_curr->header == _hdr) {
    Literal* l = _curr->lit;
    // Equalities of every sort share one predicate and hence one header, so the argument sorts are
    // compared before matching.
    if (_base->isEquality() &&
        SortHelper::getEqualityArgumentSort(_base) != SortHelper::getEqualityArgumentSort(l)) {
      _curr++;
      continue;
    }
    if (MatchingUtils::match(_base, l, false)) {
      _ready = true;
      return true;
    }
    _curr++;
  }
  return false;
}

// Needs a preceding hasNext that returned true. Clearing the flag and stepping on makes the
// following hasNext search from the next entry.
Literal* LiteralMiniIndex::InstanceIterator::next()
{
  ASS(_ready);
  _ready = false;
  return (_curr++)->lit;
}

} // namespace Indexing
