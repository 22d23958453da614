// Lib/TriangularArray.hpp
//
// Square table of which only the cells on and above the diagonal exist, kept in
// one flat array: row y holds the columns y to side - 1, rows one after another.
// Multi-literal matching and the clause code trees keep one per call site and
// re-side it for every query; its slots are reused whenever they suffice.

#ifndef LIB_TRIANGULARARRAY_HPP
#define LIB_TRIANGULARARRAY_HPP

#include <cstddef>
#include <new>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"

namespace Lib {

template<typename C>
class TriangularArray
{
public:
  USE_ALLOCATOR(TriangularArray);

  /** A table of side @b side with all side * (side + 1) / 2 cells zero. */
  explicit TriangularArray(size_t side)
    : _factor(2 * side - 1), _capacity(cellCount(side)), _array(allocateSlots(_capacity))
  {
  }

  ~TriangularArray()
  {
    freeSlots(_array, _capacity);
  }

  TriangularArray(const TriangularArray&) = delete;
  TriangularArray& operator=(const TriangularArray&) = delete;

  /**
   * Makes the side @b side. When the slots do not suffice they are replaced by
   * max(2 * capacity, cells needed) zero slots; the contents are not kept.
   */
  void setSide(size_t side)
  {
    _factor = 2 * side - 1;
    size_t needed = cellCount(side);
    if (_capacity < needed) {
      size_t newCapacity = 2 * _capacity;
      if (newCapacity < needed) {
        newCapacity = needed;
      }
      C* newArray = allocateSlots(newCapacity);
      freeSlots(_array, _capacity);
      _array = newArray;
      _capacity = newCapacity;
    }
  }

  /** The cell in column @b x and row @b y, for x >= y. */
  C& get(size_t x, size_t y) { return _array[index(x, y)]; }
  const C& get(size_t x, size_t y) const { return _array[index(x, y)]; }
  void set(size_t x, size_t y, C value) { _array[index(x, y)] = value; }

  /** Flat position of the cell in column @b x and row @b y. */
  size_t index(size_t x, size_t y) const
  {
    // Row 0 doubles as a flat view of all the slots (get(i, 0) is slot i), so
    // only the slots, not the side, bound the column.
    ASS_LE(y, x);
    ASS_L(y * (_factor - y) / 2 + x, _capacity);
    return y * (_factor - y) / 2 + x;
  }
  size_t capacity() const { return _capacity; }

private:
  static size_t cellCount(size_t side) { return side * (side + 1) / 2; }

  static C* allocateSlots(size_t n)
  {
    if (n == 0) {
      return nullptr;
    }
    C* slots = static_cast<C*>(ALLOC_KNOWN(n * sizeof(C), "TriangularArray"));
    for (size_t i = 0; i < n; i++) {
      ::new (static_cast<void*>(slots + i)) C();
    }
    return slots;
  }

  static void freeSlots(C* slots, size_t n)
  {
    if (!slots) {
      return;
    }
    for (size_t i = n; i > 0; i--) {
      slots[i - 1].~C();
    }
    DEALLOC_KNOWN(slots, n * sizeof(C), "TriangularArray");
  }

  /** 2 * side - 1. */
  size_t _factor;
  size_t _capacity;
  C* _array;
};

} // namespace Lib

#endif // LIB_TRIANGULARARRAY_HPP
