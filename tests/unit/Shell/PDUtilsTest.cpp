// Shapes of predicate definitions and equivalences: definition heads,
// predicate equivalences, definition shape and the split of a definition.
#include <gtest/gtest.h>

#include "Lib/Environment.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Signature.hpp"

#include "Shell/PDUtils.hpp"

#include "FormulaBuilders.hpp"

using namespace FormulaBuilders;
using Lib::env;
using Shell::PDUtils;

// A head has variables as arguments, no two of them the same; the sign does not matter and a
// predicate without arguments qualifies.
TEST(PDUtils, DefinitionHeads)
{
  TermList x = X(0), y = X(1);
  struct Case {
    Literal* lit;
    bool head;
  };
  // Each failing row breaks one rule: pu_p(X0,X0) repeats a variable, pu_a and pu_f(X0) are not
  // variables, and the equality fails although its sides are two different variables.
  for (auto c : std::initializer_list<Case>{{lit("pu_p", true, {x, y}), true},
                                            {lit("pu_p", false, {x, y}), true},
                                            {lit("pu_q", true), true},
                                            {lit("pu_p", true, {x, x}), false},
                                            {lit("pu_r", true, {t("pu_a")}), false},
                                            {lit("pu_r", true, {t("pu_f", {x})}), false},
                                            {Literal::createEquality(true, x, y, 0), false}}) {
    EXPECT_EQ(PDUtils::isDefinitionHead(c.lit), c.head) << c.lit->toString();
  }
  // pu_protected(X0) would pass on its arguments, so the mark alone makes both checks fail. The
  // mark stays on the symbol in the shared signature, so other tests should not reuse this name.
  unsigned prot = pred("pu_protected", 1);
  env.signature->predicateSymbol(prot)->markProtected();
  Literal* pl = lit("pu_protected", true, {x});
  EXPECT_FALSE(PDUtils::isDefinitionHead(pl));
  EXPECT_FALSE(PDUtils::hasDefinitionShape(unitOf(Forall({0}, atom(pl)))));
}

TEST(PDUtils, PredicateEquivalences)
{
  TermList x = X(0), y = X(1);
  struct Case {
    Formula* f;
    bool equivalence;
  };
  // The failing rows differ from the first in one respect each: the same predicate on both sides,
  // a compound argument, a repeated variable, different variables left and right, an implication,
  // and a second quantifier nested below the first.
  for (auto c : std::initializer_list<Case>{
         {Forall({0, 1}, Iff(pa("pu_e1", {x, y}), pa("pu_e2", {y, x}))), true},
         {Forall({0, 1}, Iff(pa("pu_e1", {x, y}), pa("pu_e1", {y, x}))), false},
         {Forall({0}, Iff(pa("pu_e3", {x}), pa("pu_e4", {t("pu_f", {x})}))), false},
         {Forall({0}, Iff(pa("pu_e1", {x, x}), pa("pu_e2", {x, x}))), false},
         {Forall({0, 1}, Iff(pa("pu_e3", {x}), pa("pu_e4", {y}))), false},
         {Forall({0, 1}, Imp(pa("pu_e1", {x, y}), pa("pu_e2", {y, x}))), false},
         {Forall({0}, Forall({1}, Iff(pa("pu_e1", {x, y}), pa("pu_e2", {y, x})))), false}}) {
    FormulaUnit* u = unitOf(c.f);
    EXPECT_EQ(PDUtils::isPredicateEquivalence(u), c.equivalence) << c.f->toString();
    // 99 is a marker: on a formula that is no equivalence the overload must return false and leave
    // p1 as it was. On success p1 is the left predicate and p2 the right one.
    unsigned p1 = 99, p2 = 99;
    EXPECT_EQ(PDUtils::isPredicateEquivalence(u, p1, p2), c.equivalence);
    if (c.equivalence) {
      EXPECT_EQ(p1, pred("pu_e1", 2));
      EXPECT_EQ(p2, pred("pu_e2", 2));
    } else {
      EXPECT_EQ(p1, 99u);
    }
  }
}

TEST(PDUtils, AtomBinaryFormulas)
{
  TermList x = X(0);
  Formula* l = pa("pu_b1", {x});
  Formula* r = pa("pu_b2", {x});
  Connective con;
  Formula* lf = nullptr;
  Formula* rf = nullptr;
  // The outer Forall is stripped first, and lf and rf come back as the very nodes l and r, which
  // the pointer comparisons rely on.
  EXPECT_TRUE(PDUtils::isAtomBinaryFormula(unitOf(Forall({0}, Xor(l, r))), con, lf, rf));
  EXPECT_EQ(con, XOR);
  EXPECT_EQ(lf, l);
  EXPECT_EQ(rf, r);
  // Xor joins two atoms but is no equivalence, so the narrower check rejects what the line above
  // accepted.
  EXPECT_FALSE(PDUtils::isAtomEquivalence(unitOf(Xor(l, r)), lf, rf));
  Literal* ll = nullptr;
  Literal* rl = nullptr;
  EXPECT_TRUE(PDUtils::isAtomEquivalence(unitOf(Iff(l, r)), ll, rl));
  EXPECT_EQ(ll, l->literal());
  // Not(r) is a compound formula here, not an atom, so one negated side is enough to fail.
  EXPECT_FALSE(PDUtils::isAtomBinaryFormula(unitOf(Iff(l, Not(r))), con, lf, rf));
  Formula* atomOut = nullptr;
  EXPECT_TRUE(PDUtils::isUnitAtom(unitOf(Forall({0}, l)), atomOut));
  EXPECT_EQ(atomOut, l);
  // A universal quantifier is looked through, an existential one is not.
  EXPECT_FALSE(PDUtils::isUnitAtom(unitOf(Exists({0}, l)), atomOut));
}

TEST(PDUtils, DefinitionShapeAndSplit)
{
  TermList x = X(0), y = X(1);
  Literal* head;
  Formula* body;

  FormulaUnit* unitAtom = unitOf(Forall({0}, pa("pu_d1", {x})));
  EXPECT_TRUE(PDUtils::hasDefinitionShape(unitAtom));
  // A lone atom is split as if it were equivalent to true: the atom becomes the head and the body
  // is the TRUE formula.
  PDUtils::splitDefinition(unitAtom, head, body);
  EXPECT_EQ(head, lit("pu_d1", true, {x}));
  EXPECT_EQ(body->connective(), TRUE);

  // Both sides could be heads here; the left one is taken, and the head keeps its negative sign.
  Formula* neg = atom(lit("pu_d2", false, {x}));
  FormulaUnit* negHead = unitOf(Forall({0}, Iff(neg, pa("pu_d3", {x}))));
  EXPECT_TRUE(PDUtils::hasDefinitionShape(negHead));
  PDUtils::splitDefinition(negHead, head, body);
  EXPECT_EQ(head, neg->literal());

  // pu_d2(X0) cannot define a body that also contains X1, so the split has to take the right side,
  // pu_d4(X0,X1), as head and the left as body.
  Formula* left = pa("pu_d2", {x});
  Formula* right = pa("pu_d4", {x, y});
  FormulaUnit* rightHead = unitOf(Forall({0, 1}, Iff(left, right)));
  // The cast selects the overload for Unit, which must agree with the one for FormulaUnit.
  EXPECT_TRUE(PDUtils::hasDefinitionShape(static_cast<Unit*>(rightHead)));
  PDUtils::splitDefinition(rightHead, head, body);
  EXPECT_EQ(head, right->literal());
  EXPECT_EQ(body, left);

  // Rejected in turn: an argument that is no variable, a predicate that occurs in its own body, an
  // existential quantifier, and an equivalence below two nested quantifiers.
  EXPECT_FALSE(PDUtils::hasDefinitionShape(unitOf(Forall({0}, pa("pu_d1", {t("pu_a")})))));
  EXPECT_FALSE(PDUtils::hasDefinitionShape(unitOf(Forall({0}, Iff(pa("pu_d2", {x}), Not(pa("pu_d2", {x})))))));
  EXPECT_FALSE(PDUtils::hasDefinitionShape(unitOf(Exists({0}, Iff(pa("pu_d2", {x}), pa("pu_d3", {x}))))));
  EXPECT_FALSE(PDUtils::hasDefinitionShape(unitOf(Forall({0}, Forall({1}, Iff(pa("pu_d2", {x}), pa("pu_d3", {x})))))));
}
