// Lib/VersionInfo.cpp
//
// Builds the version line once, at compile time, from the generated header.
#include "Lib/VersionInfo.hpp"
#include "Lib/Version.hpp"

namespace Lib {

const char* versionLine()
{
  return "Tolmara " TOLMARA_VERSION_STRING " (commit " TOLMARA_COMMIT_ID " on " TOLMARA_COMMIT_DATE ")";
}

} // namespace Lib
