// CASC/SpawningCM.cpp
//
// The spawning runner: the property of the input for the choice of schedules,
// and one started process per slice. A slice is a fork and an exec of the
// program with "--decode", the code, "--input_file" and, when set, "--include",
// each value one argument; the parent ignores SIGINT while it waits, so that an
// interrupted child is reported as an interrupt.
#include "CASC/SpawningCM.hpp"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/System.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Problem.hpp"

#include "Shell/Options.hpp"
#include "Shell/Property.hpp"
#include "Shell/TheoryFinder.hpp"
#include "Shell/UIHelper.hpp"

namespace CASC {

using Lib::env;

SpawningCM::SpawningCM(const vstring& executable)
  : _executable(executable)
{
  if (std::system(nullptr) == 0) {
    USER_ERROR("The spawning CASC mode is not supported on this system (the \"int system(const char *)\" "
               "function is not available)");
  }
  if (env.options->inputFile().empty()) {
    USER_ERROR("Value of the --input_file option must be specified for the CASC mode in Windows.");
  }
  _inputFile = env.options->inputFile();

  // The started processes prepare the problem themselves; this one only needs
  // the property to choose the schedules.
  Lib::ScopedPtr<Kernel::Problem> problem(Shell::UIHelper::getInputProblem(*env.options));
  property = Shell::Property::scan(problem->units());
  Shell::TheoryFinder(problem->units(), property).search();
}

SpawningCM::~SpawningCM()
{
  delete property;
}

bool SpawningCM::runSlice(Shell::Options& opt)
{
  vstring code = opt.generateEncodedOptions();
  const vstring& include = env.options->include();

  // Built before the fork: the child only execs.
  const char* args[8];
  unsigned n = 0;
  args[n++] = _executable.c_str();
  args[n++] = "--decode";
  args[n++] = code.c_str();
  args[n++] = "--input_file";
  args[n++] = _inputFile.c_str();
  if (!include.empty()) {
    args[n++] = "--include";
    args[n++] = include.c_str();
  }
  args[n] = nullptr;

  // A plain fork: the registered fork handlers prepare a child that goes on
  // running this program (the clock's interval timer among them, which would
  // survive the exec and end the new program by SIGALRM); this child only execs.
  std::cout.flush();
  std::cerr.flush();
  errno = 0;
  pid_t child = ::fork();
  if (child == -1) {
    throw Lib::SystemFailException("Call to fork() function failed.", errno);
  }
  if (child == 0) {
    execv(_executable.c_str(), const_cast<char* const*>(args));
    // A program that cannot be started is a failed slice.
    _exit(127);
  }

  Lib::System::s_shouldIgnoreSIGINT = 1;
  int status = 0;
  pid_t res;
  do {
    errno = 0;
    res = waitpid(child, &status, 0);
  } while (res == -1 && errno == EINTR);
  int waitErrno = errno;
  Lib::System::s_shouldIgnoreSIGINT = 0;
  Lib::Timer::syncClock();
  if (res == -1) {
    throw Lib::SystemFailException("Error in waiting for spawned process.", waitErrno);
  }

  return sliceSucceeded(Lib::Sys::Multiprocessing::childStatus(status));
}

} // namespace CASC
