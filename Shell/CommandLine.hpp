// Shell/CommandLine.hpp
//
// Turns the process's argument vector into settings of an options object. It
// knows four shapes of argument: the requests "--version" and "--help" (also a
// trailing "-h"), an option name with two dashes or a short name with one dash,
// each followed by its value, and one argument without a leading dash, the input
// file. Names, values and their checks belong to Shell::Options.
#ifndef SHELL_COMMANDLINE_HPP
#define SHELL_COMMANDLINE_HPP

namespace Shell {

class Options;

class CommandLine {
public:
  CommandLine(int argc, char* argv[]);

  /**
   * Reads every argument into @b options left to right, then applies the forced
   * options and checks the global constraints. "--version" and "--help" print
   * and end the process with exit value 0; malformed input throws
   * Lib::UserErrorException.
   */
  void interpret(Options& options);

private:
  /** The next argument to read (the program path is skipped). */
  char** _next;
  /** One past the last argument. */
  char** _last;
};

} // namespace Shell

#endif // SHELL_COMMANDLINE_HPP
