// Lib/Array.hpp
//
// Arrays indexed by small numbers whose range is not known when the array is
// made (handler lists by priority, token look-ahead, per-symbol tables). Indexing
// past the end grows the array to twice its capacity, or to just past the index
// when that is further, so reading any index is valid and yields the initial
// value of a slot never written. New slots are value-initialised and then handed
// to the virtual hook fillInterval; ZIArray's hook zeroes them. Storage comes from
// Lib::Allocator by exact size; every slot holds a constructed element.
#ifndef LIB_ARRAY_HPP
#define LIB_ARRAY_HPP

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "Lib/Allocator.hpp"

namespace Lib {

template<typename C>
class Array {
public:
  USE_ALLOCATOR(Array);

  /** An array of @b initialCapacity value-initialised slots. */
  explicit Array(size_t initialCapacity = 0) : _capacity(initialCapacity), _array(nullptr)
  {
    if (initialCapacity > 0) {
      _array = allocateSlots(initialCapacity);
      for (size_t i = 0; i < initialCapacity; i++) {
        ::new (static_cast<void*>(_array + i)) C();
      }
    }
  }

  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;

  /** Called after growth for the new slots [from, to). */
  virtual void fillInterval(size_t from, size_t to)
  {
    (void)from;
    (void)to;
  }

  /** Destroys every slot, the last first. */
  virtual ~Array()
  {
    if (_array) {
      for (size_t i = _capacity; i > 0; i--) {
        _array[i - 1].~C();
      }
      DEALLOC_KNOWN(_array, _capacity * sizeof(C), "Array<>");
    }
  }

  /** The slot at @b index, growing the array first when @b index is past its end. */
  C& operator[](size_t index)
  {
    if (index >= _capacity) {
      expandToFit(index);
    }
    return _array[index];
  }

  size_t capacity() const { return _capacity; }

  /** Grows to twice the capacity, or to @b index + 1 when that is more; old elements keep their slots. */
  void expandToFit(size_t index)
  {
    size_t newCapacity = index < 2 * _capacity ? 2 * _capacity : index + 1;
    C* newArray = allocateSlots(newCapacity);
    if constexpr (std::is_trivially_copyable<C>::value) {
      if (_capacity > 0) {
        std::memcpy(static_cast<void*>(newArray), static_cast<const void*>(_array),
                    _capacity * sizeof(C));
      }
    } else {
      for (size_t i = _capacity; i > 0; i--) {
        ::new (static_cast<void*>(newArray + i - 1)) C(std::move(_array[i - 1]));
      }
      for (size_t i = _capacity; i > 0; i--) {
        _array[i - 1].~C();
      }
    }
    for (size_t i = _capacity; i < newCapacity; i++) {
      ::new (static_cast<void*>(newArray + i)) C();
    }
    if (_array) {
      DEALLOC_KNOWN(_array, _capacity * sizeof(C), "Array<>");
    }
    _array = newArray;
    // The hook sees the old capacity still in place.
    fillInterval(_capacity, newCapacity);
    _capacity = newCapacity;
  }

protected:
  static C* allocateSlots(size_t n) { return static_cast<C*>(ALLOC_KNOWN(n * sizeof(C), "Array<>")); }

  size_t _capacity;
  C* _array;
};

/** An Array whose new slots are set to zero. */
template<typename C>
class ZIArray : public Array<C> {
public:
  USE_ALLOCATOR(ZIArray);

  explicit ZIArray(size_t initialCapacity = 0) : Array<C>(initialCapacity)
  {
    fillInterval(0, initialCapacity);
  }

  void fillInterval(size_t from, size_t to) override
  {
    for (size_t i = from; i < to; i++) {
      this->_array[i] = C();
    }
  }
};

} // namespace Lib

#endif // LIB_ARRAY_HPP
