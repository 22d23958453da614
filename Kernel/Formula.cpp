// Kernel/Formula.cpp
//
// Construction, release, the queries over whole formulas and the text form.
// The queries walk the tree with the subformula or free-variable iterator, or
// with a local work stack where the order of the tree matters; the text comes
// from the writer of Kernel/TermText.cpp, so no formula is too deep to print.
#include "Lib/Allocator.hpp"

#include "Kernel/Formula.hpp"

#include <ostream>

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/Set.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/FormulaVarIterator.hpp"
#include "Kernel/QuantifiedVariableSorts.hpp"
#include "Kernel/SubformulaIterator.hpp"
#include "Kernel/TermText.hpp"

#include "Shell/Options.hpp"

namespace Kernel {

using Lib::env;

// ---------------------------------------------------------------- construction

Formula* Formula::trueFormula()
{
  // Every caller gets this one node, so it must not be passed to destroy(): the static pointer
  // would go on handing out freed memory.
  static Formula* const constant = new Formula(TRUE);
  return constant;
}

Formula* Formula::falseFormula()
{
  static Formula* const constant = new Formula(FALSE);
  return constant;
}

Formula* JunctionFormula::generalJunction(Connective connective, FormulaList* args)
{
  if (!args) {
    // An empty conjunction is true and an empty disjunction false. The node is new rather than the
    // shared constant, so its owner may destroy it.
    return new Formula(connective == AND ? TRUE : FALSE);
  }
  if (!args->tail()) {
    return FormulaList::pop(args);
  }
  return new JunctionFormula(connective, args);
}

Formula* Formula::createITE(Formula* condition, Formula* thenBranch, Formula* elseBranch)
{
  // The branches are wrapped as terms because the if-then-else is itself built as a term; the
  // condition stays a formula.
  TermList thenTerm(Term::createFormula(thenBranch));
  TermList elseTerm(Term::createFormula(elseBranch));
  return new BoolTermFormula(TermList(Term::createITE(condition, thenTerm, elseTerm)));
}

Formula* Formula::createLet(unsigned functor, VarList* variables, TermList body, Formula* contents)
{
  TermList contentsTerm(Term::createFormula(contents));
  return new BoolTermFormula(TermList(Term::createLet(functor, variables, body, contentsTerm)));
}

Formula* Formula::createLet(unsigned predicate, VarList* variables, Formula* body, Formula* contents)
{
  // Wrapping the body in a TermList selects the other overload, which does the work for both kinds
  // of definition.
  return createLet(predicate, variables, TermList(Term::createFormula(body)), contents);
}

namespace {

/**
 * @b body closed universally over the free variables, which are collected in a
 * set and taken in the reverse of its iteration order.
 */
Formula* closeUniversally(Formula* body)
{
  // The set removes repetitions, but it also means that the order of the quantified variables need
  // not follow their order in the formula.
  Lib::Set<unsigned> vars;
  FormulaVarIterator fvi(body);
  while (fvi.hasNext()) {
    vars.insert(fvi.next());
  }
  VarList* list = nullptr;
  Lib::Set<unsigned>::Iterator sit(vars);
  while (sit.hasNext()) {
    list = VarList::push(static_cast<int>(sit.next()), list);
  }
  if (!list) {
    return body;
  }
  return new QuantifiedFormula(FORALL, list, body);
}

} // namespace

Formula* Formula::quantify(Formula* f)
{
  return closeUniversally(f);
}

Formula* Formula::fromClause(Clause* clause)
{
  FormulaList* atoms = nullptr;
  unsigned length = clause->length();
  for (unsigned i = 0; i < length; i++) {
    // Each literal goes to the front of the list, so a clause L0, L1, L2 becomes the disjunction
    // of L2, L1, L0. The literals themselves are shared with the clause.
    atoms = FormulaList::push(new AtomicFormula((*clause)[i]), atoms);
  }
  Formula* body;
  if (!atoms) {
    // The empty clause is the false formula; it has no variables, so closeUniversally returns this
    // node itself.
    body = new Formula(FALSE);
  } else if (!atoms->tail()) {
    body = FormulaList::pop(atoms);
  } else {
    body = new JunctionFormula(OR, atoms);
  }
  return closeUniversally(body);
}

void Formula::destroy()
{
  // Nodes have no virtual destructor, so each must be deleted as exactly the class it was created
  // with. A new connective needs its case here, or its nodes are silently kept.
  switch (_connective) {
  case LITERAL:
    delete static_cast<AtomicFormula*>(this);
    return;
  case AND:
  case OR:
    delete static_cast<JunctionFormula*>(this);
    return;
  case IMP:
  case IFF:
  case XOR:
    delete static_cast<BinaryFormula*>(this);
    return;
  case NOT:
    delete static_cast<NegatedFormula*>(this);
    return;
  case FORALL:
  case EXISTS:
    delete static_cast<QuantifiedFormula*>(this);
    return;
  case BOOL_TERM:
    delete static_cast<BoolTermFormula*>(this);
    return;
  case TRUE:
  case FALSE:
    delete this;
    return;
  }
}

// ---------------------------------------------------------------- queries


VarList* Formula::freeVariables() const
{
  Lib::ListBuilder<int> result;
  FormulaVarIterator fvi(this);
  while (fvi.hasNext()) {
    result.push(static_cast<int>(fvi.next()));
  }
  return result.list();
}

VarList* Formula::boundVariables() const
{
  VarList* result = nullptr;
  // The iterator takes a non-const formula; the cast is for its signature, and nothing here
  // changes the tree.
  SubformulaIterator sfi(const_cast<Formula*>(this));
  while (sfi.hasNext()) {
    Formula* f = sfi.next();
    if (f->connective() != FORALL && f->connective() != EXISTS) {
      continue;
    }
    // A copy of the quantifier's list, in its order, in front of the result.
    Lib::ListBuilder<int> copy;
    for (const VarList* vs = f->vars(); vs; vs = vs->tail()) {
      copy.push(vs->head());
    }
    // The copy is linked in front of what was gathered before, so a quantifier visited later comes
    // earlier in the result. Copying lets the caller free the list without touching those of the
    // formula.
    result = copy.finish(result);
  }
  return result;
}

void Formula::collectAtoms(Lib::Stack<Literal*>& acc)
{
  SubformulaIterator sfi(this);
  while (sfi.hasNext()) {
    Formula* f = sfi.next();
    if (f->connective() == LITERAL) {
      Literal* lit = f->literal();
      // A negative literal is turned into its complement, so p and ~p both push p, and an atom
      // occurring twice is pushed twice.
      acc.push(lit->isPositive() ? lit : Literal::complementaryLiteral(lit));
    }
  }
}

void Formula::collectPredicates(Lib::Stack<unsigned>& acc)
{
  SubformulaIterator sfi(this);
  while (sfi.hasNext()) {
    Formula* f = sfi.next();
    if (f->connective() == LITERAL) {
      acc.push(f->literal()->functor());
    }
  }
}

namespace {

/** A pending step of the polarity walk: a formula, or (formula null) the rest of a junction's list. */
struct PolarityItem {
  const Formula* formula;
  const FormulaList* rest;
  int polarity;
};

} // namespace

// The polarity is flipped by a negation, by the left side of an implication and by a negative
// literal. For (p & q) => ~r started at 1, the left side is walked at -1, giving p and q -1, and
// the negation gives r -1.
void Formula::collectPredicatesWithPolarity(Lib::Stack<std::pair<unsigned, int>>& acc, int polarity)
{
  Lib::Stack<PolarityItem> todo(16);
  todo.push(PolarityItem{ this, nullptr, polarity });
  while (!todo.isEmpty()) {
    PolarityItem item = todo.pop();
    int p = item.polarity;
    if (!item.formula) {
      if (item.rest) {
        // The rest of the list goes below its head, so one argument is finished before the next
        // begins, and a long junction takes one pending item rather than one per argument. A null
        // rest marks the end of the list.
        todo.push(PolarityItem{ nullptr, item.rest->tail(), p });
        todo.push(PolarityItem{ item.rest->head(), nullptr, p });
      }
      continue;
    }
    const Formula* f = item.formula;
    switch (f->connective()) {
    case LITERAL: {
      Literal* lit = f->literal();
      acc.push(std::make_pair(lit->functor(), lit->isPositive() ? p : -p));
      break;
    }
    case AND:
    case OR:
      todo.push(PolarityItem{ nullptr, f->args(), p });
      break;
    case NOT:
      todo.push(PolarityItem{ f->uarg(), nullptr, -p });
      break;
    case IMP:
      // The right side is pushed first so that the left side is popped, and its predicates
      // reported, first.
      todo.push(PolarityItem{ f->right(), nullptr, p });
      todo.push(PolarityItem{ f->left(), nullptr, -p });
      break;
    case IFF:
    case XOR:
      // Both sides of an equivalence or exclusive or count positively and negatively at once,
      // which 0 stands for. It persists further down, since negating 0 gives 0 again.
      todo.push(PolarityItem{ f->right(), nullptr, 0 });
      todo.push(PolarityItem{ f->left(), nullptr, 0 });
      break;
    case FORALL:
    case EXISTS:
      todo.push(PolarityItem{ f->qarg(), nullptr, p });
      break;
    // Boolean terms are not looked into, so predicates occurring inside them are not reported.
    case BOOL_TERM:
    case TRUE:
    case FALSE:
      break;
    }
  }
}

unsigned Formula::weight() const
{
  unsigned result = 0;
  SubformulaIterator sfi(const_cast<Formula*>(this));
  while (sfi.hasNext()) {
    Formula* f = sfi.next();
    // A node other than an atom counts 1 however many arguments or variables it has: p(a) & q
    // weighs 2 + 1 + 1 = 4.
    result += f->connective() == LITERAL ? f->literal()->weight() : 1;
  }
  return result;
}

Color Formula::getColor() const
{
  SubformulaIterator sfi(const_cast<Formula*>(this));
  while (sfi.hasNext()) {
    Formula* f = sfi.next();
    if (f->connective() != LITERAL) {
      continue;
    }
    Color c = f->literal()->color();
    if (c != COLOR_TRANSPARENT) {
      // The search stops at the first coloured atom, so a formula with atoms of both colours
      // reports just the one met first.
      return c;
    }
  }
  return COLOR_TRANSPARENT;
}

bool Formula::getSkip() const
{
  SubformulaIterator sfi(const_cast<Formula*>(this));
  while (sfi.hasNext()) {
    Formula* f = sfi.next();
    if (f->connective() == LITERAL && !f->literal()->skip()) {
      return false;
    }
  }
  // A formula without atoms, such as $true, also ends up here and counts as skippable.
  return true;
}

// ---------------------------------------------------------------- text

vstring Formula::toString(Connective connective)
{
  // The table is indexed by the value of the connective, so its order must follow the enum: FALSE
  // is 10 and gives $false, TRUE is 11 and gives $true. LITERAL has an empty name.
  static const vstring names[] = { "", "&", "|", "=>", "<=>", "<~>", "~", "!", "?", "$var", "$false", "$true" };
  // As unsigned, a negative value becomes a large one, so the single test below catches values
  // outside the table on both sides.
  unsigned index = static_cast<unsigned>(connective);
  if (index >= sizeof(names) / sizeof(names[0])) {
    return vstring();
  }
  return names[index];
}

// The outer connective is not consulted: a conjunction inside a conjunction gets parentheses too,
// while negations, quantifications and atoms never do.
bool Formula::parenthesesRequired(Connective) const
{
  switch (_connective) {
  case AND:
  case OR:
  case IMP:
  case IFF:
  case XOR:
    return true;
  default:
    return false;
  }
}

vstring Formula::toStringInScopeOf(Connective outer) const
{
  vstring text = toString();
  if (parenthesesRequired(outer)) {
    text.insert(text.begin(), '(');
    text.push_back(')');
  }
  return text;
}

// Each flag is shared by the whole program. A scope saves the old value and puts it back when it
// ends, so scopes must end in the reverse order of their start, as local objects do.
bool Formula::TypedText::s_on = false;
bool Formula::TptpText::s_on = false;

bool Formula::annotatedVariableSort(unsigned var, const Formula* scope, unsigned& sort)
{
  unsigned index = 0;
  // The scope must be a quantifier node, since vars() casts without checking the connective. The
  // position in its list is counted because the sort is asked for by index; for a variable listed
  // twice the first position is used.
  const VarList* vs = scope->vars();
  while (vs && static_cast<unsigned>(vs->head()) != var) {
    vs = vs->tail();
    index++;
  }
  if (!vs) {
    // Not a variable of this quantifier.
    ASSERTION_VIOLATION;
  }
  QuantifiedVariableSorts sorts;
  return sorts.annotation(scope, index, sort);
}

vstring Formula::toString() const
{
  vstring res;
  TermText::appendFormula(this, res);
  return res;
}

std::ostream& operator<<(std::ostream& out, const Formula& f)
{
  return out << f.toString();
}

std::ostream& operator<<(std::ostream& out, const Formula* f)
{
  // Without this overload a formula pointer would print as an address. The pointer is
  // dereferenced, so it must not be null.
  return out << f->toString();
}

} // namespace Kernel
