// Shell/SMTSolver.hpp
//
// Minimisation of a real cost constant through an external SMT solver: the
// least whole bound B for which the benchmark with cost < B is satisfiable,
// found by doubling and then binary search, one solver run per bound. The
// solver behind `run` is z3, started without a shell on a temporary SMT-LIB 2
// file; its answer is turned into one status line and one "(= NAME VALUE)"
// line per constant, which parseAnswer reads.
#ifndef SHELL_SMTSOLVER_HPP
#define SHELL_SMTSOLVER_HPP

#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Shell/SMTFormula.hpp"

namespace Shell {

struct SMTSolverResult
{
  enum Status { SATISFIABLE = 0, UNSATISFIABLE = 1, UNKNOWN = 2 };

  Status status = UNKNOWN;
  /** Constant name -> its value as the solver printed it. */
  Lib::DHMap<vstring, vstring> assignment;
};

class SMTSolver
{
public:
  enum MinimizationResult { EXACT = 0, APPROXIMATE = 1, FAIL = 2 };

  virtual ~SMTSolver() {}
  /** Solves @b benchmark within @b timeout seconds (0: none) and fills @b res. */
  virtual void run(SMTBenchmark& benchmark, SMTSolverResult& res, unsigned timeout) = 0;

  /** The least bound B with cost < B satisfiable; @b res holds the answer of the last run. */
  MinimizationResult minimize(SMTBenchmark& benchmark, SMTConstant cost, SMTSolverResult& res);
  /** One run with cost < @b bound added; the benchmark is left as it was. */
  SMTSolverResult::Status tryUpperBound(SMTBenchmark& benchmark, SMTConstant cost, unsigned bound,
                                        SMTSolverResult& res);

  /**
   * Reads answer lines, given in the order printed: a status line "sat",
   * "unsat" or "unknown" (the first one printed decides; none is unknown) and
   * "(= NAME VALUE)" lines (the last one printed for a name stays).
   */
  static void parseAnswer(const Lib::Stack<vstring>& lines, SMTSolverResult& res);
};

/** z3 found on PATH, run as z3 -smt2 -T:timeout FILE. */
class Z3Solver : public SMTSolver
{
public:
  void run(SMTBenchmark& benchmark, SMTSolverResult& res, unsigned timeout) override;

  /**
   * z3's output as answer lines: its status words ("timeout" read as
   * "unknown") and, from its get-value answer, one "(= NAME VALUE)" per pair,
   * whole reals such as 3.0 written 3. Error replies are left out.
   */
  static void translateAnswer(const vstring& output, Lib::Stack<vstring>& lines);
  /** The first executable file z3 in the folders of PATH; false when there is none. */
  static bool findExecutable(vstring& path);
};

} // namespace Shell

#endif // SHELL_SMTSOLVER_HPP
