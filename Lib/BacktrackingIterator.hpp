// Lib/BacktrackingIterator.hpp
//
// Depth-first enumeration of every state reachable from an initial state by one
// choice at each of n positions in order: the results are the states s_n with
// s_(i+1) among the successors of s_i at position i, the alternatives of each
// position in their order, the successors of each alternative in the order the
// backtracking function gives them, the last position varying fastest. Moving
// on from a choice releases its successor iterator, which lets a choice that
// made bindings in a shared state undo them (the multi-literal matcher's
// matchers, whose successor iterators are contextual).
//
// The whole search state lives in two stacks (choice points and states), so a
// deep search allocates only when it goes deeper than ever before. The choice
// array is built from small views (ReferencedArrayWrapper, PairsPushingArray,
// MappingArray) that hold references only.
#ifndef LIB_BACKTRACKINGITERATOR_HPP
#define LIB_BACKTRACKINGITERATOR_HPP

#include <cstddef>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Lib {

// View of a referenced array (a DArray): its length and its elements.
template<class Arr>
class ReferencedArrayWrapper {
public:
  explicit ReferencedArrayWrapper(Arr& arr) : _arr(arr) {}
  size_t size() const { return _arr.size(); }
  auto operator[](size_t i) const -> decltype(std::declval<Arr&>()[i]) { return _arr[i]; }

private:
  Arr& _arr;
};

// Element i is the pair of the elements i of two arrays; the length is the first's.
template<class Arr1, class Arr2>
class PairsPushingArray {
public:
  typedef std::pair<std::decay_t<decltype(std::declval<const Arr1&>()[0])>,
                    std::decay_t<decltype(std::declval<const Arr2&>()[0])>>
      ElementType;

  PairsPushingArray(Arr1 arr1, Arr2 arr2) : _arr1(arr1), _arr2(arr2) {}
  size_t size() const { return _arr1.size(); }
  ElementType operator[](size_t i) const { return ElementType(_arr1[i], _arr2[i]); }

private:
  Arr1 _arr1;
  Arr2 _arr2;
};

// Element i is the functor applied to the inner array's element i.
template<class Arr, class Fn>
class MappingArray {
public:
  typedef typename Fn::_ReturnType ElementType;

  MappingArray(Arr arr, Fn fn) : _arr(arr), _fn(fn) {}
  size_t size() const { return _arr.size(); }
  ElementType operator[](size_t i) const { return _fn(_arr[i]); }

private:
  Arr _arr;
  mutable Fn _fn;
};

// A left element with a list of right elements; iterating it gives the pairs
// (left, r) for each r in the list's order.
template<typename L, typename R>
class RightPushedPair {
public:
  typedef std::pair<L, R> ItemType;

  RightPushedPair(L left, List<R>* rights) : _left(left), _rights(rights) {}

  class Iterator {
  public:
    DECL_ELEMENT_TYPE(ItemType);
    explicit Iterator(const RightPushedPair& rpp) : _left(rpp._left), _rest(rpp._rights) {}
    bool hasNext() const { return _rest != nullptr; }
    ItemType next()
    {
      ItemType res(_left, _rest->head());
      _rest = _rest->tail();
      return res;
    }

  private:
    L _left;
    List<R>* _rest;
  };

  Iterator iterator() const { return Iterator(*this); }

private:
  L _left;
  List<R>* _rights;
};

// Turns a pair (left element, list of right elements) into a RightPushedPair.
template<typename L, typename R>
struct PushPairIntoRightIterableFn {
  typedef RightPushedPair<L, R> _ReturnType;
  _ReturnType operator()(const std::pair<L, List<R>*>& p) const { return _ReturnType(p.first, p.second); }
};

// Adapts a function from (state, one alternative) to an iterator of successor
// states into one from (state, iterable of alternatives) to a choice point,
// which yields, alternative after alternative, all their successor states. An
// iterable offers iterator(), a plain iterator of its nested type Iterator.
template<class InnerFn>
class BtrFnForIterable {
public:
  explicit BtrFnForIterable(InnerFn fn) : _fn(fn) {}

  template<typename T, class Iterable>
  class ChoicePoint {
  public:
    typedef typename Iterable::Iterator AltIterator;

    // The first alternative, if there is one, is taken at once.
    ChoicePoint(InnerFn fn, T state, const Iterable& alternatives)
      : _fn(fn), _noAlternatives(false), _state(state), _rest(alternatives.iterator())
    {
      if (_rest.hasNext()) {
        _inner = _fn(_state, _rest.next());
      } else {
        _noAlternatives = true;
      }
    }

    // Moves to the next alternative while the current one has no further
    // successor; false once the alternatives are used up.
    bool hasNext()
    {
      if (_noAlternatives) {
        return false;
      }
      while (!_inner.hasNext()) {
        if (!_rest.hasNext()) {
          return false;
        }
        _inner = _fn(_state, _rest.next());
      }
      return true;
    }

    T next() { return _inner.next(); }

  private:
    InnerFn _fn;
    bool _noAlternatives;
    T _state;
    // Holds the position's left element and the alternatives not yet tried.
    AltIterator _rest;
    VirtualIterator<T> _inner;
  };

  template<typename T, class Iterable>
  ChoicePoint<T, Iterable> operator()(T state, const Iterable& alternatives)
  {
    return ChoicePoint<T, Iterable>(_fn, state, alternatives);
  }

private:
  InnerFn _fn;
};

// The choice array offers size() and operator[]; BtrFn maps (state, element of
// the choice array) to a choice point, a plain iterator of successor states.
template<typename T, class ChoiceArr, class BtrFn>
class BacktrackingIterator : public IteratorCore<T> {
public:
  typedef decltype(std::declval<BtrFn&>()(std::declval<T>(), std::declval<const ChoiceArr&>()[0]))
      ChoicePoint;

  void* operator new(size_t sz) { return ALLOC_UNKNOWN(sz, "BacktrackingIterator"); }
  void operator delete(void* obj) { DEALLOC_UNKNOWN(obj, "BacktrackingIterator"); }

  BacktrackingIterator(T initial, ChoiceArr choices, BtrFn fn)
    : _exhausted(false), _advance(true), _choices(choices), _btrFn(fn),
      _length(choices.size()), _points(32), _states(32)
  {
    _states.push(initial);
  }

  // Remaining choice points release their inner iterators from the top.
  ~BacktrackingIterator() { _points.reset(); }

  bool hasNext() override
  {
    if (_exhausted) {
      return false;
    }
    if (!_advance) {
      return true;
    }
    if (_points.isEmpty()) {
      _points.push(_btrFn(_states.top(), _choices[0]));
    } else {
      // The result returned last.
      _states.pop();
    }
    while (!_points.isEmpty()) {
      size_t depth = _points.size();
      ChoicePoint& point = _points.top();
      if (!point.hasNext()) {
        _points.pop();
        _states.pop();
        continue;
      }
      T state = point.next();
      _states.push(state);
      if (depth == _length) {
        _advance = false;
        return true;
      }
      _points.push(_btrFn(state, _choices[depth]));
    }
    _exhausted = true;
    return false;
  }

  T next() override
  {
    _advance = true;
    return _states.top();
  }

private:
  bool _exhausted;
  bool _advance;
  ChoiceArr _choices;
  BtrFn _btrFn;
  size_t _length;
  Stack<ChoicePoint> _points;
  Stack<T> _states;
};

// All states reachable from @b initial by one successor, given by @b fn for the
// state and one alternative, at each position of @b choices, whose elements are
// iterables of alternatives. With no position, @b initial once.
template<typename T, class ChoiceArr, class Fn>
VirtualIterator<T> getIteratorBacktrackingOnIterable(T initial, ChoiceArr choices, Fn fn)
{
  if (choices.size() == 0) {
    return getVirtualIterator(SingletonIterator<T>(initial));
  }
  return VirtualIterator<T>(new BacktrackingIterator<T, ChoiceArr, BtrFnForIterable<Fn>>(
      initial, choices, BtrFnForIterable<Fn>(fn)));
}

} // namespace Lib

#endif // LIB_BACKTRACKINGITERATOR_HPP
