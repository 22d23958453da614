// Shell/CommandLine.cpp
//
// The command-line reader. A value is never looked at as an option: in a pair
// the second argument is taken unchanged, even when it begins with "-".
#include "Lib/Allocator.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/VersionInfo.hpp"
#include "Lib/VString.hpp"
#include "Shell/CommandLine.hpp"
#include "Shell/Options.hpp"

namespace Shell {

CommandLine::CommandLine(int argc, char* argv[])
  : _next(argv + 1), _last(argv + argc)
{
}

void CommandLine::interpret(Options& options)
{
  bool fileGiven = false;
  // "<": a process started with an empty argument vector has argc 0.
  while (_next < _last) {
    const char* arg = *_next++;
    if (std::strcmp(arg, "--version") == 0) {
      std::cout << Lib::versionLine() << std::endl;
      std::exit(0);
    }
    if (std::strcmp(arg, "--help") == 0 || (std::strcmp(arg, "-h") == 0 && _next == _last)) {
      options.set("help", "on");
      {
        Lib::OutputSection section;
        options.output(Lib::env.out());
      }
      std::exit(0);
    }
    if (arg[0] == '-') {
      if (_next == _last) {
        USER_ERROR(vstring("no value specified for option ") + arg);
      }
      const char* value = *_next++;
      if (arg[1] == '-') {
        options.set(arg + 2, value);
      } else {
        options.setShort(arg + 1, value);
      }
      continue;
    }
    if (fileGiven) {
      USER_ERROR("two input file names specified");
    }
    // Through the option value, which also marks it set and derives problem_name.
    options.setInputFile(arg);
    fileGiven = true;
  }

  options.setForcedOptionValues();
  options.checkGlobalOptionConstraints(false);
  if (options.encode()) {
    std::cout << options.generateEncodedOptions();
  }
}

} // namespace Shell
