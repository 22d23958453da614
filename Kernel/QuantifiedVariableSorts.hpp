// Kernel/QuantifiedVariableSorts.hpp
//
// The sorts printers give the variables of quantifiers. Formulas store no
// sorts: a bound variable has the sort expected where it occurs in its scope,
// in an atom's argument, in an argument or branch of an if-then-else, in a let
// binding or body, in a formula inside any of these (an if-then-else condition,
// a formula term), or as a formula itself ($o). Occurrences bound by an inner
// quantifier or let parameter of the same variable number belong to that
// binder. Asked of every quantifier, a search per quantifier would walk each
// subformula once per quantifier above it, the square of the depth; here one
// walk from a quantifier answers for it and for every quantifier below it, and
// the answers are kept while the printer runs.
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
   * @b quantifier, from its first occurrence bound there; false where it has
   * none. The formulas asked about must stay unchanged while this object lives.
   */
  bool find(const Formula* quantifier, unsigned index, unsigned& sort);
  /**
   * Whether that variable is printed with a sort, and which: the sort found,
   * $i for a variable without occurrences; $i is printed only while
   * Formula::TypedText is on.
   */
  bool annotation(const Formula* quantifier, unsigned index, unsigned& sort);

private:
  /** Answers for @b root and every quantifier below it. */
  void prepare(const Formula* root);

  struct Answer {
    bool found;
    unsigned sort;
  };
  const Answer& answer(const Formula* quantifier, unsigned index);
  /** Per quantifier, one answer per variable of its list, in order. */
  Lib::DHMap<const Formula*, Lib::Stack<Answer>*, Lib::PtrIdentityHash> _answers;
};

} // namespace Kernel

#endif // KERNEL_QUANTIFIEDVARIABLESORTS_HPP
