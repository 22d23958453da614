// tests/helpers/HelperProcess.hpp
//
// What every helper program does first. A helper links the program's library,
// whose clock enforces the options' time limit from the start, and the
// default limit of a minute would end a helper that runs long on a loaded
// machine with "Time limit reached!". So a helper runs under no time limit; a
// case about a limit sets its own.
#ifndef TESTS_HELPERS_HELPERPROCESS_HPP
#define TESTS_HELPERS_HELPERPROCESS_HPP

#include "Lib/Environment.hpp"
#include "Shell/Options.hpp"

namespace HelperProcess {

inline void start()
{
  Lib::env.options->setTimeLimit(0);
}

} // namespace HelperProcess

#endif // TESTS_HELPERS_HELPERPROCESS_HPP
