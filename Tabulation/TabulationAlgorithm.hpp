// Tabulation/TabulationAlgorithm.hpp
//
// Tabulation: a goal-directed proof-search loop for clause sets. Goals (the
// non-axiom input clauses first) are resolved top-down against the theory
// clauses; each such step makes the rest of the theory clause a new goal and
// the theory clause, or its instance, a producing rule. Lemmas (unit clauses
// that follow from the problem) are derived bottom-up by the producer through
// unit-resulting resolution of producing rules, and lemmas that solve a goal
// literal turn the rest of that goal into a new goal. The loop alternates goal
// steps and lemma steps by a ratio and ends with a refutation, with "Unknown"
// when nothing is left to do, or at the time limit; it never reports a problem
// satisfiable. No option selects it: it is driven like any other loop through
// Kernel::MainLoop::run.
#ifndef TABULATION_TABULATIONALGORITHM_HPP
#define TABULATION_TABULATIONALGORITHM_HPP

#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/DHSet.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/MainLoop.hpp"

#include "Indexing/ResultSubstitution.hpp"

#include "Saturation/AWPassiveClauseContainer.hpp"

#include "Tabulation/Producer.hpp"
#include "Tabulation/TabulationContainers.hpp"

namespace Inferences {
class ImmediateSimplificationEngine;
}

namespace Tabulation {

struct TabulationTesting;

class TabulationAlgorithm : public Kernel::MainLoop
{
public:
  USE_ALLOCATOR(TabulationAlgorithm);

  TabulationAlgorithm(Kernel::Problem& prb, const Shell::Options& opt);
  /** Frees no clause. */
  ~TabulationAlgorithm() override;

  const Shell::Options& getOptions() const { return _opt; }

  /** Queues @b goal in the goal container. */
  void addGoal(Kernel::Clause* goal);
  /** Passes the unit clause @b lemma to the producer and the goal producer. */
  void addLemma(Kernel::Clause* lemma);

  static Kernel::Clause* removeDuplicateLiterals(Kernel::Clause* cl);
  /** Whether @b cl holds a literal and its complement. */
  static bool isSimpleTautology(Kernel::Clause* cl);

protected:
  /** Reads the input clauses: the theory, the first goals, lemmas and rules. */
  void init() override;
  /** Alternates goal and lemma steps; ends by an exception. */
  void runImpl() override;

private:
  friend struct TabulationTesting;

  void processGoal(Kernel::Clause* goal);
  /** Chooses the goal literal and puts it first; may replace @b goal by a reordered copy. */
  void selectGoalLiteral(Kernel::Clause*& goal);
  /** @b cl without @b resolved, under @b subst (its result side when @b result) when given. */
  Kernel::Clause* generateGoal(Kernel::Clause* cl, Kernel::Literal* resolved, unsigned parentAge,
                               Indexing::ResultSubstitution* subst, bool result);
  /** A producing rule of @b cl with @b resolved last (all literals selected when null), or a lemma. */
  void addProducingRule(Kernel::Clause* cl, Kernel::Literal* resolved, Indexing::ResultSubstitution* subst,
                        bool result);
  /** Registers the rest of @b goal in the goal producer under the complement of its goal literal. */
  void addGoalProducingRule(Kernel::Clause* goal);
  /** @b cl without the literals that are instances of goal literals; null when none is left. */
  Kernel::Clause* processSubsumedGoalLiterals(Kernel::Clause* cl);
  /** Null when the clause is deleted. */
  Kernel::Clause* simplifyInputClause(Kernel::Clause* cl);

  Lib::DHSet<std::pair<Kernel::Clause*, Kernel::Literal*>> _addedProducingRules;
  GIContainer _theoryContainer;
  Saturation::AWClauseContainer _goalContainer;
  GoalLiteralContainer _goalLiterals;
  Inferences::ImmediateSimplificationEngine* _simplifier;
  GoalProducer _goalProducer;
  Producer _producer;
  Kernel::Clause* _refutation;
  bool _instantiateProducingRules;
};

} // namespace Tabulation

#endif // TABULATION_TABULATIONALGORITHM_HPP
