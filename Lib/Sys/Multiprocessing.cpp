// Lib/Sys/Multiprocessing.cpp
//
// Forking with the registered handlers, and waiting for children. Every failing
// call is reported as SystemFailException with errno taken right after it; the
// only retries are a stopped child (waited for again) and an interrupted sleep
// (continued for the time left).
#include "Lib/Sys/Multiprocessing.hpp"

#include <iostream>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Sys/Deadline.hpp"
#include "Lib/Timer.hpp"

namespace Lib {
namespace Sys {

namespace {

volatile sig_atomic_t s_foregroundChild = 0;
pid_t s_forkingParent = 0;

// The child status number of an ended child.
int decodeStatus(int status)
{
  return WIFEXITED(status) ? WEXITSTATUS(status) : 256 + WTERMSIG(status);
}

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
      resValue = decodeStatus(status);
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
      resValue = decodeStatus(status);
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
      resValue = decodeStatus(status);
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

pid_t Multiprocessing::waitForChildTerminationWithin(int timeMs, int& resValue)
{
  // With SIGCHLD blocked, a child that ends between the look and the wait
  // leaves the signal pending, and the wait returns at once.
  sigset_t childSignal;
  sigset_t saved;
  sigemptyset(&childSignal);
  sigaddset(&childSignal, SIGCHLD);
  sigprocmask(SIG_BLOCK, &childSignal, &saved);
  Deadline deadline(timeMs);
  pid_t res = 0;
  int err = 0;
  const char* failed = nullptr;
  for (;;) {
    int status;
    errno = 0;
    pid_t pid = ::waitpid(-1, &status, WNOHANG);
    if (pid == -1) {
      err = errno;
      failed = "Call to waitpid() function failed.";
      break;
    }
    if (pid != 0) {
      if (!hasEnded(status)) {
        continue;
      }
      resValue = decodeStatus(status);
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
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  if (failed) {
    throw SystemFailException(failed, err);
  }
  return res;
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

void Multiprocessing::setForegroundChild(pid_t child)
{
  s_foregroundChild = child;
}

void Multiprocessing::endForegroundChild()
{
  pid_t child = s_foregroundChild;
  if (child <= 0) {
    return;
  }
  s_foregroundChild = 0;
  int savedErrno = errno;
  // A child that has ended already (and may be reaped meanwhile) makes both
  // calls fail harmlessly.
  ::kill(child, SIGKILL);
  int status;
  while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
  errno = savedErrno;
}

pid_t Multiprocessing::forkingParent()
{
  return s_forkingParent;
}

} // namespace Sys
} // namespace Lib
