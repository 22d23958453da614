// Shell/EqualityAxiomatizer.hpp
//
// Adds the axioms of equality to a clausified problem, written with the
// equality predicate itself: reflexivity for every sort on which equality is
// used, transitivity in modes RST and RSTC, and in RSTC congruence for the
// functions and predicates that occur. The sorts using equality are those of
// the equality literals, closed under "an argument sort of an occurring
// function uses equality, so does its result sort". No symmetry axiom is made.
#ifndef SHELL_EQUALITYAXIOMATIZER_HPP
#define SHELL_EQUALITYAXIOMATIZER_HPP

#include "Lib/DHSet.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"

#include "Shell/Options.hpp"

namespace Kernel {
class BaseType;
class Clause;
class Problem;
class Unit;
}

namespace Shell {

class EqualityAxiomatizer
{
public:
  explicit EqualityAxiomatizer(Options::EqualityProxy mode) : _mode(mode) {}

  /** Nothing when the problem has no equality; else the axioms go in front of its units. */
  void apply(Kernel::Problem& prb);
  /** Scans the units (all clauses) and puts the axioms in front of them. */
  void apply(Lib::List<Kernel::Unit*>*& units);

  void scan(Lib::List<Kernel::Unit*>* units);
  void scan(Kernel::Literal* lit);
  /** Closes the equality sorts under argument sort => result sort of the seen functions. */
  void saturateEqSorts();
  /** New axioms for the current sets; the last made comes first. */
  Lib::List<Kernel::Unit*>* getAxioms();

private:
  void addLocalAxioms(Lib::List<Kernel::Unit*>*& units, unsigned sort);
  void addCongruenceAxioms(Lib::List<Kernel::Unit*>*& units);
  Kernel::Clause* getFnCongruenceAxiom(unsigned fn);
  Kernel::Clause* getPredCongruenceAxiom(unsigned pred);
  bool getArgumentEqualityLiterals(Kernel::BaseType* symbolType, Lib::Stack<Kernel::Literal*>& lits,
                                   Lib::Stack<Kernel::TermList>& vars1, Lib::Stack<Kernel::TermList>& vars2);

  Options::EqualityProxy _mode;
  Lib::DHSet<unsigned> _seenFunctions;
  Lib::DHSet<unsigned> _seenPredicates;
  Lib::DHSet<unsigned> _equalitySorts;
};

} // namespace Shell

#endif // SHELL_EQUALITYAXIOMATIZER_HPP
