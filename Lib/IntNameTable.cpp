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

} // namespace Lib
