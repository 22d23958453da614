// Shell/SMTPrinter.hpp
//
// Symbols, terms and formulas in the prefix syntax of SMT-LIB 1, as the
// benchmarks for an external SMT solver need them. The printer keeps no state;
// each operation writes to the stream it is given.
#ifndef SHELL_SMTPRINTER_HPP
#define SHELL_SMTPRINTER_HPP

#include <iosfwd>

#include "Kernel/Signature.hpp"

namespace Lib {
template<class C>
class Stack;
}

namespace Kernel {
class Formula;
class Literal;
class Term;
class TermList;
}

namespace Shell {

class SMTPrinter
{
public:
  SMTPrinter() {}

  /** The symbol's SMT name: interpreted comparisons and arithmetic by their operators. */
  void smtPrint(Kernel::Signature::Symbol* symbol, std::ostream& out);
  /** f(t1,...,tn) as (f t1 ... tn); variables as x and their number. */
  void smtPrint(Kernel::Term* term, std::ostream& out);
  void smtPrint(Kernel::Formula* formula, std::ostream& out);

private:
  struct Item;
  /** Writes the pending items, which may push further ones, until none is left. */
  void run(Lib::Stack<Item>& todo, std::ostream& out);
  /** Writes the head of @b term and pushes what remains of it. */
  void startTerm(Kernel::Term* term, Lib::Stack<Item>& todo, std::ostream& out);
  void startFormula(Kernel::Formula* formula, Lib::Stack<Item>& todo, std::ostream& out);
};

} // namespace Shell

#endif // SHELL_SMTPRINTER_HPP
