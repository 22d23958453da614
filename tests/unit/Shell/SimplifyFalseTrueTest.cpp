// True/false folding: absorbing and neutral constants in junctions (and the
// identity of what is returned), implications, equivalences and exclusive ors
// against the folding table, quantifiers over constants, and unit sharing.
#include <gtest/gtest.h>

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"

#include "Shell/SimplifyFalseTrue.hpp"

#include "FormulaBuilders.hpp"

using namespace FormulaBuilders;
using Shell::SimplifyFalseTrue;

namespace {

TEST(SimplifyFalseTrue, JunctionsStopAtAbsorbingAndDropNeutralConstants)
{
  Formula* f = False();
  // Identity is compared, not just the text: the very constant that decides the conjunction comes
  // back, even from the middle of the list.
  EXPECT_EQ(SimplifyFalseTrue::simplify(And({prop("p"), f, prop("q")})), f);
  Formula* p = prop("p");
  // With the neutral constant dropped, one operand is left, and it is returned without a junction
  // around it.
  EXPECT_EQ(SimplifyFalseTrue::simplify(Or({p, False()})), p);
  Formula* f1 = False();
  Formula* f2 = False();
  // When every operand is neutral nothing is left to return, so the result is a false formula
  // distinct from both operands and from what Formula::falseFormula() gives.
  Formula* both = SimplifyFalseTrue::simplify(Or({f1, f2}));
  EXPECT_EQ(both->connective(), FALSE);
  EXPECT_NE(both, f1);
  EXPECT_NE(both, f2);
  EXPECT_NE(both, Formula::falseFormula());
  EXPECT_EQ(SimplifyFalseTrue::simplify(And({True(), prop("p"), True(), prop("q")}))->toString(), "p & q");
  Formula* t = True();
  EXPECT_EQ(SimplifyFalseTrue::simplify(Or({prop("p"), t})), t);
}

TEST(SimplifyFalseTrue, FoldingTable)
{
  // Results are compared as text, since many of them are built anew. Iff(False(), False()) is true
  // although neither side is, so no operand could be handed back there.
  struct Case {
    Formula* input;
    const char* text;
  };
  for (const Case& c : {
           Case{Forall({0}, True()), "$true"},
           Case{Imp(True(), prop("p")), "p"},
           Case{Imp(prop("p"), False()), "~p"},
           Case{Imp(False(), prop("p")), "$true"},
           Case{Imp(prop("p"), True()), "$true"},
           Case{Xor(True(), prop("p")), "~p"},
           Case{Xor(False(), prop("p")), "p"},
           Case{Iff(prop("p"), False()), "~p"},
           Case{Iff(prop("p"), True()), "p"},
           Case{Iff(False(), False()), "$true"},
           Case{Xor(True(), True()), "$false"},
           Case{Xor(prop("p"), False()), "p"},
           Case{Not(True()), "$false"},
           Case{Not(Not(False())), "$false"},
           Case{Iff(And({prop("p"), True()}), prop("q")), "p <=> q"},
       }) {
    EXPECT_EQ(SimplifyFalseTrue::simplify(c.input)->toString(), c.text) << c.input->toString();
  }
}

TEST(SimplifyFalseTrue, ConstantSidesAreReturnedThemselves)
{
  Formula* a = False();
  Formula* b = True();
  // An equivalence of unlike constants is false, and the false side itself is returned whichever
  // side it is on; the exclusive or returns its true side in the same way. With two true sides the
  // left one is taken.
  EXPECT_EQ(SimplifyFalseTrue::simplify(Iff(a, b)), a);
  EXPECT_EQ(SimplifyFalseTrue::simplify(Iff(b, a)), a);
  EXPECT_EQ(SimplifyFalseTrue::simplify(Xor(b, a)), b);
  Formula* t1 = True();
  Formula* t2 = True();
  EXPECT_EQ(SimplifyFalseTrue::simplify(Iff(t1, t2)), t1);
}

TEST(SimplifyFalseTrue, UnitsShareOrRecordTheRule)
{
  FormulaUnit* plain = unitOf(And({prop("p"), Or({prop("q"), prop("r")})}));
  // Without a constant to fold, the same unit comes back, so no inference step is recorded.
  EXPECT_EQ(SimplifyFalseTrue::simplify(plain), plain);
  FormulaUnit* in = unitOf(And({prop("p"), False()}), Unit::HYPOTHESIS);
  // The flag is set before simplifying because the new unit has to take it over, together with the
  // input type.
  in->markIncluded();
  FormulaUnit* out = SimplifyFalseTrue::simplify(in);
  EXPECT_EQ(out->formula()->connective(), FALSE);
  EXPECT_EQ(out->inference()->rule(), Inference::TRUE_AND_FALSE_ELIMINATION);
  // The old unit is the one premise of the new one, which keeps the derivation connected.
  EXPECT_EQ(onlyPremise(out), in);
  EXPECT_EQ(out->inputType(), Unit::HYPOTHESIS);
  EXPECT_TRUE(out->included());
}

} // namespace
