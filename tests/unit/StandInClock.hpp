// A stopped clock for the tests of time limits: the alarm signal is blocked,
// the environment reads a stand-in timer, and the test sets the elapsed time.
// The timer, the time limit, the termination reason, the tick counter and the
// signal mask are restored at the end. StandInClockTest is the fixture form.
#ifndef TESTS_UNIT_STANDINCLOCK_HPP
#define TESTS_UNIT_STANDINCLOCK_HPP

#include <gtest/gtest.h>

#include <csignal>

#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"
#include "Lib/Sys/SignalSet.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace TestClock {

class StandInClock {
public:
  StandInClock()
  {
    _oldCounter = Lib::timer_sigalrm_counter;
    _oldTimer = Lib::env.timer;
    _oldLimit = Lib::env.options->timeLimit();
    _oldReason = Lib::env.statistics->terminationReason;
    _timer.start();
    Lib::env.timer = &_timer;
  }
  ~StandInClock()
  {
    Lib::env.timer = _oldTimer;
    Lib::env.options->setTimeLimit(_oldLimit);
    Lib::env.statistics->terminationReason = _oldReason;
    Lib::timer_sigalrm_counter = _oldCounter;
  }
  StandInClock(const StandInClock&) = delete;
  StandInClock& operator=(const StandInClock&) = delete;

  /** Makes @b ms milliseconds the time elapsed since the clock was stopped. */
  void setElapsed(int ms) { Lib::timer_sigalrm_counter = _oldCounter + ms; }

private:
  // The tick stands still for the clock's lifetime (declared first: the
  // signal is held before the fields are saved and until they are back).
  Lib::Sys::MaskScope _tickHeld{SIG_BLOCK, Lib::Sys::signalSet({SIGALRM})};
  Lib::Timer _timer;
  Lib::Timer* _oldTimer;
  int _oldCounter;
  int _oldLimit;
  Shell::Statistics::TerminationReason _oldReason;
};

/** A fixture whose tests run on a stopped clock. */
class StandInClockTest : public ::testing::Test {
protected:
  void setElapsed(int ms) { _clock.setElapsed(ms); }

private:
  StandInClock _clock;
};

} // namespace TestClock

#endif // TESTS_UNIT_STANDINCLOCK_HPP
