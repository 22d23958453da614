// Kernel/QuantifiedVariableSorts.hpp
//
// The sorts printers give the variables of quantifiers. The sort of a bound
// variable is read in the first atom below its quantifier that contains it
// (SortHelper::tryGetVariableSort); asked of every quantifier, that search
// walks each subformula once per quantifier above it, the square of the depth.
// Here one walk over a quantifier's subformulas answers for it and for every
// quantifier below it in that walk, and the answers are kept while the printer
// runs.
#ifndef KERNEL_QUANTIFIEDVARIABLESORTS_HPP
#define KERNEL_QUANTIFIEDVARIABLESORTS_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Stack.hpp"

namespace Kernel {

class Formula;

class QuantifiedVariableSorts
{
public:
  USE_ALLOCATOR(QuantifiedVariableSorts);

  QuantifiedVariableSorts() = default;
  ~QuantifiedVariableSorts();
  QuantifiedVariableSorts(const QuantifiedVariableSorts&) = delete;
  QuantifiedVariableSorts& operator=(const QuantifiedVariableSorts&) = delete;

  /**
   * True with the sort of the variable at @b index in the list of quantifier
   * @b quantifier, as SortHelper::tryGetVariableSort(variable, quantifier) gives;
   * false where that finds none. The formulas asked about must stay unchanged
   * while this object lives.
   */
  bool find(const Formula* quantifier, unsigned index, unsigned& sort);
  /**
   * As Formula::annotatedVariableSort for that variable and quantifier: whether
   * it is printed with a sort, and which (a variable in no atom is boolean when
   * it stands as a formula below the quantifier, else $i).
   */
  bool annotation(const Formula* quantifier, unsigned index, unsigned& sort);

private:
  /** Answers for @b root and the quantifiers in its subformula walk. */
  void prepare(const Formula* root);

  struct Answer {
    bool found;
    unsigned sort;
    /** Whether the variable stands as a formula below the quantifier. */
    bool asFormula;
  };
  const Answer& answer(const Formula* quantifier, unsigned index);
  /** Per quantifier, one answer per variable of its list, in order. */
  Lib::DHMap<const Formula*, Lib::Stack<Answer>*, Lib::PtrIdentityHash> _answers;
};

} // namespace Kernel

#endif // KERNEL_QUANTIFIEDVARIABLESORTS_HPP
