// Runs the process-pool batch mode or the spawning portfolio runner, neither of
// which a run mode selects, with the program's own command-line options; unit
// tests check the lines, the output files and the exit value. It sets up like
// the program's entry and ends a user error as the entry does (exit value 4).
//   pool [--stuck-children] [--slow-fork N:MS] OPTIONS...
//       CASC::CMZRMode::perform() on option input_file. --stuck-children makes
//       every strategy run hang, ignoring its time limit, until it is killed (at
//       most 60 s); --slow-fork makes the parent take MS ms over its N-th fork.
//   spawn EXECUTABLE OPTIONS...
//       a CASC::SpawningCM that starts EXECUTABLE for every slice, run through
//       the schedules; exit value 0 when a slice succeeded, else 1.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <unistd.h>

#include "CASC/CMZRMode.hpp"
#include "CASC/SpawningCM.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/System.hpp"
#include "Shell/CommandLine.hpp"
#include "Shell/Options.hpp"
#include "Shell/RunReporter.hpp"
#include "Shell/UIHelper.hpp"
#include "tests/helpers/HelperProcess.hpp"

namespace {

bool s_stuckChildren = false;
int s_slowFork = 0;
int s_slowForkMs = 0;
int s_forks = 0;

void sleepMs(long ms)
{
  struct timespec ts;
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = (ms % 1000) * 1000000L;
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void afterForkInParent()
{
  if (++s_forks == s_slowFork) {
    sleepMs(s_slowForkMs);
  }
}

void afterForkInChild()
{
  if (s_stuckChildren) {
    sleepMs(60000);
    _exit(9);
  }
}

// The options start at argv[first]; argv[first - 1] stands for the program name.
void readOptions(int argc, char** argv, int first)
{
  argv[first - 1] = argv[0];
  Shell::CommandLine cl(argc - first + 1, argv + first - 1);
  cl.interpret(*Lib::env.options);
}

} // namespace

int main(int argc, char** argv)
{
  HelperProcess::start();
  Shell::RunReporter::install();
  Lib::System::s_argv0 = argv[0];
  Lib::System::setSignalHandlers();
  Lib::Sys::Multiprocessing::instance()->registerForkHandlers(nullptr, afterForkInParent, afterForkInChild);

  const char* what = argc > 1 ? argv[1] : "";
  try {
    if (!std::strcmp(what, "pool")) {
      int first = 2;
      for (; first < argc; first++) {
        if (!std::strcmp(argv[first], "--stuck-children")) {
          s_stuckChildren = true;
        } else if (!std::strcmp(argv[first], "--slow-fork") && first + 1 < argc) {
          first++;
          s_slowFork = std::atoi(argv[first]);
          const char* colon = std::strchr(argv[first], ':');
          s_slowForkMs = colon ? std::atoi(colon + 1) : 0;
        } else {
          break;
        }
      }
      readOptions(argc, argv, first);
      CASC::CMZRMode::perform();
      return 0;
    }
    if (!std::strcmp(what, "spawn") && argc > 2) {
      vstring executable = argv[2];
      readOptions(argc, argv, 3);
      Shell::UIHelper::szsOutput = true;
      CASC::SpawningCM runner(executable);
      return runner.perform() ? 0 : 1;
    }
  } catch (Lib::Exception& exception) {
    {
      Lib::OutputSection section;
      exception.cry(Lib::env.out());
    }
    return 4;
  }
  std::cerr << "usage: portfolio_driver pool|spawn ..." << std::endl;
  return 5;
}
