// Kernel/FormulaUnit.hpp
//
// The unit kind that holds a formula: input formulas and what preprocessing
// makes of them until clausification. A formula unit owns its inference record
// but not its formula, which may be shared with other units (a rewrite makes a
// new unit and keeps what it did not change). Formula units are not counted by
// references; they are destroyed only explicitly.
#ifndef KERNEL_FORMULAUNIT_HPP
#define KERNEL_FORMULAUNIT_HPP

#include "Lib/Allocator.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Color.hpp"
#include "Kernel/Unit.hpp"

namespace Kernel {

class Formula;
class Inference;

class FormulaUnit : public Unit {
public:
  USE_ALLOCATOR(FormulaUnit);

  FormulaUnit(Formula* formula, Inference* inference, InputType inputType)
    : Unit(FORMULA, inference, inputType), _formula(formula)
  {
  }

  FormulaUnit(const FormulaUnit&) = delete;
  FormulaUnit& operator=(const FormulaUnit&) = delete;

  Formula* formula() const { return _formula; }

  /** Destroys the inference record, then the unit; the formula stays. */
  void destroy();
  /** The free variables of the formula plus the entries of all its quantifier lists. */
  unsigned varCnt() const;
  Color getColor() const;
  /** The number, ". ", the formula, a blank and the inference text. */
  vstring toString() const;

private:
  Formula* _formula;
};

} // namespace Kernel

#endif // KERNEL_FORMULAUNIT_HPP
