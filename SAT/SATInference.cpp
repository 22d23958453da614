// SAT/SATInference.cpp
//
// Copying and release of the inference records of SAT clauses, the walks from
// a SAT clause to its first-order premises, and the inference of a clause
// derived by a SAT refutation.
#include "SAT/SATInference.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Unit.hpp"

#include "SAT/MinisatInterfacing.hpp"

namespace SAT {

PropInference::~PropInference()
{
  while (_premises) {
    SATClauseList::pop(_premises);
  }
}

FOConversionInference::FOConversionInference(Kernel::Unit* origin) : _origin(origin)
{
  _origin->incRefCnt();
}

FOConversionInference::FOConversionInference(Kernel::Clause* origin) : _origin(origin)
{
  _origin->incRefCnt();
}

FOConversionInference::~FOConversionInference()
{
  _origin->decRefCnt();
}

SATInference* SATInference::copy(const SATInference* inf)
{
  switch (inf->getType()) {
  case PROP_INF: {
    SATClauseList* src = static_cast<const PropInference*>(inf)->premises();
    Lib::ListBuilder<SATClause*> res;
    for (; src; src = src->tail()) {
      res.push(src->head());
    }
    return new PropInference(res.list());
  }
  case FO_CONVERSION:
    return new FOConversionInference(static_cast<const FOConversionInference*>(inf)->origin());
  case ASSUMPTION:
    return new AssumptionInference();
  }
  ASSERTION_VIOLATION;
  return nullptr;
}

namespace {
struct AcceptAll {
  bool operator()(SATClause*) const { return true; }
};
} // namespace

void SATInference::collectPropAxioms(SATClause* clause, SATClauseStack& result)
{
  walkLeaves(clause, AcceptAll(), [&result](SATClause* c) { result.push(c); });
  Lib::makeUnique(result);
}

void SATInference::collectFOPremises(SATClause* clause, Lib::Stack<Kernel::Unit*>& result)
{
  collectFilteredFOPremises(clause, result, AcceptAll());
}

Lib::Stack<Kernel::Unit*>& SATInference::foPremiseScratch()
{
  static Lib::Stack<Kernel::Unit*> units;
  return units;
}

Lib::List<Kernel::Unit*>* SATInference::listFromStack(const Lib::Stack<Kernel::Unit*>& units)
{
  Lib::List<Kernel::Unit*>* res = nullptr;
  for (size_t i = units.size(); i > 0; i--) {
    res = Lib::List<Kernel::Unit*>::push(units[i - 1], res);
  }
  return res;
}

Lib::List<Kernel::Unit*>* SATInference::getFOPremises(SATClause* clause)
{
  Lib::Stack<Kernel::Unit*>& units = foPremiseScratch();
  units.reset();
  collectFOPremises(clause, units);
  return listFromStack(units);
}

InferenceFromSatRefutation::InferenceFromSatRefutation(Rule rule, UnitList* premises, SATClauseList* satPremises,
                                                       const SATLiteralStack& usedAssumptions)
    : InferenceMany(rule, premises), _minimized(false), _satPremises(satPremises), _usedAssumptions(usedAssumptions)
{
}

void InferenceFromSatRefutation::minimizePremises()
{
  if (_minimized) {
    return;
  }
  Lib::TimeCounter tc(Lib::TimeCounterUnit::SAT_PROOF_MINIMIZATION);
  SATClauseList* minimized = MinisatInterfacing::minimizePremiseList(_satPremises, _usedAssumptions);
  // A temporary root over the shrunk list, so that one walk collects the units.
  SATClause* root = new (0) SATClause(0, true);
  root->setInference(new PropInference(minimized));
  Lib::Stack<Kernel::Unit*>& units = SATInference::foPremiseScratch();
  units.reset();
  SATInference::collectFOPremises(root, units);
  UnitList* fresh = SATInference::listFromStack(units);
  // Take the new references before the old ones go, so that a unit in both
  // lists is never freed in between.
  for (UnitList* it = fresh; it; it = it->tail()) {
    it->head()->incRefCnt();
  }
  for (UnitList* it = _premises; it; it = it->tail()) {
    it->head()->decRefCnt();
  }
  UnitList::destroy(_premises);
  _premises = fresh;
  root->destroy();
  _minimized = true;
}

} // namespace SAT
