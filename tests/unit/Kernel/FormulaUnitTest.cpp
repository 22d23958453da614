// Formula units: their text, what destroying one releases and keeps, the
// variable count, and the unit operations that dispatch to formula units.
#include <gtest/gtest.h>

#include <initializer_list>

#include "Lib/Int.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace Kernel;
using namespace TestBuilders;

TEST(FormulaUnit, TextIsNumberFormulaAndInference)
{
  FormulaUnit* u = unitOf(atom("p"));
  // The number is read from the unit, so the test does not depend on how many units were made
  // before it.
  EXPECT_EQ(u->toString(), Lib::Int::toString(u->number()) + ". p [input]");
  EXPECT_EQ(static_cast<Unit*>(u)->toString(), u->toString());

  FormulaUnit* derived = new FormulaUnit(new NegatedFormula(atom("q", { X(0) })),
                                         new Inference1(Inference::NEGATED_CONJECTURE, u), Unit::NEGATED_CONJECTURE);
  // The inference part names the rule and then the number of the premise. If u were 7 and derived
  // 8, the text would be "8. ~q(X0) [negated conjecture 7]".
  EXPECT_EQ(derived->toString(), Lib::Int::toString(derived->number()) + ". ~q(X0) [negated conjecture " +
                                     Lib::Int::toString(u->number()) + "]");
}

TEST(FormulaUnit, DestroyReleasesTheInferenceAndKeepsTheFormula)
{
  Lib::Stack<Literal*> lits;
  lits.push(lit("p", true));
  Clause* premise = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::INPUT));
  // The test's own reference. Together with the one held by the inference it makes 2; without it,
  // destroying the unit would drop the last reference and the clause could be gone before its
  // count is read.
  premise->incRefCnt();
  Formula* f = atom("q");
  FormulaUnit* u = new FormulaUnit(f, new Inference1(Inference::FORMULIFY, premise), Unit::AXIOM);
  EXPECT_EQ(premise->refCnt(), 2u);
  static_cast<Unit*>(u)->destroy();
  EXPECT_EQ(premise->refCnt(), 1u);
  // The formula must still be readable here, because the unit does not own it.
  EXPECT_EQ(f->toString(), "q");
}

TEST(FormulaUnit, VariableCountAddsFreeAndQuantifiedVariables)
{
  // Each quantifier counts its own variables, so the two separate binders of X0 add up to 2.
  Formula* twice = And({quant(FORALL, {0}, atom("p", { X(0) })), quant(EXISTS, {0}, atom("q", { X(0) }))});
  EXPECT_EQ(unitOf(twice)->varCnt(), 2u);
  // X1 is free and counts once despite its two occurrences; the bound X0 adds the second.
  Formula* mixed = And({atom("p", { X(1) }), quant(FORALL, {0}, atom("q", { X(0), X(1) }))});
  EXPECT_EQ(static_cast<Unit*>(unitOf(mixed))->varCnt(), 2u);
  EXPECT_EQ(unitOf(atom("p"))->varCnt(), 0u);
}

TEST(FormulaUnit, UnitOperationsDispatchToTheFormula)
{
  Literal* left = lit("fu_left", false);
  // The colour sits on the literal, so the formula has to be built from this same object for the
  // unit to report it.
  left->setColor(COLOR_LEFT);
  Formula* f = And({new AtomicFormula(left), atom("p", { X(3) })});
  Unit* u = unitOf(f);
  EXPECT_FALSE(u->isClause());
  EXPECT_EQ(u->kind(), Unit::FORMULA);
  EXPECT_EQ(u->getColor(), COLOR_LEFT);

  // The free variable X3 gets a universal quantifier in a new node above f, which is itself kept
  // unchanged below it.
  Formula* closed = u->getFormula();
  ASSERT_EQ(closed->connective(), FORALL);
  EXPECT_EQ(closed->qarg(), f);
  EXPECT_EQ(closed->toString(), "! [X3] : (~fu_left & p(X3))");

  Lib::Stack<Literal*> atoms;
  u->collectAtoms(atoms);
  ASSERT_EQ(atoms.size(), 2u);
  // Atoms are collected in positive form, so the negative literal appears as its complement.
  EXPECT_EQ(atoms[0], Literal::complementaryLiteral(left));
  Lib::Stack<unsigned> preds;
  u->collectPredicates(preds);
  ASSERT_EQ(preds.size(), 2u);
  EXPECT_EQ(preds[1], pred("p", 1));

  // Formula units are not counted.
  u->incRefCnt();
  u->decRefCnt();
  // The count calls above are balanced, yet the unit must survive the decrement with its formula
  // in place.
  EXPECT_EQ(static_cast<FormulaUnit*>(u)->formula(), f);
}
