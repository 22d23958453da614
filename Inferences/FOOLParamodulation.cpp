// Inferences/FOOLParamodulation.cpp
//
// The search walks each selected literal's non-variable proper subterms in
// pre-order, the last argument first. A positive equality with $$false as one
// side is the form this rule adds, so it is skipped and not split again.
#include "Inferences/FOOLParamodulation.hpp"

#include "Lib/Iterators.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/EqHelper.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"

namespace Inferences {

using namespace Kernel;

namespace {

bool isFoolConstant(TermList t, unsigned functor)
{
  return t.isTerm() && t.term()->functor() == functor;
}

/** The first boolean non-variable proper subterm of @b lit other than $$true and $$false; empty when none. */
TermList booleanSubterm(Literal* lit)
{
  NonVariableIterator it(lit);
  while (it.hasNext()) {
    TermList t = it.next();
    unsigned f = t.term()->functor();
    if (f == Signature::FOOL_FALSE || f == Signature::FOOL_TRUE) {
      continue;
    }
    if (SortHelper::getResultSort(t.term()) == Sorts::SORT_BOOLEAN) {
      return t;
    }
  }
  return TermList::makeEmpty();
}

} // namespace

ClauseIterator FOOLParamodulation::generateClauses(Clause* premise)
{
  static TermList troo(Term::create(Signature::FOOL_TRUE, 0, nullptr));
  static TermList fols(Term::create(Signature::FOOL_FALSE, 0, nullptr));

  TermList sub = TermList::makeEmpty();
  unsigned pos = 0;
  for (unsigned i = 0; i < premise->numSelected(); i++) {
    Literal* lit = (*premise)[i];
    if (lit->isEquality() && lit->isPositive() &&
        (isFoolConstant(*lit->nthArgument(0), Signature::FOOL_FALSE) ||
         isFoolConstant(*lit->nthArgument(1), Signature::FOOL_FALSE))) {
      continue;
    }
    sub = booleanSubterm(lit);
    if (!sub.isEmpty()) {
      pos = i;
      break;
    }
  }
  if (sub.isEmpty()) {
    return ClauseIterator::getEmpty();
  }

  unsigned len = premise->length();
  Inference* inf = new Inference1(Inference::FOOL_PARAMODULATION, premise);
  Clause* res = new (len + 1) Clause(len + 1, premise->inputType(), inf);
  for (unsigned i = 0; i < len; i++) {
    Literal* lit = (*premise)[i];
    (*res)[i] = i == pos ? EqHelper::replace(lit, sub, troo) : lit;
  }
  (*res)[len] = Literal::createEquality(true, sub, fols, Sorts::SORT_BOOLEAN);
  res->setAge(premise->age() + 1);
  return Lib::getVirtualIterator(Lib::SingletonIterator<Clause*>(res));
}

} // namespace Inferences
