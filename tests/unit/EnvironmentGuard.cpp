// Saving and restoring the global state around a unit test. Options are put
// back by name and only where they differ, so that an option the test left
// alone keeps its value and its set mark exactly; the statistics are a fresh
// object for the test, as in a process of its own, and the original returns.
#include "tests/unit/EnvironmentGuard.hpp"

#include <cstring>

#include "Lib/Allocator.hpp"
#include "Lib/Reporter.hpp"
#include "Lib/Timer.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

namespace TestProcess {

namespace {

using Lib::env;
using Shell::Options;

// The long names of the options with their registration flags; an option that
// no name reaches is left out (only its setter could change it).
struct OptionRow {
  const char* name;
  const char* flags;
};
const OptionRow OPTION_ROWS[] = {
#define OPTION(id, access, Class, longName, shortName, args, group, flags, ...) {longName, #flags},
#include "Shell/OptionDeclarations.inc"
#undef OPTION
};

} // namespace

EnvironmentGuard::EnvironmentGuard()
{
  for (const OptionRow& row : OPTION_ROWS) {
    if (std::strncmp(row.flags, "UNREGISTERED", 12) != 0) {
      Options::AbstractOptionValue* o = env.options->getOptionValueByName(row.name);
      _options.push_back({row.name, o->getStringOfActual().c_str(), o->isSet});
    }
  }
  _problemName = env.options->problemName().c_str();

  _statistics = env.statistics;
  env.statistics = new Shell::Statistics();
  _timer = env.timer;
  if (_timer) {
    _timer->restart();
  }
  _property = env.property;
  _clausePriorities = env.clausePriorities;
  _maxClausePriority = env.maxClausePriority;
  _outputDepth = env.outputDepth;
  _priorityOutput = env.priorityOutput;
  _pipeOutput = env.pipeOutput;

  _memoryLimit = Lib::Allocator::getMemoryLimit();
  _ticking = Lib::Timer::s_ticking;
  _timeLimitEnforcement = Lib::Timer::s_timeLimitEnforcement;
  sigprocmask(SIG_SETMASK, nullptr, &_signalMask);

  _szsOutput = Shell::UIHelper::szsOutput;
  _cascModeChild = Shell::UIHelper::cascModeChild;
  _szsStatusOnEveryEnding = Shell::UIHelper::szsStatusOnEveryEnding;
  _haveConjecture = Shell::UIHelper::s_haveConjecture;
  _satisfiableStatusWasAlreadyOutput = Shell::UIHelper::satisfiableStatusWasAlreadyOutput;
  _reporter = Lib::Reporter::installed();
}

EnvironmentGuard::~EnvironmentGuard()
{
  // Twice: setting one option may change another (input_file names the problem).
  for (int pass = 0; pass < 2; pass++) {
    for (const OptionState& saved : _options) {
      Options::AbstractOptionValue* o = env.options->getOptionValueByName(saved.name);
      if (o->getStringOfActual().c_str() != saved.value) {
        o->setValue(saved.value.c_str());
      }
      o->isSet = saved.isSet;
    }
  }
  env.options->setProblemName(_problemName.c_str());

  Shell::Statistics* own = env.statistics;
  env.statistics = _statistics;
  delete own;
  env.timer = _timer;
  env.property = _property;
  env.clausePriorities = _clausePriorities;
  env.maxClausePriority = _maxClausePriority;
  env.outputDepth = _outputDepth;
  env.priorityOutput = _priorityOutput;
  env.pipeOutput = _pipeOutput;

  if (Lib::Allocator::getMemoryLimit() != _memoryLimit) {
    Lib::Allocator::setMemoryLimit(_memoryLimit);
  }
  if (Lib::Timer::s_ticking != _ticking) {
    if (_ticking) {
      Lib::Timer::restoreTimerAfterFork();
    } else {
      Lib::Timer::suspendTimerBeforeFork();
    }
  }
  Lib::Timer::s_timeLimitEnforcement = _timeLimitEnforcement;
  sigprocmask(SIG_SETMASK, &_signalMask, nullptr);

  Shell::UIHelper::szsOutput = _szsOutput;
  Shell::UIHelper::cascModeChild = _cascModeChild;
  Shell::UIHelper::szsStatusOnEveryEnding = _szsStatusOnEveryEnding;
  Shell::UIHelper::s_haveConjecture = _haveConjecture;
  Shell::UIHelper::satisfiableStatusWasAlreadyOutput = _satisfiableStatusWasAlreadyOutput;
  Lib::Reporter::install(_reporter);
}

} // namespace TestProcess
