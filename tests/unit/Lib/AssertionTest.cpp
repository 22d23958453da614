// Reaching a place marked ASSERTION_VIOLATION: in the build with assertions the
// run aborts naming the place; in the release build it is an internal error,
// the InvalidOperationException that the program's entry reports with the
// statistics and exit value 4, and never a fall-through into the code after it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "Lib/Assertion.hpp"
#include "Lib/Exception.hpp"

#include "SAT/SATInference.hpp"

namespace {

int fallsThroughOnUnknown(int x)
{
  switch (x) {
  case 0:
    return 10;
  }
  ASSERTION_VIOLATION;
  return -1;
}

/** A SAT inference of a kind that no code handles. */
class UnknownInference : public SAT::SATInference {
public:
  InfType getType() const override { return static_cast<InfType>(7); }
};

struct Case {
  const char* what;
  std::function<void()> reach;
  // The source file of the place, below the source root.
  const char* file;
};

const UnknownInference unknown;
const Case cases[] = {
    {"a place of the caller", [] { (void)fallsThroughOnUnknown(3); }, "tests/unit/Lib/AssertionTest.cpp"},
    {"the copy of an inference of no known kind", [] { (void)SAT::SATInference::copy(&unknown); },
     "SAT/SATInference.cpp"},
};

} // namespace

#if TOLMARA_ASSERTIONS

TEST(UnreachableDeathTest, AbortsNamingThePlace)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Case& c : cases) {
    std::string file = c.file;
    std::string escaped;
    for (char ch : file.substr(file.rfind('/') + 1)) {
      if (ch == '.') {
        escaped += '\\';
      }
      escaped += ch;
    }
    EXPECT_DEATH(c.reach(), "Assertion violated at .*" + escaped + ":[0-9]+: unreachable") << c.what;
  }
}

#else

TEST(Unreachable, IsAnInternalErrorNamingThePlace)
{
  for (const Case& c : cases) {
    try {
      c.reach();
      ADD_FAILURE() << c.what << ": fell through";
    } catch (Lib::InvalidOperationException& e) {
      std::ostringstream out;
      e.cry(out);
      std::string prefix = std::string("Invalid operation: unreachable code reached at ") + c.file + ":";
      EXPECT_EQ(out.str().rfind(prefix, 0), 0u) << c.what << ": " << out.str();
      std::string line = out.str().substr(prefix.size());
      EXPECT_FALSE(line.empty() || line.find_first_not_of("0123456789\n") != std::string::npos)
          << c.what << ": " << out.str();
    }
  }
}

#endif
