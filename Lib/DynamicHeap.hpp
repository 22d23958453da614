// Lib/DynamicHeap.hpp
//
// Binary heap of small unsigned elements (constant or variable numbers) that
// knows where each element sits: a Lib::ArrayMap from element to its 1-based
// position is kept exact on every move, so membership is a constant-time test.
// The least element under the comparator object comes out first; an element
// moves only past a strictly smaller neighbour, the left child on ties.

#ifndef LIB_DYNAMICHEAP_HPP
#define LIB_DYNAMICHEAP_HPP

#include <cstddef>
#include <new>

#include "Lib/Allocator.hpp"
#include "Lib/ArrayMap.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Comparison.hpp"

namespace Lib {

template<typename T, class Comparator, class PositionMap = ArrayMap<unsigned>, typename Position = unsigned>
class DynamicHeap
{
public:
  USE_ALLOCATOR(DynamicHeap);

  /** An empty heap over the elements 0 to @b elementCount - 1. */
  explicit DynamicHeap(Comparator comparator = Comparator(), size_t elementCount = 0)
    : _size(0), _capacity(0), _items(nullptr), _positions(elementCount), _comparator(comparator)
  {
  }

  ~DynamicHeap()
  {
    if (_items) {
      DEALLOC_KNOWN(_items, _capacity * sizeof(T), "DynamicHeap");
    }
  }

  DynamicHeap(const DynamicHeap&) = delete;
  DynamicHeap& operator=(const DynamicHeap&) = delete;

  /** Makes room for the elements 0 to @b elementCount - 1, keeping the heap. */
  void ensureElementCount(size_t elementCount)
  {
    if (elementCount <= _positions.size()) {
      return;
    }
    _positions.ensure(elementCount);
    for (size_t i = 0; i < _size; i++) {
      _positions.set(_items[i], static_cast<Position>(i + 1));
    }
  }

  /** Adds @b element, which must not be in the heap. */
  void insert(T element)
  {
    ASS(!contains(element));
    if (_size == _capacity) {
      size_t newCapacity = 2 * _capacity;
      if (newCapacity < _size + 1) {
        newCapacity = _size + 1;
      }
      T* newItems = static_cast<T*>(ALLOC_KNOWN(newCapacity * sizeof(T), "DynamicHeap"));
      for (size_t i = 0; i < _size; i++) {
        newItems[i] = _items[i];
      }
      if (_items) {
        DEALLOC_KNOWN(_items, _capacity * sizeof(T), "DynamicHeap");
      }
      _items = newItems;
      _capacity = newCapacity;
    }
    _items[_size] = element;
    _size++;
    _positions.set(element, static_cast<Position>(_size));
    siftUp(_size - 1);
    ASS(consistent());
  }

  /** Removes and returns the least element; the heap must not be empty. */
  T pop()
  {
    ASS(!isEmpty());
    T result = _items[0];
    ASS_EQ(_positions.get(result), static_cast<Position>(1));
    _size--;
    _positions.remove(result);
    if (_size > 0) {
      _items[0] = _items[_size];
      _positions.set(_items[0], 1);
      siftDown(0);
    }
    ASS(consistent());
    return result;
  }

  /** The least element; the heap must not be empty. */
  T top() const
  {
    ASS(!isEmpty());
    return _items[0];
  }

  bool contains(T element) const { return _positions.find(element); }
  bool isEmpty() const { return _size == 0; }
  size_t size() const { return _size; }

private:
#if TOLMARA_ASSERTIONS
  /** Heap order and exact positions. Checked in full only on small heaps, so
      that the checks cost the debug build little. */
  bool consistent() const
  {
    if (_size > 32) {
      return true;
    }
    for (size_t i = 0; i < _size; i++) {
      if (!_positions.find(_items[i]) || _positions.get(_items[i]) != static_cast<Position>(i + 1)) {
        return false;
      }
      if (i > 0 && _comparator.compare(_items[i], _items[(i - 1) / 2]) == LESS) {
        return false;
      }
    }
    return true;
  }
#endif

  void place(size_t index, T element)
  {
    _items[index] = element;
    _positions.set(element, static_cast<Position>(index + 1));
  }

  void siftUp(size_t index)
  {
    T element = _items[index];
    while (index > 0) {
      size_t parent = (index - 1) / 2;
      if (_comparator.compare(element, _items[parent]) != LESS) {
        break;
      }
      place(index, _items[parent]);
      index = parent;
    }
    place(index, element);
  }

  void siftDown(size_t index)
  {
    T element = _items[index];
    for (;;) {
      size_t child = 2 * index + 1;
      if (child >= _size) {
        break;
      }
      if (child + 1 < _size && _comparator.compare(_items[child + 1], _items[child]) == LESS) {
        child++;
      }
      if (_comparator.compare(_items[child], element) != LESS) {
        break;
      }
      place(index, _items[child]);
      index = child;
    }
    place(index, element);
  }

  size_t _size;
  size_t _capacity;
  /** The heap, 0-based. */
  T* _items;
  /** Element to its 1-based position; present exactly for the elements in the heap. */
  PositionMap _positions;
  Comparator _comparator;
};

} // namespace Lib

#endif // LIB_DYNAMICHEAP_HPP
