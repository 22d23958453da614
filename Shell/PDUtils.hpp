// Shell/PDUtils.hpp
//
// Tests that recognise the shapes of predicate definitions and predicate
// equivalences among formula units, and the split of a definition into its
// head and body. Each test looks at a unit's formula after stripping one
// outer universal quantifier at most; all of them answer false rather than
// fail, and write their output arguments only when they answer true.
#ifndef SHELL_PDUTILS_HPP
#define SHELL_PDUTILS_HPP

#include "Kernel/Formula.hpp"

namespace Kernel {
class FormulaUnit;
class Literal;
class Unit;
}

namespace Shell {

class PDUtils
{
public:
  /** Unprotected predicate, every argument a variable, no variable twice; polarity ignored. */
  static bool isDefinitionHead(Kernel::Literal* l);

  static bool isUnitAtom(Kernel::FormulaUnit* unit, Kernel::Formula*& atom);
  /** An implication, equivalence or exclusive or with an atom on both sides. */
  static bool isAtomBinaryFormula(Kernel::FormulaUnit* unit, Kernel::Connective& con, Kernel::Formula*& lhs,
                                  Kernel::Formula*& rhs);
  static bool isAtomEquivalence(Kernel::FormulaUnit* unit, Kernel::Literal*& lhs, Kernel::Literal*& rhs);
  static bool isAtomEquivalence(Kernel::FormulaUnit* unit, Kernel::Formula*& lhs, Kernel::Formula*& rhs);

  /** An equivalence of two definition heads of different predicates, the right one's variables among the left's. */
  static bool isPredicateEquivalence(Kernel::FormulaUnit* unit);
  static bool isPredicateEquivalence(Kernel::FormulaUnit* unit, unsigned& pred1, unsigned& pred2);
  static bool isPredicateEquivalence(Kernel::FormulaUnit* unit, Kernel::Literal*& lit1, Kernel::Literal*& lit2);
  static bool isPredicateEquivalence(Kernel::FormulaUnit* unit, Kernel::Formula*& f1, Kernel::Formula*& f2);

  /** Whether lhs <=> body would define the predicate of @b lhs. */
  static bool hasDefinitionShape(Kernel::Literal* lhs, Kernel::Formula* body);
  static bool hasDefinitionShape(Kernel::FormulaUnit* unit);
  /** False for a clause. */
  static bool hasDefinitionShape(Kernel::Unit* unit);

  /** Head and body of a unit of definition shape (a unit atom has the body $true). */
  static void splitDefinition(Kernel::FormulaUnit* unit, Kernel::Literal*& lhs, Kernel::Formula*& rhs);
};

} // namespace Shell

#endif // SHELL_PDUTILS_HPP
