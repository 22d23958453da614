// Shell/LaTeX.hpp
//
// LaTeX math text for the prover's logical objects: symbol names, variables,
// terms, literals and formulas, and on top of them clauses, units, inference
// steps (premises above a rule, the conclusion below) and whole refutations as
// a document with its own preamble. Symbols may carry templates ("a0", "a1",
// ... stand for the arguments) from the input or the theory's table, which
// are TeX and pass as they are; every other text (names, plain text forms,
// rule names) has its TeX special characters escaped.
//
// The class holds no data; apart from the connective table every operation is
// free of side effects.
#ifndef SHELL_LATEX_HPP
#define SHELL_LATEX_HPP

#include "Lib/VString.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/InferenceStore.hpp"

namespace Kernel {
class Clause;
class Literal;
class Term;
class TermList;
class Unit;
}

namespace Shell {

class LaTeX
{
public:
  // ---- Documents, units and inference steps ----

  /** The preamble that defines the macros and environments used below. */
  vstring header();
  vstring footer();
  /** The derivation of @b refutation as a complete document. */
  vstring refutationToString(Kernel::Unit* refutation);

  vstring toString(Kernel::Unit* unit);
  vstring toString(Kernel::Clause* clause);
  vstring getClauseLatexId(Kernel::Unit* unit);
  /** The unit's inference step: premises, rule, conclusion. */
  vstring toStringAsInference(Kernel::Unit* unit);
  /** The step that @b inf describes, with @b conclusion below it. */
  vstring toStringAsInference(Kernel::Unit* conclusion, Kernel::InferenceStore::FullInference* inf);

  // ---- Symbols, terms, literals and formulas ----

  /**
   * @b text with every TeX special character (% & # { } \ ^ ~ $ _) written so
   * that it prints as itself, in math mode when @b math, else in running text:
   * text of the input can neither end a line nor a cell early nor run a command.
   * In math mode a blank is a tie (~): it shows, and no row breaks there.
   */
  static vstring escapeSpecials(const vstring& text, bool math);
  vstring symbolToString(unsigned number, bool predicate) const;
  vstring varToString(unsigned number) const;
  /** With @b single the first term alone, else the list as " (t1,...,tn)". */
  vstring toString(Kernel::TermList* terms, bool single) const;
  vstring toString(Kernel::Literal* literal) const;
  /** The formula without outer parentheses. */
  vstring toString(Kernel::Formula* formula) const;
  /** The formula as an argument of a @b outer node, parenthesised where needed. */
  vstring toString(Kernel::Formula* formula, Kernel::Connective outer) const;

private:
  /** @b temp with each "aI" replaced by argument I of @b t, I from 0 upwards. */
  vstring substituteArguments(vstring temp, Kernel::Term* t) const;
  vstring inferenceStep(Kernel::Unit* conclusion, Kernel::Inference::Rule rule, Kernel::Unit* const* premises,
                        unsigned count);
};

} // namespace Shell

#endif // SHELL_LATEX_HPP
