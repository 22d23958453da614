// Kernel/Unit.hpp
//
// Base of clauses and formula units. Each unit takes a number from a global
// counter at construction, so numbers are unique and rise in order of creation;
// proofs show them and hashing of units uses them.
//
// This form holds the number; the kind, input type and inference are added in
// place.
#ifndef KERNEL_UNIT_HPP
#define KERNEL_UNIT_HPP

namespace Kernel {

class Unit {
public:
  unsigned number() const { return _number; }

  // The number of the most recently created unit; 0 before the first.
  static unsigned _lastNumber;

protected:
  Unit() : _number(++_lastNumber) {}

  unsigned _number;
};

} // namespace Kernel

#endif // KERNEL_UNIT_HPP
