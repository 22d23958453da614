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
// that would end with 0 or 1 ends with 4 instead. The bound on the writes of
// the standard streams and the cut of the output are in Lib/OutputCut.cpp.
#include "Lib/System.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Lib/Array.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/OutputCut.hpp"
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

// The exit value of a process that is to end with @b status, after the check
// of its standard output. Output that could not be written is reported on the
// standard error, once, and turns a verdict the output was to carry (0
// success, 1 failure) into 4, the value of an ending by an error: the caller
// would take a success it cannot see for one. The endings by a signal (2, 3)
// keep their values.
// An output file that was not written whole (noteOutputFileLost, which told
// it) does the same; in a process forked after shareCutLine it is left to
// the process that shares its marks with it, which ends the run: a slice
// that found a proof still reports its success to its parent.
int statusAfterOutputCheck(int status)
{
  static volatile sig_atomic_t reported = 0;
  bool fileLost = OutputCut::outputFileLostHere();
  bool stdoutLost = Environment::standardOutputLost();
  if (!stdoutLost && !fileLost) {
    return status;
  }
  if (stdoutLost && !reported) {
    reported = 1;
    std::cerr.flush();
    // In the form of a system failure's message, written in one piece: a
    // pipe that takes only a part at once gets none of it.
    char line[256];
    System::writeToStandardError(line, OutputCut::lostOutputLine(line, sizeof(line), "System fail: ",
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

int OutputCut::postponedEndingStatus()
{
  if (s_postponedXcpu) {
    return 2;
  }
  int sig = s_postponedReport;
  if (sig && sig != SIGTERM && sig != SIGQUIT) {
    return signalExitValue();
  }
  return System::NO_ENDING;
}

int OutputCut::postponedSince()
{
  return s_postponedSince;
}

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
  return !s_reportUnderWay && !s_inSignalHandler && !OutputCut::reportScopeOpen();
}

bool System::hasPostponedReports()
{
  return s_postponedReport || s_postponedXcpu;
}

void System::runPostponedReports()
{
  runPostponed();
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
