// SAT/SATSolverFactory.cpp
//
// The engine by option value.
#include "SAT/SATSolverFactory.hpp"

#include "SAT/LingelingInterfacing.hpp"
#include "SAT/MinisatInterfacing.hpp"
#include "SAT/TWLSolver.hpp"

namespace SAT {

SATSolverWithAssumptions* createSATSolver(const Shell::Options& opt, bool recordPremises)
{
  switch (opt.satSolver()) {
  case Shell::Options::SatSolver::LINGELING:
    return new LingelingInterfacing(opt, recordPremises);
  case Shell::Options::SatSolver::MINISAT:
    return new MinisatInterfacing(opt, recordPremises);
  case Shell::Options::SatSolver::TOLMARA:
    break;
  }
  return new TWLSolver(opt, recordPremises);
}

namespace {

/**
 * The bytes that a solver of @b kind takes for @b varCnt variables before any
 * clause. The own solver and CaDiCaL keep arrays indexed by variable (0 to
 * varCnt) that grow by doubling, so the cost is per slot of the next power of
 * two; MiniSat's vectors grow by half, so its cost is per variable with that
 * half included. Each figure is a little above what a run of the sat_solver mode
 * shows here (the allocator's count for the own solver under every variable
 * selector, the resident size for the others).
 */
unsigned long long solverBytes(Shell::Options::SatSolver kind, unsigned long long varCnt)
{
  unsigned long long slots = 8;
  while (slots < varCnt + 1) {
    slots *= 2;
  }
  switch (kind) {
  case Shell::Options::SatSolver::LINGELING:
    return 184 * slots;
  case Shell::Options::SatSolver::MINISAT:
    return 112 * (varCnt + 1);
  case Shell::Options::SatSolver::TOLMARA:
    break;
  }
  return 192 * slots;
}

} // namespace

unsigned largestVarCountWithin(const Shell::Options& opt, size_t bytes)
{
  // solverBytes grows with the count: the largest count within the bytes by bisection.
  unsigned long long lo = 0, hi = 0x7FFFFFFFULL;
  if (solverBytes(opt.satSolver(), hi) <= bytes) {
    return static_cast<unsigned>(hi);
  }
  while (lo + 1 < hi) {
    unsigned long long mid = lo + (hi - lo) / 2;
    if (solverBytes(opt.satSolver(), mid) <= bytes) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return static_cast<unsigned>(lo);
}

} // namespace SAT
