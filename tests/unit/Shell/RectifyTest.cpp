// Rectification: the numbering order (junction operands last to first, binders
// in list order), dropping of unused quantified variables, the closing unit for
// free variables, sharing of unchanged units and rebuilt literals, the
// inference chain of the units made, and special terms nested a hundred
// thousand levels deep.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Lib/Environment.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/Rectify.hpp"

#include "FormulaBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace FormulaBuilders;
using Shell::Rectify;

namespace {

TEST(Rectify, DisjunctionIsNumberedFromTheLastOperandAndClosedNewestFirst)
{
  FormulaUnit* in = unitOf(Or({pa("p", {X(3)}), pa("q", {X(7)})}));
  FormulaUnit* out = Rectify::rectify(in, true);
  EXPECT_EQ(out->formula()->toString(), "! [X1,X0] : (p(X1) | q(X0))");
  EXPECT_EQ(out->inference()->rule(), Inference::CLOSURE);
  Unit* rectified = onlyPremise(out);
  ASSERT_NE(rectified, nullptr);
  EXPECT_EQ(rectified->inference()->rule(), Inference::RECTIFY);
  EXPECT_EQ(onlyPremise(rectified), in);
}

TEST(Rectify, RectifiedUnitComesBackItself)
{
  FormulaUnit* in = unitOf(Forall({0}, pa("p", {X(0)})));
  EXPECT_EQ(Rectify::rectify(in, true), in);
}

TEST(Rectify, RenumberedUnitHasRectifyInference)
{
  FormulaUnit* in = unitOf(Forall({5}, pa("p", {X(5)})), Unit::NEGATED_CONJECTURE);
  FormulaUnit* out = Rectify::rectify(in, true);
  ASSERT_NE(out, in);
  EXPECT_EQ(out->formula()->toString(), "! [X0] : p(X0)");
  EXPECT_EQ(out->inference()->rule(), Inference::RECTIFY);
  EXPECT_EQ(onlyPremise(out), in);
  EXPECT_EQ(out->inputType(), Unit::NEGATED_CONJECTURE);
}

TEST(Rectify, FreeVariablesKeepingTheirNumbersGiveOnlyAClosure)
{
  FormulaUnit* in = unitOf(pa("p", {X(0)}));
  FormulaUnit* out = Rectify::rectify(in, true);
  EXPECT_EQ(out->formula()->toString(), "! [X0] : p(X0)");
  EXPECT_EQ(out->inference()->rule(), Inference::CLOSURE);
  EXPECT_EQ(onlyPremise(out), in);
}

TEST(Rectify, UnusedQuantifiedVariablesAreDropped)
{
  EXPECT_EQ(Rectify::rectify(unitOf(Forall({0, 1}, pa("p", {X(0)}))), true)->formula()->toString(),
            "! [X0] : p(X0)");
  FormulaUnit* onlyTrue = Rectify::rectify(unitOf(Forall({0}, True())), true);
  EXPECT_EQ(onlyTrue->formula()->connective(), TRUE);
  // Kept when asked to.
  EXPECT_EQ(Rectify::rectify(unitOf(Forall({0, 1}, pa("p", {X(0)}))), false)->formula()->toString(),
            "! [X0,X1] : p(X0)");
}

TEST(Rectify, SecondConjunctIsNumberedFirst)
{
  FormulaUnit* in = unitOf(And({Forall({4}, pa("p", {X(4)})), Forall({4}, pa("q", {X(4)}))}));
  EXPECT_EQ(Rectify::rectify(in, true)->formula()->toString(), "! [X1] : p(X1) & ! [X0] : q(X0)");
}

TEST(Rectify, InnerBinderOfTheSameVariableTakesTheOccurrence)
{
  FormulaUnit* in = unitOf(Forall({2}, Forall({2}, pa("p", {X(2)}))));
  EXPECT_EQ(Rectify::rectify(in, true)->formula()->toString(), "! [X1] : p(X1)");
}

/** The formula of the last unit of the TPTP @b text. */
FormulaUnit* lastFormulaOf(const char* text)
{
  std::istringstream in(text);
  Lib::List<Unit*>* units = Parse::TPTP::parse(in);
  Unit* last = nullptr;
  for (; units; units = units->tail()) {
    last = units->head();
  }
  return static_cast<FormulaUnit*>(last);
}

TEST(Rectify, VariableListedTwiceInOneQuantifierIsBoundByItsLaterPosition)
{
  // The later position is the one in scope in the body; the earlier one is
  // bound too (hence the skipped numbers) but never reached, so it goes with
  // the unused variables and the others keep their order.
  struct Case {
    const char* input;
    bool dropUnused;
    const char* rectified;
  };
  for (auto c : std::initializer_list<Case>{
         {"fof(a,axiom,![X,Y,X]:rr_p(X,Y)).", true, "! [X1,X2] : rr_p(X2,X1)"},
         {"fof(a,axiom,![X,Y,X]:rr_p(X,Y)).", false, "! [X0,X1,X2] : rr_p(X2,X1)"},
         {"fof(a,axiom,?[X,X]:rr_q(X)).", true, "? [X1] : rr_q(X1)"},
         {"fof(a,axiom,![X,Y,X,Y]:rr_p(X,Y)).", true, "! [X2,X3] : rr_p(X2,X3)"},
         {"fof(a,axiom,![X,Y,X]:rr_q(Y)).", true, "! [X1] : rr_q(X1)"},
         {"fof(a,axiom,![X,X]:$true).", true, "$true"},
         {"fof(a,axiom,![X]:![X,X]:rr_q(X)).", true, "! [X2] : rr_q(X2)"},
         {"fof(a,axiom,![X]:(rr_q(X) & ?[X,X]:rr_q(X))).", true, "! [X0] : (rr_q(X0) & ? [X2] : rr_q(X2))"},
         {"fof(a,axiom,![X,X]:rr_q(X) & ![Y]:rr_q(Y)).", true, "! [X2] : rr_q(X2) & ! [X0] : rr_q(X0)"},
         {"tff(t,type,rr_i: $int > $o). tff(a,axiom,![X:$int,X:$int]:rr_i(X)).", true,
          "! [X1 : $int] : rr_i(X1)"},
         {"tff(a,axiom,![X:$i,Y:$i,X:$int]:rr_i(X)).", true, "! [X2 : $int] : rr_i(X2)"},
         {"tff(t,type,rr_m: ($int * $i) > $o). tff(a,axiom,![X:$int,Y:$int,Y:$i]:rr_m(X,Y)).", true,
          "! [X0 : $int,X2] : rr_m(X0,X2)"},
       }) {
    FormulaUnit* out = Rectify::rectify(lastFormulaOf(c.input), c.dropUnused);
    EXPECT_EQ(std::string(out->formula()->toString().c_str()), c.rectified) << c.input;
  }
}

TEST(Rectify, LetParameterListedTwiceKeepsAnUnusedNumberForItsEarlierPosition)
{
  // The reader refuses such a let; one built here must keep its arity, and
  // only the later parameter is reached from the binding.
  unsigned g = fn("rr_g", 2);
  Term* let = Term::createLet(g, vlist({3, 3}), X(3), t("rr_g", {t("rr_a"), t("rr_b")}));
  FormulaUnit* out = Rectify::rectify(unitOf(pa("rr_r", {TermList(let)})), true);
  Term* renamed = out->formula()->literal()->nthArgument(0)->term();
  ASSERT_TRUE(renamed->isLet());
  VarList* params = renamed->getSpecialData()->getVariables();
  ASSERT_EQ(VarList::length(params), 2u);
  EXPECT_EQ(params->head(), 0);
  EXPECT_EQ(params->tail()->head(), 1);
  EXPECT_EQ(renamed->getSpecialData()->getBinding(), X(1));
}

TEST(Rectify, RebuiltLiteralIsShared)
{
  TermList inner = t("g", {X(9)});
  FormulaUnit* in = unitOf(Forall({4, 9}, pa("p", {t("f", {X(4), inner}), t("c")})));
  FormulaUnit* out = Rectify::rectify(in, true);
  Formula* body = out->formula()->qarg();
  ASSERT_EQ(body->connective(), LITERAL);
  EXPECT_EQ(body->literal(), lit("p", true, {t("f", {X(0), t("g", {X(1)})}), t("c")}));
}

TEST(Rectify, TwoVariableEqualityKeepsItsSort)
{
  Literal* eq = Literal::createEquality(true, X(3), X(4), Sorts::SORT_INTEGER);
  FormulaUnit* out = Rectify::rectify(unitOf(Forall({3, 4}, atom(eq))), true);
  Literal* renamed = out->formula()->qarg()->literal();
  EXPECT_NE(renamed, eq);
  EXPECT_EQ(SortHelper::getEqualityArgumentSort(renamed), static_cast<unsigned>(Sorts::SORT_INTEGER));
}

TEST(Rectify, BooleanTermFormulaAlwaysGivesANewUnit)
{
  FormulaUnit* in = unitOf(new BoolTermFormula(t("b")));
  FormulaUnit* out = Rectify::rectify(in, true);
  ASSERT_NE(out, in);
  EXPECT_EQ(out->inference()->rule(), Inference::RECTIFY);
}

TEST(Rectify, IncludedFlagReachesRectifiedAndClosingUnit)
{
  FormulaUnit* in = unitOf(pa("p", {X(6)}));
  in->markIncluded();
  FormulaUnit* out = Rectify::rectify(in, true);
  EXPECT_TRUE(out->included());
  ASSERT_NE(onlyPremise(out), in);
  EXPECT_TRUE(onlyPremise(out)->included());
}

TEST(Rectify, BindingsGrowPastTheInitialSlotsAndUnwind)
{
  Rectify::Renaming r;
  EXPECT_EQ(r.bind(100), 0u);
  EXPECT_EQ(r.bind(100), 1u);
  int n = -1;
  ASSERT_TRUE(r.tryGetBoundAndMarkUsed(100, n));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(r.getBoundAndUsage(100).second);
  r.undoBinding(100);
  EXPECT_EQ(r.getBoundAndUsage(100), std::make_pair(0, false));
  EXPECT_FALSE(r.tryGetBoundAndMarkUsed(99, n));
  EXPECT_FALSE(r.tryGetBoundAndMarkUsed(5000, n));
}

TEST(Rectify, UnitListIsRectifiedInPlace)
{
  FormulaUnit* done = unitOf(Forall({0}, pa("p", {X(0)})));
  FormulaUnit* todo = unitOf(Forall({3}, pa("p", {X(3)})));
  Lib::List<Unit*>* units = new Lib::List<Unit*>(done, new Lib::List<Unit*>(todo));
  Lib::List<Unit*>* second = units->tail();
  Rectify::rectify(units);
  EXPECT_EQ(units->head(), done);
  EXPECT_EQ(units->tail(), second);
  EXPECT_NE(second->head(), todo);
}

const int DEEP = 100000;

// Its shared terms, tens of megabytes, stay until the process ends.
TEST(Rectify, HundredThousandNestedIfThenElseTerms)
{
  RUN_IN_A_FRESH_PROCESS();
  // p($ite(c(X10), $ite(c(X10), ... X11 ..., X12), X12)) under ! [X10,X11,X12].
  TermList deep = X(11);
  for (int i = 0; i < DEEP; i++) {
    deep = TermList(Term::createITE(pa("rd_c", {X(10)}), deep, X(12)));
  }
  FormulaUnit* out = Rectify::rectify(unitOf(Forall({10, 11, 12}, pa("rd_p", {deep}))), true);
  Formula* f = out->formula();
  ASSERT_EQ(f->connective(), FORALL);
  EXPECT_EQ(f->vars()->head(), 0);
  EXPECT_EQ(f->vars()->tail()->head(), 1);
  EXPECT_EQ(f->vars()->tail()->tail()->head(), 2);
  ASSERT_EQ(f->qarg()->connective(), LITERAL);
  TermList t = *f->qarg()->literal()->nthArgument(0);
  for (int i = 0; i < DEEP; i++) {
    ASSERT_TRUE(t.isTerm() && t.term()->isITE()) << i;
    Formula* cond = t.term()->getSpecialData()->getCondition();
    ASSERT_EQ(cond->connective(), LITERAL);
    ASSERT_EQ(*cond->literal()->nthArgument(0), X(0)) << i;
    ASSERT_EQ(*t.term()->nthArgument(1), X(2)) << i;
    t = *t.term()->nthArgument(0);
  }
  EXPECT_EQ(t, X(1));
}

// Its shared terms, over a hundred megabytes, stay until the process ends.
TEST(Rectify, HundredThousandNestedLetsFormulaTermsAndConditions)
{
  RUN_IN_A_FRESH_PROCESS();
  // Levels cycle through a condition of an if-then-else, the body of a let
  // binding its own parameter, and a formula term with its own quantifier;
  // each let and quantifier binds a fresh number before the walk goes on, so
  // the free variable at the bottom is numbered after all of them.
  unsigned g = fn("rd_g", 1);
  TermList deep = X(5);
  int binders = 0;
  for (int i = 0; i < DEEP; i++) {
    switch (i % 3) {
    case 0:
      deep = TermList(Term::createITE(pa("rd_c", {deep}), t("a"), t("b")));
      break;
    case 1:
      deep = TermList(Term::createLet(g, new VarList(13), X(13), deep));
      binders++;
      break;
    default:
      deep = TermList(Term::createFormula(Exists({14}, pa("rd_d", {deep, X(14)}))));
      binders++;
      break;
    }
  }
  FormulaUnit* in = unitOf(pa("rd_p", {deep}));
  FormulaUnit* out = Rectify::rectify(in, true);
  ASSERT_NE(out, in);
  EXPECT_EQ(out->inference()->rule(), Inference::CLOSURE);
  Formula* f = out->formula();
  ASSERT_EQ(f->connective(), FORALL);
  ASSERT_EQ(VarList::length(f->vars()), 1u);
  EXPECT_EQ(f->vars()->head(), binders);
}

} // namespace
