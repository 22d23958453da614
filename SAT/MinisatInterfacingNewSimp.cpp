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
  static Minisat::vec<Lit> lits;
  lits.clear();
  try {
    for (unsigned i = 0; i < cl->length(); i++) {
      ASS_LE((*cl)[i].var(), static_cast<unsigned>(_solver.nVars()));
      ASS(!_solver.isEliminated(static_cast<Var>((*cl)[i].var() - 1)));
      lits.push(toMinisat((*cl)[i]));
    }
    _solver.addClause(lits);
  } catch (Minisat::OutOfMemoryException&) {
    reportMinisatOutOfMemory();
  }
}

void MinisatInterfacingNewSimp::simplify()
{
  try {
    // The core solver's level-0 simplification, no variable elimination.
    _solver.Minisat::Solver::simplify();
  } catch (Minisat::OutOfMemoryException&) {
    reportMinisatOutOfMemory();
  }
}

void MinisatInterfacingNewSimp::solveModuloAssumptionsAndSetStatus(unsigned conflictLimit)
{
  _solver.setConfBudget(static_cast<int64_t>(conflictLimit));
  try {
    // Simplify now, and never again: later clauses may mention any variable.
    _status = MinisatCommon::status(_solver.solveLimited(_assumptions, true, true));
  } catch (Minisat::OutOfMemoryException&) {
    reportMinisatOutOfMemory();
  }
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
  ASS_G(var, 0u);
  ASS_LE(var, static_cast<unsigned>(_solver.nVars()));
  return _solver.value(static_cast<Var>(var - 1)) != l_Undef;
}

void MinisatInterfacingNewSimp::collectZeroImplied(SATLiteralStack& acc)
{
  MinisatCommon::collectZeroImplied(_solver, acc);
}

void MinisatInterfacingNewSimp::ensureVarCount(unsigned newVarCnt)
{
  try {
    while (static_cast<unsigned>(_solver.nVars()) < newVarCnt) {
      _solver.newVar(l_Undef, true);
    }
  } catch (Minisat::OutOfMemoryException&) {
    reportMinisatOutOfMemory();
  }
}

unsigned MinisatInterfacingNewSimp::newVar()
{
  try {
    return static_cast<unsigned>(_solver.newVar(l_Undef, true)) + 1;
  } catch (Minisat::OutOfMemoryException&) {
    reportMinisatOutOfMemory();
  }
}

void MinisatInterfacingNewSimp::suggestPolarity(unsigned var, unsigned polarity)
{
  ASS_G(var, 0u);
  ASS_LE(var, static_cast<unsigned>(_solver.nVars()));
  _solver.setSavedPhase(static_cast<Var>(var - 1), polarity != 0);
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
  for (size_t i = assumps.size(); i > 0; i--) {
    _assumptions.push(toMinisat(assumps[i - 1]));
  }
  solveModuloAssumptionsAndSetStatus(conflictLimit);
  if (_status == UNSATISFIABLE) {
    MinisatCommon::readFailedAssumptions(_solver, _failedAssumptionBuffer);
  }
  _assumptions.clear();
  return _status;
}

} // namespace SAT
