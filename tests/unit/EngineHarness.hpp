// A saturation algorithm for testing inference engines without running the
// loop: two plain containers stand for the active (generating) and the
// simplifying clause sets, and putting a clause into one fires the events the
// indexes follow. An engine attached to the harness requests its indexes from
// the harness's index manager as it would in a real run.
//
//   EngineHarness h;                 // default options, empty problem
//   h.activate(c);                   // selects c's literals, indexes them
//   BinaryResolution br; br.attach(&h.alg); ... br.detach();
#ifndef TESTS_UNIT_ENGINEHARNESS_HPP
#define TESTS_UNIT_ENGINEHARNESS_HPP

#include "Indexing/IndexManager.hpp"
#include "Kernel/Clause.hpp"
#include "Kernel/LiteralSelector.hpp"
#include "Kernel/Problem.hpp"
#include "Saturation/ClauseContainer.hpp"
#include "Saturation/SaturationAlgorithm.hpp"
#include "Shell/Options.hpp"

namespace EngineTest {

/** Fires clauseAddedEvent on add and clauseRemovedEvent on remove; holds nothing. */
class EventContainer : public Saturation::ClauseContainer {
public:
  void add(Kernel::Clause* c) override { clauseAddedEvent.fire(c); }
  void remove(Kernel::Clause* c) { clauseRemovedEvent.fire(c); }
};

class HarnessAlgorithm : public Saturation::SaturationAlgorithm {
public:
  HarnessAlgorithm(Kernel::Problem& prb, const Shell::Options& opt) : SaturationAlgorithm(prb, opt) {}
  Saturation::ClauseContainer* getSimplifyingClauseContainer() override { return &simplifying; }
  Saturation::ClauseContainer* getGeneratingClauseContainer() override { return &generating; }
  void init() override {}
  void runImpl() override {}
  EventContainer simplifying;
  EventContainer generating;
};

/**
 * Options first (tests may change them through the callback before anything
 * else is built), then the problem, the algorithm and its index manager. The
 * ordering is made from the problem: give the problem units (the clauses the
 * test uses) when the ordering must know their symbols, since a problem
 * without function symbols gets the ordering for function-free problems.
 * Only the first ordering of a process becomes the global one.
 */
struct EngineHarness {
  explicit EngineHarness(Lib::List<Kernel::Unit*>* units = nullptr) : problem(units), alg(problem, opts), imgr(&alg)
  {
    alg.setIndexManager(&imgr);
  }
  template<class SetOptions>
  EngineHarness(SetOptions set, Lib::List<Kernel::Unit*>* units = nullptr)
      : problem(units), alg(problem, (set(opts), opts)), imgr(&alg)
  {
    alg.setIndexManager(&imgr);
  }

  /** Selects @b c's literals with the algorithm's selector (unless already selected) and makes it active. */
  void activate(Kernel::Clause* c)
  {
    if (c->numSelected() == 0) {
      alg.getLiteralSelector().select(c, 0);
    }
    alg.generating.add(c);
  }
  void deactivate(Kernel::Clause* c) { alg.generating.remove(c); }
  /** Makes @b c a clause of the simplifying set. */
  void keep(Kernel::Clause* c) { alg.simplifying.add(c); }
  void unkeep(Kernel::Clause* c) { alg.simplifying.remove(c); }

  Shell::Options opts;
  Kernel::Problem problem;
  HarnessAlgorithm alg;
  Indexing::IndexManager imgr;
};

} // namespace EngineTest

#endif // TESTS_UNIT_ENGINEHARNESS_HPP
