// Saturation/ClauseContainer.cpp
//
// The random-access container base with its limits subscription, the active
// container with its limit pass over the generating literal index, and the
// last-in-first-out unprocessed container.
#include "Saturation/ClauseContainer.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"

#include "Indexing/IndexManager.hpp"
#include "Indexing/LiteralIndexingStructure.hpp"

#include "Shell/Statistics.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

namespace Saturation {

using Kernel::Clause;

// ---- RandomAccessClauseContainer ----

RandomAccessClauseContainer::~RandomAccessClauseContainer()
{
  if (_limitChangeSData) {
    _limitChangeSData->unsubscribe();
  }
}

void RandomAccessClauseContainer::attach(SaturationAlgorithm* salg)
{
  ASS(salg);
  if (_limitChangeSData) {
    _limitChangeSData->unsubscribe();
  }
  _salg = salg;
  _limitChangeSData = salg->getLimits()->changedEvent.subscribe(this, &RandomAccessClauseContainer::onLimitsUpdated);
}

void RandomAccessClauseContainer::detach()
{
  if (_limitChangeSData) {
    _limitChangeSData->unsubscribe();
    _limitChangeSData = Lib::SubscriptionData();
  }
  _salg = nullptr;
}

void RandomAccessClauseContainer::onLimitsUpdated(LimitsChangeType) {}

unsigned RandomAccessClauseContainer::weightWithoutHeaviest(Clause* cl, unsigned n)
{
  unsigned heaviest = 0;
  for (unsigned i = 0; i < n; i++) {
    unsigned w = (*cl)[i]->weight();
    if (w > heaviest) {
      heaviest = w;
    }
  }
  return cl->weight() - heaviest;
}

void RandomAccessClauseContainer::discard(Clause* c)
{
  Lib::env.statistics->discardedNonRedundantClauses++;
  remove(c);
}

void PassiveClauseContainer::updateLimits(long long) {}

// ---- ActiveClauseContainer ----

void ActiveClauseContainer::add(Clause* c)
{
  _size++;
  if (c->inActive()) {
    return;
  }
  clauseAddedEvent.fire(c);
  c->setInActive(true);
}

void ActiveClauseContainer::remove(Clause* c)
{
  ASS_G(_size, 0u);
  _size--;
  // The flag is cleared before the event: a handler may free a clause that no
  // reference holds (a set-of-support clause) once its store is reset.
  c->setInActive(false);
  clauseRemovedEvent.fire(c);
}

void ActiveClauseContainer::onLimitsUpdated(LimitsChangeType change)
{
  if (change == LIMITS_LOOSENED || !_salg) {
    return;
  }
  Limits* limits = _salg->getLimits();
  if (limits->ageLimit() == Limits::NO_LIMIT || limits->weightLimit() == Limits::NO_LIMIT) {
    return;
  }
  // Without an index manager (max_weight sets the limits in the loop's
  // constructor) there are no active clauses to look at.
  Indexing::IndexManager* imgr = _salg->getIndexManager();
  Indexing::LiteralIndexingStructure* gli = imgr ? imgr->getGeneratingLiteralIndexingStructure() : nullptr;
  if (!gli) {
    return;
  }
  const unsigned ageLimit = static_cast<unsigned>(limits->ageLimit());
  const unsigned weightLimit = static_cast<unsigned>(limits->weightLimit());

  static Lib::Stack<Clause*> toRemove(64);
  static Lib::DHSet<Clause*, Lib::PtrIdentityHash, Lib::Hash> checked;
  toRemove.reset();
  checked.reset();

  Indexing::SLQueryResultIterator rit = gli->getAll();
  while (rit.hasNext()) {
    Clause* cl = rit.next().clause;
    if (cl->age() < ageLimit || !checked.insert(cl)) {
      continue;
    }
    if (cl->age() > ageLimit) {
      if (cl->getEffectiveWeight(_opt) > static_cast<float>(weightLimit)) {
        toRemove.push(cl);
      }
      continue;
    }
    if (weightWithoutHeaviest(cl, cl->numSelected()) >= weightLimit) {
      toRemove.push(cl);
    }
  }
  while (!toRemove.isEmpty()) {
    discard(toRemove.pop());
  }
}

// ---- UnprocessedClauseContainer ----

UnprocessedClauseContainer::~UnprocessedClauseContainer()
{
  while (!_data.isEmpty()) {
    _data.popBack()->setStore(Clause::NONE);
  }
}

void UnprocessedClauseContainer::add(Clause* c)
{
  _data.pushBack(c);
  clauseAddedEvent.fire(c);
}

Clause* UnprocessedClauseContainer::pop()
{
  ASS(!_data.isEmpty());
  Clause* c = _data.popBack();
  clauseSelectedEvent.fire(c);
  return c;
}

} // namespace Saturation
