// SAT/MinisatInterfacing.hpp
//
// MiniSat's core solver behind the solver interface. Variables are shifted by
// one (ours start at 1, MiniSat's at 0) and a literal maps to MiniSat's literal
// of that variable with the sign bit set when negative; the engine keeps the
// variables, the adapter keeps no table of its own. Solving under a stack of
// assumptions is one engine call, and the failed set is MiniSat's own final
// conflict. The premise list of a refutation is every clause ever added.
//
// Two static operations work on throw-away MiniSat solvers of their own: the
// shrinking of a refutation's premise list by selector variables, and the
// propositional interpolant of two clause sets by model enumeration.
//
// MiniSat's out-of-memory exception never leaves these operations: the run ends
// with "Minisat ran out of memory" (see MinisatInterfacingNewSimp).
#ifndef SAT_MINISATINTERFACING_HPP
#define SAT_MINISATINTERFACING_HPP

#include <minisat/core/Solver.h>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"

#include "Shell/Options.hpp"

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

/**
 * What both MiniSat adapters do alike with their engine S, whichever of
 * MiniSat's solvers it is: reading results, adding clauses and variables,
 * phases and solving under assumptions.
 */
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

inline SATSolver::Status status(Minisat::lbool res)
{
  return res == l_True ? SATSolver::SATISFIABLE : res == l_False ? SATSolver::UNSATISFIABLE : SATSolver::UNKNOWN;
}

/** The value of @b var in the last model; DONT_CARE beyond it (also after an unsatisfiable solve). */
inline SATSolver::VarAssignment modelValue(const Minisat::Solver& s, unsigned var)
{
  if (static_cast<int>(var - 1) >= s.model.size()) {
    return SATSolver::DONT_CARE;
  }
  Minisat::lbool v = s.model[static_cast<int>(var - 1)];
  return v == l_True ? SATSolver::TRUE : v == l_False ? SATSolver::FALSE : SATSolver::NOT_KNOWN;
}

/** Every variable with a value at level 0, where the engine rests between solves. */
inline void collectZeroImplied(const Minisat::Solver& s, SATLiteralStack& acc)
{
  for (Minisat::Var v = 0; v < s.nVars(); v++) {
    Minisat::lbool val = s.value(v);
    if (val != l_Undef) {
      acc.push(SATLiteral(static_cast<unsigned>(v) + 1, val == l_True ? 1 : 0));
    }
  }
}

/** The assumptions of the final conflict (which holds their complements), in the engine's order. */
inline void readFailedAssumptions(const Minisat::Solver& s, SATLiteralStack& acc)
{
  acc.reset();
  for (int i = 0; i < s.conflict.size(); i++) {
    Minisat::Lit l = s.conflict[i];
    acc.push(SATLiteral(static_cast<unsigned>(Minisat::var(l)) + 1, Minisat::sign(l) ? 1 : 0));
  }
}

/**
 * Adds @b cl to @b s, calling @b check on each literal first (debug checks of
 * the adapter). False from the engine means unsatisfiable at level 0, which
 * the next solve reports.
 */
template<class S, class Check>
inline void addClause(S& s, SATClause* cl, Check check)
{
  static Minisat::vec<Minisat::Lit> lits;
  lits.clear();
  guardMemory([&]() {
    for (unsigned i = 0; i < cl->length(); i++) {
      ASS_LE((*cl)[i].var(), static_cast<unsigned>(s.nVars()));
      check((*cl)[i]);
      lits.push(toMinisat((*cl)[i]));
    }
    s.addClause(lits);
  });
}

/** Whether @b var has a value at level 0: after a solve the engine is back there, only those remain. */
template<class S>
inline bool isZeroImplied(const S& s, unsigned var)
{
  ASS_G(var, 0u);
  ASS_LE(var, static_cast<unsigned>(s.nVars()));
  return s.value(static_cast<Minisat::Var>(var - 1)) != l_Undef;
}

template<class S>
inline void ensureVarCount(S& s, unsigned newVarCnt)
{
  guardMemory([&]() {
    while (static_cast<unsigned>(s.nVars()) < newVarCnt) {
      s.newVar(l_Undef, true);
    }
  });
}

template<class S>
inline unsigned newVar(S& s)
{
  return guardMemory([&]() { return static_cast<unsigned>(s.newVar(l_Undef, true)) + 1; });
}

template<class S>
inline void suggestPolarity(S& s, unsigned var, unsigned polarity)
{
  ASS_G(var, 0u);
  ASS_LE(var, static_cast<unsigned>(s.nVars()));
  s.setSavedPhase(static_cast<Minisat::Var>(var - 1), polarity != 0);
}

/**
 * Adds @b assumps (last first) to the adapter's @b assumptions, solves with
 * @b solve (returning the status), reads the failed assumptions into
 * @b failed after an unsatisfiable answer and drops all assumptions.
 */
template<class S, class Solve>
inline SATSolver::Status solveUnderAssumptions(const S& s, Minisat::vec<Minisat::Lit>& assumptions,
                                               const SATLiteralStack& assumps, SATLiteralStack& failed, Solve solve)
{
  for (size_t i = assumps.size(); i > 0; i--) {
    assumptions.push(toMinisat(assumps[i - 1]));
  }
  SATSolver::Status res = solve();
  if (res == SATSolver::UNSATISFIABLE) {
    readFailedAssumptions(s, failed);
  }
  assumptions.clear();
  return res;
}

} // namespace MinisatCommon

/**
 * MiniSat's core solver with the saved phase reachable: a suggested polarity
 * becomes the phase of the next decision and stays open to phase saving, where
 * MiniSat's setPolarity would fix the polarity for good.
 */
class MinisatPhaseSolver : public Minisat::Solver {
public:
  /** The next decision on @b v tries the value @b positive. */
  void setSavedPhase(Minisat::Var v, bool positive) { polarity[v] = !positive; }
};

class MinisatInterfacing : public PrimitiveProofRecordingSATSolver {
public:
  USE_ALLOCATOR(MinisatInterfacing);

  /** Neither argument is read. */
  MinisatInterfacing(const Shell::Options& opt, bool recordPremises = false);

  void addClause(SATClause* cl) override;
  void simplify() override;
  Status solve(unsigned conflictLimit) override;
  VarAssignment getAssignment(unsigned var) override;
  bool isZeroImplied(unsigned var) override;
  void collectZeroImplied(SATLiteralStack& acc) override;
  SATClause* getZeroImpliedCertificate(unsigned) override { return nullptr; }
  void ensureVarCount(unsigned newVarCnt) override;
  unsigned newVar() override;
  void suggestPolarity(unsigned var, unsigned polarity) override;
  void recordSource(unsigned, Kernel::Literal*) override {}

  void addAssumption(SATLiteral lit) override;
  void retractAllAssumptions() override;
  bool hasAssumptions() const override { return _assumptions.size() > 0; }
  Status solveUnderAssumptions(const SATLiteralStack& assumps, unsigned conflictLimit, bool onlyPropagate) override;

  /**
   * A new list (cells owned by the caller) of premises from @b premises that
   * together with @b assumptions are unsatisfiable: those whose selector
   * variables are in MiniSat's final conflict. Empty when the premises with the
   * assumptions are satisfiable. Every variable of an assumption must occur in
   * some premise.
   */
  static SATClauseList* minimizePremiseList(SATClauseList* premises, SATLiteralStack& assumptions);

  /**
   * Pushes onto @b result new clauses over the variables of @b first up to
   * @b maxVar whose conjunction follows from @b second and contradicts
   * @b first. The two stacks together must be unsatisfiable and use no
   * variable above @b maxVar.
   */
  static void interpolateViaAssumptions(unsigned maxVar, const SATClauseStack& first, const SATClauseStack& second,
                                        SATClauseStack& result);

  /** Test access: the number of variables in the engine. */
  int engineVarCount() const { return _solver.nVars(); }

private:
  void solveModuloAssumptionsAndSetStatus(unsigned conflictLimit);

  Status _status;
  Minisat::vec<Minisat::Lit> _assumptions;
  MinisatPhaseSolver _solver;
};

} // namespace SAT

#endif
