// Lib/TimeCounter.cpp
//
// The time tables of the counters and the report that ends the statistics.
// Times are milliseconds of the environment's timer. The report may be printed
// from the time-out report inside the tick handler; it then brings the
// interrupted counters up to date first, and it allocates nothing.
#include "Lib/TimeCounter.hpp"

#include <ostream>

#include "Lib/Environment.hpp"
#include "Lib/Reporter.hpp"
#include "Lib/Timer.hpp"

namespace Lib {

bool TimeCounter::s_measuring = true;
bool TimeCounter::s_initialized = false;
int TimeCounter::s_measuredTimes[UNIT_COUNT];
int TimeCounter::s_measuredTimesChildren[UNIT_COUNT];
int TimeCounter::s_measureInitTimes[UNIT_COUNT];
TimeCounter* TimeCounter::s_currTop = nullptr;

namespace {

const char* const UNIT_NAMES[TimeCounter::UNIT_COUNT] = {
#define TIME_COUNTER_UNIT(id, name) name,
#include "Lib/TimeCounterUnits.inc"
#undef TIME_COUNTER_UNIT
};

const int OTHER = static_cast<int>(TimeCounterUnit::OTHER);

int now()
{
  return env.timer->elapsedMilliseconds();
}

// The program's choice whether the counters measure at all.
bool measuringAsked()
{
  Reporter* reporter = Reporter::installed();
  return reporter && reporter->timeStatistics();
}

// Lines of the report start with "% " under the program's commented output.
void commentPrefix(std::ostream& out)
{
  Reporter* reporter = Reporter::installed();
  if (reporter && reporter->commentedOutput()) {
    out << "% ";
  }
}

} // namespace

// "Other" counts from the timer's start.
void TimeCounter::clearTables()
{
  for (int i = 0; i < UNIT_COUNT; i++) {
    s_measuredTimes[i] = 0;
    s_measuredTimesChildren[i] = 0;
    s_measureInitTimes[i] = -1;
  }
  s_measureInitTimes[OTHER] = 0;
}

void TimeCounter::initialize()
{
  s_initialized = true;
  if (!measuringAsked()) {
    s_measuring = false;
    return;
  }
  clearTables();
}

void TimeCounter::reinitialize()
{
  s_initialized = true;
  if (measuringAsked()) {
    clearTables();
  } else {
    s_measuring = false;
  }
  int t = now();
  for (TimeCounter* c = s_currTop; c; c = c->_next) {
    if (c->_unit != TimeCounterUnit::NONE) {
      s_measureInitTimes[static_cast<int>(c->_unit)] = t;
    }
  }
  s_measureInitTimes[OTHER] = t;
}

void TimeCounter::startMeasuring(TimeCounterUnit unit)
{
  if (!s_initialized) {
    initialize();
    if (!s_measuring) {
      return;
    }
  }
  _unit = unit;
  _next = s_currTop;
  s_measureInitTimes[static_cast<int>(unit)] = now();
  // Linked in last, so that a report from a signal handler never sees a
  // half-made counter.
  s_currTop = this;
}

void TimeCounter::stopMeasuring()
{
  if (_unit == TimeCounterUnit::NONE) {
    return;
  }
  // Unlinked first, so that a report from a signal handler never brings a
  // counter up to date whose start entry is being cleared.
  s_currTop = _next;
  int u = static_cast<int>(_unit);
  int d = now() - s_measureInitTimes[u];
  s_measureInitTimes[u] = -1;
  s_measuredTimes[u] += d;
  int parent = _next ? static_cast<int>(_next->_unit) : OTHER;
  s_measuredTimesChildren[parent] += d;
}

int TimeCounter::snapShot()
{
  if (!s_initialized) {
    initialize();
  }
  int t = now();
  for (TimeCounter* c = s_currTop; c; c = c->_next) {
    if (c->_unit == TimeCounterUnit::NONE) {
      continue;
    }
    int u = static_cast<int>(c->_unit);
    int d = t - s_measureInitTimes[u];
    s_measuredTimes[u] += d;
    s_measureInitTimes[u] = t;
    int parent = c->_next ? static_cast<int>(c->_next->_unit) : OTHER;
    s_measuredTimesChildren[parent] += d;
  }
  int added = t - s_measureInitTimes[OTHER];
  s_measuredTimes[OTHER] += added;
  s_measureInitTimes[OTHER] = t;
  return added;
}

void TimeCounter::printReport(std::ostream& out)
{
  snapShot();
  commentPrefix(out);
  out << "Time measurement results:" << std::endl;
  for (int i = 0; i < UNIT_COUNT; i++) {
    outputSingleStat(static_cast<TimeCounterUnit>(i), out);
  }
  out << std::endl;
}

void TimeCounter::outputSingleStat(TimeCounterUnit unit, std::ostream& out)
{
  int u = static_cast<int>(unit);
  if (s_measureInitTimes[u] == -1 && s_measuredTimes[u] == 0) {
    return;
  }
  commentPrefix(out);
  out << UNIT_NAMES[u] << ": ";
  Timer::printMSString(out, s_measuredTimes[u]);
  if (s_measuredTimesChildren[u] > 0) {
    out << " ( own ";
    Timer::printMSString(out, s_measuredTimes[u] - s_measuredTimesChildren[u]);
    out << " ) ";
  }
  out << std::endl;
}

} // namespace Lib
