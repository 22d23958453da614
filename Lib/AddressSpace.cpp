// Lib/AddressSpace.cpp
//
// Reading and lowering the soft address-space limit.
#include "Lib/AddressSpace.hpp"

#include <sys/resource.h>

namespace Lib {

// Clang reports AddressSanitizer through __has_feature, tested in a nested #if because
// preprocessors lacking it could not parse the call.
bool AddressSpace::limitsAllowed()
{
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

bool AddressSpace::lowerSoftLimit(uint64_t bytes)
{
  struct rlimit rl;
  // A failed read also gives true, so true does not prove a limit is in force.
  if (!limitsAllowed() || getrlimit(RLIMIT_AS, &rl) != 0) {
    return true;
  }
  rlim_t cap = static_cast<rlim_t>(bytes);
  if ((rl.rlim_max != RLIM_INFINITY && cap >= rl.rlim_max) || (rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur <= cap)) {
    return true;
  }
  // The hard limit just read stays in rl and is written back unchanged.
  rl.rlim_cur = cap;
  return setrlimit(RLIMIT_AS, &rl) == 0;
}

bool AddressSpace::limited()
{
  struct rlimit rl;
  return getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY;
}

} // namespace Lib
