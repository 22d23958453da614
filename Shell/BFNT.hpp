// Shell/BFNT.hpp
//
// The function-free translation of the BFNT model search: every function
// becomes its graph predicate (the value as the last argument) and equality
// the predicate "equalish". Each domain size n then adds n named elements
// that are pairwise not equalish and totality clauses that give every
// function a value among them; the result is an ordinary proof problem that
// is satisfiable exactly when the input has a model of size n.
#ifndef SHELL_BFNT_HPP
#define SHELL_BFNT_HPP

#include "Lib/Allocator.hpp"
#include "Lib/List.hpp"
#include "Lib/Map.hpp"
#include "Lib/Stack.hpp"

namespace Kernel {
class Clause;
class Problem;
class Term;
class Unit;
} // namespace Kernel

namespace Shell {

class Property;

class BFNT {
public:
  USE_ALLOCATOR(BFNT);

  /** Adds the predicate equalish; the property is not read. */
  explicit BFNT(Property* property);
  BFNT(const BFNT&) = delete;
  BFNT& operator=(const BFNT&) = delete;

  /** Translates every unit (each must be a clause), printing a "Flat: " line for each. */
  void apply(Lib::List<Kernel::Unit*>* units);
  /** The function-free, equality-free form of @b cl; @b cl itself when nothing changed. */
  Kernel::Clause* apply(Kernel::Clause* cl);
  /** @b cl without negative two-variable equalities, printing an "EqRes: " line when any was resolved. */
  static Kernel::Clause* resolveNegativeVariableEqualities(Kernel::Clause* cl);

  /** The translated clauses with the distinctness and totality clauses of size @b n. */
  Lib::List<Kernel::Unit*>* create(unsigned n);
  Kernel::Problem* createProblem(unsigned n);

  unsigned equalishPredicate() const { return _equalishPredicate; }
  /** The graph predicate of function @b f; false when no clause used @b f. */
  bool graphPredicate(unsigned f, unsigned& p) const { return _graphPredicates.find(f, p); }

private:
  unsigned _equalishPredicate;
  Lib::Map<unsigned, unsigned> _graphPredicates;
  Lib::Stack<Kernel::Clause*> _translatedClauses;
  Lib::Stack<Kernel::Term*> _domainConstants;
};

} // namespace Shell

#endif // SHELL_BFNT_HPP
