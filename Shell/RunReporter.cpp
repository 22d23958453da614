// Shell/RunReporter.cpp
//
// The report texts that depend on the options, the statistics and the SZS
// flags of the user-interface helper. Every member runs inside a signal
// handler at worst, with the output section of the report open; the
// environment's fields are tested because a report may come while the
// environment is being built or taken down.
#include "Shell/RunReporter.hpp"

#include <ostream>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/System.hpp"
#include "Lib/Timer.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

namespace Shell {

using Lib::env;

namespace {

const char* problemName()
{
  return env.options ? env.options->problemName().c_str() : "unknown";
}

} // namespace

void RunReporter::install()
{
  // Static storage with no destructor that could run before a late report.
  static RunReporter* reporter = new RunReporter();
  Lib::Reporter::install(reporter);
}

bool RunReporter::statusOnly()
{
  return env.options && env.options->mode() == Options::Mode::TARVEX;
}

void RunReporter::printStatus(std::ostream& out, char status)
{
  out << status << " " << env.options->problemName() << " "
      << (env.timer ? env.timer->elapsedMilliseconds() / 100 : 0) << " " << env.options->testId()
      << "\n";
}

void RunReporter::timeLimit(std::ostream& out)
{
  bool szs = UIHelper::szsOutput;
  bool child = UIHelper::cascModeChild;
  if (!Lib::inTarvexMode()) {
    if (szs) {
      out << "% (" << getpid() << ")";
    }
    // The grounding mode ends at its limit with its own line, also when the
    // limit cuts its DIMACS text: a line that no DIMACS reader accepts.
    bool grounding = env.options && env.options->mode() == Options::Mode::GROUNDING;
    out << (grounding ? "Time limit exceeded\n" : "Time limit reached!\n");
    if (szs && !child) {
      out << "% Proof not found in time ";
      Lib::Timer::printMSString(out, env.timer ? env.timer->elapsedMilliseconds() : 0);
      out << "\n% SZS status Timeout for " << problemName() << "\n";
    } else if (UIHelper::szsStatusOnEveryEnding) {
      // The default mode with SZS output: its one status line for this ending.
      out << "% SZS status Timeout for " << problemName() << "\n";
    }
  }
  if (!szs || child) {
    printStatistics(out);
  }
}

void RunReporter::memoryLimit(std::ostream& out, bool recordReason)
{
  if (recordReason && env.statistics) {
    env.statistics->terminationReason = Statistics::MEMORY_LIMIT;
  }
  if (UIHelper::szsStatusOnEveryEnding && env.options) {
    // The default mode with SZS output: its one status line for this ending.
    out << "% SZS status MemoryOut for " << env.options->problemName().c_str() << "\n";
  }
  printStatistics(out);
}

void RunReporter::printStatistics(std::ostream& out)
{
  if (env.statistics) {
    env.statistics->print(out);
  }
}

const char* RunReporter::inputFile()
{
  return env.options ? env.options->inputFile().c_str() : "";
}

bool RunReporter::timeStatistics()
{
  return env.options && env.options->timeStatistics();
}

bool RunReporter::commentedOutput()
{
  return UIHelper::szsOutput;
}

} // namespace Shell
