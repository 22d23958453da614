// SAT/MinimizingSolver.cpp
//
// The greedy, incremental minimisation of the inner solver's model.
#include "SAT/MinimizingSolver.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/TimeCounter.hpp"

namespace SAT {

MinimizingSolver::MinimizingSolver(SATSolver* inner) : _varCount(0), _inner(inner), _assignmentValid(false)
{
  // Variables count from 1, so the per-variable arrays get a filler at index 0 and hold _varCount
  // + 1 entries.
  _innerValues.push(false);
  _watches.push(SATClauseStack());
  _candidateCounts.push(0);
  _candidateClauses.push(SATClauseStack());
  _heapPos.push(0);
  _heap.push(0);
}

MinimizingSolver::~MinimizingSolver()
{
  delete _inner;
}

void MinimizingSolver::addClause(SATClause* cl)
{
  _inner->addClause(cl);
  _assignmentValid = false;
  // An empty clause has no literal that could watch it, so it goes to the inner solver alone.
  if (cl->length() > 0) {
    _unprocessed.push(cl);
  }
}

void MinimizingSolver::addClauseIgnoredInPartialModel(SATClause* cl)
{
  // The clause stays out of _unprocessed, so the reported partial model may leave it unsatisfied.
  _inner->addClause(cl);
  _assignmentValid = false;
}

SATSolver::Status MinimizingSolver::solve(unsigned conflictLimit)
{
  // Minimisation is delayed until getAssignment is called; solving again without reading values
  // costs no covering work.
  _assignmentValid = false;
  return _inner->solve(conflictLimit);
}

void MinimizingSolver::ensureVarCount(unsigned newVarCnt)
{
  if (newVarCnt <= _varCount) {
    return;
  }
  _varCount = newVarCnt;
  _inner->ensureVarCount(newVarCnt);
  while (_innerValues.size() <= newVarCnt) {
    _innerValues.push(false);
    _watches.push(SATClauseStack());
    _candidateCounts.push(0);
    _candidateClauses.push(SATClauseStack());
    _heapPos.push(0);
  }
  _assignmentValid = false;
}

unsigned MinimizingSolver::newVar()
{
  ensureVarCount(_varCount + 1);
  return _varCount;
}

void MinimizingSolver::randomizeForNextAssignment(unsigned maxVar)
{
  _inner->randomizeForNextAssignment(maxVar);
  _assignmentValid = false;
}

SATSolver::VarAssignment MinimizingSolver::getAssignment(unsigned var)
{
  ASS_G(var, 0u);
  ASS_LE(var, _varCount);
  if (!_assignmentValid) {
    updateAssignment();
  }
  // A zero-implied variable is reported even with no watches, since its value is forced.
  if (_watches[var].isEmpty() && !_inner->isZeroImplied(var)) {
    return DONT_CARE;
  }
  return _innerValues[var] ? TRUE : FALSE;
}

void MinimizingSolver::updateAssignment()
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::MINIMIZING_SOLVER_TIME);
  // Order matters: changed values first release clauses into _unprocessed, which the next step
  // then attaches or indexes by the new values.
  processInnerAssignmentChanges();
  processUnprocessedAndFillHeap();
  while (_heap.size() > 1) {
    unsigned v = heapPopTop();
    // With true literals giving clauses {1,2}, {1,3} and {1,4}, the counts are 3, 1, 1, 1.
    // Variable 1 takes the three clauses, the others drop to 0 and end as DONT_CARE.
    if (_candidateCounts[v] != 0) {
      selectVariable(v);
    } else {
      // Clauses left here are already watched by other variables; keeping them would mix stale
      // candidates into the next update.
      _candidateClauses[v].reset();
    }
  }
  _assignmentValid = true;
}

void MinimizingSolver::processInnerAssignmentChanges()
{
  for (unsigned i = 1; i <= _varCount; i++) {
    bool changed = false;
    switch (_inner->getAssignment(i)) {
    case TRUE:
      changed = !_innerValues[i];
      _innerValues[i] = true;
      break;
    case FALSE:
      changed = _innerValues[i];
      _innerValues[i] = false;
      break;
    // Without a definite inner value the previous one stays, and so do the clauses attached to it.
    default:
      break;
    }
    if (changed && !_watches[i].isEmpty()) {
      SATClauseStack& ws = _watches[i];
      // Pushing backwards makes the later pops return these clauses in their watch order.
      for (size_t j = ws.size(); j > 0; j--) {
        _unprocessed.push(ws[j - 1]);
      }
      for (size_t j = 0; j < ws.size(); j++) {
        _watchedClauses.remove(ws[j]);
      }
      ws.reset();
    }
  }
}

void MinimizingSolver::processUnprocessedAndFillHeap()
{
  while (!_unprocessed.isEmpty()) {
    SATClause* cl = _unprocessed.pop();
    if (!tryPuttingToAnExistingWatch(cl)) {
      putIntoIndex(cl);
    }
  }
  ASS_EQ(_heap.size(), 1u);
  for (unsigned v = 1; v <= _varCount; v++) {
    if (_candidateCounts[v] != 0) {
      _heap.push(v);
      _heapPos[v] = static_cast<unsigned>(_heap.size()) - 1;
    }
  }
  // Builds the heap bottom-up from the last position that has a child: with 5 entries it starts at
  // 2, whose children are 4 and 5. An empty heap gives 0 and skips the loop.
  for (unsigned pos = static_cast<unsigned>(_heap.size() - 1) / 2; pos >= 1; pos--) {
    heapMoveDown(pos);
  }
}

bool MinimizingSolver::tryPuttingToAnExistingWatch(SATClause* cl)
{
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    SATLiteral lit = (*cl)[i];
    if (!isTrue(lit)) {
      continue;
    }
    unsigned v = lit.var();
    // Reusing such a variable adds nothing to the partial model, as it is reported anyway.
    if (!_watches[v].isEmpty() || _inner->isZeroImplied(v)) {
      _watchedClauses.insert(cl);
      _watches[v].push(cl);
      return true;
    }
  }
  return false;
}

void MinimizingSolver::putIntoIndex(SATClause* cl)
{
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    SATLiteral lit = (*cl)[i];
    if (isTrue(lit)) {
      unsigned v = lit.var();
      _candidateClauses[v].push(cl);
      _candidateCounts[v]++;
    }
  }
}

void MinimizingSolver::selectVariable(unsigned var)
{
  SATClauseStack& cands = _candidateClauses[var];
  while (!cands.isEmpty()) {
    SATClause* cl = cands.pop();
    // Insertion fails when a variable selected earlier already watches the clause; its counts were
    // lowered then and must not be lowered twice.
    if (!_watchedClauses.insert(cl)) {
      continue;
    }
    _watches[var].push(cl);
    unsigned len = cl->length();
    for (unsigned i = 0; i < len; i++) {
      SATLiteral lit = (*cl)[i];
      if (!isTrue(lit)) {
        continue;
      }
      unsigned u = lit.var();
      ASS_G(_candidateCounts[u], 0u);
      _candidateCounts[u]--;
      if (u != var) {
        ASS(_heapPos[u] != 0);
        // Counts only fall during selection, so moving down is enough to restore the heap. The
        // selected variable has already left it.
        heapMoveDown(_heapPos[u]);
      }
    }
  }
}

void MinimizingSolver::heapMoveDown(unsigned pos)
{
  unsigned size = static_cast<unsigned>(_heap.size()) - 1;
  unsigned v = _heap[pos];
  unsigned cnt = _candidateCounts[v];
  for (;;) {
    unsigned child = 2 * pos;
    if (child > size) {
      break;
    }
    // The left child on equal counts.
    if (child + 1 <= size && _candidateCounts[_heap[child + 1]] > _candidateCounts[_heap[child]]) {
      child++;
    }
    if (!(_candidateCounts[_heap[child]] > cnt)) {
      break;
    }
    // The larger child moves up into the gap; v is written once, where the descent stops.
    _heap[pos] = _heap[child];
    _heapPos[_heap[pos]] = pos;
    pos = child;
  }
  _heap[pos] = v;
  _heapPos[v] = pos;
}

unsigned MinimizingSolver::heapPopTop()
{
  unsigned top = _heap[1];
  _heapPos[top] = 0;
  unsigned last = _heap.pop();
  // If the top was the sole entry, the pop removed it and nothing needs to be moved.
  if (_heap.size() > 1) {
    _heap[1] = last;
    _heapPos[last] = 1;
    heapMoveDown(1);
  }
  return top;
}

} // namespace SAT
