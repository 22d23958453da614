// Lib/ArrayMap.hpp
//
// Map from small non-negative integers to values, emptied in constant time: every
// entry carries the stamp of the generation in which it was set, and reset()
// starts a new generation. Unification, indexing and the decision procedures keep
// these as scratch maps keyed by variable or constant numbers; the entries are
// cleared only when the stamp would wrap, once every 2^32 - 1 resets.

#ifndef LIB_ARRAYMAP_HPP
#define LIB_ARRAYMAP_HPP

#include <cstddef>
#include <new>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"

namespace Lib {

/** Test access to the internals; defined only by tests. */
struct ArrayMapTesting;

template<typename T>
class ArrayMap
{
  friend struct ArrayMapTesting;

public:
  USE_ALLOCATOR(ArrayMap);

  struct Entry
  {
    Entry() : value(), stamp(0) {}
    T value;
    unsigned stamp;
  };

  /** A map over the keys 0 to @b size - 1, all absent. */
  explicit ArrayMap(size_t size = 0)
    : _size(size), _capacity(size), _entries(allocateEntries(size)), _timestamp(1)
  {
  }

  ~ArrayMap()
  {
    freeEntries(_entries, _capacity);
  }

  ArrayMap(const ArrayMap&) = delete;
  ArrayMap& operator=(const ArrayMap&) = delete;

  /**
   * Makes room for the keys 0 to @b size - 1 and empties the map. Too few
   * entries are replaced by max(2 * capacity, size) fresh ones.
   */
  void ensure(size_t size)
  {
    if (_capacity < size) {
      size_t newCapacity = 2 * _capacity;
      if (newCapacity < size) {
        newCapacity = size;
      }
      Entry* newEntries = allocateEntries(newCapacity);
      freeEntries(_entries, _capacity);
      _entries = newEntries;
      _capacity = newCapacity;
    }
    _size = size;
    reset();
  }

  /** Removes every key by starting a new generation. */
  void reset()
  {
    _timestamp++;
    if (_timestamp == 0) {
      for (size_t i = 0; i < _capacity; i++) {
        _entries[i].stamp = 0;
      }
      _timestamp = 1;
    }
  }

  bool find(size_t key) const
  {
    ASS_L(key, _size);
    return _entries[key].stamp == _timestamp;
  }

  /** Copies the value out when @b key is present. */
  bool find(size_t key, T& value) const
  {
    ASS_L(key, _size);
    if (_entries[key].stamp != _timestamp) {
      return false;
    }
    value = _entries[key].value;
    return true;
  }

  /** The value of @b key, which must be present. */
  T& get(size_t key)
  {
    ASS(find(key));
    return _entries[key].value;
  }
  const T& get(size_t key) const
  {
    ASS(find(key));
    return _entries[key].value;
  }

  void set(size_t key, T value)
  {
    ASS_L(key, _size);
    _entries[key].value = value;
    _entries[key].stamp = _timestamp;
  }

  /** Makes @b key absent (stamp 0, which no generation carries). */
  void remove(size_t key)
  {
    ASS_L(key, _size);
    _entries[key].stamp = 0;
  }

  size_t size() const { return _size; }
  size_t capacity() const { return _capacity; }
  unsigned timestamp() const { return _timestamp; }

private:
  static Entry* allocateEntries(size_t n)
  {
    if (n == 0) {
      return nullptr;
    }
    Entry* entries = static_cast<Entry*>(ALLOC_KNOWN(n * sizeof(Entry), "ArrayMap"));
    for (size_t i = 0; i < n; i++) {
      ::new (static_cast<void*>(entries + i)) Entry();
    }
    return entries;
  }

  static void freeEntries(Entry* entries, size_t n)
  {
    if (!entries) {
      return;
    }
    for (size_t i = n; i > 0; i--) {
      entries[i - 1].~Entry();
    }
    DEALLOC_KNOWN(entries, n * sizeof(Entry), "ArrayMap");
  }

  size_t _size;
  size_t _capacity;
  Entry* _entries;
  unsigned _timestamp;
};

} // namespace Lib

#endif // LIB_ARRAYMAP_HPP
