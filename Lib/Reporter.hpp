// Lib/Reporter.hpp
//
// The prover's part of the reports that Lib gives when a run ends at a limit or
// by a signal (the clock's time-out, the allocator's memory limit, the signal
// handlers) and of the time counters' report. Lib knows nothing of the program
// built on it, so that program installs its Reporter as the first statement of
// main, before the signal handlers. Until one is installed the reports take
// their plain forms: the first line alone, with no input name, status line or
// statistics.
//
// The members are called from signal handlers, with an output section open
// where they print: they must not wait for a lock, and they may allocate only
// through Lib::Allocator, which serves an interrupted allocator from its
// emergency area.
#ifndef LIB_REPORTER_HPP
#define LIB_REPORTER_HPP

#include <cstddef>
#include <iosfwd>

namespace Lib {

class Reporter {
public:
  virtual ~Reporter() {}

  // The run prints nothing but one status line (the quiet mode of test
  // harnesses); the reports then print no text of their own.
  virtual bool statusOnly() = 0;
  // The one status line of that mode for a run that ended with `status`.
  virtual void printStatus(std::ostream& out, char status) = 0;
  // The time-out report after the status line.
  virtual void timeLimit(std::ostream& out) = 0;
  // What follows the line "Memory limit exceeded!"; `recordReason` asks to note
  // the memory limit as the run's termination reason first.
  virtual void memoryLimit(std::ostream& out, bool recordReason) = 0;
  // The statistics that close a report.
  virtual void printStatistics(std::ostream& out) = 0;
  // The input named by the signal reports.
  virtual const char* inputFile() = 0;
  // Whether the time counters measure, and whether their lines start with "% ".
  virtual bool timeStatistics() = 0;
  virtual bool commentedOutput() = 0;

  static void install(Reporter* reporter) { s_installed = reporter; }
  // The installed reporter, or null.
  static Reporter* installed() { return s_installed; }

private:
  static Reporter* s_installed;
};

} // namespace Lib

#endif // LIB_REPORTER_HPP
