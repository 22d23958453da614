// Shell/BFNTMainLoop.cpp
//
// One child at a time; the parent ignores SIGINT while it waits, so that an
// interrupt of the process group is left to the child, which reports it
// through its exit value. At the end, the builder Kernel::MainLoop calls for
// option bfnt.
#include "Shell/BFNTMainLoop.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/System.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Problem.hpp"

#include "Shell/Property.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

namespace Shell {

using Kernel::MainLoopResult;

BFNTMainLoop::BFNTMainLoop(Kernel::Problem& prb, const Options& opt)
  : MainLoop(prb, opt), _usesSorts(false), _childOptions(opt), _bfnt(prb.getProperty())
{
  _childOptions.setBfnt(false);
}

void BFNTMainLoop::init()
{
  _usesSorts = _prb.getProperty()->hasNonDefaultSorts();
  if (!_usesSorts) {
    _bfnt.apply(_prb.units());
  }
}

void BFNTMainLoop::runImpl()
{
  throw MainLoopFinishedException(search());
}

MainLoopResult BFNTMainLoop::search()
{
  if (_usesSorts) {
    return MainLoopResult(Statistics::UNKNOWN);
  }
  Lib::Timer::makeChildrenIncluded();
  for (unsigned long n = 1;; n++) {
    Lib::Timer::syncClock();
    if (Lib::env.timeLimitReached()) {
      break;
    }
    Lib::env.statistics->maxBFNTModelSize = static_cast<unsigned>(n);
    MainLoopResult res = spawnChild(n);
    if (res.terminationReason == Statistics::SATISFIABLE) {
      // The child printed the status line with its model.
      UIHelper::satisfiableStatusWasAlreadyOutput = true;
      return res;
    }
  }
  return MainLoopResult(Statistics::TIME_LIMIT);
}

MainLoopResult BFNTMainLoop::decodeChildStatus(int status)
{
  if (WIFEXITED(status)) {
    switch (WEXITSTATUS(status)) {
    case 0:
      return MainLoopResult(Statistics::SATISFIABLE);
    case 6:
      return MainLoopResult(Statistics::REFUTATION);
    case 2:
    case 4:
      throw Lib::InvalidOperationException("error in the child process");
    default:
      return MainLoopResult(Statistics::UNKNOWN);
    }
  }
  return MainLoopResult(Statistics::UNKNOWN);
}

MainLoopResult BFNTMainLoop::spawnChild(unsigned long n)
{
  // The child inherits the deadline and ends by its own limit; the parent must
  // not end at the same moment with its report while the child still prints, so
  // it stops enforcing the limit until the child is gone and then looks itself.
  sig_atomic_t enforcement = Lib::Timer::s_timeLimitEnforcement;
  Lib::Timer::s_timeLimitEnforcement = 0;
  pid_t child = Lib::Sys::Multiprocessing::instance()->fork();
  if (child == 0) {
    Lib::Timer::s_timeLimitEnforcement = enforcement;
    runChild(n);
  }
  Lib::System::s_shouldIgnoreSIGINT = 1;
  int status = 0;
  pid_t res;
  int err;
  do {
    errno = 0;
    res = waitpid(child, &status, 0);
    err = errno;
  } while (res == -1 && err == EINTR);
  Lib::System::s_shouldIgnoreSIGINT = 0;
  Lib::Timer::s_timeLimitEnforcement = enforcement;
  Lib::Timer::syncClock();
  if (res == -1) {
    throw Lib::SystemFailException("Error in waiting for forked process.", err);
  }
  if (res != child) {
    throw Lib::InvalidOperationException("Invalid waitpid return value: " + Lib::Int::toString(static_cast<int>(res)) +
        "  pid of forked Tolmara: " + Lib::Int::toString(static_cast<int>(child)));
  }
  bool interrupted = (WIFEXITED(status) && WEXITSTATUS(status) == 3) ||
                     (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
  if (interrupted) {
    raise(SIGINT);
    // Still running: the signal did not end this process.
    return MainLoopResult(Statistics::UNKNOWN);
  }
  return decodeChildStatus(status);
}

void BFNTMainLoop::runChild(unsigned long n)
{
  Kernel::Problem* childPrb = _bfnt.createProblem(static_cast<unsigned>(n));
  // The translated clauses came through the parent's preprocessing: a step
  // that loses models of the input (an equality proxy without congruence
  // axioms) makes a saturated size-n problem no model of the input either.
  if (_prb.hadIncompleteTransformation()) {
    childPrb->reportIncompleteTransformation();
  }
  Kernel::MainLoop* loop = Kernel::MainLoop::createFromOptions(*childPrb, _childOptions);
  MainLoopResult res = loop->run();
  res.updateStatistics();
  Statistics::TerminationReason reason = res.terminationReason;
  if (_childOptions.mode() != Options::Mode::TARVEX) {
    if (reason == Statistics::SATISFIABLE || reason == Statistics::TIME_LIMIT) {
      Lib::OutputSection section;
      Lib::env.statistics->print(Lib::env.out());
    }
    if (reason == Statistics::SATISFIABLE) {
      {
        Lib::OutputSection section;
        UIHelper::outputSatisfiableResult(Lib::env.out());
      }
      UIHelper::satisfiableStatusWasAlreadyOutput = true;
    }
  }
  int code = reason == Statistics::REFUTATION ? 6 : reason == Statistics::SATISFIABLE ? 0 : 7;
  std::exit(code);
}

/** The loop Kernel::MainLoop::createFromOptions chooses when option bfnt is on. */
Kernel::MainLoop* createBFNTLoop(Kernel::Problem& prb, const Options& opt)
{
  return new BFNTMainLoop(prb, opt);
}

} // namespace Shell
