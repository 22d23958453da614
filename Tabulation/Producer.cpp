// Tabulation/Producer.cpp
//
// Lemmas and rules of the tabulation loop: taking lemmas, unit-resulting
// resolution over the selected literals, the deferred additions and removals
// of the safe point, and the subsumption steps between lemmas and rules
// (subsumption resolution by lemmas, forward and backward rule subsumption).
#include "Tabulation/Producer.hpp"

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Inference.hpp"
#include "Kernel/MLMatcher.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/MatchingUtils.hpp"

#include "Shell/Options.hpp"

#include "Tabulation/TabulationAlgorithm.hpp"

namespace Tabulation {

using namespace Lib;
using namespace Kernel;
using Indexing::ClauseSResQueryResult;
using Indexing::LiteralSubstitutionTree;
using Indexing::SLQueryResult;
using Indexing::SLQueryResultIterator;

// Members are built in the order the header declares them, so the indexes whose addresses
// _backwardSubsumption and _urr take exist before those two. _parent comes last; until then only
// the parameter may be used, not getOptions().
Producer::Producer(TabulationAlgorithm& parent)
    : _lemmaContainer(parent.getOptions()),
      _lemmaIndex(new LiteralSubstitutionTree()),
      _activeUnitIndex(new LiteralSubstitutionTree()),
      _activeNonUnitIndex(new LiteralSubstitutionTree(), true),
      _activeLiteralIndex(new LiteralSubstitutionTree()),
      _backwardSubsumption(false, &_activeLiteralIndex),
      _urr(true, &_activeUnitIndex, &_activeNonUnitIndex),
      _parent(parent)
{
  _lemmaIndex.attachContainer(&_lemmaContainer);
  // These indexes follow _activeContainer through its events. _producedLiteralIndex is attached to
  // nothing, so performRuleAddition and performRuleRemoval must keep it in step by hand.
  _activeUnitIndex.attachContainer(&_activeContainer);
  _activeNonUnitIndex.attachContainer(&_activeContainer);
  _ruleSubsumptionIndex.attachContainer(&_activeContainer);
  _activeLiteralIndex.attachContainer(&_activeContainer);
  const Shell::Options& opt = parent.getOptions();
  _lemmaContainer.setAgeWeightRatio(opt.tabulationLemmaAwrLeft(), opt.tabulationLemmaAwrRight());
}

Producer::~Producer() {}

const Shell::Options& Producer::getOptions() const
{
  return _parent.getOptions();
}

void Producer::addRule(Clause* rule)
{
  _rulesToAdd.pushBack(rule);
}

void Producer::newLemma(Clause* lemma)
{
  _newLemmas.pushBack(lemma);
}

// With a lemma p(X) known, p(a) counts as subsumed. Lemmas still queued in _newLemmas are not
// consulted.
bool Producer::subsumedByLemma(Literal* lit)
{
  return _lemmaIndex.getGeneralizations(lit, false, false).hasNext() ||
         _activeUnitIndex.getGeneralizations(lit, false, false).hasNext();
}

void Producer::performURR(Clause* cl)
{
  Inferences::ClauseIterator concs = _urr.generateClauses(cl);
  while (concs.hasNext()) {
    Clause* c = concs.next();
    if (c->isEmpty()) {
      throw MainLoop::RefutationFoundException(c);
    }
    // A rule keeps at most one unselected literal, so every conclusion is a unit.
    ASS_EQ(c->length(), 1u);
    // Two equal conclusions can both pass this test while they sit in the queue; onLemma repeats
    // it when a lemma is taken.
    if (subsumedByLemma((*c)[0])) {
      c->destroyIfUnnecessary();
      continue;
    }
    // onLemma asserts that a lemma has its one literal selected.
    c->setSelected(1);
    c->notifyLiteralReorder();
    _newLemmas.pushBack(c);
  }
}

void Producer::onLemma(Clause* lemma)
{
  ASS_EQ(lemma->length(), 1u);
  ASS_EQ(lemma->numSelected(), 1u);
  Literal* lit = (*lemma)[0];
  if (subsumedByLemma(lit)) {
    return;
  }
  _lemmaContainer.add(lemma);

  // Rules that could only produce instances of the new lemma.
  SLQueryResultIterator rules = _producedLiteralIndex.getInstances(lit, false, false);
  // Once p(X) is a lemma, a rule whose unselected literal is p(a) has nothing new to yield.
  // removeRule only schedules, so the index does not change under this iterator.
  while (rules.hasNext()) {
    removeRule(rules.next().clause);
  }
  SLQueryResultIterator lemmas = _activeUnitIndex.getInstances(lit, false, false);
  while (lemmas.hasNext()) {
    removeLemma(lemmas.next().clause);
  }
  if (getOptions().tabulationBwRuleSubsumptionResolutionByLemmas()) {
    doBackwardLemmaSubsumptionResolution(lemma);
  }
}

void Producer::processLemma()
{
  Clause* lemma = _lemmaContainer.popSelected();
  // Active first, so that a rule may take this lemma for several of its
  // conditions: otherwise such a conclusion is never drawn.
  _activeContainer.add(lemma);
  performURR(lemma);
}

void Producer::removeLemma(Clause* lemma)
{
  // The insertion succeeds only the first time, so a clause found redundant in several ways is
  // scheduled once. For a rule, a second removal would give back a reference that was never taken.
  if (_removedClauses.insert(lemma)) {
    _lemmasToRemove.push(lemma);
  }
}

void Producer::removeRule(Clause* rule)
{
  if (_removedClauses.insert(rule)) {
    _rulesToRemove.push(rule);
  }
}

// Removals come first, so that queued rules are not resolved with or compared to clauses already
// found redundant. Removals scheduled by the later steps wait for the next call.
void Producer::onSafePoint()
{
  while (!_rulesToRemove.isEmpty()) {
    performRuleRemoval(_rulesToRemove.pop());
  }
  while (!_lemmasToRemove.isEmpty()) {
    Clause* lemma = _lemmasToRemove.pop();
    if (!_lemmaContainer.remove(lemma)) {
      _activeContainer.remove(lemma);
    }
  }
  // The set must not outlive the removals: a freed clause's address may be reused, and a stale
  // entry would make removeRule or removeLemma ignore the new clause.
  if (_removedClauses.size() != 0) {
    _removedClauses.reset();
  }

  // Lemmas queued while these are handed over wait for the next safe point.
  _newLemmas.pushBack(nullptr);
  for (;;) {
    Clause* lemma = _newLemmas.popFront();
    if (!lemma) {
      break;
    }
    _parent.addLemma(lemma);
  }

  while (!_rulesToAdd.isEmpty()) {
    performRuleAddition(_rulesToAdd.popFront());
  }
}

void Producer::performRuleAddition(Clause* rule)
{
  if (isRuleForwardSubsumed(rule)) {
    return;
  }
  Literal* produced = nullptr;
  // A fully selected rule, or one with several unselected literals, leaves this null and never
  // enters _producedLiteralIndex.
  if (rule->numSelected() + 1 == rule->length()) {
    produced = (*rule)[rule->length() - 1];
    if (subsumedByLemma(produced)) {
      return;
    }
  }
  if (getOptions().tabulationFwRuleSubsumptionResolutionByLemmas()) {
    // Shortening drops selected literals only and carries the others over in order, so produced is
    // still the last literal of the new rule.
    rule = doForwardLemmaSubsumptionResolution(rule);
    if (!rule) {
      return;
    }
  }
  // This runs before the rule joins the active set, so the rule cannot be found as its own victim.
  performRuleBackwardSubsumption(rule);
  // This reference is held for as long as the rule is active; performRuleRemoval gives it back.
  rule->incRefCnt();
  performURR(rule);
  _activeContainer.add(rule);
  if (produced) {
    _producedLiteralIndex.insert(produced, rule);
  }
}

void Producer::performRuleRemoval(Clause* rule)
{
  _activeContainer.remove(rule);
  // This must be the same test as in performRuleAddition. It reads the rule's literals, so it has
  // to come before the reference is released.
  if (rule->numSelected() + 1 == rule->length()) {
    _producedLiteralIndex.remove((*rule)[rule->length() - 1], rule);
  }
  // Frees the rule when nothing else refers to it.
  rule->decRefCnt();
}

// ---- subsumption between lemmas and rules ----

Clause* Producer::performLemmaSubsumptionResolution(Clause* clause, Clause* lemma)
{
  ASS_EQ(lemma->length(), 1u);
  Literal* lemmaLit = (*lemma)[0];
  unsigned n = clause->length();
  unsigned s = clause->numSelected();

  // The stack is shared by all calls, hence the reset.
  static Stack<Literal*> lits;
  lits.reset();
  for (unsigned i = 0; i < s; i++) {
    Literal* l = (*clause)[i];
    // Each literal is matched on its own, so a lemma p(X) removes both ~p(a) and ~p(b) in one
    // step.
    if (!MatchingUtils::match(lemmaLit, l, true)) {
      lits.push(l);
    }
  }
  for (unsigned i = s; i < n; i++) {
    lits.push((*clause)[i]);
  }

  Inference* inf = new Inference2(Inference::SUBSUMPTION_RESOLUTION, clause, lemma);
  Unit::InputType inpType = Unit::getInputType(clause->inputType(), lemma->inputType());
  Clause* res = Clause::fromStack(lits, inpType, inf);
  res->setAge(clause->age());

  unsigned m = res->length();
  if (m == 0) {
    throw MainLoop::RefutationFoundException(res);
  }
  if (m == 1) {
    res->setSelected(1);
    res->notifyLiteralReorder();
    _newLemmas.pushBack(res);
    return nullptr;
  }
  // The n - s unselected literals all remain at the end. For ~p(a) | ~q(b) | r(a) with two
  // selected and the lemma p(X), m is 2 and 2 - (3 - 2) = 1 literal stays selected.
  res->setSelected(m - (n - s));
  res->notifyLiteralReorder();
  return res;
}

Clause* Producer::doForwardLemmaSubsumptionResolution(Clause* rule)
{
  unsigned i = 0;
  unsigned s = rule->numSelected();
  while (i < s) {
    Literal* l = (*rule)[i];
    SLQueryResultIterator res = _lemmaIndex.getGeneralizations(l, true, false);
    if (!res.hasNext()) {
      res = _activeUnitIndex.getGeneralizations(l, true, false);
    }
    if (!res.hasNext()) {
      i++;
      continue;
    }
    Clause* lemma = res.next().clause;
    rule = performLemmaSubsumptionResolution(rule, lemma);
    if (!rule) {
      return nullptr;
    }
    // The literal at i is gone and the next one has moved into its place, so i stays put. Earlier
    // literals had no matching lemma and need no second look.
    s = rule->numSelected();
  }
  return rule;
}

void Producer::doBackwardLemmaSubsumptionResolution(Clause* lemma)
{
  SLQueryResultIterator rules = _activeNonUnitIndex.getInstances((*lemma)[0], true, false);
  while (rules.hasNext()) {
    Clause* rule = rules.next().clause;
    Clause* shortened = performLemmaSubsumptionResolution(rule, lemma);
    // The old rule goes even when nothing was returned, since the unit queued as a lemma then
    // replaces it.
    removeRule(rule);
    if (shortened) {
      _rulesToAdd.pushBack(shortened);
    }
  }
}

// Selected literals may only map to selected ones, and an unselected last literal only to the
// clause's last. So ~p(X) | q(X) yielding q(X) does not subsume ~p(a) | q(a) | r(a) yielding r(a),
// though it does as a plain clause.
bool Producer::isRuleSubsumedBy(Clause* clause, Clause* candidate)
{
  unsigned n = clause->length();
  unsigned s = clause->numSelected();
  unsigned cn = candidate->length();
  unsigned cs = candidate->numSelected();
  // With every literal of the clause selected, the plain subsumption the caller has established
  // suffices, provided the candidate has no unselected literal either.
  if (s == n) {
    return cs == cn;
  }

  static DArray<List<Literal*>*> alts;
  // The array is kept between calls, so its first cn entries are cleared before use.
  alts.ensure(cn);
  for (unsigned i = 0; i < cn; i++) {
    alts[i] = nullptr;
  }
  bool result = true;
  if (cs != cn) {
    if (MatchingUtils::match((*candidate)[cn - 1], (*clause)[n - 1], false)) {
      alts[cn - 1] = List<Literal*>::push((*clause)[n - 1], alts[cn - 1]);
    } else {
      result = false;
    }
  }
  for (unsigned i = 0; result && i < cs; i++) {
    Literal* base = (*candidate)[i];
    for (unsigned j = 0; j < s; j++) {
      if (MatchingUtils::match(base, (*clause)[j], false)) {
        alts[i] = List<Literal*>::push((*clause)[j], alts[i]);
      }
    }
    if (!alts[i]) {
      result = false;
    }
  }
  if (result) {
    // Every position without alternatives (between the selected literals and
    // the last of a candidate with several unselected ones) fails the match.
    try {
      result = MLMatcher::canBeMatched(candidate->literals(), cn, clause, alts.array(), nullptr, true);
    } catch (...) {
      // The static array does not free the lists it points to, so they are released before the
      // exception passes on.
      for (unsigned i = 0; i < cn; i++) {
        List<Literal*>::destroy(alts[i]);
      }
      throw;
    }
  }
  for (unsigned i = 0; i < cn; i++) {
    List<Literal*>::destroy(alts[i]);
    alts[i] = nullptr;
  }
  return result;
}

bool Producer::isRuleForwardSubsumed(Clause* rule)
{
  TimeCounter tc(TimeCounterUnit::FORWARD_SUBSUMPTION);
  VirtualIterator<ClauseSResQueryResult> cands = _ruleSubsumptionIndex.getSubsumingOrSResolvingClauses(rule, false);
  while (cands.hasNext()) {
    // A candidate may subsume the rule as a plain clause and still fail as a rule, so the search
    // goes on to the next one.
    if (isRuleSubsumedBy(rule, cands.next().clause)) {
      return true;
    }
  }
  return false;
}

void Producer::performRuleBackwardSubsumption(Clause* rule)
{
  VirtualIterator<Inferences::BwSimplificationRecord> recs;
  _backwardSubsumption.perform(rule, recs);
  while (recs.hasNext()) {
    Clause* victim = recs.next().toRemove;
    // The roles are reversed from the forward test: the active clause is the one to be subsumed,
    // and the new rule is the candidate.
    if (isRuleSubsumedBy(victim, rule)) {
      removeRule(victim);
    }
  }
}

} // namespace Tabulation
