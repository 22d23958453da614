// Runs a piece of a test in a forked child with a deadline, for behaviour whose
// fault is a wait without end (an open that blocks on a FIFO): the child is
// killed when the deadline passes, so the test fails instead of hanging. On a
// loaded machine the deadline moves on by the wall time of a trivial run of the
// unit binary (WallTimeBound.hpp), measured when it first passes.
#ifndef TESTS_UNIT_INCHILD_HPP
#define TESTS_UNIT_INCHILD_HPP

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/unit/WallTimeBound.hpp"

namespace TestUtil {

/** Child ended by the deadline, killed. */
const int CHILD_TIMED_OUT = -2;

/**
 * Runs @b body (returning an exit value, 0 to 255) in a forked child and gives
 * that value back; -1 when the child died of a signal, CHILD_TIMED_OUT when it
 * still ran after @b seconds (and the allowance for load). The child ends with
 * _exit, running no destructors.
 */
template<class Body>
int exitInChild(int seconds, Body body)
{
  pid_t pid = fork();
  if (pid == 0) {
    _exit(body());
  }
  if (pid < 0) {
    return -1;
  }
  struct timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  long long deadlineMs = seconds * 1000LL;
  bool allowed = false;
  int status;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      break;
    }
    if (done < 0 && errno != EINTR) {
      return -1;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long ms = (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (ms >= deadlineMs && !allowed) {
      allowed = true;
      deadlineMs += wallTimeMs(trivialUnitRun());
    } else if (ms >= deadlineMs) {
      kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return CHILD_TIMED_OUT;
    }
    usleep(10000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace TestUtil

#endif // TESTS_UNIT_INCHILD_HPP
