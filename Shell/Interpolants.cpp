// Shell/Interpolants.cpp
//
// Refutation reshaping and interpolant extraction. The walk is iterative (a
// stack of per-unit states), so deep derivations need no recursion; a unit's
// state is finished at its first pop and reused when the unit is met again.
// Pair lists are kept sorted by formula address, so merging two lists is one
// pass and a pair that reaches a unit along two paths is listed once.
//
// Colour unblocking replaces coloured terms by fresh transparent symbols, so
// an interpolant I can mention them. Read each symbol as defined by the term
// it replaced: the definitions of those made from left clauses belong to the
// left side, those from right clauses to the right, and each uses only symbols
// made before it. The left side then implies, and the right side contradicts,
// Q1 f1 ... Qn fn. I with the symbols in creation order and Q = exists for a
// left symbol, forall for a right one. quantifyUnblockingSymbols turns that
// prefix into first-order quantifiers, the innermost symbol first (neighbours
// of one side commute): a constant becomes a variable bound at the top; a
// function symbol all of whose occurrences are f(x1..xk), the same distinct
// variables, inside copies of one closed universal formula at one polarity is
// un-Skolemised inside it; any other case is refused rather than printed
// wrong. stepJoiningSides guards the extraction itself: a step whose premises
// and conclusion, with the split components they rest on, hold symbols of
// both sides makes the derivation no local proof.
#include "Shell/Interpolants.hpp"

#include <algorithm>

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/PersistentIterator.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaTransformer.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"
#include "Kernel/TermTransformer.hpp"
#include "Kernel/Unit.hpp"
#include "Shell/Flattening.hpp"
#include "Shell/SimplifyFalseTrue.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;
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

/** Fresh symbol of colour unblocking -> the colour of the clause it was made from. */
typedef Lib::DHMap<unsigned, Color> UnblockingSides;

/** The function symbols of @b cl into @b acc. */
void functionsOf(Clause* cl, Lib::DHSet<unsigned>& acc)
{
  for (unsigned i = 0; i < cl->length(); i++) {
    NonVariableIterator it((*cl)[i]);
    while (it.hasNext()) {
      acc.insert(it.next().term()->functor());
    }
  }
}

/**
 * Calls @b visit(u) once for every unit u of the derivation of @b refutation,
 * depth first; u's parents are read from the inference store after the visit,
 * which may replace u's inference.
 */
template<class Visit>
void walkDerivation(Unit* refutation, Visit visit)
{
  Stack<Unit*> todo;
  Lib::DHSet<Unit*> seen;
  todo.push(refutation);
  while (!todo.isEmpty()) {
    Unit* u = todo.pop();
    if (!seen.insert(u)) {
      continue;
    }
    visit(u);
    VirtualIterator<Unit*> parents = InferenceStore::instance()->getParents(u);
    while (parents.hasNext()) {
      todo.push(parents.next());
    }
  }
}

/** The symbols that colour unblocking made in the derivation of @b refutation, with their sides. */
void collectUnblockingSymbols(Unit* refutation, UnblockingSides& sides)
{
  walkDerivation(refutation, [&sides](Unit* u) {
    Inference* inf = u->inference();
    Inference::Iterator pit = inf->iterator();
    if (inf->rule() == Inference::COLOR_UNBLOCKING && u->isClause() && inf->hasNext(pit)) {
      // The fresh symbols are those of the clause that its only premise lacks.
      Unit* premise = inf->next(pit);
      Lib::DHSet<unsigned> old;
      if (premise->isClause()) {
        functionsOf(premise->asClause(), old);
      }
      Clause* cl = u->asClause();
      for (unsigned i = 0; i < cl->length(); i++) {
        NonVariableIterator it((*cl)[i]);
        while (it.hasNext()) {
          unsigned fn = it.next().term()->functor();
          if (!old.find(fn)) {
            sides.insert(fn, premise->getColor());
          }
        }
      }
    }
  });
}

/**
 * Calls @b visit(g, polarity) on every node g of @b f, top-down, with the
 * polarity at which it occurs (1, -1, or 0 under an equivalence); where visit
 * returns false the node's subformulas are not visited.
 */
template<class Visit>
void walkWithPolarity(Formula* f, Visit visit)
{
  Stack<std::pair<Formula*, int>> todo;
  todo.push(std::make_pair(f, 1));
  while (!todo.isEmpty()) {
    std::pair<Formula*, int> top = todo.pop();
    Formula* g = top.first;
    int pol = top.second;
    if (!visit(g, pol)) {
      continue;
    }
    switch (g->connective()) {
    case AND:
    case OR:
      for (FormulaList* l = g->args(); l; l = l->tail()) {
        todo.push(std::make_pair(l->head(), pol));
      }
      break;
    case IMP:
      todo.push(std::make_pair(g->left(), -pol));
      todo.push(std::make_pair(g->right(), pol));
      break;
    case IFF:
    case XOR:
      todo.push(std::make_pair(g->left(), 0));
      todo.push(std::make_pair(g->right(), 0));
      break;
    case NOT:
      todo.push(std::make_pair(g->uarg(), -pol));
      break;
    case FORALL:
    case EXISTS:
      todo.push(std::make_pair(g->qarg(), pol));
      break;
    default:
      break;
    }
  }
}

/** Calls @b visit(t) on every non-variable term of the atom or Boolean term @b g, outermost first. */
template<class Visit>
void forTermsOf(Formula* g, Visit visit)
{
  if (g->connective() == LITERAL) {
    NonVariableIterator it(g->literal());
    while (it.hasNext()) {
      visit(it.next().term());
    }
  } else if (g->connective() == BOOL_TERM && g->getBooleanTerm().isTerm()) {
    NonVariableIterator it(g->getBooleanTerm().term(), true);
    while (it.hasNext()) {
      visit(it.next().term());
    }
  }
}

bool mentions(Formula* f, unsigned fn)
{
  bool found = false;
  walkWithPolarity(f, [&](Formula* g, int) {
    forTermsOf(g, [&](Term* t) { found = found || t->functor() == fn; });
    return !found;
  });
  return found;
}

bool quantifierFree(Formula* f)
{
  bool free = true;
  walkWithPolarity(f, [&](Formula* g, int) {
    free = free && g->connective() != FORALL && g->connective() != EXISTS && g->connective() != BOOL_TERM;
    return free;
  });
  return free;
}

/** Replaces every term headed by one function symbol (not looked into) by one variable. */
class SymbolToVariable : public TermTransformer {
public:
  SymbolToVariable(unsigned functor, unsigned var) : _functor(functor), _var(var) {}
  TermList transformSubterm(TermList t) override
  {
    return t.isTerm() && t.term()->functor() == _functor ? TermList(_var, false) : t;
  }

private:
  unsigned _functor;
  unsigned _var;
};

Formula* replaceSymbol(Formula* f, unsigned functor, unsigned var)
{
  SymbolToVariable terms(functor, var);
  return TermTransformingFormulaTransformer(terms).transform(f);
}

/** Replaces the nodes of a set by one formula. */
class ReplaceNodes : public FormulaTransformer {
public:
  ReplaceNodes(Lib::DHSet<Formula*>& nodes, Formula* by) : _nodes(nodes), _by(by) {}

protected:
  bool preApply(Formula*& f) override
  {
    if (_nodes.find(f)) {
      f = _by;
      return false;
    }
    return true;
  }

private:
  Lib::DHSet<Formula*>& _nodes;
  Formula* _by;
};

Formula* quantified(Connective q, const Stack<int>& vars, Formula* body)
{
  if (vars.isEmpty()) {
    return body;
  }
  VarList* list = nullptr;
  for (size_t i = vars.size(); i > 0; i--) {
    list = VarList::push(vars[i - 1], list);
  }
  return new QuantifiedFormula(q, list, body);
}

/**
 * @b f with the quantifier "exists fn" (@b exists) or "forall fn" in front
 * turned into first-order quantifiers, where fn has arguments: every
 * occurrence of fn must be fn(x1..xk), with the same distinct variables, in
 * closed universal formulas ![Y]: P that are all the same and occur at one
 * polarity. Pushed to them, the quantifier reads ![x]: ?[Z]: ![Y\x]: P[Z]
 * (exists) or ![Y,Z]: P[Z]; null when the occurrences do not allow it.
 */
Formula* unskolemize(Formula* f, unsigned fn, bool exists, unsigned freshVar)
{
  Lib::DHSet<Formula*> nodes;
  Formula* first = nullptr;
  vstring firstText;
  int polarity = 0;
  bool ok = true;
  walkWithPolarity(f, [&](Formula* g, int pol) {
    if (!ok) {
      return false;
    }
    if (g->connective() == FORALL && quantifierFree(g->qarg()) && mentions(g, fn)) {
      if (!first) {
        first = g;
        firstText = g->toString();
        polarity = pol;
      }
      ok = pol != 0 && pol == polarity && (g == first || g->toString() == firstText);
      nodes.insert(g);
      return false;
    }
    if (g->connective() == LITERAL || g->connective() == BOOL_TERM) {
      ok = !mentions(g, fn);
    }
    return ok;
  });
  if (!ok || !first) {
    return nullptr;
  }
  VarList* free = first->freeVariables();
  if (free) {
    VarList::destroy(free);
    return nullptr;
  }

  // The one argument tuple of fn in the body: that of its first occurrence.
  Term* occurrence = nullptr;
  unsigned arity = env.signature->functionSymbol(fn)->arity();
  walkWithPolarity(first->qarg(), [&](Formula* g, int) {
    forTermsOf(g, [&](Term* t) {
      if (!ok || t->functor() != fn) {
        return;
      }
      if (!occurrence) {
        occurrence = t;
        for (unsigned i = 0; ok && i < arity; i++) {
          ok = t->nthArgument(i)->isVar();
          for (unsigned j = 0; ok && j < i; j++) {
            ok = *t->nthArgument(i) != *t->nthArgument(j);
          }
        }
      }
      for (unsigned i = 0; ok && i < arity; i++) {
        ok = *t->nthArgument(i) == *occurrence->nthArgument(i);
      }
    });
    return ok;
  });
  if (!ok || !occurrence) {
    return nullptr;
  }

  Formula* body = replaceSymbol(first->qarg(), fn, freshVar);
  Stack<int> outer;
  Stack<int> inner;
  for (unsigned i = 0; i < arity; i++) {
    outer.push(static_cast<int>(occurrence->nthArgument(i)->var()));
  }
  for (VarList* v = first->vars(); v; v = v->tail()) {
    bool isArg = false;
    for (size_t i = 0; i < outer.size(); i++) {
      isArg = isArg || outer[i] == v->head();
    }
    if (!isArg) {
      inner.push(v->head());
    }
  }
  Stack<int> z;
  z.push(static_cast<int>(freshVar));
  // The polarity of the nodes decides which quantifier reaches them.
  Formula* by;
  if (exists == (polarity > 0)) {
    by = quantified(FORALL, outer, quantified(EXISTS, z, quantified(FORALL, inner, body)));
  } else {
    inner.push(static_cast<int>(freshVar));
    by = quantified(FORALL, outer, quantified(FORALL, inner, body));
  }
  return ReplaceNodes(nodes, by).transform(f);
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
  walkDerivation(refutation, [](Unit* u) {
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
  });
}

Unit* Interpolants::stepJoiningSides(Unit* refutation)
{
  // All units of the derivation, and the component clause of each split level.
  Stack<Unit*> units;
  Lib::DHMap<unsigned, Clause*> components;
  walkDerivation(refutation, [&](Unit* u) {
    units.push(u);
    if (u->isClause() && u->asClause()->isComponent() && u->asClause()->splits() &&
        !u->asClause()->splits()->isEmpty()) {
      components.insert((*u->asClause()->splits())[0], u->asClause());
    }
  });

  // A clause's colour from its literals (the stored one may have been
  // recomputed or widened by the splitter), with its components' colours.
  auto literalColor = [](Clause* cl) {
    unsigned bits = COLOR_TRANSPARENT;
    for (unsigned i = 0; i < cl->length(); i++) {
      bits |= (*cl)[i]->color();
    }
    return bits;
  };
  auto colorOf = [&](Unit* u) {
    if (!u->isClause()) {
      return static_cast<unsigned>(u->getColor());
    }
    Clause* cl = u->asClause();
    unsigned bits = literalColor(cl);
    if (cl->splits()) {
      for (size_t i = 0; i < cl->splits()->size(); i++) {
        Clause* component;
        if (components.find((*cl->splits())[i], component)) {
          bits |= literalColor(component);
        }
      }
    }
    if (cl->length() == 0 && cl->inference()->rule() == Inference::INPUT &&
        (cl->inheritedColor() == COLOR_LEFT || cl->inheritedColor() == COLOR_RIGHT)) {
      // The empty clause that reshaping gives a unit of a block carries the block's colour.
      bits = cl->inheritedColor();
    }
    return bits;
  };

  for (size_t i = 0; i < units.size(); i++) {
    Unit* u = units[i];
    // The splitter's colour elimination joins the sides through a propositional interpolant.
    if (u->inference()->rule() == Inference::SAT_COLOR_ELIMINATION) {
      continue;
    }
    unsigned bits = colorOf(u);
    VirtualIterator<Unit*> parents = InferenceStore::instance()->getParents(u);
    while (parents.hasNext()) {
      bits |= colorOf(parents.next());
    }
    if (bits == COLOR_INVALID) {
      return u;
    }
  }
  return nullptr;
}

Formula* Interpolants::quantifyUnblockingSymbols(Unit* refutation, Formula* interpolant, vstring& why)
{
  UnblockingSides sides;
  collectUnblockingSymbols(refutation, sides);
  if (sides.size() == 0) {
    return interpolant;
  }

  // The unblocking symbols of the interpolant, and a variable above all of its own.
  Lib::DHSet<unsigned> seen;
  Stack<unsigned> symbols;
  unsigned freshVar = 0;
  walkWithPolarity(interpolant, [&](Formula* g, int) {
    if (g->connective() == FORALL || g->connective() == EXISTS) {
      for (VarList* v = g->vars(); v; v = v->tail()) {
        freshVar = std::max(freshVar, static_cast<unsigned>(v->head()) + 1);
      }
    }
    forTermsOf(g, [&](Term* t) {
      if (sides.find(t->functor()) && seen.insert(t->functor())) {
        symbols.push(t->functor());
      }
      VariableIterator vit(t);
      while (vit.hasNext()) {
        freshVar = std::max(freshVar, vit.next().var() + 1);
      }
    });
    if (g->connective() == LITERAL) {
      VariableIterator vit(g->literal());
      while (vit.hasNext()) {
        freshVar = std::max(freshVar, vit.next().var() + 1);
      }
    }
    return true;
  });
  if (symbols.isEmpty()) {
    return interpolant;
  }

  // Symbols are numbered in creation order: the last made is the innermost.
  // Neighbours of one side commute, so within such a block the function
  // symbols go first, un-Skolemised while the block's constants are still
  // symbols and their clause formulas closed; the constants then go on top.
  std::sort(&symbols[0], &symbols[0] + symbols.size());
  Formula* res = interpolant;
  size_t end = symbols.size();
  while (end > 0) {
    Color side = sides.get(symbols[end - 1]);
    size_t begin = end;
    while (begin > 0 && sides.get(symbols[begin - 1]) == side) {
      begin--;
    }
    if (side != COLOR_LEFT && side != COLOR_RIGHT) {
      why = "colour unblocking made " + env.signature->functionSymbol(symbols[end - 1])->name() +
            " from a clause of both colours";
      return nullptr;
    }
    bool exists = side == COLOR_LEFT;
    for (unsigned constants = 0; constants < 2; constants++) {
      for (size_t i = end; i > begin; i--) {
        unsigned fn = symbols[i - 1];
        if ((env.signature->functionSymbol(fn)->arity() == 0) != (constants == 1)) {
          continue;
        }
        if (constants) {
          Stack<int> var;
          var.push(static_cast<int>(freshVar));
          res = quantified(exists ? EXISTS : FORALL, var, replaceSymbol(res, fn, freshVar));
        } else {
          res = unskolemize(res, fn, exists, freshVar);
          if (!res) {
            why = "colour unblocking made " + env.signature->functionSymbol(fn)->name() +
                  ", which cannot be quantified out of it";
            return nullptr;
          }
        }
        freshVar++;
      }
    }
    end = begin;
  }
  return Flattening::flatten(res);
}

void Interpolants::unblockingSymbols(Unit* refutation, Lib::DHSet<unsigned>& acc)
{
  UnblockingSides sides;
  collectUnblockingSymbols(refutation, sides);
  UnblockingSides::Iterator it(sides);
  while (it.hasNext()) {
    acc.insert(it.nextKey());
  }
}

bool Interpolants::namesSharedSymbolsOnly(Formula* interpolant, vstring& why, const Lib::DHSet<unsigned>* unblocking)
{
  auto foreign = [&why](const Signature::Symbol* sym) {
    if (sym->color() == COLOR_LEFT || sym->color() == COLOR_RIGHT) {
      why = "the interpolant would name " + sym->name() + ", a symbol of the " +
            (sym->color() == COLOR_LEFT ? "left" : "right") + " side";
    } else if (sym->introduced()) {
      why = "the interpolant would name " + sym->name() + ", a symbol the prover introduced";
    } else {
      return false;
    }
    return true;
  };
  bool found = false;
  walkWithPolarity(interpolant, [&](Formula* g, int) {
    if (found) {
      return false;
    }
    if (g->connective() == LITERAL) {
      found = foreign(env.signature->predicateSymbol(g->literal()->functor()));
    }
    forTermsOf(g, [&](Term* t) {
      found = found || ((!unblocking || !unblocking->find(t->functor())) &&
                        foreign(env.signature->functionSymbol(t->functor())));
    });
    return !found;
  });
  return !found;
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
