// SAT/BufferedSolver.cpp
//
// The clause-buffering decorator.
#include "SAT/BufferedSolver.hpp"

#include <algorithm>

namespace SAT {

// Lets added clauses wait in _unadded until solve tests them in order against the values
// getAssignment reports. A clause may pass by adding a promise to _literalBuffer; the first one
// that fails makes solve hand the whole buffer to the inner solver and ask it. A flush also moves
// _flushedVarCount up, which decides whether a variable is looked up there or among the promises.
BufferedSolver::BufferedSolver(SATSolver* inner)
    : _inner(inner), _checkedIndex(0), _lastStatus(SATISFIABLE), _varCount(0), _flushedVarCount(0)
{
}

BufferedSolver::~BufferedSolver()
{
  delete _inner;
}

SATSolver::VarAssignment BufferedSolver::getAssignment(unsigned var)
{
  bool value;
  if (_literalBuffer.find(var, value)) {
    return value ? TRUE : FALSE;
  }
  if (var > _flushedVarCount) {
    return DONT_CARE;
  }
  return _inner->getAssignment(var);
}

bool BufferedSolver::checkAndRecordImplied(SATClause* cl)
{
  static SATLiteralStack newLiterals;
  newLiterals.reset();
  unsigned len = cl->length();
  for (unsigned i = 0; i < len; i++) {
    SATLiteral l = (*cl)[i];
    VarAssignment a = getAssignment(l.var());
    if ((l.isPositive() && a == TRUE) || (l.isNegative() && a == FALSE)) {
      return true;
    }
    if (l.var() > _flushedVarCount) {
      newLiterals.push(l);
    }
  }
  // Promise the last unconstrained new literal of the clause.
  for (size_t i = newLiterals.size(); i > 0; i--) {
    // The insert fails when the variable already has a promise, which must falsify this literal
    // since no literal was true above. With variables 1 to 3 flushed and 5 promised false, the
    // clause "4 or 5" fails on 5 and then promises 4 true.
    SATLiteral l = newLiterals[i - 1];
    if (_literalBuffer.insert(l.var(), l.isPositive())) {
      return true;
    }
  }
  return false;
}

void BufferedSolver::flushUnadded()
{
  _flushedVarCount = _varCount;
  for (size_t i = 0; i < _unadded.size(); i++) {
    _inner->addClause(_unadded[i]);
  }
  _checkedIndex = 0;
  _literalBuffer.reset();
  _unadded.reset();
}

SATSolver::Status BufferedSolver::solve(unsigned conflictLimit)
{
  if (_lastStatus == UNSATISFIABLE) {
    // Clauses are never taken away: the answer stands.
    return UNSATISFIABLE;
  }
  // Without a model of the inner solver there is nothing to report unasked.
  bool mustAsk = _lastStatus != SATISFIABLE;
  size_t n = _unadded.size();
  while (!mustAsk && _checkedIndex < n) {
    // Promises stay unchanged until the next flush, so a clause that passed needs no second test
    // in a later solve.
    SATClause* cl = _unadded[_checkedIndex++];
    mustAsk = !checkAndRecordImplied(cl);
  }
  if (!mustAsk) {
    return SATISFIABLE;
  }
  flushUnadded();
  _lastStatus = _inner->solve(conflictLimit);
  return _lastStatus;
}

void BufferedSolver::ensureVarCount(unsigned newVarCnt)
{
  _inner->ensureVarCount(newVarCnt);
  _varCount = std::max(_varCount, newVarCnt);
}

unsigned BufferedSolver::newVar()
{
  _inner->newVar();
  return ++_varCount;
}

void BufferedSolver::randomizeForNextAssignment(unsigned maxVar)
{
  _inner->randomizeForNextAssignment(maxVar);
  // The flush drops the old promises, and solving at once keeps _lastStatus in step with the model
  // getAssignment reads.
  flushUnadded();
  _lastStatus = _inner->solve(UNLIMITED);
}

} // namespace SAT
