// Inferences/DistinctEqualitySimplifier.cpp
//
// A first scan finds out whether anything applies, so unaffected clauses cost
// no allocation; the rewriting pass then collects the kept literals and the
// premises on static stacks. A unit disequality of two members is never
// deleted: a model claimed from the saturated set must know they differ.
#include "Inferences/DistinctEqualitySimplifier.hpp"

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"

namespace Inferences {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::InferenceMany;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;

namespace {

bool isDistinctEquality(Literal* lit, unsigned& group)
{
  return lit->isEquality() && DistinctEqualitySimplifier::mustBeDistinct(*lit->nthArgument(0), *lit->nthArgument(1), group);
}

} // namespace

bool DistinctEqualitySimplifier::mustBeDistinct(TermList t1, TermList t2, unsigned& group)
{
  if (!t1.isTerm() || !t2.isTerm() || t1.term()->arity() != 0 || t2.term()->arity() != 0 || t1 == t2) {
    return false;
  }
  Lib::List<unsigned>* groups1 = Lib::env.signature->functionSymbol(t1.term()->functor())->distinctGroups();
  Lib::List<unsigned>* groups2 = Lib::env.signature->functionSymbol(t2.term()->functor())->distinctGroups();
  if (!groups1 || !groups2) {
    return false;
  }
  for (Lib::List<unsigned>* g1 = groups1; g1; g1 = g1->tail()) {
    for (Lib::List<unsigned>* g2 = groups2; g2; g2 = g2->tail()) {
      if (g1->head() == g2->head()) {
        group = g1->head();
        return true;
      }
    }
  }
  return false;
}

bool DistinctEqualitySimplifier::mustBeDistinct(TermList t1, TermList t2)
{
  unsigned group;
  return mustBeDistinct(t1, t2, group);
}

bool DistinctEqualitySimplifier::canSimplify(Clause* cl)
{
  unsigned n = cl->length();
  for (unsigned i = 0; i < n; i++) {
    unsigned group;
    if (isDistinctEquality((*cl)[i], group)) {
      return true;
    }
  }
  return false;
}

Clause* DistinctEqualitySimplifier::simplify(Clause* cl)
{
  if (!canSimplify(cl)) {
    return cl;
  }

  static Lib::Stack<Literal*> lits;
  static Lib::Stack<Unit*> prems;
  lits.reset();
  prems.reset();

  unsigned n = cl->length();
  for (unsigned i = 0; i < n; i++) {
    Literal* lit = (*cl)[i];
    unsigned group;
    if (isDistinctEquality(lit, group)) {
      if (lit->isNegative()) {
        // A longer clause is subsumed by the unit; the unit itself may be the
        // only clause that says its two constants differ (the expansion of
        // the group made it), so it is kept.
        return n == 1 ? cl : nullptr;
      }
      Unit* premise = Lib::env.signature->getDistinctGroupPremise(group);
      if (premise) {
        prems.push(premise);
      }
    } else {
      lits.push(lit);
    }
  }
  prems.push(cl);

  // The premise list holds the stack bottom first.
  Lib::List<Unit*>* premList = nullptr;
  for (size_t i = prems.size(); i > 0; i--) {
    premList = Lib::List<Unit*>::push(prems[i - 1], premList);
  }
  return Clause::fromStack(lits, cl->inputType(), new InferenceMany(Inference::DISTINCT_EQUALITY_REMOVAL, premList));
}

} // namespace Inferences
