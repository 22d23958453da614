// Lib/TimeCountedIterator.hpp
//
// A core that charges the time spent in an inner pipeline, its function objects
// included, to one time-counter unit: each hasNext and next runs inside a
// TimeCounter scope. Unlike the plain adaptors it is itself a core, created on
// the heap and handed to a handle at once. With time statistics off the scope
// costs one flag test.
#ifndef LIB_TIMECOUNTEDITERATOR_HPP
#define LIB_TIMECOUNTEDITERATOR_HPP

#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Lib {

template<class Inner>
class TimeCountedIterator : public IteratorCore<typename ElementTypeInfo<Inner>::Type> {
public:
  typedef typename ElementTypeInfo<Inner>::Type T;

  void* operator new(size_t sz) { return ALLOC_UNKNOWN(sz, "TimeCountedIterator"); }
  void operator delete(void* obj) { DEALLOC_UNKNOWN(obj, "TimeCountedIterator"); }

  TimeCountedIterator(Inner inner, TimeCounterUnit unit) : _inner(std::move(inner)), _unit(unit) {}

  bool hasNext() override
  {
    TimeCounter tc(_unit);
    return _inner.hasNext();
  }

  T next() override
  {
    TimeCounter tc(_unit);
    return _inner.next();
  }

private:
  Inner _inner;
  TimeCounterUnit _unit;
};

// A handle on a new TimeCountedIterator over @b inner.
template<class Inner>
VirtualIterator<typename ElementTypeInfo<Inner>::Type> getTimeCountedIterator(Inner inner,
                                                                             TimeCounterUnit unit)
{
  typedef typename ElementTypeInfo<Inner>::Type T;
  return VirtualIterator<T>(new TimeCountedIterator<Inner>(std::move(inner), unit));
}

} // namespace Lib

#endif // LIB_TIMECOUNTEDITERATOR_HPP
