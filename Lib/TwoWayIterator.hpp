// Lib/TwoWayIterator.hpp
//
// The iterator core over the two ways of associating a symmetric pair (the
// arguments of two commutative literals matched or unified in order, then
// crossed). The element is the owner itself (a matcher, a substitution), which
// holds one way's changes while that way is current: the iterator opens its
// own record on the owner for each try, and moving on or destroying the
// iterator closes the record and undoes them. The Ways type says what a try
// does: direct(owner) and crossed(owner) attempt one way each and answer
// whether it holds; both are called without indirection.
#ifndef LIB_TWOWAYITERATOR_HPP
#define LIB_TWOWAYITERATOR_HPP

#include "Lib/Backtrackable.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Lib {

/** Owner needs openRecord(BacktrackData&) and closeRecord(). */
template<class Owner, class Ways>
class TwoWayIterator : public IteratorCore<Owner*> {
public:
  enum State : unsigned { NOT_TRIED = 0, DIRECT_CURRENT = 1, CROSSED_CURRENT = 2, EXHAUSTED = 3 };

  TwoWayIterator(Owner* owner, const Ways& ways) : _owner(owner), _ways(ways), _state(NOT_TRIED), consumed(true) {}
  TwoWayIterator(const TwoWayIterator&) = delete;
  TwoWayIterator& operator=(const TwoWayIterator&) = delete;

  ~TwoWayIterator() override
  {
    if (_state == DIRECT_CURRENT || _state == CROSSED_CURRENT) {
      _owner->closeRecord();
      _bdata.backtrack();
    }
  }

  bool hasNext() override
  {
    if (_state == EXHAUSTED) {
      return false;
    }
    if (!consumed) {
      return true;
    }
    consumed = false;
    if (_state == DIRECT_CURRENT || _state == CROSSED_CURRENT) {
      _owner->closeRecord();
      _bdata.backtrack();
    }
    _owner->openRecord(_bdata);
    if (_state == NOT_TRIED) {
      if (_ways.direct(_owner)) {
        _state = DIRECT_CURRENT;
        return true;
      }
    }
    if (_state == NOT_TRIED || _state == DIRECT_CURRENT) {
      if (_ways.crossed(_owner)) {
        _state = CROSSED_CURRENT;
        return true;
      }
    }
    _owner->closeRecord();
    _bdata.backtrack();
    _state = EXHAUSTED;
    return false;
  }

  Owner* next() override
  {
    consumed = true;
    return _owner;
  }

private:
  Owner* _owner;
  Ways _ways;
  /** The changes of the way in force. */
  BacktrackData _bdata;
  unsigned _state;
  /** No found way waits to be handed out. */
  bool consumed;
};

} // namespace Lib

#endif // LIB_TWOWAYITERATOR_HPP
