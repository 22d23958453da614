// SAT/MinimizingSolver.hpp
//
// A decorator that reports a small partial model: after a satisfiable solve of
// the inner solver it keeps the values of a greedily chosen set of variables
// that still satisfies every clause added through addClause (a set cover: each
// clause is watched by one variable of a true literal; variables that already
// watch clauses are reused first, the rest are covered by the variable
// satisfying the most unattached clauses), and reports every other variable
// as DONT_CARE. The work is incremental: a clause stays attached until the
// inner solver changes the value of its watching variable.
#ifndef SAT_MINIMIZINGSOLVER_HPP
#define SAT_MINIMIZINGSOLVER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Stack.hpp"

#include "SAT/SATSolver.hpp"

namespace SAT {

class MinimizingSolver : public SATSolver {
public:
  USE_ALLOCATOR(MinimizingSolver);

  explicit MinimizingSolver(SATSolver* inner);
  ~MinimizingSolver() override;

  void addClause(SATClause* cl) override;
  void addClauseIgnoredInPartialModel(SATClause* cl) override;
  Status solve(unsigned conflictLimit) override;
  VarAssignment getAssignment(unsigned var) override;
  bool isZeroImplied(unsigned var) override { return _inner->isZeroImplied(var); }
  void collectZeroImplied(SATLiteralStack& acc) override { _inner->collectZeroImplied(acc); }
  SATClause* getZeroImpliedCertificate(unsigned var) override { return _inner->getZeroImpliedCertificate(var); }
  void ensureVarCount(unsigned newVarCnt) override;
  unsigned newVar() override;
  void suggestPolarity(unsigned var, unsigned polarity) override { _inner->suggestPolarity(var, polarity); }
  void randomizeForNextAssignment(unsigned maxVar) override;
  SATClause* getRefutation() override { return _inner->getRefutation(); }
  SATClauseList* getRefutationPremiseList() override { return _inner->getRefutationPremiseList(); }
  void recordSource(unsigned var, Kernel::Literal* lit) override { _inner->recordSource(var, lit); }

private:
  bool isTrue(SATLiteral lit) const { return _innerValues[lit.var()] == lit.isPositive(); }
  void updateAssignment();
  void processInnerAssignmentChanges();
  void processUnprocessedAndFillHeap();
  bool tryPuttingToAnExistingWatch(SATClause* cl);
  void putIntoIndex(SATClause* cl);
  void selectVariable(unsigned var);

  void heapMoveDown(unsigned pos);
  unsigned heapPopTop();

  unsigned _varCount;
  SATSolver* _inner;
  bool _assignmentValid;
  SATClauseStack _unprocessed;
  Lib::Stack<bool> _innerValues;
  Lib::Stack<SATClauseStack> _watches;
  Lib::Stack<unsigned> _candidateCounts;
  /** Max-heap of variables by candidate count, positions from 1 (slot 0 unused). */
  Lib::Stack<unsigned> _heap;
  /** Heap position of each variable, 0 when not in the heap. */
  Lib::Stack<unsigned> _heapPos;
  Lib::Stack<SATClauseStack> _candidateClauses;
  Lib::DHSet<SATClause*> _watchedClauses;
};

} // namespace SAT

#endif
