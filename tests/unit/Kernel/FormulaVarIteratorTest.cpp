// Free variables of formulas, terms and term positions: the order in which
// they come, binders of quantifiers and let parameters, the special terms
// looked through, and the free-variable lists of terms built on them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaVarIterator.hpp"
#include "Kernel/Term.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace Kernel;
using namespace TestBuilders;

namespace {

// A template, so that formulas, terms and pointers to term positions each reach their own iterator
// constructor. It also checks that hasNext stays false once the variables are used up.
template<class Source>
std::vector<unsigned> freeVars(Source s)
{
  FormulaVarIterator it(s);
  std::vector<unsigned> res;
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  EXPECT_FALSE(it.hasNext());
  return res;
}

// Takes over the list and frees its cells, so the caller must not use it afterwards. A null list
// gives an empty vector.
std::vector<int> elements(Lib::List<int>* l)
{
  std::vector<int> res;
  for (Lib::List<int>* c = l; c; c = c->tail()) {
    res.push_back(c->head());
  }
  Lib::List<int>::destroy(l);
  return res;
}

typedef std::vector<unsigned> Vars;

} // namespace

TEST(FormulaVarIterator, OrderIsLastArgumentFirst)
{
  EXPECT_EQ(freeVars(atom("p", { X(0), X(1) })), Vars({ 1, 0 }));
  Formula* f = new JunctionFormula(AND, flist({ atom("p", { X(0) }), atom("q", { X(1) }) }));
  EXPECT_EQ(freeVars(f), Vars({ 1, 0 }));
  // X2 occurs on both sides but is reported once. Within q the last argument X2 comes before X3,
  // so the result is the same whichever side is read first.
  EXPECT_EQ(freeVars(new BinaryFormula(IMP, atom("p", { X(2) }), atom("q", { X(3), X(2) }))), Vars({ 2, 3 }));
  // The last argument gives X4. Then f is read from its end: g gives X5, and the other X4 has been
  // seen already.
  EXPECT_EQ(freeVars(atom("p", { t("f", { X(4), t("g", { X(5) }) }), X(4) })), Vars({ 4, 5 }));
}

TEST(FormulaVarIterator, QuantifiersBindOnlyBelowThem)
{
  EXPECT_EQ(freeVars(Forall({ 0 }, atom("p", { X(0) }))), Vars());
  // The quantified argument is read first, as the last one. Its binding of X0 must be undone
  // before p(X0) is reached, or the free X0 would be missed.
  Formula* f = new JunctionFormula(AND, flist({ atom("p", { X(0) }), Forall({ 0 }, atom("q", { X(0) })) }));
  EXPECT_EQ(freeVars(f), Vars({ 0 }));
  // Nested binders of one variable: leaving the inner one keeps the outer.
  Formula* g = Forall({ 1 }, new JunctionFormula(OR, flist({ Forall({ 1 }, atom("p", { X(1) })), atom("q", { X(1), X(2) }) })));
  EXPECT_EQ(freeVars(g), Vars({ 2 }));
}

TEST(FormulaVarIterator, ConstantsAndBooleanTerms)
{
  EXPECT_EQ(freeVars(Formula::trueFormula()), Vars());
  EXPECT_EQ(freeVars(new NegatedFormula(new BoolTermFormula(X(3)))), Vars({ 3 }));
}

TEST(FormulaVarIterator, HasNextDoesNotAdvance)
{
  FormulaVarIterator it(atom("p", { X(8) }));
  // Repeated calls must not use up the variable: next still returns 8 afterwards.
  EXPECT_TRUE(it.hasNext());
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(it.next(), 8u);
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(it.hasNext());
}

TEST(FormulaVarIterator, LetParametersAreBoundInTheBindingOnly)
{
  unsigned f = fn("vf", 1);
  // let vf(X0) := g(X0, X1) in vf(X2), and X0 again in the body.
  Term* let = Term::createLet(f, vlist({ 0 }), t("g", { X(0), X(1) }), t("vf", { X(2) }));
  // The binding comes before the body. In g(X0, X1) the parameter X0 is bound, so only X1 is
  // reported, and the body then adds X2. The cast picks the constructor for terms.
  EXPECT_EQ(freeVars(static_cast<const Term*>(let)), Vars({ 1, 2 }));
  Term* let0 = Term::createLet(f, vlist({ 0 }), t("g", { X(0), X(1) }), t("vf", { X(0) }));
  // The X0 in the body lies outside the scope of the parameter, so it is free and follows X1.
  EXPECT_EQ(freeVars(static_cast<const Term*>(let0)), Vars({ 1, 0 }));
}

TEST(FormulaVarIterator, IteConditionComesFirstAndItsQuantifiersStayInside)
{
  Formula* cond = Forall({ 0 }, atom("p", { X(0), X(3) }));
  // The condition gives X3, then the else branch X2, then the then branch X0. That last X0 is free
  // although the condition binds a variable of the same number.
  Term* ite = Term::createITE(cond, X(0), t("f", { X(2) }));
  TermList iteTerm(ite);
  EXPECT_EQ(freeVars(&iteTerm), Vars({ 3, 2, 0 }));
  // Through a literal and a boolean-term node too.
  EXPECT_EQ(freeVars(new AtomicFormula(lit("p", true, { X(6), iteTerm }))), Vars({ 3, 2, 0, 6 }));
  EXPECT_EQ(freeVars(new BoolTermFormula(iteTerm)), Vars({ 3, 2, 0 }));
}

TEST(FormulaVarIterator, FormulaTermsAreLookedInto)
{
  TermList ft(Term::createFormula(Forall({ 1 }, atom("p", { X(1), X(9) }))));
  EXPECT_EQ(freeVars(&ft), Vars({ 9 }));
  // The iterator takes the address of a term position, so the term needs a named variable; the
  // address of a temporary cannot be taken.
  TermList var = X(4);
  EXPECT_EQ(freeVars(&var), Vars({ 4 }));
  TermList ground = t("a");
  EXPECT_EQ(freeVars(&ground), Vars());
}

TEST(FormulaVarIterator, TermFreeVariableListsFollowTheIterator)
{
  Term* ite = Term::createITE(Forall({ 0 }, atom("p", { X(0), X(3) })), X(0), t("f", { X(2) }));
  EXPECT_EQ(elements(ite->freeVariables()), std::vector<int>({ 3, 2, 0 }));
  EXPECT_EQ(elements(TermList(ite).freeVariables()), std::vector<int>({ 3, 2, 0 }));
  // A term without variables yields a null list.
  EXPECT_EQ(TermList(t("a")).freeVariables(), nullptr);
  EXPECT_EQ(elements(X(5).freeVariables()), std::vector<int>({ 5 }));
  // Read from the end, X0 comes first and the repeated X1 is listed once.
  EXPECT_EQ(elements(t("f", { X(1), X(1), X(0) }).freeVariables()), std::vector<int>({ 0, 1 }));
}

TEST(FormulaVarIterator, DeepTermsAndBinders)
{
  const unsigned depth = 100000;
  Formula* f = atom("p", { X(0), X(1) });
  for (unsigned i = 0; i < depth; i++) {
    // Even steps add a negation and odd ones a binder of X0, so 50000 binders of the same variable
    // are nested. X0 stays bound throughout and only X1 is free.
    f = (i % 2) ? Forall({ 0 }, f) : static_cast<Formula*>(new NegatedFormula(f));
  }
  EXPECT_EQ(freeVars(f), Vars({ 1 }));

  TermList deep = X(2);
  for (unsigned i = 0; i < depth; i++) {
    // Each step wraps the term once more, leaving X2 below 100000 function symbols, a depth at
    // which one native call per level could exhaust the stack.
    deep = t("f", { deep });
  }
  EXPECT_EQ(freeVars(&deep), Vars({ 2 }));
}
