// Binary resolution over the engine harness: which literals take part, what a
// resolvent inherits from its premises, colour-blocked pairs, and the weight
// limit that over-heavy resolvents are dropped by.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"

#include "Indexing/LiteralIndex.hpp"

#include "Inferences/BinaryResolution.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::BinaryResolution;
using Lib::env;

namespace {

/** Activates @b actives in order, resolves @b given (activated last) and returns the resolvents. */
std::vector<Clause*> resolve(EngineTest::EngineHarness& h, std::vector<Clause*> actives, Clause* given)
{
  // The partners go in first and the given clause last, so the given clause is itself active while
  // its resolvents are generated.
  for (Clause* c : actives) {
    h.activate(c);
  }
  h.activate(given);
  BinaryResolution br;
  br.attach(&h.alg);
  std::vector<Clause*> res;
  Lib::VirtualIterator<Clause*> it = br.generateClauses(given);
  // The resolvents are collected before the detach and the deactivations, so the search has ended
  // by the time its clauses leave.
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  br.detach();
  // Undoes the activations, so the harness does not carry clauses over to a later use.
  h.deactivate(given);
  for (Clause* c : actives) {
    h.deactivate(c);
  }
  return res;
}

} // namespace

TEST(BinaryResolution, UnitsGiveTheEmptyClauseWithTheOlderAgeAndLargerInputType)
{
  EngineTest::EngineHarness h;
  Clause* given = clause({lit("br_p", true, {X(0)})}, Unit::CONJECTURE);
  // The ages 2 and 7 differ so that the test can tell which one counts: the resolvent gets the
  // greater age plus one, 7 + 1 = 8.
  given->setAge(2);
  Clause* other = clause({lit("br_p", false, {t("br_a")})});
  other->setAge(7);
  unsigned before = env.statistics->resolution;

  std::vector<Clause*> res = resolve(h, {other}, given);

  ASSERT_EQ(res.size(), 1u);
  Clause* r = res[0];
  EXPECT_TRUE(r->isEmpty());
  EXPECT_EQ(r->age(), 8u);
  EXPECT_EQ(r->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(r->inference()->rule(), Inference::RESOLUTION);
  // The given clause comes first among the premises, the clause found in the index second. A later
  // test uses this order to tell which partner was used.
  EXPECT_EQ(premisesOf(r), (std::vector<Unit*>{given, other}));
  EXPECT_EQ(env.statistics->resolution, before + 1);
}

TEST(BinaryResolution, ResolventHoldsTheInstancesOfBothRests)
{
  EngineTest::EngineHarness h;
  // ~br_q(X0) | br_r(X0) against br_q(f(X1)) | br_s(X1): br_r(f(X)) | br_s(X).
  Clause* given = clause({lit("br_q", false, {X(0)}), lit("br_r", true, {X(0)})});
  // Selects the first literal only, so br_q is resolved on and br_r is carried into the resolvent.
  given->setSelected(1);
  Clause* other = clause({lit("br_q", true, {t("br_f", {X(1)})}), lit("br_s", true, {X(1)})});
  other->setSelected(1);

  std::vector<Clause*> res = resolve(h, {other}, given);

  ASSERT_EQ(res.size(), 1u);
  Clause* r = res[0];
  ASSERT_EQ(r->length(), 2u);
  // The rest of the given clause comes before the rest of its partner.
  Literal* rl = (*r)[0];
  Literal* sl = (*r)[1];
  // The number of the variable in the resolvent is left open, so the literals are taken apart here
  // and not compared with ready-made ones.
  EXPECT_EQ(rl->functor(), pred("br_r", 1));
  EXPECT_EQ(sl->functor(), pred("br_s", 1));
  // Unifying br_q(X0) with br_q(f(X1)) binds X0 to f(X1), so the argument of br_r has to be an f
  // term.
  ASSERT_TRUE(rl->nthArgument(0)->isTerm());
  EXPECT_EQ(rl->nthArgument(0)->term()->functor(), fn("br_f", 1));
  // The same variable in both literals.
  EXPECT_EQ(*rl->nthArgument(0)->term()->nthArgument(0), *sl->nthArgument(0));
}

TEST(BinaryResolution, OnlySelectedNonEqualityLiteralsResolve)
{
  EngineTest::EngineHarness h;
  // Only the first literal of the given clause is selected; the unselected
  // br_u(X) finds a partner in the index but must not be resolved on.
  Clause* given = clause({lit("br_t", true, {X(0)}), lit("br_u", true, {X(0)})});
  given->setSelected(1);
  Clause* onT = clause({lit("br_t", false, {t("br_b")})});
  Clause* onU = clause({lit("br_u", false, {t("br_b")})});

  std::vector<Clause*> res = resolve(h, {onT, onU}, given);
  ASSERT_EQ(res.size(), 1u);
  // Only one resolvent may come out, and its second premise shows that it was made on br_t.
  EXPECT_EQ(premisesOf(res[0])[1], onT);

  // A selected equality finds its complement in the index and still yields nothing.
  EngineTest::EngineHarness h2;
  // X = c and d != c would unify with X = d and resolve to the empty clause, so an empty result
  // means that equalities were left out.
  Clause* eqGiven = clause({eq(true, X(0), t("br_c"))});
  Clause* eqOther = clause({eq(false, t("br_d"), t("br_c"))});
  EXPECT_TRUE(resolve(h2, {eqOther}, eqGiven).empty());
}

TEST(BinaryResolution, ColourBlockedPairsAreCountedAndShownOnlyOnRequest)
{
  bool oldColors = env.colorsInUse;
  env.colorsInUse = true;
  // The colours sit on the literals that are not resolved on. The pair meets on the colourless
  // br_m, and the resolvent would hold br_left and br_right together.
  env.signature->predicateSymbol(pred("br_left", 1))->addColor(Kernel::COLOR_LEFT);
  env.signature->predicateSymbol(pred("br_right", 1))->addColor(Kernel::COLOR_RIGHT);

  struct Case {
    bool showBlocked;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    EngineTest::EngineHarness h([&](Shell::Options& o) { o.set("show_blocked", c.showBlocked ? "on" : "off"); });
    Clause* given = clause({lit("br_left", true, {X(0)}), lit("br_m", true, {X(0)})});
    // Both literals are selected, but only br_m has a partner of the opposite sign, so exactly one
    // inference is blocked.
    given->setSelected(2);
    Clause* other = clause({lit("br_right", true, {t("br_e")}), lit("br_m", false, {t("br_e")})});
    other->setSelected(2);
    unsigned before = env.statistics->inferencesSkippedDueToColors;
    // Output is captured around the inference only. The capture has to be ended by the matching
    // call before the next round of the loop starts a new one.
    testing::internal::CaptureStdout();
    std::vector<Clause*> res = resolve(h, {other}, given);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(res.empty());
    // The skipped inference is counted in both cases; the option decides only about the message.
    EXPECT_EQ(env.statistics->inferencesSkippedDueToColors, before + 1);
    EXPECT_EQ(out.find("Blocked resolution of ") != std::string::npos, c.showBlocked) << out;
  }
  // The loop uses EXPECT checks, which do not leave the test, so this restore is reached even
  // after a failure.
  env.colorsInUse = oldColors;
}

TEST(BinaryResolution, WeightLimitDropsOnlyHeavierResolvents)
{
  // The resolvent of br_w(X) | br_v(X) with ~br_w(g(g(g(a)))) is br_v(g(g(g(a)))), weight 5;
  // both premises have age 0, so the resolvent has age 1.
  struct Case {
    const char* name;
    // A value of -1 stands for no limit, here and in weightLimit. The weight matters only for a
    // resolvent whose age is above this limit: with limit 1 the new age 1 passes even at weight
    // limit 1.
    int ageLimit;
    int weightLimit;
    Unit::InputType givenType;
    // A string because it is set through the options. The coefficient makes the limit stricter
    // when no premise comes from the goal.
    const char* nonGoalCoefficient;
    bool kept;
  } cases[] = {
      {"no age limit", -1, 1, Unit::CONJECTURE, "1", true},
      {"no weight limit", 0, -1, Unit::CONJECTURE, "1", true},
      {"new age within the age limit", 1, 1, Unit::CONJECTURE, "1", true},
      {"weight equal to the limit", 0, 5, Unit::CONJECTURE, "1", true},
      {"weight above the limit", 0, 4, Unit::CONJECTURE, "1", false},
      {"two axioms against the non-goal limit", 0, 8, Unit::AXIOM, "2", false},
      {"a conjecture premise against the plain limit", 0, 8, Unit::CONJECTURE, "2", true},
  };
  for (const Case& c : cases) {
    EngineTest::EngineHarness h([&](Shell::Options& o) { o.set("nongoal_weight_coefficient", c.nonGoalCoefficient); });
    // With age limit 0 the new age 1 is too old, so weight decides: 5 against limit 5 is kept, 5
    // against 4 is dropped. With limit 8 and coefficient 2, two axioms fail, as 2 * 5 = 10 exceeds
    // 8, while a conjecture premise is held to the plain 8 and passes.
    h.alg.getLimits()->setLimits(c.ageLimit, c.weightLimit);
    Clause* given = clause({lit("br_w", true, {X(0)}), lit("br_v", true, {X(0)})}, c.givenType);
    given->setSelected(1);
    Clause* other = clause({lit("br_w", false, {t("br_g", {t("br_g", {t("br_g", {t("br_a2")})})})})});
    unsigned before = env.statistics->discardedNonRedundantClauses;

    std::vector<Clause*> res = resolve(h, {other}, given);

    EXPECT_EQ(res.size(), c.kept ? 1u : 0u) << c.name;
    // Each resolvent dropped for its weight is counted, because it was discarded without being
    // redundant.
    EXPECT_EQ(env.statistics->discardedNonRedundantClauses, before + (c.kept ? 0 : 1)) << c.name;
  }
}

TEST(BinaryResolution, GenerateClauseWithoutLimitsChecksNoWeight)
{
  EngineTest::EngineHarness h;
  // Never activated: the static call below needs only the clause, the literal and a hit from the
  // index.
  Clause* query = clause({lit("br_x", true, {X(0)}), lit("br_y", true, {t("br_h", {t("br_h", {X(0)})})})});
  Clause* other = clause({lit("br_x", false, {t("br_k")})});
  h.activate(other);
  // Requested after the activation, and the partner must be found all the same.
  auto* idx = static_cast<Indexing::LiteralIndex*>(h.imgr.request(Indexing::GENERATING_LITERAL_INDEX));
  auto hits = idx->getUnifications((*query)[0], true, true);
  ASSERT_TRUE(hits.hasNext());
  // Runs without an attached engine. The null pointer stands in the place of the limits, so the
  // resolvent br_y(h(h(k))) must be built with no weight check.
  Clause* r = BinaryResolution::generateClause(query, (*query)[0], hits.next(), h.opts, nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->length(), 1u);
  // Balances the request above, since no engine holds the index here.
  h.imgr.release(Indexing::GENERATING_LITERAL_INDEX);
  h.deactivate(other);
}
