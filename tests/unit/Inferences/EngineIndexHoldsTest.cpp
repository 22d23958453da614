// The index holds of the engines that work over indexes: attaching takes one
// hold on each index type the engine needs from the algorithm's manager and
// touches no other type; detaching gives every hold back, so an index no one
// else holds is deleted with it, and engines sharing a type share one index.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "Indexing/IndexManager.hpp"
#include "Inferences/BackwardDemodulation.hpp"
#include "Inferences/BackwardSubsumptionResolution.hpp"
#include "Inferences/BinaryResolution.hpp"
#include "Inferences/CTFwSubsAndRes.hpp"
#include "Inferences/ForwardDemodulation.hpp"
#include "Inferences/ForwardLiteralRewriting.hpp"
#include "Inferences/ForwardSubsumptionAndResolution.hpp"
#include "Inferences/GlobalSubsumption.hpp"
#include "Inferences/HyperSuperposition.hpp"
#include "Inferences/RefutationSeekerFSE.hpp"
#include "Inferences/SLQueryBackwardSubsumption.hpp"
#include "Inferences/SLQueryForwardSubsumption.hpp"
#include "Inferences/Superposition.hpp"
#include "Inferences/URResolution.hpp"

#include "tests/unit/EngineHarness.hpp"

using namespace Indexing;
using Inferences::InferenceEngine;

namespace {

/** The holds on every index type, 1 to 14. */
std::vector<int> holds(const IndexManager& m)
{
  // Slot i stands for the type GENERATING_LITERAL_INDEX + i, so the index types must stay
  // contiguous between the two loop bounds. Callers find a type's slot by subtracting
  // GENERATING_LITERAL_INDEX.
  std::vector<int> res;
  for (int t = GENERATING_LITERAL_INDEX; t <= GROUNDING_INDEX; t++) {
    res.push_back(m.holdCount(static_cast<IndexType>(t)));
  }
  return res;
}

// Fits engines with a default constructor into the signature of Case::make; the options are
// ignored. Engines that take a constructor argument use a lambda in the table instead. The caller
// owns the returned engine.
template <class Engine>
InferenceEngine* make(const Shell::Options&)
{
  return new Engine();
}

} // namespace

TEST(EngineIndexHolds, AttachHoldsEachRequestedTypeOnceAndDetachGivesAllBack)
{
  struct Case {
    const char* engine;
    std::function<InferenceEngine*(const Shell::Options&)> make;
    std::vector<IndexType> types;
  };
  // Each row lists the types its engine must hold, each type once, because the loop below adds one
  // expected hold per entry.
  const std::vector<Case> cases = {
      {"BackwardDemodulation", make<Inferences::BackwardDemodulation>, {DEMODULATION_SUBTERM_INDEX}},
      {"BackwardSubsumptionResolution",
       [](const Shell::Options&) { return new Inferences::BackwardSubsumptionResolution(false); },
       {SIMPLIFYING_LITERAL_INDEX}},
      {"BinaryResolution", make<Inferences::BinaryResolution>, {GENERATING_LITERAL_INDEX}},
      {"CTFwSubsAndRes", [](const Shell::Options&) { return new Inferences::CTFwSubsAndRes(true); },
       {FW_SUBSUMPTION_CODE_INDEX}},
      {"ForwardDemodulation", make<Inferences::ForwardDemodulation>, {DEMODULATION_LHS_CODE_INDEX}},
      {"ForwardLiteralRewriting", make<Inferences::ForwardLiteralRewriting>, {REWRITE_RULE_INDEX}},
      {"ForwardSubsumptionAndResolution",
       [](const Shell::Options&) { return new Inferences::ForwardSubsumptionAndResolution(true); },
       {SIMPLIFYING_UNIT_CLAUSE_INDEX, FW_SUBSUMPTION_LITERAL_INDEX}},
      {"GlobalSubsumption", [](const Shell::Options& o) { return new Inferences::GlobalSubsumption(o); },
       {GROUNDING_INDEX}},
      {"HyperSuperposition", make<Inferences::HyperSuperposition>, {SIMPLIFYING_UNIT_CLAUSE_INDEX}},
      {"RefutationSeekerFSE", make<Inferences::RefutationSeekerFSE>, {SIMPLIFYING_UNIT_CLAUSE_INDEX}},
      {"SLQueryBackwardSubsumption",
       [](const Shell::Options&) { return new Inferences::SLQueryBackwardSubsumption(false); },
       {SIMPLIFYING_LITERAL_INDEX}},
      {"SLQueryForwardSubsumption", make<Inferences::SLQueryForwardSubsumption>, {SIMPLIFYING_LITERAL_INDEX}},
      {"Superposition", make<Inferences::Superposition>, {SUPERPOSITION_SUBTERM_INDEX, SUPERPOSITION_LHS_INDEX}},
      {"URResolution", make<Inferences::URResolution>, {GENERATING_UNIT_CLAUSE_INDEX, GENERATING_NON_UNIT_CLAUSE_INDEX}},
  };
  for (const Case& c : cases) {
    // A fresh harness per row keeps the holds of one engine out of the counts of the next.
    EngineTest::EngineHarness h;
    // The baseline is measured rather than assumed to be zero, since the generating literal index
    // is expected to exist even without the engine.
    const std::vector<int> before = holds(h.imgr);
    InferenceEngine* engine = c.make(h.opts);
    engine->attach(&h.alg);
    std::vector<int> expected = before;
    for (IndexType t : c.types) {
      expected[t - GENERATING_LITERAL_INDEX]++;
    }
    // Comparing the whole vector also catches a hold on a type the row does not list. For
    // Superposition two slots must be one higher than before and the others unchanged.
    EXPECT_EQ(holds(h.imgr), expected) << c.engine;
    engine->detach();
    EXPECT_EQ(holds(h.imgr), before) << c.engine;
    for (IndexType t : c.types) {
      // After detaching, the generating literal index must still be there, as for
      // BinaryResolution, while any other listed type must be gone from the manager.
      EXPECT_EQ(h.imgr.contains(t), t == GENERATING_LITERAL_INDEX) << c.engine << " " << t;
    }
    delete engine;
  }
}

TEST(EngineIndexHolds, EnginesOfOneLoopShareAnIndexUntilTheLastDetaches)
{
  EngineTest::EngineHarness h;
  Inferences::SLQueryBackwardSubsumption bs(false);
  Inferences::BackwardSubsumptionResolution bsr(false);
  Inferences::SLQueryForwardSubsumption fs;
  bs.attach(&h.alg);
  // Taken while bs is the sole engine attached, so that the later comparison shows the other two
  // attachments did not replace the index.
  Index* shared = h.imgr.get(SIMPLIFYING_LITERAL_INDEX);
  bsr.attach(&h.alg);
  fs.attach(&h.alg);
  // An exact 3 for three engines also means that the harness itself has no hold on this type.
  EXPECT_EQ(h.imgr.holdCount(SIMPLIFYING_LITERAL_INDEX), 3);
  EXPECT_EQ(h.imgr.get(SIMPLIFYING_LITERAL_INDEX), shared);
  struct Step { InferenceEngine* engine; int holdsAfter; };
  // The engine that attached first leaves second, so the index has to outlive the engine that
  // first requested it. The holds go 3, 2, 1, 0.
  for (Step s : std::initializer_list<Step>{{&bsr, 2}, {&bs, 1}, {&fs, 0}}) {
    s.engine->detach();
    EXPECT_EQ(h.imgr.holdCount(SIMPLIFYING_LITERAL_INDEX), s.holdsAfter);
  }
  // The count of zero is not enough: the manager must also have dropped the index.
  EXPECT_FALSE(h.imgr.contains(SIMPLIFYING_LITERAL_INDEX));
}
