// Lib/Backtrackable.hpp
//
// Backtrack records: search code that changes a structure while a record is open
// adds one undo object per change, and backtrack() later undoes the changes
// newest first, so that each undo sees the structure as it was right after its
// own change. The objects form an intrusive list through _next, so recording a
// change is one allocation and a constant-time push at the head. A record owns
// its objects until they are undone, dropped or committed to an outer record;
// abandoning a record that still holds objects leaks them.
#ifndef LIB_BACKTRACKABLE_HPP
#define LIB_BACKTRACKABLE_HPP

#include "Lib/Allocator.hpp"

namespace Lib {

// One undoable change. Subclasses are allocated by their own exact size (the
// allocator macro here serves them all) and deleted by the record.
class BacktrackObject {
public:
  USE_ALLOCATOR(BacktrackObject);

  BacktrackObject() : _next(nullptr) {}
  virtual ~BacktrackObject() {}
  // Undoes the one change this object stands for.
  virtual void backtrack() = 0;

  // The next older object of the same record, null for the oldest.
  BacktrackObject* _next;
};

class BacktrackData {
public:
  BacktrackData() : _head(nullptr) {}

  void addBacktrackObject(BacktrackObject* obj)
  {
    obj->_next = _head;
    _head = obj;
  }

  // Undoes and deletes every object, newest first; the record ends empty.
  void backtrack()
  {
    while (_head) {
      BacktrackObject* obj = _head;
      obj->backtrack();
      _head = obj->_next;
      delete obj;
    }
  }

  // Puts this record's objects, in their order, in front of those of @b outer
  // and leaves this record empty; nothing is undone.
  void commitTo(BacktrackData& outer)
  {
    if (!_head) {
      return;
    }
    BacktrackObject* oldest = _head;
    while (oldest->_next) {
      oldest = oldest->_next;
    }
    oldest->_next = outer._head;
    outer._head = _head;
    _head = nullptr;
  }

  // Deletes every object without undoing it (the changes are kept), newest first.
  void drop()
  {
    while (_head) {
      BacktrackObject* obj = _head;
      _head = obj->_next;
      delete obj;
    }
  }

  bool isEmpty() const { return _head == nullptr; }

  // The most recent object, null when the record is empty.
  BacktrackObject* _head;
};

} // namespace Lib

#endif // LIB_BACKTRACKABLE_HPP
