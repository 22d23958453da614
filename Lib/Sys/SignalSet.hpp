// Lib/Sys/SignalSet.hpp
//
// Sets of signals for the masks the process changes: the one builder of such a
// set, the set of the asynchronous signals from outside whose handlers end
// the process or report, which a fork holds back and a report lets through,
// and the one scope that changes the mask and puts it back.
#ifndef LIB_SYS_SIGNALSET_HPP
#define LIB_SYS_SIGNALSET_HPP

#include <csignal>
#include <initializer_list>

namespace Lib {
namespace Sys {

/** The set of the signals given. */
inline sigset_t signalSet(std::initializer_list<int> signals)
{
  sigset_t set;
  sigemptyset(&set);
  for (int sig : signals) {
    sigaddset(&set, sig);
  }
  return set;
}

/** SIGHUP, SIGINT, SIGQUIT, SIGTERM and SIGXCPU, and the signals given. */
inline sigset_t outsideSignals(std::initializer_list<int> more = {})
{
  sigset_t set = signalSet({SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXCPU});
  for (int sig : more) {
    sigaddset(&set, sig);
  }
  return set;
}

/**
 * Changes the signal mask for its lifetime (sigprocmask with @b how, SIG_BLOCK,
 * SIG_UNBLOCK or SIG_SETMASK, and @b set) and puts back the mask it found when it ends,
 * on every way out of its scope. Async-signal-safe.
 */
class MaskScope {
public:
  MaskScope(int how, const sigset_t& set) { sigprocmask(how, &set, &_saved); }
  ~MaskScope() { sigprocmask(SIG_SETMASK, &_saved, nullptr); }

  MaskScope(const MaskScope&) = delete;
  MaskScope& operator=(const MaskScope&) = delete;

private:
  sigset_t _saved;
};

/** The set of every signal. */
inline sigset_t allSignals()
{
  sigset_t set;
  sigfillset(&set);
  return set;
}

} // namespace Sys
} // namespace Lib

#endif // LIB_SYS_SIGNALSET_HPP
