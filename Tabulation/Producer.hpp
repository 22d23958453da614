// Tabulation/Producer.hpp
//
// The lemma side of the tabulation loop. Lemmas are unit clauses that follow
// from the problem; rules are clauses whose selected literals lemmas resolve
// away by unit-resulting resolution (a producing rule keeps one unselected
// literal, last, which it then yields as a new lemma; a rule with every literal
// selected yields the empty clause). Both sets are kept free of redundancy by
// lemma subsumption, subsumption resolution by lemmas and subsumption between
// rules. Every rule addition and every removal waits for the safe point that
// the loop calls after each step, so that no retrieval in progress sees the
// indexes change.
#ifndef TABULATION_PRODUCER_HPP
#define TABULATION_PRODUCER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Deque.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"

#include "Indexing/CodeTreeInterfaces.hpp"
#include "Indexing/LiteralIndex.hpp"
#include "Indexing/LiteralSubstitutionTree.hpp"

#include "Inferences/SLQueryBackwardSubsumption.hpp"
#include "Inferences/URResolution.hpp"

#include "Saturation/AWPassiveClauseContainer.hpp"
#include "Saturation/ClauseContainer.hpp"

namespace Shell {
class Options;
}

namespace Tabulation {

class TabulationAlgorithm;
struct TabulationTesting;

class Producer
{
public:
  USE_ALLOCATOR(Producer);

  explicit Producer(TabulationAlgorithm& parent);
  ~Producer();
  Producer(const Producer&) = delete;
  Producer& operator=(const Producer&) = delete;

  /** Queues @b rule for addition at the next safe point. */
  void addRule(Kernel::Clause* rule);
  /** Queues a derived unit clause for the loop at the next safe point. */
  void newLemma(Kernel::Clause* lemma);
  /** Takes a lemma the loop passes, unless a known lemma subsumes it, and schedules what it makes redundant. */
  void onLemma(Kernel::Clause* lemma);
  /** Processes the next waiting lemma; there must be one. */
  void processLemma();
  /** Performs the deferred removals, hands the queued lemmas to the loop and adds the queued rules. */
  void onSafePoint();

  bool hasWaitingLemmas() const { return !_lemmaContainer.isEmpty(); }
  const Shell::Options& getOptions() const;

  // The subsumption steps between lemmas and rules.

  /** @b clause without the selected literals @b lemma contradicts; null when a unit was left (queued as a lemma). */
  Kernel::Clause* performLemmaSubsumptionResolution(Kernel::Clause* clause, Kernel::Clause* lemma);
  /** @b rule after every step by waiting or active lemmas; null when it became a lemma. */
  Kernel::Clause* doForwardLemmaSubsumptionResolution(Kernel::Clause* rule);
  void doBackwardLemmaSubsumptionResolution(Kernel::Clause* lemma);
  /** Whether @b candidate, which subsumes @b clause as a plain clause, subsumes it as a rule. */
  static bool isRuleSubsumedBy(Kernel::Clause* clause, Kernel::Clause* candidate);
  bool isRuleForwardSubsumed(Kernel::Clause* rule);
  void performRuleBackwardSubsumption(Kernel::Clause* rule);

private:
  friend struct TabulationTesting;

  /** Holds no clauses: adding and removing only inform the attached indexes. */
  class ActiveContainer : public Saturation::ClauseContainer
  {
  public:
    void add(Kernel::Clause* c) override { clauseAddedEvent.fire(c); }
    void remove(Kernel::Clause* c) { clauseRemovedEvent.fire(c); }
  };

  void removeLemma(Kernel::Clause* lemma);
  void removeRule(Kernel::Clause* rule);
  void performRuleAddition(Kernel::Clause* rule);
  void performRuleRemoval(Kernel::Clause* rule);
  void performURR(Kernel::Clause* cl);
  /** Whether @b lit is an instance of the literal of a waiting or an active lemma. */
  bool subsumedByLemma(Kernel::Literal* lit);

  Lib::DHSet<Kernel::Clause*> _removedClauses;
  Lib::Stack<Kernel::Clause*> _rulesToRemove;
  Lib::Stack<Kernel::Clause*> _lemmasToRemove;
  Lib::Deque<Kernel::Clause*> _rulesToAdd;
  Lib::Deque<Kernel::Clause*> _newLemmas;

  Saturation::AWClauseContainer _lemmaContainer;
  ActiveContainer _activeContainer;

  Indexing::UnitClauseLiteralIndex _lemmaIndex;
  Indexing::UnitClauseLiteralIndex _activeUnitIndex;
  Indexing::NonUnitClauseLiteralIndex _activeNonUnitIndex;
  Indexing::LiteralSubstitutionTree _producedLiteralIndex;
  Indexing::CodeTreeSubsumptionIndex _ruleSubsumptionIndex;
  Indexing::SimplifyingLiteralIndex _activeLiteralIndex;
  Inferences::SLQueryBackwardSubsumption _backwardSubsumption;
  Inferences::URResolution _urr;

  TabulationAlgorithm& _parent;
};

} // namespace Tabulation

#endif // TABULATION_PRODUCER_HPP
