// SAT/MinisatInterfacingNewSimp.hpp
//
// MiniSat's simplifying solver behind the solver interface with assumptions
// (the operations it shares with the core adapter are those of MinisatAdapter),
// for clause sets solved from scratch (the finite model builder makes one per
// model size). Variable elimination runs in the first solve only; a variable it
// eliminated (one that no clause or assumption of that solve kept) must not
// appear in a later clause or assumption, which MiniSat cannot take back. No
// proof is recorded.
// Construction lowers the process's address-space limit to the memory limit,
// so that MiniSat's allocations fail inside the limit instead of exceeding it;
// MiniSat's out-of-memory exception then ends the run with a report, here and
// in the core adapter.
#ifndef SAT_MINISATINTERFACINGNEWSIMP_HPP
#define SAT_MINISATINTERFACINGNEWSIMP_HPP

#include <minisat/simp/SimpSolver.h>

#include "Lib/Allocator.hpp"

#include "Shell/Options.hpp"

#include "SAT/MinisatAdapter.hpp"
#include "SAT/SATClause.hpp"
#include "SAT/SATLiteral.hpp"
#include "SAT/SATSolver.hpp"

namespace SAT {

/** MiniSat's simplifying solver with the saved phase reachable (see MinisatPhaseSolver). */
class MinisatSimpPhaseSolver : public Minisat::SimpSolver {
public:
  void setSavedPhase(Minisat::Var v, bool positive) { polarity[v] = !positive; }
  /** Simplifies now, and never again: later clauses may mention any variable. */
  Minisat::lbool limitedSolve(const Minisat::vec<Minisat::Lit>& assumps) { return solveLimited(assumps, true, true); }
};

class MinisatInterfacingNewSimp : public MinisatAdapter<SATSolverWithAssumptions, MinisatSimpPhaseSolver> {
public:
  USE_ALLOCATOR(MinisatInterfacingNewSimp);

  /** Applies option memory_limit to the address space; the bool is not read. */
  MinisatInterfacingNewSimp(const Shell::Options& opt, bool recordPremises = false);

  /** No proof is kept. */
  SATClause* getRefutation() override { return nullptr; }

  /**
   * Sets the soft address-space limit to @b megabytes (the hard limit
   * unchanged) when that is below a finite hard limit or the hard limit is
   * unlimited; 0 changes nothing. A refusal prints a warning and goes on.
   * Nothing changes where no limit is allowed (Lib::AddressSpace).
   */
  static void applyMemoryLimit(unsigned megabytes);

  /** Ends the run: status 'm', "Minisat ran out of memory", the statistics, exit value 1. */
  [[noreturn]] static void reportMinisatOutOfMemory();
};

} // namespace SAT

#endif
