// Lib/Metaiterators.hpp
//
// Adaptors that build one plain iterator out of others: mapping through a
// function object, filtering by a predicate (also removing the rejected elements
// from a list), flattening an iterator of iterators, concatenating two
// iterators, and bracketing each element with a context that is entered and
// left. Each adaptor holds its inner iterators and function objects by value, so
// a whole pipeline is one object whose stages the compiler joins without virtual
// calls; it is wrapped into a core once, where it leaves the code that built it.
//
// The moment at which an adaptor calls its function objects is part of the
// prover's behaviour: a mapper runs its function only in next, a filter searches
// only in hasNext and keeps the element it found, a flattener takes the first
// inner iterator when it is constructed and a further one only once the current
// one is used up. The generic function objects of pipelines come at the end.
#ifndef LIB_METAITERATORS_HPP
#define LIB_METAITERATORS_HPP

#include <optional>
#include <utility>

#include "Lib/ElementTypeInfo.hpp"

namespace Lib {

// Yields the function object applied to each inner element. The function runs
// once per next and never in hasNext, so elements never taken are never mapped.
template<class Inner, class Functor, class ResultType = typename Functor::_ReturnType>
class MappingIterator {
public:
  DECL_ELEMENT_TYPE(ResultType);

  MappingIterator(Inner inner, Functor func) : _func(std::move(func)), _inner(std::move(inner)) {}

  bool hasNext() { return _inner.hasNext(); }
  ResultType next() { return _func(_inner.next()); }

private:
  Functor _func;
  Inner _inner;
};

// The result type is the function object's member type _ReturnType.
template<class Inner, class Functor>
MappingIterator<Inner, Functor, typename Functor::_ReturnType> getMappingIterator(Inner inner,
                                                                                  Functor func)
{
  return MappingIterator<Inner, Functor, typename Functor::_ReturnType>(std::move(inner),
                                                                        std::move(func));
}

// Yields the inner elements that the predicate accepts. The search happens in
// hasNext, which keeps the element found until next takes it, so a repeated
// hasNext does not advance and each inner element is examined once. With
// DeleteRejected, each rejected element is removed from the underlying list
// through the inner iterator's del (a List::DelIterator) right after the
// predicate rejected it; the accepted elements stay in the list.
template<class Inner, class Predicate, bool DeleteRejected = false>
class FilteredIterator {
public:
  typedef typename ElementTypeInfo<Inner>::Type T;
  DECL_ELEMENT_TYPE(T);

  FilteredIterator(Inner inner, Predicate pred)
    : _pred(std::move(pred)), _inner(std::move(inner)), _next(), _nextStored(false) {}

  bool hasNext()
  {
    if (_nextStored) {
      return true;
    }
    while (_inner.hasNext()) {
      _next = _inner.next();
      if (_pred(_next)) {
        _nextStored = true;
        return true;
      }
      if constexpr (DeleteRejected) {
        _inner.del();
      }
    }
    return false;
  }

  T next()
  {
    if (!_nextStored) {
      hasNext();
    }
    _nextStored = false;
    return _next;
  }

private:
  Predicate _pred;
  Inner _inner;
  T _next;
  bool _nextStored;
};

template<class Inner, class Predicate>
FilteredIterator<Inner, Predicate> getFilteredIterator(Inner inner, Predicate pred)
{
  return FilteredIterator<Inner, Predicate>(std::move(inner), std::move(pred));
}

template<class Inner, class Predicate>
using FilteredDelIterator = FilteredIterator<Inner, Predicate, true>;

template<class Inner, class Predicate>
FilteredDelIterator<Inner, Predicate> getFilteredDelIterator(Inner inner, Predicate pred)
{
  return FilteredDelIterator<Inner, Predicate>(std::move(inner), std::move(pred));
}

// Runs through an iterator of iterators, each inner iterator to its end in the
// outer iterator's order. The first inner iterator is taken at construction (so
// an outer mapping runs its function on its first element then); a further one
// only when the current one is used up and hasNext is asked again. The current
// inner iterator is absent exactly when the outer iterator was empty at
// construction, which is then the answer to every hasNext; inner iterators need
// not be default-constructible.
template<class Outer>
class FlatteningIterator {
public:
  typedef typename ElementTypeInfo<Outer>::Type Inner;
  typedef typename ElementTypeInfo<Inner>::Type T;
  DECL_ELEMENT_TYPE(T);

  explicit FlatteningIterator(Outer outer) : _outer(std::move(outer))
  {
    if (_outer.hasNext()) {
      _current.emplace(_outer.next());
    }
  }

  bool hasNext()
  {
    if (!_current) {
      return false;
    }
    for (;;) {
      if (_current->hasNext()) {
        return true;
      }
      if (!_outer.hasNext()) {
        return false;
      }
      // The new inner iterator exists before the previous one is released.
      *_current = _outer.next();
    }
  }

  T next() { return _current->next(); }

private:
  Outer _outer;
  std::optional<Inner> _current;
};

template<class Outer>
FlatteningIterator<Outer> getFlattenedIterator(Outer outer)
{
  return FlatteningIterator<Outer>(std::move(outer));
}

// The elements of the first iterator, then those of the second. Only hasNext
// switches to the second, once it has seen the first one's end.
template<class It1, class It2>
class CatIterator {
public:
  typedef typename ElementTypeInfo<It1>::Type T;
  DECL_ELEMENT_TYPE(T);

  CatIterator(It1 first, It2 second)
    : _useFirst(true), _first(std::move(first)), _second(std::move(second)) {}

  bool hasNext()
  {
    if (_useFirst) {
      if (_first.hasNext()) {
        return true;
      }
      _useFirst = false;
    }
    return _second.hasNext();
  }

  T next()
  {
    if (_useFirst) {
      return _first.next();
    }
    return _second.next();
  }

private:
  bool _useFirst;
  It1 _first;
  It2 _second;
};

template<class It1, class It2>
CatIterator<It1, It2> getConcatenatedIterator(It1 first, It2 second)
{
  return CatIterator<It1, It2>(std::move(first), std::move(second));
}

// Brackets each element with the context's enter and leave. enter runs in the
// hasNext that finds the element (a false answer skips the element, and enter
// must then have left nothing behind); leave runs at the start of the first
// hasNext after next took it, or when the adaptor is destroyed. So what enter
// established for an element (the bindings of a shared substitution) holds from
// the true hasNext until the caller's following hasNext, and at most one element
// is entered at a time.
template<class Inner, class Ctx>
class ContextualIterator {
public:
  typedef typename ElementTypeInfo<Inner>::Type T;
  DECL_ELEMENT_TYPE(T);

  ContextualIterator(Inner inner, Ctx context)
    : _inContext(false), _used(true), _context(std::move(context)), _inner(std::move(inner)),
      _current() {}

  // Copies are made while a pipeline is built and wrapped, before any element
  // is entered. A move hands the entered context over, so it is left once.
  ContextualIterator(const ContextualIterator&) = default;
  ContextualIterator(ContextualIterator&& other)
    : _inContext(other._inContext), _used(other._used), _context(std::move(other._context)),
      _inner(std::move(other._inner)), _current(std::move(other._current))
  {
    other._inContext = false;
  }
  ContextualIterator& operator=(const ContextualIterator&) = delete;

  ~ContextualIterator() { assureContextLeft(); }

  bool hasNext()
  {
    if (!_used) {
      return true;
    }
    assureContextLeft();
    while (_inner.hasNext()) {
      _current = _inner.next();
      if (_context.enter(_current)) {
        _inContext = true;
        _used = false;
        return true;
      }
    }
    return false;
  }

  T next()
  {
    _used = true;
    return _current;
  }

  void assureContextLeft()
  {
    if (_inContext) {
      _context.leave(_current);
      _inContext = false;
    }
  }

private:
  bool _inContext;
  bool _used;
  Ctx _context;
  Inner _inner;
  T _current;
};

template<class Inner, class Ctx>
ContextualIterator<Inner, Ctx> getContextualIterator(Inner inner, Ctx context)
{
  return ContextualIterator<Inner, Ctx>(std::move(inner), std::move(context));
}

// Maps x to the pair (left, x) for a left element given at construction.
template<typename L, typename R>
struct PairRightPushingFn {
  typedef std::pair<L, R> _ReturnType;

  explicit PairRightPushingFn(L left) : _left(std::move(left)) {}
  _ReturnType operator()(R right) { return _ReturnType(_left, std::move(right)); }

  L _left;
};

// Yields (left, e) for each element e of @b inner, in its order.
template<typename L, class Inner>
MappingIterator<Inner, PairRightPushingFn<L, typename ElementTypeInfo<Inner>::Type>>
pushPairIntoRightIterator(L left, Inner inner)
{
  typedef PairRightPushingFn<L, typename ElementTypeInfo<Inner>::Type> Fn;
  return getMappingIterator(std::move(inner), Fn(std::move(left)));
}

template<class P>
struct SecondOfPairFn {
  typedef typename P::second_type _ReturnType;
  _ReturnType operator()(const P& pair) { return pair.second; }
};

// True for a non-zero number or a non-null pointer.
struct NonzeroFn {
  template<typename T>
  bool operator()(const T& obj) { return obj != 0; }
};

// True for every value other than the one given at construction.
template<typename T>
struct NonequalFn {
  explicit NonequalFn(T val) : _val(std::move(val)) {}
  bool operator()(const T& obj) { return !(obj == _val); }

  T _val;
};

// F applied to the result of G: the second function runs first.
template<class F, class G>
struct CompositionFn {
  typedef typename F::_ReturnType _ReturnType;

  CompositionFn(F f, G g) : _f(std::move(f)), _g(std::move(g)) {}

  template<typename Arg>
  _ReturnType operator()(Arg&& arg) { return _f(_g(std::forward<Arg>(arg))); }

  F _f;
  G _g;
};

} // namespace Lib

#endif // LIB_METAITERATORS_HPP
