// Shell/PDUtils.cpp
//
// The definition-shape test keeps its scratch stack of body predicates in a
// function-local static, so it allocates nothing after the first calls and must
// not be re-entered.
#include "Shell/PDUtils.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

namespace Shell {

using Kernel::Connective;
using Kernel::Formula;
using Kernel::FormulaUnit;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::VarList;
using Lib::env;

namespace {

/** The formula of @b unit with one outer universal quantifier stripped. */
Formula* stripped(FormulaUnit* unit)
{
  // Only the outermost quantifier goes: a formula with two nested universal quantifiers still has
  // FORALL on top afterwards, and the shape tests below then reject it.
  Formula* f = unit->formula();
  return f->connective() == Kernel::FORALL ? f->qarg() : f;
}

// Looks at the connective alone, so a negative literal passes as well.
bool isAtom(const Formula* f) { return f->connective() == Kernel::LITERAL; }

} // namespace

bool PDUtils::isDefinitionHead(Literal* l)
{
  if (env.signature->predicateSymbol(l->functor())->protectedSymbol()) {
    return false;
  }
  unsigned arity = l->arity();
  // A weight of arity + 1 leaves one symbol for each argument, so no argument is compound; as many
  // distinct variables as arguments then rules out constants and repeats. For p(X,Y) the weight is
  // 3 and there are 2 variables, which passes; p(X,a) also weighs 3 but has 1 variable;
  // p(f(X,Y),a) has 2 variables but weighs 5.
  return l->weight() == arity + 1 && l->distinctVars() == arity;
}

bool PDUtils::isUnitAtom(FormulaUnit* unit, Formula*& atom)
{
  Formula* f = stripped(unit);
  if (!isAtom(f)) {
    return false;
  }
  atom = f;
  return true;
}

bool PDUtils::isAtomBinaryFormula(FormulaUnit* unit, Connective& con, Formula*& lhs, Formula*& rhs)
{
  Formula* f = stripped(unit);
  Connective c = f->connective();
  if (c != Kernel::IMP && c != Kernel::IFF && c != Kernel::XOR) {
    return false;
  }
  // Both sides are read only after the connective is known to be binary.
  if (!isAtom(f->left()) || !isAtom(f->right())) {
    return false;
  }
  con = c;
  lhs = f->left();
  rhs = f->right();
  return true;
}

bool PDUtils::isAtomEquivalence(FormulaUnit* unit, Formula*& lhs, Formula*& rhs)
{
  Connective con;
  Formula* l;
  Formula* r;
  // The call comes first because con is set only when it succeeds; the short circuit keeps an
  // unset con from being read.
  if (!isAtomBinaryFormula(unit, con, l, r) || con != Kernel::IFF) {
    return false;
  }
  lhs = l;
  rhs = r;
  return true;
}

bool PDUtils::isAtomEquivalence(FormulaUnit* unit, Literal*& lhs, Literal*& rhs)
{
  Formula* l;
  Formula* r;
  if (!isAtomEquivalence(unit, l, r)) {
    return false;
  }
  lhs = l->literal();
  rhs = r->literal();
  return true;
}

bool PDUtils::isPredicateEquivalence(FormulaUnit* unit, Formula*& f1, Formula*& f2)
{
  Formula* l;
  Formula* r;
  if (!isAtomEquivalence(unit, l, r)) {
    return false;
  }
  Literal* lit1 = l->literal();
  Literal* lit2 = r->literal();
  // With equal arities and distinct variables on both sides, containment in one direction means
  // the same variable set. So p(X,Y) <=> q(Y,X) passes, p(X,Y) <=> q(X,Z) fails, and p(X,Y) <=>
  // p(Y,X) fails on the equal functors.
  if (lit1->arity() != lit2->arity() || !isDefinitionHead(lit1) || !isDefinitionHead(lit2) ||
      !lit1->containsAllVariablesOf(lit2) || lit1->functor() == lit2->functor()) {
    return false;
  }
  f1 = l;
  f2 = r;
  return true;
}

bool PDUtils::isPredicateEquivalence(FormulaUnit* unit)
{
  Formula* f1;
  Formula* f2;
  return isPredicateEquivalence(unit, f1, f2);
}

bool PDUtils::isPredicateEquivalence(FormulaUnit* unit, unsigned& pred1, unsigned& pred2)
{
  Formula* f1;
  Formula* f2;
  if (!isPredicateEquivalence(unit, f1, f2)) {
    return false;
  }
  pred1 = f1->literal()->functor();
  pred2 = f2->literal()->functor();
  return true;
}

bool PDUtils::isPredicateEquivalence(FormulaUnit* unit, Literal*& lit1, Literal*& lit2)
{
  Formula* f1;
  Formula* f2;
  if (!isPredicateEquivalence(unit, f1, f2)) {
    return false;
  }
  lit1 = f1->literal();
  lit2 = f2->literal();
  return true;
}

bool PDUtils::hasDefinitionShape(Literal* lhs, Formula* body)
{
  if (!isDefinitionHead(lhs)) {
    return false;
  }
  unsigned pred = lhs->functor();

  static Lib::Stack<unsigned> bodyPredicates;
  bodyPredicates.reset();
  body->collectPredicates(bodyPredicates);
  // The index runs one above the element, so the unsigned counter can stop at 0 without wrapping.
  for (size_t i = bodyPredicates.size(); i > 0; i--) {
    if (bodyPredicates[i - 1] == pred) {
      return false;
    }
  }

  VarList* freeVars = body->freeVariables();
  bool res = true;
  for (VarList* v = freeVars; v && res; v = v->tail()) {
    // A free variable of the body that is missing from the head would make the definition
    // ill-formed: p(X) <=> q(X,Y) with Y free is refused. Head variables absent from the body are
    // allowed.
    if (!lhs->containsSubterm(TermList::makeVar(static_cast<unsigned>(v->head())))) {
      res = false;
    }
  }
  // The list belongs to this method; the loop walks with v, so freeVars still points at its start
  // even after an early stop.
  VarList::destroy(freeVars);
  return res;
}

bool PDUtils::hasDefinitionShape(FormulaUnit* unit)
{
  Formula* f = stripped(unit);
  if (isAtom(f)) {
    return isDefinitionHead(f->literal());
  }
  if (f->connective() != Kernel::IFF) {
    return false;
  }
  // The left side is tried first, and splitDefinition keeps the same order, so both agree on the
  // head when either side would do.
  if (isAtom(f->left()) && hasDefinitionShape(f->left()->literal(), f->right())) {
    return true;
  }
  return isAtom(f->right()) && hasDefinitionShape(f->right()->literal(), f->left());
}

bool PDUtils::hasDefinitionShape(Kernel::Unit* unit)
{
  // Must come before the cast, which is valid for formula units only.
  if (unit->isClause()) {
    return false;
  }
  return hasDefinitionShape(static_cast<FormulaUnit*>(unit));
}

// Expects a unit for which hasDefinitionShape holds; the connective is not checked again, and the
// right side is taken as the head once the left one has been ruled out.
void PDUtils::splitDefinition(FormulaUnit* unit, Literal*& lhs, Formula*& rhs)
{
  Formula* f = stripped(unit);
  if (isAtom(f)) {
    lhs = f->literal();
    rhs = Formula::trueFormula();
    return;
  }
  if (isAtom(f->left()) && hasDefinitionShape(f->left()->literal(), f->right())) {
    lhs = f->left()->literal();
    rhs = f->right();
    return;
  }
  lhs = f->right()->literal();
  rhs = f->left();
}

} // namespace Shell
