// Shell/Naming.hpp
//
// Formula naming, which keeps clausification from blowing up: bottom-up, every
// subformula's clause count (and, below equivalences, its negation's) is
// computed, capped at the threshold; where a count reaches it, a subformula F
// is replaced by an atom n(x1..xk) over a fresh predicate "sP<n>", and a new
// axiom defines n: n => F where only the positive side matters, n <=> F below
// equivalences. The input is in ENNF (equivalences and exclusive ors still
// there, negation only in literals).
//
// The traversal runs on explicit stacks, so deep formulas do not exhaust the
// call stack; apply_sub and apply_list offer the same rules for one subformula
// and for a junction's operands.
#ifndef SHELL_NAMING_HPP
#define SHELL_NAMING_HPP

#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"

namespace Kernel {
class FormulaUnit;
class Literal;
class Unit;
} // namespace Kernel

namespace Shell {

class Naming {
public:
  /** Where a subformula stands, which decides which clause counts matter. */
  enum Where {
    /** The root, or reached from it through conjunctions and quantifiers only. */
    NAMING_TOP = 0,
    /** Below an equivalence or exclusive or: the negation is clausified too. */
    NAMING_UNDER_EQUIVALENCE = 1,
    /** Below a disjunction, outside any equivalence. */
    NAMING_UNDER_DISJUNCTION = 2
  };

  /** Names subformulas whose clause count reaches @b threshold + 1 (the largest int at most). */
  Naming(int threshold, bool preserveEpr);

  /**
   * The unit with names put in (a new unit of rule definition folding), or the
   * unit itself when nothing was named; @b defs receives the definitions made,
   * newest first (empty when none).
   */
  Kernel::FormulaUnit* apply(Kernel::FormulaUnit* unit, Lib::List<Kernel::Unit*>*& defs);

  /** The formula with names put in, the traversal starting at the top. */
  Kernel::Formula* apply_iter(Kernel::Formula* f);
  /** The same rules for one subformula at position @b where, with its counts. */
  Kernel::Formula* apply_sub(Kernel::Formula* f, Where where, int& pos, int& neg);
  /**
   * The operands of a junction processed at @b where, each one's counts written
   * to @b pos and @b neg (@b neg may be null unless below an equivalence); the
   * same list when no operand changed.
   */
  Kernel::FormulaList* apply_list(Kernel::FormulaList* fs, Where where, int* pos, int* neg);

  /** The atom that replaces @b f; its definition is added to the current unit's. */
  Kernel::Formula* introduceDefinition(Kernel::Formula* f, bool iff);
  /** The atom of a new naming predicate over @b freeVars. */
  Kernel::Literal* getDefinitionLiteral(Kernel::Formula* f, Kernel::VarList* freeVars);
  bool canBeInDefinition(Kernel::Formula* f, Where where);

private:
  /** Per operand of a junction being finished: its input, its current form and its counts. */
  struct Operand {
    Kernel::Formula* original;
    Kernel::Formula* current;
    int pos;
    int neg;
  };

  /** The rules of the traversal (defined in Naming.cpp). */
  struct Walk;

  /** The iterative traversal of @b f at position @b where. */
  Kernel::Formula* traverse(Kernel::Formula* f, Where where, int& pos, int& neg);
  /** Names operands of the junction whose operands are @b ops[base..] until its counts are small enough. */
  void finishJunction(Kernel::Connective c, Where where, Lib::Stack<Operand>& ops, size_t base, int& pos,
                      int& neg);
  /** Names sides of the equivalence or exclusive or @b f where needed. */
  Kernel::Formula* finishBinary(Kernel::Formula* f, Where where, Kernel::Formula* left, int lp, int ln,
                                Kernel::Formula* right, int rp, int rn, int& pos, int& neg);

  int _threshold;
  bool _preserveEprMode;
  bool _underUniversal;
  /** Definitions made for the current unit, newest first. */
  Lib::List<Kernel::Unit*>* _defs;
};

} // namespace Shell

#endif // SHELL_NAMING_HPP
