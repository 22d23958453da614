// Lib/Sys/Semaphore.hpp
//
// A set of counting semaphores shared by a process and every child it forks,
// on a private System V semaphore set. Besides the n semaphores asked for, the
// set holds a user counter (live objects over all processes that use it) and a
// lock guarding that counter while a user lets go, so that the set is removed
// exactly by its last user. Forked children become users through a fork
// handler and let go at their end through a termination handler. Every change
// is made with SEM_UNDO, so the kernel withdraws what a killed process held.
// A forking parent counts the child in before the fork, without SEM_UNDO, and
// the child takes that count over as its own: counting the child only after
// the fork would let the parent remove a set that the child is about to use.
//
// While an object registers or lets go, the process blocks its signals: a
// termination handler running from a signal handler can then never find the
// set's lock already taken by the code it interrupted.
#ifndef LIB_SYS_SEMAPHORE_HPP
#define LIB_SYS_SEMAPHORE_HPP

#include "Lib/Allocator.hpp"
#include "Lib/List.hpp"

namespace Lib {
namespace Sys {

/** Opens the internals of semaphores to the unit tests. */
struct SemaphoreTesting;

class Semaphore {
public:
  USE_ALLOCATOR(Semaphore);

  /** An object that holds no set. */
  Semaphore() : _semid(-1), _semCnt(0) {}
  /** A new set of @b num semaphores, each 0. */
  explicit Semaphore(int num);
  /** Refers to the same set, as one more user. */
  Semaphore(const Semaphore& s);
  /** Lets go of the own set, then refers to that of @b s as one more user. */
  Semaphore& operator=(const Semaphore& s);
  /** Lets go of the set; the last user removes it from the system. */
  ~Semaphore();

  bool hasSemaphore() const { return _semid != -1; }

  void inc(int num) { doInc(num); }
  /** Waits while the semaphore is 0; an interrupted wait is started again. */
  void dec(int num) { doDec(num); }
  /**
   * dec that waits at most @b timeoutMs milliseconds of wall-clock time (0: not
   * at all): true when the semaphore was decremented, false when the time ran
   * out first. Interruptions by signals go on waiting for the time left.
   */
  bool decWithin(int num, int timeoutMs);
  void set(int num, int val) { doSet(num, val); }
  int get(int num) const { return doGet(num); }

  /** This object is the set's only user. */
  bool isLastInstance() const;

  /** Fork handler: the new child becomes a user of every set its parent used,
   *  taking over the count that preForkInParent put aside for it. */
  static void postForkInChild();
  /** Fork handler: before the fork, counts the coming child as a user of every
   *  set, so that no set can go while the child is not yet counted. */
  static void preForkInParent();
  /** Termination handler: lets go of every set this process still holds. */
  static void releaseAllSemaphores();

private:
  friend struct SemaphoreTesting;

  void doInc(int num);
  void doDec(int num);
  void doSet(int num, int val);
  int doGet(int num) const;

  /** Adds 1 to the user counter. */
  void acquireInstance();
  /** One more user of the set held; recorded among the instances if asked. */
  void registerInstance(bool addToList);
  /** The release a destructor does: unlisted, counted out, set removed if last. */
  void deregisterInstance();

  static void ensureEventHandlersInstalled();
  /** Counts one user out of the set under its lock; the last one removes it. */
  static void releaseSet(int semid, int semCnt);
  static void removeFromInstances(Semaphore* s);

  /** Identifier of the System V set, -1 when the object holds none. */
  int _semid;
  /** Number of user semaphores; the counter is at _semCnt, the lock after it. */
  int _semCnt;

  /** Objects of this process that hold a set, newest first. */
  static List<Semaphore*>* s_instances;
};

} // namespace Sys
} // namespace Lib

#endif // LIB_SYS_SEMAPHORE_HPP
