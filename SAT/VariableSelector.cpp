// SAT/VariableSelector.cpp
//
// The decision-variable selectors of the own solver.
#include "SAT/VariableSelector.hpp"

#include "Lib/Assertion.hpp"

#include "Kernel/Term.hpp"

#include "SAT/TWLSolver.hpp"

namespace SAT {

using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;
using Shell::Options;

namespace {

// 1e30 in single precision, the rescaling threshold of the activity increment.
const double ACTIVITY_LIMIT = static_cast<double>(1e30f);

} // namespace

bool VariableSelector::isUndefined(unsigned var) const
{
  return _solver.isUndefined(var);
}

ActiveVariableSelector::ActiveVariableSelector(TWLSolver& solver, double decay, Options::Niceness niceness,
                                               bool useNiceness)
  : VariableSelector(solver), _nicenessOption(niceness),
    _useNiceness(useNiceness && niceness != Options::Niceness::NONE), _decay(decay),
    _increment(static_cast<double>(1e-30f))
{
  // Index 0 is a placeholder in all four stacks, since variables and heap positions start from 1.
  // An empty heap therefore has size 1, and `_heapPos` can use 0 for "not in the heap".
  _niceness.push(0);
  _activities.push(0.0);
  _heap.push(0);
  _heapPos.push(0);
}

// Carries the variable upwards as a hole: less active parents move down one place and it is
// written once at the end. From position 5 the path is 2, then 1. An equally active parent stays
// above it.
void ActiveVariableSelector::siftUp(unsigned pos)
{
  unsigned var = _heap[pos];
  double act = _activities[var];
  while (pos > 1) {
    unsigned parent = pos / 2;
    unsigned pv = _heap[parent];
    if (!(_activities[pv] < act)) {
      break;
    }
    _heap[pos] = pv;
    _heapPos[pv] = pos;
    pos = parent;
  }
  _heap[pos] = var;
  _heapPos[var] = pos;
}

void ActiveVariableSelector::siftDown(unsigned pos)
{
  // The last occupied position, because slot 0 holds no variable.
  unsigned size = static_cast<unsigned>(_heap.size()) - 1;
  unsigned var = _heap[pos];
  double act = _activities[var];
  for (;;) {
    unsigned child = 2 * pos;
    if (child > size) {
      break;
    }
    if (child + 1 <= size && _activities[_heap[child]] < _activities[_heap[child + 1]]) {
      child++;
    }
    if (!(act < _activities[_heap[child]])) {
      break;
    }
    _heap[pos] = _heap[child];
    _heapPos[_heap[pos]] = pos;
    pos = child;
  }
  _heap[pos] = var;
  _heapPos[var] = pos;
}

void ActiveVariableSelector::heapInsert(unsigned var)
{
  _heap.push(var);
  unsigned pos = static_cast<unsigned>(_heap.size()) - 1;
  _heapPos[var] = pos;
  siftUp(pos);
}

// Needs at least one variable in the heap. The last entry fills the root and sinks; if the root
// was itself the last entry, nothing is put back and its position stays 0.
unsigned ActiveVariableSelector::heapPop()
{
  unsigned res = _heap[1];
  _heapPos[res] = 0;
  unsigned last = _heap.pop();
  if (_heap.size() > 1) {
    _heap[1] = last;
    _heapPos[last] = 1;
    siftDown(1);
  }
  return res;
}

void ActiveVariableSelector::bump(unsigned var)
{
  ASS_LE(var, _varCount);
  double inc = _increment;
  if (_useNiceness) {
    inc *= static_cast<double>(_niceness[var]);
  }
  _activities[var] += inc;
  // An activity never decreases here, so moving up is enough to restore the heap order. A variable
  // outside the heap keeps its new activity for its next insertion.
  if (heapContains(var)) {
    siftUp(_heapPos[var]);
  }
}

// Scaling the increment up makes older bumps count for less without touching each activity. Past
// the limit, activities are divided by it and the increment restarts at 1. Dividing all of them by
// one positive constant never puts a child above its parent, so the heap needs no rebuild.
void ActiveVariableSelector::onConflict()
{
  double prod = _increment * _decay;
  if (prod > ACTIVITY_LIMIT) {
    _increment = 1.0;
    for (unsigned v = 1; v <= _varCount; v++) {
      _activities[v] /= ACTIVITY_LIMIT;
    }
  } else {
    _increment = prod;
  }
}

void ActiveVariableSelector::onInputClauseAdded(SATClause* cl)
{
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    unsigned v = (*cl)[i].var();
    // 0 marks a niceness not computed yet. Once it is non-zero it stays fixed, so a source
    // recorded after the variable's first input clause no longer changes it.
    if (_niceness[v] == 0) {
      _niceness[v] = getNiceness(v);
    }
    bump(v);
  }
}

bool ActiveVariableSelector::selectVariable(unsigned& var)
{
  // Assigned variables are not taken out of the heap when they get their value; they are dropped
  // here when they surface. The variable returned has left the heap too.
  while (_heap.size() > 1) {
    unsigned v = heapPop();
    if (isUndefined(v)) {
      var = v;
      return true;
    }
  }
  return false;
}

// Every unassigned variable has to be back in the heap after backtracking, or `selectVariable`
// could report that none is left too early.
void ActiveVariableSelector::onVariableUnassigned(unsigned var)
{
  if (!heapContains(var)) {
    heapInsert(var);
  }
}

void ActiveVariableSelector::ensureVarCount(unsigned varCnt)
{
  unsigned old = _varCount;
  if (varCnt <= old) {
    return;
  }
  VariableSelector::ensureVarCount(varCnt);
  // Index `varCnt` itself must exist, hence `<=`. The slots come before the insertions below,
  // which read the activity and write the position.
  while (_activities.size() <= varCnt) {
    _activities.push(0.0);
    _niceness.push(0);
    _heapPos.push(0);
  }
  for (unsigned v = old + 1; v <= varCnt; v++) {
    heapInsert(v);
  }
}

void ActiveVariableSelector::recordSource(unsigned var, Literal* lit)
{
  // The first source recorded for a variable wins.
  if (!_sources.find(var)) {
    _sources.insert(var, lit);
  }
}

// Weighs each variable and ground term by the running number of the argument list it is found in,
// which is not its depth. For p(f(X), a), list 1 gives a weight 1, list 2 is the empty one of a,
// and list 3 gives X weight 3: SUM is 4, AVERAGE 4 / 1 = 4, TOP 1.
unsigned ActiveVariableSelector::getNiceness(unsigned var)
{
  if (_nicenessOption == Options::Niceness::NONE) {
    return 1;
  }
  Literal* lit;
  if (!_sources.find(var, lit) || !lit) {
    return 1;
  }
  static Lib::Stack<const TermList*> stack;
  stack.reset();
  stack.push(lit->args());
  unsigned visit = 0;
  unsigned total = 0;
  unsigned groundCnt = 0;
  unsigned top = 0;
  while (!stack.isEmpty()) {
    const TermList* args = stack.pop();
    visit++;
    for (const TermList* t = args; t->isNonEmpty(); t = t->next()) {
      if (t->isVar()) {
        total += visit;
        if (top == 0) {
          top = visit;
        }
        continue;
      }
      const Term* trm = t->term();
      if (trm->ground()) {
        total += visit;
        groundCnt++;
        if (top == 0) {
          top = visit;
        }
      }
      stack.push(trm->args());
    }
  }
  switch (_nicenessOption) {
  case Options::Niceness::SUM:
    return total;
  case Options::Niceness::AVERAGE:
    // Without ground arguments there is nothing to average: the neutral weight.
    return groundCnt ? total / groundCnt : 1;
  case Options::Niceness::TOP:
    return top ? top : 1;
  default:
    return 1;
  }
}

bool ArrayActiveVariableSelector::selectVariable(unsigned& var)
{
  bool found = false;
  uint64_t best = 0;
  for (unsigned v = 1; v <= _varCount; v++) {
    if (!isUndefined(v)) {
      continue;
    }
    // `found` lets a variable with count 0 be chosen; on equal counts the smallest variable number
    // wins.
    if (!found || _activityCounts[v] > best) {
      found = true;
      best = _activityCounts[v];
      var = v;
    }
  }
  return found;
}

void ArrayActiveVariableSelector::ensureVarCount(unsigned varCnt)
{
  if (varCnt <= _varCount) {
    return;
  }
  VariableSelector::ensureVarCount(varCnt);
  while (_activityCounts.size() <= varCnt) {
    _activityCounts.push(0);
  }
}

void ArrayActiveVariableSelector::onInputClauseAdded(SATClause* cl)
{
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    _activityCounts[(*cl)[i].var()]++;
  }
}

void ArrayActiveVariableSelector::onRestart()
{
  for (unsigned v = 1; v <= _varCount; v++) {
    // Halving favours recent occurrences: a count of 5 becomes 2, and 1 becomes 0.
    _activityCounts[v] >>= 1;
  }
}

// Only the newest learnt clause that is not true is searched, for its unassigned variable with the
// highest count. Without such a clause or variable, the scan over all variables decides.
bool RLCVariableSelector::selectVariable(unsigned& var)
{
  const SATClauseStack& learnt = _solver.learntClauses();
  for (size_t i = learnt.size(); i > 0; i--) {
    SATClause* cl = learnt[i - 1];
    if (_solver.isTrue(cl)) {
      continue;
    }
    bool found = false;
    uint64_t best = 0;
    unsigned len = cl->length();
    for (unsigned j = 0; j < len; j++) {
      unsigned v = (*cl)[j].var();
      if (!isUndefined(v)) {
        continue;
      }
      if (!found || _activityCounts[v] > best) {
        found = true;
        best = _activityCounts[v];
        var = v;
      }
    }
    if (found) {
      return true;
    }
    // A clause that is false under the assignment has no variable to offer.
    break;
  }
  return ArrayActiveVariableSelector::selectVariable(var);
}

} // namespace SAT
