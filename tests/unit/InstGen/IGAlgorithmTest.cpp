// Instance generation: the schedule of activations, resolution steps and
// restarts, and the refinement and dismatching tests that decide which
// instances a clash produces.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/RobSubstitution.hpp"

#include "Indexing/ResultSubstitution.hpp"

#include "InstGen/IGAlgorithm.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using InstGen::IGAlgorithm;
using InstGen::RestartSchedule;
using InstGen::StepBalance;

namespace {

/** The lengths of the runs of equal steps ('a' activation, 'r' resolution) over @b steps steps. */
std::vector<std::pair<char, int>> stepRuns(StepBalance b, int steps)
{
  std::vector<std::pair<char, int>> runs;
  for (int i = 0; i < steps; i++) {
    char kind;
    if (b.instantiationAllowed()) {
      EXPECT_FALSE(b.resolutionAllowed());
      b.onActivation();
      kind = 'a';
    } else {
      EXPECT_TRUE(b.resolutionAllowed());
      b.onResolutionStep();
      kind = 'r';
    }
    if (runs.empty() || runs.back().first != kind) {
      runs.push_back({kind, 0});
    }
    runs.back().second++;
  }
  return runs;
}

/** The loop with its clause-level operations opened for the tests. */
class OpenLoop : public IGAlgorithm {
public:
  OpenLoop(Kernel::Problem& prb, const Shell::Options& opt) : IGAlgorithm(prb, opt) {}
  using IGAlgorithm::addClause;
  using IGAlgorithm::finishGeneratingClause;
  using IGAlgorithm::isSelected;
  using IGAlgorithm::processUnprocessed;
  using IGAlgorithm::selectAndAddToIndex;
  using IGAlgorithm::startGeneratingClause;
};

/** The most general unifier of the arguments of @b query (bank 0) and @b result (bank 1). */
struct Unifier {
  Unifier(Literal* query, Literal* result)
  {
    EXPECT_TRUE(rob.unifyArgs(query, 0, result, 1));
    subst = Indexing::ResultSubstitution::fromSubstitution(&rob, 0, 1);
  }
  Kernel::RobSubstitution rob;
  Indexing::ResultSubstitutionSP subst;
};

} // namespace

TEST(InstGenSchedule, ActivationAllowanceIsAQuarterOfThePassiveSetAtLeastTen)
{
  struct Case {
    unsigned passive;
    unsigned allowed;
  } cases[] = {{0, 10}, {39, 10}, {40, 10}, {43, 10}, {44, 11}, {400, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(IGAlgorithm::activationAllowance(c.passive), c.allowed) << c.passive;
  }
}

TEST(InstGenSchedule, BalanceAlternatesBlocksOfActivationsAndResolutionSteps)
{
  typedef std::vector<std::pair<char, int>> Runs;
  // "1/1": 50 activations first, then blocks of 100.
  EXPECT_EQ(stepRuns(StepBalance(1, 1), 450), (Runs{{'a', 50}, {'r', 100}, {'a', 100}, {'r', 100}, {'a', 100}}));
  // "1/4": four resolution steps per activation.
  EXPECT_EQ(stepRuns(StepBalance(1, 4), 13 + 102 + 25 + 100 + 25),
            (Runs{{'a', 13}, {'r', 102}, {'a', 25}, {'r', 100}, {'a', 25}}));
  // Resolution off: every step is an activation.
  StepBalance off(1, 1);
  off.resolutionOff();
  EXPECT_EQ(stepRuns(off, 1000), (Runs{{'a', 1000}}));
}

TEST(InstGenSchedule, BalanceOfTheLargestWeightsAlternatesWithoutOverflow)
{
  typedef std::vector<std::pair<char, int>> Runs;
  // "2147483647/2147483646": after one activation and one resolution step
  // the balance is 1, and the second step takes it past the largest int;
  // "2147483646/2147483647": the second activation takes it below the
  // smallest one.
  for (StepBalance b : {StepBalance(INT_MAX, INT_MAX - 1), StepBalance(INT_MAX - 1, INT_MAX)}) {
    EXPECT_EQ(stepRuns(b, 1 + 2 + 2 + 2 + 2), (Runs{{'a', 1}, {'r', 2}, {'a', 2}, {'r', 2}, {'a', 2}}))
        << b.resolutionWeight << "/" << b.instantiationWeight;
  }
}

TEST(InstGenSchedule, RestartComesAfterTheActivationThatExceedsThePeriod)
{
  RestartSchedule s(0.0f, 3, 1.0f);
  s.startPeriod();
  EXPECT_FALSE(s.onActivation());
  EXPECT_FALSE(s.onActivation());
  EXPECT_FALSE(s.onActivation());
  EXPECT_TRUE(s.onActivation());
  // The period grows by the quotient, rounded up, and at least by one; 0 means never.
  RestartSchedule grow(0.0f, 3, 1.5f);
  grow.takeRestart();
  EXPECT_EQ(grow.period, 5u);
  s.takeRestart();
  EXPECT_EQ(s.period, 4u);
  s.startPeriod();
  for (int i = 0; i < 4; i++) {
    EXPECT_FALSE(s.onActivation());
  }
  EXPECT_TRUE(s.onActivation());
  RestartSchedule never(0.0f, 0, 1.0f);
  never.startPeriod();
  for (int i = 0; i < 100; i++) {
    EXPECT_FALSE(never.onActivation());
  }
  // A product past 32 bits stays at the largest period, one below keeps every
  // digit (twice INT_MAX is 2^32 - 2); a quotient below 0 grows by one.
  struct Case {
    int period;
    float quotient;
    std::vector<unsigned> periods;
  } cases[] = {{INT_MAX, 2.0f, {4294967294u, UINT_MAX}},
               {INT_MAX, 3.4e38f, {UINT_MAX, UINT_MAX}},
               {10, -1.0f, {11, 12}},
               {10, -3.4e38f, {11, 12}}};
  for (const Case& c : cases) {
    RestartSchedule s(0.0f, c.period, c.quotient);
    std::vector<unsigned> periods;
    for (size_t i = 0; i < c.periods.size(); i++) {
      s.takeRestart();
      periods.push_back(s.period);
    }
    EXPECT_EQ(periods, c.periods) << c.period << " " << c.quotient;
  }
}

TEST(InstGenSchedule, BigRestartRatioDecidesTheKindOfEachRestart)
{
  struct Case {
    float ratio;
    const char* kinds; // s small, b big
  } cases[] = {{0.0f, "ssssssss"}, {1.0f, "sbbbbbbb"}, {0.5f, "sbsbsbsb"}, {0.25f, "sbsssbss"},
               // Shares outside 0 to 1 give the kinds of 0 and of 1.
               {-1.0f, "ssssssss"}, {-3.4e38f, "ssssssss"}, {2.0f, "sbbbbbbb"}, {3.4e38f, "sbbbbbbb"}};
  for (const Case& c : cases) {
    RestartSchedule s(c.ratio, 1000, 1.0f);
    std::string kinds;
    for (int i = 0; i < 8; i++) {
      kinds += s.takeRestart() ? 'b' : 's';
    }
    EXPECT_EQ(kinds, c.kinds) << c.ratio;
  }
}

TEST(InstGenGeneration, OnlyASideWhoseClashingLiteralGroundsDifferentlyIsInstantiated)
{
  Shell::Options opt;
  Clause* c1 = clause({lit("igt_p", true, {X(0), X(1)}), lit("igt_q", true, {X(0)})});
  Clause* c2 = clause({lit("igt_p", false, {X(0), X(0)}), lit("igt_r", true, {X(0)})});
  Clause* c3 = clause({lit("igt_p", false, {t("igt_a"), X(0)}), lit("igt_r", true, {X(0)})});
  Kernel::Problem prb(units({c1, c2, c3}));
  OpenLoop loop(prb, opt);
  Lib::Stack<Literal*> lits;
  bool generated;

  // p(X0, X1) against p(X0, X0): the unifier only identifies variables.
  Unifier renaming((*c1)[0], (*c2)[0]);
  ASSERT_TRUE(loop.startGeneratingClause(c1, *renaming.subst, true, (*c1)[0], lits, generated));
  EXPECT_FALSE(generated);
  ASSERT_TRUE(loop.startGeneratingClause(c2, *renaming.subst, false, (*c2)[0], lits, generated));
  EXPECT_FALSE(generated);

  // p(X0, X1) against p(a, X0): only the query side receives a constant.
  Unifier partial((*c1)[0], (*c3)[0]);
  ASSERT_TRUE(loop.startGeneratingClause(c1, *partial.subst, true, (*c1)[0], lits, generated));
  EXPECT_TRUE(generated);
  EXPECT_EQ(lits[1], lit("igt_q", true, {t("igt_a")}));
  ASSERT_TRUE(loop.startGeneratingClause(c3, *partial.subst, false, (*c3)[0], lits, generated));
  EXPECT_FALSE(generated);
}

TEST(InstGenGeneration, DismatchingBlocksOnlyInstancesOfTheRecordedImage)
{
  Shell::Options opt;
  opt.set("use_dismatching", "on");
  Literal* pxy = lit("igd_p", true, {X(0), X(1)});
  Clause* c = clause({pxy, lit("igd_q", true, {X(1)})});
  Clause* partner = clause({lit("igd_p", false, {t("igd_a"), X(0)})});
  Clause* twin = clause({lit("igd_p", true, {X(0), X(1)}), lit("igd_r", true, {X(1)})});
  Kernel::Problem prb(units({c, partner, twin}));
  OpenLoop loop(prb, opt);
  Lib::Stack<Literal*> lits;
  bool generated;

  // Generate c's instance p(a, X) | q(X) from the clash with p(a, X0); it is kept.
  Unifier first(pxy, (*partner)[0]);
  ASSERT_TRUE(loop.startGeneratingClause(c, *first.subst, true, pxy, lits, generated));
  ASSERT_TRUE(generated);
  unsigned kept = Lib::env.statistics->instGenKeptClauses;
  loop.finishGeneratingClause(c, *first.subst, true, partner, pxy, lits);
  ASSERT_EQ(Lib::env.statistics->instGenKeptClauses, kept + 1);

  struct Case {
    const char* name;
    Literal* against;
    bool blocked;
  } cases[] = {
      {"the image itself", lit("igd_p", false, {t("igd_a"), X(3)}), true},
      {"an instance of the image", lit("igd_p", false, {t("igd_a"), t("igd_b")}), true},
      {"an unrelated instance", lit("igd_p", false, {t("igd_b"), X(3)}), false},
      {"a more general literal", lit("igd_p", false, {X(3), X(3)}), false},
  };
  for (const Case& k : cases) {
    Unifier u(pxy, k.against);
    EXPECT_EQ(!loop.startGeneratingClause(c, *u.subst, true, pxy, lits, generated), k.blocked) << k.name;
    // The constraint belongs to c: the same clash on another clause passes.
    Unifier v((*twin)[0], k.against);
    EXPECT_TRUE(loop.startGeneratingClause(twin, *v.subst, true, (*twin)[0], lits, generated)) << k.name;
  }
}

TEST(InstGenSelection, TrueLiteralsMoveToTheFrontInTheirOrderAndOnlyTheyAreSelected)
{
  Shell::Options opt;
  // The model must make q(a) and s(a) false, so p(X) and r(X) are the true ones.
  Literal* q = lit("igs_q", true, {t("igs_a")});
  Literal* p = lit("igs_p", true, {X(0)});
  Literal* s = lit("igs_s", true, {t("igs_a")});
  Literal* r = lit("igs_r", true, {X(0)});
  Clause* c = clause({q, p, s, r});
  Clause* notQ = clause({lit("igs_q", false, {t("igs_a")})});
  Clause* notS = clause({lit("igs_s", false, {t("igs_a")})});
  Kernel::Problem prb(units({c, notQ, notS}));
  OpenLoop loop(prb, opt);
  ASSERT_TRUE(loop.addClause(c));
  ASSERT_TRUE(loop.addClause(notQ));
  ASSERT_TRUE(loop.addClause(notS));
  loop.processUnprocessed();
  ASSERT_FALSE(loop.isSelected(q));
  ASSERT_FALSE(loop.isSelected(s));
  // Literals equal up to their variables share the truth value.
  EXPECT_EQ(loop.isSelected(p), loop.isSelected(lit("igs_p", true, {X(7)})));
  loop.selectAndAddToIndex(c);
  std::vector<Literal*> trueFirst;
  for (Literal* l : {p, r}) {
    if (loop.isSelected(l)) {
      trueFirst.push_back(l);
    }
  }
  ASSERT_FALSE(trueFirst.empty());
  for (size_t i = 0; i < trueFirst.size(); i++) {
    EXPECT_EQ((*c)[i], trueFirst[i]) << c->toString();
  }
  // Selection 0 selects every eligible literal.
  EXPECT_EQ(c->numSelected(), trueFirst.size());
}
