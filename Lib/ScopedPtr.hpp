// Lib/ScopedPtr.hpp
//
// Sole owning pointer: deletes its object when it goes out of scope. The
// process-wide singletons keep their one instance in a function-local static
// ScopedPtr, so the instance is deleted by the normal exit handling. Not
// copyable, since two owners would delete the object twice.
#ifndef LIB_SCOPEDPTR_HPP
#define LIB_SCOPEDPTR_HPP

namespace Lib {

template<class T>
class ScopedPtr {
public:
  ScopedPtr() : _obj(nullptr) {}
  explicit ScopedPtr(T* obj) : _obj(obj) {}
  ScopedPtr(const ScopedPtr&) = delete;
  ScopedPtr& operator=(const ScopedPtr&) = delete;

  ~ScopedPtr()
  {
    if (_obj) {
      delete _obj;
    }
  }

  T* operator->() const { return _obj; }
  T& operator*() const { return *_obj; }
  T* ptr() const { return _obj; }
  bool isEmpty() const { return _obj == nullptr; }

private:
  T* _obj;
};

} // namespace Lib

#endif // LIB_SCOPEDPTR_HPP
