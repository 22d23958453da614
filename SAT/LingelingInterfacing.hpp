// SAT/LingelingInterfacing.hpp
//
// The incremental solver chosen by "--sat_solver lingeling". It keeps the name,
// the option value, the counters and the time unit of a Lingeling adapter, but
// its engine is CaDiCaL (CaDiCaL::Solver, through its incremental API): no
// package here ships Lingeling, and CaDiCaL is its successor by the same
// author with the same incremental model (assumptions that last one solve,
// failed assumptions, root-level fixed literals, forced phases).
//
// Literals cross as signed integers (+v positive, -v negative), and our
// variable v is CaDiCaL's variable v. Every variable this adapter creates is
// the next CaDiCaL variable, frozen so that CaDiCaL never eliminates it;
// newVar returns the adapter's own count of them, so clients create their
// variables before clauses use them, as with every engine. Of Lingeling's
// settings CaDiCaL has silence ("quiet") and the per-solve conflict and
// decision limits; it has no memory or propagation limit and no model flipping.
// No call breaks one of CaDiCaL's API contracts (which would abort the process):
// values are read only while CaDiCaL holds a model, failed assumptions only
// after an unsatisfiable answer, and no variable above CaDiCaL's largest is
// queried. A variable created while CaDiCaL holds a model clears CaDiCaL's
// values but not its state, so the adapter keeps the model's values first and
// answers from them until the next clause, assumption or solve. Clauses are
// ignored while the clauses alone are unsatisfiable (no assumption and no
// constraint took part in the last answer); after an answer
// that rests on assumptions every clause still counts, since it must survive a
// retraction of those assumptions.
// CaDiCaL allocates with new, outside the allocator; an allocation that it is
// refused (under the address-space limit that the program sets from
// memory_limit) ends the run with the memory-limit report.
#ifndef SAT_LINGELINGINTERFACING_HPP
#define SAT_LINGELINGINTERFACING_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Stack.hpp"

#include "Shell/Options.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATLiteral.hpp"
#include "SAT/SATSolver.hpp"

namespace CaDiCaL {
class Solver;
} // namespace CaDiCaL

namespace SAT {

class LingelingInterfacing : public PrimitiveProofRecordingSATSolver {
public:
  USE_ALLOCATOR(LingelingInterfacing);

  /** Both arguments are ignored. */
  LingelingInterfacing(const Shell::Options& opt, bool recordPremises = false);
  ~LingelingInterfacing() override;

  void addClause(SATClause* cl) override;
  Status solve(unsigned conflictLimit) override;
  VarAssignment getAssignment(unsigned var) override;
  bool isZeroImplied(unsigned var) override;
  void collectZeroImplied(SATLiteralStack& acc) override;
  SATClause* getZeroImpliedCertificate(unsigned) override { return nullptr; }
  void ensureVarCount(unsigned newVarCnt) override;
  unsigned newVar() override;
  void suggestPolarity(unsigned var, unsigned polarity) override;
  void recordSource(unsigned, Kernel::Literal*) override {}

  void addAssumption(SATLiteral lit) override;
  void retractAllAssumptions() override;
  bool hasAssumptions() const override { return !_assumptions.isEmpty(); }
  Status solveUnderAssumptions(const SATLiteralStack& assumps, unsigned conflictLimit, bool onlyPropagate) override;

  /** The clause as a constraint of the next solve only (one of its literals must hold then). */
  void addCAssumption(SATClause* cl, unsigned conflictLimit);
  /**
   * Five lines on the standard output: the conflicts that CaDiCaL turned into
   * learnt clauses, the process's peak memory (as CaDiCaL's resource report
   * gives it) in MB and in bytes, the process time spent in CaDiCaL's solve
   * calls and the process time of the process.
   */
  void printLingelingStatistics();

  /** The largest variable of the engine. */
  unsigned engineVarCount() const;

private:
  void solveModuloAssumptionsAndSetStatus(const SATLiteralStack& assumps, unsigned conflictLimit);
  void createFrozenVar();
  /** The clauses alone are unsatisfiable: nothing added can change an answer. */
  bool unsatisfiableForGood() const { return _status == UNSATISFIABLE && _unsatWithoutAssumptions; }

  /** Variables created through newVar and ensureVarCount. */
  unsigned _varCount;
  Status _status;
  /** The last unsatisfiable answer used no assumption and no constraint. */
  bool _unsatWithoutAssumptions;
  /** A constraint (addCAssumption) waits for the next solve. */
  bool _constraintGiven;
  SATLiteralStack _assumptions;
  /** The engine's largest variable when it last found a model; the model says nothing of later ones. */
  unsigned _modelVarCount;
  /**
   * The values of the last model (+1, -1 or 0 by variable), kept when a variable is
   * created while CaDiCaL holds that model: creating a variable clears CaDiCaL's
   * values although it still reports the model. Empty while CaDiCaL's own values hold.
   */
  Lib::Stack<signed char> _keptModel;
  /** Process time in CaDiCaL's solve calls, in seconds. */
  double _solveSeconds;
  CaDiCaL::Solver* _solver;
  /** Counts CaDiCaL's learnt clauses; it sees no literal. */
  class ConflictCounter;
  ConflictCounter* _conflicts;
};

} // namespace SAT

#endif
