// Time counters: nested units with their own times, what the report leaves
// out, the SZS prefix, the statistics report's time report, and measuring
// switched off. The clock is stopped and moved by hand so that every time is
// exact. The first counter of a process decides whether counters measure, so
// the tests that need them measuring run in a fresh process.
#include "Lib/TimeCounter.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"
#include "Shell/Options.hpp"
#include "Shell/RunReporter.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"
#include "tests/unit/TestProcess.hpp"

using Lib::TimeCounter;
using Lib::TimeCounterUnit;

namespace {

// The counters take the time statistics option and the SZS prefix from the
// program's reporter, installed here as the entry installs it.
const bool s_reporterInstalled = (Shell::RunReporter::install(), true);

void advance(int ms)
{
  Lib::timer_sigalrm_counter = Lib::timer_sigalrm_counter + ms;
}

std::string report()
{
  std::ostringstream s;
  TimeCounter::printReport(s);
  return s.str();
}

class TimeCounterTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Lib::Timer::suspendTimerBeforeFork();
    _counter = Lib::timer_sigalrm_counter;
    Lib::env.options->setTimeStatistics(true);
    TimeCounter::reinitialize();
  }
  void TearDown() override
  {
    Shell::UIHelper::szsOutput = false;
    // The clock catches up with the real time once it ticks again.
    Lib::timer_sigalrm_counter = _counter;
    Lib::Timer::restoreTimerAfterFork();
  }

private:
  int _counter = 0;
};

} // namespace

TEST_F(TimeCounterTest, NestedCounterIsChargedToBothUnits)
{
  RUN_IN_A_FRESH_PROCESS();
  {
    TimeCounter fs(TimeCounterUnit::FORWARD_SUBSUMPTION);
    advance(10);
    {
      TimeCounter fsr(TimeCounterUnit::FORWARD_SUBSUMPTION_RESOLUTION);
      advance(10);
    }
    advance(10);
  }
  advance(5);
  EXPECT_EQ(report(),
            "Time measurement results:\n"
            "forward subsumption: 0.030 s ( own 0.020 s ) \n"
            "forward subsumption resolution: 0.010 s\n"
            "other: 0.035 s ( own 0.005 s ) \n"
            "\n");
}

TEST_F(TimeCounterTest, RunningUnitsAreBroughtUpToDateAndUnusedOnesLeftOut)
{
  RUN_IN_A_FRESH_PROCESS();
  {
    // Used for no time and no longer running: not printed.
    TimeCounter p(TimeCounterUnit::PARSING);
  }
  TimeCounter r(TimeCounterUnit::RESOLUTION);
  {
    TimeCounter s(TimeCounterUnit::SUPERPOSITION);
    advance(4);
    // Stopped early: its scope's end adds nothing.
    s.stop();
    advance(3);
  }
  EXPECT_EQ(report(),
            "Time measurement results:\n"
            "resolution: 0.007 s ( own 0.003 s ) \n"
            "superposition: 0.004 s\n"
            "other: 0.007 s ( own 0.000 s ) \n"
            "\n");
  advance(2);
  // The second report continues from the first.
  EXPECT_NE(report().find("resolution: 0.009 s ( own 0.005 s ) \n"), std::string::npos);
}

TEST_F(TimeCounterTest, SnapShotReturnsTimeAddedToOther)
{
  advance(6);
  EXPECT_EQ(TimeCounter::snapShot(), 6);
  advance(1);
  EXPECT_EQ(TimeCounter::snapShot(), 1);
}

TEST_F(TimeCounterTest, SzsOutputPrefixesEveryLine)
{
  RUN_IN_A_FRESH_PROCESS();
  {
    TimeCounter t(TimeCounterUnit::TWLSOLVER_ADD_CLAUSES);
    advance(1234);
  }
  Shell::UIHelper::szsOutput = true;
  EXPECT_EQ(report(),
            "% Time measurement results:\n"
            "% TWLSolver add clauses: 1.234 s\n"
            "% other: 1.234 s ( own 0.000 s ) \n"
            "\n");
}

TEST_F(TimeCounterTest, StatisticsReportEndsWithTheTimeReport)
{
  RUN_IN_A_FRESH_PROCESS();
  {
    TimeCounter fs(TimeCounterUnit::FORWARD_SUBSUMPTION);
    advance(30);
    TimeCounter fsr(TimeCounterUnit::FORWARD_SUBSUMPTION_RESOLUTION);
    advance(10);
  }
  std::ostringstream s;
  Lib::env.statistics->print(s);
  std::string out = s.str();
  size_t at = out.find("Time measurement results:\n");
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_NE(out.find("forward subsumption: 0.040 s ( own 0.030 s ) \n", at), std::string::npos)
      << out;
  EXPECT_NE(out.find("forward subsumption resolution: 0.010 s\n", at), std::string::npos) << out;
}

// These run in a fresh process (the death-test child executes the program
// anew), where no counter has decided about measuring yet.
TEST(TimeCounterOff, FirstCounterSwitchesMeasuringOffForGood)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Lib::Timer::suspendTimerBeforeFork();
        Lib::env.options->setTimeStatistics(false);
        {
          TimeCounter p(TimeCounterUnit::PARSING);
          advance(10);
        }
        // Switching the option on later measures nothing either.
        Lib::env.options->setTimeStatistics(true);
        TimeCounter::reinitialize();
        {
          TimeCounter p(TimeCounterUnit::PARSING);
          advance(10);
        }
        advance(1);
        std::string r = report();
        // Only "other", with all 11 ms and no counter's share in it.
        std::exit(r == "Time measurement results:\nother: 0.011 s\n\n" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TimeCounterOff, StatisticsReportHasNoTimeReport)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Lib::env.options->setTimeStatistics(false);
        {
          TimeCounter p(TimeCounterUnit::PARSING);
        }
        std::ostringstream s;
        Lib::env.statistics->print(s);
        std::exit(s.str().find("Time measurement") == std::string::npos ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
