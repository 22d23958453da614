// tests/unit/WallTimeBound.hpp
//
// Bounds on the wall time of a run, for the tests that tell a run ending by
// its limit from one that overruns it. On a loaded machine every process
// starts, gets a processor and ends later than on a quiet one, so a fixed
// bound fails runs that are not at fault. A bound here is the quiet machine's
// bound plus the wall time that a trivial run of the same program takes just
// before the run (tolmara on a one-clause problem, a helper program without
// its case, the unit binary running no test), or just after it when that is
// longer (the load may have grown meanwhile); a run past that bound is made
// again, with the trivial run measured anew, up to three runs in all, and the
// last run is the one judged. A run at fault overruns its bound every time; a
// burst of load seldom holds up three runs in a row. On a quiet machine the
// trivial run takes a few milliseconds, so the bound stays what it was.
//
//   TestUtil::BoundedRun t = TestUtil::runWithinWallTime(TestUtil::trivialTolmaraRun(), 2600, [&](long long) {
//     r = runLimited(...);
//     return r.ms;
//   });
//   EXPECT_LT(t.ms, t.boundMs) << r.out;
//
// The run is given its bound, for a deadline of its own that must leave room
// for it (a child killed after a while).
#ifndef TESTS_UNIT_WALLTIMEBOUND_HPP
#define TESTS_UNIT_WALLTIMEBOUND_HPP

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TestUtil {

/** A run of a program that does next to nothing: its command and its standard input. */
struct TrivialRun {
  std::string program;
  std::vector<std::string> args;
  std::string input;
};

/** tolmara on a one-clause problem, read from the standard input, under no time limit. */
inline TrivialRun trivialTolmaraRun()
{
  return {TOLMARA_BINARY, {"-t", "0"}, "cnf(trivial, axiom, p).\n"};
}

/**
 * The helper program tests/helpers/NAME.cpp without arguments: it sets up as
 * for every case and ends at once.
 */
inline TrivialRun trivialHelperRun(const std::string& name)
{
  return {std::string(TOLMARA_HELPER_DIR) + "/helper_" + name, {}, ""};
}

/**
 * This unit binary running none of its tests: for the bounds of what a test
 * does in a forked child of its own process.
 */
inline TrivialRun trivialUnitRun()
{
  return {"/proc/self/exe", {"--gtest_filter=-*"}, ""};
}

/**
 * The wall time of @b run in milliseconds, from the fork to the reaped end; its
 * output goes nowhere.
 */
inline long long wallTimeMs(const TrivialRun& run)
{
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(run.program.c_str()));
  for (const std::string& a : run.args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  int in[2];
  if (pipe(in) != 0) {
    return 0;
  }
  // The input is a line: it fits into the pipe before the child reads it.
  signal(SIGPIPE, SIG_IGN);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(in[0], 0);
    dup2(null, 1);
    dup2(null, 2);
    close(in[0]);
    close(in[1]);
    close(null);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  if (pid < 0) {
    close(in[1]);
    return 0;
  }
  if (!run.input.empty() && write(in[1], run.input.data(), run.input.size()) < 0) {
    // The child reads an empty input then: still a trivial run.
  }
  close(in[1]);
  int status;
  while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

struct BoundedRun {
  // The wall time of the run judged, in milliseconds.
  long long ms;
  // Its bound: the quiet machine's plus the trivial run's wall time.
  long long boundMs;
};

/**
 * Makes the run @b run (called with its bound; it returns its wall time in
 * milliseconds) with the bound @b quietBoundMs plus the wall time of
 * @b trivial just before it, or just after it when that is longer; a run not
 * within its bound is made again, after a new trivial run, up to three runs.
 * Gives the last run's time and bound; what else the run found, @b run keeps
 * itself.
 */
template<class Run>
BoundedRun runWithinWallTime(const TrivialRun& trivial, long long quietBoundMs, Run run)
{
  BoundedRun res{0, 0};
  for (int attempt = 0; attempt < 3; attempt++) {
    long long before = wallTimeMs(trivial);
    res.boundMs = quietBoundMs + before;
    res.ms = run(res.boundMs);
    if (res.ms < res.boundMs) {
      break;
    }
    res.boundMs = quietBoundMs + std::max(before, wallTimeMs(trivial));
    if (res.ms < res.boundMs) {
      break;
    }
  }
  return res;
}

} // namespace TestUtil

#endif // TESTS_UNIT_WALLTIMEBOUND_HPP
