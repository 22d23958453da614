// Shell/StartUp.cpp
//
// Start-up steps of the program entry.
#include "Lib/Allocator.hpp"

#include <cstdint>
#include <ostream>

#include "Lib/AddressSpace.hpp"
#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Random.hpp"
#include "Shell/Options.hpp"
#include "Shell/StartUp.hpp"

namespace Shell {

bool StartUp::helpRequested(const Options& opts)
{
  return opts.help() || opts.showOptions() || opts.showExperimentalOptions() || !opts.explainOption().empty();
}

void StartUp::applyMemoryLimit(const Options& opts)
{
  // Widened before the shift: 4096 megabytes and more do not fit 32 bits.
  uint64_t bytes = static_cast<uint64_t>(opts.memoryLimit()) << 20;
  Lib::Allocator::setMemoryLimit(static_cast<size_t>(bytes));
}

// Works beside applyMemoryLimit: that one bounds the allocator, this one the whole process. With a
// limit of 1000 megabytes, bytes is 1048576000 and the soft limit requested is 1153433600.
void StartUp::limitAddressSpace(const Options& opts)
{
  unsigned megabytes = opts.memoryLimit();
  // The test is strict, so 64 is still applied while 63 is not; a limit of 0 also leaves here,
  // before a bound of zero bytes could be requested.
  if (megabytes < ADDRESS_SPACE_FLOOR) {
    return;
  }
  uint64_t bytes = static_cast<uint64_t>(megabytes) << 20;
  // A failed request only prints the warning, and start-up carries on without this bound.
  if (!Lib::AddressSpace::lowerSoftLimit(bytes + bytes / 10)) {
    Lib::OutputSection section;
    Lib::env.out() << "WARNING! Could not set resource limit: Virtual memory." << std::endl;
  }
}

void StartUp::applyRandomSeed(const Options& opts)
{
  Lib::Random::setSeed(opts.randomSeed());
}

} // namespace Shell
