// Lib/DArray.hpp
//
// Array of explicit size that only the caller resizes. It is the scratch array of
// unification, matching, literal sorting and model building, mostly kept in
// function-local statics: ensure() reuses the slots whenever they suffice and
// never copies, because every caller refills the array after resizing it.
// sortGen and Lib::sort share one randomised quicksort (randomPivotQuicksort),
// so that the orders of elements that compare equal follow the one process-wide
// random generator.

#ifndef LIB_DARRAY_HPP
#define LIB_DARRAY_HPP

#include <cstddef>
#include <cstdlib>
#include <new>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Comparison.hpp"

namespace Lib {

template<typename C>
class DArray
{
public:
  USE_ALLOCATOR(DArray);

  /** An array of @b size value-initialised elements; no storage for size 0. */
  explicit DArray(size_t size = 0)
    : _size(size), _capacity(size), _array(nullptr)
  {
    if (size > 0) {
      _array = allocateSlots(size);
    }
  }

  ~DArray()
  {
    freeSlots(_array, _capacity);
  }

  DArray(const DArray&) = delete;
  DArray& operator=(const DArray&) = delete;

  /**
   * Makes the size @b n. Larger than the capacity: the slots are replaced by
   * max(2 * capacity, n) value-initialised ones and the old elements are lost.
   */
  void ensure(size_t n)
  {
    if (_capacity < n) {
      size_t newCapacity = 2 * _capacity;
      if (newCapacity < n) {
        newCapacity = n;
      }
      C* newArray = allocateSlots(newCapacity);
      freeSlots(_array, _capacity);
      _array = newArray;
      _capacity = newCapacity;
    }
    _size = n;
  }

  // Slots between the size and the capacity are constructed too, so only the
  // capacity bounds an index.
  C& operator[](size_t index)
  {
    ASS_L(index, _capacity);
    return _array[index];
  }
  const C& operator[](size_t index) const
  {
    ASS_L(index, _capacity);
    return _array[index];
  }

  size_t size() const { return _size; }
  size_t capacity() const { return _capacity; }
  /** The first slot (null while the capacity is 0). */
  C* array() { return _array; }
  const C* array() const { return _array; }

  /**
   * Sorts the first size() elements by @b comparator.compare, ascending, or
   * the greatest first when @b Reversed. Iterative quicksort with a pivot from
   * rand() per partition; elements equal to the pivot end on its left.
   * Unlike Lib::sort, a single element still costs one random number.
   */
  template<bool Reversed, class Comparator>
  void sortGen(Comparator& comparator)
  {
    sortWith<Reversed, Comparator>(comparator);
  }

  /** The same with a comparator whose compare is const (also a temporary). */
  template<bool Reversed, class Comparator>
  void sortGen(const Comparator& comparator)
  {
    sortWith<Reversed, const Comparator>(comparator);
  }

private:
  template<bool Reversed, class Comparator>
  void sortWith(Comparator& comparator);

  static C* allocateSlots(size_t n)
  {
    C* slots = static_cast<C*>(ALLOC_KNOWN(n * sizeof(C), "DArray"));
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
    DEALLOC_KNOWN(slots, n * sizeof(C), "DArray");
  }

  /** The comparator's answer, LESS and GREATER exchanged when sorting greatest first. */
  template<bool Reversed, class Comparator>
  static Comparison compareAs(Comparator& comparator, const C& a, const C& b)
  {
    Comparison result = comparator.compare(a, b);
    if (Reversed) {
      return result == LESS ? GREATER : (result == GREATER ? LESS : EQUAL);
    }
    return result;
  }

  size_t _size;
  size_t _capacity;
  C* _array;
};

/**
 * The iterative quicksort of Lib::sort and DArray::sortGen on the @b n >= 1
 * elements from @b a, ascending by @b compare (a callable answering a
 * Comparison). Every partition draws its pivot position from rand(), even for
 * a single element; elements equal to the pivot end on its left. Left parts
 * are sorted at once, right parts wait on @b ft as (from, to) pairs, which
 * the caller keeps (one per sorting function, reused between calls).
 */
template<typename T, class Compare>
void randomPivotQuicksort(T* a, size_t n, DArray<size_t>& ft, Compare compare)
{
  ASS_GE(n, 1u);
  // n - 1 slots suffice: pending intervals are disjoint, hold two elements
  // or more and never contain the current pivot.
  ft.ensure(n - 1);
  size_t pending = 0;
  size_t left = 0;
  size_t right = n - 1;
  for (;;) {
    size_t j = left + static_cast<size_t>(std::rand() % static_cast<int>(right - left + 1));
    T p = a[j];

    // Left scan: greater elements go to the free places on the right; when none
    // is left, the pivot moves down one place to make room.
    size_t k = right;
    size_t l = left;
    while (l < j) {
      if (compare(a[l], p) != GREATER) {
        l++;
      } else if (j == k) {
        a[j] = a[l];
        a[l] = a[j - 1];
        a[j - 1] = p;
        j--;
        k--;
      } else {
        T x = a[l];
        a[l] = a[k];
        a[k] = x;
        k--;
      }
    }
    // Right scan: elements not greater than the pivot pass to its left.
    while (j < k) {
      if (compare(p, a[j + 1]) == LESS) {
        T x = a[j + 1];
        a[j + 1] = a[k];
        a[k] = x;
        k--;
      } else {
        a[j] = a[j + 1];
        a[j + 1] = p;
        j++;
      }
    }

    if (right > j + 1) {
      ASS_LE(pending + 2, n - 1);
      ft[pending++] = j + 1;
      ft[pending++] = right;
    }
    if (j > 0 && left < j - 1) {
      right = j - 1;
    } else {
      if (pending == 0) {
        return;
      }
      right = ft[--pending];
      left = ft[--pending];
    }
  }
}

template<typename C>
template<bool Reversed, class Comparator>
void DArray<C>::sortWith(Comparator& comparator)
{
  if (_size == 0) {
    return;
  }
  static DArray<size_t> ft(32);
  randomPivotQuicksort(_array, _size, ft, [&comparator](const C& a, const C& b) {
    return compareAs<Reversed>(comparator, a, b);
  });
}

} // namespace Lib

#endif // LIB_DARRAY_HPP
