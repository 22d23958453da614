// Saturation/ConsequenceFinder.cpp
//
// Per claim predicate the finder keeps the set of simplifying-container
// clauses that mention it, so that the passive ones can be removed once the
// claim is found to be a consequence. A redundant claim's set is left alone
// by the container events until the next pass end drops it whole.
#include "Saturation/ConsequenceFinder.hpp"

#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"

#include "Saturation/ClauseContainer.hpp"
#include "Saturation/SaturationAlgorithm.hpp"

namespace Saturation {

using Kernel::Clause;
using Kernel::Literal;
using Lib::env;
using Lib::TimeCounter;
using Lib::TimeCounterUnit;

ConsequenceFinder::ConsequenceFinder()
    : _salg(nullptr), _predClauses(31), _redundant(31), _td(true)
{
}

ConsequenceFinder::~ConsequenceFinder()
{
  // A subscription exists only after init has run. Ending it here keeps the container from calling
  // handlers of a destroyed finder.
  if (_sdInsertion) {
    _sdInsertion->unsubscribe();
  }
  if (_sdRemoval) {
    _sdRemoval->unsubscribe();
  }
  // Predicates that were never indexed have a null entry, which delete accepts.
  for (size_t i = 0; i < _predClauses.capacity(); i++) {
    delete _predClauses[i];
  }
}

// Indexing starts with the events that follow this call, so clauses already in the container are
// not picked up.
void ConsequenceFinder::init(SaturationAlgorithm* sa)
{
  _salg = sa;
  ClauseContainer* cont = sa->getSimplifyingClauseContainer();
  _sdInsertion = cont->clauseAddedEvent.subscribe(this, &ConsequenceFinder::onClauseInserted);
  _sdRemoval = cont->clauseRemovedEvent.subscribe(this, &ConsequenceFinder::onClauseRemoved);
}

void ConsequenceFinder::onClauseInserted(Clause* cl)
{
  TimeCounter tc(TimeCounterUnit::CONSEQUENCE_FINDING);
  indexLiterals(cl, true);
}

void ConsequenceFinder::onClauseRemoved(Clause* cl)
{
  TimeCounter tc(TimeCounterUnit::CONSEQUENCE_FINDING);
  indexLiterals(cl, false);
}

void ConsequenceFinder::indexLiterals(Clause* cl, bool adding)
{
  for (unsigned i = 0; i < cl->length(); i++) {
    unsigned pred = (*cl)[i]->functor();
    // Once a claim is redundant, additions and removals both skip its set, so that set may still
    // list clauses that have since left the container.
    if (env.signature->predicateSymbol(pred)->claimName() && !_redundant[pred]) {
      indexClause(pred, cl, adding);
    }
  }
}

void ConsequenceFinder::indexClause(unsigned pred, Clause* cl, bool adding)
{
  // The reference is to the array slot itself, so a list created below is stored there.
  ClauseSkipList*& set = _predClauses[pred];
  if (adding) {
    if (!set) {
      set = new ClauseSkipList();
    }
    // A clause is inserted once per occurrence of the claim, and its removal takes out one entry
    // per occurrence, so the two balance: p | p gives two inserts and later two removes.
    set->insert(cl);
  } else if (set && set->findOrCreate(cl, false)) {
    set->remove(cl);
  }
}

void ConsequenceFinder::onNewPropositionalClause(Clause* cl)
{
  TimeCounter tc(TimeCounterUnit::CONSEQUENCE_FINDING);

  Clause* dlr = _dlr.simplify(cl);
  if (dlr != cl) {
    // cl repeats a literal: its pure form comes again as a clause of its own.
    dlr->destroyIfUnnecessary();
    return;
  }
  if (!cl->noSplits()) {
    return;
  }
  // A tautology such as p | ~p has exactly one positive literal and would otherwise be reported as
  // showing p.
  if (!_td.simplify(cl)) {
    return;
  }

  Literal* positive = nullptr;
  bool severalPositive = false;
  for (unsigned i = 0; i < cl->length(); i++) {
    Literal* lit = (*cl)[i];
    if (!env.signature->predicateSymbol(lit->functor())->claimName()) {
      return;
    }
    if (lit->isPositive()) {
      if (positive) {
        severalPositive = true;
      } else {
        positive = lit;
      }
    }
  }

  {
    // The inner block ends this output section before the next one is opened below.
    Lib::OutputSection section;
    env.out() << "Pure cf clause: " << cl->toNiceString() << std::endl;
  }

  // For example, a | ~b | ~c shows that a follows from b and c, while a | b and ~a | ~b single out
  // no claim.
  if (!positive || severalPositive) {
    return;
  }
  unsigned pred = positive->functor();
  if (_redundant[pred]) {
    return;
  }
  // The flag takes effect at once and lets each claim be reported and queued only once; its
  // clauses wait for onAllProcessed.
  _redundant[pred] = true;
  _newRedundantPreds.push(pred);

  Lib::OutputSection section;
  env.out() << "Consequence found: " << env.signature->predicateName(pred) << std::endl;
}

void ConsequenceFinder::onAllProcessed()
{
  TimeCounter tc(TimeCounterUnit::CONSEQUENCE_FINDING);

  while (!_newRedundantPreds.isEmpty()) {
    unsigned pred = _newRedundantPreds.pop();
    ClauseSkipList* set = _predClauses[pred];
    if (!set) {
      continue;
    }
    // Removing a clause can fire the event that leads back to onClauseRemoved. The redundant flag
    // and this cleared slot keep that call away from the set being emptied.
    _predClauses[pred] = nullptr;
    while (!set->isEmpty()) {
      Clause* cl = set->pop();
      // Clauses in any other store are only dropped from the set, not removed from their
      // container.
      if (cl->store() == Clause::PASSIVE) {
        _salg->removeActiveOrPassiveClause(cl);
      }
    }
    delete set;
  }
}

bool ConsequenceFinder::isRedundant(Clause* cl)
{
  for (unsigned i = 0; i < cl->length(); i++) {
    unsigned pred = (*cl)[i]->functor();
    if (env.signature->predicateSymbol(pred)->claimName() && _redundant[pred]) {
      return true;
    }
  }
  return false;
}

} // namespace Saturation
