// Shell/InequalitySplitting.cpp
//
// A clause is first scanned for a splittable literal without allocating; only
// then is the new clause assembled, in a work array kept across calls.
#include "Shell/InequalitySplitting.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;
using Lib::env;

typedef Lib::List<Unit*> UnitList;

InequalitySplitting::InequalitySplitting(const Options& opt)
  : _splittingTreshold(static_cast<unsigned>(opt.inequalitySplitting()))
{
}

// The problem is invalidated only when a clause was really replaced, so an unchanged problem keeps
// what is known about it.
void InequalitySplitting::perform(Kernel::Problem& prb)
{
  if (perform(prb.units())) {
    prb.invalidateByRemoval();
  }
}

bool InequalitySplitting::perform(UnitList*& units)
{
  bool modified = false;
  UnitList* prev = nullptr;
  UnitList* last = nullptr;
  // Replacement clauses are written into the existing cells, so the order of the units holds. Two
  // trailing pointers leave last at the final cell and prev at the one before it, or null when the
  // list has a single cell.
  for (UnitList* cell = units; cell; cell = cell->tail()) {
    ASS(cell->head()->isClause());
    Clause* cl = static_cast<Clause*>(cell->head());
    Clause* res = trySplitClause(cl);
    if (res != cl) {
      cell->setHead(res);
      modified = true;
    }
    prev = last;
    last = cell;
  }
  if (!last) {
    return modified;
  }
  // The name clauses go just before the last cell, the last made first.
  UnitList* chain = last;
  // With units A, B and name clauses D1, D2 made in that order, the list becomes A, D2, D1, B.
  for (unsigned i = 0; i < _predDefs.size(); i++) {
    chain = new UnitList(_predDefs[i], chain);
  }
  // The pending clauses now stand in the list, and a later call must not insert them a second
  // time.
  _predDefs.reset();
  if (prev) {
    prev->setTail(chain);
  } else {
    units = chain;
  }
  return modified;
}

// The caller detects a change by comparing pointers, so an unsplit clause has to come back as the
// same object. A new clause has the same length, with each split literal replaced at its own
// position. The name clauses stay in _predDefs until perform links them in.
Clause* InequalitySplitting::trySplitClause(Clause* cl)
{
  unsigned clen = cl->length();
  unsigned firstSplittable = 0;
  while (firstSplittable < clen && !isSplittable((*cl)[firstSplittable])) {
    firstSplittable++;
  }
  if (firstSplittable == clen) {
    return cl;
  }

  static Lib::DArray<Literal*> resLits(8);
  resLits.ensure(clen);

  Unit::InputType inpType = cl->inputType();
  UnitList* premises = nullptr;

  for (unsigned i = 0; i < firstSplittable; i++) {
    resLits[i] = (*cl)[i];
  }
  for (unsigned i = firstSplittable; i < clen; i++) {
    Literal* lit = (*cl)[i];
    // The first splittable literal was already tested by the scan above, so it is not tested
    // again.
    if (i == firstSplittable || isSplittable(lit)) {
      Clause* prem;
      resLits[i] = splitLiteral(lit, inpType, prem);
      premises = new UnitList(prem, premises);
      if (env.clausePriorities) {
        env.clausePriorities->insert(prem, cl->getPriority());
      }
    } else {
      resLits[i] = lit;
    }
  }
  // The original clause is pushed last and so heads the premise list, followed by the name clauses
  // with the last made first.
  premises = new UnitList(cl, premises);

  Inference* inf = new Kernel::InferenceMany(Inference::INEQUALITY_SPLITTING, premises);
  Clause* res = new (clen) Clause(clen, inpType, inf);
  res->setAge(cl->age());
  for (unsigned i = 0; i < clen; i++) {
    (*res)[i] = resLits[i];
    // Every splittable literal was split, and a name literal is no equality.
    ASS(!isSplittable((*res)[i]));
  }
  return res;
}

// The fresh predicate p can be read as "differs from t": f(X) != g(a,b) gives p(f(X)) here and the
// unit ~p(g(a,b)), which clash when the two sides are equal. The literal must satisfy
// isSplittable, because the else branch takes argument 1 as the ground side without testing it.
Literal* InequalitySplitting::splitLiteral(Literal* lit, Unit::InputType inpType, Clause*& prem)
{
  unsigned fun = env.signature->addNamePredicate(1);
  Kernel::Signature::Symbol* predSym = env.signature->predicateSymbol(fun);
  // The predicate takes the sort of the equality's arguments, so it is well sorted for both sides.
  predSym->setType(Kernel::BaseType::makeType1(Kernel::SortHelper::getEqualityArgumentSort(lit),
                                               Kernel::Sorts::SORT_FORMULA));

  TermList t; // the named ground side
  TermList s; // the side that stays
  // When both sides qualify, argument 0 is named and argument 1 stays, however heavy it is.
  if (isSplittableEqualitySide(*lit->nthArgument(0))) {
    t = *lit->nthArgument(0);
    s = *lit->nthArgument(1);
  } else {
    t = *lit->nthArgument(1);
    s = *lit->nthArgument(0);
  }

  // The name now stands for t in the split clause, so it takes over the term's colour and skip
  // mark; otherwise p(s) would no longer show them.
  if (env.colorsInUse) {
    Kernel::Color color = t.term()->color();
    if (color != Kernel::COLOR_TRANSPARENT) {
      predSym->addColor(color);
    }
    if (t.term()->skip()) {
      predSym->markSkip();
    }
  }

  Literal* nameLit = makeNameLiteral(fun, t, false);
  Inference* inf = new Inference(Inference::INEQUALITY_SPLITTING_NAME_INTRODUCTION);
  Clause* defCl = new (1) Clause(1, inpType, inf);
  (*defCl)[0] = nameLit;
  _predDefs.push(defCl);

  Kernel::InferenceStore::instance()->recordIntroducedSymbol(defCl, false, fun);

  prem = defCl;
  env.statistics->splitInequalities++;

  return makeNameLiteral(fun, s, true);
}

bool InequalitySplitting::isSplittable(Literal* lit)
{
  return lit->isEquality() && lit->isNegative() &&
         (isSplittableEqualitySide(*lit->nthArgument(0)) || isSplittableEqualitySide(*lit->nthArgument(1)));
}

bool InequalitySplitting::isSplittableEqualitySide(TermList t)
{
  // Being a term is tested first, as a variable has no term to ask. A weight equal to the
  // threshold is enough.
  return t.isTerm() && t.term()->ground() && t.term()->weight() >= _splittingTreshold;
}

Literal* InequalitySplitting::makeNameLiteral(unsigned predNum, TermList arg, bool polarity)
{
  // With arity 1 the address of the parameter serves as the argument array.
  return Literal::create(predNum, 1, polarity, false, &arg);
}

} // namespace Shell
