// SAT/SATSolver.cpp
//
// Default operations of the solver interface and the proof-recording base.
#include "SAT/SATSolver.hpp"

#include <cstdlib>

#include "Lib/Random.hpp"

#include "SAT/SATInference.hpp"

namespace SAT {

void SATSolver::randomizeForNextAssignment(unsigned maxVar)
{
  for (unsigned v = 1; v <= maxVar; v++) {
    suggestPolarity(v, Lib::Random::getBit() ? 1 : 0);
  }
}

// Adds the assumptions from the last to the first and solves after each one, so on failure
// _failedAssumptionBuffer holds just those added so far: with a, b, c and a conflict once b joins
// c, it holds c, b. The buffer stays empty when the clauses alone are unsatisfiable.
SATSolver::Status SATSolverWithAssumptions::solveUnderAssumptions(const SATLiteralStack& assumps,
                                                                  unsigned conflictLimit, bool)
{
  _failedAssumptionBuffer.reset();
  Status res = solve(conflictLimit);
  if (res == UNSATISFIABLE) {
    return res;
  }
  for (size_t i = assumps.size(); i > 0; i--) {
    SATLiteral a = assumps[i - 1];
    addAssumption(a);
    _failedAssumptionBuffer.push(a);
    res = solve(conflictLimit);
    if (res == UNSATISFIABLE) {
      break;
    }
  }
  retractAllAssumptions();
  return res;
}

const SATLiteralStack& SATSolverWithAssumptions::explicitlyMinimizedFailedAssumptions(unsigned conflictLimit,
                                                                                      bool randomize)
{
  SATLiteralStack& f = _failedAssumptionBuffer;
  size_t n = f.size();
  if (n == 0) {
    return f;
  }
  if (randomize) {
    for (size_t k = n - 1; k >= 1; k--) {
      size_t r = static_cast<size_t>(std::rand()) % (k + 1);
      std::swap(f[k], f[r]);
    }
  }
  size_t i = 0;
  // Entry i is left out and the rest solved. UNSATISFIABLE drops it, and i stays because the last
  // entry now sits there untested; any other result, a conflict limit that ran out included, keeps
  // it.
  while (i < n) {
    for (size_t k = 0; k < n; k++) {
      if (k != i) {
        addAssumption(f[k]);
      }
    }
    if (solve(conflictLimit) == UNSATISFIABLE) {
      f[i] = f[n - 1];
      n--;
    } else {
      i++;
    }
    retractAllAssumptions();
  }
  while (f.size() > n) {
    f.pop();
  }
  return f;
}

PrimitiveProofRecordingSATSolver::PrimitiveProofRecordingSATSolver()
  : _addedClauses(nullptr), _refutation(new (0) SATClause(0, true)), _refutationInference(new PropInference(nullptr))
{
  _refutation->setInference(_refutationInference);
}

void PrimitiveProofRecordingSATSolver::addClause(SATClause* cl)
{
  _addedClauses = SATClauseList::push(cl, _addedClauses);
}

// The premise list is set anew on each call, so clauses added since the last call are included;
// the same clause object without literals is returned.
SATClause* PrimitiveProofRecordingSATSolver::getRefutation()
{
  _refutationInference->setPremises(_addedClauses);
  return _refutation;
}

} // namespace SAT
