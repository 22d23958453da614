// Kernel/Sorts.cpp
//
// The sort table: built-in sorts, declared sorts and array sorts, and the
// output names of sorts.
#include "Lib/Allocator.hpp"

#include "Kernel/Sorts.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/StringUtils.hpp"
#include "Shell/Options.hpp"

#include "Kernel/Theory.hpp"

namespace Kernel {

// Numbers come from the table size at insertion, so the order of these calls must match the
// DefaultSorts enum: "$i" gets 0 and "$fus" gets 6.
Sorts::Sorts() : _userSortAdded(false)
{
  addSort("$i");
  addSort("$o");
  addSort("$int");
  addSort("$rat");
  addSort("$real");
  addSort("$bool");
  addSort("$fus");
  // addSort raises this flag for each new name, so it is cleared once the built-in sorts are in.
  _userSortAdded = false;
}

Sorts::~Sorts()
{
  while (!_sortInfos.isEmpty()) {
    delete _sortInfos.pop();
  }
}

unsigned Sorts::addSort(const vstring& name, bool& added)
{
  unsigned number;
  if (_sortNumbers.find(name, number)) {
    added = false;
    return number;
  }
  _userSortAdded = true;
  // An encoded sort printed as this name takes another.
  unsigned encoded;
  // Entries stay here under names a sort has since given up, so the record's current name is
  // compared too. Without that, a sort that already moved away would be renamed again.
  if (_encodedSorts.find(name, encoded) && _sortInfos[encoded]->_name == name) {
    SortInfo* info = _sortInfos[encoded];
    // The name is still in _printedNames here, which forces freeText to return a different text.
    info->_name = freeText(name);
    _printedNames.insert(info->_name);
    _encodedSorts.set(info->_name, encoded);
  }
  _printedNames.insert(name);
  number = sortCount();
  SortInfo* info = new SortInfo(name, number);
  if (name.size() >= 2 && name[0] == '\'' && !Lib::StringUtils::printableAscii(name)) {
    // Only the printed name changes; _sortNumbers below keeps the original bytes, so later lookups
    // with the same bytes find this sort.
    info->_name = freeText(Lib::StringUtils::tptpWritable(name));
    _printedNames.insert(info->_name);
    _encodedSorts.set(info->_name, number);
  }
  _sortInfos.push(info);
  _sortNumbers.insert(name, number);
  added = true;
  return number;
}

vstring Sorts::freeText(const vstring& text) const
{
  if (!_printedNames.contains(text)) {
    return text;
  }
  vstring stem = text.substr(0, text.size() - 1);
  vstring close = text.substr(text.size() - 1);
  unsigned i = 0;
  // The number goes before the last character: with 'a' and 'a0' both taken, the result is 'a1'.
  while (_printedNames.contains(stem + Lib::Int::toString(i) + close)) {
    i++;
  }
  return stem + Lib::Int::toString(i) + close;
}

unsigned Sorts::addSort(const vstring& name)
{
  bool added;
  return addSort(name, added);
}

bool Sorts::haveSort(const vstring& name) const
{
  unsigned number;
  return _sortNumbers.find(name, number);
}

bool Sorts::findSort(const vstring& name, unsigned& number) const
{
  return _sortNumbers.find(name, number);
}

// The reference can point at a stored name that a later addSort rewrites, so copy it if it must
// outlive such a call.
const vstring& Sorts::sortName(unsigned sort) const
{
  static const vstring formulaName = "$o";
  if (sort == SORT_BOOLEAN && !Lib::env.options->showFool()) {
    return formulaName;
  }
  return _sortInfos[sort]->name();
}

unsigned Sorts::addArraySort(unsigned indexSort, unsigned valueSort)
{
  // The name is made from output names, so with show_fool off an array into
  // $bool is named after $o.
  vstring name = "$array(" + sortName(indexSort) + "," + sortName(valueSort) + ")";
  unsigned number;
  if (_sortNumbers.find(name, number)) {
    return number;
  }
  _userSortAdded = true;
  number = sortCount();
  _sortInfos.push(new ArraySort(name, number, indexSort, valueSort));
  _sortNumbers.insert(name, number);

  Theory::addStructuredSortInterpretation(number, Theory::ARRAY_STORE);
  // The choice goes by sort number, not printed name, so $bool counts as boolean even when it
  // prints as $o.
  Theory::addStructuredSortInterpretation(
    number, valueSort == SORT_BOOLEAN ? Theory::ARRAY_BOOL_SELECT : Theory::ARRAY_SELECT);
  return number;
}

namespace {

/** Walks a stack of sort records from the top down, yielding the array sorts' numbers. */
class ArraySortIterator {
public:
  DECL_ELEMENT_TYPE(unsigned);

  explicit ArraySortIterator(const Lib::Stack<Sorts::SortInfo*>& infos)
    : _infos(&infos), _remaining(infos.size()) {}

  // Repeated calls are harmless, as the walk stops with an array sort just below _remaining.
  bool hasNext()
  {
    while (_remaining > 0 && !(*_infos)[_remaining - 1]->hasStructuredSort(Sorts::ARRAY)) {
      _remaining--;
    }
    return _remaining > 0;
  }

  // Does no skipping itself, so hasNext must have returned true before each call. With 9 sorts and
  // the only array sort at 7, hasNext lowers _remaining from 9 to 8 and this yields 7.
  unsigned next() { return (*_infos)[--_remaining]->id(); }

private:
  const Lib::Stack<Sorts::SortInfo*>* _infos;
  size_t _remaining;
};

} // namespace

Lib::VirtualIterator<unsigned> Sorts::getArraySorts() const
{
  return Lib::getVirtualIterator(ArraySortIterator(_sortInfos));
}

} // namespace Kernel
