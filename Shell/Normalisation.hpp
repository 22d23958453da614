// Shell/Normalisation.hpp
//
// Puts a problem into a canonical order that does not depend on the order in
// which the input was written: the literals of every clause, then the units of
// the list, are sorted by orders that look only at the shape of literals and
// at how often each symbol occurs in the whole problem (never at symbol or
// variable numbers, which follow the input order).
#ifndef SHELL_NORMALISATION_HPP
#define SHELL_NORMALISATION_HPP

#include "Lib/Comparison.hpp"
#include "Lib/List.hpp"

#include "Shell/SymCounter.hpp"

namespace Kernel {
class Clause;
class Formula;
class Literal;
class Problem;
class Term;
class TermList;
class Unit;
}

namespace Shell {

class Normalisation
{
public:
  /** Sizes the symbol counter from the global signature. */
  Normalisation();
  Normalisation(const Normalisation&) = delete;
  Normalisation& operator=(const Normalisation&) = delete;

  /** Replaces the problem's unit list by its normal form; cached facts stay valid. */
  void normalise(Kernel::Problem& prb);
  /** Counts the symbols, sorts each clause and then the units; returns the new list and frees the old cells. */
  Lib::List<Kernel::Unit*>* normalise(Lib::List<Kernel::Unit*>* units);
  /** Sorts the literals of a clause in place; formula units stay as they are. */
  void normalise(Kernel::Unit* unit);

  bool lessThan(Kernel::Unit* u1, Kernel::Unit* u2);
  bool lessThan(Kernel::Clause* c1, Kernel::Clause* c2);
  bool lessThan(Kernel::Literal* l1, Kernel::Literal* l2);
  bool lessThan(Kernel::Formula* f1, Kernel::Formula* f2);

  Lib::Comparison compare(Kernel::Literal* l1, Kernel::Literal* l2);
  Lib::Comparison compare(Kernel::Term* t1, Kernel::Term* t2);
  /** Argument lists from their first positions: only their lengths and variable positions count. */
  Lib::Comparison compare(Kernel::TermList* ts1, Kernel::TermList* ts2);
  Lib::Comparison compare(Kernel::Formula* f1, Kernel::Formula* f2);

private:
  SymCounter _counter;
};

} // namespace Shell

#endif // SHELL_NORMALISATION_HPP
