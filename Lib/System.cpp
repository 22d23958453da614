// Lib/System.cpp
//
// The orderly end of the process and its signal handling: initialisation and
// termination handlers by priority, terminateImmediately, the handler of the
// caught signals with its reports and exit values (2, or 3 once a SIGINT was
// received), and the tarvex status line. The path, file and command services of
// Lib::System live in Lib/SystemPaths.cpp.
//
// Handlers are installed with sigaction and SA_RESTART: a handler stays
// installed, its own signal waits while it runs, and interrupted system calls
// are restarted. A report of an asynchronous signal (SIGHUP, SIGINT, SIGQUIT,
// SIGTERM, SIGXCPU) that arrives while the interrupted code has an output
// section open, or is writing to std::cout outside one, is postponed to the
// clock's next tick at which neither holds, so that it never writes into a
// stream in the middle of a write; the
// signal counts as handled from its arrival. A waiting SIGHUP report is dropped
// when the process has come to ignore SIGHUP meanwhile. A report of a fault
// (SIGSEGV and the like) cannot wait and is made at once.
//
// Every fatal ending (a fatal report, terminateImmediately) first kills the child
// that the process waits for in the foreground, so that the child neither
// outlives its parent nor writes into the parent's last lines.
//
// Every ending, normal or immediate, checks last that the standard output was
// written: output that was lost is reported on the standard error, and a run
// that would end with 0 or 1 ends with 4 instead.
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
#include "Lib/System.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <atomic>
#include <new>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "Lib/Array.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Reporter.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/Timer.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/Sys/SignalSet.hpp"

namespace Lib {

bool System::s_initialized = false;
volatile sig_atomic_t System::s_shouldIgnoreSIGINT = 0;
volatile sig_atomic_t System::s_shouldIgnoreSIGHUP = 0;
const char* System::s_argv0 = nullptr;
volatile sig_atomic_t System::s_reportUnderWay = 0;
volatile sig_atomic_t System::s_resultExitValue = 1;
Reporter* Reporter::s_installed = nullptr;

namespace {

typedef List<System::VoidFunc> FuncList;

// A fatal or terminating signal has been handled (or its report postponed).
volatile sig_atomic_t s_handled = 0;
// A SIGINT has been received and not ignored: the exit value becomes 3.
volatile sig_atomic_t s_interruptReceived = 0;
// Nesting depth of handleSignal; the tick leaves postponed reports alone meanwhile.
volatile sig_atomic_t s_inSignalHandler = 0;
// The signal whose fatal report or abort notice waits for the tick, or 0.
volatile sig_atomic_t s_postponedReport = 0;
// The external time-out report waits for the tick.
volatile sig_atomic_t s_postponedXcpu = 0;
// The clock's reading when the first of the reports now waiting arrived.
volatile sig_atomic_t s_postponedSince = 0;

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
};
OutputMarks s_ownMarks;
OutputMarks* s_outputMarks = &s_ownMarks;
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

// The signal reports name the input and close with the statistics once the
// program has installed its reporter and the environment is complete.
Reporter* fullReports()
{
  return env.options && env.statistics ? Reporter::installed() : nullptr;
}

// The notices that end no run name the input once the options exist.
Reporter* namingReports()
{
  return env.options ? Reporter::installed() : nullptr;
}

int signalExitValue()
{
  return s_interruptReceived ? 3 : 2;
}

// The problem file a report names, ended by a line end; escaped without
// allocating, as the report may run inside a signal handler.
void writeInputFile(std::ostream& out, Reporter* reporter)
{
  const char* file = reporter->inputFile();
  StringUtils::writeEscaped(out, file, std::strlen(file));
  out << "\n";
}

[[noreturn]] HANDLER_PATH void signalExit()
{
  System::terminateImmediately(signalExitValue());
}

// Marks the arrival of a report that is to wait for the tick.
void notePostponed()
{
  if (!System::hasPostponedReports()) {
    s_postponedSince = Timer::miliseconds();
  }
}

// The exit value when the output is cut: that of the ending under way or
// waiting, else the result's (endWithOutputCut turns 0 into 1).
int cutExitValue()
{
  if (s_endingStatus != System::NO_ENDING) {
    return s_endingStatus;
  }
  if (s_postponedXcpu) {
    return 2;
  }
  int sig = s_postponedReport;
  if (sig && sig != SIGTERM && sig != SIGQUIT) {
    return signalExitValue();
  }
  return System::s_resultExitValue;
}

// A report may wait when output may be in the middle of a write and the clock
// will come back to it.
bool mayPostpone()
{
  return (env.outputDepth > 0 || Environment::standardOutputBusy()) && Timer::s_ticking;
}

[[noreturn]] HANDLER_PATH void fatalReport(int sigNum)
{
  System::s_reportUnderWay = 1;
  System::ReportScope scope(signalExitValue(), true);
  // The child waited for would otherwise write on into the report.
  System::killForegroundChild();
  reportTarvexStatus('!');
  s_handled = 1;
  if (inTarvexMode()) {
    signalExit();
  }
  const char* name = signalToString(sigNum);
  if (Reporter* reporter = fullReports()) {
    {
      OutputSection section;
      env.startLine();
      env.out() << getpid() << " Aborted by signal " << name << " on ";
      writeInputFile(env.out(), reporter);
      reporter->printStatistics(env.out());
    }
    signalExit();
  }
  env.startLine();
  std::cout << getpid() << " Aborted by signal " << name << "\n";
  signalExit();
}

void abortNotice(int sigNum)
{
  System::ReportScope scope(System::NO_ENDING, true);
  const char* name = signalToString(sigNum);
  if (Reporter* reporter = namingReports()) {
    if (inTarvexMode()) {
      return;
    }
    OutputSection section;
    env.startLine();
    env.out() << "Aborted by signal " << name << " on ";
    writeInputFile(env.out(), reporter);
    return;
  }
  env.startLine();
  std::cout << "Aborted by signal " << name << "\n";
  std::cout.flush();
}

[[noreturn]] HANDLER_PATH void externalTimeoutReport()
{
  System::s_reportUnderWay = 1;
  System::ReportScope scope(2, true);
  Reporter* reporter = namingReports();
  if (!reporter) {
    env.startLine();
    std::cout << "External time out (SIGXCPU)\n";
  } else if (!inTarvexMode()) {
    OutputSection section;
    env.startLine();
    env.out() << "External time out (SIGXCPU) on ";
    writeInputFile(env.out(), reporter);
  }
  System::terminateImmediately(2);
}

// Runs the reports that wait for the tick, in the order they arrived (the
// terminating ones end the process).
HANDLER_PATH void runPostponed()
{
  int sig = s_postponedReport;
  if (sig) {
    s_postponedReport = 0;
    if (sig == SIGHUP && System::s_shouldIgnoreSIGHUP) {
      // The process has come to ignore SIGHUP while the report waited (a
      // casc_ltb slice writing its proof): the signal counts as one that
      // arrived after, and ending now would leave that proof half written.
      s_handled = 0;
    } else if (sig == SIGQUIT || sig == SIGTERM) {
      abortNotice(sig);
    } else {
      fatalReport(sig);
    }
  }
  if (s_postponedXcpu) {
    s_postponedXcpu = 0;
    externalTimeoutReport();
  }
}

// An earlier report still waiting comes first, unless the signal interrupted
// a write of the standard output: the report cannot be written into it.
void runPostponedFirst()
{
  if (!Environment::standardOutputBusy()) {
    runPostponed();
  }
}

HANDLER_PATH void handleFatal(int sigNum, bool asynchronous)
{
  runPostponedFirst();
  if (s_handled) {
    signalExit();
  }
  if (asynchronous && mayPostpone()) {
    s_handled = 1;
    notePostponed();
    s_postponedReport = sigNum;
    return;
  }
  fatalReport(sigNum);
}

HANDLER_PATH void handleTerminating(int sigNum)
{
  runPostponedFirst();
  if (s_handled) {
    signalExit();
  }
  s_handled = 1;
  if (mayPostpone()) {
    notePostponed();
    s_postponedReport = sigNum;
    return;
  }
  abortNotice(sigNum);
}

HANDLER_PATH void handleXcpu()
{
  if (s_postponedXcpu) {
    return;
  }
  runPostponedFirst();
  if (mayPostpone()) {
    notePostponed();
    s_postponedXcpu = 1;
    return;
  }
  externalTimeoutReport();
}

void installHandler(int sigNum)
{
  struct sigaction sa;
  std::memset(&sa, 0, sizeof(sa));
  sa.sa_handler = handleSignal;
  sa.sa_mask = Sys::signalSet({});
  // On the alternate stack, so that a stack overflow is still reported.
  sa.sa_flags = SA_RESTART | SA_ONSTACK;
  sigaction(sigNum, &sa, nullptr);
}

void flushOutput()
{
  if (env.priorityOutput) {
    env.priorityOutput->flush();
  }
  std::cout.flush();
  std::fflush(stdout);
  std::cerr.flush();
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
    at = std::min(at, static_cast<long long>(s_postponedSince) + GIVE_UP_PAST_MS);
  }
  if (!limited && s_reportScopes) {
    at = std::min(at, static_cast<long long>(s_reportSince) + GIVE_UP_PAST_MS);
  }
  return at;
}

// Takes the tick's place while a bounded write waits: the signal only ends the
// write that waits (the handler is installed without SA_RESTART).
void interruptWrite(int) {}

// What became of a write of a standard stream: written whole, given up by its
// deadline, or failed (the stream cannot take it: a reader gone, a closed or
// full descriptor, an I/O error).
enum class Written { WHOLE, GIVEN_UP, FAILED };

// Writes what it can of @b len bytes of @b text to @b fd until the clock's
// reading @b deadline (at once, once it has passed; NO_DEADLINE: until it is
// written or fails): a write that waits for its reader is ended every
// millisecond by a signal of an interval timer of its own, and given up at the
// deadline. The clock's tick and the interval timer are put back as they
// were. The error of a failed write is left in errno. Async-signal-safe.
Written writeBounded(int fd, const char* text, size_t len, long long deadline)
{
  bool bounded = deadline != NO_DEADLINE;
  struct sigaction savedAction;
  struct itimerval savedTimer;
  sigset_t savedMask;
  if (bounded) {
    struct sigaction interrupting;
    std::memset(&interrupting, 0, sizeof(interrupting));
    interrupting.sa_handler = interruptWrite;
    interrupting.sa_mask = Sys::signalSet({});
    interrupting.sa_flags = SA_ONSTACK;
    sigaction(SIGALRM, &interrupting, &savedAction);
    struct itimerval everyMs;
    everyMs.it_interval.tv_sec = 0;
    everyMs.it_interval.tv_usec = 1000;
    everyMs.it_value = everyMs.it_interval;
    setitimer(ITIMER_REAL, &everyMs, &savedTimer);
    // Inside the tick's own handler the signal is blocked.
    sigset_t alarm = Sys::signalSet({SIGALRM});
    sigprocmask(SIG_UNBLOCK, &alarm, &savedMask);
  }
  Written outcome = Written::WHOLE;
  while (len > 0) {
    ssize_t res = ::write(fd, text, len);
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
    sigprocmask(SIG_SETMASK, &savedMask, nullptr);
    setitimer(ITIMER_REAL, &savedTimer, nullptr);
    sigaction(SIGALRM, &savedAction, nullptr);
    errno = err;
  }
  return outcome;
}

// Writes into @b line (of @b size bytes, at least 2) @b prefix and "Cannot
// write the standard output", with the error @b err and its reason when it
// is known (not 0), and a line end, without allocating (this may run in a
// signal handler); the length.
size_t lostOutputLine(char* line, size_t size, const char* prefix, int err)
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

// Tells that the log was dropped, a write of it having failed with @b err,
// unless a process sharing the marks has told that or a cut already: one line
// at most says what befell the log of a batch.
void tellLogLost(int err)
{
  if (swapCut(0, CUT_TELLING)) {
    char line[256];
    System::writeToStandardError(line, lostOutputLine(line, sizeof(line), "Log dropped: ", err));
    s_outputMarks->cut = CUT_ANNOUNCED;
  }
}

// The exit value of a process that is to end with @b status, after the check
// of its standard output. Output that could not be written is reported on the
// standard error, once, and turns a verdict the output was to carry (0
// success, 1 failure) into 4, the value of an ending by an error: the caller
// would take a success it cannot see for one. The endings by a signal (2, 3)
// keep their values.
int statusAfterOutputCheck(int status)
{
  static volatile sig_atomic_t reported = 0;
  if (!Environment::standardOutputLost()) {
    return status;
  }
  if (!reported) {
    reported = 1;
    std::cerr.flush();
    // In the form of a system failure's message, written in one piece: a
    // pipe that takes only a part at once gets none of it.
    char line[256];
    System::writeToStandardError(line, lostOutputLine(line, sizeof(line), "System fail: ",
                                                      Environment::standardOutputError()));
  }
  return status == 0 || status == 1 ? 4 : status;
}

// Registered to run after onTermination at a normal exit (a return from main
// included), when only the exit value is left to decide.
void checkOutputAtExit(int status, void*)
{
  int checked = statusAfterOutputCheck(status);
  if (checked != status) {
    _exit(checked);
  }
}

} // namespace

System::HandlerArray& System::initializationHandlersArray()
{
  static HandlerArray handlers(31);
  return handlers;
}

void System::addInitializationHandler(VoidFunc fn, unsigned priority)
{
  if (s_initialized) {
    fn();
    return;
  }
  HandlerArray& handlers = initializationHandlersArray();
  handlers[priority] = FuncList::push(fn, handlers[priority]);
}

void System::onInitialization()
{
  s_initialized = true;
  HandlerArray& handlers = initializationHandlersArray();
  for (size_t i = handlers.capacity(); i > 0; i--) {
    for (FuncList* l = handlers[i - 1]; l; l = l->tail()) {
      l->head()();
    }
  }
}

void System::addTerminationHandler(VoidFunc fn, unsigned priority)
{
  s_terminationHandlers[priority] = FuncList::push(fn, s_terminationHandlers[priority]);
}

void System::onTermination()
{
  static volatile sig_atomic_t done = 0;
  if (done) {
    return;
  }
  // Set first, so that a handler that ends the process does not start them again.
  done = 1;
  if (Timer::s_ticking && !Environment::standardOutputBusy() && !outputCut()) {
    std::cout.flush();
  }
  // No tick may read the environment while the process goes down.
  if (timer_sigalrm_counter != -1) {
    Timer::deinitializeTimer();
  }
  for (size_t i = 0; i < s_terminationHandlers.capacity(); i++) {
    for (FuncList* l = s_terminationHandlers[i]; l; l = l->tail()) {
      l->head()();
    }
  }
}

HANDLER_PATH void System::terminateImmediately(int status)
{
  s_reportUnderWay = 1;
  if (Environment::standardOutputBusy()) {
    // A signal's ending, which interrupted the write: no limit cut it.
    endWithOutputCut(status, false);
  }
  ReportScope scope(status, false);
  killForegroundChild();
  flushOutput();
  onTermination();
  flushOutput();
  _exit(statusAfterOutputCheck(status));
}

// The handlers' own stack: a SIGSEGV raised by an overflow of the ordinary
// stack finds no room there for its report. It is large enough for the fatal
// report with its statistics, also in a sanitizer build.
void System::installAlternateStack()
{
  static char stack[1 << 18];
  stack_t ss;
  std::memset(&ss, 0, sizeof(ss));
  ss.ss_sp = stack;
  ss.ss_size = sizeof(stack);
  ss.ss_flags = 0;
  sigaltstack(&ss, nullptr);
}

// The reports of the signal handlers and of the tick must not allocate with the
// C library's allocator, which the code they interrupt may be inside. The one
// allocation they made was the standard output's buffer, on the first write of
// a run that had printed nothing: it gets a static buffer here, of the size and
// kind the C library would give it. Only before the first write.
static void giveStandardOutputABuffer()
{
  static bool given = false;
  if (given) {
    return;
  }
  given = true;
  static char buffer[BUFSIZ];
  size_t size = BUFSIZ;
  struct stat st;
  bool terminal = false;
  if (fstat(STDOUT_FILENO, &st) == 0) {
    if (st.st_blksize > 0 && static_cast<size_t>(st.st_blksize) < size) {
      size = static_cast<size_t>(st.st_blksize);
    }
    terminal = S_ISCHR(st.st_mode) && isatty(STDOUT_FILENO);
  }
  setvbuf(stdout, buffer, terminal ? _IOLBF : _IOFBF, size);
}

void System::setSignalHandlers()
{
  giveStandardOutputABuffer();
  installAlternateStack();
  const int signals[] = {SIGTERM, SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGABRT,
                         SIGQUIT, SIGHUP, SIGXCPU, SIGBUS, SIGTRAP};
  for (int sig : signals) {
    installHandler(sig);
  }
  // Exit functions run in the reverse order of their registration: the output
  // check comes after the termination handlers.
  static bool outputCheckRegistered = false;
  if (!outputCheckRegistered) {
    errno = 0;
    if (on_exit(checkOutputAtExit, nullptr) != 0) {
      throw SystemFailException("Call of on_exit() function in System::setSignalHandlers failed.", errno);
    }
    outputCheckRegistered = true;
  }
  errno = 0;
  if (atexit(onTermination) != 0) {
    throw SystemFailException("Call of atexit() function in System::setSignalHandlers failed.",
                              errno);
  }
}

void System::registerForSIGHUPOnParentDeath()
{
  prctl(PR_SET_PDEATHSIG, SIGHUP);
  // A parent that died before the request sends nothing any more: the process
  // then has been given to another parent and takes the signal itself.
  pid_t parent = Sys::Multiprocessing::forkingParent();
  if (parent != 0 && getppid() != parent) {
    raise(SIGHUP);
  }
}

bool System::reportsAllowedFromTick()
{
  return !s_reportUnderWay && !s_inSignalHandler && !s_reportScopes;
}

bool System::hasPostponedReports()
{
  return s_postponedReport || s_postponedXcpu;
}

void System::runPostponedReports()
{
  runPostponed();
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
    s_outputMarks = marks;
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

void System::noteReportBegun()
{
  s_outputMarks->reportBegun.store(1, std::memory_order_relaxed);
}

bool System::childOutputBegun()
{
  return s_outputMarks != &s_ownMarks && (s_outputMarks->writing || s_outputMarks->reportBegun);
}

System::ReportScope::ReportScope(int endingStatus, bool bySignal) : _bySignal(bySignal)
{
  if (endingStatus != NO_ENDING) {
    s_endingStatus = endingStatus;
    noteReportBegun();
  }
  // Counted before the signals come through, so that a tick sees the scope.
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
  sigset_t through = Sys::outsideSignals({SIGALRM});
  sigprocmask(SIG_UNBLOCK, &through, &_oldMask);
}

System::ReportScope::~ReportScope()
{
  sigprocmask(SIG_SETMASK, &_oldMask, nullptr);
  if (_bySignal) {
    s_signalScopes = s_signalScopes - 1;
  }
  s_reportScopes = s_reportScopes - 1;
}

void handleSignal(int sigNum)
{
  int savedErrno = errno;
  s_inSignalHandler = s_inSignalHandler + 1;
  switch (sigNum) {
  case SIGINT:
    if (System::s_shouldIgnoreSIGINT) {
      break;
    }
    s_interruptReceived = 1;
    // fall through
  case SIGHUP:
    if (System::s_shouldIgnoreSIGHUP) {
      break;
    }
    handleFatal(sigNum, true);
    break;
  case SIGILL:
  case SIGTRAP:
  case SIGABRT:
  case SIGBUS:
  case SIGFPE:
  case SIGSEGV:
    handleFatal(sigNum, false);
    break;
  case SIGQUIT:
  case SIGTERM:
    handleTerminating(sigNum);
    break;
  case SIGXCPU:
    handleXcpu();
    break;
  default:
    break;
  }
  s_inSignalHandler = s_inSignalHandler - 1;
  errno = savedErrno;
}

const char* signalToString(int sigNum)
{
  switch (sigNum) {
  case 1:
    return "SIGHUP";
  case 2:
    return "SIGINT";
  case 3:
    return "SIGQUIT";
  case 4:
    return "SIGILL";
  case 5:
    return "SIGTRAP";
  case 6:
    return "SIGABRT";
  case 7:
    return "SIGBUS";
  case 8:
    return "SIGFPE";
  case 11:
    return "SIGSEGV";
  case 15:
    return "SIGTERM";
  case 24:
    return "SIGXCPU";
  default:
    return "UNKNOWN SIGNAL";
  }
}

bool inTarvexMode()
{
  Reporter* reporter = Reporter::installed();
  return reporter && reporter->statusOnly();
}

bool outputAllowed()
{
  return !inTarvexMode();
}

void reportTarvexStatus(char status)
{
  static volatile sig_atomic_t printed = 0;
  if (!inTarvexMode() || printed) {
    return;
  }
  printed = 1;
  OutputSection section;
  env.startLine();
  Reporter::installed()->printStatus(env.out(), status);
}

void reportTarvexFail()
{
  reportTarvexStatus('!');
}

} // namespace Lib
