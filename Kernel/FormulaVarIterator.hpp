// Kernel/FormulaVarIterator.hpp
//
// The free variables of a formula, a term or one term position, each yielded
// once. The walk looks through quantifiers, if-then-else, let and formula-as-term
// special terms, and keeps every pending step on its own stacks, so formulas and
// terms of any depth are walked in constant call-stack depth. A variable counts
// as bound while a binder of it encloses the current position, which a counter
// per variable tracks as binders are entered and left.
#ifndef KERNEL_FORMULAVARITERATOR_HPP
#define KERNEL_FORMULAVARITERATOR_HPP

#include "Lib/ElementTypeInfo.hpp"
#include "Lib/List.hpp"
#include "Lib/MultiCounter.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class Formula;

class FormulaVarIterator {
public:
  DECL_ELEMENT_TYPE(unsigned);

  /** What the next pending step does; the top task names the stack that holds its item. */
  enum Task {
    VISIT_FORMULA = 0,
    VISIT_TERM = 1,
    VISIT_TERM_LIST = 2,
    /** Counts the variables of the top binder list as bound; the list stays on its stack. */
    ENTER_BINDER = 3,
    /** Pops the top binder list and uncounts its variables. */
    LEAVE_BINDER = 4
  };

  explicit FormulaVarIterator(const Formula* f);
  explicit FormulaVarIterator(const Term* t);
  /** Over the one term position @b t points to (a variable or a term). */
  explicit FormulaVarIterator(const TermList* t);

  FormulaVarIterator(const FormulaVarIterator&) = delete;
  FormulaVarIterator& operator=(const FormulaVarIterator&) = delete;

  /** Finds the next free variable, if any; repeated calls do not advance. */
  bool hasNext();
  /** The variable hasNext found. */
  unsigned next()
  {
    _found = false;
    return _nextVar;
  }

private:
  bool _found;
  unsigned _nextVar;
  /** Per variable: how many binders of it enclose the current position. */
  Lib::MultiCounter _bound;
  /** Per variable: whether it has been yielded. */
  Lib::MultiCounter _reported;
  Lib::Stack<const Formula*> _formulas;
  Lib::Stack<const Term*> _terms;
  Lib::Stack<TermList> _termLists;
  Lib::Stack<Task> _tasks;
  Lib::Stack<const Lib::List<int>*> _binders;
};

} // namespace Kernel

#endif // KERNEL_FORMULAVARITERATOR_HPP
