// SAT/LingelingInterfacing.cpp
//
// The incremental adapter over CaDiCaL.
#include "SAT/LingelingInterfacing.hpp"

#include <climits>
#include <cstdint>
#include <iostream>
#include <new>
#include <sys/resource.h>
#include <time.h>

#include <cadical.hpp>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"

#include "Shell/Statistics.hpp"

namespace SAT {

namespace {

inline int toCadical(SATLiteral l)
{
  return l.isPositive() ? static_cast<int>(l.var()) : -static_cast<int>(l.var());
}

/** Sets the execution phase for a scope and restores the previous one, also on an exception. */
class PhaseScope {
public:
  explicit PhaseScope(Shell::Statistics::ExecutionPhase p) : _saved(Lib::env.statistics->phase)
  {
    Lib::env.statistics->phase = p;
  }
  ~PhaseScope() { Lib::env.statistics->phase = _saved; }

private:
  Shell::Statistics::ExecutionPhase _saved;
};

/** The process time of this process in seconds. */
double processSeconds()
{
  struct timespec ts;
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) {
    return 0;
  }
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

} // namespace

class LingelingInterfacing::ConflictCounter : public CaDiCaL::Learner {
public:
  bool learning(int) override
  {
    count++;
    return false;
  }
  void learn(int) override {}

  int64_t count = 0;
};

LingelingInterfacing::LingelingInterfacing(const Shell::Options&, bool)
    : _varCount(0), _status(SATISFIABLE), _unsatWithoutAssumptions(false), _constraintGiven(false),
      _modelVarCount(0), _solveSeconds(0), _solver(nullptr), _conflicts(new ConflictCounter())
{
  // Lingeling's verbose -1; no proof is traced, as with drup -1. The conflict and
  // decision limits hold for one solve in CaDiCaL and are set before each.
  try {
    _solver = new CaDiCaL::Solver();
    _solver->set("quiet", 1);
    _solver->connect_learner(_conflicts);
  } catch (std::bad_alloc&) {
    Lib::Allocator::reportSystemRefusal();
  }
}

LingelingInterfacing::~LingelingInterfacing()
{
  _solver->disconnect_learner();
  delete _solver;
  delete _conflicts;
}

unsigned LingelingInterfacing::engineVarCount() const
{
  return static_cast<unsigned>(_solver->vars());
}

void LingelingInterfacing::addClause(SATClause* cl)
{
  if (unsatisfiableForGood()) {
    return;
  }
  PrimitiveProofRecordingSATSolver::addClause(cl);
  Lib::env.statistics->satLingelingClauses++;
  unsigned len = cl->length();
  try {
    for (unsigned i = 0; i < len; i++) {
      _solver->add(toCadical((*cl)[i]));
    }
    _solver->add(0);
  } catch (std::bad_alloc&) {
    Lib::Allocator::reportSystemRefusal();
  }
}

void LingelingInterfacing::solveModuloAssumptionsAndSetStatus(const SATLiteralStack& assumps, unsigned conflictLimit)
{
  Lib::env.statistics->satLingelingSATCalls++;
  PhaseScope phase(Shell::Statistics::SAT_SOLVING);
  int res = 0;
  _keptModel.reset();
  try {
    // A negative limit is CaDiCaL's "no limit"; each lasts for this solve only.
    _solver->limit("conflicts", conflictLimit > static_cast<unsigned>(INT_MAX) ? -1 : static_cast<int>(conflictLimit));
    _solver->limit("decisions", -1);
    for (size_t i = 0; i < assumps.size(); i++) {
      _solver->assume(toCadical(assumps[i]));
    }
    Lib::TimeCounter tc(Lib::TimeCounterUnit::LINGELING_SOLVER_TIME);
    double start = processSeconds();
    res = _solver->solve();
    _solveSeconds += processSeconds() - start;
  } catch (std::bad_alloc&) {
    Lib::Allocator::reportSystemRefusal();
  }
  if (res == 10) {
    _status = SATISFIABLE;
    _modelVarCount = static_cast<unsigned>(_solver->vars());
  } else if (res == 20) {
    _status = UNSATISFIABLE;
    // No failed assumption and no failed constraint: the clauses alone are unsatisfiable.
    _unsatWithoutAssumptions = !(_constraintGiven && _solver->constraint_failed());
    for (size_t i = 0; i < assumps.size() && _unsatWithoutAssumptions; i++) {
      _unsatWithoutAssumptions = !_solver->failed(toCadical(assumps[i]));
    }
  } else if (res == 0) {
    _status = UNKNOWN;
  }
  _constraintGiven = false;
}

SATSolver::Status LingelingInterfacing::solve(unsigned conflictLimit)
{
  solveModuloAssumptionsAndSetStatus(_assumptions, conflictLimit);
  return _status;
}

SATSolver::Status LingelingInterfacing::solveUnderAssumptions(const SATLiteralStack& assumps, unsigned conflictLimit,
                                                              bool)
{
  solveModuloAssumptionsAndSetStatus(assumps, conflictLimit);
  if (_status != UNSATISFIABLE) {
    return _status;
  }
  _failedAssumptionBuffer.reset();
  for (size_t i = 0; i < assumps.size(); i++) {
    if (_solver->failed(toCadical(assumps[i]))) {
      _failedAssumptionBuffer.push(assumps[i]);
    }
  }
  return UNSATISFIABLE;
}

SATSolver::VarAssignment LingelingInterfacing::getAssignment(unsigned var)
{
  ASS_G(var, 0u);
  // CaDiCaL has a model only until the next clause or assumption.
  if (_solver->status() != 10) {
    return NOT_KNOWN;
  }
  if (var > _modelVarCount) {
    return DONT_CARE;
  }
  int r = _keptModel.isEmpty() ? _solver->val(static_cast<int>(var)) : _keptModel[var];
  return r > 0 ? TRUE : r < 0 ? FALSE : DONT_CARE;
}

bool LingelingInterfacing::isZeroImplied(unsigned var)
{
  ASS_G(var, 0u);
  return var <= engineVarCount() && _solver->fixed(static_cast<int>(var)) != 0;
}

void LingelingInterfacing::collectZeroImplied(SATLiteralStack& acc)
{
  int maxVar = _solver->vars();
  for (int v = 1; v <= maxVar; v++) {
    int f = _solver->fixed(v);
    if (f != 0) {
      acc.push(SATLiteral(static_cast<unsigned>(v), f > 0 ? 1 : 0));
    }
  }
}

void LingelingInterfacing::createFrozenVar()
{
  // Freezing a literal above the largest variable creates that variable. That
  // clears CaDiCaL's model while CaDiCaL still reports it: its values are kept
  // first (once per model; the values of variable 0 and of later ones are 0).
  int v = _solver->vars() + 1;
  if (_solver->status() == 10 && _keptModel.isEmpty()) {
    for (unsigned u = 0; u <= _modelVarCount; u++) {
      int r = u ? _solver->val(static_cast<int>(u)) : 0;
      _keptModel.push(static_cast<signed char>(r > 0 ? 1 : r < 0 ? -1 : 0));
    }
  }
  try {
    _solver->freeze(v);
  } catch (std::bad_alloc&) {
    Lib::Allocator::reportSystemRefusal();
  }
  ASS_EQ(_solver->vars(), v);
  Lib::env.statistics->satLingelingVariables++;
  _varCount++;
}

void LingelingInterfacing::ensureVarCount(unsigned newVarCnt)
{
  while (engineVarCount() < newVarCnt) {
    createFrozenVar();
  }
}

unsigned LingelingInterfacing::newVar()
{
  createFrozenVar();
  return _varCount;
}

void LingelingInterfacing::suggestPolarity(unsigned var, unsigned polarity)
{
  ASS_G(var, 0u);
  ASS_LE(var, engineVarCount());
  if (var <= engineVarCount()) {
    _solver->phase(polarity ? static_cast<int>(var) : -static_cast<int>(var));
  }
}

void LingelingInterfacing::addAssumption(SATLiteral lit)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::LINGELING_SOLVER_TIME);
  Lib::env.statistics->satLingelingAssumptions++;
  _assumptions.push(lit);
}

void LingelingInterfacing::retractAllAssumptions()
{
  _assumptions.reset();
  _status = UNKNOWN;
}

void LingelingInterfacing::addCAssumption(SATClause* cl, unsigned)
{
  if (unsatisfiableForGood()) {
    return;
  }
  try {
    for (unsigned i = 0; i < cl->length(); i++) {
      _solver->constrain(toCadical((*cl)[i]));
    }
    _solver->constrain(0);
  } catch (std::bad_alloc&) {
    Lib::Allocator::reportSystemRefusal();
  }
  _constraintGiven = true;
}

void LingelingInterfacing::printLingelingStatistics()
{
  // CaDiCaL prints its own statistics only when it is not quiet; its resource
  // report takes the peak resident size of the process, as here.
  struct rusage ru;
  uint64_t bytes = getrusage(RUSAGE_SELF, &ru) == 0 ? static_cast<uint64_t>(ru.ru_maxrss) * 1024 : 0;
  std::cout << "conflicts :" << _conflicts->count << std::endl;
  std::cout << "memory MB: " << static_cast<double>(bytes) / (1 << 20) << std::endl;
  std::cout << "memory Bytes: " << bytes << std::endl;
  std::cout << "seconds : " << _solveSeconds << std::endl;
  std::cout << "processtime: " << processSeconds() << std::endl;
}

} // namespace SAT
