// Shell/Refutation.cpp
//
// The walk over a derivation that prints each unit once.
#include "Lib/Allocator.hpp"

#include "Shell/Refutation.hpp"

#include <ostream>

#include "Lib/Hash.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Inference.hpp"
#include "Kernel/Unit.hpp"

namespace Shell {

using Kernel::Inference;
using Kernel::Unit;

namespace {

// Prints a derivation from an explicit stack: each popped unit is written unless already printed,
// then its premises are pushed, with the printed set keyed by address.
struct UnitAddressHash
{
  static unsigned hash(Unit* unit) { return Refutation::hash(unit); }
};

} // namespace

Refutation::Refutation(Unit* unit, bool) : _unit(unit) {}

unsigned Refutation::hash(Unit* unit)
{
  // Hashes the bytes of the pointer itself; the unit's contents are not read.
  return Lib::Hash::hash(reinterpret_cast<const unsigned char*>(&unit), sizeof(unit));
}

void Refutation::output(std::ostream& out)
{
  Lib::Stack<Unit*> todo;
  Lib::Set<Unit*, UnitAddressHash> printed;
  todo.push(_unit);
  while (!todo.isEmpty()) {
    Unit* unit = todo.pop();
    // A premise shared by two inferences can be on the stack twice, so the check is made at the
    // pop.
    if (printed.contains(unit)) {
      continue;
    }
    printed.insert(unit);
    out << unit->toString() << "\n";
    Inference* inf = unit->inference();
    Inference::Iterator it = inf->iterator();
    while (inf->hasNext(it)) {
      todo.push(inf->next(it));
    }
  }
}

} // namespace Shell
