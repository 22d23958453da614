// Test/CheckedSatSolver.cpp
//
// The checking solver decorator.
#include "Test/CheckedSatSolver.hpp"

#include <algorithm>

#include "Lib/Exception.hpp"

namespace Test {

using SAT::SATClause;
using SAT::SATLiteral;

CheckedSatSolver::CheckedSatSolver(SAT::SATSolver* inner) : _inner(inner), _checked(false), _varCount(0) {}

CheckedSatSolver::~CheckedSatSolver()
{
  delete _inner;
}

void CheckedSatSolver::addClause(SATClause* cl)
{
  _clauses.push(cl);
  _inner->addClause(cl);
  _checked = false;
}

void CheckedSatSolver::addClauseIgnoredInPartialModel(SATClause* cl)
{
  // The clause is passed on but not recorded, which exempts it from doCheck.
  _inner->addClauseIgnoredInPartialModel(cl);
  _checked = false;
}

SAT::SATSolver::Status CheckedSatSolver::solve(unsigned conflictLimit)
{
  _checked = false;
  return _inner->solve(conflictLimit);
}

SAT::SATSolver::VarAssignment CheckedSatSolver::getAssignment(unsigned var)
{
  if (!_checked) {
    doCheck();
    // The flag is set only after doCheck returns. If the check throws, the next read repeats it;
    // if it passes, later reads skip it until a change clears the flag.
    _checked = true;
  }
  return _inner->getAssignment(var);
}

void CheckedSatSolver::ensureVarCount(unsigned newVarCnt)
{
  _varCount = std::max(_varCount, newVarCnt);
  _inner->ensureVarCount(newVarCnt);
}

unsigned CheckedSatSolver::newVar()
{
  _inner->newVar();
  // The number returned is this class's own count, not the inner solver's answer: after
  // ensureVarCount(5) the new variable is 6.
  return ++_varCount;
}

void CheckedSatSolver::randomizeForNextAssignment(unsigned maxVar)
{
  _inner->randomizeForNextAssignment(maxVar);
  _checked = false;
}

bool CheckedSatSolver::isSatisfied(SATClause* cl)
{
  for (unsigned i = 0; i < cl->length(); i++) {
    SATLiteral l = (*cl)[i];
    VarAssignment a = _inner->getAssignment(l.var());
    // An empty clause has no literal to satisfy it and therefore fails the check.
    if ((l.isPositive() && a == TRUE) || (l.isNegative() && a == FALSE)) {
      return true;
    }
  }
  return false;
}

void CheckedSatSolver::doCheck()
{
  // The index runs from the size down to 1 and is used minus one, so the unsigned counter does not
  // wrap, even with no clauses.
  for (size_t i = _clauses.size(); i > 0; i--) {
    if (!isSatisfied(_clauses[i - 1])) {
      throw Lib::InvalidOperationException("reported satisfiable assignment which does not satisfy all clauses");
    }
  }
}

} // namespace Test
