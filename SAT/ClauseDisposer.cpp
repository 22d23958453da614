// SAT/ClauseDisposer.cpp
//
// Activity bookkeeping and the removal of unkept learnt clauses.
#include "SAT/ClauseDisposer.hpp"

#include "Lib/BinaryHeap.hpp"
#include "Lib/Comparison.hpp"

namespace SAT {

namespace {

// 1e30 in single precision, as the activity threshold.
const double ACTIVITY_LIMIT = static_cast<double>(1e30f);

// Orders by activity, so that the pop in keepMostActive drops the least active clause.
struct ActivityComparator {
  static Lib::Comparison compare(SATClause* a, SATClause* b)
  {
    double x = a->activity();
    double y = b->activity();
    return x < y ? Lib::LESS : (x > y ? Lib::GREATER : Lib::EQUAL);
  }
};

} // namespace

void DecayingClauseDisposer::onConflict()
{
  _inc *= _decayFactor;
  if (_inc >= ACTIVITY_LIMIT) {
    // Dividing the increment and the learnt activities by the same number preserves their order
    // and the relative weight of the next bump.
    _inc /= ACTIVITY_LIMIT;
    SATClauseStack& learnt = getLearntStack();
    for (size_t i = 0; i < learnt.size(); i++) {
      learnt[i]->activity() /= ACTIVITY_LIMIT;
    }
  }
}

void LimitedClauseDisposer::onConflict()
{
  DecayingClauseDisposer::onConflict();
  _phaseConflicts++;
  if (_phaseConflicts < _phaseLen) {
    return;
  }
  _phaseConflicts = 0;
  // The limit grows by a tenth, rounded down, but at least by 1: 0 becomes 1 and 25 becomes 27.
  int64_t step = _survivorCnt / 10;
  _survivorCnt += step > 1 ? step : 1;
  _phaseLen += _phaseLen / 2;
}

void LimitedClauseDisposer::countInputClause()
{
  _inputClauseCnt++;
  if (_inputClauseCnt > 3) {
    // Four counted clauses raise the limit by one; the remainder carries over.
    _survivorCnt += _inputClauseCnt / 4;
    _inputClauseCnt %= 4;
  }
}

// Must run before the other keep steps, which only set marks. Premises are marked again because
// _premises still points to them and removeUnkept destroys unmarked learnt clauses.
void ClauseDisposer::markAllRemovableUnkept()
{
  SATClauseStack& learnt = getLearntStack();
  for (size_t i = learnt.size(); i > 0; i--) {
    learnt[i - 1]->setKept(false);
  }
  unsigned n = varCnt();
  for (unsigned v = 1; v <= n; v++) {
    SATClause* prem = getAssignmentPremise(v);
    if (prem) {
      prem->setKept(true);
    }
  }
}

void ClauseDisposer::keepBinary()
{
  SATClauseStack& learnt = getLearntStack();
  for (size_t i = 0; i < learnt.size(); i++) {
    if (learnt[i]->length() <= 2) {
      learnt[i]->setKept(true);
    }
  }
}

void ClauseDisposer::keepMostActive(size_t n, double minActivity)
{
  static Lib::BinaryHeap<SATClause*, ActivityComparator> heap;
  heap.reset();
  SATClauseStack& learnt = getLearntStack();
  for (size_t i = learnt.size(); i > 0; i--) {
    SATClause* cl = learnt[i - 1];
    if (cl->activity() < minActivity) {
      continue;
    }
    heap.insert(cl);
    // Dropping the least active of n + 1 clauses leaves the n most active seen so far.
    if (heap.size() > n) {
      heap.pop();
    }
  }
  while (!heap.isEmpty()) {
    heap.pop()->setKept(true);
  }
}

void ClauseDisposer::removeUnkept()
{
  // Watches go first, since testing kept() needs clauses that are not yet destroyed.
  Lib::Stack<WatchStack>& watches = getWatchedStackArray();
  unsigned maxLit = 2 * varCnt() + 1;
  for (unsigned li = 2; li <= maxLit; li++) {
    WatchStack& ws = watches[li];
    for (size_t i = ws.size(); i > 0; i--) {
      if (!ws[i - 1].clause->kept()) {
        // Walking downwards, the top entry moved into the gap has already been tested.
        ws[i - 1] = ws.top();
        ws.pop();
      }
    }
  }
  SATClauseStack& learnt = getLearntStack();
  size_t kept = 0;
  for (size_t i = 0; i < learnt.size(); i++) {
    SATClause* cl = learnt[i];
    if (cl->kept()) {
      learnt[kept++] = cl;
    } else {
      cl->destroy();
    }
  }
  while (learnt.size() > kept) {
    learnt.pop();
  }
}

void MinisatClauseDisposer::onSafeSpot()
{
  size_t learntCnt = getLearntStack().size();
  // Signed, as the level may exceed the count: 3 clauses at level 5 give -2. Getting past this
  // test implies at least one learnt clause, so the division below has a nonzero divisor.
  if (static_cast<int64_t>(learntCnt) - static_cast<int64_t>(decisionLevel()) <= _survivorCnt) {
    return;
  }
  markAllRemovableUnkept();
  // With 200 learnt clauses, at most 100 are kept here, each with activity of at least _inc / 200.
  keepMostActive(learntCnt / 2, _inc / static_cast<double>(learntCnt));
  keepBinary();
  removeUnkept();
}

void GrowingClauseDisposer::onRestart()
{
  markAllRemovableUnkept();
  // Premises and binary clauses may come on top of this number.
  keepMostActive(static_cast<size_t>(_survivorCnt), 0);
  keepBinary();
  removeUnkept();
}

} // namespace SAT
