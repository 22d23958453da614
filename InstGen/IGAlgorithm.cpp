// InstGen/IGAlgorithm.cpp
//
// The instance-generation loop: entry of clauses, grounding and solving,
// model-based selection and the lazy reactivation of stale selections,
// instance generation with dismatching constraints, restarts, the interleaved
// resolution steps of an embedded saturation, and the two ends of a run (a
// refutation from the SAT solver, or a saturated set with its model); at the
// end, the builder Kernel::MainLoop calls for saturation_algorithm inst_gen.
#include "InstGen/IGAlgorithm.hpp"

#include <climits>

#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/System.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Grounder.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/LiteralSelector.hpp"
#include "Kernel/Ordering.hpp"
#include "Kernel/Problem.hpp"

#include "Indexing/ClauseVariantIndex.hpp"
#include "Indexing/GroundingIndex.hpp"
#include "Indexing/IndexManager.hpp"
#include "Indexing/LiteralIndex.hpp"
#include "Indexing/LiteralSubstitutionTree.hpp"
#include "Indexing/LiteralSubstitutionTreeWithoutTop.hpp"
#include "Indexing/ResultSubstitution.hpp"

#include "Inferences/GlobalSubsumption.hpp"

#include "Saturation/ClauseContainer.hpp"
#include "Saturation/SaturationAlgorithm.hpp"

#include "SAT/Preprocess.hpp"
#include "SAT/SATInference.hpp"
#include "SAT/SATSolver.hpp"
#include "SAT/SATSolverFactory.hpp"

#include "Shell/EqualityProxy.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

#include "InstGen/ModelPrinter.hpp"

namespace InstGen {

using namespace Kernel;
using Lib::TimeCounter;
using Lib::TimeCounterUnit;

// Collaborators are built here in dependency order: the selector takes the ordering, the grounder
// the solver, and global subsumption the grounding index. The embedded saturation is only set up
// in init. The pointers set to null in the initializer list may stay null, so later code tests
// _globalSubsumption, _equalityProxy and _resolutionAlgorithm before use.
IGAlgorithm::IGAlgorithm(Problem& prb, const Shell::Options& opt)
    : MainLoop(prb, opt),
      _balance(opt.instGenResolutionRatioLeft(), opt.instGenResolutionRatioRight()),
      _satSolver(nullptr), _grounder(nullptr), _groundingIndex(nullptr), _globalSubsumption(nullptr),
      _resolutionIndexManager(nullptr), _resolutionProblem(nullptr), _resolutionAlgorithm(nullptr),
      _selector(nullptr), _passive(opt), _tautologyDeletion(false), _equalityProxy(nullptr)
{
  _ordering = Ordering::create(prb, opt);
  _selector = LiteralSelector::getSelector(*_ordering, opt, opt.instGenSelection());
  _dismatching = opt.useDismatching();
  _nicenessGrounding = opt.satVarSelector() == Shell::Options::SatVarSelector::NICENESS;
  _passive.setAgeWeightRatio(opt.ageWeightRatioLeft(), opt.ageWeightRatioRight());
  // The solver keeps what it needs to name the premises of a refutation.
  _satSolver = SAT::createSATSolver(opt, true);
  _grounder = new IGGrounder(_satSolver);
  if (opt.globalSubsumption()) {
    _groundingIndex = new Indexing::GroundingIndex(opt);
    _globalSubsumption = new Inferences::GlobalSubsumption(opt, _groundingIndex);
  }
  _hashingVariantIndex = opt.useHashingClauseVariantIndex();
  _variantIndex = newVariantIndex();
  _selectedIndex = new Indexing::LiteralSubstitutionTree();
}

IGAlgorithm::~IGAlgorithm()
{
  // The loop owns both levels of the constraint tables, so each literal index goes first, then the
  // table that held it. The same two steps are repeated in restartFromBeginning.
  Lib::DHMap<Clause*, DismatchingContraints*, Lib::PtrIdentityHash>::Iterator cit(_dismatchingConstraints);
  while (cit.hasNext()) {
    DismatchingContraints* dc = cit.next();
    DismatchingContraints::Iterator lit(*dc);
    while (lit.hasNext()) {
      delete lit.next();
    }
    delete dc;
  }
  // The embedded saturation releases its indexes before its manager goes, and
  // the manager holds the grounding index only as provided.
  delete _resolutionAlgorithm;
  delete _resolutionIndexManager;
  delete _resolutionProblem;
  // Users go before what they were built on: global subsumption before the grounding index, and
  // further down the grounder before the solver.
  delete _globalSubsumption;
  delete _groundingIndex;
  delete _equalityProxy;
  delete _selectedIndex;
  delete _variantIndex;
  delete _selector;
  delete _grounder;
  delete _satSolver;
}

Indexing::ClauseVariantIndex* IGAlgorithm::newVariantIndex()
{
  if (_hashingVariantIndex) {
    return new Indexing::HashingClauseVariantIndex();
  }
  return new Indexing::SubstitutionTreeClauseVariantIndex();
}

Lib::VirtualIterator<Clause*> IGAlgorithm::getActive()
{
  return Lib::getVirtualIterator(Lib::Stack<Clause*>::ConstIterator(_active));
}

// ---- Initialisation and the main loop ----

namespace {

/** Points the environment's options at a loop's own while it is alive. */
class OptionsSwitch {
public:
  explicit OptionsSwitch(Shell::Options* opts) : _saved(Lib::env.options) { Lib::env.options = opts; }
  // Restoring in the destructor also covers a step that ends by throwing: in doResolutionStep the
  // loop's own options are back before the catch block runs.
  ~OptionsSwitch() { Lib::env.options = _saved; }
  OptionsSwitch(const OptionsSwitch&) = delete;
  OptionsSwitch& operator=(const OptionsSwitch&) = delete;

private:
  Shell::Options* _saved;
};

} // namespace

void IGAlgorithm::init()
{
  if (_opt.instGenWithResolution()) {
    _resolutionIndexManager = new Indexing::IndexManager(nullptr);
    if (_groundingIndex) {
      // Global subsumption inside the saturation shares the loop's index.
      _resolutionIndexManager->provideIndex(Indexing::GROUNDING_INDEX, _groundingIndex);
    }
    // The copy is taken before the equality proxy is applied below, so the saturation gets the
    // problem as it stood without the proxy, while this loop works on the translated clauses.
    // onResolutionClauseDerived bridges the two by translating what comes back.
    _resolutionProblem = _prb.copy(true);
    _resolutionOptions = _opt;
    _resolutionOptions.setSaturationAlgorithm(Shell::Options::SaturationAlgorithm::DISCOUNT);
    _resolutionOptions.set("age_weight_ratio", "7:1");
    _resolutionOptions.setSelection(11);
    {
      // The engines read their settings from the environment as they are built.
      OptionsSwitch sw(&_resolutionOptions);
      _resolutionAlgorithm = Saturation::SaturationAlgorithm::createFromOptions(*_resolutionProblem, _resolutionOptions,
                                                                                _resolutionIndexManager);
      // The handle is dropped: the handler stays subscribed for the container's life.
      _resolutionAlgorithm->getSimplifyingClauseContainer()->clauseAddedEvent.subscribe(
          this, &IGAlgorithm::onResolutionClauseDerived);
      _resolutionAlgorithm->initAlgorithmRun();
    }
  } else {
    // With resolution switched off in the balance, _resolutionAlgorithm stays null for the whole
    // run and doResolutionStep has nothing to drive.
    _balance.resolutionOff();
  }

  if (_prb.hasEquality()) {
    _equalityProxy = new Shell::EqualityProxy(Shell::Options::EqualityProxy::RSTC);
    _equalityProxy->apply(_prb);
  }

  Lib::VirtualIterator<Clause*> cit = _prb.clauseIterator();
  while (cit.hasNext()) {
    Clause* cl = cit.next();
    // The input clauses are held for the life of the loop, since restartFromBeginning adds them
    // again after all other clauses have been released.
    cl->incRefCnt();
    _inputClauses.push(cl);
  }
}

void IGAlgorithm::runImpl()
{
  // Walking from the end makes up for _unprocessed being a stack: inputs c0, c1, c2 are pushed as
  // c2, c1, c0, so c0 is popped and grounded first.
  for (unsigned i = _inputClauses.size(); i-- > 0;) {
    Clause* cl = _inputClauses[i];
    if (isRefutation(cl)) {
      throw RefutationFoundException(cl);
    }
    addClause(cl);
  }

  RestartSchedule restarts(_opt.instGenBigRestartRatio(), _opt.instGenRestartPeriod(),
                           _opt.instGenRestartPeriodQuotient());
  static unsigned timeCheckCounter = 0;

  for (;;) {
    // A restart period.
    restarts.startPeriod();
    bool restart = false;
    while (!_unprocessed.isEmpty() || !_passive.isEmpty()) {
      Lib::env.statistics->instGenIterations++;
      // This must precede the activations: it grounds every pending clause and computes the model
      // that selection reads through isSelected.
      processUnprocessed();

      unsigned allowance = activationAllowance(_passive.size());
      // A batch ends when the allowance is used up, the passive container runs empty, the balance
      // turns to resolution, or a restart falls due. All activations of one batch see the same
      // model.
      for (unsigned n = 0; n < allowance && !_passive.isEmpty() && _balance.instantiationAllowed(); n++) {
        activate(_passive.popSelected(), false);
        _balance.onActivation();
        if (restarts.onActivation()) {
          restart = true;
          break;
        }
      }
      if (restart) {
        break;
      }

      // Reactivation comes before the resolution steps because it relies on the full model of this
      // round. Clauses derived by resolution trigger a propagation-only solve, after which the
      // assignments are no longer fit for selection.
      if (_opt.instGenPassiveReactivation()) {
        doPassiveReactivation();
      } else {
        doImmediateReactivation();
      }

      while (_balance.resolutionAllowed()) {
        _balance.onResolutionStep();
        doResolutionStep();
      }

      if (++timeCheckCounter == 100) {
        timeCheckCounter = 0;
        if (Lib::env.timeLimitReached()) {
          throw Lib::TimeLimitExceededException();
        }
      }
    }

    if (restart) {
      // A true result throws the generated instances away and starts again from the input.
      // Otherwise the present clauses are kept and only the selections and indexes are rebuilt.
      // Neither kind clears the solver, so groundings added so far keep constraining later models.
      if (restarts.takeRestart()) {
        restartFromBeginning();
      } else {
        restartWithCurrentClauses();
      }
      continue;
    }

    // Saturation check: every clause once more under one model; the first
    // activation that yields a new clause resumes the loop.
    restartWithCurrentClauses();
    processUnprocessed();
    for (;;) {
      // No solve happens inside this loop, so every selection is made under the one model computed
      // just before it. Testing _unprocessed first matters: the last passive clause may still have
      // produced an instance, and then the set is not saturated.
      if (!_unprocessed.isEmpty()) {
        break;
      }
      if (_passive.isEmpty()) {
        throw MainLoopFinishedException(onModelFound());
      }
      activate(_passive.popSelected(), false);
    }
  }
}

// Returns true only if a clause, possibly a simplified form of the argument, was put into the
// variant index and _unprocessed. False means it was simplified away or is a variant of a kept
// clause. finishGeneratingClause relies on this result to decide whether a dismatching constraint
// may be recorded.
bool IGAlgorithm::addClause(Clause* cl)
{
  TimeCounter tc(TimeCounterUnit::INST_GEN_SIMPLIFICATIONS);
  static Lib::Stack<Unit*> prems_dummy;

  cl = _duplicateLiteralRemoval.simplify(cl);
  if (cl) {
    cl = _tautologyDeletion.simplify(cl);
  }
  if (cl) {
    cl = _trivialInequalityRemoval.simplify(cl);
  }
  if (cl) {
    cl = _distinctEqualitySimplifier.simplify(cl);
  }
  if (!cl) {
    return false;
  }

  // A clause changed by global subsumption may itself be a variant of a kept one, so it goes round
  // again. The loop ends when the clause is dropped, when global subsumption returns it unchanged,
  // or at once when global subsumption is off.
  for (;;) {
    {
      TimeCounter tcv(TimeCounterUnit::INST_GEN_VARIANT_DETECTION);
      if (_variantIndex->retrieveVariants(cl->literals(), cl->length()).hasNext()) {
        cl->destroyIfUnnecessary();
        Lib::env.statistics->instGenRedundantClauses++;
        return false;
      }
    }
    if (_opt.showNew()) {
      Lib::OutputSection section;
      Lib::env.out() << "[IG] new: " << cl->toString() << std::endl;
    }
    if (!_globalSubsumption) {
      break;
    }
    prems_dummy.reset();
    Clause* shorter = _globalSubsumption->perform(cl, prems_dummy);
    if (shorter == cl) {
      break;
    }
    if (shorter->isEmpty()) {
      throw RefutationFoundException(shorter);
    }
    cl = shorter;
  }

  // Two references are taken: this one for the variant index, the next for the clause's way
  // through _unprocessed, the passive container and _active. Only the second is given back at a
  // restart.
  cl->incRefCnt();
  _variantIndex->insert(cl);
  cl->incRefCnt();
  _unprocessed.push(cl);
  Lib::env.statistics->instGenKeptClauses++;
  return true;
}

void IGAlgorithm::addGrounding(Clause* cl)
{
  // Different literals of a clause can have the same grounding, so duplicates are removed after
  // grounding although the clause itself has none. A null result leaves nothing to add to the
  // solver.
  SAT::SATClause* s = SAT::Preprocess::removeDuplicateLiterals(_grounder->ground(cl, _nicenessGrounding));
  if (s) {
    _satSolver->addClause(s);
  }
}

void IGAlgorithm::processUnprocessed()
{
  TimeCounter tc(TimeCounterUnit::INST_GEN_SAT_SOLVING);

  // All pending clauses are grounded before the single solve, so the model satisfies the grounding
  // of every clause that can be activated next.
  while (!_unprocessed.isEmpty()) {
    Clause* cl = _unprocessed.pop();
    _passive.add(cl);
    if (_opt.showPassive()) {
      Lib::OutputSection section;
      Lib::env.out() << "[IG] passive: " << cl->toString() << std::endl;
    }
    addGrounding(cl);
  }

  // The solver runs even if nothing was pending, as resolution may have added groundings and left
  // only a propagated assignment since the last full solve.
  if (_satSolver->solve(UINT_MAX) == SAT::SATSolver::UNSATISFIABLE) {
    SAT::SATClauseList* premises = _satSolver->getRefutationPremiseList();
    throw RefutationFoundException(getFORefutation(_satSolver->getRefutation(), premises));
  }
}

void IGAlgorithm::wipeIndexes()
{
  _deactivated.reset();
  _deactivatedSet.reset();
  // The discarded variant index keeps its references: accepted clauses live
  // for the whole run, as the dismatching constraints are keyed by them.
  delete _selectedIndex;
  delete _variantIndex;
  _variantIndex = newVariantIndex();
  _selectedIndex = new Indexing::LiteralSubstitutionTree();
}

// ---- Model-based selection, activation and reactivation ----

bool IGAlgorithm::isSelected(Literal* lit)
{
  // A literal counts as selected when its grounding is true in the current model: a negative
  // literal qualifies when its variable is FALSE. Any assignment other than TRUE or FALSE makes
  // both polarities unselected. The answer can change with each solve, which is how entries of
  // _selectedIndex become stale.
  SAT::SATLiteral g = _grounder->groundLiteral(lit, _nicenessGrounding);
  SAT::SATSolver::VarAssignment a = _satSolver->getAssignment(g.var());
  return (a == SAT::SATSolver::TRUE && g.isPositive()) || (a == SAT::SATSolver::FALSE && g.isNegative());
}

void IGAlgorithm::selectAndAddToIndex(Clause* cl)
{
  unsigned n = cl->length();
  unsigned k = 0;
  bool changed = false;
  // Moves the true literals to the front, as the selector is given only their number k. With truth
  // values F, T, T, the step j=1 swaps to T, F, T with k=1, and j=2 swaps to T, T, F with k=2.
  for (unsigned j = 0; j < n; j++) {
    if (isSelected((*cl)[j])) {
      if (k != j) {
        std::swap((*cl)[k], (*cl)[j]);
        changed = true;
      }
      k++;
    }
  }
  if (changed) {
    cl->notifyLiteralReorder();
  }
  // The clause's grounding went to the solver before the solve whose model this
  // is, so an activated clause has a literal true in the model.
  ASS_G(k, 0u);
  _selector->select(cl, k);
  // Among the literals true in the model, or among all when none is (k 0).
  ASS(cl->numSelected() > 0 && cl->numSelected() <= (k ? k : n));
  for (unsigned i = 0; i < cl->numSelected(); i++) {
    _selectedIndex->insert((*cl)[i], cl);
  }
}

void IGAlgorithm::removeFromIndex(Clause* cl)
{
  // This finds the entries by position, so it must run before the clause is selected again: a new
  // selection may reorder the literals or change numSelected, and old entries would then remain in
  // the index.
  for (unsigned i = 0; i < cl->numSelected(); i++) {
    _selectedIndex->remove((*cl)[i], cl);
  }
}

void IGAlgorithm::activate(Clause* cl, bool wasDeactivated)
{
  // The variant index's reference and the one that travels with the clause.
  ASS_GE(cl->refCnt(), 2u);
  selectAndAddToIndex(cl);
  if (_opt.showActive()) {
    Lib::OutputSection section;
    Lib::env.out() << "[IG] active: " << cl->toString() << std::endl;
  }
  unsigned n = cl->length();
  // Instances are tried for every literal true in the model, not just for the ones the selector
  // chose. The index, by contrast, holds only the chosen ones, so partners are always found
  // through their chosen literals.
  for (unsigned i = 0; i < n; i++) {
    if (isSelected((*cl)[i])) {
      tryGeneratingInstances(cl, i);
    }
  }
  if (!wasDeactivated) {
    // The reference that the passive container held moves to the active stack.
    _active.push(cl);
  }
}

void IGAlgorithm::deactivate(Clause* cl)
{
  // The clause is only noted here, because the caller is in the middle of a query on
  // _selectedIndex. Its entries are removed later, by one of the two reactivation methods. The set
  // keeps a clause hit through several stale literals from being listed twice.
  if (_deactivatedSet.insert(cl)) {
    _deactivated.push(cl);
  }
}

void IGAlgorithm::doImmediateReactivation()
{
  static Lib::Stack<Clause*> toActivate;
  toActivate.reset();
  // All stale clauses leave the index before the first is activated again, so none of them meets
  // an outdated entry of another.
  for (unsigned i = _deactivated.size(); i-- > 0;) {
    Clause* cl = _deactivated[i];
    removeFromIndex(cl);
    toActivate.push(cl);
  }
  // The lists are emptied before the activations below, since those may note further clauses,
  // which must survive until the next round.
  _deactivated.reset();
  _deactivatedSet.reset();
  while (!toActivate.isEmpty()) {
    activate(toActivate.pop(), true);
  }
}

void IGAlgorithm::doPassiveReactivation()
{
  for (unsigned p = _active.size(); p-- > 0;) {
    Clause* cl = _active[p];
    if (!_deactivatedSet.find(cl)) {
      continue;
    }
    removeFromIndex(cl);
    // The grounding is in the solver already; the reference moves along.
    _passive.add(cl);
    // Fills the gap with the top element. Going downwards makes this work, as the top was already
    // examined: for a, b, c with b stale, c is kept, then moves into b's place, and a is looked at
    // last.
    _active[p] = _active.top();
    _active.pop();
  }
  _deactivated.reset();
  _deactivatedSet.reset();
}

// ---- Instance generation ----

void IGAlgorithm::tryGeneratingInstances(Clause* cl, unsigned litIndex)
{
  TimeCounter tc(TimeCounterUnit::INST_GEN_GENERATING_INSTANCES);
  static Lib::Stack<Literal*> genLits1;
  static Lib::Stack<Literal*> genLits2;

  Literal* lit = (*cl)[litIndex];
  Indexing::SLQueryResultIterator results = _selectedIndex->getUnifications(lit, true, true);
  while (results.hasNext()) {
    Indexing::SLQueryResult res = results.next();
    Clause* other = res.clause;
    // The literal was true when its clause was selected, but the model may have changed since.
    // Such a clause is noted for reselection and yields no instance now.
    if (!isSelected(res.literal)) {
      deactivate(other);
      continue;
    }
    Indexing::ResultSubstitution& subst = *res.substitution;
    // The index returns complementary unifiers: the two images clash.
    ASS_EQ(Literal::complementaryLiteral(subst.applyToQuery(lit)), subst.applyToResult(res.literal));
    bool gen1;
    bool gen2;
    // Both clauses are checked before either instance is built, because a dismatching constraint
    // on one side blocks the whole inference. A false result leaves the literal stack incomplete,
    // so it must not be used.
    if (!startGeneratingClause(cl, subst, true, lit, genLits1, gen1)) {
      continue;
    }
    if (!startGeneratingClause(other, subst, false, res.literal, genLits2, gen2)) {
      continue;
    }
    if (other->length() == 1) {
      if (gen2) {
        finishGeneratingClause(other, subst, false, cl, res.literal, genLits2);
      }
      if (gen1) {
        finishGeneratingClause(cl, subst, true, other, lit, genLits1);
      }
    } else {
      if (gen1) {
        finishGeneratingClause(cl, subst, true, other, lit, genLits1);
      }
      if (gen2) {
        finishGeneratingClause(other, subst, false, cl, res.literal, genLits2);
      }
    }
  }
}

bool IGAlgorithm::startGeneratingClause(Clause* orig, Indexing::ResultSubstitution& subst, bool isQuery,
                                        Literal* lit, Lib::Stack<Literal*>& genLits, bool& generated)
{
  genLits.reset();
  DismatchingContraints* dc = nullptr;
  if (_dismatching) {
    TimeCounter tc(TimeCounterUnit::DISMATCHING);
    _dismatchingConstraints.find(orig, dc);
  }
  Literal* image = isQuery ? subst.applyToQuery(lit) : subst.applyToResult(lit);
  SAT::SATLiteral before = _grounder->groundLiteral(lit, _nicenessGrounding);
  SAT::SATLiteral after = _grounder->groundLiteral(image, _nicenessGrounding);
  // An instance is worthwhile only if the literal's grounding changes. If p(X) meets ~p(a) and
  // p(X) does not ground to p(a), the first clause gets an instance, while the second, whose
  // literal stays as it is, gets none.
  generated = before != after;
  if (!generated && !dc) {
    // No instance to build and no constraint that could block the clash.
    return true;
  }
  unsigned n = orig->length();
  for (unsigned i = 0; i < n; i++) {
    Literal* x = (*orig)[i];
    Literal* xi = x == lit ? image : (isQuery ? subst.applyToQuery(x) : subst.applyToResult(x));
    if (dc) {
      TimeCounter tc(TimeCounterUnit::DISMATCHING);
      Indexing::DismatchingLiteralIndex* idx;
      // Blocks the inference if the new image is an instance of one recorded for the same literal.
      // With p(f(Y)) stored for p(X), the image p(f(a)) is refused, since the more general
      // instance was already added.
      if (dc->find(x, idx) && idx->getGeneralizations(xi, false, false).hasNext()) {
        return false;
      }
    }
    genLits.push(xi);
  }
  return true;
}

void IGAlgorithm::finishGeneratingClause(Clause* orig, Indexing::ResultSubstitution& subst, bool isQuery,
                                         Clause* other, Literal* lit, Lib::Stack<Literal*>& genLits)
{
  // An instance has one literal per literal of its clause, in the same order.
  ASS_EQ(genLits.size(), orig->length());
  Inference* inf = new Inference1(Inference::INSTANCE_GENERATION, orig);
  Clause* res = Clause::fromStack(genLits, orig->inputType(), inf);
  // An instance is one step older than the older of the two clauses: ages 3 and 5 give 6.
  res->setAge(std::max(orig->age(), other->age()) + 1);
  Lib::env.statistics->instGenGeneratedClauses++;

  // A dropped instance leaves no constraint behind; one is recorded only for an instance that
  // really entered the clause set.
  if (!addClause(res) || !_dismatching) {
    return;
  }
  TimeCounter tc(TimeCounterUnit::DISMATCHING);
  DismatchingContraints* dc;
  if (!_dismatchingConstraints.find(orig, dc)) {
    dc = new DismatchingContraints();
    _dismatchingConstraints.insert(orig, dc);
  }
  Literal* image = isQuery ? subst.applyToQuery(lit) : subst.applyToResult(lit);
  Indexing::DismatchingLiteralIndex* idx;
  if (!dc->find(lit, idx)) {
    idx = new Indexing::DismatchingLiteralIndex(new Indexing::LiteralSubstitutionTreeWithoutTop());
    dc->insert(lit, idx);
  }
  idx->addLiteral(image);
}

// ---- Restarts, resolution, refutation and model ----

void IGAlgorithm::restartWithCurrentClauses()
{
  static Kernel::RCClauseStack allClauses;
  // The stack is static, and addClause can throw when global subsumption reaches the empty clause.
  // Clauses left over from such an exit are released here first.
  while (!allClauses.isEmpty()) {
    release(allClauses.pop());
  }
  while (!_active.isEmpty()) {
    allClauses.push(_active.pop());
  }
  while (!_passive.isEmpty()) {
    allClauses.push(_passive.popSelected());
  }
  while (!_unprocessed.isEmpty()) {
    allClauses.push(_unprocessed.pop());
  }
  wipeIndexes();
  while (!allClauses.isEmpty()) {
    Clause* cl = allClauses.pop();
    // The extra reference keeps a dropped variant alive until its release.
    addClause(cl);
    release(cl);
  }
}

void IGAlgorithm::restartFromBeginning()
{
  {
    TimeCounter tc(TimeCounterUnit::DISMATCHING);
    // The constraints stand for instances already present. These are discarded below, so the
    // constraints must go too, or the instances could not be generated again.
    // restartWithCurrentClauses keeps its clauses and therefore its constraints.
    Lib::DHMap<Clause*, DismatchingContraints*, Lib::PtrIdentityHash>::Iterator cit(_dismatchingConstraints);
    while (cit.hasNext()) {
      DismatchingContraints* dc = cit.next();
      DismatchingContraints::Iterator lit(*dc);
      while (lit.hasNext()) {
        delete lit.next();
      }
      delete dc;
    }
    _dismatchingConstraints.reset();
  }
  while (!_active.isEmpty()) {
    release(_active.pop());
  }
  while (!_passive.isEmpty()) {
    release(_passive.popSelected());
  }
  while (!_unprocessed.isEmpty()) {
    release(_unprocessed.pop());
  }
  wipeIndexes();
  for (unsigned i = _inputClauses.size(); i-- > 0;) {
    addClause(_inputClauses[i]);
  }
}

void IGAlgorithm::doResolutionStep()
{
  if (!_resolutionAlgorithm) {
    return;
  }
  try {
    OptionsSwitch sw(&_resolutionOptions);
    _resolutionAlgorithm->doOneAlgorithmStep();
  } catch (MainLoopFinishedException e) {
    switch (e.result.terminationReason) {
    case Shell::Statistics::REFUTATION:
    case Shell::Statistics::SAT_SATISFIABLE:
    case Shell::Statistics::SATISFIABLE:
    case Shell::Statistics::SAT_UNSATISFIABLE:
      // These results settle the problem as a whole, so the exception ends the outer loop as well.
      throw;
    case Shell::Statistics::REFUTATION_NOT_FOUND:
    case Shell::Statistics::UNKNOWN:
    case Shell::Statistics::TIME_LIMIT:
    case Shell::Statistics::MEMORY_LIMIT:
      // The saturation gave up without an answer. It is removed and its share of the balance
      // turned off, so the run continues by instantiation alone. The null pointer also keeps the
      // destructor from deleting it twice.
      delete _resolutionAlgorithm;
      _resolutionAlgorithm = nullptr;
      _balance.resolutionOff();
      return;
    default:
      return;
    }
  }
}

void IGAlgorithm::onResolutionClauseDerived(Clause* cl)
{
  // A clause that depends on splits holds only under those assumptions. Its grounding would
  // constrain the solver as if it followed from the input, so it is left out.
  if (!cl->noSplits()) {
    return;
  }
  if (_equalityProxy) {
    cl = _equalityProxy->apply(cl);
  }
  addGrounding(cl);
  // Propagation only: the model for selection is computed afresh before the next activation.
  if (_satSolver->solve(0) == SAT::SATSolver::UNSATISFIABLE) {
    SAT::SATClauseList* premises = _satSolver->getRefutationPremiseList();
    throw RefutationFoundException(getFORefutation(_satSolver->getRefutation(), premises));
  }
}

// Turns the solver's refutation into an empty first-order clause whose inference lists the
// first-order premises behind it. The propositional premises are attached too when the solver
// supplies them, and a null list falls back to the plain inference.
Clause* IGAlgorithm::getFORefutation(SAT::SATClause* refutation, SAT::SATClauseList* premises)
{
  Lib::List<Unit*>* fo = SAT::SATInference::getFOPremises(refutation);
  Inference* inf;
  if (premises) {
    inf = new SAT::InferenceFromSatRefutation(Inference::SAT_INSTGEN_REFUTATION, fo, premises,
                                              SAT::SATLiteralStack());
  } else {
    inf = new InferenceMany(Inference::SAT_INSTGEN_REFUTATION, fo);
  }
  static const Lib::Stack<Literal*> noLiterals;
  return Clause::fromStack(noLiterals, Unit::CONJECTURE, inf);
}

MainLoopResult IGAlgorithm::onModelFound()
{
  // Saturated under one model: every active clause was selected under it, so
  // each selected literal is true there, and the model satisfies every clause.
  ASS([this]() {
    for (size_t i = 0; i < _active.size(); i++) {
      Clause* cl = _active[i];
      if (cl->numSelected() == 0) {
        return false;
      }
      for (unsigned j = 0; j < cl->numSelected(); j++) {
        if (!isSelected((*cl)[j])) {
          return false;
        }
      }
    }
    return true;
  }());
  // With incomplete options, saturation does not prove satisfiability, so the run may only report
  // that no refutation was found.
  if (!_opt.complete(_prb)) {
    return MainLoopResult(Shell::Statistics::REFUTATION_NOT_FOUND);
  }
  if (_opt.proof() == Shell::Options::Proof::OFF) {
    return MainLoopResult(Shell::Statistics::SATISFIABLE);
  }
  // The status goes out before the model is attempted, and the flag set below records that, since
  // building the model can take long or fail.
  if (Shell::UIHelper::szsOutput) {
    {
      Lib::OutputSection section;
      Lib::env.out() << "% SZS status " << (Shell::UIHelper::s_haveConjecture ? "CounterSatisfiable" : "Satisfiable")
                     << " for " << _opt.problemName() << std::endl;
    }
    Shell::UIHelper::satisfiableStatusWasAlreadyOutput = true;
  }
  if (_opt.mode() == Shell::Options::Mode::TARVEX) {
    Lib::reportTarvexStatus('-');
  }
  // The printer watches the time limit itself (see ModelPrinter::tryOutput).
  Lib::Timer::s_timeLimitEnforcement = 0;

  Lib::vostringstream out;
  bool printed;
  {
    ModelPrinter printer(*this);
    printed = printer.tryOutput(out);
  }
  if (printed) {
    Lib::env.statistics->model = out.str().c_str();
    return MainLoopResult(Shell::Statistics::SATISFIABLE);
  }
  Lib::List<Unit*>* saturated = nullptr;
  // Pushing onto the front from the last element backwards leaves the list in the order of
  // _active. This saturated set is handed over as the evidence when no model could be printed.
  for (unsigned i = _active.size(); i-- > 0;) {
    saturated = Lib::List<Unit*>::push(_active[i], saturated);
  }
  return MainLoopResult(Shell::Statistics::SATISFIABLE, nullptr, saturated);
}

/** The loop Kernel::MainLoop::createFromOptions chooses for saturation_algorithm inst_gen. */
Kernel::MainLoop* createInstGenLoop(Kernel::Problem& prb, const Shell::Options& opt)
{
  return new IGAlgorithm(prb, opt);
}

} // namespace InstGen
