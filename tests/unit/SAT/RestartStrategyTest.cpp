// tests/unit/SAT/RestartStrategyTest.cpp
//
// The conflict allowances between restarts of the own solver, also for
// factors and starts at the edges of their types.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SAT/RestartStrategy.hpp"

namespace {

using namespace SAT;

// Each strategy is stateful: every call to getNextConflictCount gives the next allowance and moves
// it on. The tests draw a prefix of the sequence and compare it with numbers worked out
// beforehand, then reset and draw again to see that nothing is left over. Limits of the number
// types get their own table, and the Luby numbers are also checked without a strategy around them.
std::vector<uint64_t> take(RestartStrategy& s, size_t n)
{
  std::vector<uint64_t> res;
  for (size_t i = 0; i < n; i++) {
    res.push_back(s.getNextConflictCount());
  }
  return res;
}

TEST(RestartStrategies, GiveTheirSequencesAndStartOverAfterReset)
{
  struct Case {
    const char* name;
    RestartStrategy* strategy;
    std::vector<uint64_t> expected;
  };
  // Fractions round up, and the next step starts from the rounded count: 32 * 1.1 = 35.2 gives 36,
  // then 39.6 gives 40. The minisat sequence climbs from 100 to a bound, falls back to 100, and
  // gets one step further on the next climb.
  std::vector<Case> cases = {
      {"fixed", new FixedRestartStrategy(16000), {16000, 16000, 16000}},
      {"geometric", new GeometricRestartStrategy(32, 1.1f), {32, 36, 40, 44, 49, 54, 60, 66, 73, 81}},
      {"luby", new LubyRestartStrategy(100), {100, 100, 200, 100, 100, 200, 400, 100}},
      {"minisat", new MinisatRestartStrategy(100, 1.1f),
       {100, 110, 100, 110, 121, 100, 110, 121, 134, 100, 110, 121, 134, 148, 100}},
  };
  for (Case& c : cases) {
    EXPECT_EQ(take(*c.strategy, c.expected.size()), c.expected) << c.name;
    c.strategy->reset();
    EXPECT_EQ(take(*c.strategy, c.expected.size()), c.expected) << c.name << " after reset";
    delete c.strategy;
  }
}

TEST(RestartStrategies, CountsStayWithinSixtyFourBitsForEveryFactorAndStart)
{
  const uint64_t most = UINT64_MAX;
  struct Case {
    const char* name;
    RestartStrategy* strategy;
    std::vector<uint64_t> expected;
  };
  // 16777219 * 1.5 = 25165828.5 rounds up to 25165829, which a float could not hold exactly.
  std::vector<Case> cases = {
      // Products past 64 bits stay at the largest count.
      {"geometric by the largest float", new GeometricRestartStrategy(1, 3.4e38f), {1, most, most, most}},
      {"geometric from the largest start", new GeometricRestartStrategy(most, 1.1f), {most, most, most}},
      // Counts past a float's 24 bits keep every digit.
      {"geometric past 24 bits", new GeometricRestartStrategy(16777219, 1.5f), {16777219, 25165829, 37748744}},
      {"minisat by the largest float", new MinisatRestartStrategy(100, 3.4e38f), {100, most, 100, most, 100}},
      // Factors below 0 give 0.
      {"geometric by -1", new GeometricRestartStrategy(32, -1.0f), {32, 0, 0}},
      {"minisat by -1", new MinisatRestartStrategy(100, -1.0f), {100, 100, 100}},
  };
  for (Case& c : cases) {
    EXPECT_EQ(take(*c.strategy, c.expected.size()), c.expected) << c.name;
    delete c.strategy;
  }
}

// Positions count from 1. At position 2^k - 1 the number is 2^(k-1), so position 15 gives 8, and
// after it the sequence starts again from 1.
TEST(RestartStrategies, LubyNumbers)
{
  std::vector<uint64_t> expected = {1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, 1};
  for (size_t i = 0; i < expected.size(); i++) {
    EXPECT_EQ(LubyRestartStrategy::getLubyNumber(i + 1), expected[i]) << i + 1;
  }
}

} // namespace
