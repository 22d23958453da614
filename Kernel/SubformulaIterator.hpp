// Kernel/SubformulaIterator.hpp
//
// Every subformula of a formula (or of a list of formulas) in pre-order, left
// to right, with the polarity at which it occurs: 1 positive, -1 negative, 0
// both (under an equivalence or exclusive or). Negation and the left side of an
// implication flip the polarity. What is still to be visited is kept in a
// linked stack of pending records owned by the iterator, never on the call
// stack. Formulas used as terms are visited where they are direct arguments of
// an atom or the term of a boolean-term node; formulas inside if-then-else and
// let terms are not.
#ifndef KERNEL_SUBFORMULAITERATOR_HPP
#define KERNEL_SUBFORMULAITERATOR_HPP

#include "Lib/Allocator.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Formula.hpp"

namespace Kernel {

class SubformulaIterator : public Lib::IteratorCore<Formula*> {
public:
  /** What a pending record holds. */
  enum PendingKind {
    /** The rest of a formula list still to return. */
    PENDING_LIST = 0,
    /** One formula to return. */
    PENDING_FORMULA = 1,
    /** The next argument position of a literal still to examine. */
    PENDING_ARGUMENTS = 2,
    /** A term that may be a formula used as a term. */
    PENDING_TERM = 3
  };

  explicit SubformulaIterator(Formula* f);
  explicit SubformulaIterator(FormulaList* list);
  ~SubformulaIterator() override;

  bool hasNext() override;
  Formula* next() override;
  /** The next subformula; @b polarity receives the polarity at which it occurs. */
  Formula* next(int& polarity);

private:
  struct Pending {
    USE_ALLOCATOR(Pending);

    Pending(PendingKind kind, void* item, int polarity, Pending* next)
      : kind(kind), item(item), polarity(polarity), next(next)
    {
    }

    PendingKind kind;
    void* item;
    int polarity;
    Pending* next;
  };

  void push(PendingKind kind, void* item, int polarity)
  {
    _pending = new Pending(kind, item, polarity, _pending);
  }
  void dropTop()
  {
    Pending* top = _pending;
    _pending = top->next;
    delete top;
  }

  /** The next formula to return; null when it must still be looked for. */
  Formula* _current;
  int _currentPolarity;
  Pending* _pending;
};

} // namespace Kernel

#endif // KERNEL_SUBFORMULAITERATOR_HPP
