// Kernel/SortHelper.cpp
//
// Sorts of terms, argument positions and equalities, read from symbol types.
#include "Kernel/SortHelper.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"

namespace Kernel {

using Lib::env;

// Literals and other terms number their symbols in separate tables, so the literal test must come
// first. The type is never null, because predType() and fnType() make an all-$i type when none is
// set. A special term must not be passed, since its functor is an SF_ code and not a symbol
// number.
BaseType* SortHelper::getType(Term* t)
{
  if (t->isLiteral()) {
    return env.signature->predicateSymbol(t->functor())->predType();
  }
  return env.signature->functionSymbol(t->functor())->fnType();
}

unsigned SortHelper::getResultSort(Term* t)
{
  BaseType* type = env.signature->functionSymbol(t->functor())->fnType();
  // A function symbol given a $o result holds a predicate type, which has no result field.
  if (!type->isFunctionType()) {
    return Sorts::SORT_FORMULA;
  }
  return static_cast<FunctionType*>(type)->result();
}

bool SortHelper::tryGetResultSort(Term* t, unsigned& result)
{
  TermList masterVar;
  return getResultSortOrMasterVariable(t, result, masterVar);
}

// A variable carries no sort of its own, so it gives false and leaves result unset.
bool SortHelper::tryGetResultSort(TermList t, unsigned& result)
{
  if (t.isVar()) {
    return false;
  }
  TermList masterVar;
  return getResultSortOrMasterVariable(t.term(), result, masterVar);
}

bool SortHelper::getResultSortOrMasterVariable(TermList t, unsigned& resultSort, TermList& masterVar)
{
  if (t.isVar()) {
    masterVar = t;
    return false;
  }
  return getResultSortOrMasterVariable(t.term(), resultSort, masterVar);
}

// On true only resultSort is set; on false only masterVar is, a variable whose sort is the sort of
// the whole term. For an if-then-else with branches a and a $let whose body is X, the $let is
// popped first and makes X the candidate, then a is popped and its result sort is returned.
bool SortHelper::getResultSortOrMasterVariable(Term* t, unsigned& resultSort, TermList& masterVar)
{
  if (!t->isSpecial()) {
    resultSort = getResultSort(t);
    return true;
  }
  // Depth first through the leaves of nested special terms, the else-branch of an
  // if-then-else before its then-branch; the first symbol application decides.
  static Lib::Stack<Term*> toDo;
  // The stack is shared by all calls, and a call that returns early leaves its unvisited branches
  // on it.
  toDo.reset();
  TermList candidate = TermList::makeEmpty();
  for (;;) {
    switch (t->functor()) {
    case Term::SF_FORMULA:
      resultSort = Sorts::SORT_BOOLEAN;
      return true;
    case Term::SF_LET: {
      TermList body = *t->nthArgument(0);
      if (body.isTerm()) {
        toDo.push(body.term());
      } else {
        candidate = body;
      }
      break;
    }
    case Term::SF_ITE: {
      TermList thenBranch = *t->nthArgument(0);
      TermList elseBranch = *t->nthArgument(1);
      if (thenBranch.isTerm()) {
        toDo.push(thenBranch.term());
      }
      if (elseBranch.isTerm()) {
        toDo.push(elseBranch.term());
      }
      // When both branches are variables the else-branch wins. A variable met later replaces the
      // candidate, so with branches X and a nested if-then-else over Y and Z the answer is Z.
      if (elseBranch.isVar()) {
        candidate = elseBranch;
      } else if (thenBranch.isVar()) {
        candidate = thenBranch;
      }
      break;
    }
    default:
      resultSort = getResultSort(t);
      return true;
    }
    // An empty stack here means that this term pushed nothing, so its own variable has just been
    // stored and the candidate is not empty.
    if (toDo.isEmpty()) {
      masterVar = candidate;
      return false;
    }
    t = toDo.pop();
  }
}

unsigned SortHelper::getArgSort(Term* t, unsigned argIndex)
{
  // Equality is one predicate for all sorts, so its argument sort comes from the literal and is
  // the same for both positions.
  if (t->isLiteral()) {
    Literal* lit = static_cast<Literal*>(t);
    if (lit->isEquality()) {
      return getEqualityArgumentSort(lit);
    }
    return env.signature->predicateSymbol(t->functor())->predType()->arg(argIndex);
  }
  return env.signature->functionSymbol(t->functor())->fnType()->arg(argIndex);
}

unsigned SortHelper::getEqualityArgumentSort(const Literal* lit)
{
  // Two variables cannot reveal a sort, so such a literal stores it.
  if (lit->isTwoVarEquality()) {
    return lit->twoVarEqSort();
  }
  unsigned sort;
  TermList masterVar;
  // One side is enough: for X = f(a) the left side is skipped and the result sort of f is
  // returned.
  TermList left = *lit->nthArgument(0);
  if (!left.isVar() && getResultSortOrMasterVariable(left.term(), sort, masterVar)) {
    return sort;
  }
  TermList right = *lit->nthArgument(1);
  if (!right.isVar() && getResultSortOrMasterVariable(right.term(), sort, masterVar)) {
    return sort;
  }
  // Neither side tells (variables or special terms with variable leaves, and no
  // stored sort): no caller relies on the answer; the default sort is given.
  return Sorts::SORT_INDIVIDUAL;
}

// Looks one level deep only, and accepts an argument whose sort is not known, such as a variable.
bool SortHelper::areImmediateSortsValid(Term* t)
{
  if (t->isLiteral() && static_cast<Literal*>(t)->isEquality()) {
    unsigned sort = getEqualityArgumentSort(static_cast<Literal*>(t));
    for (unsigned i = 0; i < 2; i++) {
      TermList arg = *t->nthArgument(i);
      unsigned argSort;
      // The common sort comes from the left side when that is known, so a mismatch shows up at the
      // right side.
      if (arg.isTerm() && tryGetResultSort(arg, argSort) && argSort != sort) {
        return false;
      }
    }
    return true;
  }
  BaseType* type = getType(t);
  unsigned arity = t->arity();
  // The second bound keeps type->arg(i) within the type when the term has more arguments than it.
  for (unsigned i = 0; i < arity && i < type->arity(); i++) {
    TermList arg = *t->nthArgument(i);
    unsigned actual;
    if (!arg.isTerm() || !tryGetResultSort(arg, actual)) {
      continue;
    }
    if (type->arg(i) != actual) {
      return false;
    }
  }
  return true;
}

void SortHelper::checkImmediateSorts(Term* t)
{
  if (!areImmediateSortsValid(t)) {
    reportIllSorted(t);
  }
}

vstring SortHelper::illSortedMessage(const vstring& termText)
{
  return "Immediate (shared) subterms of  term/literal " + termText + " have different types/not well-typed!";
}

void SortHelper::reportIllSorted(Term* t)
{
  USER_ERROR(illSortedMessage(t->toString()));
}

} // namespace Kernel
