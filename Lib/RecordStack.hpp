// Lib/RecordStack.hpp
//
// The stack of open backtrack records of a structure whose changes can be
// undone (a substitution, a matcher). While the innermost open record is set,
// every change of the structure adds its undo object there. Opening a record
// pushes a list cell, closing pops it; the cells are the stack's, the records
// belong to whoever opened them. A call that changes the structure opens a
// local record and ends it with endLocal: undone on failure, moved into the
// enclosing record on success, or dropped (the changes kept for good) when no
// record encloses it.
#ifndef LIB_RECORDSTACK_HPP
#define LIB_RECORDSTACK_HPP

#include "Lib/Assertion.hpp"
#include "Lib/Backtrackable.hpp"
#include "Lib/List.hpp"

namespace Lib {

class RecordStack {
public:
  RecordStack() : _top(nullptr) {}
  ~RecordStack()
  {
    while (_top) {
      close();
    }
  }
  RecordStack(const RecordStack&) = delete;
  RecordStack& operator=(const RecordStack&) = delete;

  void open(BacktrackData& bd) { _top = new List<BacktrackData*>(&bd, _top); }
  /** Pops the innermost record; the record itself is not touched. */
  void close()
  {
    ASS(_top);
    List<BacktrackData*>* cell = _top;
    _top = cell->tail();
    delete cell;
  }
  bool isRecording() const { return _top && _top->head(); }
  /** The innermost open record; only while isRecording. */
  BacktrackData& innermost() const
  {
    ASS(isRecording());
    return *_top->head();
  }
  /** Moves the undo objects of @b local in front of those of the innermost open record. */
  void commit(BacktrackData& local) { local.commitTo(innermost()); }

  /**
   * Closes @b local, the innermost record, opened by a call that changed the
   * structure: on failure its changes are undone; on success they move to the
   * enclosing record, or stay for good when nothing records. Returns @b success.
   */
  bool endLocal(BacktrackData& local, bool success)
  {
    ASS(_top && _top->head() == &local);
    close();
    if (!success) {
      local.backtrack();
      return false;
    }
    if (isRecording()) {
      commit(local);
    } else {
      local.drop();
    }
    return true;
  }

private:
  /** The open records, innermost first. */
  List<BacktrackData*>* _top;
};

} // namespace Lib

#endif // LIB_RECORDSTACK_HPP
