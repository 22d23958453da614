// Saturation/SaturationAlgorithm.hpp
//
// The given-clause saturation loop. Derived clauses go onto a stack of new
// clauses, through immediate simplification into the unprocessed container,
// through the limits and the forward simplifiers into the passive container;
// one step selects a passive clause, activates it and hands every conclusion of
// the generating engines back as a new clause. The variants (Discount, Otter,
// LRS) decide which clauses simplify and when backward simplification runs.
// The loop ends by an exception: a refutation, an exhausted passive container
// or the time limit.
#ifndef SATURATION_SATURATIONALGORITHM_HPP
#define SATURATION_SATURATIONALGORITHM_HPP

#include "Lib/List.hpp"
#include "Lib/SmartPtr.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/MainLoop.hpp"

#include "Saturation/Limits.hpp"

namespace Kernel {
class Clause;
class Literal;
class LiteralSelector;
class Ordering;
class Problem;
class Unit;
}
namespace Shell {
class AnswerLiteralManager;
class Options;
}
namespace Indexing {
class IndexManager;
}
namespace Inferences {
class BackwardSimplificationEngine;
class ForwardSimplificationEngine;
class GeneratingInferenceEngine;
class ImmediateSimplificationEngine;
class Instantiation;
}

namespace Saturation {

class ActiveClauseContainer;
class ClauseContainer;
class ConsequenceFinder;
class ExtensionalityClauseContainer;
class PassiveClauseContainer;
class Splitter;
class SymElOutput;
class UnprocessedClauseContainer;

class SaturationAlgorithm : public Kernel::MainLoop
{
public:
  typedef Lib::VirtualIterator<Kernel::Clause*> ClauseIterator;

  /**
   * Builds the ordering, the literal selector and the containers; becomes
   * s_instance, whose indexes lookahead selection counts in, and sets the
   * statistics report's final-count update to tryUpdateFinalClauseCount.
   */
  SaturationAlgorithm(Kernel::Problem& prb, const Shell::Options& opt);
  ~SaturationAlgorithm() override;

  /** A complete loop for @b prb: variant, index manager (used, not owned, when given), engines, companions. */
  static SaturationAlgorithm* createFromOptions(Kernel::Problem& prb, const Shell::Options& opt,
                                                Indexing::IndexManager* imgr = nullptr);

  // Equipment, called by the assembly.
  void setGeneratingInferenceEngine(Inferences::GeneratingInferenceEngine* gie);
  void setImmediateSimplificationEngine(Inferences::ImmediateSimplificationEngine* ise);
  void addForwardSimplifierToFront(Inferences::ForwardSimplificationEngine* fwSimplifier);
  void addBackwardSimplifierToFront(Inferences::BackwardSimplificationEngine* bwSimplifier);
  /** Uses @b imgr without owning it. */
  void setIndexManager(Indexing::IndexManager* imgr);
  /** Takes ownership of @b imgr. */
  void setIndexManager(Lib::SmartPtr<Indexing::IndexManager> imgr);
  void setSplitter(Splitter* splitter) { _splitter = splitter; }
  void setConsequenceFinder(ConsequenceFinder* cf) { _consFinder = cf; }
  void setSymElOutput(SymElOutput* symEl) { _symEl = symEl; }
  void setAnswerLiteralManager(Shell::AnswerLiteralManager* alm) { _answerLiteralManager = alm; }
  void setInstantiation(Inferences::Instantiation* inst) { _instantiation = inst; }

  // Accessors for the engines and companions.
  const Shell::Options& getOptions() const { return _opt; }
  Indexing::IndexManager* getIndexManager() const { return _imgr; }
  Limits* getLimits() { return &_limits; }
  Kernel::Ordering& getOrdering() const { return *_ordering; }
  Kernel::LiteralSelector& getLiteralSelector() const { return *_selector; }
  Kernel::LiteralSelector& getSosLiteralSelector();
  Splitter* getSplitter() const { return _splitter; }
  ConsequenceFinder* getConsequenceFinder() const { return _consFinder; }
  Inferences::GeneratingInferenceEngine* getGeneratingInferenceEngine() const { return _generator; }
  /** The forward and the backward simplifiers, each list in run order. */
  const Lib::List<Inferences::ForwardSimplificationEngine*>* forwardSimplifiers() const { return _fwSimplifiers; }
  const Lib::List<Inferences::BackwardSimplificationEngine*>* backwardSimplifiers() const { return _bwSimplifiers; }
  ExtensionalityClauseContainer* getExtensionalityClauseContainer() const { return _extensionality; }
  /** The container whose clauses forward and backward simplification use. */
  virtual ClauseContainer* getSimplifyingClauseContainer() = 0;
  /** The active container. */
  virtual ClauseContainer* getGeneratingClauseContainer();
  /** The clause of every entry of the generating literal index (once per selected literal). */
  ClauseIterator activeClauses();
  ClauseIterator passiveClauses();
  unsigned activeClauseCount();
  unsigned passiveClauseCount();
  /** Whether the unprocessed container and the new-clause stack are both empty. */
  bool clausesFlushed();
  /** Milliseconds since the end of init. */
  int elapsedTime();
  /** The number of clauses that went through addUnprocessedClause in this loop. */
  unsigned generatedClauseCount() const { return _generatedClauseCount; }

  // The run.
  void initAlgorithmRun();
  /** One step of the main loop, without the time check and the final-count update. */
  void doOneAlgorithmStep();
  /** Takes one further input clause in, as init does for the problem's clauses. */
  void addInputClause(Kernel::Clause* cl);
  /** Announces a derived clause and queues it, with one reference, for the next unprocessed pass. */
  void addNewClause(Kernel::Clause* cl);
  /** Removes a passive or active clause, postponed while an activation is in progress. */
  void removeActiveOrPassiveClause(Kernel::Clause* cl);
  /**
   * Reports that @b cl was simplified into @b replacement (null: deleted) using
   * @b premises; returns the premises as read, valid until the next report.
   */
  const Lib::Stack<Kernel::Clause*>& onClauseReduction(Kernel::Clause* cl, Kernel::Clause* replacement,
                                                       ClauseIterator premises, bool forward = true);
  void onClauseReduction(Kernel::Clause* cl, Kernel::Clause* replacement, Kernel::Clause* premise,
                         Kernel::Clause* premise2 = nullptr, bool forward = true);
  void onNewClause(Kernel::Clause* cl);
  void onNonRedundantClause(Kernel::Clause* cl);
  void onParenthood(Kernel::Clause* child, Kernel::Clause* parent);
  void onAllProcessed();
  /** An empty clause: a refutation ends the run; one under split assumptions is dropped without a splitter. */
  void handleEmptyClause(Kernel::Clause* cl);
  /** The clause of every generating-index entry, each with a reference never released. */
  Lib::List<Kernel::Unit*>* collectSaturatedSet();
  /** The immediate simplifier applied to @b cl: @b cl when unchanged, else null (a replacement is queued). */
  Kernel::Clause* doImmediateSimplification(Kernel::Clause* cl);

  /**
   * When a saturation loop exists, stores the sizes of its active, passive and
   * extensionality containers in the statistics; otherwise does nothing. Safe
   * to call from signal handlers: it allocates nothing.
   */
  static void tryUpdateFinalClauseCount();

  /** The algorithm built last, or null when none exists. */
  static SaturationAlgorithm* s_instance;

protected:
  void init() override;
  void runImpl() override;

  virtual void handleUnsuccessfulActivation(Kernel::Clause* cl);
  virtual bool handleClauseBeforeActivation(Kernel::Clause* cl);
  virtual void onSOSClauseAdded(Kernel::Clause* cl);
  virtual void onActiveRemoved(Kernel::Clause* cl);
  virtual void onPassiveAdded(Kernel::Clause* cl);
  virtual void onPassiveRemoved(Kernel::Clause* cl);
  virtual void onUnprocessedSelected(Kernel::Clause* cl);
  virtual void onClauseRetained(Kernel::Clause* cl);
  virtual bool isComplete();

  void doUnprocessedLoop();
  void newClausesToUnprocessed();
  void addInputSOSClause(Kernel::Clause* cl);
  void addUnprocessedClause(Kernel::Clause* cl);
  bool forwardSimplify(Kernel::Clause* cl);
  void backwardSimplify(Kernel::Clause* cl);
  bool activate(Kernel::Clause* cl);
  void addToPassive(Kernel::Clause* cl);

  class TotalSimplificationPerformer;

private:
  /** The "[SA] active: " trace, on the active container's clauseAddedEvent. */
  void onActiveAdded(Kernel::Clause* cl);
  /** Removes @b cl from the passive or the active container by its store; other stores: nothing. */
  void removeFromContainer(Kernel::Clause* cl);
  /** Prints @b prefix and @b cl as one trace line. */
  static void traceClause(const char* prefix, Kernel::Clause* cl);

protected:

  Limits _limits;
  Indexing::IndexManager* _imgr;
  Lib::SmartPtr<Indexing::IndexManager> _ownedImgr;
  int _startTime;
  bool _clauseActivationInProgress;
  Lib::Stack<Kernel::Clause*> _newClauses;
  Lib::Stack<Kernel::Clause*> _postponedClauseRemovals;
  UnprocessedClauseContainer* _unprocessed;
  PassiveClauseContainer* _passive;
  ActiveClauseContainer* _active;
  ExtensionalityClauseContainer* _extensionality;
  Inferences::GeneratingInferenceEngine* _generator;
  Inferences::ImmediateSimplificationEngine* _immediateSimplifier;
  Lib::List<Inferences::ForwardSimplificationEngine*>* _fwSimplifiers;
  Lib::List<Inferences::BackwardSimplificationEngine*>* _bwSimplifiers;
  Lib::SmartPtr<Kernel::Ordering> _ordering;
  Kernel::LiteralSelector* _selector;
  Kernel::LiteralSelector* _sosSelector;
  Splitter* _splitter;
  ConsequenceFinder* _consFinder;
  SymElOutput* _symEl;
  Shell::AnswerLiteralManager* _answerLiteralManager;
  Inferences::Instantiation* _instantiation;
  bool _complete;
  unsigned _generatedClauseCount;
  /** "Discarded non-redundant clauses" when the loop was built: a later rise means the set is not saturated. */
  unsigned _discardedAtStart;
  /** "Inferences skipped due to colors" when the loop was made. */
  unsigned _colorSkipsAtStart;
};

} // namespace Saturation

#endif // SATURATION_SATURATIONALGORITHM_HPP
