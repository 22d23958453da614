// SAT/MinisatInterfacingNewSimp.cpp
//
// The simplifying MiniSat adapter, the address-space limit and the end of a run
// in which MiniSat ran out of memory.
#include "SAT/MinisatInterfacingNewSimp.hpp"

#include <iostream>
#include <sys/resource.h>

#include "Lib/AddressSpace.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/System.hpp"

#include "Shell/Statistics.hpp"

#include "SAT/MinisatInterfacing.hpp"

namespace SAT {

using Minisat::Lit;
using Minisat::Var;

void MinisatCommon::reportOutOfMemory()
{
  MinisatInterfacingNewSimp::reportMinisatOutOfMemory();
}

void MinisatInterfacingNewSimp::reportMinisatOutOfMemory()
{
  {
    Lib::OutputSection section;
    Lib::reportTarvexStatus('m');
    Lib::env.out() << "Minisat ran out of memory" << std::endl;
    if (Lib::env.statistics) {
      Lib::env.statistics->print(Lib::env.out());
    }
  }
  Lib::System::terminateImmediately(1);
}

void MinisatInterfacingNewSimp::applyMemoryLimit(unsigned megabytes)
{
  if (megabytes == 0 || !Lib::AddressSpace::limitsAllowed()) {
    return;
  }
  rlim_t bytes = static_cast<rlim_t>(megabytes) * 1048576;
  struct rlimit rl;
  if (getrlimit(RLIMIT_AS, &rl) != 0) {
    return;
  }
  if (rl.rlim_max != RLIM_INFINITY && bytes >= rl.rlim_max) {
    return;
  }
  rl.rlim_cur = bytes;
  if (setrlimit(RLIMIT_AS, &rl) != 0) {
    std::cout << "WARNING! Could not set resource limit: Virtual memory." << std::endl;
  }
}

MinisatInterfacingNewSimp::MinisatInterfacingNewSimp(const Shell::Options& opt, bool) : _status(SATISFIABLE)
{
  applyMemoryLimit(opt.memoryLimit());
}

void MinisatInterfacingNewSimp::addClause(SATClause* cl)
{
  MinisatCommon::addClause(_solver, cl, [this](SATLiteral l) {
    ASS(!_solver.isEliminated(static_cast<Var>(l.var() - 1)));
    (void)l;
  });
}

void MinisatInterfacingNewSimp::simplify()
{
  // The core solver's level-0 simplification, no variable elimination.
  MinisatCommon::guardMemory([this]() { _solver.Minisat::Solver::simplify(); });
}

void MinisatInterfacingNewSimp::solveModuloAssumptionsAndSetStatus(unsigned conflictLimit)
{
  _solver.setConfBudget(static_cast<int64_t>(conflictLimit));
  // Simplify now, and never again: later clauses may mention any variable.
  _status = MinisatCommon::guardMemory(
      [this]() { return MinisatCommon::status(_solver.solveLimited(_assumptions, true, true)); });
}

SATSolver::Status MinisatInterfacingNewSimp::solve(unsigned conflictLimit)
{
  solveModuloAssumptionsAndSetStatus(conflictLimit);
  return _status;
}

SATSolver::VarAssignment MinisatInterfacingNewSimp::getAssignment(unsigned var)
{
  ASS_G(var, 0u);
  return MinisatCommon::modelValue(_solver, var);
}

bool MinisatInterfacingNewSimp::isZeroImplied(unsigned var)
{
  return MinisatCommon::isZeroImplied(_solver, var);
}

void MinisatInterfacingNewSimp::collectZeroImplied(SATLiteralStack& acc)
{
  MinisatCommon::collectZeroImplied(_solver, acc);
}

void MinisatInterfacingNewSimp::ensureVarCount(unsigned newVarCnt)
{
  MinisatCommon::ensureVarCount(_solver, newVarCnt);
}

unsigned MinisatInterfacingNewSimp::newVar()
{
  return MinisatCommon::newVar(_solver);
}

void MinisatInterfacingNewSimp::suggestPolarity(unsigned var, unsigned polarity)
{
  MinisatCommon::suggestPolarity(_solver, var, polarity);
}

void MinisatInterfacingNewSimp::addAssumption(SATLiteral lit)
{
  _assumptions.push(toMinisat(lit));
}

void MinisatInterfacingNewSimp::retractAllAssumptions()
{
  _assumptions.clear();
  _status = UNKNOWN;
}

SATSolver::Status MinisatInterfacingNewSimp::solveUnderAssumptions(const SATLiteralStack& assumps,
                                                                   unsigned conflictLimit, bool)
{
  return MinisatCommon::solveUnderAssumptions(_solver, _assumptions, assumps, _failedAssumptionBuffer, [&]() {
    solveModuloAssumptionsAndSetStatus(conflictLimit);
    return _status;
  });
}

} // namespace SAT
