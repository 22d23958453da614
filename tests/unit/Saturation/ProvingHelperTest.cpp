// The proving helper runs the loop the options choose on a preprocessed
// problem and leaves the ending in the statistics; after the loop the timer no
// longer enforces the time limit. A user error of the assembly reaches the
// caller and leaves the termination reason as it was. Answer literals that the
// loop does not watch give no model.
#include <gtest/gtest.h>

#include <string>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"

#include "Saturation/ProvingHelper.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace TestBuilders;
using Kernel::Problem;
using Lib::env;
using Shell::Statistics;

namespace {

void withoutMissingEngines(Shell::Options& opt)
{
  opt.set("splitting", "off");
  opt.set("forward_subsumption", "off");
  opt.set("forward_subsumption_resolution", "off");
}

} // namespace

TEST(ProvingHelper, RecordsTheEndingInTheStatistics)
{
  struct Case {
    const char* name;
    Lib::List<Unit*>* units;
    Statistics::TerminationReason reason;
    bool refutation;
  } cases[] = {
      {"refutation", units({clause({lit("ph_p", true, {t("ph_a")})}), clause({lit("ph_p", false, {X(0)})})}),
       Statistics::REFUTATION, true},
      {"saturated", units({clause({lit("ph_q", true, {t("ph_a")})}), clause({lit("ph_q", false, {t("ph_b")})})}),
       Statistics::SATISFIABLE, false},
  };
  for (const Case& c : cases) {
    Shell::Options opt;
    withoutMissingEngines(opt);
    Problem prb(c.units);
    env.statistics->terminationReason = Statistics::UNKNOWN;
    env.statistics->refutation = nullptr;
    Lib::Timer::s_timeLimitEnforcement = true;

    Saturation::ProvingHelper::runTolmaraSaturation(prb, opt);

    EXPECT_EQ(env.statistics->terminationReason, c.reason) << c.name;
    EXPECT_EQ(env.statistics->refutation != nullptr, c.refutation) << c.name;
    EXPECT_EQ(env.statistics->phase, Statistics::FINALIZATION) << c.name;
    EXPECT_FALSE(Lib::Timer::s_timeLimitEnforcement) << c.name;
  }
}

TEST(ProvingHelper, AUserErrorOfTheAssemblyReachesTheCaller)
{
  Shell::Options opt;
  withoutMissingEngines(opt);
  opt.set("forward_subsumption", "off");
  opt.set("forward_subsumption_resolution", "on");
  Problem prb(units({clause({lit("ph_r", true, {t("ph_a")})})}));
  env.statistics->terminationReason = Statistics::UNKNOWN;
  EXPECT_THROW(Saturation::ProvingHelper::runTolmaraSaturation(prb, opt), Lib::UserErrorException);
  EXPECT_EQ(env.statistics->terminationReason, Statistics::UNKNOWN);
  EXPECT_EQ(env.statistics->phase, Statistics::SATURATION);
}

// Answer literals make every clause set satisfiable (take them false). A loop
// that does not end its search at an answer must not call the problem
// satisfiable; a given-clause loop ends at the answer. Preprocessing adds them
// only for a given-clause loop, but a random strategy may change the loop after it.
TEST(ProvingHelper, WithoutTheBooleanDomainAxiomOnlyFoolParamodulationGivesAModel)
{
  // Preprocessing leaves the axiom that every boolean is $true or $false out
  // for a given-clause loop with FOOL paramodulation; a strategy that changes
  // afterwards (a random one) to another loop, or drops the inference, must
  // not call a saturated set a model.
  RUN_IN_A_FRESH_PROCESS();
  struct Case {
    const char* loop;
    bool paramodulation;
    bool model;
  } cases[] = {
      {"lrs", true, true},      {"discount", true, true}, {"otter", true, true},      {"lrs", false, false},
      {"inst_gen", true, false}, {"fmb", true, false},     {"discount", false, false},
  };
  for (const Case& c : cases) {
    Shell::Options opt;
    withoutMissingEngines(opt);
    opt.set("saturation_algorithm", c.loop);
    opt.set("fool_paramodulation", c.paramodulation ? "on" : "off");
    if (std::string(c.loop) == "inst_gen") {
      opt.set("splitting", "off");
    }
    Problem prb(units({clause({lit("phb_p", true, {t("phb_a")})})}));
    prb.reportBooleanDomainAxiomLeftOut();
    env.statistics->terminationReason = Statistics::UNKNOWN;
    env.statistics->refutation = nullptr;

    Saturation::ProvingHelper::runTolmaraSaturation(prb, opt);

    EXPECT_EQ(env.statistics->terminationReason == Statistics::SATISFIABLE, c.model)
        << c.loop << (c.paramodulation ? " with" : " without") << " FOOL paramodulation";
  }
}

TEST(ProvingHelper, AnswerLiteralsTheLoopIgnoresGiveNoModel)
{
  RUN_IN_A_FRESH_PROCESS();
  bool added;
  env.signature->predicateSymbol(env.signature->addPredicate("ph_ans", 1, added))->markAnswerPredicate();
  struct Case {
    const char* loop;
    bool refutation;
  } cases[] = {
      {"lrs", true}, {"discount", true}, {"otter", true}, {"fmb", false}, {"inst_gen", false},
  };
  for (const Case& c : cases) {
    Shell::Options opt;
    withoutMissingEngines(opt);
    opt.set("question_answering", "answer_literal");
    opt.set("saturation_algorithm", c.loop);
    // p(a) and ~ans(X) | ~p(X): the clauses of p(a) and the question ?[X]: p(X).
    Problem prb(units({clause({lit("ph_p", true, {t("ph_a")})}),
                       clause({lit("ph_ans", false, {X(0)}), lit("ph_p", false, {X(0)})}, Unit::NEGATED_CONJECTURE)}));
    env.statistics->terminationReason = Statistics::UNKNOWN;
    env.statistics->refutation = nullptr;

    Saturation::ProvingHelper::runTolmaraSaturation(prb, opt);

    EXPECT_NE(env.statistics->terminationReason, Statistics::SATISFIABLE) << c.loop;
    EXPECT_EQ(env.statistics->terminationReason == Statistics::REFUTATION, c.refutation) << c.loop;
  }
}
