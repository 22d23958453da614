// SAT/TWLSolver.cpp
//
// State, clause addition, propagation, conflict analysis, the search loop,
// assumptions and level-1 facts of the own CDCL solver.
#include "SAT/TWLSolver.hpp"

#include <cstdlib>
#include <iostream>

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Random.hpp"
#include "Lib/TimeCounter.hpp"

#include "Shell/Statistics.hpp"

#include "SAT/ClauseDisposer.hpp"
#include "SAT/RestartStrategy.hpp"
#include "SAT/SATInference.hpp"
#include "SAT/VariableSelector.hpp"

namespace SAT {

using Lib::env;
using Shell::Options;

/** Appends the per-variable (and per-literal) slots of one more variable, unassigned and unwatched. */
void TWLSolver::pushVariableSlot()
{
  _values.push(UNASSIGNED);
  _levels.push(0);
  _premises.push(nullptr);
  _savedPolarities.push(2);
  _seenStamp.push(0);
  _hereStamp.push(0);
  _watchLists.push(WatchStack());
  _watchLists.push(WatchStack());
  _litStamp.push(0);
  _litStamp.push(0);
}

TWLSolver::TWLSolver(const Options& opt, bool recordPremises)
  : _minimizeLearnt(opt.satLearntMinimization()), _resolveLearntWithBinaries(opt.satLearntSubsumptionResolution()),
    _recordPremises(recordPremises), _refutation(nullptr), _status(SATISFIABLE), _varCount(0), _decisionLevel(1),
    _assumptionsAdded(false), _assumptionCount(0), _unsatByAssumptions(false), _propHead(0),
    _watchedUnderAssumptions(false), _seenTime(0), _hereTime(0), _litTime(0)
{
  // Slot 0 belongs to no variable, as variables count from 1; it lets var() and content() index
  // the arrays without an offset.
  pushVariableSlot();

  double decay = static_cast<double>(opt.satVarActivityDecay());
  switch (opt.satVarSelector()) {
  case Options::SatVarSelector::ACTIVE:
    _selector = new ActiveVariableSelector(*this, decay, Options::Niceness::NONE, false);
    break;
  case Options::SatVarSelector::NICENESS:
    _selector = new ActiveVariableSelector(*this, decay, opt.nicenessOption(), true);
    break;
  case Options::SatVarSelector::RECENTLY_LEARNT:
  default:
    _selector = new RLCVariableSelector(*this);
    break;
  }

  switch (opt.satRestartStrategy()) {
  case Options::SatRestartStrategy::FIXED:
    _restartStrategy = new FixedRestartStrategy(static_cast<uint64_t>(opt.satRestartFixedCount()));
    break;
  case Options::SatRestartStrategy::GEOMETRIC:
    _restartStrategy = new GeometricRestartStrategy(static_cast<uint64_t>(opt.satRestartGeometricInit()),
                                                    opt.satRestartGeometricIncrease());
    break;
  case Options::SatRestartStrategy::LUBY:
    _restartStrategy = new LubyRestartStrategy(static_cast<uint64_t>(opt.satRestartLubyFactor()));
    break;
  case Options::SatRestartStrategy::MINISAT:
  default:
    _restartStrategy = new MinisatRestartStrategy(static_cast<uint64_t>(opt.satRestartMinisatInit()),
                                                  opt.satRestartMinisatIncrease());
    break;
  }

  if (opt.satClauseDisposer() == Options::SatClauseDisposer::GROWING) {
    _clauseDisposer = new GrowingClauseDisposer(*this, decay);
  } else {
    _clauseDisposer = new MinisatClauseDisposer(*this, decay);
  }
}

// Learnt clauses belong to the solver and are destroyed here, a refutation made by getLearntClause
// among them; clauses given to addClause are not.
TWLSolver::~TWLSolver()
{
  while (!_learntClauses.isEmpty()) {
    _learntClauses.pop()->destroy();
  }
  delete _clauseDisposer;
  delete _restartStrategy;
  delete _selector;
}

// ---------------------------------------------------------------------------
// Variables and assignments

void TWLSolver::ensureVarCount(unsigned newVarCnt)
{
  if (newVarCnt <= _varCount) {
    return;
  }
  while (_values.size() <= newVarCnt) {
    pushVariableSlot();
  }
  _varCount = newVarCnt;
  env.statistics->satTWLVariables = newVarCnt;
  _selector->ensureVarCount(newVarCnt);
}

unsigned TWLSolver::newVar()
{
  ensureVarCount(_varCount + 1);
  return _varCount;
}

void TWLSolver::suggestPolarity(unsigned var, unsigned polarity)
{
  ASS_LE(var, _varCount);
  _savedPolarities[var] = static_cast<unsigned char>(polarity ? 1 : 0);
}

void TWLSolver::recordSource(unsigned var, Kernel::Literal* lit)
{
  _selector->recordSource(var, lit);
}

// Saving the polarity with the value means that a variable picked again after backtracking goes
// back to its last value, and that a polarity from suggestPolarity lasts only until the next
// assignment of the variable.
void TWLSolver::setAssignment(unsigned var, unsigned polarity)
{
  _values[var] = static_cast<unsigned char>(polarity);
  _savedPolarities[var] = static_cast<unsigned char>(polarity);
}

// The premise must be a clause whose other literals are all false now, because conflict analysis
// later replaces this literal by them.
void TWLSolver::makeForcedAssignment(SATLiteral lit, SATClause* premise)
{
  unsigned v = lit.var();
  ASS(isUndefined(v));
  setAssignment(v, lit.polarity());
  _levels[v] = _decisionLevel;
  _premises[v] = premise;
  _trail.push(TrailEntry(v, false, false));
}

void TWLSolver::makeChoiceAssignment(unsigned var, unsigned polarity)
{
  ASS(isUndefined(var));
  _decisionLevel++;
  setAssignment(var, polarity);
  _levels[var] = _decisionLevel;
  _premises[var] = nullptr;
  _trail.push(TrailEntry(var, true, false));
}

// An assumption sits on level 1 without opening a level, so backtrack(1) leaves it in place. Its
// null premise keeps its literal in learnt clauses, which therefore hold without the assumption
// too.
void TWLSolver::makeAssumptionAssignment(SATLiteral lit)
{
  unsigned v = lit.var();
  ASS(isUndefined(v));
  _assumptionCount++;
  setAssignment(v, lit.polarity());
  _levels[v] = 1;
  _premises[v] = nullptr;
  _trail.push(TrailEntry(v, false, true));
}

void TWLSolver::undoAssignment(unsigned var)
{
  _values[var] = UNASSIGNED;
  _premises[var] = nullptr;
  _selector->onVariableUnassigned(var);
}

void TWLSolver::backtrack(unsigned level)
{
  if (_decisionLevel == level) {
    return;
  }
  ASS_L(level, _decisionLevel);
  while (_decisionLevel > level) {
    TrailEntry e = _trail.pop();
    undoAssignment(e.var);
    if (e.isDecision) {
      _decisionLevel--;
    }
  }
  resetPropagation();
}

bool TWLSolver::isTrue(const SATClause* cl) const
{
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    if (isTrue((*cl)[i])) {
      return true;
    }
  }
  return false;
}

bool TWLSolver::isFalse(const SATClause* cl) const
{
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    if (!isFalse((*cl)[i])) {
      return false;
    }
  }
  return true;
}

SATSolver::VarAssignment TWLSolver::getAssignment(unsigned var)
{
  ASS_G(var, 0u);
  ASS_LE(var, _varCount);
  switch (_values[var]) {
  case 1:
    return TRUE;
  case 0:
    return FALSE;
  default:
    return DONT_CARE;
  }
}

// ---------------------------------------------------------------------------
// Clause addition

void TWLSolver::addClause(SATClause* cl)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::TWLSOLVER_ADD_CLAUSES);
  if (_status == UNSATISFIABLE) {
    if (_unsatByAssumptions) {
      // Kept for the state after the assumptions are retracted.
      _pendingClauses.push(cl);
    }
    return;
  }
  addClauseUnchecked(cl);
}

void TWLSolver::addClauseUnchecked(SATClause* cl)
{
#if VDEBUG
  for (unsigned i = 0; i < cl->length(); i++) {
    ASS_G((*cl)[i].var(), 0u);
    ASS_LE((*cl)[i].var(), _varCount);
  }
#endif
  _status = UNKNOWN;
  env.statistics->satTWLClauses++;
  cl->setKept(true);
  try {
    // An empty clause is a contradiction by itself. _unsatByAssumptions is not set for it, so
    // retractAllAssumptions does not lift this result.
    if (cl->length() == 0) {
      _status = UNSATISFIABLE;
      _refutation = cl;
      return;
    }
    if (cl->length() == 1) {
      addUnitClause(cl);
    } else {
      addNonunitClause(cl);
    }
  } catch (UnsatException& e) {
    _status = UNSATISFIABLE;
    _refutation = e.refutation;
    if (_assumptionsAdded) {
      // The conflict may rest on the assumptions: after their retraction the
      // clause is added again.
      _unsatByAssumptions = true;
      _pendingClauses.push(cl);
    }
    return;
  }
  _selector->onInputClauseAdded(cl);
  _clauseDisposer->onNewInputClause(cl);
}

// Retracting the assumptions pops the trail down to the first of them, and units assigned after it
// go as well. The clauses kept here are asserted again afterwards.
void TWLSolver::rememberUnit(SATClause* cl)
{
  if (_assumptionCount > 0) {
    _unitsUnderAssumptions.push(cl);
  }
}

void TWLSolver::addUnitClause(SATClause* cl)
{
  backtrack(1);
  SATLiteral lit = (*cl)[0];
  if (isFalse(lit)) {
    handleTopLevelConflict(cl);
  }
  // Remembered even when the literal is already true, because that truth may follow from an
  // assumption and vanish with it.
  rememberUnit(cl);
  if (isUndefined(lit.var())) {
    makeForcedAssignment(lit, cl);
  }
}

// Brings the two best literals to watch to positions 0 and 1 and returns how many of them are not
// false. With one, position 1 gets the false literal of the highest level, the first of the false
// ones that backtracking undoes; with none, the two highest levels go to 0 and 1, higher first.
// The clause needs at least two literals.
unsigned TWLSolver::selectTwoNonFalseLiterals(SATClause* cl)
{
  SATClause& c = *cl;
  unsigned len = c.length();
  unsigned found = 0;
  for (unsigned i = 0; i < len; i++) {
    if (!isFalse(c[i])) {
      std::swap(c[i], c[found]);
      found++;
      if (found == 2) {
        return 2;
      }
    }
  }
  if (found == 1) {
    unsigned best = 1;
    for (unsigned i = 2; i < len; i++) {
      if (_levels[c[i].var()] > _levels[c[best].var()]) {
        best = i;
      }
    }
    std::swap(c[1], c[best]);
    return 1;
  }
  if (_levels[c[0].var()] < _levels[c[1].var()]) {
    std::swap(c[0], c[1]);
  }
  for (unsigned i = 2; i < len; i++) {
    if (_levels[c[i].var()] > _levels[c[1].var()]) {
      std::swap(c[i], c[1]);
      if (_levels[c[0].var()] < _levels[c[1].var()]) {
        std::swap(c[0], c[1]);
      }
    }
  }
  return 0;
}

void TWLSolver::addNonunitClause(SATClause* cl)
{
  // The clause may be false under the current assignment. With false literals on levels 5, 3 and 2
  // the target is 3: the first becomes unassigned and is forced there. With 5, 5 and 2 the target
  // is 4: two literals become unassigned and nothing is forced.
  unsigned k = selectTwoNonFalseLiterals(cl);
  if (k == 0) {
    unsigned target = getBacktrackLevel(cl);
    if (target == 0) {
      handleTopLevelConflict(cl);
    }
    backtrack(target);
    k = selectTwoNonFalseLiterals(cl);
    ASS_G(k, 0u);
  }
  // The forced literal belongs to the level of the highest false literal. Assigned on a later
  // level, it would be lost on backtracking while the clause still forces it.
  if (k == 1) {
    unsigned lvl = _levels[(*cl)[1].var()];
    if (_decisionLevel != lvl) {
      backtrack(lvl);
    }
    if (!isTrue((*cl)[0])) {
      makeForcedAssignment((*cl)[0], cl);
    }
  }
  insertIntoWatchIndex(cl);
}

void TWLSolver::insertIntoWatchIndex(SATClause* cl)
{
  SATLiteral l0 = (*cl)[0];
  SATLiteral l1 = (*cl)[1];
  _watchLists[l0.content()].push(Watch(l1, cl));
  _watchLists[l1.content()].push(Watch(l0, cl));
  if (_assumptionCount > 0) {
    _watchedUnderAssumptions = true;
  }
}

// ---------------------------------------------------------------------------
// Propagation

SATClause* TWLSolver::propagate(unsigned var)
{
  // The literal of var that has just become false.
  SATLiteral falseLit(var, _values[var] ^ 1u);
  // Visits the clauses watching this literal and keeps the watch, moves it, forces the other
  // watched literal or stops at a conflict. Kept entries are compacted to the front while i reads
  // ahead.
  WatchStack& ws = _watchLists[falseLit.content()];
  size_t n = ws.size();
  if (n == 0) {
    return nullptr;
  }
  // Nothing below reallocates the value array or this watch list.
  const unsigned char* vals = &_values[0];
  auto isTrueLit = [vals](SATLiteral l) { return vals[l.var()] == l.polarity(); };
  Watch* watches = &ws[0];
  size_t keep = 0;
  size_t i = 0;
  SATClause* conflict = nullptr;
  for (; i < n; i++) {
    Watch w = watches[i];
    if (isTrueLit(w.blocker)) {
      watches[keep++] = w;
      continue;
    }
    SATClause& c = *w.clause;
    SATLiteral* lits = c.literals();
    unsigned other = (lits[0] == falseLit) ? 1 : 0;
    SATLiteral otherLit = lits[other];
    // The blocker can be out of date, because the clause's other watch may have moved since this
    // entry was pushed.
    if (otherLit != w.blocker && isTrueLit(otherLit)) {
      watches[keep++] = w;
      continue;
    }
    unsigned len = c.length();
    unsigned newWatch = 0;
    bool satisfied = false;
    // The scan runs past the first unassigned literal because a true one further on is preferred:
    // the watch can then stay where it is. In newWatch 0 can stand for none, as positions 0 and 1
    // are the watched ones.
    for (unsigned j = 2; j < len; j++) {
      SATLiteral l = lits[j];
      unsigned char val = vals[l.var()];
      if (val == l.polarity()) {
        satisfied = true;
        break;
      }
      if (newWatch == 0 && val == UNASSIGNED) {
        newWatch = j;
      }
    }
    if (satisfied) {
      watches[keep++] = w;
      continue;
    }
    if (newWatch != 0) {
      // The new watch is unassigned, so it is not falseLit and the push goes to another list than
      // the one being walked.
      std::swap(lits[newWatch], lits[1 - other]);
      _watchLists[lits[1 - other].content()].push(Watch(otherLit, w.clause));
      continue;
    }
    watches[keep++] = w;
    // Every literal but the other watched one is false here. If that one is unassigned it is
    // forced; otherwise it is false as well and the clause is a conflict.
    if (vals[otherLit.var()] == UNASSIGNED) {
      makeForcedAssignment(otherLit, w.clause);
      continue;
    }
    conflict = w.clause;
    i++;
    break;
  }
  // After a conflict the unread entries must be carried over, or their clauses would lose this
  // watch. With 5 entries, the second moved and the fourth in conflict, entries 1, 3, 4 and 5
  // remain.
  for (; i < n; i++) {
    watches[keep++] = watches[i];
  }
  while (ws.size() > keep) {
    ws.pop();
  }
  return conflict;
}

void TWLSolver::doBaseLevelPropagation()
{
  while (_propHead < _trail.size()) {
    unsigned v = _trail[_propHead++].var;
    SATClause* conflict = propagate(v);
    if (conflict) {
      handleTopLevelConflict(conflict);
    }
  }
}

// ---------------------------------------------------------------------------
// Conflict analysis and learning

void TWLSolver::recordClauseActivity(SATClause* cl)
{
  if (_clauseDisposer->tracksActivity()) {
    _clauseDisposer->onClauseInConflict(cl);
  }
}

// Resolves the conflict backwards: a literal set on the current level by a premise is replaced by
// that premise's other literals, until only the level's decision, literals of lower levels and
// assumptions remain. On level 1 there is no decision, so the result is empty or made of negated
// assumptions. The stamps keep a variable from being expanded twice.
SATClause* TWLSolver::getLearntClause(SATClause* conflict)
{
  // Raising the time empties the set without touching the array. A counter that wraps to 0 would
  // match the value of fresh slots, so the stamps are cleared and counting restarts at 1.
  if (++_seenTime == 0) {
    for (size_t i = 0; i < _seenStamp.size(); i++) {
      _seenStamp[i] = 0;
    }
    _seenTime = 1;
  }
  _resLits.reset();
  _toDo.reset();
  SATClauseList* premises = nullptr;
  _toDo.push(conflict);
  while (!_toDo.isEmpty()) {
    SATClause* c = _toDo.pop();
    if (_recordPremises) {
      premises = SATClauseList::push(c, premises);
    }
    recordClauseActivity(c);
    unsigned len = c->length();
    for (unsigned i = 0; i < len; i++) {
      SATLiteral l = (*c)[i];
      unsigned v = l.var();
      if (_seenStamp[v] == _seenTime) {
        continue;
      }
      _seenStamp[v] = _seenTime;
      _selector->onVariableInConflict(v);
      if (!_premises[v] || _levels[v] != _decisionLevel) {
        _resLits.push(l);
      } else {
        _toDo.push(_premises[v]);
      }
    }
  }

  if (_minimizeLearnt && !_resLits.isEmpty()) {
    for (size_t i = _resLits.size(); i > 0; i--) {
      if (isRedundant(_resLits[i - 1], premises)) {
        _resLits[i - 1] = _resLits.top();
        _resLits.pop();
      }
    }
  }
  if (_resolveLearntWithBinaries) {
    doSubsumptionResolution(_resLits, premises);
  }

  SATClause* res = SATClause::fromStack(_resLits);
  if (_recordPremises) {
    res->setInference(new PropInference(premises));
  }
  _learntClauses.push(res);
  env.statistics->learntSatClauses++;
  env.statistics->learntSatLiterals += res->length();
  recordClauseActivity(res);
  return res;
}

// True when the literal follows from the rest of the learnt clause: its premises, followed back,
// end only in variables stamped by getLearntClause or in unit clauses. An unstamped variable
// without a premise, which is a decision or an assumption, makes it fail, and so does a literal
// that has no premise itself.
bool TWLSolver::isRedundant(SATLiteral lit, SATClauseList*& premises)
{
  if (++_hereTime == 0) {
    for (size_t i = 0; i < _hereStamp.size(); i++) {
      _hereStamp[i] = 0;
    }
    _hereTime = 1;
  }
  _varToDo.reset();
  _varToDo.push(lit.var());
  SATClauseList* local = nullptr;
  while (!_varToDo.isEmpty()) {
    unsigned v = _varToDo.pop();
    if (_hereStamp[v] == _hereTime) {
      continue;
    }
    _hereStamp[v] = _hereTime;
    SATClause* prem = _premises[v];
    if (!prem) {
      while (local) {
        SATClauseList::pop(local);
      }
      return false;
    }
    if (_recordPremises) {
      local = SATClauseList::push(prem, local);
    }
    unsigned len = prem->length();
    for (unsigned i = 0; i < len; i++) {
      unsigned u = (*prem)[i].var();
      // _seenStamp must stay as getLearntClause left it across the calls for one learnt clause, so
      // this walk marks its own visits in _hereStamp.
      if (u != v && _seenStamp[u] != _seenTime) {
        _varToDo.push(u);
      }
    }
  }
  if (local) {
    premises = SATClauseList::concat(local, premises);
  }
  return true;
}

// Drops a literal l when a binary clause (not l or m) is watched and m is also in the learnt
// clause: resolving the two gives the learnt clause without l. From (a or b or c) and (not a or b)
// comes (b or c).
void TWLSolver::doSubsumptionResolution(SATLiteralStack& lits, SATClauseList*& premises)
{
  if (++_litTime == 0) {
    for (size_t i = 0; i < _litStamp.size(); i++) {
      _litStamp[i] = 0;
    }
    _litTime = 1;
  }
  for (size_t i = 0; i < lits.size(); i++) {
    _litStamp[lits[i].content()] = _litTime;
  }
  for (size_t i = lits.size(); i > 0; i--) {
    SATLiteral l = lits[i - 1];
    SATLiteral neg = l.complement();
    WatchStack& ws = _watchLists[neg.content()];
    for (size_t j = ws.size(); j > 0; j--) {
      SATClause* c = ws[j - 1].clause;
      if (c->length() != 2) {
        continue;
      }
      SATLiteral m = ((*c)[0] == neg) ? (*c)[1] : (*c)[0];
      // In a tautology (not l or l) the other literal is l itself: resolving
      // with it gives the learnt clause back, with l.
      if (m != l && _litStamp[m.content()] == _litTime) {
        // Clearing the stamp takes l out of the set at once. With both (not a or b) and (not b or
        // a) present, a and b would otherwise each be removed on the strength of the other.
        _litStamp[l.content()] = 0;
        lits[i - 1] = lits.top();
        lits.pop();
        if (_recordPremises) {
          premises = SATClauseList::push(c, premises);
        }
        break;
      }
    }
  }
}

void TWLSolver::getTwoHighestAssignmentLevels(const SATClause* cl, unsigned& highest, unsigned& second)
{
  highest = 1;
  second = 1;
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    unsigned l = _levels[(*cl)[i].var()];
    if (l > highest) {
      second = highest;
      highest = l;
    } else if (l > second) {
      second = l;
    }
  }
}

// For a clause whose literals are all false, gives the level to return to so that it is no longer
// false, or 0 when even level 1 does not help: levels 4 and 2 give 2, 4 and 4 give 3, 1 and 1 give
// 0.
unsigned TWLSolver::getBacktrackLevel(const SATClause* cl)
{
  if (cl->length() == 0) {
    return 0;
  }
  unsigned highest, second;
  getTwoHighestAssignmentLevels(cl, highest, second);
  return second != highest ? second : highest - 1;
}

unsigned TWLSolver::getLearntBacktrackLevel(const SATClause* cl)
{
  if (cl->length() == 0) {
    return 0;
  }
  unsigned highest, second;
  getTwoHighestAssignmentLevels(cl, highest, second);
  if (highest == 1) {
    return 0;
  }
  // Two literals of the highest level (subsumption resolution removed the
  // decision literal): one level below it, where the clause forces nothing.
  return second != highest ? second : highest - 1;
}

// Does not return: it throws UnsatException. Backtracking comes first because getLearntClause
// resolves on the current level, and on level 1 that leaves only assumptions. Without recorded
// premises the refutation is null.
void TWLSolver::handleTopLevelConflict(SATClause* cl)
{
  backtrack(1);
  SATClause* ref = _recordPremises ? getLearntClause(cl) : nullptr;
  throw UnsatException(ref);
}

void TWLSolver::handleConflict(SATClause* conflict)
{
  _selector->onConflict();
  _clauseDisposer->onConflict();
  SATClause* learnt = getLearntClause(conflict);
  unsigned len = learnt->length();
  if (len == 0) {
    throw UnsatException(learnt);
  }
  if (len == 1) {
    // A learnt unit holds at level 1. Assumptions it depended on would show as further literals,
    // so rememberUnit may keep it beyond their retraction.
    backtrack(1);
    SATLiteral lit = (*learnt)[0];
    if (isFalse(lit)) {
      handleTopLevelConflict(learnt);
    }
    rememberUnit(learnt);
    if (isUndefined(lit.var())) {
      makeForcedAssignment(lit, learnt);
    }
    return;
  }
  for (;;) {
    unsigned lvl = getLearntBacktrackLevel(learnt);
    if (lvl == 0) {
      handleTopLevelConflict(learnt);
    }
    backtrack(lvl);
    unsigned k = selectTwoNonFalseLiterals(learnt);
    if (k == 0) {
      continue;
    }
    insertIntoWatchIndex(learnt);
    if (k == 1) {
      makeForcedAssignment((*learnt)[0], learnt);
    }
    return;
  }
}

// ---------------------------------------------------------------------------
// The search

SATSolver::Status TWLSolver::solve(unsigned conflictLimit)
{
  if (_status == UNSATISFIABLE) {
    return UNSATISFIABLE;
  }
  env.statistics->satTWLSATCalls++;
  try {
    // With a limit of 0 no search is run: the call undoes the decisions and propagates level 1,
    // which is what addAssumption needs. After SATISFIABLE the trail stays, so getAssignment can
    // read the model.
    if (conflictLimit != 0 && runSatLoop(conflictLimit) == 1) {
      _status = SATISFIABLE;
      return _status;
    }
    backtrack(1);
    doBaseLevelPropagation();
    _status = UNKNOWN;
    return _status;
  } catch (UnsatException& e) {
    _status = UNSATISFIABLE;
    _refutation = e.refutation;
    if (_assumptionsAdded) {
      _unsatByAssumptions = true;
    }
    return UNSATISFIABLE;
  }
}

unsigned TWLSolver::runSatLoop(unsigned conflictLimit)
{
  _restartStrategy->reset();
  uint64_t budget = _restartStrategy->getNextConflictCount();
  bool unlimited = conflictLimit == UNLIMITED;
  unsigned limit = conflictLimit;
  for (;;) {
    bool restartDue = false;
    while (_propHead < _trail.size()) {
      env.checkTimeSometime<500>();
      unsigned v = _trail[_propHead++].var;
      SATClause* conflict = propagate(v);
      if (!conflict) {
        continue;
      }
      // The conflict that finds the budget at 0 triggers the restart, so a budget of 2 restarts at
      // the third conflict. That conflict is still handled first, which keeps its learnt clause.
      if (budget == 0) {
        restartDue = true;
      } else {
        budget--;
      }
      if (!unlimited && limit != 0) {
        limit--;
      }
      handleConflict(conflict);
      if (restartDue) {
        break;
      }
    }
    if (restartDue) {
      backtrack(1);
      _selector->onRestart();
      _clauseDisposer->onRestart();
      budget = _restartStrategy->getNextConflictCount();
      continue;
    }
    _clauseDisposer->onSafeSpot();
    if (_propHead < _trail.size()) {
      continue;
    }
    // Tested only once propagation is complete, so the conflicts met on the way may exceed the
    // limit; limit stays at 0 meanwhile instead of wrapping round.
    if (!unlimited && limit == 0) {
      return 2;
    }
    unsigned var;
    if (!_selector->selectVariable(var)) {
      return 1;
    }
    // The saved polarity is used if there is one, and the 2 of a fresh slot means there is none;
    // then the lengths of the two watch lists decide, with 0 on a tie.
    unsigned pol = _savedPolarities[var];
    if (pol > 1) {
      pol = _watchLists[SATLiteral(var, 0).content()].size() > _watchLists[SATLiteral(var, 1).content()].size() ? 1
                                                                                                              : 0;
    }
    makeChoiceAssignment(var, pol);
  }
}

// ---------------------------------------------------------------------------
// Assumptions

void TWLSolver::addAssumption(SATLiteral lit)
{
  ASS_G(lit.var(), 0u);
  ASS_LE(lit.var(), _varCount);
  // Returns to level 1 and propagates, so that the tests below see what follows from the clauses
  // and the earlier assumptions. The new assumption itself is propagated by the next solve.
  if (solve(0) == UNSATISFIABLE) {
    return;
  }
  _assumptionsAdded = true;
  if (isFalse(lit)) {
    try {
      handleConflictingAssumption(lit);
    } catch (UnsatException& e) {
      _unsatByAssumptions = true;
      _status = UNSATISFIABLE;
      _refutation = e.refutation;
    }
    return;
  }
  if (isUndefined(lit.var())) {
    makeAssumptionAssignment(lit);
  }
}

void TWLSolver::handleConflictingAssumption(SATLiteral lit)
{
  if (!_recordPremises) {
    throw UnsatException(nullptr);
  }
  SATLiteralStack litStack;
  litStack.push(lit);
  SATClause* cl = SATClause::fromStack(litStack);
  cl->setInference(new AssumptionInference());
  handleTopLevelConflict(cl);
}

void TWLSolver::retractAllAssumptions()
{
  // Cleared before anything is added again: a conflict from here on owes nothing to assumptions
  // and is final.
  _assumptionsAdded = false;
  if (_unsatByAssumptions) {
    _unsatByAssumptions = false;
    _status = UNKNOWN;
  }
  if (_assumptionCount != 0) {
    backtrack(1);
    // Pops down to the first assumption, with whatever was assigned after it. From a trail of unit
    // x, assumption a, forced y and assumption b, only x stays.
    while (_assumptionCount > 0) {
      TrailEntry e = _trail.pop();
      undoAssignment(e.var);
      if (e.isAssumption) {
        _assumptionCount--;
      }
    }
    resetPropagation();
  }
  if (_watchedUnderAssumptions) {
    // Clauses watched meanwhile may have become unit on what stays at level 1.
    _watchedUnderAssumptions = false;
    _propHead = 0;
  }
  try {
    while (!_unitsUnderAssumptions.isEmpty()) {
      SATClause* unit = _unitsUnderAssumptions.pop();
      SATLiteral lit = (*unit)[0];
      if (isFalse(lit)) {
        handleTopLevelConflict(unit);
      }
      if (isUndefined(lit.var())) {
        makeForcedAssignment(lit, unit);
      }
    }
  } catch (UnsatException& e) {
    _unitsUnderAssumptions.reset();
    _status = UNSATISFIABLE;
    _refutation = e.refutation;
  }
  while (!_pendingClauses.isEmpty() && _status != UNSATISFIABLE) {
    addClauseUnchecked(_pendingClauses.pop());
  }
  _pendingClauses.reset();
}

SATSolver::Status TWLSolver::solveUnderAssumptions(const SATLiteralStack& assumps, unsigned conflictLimit,
                                                   bool onlyPropagate)
{
  _failedAssumptionBuffer.reset();
  Status res = solve(conflictLimit);
  if (res == UNSATISFIABLE) {
    return res;
  }
  size_t n = assumps.size();
  if (n == 0) {
    return res;
  }
  // Round k tries the assumptions without the one at index k, so a failure that does not need all
  // of them gives a smaller failed set. For a, b, c the rounds are b c, a c and a b; the last
  // round leaves a and b in place, and c then completes the set.
  for (size_t k = 0; k < n; k++) {
    _failedAssumptionBuffer.reset();
    retractAllAssumptions();
    for (size_t i = 0; i < n; i++) {
      if (i == k) {
        continue;
      }
      addAssumption(assumps[i]);
      _failedAssumptionBuffer.push(assumps[i]);
      if (solve(conflictLimit) == UNSATISFIABLE) {
        retractAllAssumptions();
        return UNSATISFIABLE;
      }
    }
  }
  if (onlyPropagate) {
    retractAllAssumptions();
    return UNKNOWN;
  }
  addAssumption(assumps[n - 1]);
  _failedAssumptionBuffer.push(assumps[n - 1]);
  res = solve(conflictLimit);
  retractAllAssumptions();
  return res;
}

const SATLiteralStack& TWLSolver::explicitlyMinimizedFailedAssumptions(unsigned conflictLimit, bool randomize)
{
  SATLiteralStack& f = _failedAssumptionBuffer;
  size_t m = f.size();
  if (m > 0) {
    if (randomize) {
      for (size_t j = m - 1; j >= 1; j--) {
        size_t r = static_cast<size_t>(std::rand()) % (j + 1);
        std::swap(f[j], f[r]);
      }
    }
    size_t i = 0;
    size_t size = m;
    // If the rest still fails without entry i, the last entry takes its place and i stays: from a,
    // b, c with a not needed comes c, b, and c is tested next. UNKNOWN counts as needed, so a low
    // limit can leave a larger set.
    while (i < size) {
      for (size_t j = 0; j < size; j++) {
        if (j != i) {
          addAssumption(f[j]);
        }
      }
      if (solve(conflictLimit) == UNSATISFIABLE) {
        f[i] = f[size - 1];
        size--;
      } else {
        i++;
      }
      retractAllAssumptions();
    }
    while (f.size() > size) {
      f.pop();
    }
    // The last trial ran on a different set, so the remaining assumptions are solved together once
    // more; when that ends in UNSATISFIABLE, _refutation belongs to the set returned.
    for (size_t j = 0; j < f.size(); j++) {
      addAssumption(f[j]);
    }
  }
  solve(conflictLimit);
  retractAllAssumptions();
  return f;
}

// ---------------------------------------------------------------------------
// Level-1 facts

bool TWLSolver::isZeroImplied(unsigned var)
{
  ASS_LE(var, _varCount);
  // The first test is needed because undoing an assignment leaves the old entry in _levels.
  // Assumptions in force count as implied too.
  return !isUndefined(var) && _levels[var] == 1;
}

void TWLSolver::collectZeroImplied(SATLiteralStack& acc)
{
  for (size_t i = 0; i < _trail.size(); i++) {
    const TrailEntry& e = _trail[i];
    if (e.isDecision) {
      break;
    }
    acc.push(SATLiteral(e.var, _values[e.var]));
  }
}

// Builds a clause from the variable's true literal and the negation of each assumption it rests
// on, found by following premises back; without assumptions this is a unit clause. An assumption
// itself has no premise and gives null.
SATClause* TWLSolver::getZeroImpliedCertificate(unsigned var)
{
  ASS(isZeroImplied(var));
  if (!_premises[var]) {
    return nullptr;
  }
  if (++_hereTime == 0) {
    for (size_t i = 0; i < _hereStamp.size(); i++) {
      _hereStamp[i] = 0;
    }
    _hereTime = 1;
  }
  _varToDo.reset();
  _toDo.reset();
  _resLits.reset();
  _hereStamp[var] = _hereTime;
  _resLits.push(SATLiteral(var, _values[var]));
  SATClause* c = _premises[var];
  for (;;) {
    _toDo.push(c);
    for (unsigned i = 0; i < c->length(); i++) {
      unsigned u = (*c)[i].var();
      if (_hereStamp[u] != _hereTime) {
        _hereStamp[u] = _hereTime;
        _varToDo.push(u);
      }
    }
    while (!_varToDo.isEmpty() && !_premises[_varToDo.top()]) {
      unsigned u = _varToDo.pop();
      _resLits.push(SATLiteral(u, _values[u] ^ 1u));
    }
    if (_varToDo.isEmpty()) {
      break;
    }
    c = _premises[_varToDo.pop()];
  }
  SATClause* res = SATClause::fromStack(_resLits);
  if (_recordPremises) {
    SATClauseList* prems = nullptr;
    for (size_t i = _toDo.size(); i > 0; i--) {
      prems = SATClauseList::push(_toDo[i - 1], prems);
    }
    res->setInference(new PropInference(prems));
  }
  return res;
}

void TWLSolver::randomizeForNextAssignment(unsigned maxVar)
{
  // Variables left assigned would keep their old values in the next search and not take the new
  // polarities.
  backtrack(1);
  for (unsigned v = 1; v <= maxVar; v++) {
    suggestPolarity(v, Lib::Random::getBit() ? 1 : 0);
  }
}

void TWLSolver::printAssignment()
{
  for (unsigned v = 1; v <= _varCount; v++) {
    std::cout << v << "\t";
    if (isUndefined(v)) {
      std::cout << "2" << std::endl;
      continue;
    }
    std::cout << static_cast<unsigned>(_values[v]) << "\t" << _levels[v];
    if (_premises[v]) {
      std::cout << "\t" << *_premises[v] << "\t" << static_cast<const void*>(_premises[v]);
    }
    std::cout << std::endl;
  }
}

} // namespace SAT
