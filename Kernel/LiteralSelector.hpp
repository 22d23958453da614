// Kernel/LiteralSelector.hpp
//
// Literal selection: which literals of a clause take part in generating
// inferences. The outcome lives in the clause itself: the selected literals
// are moved to the front of its literal array and its selected-literal count
// says how many there are. Selection first keeps only the literals of the
// highest priority (answer literals and consequence-finding names come last),
// then hands them to the selection function proper (doSelection).
//
// The polarity selection sees can be reversed: by a negative selection number
// for every non-equality literal, and per predicate through a table shared by
// all selectors. getSelector makes the selector of a selection number; the
// comparator-driven ones are in BestLiteralSelector.hpp, lookahead selection
// in LookaheadLiteralSelector.hpp.
#ifndef KERNEL_LITERALSELECTOR_HPP
#define KERNEL_LITERALSELECTOR_HPP

#include "Lib/Array.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Ordering.hpp"
#include "Kernel/Term.hpp"

namespace Shell {
class Options;
}

namespace Kernel {

class LiteralSelector {
public:
  LiteralSelector(const Ordering& ordering, const Shell::Options& options)
    : _ordering(ordering), _options(options), _reversePolarity(false) {}
  virtual ~LiteralSelector() {}

  LiteralSelector(const LiteralSelector&) = delete;
  LiteralSelector& operator=(const LiteralSelector&) = delete;

  /** A new selector (the caller owns it) for @b selectorNumber; a negative number reverses polarity. */
  static LiteralSelector* getSelector(const Ordering& ordering, const Shell::Options& options, int selectorNumber);

  /** Selects among the first @b eligible literals of @b c (0: all of them). */
  void select(Clause* c, unsigned eligible = 0);

  /** The polarity of @b lit as selection sees it. */
  bool isPositiveForSelection(Literal* lit) const
  {
    if (lit->isEquality()) {
      return lit->isPositive();
    }
    return (lit->isPositive() != _reversePolarity) != _reversePredicate[lit->functor()];
  }

  static void reversePredicatePolarity(unsigned pred, bool reverse) { _reversePredicate[pred] = reverse; }

  /** -2 for answer literals and consequence-finding names, 0 otherwise; higher is preferred. */
  int getSelectionPriority(Literal* lit) const;

  /** In a coloured clause, adds the first coloured eligible literal when no selected one is coloured. */
  static void ensureSomeColoredSelected(Clause* c, unsigned eligible);

  bool reversePolarity() const { return _reversePolarity; }

protected:
  /** The selection function proper: @b eligible (at least 2) leading literals of equal priority. */
  virtual void doSelection(Clause* c, unsigned eligible) = 0;

  /** Swaps @b lit, one of the literals of @b c, to position 0 and selects it alone. */
  static void selectAlone(Clause* c, Literal* lit);

  const Ordering& _ordering;
  const Shell::Options& _options;
  bool _reversePolarity;

private:
  static Lib::ZIArray<bool> _reversePredicate;
};

/** Selects every eligible literal. */
class TotalLiteralSelector : public LiteralSelector {
public:
  TotalLiteralSelector(const Ordering& ordering, const Shell::Options& options)
    : LiteralSelector(ordering, options) {}

protected:
  void doSelection(Clause* c, unsigned eligible) override;
};

/**
 * Selects one maximal negative literal when there is a negative one (maximal
 * among the negative literals), else every maximal literal.
 */
class MaximalLiteralSelector : public LiteralSelector {
public:
  MaximalLiteralSelector(const Ordering& ordering, const Shell::Options& options)
    : LiteralSelector(ordering, options) {}

protected:
  void doSelection(Clause* c, unsigned eligible) override;
};

} // namespace Kernel

#endif // KERNEL_LITERALSELECTOR_HPP
