// SAT/RestartStrategy.hpp
//
// How many conflicts the own solver allows before its next restart: a fixed
// count, a geometric series, the Luby sequence scaled by a factor, or the
// MiniSat-like inner/outer series. Each call costs a few arithmetic operations.
#ifndef SAT_RESTARTSTRATEGY_HPP
#define SAT_RESTARTSTRATEGY_HPP

#include <cstdint>

#include "Lib/Allocator.hpp"

namespace SAT {

class RestartStrategy {
public:
  virtual ~RestartStrategy() {}
  virtual uint64_t getNextConflictCount() = 0;
  virtual void reset() = 0;

  /** @b val times @b factor in single precision, rounded up, within 0 and UINT64_MAX. */
  static uint64_t increase(uint64_t val, float factor);
};

class FixedRestartStrategy : public RestartStrategy {
public:
  USE_ALLOCATOR(FixedRestartStrategy);
  explicit FixedRestartStrategy(uint64_t count) : _count(count) {}
  uint64_t getNextConflictCount() override { return _count; }
  void reset() override {}

private:
  uint64_t _count;
};

class GeometricRestartStrategy : public RestartStrategy {
public:
  USE_ALLOCATOR(GeometricRestartStrategy);
  GeometricRestartStrategy(uint64_t initial, float factor) : _initial(initial), _current(initial), _factor(factor) {}
  uint64_t getNextConflictCount() override;
  void reset() override { _current = _initial; }

private:
  uint64_t _initial;
  uint64_t _current;
  float _factor;
};

class LubyRestartStrategy : public RestartStrategy {
public:
  USE_ALLOCATOR(LubyRestartStrategy);
  explicit LubyRestartStrategy(uint64_t factor) : _index(1), _factor(factor) {}
  uint64_t getNextConflictCount() override { return getLubyNumber(_index++) * _factor; }
  void reset() override { _index = 1; }

  /** The @b i-th element of the Luby sequence, @b i >= 1. */
  static uint64_t getLubyNumber(uint64_t i);

private:
  uint64_t _index;
  uint64_t _factor;
};

class MinisatRestartStrategy : public RestartStrategy {
public:
  USE_ALLOCATOR(MinisatRestartStrategy);
  MinisatRestartStrategy(uint64_t initial, float factor)
    : _initial(initial), _current(initial), _outer(initial), _factor(factor)
  {
  }
  uint64_t getNextConflictCount() override;
  void reset() override { _current = _outer = _initial; }

private:
  uint64_t _initial;
  uint64_t _current;
  uint64_t _outer;
  float _factor;
};

} // namespace SAT

#endif
