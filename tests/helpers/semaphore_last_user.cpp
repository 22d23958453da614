// A semaphore set shared with one forked child: the parent lets go first, then
// the child ends (normally with "exit", through terminateImmediately with
// "terminate"). Prints the set's id and whether it still exists at each step.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <sys/sem.h>
#include <unistd.h>

#include "Lib/System.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/Sys/Semaphore.hpp"
#include "Shell/RunReporter.hpp"
#include "tests/helpers/HelperProcess.hpp"

namespace Lib {
namespace Sys {
struct SemaphoreTesting {
  static int semid(const Semaphore& s) { return s._semid; }
};
} // namespace Sys
} // namespace Lib

using Lib::Sys::Semaphore;

static bool setExists(int semid)
{
  semid_ds ds;
  return semctl(semid, 0, IPC_STAT, &ds) == 0;
}

int main(int argc, char* argv[])
{
  HelperProcess::start();
  Shell::RunReporter::install();
  Lib::System::s_argv0 = argv[0];
  Lib::System::setSignalHandlers();
  bool terminate = argc > 1 && std::strcmp(argv[1], "terminate") == 0;

  Semaphore* sem = new Semaphore(1);
  int semid = Lib::Sys::SemaphoreTesting::semid(*sem);
  std::cout << "set " << semid << std::endl;

  int fds[2];
  if (pipe(fds) != 0) {
    return 10;
  }
  pid_t child = Lib::Sys::Multiprocessing::instance()->fork();
  if (child == 0) {
    close(fds[1]);
    char c;
    while (read(fds[0], &c, 1) < 0 && errno == EINTR) {
    }
    if (terminate) {
      Lib::System::terminateImmediately(0);
    }
    return 0;
  }

  close(fds[0]);
  delete sem;
  std::cout << "after parent: " << (setExists(semid) ? "exists" : "gone") << std::endl;
  close(fds[1]);
  int status;
  Lib::Sys::Multiprocessing::instance()->waitForChildTermination(status);
  std::cout << "child status: " << status << std::endl;
  std::cout << "after child: " << (setExists(semid) ? "exists" : "gone") << std::endl;
  return 0;
}
