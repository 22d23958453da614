// Unit-resulting resolution over the harness's indexes: the conclusions of a
// non-unit given clause and their order, ground literals resolved by their
// first unit only, the conclusions of a unit given clause with the active
// non-unit clauses, colours, the empty-clause-only mode, variable numbering,
// and the selected-literals-only form over indexes of its own. Every test uses
// symbols of its own, and the harness is given the test's clauses.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Kernel/Color.hpp"
#include "Kernel/Signature.hpp"

#include "Indexing/LiteralIndex.hpp"
#include "Indexing/LiteralSubstitutionTree.hpp"
#include "Inferences/URResolution.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::URResolution;
using Lib::env;

namespace {

std::vector<std::vector<Literal*>> literalsOfAll(const std::vector<Clause*>& cs)
{
  std::vector<std::vector<Literal*>> res;
  for (Clause* c : cs) {
    res.push_back(literalsOf(c));
  }
  return res;
}

/**
 * Activates @b active, then @b given, and runs the engine (options set by @b set)
 * on @b given. Every literal counts as selected, so that the literal selector
 * keeps the clauses' literal order: the engine does not look at selection.
 */
template<class SetOptions>
std::vector<Clause*> urr(SetOptions set, std::vector<Clause*> active, Clause* given)
{
  for (Clause* c : active) {
    c->setSelected(c->length());
  }
  given->setSelected(given->length());
  Lib::List<Unit*>* us = nullptr;
  for (Clause* c : active) {
    us = new Lib::List<Unit*>(c, us);
  }
  us = new Lib::List<Unit*>(given, us);
  EngineTest::EngineHarness h(set, us);
  URResolution ur;
  ur.attach(&h.alg);
  for (Clause* c : active) {
    h.activate(c);
  }
  h.activate(given);
  std::vector<Clause*> res = collect(ur.generateClauses(given));
  h.deactivate(given);
  for (Clause* c : active) {
    h.deactivate(c);
  }
  ur.detach();
  return res;
}

std::vector<Clause*> urr(std::vector<Clause*> active, Clause* given)
{
  return urr([](Shell::Options&) {}, active, given);
}

void ecOnly(Shell::Options& o) { o.set("unit_resulting_resolution", "ec_only"); }

} // namespace

TEST(URResolution, HoldsBothGeneratingIndexesWhileAttached)
{
  EngineTest::EngineHarness h;
  URResolution ur;
  ur.attach(&h.alg);
  EXPECT_EQ(h.imgr.holdCount(Indexing::GENERATING_UNIT_CLAUSE_INDEX), 1);
  EXPECT_EQ(h.imgr.holdCount(Indexing::GENERATING_NON_UNIT_CLAUSE_INDEX), 1);
  ur.detach();
  EXPECT_EQ(h.imgr.holdCount(Indexing::GENERATING_UNIT_CLAUSE_INDEX), 0);
  EXPECT_EQ(h.imgr.holdCount(Indexing::GENERATING_NON_UNIT_CLAUSE_INDEX), 0);
}

TEST(URResolution, NonUnitGivenClauseLeavesOneLiteralPerConclusion)
{
  // p(X) | q(X) with ~p(a) and ~q(b): q(a) and p(b), q(a) first.
  Clause* np = clause({lit("urn_p", false, {t("urn_a")})});
  Clause* nq = clause({lit("urn_q", false, {t("urn_b")})});
  Clause* given = clause({lit("urn_p", true, {X(0)}), lit("urn_q", true, {X(0)})}, Unit::NEGATED_CONJECTURE);
  np->setAge(7);
  nq->setAge(2);
  given->setAge(4);
  unsigned before = env.statistics->urResolution;
  std::vector<Clause*> res = urr({np, nq}, given);
  ASSERT_EQ(res.size(), 2u);
  EXPECT_EQ(literalsOf(res[0]), (std::vector<Literal*>{lit("urn_q", true, {t("urn_a")})}));
  EXPECT_EQ(literalsOf(res[1]), (std::vector<Literal*>{lit("urn_p", true, {t("urn_b")})}));
  EXPECT_EQ(premisesOf(res[0]), (std::vector<Unit*>{np, given}));
  EXPECT_EQ(premisesOf(res[1]), (std::vector<Unit*>{nq, given}));
  EXPECT_EQ(res[0]->age(), 8u);
  EXPECT_EQ(res[1]->age(), 5u);
  EXPECT_EQ(res[0]->inputType(), Unit::NEGATED_CONJECTURE);
  EXPECT_EQ(res[0]->inference()->rule(), Inference::UNIT_RESULTING_RESOLUTION);
  EXPECT_EQ(env.statistics->urResolution, before + 2);

  // Only empty clauses under ec_only: none here.
  Clause* given2 = clause({lit("urn_p", true, {X(0)}), lit("urn_q", true, {X(0)})});
  EXPECT_TRUE(urr(ecOnly, {np, nq}, given2).empty());
}

TEST(URResolution, EmptyClauseOnlyKeepsTheRefutations)
{
  Clause* np = clause({lit("ure_p", false, {t("ure_a")})});
  Clause* nq = clause({lit("ure_q", false, {X(0)})});
  Clause* given = clause({lit("ure_p", true, {X(0)}), lit("ure_q", true, {X(0)})});
  std::vector<Clause*> res = urr(ecOnly, {np, nq}, given);
  ASSERT_EQ(res.size(), 1u);
  EXPECT_TRUE(res[0]->isEmpty());
  EXPECT_EQ(premisesOf(res[0]), (std::vector<Unit*>{nq, np, given}));

  // Without ec_only the two unit conclusions come too.
  EXPECT_EQ(urr({np, nq}, given).size(), 3u);
}

TEST(URResolution, EachUnifyingUnitCountsOnlyWhileLiteralsShareVariables)
{
  struct Case {
    std::vector<Clause*> active;
    Clause* given;
    std::vector<std::vector<Literal*>> expected;
  };
  Literal* pa = lit("urg_p", true, {t("urg_a")});
  Literal* qa = lit("urg_q", true, {t("urg_a")});
  Literal* qb = lit("urg_q", true, {t("urg_b")});
  std::vector<Case> cases{
      // Ground: the first of ~p(a) and ~p(Y) resolves p(a), so no two conclusions differ only in the unit.
      {{clause({lit("urg_p", false, {t("urg_a")})}), clause({lit("urg_p", false, {X(1)})}),
        clause({lit("urg_q", false, {t("urg_a")})})},
       clause({pa, qa}),
       {{}, {qa}, {pa}}},
      // p(X) | q(X): each unit for p gives its own instance of q.
      {{clause({lit("urg_p", false, {t("urg_a")})}), clause({lit("urg_p", false, {t("urg_b")})})},
       clause({lit("urg_p", true, {X(0)}), lit("urg_q", true, {X(0)})}),
       {{qb}, {qa}}},
  };
  for (const Case& c : cases) {
    std::vector<Clause*> res = urr(c.active, c.given);
    std::vector<std::vector<Literal*>> got = literalsOfAll(res);
    std::sort(got.begin(), got.end());
    std::vector<std::vector<Literal*>> want = c.expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.given->toString();
  }
}

TEST(URResolution, UnitGivenClauseAlsoResolvesActiveNonUnitClauses)
{
  // p(a) with ~p(X), ~p(Y) | r(Y) and ~r(a): from the non-unit clause r(a) and
  // the empty clause (these first), then the empty clause with ~p(X).
  Clause* unit = clause({lit("urb_p", false, {X(0)})});
  Clause* nonUnit = clause({lit("urb_p", false, {X(0)}), lit("urb_r", true, {X(0)})});
  Clause* nr = clause({lit("urb_r", false, {t("urb_a")})});
  Clause* given = clause({lit("urb_p", true, {t("urb_a")})});
  unit->setAge(3);
  nonUnit->setAge(9);
  nr->setAge(1);
  given->setAge(5);
  std::vector<Clause*> res = urr({unit, nonUnit, nr}, given);
  ASSERT_EQ(res.size(), 3u);
  EXPECT_TRUE(res[0]->isEmpty());
  EXPECT_EQ(premisesOf(res[0]), (std::vector<Unit*>{nr, given, nonUnit}));
  EXPECT_EQ(res[0]->age(), 10u);
  EXPECT_EQ(literalsOf(res[1]), (std::vector<Literal*>{lit("urb_r", true, {t("urb_a")})}));
  EXPECT_EQ(premisesOf(res[1]), (std::vector<Unit*>{given, nonUnit}));
  EXPECT_TRUE(res[2]->isEmpty());
  EXPECT_EQ(premisesOf(res[2]), (std::vector<Unit*>{unit, given}));
  EXPECT_EQ(res[2]->age(), 6u);

  // An empty given clause yields nothing.
  EXPECT_TRUE(urr({unit}, clause({})).empty());
}

TEST(URResolution, UnitsOfTheOtherColourAreNeverUsed)
{
  bool colorsWere = env.colorsInUse;
  env.colorsInUse = true;
  env.signature->functionSymbol(fn("urc_left", 0))->addColor(Kernel::COLOR_LEFT);
  env.signature->predicateSymbol(pred("urc_rp", 1))->addColor(Kernel::COLOR_RIGHT);
  unsigned skippedBefore = env.statistics->inferencesSkippedDueToColors;

  // The right-coloured rp(X) | q(X) meets ~q(left), ~q(b) and ~rp(c).
  Clause* leftUnit = clause({lit("urc_q", false, {t("urc_left")})});
  Clause* plainUnit = clause({lit("urc_q", false, {t("urc_b")})});
  Clause* rightUnit = clause({lit("urc_rp", false, {t("urc_c")})});
  Clause* given = clause({lit("urc_rp", true, {X(0)}), lit("urc_q", true, {X(0)})});
  std::vector<std::vector<Literal*>> got = literalsOfAll(urr({leftUnit, plainUnit, rightUnit}, given));
  EXPECT_EQ(got, (std::vector<std::vector<Literal*>>{{lit("urc_q", true, {t("urc_c")})},
                                                     {lit("urc_rp", true, {t("urc_b")})}}));

  // The left unit as the given clause does not resolve the right clause either.
  Clause* nonUnit = clause({lit("urc_rp", true, {X(0)}), lit("urc_q", true, {X(0)})});
  Clause* leftGiven = clause({lit("urc_q", false, {t("urc_left")})});
  EXPECT_TRUE(urr({nonUnit}, leftGiven).empty());
  // Both refused steps are counted: a loop whose steps were refused for their
  // colours must not report its set saturated.
  EXPECT_EQ(env.statistics->inferencesSkippedDueToColors, skippedBefore + 2);
  env.colorsInUse = colorsWere;
}

TEST(URResolution, ConclusionVariablesAreNumberedFromZero)
{
  Clause* nq = clause({lit("urv_q", false, {t("urv_a")})});
  Clause* given = clause({lit("urv_q", true, {X(4)}), lit("urv_p", true, {X(7), X(4)})});
  std::vector<Clause*> res = urr({nq}, given);
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(literalsOf(res[0]), (std::vector<Literal*>{lit("urv_p", true, {X(0), t("urv_a")})}));
}

namespace {

/** The three-argument form over indexes that follow a container of their own. */
struct SelectedOnlyFixture {
  SelectedOnlyFixture()
      : unitIndex(new Indexing::LiteralSubstitutionTree()),
        nonUnitIndex(new Indexing::LiteralSubstitutionTree(), true), engine(true, &unitIndex, &nonUnitIndex)
  {
    unitIndex.attachContainer(&container);
    nonUnitIndex.attachContainer(&container);
  }
  /** A clause with its first @b sel literals selected, put into the container. */
  Clause* add(std::initializer_list<Literal*> lits, unsigned sel)
  {
    Clause* c = clause(lits);
    c->setSelected(sel);
    container.add(c);
    return c;
  }
  EngineTest::EventContainer container;
  Indexing::UnitClauseLiteralIndex unitIndex;
  Indexing::NonUnitClauseLiteralIndex nonUnitIndex;
  URResolution engine;
};

} // namespace

TEST(URResolution, SelectedLiteralsOnlyResolvesEverySelectedLiteralAndKeepsTheRest)
{
  SelectedOnlyFixture f;
  Clause* np = f.add({lit("urs_p", false, {t("urs_a")})}, 1);
  Clause* nq = f.add({lit("urs_q", false, {X(0)})}, 1);
  // r(f(f(X))) is heavier than the selected literals but is never resolved.
  Literal* r = lit("urs_r", true, {t("urs_f", {t("urs_f", {X(0)})})});
  Clause* given = f.add({lit("urs_p", true, {X(0)}), lit("urs_q", true, {X(0)}), r}, 2);
  f.container.add(clause({lit("urs_r", false, {X(0)})}));
  std::vector<Clause*> res = collect(f.engine.generateClauses(given));
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(literalsOf(res[0]), (std::vector<Literal*>{lit("urs_r", true, {t("urs_f", {t("urs_f", {t("urs_a")})})})}));
  EXPECT_EQ(premisesOf(res[0]), (std::vector<Unit*>{nq, np, given}));

  // A selected literal without a unit: nothing, not even a conclusion keeping it.
  Clause* unresolvable = f.add({lit("urs_p", true, {X(0)}), lit("urs_s", true, {X(0)}), r}, 2);
  EXPECT_TRUE(collect(f.engine.generateClauses(unresolvable)).empty());

  // Two literals beyond the selected one both stay.
  Clause* twoBeyond = f.add({lit("urs_p", true, {X(0)}), lit("urs_s", true, {X(0)}), r}, 1);
  res = collect(f.engine.generateClauses(twoBeyond));
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(literalsOf(res[0]), (std::vector<Literal*>{lit("urs_s", true, {t("urs_a")}),
                                                       lit("urs_r", true, {t("urs_f", {t("urs_f", {t("urs_a")})})})}));
}
