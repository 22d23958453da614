// SAT/ClauseDisposer.hpp
//
// Throws away learnt clauses of the own solver that are neither active nor
// needed. Activities are bumped when a clause takes part in a conflict and
// decay through a growing increment; the number of learnt clauses accepted
// grows with conflicts (in phases of 100, 150, 225, ... conflicts) and with
// input clauses. The MiniSat-like disposer halves the learnt set at safe spots
// once it is too large; the growing one keeps the accepted number at restarts.
// Premises of current assignments and clauses of one or two literals survive.
#ifndef SAT_CLAUSEDISPOSER_HPP
#define SAT_CLAUSEDISPOSER_HPP

#include <cstdint>

#include "Lib/Allocator.hpp"
#include "Lib/Stack.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/TWLSolver.hpp"

namespace SAT {

class ClauseDisposer {
public:
  explicit ClauseDisposer(TWLSolver& solver) : _solver(solver) {}
  virtual ~ClauseDisposer() {}

  virtual void onRestart() {}
  virtual void onSafeSpot() {}
  virtual void onNewInputClause(SATClause*) {}
  virtual void onConflict() {}
  virtual void onClauseInConflict(SATClause*) {}
  /** False when onClauseInConflict is the empty default, so the solver may skip the call. */
  virtual bool tracksActivity() const { return false; }

protected:
  unsigned varCnt() const { return _solver._varCount; }
  unsigned decisionLevel() const { return _solver._decisionLevel; }
  SATClauseStack& getLearntStack() { return _solver._learntClauses; }
  Lib::Stack<WatchStack>& getWatchedStackArray() { return _solver._watchLists; }
  SATClause* getAssignmentPremise(unsigned var)
  {
    return _solver._values[var] == TWLSolver::UNASSIGNED ? nullptr : _solver._premises[var];
  }

  void markAllRemovableUnkept();
  void keepBinary();
  void keepMostActive(size_t n, double minActivity);
  void removeUnkept();

  TWLSolver& _solver;
};

class DecayingClauseDisposer : public ClauseDisposer {
public:
  DecayingClauseDisposer(TWLSolver& solver, double decayFactor)
    : ClauseDisposer(solver), _decayFactor(decayFactor), _inc(1e-30)
  {
  }

  void onConflict() override;
  void onClauseInConflict(SATClause* cl) override { cl->activity() += _inc; }
  bool tracksActivity() const override { return true; }
  double increment() const { return _inc; }

protected:
  double _decayFactor;
  double _inc;
};

/** The growth of the accepted learnt-clause count, shared by both policies. */
class LimitedClauseDisposer : public DecayingClauseDisposer {
public:
  LimitedClauseDisposer(TWLSolver& solver, double decayFactor)
    : DecayingClauseDisposer(solver, decayFactor), _phaseConflicts(0), _phaseLen(100), _inputClauseCnt(0),
      _survivorCnt(0)
  {
  }

  void onConflict() override;
  int64_t acceptableCount() const { return _survivorCnt; }

protected:
  void countInputClause();

  uint64_t _phaseConflicts;
  uint64_t _phaseLen;
  unsigned _inputClauseCnt;
  int64_t _survivorCnt;
};

class MinisatClauseDisposer : public LimitedClauseDisposer {
public:
  USE_ALLOCATOR(MinisatClauseDisposer);

  MinisatClauseDisposer(TWLSolver& solver, double decayFactor) : LimitedClauseDisposer(solver, decayFactor) {}

  void onSafeSpot() override;
  void onNewInputClause(SATClause*) override { countInputClause(); }
};

class GrowingClauseDisposer : public LimitedClauseDisposer {
public:
  USE_ALLOCATOR(GrowingClauseDisposer);

  GrowingClauseDisposer(TWLSolver& solver, double decayFactor) : LimitedClauseDisposer(solver, decayFactor) {}

  void onRestart() override;
  void onNewInputClause(SATClause* cl) override
  {
    if (cl->length() > 2) {
      countInputClause();
    }
  }
};

} // namespace SAT

#endif
