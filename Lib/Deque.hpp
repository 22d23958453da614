// Lib/Deque.hpp
//
// Double-ended queue in a ring buffer: the elements run from front to back,
// wrapping from the last slot to the first. One slot always stays free so that
// full and empty differ (front == back means empty); a full deque doubles, moving
// its elements to the start of the new slots in queue order. 8 slots at first,
// unless the owner asks for more.

#ifndef LIB_DEQUE_HPP
#define LIB_DEQUE_HPP

#include <cstddef>
#include <new>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"

namespace Lib {

template<typename T>
class Deque
{
public:
  USE_ALLOCATOR(Deque);

  Deque() : Deque(8) {}

  /** Room for @b initialCapacity - 1 elements before the first growth. */
  explicit Deque(size_t initialCapacity) : _capacity(initialCapacity < 2 ? 2 : initialCapacity)
  {
    _data = static_cast<T*>(ALLOC_KNOWN(_capacity * sizeof(T), "Deque"));
    _front = _data;
    _back = _data;
    _end = _data + _capacity;
  }

  ~Deque()
  {
    while (_back != _front) {
      if (_back == _data) {
        _back = _end;
      }
      _back--;
      _back->~T();
    }
    DEALLOC_KNOWN(_data, _capacity * sizeof(T), "Deque");
  }

  Deque(const Deque&) = delete;
  Deque& operator=(const Deque&) = delete;

  void pushBack(T element)
  {
    if (isFull()) {
      grow();
    }
    ::new (static_cast<void*>(_back)) T(std::move(element));
    if (++_back == _end) {
      _back = _data;
    }
  }

  /** Removes and returns the first element; the deque must not be empty. */
  T popFront()
  {
    ASS(!isEmpty());
    T result(std::move(*_front));
    _front->~T();
    if (++_front == _end) {
      _front = _data;
    }
    return result;
  }

  /** Removes and returns the last element; the deque must not be empty. */
  T popBack()
  {
    ASS(!isEmpty());
    if (_back == _data) {
      _back = _end;
    }
    _back--;
    T result(std::move(*_back));
    _back->~T();
    return result;
  }

  bool isEmpty() const { return _front == _back; }
  size_t capacity() const { return _capacity; }

private:
  bool isFull() const
  {
    T* afterBack = _back + 1;
    if (afterBack == _end) {
      afterBack = _data;
    }
    return afterBack == _front;
  }

  void grow()
  {
    size_t newCapacity = 2 * _capacity;
    T* newData = static_cast<T*>(ALLOC_KNOWN(newCapacity * sizeof(T), "Deque"));
    T* target = newData;
    for (T* p = _front; p != _back;) {
      ::new (static_cast<void*>(target++)) T(std::move(*p));
      p->~T();
      if (++p == _end) {
        p = _data;
      }
    }
    // A full deque holds one element less than its slots.
    ASS_EQ(static_cast<size_t>(target - newData), _capacity - 1);
    DEALLOC_KNOWN(_data, _capacity * sizeof(T), "Deque");
    _capacity = newCapacity;
    _data = newData;
    _front = newData;
    _back = target;
    _end = newData + newCapacity;
  }

  size_t _capacity;
  T* _data;
  /** The first element. */
  T* _front;
  /** The slot after the last element. */
  T* _back;
  /** _data + _capacity. */
  T* _end;
};

} // namespace Lib

#endif // LIB_DEQUE_HPP
