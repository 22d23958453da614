// Lib/SmartPtr.hpp
//
// Shared owning pointer for objects that several owners hold at once (orderings,
// index managers, result substitutions, event subscriptions). The reference
// counter is a separate 4-byte block from Lib::Allocator's smallest size class,
// so the owned classes need no counter field of their own. A pointer holding an
// object but no counter does not own it. Not thread-safe; the program has one
// thread.
#ifndef LIB_SMARTPTR_HPP
#define LIB_SMARTPTR_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"

namespace Lib {

template<class T>
class SmartPtr {
public:
  SmartPtr() : _obj(nullptr), _refCnt(nullptr) {}

  // Takes ownership of @b obj with a new counter at 1. A null object gets no
  // counter, so that nothing is left to free.
  explicit SmartPtr(T* obj) : _obj(obj), _refCnt(nullptr)
  {
    if (obj) {
      _refCnt = static_cast<int*>(ALLOC_KNOWN(sizeof(int), "SmartPtr"));
      *_refCnt = 1;
    }
  }

  SmartPtr(const SmartPtr& other) : _obj(other._obj), _refCnt(other._refCnt)
  {
    if (_obj && _refCnt) {
      (*_refCnt)++;
    }
  }

  // The new reference is taken before the old one is released, so assigning a
  // pointer to itself (or to a copy of itself) never deletes the object.
  SmartPtr& operator=(const SmartPtr& other)
  {
    T* oldObj = _obj;
    int* oldCnt = _refCnt;
    _obj = other._obj;
    _refCnt = other._refCnt;
    if (_obj && _refCnt) {
      (*_refCnt)++;
    }
    release(oldObj, oldCnt);
    return *this;
  }

  ~SmartPtr() { release(_obj, _refCnt); }

  /** A pointer to @b obj that does not own it: @b obj outlives every copy. */
  static SmartPtr borrowed(T* obj)
  {
    SmartPtr res;
    res._obj = obj;
    return res;
  }

  T* operator->() const { return _obj; }
  T& operator*() const { return *_obj; }
  T* ptr() const { return _obj; }
  bool isEmpty() const { return _obj == nullptr; }
  explicit operator bool() const { return _obj != nullptr; }

private:
  static void release(T* obj, int* refCnt)
  {
    if (!obj || !refCnt) {
      return;
    }
    ASS_G(*refCnt, 0);
    if (--(*refCnt) == 0) {
      delete obj;
      DEALLOC_KNOWN(refCnt, sizeof(int), "SmartPtr");
    }
  }

  T* _obj;
  int* _refCnt;
};

} // namespace Lib

#endif // LIB_SMARTPTR_HPP
