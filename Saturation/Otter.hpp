// Saturation/Otter.hpp
//
// The Otter variant of the given-clause loop: passive and active clauses both
// simplify, and every clause retained by forward simplification
// backward-simplifies the kept clauses before it enters the passive container.
// The simplifying indexes follow a container that holds nothing and only
// fires the events of the union of the passive and the active set; a given
// clause moves from passive to active without an event and so stays in it.
#ifndef SATURATION_OTTER_HPP
#define SATURATION_OTTER_HPP

#include "Saturation/ClauseContainer.hpp"
#include "Saturation/SaturationAlgorithm.hpp"

namespace Saturation {

class Otter : public SaturationAlgorithm
{
public:
  USE_ALLOCATOR(Otter);

  Otter(Kernel::Problem& prb, const Shell::Options& opt) : SaturationAlgorithm(prb, opt) {}
  ~Otter() override {}

  /** The container whose events describe the passive and the active clauses together. */
  ClauseContainer* getSimplifyingClauseContainer() override { return &_simplCont; }

protected:
  void handleUnsuccessfulActivation(Kernel::Clause* cl) override;
  void onSOSClauseAdded(Kernel::Clause* cl) override;
  void onActiveRemoved(Kernel::Clause* cl) override;
  void onPassiveAdded(Kernel::Clause* cl) override;
  void onPassiveRemoved(Kernel::Clause* cl) override;
  void onClauseRetained(Kernel::Clause* cl) override;

  /** Holds no clauses; add only fires clauseAddedEvent. Its events unsubscribe their handlers when it goes. */
  class FakeContainer : public ClauseContainer
  {
  public:
    void add(Kernel::Clause* c) override { clauseAddedEvent.fire(c); }
  };

  FakeContainer _simplCont;
};

} // namespace Saturation

#endif // SATURATION_OTTER_HPP
