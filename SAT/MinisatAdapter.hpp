// SAT/MinisatAdapter.hpp
//
// What the two MiniSat adapters (MinisatInterfacing over the core solver,
// MinisatInterfacingNewSimp over the simplifying one) do alike: the engine, the
// assumption vector and the last status, and every operation that reads
// results, adds clauses and variables, sets phases and solves under
// assumptions. The adapters derive from MinisatAdapter and keep only what
// differs: their base class, construction, the premise list and their static
// operations.
//
// Variables are shifted by one (ours start at 1, MiniSat's at 0) and a literal
// maps to MiniSat's literal of that variable with the sign bit set when
// negative; the engine keeps the variables, the adapter keeps no table of its
// own. Solving under a stack of assumptions is one engine call, and the failed
// set is MiniSat's own final conflict.
//
// MiniSat's out-of-memory exception never leaves these operations: the run ends
// with "Minisat ran out of memory" (MinisatInterfacingNewSimp::reportMinisatOutOfMemory).
#ifndef SAT_MINISATADAPTER_HPP
#define SAT_MINISATADAPTER_HPP

#include <cstdint>

#include <minisat/core/Solver.h>

#include "Lib/Assertion.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATLiteral.hpp"
#include "SAT/SATSolver.hpp"

namespace SAT {

// MiniSat's l_True, l_False and l_Undef are macros naming an unqualified lbool.
using Minisat::lbool;

/** Translation between our literals and MiniSat's (variable v is MiniSat variable v - 1). */
inline Minisat::Lit toMinisat(SATLiteral l)
{
  return Minisat::mkLit(static_cast<Minisat::Var>(l.var() - 1), l.isNegative());
}

namespace MinisatCommon {

/** Ends the run: MinisatInterfacingNewSimp::reportMinisatOutOfMemory. */
[[noreturn]] void reportOutOfMemory();

/** Runs @b fn; MiniSat's out-of-memory exception ends the run with its report. */
template<class Fn>
inline auto guardMemory(Fn fn) -> decltype(fn())
{
  try {
    return fn();
  } catch (Minisat::OutOfMemoryException&) {
    reportOutOfMemory();
  }
}

} // namespace MinisatCommon

/**
 * A MiniSat engine behind the solver interface @b Base (SATSolverWithAssumptions
 * or a class derived from it). @b Engine is one of MiniSat's solvers with
 *   setSavedPhase(var, positive): the next decision on var tries that value;
 *   limitedSolve(assumptions): its solve within the conflict budget;
 *   isEliminated(var): whether it eliminated var (no later clause may use it).
 */
template<class Base, class Engine>
class MinisatAdapter : public Base {
public:
  using Status = SATSolver::Status;
  using VarAssignment = SATSolver::VarAssignment;

  /** Adds the clause to the engine. False from the engine means unsatisfiable at level 0, which the next solve reports. */
  void addClause(SATClause* cl) override
  {
    static Minisat::vec<Minisat::Lit> lits;
    lits.clear();
    MinisatCommon::guardMemory([&]() {
      for (unsigned i = 0; i < cl->length(); i++) {
        SATLiteral l = (*cl)[i];
        ASS_LE(l.var(), static_cast<unsigned>(_solver.nVars()));
        ASS(!_solver.isEliminated(static_cast<Minisat::Var>(l.var() - 1)));
        lits.push(toMinisat(l));
      }
      _solver.addClause(lits);
    });
  }

  /** The core solver's level-0 simplification, no variable elimination. */
  void simplify() override
  {
    MinisatCommon::guardMemory([this]() { _solver.Minisat::Solver::simplify(); });
  }

  /** The assumptions added with addAssumption are in force and stay in force. */
  Status solve(unsigned conflictLimit) override
  {
    solveModuloAssumptionsAndSetStatus(conflictLimit);
    return _status;
  }

  /** The value of @b var in the last model; DONT_CARE beyond it (also after an unsatisfiable solve). */
  VarAssignment getAssignment(unsigned var) override
  {
    ASS_G(var, 0u);
    if (static_cast<int>(var - 1) >= _solver.model.size()) {
      return SATSolver::DONT_CARE;
    }
    Minisat::lbool v = _solver.model[static_cast<int>(var - 1)];
    return v == l_True ? SATSolver::TRUE : v == l_False ? SATSolver::FALSE : SATSolver::NOT_KNOWN;
  }

  /** Whether @b var has a value at level 0: after a solve the engine is back there, only those remain. */
  bool isZeroImplied(unsigned var) override
  {
    ASS_G(var, 0u);
    ASS_LE(var, static_cast<unsigned>(_solver.nVars()));
    return _solver.value(static_cast<Minisat::Var>(var - 1)) != l_Undef;
  }

  /** Every variable with a value at level 0, where the engine rests between solves. */
  void collectZeroImplied(SATLiteralStack& acc) override
  {
    for (Minisat::Var v = 0; v < _solver.nVars(); v++) {
      Minisat::lbool val = _solver.value(v);
      if (val != l_Undef) {
        acc.push(SATLiteral(static_cast<unsigned>(v) + 1, val == l_True ? 1 : 0));
      }
    }
  }

  /** MiniSat keeps no certificate. */
  SATClause* getZeroImpliedCertificate(unsigned) override { return nullptr; }

  void ensureVarCount(unsigned newVarCnt) override
  {
    MinisatCommon::guardMemory([&]() {
      while (static_cast<unsigned>(_solver.nVars()) < newVarCnt) {
        _solver.newVar(l_Undef, true);
      }
    });
  }

  unsigned newVar() override
  {
    return MinisatCommon::guardMemory([this]() { return static_cast<unsigned>(_solver.newVar(l_Undef, true)) + 1; });
  }

  void suggestPolarity(unsigned var, unsigned polarity) override
  {
    ASS_G(var, 0u);
    ASS_LE(var, static_cast<unsigned>(_solver.nVars()));
    _solver.setSavedPhase(static_cast<Minisat::Var>(var - 1), polarity != 0);
  }

  void recordSource(unsigned, Kernel::Literal*) override {}

  void addAssumption(SATLiteral lit) override { _assumptions.push(toMinisat(lit)); }

  void retractAllAssumptions() override
  {
    _assumptions.clear();
    _status = SATSolver::UNKNOWN;
  }

  bool hasAssumptions() const override { return _assumptions.size() > 0; }

  /**
   * Adds @b assumps (last first) after those of addAssumption, solves once,
   * reads the failed assumptions after an unsatisfiable answer (the final
   * conflict holds their complements, in the engine's order) and drops all
   * assumptions. The flag is not read.
   */
  Status solveUnderAssumptions(const SATLiteralStack& assumps, unsigned conflictLimit, bool) override
  {
    for (size_t i = assumps.size(); i > 0; i--) {
      _assumptions.push(toMinisat(assumps[i - 1]));
    }
    solveModuloAssumptionsAndSetStatus(conflictLimit);
    if (_status == SATSolver::UNSATISFIABLE) {
      SATLiteralStack& failed = this->_failedAssumptionBuffer;
      failed.reset();
      for (int i = 0; i < _solver.conflict.size(); i++) {
        Minisat::Lit l = _solver.conflict[i];
        failed.push(SATLiteral(static_cast<unsigned>(Minisat::var(l)) + 1, Minisat::sign(l) ? 1 : 0));
      }
    }
    _assumptions.clear();
    return _status;
  }

protected:
  MinisatAdapter() : _status(SATSolver::SATISFIABLE) {}

private:
  void solveModuloAssumptionsAndSetStatus(unsigned conflictLimit)
  {
    // MiniSat counts the budget from its conflicts so far, in 64 bits.
    _solver.setConfBudget(static_cast<int64_t>(conflictLimit));
    _status = MinisatCommon::guardMemory([this]() {
      Minisat::lbool res = _solver.limitedSolve(_assumptions);
      return res == l_True ? SATSolver::SATISFIABLE : res == l_False ? SATSolver::UNSATISFIABLE : SATSolver::UNKNOWN;
    });
  }

  Status _status;
  Minisat::vec<Minisat::Lit> _assumptions;

protected:
  Engine _solver;
};

} // namespace SAT

#endif
