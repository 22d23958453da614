// Tabulation/TabulationAlgorithm.cpp
//
// The tabulation loop: reading the input into theory, goals, lemmas and rules,
// the goal step (choice of the goal literal, its resolution against the
// theory, the goal-producing rule of the rest) and the alternation of goal and
// lemma steps with a safe point of the producer after each.
//
// Goals only steer the search: every lemma and every rule is an input clause,
// an instance of one, or derived from such by unit-resulting resolution and
// subsumption resolution, so a refutation never rests on a goal.
#include "Tabulation/TabulationAlgorithm.hpp"

#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Term.hpp"

#include "Indexing/LiteralIndex.hpp"

#include "Inferences/DuplicateLiteralRemovalISE.hpp"
#include "Inferences/InferenceEngine.hpp"
#include "Inferences/TautologyDeletionISE.hpp"

#include "Shell/EqResWithDeletion.hpp"
#include "Shell/Options.hpp"
#include "Shell/Refutation.hpp"
#include "Shell/Statistics.hpp"

namespace Tabulation {

using namespace Lib;
using namespace Kernel;
using Indexing::SLQueryResult;
using Indexing::SLQueryResultIterator;

namespace {

/** A clause the loop made, marking a goal: conjecture, without premises. */
Clause* newGoalClause(const Stack<Literal*>& lits, unsigned age)
{
  Clause* res = Clause::fromStack(lits, Unit::CONJECTURE, new Inference(Inference::NEGATED_CONJECTURE));
  res->setAge(age);
  return res;
}

/** Writes the derivation of a clause whose literal was not found once, and goes on. */
void reportMissingLiteral(Clause* cl)
{
  std::cout << "Literal expected once in the clause " << cl->toString() << "\n";
  Shell::Refutation(cl, true).output(std::cout);
}

} // namespace

// The goal producer merely stores the reference to this object, which is still under construction
// here.
TabulationAlgorithm::TabulationAlgorithm(Problem& prb, const Shell::Options& opt)
    : MainLoop(prb, opt), _goalContainer(opt), _simplifier(nullptr), _goalProducer(*this), _producer(*this),
      _refutation(nullptr), _instantiateProducingRules(opt.tabulationInstantiateProducingRules())
{
  _simplifier = MainLoop::createISE(prb, opt);
  _goalContainer.setAgeWeightRatio(opt.tabulationGoalAwrLeft(), opt.tabulationGoalAwrRight());
}

TabulationAlgorithm::~TabulationAlgorithm()
{
  delete _simplifier;
}

Clause* TabulationAlgorithm::removeDuplicateLiterals(Clause* cl)
{
  static Inferences::DuplicateLiteralRemovalISE dupLitRemover;
  // Literals equal after an instantiation are merged, so the length of the result may be smaller
  // than that of the clause passed in. Callers that go by the length must read it afterwards.
  return dupLitRemover.simplify(cl);
}

bool TabulationAlgorithm::isSimpleTautology(Clause* cl)
{
  static Inferences::TautologyDeletionISE tautDeletion(false);
  // The engine answers null for a clause it would delete, and that answer is the whole test. The
  // clause itself is left to the caller.
  return tautDeletion.simplify(cl) == nullptr;
}

Clause* TabulationAlgorithm::simplifyInputClause(Clause* cl)
{
  static Shell::EqResWithDeletion erwd;
  // Equality resolution with deletion runs first, so the simplifier sees its result: X != a | p(X)
  // reaches it as p(a).
  cl = erwd.apply(cl);
  return _simplifier->simplify(cl);
}

void TabulationAlgorithm::init()
{
  VirtualIterator<Clause*> it = _prb.clauseIterator();
  while (it.hasNext()) {
    Clause* cl = simplifyInputClause(it.next());
    if (!cl) {
      continue;
    }
    // An empty clause among the input ends the reading at once. The remaining clauses are not
    // loaded, and runImpl reports the refutation before its first step.
    if (MainLoop::isRefutation(cl)) {
      _refutation = cl;
      return;
    }
    cl->incRefCnt();
    // The selected count has to be set before the clause enters the theory container, because
    // adding it fires the event that indexes its selected literals. With all of them selected, a
    // goal literal can meet any literal of the clause.
    cl->setSelected(cl->length());
    cl->notifyLiteralReorder();
    _theoryContainer.add(cl);
    // A non-axiom clause plays three parts: theory clause, first goal, and either lemma (unit) or
    // rule. The rule is made without a produced literal, so lemmas resolving all its literals give
    // a refutation.
    if (cl->inputType() != Unit::AXIOM) {
      if (cl->length() == 1) {
        addLemma(cl);
      } else {
        addProducingRule(cl, nullptr, nullptr, false);
      }
      addGoal(cl);
    }
  }
}

void TabulationAlgorithm::runImpl()
{
  if (_refutation) {
    throw MainLoopFinishedException(MainLoopResult(Shell::Statistics::REFUTATION, _refutation));
  }
  int goalShare = _opt.tabulationGoalLemmaRatioLeft();
  int lemmaShare = _opt.tabulationGoalLemmaRatioRight();
  int balance = 0;
  for (;;) {
    // With no lemma waiting and no goal queued, neither kind of step could create new work. The
    // answer is UNKNOWN because an exhausted search does not show satisfiability here.
    if (!_producer.hasWaitingLemmas() && _goalContainer.isEmpty()) {
      throw MainLoopFinishedException(MainLoopResult(Shell::Statistics::UNKNOWN));
    }
    // The balance interleaves the steps by the two shares. With goal share 1 and lemma share 3, a
    // goal step lifts it from 0 to 3, three lemma steps bring it back to 0, and the next goal
    // follows. A step whose queue is empty still moves the balance, so the other side gets its
    // turn.
    if (balance <= 0) {
      balance += lemmaShare;
      if (!_goalContainer.isEmpty()) {
        processGoal(_goalContainer.popSelected());
      }
    } else {
      balance -= goalShare;
      if (_producer.hasWaitingLemmas()) {
        _producer.processLemma();
      }
    }
    _producer.onSafePoint();
    env.checkTimeSometime<20>();
  }
}

void TabulationAlgorithm::addGoal(Clause* goal)
{
  goal->setStore(Clause::PASSIVE);
  _goalContainer.add(goal);
}

void TabulationAlgorithm::addLemma(Clause* lemma)
{
  ASS_EQ(lemma->length(), 1u);
  // A unit without a selected literal is copied before its count is set, which leaves the original
  // clause unchanged. Input units arrive with their literal selected and pass through as they are.
  if (lemma->numSelected() == 0) {
    lemma = Clause::fromClause(lemma);
    lemma->setSelected(1);
    lemma->notifyLiteralReorder();
  }
  lemma->incRefCnt();
  _producer.onLemma(lemma);
  _goalProducer.onLemma(lemma);
}

void TabulationAlgorithm::processGoal(Clause* goal)
{
  selectGoalLiteral(goal);
  Literal* lit = (*goal)[0];
  if (goal->length() > 1) {
    // The rest is registered even if the goal literal turns out to be subsumed below, since it
    // still has to wait for solutions of this goal. It also happens before the literal joins
    // _goalLiterals: in p(X) | p(a) the rest p(a) is not dropped merely because p(X) is being
    // processed now.
    addGoalProducingRule(goal);
  }
  if (_goalLiterals.isSubsumed(lit)) {
    // The more general goal literal brings the solutions of this one.
    goal->setStore(Clause::NONE);
    return;
  }
  _goalLiterals.add(lit);

  // The search asks for complementary literals with substitutions. The theory index is filled in
  // init alone, so the steps inside the loop do not change it while it is being iterated.
  SLQueryResultIterator unifs = _theoryContainer.getIndex()->getUnifications(lit, true, true);
  while (unifs.hasNext()) {
    SLQueryResult res = unifs.next();
    Clause* cl = res.clause;
    // Resolving with a unit leaves no rest to become a goal; the unit itself solves the goal
    // literal and goes on as a lemma.
    if (cl->length() == 1) {
      addLemma(cl);
      continue;
    }
    Clause* newGoal = generateGoal(cl, res.literal, goal->age(), res.substitution.ptr(), true);
    addGoal(newGoal);
    addProducingRule(cl, res.literal, res.substitution.ptr(), true);
  }
  goal->setStore(Clause::NONE);
}

void TabulationAlgorithm::selectGoalLiteral(Clause*& goal)
{
  unsigned len = goal->length();
  ASS_G(len, 0u);
  unsigned pos = 0;
  if (len > 1) {
    bool found = false;
    for (unsigned i = 0; i < len; i++) {
      // A literal covered by an earlier goal literal is preferred, because processGoal then stops
      // before the theory resolution.
      if (_goalLiterals.isSubsumed((*goal)[i])) {
        pos = i;
        found = true;
        break;
      }
    }
    if (!found) {
      Indexing::LiteralIndex* index = _theoryContainer.getIndex();
      uint64_t best = index->getUnificationCount((*goal)[0], true);
      for (unsigned i = 1; i < len; i++) {
        uint64_t cnt = index->getUnificationCount((*goal)[i], true);
        // Otherwise the literal with the fewest theory partners wins, which keeps the branching
        // low. The strict comparison leaves ties to the earlier position: counts 5, 2, 2 choose
        // position 1.
        if (cnt < best) {
          best = cnt;
          pos = i;
        }
      }
    }
  }
  if (goal->numSelected() == 1 && pos == 0) {
    return;
  }
  // The reordering is done on a copy because the goal may be an input clause that is also in the
  // theory container and perhaps a rule, with its own literal order and selection.
  Clause* copy = Clause::fromClause(goal);
  if (pos != 0) {
    std::swap((*copy)[0], (*copy)[pos]);
    copy->notifyLiteralReorder();
  }
  copy->setSelected(1);
  copy->notifyLiteralReorder();
  // The copy refers to the goal; the goal goes with the copy.
  goal->setStore(Clause::NONE);
  goal = copy;
}

Clause* TabulationAlgorithm::generateGoal(Clause* cl, Literal* resolved, unsigned parentAge,
                                          Indexing::ResultSubstitution* subst, bool result)
{
  static Stack<Literal*> lits;
  lits.reset();
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    Literal* l = (*cl)[i];
    // Literals are compared by pointer, so the resolved one must be the very literal stored in the
    // clause, before the substitution is applied.
    if (l == resolved) {
      continue;
    }
    if (subst) {
      l = result ? subst->applyToResult(l) : subst->applyToQuery(l);
    }
    lits.push(l);
  }
  if (lits.size() + 1 != len) {
    reportMissingLiteral(cl);
  }
  // The new goal is one step older than the older parent: ages 2 and 5 give 6.
  unsigned age = (cl->age() > parentAge ? cl->age() : parentAge) + 1;
  return removeDuplicateLiterals(newGoalClause(lits, age));
}

void TabulationAlgorithm::addProducingRule(Clause* cl, Literal* resolved, Indexing::ResultSubstitution* subst,
                                           bool result)
{
  if (subst && _instantiateProducingRules) {
    cl = removeDuplicateLiterals(GoalProducer::makeInstance(cl, *subst, result));
    // The instance holds the instantiated literal, so the produced literal must be mapped the same
    // way for the pointer comparisons below to find it.
    if (resolved) {
      resolved = result ? subst->applyToResult(resolved) : subst->applyToQuery(resolved);
    }
  }
  // Without instantiation the rule does not depend on the substitution, so clause and literal
  // identify it, and meeting the same pair through another goal adds nothing.
  if (!_addedProducingRules.insert(std::make_pair(cl, resolved))) {
    return;
  }
  if (isSimpleTautology(cl)) {
    cl->destroyIfUnnecessary();
    return;
  }
  unsigned n = cl->length();
  // Instantiation can merge literals: p(X) | p(a) with X bound to a shrinks to p(a), which needs
  // no premises and is a lemma.
  if (resolved && n == 1) {
    addLemma(cl);
    return;
  }
  Clause* rule;
  // A rule has its produced literal last and unselected, and the literals to be resolved away
  // selected before it. A clause already in that shape is used directly; others are copied, so
  // theory clauses keep their order and full selection.
  if ((resolved && cl->numSelected() + 1 == n && (*cl)[n - 1] == resolved) ||
      (!resolved && cl->numSelected() == n)) {
    rule = cl;
  } else {
    static Stack<Literal*> lits;
    lits.reset();
    for (unsigned i = 0; i < n; i++) {
      lits.push((*cl)[i]);
    }
    rule = Clause::fromStack(lits, Unit::HYPOTHESIS, new Inference1(Inference::LITERAL_REORDERING, cl));
    rule->setAge(cl->age());
    if (resolved) {
      unsigned pos = n;
      for (unsigned i = 0; i < n; i++) {
        if ((*rule)[i] == resolved) {
          pos = i;
          break;
        }
      }
      ASS_L(pos, n);
      if (pos == n) {
        // Not expected: without its produced literal the rule can only refute.
        rule->setSelected(n);
      } else {
        // For three literals with the produced one at position 0, positions 0 and 2 are swapped
        // and the first two are selected.
        if (pos != n - 1) {
          std::swap((*rule)[pos], (*rule)[n - 1]);
          rule->notifyLiteralReorder();
        }
        rule->setSelected(n - 1);
      }
    } else {
      rule->setSelected(n);
    }
    rule->notifyLiteralReorder();
  }
  rule->incRefCnt();
  _producer.addRule(rule);
}

void TabulationAlgorithm::addGoalProducingRule(Clause* goal)
{
  ASS_G(goal->length(), 1u);
  Literal* lit = (*goal)[0];
  // A goal literal is solved by a lemma of opposite sign. For the goal p(X) | q(X) the rest q(X)
  // waits under ~p(X), and the lemma ~p(a) yields the new goal q(a).
  Literal* trigger = Literal::complementaryLiteral(lit);

  static Stack<Literal*> lits;
  lits.reset();
  unsigned len = goal->length();
  for (unsigned i = 0; i < len; i++) {
    if ((*goal)[i] != lit) {
      lits.push((*goal)[i]);
    }
  }
  if (lits.size() + 1 != len) {
    reportMissingLiteral(goal);
  }
  Clause* rest = removeDuplicateLiterals(newGoalClause(lits, goal->age() + 1));
  // The result is the rest itself, a shorter new clause, or null. In the last two cases the rest
  // is no longer needed.
  Clause* kept = processSubsumedGoalLiterals(rest);
  if (kept != rest) {
    rest->destroyIfUnnecessary();
  }
  if (kept) {
    _goalProducer.addRule(kept, trigger);
  }
}

Clause* TabulationAlgorithm::processSubsumedGoalLiterals(Clause* cl)
{
  static Stack<Literal*> lits;
  lits.reset();
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    if (!_goalLiterals.isSubsumed((*cl)[i])) {
      lits.push((*cl)[i]);
    }
  }
  if (lits.size() == len) {
    return cl;
  }
  // Each literal is already covered by an earlier goal literal, so no rule is registered for this
  // rest.
  if (lits.isEmpty()) {
    return nullptr;
  }
  // Each dropped literal counts as one step of age: 5 literals of which 3 stay turn age 4 into 6.
  return newGoalClause(lits, cl->age() + static_cast<unsigned>(len - lits.size()));
}

} // namespace Tabulation
