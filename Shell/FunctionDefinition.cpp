// Shell/FunctionDefinition.cpp
//
// Recognition of function definitions and removal of unused ones. Removal
// counts the occurrences of every function symbol in the clauses once, then
// removes definitions whose function occurs only in its own left side; each
// removal lowers the counts of the symbols of its clause, which may make
// further definitions unused, so removal cascades through a work stack.
#include "Shell/FunctionDefinition.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Color.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"
#include "Kernel/Unit.hpp"
#include "Lib/Array.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/MultiCounter.hpp"
#include "Lib/Stack.hpp"


namespace Shell {

using namespace Lib;
using namespace Kernel;

FunctionDefinition::Def* FunctionDefinition::defines(Term* lhs, Term* rhs)
{
  if (!lhs->shared() || !rhs->shared()) {
    return nullptr;
  }
  unsigned fun = lhs->functor();
  Signature::Symbol* sym = env.signature->functionSymbol(fun);
  // A numeral, of any size, means its value (or, beyond the numeral types, a
  // value this program does not know): it is never a symbol to define.
  if (sym->protectedSymbol() || sym->numeral() || sym->distinctGroups()) {
    return nullptr;
  }
  if (lhs->color() == COLOR_TRANSPARENT && rhs->color() != COLOR_TRANSPARENT) {
    return nullptr;
  }
  if (occurs(fun, *rhs)) {
    return nullptr;
  }
  if (lhs->arity() == 0) {
    // A constant is defined only by another constant (occurs() excluded itself).
    if (rhs->arity() != 0) {
      return nullptr;
    }
  } else {
    MultiCounter counter;
    for (const TermList* arg = lhs->args(); !arg->isEmpty(); arg = arg->next()) {
      if (!arg->isOrdinaryVar()) {
        return nullptr;
      }
      int v = static_cast<int>(arg->var());
      if (counter.get(v) != 0) {
        return nullptr;
      }
      counter.inc(v);
    }
    VariableIterator vit(rhs);
    while (vit.hasNext()) {
      TermList v = vit.next();
      if (!v.isOrdinaryVar() || counter.get(static_cast<int>(v.var())) == 0) {
        return nullptr;
      }
    }
  }

  Def* def = new Def();
  def->unit = nullptr;
  def->fun = fun;
  def->lhs = lhs;
  def->rhs = rhs;
  def->mark = UNTOUCHED;
  def->argOccurs = nullptr;
  return def;
}

FunctionDefinition::Def* FunctionDefinition::isFunctionDefinition(Literal* lit)
{
  if (!lit->isPositive() || !lit->isEquality() || !lit->shared()) {
    return nullptr;
  }
  TermList first = *lit->nthArgument(0);
  TermList second = *lit->nthArgument(1);
  if (first.isVar() || second.isVar()) {
    return nullptr;
  }
  Def* def = defines(first.term(), second.term());
  if (!def) {
    def = defines(second.term(), first.term());
  }
  return def;
}

FunctionDefinition::Def* FunctionDefinition::isFunctionDefinition(Clause* clause)
{
  if (clause->length() != 1) {
    return nullptr;
  }
  return isFunctionDefinition((*clause)[0]);
}

FunctionDefinition::Def* FunctionDefinition::isFunctionDefinition(FormulaUnit& unit)
{
  Formula* f = unit.formula();
  while (f->connective() == FORALL) {
    f = f->qarg();
  }
  if (f->connective() != LITERAL) {
    return nullptr;
  }
  return isFunctionDefinition(f->literal());
}

FunctionDefinition::Def* FunctionDefinition::isFunctionDefinition(Unit& unit)
{
  if (unit.isClause()) {
    return isFunctionDefinition(static_cast<Clause*>(&unit));
  }
  return isFunctionDefinition(static_cast<FormulaUnit&>(unit));
}

bool FunctionDefinition::occurs(unsigned fun, Term& t)
{
  if (t.functor() == fun) {
    return true;
  }
  NonVariableIterator it(&t);
  while (it.hasNext()) {
    if (it.next().term()->functor() == fun) {
      return true;
    }
  }
  return false;
}

void FunctionDefinition::deleteDef(Def* def)
{
  if (!def) {
    return;
  }
  if (def->argOccurs) {
    DEALLOC_KNOWN(def->argOccurs, def->lhs->arity(), "FunctionDefinition::Def::argOccurs");
  }
  delete def;
}

void FunctionDefinition::removeUnusedDefinitions(Problem& problem)
{
  if (removeUnusedDefinitions(problem.units(), &problem)) {
    problem.invalidateByRemoval();
  }
}

namespace {

/** The ordinary function symbols below the literal (special terms have none of their own). */
template<class Fn>
void forEachSubtermFunctor(Literal* lit, Fn fn)
{
  NonVariableIterator it(lit);
  while (it.hasNext()) {
    Term* t = it.next().term();
    if (!t->isSpecial()) {
      fn(t->functor());
    }
  }
}

} // namespace

bool FunctionDefinition::removeUnusedDefinitions(List<Unit*>*& units, Problem* problem)
{
  unsigned funs = env.signature->functionCount();
  // Growable, so that an index beyond the count at the start is never out of range.
  ZIArray<Def*> defs(funs);
  ZIArray<unsigned> occurrences(funs);
  Stack<Def*> found;

  // The first definition of each function leaves the list.
  List<Unit*>::filterInPlace(units, [&](Unit* u) {
    if (!u->isClause()) {
      // The step runs on clauses; a formula unit is never a definition here,
      // but its symbols are uses all the same.
      static Stack<Literal*> atoms;
      atoms.reset();
      static_cast<FormulaUnit*>(u)->formula()->collectAtoms(atoms);
      for (size_t i = 0; i < atoms.size(); i++) {
        forEachSubtermFunctor(atoms[i], [&](unsigned f) { occurrences[f]++; });
      }
      return true;
    }
    Clause* clause = static_cast<Clause*>(u);
    bool keep = true;
    if (clause->length() == 1) {
      Def* def = isFunctionDefinition((*clause)[0]);
      if (def) {
        def->unit = clause;
        if (defs[def->fun]) {
          deleteDef(def);
        } else {
          defs[def->fun] = def;
          found.push(def);
          keep = false;
        }
      }
    }
    for (unsigned i = 0; i < clause->length(); i++) {
      forEachSubtermFunctor((*clause)[i], [&](unsigned f) { occurrences[f]++; });
    }
    return keep;
  });

  Stack<Def*> work;
  for (size_t i = found.size(); i > 0; i--) {
    Def* def = found[i - 1];
    if (occurrences[def->fun] == 1) {
      work.push(def);
    }
  }
  while (!work.isEmpty()) {
    Def* def = work.pop();
    def->mark = REMOVED;
    Literal* lit = (*static_cast<Clause*>(def->unit))[0];
    forEachSubtermFunctor(lit, [&](unsigned f) {
      unsigned& count = occurrences[f];
      count--;
      if (count == 1 && defs[f]) {
        work.push(defs[f]);
      }
    });
  }

  bool removed = false;
  for (size_t i = found.size(); i > 0; i--) {
    Def* def = found[i - 1];
    if (def->mark == REMOVED) {
      if (problem) {
        problem->addEliminatedFunction(def->fun, (*static_cast<Clause*>(def->unit))[0]);
      }
      removed = true;
    } else {
      units = List<Unit*>::push(def->unit, units);
    }
    deleteDef(def);
  }
  return removed;
}

} // namespace Shell
