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
  // Created by the first call with two elements or more, reused by every later one.
  static DArray<size_t> ft(32);
  randomPivotQuicksort(first, n, ft, [](const T& a, const T& b) { return Comparator::compare(a, b); });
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
