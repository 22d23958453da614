// Tabulation/TabulationContainers.hpp
//
// The three small stores of the tabulation loop: the theory clauses with an
// index of all their literals (the partners of goal literals), the goal
// literals processed so far (a later goal literal that is an instance of one
// of them needs no work of its own), and the goal-producing rules, which turn
// the rest of a goal into a new goal once a lemma solves its goal literal.
// Lemmas and rules may meet in either order, so the goal producer keeps both.
#ifndef TABULATION_TABULATIONCONTAINERS_HPP
#define TABULATION_TABULATIONCONTAINERS_HPP

#include "Lib/Allocator.hpp"

#include "Kernel/Clause.hpp"

#include "Indexing/LiteralIndex.hpp"
#include "Indexing/LiteralSubstitutionTree.hpp"
#include "Indexing/ResultSubstitution.hpp"

#include "Saturation/ClauseContainer.hpp"

namespace Tabulation {

class TabulationAlgorithm;
struct TabulationTesting;

/** The theory clauses; every selected literal of each is indexed until the container dies. */
class GIContainer : public Saturation::ClauseContainer
{
public:
  USE_ALLOCATOR(GIContainer);

  GIContainer();
  ~GIContainer() override;

  /** The caller sets the clause's selected-literal count first. */
  void add(Kernel::Clause* c) override;

  Indexing::LiteralIndex* getIndex() { return _index; }

private:
  Indexing::GeneratingLiteralIndex* _index;
};

/** Literals of the goals processed so far, stored without clauses. */
class GoalLiteralContainer
{
public:
  USE_ALLOCATOR(GoalLiteralContainer);

  GoalLiteralContainer() = default;
  GoalLiteralContainer(const GoalLiteralContainer&) = delete;
  GoalLiteralContainer& operator=(const GoalLiteralContainer&) = delete;

  void add(Kernel::Literal* lit);
  /** Whether @b lit is an instance of a literal added before (same polarity). */
  bool isSubsumed(Kernel::Literal* lit);

private:
  Indexing::LiteralSubstitutionTree _index;
};

/**
 * Rests of goals waiting under their triggers (the complements of the goal
 * literals) and the lemma literals met so far. A lemma more general than a
 * trigger makes the rest itself a goal; one that only unifies with it makes an
 * instance of the rest a goal.
 */
class GoalProducer
{
public:
  USE_ALLOCATOR(GoalProducer);

  explicit GoalProducer(TabulationAlgorithm& parent);
  GoalProducer(const GoalProducer&) = delete;
  GoalProducer& operator=(const GoalProducer&) = delete;

  void addRule(Kernel::Clause* rule, Kernel::Literal* trigger);
  /** @b lemma is a unit clause. */
  void onLemma(Kernel::Clause* lemma);

  /** The instance of @b cl under @b subst (its result side when @b result), duplicate literals removed. */
  static Kernel::Clause* makeInstance(Kernel::Clause* cl, Indexing::ResultSubstitution& subst, bool result);

private:
  friend struct TabulationTesting;

  Indexing::LiteralSubstitutionTree _lemmas;
  Indexing::LiteralSubstitutionTree _rules;
  TabulationAlgorithm& _parent;
};

} // namespace Tabulation

#endif // TABULATION_TABULATIONCONTAINERS_HPP
