// Saturation/ExtensionalityClauseContainer.cpp
//
// Recognition is one pass over the literals with a per-sort flag array kept
// between calls. A clause's recorded mark says that the store holds it, so a
// clause given again is answered without a second pass and is never stored
// twice. Sorts made after the store (none are expected once saturation runs)
// grow the per-sort lists rather than fall outside them.
#include "Saturation/ExtensionalityClauseContainer.hpp"

#include <ostream>

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/TheoryFinder.hpp"

namespace Saturation {

using namespace Kernel;
using Lib::env;

ExtensionalityClauseContainer::ExtensionalityClauseContainer(bool onlyKnown, bool onlyTagged, unsigned maxLength,
                                                             bool allowPosEq)
    : _sortCnt(env.sorts->sortCount()), _clausesBySort(_sortCnt), _size(0), _onlyKnown(onlyKnown),
      _onlyTagged(onlyTagged), _maxLen(maxLength), _allowPosEq(allowPosEq)
{
}

ExtensionalityClauseContainer::ExtensionalityClauseContainer(const Shell::Options& opt)
    : ExtensionalityClauseContainer(
          opt.extensionalityResolution() == Shell::Options::ExtensionalityResolution::KNOWN,
          opt.extensionalityResolution() == Shell::Options::ExtensionalityResolution::TAGGED,
          opt.extensionalityMaxLength(), opt.extensionalityAllowPosEq())
{
}

ExtensionalityClauseContainer::~ExtensionalityClauseContainer()
{
  // The clauses are not touched: the store never owned them.
  for (unsigned s = 0; s < _sortCnt; s++) {
    ExtClauseList::destroy(_clausesBySort[s]);
  }
}

void ExtensionalityClauseContainer::ensureSort(unsigned sort)
{
  if (sort < _sortCnt) {
    return;
  }
  // DArray::ensure does not keep its elements.
  Lib::Stack<ExtClauseList*> heads(_sortCnt);
  for (unsigned s = 0; s < _sortCnt; s++) {
    heads.push(_clausesBySort[s]);
  }
  _clausesBySort.ensure(sort + 1);
  for (unsigned s = 0; s <= sort; s++) {
    _clausesBySort[s] = s < _sortCnt ? heads[s] : nullptr;
  }
  _sortCnt = sort + 1;
}

Literal* ExtensionalityClauseContainer::getSingleVarEq(Clause* cl)
{
  for (unsigned i = 0; i < cl->length(); i++) {
    Literal* l = (*cl)[i];
    if (l->isTwoVarEquality() && l->isPositive()) {
      return l;
    }
  }
  ASSERTION_VIOLATION;
  return nullptr;
}

void ExtensionalityClauseContainer::add(ExtensionalityClause rec)
{
  ensureSort(rec.sort);
  _clausesBySort[rec.sort] = ExtClauseList::push(rec, _clausesBySort[rec.sort]);
}

Literal* ExtensionalityClauseContainer::addIfExtensionality(Clause* cl)
{
  if (cl->isExtensionality()) {
    return getSingleVarEq(cl);
  }
  unsigned len = cl->length();
  if (len <= 1) {
    return nullptr;
  }
  if (_maxLen > 1 && len > _maxLen) {
    return nullptr;
  }
  unsigned sortCount = env.sorts->sortCount();
  if (sortCount > _sortCnt) {
    ensureSort(sortCount - 1);
  }

  Literal* varEq = nullptr;
  unsigned sort = 0;
  if (_onlyKnown) {
    if (!Shell::TheoryFinder::matchKnownExtensionality(cl)) {
      return nullptr;
    }
    varEq = getSingleVarEq(cl);
    sort = varEq->twoVarEqSort();
  } else {
    if (_onlyTagged && !cl->isTaggedExtensionality()) {
      return nullptr;
    }
    // Sorts of the equalities met before the variable equality.
    static Lib::DArray<bool> negEqSorts(8);
    negEqSorts.ensure(_sortCnt);
    for (unsigned s = 0; s < _sortCnt; s++) {
      negEqSorts[s] = false;
    }
    for (unsigned i = 0; i < len; i++) {
      Literal* l = (*cl)[i];
      if (l->isTwoVarEquality() && l->isPositive()) {
        if (varEq || negEqSorts[l->twoVarEqSort()]) {
          return nullptr;
        }
        varEq = l;
        sort = l->twoVarEqSort();
      } else if (l->isEquality()) {
        if (l->isPositive() && !_allowPosEq) {
          return nullptr;
        }
        unsigned s = SortHelper::getEqualityArgumentSort(l);
        if (!varEq) {
          negEqSorts[s] = true;
        } else if (s == sort) {
          return nullptr;
        }
      }
    }
    if (!varEq) {
      return nullptr;
    }
  }

  cl->setExtensionality(true);
  add(ExtensionalityClause(cl, varEq, sort));
  _size++;
  env.statistics->extensionalityClauses++;
  return varEq;
}

struct ExtensionalityClauseContainer::ActiveFilterFn {
  bool operator()(const ExtensionalityClause& rec) const { return rec.clause->store() == Clause::ACTIVE; }
};

/**
 * Walks one sort's list from the front and unlinks every record whose clause
 * is no longer active as it meets it. The position is the last cell yielded
 * (null before the first), not a link pointer, so adding records or sorts
 * while it is held leaves it valid.
 */
class ExtensionalityClauseContainer::ActiveIterator : public Lib::IteratorCore<ExtensionalityClause>
{
public:
  ActiveIterator(ExtensionalityClauseContainer* store, unsigned sort)
      : _store(store), _sort(sort), _prev(nullptr), _ready(false)
  {
  }

  bool hasNext() override
  {
    if (_ready) {
      return true;
    }
    ActiveFilterFn active;
    for (;;) {
      ExtClauseList* cell = current();
      if (!cell) {
        return false;
      }
      if (active(cell->head())) {
        _ready = true;
        return true;
      }
      // The clause left the active container: forget it, so that it is tested afresh when given again.
      if (_prev) {
        _prev->setTail(cell->tail());
      } else {
        _store->_clausesBySort[_sort] = cell->tail();
      }
      cell->head().clause->setExtensionality(false);
      _store->_size--;
      delete cell;
    }
  }

  ExtensionalityClause next() override
  {
    bool has = hasNext();
    ASS(has);
    (void)has;
    _ready = false;
    _prev = current();
    return _prev->head();
  }

private:
  ExtClauseList* current() const { return _prev ? _prev->tail() : _store->_clausesBySort[_sort]; }

  ExtensionalityClauseContainer* _store;
  unsigned _sort;
  ExtClauseList* _prev;
  bool _ready;
};

Lib::VirtualIterator<ExtensionalityClause> ExtensionalityClauseContainer::activeIterator(unsigned sort)
{
  if (sort >= _sortCnt) {
    return Lib::VirtualIterator<ExtensionalityClause>::getEmpty();
  }
  return Lib::VirtualIterator<ExtensionalityClause>(new ActiveIterator(this, sort));
}

void ExtensionalityClauseContainer::print(std::ostream& out) const
{
  out << "#####################" << std::endl;
  for (unsigned s = 0; s < _sortCnt; s++) {
    for (ExtClauseList* l = _clausesBySort[s]; l; l = l->tail()) {
      const ExtensionalityClause& rec = l->head();
      out << rec.clause->toString() << std::endl << rec.literal->toString() << std::endl << rec.sort << std::endl;
    }
  }
  out << "#####################" << std::endl;
}

} // namespace Saturation
