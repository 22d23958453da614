// Lib/Timer.cpp
//
// The 1 ms clock: installation, the tick handler with the time limit, the
// time-out report, clock correction from times(), the fork handlers and the two
// printed forms of milliseconds.
//
// The time-out report runs inside the tick handler. While the interrupted code
// is inside an output section, or in a write to std::cout made outside one, it
// may be in the middle of writing to the output stream (and hold the C
// library's lock of it, which the report would then wait for without end), so
// a report that falls due then waits: the outermost endOutput runs it as soon
// as the section closes, or a later tick that finds no section open and no
// write under way does. The wait for a section is bounded, the one for a write
// is not: a time-out report waits for a section until SECTION_WAIT_PAST_LIMIT_MS
// past the limit, so that a section that writes a long text (a grounded or a
// clausified problem) still ends within the limit's margin, and a signal's
// report MAX_WAIT_MS. After that the report runs between two writes (at the
// next tick, or as the write under way ends) and starts a line of its own, so
// that a text it cuts ends with a line that no reader of that text accepts.
// The allocator protects its own lists when a report allocates. A write that
// does not end because its reader has stopped reading is ended with the
// process, by the margin past the limit (System::endIfOutputStalled, the
// tick's first check).
//
// Ticks that fall due while the process waits for a processor (or is stopped)
// arrive as one signal, so counting signals alone falls behind the real time on
// a loaded machine, and with it the time limit. Each tick therefore also reads
// the monotonic clock (a vDSO read, no system call) and brings the counter up to
// the real time elapsed since installation; it never moves the counter back.
#include "Lib/Timer.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sys/time.h>
#include <sys/times.h>
#include <unistd.h>

#include "Lib/Allocator.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Reporter.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/Sys/SignalSet.hpp"
#include "Lib/System.hpp"

namespace Lib {

volatile sig_atomic_t timer_sigalrm_counter = -1;

long Timer::s_ticksPerSec = 0;
long long Timer::s_initGuarantedMiliseconds = -1;
volatile sig_atomic_t Timer::s_timeLimitEnforcement = 1;
volatile sig_atomic_t Timer::s_ticking = 0;
volatile sig_atomic_t Timer::s_reportDue = 0;

namespace {

// Longest wait, in milliseconds, of a due signal's report for the output
// sections to close. A section is normally closed within microseconds; a second
// covers a writer that is held up by a slow reader of the standard output.
const int MAX_WAIT_MS = 1000;
// How far past the time limit a due time-out report waits for the output
// sections to close. It falls due a tenth of a second past the limit, so a
// section about to close gets another tenth; the report and the end of the
// process (a large one gives its memory back) must fit into the rest of
// Timer::LIMIT_MARGIN_MS, also on a loaded machine.
const int SECTION_WAIT_PAST_LIMIT_MS = 200;
static_assert(SECTION_WAIT_PAST_LIMIT_MS < Timer::LIMIT_MARGIN_MS / 2, "the report needs the rest of the margin");
// The clock's reading when the reports now due began to wait; -1 while none waits.
volatile sig_atomic_t s_waitingSince = -1;

// The monotonic clock at installation, in nanoseconds; -1 when it could not be read.
long long s_installedAtNs = -1;

long long monotonicNs()
{
  struct timespec ts;
  if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) {
    return -1;
  }
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The real milliseconds since installation, -1 when they cannot be read;
// async-signal-safe.
long long realElapsedMs()
{
  if (s_installedAtNs < 0) {
    return -1;
  }
  long long now = monotonicNs();
  return now < 0 ? -1 : (now - s_installedAtNs) / 1000000;
}

// Brings the counter up to the real milliseconds since installation when
// ticks were lost; async-signal-safe.
void catchUpWithRealTime()
{
  long long real = realElapsedMs();
  if (real > timer_sigalrm_counter && real <= INT_MAX) {
    timer_sigalrm_counter = static_cast<int>(real);
  }
}

int setIntervalTimer(long microseconds)
{
  struct itimerval tv;
  tv.it_value.tv_sec = 0;
  tv.it_value.tv_usec = microseconds;
  tv.it_interval.tv_sec = 0;
  tv.it_interval.tv_usec = microseconds;
  return setitimer(ITIMER_REAL, &tv, nullptr);
}

void installClock()
{
  timer_sigalrm_counter = 0;
  s_installedAtNs = monotonicNs();

  struct sigaction sa;
  std::memset(&sa, 0, sizeof(sa));
  sa.sa_handler = timer_sigalrm_handler;
  sigemptyset(&sa.sa_mask);
  // Restarted calls: a tick never makes wait, read or write fail with EINTR.
  // The ticks and the time-out report run on the alternate signal stack. It is
  // installed here as well, for programs that set no other handler (the
  // benchmarks): a handler that asks for a signal stack where none is
  // installed runs natively, but under valgrind the run dies with SIGSEGV.
  System::installAlternateStack();
  sa.sa_flags = SA_RESTART | SA_ONSTACK;
  sigaction(SIGALRM, &sa, nullptr);

  setIntervalTimer(1000);
  Timer::s_ticking = 1;

  Timer::s_ticksPerSec = sysconf(_SC_CLK_TCK);
  Timer::s_initGuarantedMiliseconds = Timer::guaranteedMilliseconds();

  Sys::Multiprocessing::instance()->registerForkHandlers(
      Timer::suspendTimerBeforeFork, Timer::restoreTimerAfterFork, Timer::restoreTimerAfterFork);
}

// Whether the time-out report is due now; records the reason when it is.
bool timeUpNow()
{
  // The environment is tested only once it is complete (the clock starts
  // while it is being built).
  return Timer::s_timeLimitEnforcement && env.options && env.timer && env.timeLimitReached();
}

// Whether the reports due now have waited for the output sections (and an
// allocator operation) as long as they may; @b timeUp: the time-out report is
// among them. The wait counts from the first call after they fell due.
bool sectionWaitOver(bool timeUp)
{
  if (s_waitingSince < 0) {
    s_waitingSince = timer_sigalrm_counter;
  }
  return timer_sigalrm_counter - s_waitingSince >= MAX_WAIT_MS ||
         (timeUp && env.timeLimitPassedBy(SECTION_WAIT_PAST_LIMIT_MS));
}

} // namespace

HANDLER_PATH void timer_sigalrm_handler(int)
{
  int savedErrno = errno;
  timer_sigalrm_counter = timer_sigalrm_counter + 1;
  catchUpWithRealTime();
  System::endIfOutputStalled();

  if (!System::reportsAllowedFromTick()) {
    errno = savedErrno;
    return;
  }
  bool postponed = System::hasPostponedReports();
  bool timeUp = timeUpNow();
  if (!postponed && !timeUp) {
    s_waitingSince = -1;
    errno = savedErrno;
    return;
  }
  bool waitOver = sectionWaitOver(timeUp);
  if (Environment::standardOutputBusy() ||
      ((env.outputDepth > 0 || Allocator::inOperation()) && !waitOver)) {
    // The outermost endOutput runs the report as soon as the section closes,
    // and the end of the outermost write to the standard output as soon as it
    // ends (inside a section once the wait is over); inside an allocator
    // operation the next tick tries again.
    Timer::s_reportDue = 1;
    errno = savedErrno;
    return;
  }
  s_waitingSince = -1;
  Timer::s_reportDue = 0;
  if (postponed) {
    System::runPostponedReports();
  }
  if (timeUp) {
    timeLimitReached();
  }
  errno = savedErrno;
}

bool Timer::dueReportsMayRun()
{
  if (Environment::standardOutputBusy() || !System::reportsAllowedFromTick()) {
    return false;
  }
  return env.outputDepth == 0 || (!Allocator::inOperation() && sectionWaitOver(timeUpNow()));
}

void Timer::runDueReports()
{
  // SIGALRM is blocked so that the tick cannot start the same report meanwhile.
  Sys::MaskScope tickHeld(SIG_BLOCK, Sys::signalSet({SIGALRM}));
  s_reportDue = 0;
  if (dueReportsMayRun()) {
    s_waitingSince = -1;
    if (System::hasPostponedReports()) {
      System::runPostponedReports();
    }
    if (timeUpNow()) {
      timeLimitReached();
    }
  } else if (env.outputDepth > 0) {
    // The section is still open: its end, or the end of a write in it once
    // the wait is over, tries again.
    s_reportDue = 1;
  }
}

HANDLER_PATH void timeLimitReached()
{
  System::s_reportUnderWay = 1;
  System::ReportScope scope(1, false);
  {
    OutputSection section;
    env.startLine();
    reportTarvexStatus('t');
    if (Reporter* reporter = Reporter::installed()) {
      reporter->timeLimit(env.out());
    } else {
      env.out() << "Time limit reached!\n";
    }
  }
  System::terminateImmediately(1);
}

int Timer::realMiliseconds()
{
  long long real = realElapsedMs();
  int counter = timer_sigalrm_counter;
  return real > counter && real <= INT_MAX ? static_cast<int>(real) : counter;
}

long long Timer::guaranteedMilliseconds()
{
  if (s_ticksPerSec <= 0) {
    return -1;
  }
  struct tms aux;
  clock_t ticks = times(&aux);
  if (ticks == (clock_t)-1) {
    return -1;
  }
  return static_cast<long long>(ticks) * 1000 / s_ticksPerSec;
}

Timer* Timer::instance()
{
  static Timer timer;
  ensureTimerInitialized();
  return &timer;
}

void Timer::ensureTimerInitialized()
{
  if (timer_sigalrm_counter == -1) {
    installClock();
  }
}

void Timer::deinitializeTimer()
{
  s_ticking = 0;
  setIntervalTimer(0);
  signal(SIGALRM, SIG_IGN);
}

void Timer::syncClock()
{
  if (s_initGuarantedMiliseconds == -1) {
    std::cerr << "cannot syncronize clock as times() initially returned -1" << std::endl;
    return;
  }
  long long now = guaranteedMilliseconds();
  if (now == -1) {
    std::cerr << "could not syncronize clock as times() returned -1" << std::endl;
    return;
  }
  long long real = now - s_initGuarantedMiliseconds;
  long long diff = real - timer_sigalrm_counter;
  if (diff > 20 || diff < -20) {
    timer_sigalrm_counter = static_cast<int>(real);
  }
}

void Timer::suspendTimerBeforeFork()
{
  errno = 0;
  s_ticking = 0;
  if (setIntervalTimer(0) != 0) {
    throw SystemFailException("Call to setitimer failed when suspending timer.", errno);
  }
}

void Timer::restoreTimerAfterFork()
{
  errno = 0;
  if (setIntervalTimer(1000) != 0) {
    throw SystemFailException("Call to setitimer failed when restoring timer.", errno);
  }
  s_ticking = 1;
}

int Timer::msUntilMarginPast(long long deadlineMs, int margins)
{
  long long ms = deadlineMs + static_cast<long long>(margins) * LIMIT_MARGIN_MS - env.timer->elapsedMilliseconds();
  return ms > INT_MAX ? INT_MAX : ms < INT_MIN ? INT_MIN : static_cast<int>(ms);
}

void Timer::printMSString(std::ostream& str, int ms)
{
  // In 64 bits, so that the most negative int has an absolute value.
  long long v = ms;
  if (v < 0) {
    str << '-';
    v = -v;
  }
  long long sec = v / 1000;
  int rest = static_cast<int>(v % 1000);
  char digits[4] = {static_cast<char>('0' + rest / 100), static_cast<char>('0' + rest / 10 % 10),
                    static_cast<char>('0' + rest % 10), 0};
  str << sec << '.' << digits << " s";
}

vstring Timer::msToSecondsString(int ms)
{
  return Int::toString(static_cast<double>(static_cast<float>(ms) / 1000)) + " s";
}

} // namespace Lib
