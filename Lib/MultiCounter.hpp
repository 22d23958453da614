// Lib/MultiCounter.hpp
//
// Growable array of int counters indexed by a non-negative number, every counter
// 0 until written; used to count variable occurrences. Any operation on an index
// past the end first grows the array to the larger of index + 1 and twice its size.

#ifndef LIB_MULTICOUNTER_HPP
#define LIB_MULTICOUNTER_HPP

#include "Lib/Allocator.hpp"

namespace Lib {

class MultiCounter
{
public:
  USE_ALLOCATOR(MultiCounter);

  MultiCounter() : _size(0), _counters(nullptr) {}
  ~MultiCounter();

  MultiCounter(const MultiCounter&) = delete;
  MultiCounter& operator=(const MultiCounter&) = delete;

  void inc(int index)
  {
    if (index >= _size) {
      expandToFit(index);
    }
    _counters[index]++;
  }

  void dec(int index)
  {
    if (index >= _size) {
      expandToFit(index);
    }
    _counters[index]--;
  }

  int get(int index)
  {
    if (index >= _size) {
      expandToFit(index);
    }
    return _counters[index];
  }

  /** Grows to max(index + 1, 2 * size) counters, the new ones 0. */
  void expandToFit(int index);

  int size() const { return _size; }

private:
  int _size;
  int* _counters;
};

} // namespace Lib

#endif // LIB_MULTICOUNTER_HPP
