// FMB/ClauseFlattening.cpp
//
// Flattening works on a literal stack: a replaced literal is pushed back and
// taken again at once, the equalities naming its arguments after it, last
// made first. That order fixes the literal order and the numbering of the
// fresh variables of the result.
#include "FMB/ClauseFlattening.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Stack.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/Substitution.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"

namespace FMB {

using namespace Kernel;

namespace {

// With no arguments the loop never runs and the answer is true, so a constant or a propositional
// atom counts as flat.
bool allArgumentsVariables(const Term* t)
{
  for (const TermList* a = t->args(); !a->isEmpty(); a = a->next()) {
    if (!a->isVar()) {
      return false;
    }
  }
  return true;
}

bool isNegativeVariableEquality(const Literal* l)
{
  return l->isEquality() && l->isNegative() && l->nthArgument(0)->isVar() && l->nthArgument(1)->isVar();
}

/** The largest variable number of @b c, or -1 when it has none. */
int maxVariable(Clause* c)
{
  int res = -1;
  VariableIterator vit;
  for (unsigned i = 0; i < c->length(); i++) {
    vit.reset((*c)[i]);
    while (vit.hasNext()) {
      int v = static_cast<int>(vit.next().var());
      // Compared as signed, so that variable 0 beats the starting -1.
      if (v > res) {
        res = v;
      }
    }
  }
  return res;
}

[[maybe_unused]] bool noNegativeVariableEquality(Clause* c)
{
  for (unsigned i = 0; i < c->length(); i++) {
    if (isNegativeVariableEquality((*c)[i])) {
      return false;
    }
  }
  return true;
}

bool contains(const Lib::Stack<Literal*>& lits, Literal* l)
{
  for (size_t i = 0; i < lits.size(); i++) {
    if (lits[i] == l) {
      return true;
    }
  }
  return false;
}

} // namespace

void ClauseFlattening::startWork(Clause* c, Lib::Stack<Literal*>& work, Lib::Stack<Literal*>& result)
{
  work.reset();
  result.reset();
  // Pushed from last to first, so that pops yield the clause's own order.
  for (unsigned i = c->length(); i > 0; i--) {
    work.push((*c)[i - 1]);
  }
}

bool ClauseFlattening::variableArguments(const Term* t, unsigned& nextVar, Lib::Stack<Literal*>& work,
                                         Lib::Stack<TermList>& args)
{
  args.reset();
  bool replaced = false;
  for (const TermList* a = t->args(); !a->isEmpty(); a = a->next()) {
    if (a->isVar()) {
      args.push(*a);
      continue;
    }
    // Each occurrence gets its own variable, even for equal arguments: p(a,a) becomes p(x,y) with
    // a != x and a != y on the stack.
    TermList x = TermList::makeVar(nextVar++);
    unsigned sort = SortHelper::getResultSort(a->term());
    // The equality is negative because a literal L[s] of a clause is equivalent to s != x | L[x]:
    // the new literal is false just where x has the value of s.
    work.push(Literal::createEquality(false, *a, x, sort));
    args.push(x);
    replaced = true;
  }
  return replaced;
}

bool ClauseFlattening::isShallow(Literal* lit)
{
  if (!lit->isEquality()) {
    return allArgumentsVariables(lit);
  }
  TermList first = *lit->nthArgument(0);
  TermList second = *lit->nthArgument(1);
  if (first.isVar() && second.isVar()) {
    // X != Y is refused because flatten expects it to be resolved away beforehand.
    return lit->isPositive();
  }
  if (first.isVar()) {
    return allArgumentsVariables(second.term());
  }
  return second.isVar() && allArgumentsVariables(first.term());
}

namespace {

/** What flattening leaves: every literal shallow, none twice. */
[[maybe_unused]] bool allShallow(Clause* c)
{
  for (unsigned i = 0; i < c->length(); i++) {
    if (!ClauseFlattening::isShallow((*c)[i])) {
      return false;
    }
  }
  return true;
}

} // namespace

Clause* ClauseFlattening::resolveNegativeVariableEqualities(Clause* cl)
{
  static Lib::Stack<Literal*> kept;
  static Lib::Stack<Literal*> toResolve;
  kept.reset();
  toResolve.reset();
  for (unsigned i = 0; i < cl->length(); i++) {
    Literal* l = (*cl)[i];
    if (isNegativeVariableEquality(l)) {
      toResolve.push(l);
    } else {
      kept.push(l);
    }
  }
  if (toResolve.isEmpty()) {
    return cl;
  }
  Clause* current = cl;
  bool bound = false;
  while (!toResolve.isEmpty()) {
    Literal* eq = toResolve.pop();
    TermList v = *eq->nthArgument(0);
    TermList t = *eq->nthArgument(1);
    // Earlier bindings can make both sides equal: after X != Z and then Y != Z are resolved, X !=
    // Y has become Z != Z, which is false and simply drops out.
    if (v == t) {
      continue;
    }
    Substitution subst;
    subst.bind(static_cast<int>(v.var()), t);
    for (size_t i = 0; i < kept.size(); i++) {
      kept[i] = SubstHelper::apply(kept[i], subst);
    }
    // The pending equalities need the binding too, or a later one would bring the eliminated
    // variable back into kept.
    for (size_t i = 0; i < toResolve.size(); i++) {
      toResolve[i] = SubstHelper::apply(toResolve[i], subst);
    }
    current = Clause::fromStack(kept, current->inputType(),
        new Inference1(Inference::EQUALITY_RESOLUTION, current));
    bound = true;
  }
  // When the only equalities were of the form X != X, nothing was bound and current is still cl,
  // so the clause without them is built here.
  if (!bound) {
    current = Clause::fromStack(kept, cl->inputType(), new Inference1(Inference::EQUALITY_RESOLUTION, cl));
  }
  ASS(noNegativeVariableEquality(current));
  return current;
}

Clause* ClauseFlattening::flatten(Clause* cl)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::FMB_FLATTENING);

  Clause* c = resolveNegativeVariableEqualities(cl);
  int maxVar = maxVariable(c);
  // Fresh variables must lie above those of c to avoid capture: a maximum of 4 gives 5, a ground
  // clause starts at 1.
  unsigned nextVar = maxVar < 0 ? 1 : static_cast<unsigned>(maxVar) + 1;

  static Lib::Stack<Literal*> work;
  static Lib::Stack<Literal*> result;
  static Lib::Stack<TermList> args;
  startWork(c, work, result);
  bool changed = false;

  // With X1 the largest variable, p(f(a),X1) becomes p(X2,X1) and f(a) != X2, then f(X3) != X2 and
  // a != X3, giving p(X2,X1) | f(X3) != X2 | a != X3. The loop ends because each naming equality
  // holds a smaller term.
  while (!work.isEmpty()) {
    Literal* l = work.pop();
    if (isShallow(l)) {
      if (!contains(result, l)) {
        result.push(l);
      }
      continue;
    }
    changed = true;
    if (!l->isEquality()) {
      variableArguments(l, nextVar, work, args);
      // A literal that isn't shallow has a non-variable argument, so args holds at least one entry
      // here.
      work.push(Literal::create(l, &args[0]));
      continue;
    }
    TermList first = *l->nthArgument(0);
    TermList second = *l->nthArgument(1);
    unsigned sort = SortHelper::getEqualityArgumentSort(l);
    if (first.isVar() || second.isVar()) {
      TermList x = second.isVar() ? second : first;
      // Exactly one side is a variable here, since two-variable equalities are either shallow or
      // already resolved; otherwise term() would be asked of a variable.
      Term* f = second.isVar() ? first.term() : second.term();
      variableArguments(f, nextVar, work, args);
      Term* flat = Term::create(f, &args[0]);
      work.push(Literal::createEquality(l->isPositive(), TermList(flat), x, sort));
      continue;
    }
    // s = t becomes x = y | t != y | s != x, with x = y on top of the stack and so first in the
    // result.
    if (l->isPositive()) {
      TermList x = TermList::makeVar(nextVar++);
      TermList y = TermList::makeVar(nextVar++);
      work.push(Literal::createEquality(false, first, x, sort));
      work.push(Literal::createEquality(false, second, y, sort));
      work.push(Literal::createEquality(true, x, y, sort));
    } else {
      // One shared variable is enough: if s and t are equal, x can take their value and falsify
      // both literals, and if they differ, no x can.
      TermList x = TermList::makeVar(nextVar++);
      work.push(Literal::createEquality(false, first, x, sort));
      work.push(Literal::createEquality(false, second, x, sort));
    }
  }

  if (!changed) {
    ASS(allShallow(c));
    return c;
  }
  Clause* res = Clause::fromStack(result, c->inputType(),
      new Inference1(Inference::FLATTENING_FINITE_MODEL_BUILDING, c));
  ASS(allShallow(res));
  return res;
}

} // namespace FMB
