// Kernel/Matcher.cpp
//
// The record handling of one literal match and the iterators that hold a match
// current. A call opens a local record, runs the shared argument walk with the
// recording binder, and then undoes the record (failure), commits it into the
// caller's innermost record, or drops it when the caller records nothing.
#include "Kernel/Matcher.hpp"

#include "Lib/Iterators.hpp"
#include "Lib/Metaiterators.hpp"

#include "Kernel/MatchingUtils.hpp"

namespace Kernel {

using Lib::BacktrackData;
using Lib::VirtualIterator;

Matcher::~Matcher()
{
  while (recordStack) {
    closeRecord();
  }
}

bool Matcher::matchArgs(Literal* base, Literal* instance)
{
  BacktrackData local;
  openRecord(local);
  bool res = MatchingUtils::matchArgs(base, instance, _binder);
  closeRecord();
  if (!res) {
    local.backtrack();
    return false;
  }
  if (isRecording()) {
    commitRecord(local);
  } else {
    local.drop();
  }
  return true;
}

bool Matcher::matchReversedArgs(Literal* base, Literal* instance)
{
  BacktrackData local;
  openRecord(local);
  bool res = MatchingUtils::matchTerms(*base->nthArgument(0), *instance->nthArgument(1), _binder)
             && MatchingUtils::matchTerms(*base->nthArgument(1), *instance->nthArgument(0), _binder);
  closeRecord();
  if (!res) {
    local.backtrack();
    return false;
  }
  if (isRecording()) {
    commitRecord(local);
  } else {
    local.drop();
  }
  return true;
}

VirtualIterator<Matcher*> Matcher::matches(Literal* base, Literal* instance, bool complementary)
{
  if (!Literal::headersMatch(base, instance, complementary)) {
    return VirtualIterator<Matcher*>::getEmpty();
  }
  if (base->arity() == 0) {
    return Lib::getVirtualIterator(Lib::SingletonIterator<Matcher*>(this));
  }
  if (base->commutative()) {
    return VirtualIterator<Matcher*>(new CommutativeMatchIterator(this, base, instance));
  }
  return Lib::getVirtualIterator(
      Lib::getContextualIterator(Lib::SingletonIterator<Matcher*>(this), MatchContext(base, instance)));
}

Matcher::CommutativeMatchIterator::~CommutativeMatchIterator()
{
  if (_state == DIRECT_CURRENT || _state == CROSSED_CURRENT) {
    _matcher->closeRecord();
    _bdata.backtrack();
  }
}

bool Matcher::CommutativeMatchIterator::hasNext()
{
  if (_state == EXHAUSTED) {
    return false;
  }
  if (!consumed) {
    return true;
  }
  consumed = false;
  if (_state == DIRECT_CURRENT || _state == CROSSED_CURRENT) {
    _matcher->closeRecord();
    _bdata.backtrack();
  }
  _matcher->openRecord(_bdata);
  if (_state == NOT_TRIED) {
    if (_matcher->matchArgs(_base, _instance)) {
      _state = DIRECT_CURRENT;
      return true;
    }
  }
  if (_state == NOT_TRIED || _state == DIRECT_CURRENT) {
    if (_matcher->matchReversedArgs(_base, _instance)) {
      _state = CROSSED_CURRENT;
      return true;
    }
  }
  _matcher->closeRecord();
  _bdata.backtrack();
  _state = EXHAUSTED;
  return false;
}

} // namespace Kernel
