// CASC/ScheduleLists.hpp
//
// The strategy lists of the casc and casc_sat schedule tables, each a fixed
// array of encoded strategies (slice time in deciseconds after the last "_").
// The decision trees in CASCSchedules.cpp pick one
// quick and one fallback list; the lists themselves are in ScheduleLists.cpp,
// which bench/schedule_builder.py writes.
#ifndef CASC_SCHEDULELISTS_HPP
#define CASC_SCHEDULELISTS_HPP

#include <cstddef>

#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"
#include "Shell/Property.hpp"

namespace CASC {

struct ScheduleList {
  const char* name;
  const char* const* strings;
  size_t size;

  /** Appends the strings in their order to @b schedule. */
  void appendTo(Lib::Stack<vstring>& schedule) const
  {
    for (size_t i = 0; i < size; i++) {
      schedule.push(vstring(strings[i]));
    }
  }
};

namespace ScheduleLists {

// casc: quick lists C1..C36 and fallback lists F1..F5, indexed from 1.
extern const ScheduleList cascQuick[37];
extern const ScheduleList cascFallback[6];
// casc_sat: quick lists S1..S11 (S6..S10 are the casc lists C28..C32), its one
// fallback list, and the arithmetic list that follows every casc_sat quick list.
extern const ScheduleList satQuick[12];
extern const ScheduleList satFallback;
extern const ScheduleList theory;

// The decision trees: the number of the list a problem gets. The property word
// is compared as a whole; atom thresholds are unsigned.
unsigned cascLeaf(Shell::Property::Category category, unsigned long long props, unsigned atoms);
unsigned cascFallbackList(Shell::Property::Category category);
unsigned satLeaf(Shell::Property::Category category, unsigned long long props, unsigned atoms);

} // namespace ScheduleLists

} // namespace CASC

#endif // CASC_SCHEDULELISTS_HPP
