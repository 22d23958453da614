// Lib/Sys/Multiprocessing.hpp
//
// The only way the program forks. Components register handlers for the moments
// before a fork and after it in the parent and in the child (the clock pauses its
// interval timer, the semaphores count the child as a user); waiting for children
// decodes their end into one number: the exit code (0 to 255) of a child that
// exited, or 256 plus the signal number of one that a signal killed. A parent
// that waits for one child in the foreground names it here, so that the
// process's fatal endings take that child, and the processes it forked, with
// them.
#ifndef LIB_SYS_MULTIPROCESSING_HPP
#define LIB_SYS_MULTIPROCESSING_HPP

#include <sys/types.h>

#include "Lib/List.hpp"

namespace Lib {
namespace Sys {

class Multiprocessing {
public:
  typedef void (*VoidFunc)();
  typedef List<VoidFunc> FuncList;

  static Multiprocessing* instance();

  // Each handler that is not null goes to the front of its list.
  void registerForkHandlers(VoidFunc before, VoidFunc parent, VoidFunc child);

  pid_t fork();
  // The child status number of a child that a signal killed: this plus the signal number.
  static constexpr int SIGNALLED = 256;
  // The child status number of a wait status of an ended child.
  static int childStatus(int waitStatus);
  pid_t waitForChildTermination(int& resValue);
  void waitForParticularChildTermination(pid_t child, int& resValue);
  pid_t waitForChildTerminationOrTime(int timeMs, int& resValue);
  // A child that ended within timeMs milliseconds of wall-clock time, or 0 when
  // none did; with @b which, that child only. Unlike
  // waitForChildTerminationOrTime, which looks every 50 ms, it returns as soon
  // as a child ends: SIGCHLD is blocked meanwhile and waited for.
  pid_t waitForChildTerminationWithin(int timeMs, int& resValue, pid_t which = -1);
  // Whether @b child has ended (or cannot be waited for) within timeMs
  // milliseconds of wall-clock time, returning as soon as it ends, as
  // waitForChildTerminationWithin does; the child is not reaped, so that the
  // processes it forked are still found and its id is not taken.
  // Async-signal-safe.
  static bool endsWithin(pid_t child, int timeMs);
  void sleep(int ms);
  void kill(pid_t child, int signal);

  // The process ids of the children of @b parent that have not been reaped,
  // at most @b max of them, into @b out; their number. Read from /proc: the
  // list of its main thread, which holds every child of a single-threaded
  // process, or with @b byParentScan (and on a kernel without those lists)
  // from the parent of every process. Async-signal-safe.
  static int childrenOf(pid_t parent, pid_t* out, int max, bool byParentScan = false);
  // Makes this process the parent of every process it forked, directly or
  // not, whose own parent ends before it (Linux's child subreaper), so that
  // it can end and reap them; not passed on to its children. False (errno
  // set) where the system refuses: such processes then go to init, as
  // without it.
  static bool adoptOrphanedDescendants();
  // Kills @b root and every process it forked that has not been reaped, their
  // own children too, with SIGKILL, which also ends a stopped process. Each
  // process is stopped before its children are looked up (from /proc) and is
  // killed after them, so that none is forked or reaped meanwhile and no
  // process id can be taken over by an unrelated process. Does not reap @b root.
  // Async-signal-safe.
  static void killProcessTree(pid_t root);

  // The child this process waits for in the foreground, or 0 for none; the
  // caller clears it once the child has ended.
  static void setForegroundChild(pid_t child);
  static pid_t foregroundChild();
  // Kills the foreground child, if any, with the processes it forked
  // (killProcessTree), and reaps it; safe in a signal handler. The child
  // status number of its end (that of the kill, unless it had ended before),
  // -1 without a child. Lib::System calls it on every fatal ending of the
  // process, so that no foreground child outlives its parent or writes after
  // the parent's last line.
  static int endForegroundChild();
  // In a process forked here, the process id of the process that forked it; 0
  // in a process that was not forked here.
  static pid_t forkingParent();

  ~Multiprocessing();

private:
  Multiprocessing() : _preFork(nullptr), _postForkParent(nullptr), _postForkChild(nullptr) {}
  Multiprocessing(const Multiprocessing&) = delete;
  Multiprocessing& operator=(const Multiprocessing&) = delete;

  static void executeFuncList(FuncList* lst);

  FuncList* _preFork;
  FuncList* _postForkParent;
  FuncList* _postForkChild;
};

} // namespace Sys
} // namespace Lib

#endif // LIB_SYS_MULTIPROCESSING_HPP
