// Shell/TPTPPrinter.hpp
//
// Units and formulas in TPTP syntax. The static texts give one unit or formula
// without any declarations, for the run modes that list units; their typed form
// is tff with sorted variables. A printer object
// bound to a stream writes the sort and symbol declarations once, before the
// first unit it prints, so that what it writes can be read as tff.
#ifndef SHELL_TPTPPRINTER_HPP
#define SHELL_TPTPPRINTER_HPP

#include <iosfwd>

#include "Lib/VString.hpp"

namespace Kernel {
class Formula;
class Literal;
class Term;
class Unit;
}

namespace Shell {

class TPTPPrinter
{
public:
  /** Prints to @b tgt, or to the environment's output when it is null. */
  explicit TPTPPrinter(std::ostream* tgt = nullptr);

  /** Declarations once, then the unit in a tff wrapper. */
  void print(Kernel::Unit* unit);
  /** Declarations once, then the unit as a claim named @b name. */
  void printAsClaim(const vstring& name, Kernel::Unit* unit);

  /**
   * The complete TPTP text of a unit, newline included. Typed text (for a
   * problem with sorts other than $i or with formulas in argument positions) is
   * tff throughout, clauses included, and every bound variable has its sort.
   */
  static vstring toString(const Kernel::Unit* unit, bool typed = false);
  static vstring toString(const Kernel::Formula* formula);
  /** Terms and literals have no text of their own here. */
  static vstring toString(const Kernel::Term* term);
  static vstring toString(const Kernel::Literal* literal);

private:
  vstring getBodyStr(Kernel::Unit* unit);
  void printTffWrapper(Kernel::Unit* unit, const vstring& body);
  void outputSymbolTypeDefinitions(unsigned symbol, bool function);
  void ensureNecesarySorts();
  void ensureHeadersPrinted(Kernel::Unit* unit);

  std::ostream& tgt();
  void beginOutput();
  void endOutput();

  std::ostream* _tgtStream;
  bool _headersPrinted;
};

} // namespace Shell

#endif // SHELL_TPTPPRINTER_HPP
