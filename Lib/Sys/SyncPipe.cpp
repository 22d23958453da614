// Lib/Sys/SyncPipe.cpp
//
// The privileges live in the pipe's semaphore set; the flags only record which
// of them this process holds, so that it gives back exactly those.
#include "Lib/Sys/SyncPipe.hpp"

#include <cerrno>
#include <unistd.h>

#include "Lib/Exception.hpp"
#include "Lib/System.hpp"
#include "Lib/Sys/Multiprocessing.hpp"

namespace Lib {
namespace Sys {

List<SyncPipe*>* SyncPipe::s_instances = nullptr;

namespace {

const int READ_LOCK = 0;
const int WRITE_LOCK = 1;
const int LOOK_AHEAD = 2;
const int NO_LOOK_AHEAD = 256;

} // namespace

SyncPipe::SyncPipe()
  : _istr(nullptr), _ostr(nullptr), _readDescriptor(-1), _writeDescriptor(-1),
    _isReading(false), _isWriting(false), _syncSemaphore(3)
{
  ensureEventHandlersInstalled();

  int fds[2];
  errno = 0;
  if (pipe(fds) == -1) {
    throw SystemFailException("Pipe creation.", errno);
  }
  _readDescriptor = fds[0];
  _writeDescriptor = fds[1];

  _istr = new fdstream(_readDescriptor);
  _ostr = new fdstream(_writeDescriptor);

  _syncSemaphore.set(READ_LOCK, 1);
  _syncSemaphore.set(WRITE_LOCK, 1);
  _syncSemaphore.set(LOOK_AHEAD, NO_LOOK_AHEAD);

  s_instances = List<SyncPipe*>::push(this, s_instances);
}

SyncPipe::~SyncPipe()
{
  // A destructor must not throw: failures to give something back are dropped,
  // and the kernel undoes the semaphore changes of this process at its end.
  try {
    releasePrivileges();
  } catch (const SystemFailException&) {
  }

  List<SyncPipe*>::remove(this, s_instances);

  try {
    if (_istr) {
      neverRead();
    }
  } catch (const SystemFailException&) {
  }
  try {
    if (_ostr) {
      neverWrite();
    }
  } catch (const SystemFailException&) {
  }
  delete _istr;
  delete _ostr;
}

void SyncPipe::acquireRead()
{
  _syncSemaphore.dec(READ_LOCK);
  int c = _syncSemaphore.get(LOOK_AHEAD);
  if (_istr) {
    _istr->buffer()->setLookAhead(c == NO_LOOK_AHEAD ? -1 : c);
  }
  _isReading = true;
}

void SyncPipe::releaseRead()
{
  doReleaseRead();
}

void SyncPipe::doReleaseRead()
{
  _isReading = false;
  // Without the read end this process holds no peeked character; the one left
  // by the previous reader stays for the next.
  if (_istr) {
    int c = _istr->buffer()->lookAhead();
    _syncSemaphore.set(LOOK_AHEAD, c == -1 ? NO_LOOK_AHEAD : c);
  }
  _syncSemaphore.inc(READ_LOCK);
}

void SyncPipe::acquireWrite()
{
  _syncSemaphore.dec(WRITE_LOCK);
  _isWriting = true;
}

void SyncPipe::releaseWrite()
{
  doReleaseWrite();
}

void SyncPipe::doReleaseWrite()
{
  if (_ostr) {
    _ostr->flush();
  }
  _isWriting = false;
  _syncSemaphore.inc(WRITE_LOCK);
}

void SyncPipe::releasePrivileges()
{
  if (_isReading) {
    doReleaseRead();
  }
  if (_isWriting) {
    doReleaseWrite();
  }
}

void SyncPipe::neverRead()
{
  errno = 0;
  if (close(_readDescriptor) == -1) {
    throw SystemFailException("Closing read descriptor of a pipe.", errno);
  }
  delete _istr;
  _istr = nullptr;
}

void SyncPipe::neverWrite()
{
  errno = 0;
  if (close(_writeDescriptor) == -1) {
    throw SystemFailException("Closing write descriptor of a pipe.", errno);
  }
  delete _ostr;
  _ostr = nullptr;
}

void SyncPipe::ensureEventHandlersInstalled()
{
  static bool installed = false;
  if (installed) {
    return;
  }
  Multiprocessing::instance()->registerForkHandlers(nullptr, nullptr, postForkChildHadler);
  System::addTerminationHandler(terminationHadler, 0);
  installed = true;
}

void SyncPipe::postForkChildHadler()
{
  // The parent keeps the privileges it held at the fork and gives them back
  // itself; the child must not touch the locks, or two processes would hold one.
  for (List<SyncPipe*>::Iterator it(s_instances); it.hasNext();) {
    SyncPipe* p = it.next();
    if (!p) {
      continue;
    }
    p->_isReading = false;
    p->_isWriting = false;
    if (p->_istr) {
      p->_istr->buffer()->setLookAhead(-1);
    }
  }
}

void SyncPipe::terminationHadler()
{
  for (List<SyncPipe*>::RefIterator it(s_instances); it.hasNext();) {
    SyncPipe*& p = it.next();
    if (!p) {
      continue;
    }
    try {
      p->releasePrivileges();
    } catch (const SystemFailException&) {
      // The others still get theirs back.
    }
    p = nullptr;
  }
}

} // namespace Sys
} // namespace Lib
