// Shell/StartUp.hpp
//
// The steps of the program's start-up that follow the reading of the command
// line: the help requests, the memory limit and the run's random seed. They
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
  /** Seeds the process's generator with random_seed. */
  static void applyRandomSeed(const Options& opts);
};

} // namespace Shell

#endif // SHELL_STARTUP_HPP
