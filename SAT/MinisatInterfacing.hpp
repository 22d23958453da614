// SAT/MinisatInterfacing.hpp
//
// MiniSat's core solver behind the solver interface (the operations it shares
// with the simplifying adapter are those of MinisatAdapter). The premise list
// of a refutation is every clause ever added.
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

#include "Shell/Options.hpp"

#include "SAT/MinisatAdapter.hpp"
#include "SAT/SATClause.hpp"
#include "SAT/SATLiteral.hpp"
#include "SAT/SATSolver.hpp"

namespace SAT {

/**
 * MiniSat's core solver with the saved phase reachable: a suggested polarity
 * becomes the phase of the next decision and stays open to phase saving, where
 * MiniSat's setPolarity would fix the polarity for good.
 */
class MinisatPhaseSolver : public Minisat::Solver {
public:
  /** The next decision on @b v tries the value @b positive. */
  void setSavedPhase(Minisat::Var v, bool positive) { polarity[v] = !positive; }
  /** A solve within the conflict budget. */
  Minisat::lbool limitedSolve(const Minisat::vec<Minisat::Lit>& assumps) { return solveLimited(assumps); }
  /** The core solver eliminates no variable. */
  bool isEliminated(Minisat::Var) const { return false; }
};

class MinisatInterfacing : public MinisatAdapter<PrimitiveProofRecordingSATSolver, MinisatPhaseSolver> {
public:
  USE_ALLOCATOR(MinisatInterfacing);

  /** Neither argument is read. */
  MinisatInterfacing(const Shell::Options& opt, bool recordPremises = false);

  /** Records the clause in the premise list, then hands it to the engine. */
  void addClause(SATClause* cl) override;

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
};

} // namespace SAT

#endif
