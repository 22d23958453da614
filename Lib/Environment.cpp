// Lib/Environment.cpp
//
// The global-objects source: its static initialiser builds, in this order, the
// allocator (through the initialiser every source gets), the termination-handler
// lists, the environment Lib::env, and then runs the initialisation handlers.
// Keeping them in one file fixes their order, which the language does not fix
// across files. The environment's construction also wraps the standard
// output's buffer, to know whether a line is half written and whether a write
// of it has failed; the outermost writes and output sections are told to
// Lib::System, which keeps a portfolio slice's record of them for its parent.
// The standard error's writes go through Lib::System, which gives them up by
// the run's deadline.
#include "Lib/Allocator.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <streambuf>
#include <unistd.h>

#include "Lib/Array.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/System.hpp"
#include "Lib/Timer.hpp"
#include "Lib/Sys/SyncPipe.hpp"
#include "Indexing/TermSharing.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Lib {

System::HandlerArray System::s_terminationHandlers(2);

namespace {

// Owned objects take exactly their own size from the allocator, whether or not
// their class declares USE_ALLOCATOR.
template<class T>
T* create()
{
  void* mem = ALLOC_KNOWN(sizeof(T), "Environment");
  try {
    return ::new (mem) T();
  } catch (...) {
    DEALLOC_KNOWN(mem, sizeof(T), "Environment");
    throw;
  }
}

// Clears the field before the object goes, so that a report made meanwhile
// (from a signal handler) does not reach a half-destroyed object.
template<class T>
void destroy(T*& field)
{
  T* obj = field;
  field = nullptr;
  if (obj) {
    obj->~T();
    DEALLOC_KNOWN(obj, sizeof(T), "Environment");
  }
}

// The error number of the first failed write or flush of the standard output,
// -1 for a failure without one, 0 while none failed.
volatile sig_atomic_t s_stdoutError = 0;

void noteStdoutError(int err)
{
  if (!s_stdoutError) {
    s_stdoutError = err > 0 ? err : -1;
  }
}

// A write or flush of the standard output failed with @b err. In a batch its
// log is dropped (System::dropLostOutput): what failed counts as written, to
// nothing. Elsewhere the error is kept for the check at the end. Whether the
// output was dropped.
bool stdoutFailed(int err)
{
  if (System::dropLostOutput(STDOUT_FILENO, err)) {
    std::clearerr(stdout);
    return true;
  }
  noteStdoutError(err);
  return false;
}

// Writes and flushes of std::cout under way (see standardOutputBusy).
volatile sig_atomic_t s_stdoutBusy = 0;
// The clock's reading when the outermost of them began.
volatile sig_atomic_t s_stdoutBusySince = 0;

// Marks a write or flush of std::cout for its duration. A report that fell due
// meanwhile runs as soon as the outermost write outside an output section
// ends, or inside one once it has waited for the section as long as it may: a
// program that writes without pause would otherwise keep it waiting.
struct BusyStdout {
  BusyStdout()
  {
    // The start first: a tick that sees the mark sees its start. It is read
    // from the real clock: a counter that lost ticks (a handler that held the
    // signal) falls behind it until the next tick, which would take a write
    // begun just then for one stalled that long.
    if (s_stdoutBusy == 0) {
      s_stdoutBusySince = Timer::realMiliseconds();
      System::noteOutputUnderWay(true);
    }
    s_stdoutBusy = s_stdoutBusy + 1;
  }
  ~BusyStdout()
  {
    s_stdoutBusy = s_stdoutBusy - 1;
    if (s_stdoutBusy == 0) {
      System::noteOutputUnderWay(env.outputDepth > 0);
      if (Timer::s_reportDue && (env.outputDepth == 0 || Timer::dueReportsMayRun())) {
        Timer::runDueReports();
      }
    }
  }
};

// The standard output's buffer, wrapped: it records whether the last character
// written was a newline, and the error of the first write that failed. While a
// write is under way the line counts as half written, so that a report
// interrupting it starts a new line.
class LineTrackingBuf : public std::streambuf {
public:
  explicit LineTrackingBuf(std::streambuf* to) : _to(to), _atLineStart(1) {}
  bool atLineStart() const { return _atLineStart; }

protected:
  int_type overflow(int_type c) override
  {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
      return traits_type::not_eof(c);
    }
    BusyStdout busy;
    _atLineStart = 0;
    errno = 0;
    int_type res = _to->sputc(traits_type::to_char_type(c));
    if (traits_type::eq_int_type(res, traits_type::eof()) && stdoutFailed(errno)) {
      res = c;
    }
    _atLineStart = !traits_type::eq_int_type(res, traits_type::eof()) &&
                   traits_type::to_char_type(c) == '\n';
    return res;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override
  {
    if (n <= 0) {
      return 0;
    }
    BusyStdout busy;
    _atLineStart = 0;
    errno = 0;
    std::streamsize done = _to->sputn(s, n);
    if (done < n && stdoutFailed(errno)) {
      done = n;
    }
    _atLineStart = done > 0 && s[done - 1] == '\n';
    return done;
  }
  int sync() override
  {
    BusyStdout busy;
    errno = 0;
    int res = _to->pubsync();
    if (res != 0 && stdoutFailed(errno)) {
      res = _to->pubsync();
    }
    return res;
  }

private:
  std::streambuf* _to;
  volatile sig_atomic_t _atLineStart;
};

// Never destroyed: the standard output is flushed through it after every
// static object has gone.
LineTrackingBuf* s_stdoutTracker = nullptr;
alignas(LineTrackingBuf) unsigned char s_stdoutTrackerSpace[sizeof(LineTrackingBuf)];

void trackStandardOutput()
{
  if (!s_stdoutTracker) {
    s_stdoutTracker = ::new (s_stdoutTrackerSpace) LineTrackingBuf(std::cout.rdbuf());
    std::cout.rdbuf(s_stdoutTracker);
  }
}

// The buffer of std::cerr: none, each write goes to the standard error at once
// (as the stream asks for, unbuffered), and one that waits for its reader past
// the run's deadline gives up (System::writeToStandardError). What it gave up
// is dropped and the stream stays good: a later write is tried anew, and is
// told if the reader has come back by then.
class BoundedErrorBuf : public std::streambuf {
protected:
  int_type overflow(int_type c) override
  {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
      return traits_type::not_eof(c);
    }
    char ch = traits_type::to_char_type(c);
    System::writeToStandardError(&ch, 1);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override
  {
    if (n > 0) {
      System::writeToStandardError(s, static_cast<size_t>(n));
    }
    return n;
  }
};

// Never destroyed, as the standard output's buffer.
BoundedErrorBuf* s_stderrBuf = nullptr;
alignas(BoundedErrorBuf) unsigned char s_stderrBufSpace[sizeof(BoundedErrorBuf)];

void boundStandardError()
{
  if (!s_stderrBuf) {
    // What the C library's stream holds is written before the first write of this one.
    std::fflush(stderr);
    s_stderrBuf = ::new (s_stderrBufSpace) BoundedErrorBuf();
    std::cerr.rdbuf(s_stderrBuf);
  }
}

} // namespace

Environment::Environment()
  : options(nullptr),
    sorts(nullptr),
    signature(nullptr),
    sharing(nullptr),
    statistics(nullptr),
    property(nullptr),
    timer(nullptr),
    clausePriorities(nullptr),
    maxClausePriority(1),
    colorsInUse(false),
    outputDepth(0),
    priorityOutput(nullptr),
    pipeOutput(nullptr)
{
  trackStandardOutput();
  boundStandardError();
  try {
    options = create<Shell::Options>();
    statistics = create<Shell::Statistics>();
    sorts = create<Kernel::Sorts>();
    signature = create<Kernel::Signature>();
    sharing = create<Indexing::TermSharing>();
  } catch (...) {
    destroyOwned();
    throw;
  }
  timer = Timer::instance();
  timer->start();
}

Environment::~Environment()
{
  // The 1 ms tick reads the environment; it must be gone first.
  Timer::deinitializeTimer();
  while (outputDepth > 0) {
    endOutput();
  }
  destroyOwned();
}

void Environment::destroyOwned()
{
  destroy(sharing);
  destroy(signature);
  destroy(sorts);
  destroy(statistics);
  DHMap<Kernel::Unit*, unsigned>* priorities = clausePriorities;
  clausePriorities = nullptr;
  delete priorities;
  destroy(options);
}

void Environment::beginOutput()
{
  outputDepth++;
  if (outputDepth == 1) {
    System::noteOutputUnderWay(true);
    if (pipeOutput) {
      pipeOutput->acquireWrite();
    }
  }
}

void Environment::endOutput()
{
  // Flush while the section still counts as open: a report from the clock's
  // signal handler waits for depth 0 and must not write into a stream that is
  // being flushed.
  if (outputDepth == 1) {
    std::cout.flush();
    if (pipeOutput) {
      pipeOutput->releaseWrite();
    }
  }
  outputDepth--;
  if (outputDepth == 0) {
    System::noteOutputUnderWay(s_stdoutBusy > 0);
    if (Timer::s_reportDue) {
      Timer::runDueReports();
    }
  }
}

std::ostream& Environment::out()
{
  if (priorityOutput) {
    return *priorityOutput;
  }
  if (!pipeOutput) {
    return std::cout;
  }
  if (pipeOutput->canWrite()) {
    return pipeOutput->out();
  }
  INVALID_OPERATION("Unallowed write to pipe.");
}

void Environment::startLine()
{
  // Only the standard output is tracked; a stream put in its place is left alone.
  if (!priorityOutput && !pipeOutput && s_stdoutTracker &&
      std::cout.rdbuf() == s_stdoutTracker && !s_stdoutTracker->atLineStart()) {
    std::cout << '\n';
  }
}

bool Environment::standardOutputBusy()
{
  return s_stdoutBusy > 0;
}

int Environment::standardOutputBusyFor()
{
  if (s_stdoutBusy <= 0) {
    return -1;
  }
  return timer_sigalrm_counter - s_stdoutBusySince;
}

bool Environment::standardOutputLost()
{
  std::cout.flush();
  errno = 0;
  bool flushFailed = std::fflush(stdout) != 0 && !stdoutFailed(errno);
  return flushFailed || std::ferror(stdout) || std::cout.fail() || s_stdoutError != 0;
}

int Environment::standardOutputError()
{
  return s_stdoutError > 0 ? s_stdoutError : 0;
}

bool Environment::timeLimitReached() const
{
  if (!options || !timer) {
    return false;
  }
  int limit = options->timeLimit();
  if (limit == 0) {
    return false;
  }
  if (timer->elapsedMilliseconds() / 100 > limit) {
    if (statistics) {
      statistics->terminationReason = Shell::Statistics::TIME_LIMIT;
    }
    return true;
  }
  return false;
}

bool Environment::timeLimitPassedBy(int ms) const
{
  return hasTimeLimit() && remainingTime() <= -ms;
}

bool Environment::hasTimeLimit() const
{
  return options && timer && options->timeLimit() != 0;
}

int Environment::remainingTime() const
{
  // In 64 bits: limits beyond about 24 days have more milliseconds than an int
  // holds; the answer is then the nearest int.
  long long ms = static_cast<long long>(options->timeLimit()) * 100 - timer->elapsedMilliseconds();
  if (ms > INT_MAX) {
    return INT_MAX;
  }
  if (ms < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(ms);
}

Environment env;

namespace {
struct InitialisationHandlers {
  InitialisationHandlers() { System::onInitialization(); }
} s_initialisationHandlers;
} // namespace

} // namespace Lib
