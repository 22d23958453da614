// Lib/IntNameTable.cpp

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
