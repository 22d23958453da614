// Lib/MultiCounter.cpp
//
// Growth and release of the counter array; new counters are zeroed when the
// array grows, so reading an index never seen gives 0.

#include "Lib/MultiCounter.hpp"

#include <cstring>

namespace Lib {

MultiCounter::~MultiCounter()
{
  if (_counters) {
    DEALLOC_KNOWN(_counters, _size * sizeof(int), "MultiCounter");
  }
}

void MultiCounter::expandToFit(int index)
{
  int newSize = index + 1;
  if (newSize < 2 * _size) {
    newSize = 2 * _size;
  }
  int* newCounters = static_cast<int*>(ALLOC_KNOWN(newSize * sizeof(int), "MultiCounter"));
  std::memset(newCounters, 0, newSize * sizeof(int));
  if (_counters) {
    std::memcpy(newCounters, _counters, _size * sizeof(int));
    DEALLOC_KNOWN(_counters, _size * sizeof(int), "MultiCounter");
  }
  _counters = newCounters;
  _size = newSize;
}

} // namespace Lib
