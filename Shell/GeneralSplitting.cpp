// Shell/GeneralSplitting.cpp
//
// The variable graph of a clause is built in small hash containers local to a
// split; clauses of at most one literal are turned away before anything is
// allocated, and the naming literal's argument stacks are reused across splits.
#include "Shell/GeneralSplitting.hpp"

#include <utility>

#include "Lib/DHMap.hpp"
#include "Lib/DHMultiset.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;
using Lib::Stack;
using Lib::env;

typedef Lib::List<Unit*> UnitList;
typedef std::pair<unsigned, unsigned> VarPair;

void GeneralSplitting::apply(Kernel::Problem& prb)
{
  if (apply(prb.units())) {
    prb.invalidateProperty();
  }
}

bool GeneralSplitting::apply(UnitList*& units)
{
  UnitList* res = nullptr;
  // Each unit is cast to a clause unchecked, so the list must hold clauses only. A split clause
  // leaves the list while its parts gather in res, so the filter never visits parts it has just
  // produced.
  bool modified = UnitList::filterInPlace(units, [&](Unit* u) { return !splitFully(static_cast<Clause*>(u), res); });
  units = UnitList::concat(res, units);
  return modified;
}

bool GeneralSplitting::apply(Lib::List<Clause*>*& clauses)
{
  typedef Lib::List<Clause*> ClauseList;
  UnitList* res = nullptr;
  bool modified = ClauseList::filterInPlace(clauses, [&](Clause* cl) { return !splitFully(cl, res); });
  while (res) {
    clauses = new ClauseList(static_cast<Clause*>(UnitList::pop(res)), clauses);
  }
  return modified;
}

// The loop ends because each remainder lacks the variable just split on and gains only a literal
// over variables it already had, so its variable count falls every round. cl is a local pointer
// that apply moves on to the newest remainder; only the last one is added, as earlier ones were
// replaced by their own parts.
bool GeneralSplitting::splitFully(Clause* cl, UnitList*& acc)
{
  bool split = false;
  while (apply(cl, acc)) {
    split = true;
  }
  if (split) {
    acc = new UnitList(cl, acc);
  }
  return split;
}

// A false result leaves cl, acc and the signature untouched, since these change only after a split
// variable is found.
bool GeneralSplitting::apply(Clause*& cl, UnitList*& acc)
{
  unsigned clen = cl->length();
  if (clen <= 1) {
    return false;
  }

  Lib::Set<unsigned> vars;
  Lib::DHMultiset<VarPair> edges;
  Lib::DHMultiset<unsigned> degrees;
  Stack<unsigned> litVarStack;

  Kernel::VariableIterator vit;
  for (unsigned i = 0; i < clen; i++) {
    Literal* lit = (*cl)[i];
    Lib::Set<unsigned> litVars;
    vit.reset(lit);
    while (vit.hasNext()) {
      TermList v = vit.next();
      if (v.isOrdinaryVar()) {
        litVars.insert(v.var());
        vars.insert(v.var());
      }
    }
    litVarStack.reset();
    Lib::Set<unsigned>::Iterator lvit(litVars);
    while (lvit.hasNext()) {
      litVarStack.push(lvit.next());
    }
    for (unsigned a = 0; a < litVarStack.size(); a++) {
      for (unsigned b = a + 1; b < litVarStack.size(); b++) {
        unsigned v = litVarStack[a];
        unsigned w = litVarStack[b];
        // The smaller variable goes first, so 7 and 3 are stored as (3,7) in whichever order the
        // set yields them; the neighbour lookup below orders its pair the same way.
        VarPair edge(std::min(v, w), std::max(v, w));
        bool isNew = !edges.find(edge);
        edges.insert(edge);
        // Two variables may meet in several literals. Counting only new edges makes a degree the
        // number of distinct neighbours.
        if (isNew) {
          degrees.insert(v);
          degrees.insert(w);
        }
      }
    }
  }

  unsigned varCnt = static_cast<unsigned>(vars.size());
  if (varCnt <= 1) {
    return false;
  }

  // The first variable of smallest degree, provided it misses some neighbour.
  unsigned minDeg = varCnt - 1;
  unsigned splitVar = 0;
  bool found = false;
  Lib::Set<unsigned>::Iterator vsit(vars);
  while (vsit.hasNext()) {
    unsigned v = vsit.next();
    unsigned deg = degrees.multiplicity(v);
    // Starting from varCnt - 1, the strict test passes over a variable joined to all others. For
    // p(X,Y) | q(Y,Z) the start is 2 and the degrees are X 1, Y 2, Z 1, so X or Z is taken,
    // whichever comes first.
    if (deg < minDeg) {
      minDeg = deg;
      splitVar = v;
      found = true;
    }
  }
  if (!found) {
    return false;
  }

  Stack<Literal*> comp;
  Stack<Literal*> rem;
  unsigned compColor = Kernel::COLOR_TRANSPARENT;
  unsigned remColor = Kernel::COLOR_TRANSPARENT;
  TermList splitVarTerm = TermList::makeVar(splitVar);
  for (unsigned i = 0; i < clen; i++) {
    Literal* lit = (*cl)[i];
    // Some variable is no neighbour of splitVar, so a literal holding it lands in rem, which is
    // therefore not empty. Ground literals go there too.
    if (lit->containsSubterm(splitVarTerm)) {
      comp.push(lit);
      compColor |= lit->color();
    } else {
      rem.push(lit);
      remColor |= lit->color();
    }
  }

  static Stack<TermList> args;
  static Stack<unsigned> argSorts;
  args.reset();
  argSorts.reset();

  Lib::DHMap<unsigned, unsigned> varSorts;
  for (unsigned i = 0; i < clen; i++) {
    Kernel::SortHelper::collectVariableSorts((*cl)[i], varSorts);
  }

  Lib::DHMultiset<unsigned>::Iterator dit(degrees);
  while (dit.hasNext()) {
    unsigned w = dit.next();
    if (w == splitVar) {
      continue;
    }
    // Neighbours are the only variables both parts can share. Splitting p(X,Y) | q(Y,Z) on X gives
    // p(X,Y) | n(Y) and q(Y,Z) | ~n(Y), with n the fresh predicate.
    if (edges.find(VarPair(std::min(splitVar, w), std::max(splitVar, w)))) {
      args.push(TermList::makeVar(w));
      argSorts.push(varSorts.get(w));
    }
  }

  // Zero when splitVar has no neighbour, as in p(X) | q(Y). The name then takes no arguments, and
  // null is passed because an empty stack has no first element to point to.
  unsigned arity = static_cast<unsigned>(args.size());
  unsigned namingPred = env.signature->addNamePredicate(arity);
  Kernel::Signature::Symbol* predSym = env.signature->predicateSymbol(namingPred);
  predSym->setType(
      Kernel::BaseType::makeType(arity, arity ? &argSorts[0] : nullptr, Kernel::Sorts::SORT_FORMULA));

  // The name occurs in both parts, so it is coloured only when both are; otherwise it would bring
  // a colour into a transparent part.
  if (compColor != Kernel::COLOR_TRANSPARENT && remColor != Kernel::COLOR_TRANSPARENT) {
    predSym->addColor(static_cast<Kernel::Color>(compColor));
  }
  if (env.colorsInUse && cl->skip()) {
    predSym->markSkip();
  }

  const TermList* argArray = arity ? &args[0] : nullptr;
  Literal* pLit = Literal::create(namingPred, arity, true, false, argArray);
  comp.push(pLit);
  rem.push(Literal::create(namingPred, arity, false, false, argArray));

  Clause* compCl =
      Clause::fromStack(comp, cl->inputType(), new Inference(Inference::GENERAL_SPLITTING_COMPONENT_INTRODUCTION));
  compCl->setAge(cl->age());
  acc = new UnitList(compCl, acc);
  Kernel::InferenceStore::instance()->recordSplittingNameLiteral(compCl, pLit);
  if (env.clausePriorities) {
    env.clausePriorities->insert(compCl, cl->getPriority());
  }

  // The component must exist first, because this inference takes it as a premise beside the clause
  // being split.
  Clause* remCl =
      Clause::fromStack(rem, cl->inputType(), new Kernel::Inference2(Inference::GENERAL_SPLITTING, cl, compCl));
  remCl->setAge(cl->age());
  cl = remCl;
  return true;
}

} // namespace Shell
