// SAT/MinisatInterfacingNewSimp.cpp
//
// The simplifying MiniSat adapter's construction, the address-space limit and
// the end of a run in which MiniSat ran out of memory.
#include "SAT/MinisatInterfacingNewSimp.hpp"

#include <iostream>
#include <sys/resource.h>

#include "Lib/AddressSpace.hpp"
#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/System.hpp"

#include "Shell/Statistics.hpp"

namespace SAT {

// Defined here so that the adapter template needs just a declaration, not this class's header.
void MinisatCommon::reportOutOfMemory()
{
  MinisatInterfacingNewSimp::reportMinisatOutOfMemory();
}

void MinisatInterfacingNewSimp::reportMinisatOutOfMemory()
{
  {
    // The inner block closes the output section before the process is terminated.
    Lib::OutputSection section;
    Lib::reportTarvexStatus('m');
    Lib::env.out() << "Minisat ran out of memory" << std::endl;
    if (Lib::env.statistics) {
      Lib::env.statistics->print(Lib::env.out());
    }
  }
  Lib::System::terminateImmediately(1);
}

void MinisatInterfacingNewSimp::applyMemoryLimit(unsigned megabytes)
{
  if (megabytes == 0 || !Lib::AddressSpace::limitsAllowed()) {
    return;
  }
  // Widening comes before multiplying: 4096 megabytes is 4294967296 bytes, which would wrap to 0
  // in 32 bits.
  rlim_t bytes = static_cast<rlim_t>(megabytes) * 1048576;
  struct rlimit rl;
  if (getrlimit(RLIMIT_AS, &rl) != 0) {
    return;
  }
  // A request at or above a finite hard limit leaves the current soft limit in place.
  if (rl.rlim_max != RLIM_INFINITY && bytes >= rl.rlim_max) {
    return;
  }
  rl.rlim_cur = bytes;
  if (setrlimit(RLIMIT_AS, &rl) != 0) {
    std::cout << "WARNING! Could not set resource limit: Virtual memory." << std::endl;
  }
}

MinisatInterfacingNewSimp::MinisatInterfacingNewSimp(const Shell::Options& opt, bool)
{
  // The engine belongs to the base class, so it is already constructed when the limit takes
  // effect; clauses and variables are added afterwards.
  applyMemoryLimit(opt.memoryLimit());
}

} // namespace SAT
