// Lib/Sys/Deadline.hpp
//
// A point in wall-clock time, on the monotonic clock, for the waits of this
// folder that end by a time. Signals interrupt such waits (the program's clock
// ticks every millisecond) and the system calls that take a timeout are not
// restarted, so each retry waits only for the time that is left.
#ifndef LIB_SYS_DEADLINE_HPP
#define LIB_SYS_DEADLINE_HPP

#include <time.h>

namespace Lib {
namespace Sys {

class Deadline {
public:
  /** @b ms milliseconds from now; a negative number counts as 0. */
  explicit Deadline(int ms) : _ns(nowNs() + (ms > 0 ? ms : 0) * 1000000LL) {}

  /** The time left, zero once the deadline has passed. */
  struct timespec left() const
  {
    long long ns = _ns - nowNs();
    if (ns < 0) {
      ns = 0;
    }
    struct timespec ts;
    ts.tv_sec = static_cast<time_t>(ns / 1000000000LL);
    ts.tv_nsec = static_cast<long>(ns % 1000000000LL);
    return ts;
  }

private:
  static long long nowNs()
  {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
  }

  long long _ns;
};

} // namespace Sys
} // namespace Lib

#endif // LIB_SYS_DEADLINE_HPP
