// Kernel/Problem.cpp
//
// The problem's unit list, its cached facts and the records of eliminated
// symbols. A rescan replaces the property and rederives every cached answer
// from it; addUnits on a problem whose property is valid scans only the added
// units into the existing property.
#include "Kernel/Problem.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Unit.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/Stack.hpp"
#include "Lib/TimeCounter.hpp"
#include "Shell/Property.hpp"
#include "Shell/Statistics.hpp"

namespace Kernel {

using namespace Lib;

namespace {

/** The units of a list, each taken as a clause. */
class ClauseListIterator : public IteratorCore<Clause*> {
public:
  explicit ClauseListIterator(const List<Unit*>* units) : _cur(units) {}
  bool hasNext() override { return _cur != nullptr; }
  Clause* next() override
  {
    // The cast below rests on this check, so a list that still holds a formula unit must not be
    // walked with this iterator.
    ASS_REP(_cur->head()->isClause(), _cur->head()->toString());
    Clause* res = static_cast<Clause*>(_cur->head());
    _cur = _cur->tail();
    return res;
  }

private:
  const List<Unit*>* _cur;
};

/** Restores the execution phase when a scan ends, also by an exception. */
class PhaseGuard {
public:
  // Saves the phase before overwriting it, so a scan requested in the middle of another phase
  // returns to that phase.
  PhaseGuard() : _saved(env.statistics->phase) { env.statistics->phase = Shell::Statistics::PROPERTY_SCANNING; }
  ~PhaseGuard() { env.statistics->phase = _saved; }
  PhaseGuard(const PhaseGuard&) = delete;
  PhaseGuard& operator=(const PhaseGuard&) = delete;

private:
  Shell::Statistics::ExecutionPhase _saved;
};

} // namespace

void Problem::initValues()
{
  _hadIncompleteTransformation = false;
  _leftOutBooleanDomainAxiom = false;
  // True means no more than "not ruled out", so a problem that has not been scanned has to start
  // with these flags set.
  _mayHaveEquality = true;
  _mayHaveFormulas = true;
  _mayHaveFunctionDefinitions = true;
  _mayHaveInequalityResolvableWithDeletion = true;
  _hasFormulas = UNDETERMINED;
  _hasEquality = UNDETERMINED;
  _hasInterpretedOperations = UNDETERMINED;
  _hasFOOL = UNDETERMINED;
  _hasInterpretedEquality = UNDETERMINED;
  _propertyValid = false;
  _property = nullptr;
}

Problem::Problem(UnitList* units)
  : _units(nullptr)
{
  // Must run before addUnits, which reads _propertyValid to choose between extending a property
  // and dropping the cache.
  initValues();
  addUnits(units);
}

Problem::Problem(VirtualIterator<Clause*> clauses, bool copy)
  : _units(nullptr)
{
  initValues();
  UnitList* units = nullptr;
  while (clauses.hasNext()) {
    Clause* c = clauses.next();
    if (copy) {
      c = Clause::fromClause(c);
    }
    // Pushing at the front reverses the order: clauses a, b, c end up as c, b, a.
    units = UnitList::push(c, units);
  }
  addUnits(units);
}

Problem::~Problem()
{
  delete _property;
}

Problem* Problem::copy(bool copyClauses)
{
  Problem* res = new Problem();
  copyInto(*res, copyClauses);
  return res;
}

void Problem::copyInto(Problem& target, bool copyClauses)
{
  // Builds fresh list cells in the same order. addUnits relinks the tail of the list it is given,
  // so passing on this problem's own cells would tie the two lists together.
  Lib::ListBuilder<Unit*> newUnits;
  for (UnitList* l = _units; l; l = l->tail()) {
    Unit* u = l->head();
    if (copyClauses && u->isClause()) {
      u = Clause::fromClause(static_cast<Clause*>(u));
    }
    newUnits.push(u);
  }
  target.addUnits(newUnits.list());
  if (_hadIncompleteTransformation) {
    target.reportIncompleteTransformation();
  }
  if (_leftOutBooleanDomainAxiom) {
    target.reportBooleanDomainAxiomLeftOut();
  }
  // Done after addUnits: a property installed earlier would be valid there, and the units it
  // already counts would be added to it again. The target gets its own copy because each problem
  // deletes its property in its destructor.
  if (_propertyValid) {
    delete target._property;
    target._property = _property->copyUnregistered();
    target._propertyValid = true;
    target.readDetailsFromProperty();
  }
}

void Problem::addUnits(UnitList* newUnits)
{
  UnitList* lastNew = nullptr;
  for (UnitList* l = newUnits; l; l = l->tail()) {
    if (l->head()->isClause()) {
      // Each problem takes its own reference, so a clause shared through copyInto without copying
      // is counted once more for the target.
      l->head()->incRefCnt();
    }
    lastNew = l;
  }
  // Splices the caller's cells in without copying them: new units a, b in front of c, d give a, b,
  // c, d. An empty list leaves _units as it was.
  if (lastNew) {
    lastNew->setTail(_units);
    _units = newUnits;
  }

  if (_propertyValid) {
    TimeCounter tc(TimeCounterUnit::PROPERTY_EVALUATION);
    // Scan only the added units: cut the list after them for the walk.
    if (lastNew) {
      UnitList* rest = lastNew->tail();
      lastNew->setTail(nullptr);
      try {
        _property->add(newUnits);
      } catch (...) {
        // The old units hang on this link alone, so it is restored before the exception leaves;
        // otherwise they would drop out of the problem.
        lastNew->setTail(rest);
        throw;
      }
      lastNew->setTail(rest);
    } else {
      _property->add(nullptr);
    }
    readDetailsFromProperty();
  } else {
    // A cached no may be wrong once units are added, so without a property to extend, all answers
    // go back to unknown.
    invalidateEverything();
  }
}

VirtualIterator<Clause*> Problem::clauseIterator() const
{
  return VirtualIterator<Clause*>(new ClauseListIterator(_units));
}

void Problem::collectPredicates(Stack<unsigned>& acc) const
{
  for (UnitList* l = _units; l; l = l->tail()) {
    l->head()->collectPredicates(acc);
  }
}

void Problem::assertValid()
{
  // Walks the units; checks can be added to the loop when debugging.
  for (UnitList* l = _units; l; l = l->tail()) {
  }
}

// The problem keeps ownership. A later refreshProperty deletes this object, so callers should ask
// again rather than hold the pointer across changes to the units.
Shell::Property* Problem::getProperty() const
{
  if (!_propertyValid) {
    refreshProperty();
  }
  return _property;
}

void Problem::refreshProperty() const
{
  TimeCounter tc(TimeCounterUnit::PROPERTY_EVALUATION);
  PhaseGuard phase;
  delete _property;
  // Cleared so that a scan that throws leaves no dangling pointer for the destructor or the next
  // refresh to delete again.
  _property = nullptr;
  _propertyValid = true;
  try {
    _property = Shell::Property::scan(_units);
  } catch (...) {
    // Without a property nothing can be believed about the units.
    _propertyValid = false;
    throw;
  }
  readDetailsFromProperty();
}

void Problem::readDetailsFromProperty() const
{
  Shell::Property* p = _property;
  _hasFormulas = (p->goalFormulas() || p->axiomFormulas()) ? YES : NO;
  _hasEquality = p->equalityAtoms() ? YES : NO;
  _hasInterpretedOperations = p->hasInterpretedOperations() ? YES : NO;
  _hasFOOL = p->hasFOOL() ? YES : NO;
  _hasInterpretedEquality = p->hasInterpretedEquality() ? YES : NO;
  // After a scan the may-have flags are exact, no longer cautious guesses, and can turn false.
  _mayHaveEquality = _hasEquality == YES;
  _mayHaveFormulas = _hasFormulas == YES;
  _mayHaveFunctionDefinitions = p->hasProp(Shell::Property::HAS_FUNCTION_DEFINITIONS);
  _mayHaveInequalityResolvableWithDeletion = p->hasProp(Shell::Property::HAS_INEQUALITY_RESOLVABLE_WITH_DELETION);
}

int Problem::maxFunArity() const
{
  return getProperty()->maxFunArity();
}

// The parameter is a reference to the cached member itself, so the rescan updates it and the
// return reads the new value. Passed by value it would still be UNDETERMINED, and the result would
// be false.
bool Problem::answer(const ThreeValued& answer) const
{
  if (answer == UNDETERMINED) {
    refreshProperty();
  }
  return answer == YES;
}

bool Problem::hasFormulas() const
{
  // A cleared may-have flag answers no without a scan. A known answer is also used as it stands,
  // even while the property is out of date.
  return _mayHaveFormulas && answer(_hasFormulas);
}

bool Problem::hasEquality() const
{
  return _mayHaveEquality && answer(_hasEquality);
}

bool Problem::hasInterpretedOperations() const
{
  return answer(_hasInterpretedOperations);
}

bool Problem::hasFOOL() const
{
  return answer(_hasFOOL);
}

bool Problem::hasInterpretedEquality() const
{
  return answer(_hasInterpretedEquality);
}

void Problem::addEliminatedFunction(unsigned func, Literal* definition)
{
  // insert fails for a symbol already present, so the order gets one entry per recorded
  // definition. Recording function 5 twice keeps the first definition and a single {5, true}.
  if (_eliminatedFunctions.insert(func, definition)) {
    _eliminationOrder.push({func, true});
  }
}

void Problem::addEliminatedPredicate(unsigned pred, Unit* definition)
{
  if (_eliminatedPredicates.insert(pred, definition)) {
    // Functions and predicates are numbered separately, so the false flag tells predicate 5 from
    // function 5 in the shared stack.
    _eliminationOrder.push({pred, false});
  }
}

void Problem::addTrivialPredicate(unsigned pred, bool value)
{
  // As with the definitions above, a value already recorded for the predicate stays.
  _trivialPredicates.insert(pred, value);
}

void Problem::addBDDVarMeaning(unsigned var, std::pair<Literal*, Clause*> meaning)
{
  _bddVarMeanings.insert(var, meaning);
}

} // namespace Kernel
