// Lib/Assertion.cpp
//
// The failure paths of the assertions. A debug assertion reports and aborts,
// avoiding the allocator and the environment, since a violated assertion may
// mean either is in a broken state. An unreachable place reached in the release
// build becomes an exception, so that the run ends through the handlers of
// internal errors with their report and exit value.
#include "Lib/Assertion.hpp"

#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"

namespace Lib {
namespace Assertion {

void unreachable(const char* file, int line)
{
  throw InvalidOperationException(vstring("unreachable code reached at ") +
                                  relativeToSourceRoot(file) + ":" + Int::toString(line));
}

} // namespace Assertion
} // namespace Lib

#if TOLMARA_ASSERTIONS

#include <cstdio>
#include <cstdlib>

namespace Lib {
namespace Assertion {

void violated(const char* file, int line, const char* cond)
{
  if (cond) std::fprintf(stderr, "Assertion violated at %s:%d: %s\n", file, line, cond);
  std::fflush(stderr);
  std::abort();
}

} // namespace Assertion
} // namespace Lib

#endif
