// Tabulation/TabulationContainers.cpp
//
// The theory index, the goal-literal store and the goal producer. The goal
// producer holds a reference on every rest of a goal it stores: instance goals
// made from it refer to it as their premise and would otherwise free it with
// themselves while it still waits for lemmas.
#include "Tabulation/TabulationContainers.hpp"

#include "Lib/Stack.hpp"

#include "Kernel/Inference.hpp"

#include "Tabulation/TabulationAlgorithm.hpp"

namespace Tabulation {

using namespace Lib;
using namespace Kernel;
using Indexing::SLQueryResult;
using Indexing::SLQueryResultIterator;

// ---- GIContainer ----

GIContainer::GIContainer() : _index(new Indexing::GeneratingLiteralIndex(new Indexing::LiteralSubstitutionTree()))
{
  _index->attachContainer(this);
}

GIContainer::~GIContainer()
{
  delete _index;
}

void GIContainer::add(Clause* c)
{
  clauseAddedEvent.fire(c);
}

// ---- GoalLiteralContainer ----

void GoalLiteralContainer::add(Literal* lit)
{
  _index.insert(lit, nullptr);
}

bool GoalLiteralContainer::isSubsumed(Literal* lit)
{
  return _index.getGeneralizations(lit, false, false).hasNext();
}

// ---- GoalProducer ----

GoalProducer::GoalProducer(TabulationAlgorithm& parent) : _parent(parent) {}

Clause* GoalProducer::makeInstance(Clause* cl, Indexing::ResultSubstitution& subst, bool result)
{
  static Stack<Literal*> lits;
  lits.reset();
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    lits.push(result ? subst.applyToResult((*cl)[i]) : subst.applyToQuery((*cl)[i]));
  }
  Inference* inf = new Inference1(Inference::INSTANCE_GENERATION, cl);
  Clause* res = Clause::fromStack(lits, cl->inputType(), inf);
  res->setAge(cl->age());
  return TabulationAlgorithm::removeDuplicateLiterals(res);
}

void GoalProducer::addRule(Clause* rule, Literal* trigger)
{
  if (_lemmas.getGeneralizations(trigger, false, false).hasNext()) {
    // A known lemma solves the goal literal for all its instances.
    _parent.addGoal(rule);
    return;
  }
  SLQueryResultIterator unifs = _lemmas.getUnifications(trigger, false, true);
  while (unifs.hasNext()) {
    SLQueryResult res = unifs.next();
    _parent.addGoal(makeInstance(rule, *res.substitution, false));
  }
  rule->incRefCnt();
  _rules.insert(trigger, rule);
}

void GoalProducer::onLemma(Clause* lemma)
{
  ASS_EQ(lemma->length(), 1u);
  Literal* lit = (*lemma)[0];

  typedef std::pair<Literal*, Clause*> Entry;
  static Stack<Entry> toRemove;
  toRemove.reset();
  {
    SLQueryResultIterator insts = _rules.getInstances(lit, false, false);
    while (insts.hasNext()) {
      SLQueryResult res = insts.next();
      _parent.addGoal(res.clause);
      toRemove.push(Entry(res.literal, res.clause));
    }
  }
  while (!toRemove.isEmpty()) {
    Entry e = toRemove.pop();
    _rules.remove(e.first, e.second);
    // The goal container keeps the clause alive now.
    e.second->decRefCnt();
  }

  static Stack<Literal*> lits;
  SLQueryResultIterator unifs = _rules.getUnifications(lit, false, true);
  while (unifs.hasNext()) {
    SLQueryResult res = unifs.next();
    Clause* rule = res.clause;
    lits.reset();
    unsigned len = rule->length();
    for (unsigned i = 0; i < len; i++) {
      lits.push(res.substitution->applyToResult((*rule)[i]));
    }
    Clause* inst = Clause::fromStack(lits, rule->inputType(), new Inference1(Inference::INSTANCE_GENERATION, rule));
    inst->setAge(rule->age());
    _parent.addGoal(TabulationAlgorithm::removeDuplicateLiterals(inst));
  }

  _lemmas.insert(lit, lemma);
}

} // namespace Tabulation
