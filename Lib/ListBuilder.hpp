// Lib/ListBuilder.hpp
//
// Builds a Lib::List front to back: every element goes into a new last cell,
// so a list comes out in the order in which its elements were produced, with
// no reversal and no walk to the end. The builder keeps only the first and the
// last cell and owns nothing: the cells are the caller's from the first push.
#ifndef LIB_LISTBUILDER_HPP
#define LIB_LISTBUILDER_HPP

#include <utility>

#include "Lib/List.hpp"

namespace Lib {

template<typename T>
class ListBuilder {
public:
  ListBuilder() : _first(nullptr), _last(nullptr) {}

  /** Appends @b elem in a new last cell. */
  void push(T elem) { link(new List<T>(std::move(elem))); }

  /** Links the cells of @b l (null: none) behind the last cell; they become part of the list. */
  void append(List<T>* l)
  {
    if (!l) {
      return;
    }
    link(l);
    while (_last->tail()) {
      _last = _last->tail();
    }
  }

  bool isEmpty() const { return _first == nullptr; }
  /** The list built so far; null when nothing was pushed. */
  List<T>* list() const { return _first; }

  /** The list built so far with @b rest linked behind its last cell; @b rest when nothing was pushed. */
  List<T>* finish(List<T>* rest)
  {
    if (!_last) {
      return rest;
    }
    _last->setTail(rest);
    return _first;
  }

private:
  void link(List<T>* cell)
  {
    if (_last) {
      _last->setTail(cell);
    } else {
      _first = cell;
    }
    _last = cell;
  }

  List<T>* _first;
  List<T>* _last;
};

} // namespace Lib

#endif // LIB_LISTBUILDER_HPP
