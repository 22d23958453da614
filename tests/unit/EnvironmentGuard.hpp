// The global state that a unit test may change and must not leave behind for
// the tests after it in the same process: the values of the environment's
// options (with their set marks), a statistics object of the test's own, the
// environment's other fields (timer, property, clause priorities, output
// sections), the allocator's memory limit, the clock's ticking and
// time-limit enforcement, the signal mask, the SZS flags of the output and the
// installed reporter. A guard saves them when built and puts them back when
// destroyed; the unit binaries' main runs every test inside one, after it has
// set no time limit, which each test so finds and leaves. The clock starts anew
// for each test, as a new process's does: a time limit counts from the test's
// start, not from that of a binary that may have run a minute.
//
// What cannot be put back (symbols and sorts, shared terms and the memory they
// keep, a process-wide installation such as the global ordering) is left to
// RUN_IN_A_FRESH_PROCESS (tests/unit/TestProcess.hpp). The mark that colours
// are in use stays as a test leaves it: it says that the signature has coloured
// symbols, and they stay too.
#ifndef TESTS_UNIT_ENVIRONMENTGUARD_HPP
#define TESTS_UNIT_ENVIRONMENTGUARD_HPP

#include <csignal>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"

namespace Lib {
class Reporter;
} // namespace Lib

namespace TestProcess {

class EnvironmentGuard {
public:
  EnvironmentGuard();
  ~EnvironmentGuard();
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
  struct OptionState {
    const char* name;
    std::string value;
    bool isSet;
  };
  std::vector<OptionState> _options;
  std::string _problemName;

  Shell::Statistics* _statistics;
  Lib::Timer* _timer;
  Shell::Property* _property;
  Lib::DHMap<Kernel::Unit*, unsigned>* _clausePriorities;
  int _maxClausePriority;
  int _outputDepth;
  std::ostream* _priorityOutput;
  Lib::Sys::SyncPipe* _pipeOutput;

  size_t _memoryLimit;
  sig_atomic_t _ticking;
  sig_atomic_t _timeLimitEnforcement;
  sigset_t _signalMask;

  bool _szsOutput;
  bool _cascModeChild;
  bool _szsStatusOnEveryEnding;
  bool _haveConjecture;
  bool _satisfiableStatusWasAlreadyOutput;
  Lib::Reporter* _reporter;
};

} // namespace TestProcess

#endif // TESTS_UNIT_ENVIRONMENTGUARD_HPP
