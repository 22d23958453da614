// Shell/Interpolants.cpp
//
// Refutation reshaping and interpolant extraction. The walk is iterative (a
// stack of per-unit states), so deep derivations need no recursion; a unit's
// state is finished at its first pop and reused when the unit is met again.
// Pair lists are kept sorted by formula address, so merging two lists is one
// pass and a pair that reaches a unit along two paths is listed once.
#include "Shell/Interpolants.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/PersistentIterator.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/Unit.hpp"
#include "Shell/Flattening.hpp"
#include "Shell/SimplifyFalseTrue.hpp"

namespace Shell {

using namespace Kernel;
using Lib::Stack;
using Lib::VirtualIterator;

namespace {

/** Identity order of pairs: first formula, then second. */
bool pairLess(const UIPair& a, const UIPair& b)
{
  if (a.first != b.first) {
    return std::less<Formula*>()(a.first, b.first);
  }
  return std::less<Formula*>()(a.second, b.second);
}

Formula* disjunction(Formula* a, Formula* b)
{
  return JunctionFormula::generalJunction(OR, FormulaList::push(a, FormulaList::push(b, nullptr)));
}

/** @b list becomes the single pair (f, i); its old cells are freed. */
void replaceList(UIPairList*& list, Formula* f, Formula* i)
{
  UIPairList::destroy(list);
  list = UIPairList::push(UIPair(f, i), nullptr);
}

} // namespace

void mergeCopy(UIPairList*& dest, UIPairList* src)
{
  // prev: the last cell of dest known to be smaller than the pair inserted next.
  UIPairList* prev = nullptr;
  for (; src; src = src->tail()) {
    const UIPair& p = src->head();
    UIPairList* next = prev ? prev->tail() : dest;
    while (next && pairLess(next->head(), p)) {
      prev = next;
      next = next->tail();
    }
    if (next && next->head() == p) {
      continue;
    }
    UIPairList* cell = new UIPairList(p, next);
    if (prev) {
      prev->setTail(cell);
    } else {
      dest = cell;
    }
    prev = cell;
  }
}

void Interpolants::beatifyRefutation(Unit* refutation)
{
  Stack<Unit*> todo;
  Lib::DHSet<Unit*> seen;
  todo.push(refutation);
  while (!todo.isEmpty()) {
    Unit* u = todo.pop();
    if (!seen.insert(u)) {
      continue;
    }
    Inference* inf = u->inference();
    if (inf->rule() == Inference::NEGATED_CONJECTURE) {
      Inference::Iterator it = inf->iterator();
      if (inf->hasNext(it)) {
        Unit* conjecture = inf->next(it);
        u->setInheritedColor(conjecture->inheritedColor());
        inf->destroy();
        inf = new Inference(Inference::NEGATED_CONJECTURE);
        u->setInference(inf);
      }
    }
    Inference::Iterator it = inf->iterator();
    Color inherited = u->inheritedColor();
    if (!inf->hasNext(it) && (inherited == COLOR_LEFT || inherited == COLOR_RIGHT) &&
        u->getColor() == COLOR_TRANSPARENT) {
      Stack<Literal*> noLiterals;
      Clause* side = Clause::fromStack(noLiterals, u->inputType(), new Inference(Inference::INPUT));
      side->setInheritedColor(inherited);
      side->updateColor(inherited);
      inf->destroy();
      u->setInference(new Inference1(Inference::INPUT, side));
      u->setInheritedColor(COLOR_INVALID);
    }
    VirtualIterator<Unit*> parents = InferenceStore::instance()->getParents(u);
    while (parents.hasNext()) {
      todo.push(parents.next());
    }
  }
}

VirtualIterator<Unit*> Interpolants::getParents(Unit* u)
{
  if (!_slicedOff) {
    return InferenceStore::instance()->getParents(u);
  }
  static Stack<Unit*> result;
  static Stack<Unit*> pending;
  result.reset();
  pending.reset();
  Unit* c = u;
  for (;;) {
    VirtualIterator<Unit*> parents = InferenceStore::instance()->getParents(c);
    while (parents.hasNext()) {
      Unit* p = parents.next();
      if (_slicedOff->find(p)) {
        // A sliced-off component still introduces its split level.
        registerComponent(p);
        pending.push(p);
      } else {
        result.push(p);
      }
    }
    if (pending.isEmpty()) {
      break;
    }
    c = pending.pop();
  }
  return Lib::getPersistentIterator(Stack<Unit*>::BottomFirstIterator(result));
}

void Interpolants::registerComponent(Unit* u)
{
  if (!u->isClause()) {
    return;
  }
  Clause* cl = u->asClause();
  if (!cl->isComponent() || !cl->splits() || cl->splits()->isEmpty()) {
    return;
  }
  unsigned level = (*cl->splits())[0];
  if (!_splittingComponents.find(level)) {
    _splittingComponents.insert(level, cl);
  }
}

Interpolants::ItemState::ItemState(Interpolants& owner, Unit* u)
  : parents(owner.getParents(u)), unit(u), unitColor(u->getColor())
{
}

void Interpolants::generateInterpolant(ItemState& st)
{
  Unit* u = st.unit;
  Formula* f = u->getFormula();
  if (u->isClause() && u->asClause()->splits() && !u->asClause()->splits()->isEmpty()) {
    const Clause::SplitSet* splits = u->asClause()->splits();
    FormulaList* disjuncts = nullptr;
    for (size_t i = 0; i < splits->size(); i++) {
      unsigned level = (*splits)[i];
      Clause* component;
      if (!_splittingComponents.find(level, component)) {
        // Every split level is introduced by a component clause among the
        // clause's ancestors; an interpolant without it would be wrong.
        throw Lib::Exception("interpolant extraction found no component clause for split level " +
                             Lib::Int::toString(level));
      }
      disjuncts = FormulaList::push(new NegatedFormula(Formula::fromClause(component)), disjuncts);
    }
    f = JunctionFormula::generalJunction(OR, FormulaList::push(f, disjuncts));
  }

  Formula* interpolant;
  if (st.parentCount == 0) {
    if (st.sideColor == COLOR_RIGHT) {
      interpolant = new NegatedFormula(f);
      replaceList(st.rightInts, f, interpolant);
    } else if (st.sideColor == COLOR_LEFT) {
      interpolant = f;
      replaceList(st.leftInts, f, interpolant);
    } else {
      interpolant = f;
    }
  } else if (st.sideColor == COLOR_LEFT) {
    // not (fn & ... & f1), then (in | fn), ..., (i1 | f1)
    FormulaList* formulas = nullptr;
    FormulaList* disjunctions = nullptr;
    for (UIPairList* l = st.rightInts; l; l = l->tail()) {
      formulas = FormulaList::push(l->head().first, formulas);
      disjunctions = FormulaList::push(disjunction(l->head().second, l->head().first), disjunctions);
    }
    Formula* notAll = new NegatedFormula(JunctionFormula::generalJunction(AND, formulas));
    interpolant = JunctionFormula::generalJunction(AND, FormulaList::push(notAll, disjunctions));
    replaceList(st.leftInts, f, interpolant);
  } else {
    FormulaList* disjunctions = nullptr;
    for (UIPairList* l = st.leftInts; l; l = l->tail()) {
      disjunctions = FormulaList::push(disjunction(l->head().second, l->head().first), disjunctions);
    }
    interpolant = JunctionFormula::generalJunction(AND, disjunctions);
    if (st.sideColor == COLOR_RIGHT) {
      replaceList(st.rightInts, f, interpolant);
    }
  }
  st.interpolant = interpolant;
}

Formula* Interpolants::getInterpolant(Unit* refutation)
{
  Lib::DHMap<Unit*, ItemState> finished;
  Stack<ItemState> path;
  Unit* cur = refutation;
  Formula* result = nullptr;
  for (;;) {
    // Visit cur.
    ItemState st;
    if (!finished.find(cur, st)) {
      st = ItemState(*this, cur);
    }
    Color inherited = cur->inheritedColor();
    st.sideColor = inherited == COLOR_INVALID ? st.unitColor : static_cast<Color>(st.unitColor | inherited);
    if (!path.isEmpty()) {
      ItemState& conclusion = path.top();
      conclusion.parentCount++;
      if (conclusion.sideColor == COLOR_TRANSPARENT) {
        conclusion.sideColor = st.unitColor;
      }
    }
    registerComponent(cur);
    path.push(st);

    // Advance: to the next premise of the top, or pop finished states.
    for (;;) {
      ItemState& top = path.top();
      if (top.parents.hasNext()) {
        cur = top.parents.next();
        break;
      }
      ItemState done = path.pop();
      if (!done.processed) {
        if (done.sideColor != done.unitColor || path.isEmpty()) {
          generateInterpolant(done);
        }
        done.processed = true;
        finished.set(done.unit, done);
      }
      if (path.isEmpty()) {
        result = done.interpolant;
        break;
      }
      ItemState& into = path.top();
      switch (done.unitColor) {
      case COLOR_LEFT:
        mergeCopy(into.rightInts, done.rightInts);
        break;
      case COLOR_RIGHT:
        mergeCopy(into.leftInts, done.leftInts);
        break;
      default:
        mergeCopy(into.leftInts, done.leftInts);
        mergeCopy(into.rightInts, done.rightInts);
        break;
      }
    }
    if (path.isEmpty()) {
      break;
    }
  }

  Lib::DHMap<Unit*, ItemState>::Iterator it(finished);
  while (it.hasNext()) {
    ItemState s = it.next();
    UIPairList::destroy(s.leftInts);
    UIPairList::destroy(s.rightInts);
  }
  ASS(result);
  return Flattening::flatten(SimplifyFalseTrue::simplify(result));
}

} // namespace Shell
