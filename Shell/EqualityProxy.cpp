// Shell/EqualityProxy.cpp
//
// Proxy predicates, their sorts and their definitions are made lazily, in the
// order in which sorts are first asked for, and kept for the whole process.
// Every axiom is put at the front of the unit list as soon as it is made.
#include "Shell/EqualityProxy.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Formula;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;
using Kernel::Unit;
using Lib::Stack;
using Lib::env;

// Replaces each equality literal of a clause list by a literal of a binary predicate made for its
// sort, then adds axioms that make these predicates act like equality as far as the option asks.
// Rewriting comes first and makes proxies for the sorts it meets; congruence axioms may make more;
// the per-sort axioms come last to cover them all. getProxyPredicate fills the three static tables
// together: sort to predicate (zero for none), predicate to sort, and sort to defining unit. The
// definitions serve as premises of inferences and do not enter the clause list.
Lib::ZIArray<unsigned> EqualityProxy::s_proxyPredicates(31);
Lib::DHMap<unsigned, unsigned> EqualityProxy::s_proxyPredicateSorts;
Lib::ZIArray<Unit*> EqualityProxy::s_proxyPremises(31);

#if TOLMARA_ASSERTIONS
namespace {

/** Whether every unit of @b units is a clause and no clause holds an equality. */
bool clausesWithoutEquality(EqualityProxy::UnitList* units)
{
  for (EqualityProxy::UnitList* cell = units; cell; cell = cell->tail()) {
    if (!cell->head()->isClause()) {
      return false;
    }
    Clause* cl = static_cast<Clause*>(cell->head());
    for (unsigned i = 0; i < cl->length(); i++) {
      if ((*cl)[i]->isEquality()) {
        return false;
      }
    }
  }
  return true;
}

} // namespace
#endif

void EqualityProxy::apply(Kernel::Problem& prb)
{
  // Read before the rewriting, because the problem is told below that its equality is gone.
  bool hadEquality = prb.hasEquality();
  apply(prb.units(), &prb.eliminatedFunctions());
  prb.reportEqualityEliminated();
  // Without congruence, equals cannot be exchanged inside terms and atoms, so a failed search for
  // a refutation no longer shows satisfiability. A problem without equality loses nothing by this.
  if (hadEquality && _opt != Options::EqualityProxy::RSTC) {
    prb.reportIncompleteTransformation();
  }
}

void EqualityProxy::apply(UnitList*& units)
{
  apply(units, nullptr);
}

void EqualityProxy::apply(UnitList*& units, const EliminatedFunctions* eliminated)
{
  for (UnitList* cell = units; cell; cell = cell->tail()) {
    ASS(cell->head()->isClause());
    Clause* cl = static_cast<Clause*>(cell->head());
    Clause* res = apply(cl);
    // A clause without equality comes back as the same pointer, and its cell keeps it.
    if (res != cl) {
      cell->setHead(res);
    }
  }
  addAxioms(units, eliminated);
  ASS(clausesWithoutEquality(units));
}

// The options build on each other: R stops after reflexivity, RS after symmetry, and the others go
// on to transitivity. Symmetry has to be stated because a proxy is an ordinary predicate, for
// which q(a,b) and q(b,a) are different atoms.
void EqualityProxy::addLocalAxioms(UnitList*& units, unsigned sort)
{
  Stack<Literal*> lits;
  TermList x0 = TermList::makeVar(0);
  TermList x1 = TermList::makeVar(1);
  TermList x2 = TermList::makeVar(2);

  lits.push(makeProxyLiteral(true, x0, x0, sort));
  units = new UnitList(createEqProxyAxiom(lits), units);

  if (_opt == Options::EqualityProxy::R) {
    return;
  }
  lits.reset();
  lits.push(makeProxyLiteral(false, x0, x1, sort));
  lits.push(makeProxyLiteral(true, x1, x0, sort));
  units = new UnitList(createEqProxyAxiom(lits), units);

  if (_opt == Options::EqualityProxy::RS) {
    return;
  }
  lits.reset();
  lits.push(makeProxyLiteral(false, x0, x1, sort));
  lits.push(makeProxyLiteral(false, x1, x2, sort));
  lits.push(makeProxyLiteral(true, x0, x2, sort));
  units = new UnitList(createEqProxyAxiom(lits), units);
}

void EqualityProxy::addAxioms(UnitList*& units, const EliminatedFunctions* eliminated)
{
  // Congruence must precede the loop below: it can make proxies for sorts that no clause equates,
  // and these need their local axioms as well.
  if (_opt == Options::EqualityProxy::RSTC) {
    addCongruenceAxioms(units, eliminated);
  }
  size_t sortCnt = s_proxyPredicates.capacity();
  for (size_t sort = 0; sort < sortCnt; sort++) {
    // The table outlives a single call, so a sort that got its proxy for an earlier unit list
    // receives axioms here too.
    if (s_proxyPredicates[sort] != 0) {
      addLocalAxioms(units, static_cast<unsigned>(sort));
    }
  }
}

// Fills lits with one negative proxy literal per differing argument, and vars1 and vars2 with cnt
// variables each. When skipping is on, a sort without a proxy puts the same variable in both
// lists; when it is off, makeProxyLiteral makes the missing proxy. For two arguments of which only
// the first sort has a proxy q, skipping gives ~q(X0,X1) with the lists X0, X2 and X1, X2.
bool EqualityProxy::getArgumentEqualityLiterals(unsigned cnt, Stack<Literal*>& lits, Stack<TermList>& vars1,
                                                Stack<TermList>& vars2, Kernel::BaseType* symbolType,
                                                bool skipSortsWithoutEquality)
{
  lits.reset();
  vars1.reset();
  vars2.reset();
  for (unsigned i = 0; i < cnt; i++) {
    unsigned sort = symbolType->arg(i);
    TermList v1 = TermList::makeVar(2 * i);
    if (skipSortsWithoutEquality && !haveProxyPredicate(sort)) {
      vars1.push(v1);
      vars2.push(v1);
      continue;
    }
    TermList v2 = TermList::makeVar(2 * i + 1);
    lits.push(makeProxyLiteral(false, v1, v2, sort));
    vars1.push(v1);
    vars2.push(v2);
  }
  return !lits.isEmpty();
}

// Goes through the whole signature, not just the symbols that occur in the clauses. Functions come
// first because their axioms can make new proxies, and the predicate loop asks which sorts have
// one.
void EqualityProxy::addCongruenceAxioms(UnitList*& units, const EliminatedFunctions* eliminated)
{
  Stack<TermList> vars1;
  Stack<TermList> vars2;
  Stack<Literal*> lits;

  unsigned funs = env.signature->functionCount();
  for (unsigned fn = 0; fn < funs; fn++) {
    unsigned arity = env.signature->functionArity(fn);
    // A function taken out by its definition occurs in no clause, and the model
    // builder reads its value from the definition alone: an axiom naming it
    // would bring it back.
    if (arity == 0 || (eliminated && eliminated->find(fn))) {
      continue;
    }
    Kernel::BaseType* fnType = env.signature->functionSymbol(fn)->fnType();
    // With skipping off and a positive arity there is at least one premise, so the returned flag
    // needs no test.
    getArgumentEqualityLiterals(arity, lits, vars1, vars2, fnType, false);
    Term* t1 = Term::create(fn, arity, &vars1[0]);
    Term* t2 = Term::create(fn, arity, &vars2[0]);
    unsigned resultSort = static_cast<Kernel::FunctionType*>(fnType)->result();
    lits.push(makeProxyLiteral(true, TermList(t1), TermList(t2), resultSort));
    units = new UnitList(createEqProxyAxiom(lits), units);
  }

  // Counted after the function loop, so proxies made there are included and then passed over by
  // their mark. The loop itself makes none, because it skips sorts without a proxy.
  unsigned preds = env.signature->predicateCount();
  for (unsigned pred = 1; pred < preds; pred++) {
    unsigned arity = env.signature->predicateArity(pred);
    Kernel::Signature::Symbol* sym = env.signature->predicateSymbol(pred);
    // A proxy needs no congruence axiom: replacing its arguments by equal ones already follows
    // from the symmetry and transitivity that this mode adds for each proxied sort.
    if (arity == 0 || sym->equalityProxy()) {
      continue;
    }
    if (!getArgumentEqualityLiterals(arity, lits, vars1, vars2, sym->predType(), true)) {
      continue;
    }
    lits.push(Literal::create(pred, arity, false, false, &vars1[0]));
    lits.push(Literal::create(pred, arity, true, false, &vars2[0]));
    units = new UnitList(createEqProxyAxiom(lits), units);
  }
}

// Returns the clause itself when it has no equality, which the caller detects by comparing
// pointers. Otherwise it builds a clause of the same length and literal order, derived from the
// old one and the definitions of the proxies used.
Clause* EqualityProxy::apply(Clause* cl)
{
  static Stack<Literal*> resLits;
  static Stack<Unit*> defs;
  resLits.reset();
  defs.reset();

  unsigned clen = cl->length();
  for (unsigned i = 0; i < clen; i++) {
    Literal* lit = (*cl)[i];
    if (lit->isEquality()) {
      unsigned sort = Kernel::SortHelper::getEqualityArgumentSort(lit);
      Literal* proxyLit = makeProxyLiteral(lit->isPositive(), *lit->nthArgument(0), *lit->nthArgument(1), sort);
      resLits.push(proxyLit);
      unsigned proxySort = s_proxyPredicateSorts.get(proxyLit->functor());
      // One entry per replaced literal, so two equalities of one sort list the same definition
      // twice.
      defs.push(s_proxyPremises[proxySort]);
    } else {
      resLits.push(lit);
    }
  }
  if (defs.isEmpty()) {
    return cl;
  }

  Inference* inf;
  if (defs.size() == 1) {
    inf = new Kernel::Inference2(Inference::EQUALITY_PROXY_REPLACEMENT, cl, defs[0]);
  } else {
    UnitList* prems = nullptr;
    // Walking backwards while adding at the front keeps the definitions in literal order, and the
    // original clause is then put before them.
    for (size_t i = defs.size(); i > 0; i--) {
      prems = new UnitList(defs[i - 1], prems);
    }
    prems = new UnitList(cl, prems);
    inf = new Kernel::InferenceMany(Inference::EQUALITY_PROXY_REPLACEMENT, prems);
  }

  Clause* res = new (clen) Clause(clen, cl->inputType(), inf);
  res->setAge(cl->age());
  for (unsigned i = 0; i < clen; i++) {
    (*res)[i] = resLits[i];
  }
  return res;
}

Literal* EqualityProxy::apply(Literal* lit)
{
  if (!lit->isEquality()) {
    return lit;
  }
  unsigned sort = Kernel::SortHelper::getEqualityArgumentSort(lit);
  return makeProxyLiteral(lit->isPositive(), *lit->nthArgument(0), *lit->nthArgument(1), sort);
}

// The arguments keep the order they have in the equality, and the literal is created as not
// commutative, so orientation matters to the proxy.
Literal* EqualityProxy::makeProxyLiteral(bool polarity, TermList arg0, TermList arg1, unsigned sort)
{
  unsigned pred = getProxyPredicate(sort);
  TermList args[2] = {arg0, arg1};
  return Literal::create(pred, 2, polarity, false, args);
}

bool EqualityProxy::haveProxyPredicate(unsigned sort) const
{
  return s_proxyPredicates[sort] != 0;
}

// Makes the proxy on the first request for a sort and returns the same predicate from then on, so
// clauses and axioms agree on it.
unsigned EqualityProxy::getProxyPredicate(unsigned sort)
{
  if (s_proxyPredicates[sort] != 0) {
    return s_proxyPredicates[sort];
  }
  unsigned newPred = env.signature->addFreshPredicate(2, "sQ", "eqProxy");
  Kernel::Signature::Symbol* predSym = env.signature->predicateSymbol(newPred);
  unsigned argSorts[2] = {sort, sort};
  predSym->setType(Kernel::BaseType::makeType(2, argSorts, Kernel::Sorts::SORT_FORMULA));
  // addCongruenceAxioms recognises proxies by this mark.
  predSym->markEqualityProxy();

  s_proxyPredicates[sort] = newPred;
  s_proxyPredicateSorts.insert(newPred, sort);

  TermList x0 = TermList::makeVar(0);
  TermList x1 = TermList::makeVar(1);
  Formula* proxyAtom = new Kernel::AtomicFormula(Literal::create2(newPred, true, x0, x1));
  Formula* eqAtom = new Kernel::AtomicFormula(Literal::createEquality(true, x0, x1, sort));
  // The definition is the closed formula "for all X0, X1: proxy(X0,X1) iff X0 = X1". It contains
  // an equality, so adding it to the units would bring back what the transformation removes.
  Formula* defForm = Formula::quantify(new Kernel::BinaryFormula(Kernel::IFF, proxyAtom, eqAtom));
  Unit* defUnit = new Kernel::FormulaUnit(defForm, new Inference(Inference::EQUALITY_PROXY_DEFINITION), Unit::AXIOM);
  // Must be set before the predicate is returned, because clause rewriting and createEqProxyAxiom
  // read the premise for any sort whose proxy they meet.
  s_proxyPremises[sort] = defUnit;
  Kernel::InferenceStore::instance()->recordIntroducedSymbol(defUnit, false, newPred);
  return newPred;
}

// Gives the axiom the definition of each proxy in it as a premise, once per sort. For literals
// over the sorts A, B, A the backward walk takes A, then B, and passes over the second A, which
// leaves the premises B, A.
Clause* EqualityProxy::createEqProxyAxiom(const Stack<Literal*>& literals)
{
  Lib::DHSet<unsigned> sorts;
  UnitList* prems = nullptr;
  for (size_t i = literals.size(); i > 0; i--) {
    Literal* lit = literals[i - 1];
    unsigned sort;
    // The lookup fails for an ordinary predicate, such as the p literals of a congruence axiom,
    // and then sort is unset; the order of the two tests keeps it from being used.
    if (s_proxyPredicateSorts.find(lit->functor(), sort) && sorts.insert(sort)) {
      prems = new UnitList(s_proxyPremises[sort], prems);
    }
  }
  return Clause::fromStack(literals, Unit::AXIOM, new Kernel::InferenceMany(Inference::EQUALITY_PROXY_AXIOM, prems));
}

} // namespace Shell
