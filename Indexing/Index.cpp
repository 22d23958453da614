// Indexing/Index.cpp
//
// Subscription of an index to its container's events.
#include "Indexing/Index.hpp"

#include "Lib/Exception.hpp"

#include "Saturation/ClauseContainer.hpp"

namespace Indexing {

using namespace Lib;

// Ties an index to one container by two event subscriptions that lead to handleClause.
// Unsubscribing here keeps events from reaching a destroyed index. Both subscriptions are made
// together in attachContainer, so testing the first covers both.
Index::~Index()
{
  if (_addedSD) {
    _addedSD->unsubscribe();
    _removedSD->unsubscribe();
  }
}

void Index::attachContainer(Saturation::ClauseContainer* cc)
{
  _addedSD = cc->clauseAddedEvent.subscribe(this, &Index::onAddedToContainer);
  _removedSD = cc->clauseRemovedEvent.subscribe(this, &Index::onRemovedFromContainer);
}

void Index::handleClause(Kernel::Clause*, bool) {}

VirtualIterator<ClauseSResQueryResult> ClauseSubsumptionIndex::getSubsumingOrSResolvingClauses(Kernel::Clause*, bool)
{
  throw NotImplementedException("Indexing/Index", 135);
}

} // namespace Indexing
