// Shell/UIHelper.hpp
//
// The user interface of a run: reading the input problem with the reader the
// options choose, and telling the user how the run ended (result line, SZS
// status and output lines, answer, proof, LaTeX proof file, satisfiable report
// and saturated set, statistics). It also prints the TPTP type declarations
// that precede a printed problem.
//
// The flags are process-wide: the time-out report and the statistics report
// read them from signal handlers too, so they stay plain bools set once.
#ifndef SHELL_UIHELPER_HPP
#define SHELL_UIHELPER_HPP

#include <iosfwd>

#include "Lib/VirtualIterator.hpp"
#include "Lib/VString.hpp"

namespace Lib {
template<typename T> class List;
}
namespace Kernel {
class Problem;
class Unit;
}

namespace Shell {

class Options;
class SymCounter;

class UIHelper {
public:
  /**
   * Reads the input (option input_file, else the standard input) with the
   * reader of option input_syntax and returns a new problem over its units,
   * owned by the caller. Records whether the input had a conjecture.
   */
  static Kernel::Problem* getInputProblem(const Options& opts);

  /** The report at the end of a proving run, by the statistics' termination reason. */
  static void outputResult(std::ostream& out);
  static void outputSatisfiableResult(std::ostream& out);
  /**
   * The saturated set between its SZS lines; typed units come after the sort
   * and symbol declarations they need, as the clausify mode prints them, so
   * that the block reads back as it stands.
   */
  static void outputSaturatedSet(std::ostream& out, Lib::VirtualIterator<Kernel::Unit*> units);

  /**
   * Whether the units of @b prb print as typed TPTP: some sort other than $i
   * occurs, or a formula stands in an argument position. Scans the problem
   * unless an earlier scan has found that already.
   */
  static bool typedOutput(Kernel::Problem& prb);
  /** tff type declarations of the user sorts, one line each. */
  static void outputSortDeclarations(std::ostream& out);
  /**
   * tff type declarations of the typed functions, then of the typed
   * predicates; for a problem with types (Statistics::hasTypes) also of the
   * functions of $i (Signature::declaredWhenIndividual). With @b unitsAsRead
   * (units not preprocessed) the symbols bound by a $let are left to their
   * bindings; preprocessing makes them symbols of the problem.
   */
  static void outputSymbolDeclarations(std::ostream& out, bool unitsAsRead = false);
  static void outputSymbolTypeDeclarationIfNeeded(std::ostream& out, bool function, unsigned symbolNumber);
  /**
   * One "$distinct" unit per distinct group of the input, which lives in the
   * signature and not among the units, so that printed problems keep it. The
   * built-in group of the distinct objects and the numerals of $i comes back
   * when the text is read from its members that stand in it; it is printed
   * whole when one of them does not occur in @b printed, the symbols of the
   * units printed beside it, and no unit states its disequalities: the units
   * were not @b preprocessed, or preprocessing left it to the inference rules.
   */
  static void outputDistinctGroups(std::ostream& out, const SymCounter& printed, bool preprocessed);

  /** The derivations of @b units, always on the standard error stream (@b out and @b prefix are not used). */
  static void outputAllPremises(std::ostream& out, Lib::List<Kernel::Unit*>* units, vstring prefix = "");

  /** Writes "% " when SZS output is on. */
  static void addCommentIfCASC(std::ostream& out);
  static bool unitNumberComparator(Kernel::Unit* u1, Kernel::Unit* u2);

  // SZS output is on: result and statistics lines begin with "% " and SZS lines are printed.
  static bool szsOutput;
  // Set with szsOutput by the default mode and by portfolio children; the
  // time-out report then leaves out its own SZS lines.
  static bool cascModeChild;
  // Set by the default mode alone (never in portfolio children) with SZS output
  // on: every ending then prints exactly one SZS status line, GaveUp for an
  // exhausted incomplete search or an unknown ending, Timeout and MemoryOut in
  // the time-limit and memory-limit reports.
  static bool szsStatusOnEveryEnding;
  // The input read last contained a conjecture.
  static bool s_haveConjecture;
  // A model builder has already printed the satisfiable SZS status.
  static bool satisfiableStatusWasAlreadyOutput;
};

} // namespace Shell

#endif // SHELL_UIHELPER_HPP
