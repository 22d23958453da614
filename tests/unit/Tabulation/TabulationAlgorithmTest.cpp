// The tabulation loop run by Kernel::MainLoop::run on small preprocessed
// problems: the steps of a refutation with and without backward subsumption
// resolution by lemmas and its printed proof; the endings before any step;
// the order of goal and lemma steps by their ratio; producing rules with and
// without instantiation; the choice of the goal literal and the goals dropped
// as instances of earlier goal literals; the time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/MainLoop.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/Tabulation/TabulationTestSupport.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TabulationTest;
using Kernel::Inference;
using TestBuilders::premisesOf;
using Kernel::MainLoopResult;
using Lib::env;
using Shell::Statistics;

namespace {

const char* const EXAMPLE = "cnf(a1, axiom, p(a)).\n"
                            "cnf(a2, axiom, ~p(X) | q(X)).\n"
                            "cnf(c, negated_conjecture, ~q(a)).\n";

/** The premise of @b u whose literals read @b lits, or null. */
Kernel::Unit* premiseReading(Kernel::Unit* u, const std::string& lits)
{
  Inference* inf = u->inference();
  Inference::Iterator it = inf->iterator();
  while (inf->hasNext(it)) {
    Kernel::Unit* p = inf->next(it);
    if (p->isClause() && litsOf(static_cast<Clause*>(p)) == lits) {
      return p;
    }
  }
  return nullptr;
}

} // namespace

TEST(TabulationRun, RefutesTheExampleStepByStep)
{
  Rig rig(EXAMPLE);
  MainLoopResult res = rig.run();
  ASSERT_EQ(res.terminationReason, Statistics::REFUTATION);
  ASSERT_NE(res.refutation, nullptr);
  EXPECT_TRUE(res.refutation->isEmpty());

  // The goal ~q(a) makes the producing rule ~p(a) | q(a); the lemma ~q(a)
  // becomes active; the goal ~p(a) brings the lemma p(a), which shortens the
  // rule to the lemma q(a) and removes it; q(a) meets ~q(a).
  std::vector<std::string> expected = {
      "goal ~q(a)", "active ~p(a) | q(a)", "lemma ~q(a)", "active ~q(a)", "goal ~p(a)", "removed ~p(a) | q(a)",
  };
  ASSERT_GE(rig.recorder->log.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(rig.recorder->log.begin(), rig.recorder->log.begin() + 6), expected);
  EXPECT_EQ(rig.recorder->only("lemma ").back(), "q(a)");

  // The empty clause: q(a) against ~q(a); q(a) from the rule by the lemma p(a).
  EXPECT_EQ(res.refutation->inference()->rule(), Inference::UNIT_RESULTING_RESOLUTION);
  Kernel::Unit* qa = premiseReading(res.refutation, "q(a)");
  ASSERT_NE(qa, nullptr);
  EXPECT_EQ(qa->inference()->rule(), Inference::SUBSUMPTION_RESOLUTION);
  EXPECT_NE(premiseReading(qa, "p(a)"), nullptr);
  EXPECT_NE(premiseReading(qa, "~p(a) | q(a)"), nullptr);

  std::ostringstream proof;
  Kernel::InferenceStore::instance()->outputProof(proof, res.refutation);
  EXPECT_NE(proof.str().find("$false"), std::string::npos) << proof.str();
  EXPECT_NE(proof.str().find("~q(a)"), std::string::npos) << proof.str();
  EXPECT_NE(proof.str().find("p(a)"), std::string::npos) << proof.str();
}

TEST(TabulationRun, RefutesTheExampleByUnitResultingResolutionWithoutBackwardSubsumptionResolution)
{
  Rig rig(EXAMPLE, tabulation("1/1", true, true, false));
  MainLoopResult res = rig.run();
  ASSERT_EQ(res.terminationReason, Statistics::REFUTATION);
  ASSERT_NE(res.refutation, nullptr);

  // The rule stays active until p(a) is processed and yields q(a), which
  // then removes the rule: it could only produce instances of q(a).
  std::vector<std::string> expected = {
      "goal ~q(a)", "active ~p(a) | q(a)", "lemma ~q(a)", "active ~q(a)", "goal ~p(a)",
      "lemma p(a)", "active p(a)", "removed ~p(a) | q(a)", "lemma q(a)", "active q(a)",
  };
  EXPECT_EQ(rig.recorder->log, expected);
  Kernel::Unit* qa = premiseReading(res.refutation, "q(a)");
  ASSERT_NE(qa, nullptr);
  EXPECT_EQ(qa->inference()->rule(), Inference::UNIT_RESULTING_RESOLUTION);
  EXPECT_NE(premiseReading(qa, "~p(a) | q(a)"), nullptr);
  EXPECT_NE(premiseReading(qa, "p(a)"), nullptr);

  std::ostringstream proof;
  Kernel::InferenceStore::instance()->outputProof(proof, res.refutation);
  EXPECT_NE(proof.str().find("$false"), std::string::npos) << proof.str();
}

TEST(TabulationRun, ALemmaServesSeveralConditionsOfOneRule)
{
  // The rule ~tm_p(a) | ~tm_p(b) | tm_r(a,b) needs the lemma tm_p(Z) for both
  // conditions; without subsumption resolution by lemmas only unit-resulting
  // resolution can use it, when tm_p(Z) is processed.
  Rig rig("cnf(a1, axiom, ~tm_p(X) | ~tm_p(Y) | tm_r(X,Y)).\ncnf(a2, axiom, tm_p(Z)).\n"
          "cnf(c, negated_conjecture, ~tm_r(a,b)).\n",
          tabulation("1/1", true, true, false));
  MainLoopResult res = rig.run();
  ASSERT_EQ(res.terminationReason, Statistics::REFUTATION);
  Kernel::Unit* rab = premiseReading(res.refutation, "tm_r(a,b)");
  ASSERT_NE(rab, nullptr);
  EXPECT_EQ(rab->inference()->rule(), Inference::UNIT_RESULTING_RESOLUTION);
  EXPECT_EQ(premisesOf(rab).size(), 3u);
}

TEST(TabulationRun, EndsBeforeAnyStep)
{
  struct Case {
    const char* name;
    const char* tptp;
    Statistics::TerminationReason reason;
  } cases[] = {
      {"axioms only", "cnf(a1, axiom, ta_p(a)).\ncnf(a2, axiom, ~ta_p(X) | ta_q(X)).\n", Statistics::UNKNOWN},
      {"an input clause simplifies to the empty clause",
       "cnf(c1, negated_conjecture, ta_r(b)).\ncnf(c2, negated_conjecture, X != a).\n"
       "cnf(c3, negated_conjecture, ~ta_r(X) | ta_s(X)).\n",
       Statistics::REFUTATION},
  };
  for (const Case& c : cases) {
    Rig rig(c.tptp);
    MainLoopResult res = rig.run();
    EXPECT_EQ(res.terminationReason, c.reason) << c.name;
    EXPECT_EQ(res.refutation != nullptr, c.reason == Statistics::REFUTATION) << c.name;
    if (res.refutation) {
      EXPECT_TRUE(res.refutation->isEmpty()) << c.name;
    }
    EXPECT_EQ(rig.recorder->log, std::vector<std::string>()) << c.name;
  }
}

TEST(TabulationRun, ComplementaryNonAxiomUnitsRefute)
{
  Rig rig("cnf(c1, negated_conjecture, tb_p(a)).\ncnf(c2, negated_conjecture, ~tb_p(a)).\n");
  MainLoopResult res = rig.run();
  ASSERT_EQ(res.terminationReason, Statistics::REFUTATION);
  ASSERT_NE(res.refutation, nullptr);
  EXPECT_TRUE(res.refutation->isEmpty());
  // Both units are goals and lemmas; the second lemma taken meets the first, active one.
  EXPECT_EQ(rig.recorder->only("lemma ").size(), 2u);
  EXPECT_EQ(res.refutation->inference()->rule(), Inference::UNIT_RESULTING_RESOLUTION);
}

TEST(TabulationRun, GoalAndLemmaStepsFollowTheirRatio)
{
  // Twelve non-axiom units that meet nothing: twelve goals and twelve
  // lemmas; a step of a kind whose container is empty logs nothing.
  std::string tptp;
  for (int i = 1; i <= 6; i++) {
    std::string p = "tc_p" + std::to_string(i);
    tptp += "cnf(c" + std::to_string(i) + ", negated_conjecture, " + p + "(a)).\n";
    tptp += "cnf(d" + std::to_string(i) + ", negated_conjecture, ~" + p + "(b)).\n";
  }
  struct Case {
    const char* ratio;
    const char* steps;
  } cases[] = {
      {"1/1", "glglglglglglglglglglglgl"},
      {"3/1", "glggglggglggglggllllllll"},
      {"1/2", "gllgllgllgllgllgllgggggg"},
  };
  for (const Case& c : cases) {
    Rig rig(tptp.c_str(), tabulation(c.ratio));
    MainLoopResult res = rig.run();
    EXPECT_EQ(res.terminationReason, Statistics::UNKNOWN) << c.ratio;
    EXPECT_EQ(rig.recorder->steps(), c.steps) << c.ratio;
  }
}

TEST(TabulationRun, ProducingRulesAreInstancesOnlyWhenAsked)
{
  // Two goals meet the theory literal q(X) of the same axiom.
  const char* tptp = "cnf(a1, axiom, ~td_p(X) | td_q(X)).\ncnf(a2, axiom, td_p(c)).\n"
                     "cnf(c1, negated_conjecture, ~td_q(a)).\ncnf(c2, negated_conjecture, ~td_q(b)).\n";
  struct Case {
    bool instantiate;
    std::vector<std::string> rules;
  } cases[] = {
      {false, {"~td_p(X0) | td_q(X0)"}},
      {true, {"~td_p(a) | td_q(a)", "~td_p(b) | td_q(b)"}},
  };
  for (const Case& c : cases) {
    Rig rig(tptp, tabulation("1/1", c.instantiate));
    MainLoopResult res = rig.run();
    EXPECT_EQ(res.terminationReason, Statistics::UNKNOWN) << c.instantiate;
    std::vector<std::string> rules;
    for (const std::string& a : rig.recorder->only("active ")) {
      if (a.find(" | ") != std::string::npos) {
        rules.push_back(a);
      }
    }
    std::sort(rules.begin(), rules.end());
    EXPECT_EQ(rules, c.rules) << c.instantiate;
  }
}

TEST(TabulationRun, TheGoalLiteralHasTheFewestPartnersTheEarlierOnATie)
{
  enum Choice { R, S, EARLIER };
  struct Case {
    const char* name;
    const char* theory;
    Choice choice;
  } cases[] = {
      {"s has fewer partners", "cnf(a1, axiom, te_r(a)).\ncnf(a2, axiom, te_r(b)).\ncnf(a3, axiom, te_s(c)).\n", S},
      {"r has fewer partners", "cnf(a1, axiom, te_r(a)).\ncnf(a2, axiom, te_s(b)).\ncnf(a3, axiom, te_s(c)).\n", R},
      {"a tie", "cnf(a1, axiom, te_r(a)).\ncnf(a3, axiom, te_s(b)).\n", EARLIER},
  };
  for (const Case& c : cases) {
    std::string tptp = std::string(c.theory) + "cnf(c, negated_conjecture, ~te_r(X) | ~te_s(X)).\n";
    Rig rig(tptp.c_str());
    Clause* goal = nullptr;
    Lib::VirtualIterator<Clause*> it = rig.problem->clauseIterator();
    while (it.hasNext()) {
      Clause* cl = it.next();
      if (cl->length() == 2) {
        goal = cl;
      }
    }
    ASSERT_NE(goal, nullptr) << c.name;
    // The literals in the order the preprocessed clause has them.
    bool rFirst = (*goal)[0]->toString() == "~te_r(X0)";
    Literal* rLit = rFirst ? (*goal)[0] : (*goal)[1];
    Literal* sLit = rFirst ? (*goal)[1] : (*goal)[0];
    bool expectR = c.choice == R || (c.choice == EARLIER && rFirst);

    EXPECT_EQ(rig.run().terminationReason, Statistics::UNKNOWN) << c.name;
    // The chosen literal is a goal literal; the other is one only through its instances.
    Tabulation::GoalLiteralContainer& gl = TabulationTesting::goalLiterals(*rig.alg);
    EXPECT_EQ(gl.isSubsumed(rLit), expectR) << c.name;
    EXPECT_EQ(gl.isSubsumed(sLit), !expectR) << c.name;
  }
}

TEST(TabulationRun, AGoalLiteralThatIsAnInstanceOfAnEarlierOneIsDropped)
{
  // ~tf_r(a) | ~tf_s(a) takes ~tf_r(a) as its goal literal, having fewer
  // partners; the rest ~tf_s(a) waits under tf_r(a). When ~tf_r(Y) came
  // first, the theory clause is not resolved with ~tf_r(a): no instance rule
  // ~tf_t(a) | tf_r(a).
  const char* theory = "cnf(a1, axiom, tf_r(X) | ~tf_t(X)).\ncnf(a2, axiom, tf_s(X)).\ncnf(a3, axiom, tf_s(a)).\n";
  const char* both = "cnf(c1, negated_conjecture, ~tf_r(Y)).\ncnf(c2, negated_conjecture, ~tf_r(a) | ~tf_s(a)).\n";
  const char* alone = "cnf(c2, negated_conjecture, ~tf_r(a) | ~tf_s(a)).\n";
  struct Case {
    const char* goals;
    bool dropped;
  } cases[] = {{both, true}, {alone, false}};
  for (const Case& c : cases) {
    std::string tptp = std::string(theory) + c.goals;
    // The fixture's predicates tf_t and tf_s are pure: keep their clauses.
    Rig rig(tptp.c_str(), [](Shell::Options& o) { o.setUnusedPredicateDefinitionRemoval(false); });
    MainLoopResult res = rig.run();
    EXPECT_EQ(res.terminationReason, Statistics::UNKNOWN) << c.dropped;
    std::vector<std::string> active = rig.recorder->only("active ");
    bool instanceRule = std::find_if(active.begin(), active.end(), [](const std::string& s) {
                          return s.find("tf_r(a)") != std::string::npos && s.find("~tf_t(a)") != std::string::npos;
                        }) != active.end();
    EXPECT_EQ(instanceRule, !c.dropped) << c.dropped;
    bool registered = false;
    for (auto& e : TabulationTesting::rules(TabulationTesting::goalProducer(*rig.alg))) {
      if (e.first->toString() == "tf_r(a)" && litsOf(e.second) == "~tf_s(a)") {
        registered = true;
      }
    }
    EXPECT_TRUE(registered) << c.dropped;
  }
}

TEST(TabulationRun, TheTimeLimitIsLookedAtOnEveryTwentiethIteration)
{
  // Goals ~p(a), ~p(f(a)), ~p(f(f(a))), ... without end and no lemma; with
  // ratio 1/0 every iteration is a goal step.
  const char* tptp = "cnf(a1, axiom, tg_p(X) | ~tg_p(tg_f(X))).\ncnf(c, negated_conjecture, ~tg_p(a)).\n";

  std::vector<std::unique_ptr<Rig>> rigs;
  for (int run = 0; run < 2; run++) {
    rigs.emplace_back(new Rig(tptp, tabulation("1/0")));
  }

  sigset_t alrm;
  sigset_t oldMask;
  sigemptyset(&alrm);
  sigaddset(&alrm, SIGALRM);
  sigprocmask(SIG_BLOCK, &alrm, &oldMask);
  int oldCounter = Lib::timer_sigalrm_counter;
  Lib::Timer* oldTimer = env.timer;
  int oldLimit = env.options->timeLimit();
  bool oldEnforcement = Lib::Timer::s_timeLimitEnforcement;
  Lib::Timer::s_timeLimitEnforcement = false;
  Lib::Timer timer;
  timer.start();
  env.timer = &timer;
  env.options->setTimeLimit(1);
  // Past the limit from the start: every look at the clock ends the run.
  Lib::timer_sigalrm_counter = oldCounter + 1000;

  std::vector<size_t> goalSteps;
  for (std::unique_ptr<Rig>& rig : rigs) {
    MainLoopResult res = rig->run();
    EXPECT_EQ(res.terminationReason, Statistics::TIME_LIMIT);
    EXPECT_EQ(res.refutation, nullptr);
    goalSteps.push_back(rig->recorder->only("goal ").size());
  }

  env.timer = oldTimer;
  env.options->setTimeLimit(oldLimit);
  Lib::timer_sigalrm_counter = oldCounter;
  Lib::Timer::s_timeLimitEnforcement = oldEnforcement;
  sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  env.statistics->terminationReason = Statistics::UNKNOWN;

  // The first run ends at the first look, wherever the process-wide count
  // stood; the second one then runs exactly twenty iterations.
  EXPECT_GE(goalSteps[0], 1u);
  EXPECT_LE(goalSteps[0], 20u);
  EXPECT_EQ(goalSteps[1], 20u);
}
