// Shell/Skolem.hpp
//
// Skolemisation of formula units in negation normal form: every existentially
// quantified variable is replaced by a new function (a Skolem function) applied
// to the universal variables in scope, innermost first. Units are rectified
// first, so every variable has one binder. One Skolemiser object serves the
// whole run and is reset per unit; Skolem functions are made, and numbered, in
// depth-first order of their quantifiers. In a coloured problem a Skolem
// function takes the colour of the formula it is made for: a symbol of one
// side only, as that formula is, which no inference may join with the other
// side and no interpolant may name. The walk
// keeps its pending work on explicit stacks, so formulas of any depth are
// Skolemised without deep recursion. Not re-entrant: the object and its
// scratch stacks are global.
#ifndef SHELL_SKOLEM_HPP
#define SHELL_SKOLEM_HPP

#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Color.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/Substitution.hpp"

namespace Kernel {
class FormulaUnit;
class Term;
} // namespace Kernel

namespace Shell {

class Skolem {
public:
  /** The unit rectified and Skolemised (rule skolemisation when anything changed). */
  static Kernel::FormulaUnit* skolemise(Kernel::FormulaUnit* unit);

  /** A new Skolem function "sK<n>" of the given type; @b var is not used for the name. */
  static unsigned addSkolemFunction(unsigned arity, unsigned* domainSorts, unsigned rangeSort, unsigned var);
  /** A new Skolem function "sK<n>_<suffix>" (no suffix when null) of the given type. */
  static unsigned addSkolemFunction(unsigned arity, unsigned* domainSorts, unsigned rangeSort,
                                    const char* suffix);

private:
  /** The rules of the formula walk (defined in Skolem.cpp). */
  struct Walk;

  Skolem();

  void reset();
  Kernel::FormulaUnit* skolemiseImpl(Kernel::FormulaUnit* unit);
  Kernel::Formula* skolemise(Kernel::Formula* f);
  Kernel::FormulaList* skolemise(Kernel::FormulaList* list);
  Kernel::Term* createSkolemTerm(unsigned var);
  void ensureHavingVarSorts();
  /** Binds the variables of the existential formula @b f to new Skolem terms, tracing each. */
  void skolemiseExistential(Kernel::Formula* f);

  /** Each existential variable in scope to its Skolem term. */
  Kernel::Substitution _subst;
  /** The universal variables in scope, outermost first. */
  Lib::Stack<unsigned> _vars;
  /** Sorts of the variables of the unit being processed; filled on first need. */
  Lib::DHMap<unsigned, unsigned> _varSorts;
  bool _haveVarSorts;
  /** Skolem functions made for the current unit, oldest first. */
  Lib::Stack<unsigned> _introducedSkolemFuns;
  Kernel::FormulaUnit* _beingSkolemised;
  /** The colour of _beingSkolemised, which its Skolem functions take; transparent without colours. */
  Kernel::Color _color;
};

} // namespace Shell

#endif // SHELL_SKOLEM_HPP
