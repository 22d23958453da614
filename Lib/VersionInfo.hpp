// Lib/VersionInfo.hpp
//
// The program's version line, "Tolmara <version> (commit <id> on <date> <time> <zone>)",
// printed by --version and in the statistics report. The parts come from the
// build (the generated Lib/Version.hpp).
#pragma once

namespace Lib {

// The version line without a line break; a static string, safe to print from a
// signal handler.
const char* versionLine();

} // namespace Lib
