// tests/unit/CASC/CASCModeTest.cpp
//
// The casc runner without processes: slice times from schedule entries, the
// walk over the quick and the fallback schedule (what runs, what is skipped,
// how the remaining time cuts the slices), the options each slice gets, and
// the parent's last lines. A recording runner stands in for the forking one,
// and a stand-in clock for the timer.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "CASC/CASCMode.hpp"
#include "CASC/ScheduleLists.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Timer.hpp"
#include "Lib/Sys/SignalSet.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"

namespace {

using CASC::CASCMode;
using Lib::env;
using std::string;

// Replaces the environment's timer by one whose elapsed time the test sets.
class StandInClock {
public:
  explicit StandInClock(int timeLimitDeciseconds)
  {
    _oldCounter = Lib::timer_sigalrm_counter;
    _oldTimer = env.timer;
    _oldLimit = env.options->timeLimit();
    env.options->setTimeLimit(timeLimitDeciseconds);
    _timer.start();
    env.timer = &_timer;
  }
  ~StandInClock()
  {
    env.timer = _oldTimer;
    env.options->setTimeLimit(_oldLimit);
    Lib::timer_sigalrm_counter = _oldCounter;
  }
  void advance(int ms) { Lib::timer_sigalrm_counter += ms; }

private:
  // The tick stands still for the clock's lifetime (declared first: the
  // signal is held before the fields are saved and until they are back).
  Lib::Sys::MaskScope _tickHeld{SIG_BLOCK, Lib::Sys::signalSet({SIGALRM})};
  Lib::Timer _timer;
  Lib::Timer* _oldTimer;
  int _oldCounter;
  int _oldLimit;
};

struct Slice {
  string testId;
  int timeLimit;
  int simulatedTimeLimit;
};

// Records the options of every slice; a slice takes @b sliceCost of its time
// limit and succeeds when its number is @b succeedAt.
class RecordingCM : public CASCMode {
public:
  RecordingCM(StandInClock& clock, int succeedAt = -1, double sliceCost = 0)
      : _clock(clock), _succeedAt(succeedAt), _sliceCost(sliceCost)
  {
  }
  using CASCMode::runSchedule;

  void setProperty(Shell::Property* p) { property = p; }

  std::vector<Slice> slices;

protected:
  bool runSlice(Shell::Options& opt) override
  {
    slices.push_back({string(opt.testId().c_str()), opt.timeLimit(), opt.simulatedTimeLimit()});
    _clock.advance(static_cast<int>(opt.timeLimit() * 100 * _sliceCost));
    return static_cast<int>(slices.size()) == _succeedAt;
  }

private:
  StandInClock& _clock;
  int _succeedAt;
  double _sliceCost;
};

CASCMode::Schedule schedule(std::initializer_list<const char*> entries)
{
  CASCMode::Schedule s;
  for (const char* e : entries) {
    s.push(vstring(e));
  }
  return s;
}

std::vector<string> remainingLines(const string& out)
{
  std::vector<string> lines;
  std::istringstream in(out);
  string line;
  while (std::getline(in, line)) {
    if (line.rfind("% remaining time: ", 0) == 0) {
      lines.push_back(line);
    }
  }
  return lines;
}

TEST(CascRunner, SliceTimeIsFivePercentLongerPlusOneAndAtLeastTenFromEight)
{
  const std::pair<const char*, unsigned> cases[] = {
      {"dis+11_7_0", 2}, {"dis+11_7_1", 3}, {"dis+11_7_5", 7}, {"dis+11_7_7", 9}, {"dis+11_7_8", 10},
      {"dis+11_7_9", 10}, {"dis+11_7_10", 11}, {"dis+11_7_20", 22}, {"dis+11_7_100", 106},
      {"dis+11_7_600", 631}};
  for (const auto& c : cases) {
    vstring strategy;
    EXPECT_EQ(CASCMode::getSliceTime(c.first, strategy), c.second) << c.first;
    EXPECT_EQ(strategy, "dis+11_7") << c.first;
  }
  // Option values with "_" stay in the strategy; only the last field is the time.
  vstring strategy;
  EXPECT_EQ(CASCMode::getSliceTime("lrs+10_1_sp=reverse_arity:stl=30_300", strategy), 316u);
  EXPECT_EQ(strategy, "lrs+10_1_sp=reverse_arity:stl=30");
  EXPECT_EQ(CASCMode::getSliceTime("15", strategy), 16u);
  EXPECT_EQ(strategy, "15");
}

TEST(CascRunner, QuickRunRepeatsStrategiesAndFallbackRunSkipsTriedOnes)
{
  StandInClock clock(1000);
  RecordingCM runner(clock);
  CASCMode::Schedule quick = schedule({"dis+11_7_5", "dis+11_7_5", "lrs+10_1_stl=30_8"});
  CASCMode::Schedule fallback = schedule({"dis+11_7_300", "lrs+10_1_stl=30_600", "ott+1_1_20", "ott+1_1_30"});
  CASCMode::StrategySet tried;

  testing::internal::CaptureStdout();
  EXPECT_FALSE(runner.runSchedule(quick, tried, false));
  EXPECT_FALSE(runner.runSchedule(fallback, tried, true));
  string out = testing::internal::GetCapturedStdout();

  ASSERT_EQ(runner.slices.size(), 4u);
  // Decoding sets the strategy's test id; the slice time replaces its own limit,
  // and a simulated time limit grows by 5 %.
  EXPECT_EQ(runner.slices[0].testId, "dis+11_7_5");
  EXPECT_EQ(runner.slices[0].timeLimit, 7);
  EXPECT_EQ(runner.slices[1].testId, "dis+11_7_5");
  EXPECT_EQ(runner.slices[2].testId, "lrs+10_1_stl=30_8");
  EXPECT_EQ(runner.slices[2].timeLimit, 10);
  // stl=30 reads as 30 seconds, 300 deciseconds.
  EXPECT_EQ(runner.slices[2].simulatedTimeLimit, 315);
  EXPECT_EQ(runner.slices[0].simulatedTimeLimit, 0);
  // Only "ott+1_1" is new to the fallback run, and only its first entry runs.
  EXPECT_EQ(runner.slices[3].testId, "ott+1_1_20");
  EXPECT_EQ(runner.slices[3].timeLimit, 22);
  EXPECT_EQ(remainingLines(out),
            (std::vector<string>{"% remaining time: 1000 next slice time: 7",
                                 "% remaining time: 1000 next slice time: 7",
                                 "% remaining time: 1000 next slice time: 10",
                                 "% remaining time: 1000 next slice time: 22"}));
}

TEST(CascRunner, FirstSuccessEndsTheSchedule)
{
  StandInClock clock(1000);
  RecordingCM runner(clock, 2);
  CASCMode::Schedule quick = schedule({"dis+11_7_5", "ott+1_1_5", "lrs+10_1_5"});
  CASCMode::StrategySet tried;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(runner.runSchedule(quick, tried, false));
  string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(runner.slices.size(), 2u);
  EXPECT_EQ(remainingLines(out).size(), 2u);
}

TEST(CascRunner, RemainingTimeCutsAndEndsTheSchedule)
{
  {
    // 150 ms left: the slice gets the one whole decisecond.
    StandInClock clock(2);
    clock.advance(50);
    RecordingCM runner(clock);
    CASCMode::Schedule quick = schedule({"dis+11_7_5"});
    CASCMode::StrategySet tried;
    testing::internal::CaptureStdout();
    runner.runSchedule(quick, tried, false);
    string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(runner.slices.size(), 1u);
    EXPECT_EQ(runner.slices[0].timeLimit, 1);
    EXPECT_EQ(remainingLines(out), std::vector<string>{"% remaining time: 1 next slice time: 1"});
  }
  {
    // 99 ms left: nothing starts.
    StandInClock clock(2);
    clock.advance(101);
    RecordingCM runner(clock);
    CASCMode::Schedule quick = schedule({"dis+11_7_5"});
    CASCMode::StrategySet tried;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(runner.runSchedule(quick, tried, false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(runner.slices.empty());
  }
  {
    // Slices that use their whole time: each R is lower by the slice before it,
    // and the last slice is cut to what is left.
    StandInClock clock(30);
    RecordingCM runner(clock, -1, 1.0);
    CASCMode::Schedule quick = schedule({"dis+11_7_10", "ott+1_1_10", "lrs+10_1_10", "dis+10_1_10"});
    CASCMode::StrategySet tried;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(runner.runSchedule(quick, tried, false));
    string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(remainingLines(out),
              (std::vector<string>{"% remaining time: 30 next slice time: 11",
                                   "% remaining time: 19 next slice time: 11",
                                   "% remaining time: 8 next slice time: 8"}));
  }
}

TEST(CascRunner, SatModeRunsTheSatLeafThenTheTheoryListThenTheSatFallback)
{
  StandInClock clock(100000);
  Shell::Property* property = Shell::Property::scan(static_cast<Lib::List<Kernel::Unit*>*>(nullptr));
  RecordingCM runner(clock);
  runner.setProperty(property);

  CASCMode::_sat = true;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(runner.perform());
  testing::internal::GetCapturedStdout();
  CASCMode::_sat = false;

  CASCMode::Schedule quick, fallback;
  CASCMode::getSchedulesSat(*property, quick, fallback);
  CASCMode::getSchedulesTheory(*property, quick, fallback);
  EXPECT_EQ(quick.size(), CASC::ScheduleLists::satQuick[CASC::ScheduleLists::satLeaf(
                              property->category(), property->props(), static_cast<unsigned>(property->atoms()))]
                                  .size +
                              CASC::ScheduleLists::theory.size);
  ASSERT_GE(runner.slices.size(), quick.size());
  for (size_t i = 0; i < quick.size(); i++) {
    EXPECT_EQ(runner.slices[i].testId, string(quick[i].c_str())) << i;
  }
  // The fallback run skips what the quick run tried.
  CASCMode::StrategySet quickStrategies;
  for (size_t i = 0; i < quick.size(); i++) {
    vstring strategy;
    CASCMode::getSliceTime(quick[i], strategy);
    quickStrategies.insert(strategy);
  }
  size_t expected = quick.size();
  for (size_t i = 0; i < fallback.size(); i++) {
    vstring strategy;
    CASCMode::getSliceTime(fallback[i], strategy);
    expected += quickStrategies.contains(strategy) ? 0 : 1;
  }
  EXPECT_EQ(runner.slices.size(), expected);
  delete property;
}

TEST(CascRunner, NoTimeLeftRunsNothing)
{
  StandInClock clock(0);
  Shell::Property* property = Shell::Property::scan(static_cast<Lib::List<Kernel::Unit*>*>(nullptr));
  RecordingCM runner(clock);
  runner.setProperty(property);
  EXPECT_FALSE(runner.perform());
  EXPECT_TRUE(runner.slices.empty());
  delete property;
}

TEST(CascRunner, LastLinesSaySuccessTimeoutOrGaveUp)
{
  vstring savedName = env.options->problemName();
  env.options->setProblemName("PUZ001-1");
  struct Case {
    bool success;
    int elapsedMs;
    std::vector<string> lines;
  };
  // Time limit 1 s: 901 ms elapsed leaves 99 ms, 900 leaves 100.
  const Case cases[] = {
      {true, 901, {"% Success in time 0.901 s"}},
      {false, 901, {"% Proof not found in time 0.901 s", "% SZS status Timeout for PUZ001-1"}},
      {false, 900, {"% Proof not found in time 0.9 s", "% SZS status GaveUp for PUZ001-1"}},
  };
  for (const Case& c : cases) {
    StandInClock clock(10);
    clock.advance(c.elapsedMs);
    testing::internal::CaptureStdout();
    CASCMode::reportResult(c.success);
    string out = testing::internal::GetCapturedStdout();
    std::vector<string> lines;
    std::istringstream in(out);
    for (string line; std::getline(in, line);) {
      lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines) << out;
  }
  env.options->setProblemName(savedName);
}

} // namespace
