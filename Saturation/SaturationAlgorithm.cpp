// Saturation/SaturationAlgorithm.cpp
//
// The given-clause loop: construction with its containers and their event
// handlers, the input of the problem's clauses (set-of-support clauses go
// straight to the active container), the unprocessed loop that takes new
// clauses through immediate and forward simplification into the passive
// container, activation with the generating engines, backward simplification
// for the variants, the reduction reports and traces, and the endings.
//
// Reference discipline: each entry of the new-clause stack holds one
// reference; a clause that survives forward simplification gets one that is
// never released, so kept clauses, the refutation and the saturated set
// outlive the loop. While an activation is in progress removals of kept
// clauses wait on a stack, so the generating engines' iterators never see
// their containers or indexes change.
#include "Saturation/SaturationAlgorithm.hpp"

#include <iostream>

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/LiteralSelector.hpp"
#include "Kernel/LookaheadLiteralSelector.hpp"
#include "Kernel/Ordering.hpp"
#include "Kernel/Problem.hpp"

#include "Indexing/IndexManager.hpp"
#include "Indexing/LiteralIndexingStructure.hpp"
#include "Indexing/TermIndex.hpp"

#include "Inferences/InferenceEngine.hpp"
#include "Inferences/Instantiation.hpp"

#include "Shell/AnswerExtractor.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "Saturation/AWPassiveClauseContainer.hpp"
#include "Saturation/ClauseContainer.hpp"
#include "Saturation/ConsequenceFinder.hpp"
#include "Saturation/ExtensionalityClauseContainer.hpp"
#include "Saturation/Splitter.hpp"
#include "Saturation/SymElOutput.hpp"

namespace Saturation {

using namespace Inferences;
using Kernel::Clause;
using Lib::env;

SaturationAlgorithm* SaturationAlgorithm::s_instance = nullptr;

// ---- the indexes lookahead selection counts in ----

namespace {

/** Drops an element: the partner streams are only counted. */
struct Discard {
  typedef void _ReturnType;
  template<class T>
  void operator()(const T&) const {}
};

template<class It>
Lib::VirtualIterator<void> countOnly(It it)
{
  return Lib::getVirtualIterator(Lib::getMappingIterator(std::move(it), Discard()));
}

/**
 * The indexes of s_instance, installed while it exists. A loop whose index
 * manager is not set yet has no index to count in.
 */
class LookaheadIndexes : public Kernel::LookaheadLiteralSelector::LoopIndexes {
public:
  bool hasGeneratingLiteralIndex() const override
  {
    Indexing::IndexManager* imgr = manager();
    return imgr && imgr->getGeneratingLiteralIndexingStructure();
  }
  Lib::VirtualIterator<void> resolutionPartners(Kernel::Literal* lit) const override
  {
    return countOnly(manager()->getGeneratingLiteralIndexingStructure()->getUnifications(lit, true, false));
  }
  bool hasTermIndex(TermIndexKind kind) const override
  {
    Indexing::IndexManager* imgr = manager();
    return imgr && imgr->contains(typeOf(kind));
  }
  Lib::VirtualIterator<void> termPartners(TermIndexKind kind, Kernel::TermList t) const override
  {
    return countOnly(static_cast<Indexing::TermIndex*>(manager()->get(typeOf(kind)))->getUnifications(t, false));
  }

private:
  static Indexing::IndexManager* manager() { return SaturationAlgorithm::s_instance->getIndexManager(); }
  static Indexing::IndexType typeOf(TermIndexKind kind)
  {
    return kind == SUPERPOSITION_SUBTERMS ? Indexing::SUPERPOSITION_SUBTERM_INDEX : Indexing::SUPERPOSITION_LHS_INDEX;
  }
};

LookaheadIndexes lookaheadIndexes;

} // namespace

// ---- the forward simplification performer ----

/** Carries out what a forward simplifier reports about the clause under simplification. */
class SaturationAlgorithm::TotalSimplificationPerformer : public ForwardSimplificationPerformer
{
public:
  TotalSimplificationPerformer(SaturationAlgorithm* sa, Clause* cl) : _sa(sa), _cl(cl) {}

  void perform(ClauseIterator premises, Clause* replacement) override
  {
    ASS(_cl);
    if (replacement) {
      _sa->addNewClause(replacement);
    }
    const Lib::Stack<Clause*>& used = _sa->onClauseReduction(_cl, replacement, std::move(premises), true);
    if (!replacement && !showsRedundancy(used)) {
      // The clause is lost to the search, which can then no longer prove saturation.
      env.statistics->discardedNonRedundantClauses++;
    }
    _cl = nullptr;
  }

  /** Simplification across the two sides of an interpolation problem is refused. */
  bool willPerform(Clause* premise) override
  {
    ASS(_cl);
    if (!premise) {
      return true;
    }
    premise->computeColor();
    _cl->computeColor();
    return (premise->color() | _cl->color()) != Kernel::COLOR_INVALID;
  }

  bool clauseKept() override { return _cl != nullptr; }

private:
  /**
   * Whether the premises of a deletion make the clause redundant: they name a
   * kept clause, and never the deleted clause itself, which cannot be
   * redundant with respect to itself. An engine that names it is at fault.
   */
  bool showsRedundancy(const Lib::Stack<Clause*>& premises) const
  {
    bool named = false;
    for (size_t i = 0; i < premises.size(); i++) {
      ASS_REP(premises[i] != _cl, _cl->toString());
      if (premises[i] == _cl) {
        return false;
      }
      named = named || premises[i];
    }
    return named;
  }

  SaturationAlgorithm* _sa;
  Clause* _cl;
};

// ---- construction and destruction ----

SaturationAlgorithm::SaturationAlgorithm(Kernel::Problem& prb, const Shell::Options& opt)
    : MainLoop(prb, opt), _limits(opt), _imgr(nullptr), _startTime(0), _clauseActivationInProgress(false),
      _unprocessed(nullptr), _passive(nullptr), _active(nullptr), _extensionality(nullptr), _generator(nullptr),
      _immediateSimplifier(nullptr), _fwSimplifiers(nullptr), _bwSimplifiers(nullptr), _selector(nullptr),
      _sosSelector(nullptr), _splitter(nullptr), _consFinder(nullptr), _symEl(nullptr),
      _answerLiteralManager(nullptr), _instantiation(nullptr), _complete(false), _generatedClauseCount(0),
      _discardedAtStart(env.statistics->discardedNonRedundantClauses),
      _colorSkipsAtStart(env.statistics->inferencesSkippedDueToColors)
{
  _ordering = Kernel::Ordering::create(prb, opt);
  if (!Kernel::Ordering::trySetGlobalOrdering(_ordering)) {
    std::cerr << "SaturationAlgorithm cannot set its ordering as global" << std::endl;
  }
  _selector = Kernel::LiteralSelector::getSelector(*_ordering, opt, opt.selection());
  _complete = opt.complete(prb);

  _unprocessed = new UnprocessedClauseContainer();
  _passive = new AWPassiveClauseContainer(opt);
  _active = new ActiveClauseContainer(opt);
  _active->attach(this);
  _passive->attach(this);

  // Member pointers to virtual handlers dispatch to the variant's overrides.
  _active->clauseAddedEvent.subscribe(this, &SaturationAlgorithm::onActiveAdded);
  _active->clauseRemovedEvent.subscribe(this, &SaturationAlgorithm::onActiveRemoved);
  _passive->clauseAddedEvent.subscribe(this, &SaturationAlgorithm::onPassiveAdded);
  _passive->clauseRemovedEvent.subscribe(this, &SaturationAlgorithm::onPassiveRemoved);
  _unprocessed->clauseSelectedEvent.subscribe(this, &SaturationAlgorithm::onUnprocessedSelected);

  if (opt.extensionalityResolution() != Shell::Options::ExtensionalityResolution::OFF) {
    _extensionality = new ExtensionalityClauseContainer(opt);
  }

  // Input clauses (age 0) always pass; no index manager exists yet, so the
  // containers have nothing to discard.
  if (opt.maxWeight()) {
    _limits.setLimits(0, opt.maxWeight());
  }
  s_instance = this;
  Kernel::LookaheadLiteralSelector::s_loopIndexes = &lookaheadIndexes;
  Shell::Statistics::finalClauseCountUpdate = &tryUpdateFinalClauseCount;
}

SaturationAlgorithm::~SaturationAlgorithm()
{
  if (s_instance == this) {
    s_instance = nullptr;
    Kernel::LookaheadLiteralSelector::s_loopIndexes = nullptr;
  }
  delete _splitter;
  delete _consFinder;
  delete _symEl;

  _active->detach();
  _passive->detach();

  if (_generator) {
    _generator->detach();
  }
  if (_immediateSimplifier) {
    _immediateSimplifier->detach();
  }
  while (_fwSimplifiers) {
    ForwardSimplificationEngine* fse = Lib::List<ForwardSimplificationEngine*>::pop(_fwSimplifiers);
    fse->detach();
    delete fse;
  }
  while (_bwSimplifiers) {
    BackwardSimplificationEngine* bse = Lib::List<BackwardSimplificationEngine*>::pop(_bwSimplifiers);
    bse->detach();
    delete bse;
  }

  delete _unprocessed;
  delete _active;
  delete _passive;
  delete _extensionality;

  delete _sosSelector;
  delete _selector;
  _ordering = Lib::SmartPtr<Kernel::Ordering>();

  delete _generator;
  delete _immediateSimplifier;

  _ownedImgr = Lib::SmartPtr<Indexing::IndexManager>();
}

// ---- equipment ----

void SaturationAlgorithm::setGeneratingInferenceEngine(GeneratingInferenceEngine* gie)
{
  delete _generator;
  _generator = gie;
  gie->attach(this);
}

void SaturationAlgorithm::setImmediateSimplificationEngine(ImmediateSimplificationEngine* ise)
{
  delete _immediateSimplifier;
  _immediateSimplifier = ise;
  ise->attach(this);
}

void SaturationAlgorithm::addForwardSimplifierToFront(ForwardSimplificationEngine* fwSimplifier)
{
  _fwSimplifiers = Lib::List<ForwardSimplificationEngine*>::push(fwSimplifier, _fwSimplifiers);
  fwSimplifier->attach(this);
}

void SaturationAlgorithm::addBackwardSimplifierToFront(BackwardSimplificationEngine* bwSimplifier)
{
  _bwSimplifiers = Lib::List<BackwardSimplificationEngine*>::push(bwSimplifier, _bwSimplifiers);
  bwSimplifier->attach(this);
}

void SaturationAlgorithm::setIndexManager(Indexing::IndexManager* imgr)
{
  _imgr = imgr;
}

void SaturationAlgorithm::setIndexManager(Lib::SmartPtr<Indexing::IndexManager> imgr)
{
  _ownedImgr = imgr;
  _imgr = imgr.ptr();
}

// ---- accessors ----

Kernel::LiteralSelector& SaturationAlgorithm::getSosLiteralSelector()
{
  if (_opt.sos() != Shell::Options::Sos::ALL) {
    return *_selector;
  }
  if (!_sosSelector) {
    _sosSelector = new Kernel::TotalLiteralSelector(*_ordering, _opt);
  }
  return *_sosSelector;
}

ClauseContainer* SaturationAlgorithm::getGeneratingClauseContainer()
{
  return _active;
}

SaturationAlgorithm::ClauseIterator SaturationAlgorithm::activeClauses()
{
  Indexing::LiteralIndexingStructure* gli = _imgr ? _imgr->getGeneratingLiteralIndexingStructure() : nullptr;
  if (!gli) {
    return ClauseIterator::getEmpty();
  }
  return Lib::getVirtualIterator(Lib::getMappingIterator(gli->getAll(), Indexing::SLQueryResult::ClauseExtractFn()));
}

SaturationAlgorithm::ClauseIterator SaturationAlgorithm::passiveClauses()
{
  return _passive->iterator();
}

unsigned SaturationAlgorithm::activeClauseCount()
{
  return _active->size();
}

unsigned SaturationAlgorithm::passiveClauseCount()
{
  return _passive->size();
}

bool SaturationAlgorithm::clausesFlushed()
{
  return _unprocessed->isEmpty() && _newClauses.isEmpty();
}

int SaturationAlgorithm::elapsedTime()
{
  return env.timer->elapsedMilliseconds() - _startTime;
}

// ---- traces and reports ----

void SaturationAlgorithm::traceClause(const char* prefix, Clause* cl)
{
  Lib::OutputSection section;
  env.out() << prefix << cl->toString() << std::endl;
}

void SaturationAlgorithm::onActiveAdded(Clause* cl)
{
  if (_opt.showActive()) {
    traceClause("[SA] active: ", cl);
  }
}

void SaturationAlgorithm::onNewClause(Clause* cl)
{
  if (_splitter) {
    _splitter->onNewClause(cl);
  }
  if (_opt.showNew()) {
    traceClause("[SA] new: ", cl);
  }
  if (cl->isPropositional()) {
    if (_opt.showNewPropositional()) {
      traceClause("[SA] new propositional: ", cl);
    }
    if (_consFinder) {
      _consFinder->onNewPropositionalClause(cl);
    }
  }
  if (_answerLiteralManager) {
    // A split-free answer ends the search here; one under split assumptions
    // comes back as an empty clause with its splits, which closes the branch
    // as every such empty clause does.
    if (Clause* closing = _answerLiteralManager->onNewClause(cl)) {
      addNewClause(closing);
    }
  }
}

// The symbol-elimination output listens at these two points; without it
// nothing happens here.
void SaturationAlgorithm::onNonRedundantClause(Clause* cl)
{
  if (_symEl) {
    _symEl->onNonRedundantClause(cl);
  }
}

void SaturationAlgorithm::onParenthood(Clause* child, Clause* parent)
{
  if (_symEl) {
    _symEl->onParenthood(child, parent);
  }
}

void SaturationAlgorithm::onAllProcessed()
{
  if (_symEl) {
    _symEl->onAllProcessed();
  }
  if (_splitter) {
    _splitter->onAllProcessed();
  }
  if (_consFinder) {
    _consFinder->onAllProcessed();
  }
}

const Lib::Stack<Clause*>& SaturationAlgorithm::onClauseReduction(Clause* cl, Clause* replacement,
                                                                  ClauseIterator premises, bool forward)
{
  ASS(cl);
  static Lib::Stack<Clause*> perms;
  perms.reset();
  while (premises.hasNext()) {
    perms.push(premises.next());
  }

  if (_opt.showReductions()) {
    Lib::OutputSection section;
    std::ostream& out = env.out();
    out << "[SA] " << (forward ? "forward" : "backward") << " reduce: " << cl->toString() << std::endl;
    if (replacement) {
      out << "     replaced by " << replacement->toString() << std::endl;
    }
    for (size_t i = perms.size(); i > 0; i--) {
      if (perms[i - 1]) {
        out << "     using " << perms[i - 1]->toString() << std::endl;
      }
    }
  }

  if (_splitter) {
    // The premises from the last copied to the first.
    _splitter->onClauseReduction(cl, Lib::getVirtualIterator(Lib::Stack<Clause*>::Iterator(perms)), replacement);
  }

  if (replacement && _symEl) {
    _symEl->onParenthood(replacement, cl);
    for (size_t i = perms.size(); i > 0; i--) {
      if (perms[i - 1]) {
        _symEl->onParenthood(replacement, perms[i - 1]);
      }
    }
  }
  return perms;
}

void SaturationAlgorithm::onClauseReduction(Clause* cl, Clause* replacement, Clause* premise, Clause* premise2,
                                            bool forward)
{
  if (premise2) {
    onClauseReduction(cl, replacement,
                      Lib::getVirtualIterator(Lib::getConcatenatedIterator(Lib::SingletonIterator<Clause*>(premise),
                                                                           Lib::SingletonIterator<Clause*>(premise2))),
                      forward);
  } else if (premise) {
    onClauseReduction(cl, replacement, Lib::getVirtualIterator(Lib::SingletonIterator<Clause*>(premise)), forward);
  } else {
    onClauseReduction(cl, replacement, ClauseIterator::getEmpty(), forward);
  }
}

// ---- the virtual slots ----

void SaturationAlgorithm::handleUnsuccessfulActivation(Clause* cl)
{
  cl->setStore(Clause::NONE);
}

bool SaturationAlgorithm::handleClauseBeforeActivation(Clause*)
{
  return true;
}

void SaturationAlgorithm::onSOSClauseAdded(Clause*) {}

void SaturationAlgorithm::onActiveRemoved(Clause* cl)
{
  cl->setStore(Clause::NONE);
}

void SaturationAlgorithm::onPassiveAdded(Clause* cl)
{
  if (_opt.showPassive()) {
    traceClause("[SA] passive: ", cl);
  }
  onNonRedundantClause(cl);
}

void SaturationAlgorithm::onPassiveRemoved(Clause* cl)
{
  cl->setStore(Clause::NONE);
}

void SaturationAlgorithm::onUnprocessedSelected(Clause*) {}

void SaturationAlgorithm::onClauseRetained(Clause*) {}

bool SaturationAlgorithm::isComplete()
{
  return _complete;
}

// ---- input ----

void SaturationAlgorithm::init()
{
  if (_consFinder) {
    _consFinder->init(this);
  }
  ClauseIterator it = _prb.clauseIterator();
  while (it.hasNext()) {
    addInputClause(it.next());
  }
  if (_splitter) {
    _splitter->init(this);
  }
  if (_symEl) {
    _symEl->init(this);
  }
  _startTime = env.timer->elapsedMilliseconds();
}

void SaturationAlgorithm::initAlgorithmRun()
{
  init();
}

void SaturationAlgorithm::addInputClause(Clause* cl)
{
  cl->setInput(true);
  if (_symEl) {
    _symEl->onInputClause(cl);
  }
  Shell::Options::Sos sos = _opt.sos();
  bool toSos = sos != Shell::Options::Sos::OFF &&
               (cl->inference()->rule() == Kernel::Inference::THEORY_AXIOM ||
                (cl->inputType() == Kernel::Unit::AXIOM && sos != Shell::Options::Sos::THEORY));
  if (toSos) {
    addInputSOSClause(cl);
  } else {
    addNewClause(cl);
  }
  if (_instantiation) {
    _instantiation->registerClause(cl);
  }
  env.statistics->initialClauses++;
}

void SaturationAlgorithm::addInputSOSClause(Clause* cl)
{
  cl->incRefCnt();
  onNewClause(cl);
  for (;;) {
    Clause* simpl = _immediateSimplifier ? _immediateSimplifier->simplify(cl) : cl;
    if (simpl == cl) {
      break;
    }
    if (!simpl) {
      onClauseReduction(cl, nullptr, ClauseIterator::getEmpty());
      cl->decRefCnt();
      return;
    }
    // The replacement's inference keeps the old clause alive.
    simpl->incRefCnt();
    cl->decRefCnt();
    onNewClause(simpl);
    onClauseReduction(cl, simpl, ClauseIterator::getEmpty());
    cl = simpl;
  }
  if (cl->isEmpty()) {
    addNewClause(cl);
    cl->decRefCnt();
    return;
  }
  getSosLiteralSelector().select(cl, 0);
  cl->setStore(Clause::ACTIVE);
  env.statistics->activeClauses++;
  _active->add(cl);
  onSOSClauseAdded(cl);
  cl->decRefCnt();
}

// ---- new and unprocessed clauses ----

void SaturationAlgorithm::addNewClause(Clause* cl)
{
  // Taken before the announcement: an observer that finds the clause
  // redundant and releases it must not free the clause queued here.
  cl->incRefCnt();
  onNewClause(cl);
  _newClauses.push(cl);
}

void SaturationAlgorithm::newClausesToUnprocessed()
{
  while (!_newClauses.isEmpty()) {
    Clause* cl = _newClauses.pop();
    if (cl->store() == Clause::NONE) {
      addUnprocessedClause(cl);
    } else if (cl->store() == Clause::PASSIVE) {
      onNonRedundantClause(cl);
    }
    cl->decRefCnt();
  }
}

void SaturationAlgorithm::addUnprocessedClause(Clause* cl)
{
  env.statistics->generatedClauses++;
  _generatedClauseCount++;
  env.checkTimeSometime<64>();

  Clause* simpl = _immediateSimplifier ? _immediateSimplifier->simplify(cl) : cl;
  if (simpl != cl) {
    if (simpl) {
      addNewClause(simpl);
    }
    onClauseReduction(cl, simpl, ClauseIterator::getEmpty());
    return;
  }
  if (!cl->isEmpty()) {
    cl->setStore(Clause::UNPROCESSED);
    _unprocessed->add(cl);
    return;
  }
  handleEmptyClause(cl);
}

void SaturationAlgorithm::handleEmptyClause(Clause* cl)
{
  ASS(cl->isEmpty());
  if (isRefutation(cl)) {
    onNonRedundantClause(cl);
    throw RefutationFoundException(cl);
  }
  // An empty clause under split assumptions: without a splitter it is dropped.
  if (_splitter) {
    _splitter->handleEmptyClause(cl);
  }
}

Clause* SaturationAlgorithm::doImmediateSimplification(Clause* cl)
{
  Clause* simpl = _immediateSimplifier ? _immediateSimplifier->simplify(cl) : cl;
  if (simpl == cl) {
    return cl;
  }
  if (simpl) {
    addNewClause(simpl);
  }
  onClauseReduction(cl, simpl, ClauseIterator::getEmpty());
  return nullptr;
}

bool SaturationAlgorithm::forwardSimplify(Clause* cl)
{
  if (!_limits.fulfillsLimits(cl)) {
    env.statistics->discardedNonRedundantClauses++;
    return false;
  }
  TotalSimplificationPerformer performer(this, cl);
  for (Lib::List<ForwardSimplificationEngine*>* l = _fwSimplifiers; l; l = l->tail()) {
    l->head()->perform(cl, &performer);
    if (!performer.clauseKept()) {
      return false;
    }
  }
  // Kept clauses live until the process ends.
  cl->incRefCnt();
  if (_splitter && !_opt.splitAtActivation() && _splitter->doSplitting(cl)) {
    return false;
  }
  return true;
}

void SaturationAlgorithm::addToPassive(Clause* cl)
{
  cl->setStore(Clause::PASSIVE);
  env.statistics->passiveClauses++;
  _passive->add(cl);
}

void SaturationAlgorithm::doUnprocessedLoop()
{
  do {
    newClausesToUnprocessed();
    while (!_unprocessed->isEmpty()) {
      Clause* cl = _unprocessed->pop();
      if (forwardSimplify(cl)) {
        onClauseRetained(cl);
        addToPassive(cl);
      } else {
        cl->setStore(Clause::NONE);
      }
      newClausesToUnprocessed();
      if (env.timeLimitReached()) {
        throw Lib::TimeLimitExceededException();
      }
    }
    onAllProcessed();
  } while (!clausesFlushed());
}

// ---- removal and backward simplification ----

void SaturationAlgorithm::removeFromContainer(Clause* cl)
{
  switch (cl->store()) {
  case Clause::PASSIVE:
    _passive->remove(cl);
    break;
  case Clause::ACTIVE:
    _active->remove(cl);
    break;
  default:
    break;
  }
}

void SaturationAlgorithm::removeActiveOrPassiveClause(Clause* cl)
{
  if (_clauseActivationInProgress) {
    // Held while queued: a clause without a reference of its own (a
    // set-of-support clause) queued twice must not be freed by its first removal.
    cl->incRefCnt();
    _postponedClauseRemovals.push(cl);
    return;
  }
  removeFromContainer(cl);
}

void SaturationAlgorithm::backwardSimplify(Clause* cl)
{
  for (Lib::List<BackwardSimplificationEngine*>* l = _bwSimplifiers; l; l = l->tail()) {
    Lib::VirtualIterator<BwSimplificationRecord> simplifications = Lib::VirtualIterator<BwSimplificationRecord>::getEmpty();
    l->head()->perform(cl, simplifications);
    while (simplifications.hasNext()) {
      BwSimplificationRecord rec = simplifications.next();
      Clause* redundant = rec.toRemove;
      if (rec.replacement) {
        addNewClause(rec.replacement);
      }
      onClauseReduction(redundant, rec.replacement, cl, nullptr, false);
      redundant->incRefCnt();
      removeActiveOrPassiveClause(redundant);
      redundant->decRefCnt();
    }
  }
}

// ---- activation and the main loop ----

bool SaturationAlgorithm::activate(Clause* cl)
{
  if (_consFinder && _consFinder->isRedundant(cl)) {
    return false;
  }
  if (_splitter && _opt.splitAtActivation() && _splitter->doSplitting(cl)) {
    return false;
  }
  _clauseActivationInProgress = true;
  if (!cl->numSelected()) {
    _selector->select(cl, 0);
  }
  cl->setStore(Clause::ACTIVE);
  env.statistics->activeClauses++;
  _active->add(cl);

  if (_generator) {
    ClauseIterator conclusions = _generator->generateClauses(cl);
    while (conclusions.hasNext()) {
      Clause* conclusion = conclusions.next();
      addNewClause(conclusion);
      if (_symEl) {
        Kernel::Inference* inf = conclusion->inference();
        Kernel::Inference::Iterator pit = inf->iterator();
        while (inf->hasNext(pit)) {
          _symEl->onParenthood(conclusion, inf->next(pit)->asClause());
        }
      }
    }
  }
  _clauseActivationInProgress = false;

  while (!_postponedClauseRemovals.isEmpty()) {
    Clause* removed = _postponedClauseRemovals.pop();
    removeFromContainer(removed);
    removed->decRefCnt();
  }
  return true;
}

void SaturationAlgorithm::doOneAlgorithmStep()
{
  doUnprocessedLoop();

  if (_passive->isEmpty()) {
    // A clause dropped by the limits, by a rule's weight check or by a forward
    // deletion without premises may have been needed, and so may the
    // conclusions of premise pairs refused for their colours: the set is
    // saturated only when nothing of either was lost.
    bool saturated = isComplete() && env.statistics->discardedNonRedundantClauses == _discardedAtStart &&
                     env.statistics->inferencesSkippedDueToColors == _colorSkipsAtStart;
    if (!saturated) {
      throw MainLoopFinishedException(Kernel::MainLoopResult(Shell::Statistics::REFUTATION_NOT_FOUND));
    }
    Lib::List<Kernel::Unit*>* saturatedSet = nullptr;
    if (_opt.proof() != Shell::Options::Proof::OFF) {
      saturatedSet = collectSaturatedSet();
      if (_splitter) {
        saturatedSet = _splitter->explicateAssertionsForSaturatedClauseSet(saturatedSet);
      }
    }
    throw MainLoopFinishedException(Kernel::MainLoopResult(Shell::Statistics::SATISFIABLE, nullptr, saturatedSet));
  }

  Clause* cl = _passive->popSelected();
  cl->setStore(Clause::SELECTED);
  if (handleClauseBeforeActivation(cl)) {
    if (!activate(cl)) {
      handleUnsuccessfulActivation(cl);
    }
  }
}

void SaturationAlgorithm::runImpl()
{
  try {
    for (;;) {
      doOneAlgorithmStep();
      Lib::Timer::syncClock();
      if (env.timeLimitReached()) {
        throw Lib::TimeLimitExceededException();
      }
    }
  } catch (const Lib::ThrowableBase&) {
    tryUpdateFinalClauseCount();
    throw;
  }
}

Lib::List<Kernel::Unit*>* SaturationAlgorithm::collectSaturatedSet()
{
  Lib::List<Kernel::Unit*>* res = nullptr;
  Indexing::LiteralIndexingStructure* gli = _imgr ? _imgr->getGeneratingLiteralIndexingStructure() : nullptr;
  if (!gli) {
    return res;
  }
  Indexing::SLQueryResultIterator it = gli->getAll();
  while (it.hasNext()) {
    Clause* cl = it.next().clause;
    cl->incRefCnt();
    res = Lib::List<Kernel::Unit*>::push(cl, res);
  }
  return res;
}

void SaturationAlgorithm::tryUpdateFinalClauseCount()
{
  SaturationAlgorithm* sa = s_instance;
  if (!sa) {
    return;
  }
  env.statistics->finalActiveClauses = sa->_active->size();
  env.statistics->finalPassiveClauses = sa->_passive->size();
  if (sa->_extensionality) {
    env.statistics->finalExtensionalityClauses = sa->_extensionality->size();
  }
}

} // namespace Saturation
