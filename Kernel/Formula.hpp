// Kernel/Formula.hpp
//
// First-order formulas as trees of nodes, from the readers until clausification
// turns them into clauses. A node is tagged by its connective and has no virtual
// functions: every operation dispatches on the connective, and the node's class
// follows from it. Nodes are neither hash-consed nor reference-counted; a node,
// an argument list or a variable list may be part of several trees (rewrites
// share what they leave unchanged), so nothing frees a tree as a whole and
// destroy() frees a single node. Nodes never change after they are made.
//
// Input formulas can be nested very deeply, so every walk over a whole formula
// here, the text form included, runs on explicit stacks, not on the call stack.
#ifndef KERNEL_FORMULA_HPP
#define KERNEL_FORMULA_HPP

#include <iosfwd>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Color.hpp"
#include "Kernel/Term.hpp"

namespace Kernel {

class Clause;
class AtomicFormula;
class JunctionFormula;
class BinaryFormula;
class NegatedFormula;
class QuantifiedFormula;
class BoolTermFormula;

/** The tag of a formula node; the node's class follows from it. */
enum Connective : int {
  LITERAL = 0,
  AND = 1,
  OR = 2,
  IMP = 3,
  IFF = 4,
  XOR = 5,
  NOT = 6,
  FORALL = 7,
  EXISTS = 8,
  BOOL_TERM = 9,
  FALSE = 10,
  TRUE = 11
};

class Formula;
/** Arguments of a junction, in order. */
typedef Lib::List<Formula*> FormulaList;
/** Numbers of the variables bound by a quantifier, in order. */
typedef Lib::List<int> VarList;

/**
 * The base of all nodes; a bare Formula is a TRUE or FALSE node. The read
 * accessors of the node classes are also offered here for convenience: each
 * views the node as the class its connective names.
 */
class Formula {
public:
  USE_ALLOCATOR(Formula);

  /** A TRUE or FALSE node. */
  explicit Formula(Connective connective) : _connective(connective) {}
  Formula(const Formula&) = delete;
  Formula& operator=(const Formula&) = delete;

  Connective connective() const { return _connective; }

  inline Literal* literal() const;
  inline FormulaList* args() const;
  inline Formula* left() const;
  inline Formula* right() const;
  /** The argument of a negation. */
  inline Formula* uarg() const;
  inline VarList* vars() const;
  /** The argument of a quantifier. */
  inline Formula* qarg() const;
  inline TermList getBooleanTerm() const;

  /** The shared true formula, made on first use and never freed. */
  static Formula* trueFormula();
  /** The shared false formula, made on first use and never freed. */
  static Formula* falseFormula();

  /** A boolean-term node of the if-then-else over @b condition and the two branch formulas. */
  static Formula* createITE(Formula* condition, Formula* thenBranch, Formula* elseBranch);
  /** A boolean-term node of the let defining function @b functor(@b variables) := @b body over @b contents. */
  static Formula* createLet(unsigned functor, VarList* variables, TermList body, Formula* contents);
  /** The same for a predicate defined by the formula @b body. */
  static Formula* createLet(unsigned predicate, VarList* variables, Formula* body, Formula* contents);

  /** The universal closure of @b f; @b f itself when it has no free variable. */
  static Formula* quantify(Formula* f);
  /** A new formula for @b clause: the universal closure of the disjunction of its literals. */
  static Formula* fromClause(Clause* clause);

  /** Frees this node alone: no subformula, argument list or variable list. */
  void destroy();

  /**
   * Whether @b holds(node) is true of every node of the formula tree, this one
   * included; the formulas inside terms are not visited. Stops at the first node
   * for which it is false.
   */
  template <class Pred>
  bool everyNode(Pred holds) const;

  /** A new list (the caller's) of the free variables, each once; null when none. */
  VarList* freeVariables() const;
  /** A new list (the caller's) of the variables of every quantifier, with repetitions. */
  VarList* boundVariables() const;
  /** Pushes the positive form of every atom. */
  void collectAtoms(Lib::Stack<Literal*>& acc);
  /** Pushes the predicate of every atom, repetitions included. */
  void collectPredicates(Lib::Stack<unsigned>& acc);
  /** Pushes each atom's predicate with the polarity (1, -1, 0) at which it occurs. */
  void collectPredicatesWithPolarity(Lib::Stack<std::pair<unsigned, int>>& acc, int polarity = 1);

  unsigned weight() const;
  /** The colour of the first coloured atom; transparent when there is none. */
  Color getColor() const;
  /** Whether every atom consists of skip symbols only. */
  bool getSkip() const;

  /** The printed name of a connective. */
  static vstring toString(Connective connective);
  vstring toString() const;
  /** The text as an argument of a node of @b outer, with parentheses where needed. */
  vstring toStringInScopeOf(Connective outer) const;
  /** Whether the formula is parenthesised as an argument of a node of @b outer. */
  bool parenthesesRequired(Connective outer) const;

  /**
   * While one that is on lives, formula and term texts are typed (tff) TPTP
   * that reads back with the same meaning: every bound variable has its sort,
   * the default sort $i included (a reader takes an unannotated variable for
   * $i, or for the sort of an earlier variable of that name), and a formula in
   * an argument position stands in parentheses, as p((q)), since p(q) would
   * read q as a constant. Scopes nest; an inner one that is off changes nothing.
   */
  class TypedText {
  public:
    explicit TypedText(bool on) : _outer(s_on) { s_on = s_on || on; }
    ~TypedText() { s_on = _outer; }
    TypedText(const TypedText&) = delete;
    TypedText& operator=(const TypedText&) = delete;
    static bool on() { return s_on; }

  private:
    bool _outer;
    static bool s_on;
  };

  /**
   * While one lives, literal texts are what TPTP readers take: TPTP has no
   * equation between a formula and $true or $false, so an equation of a
   * boolean term t with $true is written t and one with $false ~t (a
   * negative equation the other way round); any other equation of boolean
   * terms stands in parentheses as an operand and as a clause literal, where
   * readers would otherwise join a connective beside it to one of its sides
   * or refuse it. A numeral of sort $i (read in fof or cnf) is written as a
   * distinct object (Signature::defaultSortNumeralObject): a bare numeral in
   * a tff unit would be one of $int, $rat or $real. Every TPTP printer opens
   * one; plain texts and traces keep the equation bare and the numeral as
   * read. Scopes nest as TypedText's do.
   */
  class TptpText {
  public:
    TptpText() : _outer(s_on) { s_on = true; }
    ~TptpText() { s_on = _outer; }
    TptpText(const TptpText&) = delete;
    TptpText& operator=(const TptpText&) = delete;
    static bool on() { return s_on; }

  private:
    bool _outer;
    static bool s_on;
  };

  /**
   * Whether @b var, bound by quantifier @b scope, is printed with a sort, and
   * which: the sort of its occurrences bound there (in atoms, if-then-else and
   * let terms, formula terms, or as a formula), printed unless it is $i, and
   * $i too while TypedText is on. A variable that occurs nowhere in its scope
   * may have any sort and is given $i. QuantifiedVariableSorts answers the
   * same for many quantifiers at once.
   */
  static bool annotatedVariableSort(unsigned var, const Formula* scope, unsigned& sort);

protected:
  Connective _connective;
};

/** An atom: one literal, positive or negative. */
class AtomicFormula : public Formula {
public:
  USE_ALLOCATOR(AtomicFormula);

  explicit AtomicFormula(Literal* literal) : Formula(LITERAL), _literal(literal) {}

  Literal* literal() const { return _literal; }

private:
  Literal* _literal;
};

/** A conjunction or disjunction of a non-empty list. */
class JunctionFormula : public Formula {
public:
  USE_ALLOCATOR(JunctionFormula);

  JunctionFormula(Connective connective, FormulaList* args) : Formula(connective), _args(args) {}

  FormulaList* args() const { return _args; }

  /**
   * The conjunction (AND) or disjunction (OR) of the formulas of @b args: a new
   * TRUE or FALSE node for an empty list, the element itself for one element
   * (its cell is freed), else a junction that keeps the list.
   */
  static Formula* generalJunction(Connective connective, FormulaList* args);

private:
  FormulaList* _args;
};

/** An implication, equivalence or exclusive or. */
class BinaryFormula : public Formula {
public:
  USE_ALLOCATOR(BinaryFormula);

  BinaryFormula(Connective connective, Formula* left, Formula* right)
    : Formula(connective), _left(left), _right(right)
  {
  }

  Formula* left() const { return _left; }
  Formula* right() const { return _right; }

private:
  Formula* _left;
  Formula* _right;
};

/** A negation. */
class NegatedFormula : public Formula {
public:
  USE_ALLOCATOR(NegatedFormula);

  explicit NegatedFormula(Formula* arg) : Formula(NOT), _arg(arg) {}

  Formula* uarg() const { return _arg; }

private:
  Formula* _arg;
};

/** A universal or existential quantification over a list of variables. */
class QuantifiedFormula : public Formula {
public:
  USE_ALLOCATOR(QuantifiedFormula);

  QuantifiedFormula(Connective connective, VarList* vars, Formula* arg)
    : Formula(connective), _vars(vars), _arg(arg)
  {
  }

  VarList* vars() const { return _vars; }
  Formula* qarg() const { return _arg; }

private:
  VarList* _vars;
  Formula* _arg;
};

/** A formula given by a boolean term: a variable, a boolean-sorted term or a special term. */
class BoolTermFormula : public Formula {
public:
  USE_ALLOCATOR(BoolTermFormula);

  explicit BoolTermFormula(TermList term) : Formula(BOOL_TERM), _term(term) {}

  TermList getTerm() const { return _term; }

private:
  TermList _term;
};

Literal* Formula::literal() const { return static_cast<const AtomicFormula*>(this)->literal(); }
FormulaList* Formula::args() const { return static_cast<const JunctionFormula*>(this)->args(); }
Formula* Formula::left() const { return static_cast<const BinaryFormula*>(this)->left(); }
Formula* Formula::right() const { return static_cast<const BinaryFormula*>(this)->right(); }
Formula* Formula::uarg() const { return static_cast<const NegatedFormula*>(this)->uarg(); }
VarList* Formula::vars() const { return static_cast<const QuantifiedFormula*>(this)->vars(); }
Formula* Formula::qarg() const { return static_cast<const QuantifiedFormula*>(this)->qarg(); }
TermList Formula::getBooleanTerm() const { return static_cast<const BoolTermFormula*>(this)->getTerm(); }

template <class Pred>
bool Formula::everyNode(Pred holds) const
{
  Lib::Stack<const Formula*> todo;
  todo.push(this);
  while (!todo.isEmpty()) {
    const Formula* f = todo.pop();
    if (!holds(f)) {
      return false;
    }
    switch (f->connective()) {
    case AND:
    case OR:
      for (const FormulaList* a = f->args(); a; a = a->tail()) {
        todo.push(a->head());
      }
      break;
    case IMP:
    case IFF:
    case XOR:
      todo.push(f->left());
      todo.push(f->right());
      break;
    case NOT:
      todo.push(f->uarg());
      break;
    case FORALL:
    case EXISTS:
      todo.push(f->qarg());
      break;
    default:
      break;
    }
  }
  return true;
}

std::ostream& operator<<(std::ostream& out, const Formula& f);
std::ostream& operator<<(std::ostream& out, const Formula* f);

} // namespace Kernel

#endif // KERNEL_FORMULA_HPP
