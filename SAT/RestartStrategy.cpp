// SAT/RestartStrategy.cpp
//
// The restart sequences of the own solver.
#include "SAT/RestartStrategy.hpp"

#include <cmath>

#include "Lib/Assertion.hpp"

namespace SAT {

uint64_t RestartStrategy::increase(uint64_t val, float factor)
{
  float product = static_cast<float>(val) * factor;
  return static_cast<uint64_t>(std::ceil(product));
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
