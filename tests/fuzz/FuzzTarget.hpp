// tests/fuzz/FuzzTarget.hpp
//
// What one fuzz target does with an input: a list of runs, each run in a child
// process of its own by FuzzRunner.cpp. Each target file (FuzzTptp.cpp,
// FuzzSmtlib.cpp, ...) defines the list for its reader.
#ifndef TESTS_FUZZ_FUZZTARGET_HPP
#define TESTS_FUZZ_FUZZTARGET_HPP

namespace Shell {
class Options;
}

namespace FuzzTarget {

struct Run {
  /** Named in the report of a child that crashed. */
  const char* name;
  /** Sets the options of the run (the input file is already set). */
  void (*configure)(Shell::Options& options);
  /** Does the run and leaves the program's exit value; errors leave it as exceptions. */
  void (*run)(int& exitValue);
};

extern const Run runs[];
extern const int runCount;

} // namespace FuzzTarget

#endif // TESTS_FUZZ_FUZZTARGET_HPP
