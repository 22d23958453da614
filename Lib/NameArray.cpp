// Lib/NameArray.cpp
//
// Binary search over the half-open range [lo, hi) of a sorted name array.

#include "Lib/NameArray.hpp"

#include <cstring>

#include "Lib/Exception.hpp"

namespace Lib {

int NameArray::tryToFind(const char* name) const
{
  int lo = 0;
  int hi = length;
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    int c = std::strcmp(array[mid], name);
    if (c < 0) {
      lo = mid + 1;
    } else if (c > 0) {
      hi = mid;
    } else {
      return mid;
    }
  }
  return -1;
}

int NameArray::find(const char* name) const
{
  int index = tryToFind(name);
  if (index < 0) {
    throw ValueNotFoundException();
  }
  return index;
}

} // namespace Lib
