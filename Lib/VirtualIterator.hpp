// Lib/VirtualIterator.hpp
//
// Element streams that cross module boundaries. A VirtualIterator is a one-word,
// reference-counted handle on a heap object derived from IteratorCore; copies of
// a handle share the core and so advance together, and the last handle to go
// deletes it. Streams are composed from plain iterators (value objects with
// non-virtual hasNext/next) and wrapped once, by getVirtualIterator into a
// ProxyIterator core, where they leave the code that built them: a consumer then
// pays one virtual call per hasNext and per next however deep the pipeline is.
// Every empty handle of an element type shares one EmptyIterator core, so
// returning an empty result allocates nothing after the first time.
//
// Reference counts are plain integers: the program has one thread.
#ifndef LIB_VIRTUALITERATOR_HPP
#define LIB_VIRTUALITERATOR_HPP

#include <cstddef>
#include <cstdint>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/Exception.hpp"

namespace Lib {

template<typename T> class VirtualIterator;

/**
 * Base of every object behind a VirtualIterator. Cores are allocated through
 * Lib::Allocator by their exact size unless a derived class says otherwise.
 */
template<typename T>
class IteratorCore {
public:
  USE_ALLOCATOR(IteratorCore);

  IteratorCore() : _refCount(0) {}
  IteratorCore(const IteratorCore&) = delete;
  IteratorCore& operator=(const IteratorCore&) = delete;
  virtual ~IteratorCore() {}

  virtual bool hasNext() = 0;
  virtual T next() = 0;
  /** Whether size() may be called. */
  virtual bool knowsSize() const { return false; }
  /** The number of elements the core yields in total. */
  virtual uint64_t size() const { INVALID_OPERATION("This iterator cannot retrieve its size."); }

  /** The number of handles holding this core. */
  uint32_t refCount() const { return _refCount; }

private:
  friend class VirtualIterator<T>;
  uint32_t _refCount;
};

/** A core without elements; one per element type is shared by every empty handle. */
template<typename T>
class EmptyIterator : public IteratorCore<T> {
public:
  bool hasNext() override { return false; }
  T next() override { INVALID_OPERATION("next() called on EmptyIterator object"); }
  bool knowsSize() const override { return true; }
  uint64_t size() const override { return 0; }
};

/**
 * Handle on an IteratorCore. A default-constructed handle holds no core and may
 * only be destroyed or assigned to.
 */
template<typename T>
class VirtualIterator {
public:
  DECL_ELEMENT_TYPE(T);

  VirtualIterator() : _core(nullptr) {}

  /** Takes a reference on @b core, normally one just created. */
  explicit VirtualIterator(IteratorCore<T>* core) : _core(core)
  {
    if (core) {
      core->_refCount++;
    }
  }

  VirtualIterator(const VirtualIterator& obj) : _core(obj._core)
  {
    if (_core) {
      _core->_refCount++;
    }
  }

  /** Takes over the reference of @b obj, which is left without a core. */
  VirtualIterator(VirtualIterator&& obj) noexcept : _core(obj._core) { obj._core = nullptr; }

  ~VirtualIterator()
  {
    if (_core) {
      release(_core);
    }
  }

  /** The new reference is taken before the old one is released, so self-assignment is safe. */
  VirtualIterator& operator=(const VirtualIterator& obj)
  {
    IteratorCore<T>* old = _core;
    _core = obj._core;
    if (_core) {
      _core->_refCount++;
    }
    if (old) {
      release(old);
    }
    return *this;
  }

  VirtualIterator& operator=(VirtualIterator&& obj) noexcept
  {
    if (this != &obj) {
      IteratorCore<T>* old = _core;
      _core = obj._core;
      obj._core = nullptr;
      if (old) {
        release(old);
      }
    }
    return *this;
  }

  bool hasNext()
  {
    ASS(_core);
    return _core->hasNext();
  }
  T next()
  {
    ASS(_core);
    return _core->next();
  }
  bool knowsSize() const { return _core->knowsSize(); }
  uint64_t size() const { return _core->size(); }

  /** The core held, or null. */
  IteratorCore<T>* core() const { return _core; }

  /** A handle on the shared empty core of T. */
  static VirtualIterator getEmpty()
  {
    static VirtualIterator inst(new EmptyIterator<T>());
    return inst;
  }

private:
  static void release(IteratorCore<T>* core)
  {
    ASS_G(core->_refCount, 0u);
    if (--core->_refCount == 0) {
      delete core;
    }
  }

  IteratorCore<T>* _core;
};

/**
 * Core over a private copy of a plain iterator (or of a handle), to which it
 * forwards hasNext and next. It never reports its size.
 */
template<typename T, class Inner>
class ProxyIterator : public IteratorCore<T> {
public:
  explicit ProxyIterator(Inner inn) : _inn(std::move(inn)) {}
  bool hasNext() override { return _inn.hasNext(); }
  T next() override { return _inn.next(); }

private:
  Inner _inn;
};

/** Wraps a plain iterator into a new handle; the copy inside holds whatever the iterator held. */
template<class Inner>
VirtualIterator<typename ElementTypeInfo<Inner>::Type> getVirtualIterator(Inner it)
{
  typedef typename ElementTypeInfo<Inner>::Type T;
  return VirtualIterator<T>(new ProxyIterator<T, Inner>(std::move(it)));
}

} // namespace Lib

#endif // LIB_VIRTUALITERATOR_HPP
