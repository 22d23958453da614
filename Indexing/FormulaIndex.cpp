// Indexing/FormulaIndex.cpp
//
// The string formula index: entries filed under their formula's text.
#include "Indexing/FormulaIndex.hpp"

#include "Lib/Metaiterators.hpp"

#include "Kernel/Formula.hpp"

namespace Indexing {

using namespace Lib;
using Kernel::Formula;
using Kernel::FormulaUnit;

// Files entries in a map from a formula's printed text to a list, so a query for equivalent
// formulas is one string lookup. The lists are owned here and freed one by one; the units and
// formulas they point to are not.
StringFormulaIndex::~StringFormulaIndex()
{
  decltype(_map)::Iterator lists(_map);
  while (lists.hasNext()) {
    EntryList::destroy(lists.next());
  }
}

vstring StringFormulaIndex::getKey(Formula* f)
{
  return f->toString();
}

FormulaQueryResult StringFormulaIndex::Entry2QR::operator()(const Entry& e) const
{
  return FormulaQueryResult(e.unit, e.formula, IdentitySubstitution::instance());
}

VirtualIterator<FormulaQueryResult> StringFormulaIndex::getEquivalent(Formula* f)
{
  EntryList* lst;
  if (!_map.find(getKey(f), lst)) {
    return VirtualIterator<FormulaQueryResult>::getEmpty();
  }
  return getVirtualIterator(getMappingIterator(EntryList::Iterator(lst), Entry2QR()));
}

void StringFormulaIndex::insert(FormulaUnit* unit, Formula* f)
{
  EntryList** lst;
  _map.getValuePtr(getKey(f), lst);
  *lst = EntryList::push(Entry(unit, f), *lst);
}

void StringFormulaIndex::remove(FormulaUnit* unit, Formula* f)
{
  vstring key = getKey(f);
  EntryList* lst;
  if (!_map.find(key, lst)) {
    return;
  }
  if (!EntryList::remove(Entry(unit, f), lst)) {
    return;
  }
  // The removal worked on a local copy of the list head, so the head is written back. With entries
  // A and B, removing A leaves B under the key; removing B as well empties the list and drops the
  // key.
  if (lst) {
    _map.set(key, lst);
  } else {
    _map.remove(key);
  }
}

} // namespace Indexing
