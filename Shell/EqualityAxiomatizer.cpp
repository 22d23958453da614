// Shell/EqualityAxiomatizer.cpp
//
// Scanning collects the functions and predicates of positive arity and the
// sorts of the equality literals; the axioms are made from these sets, each
// clause put at the front of the result list as soon as it is made.
#include "Shell/EqualityAxiomatizer.hpp"

#include "Lib/Environment.hpp"
#include "Lib/ImplicationSetClosure.hpp"
#include "Lib/OutputSection.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/TermIterators.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;
using Lib::DHSet;
using Lib::Stack;
using Lib::env;

// Collects symbols and sorts from a clause list in one scan, then builds equality axioms from the
// collected sets. The scan ends by closing the sort set over the function types, and getAxioms has
// to come after that, because the local and the congruence axioms are both chosen by the sorts in
// that set. The three sets are members that nothing here empties, so a second scan by the same
// object adds to what the first one found. The scanned clauses are read and not changed.
typedef Lib::List<Unit*> UnitList;

void EqualityAxiomatizer::apply(Kernel::Problem& prb)
{
  if (!prb.hasEquality()) {
    return;
  }
  scan(prb.units());
  prb.addUnits(getAxioms());
}

// Needs no test for equality first: with no equality sort there are no local axioms and both
// congruence builders return null, so there is nothing to put in front.
void EqualityAxiomatizer::apply(UnitList*& units)
{
  scan(units);
  units = UnitList::concat(getAxioms(), units);
}

void EqualityAxiomatizer::scan(UnitList* units)
{
  for (UnitList* cell = units; cell; cell = cell->tail()) {
    // The cast is unchecked, so each unit must already be a clause.
    Clause* cl = static_cast<Clause*>(cell->head());
    for (unsigned i = 0; i < cl->length(); i++) {
      scan((*cl)[i]);
    }
  }
  // Has to wait until the last literal is scanned, as the closure works from the full sets of
  // equality sorts and functions.
  saturateEqSorts();
}

void EqualityAxiomatizer::scan(Literal* lit)
{
  if (lit->arity() == 0) {
    return;
  }
  if (lit->isEquality()) {
    unsigned sort = Kernel::SortHelper::getEqualityArgumentSort(lit);
    _equalitySorts.insert(sort);
    if (env.options->showPreprocessing()) {
      Lib::OutputSection section;
      env.out() << "eq sort " << env.sorts->sortName(sort) << " added because of " << lit->toString() << std::endl;
    }
  } else {
    // Equality itself stays out of this set and so gets no congruence axiom.
    _seenPredicates.insert(lit->functor());
  }
  Kernel::NonVariableIterator nvi(lit);
  while (nvi.hasNext()) {
    Kernel::Term* t = nvi.next().term();
    // Constants are left out, since a congruence axiom relates arguments and they have none.
    if (t->arity() > 0) {
      _seenFunctions.insert(t->functor());
    }
  }
}

// For f from A to B with equality used on A, the congruence axiom X0 != X1 | f(X0) = f(X1) is an
// equality on B, so B needs axioms too; with g from B to C, C follows in turn. Nothing passes from
// a result sort back to the arguments.
void EqualityAxiomatizer::saturateEqSorts()
{
  if (_equalitySorts.size() == 0) {
    return;
  }
  Lib::ImplicationSetClosure<unsigned> closure;
  DHSet<unsigned>::Iterator sit(_equalitySorts);
  while (sit.hasNext()) {
    closure.add(sit.next());
  }
  DHSet<unsigned>::Iterator fit(_seenFunctions);
  while (fit.hasNext()) {
    Kernel::BaseType* type = env.signature->functionSymbol(fit.next())->fnType();
    unsigned res = static_cast<Kernel::FunctionType*>(type)->result();
    for (unsigned i = 0; i < type->arity(); i++) {
      if (type->arg(i) != res) {
        closure.addImplication(type->arg(i), res);
      }
    }
  }
  auto cit = closure.iterator();
  while (cit.hasNext()) {
    unsigned sort = cit.next();
    // The insertion must stand first in the condition, since it has to happen whether or not
    // output is wanted. It is true just for a new sort, so the sorts found in literals are not
    // reported twice.
    if (_equalitySorts.insert(sort) && env.options->showPreprocessing()) {
      Lib::OutputSection section;
      env.out() << "eq sort " << env.sorts->sortName(sort) << " added by implications" << std::endl;
    }
  }
}

// Builds the premises of a congruence axiom and two argument lists that differ only where the sort
// uses equality. Position i owns the variables 2i and 2i+1, so no two positions share one. For
// argument sorts A, B with equality on A alone, lits is X0 != X1, vars1 is X0, X2 and vars2 is X1,
// X2. False means that the two lists are equal, so that an axiom would be a tautology.
bool EqualityAxiomatizer::getArgumentEqualityLiterals(Kernel::BaseType* symbolType, Stack<Literal*>& lits,
                                                      Stack<TermList>& vars1, Stack<TermList>& vars2)
{
  lits.reset();
  vars1.reset();
  vars2.reset();
  unsigned arity = symbolType->arity();
  if (arity == 0) {
    return false;
  }
  bool show = env.options->showPreprocessing();
  for (unsigned i = 0; i < arity; i++) {
    unsigned sort = symbolType->arg(i);
    if (_equalitySorts.find(sort)) {
      TermList v1(2 * i, false);
      TermList v2(2 * i + 1, false);
      Literal* eq = Literal::createEquality(false, v1, v2, sort);
      lits.push(eq);
      vars1.push(v1);
      vars2.push(v2);
      if (show) {
        Lib::OutputSection section;
        env.out() << "sort " << env.sorts->sortName(sort) << " lead to equality " << eq->toString() << std::endl;
      }
    } else {
      TermList v(2 * i, false);
      vars1.push(v);
      vars2.push(v);
      if (show) {
        Lib::OutputSection section;
        env.out() << "sort " << env.sorts->sortName(sort) << " did not use equality" << std::endl;
      }
    }
  }
  return lits.size() > 0;
}

Clause* EqualityAxiomatizer::getFnCongruenceAxiom(unsigned fn)
{
  static Stack<TermList> vars1;
  static Stack<TermList> vars2;
  static Stack<Literal*> lits;
  Kernel::BaseType* type = env.signature->functionSymbol(fn)->fnType();
  unsigned res = static_cast<Kernel::FunctionType*>(type)->result();
  // After the closure, a seen function whose result sort is missing here has no argument sort in
  // the set either, so no needed axiom is lost.
  if (!_equalitySorts.find(res)) {
    return nullptr;
  }
  if (!getArgumentEqualityLiterals(type, lits, vars1, vars2)) {
    return nullptr;
  }
  unsigned arity = type->arity();
  // At least one premise was made, so the arity is above zero and both variable stacks have a
  // first element to point to.
  TermList left(Kernel::Term::create(fn, arity, &vars1[0]));
  TermList right(Kernel::Term::create(fn, arity, &vars2[0]));
  lits.push(Literal::createEquality(true, left, right, res));
  return Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::EQUALITY_PROXY_AXIOM));
}

// One clause serves both directions: exchanging the two variables of each premise turns "p(vars1)
// implies p(vars2)" into its converse, as a disequality reads the same both ways.
Clause* EqualityAxiomatizer::getPredCongruenceAxiom(unsigned pred)
{
  static Stack<TermList> vars1;
  static Stack<TermList> vars2;
  static Stack<Literal*> lits;
  Kernel::BaseType* type = env.signature->predicateSymbol(pred)->predType();
  if (!getArgumentEqualityLiterals(type, lits, vars1, vars2)) {
    return nullptr;
  }
  unsigned arity = type->arity();
  lits.push(Literal::create(pred, arity, false, false, &vars1[0]));
  lits.push(Literal::create(pred, arity, true, false, &vars2[0]));
  return Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::EQUALITY_PROXY_AXIOM));
}

void EqualityAxiomatizer::addLocalAxioms(UnitList*& units, unsigned sort)
{
  TermList x0(0, false);
  TermList x1(1, false);
  TermList x2(2, false);
  Stack<Literal*> lits;
  lits.push(Literal::createEquality(true, x0, x0, sort));
  units = new UnitList(Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::EQUALITY_PROXY_AXIOM)), units);
  if (_mode == Options::EqualityProxy::RST || _mode == Options::EqualityProxy::RSTC) {
    // The reflexivity literal is still on the stack and would otherwise become part of the
    // transitivity clause.
    lits.reset();
    lits.push(Literal::createEquality(false, x0, x1, sort));
    lits.push(Literal::createEquality(false, x1, x2, sort));
    lits.push(Literal::createEquality(true, x0, x2, sort));
    units = new UnitList(Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::EQUALITY_PROXY_AXIOM)),
                         units);
  }
}

void EqualityAxiomatizer::addCongruenceAxioms(UnitList*& units)
{
  DHSet<unsigned>::Iterator fit(_seenFunctions);
  while (fit.hasNext()) {
    if (Clause* ax = getFnCongruenceAxiom(fit.next())) {
      units = new UnitList(ax, units);
    }
  }
  DHSet<unsigned>::Iterator pit(_seenPredicates);
  while (pit.hasNext()) {
    if (Clause* ax = getPredCongruenceAxiom(pit.next())) {
      units = new UnitList(ax, units);
    }
  }
}

UnitList* EqualityAxiomatizer::getAxioms()
{
  UnitList* res = nullptr;
  DHSet<unsigned>::Iterator sit(_equalitySorts);
  while (sit.hasNext()) {
    addLocalAxioms(res, sit.next());
  }
  // Made after the local axioms, the congruence axioms stand before them in the result.
  if (_mode == Options::EqualityProxy::RSTC) {
    addCongruenceAxioms(res);
  }
  if (env.options->showPreprocessing()) {
    Lib::OutputSection section;
    env.out() << "Sorts using equality:" << std::endl;
    DHSet<unsigned>::Iterator it(_equalitySorts);
    bool first = true;
    while (it.hasNext()) {
      if (!first) {
        env.out() << ", ";
      }
      first = false;
      env.out() << env.sorts->sortName(it.next());
    }
    env.out() << std::endl << "Added axioms:" << std::endl;
    for (UnitList* cell = res; cell; cell = cell->tail()) {
      env.out() << cell->head()->toString() << std::endl;
    }
  }
  return res;
}

} // namespace Shell
