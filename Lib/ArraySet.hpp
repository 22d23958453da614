// Lib/ArraySet.hpp
//
// Set of small non-negative integers emptied in constant time, the stamp-only
// sibling of Lib::ArrayMap: element k is present when entry k carries the
// current generation. The SAT solvers and the splitter mark variables with it.

#ifndef LIB_ARRAYSET_HPP
#define LIB_ARRAYSET_HPP

#include <cstddef>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"

namespace Lib {

class ArraySet
{
public:
  USE_ALLOCATOR(ArraySet);

  /** A set over 0 to @b size - 1, empty. */
  explicit ArraySet(size_t size = 0)
    : _size(size), _capacity(size), _entries(allocateEntries(size)), _timestamp(1)
  {
  }

  ~ArraySet()
  {
    freeEntries(_entries, _capacity);
  }

  ArraySet(const ArraySet&) = delete;
  ArraySet& operator=(const ArraySet&) = delete;

  /** Makes room for 0 to @b size - 1 (max(2 * capacity, size) fresh entries when too few) and empties the set. */
  void ensure(size_t size)
  {
    if (_capacity < size) {
      size_t newCapacity = 2 * _capacity;
      if (newCapacity < size) {
        newCapacity = size;
      }
      unsigned* newEntries = allocateEntries(newCapacity);
      freeEntries(_entries, _capacity);
      _entries = newEntries;
      _capacity = newCapacity;
    }
    _size = size;
    reset();
  }

  /** Removes every element by starting a new generation. */
  void reset()
  {
    _timestamp++;
    if (_timestamp == 0) {
      for (size_t i = 0; i < _capacity; i++) {
        _entries[i] = 0;
      }
      _timestamp = 1;
    }
  }

  void insert(size_t element)
  {
    ASS_L(element, _size);
    _entries[element] = _timestamp;
  }
  bool contains(size_t element) const
  {
    ASS_L(element, _size);
    return _entries[element] == _timestamp;
  }
  void remove(size_t element)
  {
    ASS_L(element, _size);
    _entries[element] = 0;
  }

  size_t size() const { return _size; }
  size_t capacity() const { return _capacity; }

private:
  static unsigned* allocateEntries(size_t n)
  {
    if (n == 0) {
      return nullptr;
    }
    unsigned* entries = static_cast<unsigned*>(ALLOC_KNOWN(n * sizeof(unsigned), "ArraySet"));
    for (size_t i = 0; i < n; i++) {
      entries[i] = 0;
    }
    return entries;
  }

  static void freeEntries(unsigned* entries, size_t n)
  {
    if (entries) {
      DEALLOC_KNOWN(entries, n * sizeof(unsigned), "ArraySet");
    }
  }

  size_t _size;
  size_t _capacity;
  unsigned* _entries;
  unsigned _timestamp;
};

} // namespace Lib

#endif // LIB_ARRAYSET_HPP
