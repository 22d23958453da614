// Lib/AddressSpace.hpp
//
// The process's address-space limit (RLIMIT_AS). The memory limit is kept by
// the allocator only for what goes through it; MiniSat, CaDiCaL and the standard
// library allocate with malloc and new, out of its sight. A soft limit on the
// address space bounds everything together: an allocation past it fails, and
// the resident memory can never exceed it. Under AddressSanitizer, whose shadow
// memory lives in the address space, no limit is set.
#ifndef LIB_ADDRESSSPACE_HPP
#define LIB_ADDRESSSPACE_HPP

#include <cstdint>

namespace Lib {

class AddressSpace {
public:
  /** Whether this build may limit its address space (not under AddressSanitizer). */
  static bool limitsAllowed();

  /**
   * Lowers the soft limit to @b bytes, the hard limit unchanged; nothing
   * changes when the soft limit is already at or below @b bytes, when @b bytes
   * is not below a finite hard limit, or where no limit is allowed. False when
   * the system refused the change.
   */
  static bool lowerSoftLimit(uint64_t bytes);

  /** Whether the soft limit is finite. */
  static bool limited();
};

} // namespace Lib

#endif // LIB_ADDRESSSPACE_HPP
