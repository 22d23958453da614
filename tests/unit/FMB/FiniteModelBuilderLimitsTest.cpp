// The memory and time limits of finite model building, on runs of the built
// program over a problem whose size tables grow to gigabytes: the peak resident
// memory stays within the memory limit plus a tenth with every SAT solver (MiniSat
// and CaDiCaL allocate outside the allocator), and a run that was held up
// (stopped, as a process waiting for a processor loses its clock ticks) still
// ends at its time limit. Also: every solver gives the one model of a small
// problem, MiniSat's simplifying solver (which eliminates variables) included.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Lib/AddressSpace.hpp"
#include "tests/unit/Shell/RunTolmara.hpp"
#include "tests/unit/WallTimeBound.hpp"

using TestUtil::runTolmara;
using TestUtil::TolmaraRun;

namespace {

const std::string PROBLEMS = std::string(TOLMARA_SOURCE_DIR) + "/tests/problems";
// Sizes 1 to 6 of this problem need from kilobytes to gigabytes.
const std::string BIG = PROBLEMS + "/Problems/SET099-7.p";

struct LimitedRun {
  std::string out;
  int exitValue;
  long peakKb;
  double seconds;
};

/**
 * Runs tolmara with @b args (output to a file) and measures its peak resident
 * memory and wall time. When @b stopAfterMs is positive, the process is stopped
 * that long after its start for @b stoppedMs, then continued.
 */
LimitedRun runLimited(const std::vector<std::string>& args, int stopAfterMs = 0, int stoppedMs = 0)
{
  LimitedRun res{"", -1, -1, 0};
  char outName[] = "/tmp/tolmara-fmb-limits-XXXXXX";
  int fd = mkstemp(outName);
  if (fd < 0) {
    return res;
  }
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TOLMARA_BINARY));
    std::string include = "--include";
    argv.push_back(const_cast<char*>(include.c_str()));
    argv.push_back(const_cast<char*>(PROBLEMS.c_str()));
    for (const std::string& a : args) {
      argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    execv(TOLMARA_BINARY, argv.data());
    _exit(127);
  }
  close(fd);
  if (stopAfterMs > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(stopAfterMs));
    kill(pid, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(stoppedMs));
    kill(pid, SIGCONT);
  }
  // A run that hangs is killed after a minute, so that it fails here instead of
  // holding the whole test run until its timeout.
  int status;
  struct rusage usage;
  for (;;) {
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) {
      break;
    }
    if (done == -1 && errno != EINTR) {
      unlink(outName);
      return res;
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
      kill(pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  res.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  res.exitValue = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  res.peakKb = usage.ru_maxrss;
  std::ifstream in(outName);
  std::stringstream text;
  text << in.rdbuf();
  res.out = text.str();
  unlink(outName);
  return res;
}

} // namespace

TEST(FiniteModelBuilderLimits, PeakMemoryStaysWithinTheLimitWithEverySolver)
{
  if (!Lib::AddressSpace::limitsAllowed()) {
    GTEST_SKIP() << "no address-space cap under AddressSanitizer";
  }
  const long limitMb = 100;
  const char* solvers[] = {"tolmara", "minisat", "lingeling"};
  for (const char* solver : solvers) {
    LimitedRun r = runLimited({"-t", "30", "-m", std::to_string(limitMb), "-sa", "fmb", "--sat_solver", solver, BIG});
    EXPECT_EQ(r.exitValue, 1) << solver << "\n" << r.out;
    EXPECT_LE(r.peakKb, (limitMb + limitMb / 10) * 1024) << solver << ": peak resident memory in KB\n" << r.out;
    bool memoryEnding = r.out.find("Memory limit exceeded!") != std::string::npos ||
                        r.out.find("Minisat ran out of memory") != std::string::npos;
    EXPECT_TRUE(memoryEnding) << solver << "\n" << r.out;
  }
}

TEST(FiniteModelBuilderLimits, PortfolioSliceOfMinisatStaysWithinTheLimit)
{
  if (!Lib::AddressSpace::limitsAllowed()) {
    GTEST_SKIP() << "no address-space cap under AddressSanitizer";
  }
  const long limitMb = 100;
  LimitedRun r = runLimited({"--mode", "casc_sat", "-t", "6", "-m", std::to_string(limitMb), BIG});
  ASSERT_NE(r.out.find("sas=minisat"), std::string::npos) << "the schedule runs a MiniSat fmb slice\n" << r.out;
  EXPECT_LE(r.peakKb, (limitMb + limitMb / 10) * 1024) << "peak resident memory in KB\n" << r.out;
}

TEST(FiniteModelBuilderLimits, RunHeldUpOnTheWayStillEndsAtItsTimeLimit)
{
  // Stopped from 0.9 s to 2.2 s of a 2 s run, in the middle of a long SAT
  // solve: every clock tick of that time is lost, yet the run must end at
  // once, within the limit (which passes at 2.1 s) and half a second.
  LimitedRun r;
  TestUtil::BoundedRun t = TestUtil::runWithinWallTime(TestUtil::trivialTolmaraRun(), 2600, [&](long long) {
    r = runLimited({"-t", "2", "-sa", "fmb", "--sat_solver", "minisat", BIG}, 900, 1300);
    return static_cast<long long>(r.seconds * 1000);
  });
  EXPECT_EQ(r.exitValue, 1) << r.out;
  EXPECT_NE(r.out.find("Time limit"), std::string::npos) << r.out;
  EXPECT_LT(t.ms, t.boundMs) << r.out;
}

TEST(FiniteModelBuilderLimits, EverySolverGivesTheOneModel)
{
  // a and b distinct, f swaps them, p holds of a only, q is false: one model of
  // size two once symmetry breaking has put a first.
  const std::string problem = "cnf(c1,axiom,a != b).\ncnf(c2,axiom,f(a) = b).\ncnf(c3,axiom,f(b) = a).\n"
                              "cnf(c4,axiom,~q).\ncnf(c5,axiom,p(a)).\ncnf(c6,axiom,~p(b)).\n";
  TolmaraRun base = runTolmara({"-sa", "fmb"}, problem);
  ASSERT_EQ(base.exitValue, 0) << base.out;
  size_t from = base.out.find("Satisfiable!\n");
  ASSERT_NE(from, std::string::npos) << base.out;
  std::string model = base.out.substr(from, base.out.find("------------------------------", from) - from);
  EXPECT_NE(model.find("f(fmb1) = fmb2"), std::string::npos) << model;
  for (const char* solver : {"minisat", "lingeling"}) {
    TolmaraRun r = runTolmara({"-sa", "fmb", "--sat_solver", solver}, problem);
    EXPECT_EQ(r.exitValue, 0) << solver << "\n" << r.out;
    EXPECT_NE(r.out.find(model), std::string::npos) << solver << "\n" << r.out;
  }
}
