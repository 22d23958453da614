// Saturation/Otter.cpp
//
// The simplifying set's events: a clause joins it when it enters the passive
// container or the active container as a set-of-support clause, and leaves it
// when it leaves either container other than by selection or when its
// activation is refused.
#include "Saturation/Otter.hpp"

#include "Kernel/Clause.hpp"

namespace Saturation {

using Kernel::Clause;

void Otter::handleUnsuccessfulActivation(Clause* cl)
{
  _simplCont.clauseRemovedEvent.fire(cl);
  cl->setStore(Clause::NONE);
}

void Otter::onSOSClauseAdded(Clause* cl)
{
  _simplCont.add(cl);
}

void Otter::onActiveRemoved(Clause* cl)
{
  if (cl->store() == Clause::ACTIVE) {
    _simplCont.clauseRemovedEvent.fire(cl);
  }
  SaturationAlgorithm::onActiveRemoved(cl);
}

void Otter::onPassiveAdded(Clause* cl)
{
  SaturationAlgorithm::onPassiveAdded(cl);
  if (cl->store() == Clause::PASSIVE) {
    _simplCont.add(cl);
  }
}

void Otter::onPassiveRemoved(Clause* cl)
{
  if (cl->store() == Clause::PASSIVE) {
    _simplCont.clauseRemovedEvent.fire(cl);
  }
  SaturationAlgorithm::onPassiveRemoved(cl);
}

void Otter::onClauseRetained(Clause* cl)
{
  backwardSimplify(cl);
}

} // namespace Saturation
