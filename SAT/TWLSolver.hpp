// SAT/TWLSolver.hpp
//
// The program's own CDCL solver with two watched literals per clause. Per
// variable state lives in flat arrays indexed by the variable, watch lists in
// one array indexed by the literal word; each watch carries a blocker literal
// so that a clause whose blocker is true is skipped without being read.
// Propagation walks the trail from a head index (the variables are propagated
// in the order they were assigned) and compacts each watch list in place, so
// it never allocates. Learning is decision-based: the learnt clause keeps the
// decision literal of the conflict level and the lower-level literals the
// conflict depends on, then may be shortened by redundancy and by resolution
// with binary clauses. Assumptions sit at level 1; retracting them never loses
// a clause that was added meanwhile.
#ifndef SAT_TWLSOLVER_HPP
#define SAT_TWLSOLVER_HPP

#include <cstdint>

#include "Lib/Allocator.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Shell/Options.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATLiteral.hpp"
#include "SAT/SATSolver.hpp"

namespace SAT {

class VariableSelector;
class RestartStrategy;
class ClauseDisposer;

struct Watch {
  Watch() : clause(nullptr) {}
  Watch(SATLiteral b, SATClause* c) : blocker(b), clause(c) {}
  SATLiteral blocker;
  SATClause* clause;
};

typedef Lib::Stack<Watch> WatchStack;

class TWLSolver : public SATSolverWithAssumptions {
public:
  USE_ALLOCATOR(TWLSolver);

  TWLSolver(const Shell::Options& opt, bool recordPremises = false);
  ~TWLSolver() override;

  void addClause(SATClause* cl) override;
  Status solve(unsigned conflictLimit) override;
  VarAssignment getAssignment(unsigned var) override;
  bool isZeroImplied(unsigned var) override;
  void collectZeroImplied(SATLiteralStack& acc) override;
  SATClause* getZeroImpliedCertificate(unsigned var) override;
  void ensureVarCount(unsigned newVarCnt) override;
  unsigned newVar() override;
  void suggestPolarity(unsigned var, unsigned polarity) override;
  void randomizeForNextAssignment(unsigned maxVar) override;
  SATClause* getRefutation() override { return _refutation; }
  void recordSource(unsigned var, Kernel::Literal* lit) override;

  void addAssumption(SATLiteral lit) override;
  void retractAllAssumptions() override;
  bool hasAssumptions() const override { return _assumptionsAdded; }
  Status solveUnderAssumptions(const SATLiteralStack& assumps, unsigned conflictLimit, bool onlyPropagate) override;
  const SATLiteralStack& explicitlyMinimizedFailedAssumptions(unsigned conflictLimit, bool randomize) override;

  unsigned varCount() const { return _varCount; }
  unsigned decisionLevel() const { return _decisionLevel; }
  const SATClauseStack& learntClauses() const { return _learntClauses; }
  bool isTrue(SATLiteral lit) const { return _values[lit.var()] == lit.polarity(); }
  bool isFalse(SATLiteral lit) const { return _values[lit.var()] == (lit.polarity() ^ 1u); }
  bool isUndefined(unsigned var) const { return _values[var] == UNASSIGNED; }
  bool isTrue(const SATClause* cl) const;
  bool isFalse(const SATClause* cl) const;
  /** Diagnostic dump of the assignment on the standard output. */
  void printAssignment();

  struct UnsatException : public Lib::Exception {
    explicit UnsatException(SATClause* ref) : Lib::Exception(""), refutation(ref) {}
    SATClause* refutation;
  };

private:
  friend class ClauseDisposer;
  friend class VariableSelector;
  friend class ArrayActiveVariableSelector;
  friend class RLCVariableSelector;

  static const unsigned char UNASSIGNED = 2;

  void pushVariableSlot();

  struct TrailEntry {
    TrailEntry() : var(0), isDecision(0), isAssumption(0) {}
    TrailEntry(unsigned v, bool dec, bool ass) : var(v), isDecision(dec), isAssumption(ass) {}
    unsigned var : 30;
    unsigned isDecision : 1;
    unsigned isAssumption : 1;
  };

  void addClauseUnchecked(SATClause* cl);
  void addUnitClause(SATClause* cl);
  void addNonunitClause(SATClause* cl);
  unsigned selectTwoNonFalseLiterals(SATClause* cl);
  void insertIntoWatchIndex(SATClause* cl);

  void makeForcedAssignment(SATLiteral lit, SATClause* premise);
  void makeChoiceAssignment(unsigned var, unsigned polarity);
  void makeAssumptionAssignment(SATLiteral lit);
  void setAssignment(unsigned var, unsigned polarity);
  void undoAssignment(unsigned var);
  void backtrack(unsigned level);
  void resetPropagation() { _propHead = static_cast<unsigned>(_trail.size()); }

  SATClause* propagate(unsigned var);
  void doBaseLevelPropagation();
  unsigned runSatLoop(unsigned conflictLimit);
  /** The learning step for @b conflict: learns, backtracks and asserts. */
  void handleConflict(SATClause* conflict);

  SATClause* getLearntClause(SATClause* conflict);
  bool isRedundant(SATLiteral lit, SATClauseList*& premises);
  void doSubsumptionResolution(SATLiteralStack& lits, SATClauseList*& premises);
  void getTwoHighestAssignmentLevels(const SATClause* cl, unsigned& highest, unsigned& second);
  unsigned getBacktrackLevel(const SATClause* cl);
  unsigned getLearntBacktrackLevel(const SATClause* cl);
  [[noreturn]] void handleTopLevelConflict(SATClause* cl);
  [[noreturn]] void handleConflictingAssumption(SATLiteral lit);
  void recordClauseActivity(SATClause* cl);
  void rememberUnit(SATClause* cl);

  bool _minimizeLearnt;
  bool _resolveLearntWithBinaries;
  bool _recordPremises;
  SATClause* _refutation;
  Status _status;

  Lib::Stack<unsigned char> _values;
  Lib::Stack<unsigned> _levels;
  Lib::Stack<SATClause*> _premises;
  Lib::Stack<TrailEntry> _trail;
  Lib::Stack<WatchStack> _watchLists;
  unsigned _varCount;
  unsigned _decisionLevel;
  bool _assumptionsAdded;
  unsigned _assumptionCount;
  bool _unsatByAssumptions;
  Lib::Stack<unsigned char> _savedPolarities;
  SATClauseStack _learntClauses;
  /** Trail position of the next variable to propagate. */
  unsigned _propHead;

  /** Units made while assumptions were on the trail, asserted again after retraction. */
  SATClauseStack _unitsUnderAssumptions;
  /** Clauses met while unsatisfiable because of assumptions, added after retraction. */
  SATClauseStack _pendingClauses;
  /** A clause was watched while assumptions were on the trail. */
  bool _watchedUnderAssumptions;

  /** Scratch of the conflict analysis. */
  Lib::Stack<unsigned> _seenStamp;
  unsigned _seenTime;
  Lib::Stack<unsigned> _hereStamp;
  unsigned _hereTime;
  SATLiteralStack _resLits;
  SATClauseStack _toDo;
  Lib::Stack<unsigned> _varToDo;
  Lib::Stack<unsigned> _litStamp;
  unsigned _litTime;

  VariableSelector* _selector;
  RestartStrategy* _restartStrategy;
  ClauseDisposer* _clauseDisposer;
};

} // namespace SAT

#endif
