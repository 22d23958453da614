// CASC/CASCMode.hpp
//
// The portfolio runner of modes casc and casc_sat: it chooses a quick and a
// fallback schedule of encoded strategies from the problem's property, walks
// them in order and hands each strategy, decoded into a copy of the options
// with the slice's time limit, to a subclass that runs the slice. The first
// slice that succeeds ends the run. The schedule tables are static members so
// that tests and other runners can read them without a problem.
#ifndef CASC_CASCMODE_HPP
#define CASC_CASCMODE_HPP

#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

namespace Shell {
class Options;
class Property;
} // namespace Shell

namespace CASC {

class CASCMode {
public:
  typedef Lib::Stack<vstring> Schedule;
  typedef Lib::Set<vstring> StrategySet;

  virtual ~CASCMode() {}

  /** The entry of modes casc and casc_sat; true when some slice succeeded. */
  static bool perform(int argc, char** argv);

  /** Chooses the schedules and runs them; true when some slice succeeded. */
  bool perform();

  /**
   * The parent's last lines: "% Success in time", or "% Proof not found in time" and
   * SZS status Timeout (less than 100 ms left) or GaveUp.
   */
  static void reportResult(bool success);

  /** Reports an interrupt ("% Terminated by SIGINT!", SZS status User) and exits with 3. */
  [[noreturn]] static void handleSIGINT();

  /**
   * The slice time of @b entry in deciseconds (its nominal time after the last "_",
   * 5 % longer plus one, at least 10 from a nominal 8 up); @b strategy receives
   * the text before the last "_".
   */
  static unsigned getSliceTime(const vstring& entry, vstring& strategy);

  // The schedule tables: each appends one quick list to @b quick and one
  // fallback list to @b fallback, and never touches what the stacks held before.
  static void getSchedules(Shell::Property& property, Schedule& quick, Schedule& fallback);
  static void getSchedulesSat(Shell::Property& property, Schedule& quick, Schedule& fallback);
  /** Appends the arithmetic list to @b quick only; reads nothing of @b property. */
  static void getSchedulesTheory(Shell::Property& property, Schedule& quick, Schedule& fallback);

  /** Set by the entry for mode casc_sat: the casc_sat and theory tables replace the casc table. */
  static bool _sat;

protected:
  CASCMode() : property(nullptr) {}

  /** Runs one slice with @b opt (its time limit already the slice's); true on success. */
  virtual bool runSlice(Shell::Options& opt) = 0;

  /** Visits @b schedule bottom-up; in the @b fallback run, strategies in @b tried are skipped. */
  bool runSchedule(Schedule& schedule, StrategySet& tried, bool fallback);
  /** Decodes @b entry into a copy of the global options limited to @b sliceTime deciseconds. */
  bool runSlice(const vstring& entry, unsigned sliceTime);

  /**
   * Reads how a slice's process ended (its exit value, or 256 plus the signal
   * that killed it, as Lib::Sys::Multiprocessing gives it): true when it exited
   * with 0; an interrupt (ended by SIGINT, or exit value 3) ends this process
   * through handleSIGINT; any other ending is a failed slice.
   */
  static bool sliceSucceeded(int status);

  /** The prepared problem's property, set by the subclass; not owned. */
  Shell::Property* property;

private:
  CASCMode(const CASCMode&) = delete;
  CASCMode& operator=(const CASCMode&) = delete;
};

} // namespace CASC

#endif // CASC_CASCMODE_HPP
