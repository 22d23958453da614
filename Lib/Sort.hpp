// Lib/Sort.hpp
//
// Sorting and removal of repeats. The orders these produce among elements that
// compare equal are part of what the prover prints and builds (proofs, code
// trees, benchmark files), so the partition schemes below are kept exactly:
//
// - Lib::sort: iterative quicksort over a range with a pivot drawn from rand(),
//   the process's one generator, one draw per partition; elements equal to the
//   pivot end on its left, so many equal keys make it quadratic. Pending right
//   parts wait on a static interval stack reused by every call of the same
//   instantiation (not re-entrant).
// - Lib::Sort: collects elements into an array of its own and sorts them by a
//   deterministic recursive quicksort with the middle element as pivot.
// - Lib::makeUnique: keeps, of each distinct element of a stack, its occurrence
//   nearest the top, the survivors in their relative order.
#ifndef LIB_SORT_HPP
#define LIB_SORT_HPP

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "Lib/Allocator.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/DArray.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/PersistentIterator.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Lib {

// Sorts [first, afterLast) in place into ascending order of Comparator::compare.
template<class Comparator, typename T>
void sort(T* first, T* afterLast)
{
  size_t n = static_cast<size_t>(afterLast - first);
  if (n < 2) {
    return;
  }
  // Pending (from, to) pairs. n - 1 entries suffice: pending intervals are
  // disjoint, hold two elements or more and never contain the current pivot.
  static DArray<size_t> ft(32);
  ft.ensure(n - 1);

  T* a = first;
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
      if (Comparator::compare(a[l], p) != GREATER) {
        l++;
      } else if (j == k) {
        T x = a[l];
        a[j] = x;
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
      T x = a[j + 1];
      if (Comparator::compare(p, x) == LESS) {
        a[j + 1] = a[k];
        a[k] = x;
        k--;
      } else {
        a[j] = x;
        a[j + 1] = p;
        j++;
      }
    }

    if (right > j + 1) {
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

// Collects up to a fixed number of elements and sorts them by the comparator
// object's lessThan(a, b) (a must come before b). No random numbers: the middle
// element is the pivot.
template<typename T, class Comparator>
class Sort {
public:
  Sort(int capacity, Comparator& comparator)
    : _elements(nullptr), _capacity(capacity), _length(0), _comparator(comparator)
  {
    static_assert(std::is_trivially_copyable<T>::value, "Lib::Sort holds plain values");
    if (capacity > 0) {
      size_t bytes = static_cast<size_t>(capacity) * sizeof(T);
      _elements = static_cast<T*>(ALLOC_KNOWN(bytes, "Sort<>"));
      std::memset(static_cast<void*>(_elements), 0, bytes);
    }
  }

  Sort(const Sort&) = delete;
  Sort& operator=(const Sort&) = delete;

  ~Sort()
  {
    if (_elements) {
      DEALLOC_KNOWN(_elements, static_cast<size_t>(_capacity) * sizeof(T), "Sort<>");
    }
  }

  // The caller adds at most the capacity given at construction.
  void append(T elem) { _elements[_length++] = elem; }

  T operator[](int i) const { return _elements[i]; }
  int length() const { return _length; }

  // Sorts the positions p to r, both included.
  void sort(int p, int r)
  {
    while (p < r) {
      int m = (p + r) / 2;
      // Position m is a hole that moves while the pivot c is held aside.
      T c = _elements[m];
      int i = r;
      int j = p;
      while (j < m) {
        T x = _elements[j];
        if (_comparator.lessThan(c, x)) {
          if (m < i) {
            _elements[j] = _elements[i];
            _elements[i] = x;
            i--;
          } else {
            _elements[m] = x;
            _elements[j] = _elements[m - 1];
            m--;
            i--;
          }
        } else {
          j++;
        }
      }
      while (m < i) {
        T x = _elements[i];
        if (_comparator.lessThan(x, c)) {
          _elements[m] = x;
          _elements[i] = _elements[m + 1];
          m++;
        } else {
          i--;
        }
      }
      _elements[m] = c;
      sort(p, m - 1);
      p = m + 1;
    }
  }

private:
  T* _elements;
  int _capacity;
  int _length;
  Comparator& _comparator;
};

// Leaves in @b st exactly one occurrence of each distinct element: its topmost
// one, the survivors in their relative order (a, b, a, c from the bottom up
// becomes b, a, c). Pointers are distinct by address.
template<class St>
void makeUnique(St& st)
{
  typedef typename ElementTypeInfo<typename St::Iterator>::Type T;
  // The stack's iterator runs from the top down, so the unique iterator keeps
  // the topmost occurrences and yields them bottom first. An empty stack gets
  // the shared empty iterator and nothing is allocated.
  VirtualIterator<T> uniqueIt = getUniquePersistentIterator(typename St::Iterator(st));
  st.reset();
  st.loadFromIterator(uniqueIt);
}

} // namespace Lib

#endif // LIB_SORT_HPP
