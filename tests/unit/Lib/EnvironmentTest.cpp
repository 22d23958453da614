// Environment: what it owns after start-up, nesting of output sections and the
// flush at the outermost end, the priority stream, and the time-limit tests
// (the clock is held still by blocking its signal while the tests set it).
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <sstream>
#include <streambuf>

#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/StandInClock.hpp"

using Lib::env;

namespace {

// Counts the flushes that reach std::cout's buffer.
class CountingBuf : public std::streambuf {
public:
  int syncs = 0;
  std::string text;

protected:
  // A flush of std::cout ends up here through the buffer's pubsync. The 0 reports success; a -1
  // would set badbit on std::cout and silence later output.
  int sync() override
  {
    syncs++;
    return 0;
  }
  // No put area is ever set, so each written character passes through here and is in text at once,
  // before any flush.
  int overflow(int c) override
  {
    if (c != EOF) {
      text.push_back(static_cast<char>(c));
    }
    return c;
  }
};

class CoutCapture {
public:
  // buf is declared before _old, so it is already constructed when the initializer of _old
  // installs it in std::cout. Keep the two members in that order.
  CoutCapture() : _old(std::cout.rdbuf(&buf)) {}
  // The old buffer goes back before buf is destroyed, so std::cout never points to a dead buffer.
  ~CoutCapture() { std::cout.rdbuf(_old); }
  CountingBuf buf;

private:
  std::streambuf* _old;
};

// Holds the clock still and sets the elapsed time of a stand-in timer.
class EnvironmentTimeLimit : public TestClock::StandInClockTest {
protected:
  // env is shared by the whole process, and a test that reaches its limit leaves TIME_LIMIT
  // behind, so the reason is reset before each test.
  void SetUp() override { env.statistics->terminationReason = Shell::Statistics::UNKNOWN; }
};

} // namespace

TEST(EnvironmentStartUp, OwnsItsObjectsAndStartsTheTimer)
{
  EXPECT_NE(env.options, nullptr);
  EXPECT_NE(env.statistics, nullptr);
  EXPECT_NE(env.sorts, nullptr);
  EXPECT_NE(env.signature, nullptr);
  EXPECT_NE(env.sharing, nullptr);
  EXPECT_EQ(env.timer, Lib::Timer::instance());
  EXPECT_EQ(env.clausePriorities, nullptr);
  EXPECT_EQ(env.maxClausePriority, 1);
  EXPECT_FALSE(env.colorsInUse);
  EXPECT_EQ(env.outputDepth, 0);
  EXPECT_EQ(env.priorityOutput, nullptr);
  EXPECT_EQ(env.pipeOutput, nullptr);
  EXPECT_EQ(env.statistics->terminationReason, Shell::Statistics::UNKNOWN);
  EXPECT_EQ(env.statistics->phase, Shell::Statistics::INITIALIZATION);
}

TEST(EnvironmentOutput, OnlyTheOutermostEndFlushes)
{
  CoutCapture capture;
  env.beginOutput();
  env.beginOutput();
  EXPECT_TRUE(env.haveOutput());
  env.out() << "inner";
  // The depth goes from 2 to 1 here, so nothing is flushed; the second endOutput brings it to 0
  // and causes the single sync.
  env.endOutput();
  EXPECT_EQ(capture.buf.syncs, 0);
  EXPECT_EQ(env.outputDepth, 1);
  env.out() << " outer";
  env.endOutput();
  EXPECT_EQ(capture.buf.syncs, 1);
  EXPECT_FALSE(env.haveOutput());
  EXPECT_EQ(capture.buf.text, "inner outer");
}

TEST(EnvironmentOutput, PriorityStreamTakesAllOutputUntilCleared)
{
  std::ostringstream priority;
  env.setPriorityOutput(&priority);
  env.beginOutput();
  EXPECT_EQ(&env.out(), &priority);
  env.out() << "to priority";
  env.endOutput();
  // Must happen before priority goes out of scope, as env holds only its address.
  env.setPriorityOutput(nullptr);
  EXPECT_EQ(&env.out(), &std::cout);
  EXPECT_EQ(priority.str(), "to priority");
}

// A limit of 600 deciseconds is 60000 ms. 60099 ms still count as decisecond 600, which does not
// exceed the limit; 60100 ms count as 601. The remaining time is exact to the millisecond and so
// is already 60000 - 60099 = -99 before the limit counts as reached.
TEST_F(EnvironmentTimeLimit, LimitIsReachedOnlyOnceTheDecisecondIsPassed)
{
  env.options->setTimeLimit(600);
  setElapsed(60099);
  EXPECT_FALSE(env.timeLimitReached());
  EXPECT_EQ(env.statistics->terminationReason, Shell::Statistics::UNKNOWN);
  EXPECT_EQ(env.remainingTime(), -99);
  setElapsed(60100);
  EXPECT_TRUE(env.timeLimitReached());
  EXPECT_EQ(env.statistics->terminationReason, Shell::Statistics::TIME_LIMIT);
}

TEST_F(EnvironmentTimeLimit, ZeroLimitIsNeverReached)
{
  env.options->setTimeLimit(0);
  setElapsed(100000000);
  EXPECT_FALSE(env.timeLimitReached());
  EXPECT_EQ(env.statistics->terminationReason, Shell::Statistics::UNKNOWN);
  // Not special-cased: minus the elapsed time.
  EXPECT_EQ(env.remainingTime(), -100000000);
}

TEST_F(EnvironmentTimeLimit, SometimesChecksOnEveryNthCall)
{
  // 1 decisecond is 100 ms, far below the 5000 ms elapsed, so every call that really looks at the
  // clock throws: calls 64, 128 and 192.
  env.options->setTimeLimit(1);
  setElapsed(5000);
  for (int call = 1; call <= 192; call++) {
    bool thrown = false;
    try {
      env.checkTimeSometime<64>();
    } catch (Lib::TimeLimitExceededException&) {
      thrown = true;
    }
    EXPECT_EQ(thrown, call % 64 == 0) << call;
  }
}

TEST_F(EnvironmentTimeLimit, RemainingTimeOfLongLimitsStaysInRange)
{
  // 30 days and the largest accepted limit: more milliseconds than an int holds.
  struct Case { int limit; int elapsed; int remaining; };
  // 25920000 deciseconds are 2592000000 ms, above INT_MAX, so the result is clamped. 21474836 is
  // the largest limit whose milliseconds still fit an int: 2147483600. The lowest limit is clamped
  // to INT_MIN in the same way.
  for (auto c : std::initializer_list<Case>{{25920000, 0, INT_MAX},
                                            {2147483647, 5000, INT_MAX},
                                            {21474836, 0, 2147483600},
                                            {-2147483647 - 1, 5000, INT_MIN}}) {
    env.options->setTimeLimit(c.limit);
    setElapsed(c.elapsed);
    EXPECT_EQ(env.remainingTime(), c.remaining) << c.limit;
  }
}
