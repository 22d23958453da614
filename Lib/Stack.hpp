// Lib/Stack.hpp
//
// The growable array that the whole program uses as its default sequence. Four
// words (capacity, bottom, cursor, end) so that it embeds cheaply in other
// objects; the array comes from Lib::Allocator by exact size, doubles when full
// (8 slots from an empty stack) and is never given back before the stack dies,
// which makes function-local static stacks cheap to reuse. Plain element types
// move as bytes on growth. Iterator and ConstIterator walk from the top down,
// BottomFirstIterator from the bottom up.
#ifndef LIB_STACK_HPP
#define LIB_STACK_HPP

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Backtrackable.hpp"
#include "Lib/ElementTypeInfo.hpp"

namespace Lib {

template<typename C>
class Stack {
public:
  USE_ALLOCATOR(Stack);

  /** An empty stack; with a capacity above 0 its array is allocated at once. */
  explicit Stack(size_t initialCapacity = 0)
    : _capacity(initialCapacity), _stack(nullptr), _cursor(nullptr), _end(nullptr)
  {
    if (initialCapacity > 0) {
      _stack = allocateSlots(initialCapacity);
      _cursor = _stack;
      _end = _stack + initialCapacity;
    }
  }

  /** Same capacity as @b s (not its size), then copies of its elements, bottom first. */
  Stack(const Stack& s) : Stack(s._capacity)
  {
    for (const C* p = s._stack; p != s._cursor; p++) {
      push(*p);
    }
  }

  /** Takes over the array of @b s, which is left empty without an array. */
  Stack(Stack&& s) noexcept
    : _capacity(s._capacity), _stack(s._stack), _cursor(s._cursor), _end(s._end)
  {
    s._capacity = 0;
    s._stack = s._cursor = s._end = nullptr;
  }

  /** Drops this stack's elements but keeps its array, then pushes copies of those of @b s. */
  Stack& operator=(const Stack& s)
  {
    if (this == &s) {
      return *this;
    }
    reset();
    for (const C* p = s._stack; p != s._cursor; p++) {
      push(*p);
    }
    return *this;
  }

  ~Stack()
  {
    destroyElements();
    if (_stack) {
      DEALLOC_KNOWN(_stack, _capacity * sizeof(C), "Stack<>");
    }
  }

  void push(C elem)
  {
    if (_cursor == _end) {
      expand();
    }
    ::new (static_cast<void*>(_cursor)) C(std::move(elem));
    _cursor++;
  }

  /** Pushes an element constructed in place from @b args; returns it. */
  template<typename... Args>
  C& emplace(Args&&... args)
  {
    if (_cursor == _end) {
      expand();
    }
    ::new (static_cast<void*>(_cursor)) C(std::forward<Args>(args)...);
    return *_cursor++;
  }

  /** Undoes one push: removes the top element of its stack and destroys it. */
  class PushBacktrackObject : public BacktrackObject {
  public:
    explicit PushBacktrackObject(Stack* st) : _st(st) {}
    void backtrack() override { _st->pop(); }

  private:
    Stack* _st;
  };

  /** push, with an undo object in @b bd that pops the element again. */
  void pushUndoable(C elem, BacktrackData& bd)
  {
    push(std::move(elem));
    bd.addBacktrackObject(new PushBacktrackObject(this));
  }

  /** Removes the top element and returns it; the stack must not be empty. */
  C pop()
  {
    ASS(!isEmpty());
    _cursor--;
    C res(std::move(*_cursor));
    _cursor->~C();
    return res;
  }

  C& top()
  {
    ASS(!isEmpty());
    return _cursor[-1];
  }
  const C& top() const
  {
    ASS(!isEmpty());
    return _cursor[-1];
  }

  /** The @b i-th element from the bottom; @b i must be below size(). */
  C& operator[](size_t i)
  {
    ASS_L(i, size());
    return _stack[i];
  }
  const C& operator[](size_t i) const
  {
    ASS_L(i, size());
    return _stack[i];
  }

  size_t size() const { return static_cast<size_t>(_cursor - _stack); }
  size_t capacity() const { return _capacity; }
  bool isEmpty() const { return _cursor == _stack; }

  /** Removes all elements, the top first; the array stays. */
  void reset()
  {
    destroyElements();
    _cursor = _stack;
  }

  /** Pushes every element @b it yields, in the order yielded. */
  template<class It>
  void loadFromIterator(It it)
  {
    while (it.hasNext()) {
      push(it.next());
    }
  }

  /** Doubles the capacity (8 when it is 0), keeping the elements in their slots. */
  void expand()
  {
    // Only a full stack grows: all _capacity slots are moved and the cursor set past them.
    ASS_EQ(size(), _capacity);
    size_t newCapacity = _capacity ? 2 * _capacity : 8;
    C* newStack = allocateSlots(newCapacity);
    if (_capacity > 0) {
      if constexpr (std::is_trivially_copyable<C>::value) {
        std::memcpy(static_cast<void*>(newStack), static_cast<const void*>(_stack),
                    _capacity * sizeof(C));
      } else {
        for (size_t i = 0; i < _capacity; i++) {
          ::new (static_cast<void*>(newStack + i)) C(std::move(_stack[i]));
          _stack[i].~C();
        }
      }
      DEALLOC_KNOWN(_stack, _capacity * sizeof(C), "Stack<>");
    }
    _stack = newStack;
    _cursor = newStack + _capacity;
    _end = newStack + newCapacity;
    _capacity = newCapacity;
  }

  /** Top to bottom; the bottom is read again on each step. */
  class Iterator {
  public:
    DECL_ELEMENT_TYPE(C);
    explicit Iterator(Stack& s) : _pointer(s._cursor), _stack(&s) {}
    bool hasNext() const { return _pointer != _stack->_stack; }
    C& next()
    {
      // At most the element returned last may have been popped meanwhile.
      ASS(hasNext());
      ASS(_pointer <= _stack->_cursor);
      _pointer--;
      return *_pointer;
    }

  private:
    C* _pointer;
    Stack* _stack;
  };

  /** Top to bottom over a constant stack. */
  class ConstIterator {
  public:
    DECL_ELEMENT_TYPE(C);
    explicit ConstIterator(const Stack& s) : _pointer(s._cursor), _stack(&s) {}
    bool hasNext() const { return _pointer != _stack->_stack; }
    const C& next()
    {
      ASS(hasNext());
      ASS(_pointer <= _stack->_cursor);
      _pointer--;
      return *_pointer;
    }

  private:
    const C* _pointer;
    const Stack* _stack;
  };

  /** Bottom to top, up to the top as it was when the iterator was made. */
  class BottomFirstIterator {
  public:
    DECL_ELEMENT_TYPE(C);
    explicit BottomFirstIterator(const Stack& s) : _pointer(s._stack), _afterLast(s._cursor) {}
    bool hasNext() const { return _pointer != _afterLast; }
    const C& next()
    {
      ASS(hasNext());
      return *_pointer++;
    }

  private:
    const C* _pointer;
    const C* _afterLast;
  };

private:
  static C* allocateSlots(size_t n)
  {
    return static_cast<C*>(ALLOC_KNOWN(n * sizeof(C), "Stack<>"));
  }

  void destroyElements()
  {
    while (_cursor != _stack) {
      _cursor--;
      _cursor->~C();
    }
  }

  size_t _capacity;
  C* _stack;
  C* _cursor;
  C* _end;
};

} // namespace Lib

#endif // LIB_STACK_HPP
