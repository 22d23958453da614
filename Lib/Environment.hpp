// Lib/Environment.hpp
//
// The one global context of a run, Lib::env. It owns the options, statistics,
// sort table, signature and term-sharing table, points to the timer, the current
// problem's property and the clause priorities, and provides the output
// sections through which all program output is written: sections nest (signal
// handlers open their own inside whatever is open), the outermost end flushes,
// and with a synchronised pipe attached the outermost section holds the pipe's
// write lock. Code reads the fields directly.
#ifndef LIB_ENVIRONMENT_HPP
#define LIB_ENVIRONMENT_HPP

#include <iosfwd>

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Exception.hpp"

namespace Shell {
class Options;
class Property;
class Statistics;
} // namespace Shell
namespace Kernel {
class Signature;
class Sorts;
class Unit;
} // namespace Kernel
namespace Indexing {
class TermSharing;
} // namespace Indexing

namespace Lib {

class Timer;
namespace Sys {
class SyncPipe;
} // namespace Sys

class Environment {
public:
  Environment();
  ~Environment();

  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  void beginOutput();
  void endOutput();
  bool haveOutput() const { return outputDepth > 0; }
  std::ostream& out();
  // Ends a half-written line of the standard output, so that a report made
  // from a signal handler starts on a line of its own.
  void startLine();

  // Flushes the standard output (the C++ stream and the C one beneath it) and
  // tells whether a write or flush of it has failed in this process: output
  // that nobody will see.
  static bool standardOutputLost();
  // The error number of the first failed write or flush of the standard
  // output, 0 when none failed or the number is not known.
  static int standardOutputError();
  // True while a write or flush of std::cout is under way, inside an output
  // section or not. The C library's lock of the standard output is not taken
  // again safely from a signal handler that interrupts it, so the reports made
  // from a handler wait while this holds.
  static bool standardOutputBusy();
  // Milliseconds for which the outermost write or flush of std::cout under way
  // has been going on (by the clock's counter), -1 when none is: a write to a
  // reader that has stopped reading stays under way.
  static int standardOutputBusyFor();

  void setPriorityOutput(std::ostream* stream) { priorityOutput = stream; }
  void setPipeOutput(Sys::SyncPipe* pipe) { pipeOutput = pipe; }

  // True when a time limit is set and has passed; then records the termination
  // reason time limit.
  bool timeLimitReached() const;
  // True when a time limit is set and has passed by @b ms milliseconds or more,
  // also while the loop's enforcement of it is off; records nothing. Safe in a
  // signal handler.
  bool timeLimitPassedBy(int ms) const;
  // True when a time limit is set. Safe in a signal handler.
  bool hasTimeLimit() const;
  // Milliseconds left until the time limit (negative once it has passed).
  int remainingTime() const;

  // A time check for tight loops: reads the clock only on every N-th call of
  // this instantiation and throws TimeLimitExceededException once the limit
  // has passed.
  template<int N>
  void checkTimeSometime() const
  {
    static int counter = 0;
    if (++counter == N) {
      counter = 0;
      if (timeLimitReached()) {
        throw TimeLimitExceededException();
      }
    }
  }

  Shell::Options* options;
  Kernel::Sorts* sorts;
  Kernel::Signature* signature;
  Indexing::TermSharing* sharing;
  Shell::Statistics* statistics;
  // The current problem's property or null; not owned.
  Shell::Property* property;
  // Not owned.
  Timer* timer;
  DHMap<Kernel::Unit*, unsigned>* clausePriorities;
  int maxClausePriority;
  bool colorsInUse;
  int outputDepth;
  std::ostream* priorityOutput;
  Sys::SyncPipe* pipeOutput;

private:
  void destroyOwned();
};

extern Environment env;

} // namespace Lib

#endif // LIB_ENVIRONMENT_HPP
