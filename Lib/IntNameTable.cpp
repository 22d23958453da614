// Lib/IntNameTable.cpp
//
// Numbering of names: one map insertion per lookup, and the counter moves on
// only when the name was new, so numbers stay consecutive.

#include "Lib/IntNameTable.hpp"

namespace Lib {

int IntNameTable::insert(const vstring& name)
{
  // A present name keeps its number, which is below the next one.
  int number = _map.insert(name, _nextNumber);
  if (number == _nextNumber) {
    _nextNumber++;
  }
  return number;
}

void IntNameTable::names(Stack<vstring>& names) const
{
  names.reset();
  for (int i = 0; i < _nextNumber; i++) {
    names.push(vstring());
  }
  Map<vstring, int, Hash>::Iterator it(_map);
  while (it.hasNext()) {
    vstring name;
    int number = it.next(name);
    names[static_cast<size_t>(number)] = name;
  }
}

} // namespace Lib
