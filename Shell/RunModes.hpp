// Shell/RunModes.hpp
//
// The run modes that preprocess a problem, and the proving core with the modes
// built on it. Each mode reads the problem, does what its name says, prints its
// results inside output sections and records success in the exit value it is
// given (the program's tolmaraReturnValue), so that the entry dispatches to
// them and tests can call them in-process.
//
// Errors of reading, preprocessing and proving leave a mode as exceptions (the
// benchmarking mode handles them itself); the problem a mode owns is deleted
// on the way out.
#ifndef SHELL_RUNMODES_HPP
#define SHELL_RUNMODES_HPP

namespace Shell {

class RunModes
{
public:
  /** Reads, preprocesses and proves the problem; the outcome is left in the statistics. */
  static void doProving();
  /** The default mode (also consequence_elimination): proves and reports the result. */
  static void tolmaraMode(int& exitValue);
  /** The benchmarking mode: one status character and the statistics. */
  static void tarvexMode(int& exitValue);
  /** Prints the units that SInE axiom selection keeps. */
  static void axiomSelectionMode(int& exitValue);
  /** Prints the problem as read: the type declarations, then every unit. */
  static void outputMode(int& exitValue);
  /** Prints the clauses of the fully preprocessed problem after light simplification. */
  static void clausifyMode(int& exitValue);
  /** Prints the problem after the formula-level steps, up to the theory axioms. */
  static void preprocessMode(int& exitValue);
  /** Draws a random strategy for the problem; only the drawing prints anything. */
  static void getRandomStrategy(int& exitValue);
  /** Solves the DIMACS problem of the input file with the chosen SAT solver. */
  static void satSolverMode(int& exitValue);
  /**
   * Prints the problem's ground instances (with equality axioms when it has
   * equality) as a DIMACS problem. It proves nothing, so it leaves the exit
   * value alone; running out of time or memory prints one line and no DIMACS text.
   */
  static void groundingMode();
};

} // namespace Shell

#endif // SHELL_RUNMODES_HPP
