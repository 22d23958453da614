// A table of ways to break a precondition, each with the message its debug
// assertion must abort with, for the death tests of the build with assertions.
#ifndef TESTS_UNIT_ASSERTIONCASES_HPP
#define TESTS_UNIT_ASSERTIONCASES_HPP

#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

namespace TestUtil {

struct AssertionCase {
  const char* what;
  std::function<void()> breakIt;
  /** A regular expression the standard error must match. */
  const char* message;
};

/** Each case, run in a child process of its own, dies with its message. */
inline void expectEachAborts(std::initializer_list<AssertionCase> cases)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const AssertionCase& c : cases) {
    EXPECT_DEATH(c.breakIt(), c.message) << c.what;
  }
}

} // namespace TestUtil

#endif // TESTS_UNIT_ASSERTIONCASES_HPP
