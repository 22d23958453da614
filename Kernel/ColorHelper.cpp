// Kernel/ColorHelper.cpp
//
// Skolemisation of coloured terms and constants for colour unblocking. Within
// one call, coloured terms equal up to a renaming of variables share one fresh
// symbol; separate calls never share symbols, so every unblocking of a clause
// derives a new clause.
#include "Kernel/ColorHelper.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/EqHelper.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Renaming.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"
#include "Saturation/SaturationAlgorithm.hpp"
#include "Shell/Options.hpp"

namespace Kernel {

using Lib::env;
using Lib::Stack;

namespace {

bool functionColored(Term* t) { return env.signature->functionSymbol(t->functor())->color() != COLOR_TRANSPARENT; }

/** The first proper non-variable subterm of @b lit, top-down, whose functor is coloured; null if none. */
Term* firstColoredTopped(Literal* lit)
{
  NonVariableIterator it(lit);
  while (it.hasNext()) {
    Term* t = it.next().term();
    if (functionColored(t)) {
      return t;
    }
  }
  return nullptr;
}

/**
 * A fresh transparent function of arity @b arity for the normalised term @b tn.
 * Its type is that of tn over its variables, so a typed clause stays well sorted.
 */
unsigned freshSymbolFor(Term* tn, unsigned arity, const char* suffix)
{
  unsigned fn = env.signature->addSkolemFunction(arity, suffix);
  unsigned resultSort = SortHelper::getResultSort(tn);
  Stack<unsigned> sorts;
  bool allDefault = resultSort == Sorts::SORT_INDIVIDUAL;
  for (unsigned v = 0; v < arity; v++) {
    unsigned s = Sorts::SORT_INDIVIDUAL;
    SortHelper::tryGetVariableSort(TermList(v, false), tn, s);
    allDefault = allDefault && s == Sorts::SORT_INDIVIDUAL;
    sorts.push(s);
  }
  if (!allDefault) {
    env.signature->functionSymbol(fn)->setType(new FunctionType(arity, arity ? &sorts[0] : nullptr, resultSort));
  }
  return fn;
}

/** A new clause of @b lits derived from @b cl by colour unblocking. */
Clause* unblockedClause(Clause* cl, const Stack<Literal*>& lits)
{
  Inference* inf = new Inference1(Inference::COLOR_UNBLOCKING, cl);
  return Clause::fromStack(lits, cl->inputType(), inf);
}

} // namespace

bool ColorHelper::isTransparent(bool predicate, unsigned symbol)
{
  Signature::Symbol* sym =
      predicate ? env.signature->predicateSymbol(symbol) : env.signature->functionSymbol(symbol);
  return sym->color() == COLOR_TRANSPARENT;
}

bool ColorHelper::hasColoredPredicates(Clause* cl)
{
  for (unsigned i = 0; i < cl->length(); i++) {
    if (!isTransparent(true, (*cl)[i]->functor())) {
      return true;
    }
  }
  return false;
}

void ColorHelper::collectColoredConstants(Clause* cl, Stack<Term*>& acc)
{
  for (unsigned i = 0; i < cl->length(); i++) {
    NonVariableIterator it((*cl)[i]);
    while (it.hasNext()) {
      Term* t = it.next().term();
      if (t->color() == COLOR_TRANSPARENT) {
        it.right();
      } else if (t->arity() == 0) {
        acc.push(t);
      }
    }
  }
}

Clause* ColorHelper::skolemizeColoredConstants(Clause* cl)
{
  static Stack<Term*> constants;
  static Stack<Literal*> lits;
  constants.reset();
  collectColoredConstants(cl, constants);
  if (constants.isEmpty()) {
    return nullptr;
  }
  lits.reset();
  for (unsigned i = 0; i < cl->length(); i++) {
    lits.push((*cl)[i]);
  }
  while (!constants.isEmpty()) {
    Term* c = constants.pop();
    unsigned fresh = freshSymbolFor(c, 0, nullptr);
    TermList by(Term::create(fresh, 0, nullptr));
    for (size_t i = 0; i < lits.size(); i++) {
      lits[i] = EqHelper::replace(lits[i], TermList(c), by);
    }
  }
  return unblockedClause(cl, lits);
}

void ColorHelper::ensureSkolemReplacement(Term* t, ReplacementMap& map)
{
  Term* tn = Renaming::normalize(t);
  if (map.find(tn)) {
    return;
  }
  // Normalised variables are 0..k-1, so k is one more than the largest.
  unsigned arity = 0;
  VariableIterator vit(tn);
  while (vit.hasNext()) {
    unsigned v = vit.next().var();
    if (v + 1 > arity) {
      arity = v + 1;
    }
  }
  unsigned fn = freshSymbolFor(tn, arity, "CU");
  Stack<TermList> args;
  for (unsigned v = 0; v < arity; v++) {
    args.push(TermList(v, false));
  }
  map.insert(tn, Term::create(fn, arity, arity ? &args[0] : nullptr));
}

void ColorHelper::collectSkolemReplacements(Clause* cl, ReplacementMap& map)
{
  for (unsigned i = 0; i < cl->length(); i++) {
    NonVariableIterator it((*cl)[i]);
    while (it.hasNext()) {
      Term* t = it.next().term();
      if (functionColored(t)) {
        ensureSkolemReplacement(t, map);
        it.right();
      }
    }
  }
}

Term* ColorHelper::applyReplacement(Term* t, ReplacementMap& map)
{
  Renaming normalizer;
  normalizer.normalizeVariables(t);
  Term* tn = normalizer.apply(t);
  Term* r = map.get(tn);
  Renaming denormalizer;
  denormalizer.makeInverse(normalizer);
  return denormalizer.apply(r);
}

Clause* ColorHelper::skolemizeColoredTerms(Clause* cl)
{
  static ReplacementMap map;
  static Stack<Literal*> lits;
  map.reset();
  collectSkolemReplacements(cl, map);
  if (map.isEmpty()) {
    return nullptr;
  }
  lits.reset();
  for (unsigned i = 0; i < cl->length(); i++) {
    Literal* lit = (*cl)[i];
    // Each replacement takes every occurrence of one coloured term and the
    // coloured symbols below it, so the walk ends.
    while (Term* t = firstColoredTopped(lit)) {
      lit = EqHelper::replace(lit, TermList(t), TermList(applyReplacement(t, map)));
    }
    lits.push(lit);
  }
  return unblockedClause(cl, lits);
}

void ColorHelper::tryUnblock(Clause* cl, Saturation::SaturationAlgorithm* sa)
{
  if (hasColoredPredicates(cl)) {
    return;
  }
  Clause* nc = skolemizeColoredTerms(cl);
  if (!nc) {
    return;
  }
  if (env.options->showBlocked()) {
    Lib::OutputSection section;
    env.out() << "Unblocking clause " << nc->toString() << std::endl;
  }
  sa->addNewClause(nc);
}

} // namespace Kernel
