// Lib/Assertion.cpp
//
// The failure path of the debug assertions: report and abort. It avoids the
// allocator and the environment, since a violated assertion may mean either is
// in a broken state.
#include "Lib/Assertion.hpp"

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
