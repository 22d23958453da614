// tests/unit/SAT/RestartStrategyTest.cpp
//
// The conflict allowances between restarts of the own solver.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SAT/RestartStrategy.hpp"

namespace {

using namespace SAT;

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

TEST(RestartStrategies, LubyNumbers)
{
  std::vector<uint64_t> expected = {1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, 1};
  for (size_t i = 0; i < expected.size(); i++) {
    EXPECT_EQ(LubyRestartStrategy::getLubyNumber(i + 1), expected[i]) << i + 1;
  }
}

} // namespace
