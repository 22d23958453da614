// Lib/Recycler.hpp
//
// Per-type pools of objects that hot code needs briefly and often (work stacks,
// hash sets and maps, renamings, matchers): obtain pops a pooled object or builds
// a new one, recycle pushes it back, so that after warm-up the hot paths allocate
// nothing. The pools neither clear nor check their objects: an object comes back
// in the state it was recycled in. Each type has one pool, a function-local
// static that deletes the objects still in it at normal process exit.
#ifndef LIB_RECYCLER_HPP
#define LIB_RECYCLER_HPP

#include <new>

#include "Lib/Allocator.hpp"
#include "Lib/Stack.hpp"

namespace Lib {

class Recycler {
public:
  // A stack of pointers that owns the objects it holds.
  template<typename T>
  class OwnedPtrStack : public Stack<T*> {
  public:
    explicit OwnedPtrStack(size_t initialCapacity) : Stack<T*>(initialCapacity) {}
    ~OwnedPtrStack()
    {
      while (!this->isEmpty()) {
        T* obj = this->pop();
        if (obj) {
          destroy(obj);
        }
      }
    }
  };

  // The pool of T, created with room for 4 on first use.
  template<typename T>
  static OwnedPtrStack<T>& getStore()
  {
    static OwnedPtrStack<T> store(4);
    return store;
  }

  // @b obj becomes the last recycled T, or a new default-constructed one when
  // the pool is empty.
  template<typename T>
  static void obtain(T*& obj)
  {
    OwnedPtrStack<T>& store = getStore<T>();
    if (store.isEmpty()) {
      void* mem = ALLOC_KNOWN(sizeof(T), "Recycler");
      try {
        obj = ::new (mem) T();
      } catch (...) {
        DEALLOC_KNOWN(mem, sizeof(T), "Recycler");
        throw;
      }
    } else {
      obj = store.pop();
    }
  }

  // Puts @b obj into its pool; it must not be used afterwards.
  template<typename T>
  static void recycle(T* obj)
  {
    getStore<T>().push(obj);
  }

private:
  template<typename T>
  static void destroy(T* obj)
  {
    obj->~T();
    DEALLOC_KNOWN(obj, sizeof(T), "Recycler");
  }
};

} // namespace Lib

#endif // LIB_RECYCLER_HPP
