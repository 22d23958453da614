// Shell/TheoryFlattening.cpp
//
// Terms are rebuilt on explicit stacks rather than by recursion, so deep terms
// cannot exhaust the call stack; the walk visits arguments left to right, so the
// disequalities come out in the order a depth-first descent would make them.
#include "Shell/TheoryFlattening.hpp"

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"
#include "Kernel/Theory.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;
using Kernel::Unit;
using Lib::Stack;
using Lib::env;

namespace {

// The argument must not be a variable, since its functor is read untested; both callers check that
// first.
bool interpretedFunction(TermList t)
{
  return env.signature->functionSymbol(t.term()->functor())->interpreted();
}

/**
 * Rebuilds @b root (a term, or a literal when @b isLiteral) standing on side
 * @b interpreted: same-side arguments are entered, other-side ones abstracted.
 * Returns the new term, or @b root when no argument changed.
 */
Term* flattenArguments(Term* root, bool isLiteral, bool interpreted, Stack<Literal*>& newLits, unsigned& maxVar)
{
  // The stacks are kept between calls, so a nested call would destroy the state of the outer one.
  // The first three hold one entry per term being walked, with the root at the bottom; done holds
  // the finished arguments of all those terms.
  static Stack<Term*> terms;
  static Stack<const TermList*> nextArg;
  static Stack<bool> changed;
  static Stack<TermList> done;
  terms.reset();
  nextArg.reset();
  changed.reset();
  done.reset();

  terms.push(root);
  nextArg.push(root->args());
  changed.push(false);
  for (;;) {
    const TermList* arg = nextArg.top();
    if (arg->isEmpty()) {
      Term* t = terms.pop();
      nextArg.pop();
      bool tChanged = changed.pop();
      unsigned arity = t->arity();
      Term* res = t;
      if (tChanged) {
        // A changed term has arguments, so the slots below are there.
        const TermList* args = &done[done.size() - arity];
        // The arguments are read from done before they are popped below. With terms empty, t is
        // the root, the sole place where a literal can stand.
        res = terms.isEmpty() && isLiteral ? Literal::create(static_cast<Literal*>(t), args) : Term::create(t, args);
      }
      // An unchanged term has left its arguments on done too, so they are popped in either case to
      // uncover those of the enclosing term.
      for (unsigned i = 0; i < arity; i++) {
        done.pop();
      }
      if (terms.isEmpty()) {
        return res;
      }
      if (tChanged) {
        changed.top() = true;
      }
      done.push(TermList(res));
      continue;
    }
    // The position must advance before a push, because afterwards the top belongs to the argument
    // being entered.
    nextArg.top() = arg->next();
    TermList a = *arg;
    if (a.isVar()) {
      done.push(a);
    } else if (interpretedFunction(a) == interpreted) {
      terms.push(a.term());
      nextArg.push(a.term()->args());
      changed.push(false);
    } else {
      // The term goes into the disequality whole, and its inside is flattened when apply takes
      // that literal up. Equal terms met twice get two different variables.
      TermList v = TermList::makeVar(++maxVar);
      newLits.push(Literal::createEquality(false, a, v, Kernel::SortHelper::getResultSort(a.term())));
      done.push(v);
      changed.top() = true;
    }
  }
}

} // namespace

void TheoryFlattening::apply(Kernel::Problem& prb)
{
  if (apply(prb.units())) {
    prb.invalidateProperty();
  }
}

bool TheoryFlattening::apply(Lib::List<Unit*>*& units)
{
  return applyToList(units);
}

bool TheoryFlattening::apply(Lib::List<Clause*>*& clauses)
{
  return applyToList(clauses);
}

template<class T>
bool TheoryFlattening::applyToList(Lib::List<T*>*& list)
{
  Lib::List<T*>* front = nullptr;
  // Each changed clause is unlinked and its replacement put at the head of front, so replacements
  // end up in the reverse of the order visited.
  bool modified = Lib::List<T*>::filterInPlace(list, [&](T* elem) {
    Clause* cl = static_cast<Clause*>(elem);
    Clause* res = apply(cl);
    if (res == cl) {
      return true;
    }
    front = new Lib::List<T*>(static_cast<T*>(res), front);
    return false;
  });
  list = Lib::List<T*>::concat(front, list);
  return modified;
}

Clause* TheoryFlattening::apply(Clause*& cl)
{
  unsigned maxVar = 0;
  Kernel::VariableIterator vit;
  for (unsigned i = 0; i < cl->length(); i++) {
    vit.reset((*cl)[i]);
    while (vit.hasNext()) {
      unsigned v = vit.next().var();
      if (v > maxVar) {
        maxVar = v;
      }
    }
  }

  Stack<Literal*> work;
  // Pushing in reverse makes the first literal the first one popped.
  for (unsigned i = cl->length(); i > 0; i--) {
    work.push((*cl)[i - 1]);
  }
  Stack<Literal*> result;
  Stack<Literal*> newLits;
  bool changed = false;
  while (!work.isEmpty()) {
    Literal* lit = work.pop();
    if (lit->arity() == 0) {
      result.push(lit);
      continue;
    }
    newLits.reset();
    Literal* res = replaceTopTerms(lit, newLits, maxVar);
    if (newLits.isEmpty()) {
      result.push(lit);
      continue;
    }
    changed = true;
    // New disequalities are work too, as their terms may still mix both kinds. With + interpreted
    // and p, f, g not, p(f(X0+g(X0))) becomes p(f(X1)) and X0+g(X0) != X1, which in turn yields
    // g(X0) != X2 and X0+X2 != X1. This ends because each abstracted term is smaller than the
    // literal it came from.
    work.push(res);
    for (unsigned i = newLits.size(); i > 0; i--) {
      work.push(newLits[i - 1]);
    }
  }
  if (!changed) {
    return cl;
  }
  Kernel::Inference* inf = new Kernel::Inference1(Kernel::Inference::THEORY_FLATTENING, cl);
  return Clause::fromStack(result, cl->inputType(), inf);
}

Literal* TheoryFlattening::replaceTopTerms(Literal* lit, Stack<Literal*>& newLits, unsigned& maxVar)
{
  // One interpreted side puts the whole equation on the interpreted side, so an uninterpreted term
  // opposite is abstracted: f(X0) = X0+1 becomes X1 = X0+1 with f(X0) != X1.
  bool interpreted;
  if (lit->isEquality()) {
    interpreted = false;
    for (unsigned i = 0; i < 2; i++) {
      TermList side = *lit->nthArgument(i);
      if (side.isTerm() && interpretedFunction(side)) {
        interpreted = true;
      }
    }
  } else {
    interpreted = Kernel::Theory::isInterpretedPredicate(lit);
  }
  Term* res = flattenArguments(lit, true, interpreted, newLits, maxVar);
  return newLits.isEmpty() ? lit : static_cast<Literal*>(res);
}

Term* TheoryFlattening::replaceTopTermsInTerm(Term* term, Stack<Literal*>& newLits, unsigned& maxVar, bool interpreted)
{
  return flattenArguments(term, false, interpreted, newLits, maxVar);
}

} // namespace Shell
