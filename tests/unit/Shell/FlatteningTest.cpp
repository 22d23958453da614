// Flattening: nested junctions spliced in order, double negations removed,
// negated atoms turned into complementary literals, nested quantifiers of one
// kind merged with the inner variable cells shared, and the trace lines.
#include <gtest/gtest.h>

#include "Lib/Environment.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"

#include "Shell/Flattening.hpp"
#include "Shell/Options.hpp"

#include "FormulaBuilders.hpp"

using namespace FormulaBuilders;
using Shell::Flattening;

namespace {

// Builds small formulas, runs them through flattening and checks the result either by its printed
// text or by pointer. The pointer checks make the stronger claim: where there is nothing to
// flatten, the very same formula, list or unit has to come back rather than an equal copy. The
// last test also works through a global option and captured standard output, so it has to put the
// option back before other tests run.
TEST(Flattening, NestedConjunctionsBecomeOneInOrder)
{
  Formula* f = And({And({prop("p"), And({prop("q"), And({prop("r"), prop("s")})})}), prop("t")});
  Formula* out = Flattening::flatten(f);
  ASSERT_EQ(out->connective(), AND);
  EXPECT_EQ(length(out->args()), 5u);
  EXPECT_EQ(out->toString(), "p & q & r & s & t");
}

TEST(Flattening, OtherJunctionsInsideAreFlattenedOnTheirOwn)
{
  // Only the inner disjunction is spliced into the outer one. The conjunction differs in kind, so
  // it stays a single argument and is flattened within itself: three arguments become four, the
  // second being a conjunction of three.
  Formula* f = Or({prop("fl_a"), And({prop("fl_b"), And({prop("fl_c"), prop("fl_d")})}),
                   Or({prop("fl_e"), prop("fl_f")})});
  EXPECT_EQ(Flattening::flatten(f)->toString(), "fl_a | (fl_b & fl_c & fl_d) | fl_e | fl_f");
}

TEST(Flattening, Negations)
{
  Formula* a = Or({prop("p"), prop("q")});
  // Both negations are dropped and the junction underneath is returned as the same object.
  EXPECT_EQ(Flattening::flatten(Not(Not(a))), a);
  Formula* negP = Flattening::flatten(Not(prop("p")));
  ASSERT_EQ(negP->connective(), LITERAL);
  EXPECT_EQ(negP->literal(), lit("p", false));
  Formula* p = prop("p");
  // Over an atom the two negations do not give the same node back, unlike the junction above: the
  // result is a new formula around the same shared literal, so identity can be asked of the
  // literal only.
  Formula* twice = Flattening::flatten(Not(Not(p)));
  ASSERT_EQ(twice->connective(), LITERAL);
  EXPECT_NE(twice, p);
  EXPECT_EQ(twice->literal(), p->literal());
}

TEST(Flattening, SameQuantifiersMergeSharingTheInnerCells)
{
  Formula* inner = Forall({1}, Exists({2}, pa("p", {X(0), X(1), X(2)})));
  Formula* out = Flattening::flatten(Forall({0}, inner));
  EXPECT_EQ(out->toString(), "! [X0,X1] : ? [X2] : p(X0,X1,X2)");
  // Only the cell for X0 is new, and its tail is the inner quantifier's own list. The input and
  // the result therefore share cells, and changing one list in place would change the other.
  EXPECT_EQ(out->vars()->tail(), inner->vars());
  Formula* mixed = Exists({0}, Forall({1}, pa("p", {X(0), X(1)})));
  EXPECT_EQ(Flattening::flatten(mixed), mixed);
}

TEST(Flattening, ConstantsAreNotFolded)
{
  Formula* f = And({prop("p"), True()});
  EXPECT_EQ(Flattening::flatten(f), f);
  FormulaList* l = flist({prop("p"), prop("q")});
  // The list form is told which connective joins the elements, and it too returns its argument
  // when no element needs splicing.
  EXPECT_EQ(Flattening::flatten(l, AND), l);
}

TEST(Flattening, FlattenedNegation)
{
  Formula* p = prop("p");
  EXPECT_EQ(Flattening::getFlattennedNegation(Not(p)), p);
  EXPECT_EQ(Flattening::getFlattennedNegation(False()), Formula::trueFormula());
  EXPECT_EQ(Flattening::getFlattennedNegation(True()), Formula::falseFormula());
  EXPECT_EQ(Flattening::getFlattennedNegation(p)->toString(), "~p");
}

TEST(Flattening, UnitTracesInAndOutEvenWhenUnchanged)
{
  FormulaUnit* same = unitOf(And({prop("p"), prop("q")}));
  FormulaUnit* nested = unitOf(And({prop("p"), And({prop("q"), prop("r")})}));
  // Set on the input so that the check on r2 below shows the mark being carried over to the new
  // unit.
  nested->markIncluded();
  Lib::env.options->set("show_preprocessing", "on");
  testing::internal::CaptureStdout();
  FormulaUnit* r1 = Flattening::flatten(same);
  FormulaUnit* r2 = Flattening::flatten(nested);
  std::string out = testing::internal::GetCapturedStdout();
  // Switched off before the assertions, because a failing ASSERT leaves the test at once and would
  // leave tracing on for the tests after it.
  Lib::env.options->set("show_preprocessing", "off");
  EXPECT_EQ(r1, same);
  ASSERT_NE(r2, nested);
  EXPECT_EQ(r2->inference()->rule(), Inference::FLATTENING);
  EXPECT_EQ(onlyPremise(r2), nested);
  EXPECT_TRUE(r2->included());
  std::string expected = "[PP] flatten in: " + std::string(same->toString().c_str()) + "\n" +
                         "[PP] flatten out: " + same->toString().c_str() + "\n" +
                         "[PP] flatten in: " + nested->toString().c_str() + "\n" +
                         "[PP] flatten out: " + r2->toString().c_str() + "\n";
  EXPECT_EQ(out, expected);
}

} // namespace
