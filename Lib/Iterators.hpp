// Lib/Iterators.hpp
//
// The elementary plain iterators from which element streams are composed: a
// single element, the elements of an indexable object, the addresses of the
// slots of an array, a range of integers, the pairs of indices that factoring
// walks, a static cast of another iterator's elements and the leading run of
// another iterator that satisfies a predicate. Each is a few words, copied by
// value into the adaptor or proxy that contains it; a copy iterates on its own.
// None of them allocates, and none can be reset.
#ifndef LIB_ITERATORS_HPP
#define LIB_ITERATORS_HPP

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Lib/ElementTypeInfo.hpp"

namespace Lib {

/** Yields one element once. */
template<typename T>
class SingletonIterator {
public:
  DECL_ELEMENT_TYPE(T);
  explicit SingletonIterator(T el) : _finished(false), _el(std::move(el)) {}
  bool hasNext() const { return !_finished; }
  T next()
  {
    _finished = true;
    return _el;
  }

private:
  bool _finished;
  T _el;
};

/**
 * Yields the elements of @b Arr at indices 0, 1, ... below a count fixed at
 * construction: the object's length(), or a given smaller count (for a clause,
 * its selected literals). The object is held by reference.
 */
template<class Arr>
class ArrayishObjectIterator {
public:
  DECL_ELEMENT_TYPE(
    std::remove_cv_t<std::remove_reference_t<decltype(std::declval<Arr&>()[size_t(0)])>>);

  explicit ArrayishObjectIterator(Arr& arr) : _arr(&arr), _index(0), _size(arr.length()) {}
  ArrayishObjectIterator(Arr& arr, uint64_t size) : _arr(&arr), _index(0), _size(size) {}

  bool hasNext() const { return _index < _size; }
  decltype(auto) next() { return (*_arr)[static_cast<size_t>(_index++)]; }

private:
  Arr* _arr;
  uint64_t _index;
  uint64_t _size;
};

/** Yields the addresses of the elements from @b first up to, not including, @b afterLast. */
template<typename T>
class PointerPtrIterator {
public:
  DECL_ELEMENT_TYPE(T*);
  PointerPtrIterator(T* first, T* afterLast) : _curr(first), _afterLast(afterLast) {}
  bool hasNext() const { return _curr != _afterLast; }
  T* next() { return _curr++; }

private:
  T* _curr;
  T* _afterLast;
};

/** Yields @b from, @b from + 1, ..., @b to - 1; nothing when @b to is not above @b from. */
template<typename T>
class RangeIterator {
public:
  DECL_ELEMENT_TYPE(T);
  RangeIterator(T from, T to) : _next(from), _from(from), _to(to) {}
  bool hasNext() const { return _next < _to; }
  T next() { return _next++; }

private:
  T _next;
  T _from;
  T _to;
};

/**
 * Yields every pair (i, j) with start <= i < firstBound and i < j < endBound, by
 * increasing i and then increasing j; firstBound must not exceed endBound.
 */
template<typename T>
class Combination2Iterator {
public:
  DECL_ELEMENT_TYPE(std::pair<T, T>);

  Combination2Iterator(T start, T firstBound, T endBound)
    : _first(start), _second(start), _firstBound(firstBound), _endBound(endBound)
  {
    if (firstBound != start) {
      step();
    }
  }

  bool hasNext() const { return _first != _firstBound && _second != _endBound; }

  std::pair<T, T> next()
  {
    std::pair<T, T> res(_first, _second);
    step();
    return res;
  }

private:
  void step()
  {
    _second++;
    if (_second == _endBound) {
      _first++;
      _second = _first + 1;
    }
  }

  T _first;
  T _second;
  T _firstBound;
  T _endBound;
};

/**
 * Yields each element of @b Inner converted by a static cast to @b To. With To
 * void the elements are taken and discarded: such a stream is only stepped.
 */
template<typename To, class Inner>
class StaticCastIterator {
public:
  DECL_ELEMENT_TYPE(To);
  explicit StaticCastIterator(Inner inn) : _inn(std::move(inn)) {}
  bool hasNext() { return _inn.hasNext(); }
  To next() { return static_cast<To>(_inn.next()); }

private:
  Inner _inn;
};

/**
 * Yields the elements of @b Inner up to, not including, the first one that fails
 * @b Pred. That element is taken from the inner iterator and kept, so every later
 * hasNext tests it again and no element after it is taken.
 */
template<class Inner, class Pred>
class WhileLimitedIterator {
public:
  typedef typename ElementTypeInfo<Inner>::Type ElementType;
  DECL_ELEMENT_TYPE(ElementType);

  WhileLimitedIterator(Inner inn, Pred pred)
    : _pred(std::move(pred)), _inn(std::move(inn)), _next(), _nextStored(false)
  {}

  bool hasNext()
  {
    if (!_nextStored) {
      if (!_inn.hasNext()) {
        return false;
      }
      _next = _inn.next();
      _nextStored = true;
    }
    return _pred(_next);
  }

  ElementType next()
  {
    if (!_nextStored && _inn.hasNext()) {
      _next = _inn.next();
    }
    _nextStored = false;
    return _next;
  }

private:
  Pred _pred;
  Inner _inn;
  ElementType _next;
  bool _nextStored;
};

} // namespace Lib

#endif // LIB_ITERATORS_HPP
