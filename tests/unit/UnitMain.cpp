// The main of every unit binary: GoogleTest's, with a listener that runs each
// test inside an environment guard, so that a binary run whole passes as its
// tests do one to a process. The binary runs under no time limit: the
// program's default of a minute would end a long test on a loaded machine
// with "Time limit reached!"; a test of a limit sets its own, and the guard
// puts back none after it.
#include <gtest/gtest.h>

#include <memory>

#include "Lib/Environment.hpp"
#include "Shell/Options.hpp"
#include "tests/unit/EnvironmentGuard.hpp"
#include "tests/unit/TestProcess.hpp"

namespace {

class GuardEachTest : public ::testing::EmptyTestEventListener {
public:
  // A test that ends the process (a death test's child) leaves its guard to
  // the exit, when the environment may be gone already: it restores nothing.
  ~GuardEachTest() override { (void)_guard.release(); }
  void OnTestStart(const ::testing::TestInfo&) override
  {
    TestProcess::noteTestStart();
    _guard.reset(new TestProcess::EnvironmentGuard());
  }
  void OnTestEnd(const ::testing::TestInfo&) override { _guard.reset(); }

private:
  std::unique_ptr<TestProcess::EnvironmentGuard> _guard;
};

} // namespace

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  Lib::env.options->setTimeLimit(0);
  ::testing::UnitTest::GetInstance()->listeners().Append(new GuardEachTest());
  return RUN_ALL_TESTS();
}
