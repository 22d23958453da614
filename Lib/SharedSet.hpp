// Lib/SharedSet.hpp
//
// Immutable sorted sets of which each distinct content exists once in the
// process, the split sets of clauses. Every set comes from a factory that looks
// its content up in one global sharing structure, so equal sets are the same
// object and are compared by pointer. A set is one block: the count followed by
// the elements in strictly ascending order; sets live until the process ends.
// Unions and differences are linear merges that hand back an operand whenever
// the result equals it, so they allocate only for contents never seen before.

#ifndef LIB_SHAREDSET_HPP
#define LIB_SHAREDSET_HPP

#include <cstddef>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Set.hpp"
#include "Lib/Sort.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

namespace Lib {

template<typename T>
class SharedSet
{
public:
  /** The empty set; not kept in the sharing structure. */
  static const SharedSet* getEmpty()
  {
    static SharedSet empty;
    return &empty;
  }

  /** The set of the elements of @b stack, which are distinct and ascending. */
  static const SharedSet* create(const Stack<T>& stack)
  {
    size_t n = stack.size();
    if (n == 0) {
      return getEmpty();
    }
    ASS(strictlyAscending(stack));
    unsigned code = contentHash(&stack[0], n);
    SharingStruct& sharing = getSStruct();
    SharedSet* const* found = sharing.find(code, [&stack, n](const SharedSet* set) {
      return set->_size == n && sameElements(set->_items, &stack[0], n);
    });
    if (found) {
      return *found;
    }
    SharedSet* set = ::new (ALLOC_KNOWN(blockSize(n), "SharedSet")) SharedSet();
    set->_size = n;
    for (size_t i = 0; i < n; i++) {
      set->_items[i] = stack[i];
    }
    sharing.insert(set, code);
    return set;
  }

  /** The set of the distinct values among @b length elements in any order. */
  static const SharedSet* getFromArray(const T* array, size_t length)
  {
    if (length == 0) {
      return getEmpty();
    }
    static Stack<T> is;
    bool ordered = true;
    bool repeats = false;
    is.push(array[0]);
    for (size_t i = 1; i < length; i++) {
      if (array[i] < array[i - 1]) {
        ordered = false;
      } else if (array[i] == array[i - 1]) {
        repeats = true;
      }
      is.push(array[i]);
    }
    if (!ordered) {
      sort<DefaultComparator>(&is[0], &is[0] + is.size());
      dropRepeats(is);
    } else if (repeats) {
      dropRepeats(is);
    }
    const SharedSet* result = create(is);
    is.reset();
    return result;
  }

  /** The set of the elements in this set or in @b other. */
  const SharedSet* getUnion(const SharedSet* other) const
  {
    if (other == this || other->_size == 0) {
      return this;
    }
    if (_size == 0) {
      return other;
    }
    static Stack<T> acc;
    acc.reset();
    bool thisHasMore = false;
    bool otherHasMore = false;
    size_t i = 0;
    size_t j = 0;
    while (i < _size && j < other->_size) {
      T x = _items[i];
      T y = other->_items[j];
      if (x == y) {
        acc.push(x);
        i++;
        j++;
      } else if (x < y) {
        acc.push(x);
        i++;
        thisHasMore = true;
      } else {
        acc.push(y);
        j++;
        otherHasMore = true;
      }
    }
    for (; i < _size; i++) {
      acc.push(_items[i]);
      thisHasMore = true;
    }
    for (; j < other->_size; j++) {
      acc.push(other->_items[j]);
      otherHasMore = true;
    }
    if (!otherHasMore) {
      return this;
    }
    if (!thisHasMore) {
      return other;
    }
    return create(acc);
  }

  /** The set of the elements of this set that are not in @b other. */
  const SharedSet* subtract(const SharedSet* other) const
  {
    if (other == this) {
      return getEmpty();
    }
    static Stack<T> acc;
    acc.reset();
    size_t i = 0;
    size_t j = 0;
    while (i < _size && j < other->_size) {
      T x = _items[i];
      T y = other->_items[j];
      if (x == y) {
        i++;
        j++;
      } else if (x < y) {
        acc.push(x);
        i++;
      } else {
        j++;
      }
    }
    for (; i < _size; i++) {
      acc.push(_items[i]);
    }
    const SharedSet* result = create(acc);
    acc.reset();
    return result;
  }

  /** The elements in ascending order separated by ", "; empty for the empty set. */
  vstring toString() const
  {
    vostringstream out;
    for (size_t i = 0; i < _size; i++) {
      if (i > 0) {
        out << ", ";
      }
      out << _items[i];
    }
    return out.str();
  }

  size_t size() const { return _size; }
  bool isEmpty() const { return _size == 0; }
  /** The element at @b index, in ascending order from 0. */
  T operator[](size_t index) const
  {
    ASS_L(index, _size);
    return _items[index];
  }

private:
  SharedSet() : _size(0) {}
  SharedSet(const SharedSet&) = delete;
  SharedSet& operator=(const SharedSet&) = delete;

  /** Hash and equality of sets by content, for the sharing structure. */
  struct ContentHash
  {
    static unsigned hash(const SharedSet* set) { return contentHash(set->_items, set->_size); }
    static bool equals(const SharedSet* a, const SharedSet* b)
    {
      return a->_size == b->_size && sameElements(a->_items, b->_items, a->_size);
    }
  };

  /** The sets made so far; frees them all at process exit. */
  class SharingStruct : public Set<SharedSet*, ContentHash>
  {
  public:
    ~SharingStruct()
    {
      typename Set<SharedSet*, ContentHash>::Iterator it(*this);
      while (it.hasNext()) {
        SharedSet* set = it.next();
        size_t size = set->_size;
        set->~SharedSet();
        DEALLOC_KNOWN(set, blockSize(size), "SharedSet");
      }
    }
  };

  static SharingStruct& getSStruct()
  {
    static SharingStruct sstruct;
    return sstruct;
  }

  /** Bytes of a set of @b n elements: the object holds the first one. */
  static size_t blockSize(size_t n) { return sizeof(SharedSet) + (n - 1) * sizeof(T); }

  /** Hash of the elements in order, never 0 or 1 (empty and deleted cells). */
  static unsigned contentHash(const T* items, size_t n)
  {
    unsigned h = 1234567890;
    for (size_t i = 0; i < n; i++) {
      h = Hash::hash(reinterpret_cast<const unsigned char*>(items + i), static_cast<int>(sizeof(T)), h);
    }
    return h < 2 ? 2 : h;
  }

  static bool sameElements(const T* a, const T* b, size_t n)
  {
    for (size_t i = 0; i < n; i++) {
      if (!(a[i] == b[i])) {
        return false;
      }
    }
    return true;
  }

#if TOLMARA_ASSERTIONS
  /** Each element below the next: the order that the set operations merge by. */
  static bool strictlyAscending(const Stack<T>& stack)
  {
    for (size_t i = 1; i < stack.size(); i++) {
      if (!(stack[i - 1] < stack[i])) {
        return false;
      }
    }
    return true;
  }
#endif

  /** Keeps the first element of each run of equal neighbours. */
  static void dropRepeats(Stack<T>& stack)
  {
    size_t kept = 1;
    for (size_t i = 1; i < stack.size(); i++) {
      if (!(stack[i] == stack[kept - 1])) {
        stack[kept++] = stack[i];
      }
    }
    while (stack.size() > kept) {
      stack.pop();
    }
  }

  size_t _size;
  T _items[1];
};

} // namespace Lib

#endif // LIB_SHAREDSET_HPP
