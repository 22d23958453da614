// Saturation/Discount.cpp
//
// The given clause meets the active clauses once more before it is activated.
#include "Saturation/Discount.hpp"

#include "Kernel/Clause.hpp"

#include "Saturation/ClauseContainer.hpp"

namespace Saturation {

ClauseContainer* Discount::getSimplifyingClauseContainer()
{
  return _active;
}

bool Discount::handleClauseBeforeActivation(Kernel::Clause* cl)
{
  if (!forwardSimplify(cl)) {
    cl->setStore(Kernel::Clause::NONE);
    return false;
  }
  backwardSimplify(cl);
  return true;
}

} // namespace Saturation
