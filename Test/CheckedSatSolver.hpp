// Test/CheckedSatSolver.hpp
//
// A decorator that verifies the solver it wraps: the first assignment read
// after any change (a clause, a solve, a randomisation) is preceded by a test
// of every clause added through addClause against the inner solver's current
// assignment, and a clause without a true literal raises an error. Clauses
// added through addClauseIgnoredInPartialModel are not tested: a minimising
// solver may leave them open. For tests and debugging runs; no mode builds it.
#ifndef TEST_CHECKEDSATSOLVER_HPP
#define TEST_CHECKEDSATSOLVER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Stack.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATSolver.hpp"

namespace Test {

class CheckedSatSolver : public SAT::SATSolver {
public:
  USE_ALLOCATOR(CheckedSatSolver);

  /** Takes ownership of @b inner. */
  explicit CheckedSatSolver(SAT::SATSolver* inner);
  ~CheckedSatSolver() override;

  void addClause(SAT::SATClause* cl) override;
  void addClauseIgnoredInPartialModel(SAT::SATClause* cl) override;
  Status solve(unsigned conflictLimit) override;
  VarAssignment getAssignment(unsigned var) override;
  bool isZeroImplied(unsigned var) override { return _inner->isZeroImplied(var); }
  void collectZeroImplied(SAT::SATLiteralStack& acc) override { _inner->collectZeroImplied(acc); }
  SAT::SATClause* getZeroImpliedCertificate(unsigned var) override { return _inner->getZeroImpliedCertificate(var); }
  void ensureVarCount(unsigned newVarCnt) override;
  unsigned newVar() override;
  void suggestPolarity(unsigned var, unsigned polarity) override { _inner->suggestPolarity(var, polarity); }
  void randomizeForNextAssignment(unsigned maxVar) override;
  SAT::SATClause* getRefutation() override { return _inner->getRefutation(); }
  SAT::SATClauseList* getRefutationPremiseList() override { return _inner->getRefutationPremiseList(); }
  void recordSource(unsigned var, Kernel::Literal* lit) override { _inner->recordSource(var, lit); }

  /** Some literal of @b cl is true in the inner assignment (DONT_CARE and NOT_KNOWN make none true). */
  bool isSatisfied(SAT::SATClause* cl);

private:
  void doCheck();

  SAT::SATSolver* _inner;
  bool _checked;
  unsigned _varCount;
  /** The clauses added through addClause, in order; not owned. */
  SAT::SATClauseStack _clauses;
};

} // namespace Test

#endif
