// The unit binaries' own machinery: the guard puts back the global state a
// test changed and starts the clock anew, and a test marked RUN_IN_A_FRESH_PROCESS runs alone in a new
// process, which reports its failures to the test here; every test runs under
// no time limit; a bound on the wall time of a run gets the wall time of a
// trivial run as its allowance, and a run past it is made once more.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

#include "Lib/Allocator.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Reporter.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Signature.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

#include "tests/unit/EnvironmentGuard.hpp"
#include "tests/unit/TestProcess.hpp"
#include "tests/unit/WallTimeBound.hpp"

using Lib::env;

namespace {

// The option's text and set mark.
std::pair<std::string, bool> option(const char* name)
{
  Shell::Options::AbstractOptionValue* o = env.options->getOptionValueByName(name);
  return {o->getStringOfActual().c_str(), o->isSet};
}

} // namespace

TEST(EnvironmentGuard, PutsBackWhatTheTestChanged)
{
  auto timeLimit = option("time_limit");
  auto selection = option("selection");
  auto showFool = option("show_fool");
  vstring problemName = env.options->problemName();
  Shell::Statistics* statistics = env.statistics;
  unsigned inputClauses = statistics->inputClauses;
  Lib::Timer* timer = env.timer;
  size_t memoryLimit = Lib::Allocator::getMemoryLimit();
  bool szs = Shell::UIHelper::szsOutput;
  Lib::Reporter* reporter = Lib::Reporter::installed();
  auto* priorities = env.clausePriorities;
  {
    TestProcess::EnvironmentGuard guard;
    // The test has statistics of its own, fresh as in a new process.
    ASSERT_NE(env.statistics, statistics);
    EXPECT_EQ(env.statistics->inputClauses, 0u);
    env.statistics->inputClauses = 7;
    env.options->set("time_limit", "17");
    env.options->set("selection", "11");
    env.options->setShowFool(!env.options->showFool());
    env.options->setProblemName("changed_by_the_test");
    Lib::Timer standIn;
    env.timer = &standIn;
    Lib::Allocator::setMemoryLimit(memoryLimit / 2);
    Shell::UIHelper::szsOutput = !szs;
    Lib::Reporter::install(nullptr);
    env.clausePriorities = new Lib::DHMap<Kernel::Unit*, unsigned>();
  }
  // Values and set marks alike, also of an option set back to its own value.
  EXPECT_EQ(option("time_limit"), timeLimit);
  EXPECT_EQ(option("selection"), selection);
  EXPECT_EQ(option("show_fool"), showFool);
  EXPECT_EQ(env.options->problemName(), problemName);
  EXPECT_EQ(env.statistics, statistics);
  EXPECT_EQ(env.statistics->inputClauses, inputClauses);
  EXPECT_EQ(env.timer, timer);
  EXPECT_EQ(Lib::Allocator::getMemoryLimit(), memoryLimit);
  EXPECT_EQ(Shell::UIHelper::szsOutput, szs);
  EXPECT_EQ(Lib::Reporter::installed(), reporter);
  EXPECT_EQ(env.clausePriorities, priorities);
}

TEST(EnvironmentGuard, StartsTheClockAnew)
{
  int until = Lib::Timer::miliseconds() + 5;
  while (Lib::Timer::miliseconds() < until) {
  }
  Lib::Timer* timer = env.timer;
  int elapsed = timer->elapsedMilliseconds();
  ASSERT_GE(elapsed, 5);
  TestProcess::EnvironmentGuard guard;
  EXPECT_EQ(env.timer, timer);
  EXPECT_LT(env.timer->elapsedMilliseconds(), elapsed);
}

// The probes are registered before the tests below, so that a binary run whole
// runs them first.
TEST(FreshProcessProbe, LeavesASymbolBehind)
{
  bool added;
  env.signature->addFunction("tpr_left_behind", 0, added);
  EXPECT_TRUE(env.signature->functionExists("tpr_left_behind", 0));
}

TEST(FreshProcessProbe, LeavesASymbolInItsOwnProcess)
{
  RUN_IN_A_FRESH_PROCESS();
  bool added;
  env.signature->addFunction("tpr_in_a_child", 0, added);
  EXPECT_TRUE(env.signature->functionExists("tpr_in_a_child", 0));
}

TEST(FreshProcessProbe, FailsOnlyWhenAsked)
{
  if (std::getenv("TOLMARA_FAILING_PROBE")) {
    ADD_FAILURE() << "the probe fails as asked";
  }
}

TEST(TestProcess, AFreshProcessHasNoSymbolOfAnEarlierTest)
{
  RUN_IN_A_FRESH_PROCESS();
  EXPECT_FALSE(env.signature->functionExists("tpr_left_behind", 0));
}

TEST(TestProcess, WhatAFreshProcessTestLeavesGoesWithIt)
{
  EXPECT_FALSE(env.signature->functionExists("tpr_in_a_child", 0));
}

TEST(TestProcess, RunAloneTakesTheChildsResult)
{
  TestProcess::AloneRun passing = TestProcess::runAlone("FreshProcessProbe.FailsOnlyWhenAsked");
  EXPECT_TRUE(passing.passed) << passing.out;
  EXPECT_EQ(passing.exitValue, 0);

  TestProcess::AloneRun failing =
      TestProcess::runAlone("FreshProcessProbe.FailsOnlyWhenAsked", {{"TOLMARA_FAILING_PROBE", "1"}});
  EXPECT_FALSE(failing.passed);
  EXPECT_EQ(failing.exitValue, 1);
  EXPECT_NE(failing.out.find("the probe fails as asked"), std::string::npos) << failing.out;

  // A name that no test has runs nothing, which is no pass.
  TestProcess::AloneRun none = TestProcess::runAlone("FreshProcessProbe.NoSuchTest");
  EXPECT_FALSE(none.passed);
  EXPECT_EQ(none.exitValue, 0);
}

// The program's default limit of a minute would end a long test on a loaded
// machine: neither a test nor a test run alone in a new process has a limit.
TEST(TestProcess, TestsRunUnderNoTimeLimit)
{
  EXPECT_EQ(env.options->timeLimit(), 0);
  if (TestProcess::otherTestsRunHere()) {
    TestProcess::AloneRun alone = TestProcess::runAlone("TestProcess.TestsRunUnderNoTimeLimit");
    EXPECT_TRUE(alone.passed) << alone.out;
  }
}

TEST(WallTimeBound, TheBoundIsTheQuietOnePlusATrivialRunAndALateRunIsMadeAgainUpToThreeRuns)
{
  const TestUtil::TrivialRun trivial = TestUtil::trivialTolmaraRun();
  long long trivialMs = TestUtil::wallTimeMs(trivial);
  EXPECT_GE(trivialMs, 0);
  EXPECT_LT(trivialMs, 60000);

  // A trivial run of a known length: each bound is the quiet one plus at least that.
  const TestUtil::TrivialRun sleeping{"/bin/sleep", {"0.3"}, ""};
  EXPECT_GE(TestUtil::wallTimeMs(sleeping), 300);
  struct Case { std::vector<long long> times; size_t runs; long long judged; };
  for (const Case& c : std::initializer_list<Case>{{{10, 5000}, 1, 10},
                                                   {{5000, 10}, 2, 10},
                                                   {{5000, 6000, 10}, 3, 10},
                                                   {{5000, 6000, 7000, 10}, 3, 7000}}) {
    size_t runs = 0;
    std::vector<long long> bounds;
    TestUtil::BoundedRun t = TestUtil::runWithinWallTime(sleeping, 1000, [&](long long boundMs) {
      bounds.push_back(boundMs);
      return c.times[runs++];
    });
    EXPECT_EQ(runs, c.runs) << c.times[0];
    EXPECT_EQ(t.ms, c.judged) << c.times[0];
    // A late run is judged against the longer of the trivial runs before and after it.
    EXPECT_GE(t.boundMs, bounds.back()) << c.times[0];
    for (long long b : bounds) {
      EXPECT_GE(b, 1300) << c.times[0];
    }
  }

  // The load grew while the run lasted: the trivial run after it takes longer,
  // and the run is judged against the bound that allows for that, with no second run.
  const std::string mark = "/tmp/tolmara-wall-bound-" + std::to_string(getpid());
  std::remove(mark.c_str());
  const TestUtil::TrivialRun growing{
      "/bin/sh", {"-c", "if [ -e " + mark + " ]; then sleep 0.6; else touch " + mark + "; sleep 0.3; fi"}, ""};
  size_t runs = 0;
  TestUtil::BoundedRun t = TestUtil::runWithinWallTime(growing, 1000, [&](long long boundMs) {
    runs++;
    EXPECT_GE(boundMs, 1300);
    return static_cast<long long>(1500);
  });
  std::remove(mark.c_str());
  EXPECT_EQ(runs, 1u);
  EXPECT_EQ(t.ms, 1500);
  EXPECT_GE(t.boundMs, 1600);
}
