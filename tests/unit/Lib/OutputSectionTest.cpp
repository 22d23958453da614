// tests/unit/Lib/OutputSectionTest.cpp
//
// The scoped output section: it closes what it opened on every way out of its
// scope, an exception included, so that no later section is left nested in a
// forgotten one (which would keep the standard output unflushed and a pipe's
// write lock held).
#include "Lib/OutputSection.hpp"

#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Lib/Environment.hpp"

using Lib::env;
using Lib::OutputSection;

namespace {

// Sends the environment's output to a string while it lives.
class PriorityCapture {
public:
  PriorityCapture() { env.setPriorityOutput(&text); }
  ~PriorityCapture() { env.setPriorityOutput(nullptr); }
  std::ostringstream text;
};

} // namespace

TEST(OutputSection, ClosesWhenAnExceptionLeavesItsScope)
{
  PriorityCapture capture;
  ASSERT_EQ(env.outputDepth, 0);
  try {
    OutputSection section;
    env.out() << "before the throw";
    EXPECT_EQ(env.outputDepth, 1);
    throw std::runtime_error("leaves the scope");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(env.outputDepth, 0);
  EXPECT_EQ(capture.text.str(), "before the throw");
}

TEST(OutputSection, NestsInsideAnOpenSection)
{
  PriorityCapture capture;
  {
    OutputSection outer;
    env.out() << "outer ";
    {
      OutputSection inner;
      EXPECT_EQ(env.outputDepth, 2);
      env.out() << "inner";
    }
    EXPECT_TRUE(env.haveOutput());
    EXPECT_EQ(env.outputDepth, 1);
  }
  EXPECT_FALSE(env.haveOutput());
  EXPECT_EQ(capture.text.str(), "outer inner");
}
