// CASC/CLTBSchedules.cpp
//
// The twelve casc_ltb tables (their strings are in CLTBScheduleTables.inc,
// written by bench/ltb_schedules.py) and the choice of a problem's schedules.
// Each table makes one test, of the atom count against its category's
// threshold, and appends the strings of one leaf in order.
#include "CASC/CLTBSchedules.hpp"

#include <cstddef>

namespace CASC {
namespace CLTBSchedules {

namespace {

#include "CASC/CLTBScheduleTables.inc"

struct Leaf {
  const char* const* strings;
  size_t length;
};

template<size_t N>
constexpr Leaf leaf(const char* const (&strings)[N])
{
  return Leaf{strings, N};
}

// By category, band and side (large first).
const Leaf LEAVES[4][3][2] = {
  {{leaf(HH4_30_LARGE), leaf(HH4_30_SMALL)},
   {leaf(HH4_60_LARGE), leaf(HH4_60_SMALL)},
   {leaf(HH4_90_LARGE), leaf(HH4_90_SMALL)}},
  {{leaf(ISA_30_LARGE), leaf(ISA_30_SMALL)},
   {leaf(ISA_60_LARGE), leaf(ISA_60_SMALL)},
   {leaf(ISA_90_LARGE), leaf(ISA_90_SMALL)}},
  {{leaf(HLL_30_LARGE), leaf(HLL_30_SMALL)},
   {leaf(HLL_60_LARGE), leaf(HLL_60_SMALL)},
   {leaf(HLL_90_LARGE), leaf(HLL_90_SMALL)}},
  {{leaf(MZR_30_LARGE), leaf(MZR_30_SMALL)},
   {leaf(MZR_60_LARGE), leaf(MZR_60_SMALL)},
   {leaf(MZR_90_LARGE), leaf(MZR_90_SMALL)}},
};

const unsigned THRESHOLDS[4] = {19999, 89999, 11999, 5999};

bool knownCategory(Category category)
{
  return static_cast<unsigned>(category) < static_cast<unsigned>(Category::UNKNOWN);
}

} // namespace

Band bandFor(int timeLimitMs)
{
  if (timeLimitMs <= 35000) {
    return Band::B30;
  }
  return timeLimitMs <= 65000 ? Band::B60 : Band::B90;
}

unsigned atomThreshold(Category category)
{
  return knownCategory(category) ? THRESHOLDS[static_cast<unsigned>(category)] : 0;
}

void fillTable(Category category, Band band, unsigned atoms, Schedule& schedule)
{
  if (!knownCategory(category)) {
    return;
  }
  unsigned c = static_cast<unsigned>(category);
  const Leaf& l = LEAVES[c][static_cast<unsigned>(band)][atoms > THRESHOLDS[c] ? 0 : 1];
  for (size_t i = 0; i < l.length; i++) {
    schedule.push(l.strings[i]);
  }
}

void fillPrimary(Category category, Band band, unsigned atoms, Schedule& schedule)
{
  fillTable(category, band, atoms, schedule);
}

void fillFallback(Category category, unsigned atoms, Schedule& schedule)
{
  if (!knownCategory(category)) {
    return;
  }
  fillTable(category == Category::HH4 ? Category::ISA : Category::HH4, Band::B90, atoms, schedule);
}

} // namespace CLTBSchedules
} // namespace CASC
