// What the demodulation tests share: a performer that records what a forward
// simplifier asks and reports, and the harness set up with a problem that
// holds every clause of a case, so the ordering knows all its symbols.
#ifndef TESTS_UNIT_INFERENCES_DEMODULATIONTESTSUPPORT_HPP
#define TESTS_UNIT_INFERENCES_DEMODULATIONTESTSUPPORT_HPP

#include <set>
#include <vector>

#include "Inferences/InferenceEngine.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

namespace DemodulationTest {

using Kernel::Clause;

/**
 * Records willPerform and perform calls. Like the loop's performer it stops
 * keeping the clause at the first report, unless keepsClause is set.
 */
class RecordingPerformer : public Inferences::ForwardSimplificationPerformer {
public:
  struct Report {
    std::vector<Clause*> premises;
    Clause* replacement;
  };

  void perform(Inferences::ClauseIterator premises, Clause* replacement) override
  {
    Report r{{}, replacement};
    while (premises.hasNext()) {
      r.premises.push_back(premises.next());
    }
    reports.push_back(r);
  }
  bool willPerform(Clause* premise) override
  {
    asked.push_back(premise);
    return refused.count(premise) == 0;
  }
  bool clauseKept() override { return keepsClause || reports.empty(); }

  std::set<Clause*> refused;
  bool keepsClause = false;
  std::vector<Clause*> asked;
  std::vector<Report> reports;
};

/** A list of the problem's units: @b kept, then @b others. */
inline Lib::List<Kernel::Unit*>* problemUnits(const std::vector<Clause*>& kept, const std::vector<Clause*>& others)
{
  Lib::List<Kernel::Unit*>* res = nullptr;
  for (size_t i = others.size(); i > 0; i--) {
    res = new Lib::List<Kernel::Unit*>(others[i - 1], res);
  }
  for (size_t i = kept.size(); i > 0; i--) {
    res = new Lib::List<Kernel::Unit*>(kept[i - 1], res);
  }
  return res;
}

/** Default options with nothing changed. */
struct NoChange {
  void operator()(Shell::Options&) const {}
};

/** Sets one option by its name. */
struct SetOption {
  const char* name;
  const char* value;
  void operator()(Shell::Options& o) const { o.set(name, value); }
};

/**
 * Attaches @b engine to a harness over the units of @b kept and @b others
 * with options changed by @b set, keeps @b kept, runs @b body, and takes
 * everything down again.
 */
template<class Engine, class SetOptions, class Body>
void withEngine(Engine& engine, const std::vector<Clause*>& kept, const std::vector<Clause*>& others,
                SetOptions set, Body body)
{
  EngineTest::EngineHarness h(set, problemUnits(kept, others));
  engine.attach(&h.alg);
  for (Clause* k : kept) {
    h.keep(k);
  }
  body(h);
  for (Clause* k : kept) {
    h.unkeep(k);
  }
  engine.detach();
}

} // namespace DemodulationTest

#endif // TESTS_UNIT_INFERENCES_DEMODULATIONTESTSUPPORT_HPP
