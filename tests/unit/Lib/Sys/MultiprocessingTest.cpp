// Forking with handlers and waiting for children: the decoded child status,
// stopped children, the waits with a time bound, failures, the handler order,
// the request for SIGHUP on the parent's death, the children of a process
// with the kill of all it forked, and the adoption of orphaned descendants.
#include "Lib/Sys/Multiprocessing.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <ctime>
#include <set>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/System.hpp"
#include "Lib/Timer.hpp"

#include "tests/unit/Lib/RunHelper.hpp"
#include "tests/unit/InChild.hpp"
#include "tests/unit/WallTimeBound.hpp"

using Lib::Sys::Multiprocessing;

namespace {

Multiprocessing* mp() { return Multiprocessing::instance(); }

// Forks a child that runs @b body and then exits with 0.
template<class F>
pid_t forkChild(F body)
{
  pid_t pid = mp()->fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

// The fixed text of a system failure (the message goes on with the error number).
// The clock moves on within a few seconds of real time.
bool clockAdvances()
{
  int start = Lib::Timer::miliseconds();
  for (int i = 0; i < 500 && Lib::Timer::miliseconds() == start; i++) {
    struct timespec ts = {0, 10 * 1000000L};
    nanosleep(&ts, nullptr);
  }
  return Lib::Timer::miliseconds() != start;
}

// Forks a child that ends (with 0) once the parent closes the write end of
// @b fds; the parent's read end is closed.
pid_t forkChildUntilPipeCloses(int fds[2])
{
  pid_t pid = forkChild([&] {
    close(fds[1]);
    char c;
    while (read(fds[0], &c, 1) != 0) {
    }
  });
  close(fds[0]);
  return pid;
}

std::string failureText(const Lib::Exception& e)
{
  std::string m(e.msg().c_str());
  return m.substr(0, m.find(" error "));
}

} // namespace

TEST(ChildStatus, ExitCodeOrSignalPlus256)
{
  // A child that lives for a while makes the parent's wait span many ticks of
  // the clock, which must not make it fail.
  struct Case { int exitCode; int signal; int status; int lifeMs; };
  for (auto c : std::initializer_list<Case>{{0, 0, 0, 0}, {3, 0, 3, 0}, {3, 0, 3, 50},
                                            {255, 0, 255, 0}, {0, SIGKILL, 265, 0},
                                            {0, SIGKILL, 265, 50}, {0, SIGSEGV, 267, 0}}) {
    pid_t pid = forkChild([&] {
      if (c.lifeMs) {
        mp()->sleep(c.lifeMs);
      }
      if (c.signal) {
        signal(c.signal, SIG_DFL);
        raise(c.signal);
      }
      _exit(c.exitCode);
    });
    ASSERT_GT(pid, 0);
    int status = -1;
    EXPECT_EQ(mp()->waitForChildTermination(status), pid);
    EXPECT_EQ(status, c.status) << c.exitCode << " " << c.signal;
  }
}

TEST(ChildStatus, StoppedChildIsReportedOnlyWhenItEnds)
{
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = forkChild([&] {
    close(fds[1]);
    char c;
    // Blocks until the parent closes the pipe.
    while (read(fds[0], &c, 1) != 0) {
    }
    _exit(4);
  });
  close(fds[0]);
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  // The stop is seen by waitpid(WUNTRACED) only; then the child goes on and ends.
  int st;
  ASSERT_EQ(waitpid(pid, &st, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(st));
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  close(fds[1]);
  int status = -1;
  EXPECT_EQ(mp()->waitForChildTermination(status), pid);
  EXPECT_EQ(status, 4);
}

TEST(ChildStatus, ParticularChildIsWaitedFor)
{
  pid_t a = forkChild([] { _exit(5); });
  pid_t b = forkChild([] { _exit(6); });
  int status = -1;
  mp()->waitForParticularChildTermination(b, status);
  EXPECT_EQ(status, 6);
  mp()->waitForParticularChildTermination(a, status);
  EXPECT_EQ(status, 5);
}

TEST(WaitWithTime, NoChildEndsInTimeGivesZero)
{
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = forkChildUntilPipeCloses(fds);
  int status = -1;
  int start = Lib::env.timer->elapsedMilliseconds();
  EXPECT_EQ(mp()->waitForChildTerminationOrTime(120, status), 0);
  // The deadline is tested before each 50 ms sleep, so the wait reaches it.
  EXPECT_GE(Lib::env.timer->elapsedMilliseconds() - start, 120);
  close(fds[1]);
  EXPECT_EQ(mp()->waitForChildTermination(status), pid);
  EXPECT_EQ(status, 0);
}

TEST(WaitWithTime, ChildEndingInTimeIsReturned)
{
  pid_t pid = forkChild([] { _exit(7); });
  int status = -1;
  EXPECT_EQ(mp()->waitForChildTerminationOrTime(600000, status), pid);
  EXPECT_EQ(status, 7);
}

TEST(WaitWithTime, LongestWaitHasNoOverflowingDeadline)
{
  pid_t pid = forkChild([] { _exit(4); });
  int status = -1;
  EXPECT_EQ(mp()->waitForChildTerminationOrTime(2147483647, status), pid);
  EXPECT_EQ(status, 4);
}

namespace {

using TestUtil::msSince;

bool childSignalBlocked()
{
  sigset_t mask;
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, SIGCHLD) == 1;
}

} // namespace

TEST(WaitWithin, ChildIsReturnedAsItEndsAndNoneInTimeGivesZero)
{
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t blocked = forkChildUntilPipeCloses(fds);
  int status = -1;
  const long long allowanceMs = TestUtil::wallTimeMs(TestUtil::trivialUnitRun());
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(mp()->waitForChildTerminationWithin(150, status), 0);
  long long waited = msSince(start);
  EXPECT_GE(waited, 150);
  EXPECT_LT(waited, 3000 + allowanceMs);
  EXPECT_EQ(mp()->waitForChildTerminationWithin(0, status), 0);
  EXPECT_FALSE(childSignalBlocked());

  // A child that ends during a long wait ends it; so does one that has ended before.
  pid_t late = forkChild([] {
    mp()->sleep(100);
    _exit(7);
  });
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(mp()->waitForChildTerminationWithin(600000, status), late);
  EXPECT_EQ(status, 7);
  EXPECT_LT(msSince(start), 30000 + allowanceMs);
  close(fds[1]);
  siginfo_t info;
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(blocked), &info, WEXITED | WNOWAIT), 0);
  EXPECT_EQ(mp()->waitForChildTerminationWithin(2147483647, status), blocked);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(childSignalBlocked());

  try {
    mp()->waitForChildTerminationWithin(10, status);
    FAIL() << "no exception without a child";
  } catch (const Lib::SystemFailException& e) {
    EXPECT_EQ(failureText(e), "Call to waitpid() function failed.");
  }
  EXPECT_FALSE(childSignalBlocked());
}

// The wait of a parent that lets a child end by itself before it kills it:
// it returns as the child ends and leaves it to be reaped, says false for one
// that runs on, and true for one that cannot be waited for; the kill that
// follows gives the status of the child's own end, or of the kill.
TEST(WaitWithin, EndWithoutReapingAndTheStatusOfTheKill)
{
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t running = forkChildUntilPipeCloses(fds);
  const long long allowanceMs = TestUtil::wallTimeMs(TestUtil::trivialUnitRun());
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Multiprocessing::endsWithin(running, 100));
  EXPECT_GE(msSince(start), 100);
  EXPECT_FALSE(childSignalBlocked());
  Multiprocessing::setForegroundChild(running);
  EXPECT_EQ(Multiprocessing::endForegroundChild(), Multiprocessing::SIGNALLED + SIGKILL);
  EXPECT_EQ(Multiprocessing::foregroundChild(), 0);
  close(fds[1]);

  pid_t late = forkChild([] {
    mp()->sleep(100);
    _exit(7);
  });
  start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Multiprocessing::endsWithin(late, 600000));
  EXPECT_LT(msSince(start), 30000 + allowanceMs);
  // Not reaped: still there to be waited for, with its own status.
  siginfo_t info;
  info.si_pid = 0;
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(late), &info, WEXITED | WNOHANG | WNOWAIT), 0);
  EXPECT_EQ(info.si_pid, late);
  Multiprocessing::setForegroundChild(late);
  EXPECT_EQ(Multiprocessing::endForegroundChild(), 7);
  EXPECT_TRUE(Multiprocessing::endsWithin(late, 600000));
  EXPECT_EQ(Multiprocessing::endForegroundChild(), -1);
  EXPECT_FALSE(childSignalBlocked());
}

TEST(WaitFailures, NoChildAtAll)
{
  int status;
  try {
    mp()->waitForChildTermination(status);
    FAIL() << "no exception";
  } catch (const Lib::SystemFailException& e) {
    EXPECT_EQ(failureText(e), "Call to wait() function failed.");
  }
  try {
    mp()->waitForChildTerminationOrTime(10, status);
    FAIL() << "no exception";
  } catch (const Lib::SystemFailException& e) {
    EXPECT_EQ(failureText(e), "Call to waitpid() function failed.");
  }
  try {
    mp()->kill(-999999, SIGTERM);
    FAIL() << "no exception";
  } catch (const Lib::SystemFailException& e) {
    EXPECT_EQ(failureText(e), "Call to kill() function failed.");
  }
}

namespace {
std::string s_calls;
void beforeA() { s_calls += "A"; }
void beforeB() { s_calls += "B"; }
void parentP() { s_calls += "P"; }
} // namespace

TEST(ForkHandlers, NewestFirstAndClockRunsAgainInBothProcesses)
{
  // The handlers stay registered for the rest of this process.
  mp()->registerForkHandlers(beforeA, nullptr, nullptr);
  mp()->registerForkHandlers(beforeB, parentP, nullptr);
  s_calls.clear();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = forkChild([&] {
    char ok = clockAdvances() ? 1 : 2;
    if (write(fds[1], &ok, 1) != 1) {
      _exit(1);
    }
  });
  close(fds[1]);
  EXPECT_EQ(s_calls, "BAP");
  char got = 0;
  EXPECT_EQ(read(fds[0], &got, 1), 1);
  EXPECT_EQ(got, 1);
  close(fds[0]);
  int status = -1;
  EXPECT_EQ(mp()->waitForChildTermination(status), pid);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(clockAdvances());
}

namespace {

// Makes every process-creating call of this process fail with EAGAIN.
bool forbidForks()
{
  struct sock_filter filter[] = {
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 3, 0),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fork, 2, 0),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 435 /* clone3 */, 1, 0),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EAGAIN & SECCOMP_RET_DATA)),
  };
  struct sock_fprog prog = {static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

} // namespace

TEST(ForkHandlers, FailedForkThrowsAndRestartsTheClock)
{
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!forbidForks()) {
      _exit(2);
    }
    int code = 3;
    try {
      if (mp()->fork() == 0) {
        _exit(0);
      }
    } catch (const Lib::SystemFailException& e) {
      code = failureText(e) == "Call to fork() function failed." ? 0 : 1;
    }
    if (code == 0 && !clockAdvances()) {
      code = 4;
    }
    _exit(code);
  }
  int st;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st));
  if (WEXITSTATUS(st) == 2) {
    GTEST_SKIP() << "system call filters are not available here";
  }
  EXPECT_EQ(WEXITSTATUS(st), 0);
}

TEST(Sleep, SleepsOnThroughTicks)
{
  // The 1 ms clock interrupts the sleep many times; it must still last its whole
  // time. Real time is read from the monotonic clock: ticks can be lost under load.
  auto start = std::chrono::steady_clock::now();
  mp()->sleep(30);
  EXPECT_GE(msSince(start), 30);
}

TEST(ParentDeath, ChildAskingAfterItsParentDiedTakesSIGHUP)
{
  // The middle process forks the child and dies at once; the child asks for
  // SIGHUP on its parent's death only afterwards, when no death is left to
  // signal it. It must not run on: it writes to the pipe only if it survives.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t middle = fork();
  ASSERT_GE(middle, 0);
  if (middle == 0) {
    pid_t parent = getpid();
    if (mp()->fork() == 0) {
      signal(SIGHUP, SIG_DFL);
      for (int i = 0; i < 5000 && getppid() == parent; i++) {
        struct timespec ts = {0, 1000000L};
        nanosleep(&ts, nullptr);
      }
      Lib::System::registerForSIGHUPOnParentDeath();
      char alive = 1;
      if (write(fds[1], &alive, 1) != 1) {
        _exit(1);
      }
      _exit(0);
    }
    _exit(0);
  }
  close(fds[1]);
  int st;
  ASSERT_EQ(waitpid(middle, &st, 0), middle);
  char got = 0;
  EXPECT_EQ(read(fds[0], &got, 1), 0) << "the child ran on after its parent had died";
  close(fds[0]);
}

namespace {

// The process is gone, or a zombie that nobody has reaped yet.
bool ended(pid_t pid)
{
  std::string path = "/proc/" + std::to_string(pid) + "/stat";
  FILE* f = fopen(path.c_str(), "r");
  if (!f) {
    return true;
  }
  char text[512] = {0};
  size_t n = fread(text, 1, sizeof(text) - 1, f);
  fclose(f);
  std::string stat(text, n);
  size_t close = stat.rfind(')');
  return close == std::string::npos || stat.compare(close, 3, ") Z") == 0;
}

std::set<pid_t> childrenOf(bool byParentScan)
{
  pid_t found[64];
  int n = Multiprocessing::childrenOf(getpid(), found, 64, byParentScan);
  return std::set<pid_t>(found, found + n);
}

} // namespace

TEST(ProcessTree, ChildrenFromTheirListAndFromEveryParent)
{
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::set<pid_t> mine;
  for (int i = 0; i < 3; i++) {
    mine.insert(forkChild([&] {
      close(fds[1]);
      char c;
      while (read(fds[0], &c, 1) != 0) {
      }
    }));
  }
  close(fds[0]);
  // A child that has ended and not been reaped is a child still.
  pid_t zombie = forkChild([] {});
  siginfo_t info;
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOWAIT), 0);
  mine.insert(zombie);

  std::set<pid_t> listed = childrenOf(false);
  EXPECT_EQ(childrenOf(true), listed);
  for (pid_t pid : mine) {
    EXPECT_EQ(listed.count(pid), 1u) << pid;
  }
  pid_t two[2];
  EXPECT_EQ(Multiprocessing::childrenOf(getpid(), two, 2), 2);
  pid_t none[1];
  EXPECT_EQ(Multiprocessing::childrenOf(zombie, none, 1), 0);
  EXPECT_EQ(Multiprocessing::childrenOf(zombie, none, 1, true), 0);

  close(fds[1]);
  for (pid_t pid : mine) {
    int st;
    waitpid(pid, &st, 0);
  }
  listed = childrenOf(true);
  for (pid_t pid : mine) {
    EXPECT_EQ(listed.count(pid), 0u) << pid << " reaped, and still listed";
  }
}

TEST(ProcessTree, KillReachesEveryDescendantStoppedOrNot)
{
  // The child forks a grandchild that stops itself and one that forks a child
  // of its own; the three send their ids through the pipe.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    pid_t stopped = fork();
    if (stopped == 0) {
      raise(SIGSTOP);
      _exit(0);
    }
    pid_t forking = fork();
    if (forking == 0) {
      pid_t last = fork();
      if (last == 0) {
        for (;;) {
          pause();
        }
      }
      if (write(fds[1], &last, sizeof(last)) != sizeof(last)) {
        _exit(1);
      }
      for (;;) {
        pause();
      }
    }
    pid_t both[2] = {stopped, forking};
    if (write(fds[1], both, sizeof(both)) != sizeof(both)) {
      _exit(1);
    }
    for (;;) {
      pause();
    }
  }
  close(fds[1]);
  pid_t descendants[3];
  size_t got = 0;
  while (got < sizeof(descendants)) {
    ssize_t n = read(fds[0], reinterpret_cast<char*>(descendants) + got, sizeof(descendants) - got);
    if (n <= 0 && errno != EINTR) {
      break;
    }
    got += n > 0 ? static_cast<size_t>(n) : 0;
  }
  close(fds[0]);
  ASSERT_EQ(got, sizeof(descendants));

  Multiprocessing::killProcessTree(child);
  int st;
  ASSERT_EQ(waitpid(child, &st, 0), child);
  EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL);
  const long long allowanceMs = TestUtil::wallTimeMs(TestUtil::trivialUnitRun());
  auto start = std::chrono::steady_clock::now();
  for (pid_t pid : descendants) {
    while (!ended(pid) && TestUtil::msSince(start) < 5000 + allowanceMs) {
      usleep(1000);
    }
    EXPECT_TRUE(ended(pid)) << pid << " outlived the kill";
  }
}

TEST(Orphans, AnAdoptingProcessGetsTheOrphansOfItsChildrenAndWaitsForTheChildItNames)
{
  // In a child of the test, which adopts: its child forks a grandchild and
  // ends; the grandchild, orphaned, becomes the adopter's child. A wait that
  // names the grandchild does not take the child that has ended. Exit 0 when
  // every step held, else the number of the first that failed.
  // A step that never ends ends the adopter by the deadline, which the test reports.
  int failed = TestUtil::exitInChild(120, [] {
    if (!Multiprocessing::adoptOrphanedDescendants()) {
      return 10;
    }
    // Two pipes: one tells the adopter the grandchild's number, the other holds
    // the grandchild until the adopter closes it. Over one pipe the grandchild
    // could read the number meant for the adopter, and both would wait forever.
    int fds[2];
    int hold[2];
    if (pipe(fds) != 0 || pipe(hold) != 0) {
      return 11;
    }
    pid_t child = fork();
    if (child == 0) {
      pid_t grandchild = fork();
      if (grandchild == 0) {
        // Ends when the adopter closes the holding pipe.
        close(hold[1]);
        close(fds[0]);
        close(fds[1]);
        char c;
        while (read(hold[0], &c, 1) != 0) {
        }
        _exit(3);
      }
      _exit(write(fds[1], &grandchild, sizeof(grandchild)) == sizeof(grandchild) ? 5 : 1);
    }
    close(hold[0]);
    close(fds[1]);
    pid_t grandchild;
    if (read(fds[0], &grandchild, sizeof(grandchild)) != sizeof(grandchild)) {
      return 12;
    }
    siginfo_t info;
    if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0) {
      return 13;
    }
    pid_t found[8];
    int n = Multiprocessing::childrenOf(getpid(), found, 8);
    bool adopted = false;
    for (int i = 0; i < n; i++) {
      adopted = adopted || found[i] == grandchild;
    }
    if (!adopted) {
      return 14;
    }
    int status = -1;
    if (Multiprocessing::instance()->waitForChildTerminationWithin(200, status, grandchild) != 0) {
      return 15;
    }
    close(hold[1]);
    if (Multiprocessing::instance()->waitForChildTerminationWithin(30000, status, grandchild) != grandchild ||
        status != 3) {
      return 16;
    }
    if (Multiprocessing::instance()->waitForChildTerminationWithin(30000, status, child) != child || status != 5) {
      return 17;
    }
    return 0;
  });
  EXPECT_EQ(failed, 0) << "the number of the step that failed (-2: a step never ended)";
}
