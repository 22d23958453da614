// Kernel/LookaheadLiteralSelector.hpp
//
// Lookahead selection (selection 11 and 1011): selects the literal that would
// take part in the fewest generating inferences right now. Each candidate gets
// a lazy stream of its potential partners in the running saturation loop's
// indexes (complementary unifiable selected literals, superposition partners
// in both directions, its own equality resolution); the streams advance in
// lock-step and the literals whose streams end first compete by the
// comparator chain of selection 3. The complete variant keeps the calculus
// complete: only negative literals compete, besides a single maximal positive
// one, and a clause without negative literals gets all maximal literals.
//
// The loop and its indexes live above the kernel: the running loop lends them
// through LoopIndexes, installed while the loop exists.
//
// Scratch stacks and arrays are function-local statics: not re-entrant.
#ifndef KERNEL_LOOKAHEADLITERALSELECTOR_HPP
#define KERNEL_LOOKAHEADLITERALSELECTOR_HPP

#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/LiteralSelector.hpp"

namespace Kernel {

class LookaheadLiteralSelector : public LiteralSelector {
public:
  /**
   * The running saturation loop's indexes, as far as lookahead selection
   * counts partners in them. Every stream is only counted.
   */
  class LoopIndexes {
  public:
    /** The two term indexes of superposition: subterms to rewrite, and left-hand sides. */
    enum TermIndexKind { SUPERPOSITION_SUBTERMS, SUPERPOSITION_LHS };

    virtual bool hasGeneratingLiteralIndex() const = 0;
    /** The literals complementary to @b lit that unify with it in the generating literal index. */
    virtual Lib::VirtualIterator<void> resolutionPartners(Literal* lit) const = 0;
    virtual bool hasTermIndex(TermIndexKind kind) const = 0;
    /** The terms unifying with @b t in the term index of @b kind. */
    virtual Lib::VirtualIterator<void> termPartners(TermIndexKind kind, TermList t) const = 0;

  protected:
    ~LoopIndexes() = default;
  };

  /** Installed by the saturation loop while it exists; null when no loop runs. */
  static const LoopIndexes* s_loopIndexes;

  LookaheadLiteralSelector(bool complete, const Ordering& ordering, const Shell::Options& options)
    : LiteralSelector(ordering, options), _complete(complete) {}

  bool isComplete() const { return _complete; }

  /**
   * Removes from @b lits, in place, every literal that is a variant of an
   * earlier one it is compared with; the literal moved in from the end to
   * fill a gap is not compared with the current one again.
   */
  static void removeVariants(Lib::Stack<Literal*>& lits);

  /** The literal of @b lits (@b count at least 2) with the fewest potential inferences. */
  Literal* pickTheBest(Literal** lits, unsigned count);

  /** The potential generating inferences of @b lit in the running loop; elements are only counted. */
  Lib::VirtualIterator<void> getGeneraingInferenceIterator(Literal* lit);

protected:
  void doSelection(Clause* c, unsigned eligible) override;

private:
  class GenIteratorIterator;

  bool _complete;
};

} // namespace Kernel

#endif // KERNEL_LOOKAHEADLITERALSELECTOR_HPP
