// Lib/OutputCut.cpp
//
// The members of Lib::System that bound the writes of the standard streams
// and cut or drop an output that stalls or fails (declared in
// Lib/System.hpp), with the report scopes whose deadlines they keep.
//
// No output holds a run past its limit: a write of the standard output whose
// reader has stopped reading stays under way, and the tick ends the process
// (endIfOutputStalled) once it has been so for STALLED_WRITE_MS past a
// deadline, or at once past it when the write began before the margin ended
// (else a write begun just before the end would hold the run past the margin),
// without writing anything more. The deadlines are the run's limit
// (for a portfolio slice the run's, not its own: a reader busy for a moment
// must not lose a proof that a short slice found), also after the search has
// switched its enforcement off to print the result, the start of a signal's
// report and the arrival of a signal whose report waits, each with
// Timer::LIMIT_MARGIN_MS less CUT_GRACE_MS, which leaves the process the time
// to tell the cut and end within the margin. A report that blocks in a signal
// handler lets the tick through so that the end still comes. A cut is told on
// the standard error and never ends with 0. The standard error, often the
// same pipe as the standard output, holds no run past the same deadline: its
// writes give up there (writeToStandardError), and one made past it gives up
// at once rather than wait for its reader. The batch mode's driver drops its
// standard output instead of ending (dropOutputWhenStalled), every process of
// a batch drops a stream whose write fails (dropLostOutput), and the
// processes of a batch tell a cut or a dropped log once among them
// (shareCutLine).
//
// Its marks, in memory shared with the processes forked after
// shareCutLine, tell a cut once among them and record for a parent how far
// its child's output got.
#include "Lib/OutputCut.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/System.hpp"
#include "Lib/Timer.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/Sys/SignalSet.hpp"

namespace Lib {

namespace {

// A write of the standard output under way this long counts as held up by its
// reader; a reader that reads, however slowly it is fed, never holds one so long.
const int STALLED_WRITE_MS = 100;
// Past the point where the output gives up, a write that began before the
// margin ended and has been under way this long (across more than one tick)
// waits for its reader: it is given up, as waiting STALLED_WRITE_MS for it
// would end the run past the margin.
const int BLOCKED_WRITE_MS = 2;
// How far past a deadline the output gives up: the margin, less the grace of a
// process whose cut is under way, so that the cut is told and the process
// (with its parent) ends within the margin.
const int GIVE_UP_PAST_MS = Timer::LIMIT_MARGIN_MS - System::CUT_GRACE_MS;
static_assert(GIVE_UP_PAST_MS > System::CUT_GRACE_MS, "a reader busy for a moment keeps most of the margin");
// No deadline holds the output.
const long long NO_DEADLINE = LLONG_MAX;
// Report scopes open, and the clock's reading when the outermost one began;
// the same for the scopes of signals' reports.
volatile sig_atomic_t s_reportScopes = 0;
volatile sig_atomic_t s_reportSince = 0;
volatile sig_atomic_t s_signalScopes = 0;
volatile sig_atomic_t s_signalSince = 0;
// The run's limit as a reading of the clock's counter, when it is not the
// options' time limit (see setOutputDeadline).
volatile sig_atomic_t s_haveOutputDeadline = 0;
volatile sig_atomic_t s_outputDeadline = 0;
// The exit value of the ending under way, NO_ENDING while there is none.
volatile sig_atomic_t s_endingStatus = System::NO_ENDING;
// What a process records of its standard output: the cut (CUT_SILENTLY;
// CUT_TELLING while a process tells it on the standard error, CUT_ANNOUNCED
// once it has; CUT_HELD, no cut, while a parent kills its child, which may not
// begin to tell one meanwhile), whether a write of it or an output section is
// under way, and whether the report that ends the process has begun. In the
// process's own memory until shareOutputCutMark puts them into a page shared
// with the children forked after it, where the parent reads what its child
// left when it had to kill it. The cut changes only by compare-and-swap: the
// process that takes it to CUT_TELLING is the one that tells it. The marks are
// lock-free atomics, which work alike between processes that share them.
const int CUT_SILENTLY = 1;
const int CUT_ANNOUNCED = 2;
const int CUT_HELD = 3;
const int CUT_TELLING = 4;
typedef std::atomic<int> Mark;
static_assert(Mark::is_always_lock_free, "the marks are shared between processes and set in signal handlers");
struct OutputMarks {
  Mark cut{0};
  Mark writing{0};
  Mark reportBegun{0};
  // A process of the batch dropped its log because a write of it failed.
  Mark logLost{0};
  // An output file the user asked for was not written whole (noteOutputFileLost).
  Mark fileLost{0};
};
OutputMarks s_ownMarks;
OutputMarks* s_outputMarks = &s_ownMarks;
// The process that made the shared page (shareCutLine), 0 before.
volatile sig_atomic_t s_marksMaker = 0;
// A cut in a child, marked in the shared page, is this process's own cut
// (shareOutputCutMark; not so after shareCutLine alone).
volatile sig_atomic_t s_childCutIsOwn = 0;
// This process cut its own output (the shared mark may be held by its parent).
volatile sig_atomic_t s_cutHere = 0;
// The process that drops its stalled standard output rather than end, and
// its standard error when a write of it gives up (dropOutputWhenStalled; the
// processes it forks do not inherit that), 0 for none; the file it then
// writes to instead; whether it has dropped each.
volatile sig_atomic_t s_dropper = 0;
volatile sig_atomic_t s_nullOutput = -1;
volatile sig_atomic_t s_stdoutDropped = 0;
volatile sig_atomic_t s_stderrDropped = 0;
// A write of the standard output or error that fails drops it instead of
// being reported at the end (dropOutputWhenStalled): in the batch mode's
// driver and every process it forks, which inherit the flag.
volatile sig_atomic_t s_dropLost = 0;

bool dropsItsOutput()
{
  return s_dropper != 0 && s_dropper == getpid();
}

bool swapCut(int from, int to)
{
  return s_outputMarks->cut.compare_exchange_strong(from, to);
}

// The exit value when the output is cut: that of the ending under way or
// waiting, else the result's (endWithOutputCut turns 0 into 1).
int cutExitValue()
{
  if (s_endingStatus != System::NO_ENDING) {
    return s_endingStatus;
  }
  int postponed = OutputCut::postponedEndingStatus();
  return postponed != System::NO_ENDING ? postponed : System::s_resultExitValue;
}

// Copies @b text to @b at, as far as @b end; the end of the copy.
char* appendText(char* at, const char* text, const char* end)
{
  while (*text && at < end) {
    *at++ = *text++;
  }
  return at;
}

// The line that tells a cut.
const char CUT_LINE[] = "Output cut: the standard output was blocked past the time limit\n";

// Tells a cut that is marked (CUT_SILENTLY) and that no process sharing the
// mark has begun to tell. Past the deadline: told if the standard error takes
// it at once. Told or given up, the cut is not told again.
void announceCut()
{
  if (swapCut(CUT_SILENTLY, CUT_TELLING)) {
    System::writeToStandardError(CUT_LINE, sizeof(CUT_LINE) - 1);
    s_outputMarks->cut = CUT_ANNOUNCED;
  }
}

// Points @b fd at nothing: what is written to it from here on, the write
// under way included (a signal's restart of it writes to what the descriptor
// now names), goes nowhere, in this process and in the processes it forks
// after. The one way a stream of this process is dropped. Async-signal-safe.
void dropDescriptor(int fd)
{
  dup2(s_nullOutput, fd);
  if (fd == STDOUT_FILENO) {
    s_stdoutDropped = 1;
  } else {
    s_stderrDropped = 1;
  }
}

// Drops the standard output of the process that asked for it, its reader
// holding it past the deadline. The cut is told. Async-signal-safe.
void dropStandardOutput()
{
  if (s_stdoutDropped) {
    return;
  }
  dropDescriptor(STDOUT_FILENO);
  swapCut(0, CUT_SILENTLY);
  announceCut();
}

// The clock's reading from which the output gives up (see endIfOutputStalled
// and writeToStandardError), NO_DEADLINE when none holds it.
long long giveUpReading()
{
  long long at = NO_DEADLINE;
  bool limited = true;
  if (s_haveOutputDeadline) {
    at = static_cast<long long>(s_outputDeadline) + GIVE_UP_PAST_MS;
  } else if (env.hasTimeLimit()) {
    at = static_cast<long long>(Timer::miliseconds()) + env.remainingTime() + GIVE_UP_PAST_MS;
  } else {
    limited = false;
  }
  if (s_signalScopes) {
    at = std::min(at, static_cast<long long>(s_signalSince) + GIVE_UP_PAST_MS);
  }
  if (System::hasPostponedReports()) {
    at = std::min(at, static_cast<long long>(OutputCut::postponedSince()) + GIVE_UP_PAST_MS);
  }
  if (!limited && s_reportScopes) {
    at = std::min(at, static_cast<long long>(s_reportSince) + GIVE_UP_PAST_MS);
  }
  return at;
}

// The signal of the timer that ends a bounded write that waits (see
// writeBounded): one of its own, so that the clock's tick runs on meanwhile.
int interruptingSignal()
{
  return SIGRTMIN;
}

// Its handler, installed without SA_RESTART: the signal only ends the write
// that waits.
void interruptWrite(int) {}

// The timer of this process that sends interruptingSignal every millisecond
// while a bounded write waits; made on the first such write of the process
// (a forked process has none of its parent's). Whether there is one.
timer_t s_interrupter;
volatile sig_atomic_t s_interrupterOwner = 0;

bool haveInterrupter()
{
  if (s_interrupterOwner == getpid()) {
    return true;
  }
  struct sigaction interrupting;
  std::memset(&interrupting, 0, sizeof(interrupting));
  interrupting.sa_handler = interruptWrite;
  interrupting.sa_mask = Sys::signalSet({});
  interrupting.sa_flags = SA_ONSTACK;
  sigaction(interruptingSignal(), &interrupting, nullptr);
  struct sigevent event;
  std::memset(&event, 0, sizeof(event));
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = interruptingSignal();
  if (timer_create(CLOCK_MONOTONIC, &event, &s_interrupter) != 0) {
    return false;
  }
  s_interrupterOwner = getpid();
  return true;
}

// Sends interruptingSignal every millisecond (@b on), or no more.
void interruptEveryMs(bool on)
{
  struct itimerspec every;
  every.it_interval.tv_sec = 0;
  every.it_interval.tv_nsec = on ? 1000000 : 0;
  every.it_value = every.it_interval;
  timer_settime(s_interrupter, 0, &every, nullptr);
}

// What became of a write of a standard stream: written whole, given up by its
// deadline, or failed (the stream cannot take it: a reader gone, a closed or
// full descriptor, an I/O error).
enum class Written { WHOLE, GIVEN_UP, FAILED };

// Writes what it can of @b len bytes of @b text to @b fd until the clock's
// reading @b deadline (at once, once it has passed; NO_DEADLINE: until it is
// written or fails): a write that waits for its reader is ended every
// millisecond by the signal of a timer of its own (where the process can make
// none, it waits in poll), and given up at the deadline. The clock's tick goes
// on meanwhile. The error of a failed write is
// left in errno. The standard output, written through the C library's
// stream, is bounded by the tick itself (endIfOutputStalled), by the same
// deadline (giveUpReading). Async-signal-safe.
Written writeBounded(int fd, const char* text, size_t len, long long deadline)
{
  bool bounded = deadline != NO_DEADLINE && haveInterrupter();
  Written outcome = Written::WHOLE;
  {
    // Also inside a handler, and in a scope that holds signals back.
    Sys::MaskScope interruptible(SIG_UNBLOCK, Sys::signalSet({interruptingSignal()}));
    if (bounded) {
      interruptEveryMs(true);
    }
    while (len > 0) {
      // Without a timer (the process may make none) the write waits in poll
      // instead, by the deadline, and takes at most PIPE_BUF bytes at once,
      // which a pipe that polls writable takes without blocking.
      size_t chunk = len;
      if (!bounded && deadline != NO_DEADLINE) {
        long long left = deadline - Timer::realMiliseconds();
        struct pollfd writable = {fd, POLLOUT, 0};
        int ready = left > 0 ? ::poll(&writable, 1, static_cast<int>(std::min(left, 1000LL))) : 0;
        if (ready < 0 && errno == EINTR) {
          continue;
        }
        if (ready == 0 && left > 1000) {
          continue;
        }
        if (ready == 0) {
          outcome = Written::GIVEN_UP;
          break;
        }
        chunk = std::min(len, static_cast<size_t>(PIPE_BUF));
      }
      ssize_t res = ::write(fd, text, chunk);
      if (res > 0) {
        text += res;
        len -= static_cast<size_t>(res);
      } else if (res == 0 || errno != EINTR) {
        outcome = Written::FAILED;
        break;
      } else if (bounded && Timer::realMiliseconds() >= deadline) {
        outcome = Written::GIVEN_UP;
        break;
      }
    }
    if (bounded) {
      int err = errno;
      interruptEveryMs(false);
      errno = err;
    }
  }
  return outcome;
}

// Tells that the log was dropped, a write of it having failed with @b err,
// unless a process sharing the marks has told that or a cut already: one line
// at most says what befell the log of a batch.
void tellLogLost(int err)
{
  if (swapCut(0, CUT_TELLING)) {
    char line[256];
    System::writeToStandardError(line, OutputCut::lostOutputLine(line, sizeof(line), "Log dropped: ", err));
    s_outputMarks->cut = CUT_ANNOUNCED;
  }
}

} // namespace

bool OutputCut::reportScopeOpen()
{
  return s_reportScopes != 0;
}

// Writes into @b line (of @b size bytes, at least 2) @b prefix and "Cannot
// write the standard output", with the error @b err and its reason when it
// is known (not 0), and a line end, without allocating (this may run in a
// signal handler); the length.
size_t OutputCut::lostOutputLine(char* line, size_t size, const char* prefix, int err)
{
  char* end = line + size - 1;
  char* at = appendText(line, prefix, end);
  at = appendText(at, "Cannot write the standard output", end);
  if (err > 0) {
    char number[12];
    char* digits = number + sizeof(number);
    *--digits = 0;
    unsigned n = static_cast<unsigned>(err);
    do {
      *--digits = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0);
    at = appendText(at, " error ", end);
    at = appendText(at, digits, end);
    at = appendText(at, ": ", end);
    at = appendText(at, std::strerror(err), end);
  }
  *at++ = '\n';
  return static_cast<size_t>(at - line);
}

void System::setOutputDeadline(int clockReading)
{
  s_outputDeadline = clockReading;
  s_haveOutputDeadline = 1;
}

HANDLER_PATH void System::endIfOutputStalled()
{
  int busyFor = Environment::standardOutputBusyFor();
  if (busyFor < BLOCKED_WRITE_MS || s_cutHere) {
    return;
  }
  long long now = Timer::miliseconds();
  long long giveUp = giveUpReading();
  if (now < giveUp) {
    return;
  }
  bool dropping = dropsItsOutput();
  // A write begun once the margin had passed comes from a run late by itself
  // (one that prints its result long after its limit): only a stalled one is
  // cut, so that a reader that drains gets it. A driver that drops its output
  // waits for no write past its deadline.
  bool beganInTime = now - busyFor < giveUp + CUT_GRACE_MS;
  if (busyFor < STALLED_WRITE_MS && !beganInTime && !dropping) {
    return;
  }
  if (dropping) {
    dropStandardOutput();
    return;
  }
  endWithOutputCut(cutExitValue(), true);
}

void System::dropOutputWhenStalled()
{
  // A standard stream closed from the start gets its place filled before a
  // file can take its number (the log would go into a solution file), with a
  // file that takes no write: its writes fail as those of a closed stream.
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) < 0) {
      int filler = ::open("/dev/null", O_RDONLY);
      if (filler >= 0 && filler != fd) {
        dup2(filler, fd);
        ::close(filler);
      }
    }
  }
  if (s_nullOutput < 0) {
    int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
      // Without a file to write to, the stalled output ends the process.
      return;
    }
    s_nullOutput = fd;
  }
  s_dropper = getpid();
  s_dropLost = 1;
  // A reader gone makes the write fail (EPIPE) instead of ending the process.
  struct sigaction ignore;
  std::memset(&ignore, 0, sizeof(ignore));
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
}

bool System::dropLostOutput(int fd, int err)
{
  if (!s_dropLost) {
    return false;
  }
  dropDescriptor(fd);
  s_outputMarks->logLost = 1;
  if (fd == STDOUT_FILENO) {
    tellLogLost(err);
  }
  return true;
}

bool System::outputDropped()
{
  return ((s_stdoutDropped || s_stderrDropped) && dropsItsOutput()) || (s_dropLost && s_outputMarks->logLost);
}

bool System::writeToStandardError(const char* text, size_t len)
{
  int savedErrno = errno;
  Written outcome = writeBounded(STDERR_FILENO, text, len, giveUpReading());
  if (outcome == Written::FAILED) {
    dropLostOutput(STDERR_FILENO, errno);
  } else if (outcome == Written::GIVEN_UP && dropsItsOutput()) {
    // Its reader holds it past the deadline: no write of it waits again.
    dropDescriptor(STDERR_FILENO);
  }
  errno = savedErrno;
  return outcome == Written::WHOLE;
}

HANDLER_PATH void System::endWithOutputCut(int status, bool announce)
{
  s_reportUnderWay = 1;
  s_cutHere = 1;
  swapCut(0, CUT_SILENTLY);
  // The child waited for is gone before the mark is read: it may have told
  // the cut itself. Held by the parent, the mark stays: the parent tells it.
  killForegroundChild();
  if (announce) {
    announceCut();
  }
  onTermination();
  _exit(status == 0 ? 1 : status);
}

bool System::outputCut()
{
  int cut = s_outputMarks->cut;
  return s_cutHere || (s_childCutIsOwn && cut != 0 && cut != CUT_HELD);
}

int System::killForegroundChild()
{
  pid_t child = Sys::Multiprocessing::foregroundChild();
  if (child <= 0) {
    return -1;
  }
  bool held = swapCut(0, CUT_HELD);
  if (!held) {
    // Its cut is under way, or told: it gets the grace to end by itself.
    Sys::Multiprocessing::endsWithin(child, CUT_GRACE_MS);
  }
  int status = Sys::Multiprocessing::endForegroundChild();
  if (held) {
    swapCut(CUT_HELD, 0);
  } else {
    // Killed while it told the line: told again rather than not at all.
    swapCut(CUT_TELLING, CUT_SILENTLY);
  }
  return status;
}

void System::shareCutLine()
{
  if (s_outputMarks == &s_ownMarks) {
    void* page = mmap(nullptr, sizeof(OutputMarks), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
      throw SystemFailException("Call of mmap() function in System::shareCutLine failed.", errno);
    }
    OutputMarks* marks = ::new (page) OutputMarks();
    marks->cut = s_ownMarks.cut.load();
    marks->fileLost = s_ownMarks.fileLost.load();
    s_outputMarks = marks;
    s_marksMaker = getpid();
  }
}

void System::shareOutputCutMark()
{
  shareCutLine();
  s_childCutIsOwn = 1;
  // What the next child records starts from nothing; this process writes
  // nothing while its child runs.
  s_outputMarks->writing = 0;
  s_outputMarks->reportBegun = 0;
}

void System::noteOutputUnderWay(bool underWay)
{
  // Read by the parent only once this process is stopped or gone.
  s_outputMarks->writing.store(underWay, std::memory_order_relaxed);
}

void System::noteOutputFileLost()
{
  s_outputMarks->fileLost.store(1);
}

bool System::outputFileLost()
{
  return s_outputMarks->fileLost != 0;
}

bool OutputCut::outputFileLostHere()
{
  return s_outputMarks->fileLost && (s_outputMarks == &s_ownMarks || s_marksMaker == getpid());
}

void System::noteReportBegun()
{
  s_outputMarks->reportBegun.store(1, std::memory_order_relaxed);
}

bool System::childOutputBegun()
{
  return s_outputMarks != &s_ownMarks && (s_outputMarks->writing || s_outputMarks->reportBegun);
}

System::ReportScope::Counted::Counted(int endingStatus, bool bySignal) : bySignal(bySignal)
{
  if (endingStatus != NO_ENDING) {
    s_endingStatus = endingStatus;
    noteReportBegun();
  }
  if (!s_reportScopes) {
    s_reportSince = Timer::miliseconds();
  }
  s_reportScopes = s_reportScopes + 1;
  if (bySignal) {
    if (!s_signalScopes) {
      s_signalSince = Timer::miliseconds();
    }
    s_signalScopes = s_signalScopes + 1;
  }
}

System::ReportScope::Counted::~Counted()
{
  if (bySignal) {
    s_signalScopes = s_signalScopes - 1;
  }
  s_reportScopes = s_reportScopes - 1;
}

System::ReportScope::ReportScope(int endingStatus, bool bySignal)
  : _counted(endingStatus, bySignal), _through(SIG_UNBLOCK, Sys::outsideSignals({SIGALRM}))
{
}

} // namespace Lib
