// Saturation/Splitter.cpp
//
// Splitting clauses into named components, the split sets of new clauses, the
// reaction to new SAT models (retracting and asserting components, restoring
// clauses that were reduced with the help of retracted components), empty
// clauses under assumptions and the explicit form of a saturated set.
#include "Saturation/Splitter.hpp"

#include <climits>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/IntUnionFind.hpp"
#include "Lib/Sort.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"

#include "Indexing/ClauseVariantIndex.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATInference.hpp"

#include "Shell/Statistics.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

namespace Saturation {

using Kernel::Clause;
using Kernel::Formula;
using Kernel::FormulaList;
using Kernel::FormulaUnit;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::Unit;
using Lib::env;
using Lib::Stack;
using Lib::TimeCounter;
using Lib::TimeCounterUnit;
using SAT::FOConversionInference;
using SAT::SATClause;
using SAT::SATLiteral;
using SAT::SATLiteralStack;
typedef Shell::Options Opt;

namespace {

/** Whether the sorted set @b splits holds @b name. */
bool splitSetContains(const SplitSet* splits, SplitLevel name)
{
  // Binary search over the half-open range [lo, hi), which needs the set in ascending order. In
  // {2, 5, 9}, name 6 first meets 5 and moves lo to 2, then meets 9 and moves hi to 2, so the
  // range is empty and the answer is false.
  size_t lo = 0;
  size_t hi = splits->size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    SplitLevel x = (*splits)[mid];
    if (x == name) {
      return true;
    }
    if (x < name) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return false;
}

// Lets callers treat a clause without an assigned split set like one that depends on nothing.
// Where the difference matters, as in onNewClause, the raw splits() pointer is tested instead.
const SplitSet* splitsOrEmpty(const Clause* cl)
{
  return cl->splits() ? cl->splits() : SplitSet::getEmpty();
}

} // namespace

// ---- Split records ----

Splitter::SplitRecord::SplitRecord(Clause* component) : component(component), active(false)
{
  // The record owns a reference to its component until it is destroyed, so the component outlives
  // its removal from the clause containers and can be asserted again.
  component->incRefCnt();
}

Splitter::SplitRecord::~SplitRecord()
{
  component->decRefCnt();
  while (!reduced.isEmpty()) {
    reduced.pop().clause->decRefCnt();
  }
}

// Remembers a clause to restore when this record's name is retracted, with one reference and its
// current reduction timestamp. removeComponents restores it only if the timestamp is still the
// same, so any later increment makes the entry stale without a search for it.
void Splitter::SplitRecord::addReduced(Clause* c)
{
  c->incRefCnt();
  reduced.push(ReducedEntry{c, c->getReductionTimestamp()});
}

// ---- Life cycle ----

Splitter::Splitter()
    : _complementaryMode(Opt::SplittingAddComplementary::GROUND),
      _nonsplittableMode(Opt::SplittingNonsplittableComponents::KNOWN), _flushPeriod(0), _flushQuotient(1.5f),
      _deleteDeactivatedMode(Opt::SplittingDeleteDeactivated::ON),
      _congruenceClosureMode(Opt::SplittingCongruenceClosure::OFF), _branchSelector(*this), _componentIndex(nullptr),
      _flushThreshold(0), _clausesAdded(false), _conflictAdded(false), _fastRestart(false), _sa(nullptr)
{
}

Splitter::~Splitter()
{
  // Slots may be null, because records are pushed in pairs and one polarity may have no component;
  // deleting null does nothing.
  for (size_t i = _splitRecords.size(); i > 0; i--) {
    delete _splitRecords[i - 1];
  }
  delete _componentIndex;
}

// Must run before the other methods, which reach the loop and its options through _sa and the
// components through _componentIndex.
void Splitter::init(SaturationAlgorithm* sa)
{
  _sa = sa;
  const Opt& opt = sa->getOptions();
  _branchSelector.init(opt);
  _flushQuotient = opt.splittingFlushQuotient();
  _complementaryMode = opt.splittingAddComplementary();
  _nonsplittableMode = opt.splittingNonsplittableComponents();
  _flushPeriod = opt.splittingFlushPeriod();
  // Needs _flushPeriod, so it comes after the period has been read from the options.
  _flushThreshold = flushThresholdAfter(sa->generatedClauseCount());
  _congruenceClosureMode = opt.splittingCongruenceClosure();
  _fastRestart = opt.splittingFastRestart();
  _deleteDeactivatedMode = opt.splittingDeleteDeactivated();
  delete _componentIndex;
  if (opt.useHashingClauseVariantIndex()) {
    _componentIndex = new Indexing::HashingClauseVariantIndex();
  } else {
    _componentIndex = new Indexing::SubstitutionTreeClauseVariantIndex();
  }
}

const Opt& Splitter::getOptions() const
{
  return _sa->getOptions();
}

Kernel::Ordering& Splitter::getOrdering() const
{
  return _sa->getOrdering();
}

// ---- Components ----

bool Splitter::getComponents(Clause* cl, Stack<Stack<Literal*>>& acc)
{
  // Groups the literals so that two sharing a variable, directly or through other literals, fall
  // into one component. In p(X) | q(X,Y) | r(Z) | s, positions 0 and 1 meet through X, giving the
  // components {0,1}, {2} and {3}; a ground literal stands alone. With a single component the
  // result is false and acc stays untouched.
  unsigned clen = cl->length();
  if (clen <= 1) {
    return false;
  }
  // Variable (by its term word, so ordinary and special variables differ) to
  // the first literal position it occurs in.
  static Lib::DHMap<uint64_t, unsigned> varMasters;
  varMasters.reset();
  Lib::IntUnionFind components(static_cast<int>(clen));
  Kernel::VariableIterator vit;
  for (unsigned i = 0; i < clen; i++) {
    vit.reset((*cl)[i]);
    while (vit.hasNext()) {
      uint64_t var = vit.next().content();
      unsigned* master;
      // True means the variable is new and this literal becomes its master. Later occurrences are
      // united with that first literal only, which is enough because union is transitive.
      if (varMasters.getValuePtr(var, master)) {
        *master = i;
      } else {
        components.doUnion(static_cast<int>(*master), static_cast<int>(i));
      }
    }
  }
  components.evalComponents();
  int compCnt = components.getComponentCount();
  if (compCnt == 1) {
    return false;
  }
  env.statistics->splitClauses++;
  env.statistics->splitComponents += static_cast<unsigned>(compCnt);
  Lib::IntUnionFind::ComponentIterator roots(components);
  while (roots.hasNext()) {
    acc.push(Stack<Literal*>());
    Stack<Literal*>& comp = acc.top();
    Lib::IntUnionFind::ElementIterator elements(components, roots.next());
    while (elements.hasNext()) {
      comp.push((*cl)[static_cast<unsigned>(elements.next())]);
    }
  }
  return true;
}

// Looks for a component equal to the literals up to variable renaming. On false, name and
// component are left unset, so a caller must not read them.
bool Splitter::tryGetExistingComponentName(unsigned size, Literal* const* lits, SplitLevel& name, Clause*& component)
{
  TimeCounter tc(TimeCounterUnit::SPLITTING_COMPONENT_INDEX_USAGE);
  Lib::VirtualIterator<Clause*> variants = _componentIndex->retrieveVariants(lits, size);
  if (!variants.hasNext()) {
    return false;
  }
  component = variants.next();
  name = _componentNames.get(component);
  return true;
}

SplitLevel Splitter::tryGetComponentNameOrAddNew(unsigned size, Literal* const* lits, Clause* orig, Clause*& component)
{
  SplitLevel name;
  if (tryGetExistingComponentName(size, lits, name, component)) {
    return name;
  }
  // A ground unit takes its SAT variable from the literal map, so it and its complement share one
  // variable with opposite polarities. Any other component gets a spare variable, used positively.
  if (size == 1 && lits[0]->ground()) {
    return addGroundComponent(lits[0], orig, component);
  }
  return addNonGroundComponent(size, lits, orig, component);
}

SplitLevel Splitter::tryGetComponentNameOrAddNew(const Stack<Literal*>& lits, Clause* orig, Clause*& component)
{
  return tryGetComponentNameOrAddNew(static_cast<unsigned>(lits.size()), lits.isEmpty() ? nullptr : &lits[0], orig,
                                     component);
}

SplitLevel Splitter::addGroundComponent(Literal* lit, Clause* orig, Clause*& component)
{
  ASS(lit->ground());
  SATLiteral slit = _literalMap.toSAT(lit);
  SplitLevel name = getNameFromLiteral(slit);
  // The literal map has just created this variable. Both polarities get a slot at once, which
  // keeps the record stack at two slots per SAT variable and lets names index it directly.
  if (name >= _splitRecords.size()) {
    ASS_EQ(nameToVariable(name), nameToVariable(static_cast<SplitLevel>(_splitRecords.size())));
    _splitRecords.push(nullptr);
    _splitRecords.push(nullptr);
  }
  // A variable named before for the complement (under splitting_add_complementary
  // none) keeps its other record.
  ASS(!_splitRecords[name]);
  // In ground mode the opposite literal gets its component too, so either truth value of the
  // variable has a clause to assert. The check for an existing record keeps one built earlier from
  // being overwritten.
  if (_complementaryMode == Opt::SplittingAddComplementary::GROUND && !_splitRecords[complementName(name)]) {
    Literal* opposite = Literal::complementaryLiteral(lit);
    buildAndInsertComponentClause(complementName(name), 1, &opposite, orig);
  }
  component = buildAndInsertComponentClause(name, 1, &lit, orig);
  _branchSelector.updateVarCnt();
  _branchSelector.considerPolarityAdvice(slit);
  return name;
}

SplitLevel Splitter::addNonGroundComponent(unsigned size, Literal* const* lits, Clause* orig, Clause*& component)
{
  ASS_G(size, 0u);
  unsigned var = _literalMap.createSpareSatVar();
  // Both slots are pushed, but only the positive name gets a record below; the slot of the
  // complement stays null.
  _splitRecords.push(nullptr);
  _splitRecords.push(nullptr);
  ASS_EQ(_splitRecords.size(), 2 * _literalMap.maxSATVar());
  _branchSelector.updateVarCnt();
  _branchSelector.considerPolarityAdvice(SATLiteral(var, 1));
  SplitLevel name = variableToName(var);
  component = buildAndInsertComponentClause(name, size, lits, orig);
  return name;
}

// Creates the component clause, whose split set is just its own name, and enters it in the
// records, the variant index and the name map together, so that a later lookup finds both clause
// and name. Without orig, the input type is axiom and the age is the largest 32-bit value.
Clause* Splitter::buildAndInsertComponentClause(SplitLevel name, unsigned size, Literal* const* lits, Clause* orig)
{
  static Stack<Literal*> litStack;
  litStack.reset();
  for (unsigned i = 0; i < size; i++) {
    litStack.push(lits[i]);
  }
  Unit::InputType inputType = orig ? orig->inputType() : Unit::AXIOM;
  Clause* comp = Clause::fromStack(litStack, inputType, new Inference(Inference::SAT_SPLITTING_COMPONENT));
  comp->setAge(orig ? orig->age() : 0xFFFFFFFFu);
  SplitLevel nameArr[1] = {name};
  comp->setSplits(SplitSet::getFromArray(nameArr, 1));
  comp->setComponent(true);

  SplitRecord* rec = new SplitRecord(comp);
  ASS(!_splitRecords[name]);
  _splitRecords[name] = rec;
  // In these modes the dependents survive a retraction, so the component is registered once, here.
  // In mode ON the list is emptied by each retraction and addComponents registers the component
  // again on each activation.
  if (_deleteDeactivatedMode != Opt::SplittingDeleteDeactivated::ON) {
    comp->incRefCnt();
    rec->dependents.push(comp);
  }
  {
    TimeCounter tc(TimeCounterUnit::SPLITTING_COMPONENT_INDEX_MAINTENANCE);
    _componentIndex->insert(comp);
  }
  _componentNames.insert(comp, name);
  if (env.clausePriorities && orig) {
    unsigned priority;
    if (env.clausePriorities->find(orig, priority)) {
      env.clausePriorities->insert(comp, priority);
    }
  }
  return comp;
}

// A clause C under names a and b means "a and b imply C", so each name enters the SAT clause
// negated.
void Splitter::collectDependenceLits(const SplitSet* splits, SATLiteralStack& acc) const
{
  for (size_t i = 0; i < splits->size(); i++) {
    acc.push(getLiteralFromName((*splits)[i]).complement());
  }
}

// Builds the SAT clause saying that the assumptions of cl imply one of the literals in extra. For
// cl under {a, b} split into components c and d this is ~a | ~b | c | d; with extra empty it is ~a
// | ~b, which forbids the two assumptions together.
SATClause* Splitter::dependenceClause(Clause* cl, const SATLiteralStack& extra)
{
  static SATLiteralStack lits;
  lits.reset();
  collectDependenceLits(splitsOrEmpty(cl), lits);
  for (size_t i = 0; i < extra.size(); i++) {
    lits.push(extra[i]);
  }
  SATClause* sc = SATClause::fromStack(lits);
  sc->setInference(new FOConversionInference(cl));
  return sc;
}

void Splitter::addSatClauseToSolver(SATClause* sc, bool refutation)
{
  // The flags steer later steps: _clausesAdded makes the next onAllProcessed recompute the model,
  // while _conflictAdded postpones flushing and, with fast restart, makes doSplitting hold back
  // clauses.
  _clausesAdded = true;
  if (refutation) {
    _conflictAdded = true;
  }
  _branchSelector.addSatClauseToSolver(sc, refutation);
}

bool Splitter::doSplitting(Clause* cl)
{
  // After a conflict the current model is about to change, so the clause waits, with a reference
  // of its own, until onAllProcessed has updated the model and can tell whether its assumptions
  // still hold.
  if (_fastRestart && _conflictAdded) {
    cl->incRefCnt();
    _heldClauses.push(cl);
    return true;
  }
  static Stack<Stack<Literal*>> comps;
  comps.reset();
  if (!getComponents(cl, comps)) {
    return handleNonSplittable(cl);
  }
  static SATLiteralStack names;
  names.reset();
  // Components that are variants of each other get the same name: for p(X) | p(Y) the first round
  // creates or finds the component and the second finds it again.
  for (size_t i = 0; i < comps.size(); i++) {
    Clause* component;
    SplitLevel name = tryGetComponentNameOrAddNew(comps[i], cl, component);
    names.push(getLiteralFromName(name));
  }
  addSatClauseToSolver(dependenceClause(cl, names), false);
  env.statistics->satSplits++;
  return true;
}

// Decides whether an unsplittable clause is given a component name; name and component are set
// only when the result is true. Components are refused first, as they already stand for their own
// name.
bool Splitter::shouldAddClauseForNonSplittable(Clause* cl, SplitLevel& name, Clause*& component)
{
  if (cl->isComponent()) {
    return false;
  }
  bool groundUnit = cl->length() == 1 && (*cl)[0]->ground();
  // With congruence closure on, ground units are named whatever the nonsplittable mode says, so
  // this test must come before the one for NONE.
  if (_congruenceClosureMode != Opt::SplittingCongruenceClosure::OFF && groundUnit) {
    if (!tryGetExistingComponentName(1, cl->literals(), name, component)) {
      name = addGroundComponent((*cl)[0], cl, component);
    }
    return true;
  }
  if (_nonsplittableMode == Opt::SplittingNonsplittableComponents::NONE) {
    return false;
  }
  if (tryGetExistingComponentName(cl->length(), cl->literals(), name, component)) {
    return true;
  }
  if (_nonsplittableMode == Opt::SplittingNonsplittableComponents::KNOWN) {
    return false;
  }
  if (_nonsplittableMode == Opt::SplittingNonsplittableComponents::ALL_DEPENDENT && splitsOrEmpty(cl)->isEmpty()) {
    return false;
  }
  if (groundUnit) {
    name = addGroundComponent((*cl)[0], cl, component);
  } else {
    name = addNonGroundComponent(cl->length(), cl->literals(), cl, component);
  }
  return true;
}

bool Splitter::handleNonSplittable(Clause* cl)
{
  SplitLevel name;
  Clause* component;
  if (!shouldAddClauseForNonSplittable(cl, name, component)) {
    return false;
  }
  SplitRecord* rec = _splitRecords[name];
  ASS(rec);
  if (rec->active && component->store() == Clause::NONE) {
    // The asserted component was deleted meanwhile: it must come back.
    incReductionTimestamp(component);
    _sa->addNewClause(component);
    // removeComponents may have unregistered this component when its count fell below 0.
    // addComponents finds clauses only through the dependents, so the component is registered
    // again, but at most once, since a second entry would be counted twice.
    if (_deleteDeactivatedMode != Opt::SplittingDeleteDeactivated::ON) {
      bool registered = false;
      for (size_t i = 0; i < rec->dependents.size() && !registered; i++) {
        registered = rec->dependents[i] == component;
      }
      if (!registered) {
        component->incRefCnt();
        rec->dependents.push(component);
      }
    }
  }
  // A clause that already depends on this name would give ~name | name, a tautology, so nothing is
  // sent to the solver.
  if (splitSetContains(splitsOrEmpty(cl), name)) {
    return true;
  }
  static SATLiteralStack nameLit;
  nameLit.reset();
  nameLit.push(getLiteralFromName(name));
  addSatClauseToSolver(dependenceClause(cl, nameLit), false);
  return true;
}

// ---- Split sets ----

void Splitter::onNewClause(Clause* cl)
{
  // A null set means not yet assigned. A component, or a clause that is queued again, keeps its
  // set; assigning it anew would register it with its records a second time.
  if (!cl->splits()) {
    assignClauseSplitSet(cl, getNewClauseSplitSet(cl));
  }
  // A clause also carries the colors of the components it assumes, so their bits are joined to its
  // own. Colors still marked invalid are computed first, otherwise that mark would enter the
  // union.
  if (env.colorsInUse) {
    if (cl->color() == Kernel::COLOR_INVALID) {
      cl->computeColor();
    }
    unsigned color = cl->color();
    const SplitSet* splits = cl->splits();
    for (size_t i = 0; i < splits->size(); i++) {
      Clause* comp = getComponentClause((*splits)[i]);
      if (comp->color() == Kernel::COLOR_INVALID) {
        comp->computeColor();
      }
      color |= comp->color();
    }
    cl->updateColor(static_cast<Kernel::Color>(color));
  }
}

// A conclusion depends on whatever its clause premises depend on: premises under {2} and {2, 5}
// give {2, 5}. Formula premises and clauses without a split set add nothing, and no premises at
// all give the empty set.
const SplitSet* Splitter::getNewClauseSplitSet(Clause* cl)
{
  const SplitSet* res = SplitSet::getEmpty();
  Inference* inf = cl->inference();
  Inference::Iterator it = inf->iterator();
  while (inf->hasNext(it)) {
    Unit* premise = inf->next(it);
    if (!premise || !premise->isClause()) {
      continue;
    }
    const SplitSet* ps = static_cast<Clause*>(premise)->splits();
    if (!ps || ps->isEmpty()) {
      continue;
    }
    res = res->isEmpty() ? ps : res->getUnion(ps);
  }
  return res;
}

void Splitter::assignClauseSplitSet(Clause* cl, const SplitSet* splits)
{
  ASS(!cl->splits());
  cl->setSplits(splits);
  unsigned weight = cl->weight();
  bool someComponentAsHeavy = false;
  for (size_t i = 0; i < splits->size(); i++) {
    SplitRecord* rec = _splitRecords[(*splits)[i]];
    ASS(rec);
    cl->incRefCnt();
    rec->dependents.push(cl);
    if (rec->component->weight() >= weight) {
      someComponentAsHeavy = true;
    }
  }
  // The count decides whether the clause survives a retraction. A clause of weight 6 under
  // components of weight 3 and 8 keeps count 2 and stays registered; under weights 3 and 4 in the
  // large mode it gets 0, so the first retraction makes it -1 and removeComponents drops it.
  if (_deleteDeactivatedMode != Opt::SplittingDeleteDeactivated::ON) {
    bool keepCount = _deleteDeactivatedMode == Opt::SplittingDeleteDeactivated::OFF || someComponentAsHeavy;
    cl->setNumActiveSplits(keepCount ? static_cast<int>(splits->size()) : 0);
  }
}

bool Splitter::allSplitLevelsActive(const SplitSet* splits) const
{
  for (size_t i = 0; i < splits->size(); i++) {
    SplitRecord* rec = getRecord((*splits)[i]);
    ASS(rec);
    if (!rec->active) {
      return false;
    }
  }
  return true;
}

// ---- Model changes ----

void Splitter::incReductionTimestamp(Clause* cl)
{
  // Entries in the reduced stacks are matched by equal timestamps. Wrapping round to 0 could make
  // an old entry match again, so the run stops instead.
  cl->incReductionTimestamp();
  if (cl->getReductionTimestamp() == 0) {
    INVALID_OPERATION("Clause reduction timestamp overflow!");
  }
}

unsigned Splitter::flushThresholdAfter(unsigned generated) const
{
  // Saturating addition: with a period of 100 and generated 50 below UINT_MAX, the sum would wrap
  // to 49 and trigger a flush at once; the result is UINT_MAX instead.
  return generated > UINT_MAX - _flushPeriod ? UINT_MAX : generated + _flushPeriod;
}

void Splitter::onAllProcessed()
{
  unsigned generated = _sa->generatedClauseCount();
  bool flushing = false;
  if (_flushPeriod == 0) {
    _conflictAdded = false;
  } else if (_conflictAdded) {
    // A conflict counts as progress, so the next flush moves a full period away from now.
    _flushThreshold = flushThresholdAfter(generated);
    _conflictAdded = false;
  } else if (generated >= _flushThreshold && !_clausesAdded) {
    flushing = true;
    // Uses the period before it grows: with period 100, quotient 1.5 and 250 clauses generated,
    // the next threshold is 350 and the period then becomes 150.
    _flushThreshold = flushThresholdAfter(generated);
    // The period grows by the quotient up to the largest unsigned; a quotient
    // of 0 or below ends the flushes.
    _flushPeriod = Lib::Int::truncatedWithin<unsigned>(Lib::Int::scaled(_flushPeriod, _flushQuotient));
  }
  if (!_clausesAdded && !flushing) {
    return;
  }
  _clausesAdded = false;

  static SplitLevelStack toAdd;
  static SplitLevelStack toRemove;
  toAdd.reset();
  toRemove.reset();
  _branchSelector.recomputeModel(toAdd, toRemove, flushing);

  TimeCounter tc(TimeCounterUnit::SPLITTING_MODEL_UPDATE);
  // Retraction must come before assertion. Take a clause under {2, 4} with only 2 active, so count
  // 1, when the model swaps 2 for 4. Removing first gives 0 and then 1, and the clause stays out;
  // adding first would reach 2 and queue it although 2 no longer holds.
  if (!toRemove.isEmpty()) {
    removeComponents(toRemove);
  }
  if (!toAdd.isEmpty()) {
    addComponents(toAdd);
  }
  while (!_heldClauses.isEmpty()) {
    Clause* cl = _heldClauses.pop();
    // Checked after the records reflect the new model. The loop takes its own reference in
    // addNewClause before the one taken in doSplitting is released.
    if (allSplitLevelsActive(splitsOrEmpty(cl))) {
      _sa->addNewClause(cl);
    }
    cl->decRefCnt();
  }
}

void Splitter::addComponents(const SplitLevelStack& toAdd)
{
  for (size_t i = toAdd.size(); i > 0; i--) {
    SplitRecord* rec = _splitRecords[toAdd[i - 1]];
    ASS(rec);
    rec->active = true;
    if (_deleteDeactivatedMode == Opt::SplittingDeleteDeactivated::ON) {
      rec->component->incRefCnt();
      rec->dependents.push(rec->component);
      _sa->addNewClause(rec->component);
    } else {
      for (size_t j = rec->dependents.size(); j > 0; j--) {
        Clause* cl = rec->dependents[j - 1];
        cl->incNumActiveSplits();
        // The clause returns only when the last of its names becomes active: under {2, 5},
        // activating 2 raises the count to 1 and activating 5 to 2, which queues it once.
        if (cl->getNumActiveSplits() == static_cast<int>(splitsOrEmpty(cl)->size())) {
          _sa->addNewClause(cl);
        }
      }
    }
  }
}

// Works in two passes: the first takes out the clauses that depend on the retracted names, the
// second restores clauses that had been reduced with their help.
void Splitter::removeComponents(const SplitLevelStack& toRemove)
{
  if (toRemove.isEmpty()) {
    return;
  }
  static SplitLevelStack names;
  names.reset();
  for (size_t i = 0; i < toRemove.size(); i++) {
    names.push(toRemove[i]);
  }
  // Sorting brings duplicates together so that each name is handled once; a repeated name would
  // lower the counts of its dependents twice. {7, 3, 7} becomes {3, 7, 7} and then {3, 7}.
  Lib::sort<Lib::DefaultComparator>(&names[0], &names[0] + names.size());
  size_t kept = 1;
  for (size_t i = 1; i < names.size(); i++) {
    if (names[i] != names[kept - 1]) {
      names[kept++] = names[i];
    }
  }
  while (names.size() > kept) {
    names.pop();
  }

  for (size_t n = 0; n < names.size(); n++) {
    SplitRecord* rec = _splitRecords[names[n]];
    ASS(rec);
    Kernel::RCClauseStack& deps = rec->dependents;
    // Runs downwards because a dropped clause is overwritten by the top entry, which at that point
    // has already been visited.
    for (size_t j = deps.size(); j > 0; j--) {
      Clause* cl = deps[j - 1];
      if (cl->store() != Clause::NONE) {
        _sa->removeActiveOrPassiveClause(cl);
      }
      // Makes pending reduced entries of this clause stale, so the second pass cannot restore a
      // clause whose own assumption has just been retracted.
      incReductionTimestamp(cl);
      cl->decNumActiveSplits();
      if (cl->getNumActiveSplits() < 0) {
        deps[j - 1] = deps.top();
        deps.pop();
        cl->decRefCnt();
      }
    }
    if (_deleteDeactivatedMode == Opt::SplittingDeleteDeactivated::ON) {
      while (!deps.isEmpty()) {
        deps.pop()->decRefCnt();
      }
    }
  }

  // Starts only after the dependents of all names are processed. If a clause under {2} was reduced
  // with help from 5 and both go, the first pass has changed its timestamp, so its entry under 5
  // no longer matches and it stays out.
  for (size_t n = 0; n < names.size(); n++) {
    SplitRecord* rec = _splitRecords[names[n]];
    while (!rec->reduced.isEmpty()) {
      SplitRecord::ReducedEntry entry = rec->reduced.pop();
      Clause* cl = entry.clause;
      if (cl->getReductionTimestamp() == entry.timestamp) {
        // Reduced only with the help of clauses that depended on this name.
        incReductionTimestamp(cl);
        _sa->addNewClause(cl);
      }
      cl->decRefCnt();
    }
    rec->active = false;
  }
}

// Records which names the reduction of cl relies on beyond those of cl itself. If cl under {2} is
// deleted by a premise under {2, 5}, the difference is {5}: cl goes into the record of 5 and
// returns if 5 is retracted while 2 holds.
void Splitter::onClauseReduction(Clause* cl, Lib::VirtualIterator<Clause*> premises, Clause* replacement)
{
  // Under large and off a reduction within cl's own split set keeps cl away
  // for good; that is right only while what it rests on comes back with
  // those names: a clause that depends on no name, or one still registered
  // with a positive count. A clause whose count is 0 or below (under large
  // one heavier than all its components) is gone after a retraction.
  bool keepCounts = _deleteDeactivatedMode != Opt::SplittingDeleteDeactivated::ON;
  bool check = keepCounts && cl->getNumActiveSplits() > 0;
  auto comesBack = [](const Clause* c) { return splitsOrEmpty(c)->isEmpty() || c->getNumActiveSplits() > 0; };
  const SplitSet* unionSet = SplitSet::getEmpty();
  bool anyPremise = false;
  bool premisesComeBack = !check || !replacement || comesBack(replacement);
  while (premises.hasNext()) {
    Clause* premise = premises.next();
    if (!premise) {
      continue;
    }
    anyPremise = true;
    if (check && premisesComeBack) {
      premisesComeBack = comesBack(premise);
    }
    // Without a replacement the split sets of the premises must be joined in full. With one, its
    // own split set is used below, so the loop serves only the comes-back check and stops once
    // that is settled.
    if (!replacement) {
      unionSet = unionSet->getUnion(splitsOrEmpty(premise));
    } else if (!check || !premisesComeBack) {
      break;
    }
  }
  // A reduction without premises relies on no other clause, so no retraction can undo it.
  if (!anyPremise) {
    return;
  }
  if (replacement) {
    unionSet = splitsOrEmpty(replacement);
  }
  const SplitSet* own = splitsOrEmpty(cl);
  const SplitSet* diff = unionSet->subtract(own);
  if (diff->isEmpty()) {
    // The reduction holds wherever cl holds: cl need not come back, as long
    // as what it rests on does. Otherwise cl stays registered and comes back
    // with its names (a component so reduced would else be lost for good).
    if (keepCounts && premisesComeBack) {
      // With count 0 the next retraction of one of its names takes it to -1, and removeComponents
      // unregisters it.
      cl->setNumActiveSplits(0);
    }
    return;
  }
  // Comes before the entries are made: older entries go stale, and all the new ones share one
  // timestamp. Whichever name is retracted first restores the clause and increments again, so the
  // others cannot queue it a second time.
  incReductionTimestamp(cl);
  for (size_t i = 0; i < diff->size(); i++) {
    SplitRecord* rec = _splitRecords[(*diff)[i]];
    ASS(rec);
    rec->addReduced(cl);
  }
}

// False means the empty clause rests on no assumption and is a real refutation. Under {2, 5} it
// only shows that the two names cannot hold together, which is passed to the solver as a conflict.
bool Splitter::handleEmptyClause(Clause* cl)
{
  ASS(cl->isEmpty());
  if (splitsOrEmpty(cl)->isEmpty()) {
    return false;
  }
  static SATLiteralStack none;
  addSatClauseToSolver(dependenceClause(cl, none), true);
  env.statistics->satSplitRefutations++;
  return true;
}

// Turns each clause into a formula that no longer needs its split set: C under components A and B
// becomes C | ~A | ~B. The result comes out in the reverse order of the input.
Lib::List<Unit*>* Splitter::explicateAssertionsForSaturatedClauseSet(Lib::List<Unit*>* units)
{
  Lib::DHSet<Clause*> handled;
  Lib::DHMap<Clause*, Formula*> negatedComponents;
  Lib::List<Unit*>* res = nullptr;
  for (Lib::List<Unit*>* it = units; it; it = it->tail()) {
    ASS(it->head()->isClause());
    Clause* cl = static_cast<Clause*>(it->head());
    // The list can name a clause repeatedly, since the generating index has one entry per selected
    // literal.
    if (!handled.insert(cl)) {
      continue;
    }
    Formula* f = Formula::fromClause(cl);
    const SplitSet* splits = splitsOrEmpty(cl);
    if (!splits->isEmpty()) {
      FormulaList* disjuncts = nullptr;
      for (size_t i = 0; i < splits->size(); i++) {
        Clause* comp = getComponentClause((*splits)[i]);
        Formula** neg;
        // True on the first use of a component; its negated formula is then built once and shared
        // by the disjunctions of all clauses that depend on it.
        if (negatedComponents.getValuePtr(comp, neg)) {
          *neg = new Kernel::NegatedFormula(Formula::fromClause(comp));
        }
        disjuncts = FormulaList::push(*neg, disjuncts);
      }
      disjuncts = FormulaList::push(f, disjuncts);
      f = Kernel::JunctionFormula::generalJunction(Kernel::OR, disjuncts);
    }
    // The clause already belongs to the negated goal, so its formula must not be labelled as a
    // conjecture still to be proved.
    Unit::InputType type = cl->inputType() == Unit::CONJECTURE ? Unit::NEGATED_CONJECTURE : cl->inputType();
    res = Lib::List<Unit*>::push(new FormulaUnit(f, new Kernel::Inference1(Inference::FORMULIFY, cl), type), res);
  }
  return res;
}

} // namespace Saturation
