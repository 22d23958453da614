// Shell/Grounding.hpp
//
// Full grounding for the grounding mode: every clause is replaced by all its
// instances that put constants for its variables, each variable ranging over
// the constants of its own sort (a constant of another sort would make an
// ill-sorted instance). The domain of a sort is every constant of that sort in
// the signature when the grounder is made, in the order of the symbol numbers.
// Sorts that the problem's variables need but that have no constant get one
// fresh constant first (addMissingConstants), so that an unsatisfiable problem
// keeps an unsatisfiable set of instances. The equality axioms let equality be
// an ordinary predicate once everything is ground: reflexivity per sort, and
// with positive equalities a symmetry-and-transitivity clause per sort and
// congruence clauses for the predicates (no function congruence). Instances
// over the constants alone say nothing about the terms a function of arity
// above 0 builds, so the grounding mode refuses clauses that have one
// (findFunctionWithArguments).
#ifndef SHELL_GROUNDING_HPP
#define SHELL_GROUNDING_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {
class Clause;
}

namespace Shell {

class Grounding {
public:
  USE_ALLOCATOR(Grounding);

  typedef Lib::List<Kernel::Clause*> ClauseList;

  /** The substitution that walks through the ground assignments of one clause's variables. */
  class GroundingApplicator {
  public:
    USE_ALLOCATOR(GroundingApplicator);

    /** Collects the constants of every sort from the signature. */
    GroundingApplicator();
    GroundingApplicator(const GroundingApplicator&) = delete;
    GroundingApplicator& operator=(const GroundingApplicator&) = delete;

    /** Numbers the variables of @b cl by first occurrence and starts at the all-first assignment. */
    void initForClause(Kernel::Clause* cl);
    /** Moves to the next assignment (the first one on the first call); false when none is left. */
    bool newAssignment();
    /** The constant now assigned to variable @b var of the current clause. */
    Kernel::TermList apply(unsigned var) const
    {
      unsigned pos = _variableIndex.get(var);
      return Kernel::TermList((*_varDomains[pos])[_assignment[pos]]);
    }

    /** The constants of @b sort, in the order of their symbol numbers. */
    const Lib::Stack<Kernel::Term*>& domain(unsigned sort) const;
    /** The position of @b var in the current clause's numbering. */
    unsigned variablePosition(unsigned var) const { return _variableIndex.get(var); }
    int varCount() const { return _varCount; }

  private:
    /** The constants of each sort, indexed by the sort number; sorts made later have none. */
    Lib::Stack<Lib::Stack<Kernel::Term*>> _domains;
    Lib::Stack<Kernel::Term*> _emptyDomain;
    /** Variable of the current clause -> its position 0 .. varCount-1. */
    Lib::DHMap<unsigned, unsigned> _variableIndex;
    int _varCount;
    /** Per position: the index of the assigned constant in that variable's domain. */
    Lib::DArray<unsigned> _assignment;
    /** Per position: the domain of the variable's sort. */
    Lib::DArray<const Lib::Stack<Kernel::Term*>*> _varDomains;
    /** True from initForClause until the first newAssignment. */
    bool _beginning;
    /** Some variable of the current clause has a sort without constants. */
    bool _emptyProduct;
  };

  Grounding() {}
  Grounding(const Grounding&) = delete;
  Grounding& operator=(const Grounding&) = delete;

  /** The ground instances of @b cl, the last assignment's first; new list and clauses, owned by the caller. */
  ClauseList* ground(Kernel::Clause* cl);

  /** Reflexivity per sort, and with @b otherAxioms symmetry-transitivity and predicate congruence. */
  static ClauseList* getEqualityAxioms(bool otherAxioms);
  /** Puts the equality axioms of @b sort in front of @b list. */
  static void getLocalEqualityAxioms(unsigned sort, bool otherAxioms, ClauseList*& list);

  /**
   * Gives every sort that a variable of @b clauses ranges over and that has no
   * constant one fresh constant; returns how many were made. Call it before the
   * grounder is made, whose domain is the signature at that time.
   */
  static unsigned addMissingConstants(Lib::VirtualIterator<Kernel::Clause*> clauses);

  /**
   * True, with its symbol number in @b functor, when some clause of @b clauses
   * has a function symbol of arity above 0 (a Skolem function, an
   * interpreted one); false when every function symbol in them is a constant.
   */
  static bool findFunctionWithArguments(Lib::VirtualIterator<Kernel::Clause*> clauses, unsigned& functor);

  /** The instances of every clause of @b clauses, in the order ground() gives them, clause after clause. */
  static ClauseList* simplyGround(Lib::VirtualIterator<Kernel::Clause*> clauses);

  GroundingApplicator& applicator() { return _substitutionSource; }

private:
  GroundingApplicator _substitutionSource;
};

} // namespace Shell

#endif // SHELL_GROUNDING_HPP
