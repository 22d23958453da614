// Kernel/OCMatchIterator.hpp
//
// Matches of a base literal onto an instance literal that share their
// variables. Only base variables are bound, each to the instance subterm
// opposite it; since an instance subterm may hold base variables, bindings lead
// into one another and are applied until no bound variable is left, which makes
// base and instance equal. Bindings that lead in a circle (X to f(Y), Y to g(X))
// have no such result and are refused by an occurs check: an iterative
// depth-first search over the binding graph with an explicit stack and an end
// marker per variable. The iterator is its own binder for the shared argument
// walk of Kernel::MatchingUtils.
#ifndef KERNEL_OCMATCHITERATOR_HPP
#define KERNEL_OCMATCHITERATOR_HPP

#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class OCMatchIterator {
public:
  /** States of a variable in the occurs check. */
  enum OCStatus : unsigned {
    /** Waiting on the work stack, not yet traversed. */
    QUEUED = 0,
    /** On the current path of bindings. */
    ON_PATH = 1,
    /** Traversed; no circle passes through it. */
    DONE = 2
  };

  OCMatchIterator() : finished(true), directTried(false), _base(nullptr), _instance(nullptr) {}
  OCMatchIterator(const OCMatchIterator&) = delete;
  OCMatchIterator& operator=(const OCMatchIterator&) = delete;

  /** Sets the literals when their headers match, else leaves an iterator that yields nothing. */
  void init(Literal* base, Literal* instance, bool complementary);
  /** Empties the bindings. */
  void reset()
  {
    bindings.reset();
    boundVariables.reset();
  }
  /** Moves to the next match; its bindings are current when true. */
  bool tryNextMatch();
  bool tryDirectMatch();
  bool tryReversedMatch();
  /** True when the current bindings hold no circle. */
  bool occursCheck();

  /** @b var with the bindings applied until no bound variable is left. */
  TermList apply(unsigned var);
  TermList apply(TermList t);
  Literal* apply(Literal* lit);

  // The binder protocol of the argument walk.
  bool bind(unsigned var, TermList term)
  {
    TermList* bound;
    if (bindings.getValuePtr(var, bound)) {
      *bound = term;
      boundVariables.push(var);
      return true;
    }
    return *bound == term;
  }
  void bindSpecial(unsigned, TermList) {}

private:
  Lib::DHMap<unsigned, TermList> bindings;
  /** The bound variables in the order of binding. */
  Lib::Stack<unsigned> boundVariables;
  bool finished;
  bool directTried;
  Literal* _base;
  Literal* _instance;
};

} // namespace Kernel

#endif // KERNEL_OCMATCHITERATOR_HPP
