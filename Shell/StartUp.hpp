// Shell/StartUp.hpp
//
// The steps of the program's start-up that follow the reading of the command
// line: the help requests, the memory limit (in the allocator and on the
// address space) and the run's random seed. They
// live in the library, beside the rest of the user interface, so that tests
// reach them without running the program.
#ifndef SHELL_STARTUP_HPP
#define SHELL_STARTUP_HPP

namespace Shell {

class Options;

class StartUp {
public:
  /** Option help, show_options, show_experimental_options or a non-empty explain_option. */
  static bool helpRequested(const Options& opts);
  /** The limit is memory_limit megabytes; a tenth more is tolerated. */
  static void applyMemoryLimit(const Options& opts);
  /**
   * Lowers the soft address-space limit to the tolerated amount of
   * memory_limit, so that what is allocated outside the allocator (MiniSat,
   * CaDiCaL) is bounded too. Limits below ADDRESS_SPACE_FLOOR megabytes,
   * of which the program's own image would take a good part, and 0 are left
   * to the allocator alone.
   */
  static void limitAddressSpace(const Options& opts);
  static const unsigned ADDRESS_SPACE_FLOOR = 64;
  /** Seeds the process's generator with random_seed. */
  static void applyRandomSeed(const Options& opts);
};

} // namespace Shell

#endif // SHELL_STARTUP_HPP
