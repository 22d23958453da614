// Saturation/ClauseContainer.hpp
//
// The base of the saturation loop's clause containers: three events that fire
// when a clause enters the container, leaves it other than by selection, and is
// selected from it. Indexes follow a container through the first two; the loop
// and observers subscribe to the third. Containers never own their clauses.
#ifndef SATURATION_CLAUSECONTAINER_HPP
#define SATURATION_CLAUSECONTAINER_HPP

#include "Lib/Event.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"

namespace Saturation {

class ClauseContainer
{
public:
  ClauseContainer() = default;
  /** The events are destroyed in reverse order: selected, removed, added. */
  virtual ~ClauseContainer() = default;
  ClauseContainer(const ClauseContainer&) = delete;
  ClauseContainer& operator=(const ClauseContainer&) = delete;

  virtual void add(Kernel::Clause* c) = 0;
  void addClauses(Lib::VirtualIterator<Kernel::Clause*> cit)
  {
    while (cit.hasNext()) {
      add(cit.next());
    }
  }

  Lib::SingleParamEvent<Kernel::Clause*> clauseAddedEvent;
  Lib::SingleParamEvent<Kernel::Clause*> clauseRemovedEvent;
  Lib::SingleParamEvent<Kernel::Clause*> clauseSelectedEvent;
};

} // namespace Saturation

#endif // SATURATION_CLAUSECONTAINER_HPP
