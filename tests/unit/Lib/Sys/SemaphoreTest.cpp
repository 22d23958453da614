// Semaphore sets shared across forks: a mutex between processes, the kernel's
// release of a killed holder, the wait with a time bound, the user counter over
// children (also one that a signal ends before its fork handlers could run),
// copies and assignment, removal by the last user, and failures on a removed set.
// Every set a test creates is removed at its end, whatever the outcome.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <cstdlib>
#include <cstring>
#include <sys/sem.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Lib/Exception.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/Sys/Semaphore.hpp"

#include "tests/unit/Lib/RunHelper.hpp"
#include "tests/unit/WallTimeBound.hpp"

namespace Lib {
namespace Sys {
struct SemaphoreTesting {
  static int semid(const Semaphore& s) { return s._semid; }
  static int users(const Semaphore& s) { return semctl(s._semid, s._semCnt, GETVAL); }
};
} // namespace Sys
} // namespace Lib

using Lib::Sys::Multiprocessing;
using Lib::Sys::Semaphore;
using Lib::Sys::SemaphoreTesting;

namespace {

union semun0 {
  int val;
  semid_ds* buf;
  unsigned short* array;
};

bool setExists(int semid)
{
  semid_ds ds;
  return semctl(semid, 0, IPC_STAT, &ds) == 0;
}

int waitFor(pid_t pid)
{
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

bool readable(int fd)
{
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

char readChar(int fd)
{
  char c = 0;
  while (read(fd, &c, 1) < 0 && errno == EINTR) {
  }
  return c;
}

// Forks a child that takes semaphore 0 of @b s, writes "H" to @b fd and gives
// the semaphore back after @b holdMs milliseconds, or holds it until it is
// killed when @b holdMs is negative.
pid_t forkHolder(Semaphore& s, int fd, int holdMs)
{
  pid_t holder = Multiprocessing::instance()->fork();
  if (holder != 0) {
    return holder;
  }
  s.dec(0);
  ssize_t w = write(fd, "H", 1);
  if (holdMs < 0) {
    for (;;) {
      pause();
    }
  }
  usleep(static_cast<useconds_t>(holdMs) * 1000);
  s.inc(0);
  _exit(w == 1 ? 0 : 1);
}

class SemaphoreTest : public ::testing::Test {
protected:
  int track(const Semaphore& s)
  {
    int id = SemaphoreTesting::semid(s);
    _created.push_back(id);
    return id;
  }
  void TearDown() override
  {
    for (int id : _created) {
      semctl(id, 0, IPC_RMID);
    }
  }

private:
  std::vector<int> _created;
};

} // namespace

TEST_F(SemaphoreTest, OneSemaphoreAtOneIsAMutexAcrossAFork)
{
  Semaphore s(1);
  int id = track(s);
  s.set(0, 1);
  s.dec(0);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = Multiprocessing::instance()->fork();
  if (child == 0) {
    close(fds[0]);
    s.dec(0);
    ssize_t w = write(fds[1], "A", 1);
    s.inc(0);
    _exit(w == 1 ? 0 : 1);
  }
  close(fds[1]);
  // Wait until the child waits on the semaphore, unless it got in meanwhile.
  bool gotIn = false;
  while (semctl(id, 0, GETNCNT) != 1) {
    if (readable(fds[0])) {
      gotIn = true;
      break;
    }
    usleep(1000);
  }
  EXPECT_FALSE(gotIn) << "the child passed a semaphore the parent held";
  EXPECT_FALSE(readable(fds[0]));

  s.inc(0);
  EXPECT_EQ(readChar(fds[0]), 'A');
  int status = waitFor(child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(s.get(0), 1);
  EXPECT_EQ(SemaphoreTesting::users(s), 1);
  close(fds[0]);
}

TEST_F(SemaphoreTest, ChildKilledWhileHoldingReleasesIt)
{
  Semaphore s(1);
  track(s);
  s.set(0, 1);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t holder = forkHolder(s, fds[1], -1);
  EXPECT_EQ(readChar(fds[0]), 'H');
  EXPECT_EQ(s.get(0), 0);
  EXPECT_EQ(SemaphoreTesting::users(s), 2);
  kill(holder, SIGKILL);
  int status = waitFor(holder);
  EXPECT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(s.get(0), 1);
  EXPECT_EQ(SemaphoreTesting::users(s), 1);

  // Another process goes on through the mutex, and so does the parent.
  pid_t next = Multiprocessing::instance()->fork();
  if (next == 0) {
    s.dec(0);
    s.inc(0);
    _exit(0);
  }
  status = waitFor(next);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  s.dec(0);
  s.inc(0);
  close(fds[0]);
  close(fds[1]);
}

TEST_F(SemaphoreTest, TimedDecrementWaitsOnlyUntilItsTime)
{
  Semaphore s(1);
  track(s);

  // Held: the clock's ticks interrupt the wait every millisecond, and it goes
  // on for the time left.
  const long long allowanceMs = TestUtil::wallTimeMs(TestUtil::trivialUnitRun());
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(s.decWithin(0, 150));
  long long waited = TestUtil::msSince(start);
  EXPECT_GE(waited, 150);
  EXPECT_LT(waited, 3000 + allowanceMs);
  EXPECT_FALSE(s.decWithin(0, 0));
  EXPECT_FALSE(s.decWithin(0, -5));
  EXPECT_EQ(s.get(0), 0);

  // Free: taken at once, also with no time at all.
  s.set(0, 1);
  EXPECT_TRUE(s.decWithin(0, 0));
  EXPECT_EQ(s.get(0), 0);

  // Given back by another process during the wait.
  s.set(0, 1);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t holder = forkHolder(s, fds[1], 100);
  EXPECT_EQ(readChar(fds[0]), 'H');
  start = std::chrono::steady_clock::now();
  EXPECT_TRUE(s.decWithin(0, 60000));
  EXPECT_LT(TestUtil::msSince(start), 30000 + allowanceMs);
  s.inc(0);
  int status = waitFor(holder);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(s.get(0), 1);
  close(fds[0]);
  close(fds[1]);
}

TEST_F(SemaphoreTest, ChildrenCountAsUsersUntilTheyEnd)
{
  Semaphore* s = new Semaphore(1);
  int id = track(*s);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t children[2];
  for (int i = 0; i < 2; i++) {
    children[i] = Multiprocessing::instance()->fork();
    if (children[i] == 0) {
      close(fds[1]);
      readChar(fds[0]);
      // The first lets go itself, the second leaves it to the kernel.
      if (i == 0) {
        Semaphore::releaseAllSemaphores();
      }
      _exit(0);
    }
  }
  EXPECT_EQ(SemaphoreTesting::users(*s), 3);
  close(fds[1]);
  for (pid_t c : children) {
    int status = waitFor(c);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  close(fds[0]);
  EXPECT_EQ(SemaphoreTesting::users(*s), 1);
  EXPECT_TRUE(setExists(id));
  delete s;
  EXPECT_FALSE(setExists(id));
}

namespace {

// The signal the next fork's child sends itself first thing, before the
// semaphores' fork handler runs (0: none). A fork handler of this test binary.
volatile sig_atomic_t s_signalInChild = 0;

void signalFirstInChild()
{
  if (s_signalInChild) {
    raise(s_signalInChild);
  }
}

} // namespace

TEST_F(SemaphoreTest, ChildEndedByASignalAtOnceIsNoUserAfterIt)
{
  Semaphore s(1);
  track(s);
  // Registered after the semaphores' own: the newest runs first in the child.
  static bool registered = false;
  if (!registered) {
    Multiprocessing::instance()->registerForkHandlers(nullptr, nullptr, signalFirstInChild);
    registered = true;
  }
  // Each signal ends the child by its default action, as soon as the fork lets it through.
  for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
    struct sigaction plain;
    struct sigaction saved;
    std::memset(&plain, 0, sizeof(plain));
    plain.sa_handler = SIG_DFL;
    sigaction(sig, &plain, &saved);
    s_signalInChild = sig;
    pid_t child = Multiprocessing::instance()->fork();
    if (child == 0) {
      // Reached only if the signal never came.
      _exit(0);
    }
    s_signalInChild = 0;
    sigaction(sig, &saved, nullptr);
    int status = waitFor(child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
    // The count the parent put aside for the child went with it.
    EXPECT_EQ(SemaphoreTesting::users(s), 1) << sig;
  }
}

TEST_F(SemaphoreTest, CopiesAreUsersOfTheSameSet)
{
  Semaphore* first = new Semaphore(2);
  int id = track(*first);
  Semaphore* copy = new Semaphore(*first);
  EXPECT_EQ(SemaphoreTesting::semid(*copy), id);
  EXPECT_EQ(SemaphoreTesting::users(*first), 2);
  copy->set(1, 5);
  EXPECT_EQ(first->get(1), 5);

  delete first;
  EXPECT_TRUE(setExists(id));
  EXPECT_TRUE(copy->isLastInstance());
  delete copy;
  EXPECT_FALSE(setExists(id));

  Semaphore empty;
  Semaphore emptyCopy(empty);
  EXPECT_FALSE(emptyCopy.hasSemaphore());
}

TEST_F(SemaphoreTest, AssignmentLetsGoOfTheOldSet)
{
  Semaphore a(1);
  Semaphore b(1);
  int idA = track(a);
  int idB = track(b);
  a = b;
  EXPECT_FALSE(setExists(idA));
  EXPECT_EQ(SemaphoreTesting::semid(a), idB);
  EXPECT_EQ(SemaphoreTesting::users(b), 2);

  Semaphore& self = a;
  a = self;
  EXPECT_TRUE(setExists(idB));
  EXPECT_EQ(SemaphoreTesting::users(b), 2);
}

TEST_F(SemaphoreTest, RemovedSetFailsWithTheValueMessage)
{
  Semaphore s(1);
  int id = track(s);
  ASSERT_EQ(semctl(id, 0, IPC_RMID), 0);
  try {
    s.get(0);
    FAIL() << "get of a removed set succeeded";
  } catch (const Lib::SystemFailException& e) {
    EXPECT_EQ(e.msg().substr(0, 31), "Cannot set the semaphore value.");
  }
  EXPECT_THROW(s.inc(0), Lib::SystemFailException);
  // Destroying the object afterwards is harmless.
}

namespace {

struct HelperRun {
  std::string output;
  int semid = -1;
};

HelperRun runLastUserHelper(const char* mode)
{
  HelperRun run;
  std::string cmd = std::string(TOLMARA_HELPER_DIR) + "/helper_semaphore_last_user " + mode;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
    run.output.append(buf, n);
  }
  pclose(p);
  std::sscanf(run.output.c_str(), "set %d", &run.semid);
  return run;
}

} // namespace

TEST(SemaphoreLastUser, SetGoesWithTheLastUserEndingNormally)
{
  for (const char* mode : {"exit", "terminate"}) {
    HelperRun run = runLastUserHelper(mode);
    ASSERT_GE(run.semid, 0) << run.output;
    std::string rest = run.output.substr(run.output.find('\n') + 1);
    EXPECT_EQ(rest, "after parent: exists\nchild status: 0\nafter child: gone\n") << mode;
    if (setExists(run.semid)) {
      semctl(run.semid, 0, IPC_RMID);
    }
  }
}

TEST(SemaphoreTermination, SignalDuringReleaseDoesNotDeadlock)
{
  // The helper has two users of one set (user counter at index 1, its lock at
  // index 2). Its first user's release is held up with the lock taken, and a
  // SIGHUP arrives: the termination handlers must still let go of the second.
  int toHelper[2];
  int fromHelper[2];
  ASSERT_EQ(pipe(toHelper), 0);
  ASSERT_EQ(pipe(fromHelper), 0);
  pid_t helper = fork();
  if (helper == 0) {
    dup2(toHelper[0], 0);
    dup2(fromHelper[1], 1);
    close(toHelper[1]);
    close(fromHelper[0]);
    std::string path = std::string(TOLMARA_HELPER_DIR) + "/helper_semaphore_release_signal";
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toHelper[0]);
  close(fromHelper[1]);
  FILE* out = fdopen(fromHelper[0], "r");
  int id = -1;
  ASSERT_EQ(std::fscanf(out, "set %d", &id), 1);

  const int COUNTER = 1;
  const int LOCK = 2;
  semun0 zero;
  zero.val = 0;
  ASSERT_EQ(semctl(id, COUNTER, SETVAL, zero), 0);
  ASSERT_EQ(write(toHelper[1], "go\n", 3), 3);

  // The release waits on the counter with the lock taken.
  int status = 0;
  bool ended = false;
  while (semctl(id, COUNTER, GETNCNT) != 1) {
    if (waitpid(helper, &status, WNOHANG) == helper) {
      ended = true;
      break;
    }
    usleep(1000);
  }
  ASSERT_FALSE(ended) << "the release was not held up";
  ASSERT_EQ(semctl(id, LOCK, GETVAL), 0);

  kill(helper, SIGHUP);
  semun0 two;
  two.val = 2;
  ASSERT_EQ(semctl(id, COUNTER, SETVAL, two), 0);

  // Nobody but the helper itself could hold the lock now: a helper waiting on
  // it waits for itself.
  bool deadlocked = false;
  while (waitpid(helper, &status, WNOHANG) != helper) {
    if (semctl(id, LOCK, GETNCNT) >= 1) {
      deadlocked = true;
      kill(helper, SIGKILL);
      waitFor(helper);
      break;
    }
    usleep(1000);
  }
  EXPECT_FALSE(deadlocked);
  if (!deadlocked) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_FALSE(setExists(id));
  }
  semctl(id, 0, IPC_RMID);
  fclose(out);
  close(toHelper[1]);
}
