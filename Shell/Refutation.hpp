// Shell/Refutation.hpp
//
// The derivation of one unit, each unit once and one per line in its plain
// text, walked through the units' own inference records (not the inference
// store): the unit first, then depth-first, the premise pushed last next.
#ifndef SHELL_REFUTATION_HPP
#define SHELL_REFUTATION_HPP

#include <iosfwd>

namespace Kernel {
class Unit;
}

namespace Shell {

class Refutation
{
public:
  /** The flag is accepted for the callers' sake and not used. */
  Refutation(Kernel::Unit* unit, bool);

  void output(std::ostream& out);

  /** The printed set's hash of a unit: the hash of its address. */
  static unsigned hash(Kernel::Unit* unit);

private:
  Kernel::Unit* _unit;
};

} // namespace Shell

#endif // SHELL_REFUTATION_HPP
