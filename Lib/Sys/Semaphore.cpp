// Lib/Sys/Semaphore.cpp
//
// Layout of a set of n user semaphores: 0 .. n-1 the user semaphores, n the
// user counter, n+1 the lock that guards the counter while a user lets go.
#include "Lib/Sys/Semaphore.hpp"

#include <cerrno>
#include <csignal>
#include <sys/ipc.h>
#include <sys/sem.h>

#include "Lib/DArray.hpp"
#include "Lib/Exception.hpp"
#include "Lib/System.hpp"
#include "Lib/Sys/Deadline.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/Sys/SignalSet.hpp"

namespace Lib {
namespace Sys {

List<Semaphore*>* Semaphore::s_instances = nullptr;

namespace {

union semun {
  int val;
  struct semid_ds* buf;
  unsigned short* array;
};

/**
 * Blocks every signal for its lifetime. Registering and letting go take the
 * set's lock and change the instance list; a signal handler that ends the
 * process runs the termination handlers, which do the same, so it must not run
 * in between.
 */
struct SignalBlocker : MaskScope {
  SignalBlocker() : MaskScope(SIG_BLOCK, allSignals()) {}
};

/** Adds @b delta to semaphore @b num with SEM_UNDO; a decrement waits while
 *  the value is too small, and an interrupted wait is started again. */
void changeValue(int semid, int num, int delta)
{
  sembuf op;
  op.sem_num = static_cast<unsigned short>(num);
  op.sem_op = static_cast<short>(delta);
  op.sem_flg = SEM_UNDO;
  for (;;) {
    errno = 0;
    if (semop(semid, &op, 1) == 0) {
      return;
    }
    if (delta < 0 && errno == EINTR) {
      continue;
    }
    throw SystemFailException(delta > 0 ? "Cannot increase semaphore." : "Cannot decrease semaphore.",
                              errno);
  }
}

int readValue(int semid, int num)
{
  errno = 0;
  int val = semctl(semid, num, GETVAL);
  if (val == -1) {
    throw SystemFailException("Cannot set the semaphore value.", errno);
  }
  return val;
}

void removeSet(int semid)
{
  errno = 0;
  if (semctl(semid, 0, IPC_RMID) == -1) {
    throw SystemFailException("Cannot destroy semaphore.", errno);
  }
}

} // namespace

Semaphore::Semaphore(int num) : _semid(-1), _semCnt(num)
{
  ensureEventHandlersInstalled();

  SignalBlocker blocker;
  errno = 0;
  int semid = semget(IPC_PRIVATE, num + 2, 0600);
  if (semid == -1) {
    throw SystemFailException("Cannot create semaphore.", errno);
  }

  try {
    DArray<unsigned short> init(static_cast<size_t>(num + 2));
    for (int i = 0; i < num; i++) {
      init[i] = 0;
    }
    init[num] = 0;
    init[num + 1] = 1;
    semun arg;
    arg.array = init.array();
    errno = 0;
    if (semctl(semid, 0, SETALL, arg) == -1) {
      throw SystemFailException("Cannot set initial semaphore values.", errno);
    }
    changeValue(semid, num, 1);
  } catch (...) {
    // Nobody else knows the set yet: do not leave it in the system.
    semctl(semid, 0, IPC_RMID);
    throw;
  }

  _semid = semid;
  s_instances = List<Semaphore*>::push(this, s_instances);
}

Semaphore::Semaphore(const Semaphore& s) : _semid(s._semid), _semCnt(s._semCnt)
{
  if (_semid != -1) {
    SignalBlocker blocker;
    registerInstance(true);
  }
}

Semaphore& Semaphore::operator=(const Semaphore& s)
{
  if (this == &s) {
    return *this;
  }
  SignalBlocker blocker;
  if (_semid != -1) {
    deregisterInstance();
  }
  _semid = s._semid;
  _semCnt = s._semCnt;
  if (_semid != -1) {
    registerInstance(true);
  }
  return *this;
}

Semaphore::~Semaphore()
{
  SignalBlocker blocker;
  // Also an object that let go at the process's end may still be listed.
  removeFromInstances(this);
  if (_semid != -1) {
    try {
      releaseSet(_semid, _semCnt);
    } catch (const SystemFailException&) {
      // The set is gone already; there is nothing left to release.
    }
    _semid = -1;
  }
}

void Semaphore::doInc(int num)
{
  changeValue(_semid, num, 1);
}

void Semaphore::doDec(int num)
{
  changeValue(_semid, num, -1);
}

bool Semaphore::decWithin(int num, int timeoutMs)
{
  sembuf op;
  op.sem_num = static_cast<unsigned short>(num);
  op.sem_op = -1;
  op.sem_flg = SEM_UNDO;
  Deadline deadline(timeoutMs);
  for (;;) {
    struct timespec left = deadline.left();
    errno = 0;
    if (semtimedop(_semid, &op, 1, &left) == 0) {
      return true;
    }
    // A timeout of zero fails with EAGAIN at once where the wait would block.
    if (errno == EAGAIN) {
      return false;
    }
    if (errno != EINTR) {
      throw SystemFailException("Cannot decrease semaphore.", errno);
    }
  }
}

void Semaphore::doSet(int num, int val)
{
  semun arg;
  arg.val = val;
  errno = 0;
  if (semctl(_semid, num, SETVAL, arg) == -1) {
    throw SystemFailException("Cannot set the semaphore value.", errno);
  }
}

int Semaphore::doGet(int num) const
{
  return readValue(_semid, num);
}

bool Semaphore::isLastInstance() const
{
  return readValue(_semid, _semCnt) == 1;
}

void Semaphore::acquireInstance()
{
  changeValue(_semid, _semCnt, 1);
}

void Semaphore::registerInstance(bool addToList)
{
  if (_semid == -1) {
    return;
  }
  acquireInstance();
  if (addToList) {
    s_instances = List<Semaphore*>::push(this, s_instances);
  }
}

void Semaphore::deregisterInstance()
{
  removeFromInstances(this);
  int semid = _semid;
  _semid = -1;
  releaseSet(semid, _semCnt);
}

void Semaphore::releaseSet(int semid, int semCnt)
{
  int lock = semCnt + 1;
  changeValue(semid, lock, -1);
  int users;
  try {
    changeValue(semid, semCnt, -1);
    users = readValue(semid, semCnt);
  } catch (...) {
    try {
      changeValue(semid, lock, 1);
    } catch (...) {
    }
    throw;
  }
  if (users != 0) {
    changeValue(semid, lock, 1);
  } else {
    // The set goes with its lock still taken.
    removeSet(semid);
  }
}

void Semaphore::removeFromInstances(Semaphore* s)
{
  List<Semaphore*>::remove(s, s_instances);
}

void Semaphore::ensureEventHandlersInstalled()
{
  static bool installed = false;
  if (installed) {
    return;
  }
  Multiprocessing::instance()->registerForkHandlers(preForkInParent, nullptr, postForkInChild);
  System::addTerminationHandler(releaseAllSemaphores, 1);
  installed = true;
}

void Semaphore::preForkInParent()
{
  SignalBlocker blocker;
  for (List<Semaphore*>::Iterator it(s_instances); it.hasNext();) {
    Semaphore* s = it.next();
    if (s->_semid != -1) {
      sembuf op;
      op.sem_num = static_cast<unsigned short>(s->_semCnt);
      op.sem_op = 1;
      op.sem_flg = 0;
      errno = 0;
      if (semop(s->_semid, &op, 1) != 0) {
        throw SystemFailException("Cannot increase semaphore.", errno);
      }
    }
  }
}

void Semaphore::postForkInChild()
{
  SignalBlocker blocker;
  for (List<Semaphore*>::Iterator it(s_instances); it.hasNext();) {
    Semaphore* s = it.next();
    if (s->_semid == -1) {
      continue;
    }
    // One atomic step: the count put aside by the parent becomes this
    // process's own, which the kernel withdraws if the child is killed.
    sembuf ops[2];
    ops[0].sem_num = static_cast<unsigned short>(s->_semCnt);
    ops[0].sem_op = 1;
    ops[0].sem_flg = SEM_UNDO;
    ops[1].sem_num = static_cast<unsigned short>(s->_semCnt);
    ops[1].sem_op = -1;
    ops[1].sem_flg = 0;
    errno = 0;
    if (semop(s->_semid, ops, 2) != 0) {
      throw SystemFailException("Cannot increase semaphore.", errno);
    }
  }
}

void Semaphore::releaseAllSemaphores()
{
  SignalBlocker blocker;
  for (List<Semaphore*>::Iterator it(s_instances); it.hasNext();) {
    Semaphore* s = it.next();
    if (s->_semid == -1) {
      continue;
    }
    int semid = s->_semid;
    s->_semid = -1;
    try {
      releaseSet(semid, s->_semCnt);
    } catch (const SystemFailException&) {
      // A set that is gone already needs no release; the others still do.
    }
  }
}

} // namespace Sys
} // namespace Lib
