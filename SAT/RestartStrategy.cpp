// SAT/RestartStrategy.cpp
//
// The restart sequences of the own solver.
#include "SAT/RestartStrategy.hpp"

#include <cmath>

#include "Lib/Assertion.hpp"
#include "Lib/Int.hpp"

namespace SAT {

uint64_t RestartStrategy::increase(uint64_t val, float factor)
{
  // A product past 64 bits (a large factor, or the series grown far) stays at
  // the largest count, one below 0 (a negative factor) gives 0.
  return Lib::Int::truncatedWithin<uint64_t>(std::ceil(Lib::Int::scaled(static_cast<double>(val), factor)));
}

uint64_t GeometricRestartStrategy::getNextConflictCount()
{
  uint64_t res = _current;
  _current = increase(_current, _factor);
  return res;
}

uint64_t LubyRestartStrategy::getLubyNumber(uint64_t i)
{
  ASS_GE(i, 1u);
  for (;;) {
    uint64_t p = 2;
    while (p < i + 1) {
      p *= 2;
    }
    if (p == i + 1) {
      return p / 2;
    }
    i = i + 1 - p / 2;
  }
}

uint64_t MinisatRestartStrategy::getNextConflictCount()
{
  if (_current < _outer) {
    _current = increase(_current, _factor);
    return _current;
  }
  _outer = increase(_outer, _factor);
  _current = _initial;
  return _initial;
}

} // namespace SAT
