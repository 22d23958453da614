// The goal-literal store and the goal producer of the tabulation loop: which
// literals count as instances of earlier goal literals, and the goals a lemma
// and a goal-producing rule make in either order of arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"

#include "tests/unit/Tabulation/TabulationTestSupport.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TabulationTest;
using namespace TestBuilders;
using Tabulation::GoalLiteralContainer;
using Tabulation::GoalProducer;

namespace {

/** A unit clause of @b l with its literal selected, as the loop passes lemmas. */
Clause* lemma(Literal* l)
{
  Clause* c = clause({l}, Unit::AXIOM);
  c->setSelected(1);
  return c;
}

/** Takes every waiting goal out of the loop's goal container, in selection order. */
std::vector<Clause*> takeGoals(TabulationAlgorithm& alg)
{
  std::vector<Clause*> res;
  Saturation::AWClauseContainer& goals = TabulationTesting::goals(alg);
  while (!goals.isEmpty()) {
    res.push_back(goals.popSelected());
  }
  return res;
}

bool holdsRule(GoalProducer& gp, Clause* rule)
{
  for (auto& e : TabulationTesting::rules(gp)) {
    if (e.second == rule) {
      return true;
    }
  }
  return false;
}

/** An otherwise empty loop, the owner of the goal producer under test. */
struct Owner {
  Owner() : rig("cnf(a, axiom, tk_z(a) | ~tk_z(b)).\n") {}
  GoalProducer& gp() { return TabulationTesting::goalProducer(*rig.alg); }
  Rig rig;
};

} // namespace

TEST(GoalLiteralContainer, AnswersWhetherALiteralIsAnInstanceOfAGoalLiteral)
{
  Literal* pX = lit("tk_p", true, {X(0)});
  Literal* pa = lit("tk_p", true, {t("a")});
  Literal* npa = lit("tk_p", false, {t("a")});
  {
    GoalLiteralContainer gl;
    EXPECT_FALSE(gl.isSubsumed(pa));
    gl.add(pX);
    EXPECT_TRUE(gl.isSubsumed(pa));
    EXPECT_TRUE(gl.isSubsumed(pX));
    EXPECT_FALSE(gl.isSubsumed(npa));
  }
  {
    GoalLiteralContainer gl;
    gl.add(pa);
    EXPECT_FALSE(gl.isSubsumed(pX));
    EXPECT_TRUE(gl.isSubsumed(pa));
  }
}

TEST(GoalProducer, ALemmaMoreGeneralThanTheTriggerMakesTheRuleItselfAGoal)
{
  // A variant and a strictly more general lemma, each after the rule.
  for (bool variant : {true, false}) {
    Owner o;
    Clause* rule = clause({lit("tk_q", false, {X(0)})}, Unit::CONJECTURE);
    Literal* trigger = lit("tk_p", true, {X(0)});
    o.gp().addRule(rule, trigger);
    EXPECT_TRUE(takeGoals(*o.rig.alg).empty());
    ASSERT_TRUE(holdsRule(o.gp(), rule));

    o.gp().onLemma(lemma(variant ? lit("tk_p", true, {X(3)}) : lit("tk_p", true, {X(0)})));
    std::vector<Clause*> goals = takeGoals(*o.rig.alg);
    // The rule clause itself, and no instance of it beside.
    ASSERT_EQ(goals.size(), 1u) << variant;
    EXPECT_EQ(goals[0], rule) << variant;
    EXPECT_FALSE(holdsRule(o.gp(), rule)) << variant;
  }
}

TEST(GoalProducer, LemmasThatOnlyUnifyGiveInstanceGoalsAndTheRuleStays)
{
  Owner o;
  Clause* rule = clause({lit("tk_q", false, {X(0)}), lit("tk_r", false, {X(1)})}, Unit::CONJECTURE);
  Literal* trigger = lit("tk_p", true, {X(0), X(1)});

  // Lemmas first: two unify with the trigger.
  o.gp().onLemma(lemma(lit("tk_p", true, {t("a"), X(0)})));
  o.gp().onLemma(lemma(lit("tk_p", true, {t("b"), t("c")})));
  o.gp().onLemma(lemma(lit("tk_p", false, {t("a"), t("a")})));
  o.gp().addRule(rule, trigger);
  std::vector<std::string> goals;
  for (Clause* g : takeGoals(*o.rig.alg)) {
    goals.push_back(litsOf(g));
    EXPECT_EQ(g->inference()->rule(), Kernel::Inference::INSTANCE_GENERATION);
  }
  std::sort(goals.begin(), goals.end());
  EXPECT_EQ(goals, (std::vector<std::string>{"~tk_q(a) | ~tk_r(X0)", "~tk_q(b) | ~tk_r(c)"}));
  EXPECT_TRUE(holdsRule(o.gp(), rule));

  // A lemma met again makes its instance goals again.
  o.gp().onLemma(lemma(lit("tk_p", true, {t("b"), t("c")})));
  std::vector<Clause*> again = takeGoals(*o.rig.alg);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(litsOf(again[0]), "~tk_q(b) | ~tk_r(c)");

  // A later, more general lemma turns the rule itself into a goal.
  o.gp().onLemma(lemma(lit("tk_p", true, {X(5), X(6)})));
  std::vector<Clause*> last = takeGoals(*o.rig.alg);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0], rule);
  EXPECT_FALSE(holdsRule(o.gp(), rule));

  // A rule added when a more general lemma is known is a goal at once and is not stored.
  Clause* rule2 = clause({lit("tk_s", false, {X(0)})}, Unit::CONJECTURE);
  o.gp().addRule(rule2, lit("tk_p", true, {t("d"), X(0)}));
  std::vector<Clause*> at = takeGoals(*o.rig.alg);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(at[0], rule2);
  EXPECT_FALSE(holdsRule(o.gp(), rule2));
}

TEST(GoalProducer, AnInstanceLosesItsRepeatedLiterals)
{
  Owner o;
  Clause* rule = clause({lit("tk_q", false, {X(0)}), lit("tk_q", false, {X(1)})}, Unit::CONJECTURE);
  o.gp().addRule(rule, lit("tk_p", true, {X(0), X(1)}));
  o.gp().onLemma(lemma(lit("tk_p", true, {t("a"), t("a")})));
  std::vector<Clause*> goals = takeGoals(*o.rig.alg);
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(litsOf(goals[0]), "~tk_q(a)");
  // Duplicate literal removal after instance generation of the rule.
  EXPECT_EQ(goals[0]->inference()->rule(), Kernel::Inference::DUPLICATE_LITERAL_REMOVAL);
  Unit* inst = onlyPremise(goals[0]);
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->inference()->rule(), Kernel::Inference::INSTANCE_GENERATION);
  EXPECT_EQ(onlyPremise(inst), rule);
}
