// CASC/ForkingCM.cpp
//
// Preparation of the problem in the parent, and one slice per forked child.
// The parent ignores SIGINT while it waits, so that an interrupt reaches the
// child, which reports it; the parent then reports the interrupt itself. The
// child asks for SIGHUP when its parent dies, and the parent's fatal endings
// kill the child it waits for: no slice outlives the run. A slice searches
// under its own limit, but its report may block until the run's limit plus the
// margin less the grace of a cut (a reader busy for a moment gets the whole
// proof), and the parent waits for it just as long; the time it blocks counts
// against the run's. A child whose output was cut ends the run with it, so
// that the parent writes nothing after the cut. A child still there past that
// time is killed, after the grace when its own cut is under way, so that the
// run ends within the margin: the cut is told when it was writing or had
// begun its report (as it records in the memory it shares with the parent),
// else it ran out of the run's time and the run ends with its status line, as
// at its limit.
#include "CASC/ForkingCM.hpp"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sys/types.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/System.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Problem.hpp"

#include "Saturation/ProvingHelper.hpp"

#include "Shell/FOOLElimination.hpp"
#include "Shell/Normalisation.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/TheoryAxioms.hpp"
#include "Shell/TheoryFinder.hpp"
#include "Shell/UIHelper.hpp"

namespace CASC {

using Kernel::Problem;
using Lib::env;
using Shell::Statistics;

namespace {

/** Normalises @b prb in the execution phase "Normalization", restoring the phase afterwards. */
void normaliseInPhase(Problem& prb)
{
  Statistics::ExecutionPhase before = env.statistics->phase;
  env.statistics->phase = Statistics::NORMALIZATION;
  try {
    Shell::Normalisation().normalise(prb);
  } catch (...) {
    env.statistics->phase = before;
    throw;
  }
  env.statistics->phase = before;
}

/** The clock's reading at the run's limit (the options' time limit of the parent). */
int runDeadline()
{
  long long deadline = static_cast<long long>(Lib::Timer::miliseconds()) + env.remainingTime();
  return deadline > INT_MAX ? INT_MAX : static_cast<int>(deadline);
}

} // namespace

ForkingCM::ForkingCM() : _problem(nullptr)
{
  _problem = Shell::UIHelper::getInputProblem(*env.options);
  try {
    {
      Lib::TimeCounter tc(Lib::TimeCounterUnit::PREPROCESSING);
      if (_problem->hasFOOL()) {
        Shell::TheoryAxioms().applyFOOL(*_problem);
        FOOLElimination().apply(*_problem);
      }
      normaliseInPhase(*_problem);
    }
    property = _problem->getProperty();
    Shell::TheoryFinder(_problem->units(), property).search();
  } catch (...) {
    delete _problem;
    _problem = nullptr;
    throw;
  }
}

ForkingCM::~ForkingCM()
{
  if (_problem) {
    delete _problem;
  }
}

bool ForkingCM::runSlice(Shell::Options& opt)
{
  // A child tells its parent when its output was cut.
  Lib::System::shareOutputCutMark();
  pid_t child = Lib::Sys::Multiprocessing::instance()->fork();
  if (child == 0) {
    childRun(opt);
  }
  // A fatal ending of the parent takes the child with it.
  Lib::Sys::Multiprocessing::setForegroundChild(child);

  // The child takes the interrupt and reports it; the parent follows.
  Lib::System::s_shouldIgnoreSIGINT = 1;
  int waitMs = Lib::Timer::msUntilMarginPast(static_cast<long long>(env.options->timeLimit()) * 100) -
               Lib::System::CUT_GRACE_MS;
  int status = 0;
  pid_t res = Lib::Sys::Multiprocessing::instance()->waitForChildTerminationWithin(waitMs, status);
  if (res == 0) {
    // Still there when its output gives up: stopped, stuck where it never
    // looks at the clock, or telling its own cut, which fell due at the same
    // moment (it then gets the grace to end with the exit value it chose).
    // Killed first, so that its record of its output no longer changes.
    status = Lib::System::killForegroundChild();
    res = child;
    if (status < 0 || status >= Lib::Sys::Multiprocessing::SIGNALLED) {
      if (Lib::System::outputCut() || Lib::System::childOutputBegun()) {
        // Killed in its cut, or while it was writing or had begun its report:
        // what it wrote may end anywhere. The cut is told unless it told it.
        Lib::System::endWithOutputCut(1, true);
      }
      // It stood still in its search, every line it wrote whole: it ran out
      // of the run's time, and the run ends as at its limit.
      status = Lib::Sys::Multiprocessing::SIGNALLED + SIGKILL;
    }
  }
  Lib::Sys::Multiprocessing::setForegroundChild(0);
  Lib::System::s_shouldIgnoreSIGINT = 0;
  Lib::Timer::syncClock();

  if (res != child) {
    throw Lib::InvalidOperationException("Invalid waitpid return value: " + Lib::Int::toString(res) +
                                         "  pid of forked Tolmara: " + Lib::Int::toString(child));
  }
  // Nothing may follow a cut output: the run ends as the slice did, which told the cut.
  if (Lib::System::outputCut()) {
    Lib::System::endWithOutputCut(status < Lib::Sys::Multiprocessing::SIGNALLED ? status : 1, false);
  }

  return sliceSucceeded(status);
}

void ForkingCM::childRun(Shell::Options& strategyOpt)
{
  // No slice runs on after its parent has gone.
  Lib::System::registerForSIGHUPOnParentDeath();
  Shell::UIHelper::cascModeChild = true;
  // Read while the environment still holds the parent's limit and clock.
  Lib::System::setOutputDeadline(runDeadline());

  // The child's clock and its time limit count from the fork.
  *env.timer = Lib::Timer();
  env.timer->start();
  Lib::Timer::s_timeLimitEnforcement = 1;
  Lib::TimeCounter::reinitialize();

  // The problem is normalised already.
  Shell::Options opt(strategyOpt);
  opt.setNormalize(false);
  opt.setForcedOptionValues();
  opt.checkGlobalOptionConstraints(false);
  *env.options = opt;
  env.options->setTimeLimit(opt.timeLimit());

  {
    Lib::OutputSection section;
    env.out() << opt.testId() << " on " << env.options->problemName() << std::endl;
  }

  Saturation::ProvingHelper::runTolmara(*_problem, opt);

  Statistics::TerminationReason reason = env.statistics->terminationReason;
  int exitValue = reason == Statistics::REFUTATION || reason == Statistics::SATISFIABLE ? 0 : 1;

  // From here what it writes is its report: the parent tells a cut if it
  // has to end the slice before the report is whole.
  Lib::System::noteReportBegun();
  {
    Lib::OutputSection section;
    Shell::UIHelper::outputResult(env.out());
  }

  std::exit(exitValue);
}

} // namespace CASC
