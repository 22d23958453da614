// The three given-clause variants: which clauses simplify and when backward
// simplification runs (Otter at retention against passive and active clauses,
// Discount at selection against active ones), Discount's second forward
// simplification of the given clause, and the limited-resource variant's
// estimate, update cadence and loss of completeness once limits were in force.
#include <gtest/gtest.h>

#include <algorithm>

#include "Saturation/Discount.hpp"
#include "Saturation/LRS.hpp"
#include "Saturation/Otter.hpp"

#include "tests/unit/Saturation/LoopTestSupport.hpp"

using namespace LoopTest;
using Kernel::Clause;
using Shell::Statistics;

namespace {

class ExposedLRS : public Saturation::LRS {
public:
  using LRS::LRS;
  using LRS::shouldUpdateLimits;
};

/** Keeps the statistics counter of activations and restores it. */
struct ActiveCount {
  ActiveCount() : saved(env.statistics->activeClauses) {}
  ~ActiveCount() { env.statistics->activeClauses = saved; }
  unsigned saved;
};

/** One step (Otter) or two (Discount) over a light and a heavy clause, the heavy one deleting the light one backward. */
template<class Alg>
void backwardSimplification(bool otter)
{
  Literal* pa = lit("va_p", true, {t("a")});
  Literal* heavy = deep("va_q", 3);
  Clause* light = clause({pa});
  Clause* big = clause({heavy});
  Rig<Alg> r({light, big});
  ScriptedBSE* bse = r.bse(new ScriptedBSE());
  ScriptedGIE* gie = r.gie(new ScriptedGIE());
  bse->rules = {{{heavy}, {pa}}};
  r.alg->initAlgorithmRun();
  r.alg->doOneAlgorithmStep();
  if (otter) {
    // Both were retained, the light one first; the heavy one removed it from
    // the passive set before anything was selected.
    EXPECT_EQ(bse->premises, (std::vector<Clause*>{light, big}));
    EXPECT_EQ(light->store(), Clause::NONE);
    EXPECT_EQ(gie->activated, std::vector<Clause*>{big});
    EXPECT_EQ(bse->kept, std::vector<Clause*>{big});
  } else {
    // Only the given clause simplifies backward, against the active set.
    EXPECT_EQ(bse->premises, std::vector<Clause*>{light});
    EXPECT_EQ(light->store(), Clause::ACTIVE);
    EXPECT_EQ(bse->kept, std::vector<Clause*>{light});
    r.alg->doOneAlgorithmStep();
    EXPECT_EQ(bse->premises, (std::vector<Clause*>{light, big}));
    EXPECT_EQ(light->store(), Clause::NONE);
    EXPECT_EQ(gie->activated, (std::vector<Clause*>{light, big}));
    EXPECT_EQ(bse->kept, std::vector<Clause*>{big});
  }
  EXPECT_EQ(r.alg->activeClauseCount(), 1u);
}

/** Runs over p and q with a forward simplifier that deletes p the second time it meets it. */
template<class Alg>
std::vector<Clause*> givenClausesWithSecondLookDeletion(Clause*& p)
{
  Literal* pa = lit("vd_p", true, {t("a")});
  p = clause({pa});
  Clause* q = clause({lit("vd_q", true, {t("a")})});
  Rig<Alg> r({p, q});
  ScriptedFSE* fse = r.fse(new ScriptedFSE());
  ScriptedGIE* gie = r.gie(new ScriptedGIE());
  fse->addRule({pa}, q, 2);
  r.alg->initAlgorithmRun();
  EXPECT_EQ(r.stepToEnd(), Statistics::SATISFIABLE);
  return gie->activated;
}

} // namespace

TEST(Variants, OtterSimplifiesWithPassiveClausesAtRetentionDiscountWithActiveOnesAtSelection)
{
  backwardSimplification<Saturation::Otter>(true);
  backwardSimplification<Saturation::Discount>(false);
}

TEST(Variants, DiscountDropsAGivenClauseThatItsSecondForwardSimplificationDeletes)
{
  Clause* p;
  unsigned active = env.statistics->activeClauses;
  EXPECT_EQ(givenClausesWithSecondLookDeletion<Saturation::Otter>(p).size(), 2u);
  EXPECT_EQ(env.statistics->activeClauses, active + 2);
  std::vector<Clause*> given = givenClausesWithSecondLookDeletion<Saturation::Discount>(p);
  ASSERT_EQ(given.size(), 1u);
  EXPECT_NE(given[0], p);
  EXPECT_EQ(p->store(), Clause::NONE);
  EXPECT_EQ(env.statistics->activeClauses, active + 3);
}

TEST(LRS, EstimatesReachableSelectionsFromTheRateSoFar)
{
  struct Case {
    const char* timeLimit;
    const char* simulated;
    int start;
    int now;
    unsigned processed;
    long long estimate;
  };
  for (auto c : std::initializer_list<Case>{
         {"10", "0", 0, 400, 20, -1},      // before 5 % of the time limit
         {"10", "0", 0, 1000, 20, 180},    // 20 * 9000 / 1000
         {"10", "0", 0, 1000, 10, -1},     // too few activations
         {"10", "5", 0, 1000, 20, 80},     // the simulated limit leaves 4000 ms
         {"10", "0", 500, 1500, 20, 170},  // spent from the loop's start, left from the process's
         {"0", "0", 0, 1000, 20, -1},      // no time limit: never any time left
         {"1", "0", 0, 2000, 20, -1},      // past the limit
         {"10", "0", 1000, 1000, 20, -1},  // nothing spent yet (5 % of 0 s)
       }) {
    StandInClock clock;
    ActiveCount ac;
    Rig<ExposedLRS> r({}, [&](Shell::Options& o) {
      o.set("time_limit", c.timeLimit);
      o.set("simulated_time_limit", c.simulated);
      o.set("lrs_first_time_check", "5");
    });
    clock.setElapsed(c.start);
    r.alg->initAlgorithmRun();
    clock.setElapsed(c.now);
    env.statistics->activeClauses = c.processed;
    EXPECT_EQ(r.alg->estimatedReachableCount(), c.estimate)
        << c.timeLimit << " " << c.simulated << " " << c.start << " " << c.now << " " << c.processed;
  }
}

TEST(LRS, UpdatesEvery500ClausesAndEvery51WhileALimitIsInForce)
{
  Rig<ExposedLRS> r({});
  // The count is shared by the process: run it to its next update first.
  int guard = 0;
  while (!r.alg->shouldUpdateLimits() && ++guard < 1000) {
  }
  auto callsToNextUpdate = [&]() {
    int n = 1;
    while (!r.alg->shouldUpdateLimits() && n < 1000) {
      n++;
    }
    return n;
  };
  EXPECT_EQ(callsToNextUpdate(), 500);
  r.alg->getLimits()->setLimits(0, 10);
  EXPECT_EQ(callsToNextUpdate(), 51);
  EXPECT_EQ(callsToNextUpdate(), 51);
  r.alg->getLimits()->setLimits(-1, -1);
  EXPECT_EQ(callsToNextUpdate(), 500);
}

namespace {

/**
 * Runs over 600 input clauses with 10 s of time limit, 1 s spent and 20
 * clauses activated by the time of the first limit update; returns the ending.
 */
template<class Alg>
Statistics::TerminationReason runWithSpentTime(int& ageLimit, int& weightLimit)
{
  std::vector<Unit*> input;
  for (int i = 0; i < 600; i++) {
    input.push_back(clause({lit("vl_p", true, {t(("vl_c" + std::to_string(i)).c_str())})}));
  }
  StandInClock clock;
  ActiveCount ac;
  Rig<Alg> r(input, [](Shell::Options& o) {
    o.set("time_limit", "10");
    o.set("lrs_first_time_check", "5");
  });
  r.alg->initAlgorithmRun();
  clock.setElapsed(1000);
  env.statistics->activeClauses = 20;
  unsigned discarded = env.statistics->discardedNonRedundantClauses;
  Statistics::TerminationReason reason = r.stepToEnd();
  ageLimit = r.alg->getLimits()->ageLimit();
  weightLimit = r.alg->getLimits()->weightLimit();
  // Input clauses are never discarded by the limits.
  EXPECT_EQ(env.statistics->discardedNonRedundantClauses, discarded);
  EXPECT_EQ(r.alg->activeClauseCount(), input.size());
  return reason;
}

} // namespace

TEST(LRS, OnceLimitsWereInForceAnExhaustedPassiveSetIsNoProof)
{
  // The 500th clause taken from the unprocessed container updates the limits
  // from an estimate of 180 further selections, fewer than the passive set holds.
  {
    // The update count is shared by the process: bring it to an update first.
    Rig<ExposedLRS> r({});
    for (int guard = 0; !r.alg->shouldUpdateLimits() && guard < 1000; guard++) {
    }
  }
  int age, weight;
  EXPECT_EQ(runWithSpentTime<ExposedLRS>(age, weight), Statistics::REFUTATION_NOT_FOUND);
  EXPECT_EQ(age, 0);
  EXPECT_EQ(weight, 2);
  EXPECT_EQ(runWithSpentTime<Saturation::Otter>(age, weight), Statistics::SATISFIABLE);
  EXPECT_EQ(age, -1);
  EXPECT_EQ(weight, -1);
}
