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

bool Matcher::matchArgs(Literal* base, Literal* instance)
{
  BacktrackData local;
  openRecord(local);
  bool res = MatchingUtils::matchArgs(base, instance, _binder);
  return recordStack.endLocal(local, res);
}

bool Matcher::matchReversedArgs(Literal* base, Literal* instance)
{
  BacktrackData local;
  openRecord(local);
  bool res = MatchingUtils::matchTerms(*base->nthArgument(0), *instance->nthArgument(1), _binder)
             && MatchingUtils::matchTerms(*base->nthArgument(1), *instance->nthArgument(0), _binder);
  return recordStack.endLocal(local, res);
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

} // namespace Kernel
