// SAT/SATSolver.hpp
//
// The one interface through which every client reaches a propositional solver,
// whichever engine stands behind it; solvers that can solve under assumptions
// extend it. The default operations (polarity randomisation, solving under a
// stack of assumptions by adding them one at a time, deletion-based
// minimisation of the failed assumptions) live here so that every engine gets
// them. The proof-recording base offers the simplest refutation: every clause
// ever added.
#ifndef SAT_SATSOLVER_HPP
#define SAT_SATSOLVER_HPP

#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATLiteral.hpp"

namespace Kernel {
class Literal;
} // namespace Kernel

namespace SAT {

class PropInference;

class SATSolver {
public:
  enum Status { SATISFIABLE = 0, UNSATISFIABLE = 1, UNKNOWN = 2 };
  enum VarAssignment { TRUE = 0, FALSE = 1, DONT_CARE = 2, NOT_KNOWN = 3 };

  /** Conflict limit without a practical bound. */
  static const unsigned UNLIMITED = 0xFFFFFFFFu;

  virtual ~SATSolver() {}
  virtual void addClause(SATClause* cl) = 0;
  /** A clause that must hold but that a model-minimising decorator may leave out. */
  virtual void addClauseIgnoredInPartialModel(SATClause* cl) { addClause(cl); }
  virtual void simplify() {}
  virtual Status solve(unsigned conflictLimit) = 0;
  virtual VarAssignment getAssignment(unsigned var) = 0;
  virtual bool isZeroImplied(unsigned var) = 0;
  virtual void collectZeroImplied(SATLiteralStack& acc) = 0;
  virtual SATClause* getZeroImpliedCertificate(unsigned var) = 0;
  virtual void ensureVarCount(unsigned) {}
  virtual unsigned newVar() = 0;
  virtual void suggestPolarity(unsigned var, unsigned polarity) = 0;
  virtual void randomizeForNextAssignment(unsigned maxVar);
  virtual SATClause* getRefutation() = 0;
  virtual SATClauseList* getRefutationPremiseList() { return nullptr; }
  virtual void recordSource(unsigned var, Kernel::Literal* lit) = 0;
};

class SATSolverWithAssumptions : public SATSolver {
public:
  virtual void addAssumption(SATLiteral lit) = 0;
  virtual void retractAllAssumptions() = 0;
  virtual bool hasAssumptions() const = 0;
  virtual Status solveUnderAssumptions(const SATLiteralStack& assumps, unsigned conflictLimit, bool onlyPropagate);
  virtual const SATLiteralStack& failedAssumptions() { return _failedAssumptionBuffer; }
  virtual const SATLiteralStack& explicitlyMinimizedFailedAssumptions(unsigned conflictLimit, bool randomize);

protected:
  SATLiteralStack _failedAssumptionBuffer;
};

class PrimitiveProofRecordingSATSolver : public SATSolverWithAssumptions {
public:
  PrimitiveProofRecordingSATSolver();

  /** Remembers the clause; engines call this first and then hand the clause on. */
  void addClause(SATClause* cl) override;
  SATClause* getRefutation() override;
  SATClauseList* getRefutationPremiseList() override { return _addedClauses; }

private:
  SATClauseList* _addedClauses;
  SATClause* _refutation;
  PropInference* _refutationInference;
};

} // namespace SAT

#endif
