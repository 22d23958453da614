// Time counters: the units' numbers and names, nested units with their own
// times, what the report leaves out, the SZS prefix, the statistics report's
// time report, and measuring switched off. The clock is stopped and moved by
// hand so that every time is exact. The first counter of a process decides
// whether counters measure, so the tests that need them measuring run in a
// fresh process.
#include "Lib/TimeCounter.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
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

// The name a unit's report line begins with, after the unit was used for 1 ms
// ("other" is always printed).
std::string printedName(TimeCounterUnit unit)
{
  if (unit != TimeCounterUnit::OTHER) {
    TimeCounter c(unit);
    advance(1);
  }
  std::ostringstream s;
  TimeCounter::outputSingleStat(unit, s);
  return s.str().substr(0, s.str().find(": "));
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

// The unit numbers and printed names, written out here rather than taken from
// the unit list, so that a moved or renamed row fails. "other" is the last
// unit whatever the count (67 with these units above it).
TEST_F(TimeCounterTest, UnitNumbersAndNamesAreTheFixedOnes)
{
  RUN_IN_A_FRESH_PROCESS();
  struct Case { TimeCounterUnit unit; int number; const char* name; };
  for (auto c : std::initializer_list<Case>{
         {TimeCounterUnit::RANDOM_OPTION_GENERATION, 0, "random option generation"},
         {TimeCounterUnit::PARSING, 1, "parsing"},
         {TimeCounterUnit::PROPERTY_EVALUATION, 2, "property evaluation"},
         {TimeCounterUnit::PREPROCESSING, 3, "preprocessing"},
         {TimeCounterUnit::SINE_SELECTION, 4, "sine selection"},
         {TimeCounterUnit::BDD_OPERATIONS, 5, "BDD operations"},
         {TimeCounterUnit::BDD_CLAUSIFICATION, 6, "BDD clausification"},
         {TimeCounterUnit::SAT_SOLVER_TIME, 7, "SAT solver time"},
         {TimeCounterUnit::TWLSOLVER_ADD_CLAUSES, 8, "TWLSolver add clauses"},
         {TimeCounterUnit::LINGELING_SOLVER_TIME, 9, "Lingeling solver time"},
         {TimeCounterUnit::MINIMIZING_SOLVER_TIME, 10, "minimizing solver time"},
         {TimeCounterUnit::SAT_PROOF_MINIMIZATION, 11, "sat proof minimization"},
         {TimeCounterUnit::TERM_SHARING, 12, "term sharing"},
         {TimeCounterUnit::SPLITTING_MODEL_UPDATE, 13, "splitting model update"},
         {TimeCounterUnit::CONGRUENCE_CLOSURE, 14, "congruence closure"},
         {TimeCounterUnit::MODEL_FROM_CONGRUENCE_CLOSURE, 15, "model from congruence closure"},
         {TimeCounterUnit::UNIT_CLAUSE_INDEX_MAINTENANCE, 16, "unit clause index maintenance"},
         {TimeCounterUnit::NON_UNIT_CLAUSE_INDEX_MAINTENANCE, 17, "non unit clause index maintenance"},
         {TimeCounterUnit::FORWARD_SUBSUMPTION_INDEX_MAINTENANCE, 18, "forward subsumption index maintenance"},
         {TimeCounterUnit::BINARY_RESOLUTION_INDEX_MAINTENANCE, 19, "binary resolution index maintenance"},
         {TimeCounterUnit::BACKWARD_SUBSUMPTION_INDEX_MAINTENANCE, 20, "backward subsumption index maintenance"},
         {TimeCounterUnit::BACKWARD_SUPERPOSITION_INDEX_MAINTENANCE, 21, "backward superposition index maintenance"},
         {TimeCounterUnit::FORWARD_SUPERPOSITION_INDEX_MAINTENANCE, 22, "forward superposition index maintenance"},
         {TimeCounterUnit::BACKWARD_DEMODULATION_INDEX_MAINTENANCE, 23, "backward demodulation index maintenance"},
         {TimeCounterUnit::FORWARD_DEMODULATION_INDEX_MAINTENANCE, 24, "forward demodulation index maintenance"},
         {TimeCounterUnit::SPLITTING_COMPONENT_INDEX_MAINTENANCE, 25, "splitting component index maintenance"},
         {TimeCounterUnit::SPLITTING_COMPONENT_INDEX_USAGE, 26, "splitting component index usage"},
         {TimeCounterUnit::LITERAL_REWRITE_RULE_INDEX_MAINTENANCE, 27, "literal rewrite rule index maintenance"},
         {TimeCounterUnit::LRS_LIMIT_MAINTENANCE, 28, "LRS limit maintenance"},
         {TimeCounterUnit::CONDENSATION, 29, "condensation"},
         {TimeCounterUnit::INTERPRETED_EVALUATION, 30, "interpreted evaluation"},
         {TimeCounterUnit::INTERPRETED_SIMPLIFICATION, 31, "interpreted simplification"},
         {TimeCounterUnit::FORWARD_SUBSUMPTION, 32, "forward subsumption"},
         {TimeCounterUnit::FORWARD_SUBSUMPTION_RESOLUTION, 33, "forward subsumption resolution"},
         {TimeCounterUnit::BACKWARD_SUBSUMPTION, 34, "backward subsumption"},
         {TimeCounterUnit::BACKWARD_SUBSUMPTION_RESOLUTION, 35, "backward subsumption resolution"},
         {TimeCounterUnit::FORWARD_DEMODULATION, 36, "forward demodulation"},
         {TimeCounterUnit::BACKWARD_DEMODULATION, 37, "backward demodulation"},
         {TimeCounterUnit::FORWARD_LITERAL_REWRITING, 38, "forward literal rewriting"},
         {TimeCounterUnit::RESOLUTION, 39, "resolution"},
         {TimeCounterUnit::UNIT_RESULTING_RESOLUTION, 40, "unit resulting resolution"},
         {TimeCounterUnit::SUPERPOSITION, 41, "superposition"},
         {TimeCounterUnit::HYPER_SUPERPOSITION, 42, "hyper superposition"},
         {TimeCounterUnit::BDD_MARKING_SUBSUMPTION, 43, "BDD marking subsumption"},
         {TimeCounterUnit::GLOBAL_SUBSUMPTION, 44, "global subsumption"},
         {TimeCounterUnit::INST_GEN_SIMPLIFICATIONS, 45, "inst gen simplifications"},
         {TimeCounterUnit::INST_GEN_VARIANT_DETECTION, 46, "inst gen variant detection"},
         {TimeCounterUnit::INST_GEN_SAT_SOLVING, 47, "inst gen SAT solving"},
         {TimeCounterUnit::INST_GEN_GENERATING_INSTANCES, 48, "inst gen generating instances"},
         {TimeCounterUnit::CONSEQUENCE_FINDING, 49, "consequence finding"},
         {TimeCounterUnit::TRIVIAL_PREDICATE_REMOVAL, 50, "trivial predicate removal"},
         {TimeCounterUnit::BOUND_PROPAGATION_SOLVING, 51, "Bound propagation solving"},
         {TimeCounterUnit::BOUND_PROPAGATION, 52, "Bound propagation"},
         {TimeCounterUnit::HANDLING_CONFLICTS, 53, "handling conflicts"},
         {TimeCounterUnit::VARIABLE_SELECTION, 54, "variable selection"},
         {TimeCounterUnit::DISMATCHING, 55, "dismatching"},
         {TimeCounterUnit::FMB_DEFINITION_INTRODUCTION, 56, "fmb definition introduction"},
         {TimeCounterUnit::FMB_SORT_INFERENCE, 57, "fmb sort inference"},
         {TimeCounterUnit::FMB_FLATTENING, 58, "fmb flattening"},
         {TimeCounterUnit::FMB_SPLITTING, 59, "fmb splitting"},
         {TimeCounterUnit::FMB_SAT_SOLVING, 60, "fmb sat solving"},
         {TimeCounterUnit::FMB_CONSTRAINT_CREATION, 61, "fmb constraint creation"},
         {TimeCounterUnit::HVCI_COMPUTE_HASH, 62, "hvci compute hash"},
         {TimeCounterUnit::HVCI_INSERT, 63, "hvci insert"},
         {TimeCounterUnit::HVCI_RETRIEVE, 64, "hvci retrieve"},
         {TimeCounterUnit::MINISAT_ELIMINATE_VAR, 65, "minisat eliminate var"},
         {TimeCounterUnit::MINISAT_BWD_SUBSUMPTION_CHECK, 66, "minisat bwd subsumption check"}}) {
    EXPECT_EQ(static_cast<int>(c.unit), c.number) << c.name;
    EXPECT_EQ(printedName(c.unit), c.name) << c.number;
  }
  EXPECT_EQ(static_cast<int>(TimeCounterUnit::OTHER), TimeCounter::UNIT_COUNT - 1);
  EXPECT_EQ(printedName(TimeCounterUnit::OTHER), "other");
}

TEST_F(TimeCounterTest, EveryUnitHasItsOwnName)
{
  RUN_IN_A_FRESH_PROCESS();
  // NONE measures nothing and indexes no table.
  EXPECT_GE(static_cast<int>(TimeCounterUnit::NONE), TimeCounter::UNIT_COUNT);
  std::set<std::string> names;
  for (int u = 0; u < TimeCounter::UNIT_COUNT; u++) {
    std::string name = printedName(static_cast<TimeCounterUnit>(u));
    EXPECT_FALSE(name.empty()) << u;
    EXPECT_TRUE(names.insert(name).second) << u << " repeats " << name;
  }
  // Every unit was used: the report has one line for each, then the empty line.
  std::istringstream lines(report());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    count++;
  }
  EXPECT_EQ(count, 1 + TimeCounter::UNIT_COUNT + 1);
}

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
