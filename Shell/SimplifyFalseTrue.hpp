// Shell/SimplifyFalseTrue.hpp
//
// Folding of $true and $false into the connectives around them, so that
// afterwards a constant can only be a whole formula. A junction stops at its
// first absorbing operand; results share what did not change, and a formula
// without constants comes back as itself. The walk works on explicit stacks.
#ifndef SHELL_SIMPLIFYFALSETRUE_HPP
#define SHELL_SIMPLIFYFALSETRUE_HPP

namespace Kernel {
class Formula;
class FormulaUnit;
} // namespace Kernel

namespace Shell {

class SimplifyFalseTrue {
public:
  SimplifyFalseTrue() = delete;

  /** The unit itself, or a new unit of rule true and false elimination. */
  static Kernel::FormulaUnit* simplify(Kernel::FormulaUnit* unit);
  static Kernel::Formula* simplify(Kernel::Formula* f);
};

} // namespace Shell

#endif // SHELL_SIMPLIFYFALSETRUE_HPP
