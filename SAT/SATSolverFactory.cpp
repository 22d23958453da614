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

} // namespace SAT
