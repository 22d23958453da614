// SAT/VariableSelector.hpp
//
// Which unassigned variable the own solver decides next. The activity selector
// keeps a max-heap of variables by activity (bumped in conflicts, decayed by a
// growing increment, optionally weighted by the niceness of the first-order
// literal a variable stands for); the counting selectors scan occurrence and
// conflict counts, the recently-learnt one preferring the newest learnt clause
// that is not yet satisfied.
#ifndef SAT_VARIABLESELECTOR_HPP
#define SAT_VARIABLESELECTOR_HPP

#include <cstdint>

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"

#include "Shell/Options.hpp"

#include "SAT/SATClause.hpp"

namespace Kernel {
class Literal;
} // namespace Kernel

namespace SAT {

class TWLSolver;

class VariableSelector {
public:
  explicit VariableSelector(TWLSolver& solver) : _varCount(0), _solver(solver) {}
  virtual ~VariableSelector() {}

  /** False when no unassigned variable is left. */
  virtual bool selectVariable(unsigned& var) = 0;
  virtual void ensureVarCount(unsigned varCnt) { _varCount = varCnt; }
  virtual void onVariableInConflict(unsigned) {}
  virtual void onVariableUnassigned(unsigned) {}
  virtual void onConflict() {}
  virtual void onInputClauseAdded(SATClause*) {}
  virtual void onRestart() {}
  virtual void recordSource(unsigned, Kernel::Literal*) {}

protected:
  bool isUndefined(unsigned var) const;

  unsigned _varCount;
  TWLSolver& _solver;
};

class ActiveVariableSelector : public VariableSelector {
public:
  USE_ALLOCATOR(ActiveVariableSelector);

  ActiveVariableSelector(TWLSolver& solver, double decay, Shell::Options::Niceness niceness, bool useNiceness);

  bool selectVariable(unsigned& var) override;
  void ensureVarCount(unsigned varCnt) override;
  void onVariableInConflict(unsigned var) override { bump(var); }
  void onVariableUnassigned(unsigned var) override;
  void onConflict() override;
  void onInputClauseAdded(SATClause* cl) override;
  void recordSource(unsigned var, Kernel::Literal* lit) override;

  /** The niceness of the source literal of @b var under the selector's measure. */
  unsigned getNiceness(unsigned var);
  double activity(unsigned var) const { return _activities[var]; }
  double increment() const { return _increment; }

private:
  void bump(unsigned var);
  void heapInsert(unsigned var);
  unsigned heapPop();
  void siftUp(unsigned pos);
  void siftDown(unsigned pos);
  bool heapContains(unsigned var) const { return _heapPos[var] != 0; }

  Shell::Options::Niceness _nicenessOption;
  Lib::Stack<unsigned> _niceness;
  Lib::DHMap<unsigned, Kernel::Literal*> _sources;
  bool _useNiceness;
  double _decay;
  double _increment;
  Lib::Stack<double> _activities;
  /** Binary max-heap by activity, positions from 1; _heapPos[v] is 0 when v is not in it. */
  Lib::Stack<unsigned> _heap;
  Lib::Stack<unsigned> _heapPos;
};

class ArrayActiveVariableSelector : public VariableSelector {
public:
  USE_ALLOCATOR(ArrayActiveVariableSelector);

  explicit ArrayActiveVariableSelector(TWLSolver& solver) : VariableSelector(solver) { _activityCounts.push(0); }

  bool selectVariable(unsigned& var) override;
  void ensureVarCount(unsigned varCnt) override;
  void onVariableInConflict(unsigned var) override { _activityCounts[var]++; }
  void onInputClauseAdded(SATClause* cl) override;
  void onRestart() override;

protected:
  Lib::Stack<uint64_t> _activityCounts;
};

class RLCVariableSelector : public ArrayActiveVariableSelector {
public:
  USE_ALLOCATOR(RLCVariableSelector);

  explicit RLCVariableSelector(TWLSolver& solver) : ArrayActiveVariableSelector(solver) {}
  bool selectVariable(unsigned& var) override;
};

} // namespace SAT

#endif
