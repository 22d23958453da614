// DP/ShortConflictMetaDP.cpp
//
// Keeping the short cores of the wrapped procedure.
#include "DP/ShortConflictMetaDP.hpp"

#include <utility>

#include "Lib/Assertion.hpp"

#include "SAT/SAT2FO.hpp"
#include "SAT/SATSolver.hpp"

namespace DP {

// Filters the conflicts of a wrapped decision procedure. Literals, models and resets are passed on
// to it, while getStatus copies its cores, measures them and stores the short ones, which the core
// accessors then serve. The stored cores are replaced by each getStatus, so core indices hold only
// until the next status query or reset.
ShortConflictMetaDP::ShortConflictMetaDP(DecisionProcedure* inner, SAT::SAT2FO& sat2fo, SAT::SATSolver& solver)
  : inner(inner), sat2fo(sat2fo), solver(solver)
{
  ASS(inner);
}

ShortConflictMetaDP::~ShortConflictMetaDP()
{
  delete inner;
}

void ShortConflictMetaDP::addLiterals(Lib::VirtualIterator<Kernel::Literal*> lits, bool onlyPositiveEqualities)
{
  inner->addLiterals(std::move(lits), onlyPositiveEqualities);
}

void ShortConflictMetaDP::getModel(LiteralStack& model)
{
  inner->getModel(model);
}

void ShortConflictMetaDP::reset()
{
  inner->reset();
  storedCores.reset();
}

unsigned ShortConflictMetaDP::getCoreSize(const LiteralStack& core)
{
  unsigned size = 0;
  for (size_t i = core.size(); i > 0; i--) {
    unsigned var = sat2fo.toSAT(core[i - 1]).var();
    if (!solver.isZeroImplied(var)) {
      size++;
    }
  }
  return size;
}

DecisionProcedure::Status ShortConflictMetaDP::getStatus(bool severalCores)
{
  static Lib::Stack<std::pair<LiteralStack, unsigned>> cores;

  Status status = inner->getStatus(severalCores);
  storedCores.reset();
  if (status != UNSATISFIABLE) {
    return status;
  }
  unsigned count = inner->getUnsatCoreCount();
  // A single core is the shortest by definition, so it is kept without asking the solver about its
  // literals.
  if (count == 1) {
    storedCores.push(LiteralStack());
    inner->getUnsatCore(storedCores.top(), 0);
    return UNSATISFIABLE;
  }

  ASS(cores.isEmpty());
  unsigned min = 0xFFFFFFFF;
  for (unsigned i = 0; i < count; i++) {
    cores.push(std::make_pair(LiteralStack(), 0u));
    inner->getUnsatCore(cores.top().first, i);
    unsigned size = getCoreSize(cores.top().first);
    cores.top().second = size;
    if (size < min) {
      min = size;
    }
  }
  while (!cores.isEmpty()) {
    std::pair<LiteralStack, unsigned> entry = cores.pop();
    // With measured sizes 2, 5 and 3, min is 2 and the cores of size 2 and 3 stay. Popping starts
    // at the last core, so the one of size 3 gets index 0. This loop also empties the static stack
    // for the next call.
    if (entry.second <= min + 1) {
      storedCores.push(std::move(entry.first));
    }
  }
  return UNSATISFIABLE;
}

void ShortConflictMetaDP::getUnsatCore(LiteralStack& core, unsigned index)
{
  ASS_L(index, storedCores.size());
  core.reset();
  const LiteralStack& stored = storedCores[index];
  for (size_t i = 0; i < stored.size(); i++) {
    core.push(stored[i]);
  }
}

} // namespace DP
