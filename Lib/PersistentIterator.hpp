// Lib/PersistentIterator.hpp
//
// Snapshots of a stream. A persistent iterator runs its source to the end when it
// is created and keeps the elements in a list of its own, so later changes to
// the source (a reused static scratch stack, a consumed list) do not affect what
// it yields, and the source with whatever it holds is released at once. The
// unique variant keeps each element only once and knows how many it holds; it
// detects repeats with a hash set borrowed from the recycler for the duration of
// the construction, so that after warm-up it allocates no set and clears it in
// constant time.
//
// The unique variant yields the distinct elements in the reverse order of their
// first occurrences: each new element is put in front of the list.
#ifndef LIB_PERSISTENTITERATOR_HPP
#define LIB_PERSISTENTITERATOR_HPP

#include <cstdint>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/List.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Lib {

// Every element of the source, duplicates included, in the source's order.
template<class Inner>
class PersistentIterator : public IteratorCore<typename ElementTypeInfo<Inner>::Type> {
public:
  typedef typename ElementTypeInfo<Inner>::Type T;

  void* operator new(size_t sz) { return ALLOC_UNKNOWN(sz, "PersistentIterator"); }
  void operator delete(void* obj) { DEALLOC_UNKNOWN(obj, "PersistentIterator"); }

  explicit PersistentIterator(Inner inner) : _items(nullptr)
  {
    ListBuilder<T> items;
    try {
      while (inner.hasNext()) {
        items.push(inner.next());
      }
    } catch (...) {
      // The destructor does not run for an object whose constructor throws.
      List<T>::destroy(items.list());
      throw;
    }
    _items = items.list();
  }

  ~PersistentIterator() { List<T>::destroy(_items); }

  bool hasNext() override { return _items != nullptr; }
  T next() override { return List<T>::pop(_items); }

private:
  List<T>* _items;
};

// A handle on a new PersistentIterator over @b inner.
template<class Inner>
VirtualIterator<typename ElementTypeInfo<Inner>::Type> getPersistentIterator(Inner inner)
{
  typedef typename ElementTypeInfo<Inner>::Type T;
  return VirtualIterator<T>(new PersistentIterator<Inner>(std::move(inner)));
}

// Each distinct element of the source once, the one whose first occurrence came
// last yielded first. size() is the number of distinct elements collected, also
// after some have been taken.
template<class Inner>
class UniquePersistentIterator : public IteratorCore<typename ElementTypeInfo<Inner>::Type> {
public:
  typedef typename ElementTypeInfo<Inner>::Type T;
  typedef DHSet<T> ItemSet;

  void* operator new(size_t sz) { return ALLOC_UNKNOWN(sz, "UniquePersistentIterator"); }
  void operator delete(void* obj) { DEALLOC_UNKNOWN(obj, "UniquePersistentIterator"); }

  // Reads @b inner in place and leaves it run to its end.
  explicit UniquePersistentIterator(Inner& inner) : _items(nullptr), _size(0)
  {
    ItemSet* iset;
    Recycler::obtain(iset);
    iset->reset();
    try {
      while (inner.hasNext()) {
        T el = inner.next();
        if (iset->insert(el)) {
          _items = new List<T>(std::move(el), _items);
          _size++;
        }
      }
    } catch (...) {
      // The set stays usable after a failed growth; the cells would be lost,
      // as the destructor does not run for an object whose constructor throws.
      Recycler::recycle(iset);
      List<T>::destroy(_items);
      throw;
    }
    Recycler::recycle(iset);
  }

  explicit UniquePersistentIterator(Inner&& inner) : UniquePersistentIterator(inner) {}

  ~UniquePersistentIterator() { List<T>::destroy(_items); }

  bool hasNext() override { return _items != nullptr; }
  T next() override { return List<T>::pop(_items); }
  bool knowsSize() const override { return true; }
  uint64_t size() const override { return _size; }

private:
  List<T>* _items;
  uint64_t _size;
};

// The distinct elements of @b inner; the shared empty iterator, with nothing
// created, when @b inner has no element. An element that the check found and
// stored (as a filter does) is the first one collected.
template<class Inner>
VirtualIterator<typename ElementTypeInfo<Inner>::Type> getUniquePersistentIterator(Inner inner)
{
  typedef typename ElementTypeInfo<Inner>::Type T;
  if (!inner.hasNext()) {
    return VirtualIterator<T>::getEmpty();
  }
  return VirtualIterator<T>(new UniquePersistentIterator<Inner>(inner));
}

// As getUniquePersistentIterator, but the source is read in place through the
// pointer; it stays the caller's, run to its end.
template<class Inner>
VirtualIterator<typename ElementTypeInfo<Inner>::Type> getUniquePersistentIteratorFromPtr(Inner* inner)
{
  typedef typename ElementTypeInfo<Inner>::Type T;
  if (!inner->hasNext()) {
    return VirtualIterator<T>::getEmpty();
  }
  return VirtualIterator<T>(new UniquePersistentIterator<Inner>(*inner));
}

} // namespace Lib

#endif // LIB_PERSISTENTITERATOR_HPP
