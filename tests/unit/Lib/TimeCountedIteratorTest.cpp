// Tests of the time-counted iterator core: it yields what its inner pipeline
// yields and runs each step of that pipeline inside a counter of its unit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/TimeCountedIterator.hpp"
#include "Lib/TimeCounter.hpp"
#include "Shell/Options.hpp"
#include "Shell/RunReporter.hpp"

using namespace Lib;

namespace {

// The counters take the time statistics option from the program's reporter,
// installed here as the entry installs it.
const bool s_reporterInstalled = (Shell::RunReporter::install(), true);

// Yields 1, 2, 3; records in each hasNext whether the time report shows the
// resolution unit as used, which it does while a counter of it runs.
class ReportingIterator {
public:
  explicit ReportingIterator(std::vector<bool>* seen) : _next(1), _seen(seen) {}
  bool hasNext()
  {
    std::ostringstream report;
    TimeCounter::printReport(report);
    _seen->push_back(report.str().find("\nresolution: ") != std::string::npos);
    return _next <= 3;
  }
  int next() { return _next++; }

private:
  int _next;
  std::vector<bool>* _seen;
};

} // namespace

TEST(TimeCountedIterator, YieldsTheInnerElementsAndKnowsNoSize)
{
  VirtualIterator<int> it =
      getTimeCountedIterator(RangeIterator<int>(4, 7), TimeCounterUnit::RESOLUTION);
  EXPECT_FALSE(it.knowsSize());
  std::vector<int> res;
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  EXPECT_EQ(res, (std::vector<int>{4, 5, 6}));
}

TEST(TimeCountedIteratorDeathTest, ChargesTheInnerStepsToItsUnitWhenMeasuring)
{
  // A fresh process: the first counter of a process decides whether counters
  // measure, and this process's counters may have run already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        env.options->setTimeStatistics(true);
        std::vector<bool> seen;
        VirtualIterator<int> it = getTimeCountedIterator(ReportingIterator(&seen),
                                                         TimeCounterUnit::RESOLUTION);
        int count = 0;
        while (it.hasNext()) {
          it.next();
          count++;
        }
        bool allSeen = count == 3 && seen.size() == 4;
        for (bool b : seen) {
          allSeen = allSeen && b;
        }
        std::fputs(allSeen ? "charged" : "not charged", stderr);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "^charged$");
}
