// Shell/Flattening.hpp
//
// Flattening of formulas: nested junctions of one connective become one
// junction (leaves kept in left-to-right order), directly nested quantifiers of
// one kind become one quantifier, double negations vanish and a negated atom
// becomes the atom with the complementary literal. Constants are not folded
// here (SimplifyFalseTrue does that). Results share what did not change and an
// already flat formula comes back as itself. All walks, the splicing of nested
// junctions included, work on explicit stacks.
#ifndef SHELL_FLATTENING_HPP
#define SHELL_FLATTENING_HPP

#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"

namespace Kernel {
class FormulaUnit;
} // namespace Kernel

namespace Shell {

class Flattening {
public:
  Flattening() = delete;

  /** The unit itself, or a new unit of rule flattening; traced under show_preprocessing. */
  static Kernel::FormulaUnit* flatten(Kernel::FormulaUnit* unit);
  static Kernel::Formula* flatten(Kernel::Formula* f);
  /** The operands of a junction of connective @b c with nested such junctions spliced in. */
  static Kernel::FormulaList* flatten(Kernel::FormulaList* list, Kernel::Connective c);
  /** The negation of @b f without a double negation or a negated constant. */
  static Kernel::Formula* getFlattennedNegation(Kernel::Formula* f);
};

} // namespace Shell

#endif // SHELL_FLATTENING_HPP
