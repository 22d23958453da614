// Lib/Timer.hpp
//
// The program's millisecond clock. A real-time interval timer raises SIGALRM every
// millisecond and the handler counts the ticks in one global counter, catching up
// with the monotonic clock when ticks were lost (they merge while the process waits
// for a processor); every elapsed time of the run is read from that counter (a
// single load). The same handler enforces the time limit. syncClock corrects the counter
// from the process's real elapsed time when the two drift apart, and the interval
// timer is paused around forks so that no tick arrives during the fork itself.
#ifndef LIB_TIMER_HPP
#define LIB_TIMER_HPP

#include <csignal>
#include <iosfwd>

#include "Lib/VString.hpp"

namespace Lib {

// Milliseconds since the clock was installed; -1 until then. Written only by the
// tick handler (and syncClock), read everywhere.
extern volatile sig_atomic_t timer_sigalrm_counter;

// The SIGALRM handler: counts the tick and ends the run at the time limit.
void timer_sigalrm_handler(int sig);

// Prints the time-out report and ends the process with exit value 1.
[[noreturn]] void timeLimitReached();

class Timer {
public:
  static int miliseconds() { return timer_sigalrm_counter; }
  // The real milliseconds since the clock was installed, on the scale of
  // miliseconds() and never below it: for the waits that go on where no tick
  // counts (inside the tick's handler, after the clock has stopped).
  // Async-signal-safe.
  static int realMiliseconds();
  // Elapsed real time of the process from times(), or -1 when it fails.
  static long long guaranteedMilliseconds();

  static Timer* instance();
  static void ensureTimerInitialized();
  static void deinitializeTimer();

  static void syncClock();
  static void makeChildrenIncluded() {}

  static void suspendTimerBeforeFork();
  static void restoreTimerAfterFork();

  static void printMSString(std::ostream& str, int ms);
  static vstring msToSecondsString(int ms);

  void start()
  {
    _running = true;
    _startReading = timer_sigalrm_counter;
  }
  /** Runs afresh from zero, as a forked process that keeps its own time. */
  void restart()
  {
    _accumulated = 0;
    start();
  }
  int elapsedMilliseconds() const
  {
    return _running ? _accumulated + (timer_sigalrm_counter - _startReading) : _accumulated;
  }

  static long s_ticksPerSec;
  // guaranteedMilliseconds() at installation (-1 if times() failed then); kept in
  // 64 bits, as times() counts from an arbitrary point in the past.
  static long long s_initGuarantedMiliseconds;
  // The interval timer is delivering ticks (installed and not paused for a fork).
  static volatile sig_atomic_t s_ticking;
  // Whether the tick handler ends the run at the time limit; written by the proof
  // search drivers, read by the handler.
  static volatile sig_atomic_t s_timeLimitEnforcement;
  // A report fell due while an output section was open; the outermost
  // endOutput then calls runDueReports.
  static volatile sig_atomic_t s_reportDue;
  // Runs the time-out and signal reports that waited for the output sections to
  // close (outside the signal handler), or for an open section once they have
  // waited for it as long as they may.
  static void runDueReports();
  // Whether the due reports may run now: no write of the standard output under
  // way, and no output section open or their wait for it over.
  static bool dueReportsMayRun();
  // How far past the run's time limit a run may go while a write or an open of
  // its own is blocked (a reader that never drains the output, a solution file
  // held by another slice) before the process ends without finishing its
  // output; the portfolio parents' waits for slices and the batch mode's wait
  // for the output lock end by the same margin, and the batch driver's wait for
  // a problem process a margin after the problem process's own.
  static constexpr int LIMIT_MARGIN_MS = 500;
  // Milliseconds from now until @b margins times LIMIT_MARGIN_MS past the
  // reading @b deadlineMs of the environment's timer (negative once that has
  // passed, at most INT_MAX): what is left of a wait that may last until a
  // limit plus the margin.
  static int msUntilMarginPast(long long deadlineMs, int margins = 1);

  // The program's one timer comes from instance(); other objects are stand-ins
  // that tests install in the environment.
  Timer() : _running(false), _startReading(0), _accumulated(0) {}

private:

  bool _running;
  int _startReading;
  int _accumulated;
};

} // namespace Lib

#endif // LIB_TIMER_HPP
