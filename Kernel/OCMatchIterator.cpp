// Kernel/OCMatchIterator.cpp
//
// The tries of a match (arguments in order, then crossed for a commutative
// base), the occurs check over the bindings and the application of the
// bindings to a fixed point. The occurs check keeps its status map and work
// stack in function-local statics, reset per call.
#include "Kernel/OCMatchIterator.hpp"

#include "Kernel/MatchingUtils.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/TermIterators.hpp"

namespace Kernel {

void OCMatchIterator::init(Literal* base, Literal* instance, bool complementary)
{
  if (!Literal::headersMatch(base, instance, complementary)) {
    finished = true;
    return;
  }
  _base = base;
  _instance = instance;
  finished = false;
  directTried = false;
}

bool OCMatchIterator::tryNextMatch()
{
  if (finished) {
    return false;
  }
  if (!directTried) {
    directTried = true;
    if (!_base->commutative()) {
      finished = true;
    }
    reset();
    if (tryDirectMatch()) {
      return true;
    }
    if (finished) {
      return false;
    }
  }
  finished = true;
  reset();
  return tryReversedMatch();
}

bool OCMatchIterator::tryDirectMatch()
{
  // A literal without arguments matches once, binding nothing.
  if (_base->arity() > 0 && !MatchingUtils::matchArgs(_base, _instance, *this)) {
    return false;
  }
  return occursCheck();
}

bool OCMatchIterator::tryReversedMatch()
{
  return MatchingUtils::matchTerms(*_base->nthArgument(0), *_instance->nthArgument(1), *this)
         && MatchingUtils::matchTerms(*_base->nthArgument(1), *_instance->nthArgument(0), *this)
         && occursCheck();
}

bool OCMatchIterator::occursCheck()
{
  static Lib::DHMap<unsigned, OCStatus> statuses;
  static Lib::Stack<int> toDo;
  static VariableIterator vit;
  statuses.reset();
  toDo.reset();

  for (size_t i = boundVariables.size(); i > 0; i--) {
    unsigned start = boundVariables[i - 1];
    if (statuses.find(start)) {
      continue;
    }
    statuses.set(start, QUEUED);
    toDo.push(static_cast<int>(start));
    while (!toDo.isEmpty()) {
      int entry = toDo.pop();
      if (entry == -1) {
        statuses.set(static_cast<unsigned>(toDo.pop()), DONE);
        continue;
      }
      unsigned var = static_cast<unsigned>(entry);
      if (statuses.get(var) == DONE) {
        // Queued twice and traversed through the other copy meanwhile.
        continue;
      }
      statuses.set(var, ON_PATH);
      toDo.push(entry);
      toDo.push(-1);
      TermList b;
      if (!bindings.find(var, b)) {
        continue;
      }
      // Special variables are never bound, so they cannot lie on a circle;
      // they are not confused with ordinary variables of the same number.
      if (b.isVar()) {
        if (b.isOrdinaryVar()) {
          OCStatus st;
          if (statuses.find(b.var(), st)) {
            if (st == ON_PATH) {
              return false;
            }
            if (st == DONE) {
              continue;
            }
          }
          statuses.set(b.var(), QUEUED);
          toDo.push(static_cast<int>(b.var()));
        }
        continue;
      }
      vit.reset(b.term());
      while (vit.hasNext()) {
        TermList x = vit.next();
        if (!x.isOrdinaryVar()) {
          continue;
        }
        OCStatus st;
        if (statuses.find(x.var(), st)) {
          if (st == ON_PATH) {
            return false;
          }
          if (st == DONE) {
            continue;
          }
        }
        statuses.set(x.var(), QUEUED);
        toDo.push(static_cast<int>(x.var()));
      }
    }
  }
  return true;
}

TermList OCMatchIterator::apply(unsigned var)
{
  TermList b;
  if (!bindings.find(var, b)) {
    return TermList::makeVar(var);
  }
  if (b.isOrdinaryVar()) {
    return apply(b.var());
  }
  if (b.isSpecialVar()) {
    return b;
  }
  return TermList(SubstHelper::apply(b.term(), *this));
}

TermList OCMatchIterator::apply(TermList t)
{
  if (t.isOrdinaryVar()) {
    return apply(t.var());
  }
  if (t.isSpecialVar()) {
    return t;
  }
  return TermList(SubstHelper::apply(t.term(), *this));
}

Literal* OCMatchIterator::apply(Literal* lit)
{
  return SubstHelper::apply(lit, *this);
}

} // namespace Kernel
