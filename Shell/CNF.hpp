// Shell/CNF.hpp
//
// Clausification of a formula unit built from literals, conjunctions,
// disjunctions and universal quantifiers (the output of Skolemisation): the
// full distribution of disjunctions over conjunctions, with no size limit
// (naming bounds it beforehand). The distribution runs in place on a stack of
// pending disjuncts and a stack of the clause's literals, so no intermediate
// formula is built and each clause is allocated once at its final size. The
// search itself keeps its continuations on a task stack, so neither deep nor
// wide formulas recurse on the machine stack.
#ifndef SHELL_CNF_HPP
#define SHELL_CNF_HPP

#include "Lib/Stack.hpp"

namespace Kernel {
class Clause;
class Formula;
class Literal;
class Unit;
} // namespace Kernel

namespace Shell {

class CNF {
public:
  CNF();

  /** Pushes the clauses of the formula unit @b unit onto @b result, in production order. */
  void clausify(Kernel::Unit* unit, Lib::Stack<Kernel::Clause*>& result);

private:
  /** Produces the clauses of @b f combined with the pending disjuncts and literals. */
  void clausify(Kernel::Formula* f);

  /** One step still to do in the distribution. */
  struct Task {
    enum Kind : unsigned {
      CLAUSIFY,      // clausify the formula
      NEXT_OPERAND,  // clausify the conjunct list's head, then its tail
      PUSH_FORMULA,  // give the formula back to the pending disjuncts
      POP_LITERAL,   // take the newest literal off the clause
      CUT_FORMULAS   // drop pending disjuncts down to the height
    };
    Kind kind;
    void* item;
    size_t height;
  };

  Kernel::Unit* _unit;
  Lib::Stack<Kernel::Clause*>* _result;
  Lib::Stack<Kernel::Literal*> _literals;
  Lib::Stack<Kernel::Formula*> _formulas;
  Lib::Stack<Task> _tasks;
};

} // namespace Shell

#endif // SHELL_CNF_HPP
