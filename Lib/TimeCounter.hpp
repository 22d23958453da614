// Lib/TimeCounter.hpp
//
// Measures how the run's time divides among activities (units). A TimeCounter
// lives on the stack for the duration of an activity; running counters form a
// stack linked through the objects themselves, so the time of a nested activity
// is charged both to its own unit and, as children time, to the enclosing one,
// and the report can show each unit's total and own share. Nothing is allocated.
// With the option time_statistics off, the first counter switches measuring off
// for good and every later one costs a single flag test.
#ifndef LIB_TIMECOUNTER_HPP
#define LIB_TIMECOUNTER_HPP

#include <iosfwd>

namespace Lib {

// The units, one per row of Lib/TimeCounterUnits.inc, numbered by position.
enum class TimeCounterUnit : int {
#define TIME_COUNTER_UNIT(id, name) id,
#include "Lib/TimeCounterUnits.inc"
#undef TIME_COUNTER_UNIT
  // Marks a counter that does not measure: outside the tables, two past OTHER.
  NONE = OTHER + 2
};

class TimeCounter {
public:
  // Number of real units: the rows of the list, OTHER the last.
  static constexpr int UNIT_COUNT = 0
#define TIME_COUNTER_UNIT(id, name) +1
#include "Lib/TimeCounterUnits.inc"
#undef TIME_COUNTER_UNIT
      ;
  static_assert(static_cast<int>(TimeCounterUnit::OTHER) == UNIT_COUNT - 1, "OTHER is the last unit");

  explicit TimeCounter(TimeCounterUnit unit)
  {
    if (s_measuring) {
      startMeasuring(unit);
    }
  }
  ~TimeCounter()
  {
    if (s_measuring) {
      stopMeasuring();
    }
  }

  TimeCounter(const TimeCounter&) = delete;
  TimeCounter& operator=(const TimeCounter&) = delete;

  // Ends the measurement before the scope does.
  void stop()
  {
    if (s_measuring) {
      stopMeasuring();
      _unit = TimeCounterUnit::NONE;
    }
  }

  static void initialize();
  static void reinitialize();
  static int snapShot();
  static void printReport(std::ostream& out);
  static void outputSingleStat(TimeCounterUnit unit, std::ostream& out);

private:
  void startMeasuring(TimeCounterUnit unit);
  void stopMeasuring();
  static void clearTables();

  static bool s_measuring;
  static bool s_initialized;
  static int s_measuredTimes[UNIT_COUNT];
  static int s_measuredTimesChildren[UNIT_COUNT];
  static int s_measureInitTimes[UNIT_COUNT];
  static TimeCounter* s_currTop;

  TimeCounterUnit _unit;
  TimeCounter* _next;
};

} // namespace Lib

#endif // LIB_TIMECOUNTER_HPP
