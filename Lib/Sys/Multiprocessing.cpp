// Lib/Sys/Multiprocessing.cpp
//
// Forking with the registered handlers, waiting for children, and killing a
// child with everything it forked. Every failing call is reported as
// SystemFailException with errno taken right after it; the only retries are a
// stopped child (waited for again) and an interrupted sleep (continued for the
// time left).
//
// The kill of a process tree runs in signal handlers too, so it reads /proc
// with open, read and getdents64 only and formats its paths itself.
#include "Lib/Sys/Multiprocessing.hpp"

#include <iostream>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Sys/Deadline.hpp"
#include "Lib/Sys/SignalSet.hpp"
#include "Lib/Timer.hpp"

namespace Lib {
namespace Sys {

namespace {

volatile sig_atomic_t s_foregroundChild = 0;
pid_t s_forkingParent = 0;

bool hasEnded(int status)
{
  return WIFEXITED(status) || WIFSIGNALED(status);
}

// Sleeps for the whole of @b ts, going on after interruptions by signals. When
// @b bounded, an interruption that reports more whole seconds left than were
// asked for ends the wait.
void sleepFor(struct timespec ts, bool bounded)
{
  time_t requested = ts.tv_sec;
  for (;;) {
    struct timespec rem;
    errno = 0;
    if (nanosleep(&ts, &rem) == 0) {
      return;
    }
    if (errno != EINTR) {
      throw SystemFailException("Call to nanosleep() function failed.", errno);
    }
    if (bounded && rem.tv_sec > requested) {
      return;
    }
    ts = rem;
  }
}

char* appendText(char* at, const char* text)
{
  while (*text) {
    *at++ = *text++;
  }
  return at;
}

char* appendNumber(char* at, long n)
{
  char digits[24];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) {
    *at++ = digits[--len];
  }
  return at;
}

// Reads at most @b size - 1 bytes of the file at @b path into @b buf and ends
// them with a 0; the number read, -1 when the file cannot be opened.
long readSmallFile(const char* path, char* buf, size_t size)
{
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return -1;
  }
  size_t got = 0;
  while (got + 1 < size) {
    ssize_t n = ::read(fd, buf + got, size - 1 - got);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  buf[got] = 0;
  return static_cast<long>(got);
}

// Reads a decimal number at @b at; false when none starts there.
bool readNumber(const char*& at, long& n)
{
  if (*at < '0' || *at > '9') {
    return false;
  }
  n = 0;
  while (*at >= '0' && *at <= '9') {
    n = n * 10 + (*at++ - '0');
  }
  return true;
}

// The state letter and the parent of a process, from /proc/PID/stat; false
// when the process is gone.
bool processState(pid_t pid, char& state, pid_t& parent)
{
  char path[64];
  *appendText(appendNumber(appendText(path, "/proc/"), pid), "/stat") = 0;
  char buf[512];
  if (readSmallFile(path, buf, sizeof(buf)) <= 0) {
    return false;
  }
  // The command name in parentheses may hold blanks and parentheses itself.
  const char* close = std::strrchr(buf, ')');
  if (!close || close[1] != ' ' || !close[2] || close[3] != ' ') {
    return false;
  }
  state = close[2];
  const char* at = close + 4;
  long ppid;
  if (!readNumber(at, ppid)) {
    return false;
  }
  parent = static_cast<pid_t>(ppid);
  return true;
}

// Stops @b pid and waits a little (50 ms at most) until it is stopped or gone:
// a process blocked in the kernel stops only when it comes out.
void stopProcess(pid_t pid)
{
  if (::kill(pid, SIGSTOP) != 0) {
    return;
  }
  for (int i = 0; i < 50; i++) {
    char state;
    pid_t parent;
    if (!processState(pid, state, parent) || state == 'T' || state == 't' || state == 'Z' || state == 'X') {
      return;
    }
    struct timespec ms = {0, 1000000L};
    nanosleep(&ms, nullptr);
  }
}

/**
 * Holds back, for its lifetime, the signals from outside whose handlers end the
 * process. A fork is one step with its handlers: a child that a signal sent at
 * once (the parent's SIGHUP to a slice it no longer needs) ended before its
 * handlers ran would leave the count its parent put aside for it on every
 * semaphore set, which then stays in the system, and so would a parent ended
 * between putting it aside and the fork. The signals come through when the
 * handlers are done, in both processes.
 */
struct OutsideSignalsHeld : MaskScope {
  OutsideSignalsHeld() : MaskScope(SIG_BLOCK, outsideSignals()) {}
};

} // namespace

Multiprocessing* Multiprocessing::instance()
{
  static Multiprocessing inst;
  return &inst;
}

Multiprocessing::~Multiprocessing()
{
  FuncList::destroy(_preFork);
  FuncList::destroy(_postForkParent);
  FuncList::destroy(_postForkChild);
}

void Multiprocessing::registerForkHandlers(VoidFunc before, VoidFunc parent, VoidFunc child)
{
  if (before) {
    _preFork = FuncList::push(before, _preFork);
  }
  if (parent) {
    _postForkParent = FuncList::push(parent, _postForkParent);
  }
  if (child) {
    _postForkChild = FuncList::push(child, _postForkChild);
  }
}

void Multiprocessing::executeFuncList(FuncList* lst)
{
  for (; lst; lst = lst->tail()) {
    lst->head()();
  }
}

pid_t Multiprocessing::fork()
{
  // Buffered output would otherwise be written by both processes.
  std::cout.flush();
  std::cerr.flush();
  OutsideSignalsHeld held;
  executeFuncList(_preFork);
  pid_t parent = getpid();
  errno = 0;
  pid_t res = ::fork();
  if (res == -1) {
    int err = errno;
    // This process goes on: the parent handlers restart what the before-fork
    // handlers stopped (the clock among them).
    executeFuncList(_postForkParent);
    throw SystemFailException("Call to fork() function failed.", err);
  }
  if (res == 0) {
    s_forkingParent = parent;
    // The parent's foreground child is none of this process's business.
    s_foregroundChild = 0;
    executeFuncList(_postForkChild);
  } else {
    executeFuncList(_postForkParent);
  }
  return res;
}

int Multiprocessing::childStatus(int waitStatus)
{
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : SIGNALLED + WTERMSIG(waitStatus);
}

pid_t Multiprocessing::waitForChildTermination(int& resValue)
{
  for (;;) {
    int status;
    errno = 0;
    pid_t pid = ::wait(&status);
    if (pid == -1) {
      throw SystemFailException("Call to wait() function failed.", errno);
    }
    if (hasEnded(status)) {
      resValue = Multiprocessing::childStatus(status);
      return pid;
    }
  }
}

void Multiprocessing::waitForParticularChildTermination(pid_t child, int& resValue)
{
  for (;;) {
    int status;
    errno = 0;
    pid_t pid = ::waitpid(child, &status, 0);
    if (pid == -1) {
      throw SystemFailException("Call to waitpid() function failed.", errno);
    }
    if (hasEnded(status)) {
      resValue = Multiprocessing::childStatus(status);
      return;
    }
  }
}

pid_t Multiprocessing::waitForChildTerminationOrTime(int timeMs, int& resValue)
{
  // In 64 bits, so that a wait of up to INT_MAX milliseconds cannot overflow.
  long long deadline = static_cast<long long>(env.timer->elapsedMilliseconds()) + timeMs;
  for (;;) {
    int status;
    errno = 0;
    pid_t pid = ::waitpid(-1, &status, WNOHANG);
    if (pid == -1) {
      throw SystemFailException("Call to waitpid() function failed.", errno);
    }
    if (pid != 0) {
      if (!hasEnded(status)) {
        continue;
      }
      resValue = Multiprocessing::childStatus(status);
      return pid;
    }
    if (env.timer->elapsedMilliseconds() >= deadline) {
      return 0;
    }
    struct timespec ts;
    ts.tv_sec = 0;
    ts.tv_nsec = 50 * 1000000L;
    sleepFor(ts, false);
  }
}

namespace {

// Waits until @b which (a child, or -1 for any) has ended, @b timeMs
// milliseconds at most, and gives its process id, or 0 when none ended; with
// @b reap the child is reaped and @b resValue set, else it stays to be waited
// for (waitid with WNOWAIT). On a failing call, @b failed names it and @b err
// holds its error number. Async-signal-safe.
pid_t waitForEnd(pid_t which, int timeMs, bool reap, int& resValue, const char*& failed, int& err)
{
  // With SIGCHLD blocked, a child that ends between the look and the wait
  // leaves the signal pending, and the wait returns at once.
  sigset_t childSignal = signalSet({SIGCHLD});
  MaskScope childSignalHeld(SIG_BLOCK, childSignal);
  Deadline deadline(timeMs);
  pid_t res = 0;
  failed = nullptr;
  for (;;) {
    int status = 0;
    errno = 0;
    pid_t pid;
    if (reap) {
      pid = ::waitpid(which, &status, WNOHANG);
    } else {
      siginfo_t info;
      info.si_pid = 0;
      idtype_t type = which == -1 ? P_ALL : P_PID;
      pid = ::waitid(type, static_cast<id_t>(which == -1 ? 0 : which), &info, WEXITED | WNOHANG | WNOWAIT) == 0
                ? info.si_pid
                : -1;
    }
    if (pid == -1) {
      err = errno;
      failed = reap ? "Call to waitpid() function failed." : "Call to waitid() function failed.";
      break;
    }
    if (pid != 0) {
      if (reap && !hasEnded(status)) {
        continue;
      }
      if (reap) {
        resValue = Multiprocessing::childStatus(status);
      }
      res = pid;
      break;
    }
    struct timespec left = deadline.left();
    if (left.tv_sec == 0 && left.tv_nsec == 0) {
      break;
    }
    // Returns with the signal or at the time, and then the next look tells
    // which; a signal handled meanwhile (every tick of the clock) only starts
    // the wait again, for a child's end stays pending.
    for (;;) {
      if (sigtimedwait(&childSignal, nullptr, &left) != -1 || errno == EAGAIN) {
        break;
      }
      if (errno != EINTR) {
        err = errno;
        failed = "Call to sigtimedwait() function failed.";
        break;
      }
      left = deadline.left();
    }
    if (failed) {
      break;
    }
  }
  return res;
}

} // namespace

pid_t Multiprocessing::waitForChildTerminationWithin(int timeMs, int& resValue, pid_t which)
{
  const char* failed;
  int err = 0;
  pid_t res = waitForEnd(which, timeMs, true, resValue, failed, err);
  if (failed) {
    throw SystemFailException(failed, err);
  }
  return res;
}

bool Multiprocessing::endsWithin(pid_t child, int timeMs)
{
  int savedErrno = errno;
  const char* failed;
  int err = 0;
  int unused;
  // A child that cannot be waited for (reaped already) has ended too.
  bool ended = waitForEnd(child, timeMs, false, unused, failed, err) == child || failed;
  errno = savedErrno;
  return ended;
}

void Multiprocessing::sleep(int ms)
{
  struct timespec ts;
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = (ms % 1000) * 1000000L;
  sleepFor(ts, true);
}

void Multiprocessing::kill(pid_t child, int signal)
{
  errno = 0;
  if (::kill(child, signal) != 0) {
    throw SystemFailException("Call to kill() function failed.", errno);
  }
}

int Multiprocessing::childrenOf(pid_t parent, pid_t* out, int max, bool byParentScan)
{
  int count = 0;
  char path[96];
  char* end = appendNumber(appendText(path, "/proc/"), parent);
  *appendText(appendNumber(appendText(end, "/task/"), parent), "/children") = 0;
  char list[4096];
  long got = byParentScan ? -1 : readSmallFile(path, list, sizeof(list));
  if (got >= 0) {
    // A list that fills the buffer may end in the middle of a number.
    bool cut = got == static_cast<long>(sizeof(list)) - 1;
    const char* at = list;
    for (;;) {
      while (*at == ' ' || *at == '\n') {
        at++;
      }
      long child;
      if (count == max || !readNumber(at, child) || (cut && *at == 0)) {
        return count;
      }
      out[count++] = static_cast<pid_t>(child);
    }
  }
  int dir = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    return 0;
  }
  alignas(8) char entries[4096];
  long n;
  while (count < max && (n = ::syscall(SYS_getdents64, dir, entries, sizeof(entries))) > 0) {
    for (long off = 0; off < n && count < max;) {
      // struct linux_dirent64: inode (8 bytes), offset (8), record length (2), type (1), name.
      const char* record = entries + off;
      unsigned short length;
      std::memcpy(&length, record + 16, sizeof(length));
      const char* name = record + 19;
      off += length;
      long pid;
      char state;
      pid_t itsParent;
      if (readNumber(name, pid) && *name == 0 && processState(static_cast<pid_t>(pid), state, itsParent) &&
          itsParent == parent) {
        out[count++] = static_cast<pid_t>(pid);
      }
    }
  }
  ::close(dir);
  return count;
}

bool Multiprocessing::adoptOrphanedDescendants()
{
  return prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

void Multiprocessing::killProcessTree(pid_t root)
{
  if (root <= 0) {
    return;
  }
  int savedErrno = errno;
  stopProcess(root);
  pid_t children[512];
  int count = childrenOf(root, children, 512);
  for (int i = 0; i < count; i++) {
    killProcessTree(children[i]);
  }
  ::kill(root, SIGKILL);
  errno = savedErrno;
}

void Multiprocessing::setForegroundChild(pid_t child)
{
  s_foregroundChild = child;
}

pid_t Multiprocessing::foregroundChild()
{
  return s_foregroundChild;
}

int Multiprocessing::endForegroundChild()
{
  pid_t child = s_foregroundChild;
  if (child <= 0) {
    return -1;
  }
  s_foregroundChild = 0;
  int savedErrno = errno;
  // A child that has ended already (and may be reaped meanwhile) makes both
  // calls fail harmlessly.
  killProcessTree(child);
  int status;
  pid_t reaped;
  while ((reaped = ::waitpid(child, &status, 0)) == -1 && errno == EINTR) {
  }
  errno = savedErrno;
  return reaped == child ? childStatus(status) : -1;
}

pid_t Multiprocessing::forkingParent()
{
  return s_forkingParent;
}

} // namespace Sys
} // namespace Lib
