// Lib/Sys/SyncPipe.hpp
//
// An operating-system pipe shared by a process and its forked children, with a
// stream on each end and two exclusive privileges, reading and writing, each
// held by one process at a time through a semaphore set. Semaphore 0 is the
// read lock, 1 the write lock (1 free, 0 taken), and 2 carries the character a
// reader peeked but did not take (0 to 255, 256 for none) on to the next reader.
// A new child starts without privileges, and a process that ends releases the
// ones it holds through a termination handler.
#ifndef LIB_SYS_SYNCPIPE_HPP
#define LIB_SYS_SYNCPIPE_HPP

#include <istream>
#include <ostream>

#include "Lib/Allocator.hpp"
#include "Lib/FdStream.hpp"
#include "Lib/List.hpp"
#include "Lib/Sys/Semaphore.hpp"

namespace Lib {
namespace Sys {

/** Opens the internals of pipes to the unit tests. */
struct SyncPipeTesting;

class SyncPipe {
public:
  USE_ALLOCATOR(SyncPipe);

  SyncPipe();
  /** Releases the privileges held, gives up both ends and the semaphore handle. */
  ~SyncPipe();

  SyncPipe(const SyncPipe&) = delete;
  SyncPipe& operator=(const SyncPipe&) = delete;

  /** Waits for the read privilege; a character peeked by the last reader comes first. */
  void acquireRead();
  void releaseRead();
  /** Waits for the write privilege. */
  void acquireWrite();
  /** Flushes the write stream and gives the write privilege back. */
  void releaseWrite();
  void releasePrivileges();

  /** Closes the read end for this process; final. */
  void neverRead();
  /** Closes the write end for this process; final. */
  void neverWrite();

  bool canRead() const { return _isReading; }
  bool canWrite() const { return _isWriting; }
  /** The read stream; valid until neverRead. */
  std::istream& in() { return *_istr; }
  /** The write stream; valid until neverWrite. */
  std::ostream& out() { return *_ostr; }

  static void ensureEventHandlersInstalled();
  /** In a new child: no privileges on any pipe. */
  static void postForkChildHadler();
  /** At the process's end: every privilege held is given back. */
  static void terminationHadler();

private:
  friend struct SyncPipeTesting;
  typedef basic_fdstream<char> fdstream;

  void doReleaseRead();
  void doReleaseWrite();

  fdstream* _istr;
  fdstream* _ostr;
  int _readDescriptor;
  int _writeDescriptor;
  bool _isReading;
  bool _isWriting;
  Semaphore _syncSemaphore;

  /** Live pipes of this process, newest first; entries are cleared at its end. */
  static List<SyncPipe*>* s_instances;
};

} // namespace Sys
} // namespace Lib

#endif // LIB_SYS_SYNCPIPE_HPP
