// Lib/BinaryHeap.hpp
//
// Priority queue ordered by a comparator class, the least element on top. The
// slots are addressed from 1 (parent of k at k / 2) and grow 4, 8, 16, ...; they
// are never given back before the heap dies, so a heap reused between calls
// allocates nothing in the steady state. Equal elements are not reordered more
// than the sift rules below require; which of them comes out first is fixed.

#ifndef LIB_BINARYHEAP_HPP
#define LIB_BINARYHEAP_HPP

#include <new>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Comparison.hpp"

namespace Lib {

template<typename T, class Comparator>
class BinaryHeap
{
public:
  USE_ALLOCATOR(BinaryHeap);

  BinaryHeap() : _size(0), _capacity(0), _data(nullptr) {}

  ~BinaryHeap()
  {
    for (unsigned i = _size; i > 0; i--) {
      _data[i - 1].~T();
    }
    if (_data) {
      DEALLOC_KNOWN(_data, _capacity * sizeof(T), "BinaryHeap");
    }
  }

  BinaryHeap(const BinaryHeap&) = delete;
  BinaryHeap& operator=(const BinaryHeap&) = delete;

  void insert(T element)
  {
    if (_size == _capacity) {
      grow();
    }
    _size++;
    ::new (static_cast<void*>(&at(_size))) T(std::move(element));
    unsigned position = _size;
    while (position > 1 && Comparator::compare(at(position), at(position / 2)) == LESS) {
      std::swap(at(position), at(position / 2));
      position /= 2;
    }
    ASS(ordered());
  }

  /** Removes and returns the least element; the heap must not be empty. */
  T pop()
  {
    ASS(!isEmpty());
    T result(std::move(at(1)));
    if (_size > 1) {
      at(1) = std::move(at(_size));
    }
    at(_size).~T();
    _size--;
    siftDown(1);
    ASS(ordered());
    return result;
  }

  /** The least element; the heap must not be empty. */
  T& top()
  {
    ASS(!isEmpty());
    return at(1);
  }

  bool isEmpty() const { return _size == 0; }
  unsigned size() const { return _size; }
  unsigned capacity() const { return _capacity; }

  /** Removes every element; the slots stay. */
  void reset()
  {
    for (unsigned i = _size; i > 0; i--) {
      _data[i - 1].~T();
    }
    _size = 0;
  }

private:
  /** Position @b k counted from 1. */
  T& at(unsigned k)
  {
    ASS_GE(k, 1u);
    ASS_LE(k, _size);
    return _data[k - 1];
  }

#if TOLMARA_ASSERTIONS
  /** No element is greater than a child of it. Checked in full only on small
      heaps, so that the checks cost the debug build little. */
  bool ordered()
  {
    if (_size > 32) {
      return true;
    }
    for (unsigned k = 2; k <= _size; k++) {
      if (Comparator::compare(at(k / 2), at(k)) == GREATER) {
        return false;
      }
    }
    return true;
  }
#endif

  void grow()
  {
    unsigned newCapacity = _capacity ? 2 * _capacity : 4;
    T* newData = static_cast<T*>(ALLOC_KNOWN(newCapacity * sizeof(T), "BinaryHeap"));
    for (unsigned i = 0; i < _size; i++) {
      ::new (static_cast<void*>(newData + i)) T(std::move(_data[i]));
      _data[i].~T();
    }
    if (_data) {
      DEALLOC_KNOWN(_data, _capacity * sizeof(T), "BinaryHeap");
    }
    _data = newData;
    _capacity = newCapacity;
  }

  void siftDown(unsigned position)
  {
    while (2 * position <= _size) {
      unsigned left = 2 * position;
      unsigned right = left + 1;
      unsigned target;
      if (right > _size || Comparator::compare(at(position), at(right)) != GREATER) {
        if (Comparator::compare(at(position), at(left)) != GREATER) {
          return;
        }
        target = left;
      } else if (Comparator::compare(at(right), at(left)) != GREATER) {
        target = right;
      } else {
        target = left;
      }
      std::swap(at(position), at(target));
      position = target;
    }
  }

  unsigned _size;
  unsigned _capacity;
  /** The slots, 0-based; position k of the heap is slot k - 1. */
  T* _data;
};

} // namespace Lib

#endif // LIB_BINARYHEAP_HPP
