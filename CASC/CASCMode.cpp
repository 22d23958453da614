// CASC/CASCMode.cpp
//
// The casc runner: the mode entry, the walk over the quick and the fallback
// schedule, the decoding of one schedule entry into the options of its slice,
// and the interrupt report. Times are whole deciseconds: remaining milliseconds
// divided by 100, truncated. The schedule tables are in CASCSchedules.cpp
// (the decision trees) and ScheduleLists.cpp (the lists).
#include "CASC/CASCMode.hpp"

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/System.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/Timer.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

#include "CASC/ForkingCM.hpp"

namespace CASC {

using Lib::env;

bool CASCMode::_sat = false;

namespace {

const int MS_PER_DECISECOND = 100;
/** A slice runs this much longer than its entry's nominal time... */
const double SLICE_STRETCH = 1.05;
/** ...plus this many deciseconds... */
const unsigned SLICE_EXTRA = 1;
/** ...and one more when it would otherwise be at most this long. */
const unsigned SHORT_SLICE = 9;
/** A slice's simulated time limit, when it has one, is stretched alike. */
const double SIMULATED_LIMIT_STRETCH = 1.05;
/** With less time left than this the run ends in Timeout, with more in GaveUp. */
const int TIMEOUT_MARGIN_MS = 100;

/** The remaining time of the run in whole deciseconds (negative once it has passed). */
int remainingDeciseconds()
{
  return env.remainingTime() / MS_PER_DECISECOND;
}

} // namespace

bool CASCMode::perform(int /*argc*/, char** /*argv*/)
{
  Shell::UIHelper::szsOutput = true;

  Lib::ScopedPtr<ForkingCM> runner(new ForkingCM());
  // From here the parent does not time itself out: each child ends by its own
  // limit, which never passes the parent's, and the parent checks its time
  // before every slice. A parent ended by its timer while a child runs would
  // leave the child printing after the parent's last line, perhaps a proof
  // after the parent's Timeout.
  Lib::Timer::s_timeLimitEnforcement = 0;
  bool success = runner->perform();
  reportResult(success);
  return success;
}

void CASCMode::reportResult(bool success)
{
  Lib::OutputSection section;
  std::ostream& out = env.out();
  vstring time = Lib::Timer::msToSecondsString(env.timer->elapsedMilliseconds());
  if (success) {
    out << "% Success in time " << time << std::endl;
  } else {
    out << "% Proof not found in time " << time << std::endl;
    const char* status = env.remainingTime() < TIMEOUT_MARGIN_MS ? "Timeout" : "GaveUp";
    out << "% SZS status " << status << " for " << env.options->problemName() << std::endl;
  }
  if (env.options->timeStatistics()) {
    Lib::TimeCounter::printReport(out);
  }
}

bool CASCMode::perform()
{
  Schedule quick;
  Schedule fallback;
  if (_sat) {
    getSchedulesSat(*property, quick, fallback);
    getSchedulesTheory(*property, quick, fallback);
  } else {
    getSchedules(*property, quick, fallback);
  }

  if (remainingDeciseconds() <= 0) {
    return false;
  }

  StrategySet tried;
  if (runSchedule(quick, tried, false)) {
    return true;
  }
  if (remainingDeciseconds() <= 0) {
    return false;
  }
  return runSchedule(fallback, tried, true);
}

bool CASCMode::runSchedule(Schedule& schedule, StrategySet& tried, bool fallback)
{
  for (size_t i = 0; i < schedule.size(); i++) {
    const vstring& entry = schedule[i];
    vstring strategy;
    unsigned sliceTime = getSliceTime(entry, strategy);
    // The quick run repeats what it lists twice; the fallback run tries nothing again.
    if (fallback && tried.contains(strategy)) {
      continue;
    }
    tried.insert(strategy);

    int remaining = remainingDeciseconds();
    if (remaining <= 0) {
      return false;
    }
    unsigned slice = sliceTime < static_cast<unsigned>(remaining) ? sliceTime : static_cast<unsigned>(remaining);
    ASS_G(slice, 0u);
    ASS_LE(slice, static_cast<unsigned>(remaining));

    {
      Lib::OutputSection section;
      env.out() << "% remaining time: " << remaining << " next slice time: " << slice << std::endl;
    }
    // No slice is run whose outcome nobody could read.
    if (Lib::Environment::standardOutputLost()) {
      return false;
    }

    if (runSlice(entry, slice)) {
      return true;
    }
  }
  return false;
}

bool CASCMode::runSlice(const vstring& entry, unsigned sliceTime)
{
  Shell::Options opt(*env.options);
  opt.readFromEncodedOptions(entry);
  opt.setTimeLimit(static_cast<int>(sliceTime));
  if (opt.simulatedTimeLimit() != 0) {
    opt.stretchSimulatedTimeLimit(SIMULATED_LIMIT_STRETCH);
  }
  return runSlice(opt);
}

unsigned CASCMode::getSliceTime(const vstring& entry, vstring& strategy)
{
  size_t last = entry.rfind('_');
  vstring timeField;
  if (last == vstring::npos) {
    timeField = entry;
    strategy = entry;
  } else {
    timeField = entry.substr(last + 1);
    strategy = entry.substr(0, last);
  }
  // The built-in tables hold only decimal time fields; anything else reads as 0.
  unsigned nominal = 0;
  bool decoded = Lib::Int::stringToUnsignedInt(timeField, nominal);
  if (!decoded) {
    nominal = 0;
  }
  ASS_REP(decoded, entry);
  unsigned slice = static_cast<unsigned>(nominal * SLICE_STRETCH) + SLICE_EXTRA;
  if (slice <= SHORT_SLICE) {
    slice++;
  }
  return slice;
}

bool CASCMode::sliceSucceeded(int status)
{
  if (status == Lib::Sys::Multiprocessing::SIGNALLED + SIGINT || status == 3) {
    handleSIGINT();
  }
  return status == 0;
}

void CASCMode::handleSIGINT()
{
  Lib::System::s_resultExitValue = 3;
  {
    Lib::OutputSection section;
    std::ostream& out = env.out();
    out << "% Terminated by SIGINT!" << std::endl;
    out << "% SZS status User for " << env.options->problemName() << std::endl;
    env.statistics->print(out);
  }
  std::exit(3);
}

} // namespace CASC
