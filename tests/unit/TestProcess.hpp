// Tests that need the state a process starts with, or that leave behind what
// no guard can undo: a signature without symbols of earlier tests, the sort
// table without their array sorts, no global ordering installed yet, the time
// counters' decision whether to measure still open, or memory that their
// shared terms keep until the process ends.
//
//   TEST(Sorts, ArraySortsAreNumberedFromTheFirstFreeNumber)
//   {
//     RUN_IN_A_FRESH_PROCESS();
//     ...
//   }
//
// In a process that runs other tests too (a binary run whole), the macro runs
// the test alone in a new process of the same binary, fails the test with the
// child's output when the child fails, and returns: the test finds the state a
// process starts with, and what it leaves behind goes with the child. Where
// this test is the only one its process runs (ctest's runs, the child itself),
// the body simply goes on.
#ifndef TESTS_UNIT_TESTPROCESS_HPP
#define TESTS_UNIT_TESTPROCESS_HPP

#include <string>
#include <utility>
#include <vector>

namespace TestProcess {

/** Called by the unit binaries' main as each test starts. */
void noteTestStart();
/** Whether this process runs other tests than the one now running. */
bool otherTestsRunHere();

struct AloneRun {
  // The child's standard output.
  std::string out;
  // Its exit value, or -1 when it did not exit normally.
  int exitValue;
  // The child ran exactly this one test, and it passed.
  bool passed;
};

/**
 * Runs the test @b fullName (Suite.Name) alone in a new process of this binary,
 * with the variables of @b environment set there.
 */
AloneRun runAlone(const std::string& fullName,
                  const std::vector<std::pair<std::string, std::string>>& environment = {});

/**
 * For RUN_IN_A_FRESH_PROCESS: true when the current test has been run in a new
 * process (its failures then reported here), false when it runs on in this one.
 */
bool ranInAFreshProcess();

} // namespace TestProcess

#define RUN_IN_A_FRESH_PROCESS()                  \
  do {                                            \
    if (::TestProcess::ranInAFreshProcess()) {    \
      return;                                     \
    }                                             \
  } while (0)

#endif // TESTS_UNIT_TESTPROCESS_HPP
