// Shell/SineUtils.cpp
//
// Symbol ids, generality counts and the two SInE selectors. Formulas are walked
// with an explicit work stack and the selection itself is a breadth-first walk
// over a queue with a null marker at the end of each level, so neither deep
// formulas nor long trigger chains use the call stack.
//
// Conversions of the float tolerance to integers are spelled out: the products
// can exceed every integer range, and the results outside it are fixed here
// rather than left to the machine's conversion.
#include "Shell/SineUtils.hpp"

#include <cmath>

#include "Lib/Assertion.hpp"
#include "Lib/Deque.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/PersistentIterator.hpp"
#include "Lib/Set.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Shell {

using namespace Lib;
using namespace Kernel;

typedef SineSymbolExtractor::SymId SymId;

// ---------------------------------------------------------------------------
// Symbol ids

SymId SineSymbolExtractor::getSymIdBound()
{
  unsigned preds = env.signature->predicateCount();
  unsigned funs = env.signature->functionCount();
  unsigned predBound = 2 * preds - 1;
  unsigned funBound = 2 * funs;
  return predBound > funBound ? predBound : funBound;
}

void SineSymbolExtractor::decodeSymId(SymId id, bool& isPredicate, unsigned& number)
{
  isPredicate = (id & 1) == 0;
  number = id >> 1;
}

bool SineSymbolExtractor::validSymId(SymId id)
{
  if (id & 1) {
    return (id >> 1) < env.signature->functionCount();
  }
  return (id >> 1) < env.signature->predicateCount();
}

void SineSymbolExtractor::addSymIds(Literal* lit, Stack<SymId>& ids) const
{
  ids.push(2 * lit->functor());
  // A literal that is not shared may hold special terms, whose parts the
  // subterm walk does not know; it contributes its predicate only.
  if (!lit->shared()) {
    return;
  }
  NonVariableIterator nvi(lit);
  while (nvi.hasNext()) {
    ids.push(2 * nvi.next().term()->functor() + 1);
  }
}

void SineSymbolExtractor::extractFormulaSymbols(Formula* f, Stack<SymId>& ids)
{
  Stack<Formula*> toDo(8);
  toDo.push(f);
  while (!toDo.isEmpty()) {
    Formula* sf = toDo.pop();
    switch (sf->connective()) {
    case LITERAL:
      addSymIds(sf->literal(), ids);
      break;
    case AND:
    case OR:
      for (List<Formula*>* fs = sf->args(); fs; fs = fs->tail()) {
        toDo.push(fs->head());
      }
      break;
    case IMP:
    case IFF:
    case XOR:
      toDo.push(sf->left());
      toDo.push(sf->right());
      break;
    case NOT:
      toDo.push(sf->uarg());
      break;
    case FORALL:
    case EXISTS:
      toDo.push(sf->qarg());
      break;
    case BOOL_TERM: {
      // Normally removed by FOOL elimination before selection. An ordinary
      // boolean term contributes its function symbols as a shared literal
      // argument would; special terms and variables contribute nothing.
      TermList t = sf->getBooleanTerm();
      if (t.isTerm() && t.term()->shared()) {
        NonVariableIterator nvi(t.term(), true);
        while (nvi.hasNext()) {
          ids.push(2 * nvi.next().term()->functor() + 1);
        }
      }
      break;
    }
    case TRUE:
    case FALSE:
      break;
    }
  }
}

SineSymbolExtractor::SymIdIterator SineSymbolExtractor::extractSymIds(Unit* u)
{
  static Stack<SymId> itms;
  itms.reset();

  if (u->isClause()) {
    Clause* cl = static_cast<Clause*>(u);
    unsigned len = cl->length();
    for (unsigned i = 0; i < len; i++) {
      addSymIds((*cl)[i], itms);
    }
  } else {
    extractFormulaSymbols(static_cast<FormulaUnit*>(u)->formula(), itms);
  }
  if (itms.isEmpty()) {
    return SymIdIterator::getEmpty();
  }
  // Read from the top, so each id is placed by its last occurrence.
  return getUniquePersistentIterator(Stack<SymId>::Iterator(itms));
}

// ---------------------------------------------------------------------------
// Generality

void SineBase::initGeneralityFunction(UnitList* units)
{
  unsigned bound = SineSymbolExtractor::getSymIdBound();
  generality.ensure(bound);
  for (unsigned i = 0; i < bound; i++) {
    generality[i] = 0;
  }
  for (UnitList* us = units; us; us = us->tail()) {
    SineSymbolExtractor::SymIdIterator sit = symbolExtractor.extractSymIds(us->head());
    while (sit.hasNext()) {
      generality[sit.next()]++;
    }
  }
}

// ---------------------------------------------------------------------------
// SineSelector

#if TOLMARA_ASSERTIONS
namespace {

/** Whether @b selected holds only units of @b input, none twice. */
bool selectedFrom(List<Unit*>* selected, const DHSet<Unit*>& input)
{
  DHSet<Unit*> seen;
  for (List<Unit*>* us = selected; us; us = us->tail()) {
    if (!input.find(us->head()) || !seen.insert(us->head())) {
      return false;
    }
  }
  return true;
}

} // namespace
#endif

SineSelector::SineSelector(const Options& opt)
  : includedMode(opt.sineSelection() == Options::SineSelection::INCLUDED),
    strictTolerance(false),
    generalityThreshold(opt.sineGeneralityThreshold()),
    tolerance(opt.sineTolerance()),
    maxDepth(opt.sineDepth())
{
  if (opt.sineSelection() == Options::SineSelection::PRIORITY) {
    // A map left by an earlier selection is replaced, not leaked.
    DHMap<Unit*, unsigned>* old = env.clausePriorities;
    env.clausePriorities = new DHMap<Unit*, unsigned>();
    delete old;
  }
  init();
}

SineSelector::SineSelector(bool includedMode, float tolerance, unsigned maxDepth, unsigned generalityThreshold)
  : includedMode(includedMode),
    strictTolerance(false),
    generalityThreshold(generalityThreshold),
    tolerance(tolerance),
    maxDepth(maxDepth)
{
  init();
}

SineSelector::~SineSelector()
{
  // The lists of symbols that were never reached are still held here.
  size_t n = triggers.size();
  for (size_t i = 0; i < n; i++) {
    UnitList::destroy(triggers[i]);
    triggers[i] = nullptr;
  }
}

void SineSelector::init()
{
  strictTolerance = tolerance == 1.0f;
}

unsigned SineSelector::triggerLimit(unsigned leastGenerality, float tolerance)
{
  if (tolerance == -1.0f) {
    return 4294967295u;
  }
  float product = static_cast<float>(leastGenerality) * tolerance;
  // Also taken by a NaN product.
  if (!(product < 2147483648.0f)) {
    return 2147483648u;
  }
  // A negative product (a negative tolerance other than -1) is no bound above
  // the threshold at all.
  if (!(product > 0.0f)) {
    return 0;
  }
  return static_cast<unsigned>(product);
}

void SineSelector::updateDefRelation(Unit* u)
{
  SineSymbolExtractor::SymIdIterator sit = symbolExtractor.extractSymIds(u);
  if (!sit.hasNext()) {
    if (env.clausePriorities) {
      env.clausePriorities->insert(u, 1);
    }
    symbolFreeUnits.push(u);
    return;
  }

  static Stack<SymId> equalGenerality;
  equalGenerality.reset();

  SymId leastGenSym = sit.next();
  unsigned leastGenVal = generality[leastGenSym];
  if (leastGenVal <= generalityThreshold) {
    triggers[leastGenSym] = UnitList::push(u, triggers[leastGenSym]);
  }
  while (sit.hasNext()) {
    SymId sym = sit.next();
    unsigned val = generality[sym];
    if (val <= generalityThreshold) {
      triggers[sym] = UnitList::push(u, triggers[sym]);
    }
    if (val < leastGenVal) {
      leastGenSym = sym;
      leastGenVal = val;
      equalGenerality.reset();
    } else if (val == leastGenVal) {
      equalGenerality.push(sym);
    }
  }

  if (strictTolerance) {
    if (leastGenVal > generalityThreshold) {
      triggers[leastGenSym] = UnitList::push(u, triggers[leastGenSym]);
      while (!equalGenerality.isEmpty()) {
        SymId sym = equalGenerality.pop();
        triggers[sym] = UnitList::push(u, triggers[sym]);
      }
    }
    return;
  }

  unsigned limit = triggerLimit(leastGenVal, tolerance);
  if (limit <= generalityThreshold) {
    return;
  }
  SineSymbolExtractor::SymIdIterator sit2 = symbolExtractor.extractSymIds(u);
  while (sit2.hasNext()) {
    SymId sym = sit2.next();
    unsigned val = generality[sym];
    if (val > generalityThreshold && val <= limit) {
      triggers[sym] = UnitList::push(u, triggers[sym]);
    }
  }
}

void SineSelector::perform(UnitList*& units)
{
  TimeCounter tc(TimeCounterUnit::SINE_SELECTION);

  initGeneralityFunction(units);

  unsigned bound = SineSymbolExtractor::getSymIdBound();
  for (size_t i = 0; i < triggers.size(); i++) {
    UnitList::destroy(triggers[i]);
    triggers[i] = nullptr;
  }
  triggers.ensure(bound);
  for (unsigned i = 0; i < bound; i++) {
    triggers[i] = nullptr;
  }

  Set<Unit*> selected;
  Stack<Unit*> selectedStack;
  Deque<Unit*> newlySelected;

  for (UnitList* us = units; us; us = us->tail()) {
    Unit* u = us->head();
    bool candidate = includedMode ? u->included() : u->inputType() == Unit::AXIOM;
    if (candidate) {
      updateDefRelation(u);
      continue;
    }
    selected.insert(u);
    selectedStack.push(u);
    newlySelected.pushBack(u);
    if (env.clausePriorities) {
      env.clausePriorities->insert(u, 1);
    }
  }

  // A null entry ends a level.
  newlySelected.pushBack(nullptr);
  unsigned depth = 0;

  while (!newlySelected.isEmpty()) {
    Unit* u = newlySelected.popFront();
    if (!u) {
      depth++;
      if (maxDepth != 0 && depth == maxDepth) {
        break;
      }
      env.maxClausePriority++;
      if (!newlySelected.isEmpty()) {
        newlySelected.pushBack(nullptr);
      }
      continue;
    }
    SineSymbolExtractor::SymIdIterator sit = symbolExtractor.extractSymIds(u);
    while (sit.hasNext()) {
      SymId sym = sit.next();
      UnitList* triggered = triggers[sym];
      for (UnitList* ts = triggered; ts; ts = ts->tail()) {
        Unit* w = ts->head();
        if (selected.contains(w)) {
          continue;
        }
        selected.insert(w);
        selectedStack.push(w);
        newlySelected.pushBack(w);
        if (env.clausePriorities) {
          env.clausePriorities->insert(w, static_cast<unsigned>(env.maxClausePriority));
        }
      }
      // Each symbol's list is followed at most once.
      UnitList::destroy(triggered);
      triggers[sym] = nullptr;
    }
  }

  env.statistics->sineIterations = depth;
  env.statistics->selectedBySine = static_cast<unsigned>(selectedStack.size() + symbolFreeUnits.size());

#if TOLMARA_ASSERTIONS
  DHSet<Unit*> input;
  for (UnitList* us = units; us; us = us->tail()) {
    input.insert(us->head());
  }
#endif
  UnitList::destroy(units);
  UnitList* res = nullptr;
  for (size_t i = symbolFreeUnits.size(); i > 0; i--) {
    res = UnitList::push(symbolFreeUnits[i - 1], res);
  }
  for (size_t i = selectedStack.size(); i > 0; i--) {
    res = UnitList::push(selectedStack[i - 1], res);
  }
  units = res;
  ASS(selectedFrom(units, input));
}

void SineSelector::perform(Problem& prb)
{
  perform(prb.units());
  prb.invalidateByRemoval();
}

// ---------------------------------------------------------------------------
// SineTheorySelector

SineTheorySelector::SineTheorySelector(const Options& opt)
  : generalityThreshold(opt.sineGeneralityThreshold()),
    options(opt)
{
}

SineTheorySelector::~SineTheorySelector()
{
  size_t n = triggers.size();
  for (size_t i = 0; i < n; i++) {
    TriggerList::destroy(triggers[i]);
    triggers[i] = nullptr;
  }
}

uint16_t SineTheorySelector::toleranceInTenths(float tolerance)
{
  // -1 stands for no bound, as it does for SineSelector.
  if (tolerance == -1.0f) {
    return 65535;
  }
  float tenths = std::ceil(10.0f * tolerance);
  if (!(tenths > 0.0f)) {
    return 0;
  }
  if (!(tenths < 65535.0f)) {
    return 65535;
  }
  return static_cast<uint16_t>(tenths);
}

void SineTheorySelector::updateDefRelation(Unit* u)
{
  static Stack<SymId> symIds;
  symIds.reset();

  SineSymbolExtractor::SymIdIterator sit = symbolExtractor.extractSymIds(u);
  while (sit.hasNext()) {
    symIds.push(sit.next());
  }
  if (symIds.isEmpty()) {
    if (env.clausePriorities && !env.clausePriorities->find(u)) {
      env.clausePriorities->insert(u, 1);
    }
    symbolFreeUnits.push(u);
    return;
  }

  unsigned leastGen = generality[symIds[0]];
  for (size_t i = 1; i < symIds.size(); i++) {
    unsigned g = generality[symIds[i]];
    if (g < leastGen) {
      leastGen = g;
    }
  }
  // In 64 bits, so that no count can wrap the limit or the ratio.
  uint64_t limit = 5 * static_cast<uint64_t>(leastGen);

  for (size_t i = symIds.size(); i > 0; i--) {
    SymId s = symIds[i - 1];
    unsigned g = generality[s];
    TriggerEntry entry;
    entry.unit = u;
    if (g <= generalityThreshold) {
      entry.toleranceTenths = 10;
    } else if (g > limit) {
      continue;
    } else if (leastGen == 0) {
      // Only a unit whose symbols were not counted; g is 0 as well.
      entry.toleranceTenths = 10;
    } else {
      // g <= 5 * leastGen, so the ratio is at most 50.
      entry.toleranceTenths = static_cast<uint16_t>((10 * static_cast<uint64_t>(g)) / leastGen);
    }
    triggers[s] = TriggerList::push(entry, triggers[s]);
  }
}

void SineTheorySelector::initSelectionStructure(UnitList* units)
{
  TimeCounter tc(TimeCounterUnit::SINE_SELECTION);

  initGeneralityFunction(units);

  unsigned bound = SineSymbolExtractor::getSymIdBound();
  for (size_t i = 0; i < triggers.size(); i++) {
    TriggerList::destroy(triggers[i]);
    triggers[i] = nullptr;
  }
  triggers.ensure(bound);
  for (unsigned i = 0; i < bound; i++) {
    triggers[i] = nullptr;
  }

  for (UnitList* us = units; us; us = us->tail()) {
    updateDefRelation(us->head());
  }
}

namespace {

/** Resizes @b arr to @b n keeping the first elements; the new slots hold @b fill. */
template<typename T>
void growKeeping(DArray<T>& arr, size_t n, T fill)
{
  size_t oldSize = arr.size();
  if (n > arr.capacity()) {
    // DArray::ensure gives up the old contents when it reallocates.
    Stack<T> saved(oldSize);
    for (size_t i = 0; i < oldSize; i++) {
      saved.push(arr[i]);
    }
    arr.ensure(n);
    for (size_t i = 0; i < oldSize; i++) {
      arr[i] = saved[i];
    }
  } else {
    arr.ensure(n);
  }
  for (size_t i = oldSize; i < n; i++) {
    arr[i] = fill;
  }
}

} // namespace

void SineTheorySelector::handlePossibleSignatureChange()
{
  size_t bound = SineSymbolExtractor::getSymIdBound();
  if (bound <= triggers.size()) {
    return;
  }
  growKeeping<unsigned>(generality, bound, 0);
  growKeeping<TriggerList*>(triggers, bound, nullptr);
}

void SineTheorySelector::perform(UnitList*& units)
{
  TimeCounter tc(TimeCounterUnit::SINE_SELECTION);

  handlePossibleSignatureChange();

  for (UnitList* us = units; us; us = us->tail()) {
    SineSymbolExtractor::SymIdIterator sit = symbolExtractor.extractSymIds(us->head());
    while (sit.hasNext()) {
      generality[sit.next()]++;
    }
  }

  bool included = options.sineSelection() == Options::SineSelection::INCLUDED;
  uint16_t tenths = toleranceInTenths(options.sineTolerance());
  unsigned maxDepth = options.sineDepth();

  Set<Unit*> selected;
  Deque<Unit*> newlySelected;
  UnitList* res = nullptr;

  for (UnitList* us = units; us; us = us->tail()) {
    Unit* u = us->head();
    bool candidate = included ? u->included() : u->inputType() == Unit::AXIOM;
    if (candidate) {
      updateDefRelation(u);
      continue;
    }
    selected.insert(u);
    newlySelected.pushBack(u);
    res = UnitList::push(u, res);
  }

  newlySelected.pushBack(nullptr);
  unsigned depth = 0;
  Set<SymId> followed;

  while (!newlySelected.isEmpty()) {
    Unit* u = newlySelected.popFront();
    if (!u) {
      depth++;
      if (maxDepth != 0 && depth == maxDepth) {
        break;
      }
      if (!newlySelected.isEmpty()) {
        newlySelected.pushBack(nullptr);
      }
      continue;
    }
    SineSymbolExtractor::SymIdIterator sit = symbolExtractor.extractSymIds(u);
    while (sit.hasNext()) {
      SymId sym = sit.next();
      if (followed.contains(sym)) {
        continue;
      }
      followed.insert(sym);
      // The lists are kept for later selections.
      for (TriggerList* ts = triggers[sym]; ts; ts = ts->tail()) {
        const TriggerEntry& entry = ts->head();
        if (entry.toleranceTenths > tenths || selected.contains(entry.unit)) {
          continue;
        }
        selected.insert(entry.unit);
        res = UnitList::push(entry.unit, res);
        newlySelected.pushBack(entry.unit);
      }
    }
  }

  env.statistics->sineIterations = depth;
  env.statistics->selectedBySine = static_cast<unsigned>(selected.size()) + static_cast<unsigned>(symbolFreeUnits.size());

  UnitList::destroy(units);
  for (size_t i = symbolFreeUnits.size(); i > 0; i--) {
    res = UnitList::push(symbolFreeUnits[i - 1], res);
  }
  units = res;
}

} // namespace Shell
