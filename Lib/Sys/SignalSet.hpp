// Lib/Sys/SignalSet.hpp
//
// Sets of signals for the masks the process changes: the one builder of such a
// set, and the set of the asynchronous signals from outside whose handlers end
// the process or report, which a fork holds back and a report lets through.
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

} // namespace Sys
} // namespace Lib

#endif // LIB_SYS_SIGNALSET_HPP
