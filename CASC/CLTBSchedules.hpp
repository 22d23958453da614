// CASC/CLTBSchedules.hpp
//
// The strategy schedules of mode casc_ltb: one table per batch category and
// time band (30, 60 or 90 seconds), each with a large and a small leaf chosen
// by the problem's atom count, and the choice of the primary and the fallback
// schedule of a problem. A schedule is a stack of encoded strategies whose last
// "_"-separated field is the slice time in deciseconds; the tables only append.
#ifndef CASC_CLTBSCHEDULES_HPP
#define CASC_CLTBSCHEDULES_HPP

#include "CASC/CLTBMode.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

namespace CASC {
namespace CLTBSchedules {

typedef Lib::Stack<vstring> Schedule;

enum class Band : unsigned { B30 = 0, B60 = 1, B90 = 2 };

/** The band of a problem time limit (ms): up to 35 s, up to 65 s, longer. */
Band bandFor(int timeLimitMs);
/** Problems with more atoms than this get the large leaf of the category's tables. */
unsigned atomThreshold(Category category);

/** Appends the leaf of the table of @b category and @b band that @b atoms
 *  selects; nothing for another category. */
void fillTable(Category category, Band band, unsigned atoms, Schedule& schedule);
/** The primary schedule: the category's table of the band. */
void fillPrimary(Category category, Band band, unsigned atoms, Schedule& schedule);
/** The fallback schedule, the same in every band: the 90-second ISA table for
 *  HH4, the 90-second HH4 table for the other categories. */
void fillFallback(Category category, unsigned atoms, Schedule& schedule);

} // namespace CLTBSchedules
} // namespace CASC

#endif // CASC_CLTBSCHEDULES_HPP
