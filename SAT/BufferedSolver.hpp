// SAT/BufferedSolver.hpp
//
// A decorator that holds new clauses back from its inner solver as long as the
// model it can already report satisfies them, so that a stream of clauses that
// the current model satisfies costs no solver call. The reported model combines
// the inner solver's model for the variables that existed at the last flush,
// values the decorator promised itself for newer variables, and DONT_CARE for
// newer variables nothing constrains. A clause that this model falsifies, and
// that no promise on an unconstrained new variable can satisfy, flushes every
// held-back clause to the inner solver and solves it.
//
// The inner solver's last answer decides what an unasked solve may report:
// SATISFIABLE only when that answer was SATISFIABLE (or nothing has been
// solved yet); after UNKNOWN the decorator has no model to stand on, so it
// flushes and asks again; after UNSATISFIABLE it answers so for good.
#ifndef SAT_BUFFEREDSOLVER_HPP
#define SAT_BUFFEREDSOLVER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATSolver.hpp"

namespace SAT {

class BufferedSolver : public SATSolver {
public:
  USE_ALLOCATOR(BufferedSolver);

  /** Takes ownership of @b inner. */
  explicit BufferedSolver(SATSolver* inner);
  ~BufferedSolver() override;

  void addClause(SATClause* cl) override { _unadded.push(cl); }
  Status solve(unsigned conflictLimit) override;
  VarAssignment getAssignment(unsigned var) override;
  bool isZeroImplied(unsigned var) override { return var <= _flushedVarCount && _inner->isZeroImplied(var); }
  void collectZeroImplied(SATLiteralStack& acc) override { _inner->collectZeroImplied(acc); }
  SATClause* getZeroImpliedCertificate(unsigned var) override { return _inner->getZeroImpliedCertificate(var); }
  void ensureVarCount(unsigned newVarCnt) override;
  unsigned newVar() override;
  void suggestPolarity(unsigned var, unsigned polarity) override { _inner->suggestPolarity(var, polarity); }
  void randomizeForNextAssignment(unsigned maxVar) override;
  SATClause* getRefutation() override { return _inner->getRefutation(); }
  SATClauseList* getRefutationPremiseList() override { return _inner->getRefutationPremiseList(); }
  void recordSource(unsigned var, Kernel::Literal* lit) override { _inner->recordSource(var, lit); }

  SATSolver* inner() const { return _inner; }

private:
  bool checkAndRecordImplied(SATClause* cl);
  void flushUnadded();

  SATSolver* _inner;
  /** For a variable above _flushedVarCount: the value promised for it. */
  Lib::DHMap<unsigned, bool> _literalBuffer;
  /** Clauses added since the last flush, in order; the inner solver has not seen them. */
  SATClauseStack _unadded;
  /** How many clauses at the bottom of _unadded the reported model is known to satisfy. */
  unsigned _checkedIndex;
  Status _lastStatus;
  unsigned _varCount;
  unsigned _flushedVarCount;
};

} // namespace SAT

#endif
