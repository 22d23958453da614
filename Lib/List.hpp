// Lib/List.hpp
//
// The program's singly linked list. A list is a pointer to its first cell and the
// empty list is the null pointer, so a structure keeps a list in one field and
// grows it at the front with one small allocation and no copying. Cells hold
// their head by value and may be shared between lists; freeing cells never
// deletes what pointer heads point to. Each cell is allocated through
// Lib::Allocator at its exact size.
#ifndef LIB_LIST_HPP
#define LIB_LIST_HPP

#include <cstddef>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/ElementTypeInfo.hpp"

namespace Lib {

template<typename T>
class List {
public:
  USE_ALLOCATOR(List);

  explicit List(T head) : _head(std::move(head)), _tail(nullptr) {}
  List(T head, List* tail) : _head(std::move(head)), _tail(tail) {}

  List(const List&) = delete;
  List& operator=(const List&) = delete;

  T& head() { return _head; }
  const T& head() const { return _head; }
  List* tail() const { return _tail; }
  void setHead(T head) { _head = std::move(head); }
  void setTail(List* tail) { _tail = tail; }

  /** The list @b l with a new first cell holding @b elem. */
  static List* push(T elem, List* l) { return new List(std::move(elem), l); }

  /** Takes the head of the non-empty list @b l, frees its first cell and moves @b l on. */
  static T pop(List*& l)
  {
    ASS(l);
    List* cell = l;
    T res(std::move(cell->_head));
    l = cell->_tail;
    delete cell;
    return res;
  }

  static size_t length(const List* l)
  {
    size_t len = 0;
    for (; l; l = l->_tail) {
      len++;
    }
    return len;
  }

  /** Links @b l2 behind the last cell of @b l1 (changing @b l1) and returns the joint list. */
  static List* concat(List* l1, List* l2)
  {
    if (!l1) {
      return l2;
    }
    List* last = l1;
    while (last->_tail) {
      last = last->_tail;
    }
    last->_tail = l2;
    return l1;
  }

  /** Unlinks and frees the first cell of @b l that holds @b elem; false when none does. */
  static bool remove(const T& elem, List*& l)
  {
    for (List** slot = &l; *slot; slot = &(*slot)->_tail) {
      if ((*slot)->_head == elem) {
        List* cell = *slot;
        *slot = cell->_tail;
        delete cell;
        return true;
      }
    }
    return false;
  }

  /**
   * Walks @b l first to last and calls @b keep on each head, which the call may
   * change in place; a cell for which it answers false is unlinked and freed
   * after the call. The kept cells stay in their order. @b keep must not change
   * the cells of @b l. True when some cell was removed.
   */
  template<typename Keep>
  static bool filterInPlace(List*& l, Keep keep)
  {
    bool removed = false;
    List** slot = &l;
    while (List* cell = *slot) {
      if (keep(cell->_head)) {
        slot = &cell->_tail;
      } else {
        *slot = cell->_tail;
        delete cell;
        removed = true;
      }
    }
    return removed;
  }

  /** Frees every cell, first to last; the elements are destroyed with their cells. */
  static void destroy(List* l)
  {
    while (l) {
      List* next = l->_tail;
      delete l;
      l = next;
    }
  }

  /** The heads from the first cell to the last. */
  class Iterator {
  public:
    DECL_ELEMENT_TYPE(T);
    explicit Iterator(const List* l) : _cur(l) {}
    bool hasNext() const { return _cur != nullptr; }
    const T& next()
    {
      ASS(_cur);
      const T& res = _cur->_head;
      _cur = _cur->_tail;
      return res;
    }

  private:
    const List* _cur;
  };

  /** As Iterator, but yields references to the heads so that they can be changed in place. */
  class RefIterator {
  public:
    DECL_ELEMENT_TYPE(T&);
    explicit RefIterator(List* l) : _cur(l) {}
    bool hasNext() const { return _cur != nullptr; }
    T& next()
    {
      ASS(_cur);
      T& res = _cur->_head;
      _cur = _cur->_tail;
      return res;
    }

  private:
    List* _cur;
  };

  /**
   * Uses the list up: each step frees the cell whose head it returns. The list
   * must not be used afterwards; cells not yet passed when the iterator is
   * dropped stay allocated.
   */
  class DestructiveIterator {
  public:
    DECL_ELEMENT_TYPE(T);
    explicit DestructiveIterator(List* l) : _cur(l) {}
    bool hasNext() const { return _cur != nullptr; }
    T next()
    {
      ASS(_cur);
      List* cell = _cur;
      _cur = cell->_tail;
      T res(std::move(cell->_head));
      delete cell;
      return res;
    }

  private:
    List* _cur;
  };

  /** Walks the list held in a variable and can unlink the element it returned last. */
  class DelIterator {
  public:
    DECL_ELEMENT_TYPE(T);
    explicit DelIterator(List*& l) : _lst(&l), _prev(nullptr), _cur(nullptr) {}

    bool hasNext() const { return _cur ? _cur->_tail != nullptr : *_lst != nullptr; }

    T& next()
    {
      ASS(hasNext());
      if (_cur) {
        _prev = _cur;
        _cur = _cur->_tail;
      } else {
        _cur = *_lst;
      }
      return _cur->_head;
    }

    /** Unlinks and frees the cell of the element returned last; the next step yields its successor. */
    void del()
    {
      // Once per next(): the cell returned last is the first or follows _prev.
      ASS(_cur);
      ASS(_cur == *_lst || (_prev && _prev->_tail == _cur));
      if (_cur == *_lst) {
        *_lst = _cur->_tail;
        delete _cur;
        _prev = nullptr;
        _cur = nullptr;
      } else {
        _prev->_tail = _cur->_tail;
        delete _cur;
        _cur = _prev;
      }
    }

  private:
    List** _lst;
    List* _prev;
    List* _cur;
  };

private:
  T _head;
  List* _tail;
};

} // namespace Lib

#endif // LIB_LIST_HPP
