// Running one test alone in a new process of the binary it belongs to. The
// child is this program again with a filter naming the test; it starts with
// nothing blocked and writes no report file of its own.
#include "tests/unit/TestProcess.hpp"

#include <gtest/gtest.h>

#include <csignal>

#include "Lib/Sys/SignalSet.hpp"
#include "tests/unit/Lib/RunHelper.hpp"

namespace TestProcess {

namespace {

int s_testsStarted = 0;

} // namespace

void noteTestStart()
{
  s_testsStarted++;
}

bool otherTestsRunHere()
{
  // A repeated run counts each round's start.
  return s_testsStarted > 1 || ::testing::UnitTest::GetInstance()->test_to_run_count() > 1;
}

AloneRun runAlone(const std::string& fullName, const std::vector<std::pair<std::string, std::string>>& environment)
{
  // The signal mask survives exec: a test on a stopped clock must not stop the
  // child's clock too.
  std::vector<std::pair<std::string, std::string>> variables = environment;
  variables.push_back({"GTEST_OUTPUT", ""});
  TestUtil::HelperRun run;
  {
    Lib::Sys::MaskScope nothingHeld(SIG_SETMASK, Lib::Sys::signalSet({}));
    run = TestUtil::runProgram(
        "/proc/self/exe", {"--gtest_filter=" + fullName, "--gtest_also_run_disabled_tests", "--gtest_color=no"}, "",
        variables);
  }
  bool ranOne = run.out.find("[==========] 1 test from 1 test suite ran.") != std::string::npos;
  bool passed = run.out.find("[  PASSED  ] 1 test.") != std::string::npos;
  return {run.out, run.exitValue, run.exitValue == 0 && ranOne && passed};
}

bool ranInAFreshProcess()
{
  if (!otherTestsRunHere()) {
    return false;
  }
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  AloneRun run = runAlone(name);
  EXPECT_TRUE(run.passed) << name << " alone in a new process (exit value " << run.exitValue << "):\n"
                          << run.out;
  return true;
}

} // namespace TestProcess
