// The millisecond clock: printed forms of milliseconds, clock correction, and
// the time limit (its exact point, enforcement, and the time-out reports, which
// run in the helper program helper_time_signals as they end the process).
#include "Lib/Timer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <ctime>
#include <sstream>
#include <string>

#include "Lib/Environment.hpp"
#include "Lib/Sys/SignalSet.hpp"
#include "tests/unit/Lib/RunHelper.hpp"
#include "tests/unit/StandInClock.hpp"
#include "tests/unit/WallTimeBound.hpp"

using Lib::Timer;
using TestUtil::linesOf;
using TestUtil::runHelper;

TEST(TimerPrinting, MillisecondsAsSeconds)
{
  struct Case { int ms; const char* fixed; const char* shortForm; };
  for (auto c : std::initializer_list<Case>{
         {0, "0.000 s", "0 s"}, {5, "0.005 s", "0.005 s"}, {50, "0.050 s", "0.05 s"},
         {123, "0.123 s", "0.123 s"}, {999, "0.999 s", "0.999 s"}, {1000, "1.000 s", "1 s"},
         {1234, "1.234 s", "1.234 s"}, {1500, "1.500 s", "1.5 s"},
         {60000, "60.000 s", "60 s"}, {60007, "60.007 s", "60.007 s"},
         {-5, "-0.005 s", "-0.005 s"}, {-1234, "-1.234 s", "-1.234 s"}}) {
    std::ostringstream s;
    Timer::printMSString(s, c.ms);
    EXPECT_EQ(s.str(), c.fixed) << c.ms;
    EXPECT_EQ(std::string(Timer::msToSecondsString(c.ms).c_str()), c.shortForm) << c.ms;
  }
}

TEST(TimerPrinting, MostNegativeValueKeepsItsDigits)
{
  std::ostringstream s;
  Timer::printMSString(s, -2147483647 - 1);
  EXPECT_EQ(s.str(), "-2147483.648 s");
}

// The waits bounded by a limit plus the margin: what is left of them, from a
// reading of the environment's timer; past its end negative, far ones capped.
TEST(TimerMargin, WhatIsLeftUntilMarginsPastADeadline)
{
  TestClock::StandInClock clock;
  struct Case { int elapsedMs; long long deadlineMs; int margins; int left; };
  for (auto c : std::initializer_list<Case>{{0, 3000, 1, 3500},
                                            {2900, 3000, 1, 600},
                                            {3500, 3000, 1, 0},
                                            {3600, 3000, 1, -100},
                                            {1000, 2000, 2, 2000},
                                            {0, 0, 0, 0},
                                            {0, 3000000000LL, 1, INT_MAX}}) {
    clock.setElapsed(c.elapsedMs);
    EXPECT_EQ(Timer::msUntilMarginPast(c.deadlineMs, c.margins), c.left) << c.elapsedMs << " " << c.deadlineMs;
  }
}

TEST(TimerClock, InstalledBeforeMainAndCounting)
{
  ASSERT_EQ(Lib::env.timer, Timer::instance());
  EXPECT_GE(Timer::miliseconds(), 0);
  int before = Lib::env.timer->elapsedMilliseconds();
  int until = Timer::miliseconds() + 3;
  while (Timer::miliseconds() < until) {
  }
  EXPECT_GE(Lib::env.timer->elapsedMilliseconds(), before + 3);
}

// This process sets no signal handlers of its own, as the benchmarks do not:
// the tick that asks for the signal stack must find one (without it a run
// under valgrind dies of SIGSEGV).
TEST(TimerClock, TickHasItsSignalStackWithoutTheOtherHandlers)
{
  struct sigaction sa;
  ASSERT_EQ(sigaction(SIGALRM, nullptr, &sa), 0);
  ASSERT_NE(sa.sa_flags & SA_ONSTACK, 0);
  stack_t ss;
  ASSERT_EQ(sigaltstack(nullptr, &ss), 0);
  EXPECT_EQ(ss.ss_flags & SS_DISABLE, 0);
  EXPECT_NE(ss.ss_sp, nullptr);
  EXPECT_GE(ss.ss_size, static_cast<size_t>(MINSIGSTKSZ));
}

TEST(TimerClock, TicksLostWhileHeldUpAreMadeUp)
{
  // Ticks that fall due while the signal is held back merge into one, as they do
  // while the process waits for a processor on a loaded machine or is stopped.
  struct timespec start, now;
  clock_gettime(CLOCK_MONOTONIC, &start);
  int before = Timer::miliseconds();
  {
    Lib::Sys::MaskScope tickHeld(SIG_BLOCK, Lib::Sys::signalSet({SIGALRM}));
    long long held;
    do {
      clock_gettime(CLOCK_MONOTONIC, &now);
      held = (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
    } while (held < 300);
  }
  // The pending tick is delivered on unblocking; one more to be sure.
  int until = Timer::miliseconds() + 1;
  while (Timer::miliseconds() < until) {
  }
  EXPECT_GE(Timer::miliseconds() - before, 290) << "the counter fell behind the real time";
}

namespace {

// Real elapsed milliseconds since installation as syncClock sees them.
long long realElapsed()
{
  return Timer::guaranteedMilliseconds() - Timer::s_initGuarantedMiliseconds;
}

// Sets the stopped counter `behind` ms behind the real time, runs syncClock and
// says whether it moved the counter to the real time. A trial in which times()
// moved on meanwhile is repeated.
bool syncCorrects(int behind)
{
  for (;;) {
    long long real = realElapsed();
    Lib::timer_sigalrm_counter = static_cast<int>(real - behind);
    Timer::syncClock();
    int after = Lib::timer_sigalrm_counter;
    if (realElapsed() != real) {
      continue;
    }
    EXPECT_TRUE(after == real || after == real - behind) << after;
    return after == real;
  }
}

} // namespace

TEST(TimerClock, SyncCorrectsOnlyDriftsAbove20Milliseconds)
{
  ASSERT_NE(Timer::s_initGuarantedMiliseconds, -1);
  Timer::suspendTimerBeforeFork();
  int saved = Lib::timer_sigalrm_counter;
  EXPECT_TRUE(syncCorrects(30));
  EXPECT_TRUE(syncCorrects(-30));
  EXPECT_TRUE(syncCorrects(21));
  EXPECT_FALSE(syncCorrects(20));
  EXPECT_FALSE(syncCorrects(-20));
  EXPECT_FALSE(syncCorrects(10));
  Lib::timer_sigalrm_counter = saved;
  Timer::restoreTimerAfterFork();
}

TEST(TimeLimit, ReachedByTheTickTo60100MillisecondsWithLimit600)
{
  auto r = runHelper("time_signals", "limit-tick");
  EXPECT_EQ(r.exitValue, 1);
  auto lines = linesOf(r.out);
  ASSERT_GE(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0], "at 60099");
  EXPECT_EQ(lines[1], "Time limit reached!");
  EXPECT_NE(r.out.find("Termination reason: Time limit"), std::string::npos) << r.out;
}

TEST(TimeLimit, NothingHappensWithEnforcementOff)
{
  auto r = runHelper("time_signals", "limit-off");
  EXPECT_EQ(r.exitValue, 0);
  EXPECT_EQ(r.out, "at 60099\nat 60100\nstill running\n");
}

TEST(TimeLimit, ReportAndStatisticsThenExit1)
{
  auto r = runHelper("time_signals", "timeout");
  EXPECT_EQ(r.exitValue, 1);
  auto lines = linesOf(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Time limit reached!");
  EXPECT_NE(r.out.find("Termination reason: Time limit"), std::string::npos) << r.out;
}

TEST(TimeLimit, SzsReportWithoutStatistics)
{
  auto r = runHelper("time_signals", "timeout-szs");
  EXPECT_EQ(r.exitValue, 1);
  auto lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_EQ(lines[0], "% (" + std::to_string(r.pid) + ")Time limit reached!");
  const std::string prefix = "% Proof not found in time ";
  ASSERT_EQ(lines[1].compare(0, prefix.size(), prefix), 0) << lines[1];
  // Elapsed time in the three-decimal form; the limit of 0.5 s has passed.
  std::string t = lines[1].substr(prefix.size());
  ASSERT_GE(t.size(), 7u) << t;
  EXPECT_EQ(t.substr(t.size() - 2), " s");
  EXPECT_EQ(t[t.size() - 6], '.');
  EXPECT_GE(std::stod(t), 0.6);
  EXPECT_EQ(lines[2], "% SZS status Timeout for problem");
}

TEST(TimeLimit, SzsStrategyChildPrintsStatisticsButNoStatus)
{
  auto r = runHelper("time_signals", "timeout-szs-child");
  EXPECT_EQ(r.exitValue, 1);
  auto lines = linesOf(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "% (" + std::to_string(r.pid) + ")Time limit reached!");
  EXPECT_EQ(r.out.find("SZS status"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("% Termination reason: Time limit"), std::string::npos) << r.out;
}

TEST(TimeLimit, ReportNeverSplitsALineWrittenInASection)
{
  auto r = runHelper("time_signals", "timeout-lines");
  EXPECT_EQ(r.exitValue, 1);
  auto lines = linesOf(r.out);
  size_t i = 0;
  while (i < lines.size() && lines[i] == std::string(200, 'x')) {
    i++;
  }
  ASSERT_LT(i, lines.size()) << r.out.substr(0, 1000);
  EXPECT_EQ(lines[i], "Time limit reached!");
}

// Outside an output section a write may hold the C library's lock of the
// standard output; a report made inside it would split the line or, in the
// lock's unguarded instants, wait for the lock without end.
TEST(TimeLimit, ReportWaitsForAWriteMadeOutsideAnySection)
{
  for (int run = 0; run < 3; run++) {
    auto r = runHelper("time_signals", "timeout-bare-lines");
    EXPECT_EQ(r.exitValue, 1);
    auto lines = linesOf(r.out);
    size_t i = 0;
    while (i < lines.size() && lines[i] == std::string(100000, 'x')) {
      i++;
    }
    ASSERT_LT(i, lines.size()) << "run " << run;
    EXPECT_TRUE(lines[i] == "Time limit reached!")
        << "run " << run << ", after " << i << " whole lines: " << lines[i].substr(0, 40) << "... ("
        << lines[i].size() << " characters)";
  }
}

// An output section that is written without end (a long text) or that stays
// open holds the report only briefly: the run ends within the limit of 0.5 s
// and the margin of 0.5 s, and the report begins a line of its own.
TEST(TimeLimit, ReportInsideAnOutputSectionComesWithinTheMargin)
{
  const TestUtil::TrivialRun trivial = TestUtil::trivialHelperRun("time_signals");
  for (const char* c : {"timeout-long-section", "timeout-open"}) {
    TestUtil::HelperRun r;
    TestUtil::BoundedRun t = TestUtil::runWithinWallTime(trivial, 1000, [&](long long) {
      auto start = std::chrono::steady_clock::now();
      r = runHelper("time_signals", c);
      return TestUtil::msSince(start);
    });
    EXPECT_LT(t.ms, t.boundMs) << c;
    EXPECT_EQ(r.exitValue, 1) << c;
    EXPECT_NE(r.out.find("\nTime limit reached!\n"), std::string::npos) << c << ": " << r.out.substr(0, 200);
  }
}

TEST(TimeLimit, ReportStillComesWhileASectionStaysOpenAndStartsANewLine)
{
  auto r = runHelper("time_signals", "timeout-open");
  EXPECT_EQ(r.exitValue, 1);
  auto lines = linesOf(r.out);
  ASSERT_GE(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0], "open section");
  EXPECT_EQ(lines[1], "Time limit reached!");
}
