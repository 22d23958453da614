// EqHelper: the superposition and demodulation sides of equalities by the
// ordering and the options, the rewritable subterms of literals in their
// order, the other side of an equality, and replacement of subterms, which
// hands back the very object when nothing changes.
#include <gtest/gtest.h>

#include <vector>

#include "Kernel/EqHelper.hpp"
#include "Kernel/KBO.hpp"
#include "Kernel/Problem.hpp"
#include "Shell/Options.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace SubstTest;
using Lib::VirtualIterator;

namespace {

// Drains the iterator into a vector in the order it yields, so comparing with an expected vector
// checks the order and the number of terms as well as their values.
std::vector<TermList> all(VirtualIterator<TermList> it)
{
  std::vector<TermList> res;
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

// The expected sides are read back from the stored literal, because an equality may hold its
// arguments in the other order than the one given to eq.
TermList lhs(Literal* l) { return *l->nthArgument(0); }
TermList rhs(Literal* l) { return *l->nthArgument(1); }

// The terms share X0 and X1 on purpose: which variables one side has and the other lacks decides
// most of the expected results below.
struct Fixture {
  Fixture()
    : a(t("eh_a")), b(t("eh_b")), fX(t("eh_f", {X(0)})), gY(t("eh_g", {X(1)})),
      fXY(t("eh_f2", {X(0), X(1)})), fYX(t("eh_f2", {X(1), X(0)})),
      gggX(t("eh_g", {t("eh_g", {t("eh_g", {X(0)})})})), gX(t("eh_g", {X(0)})), kbo(problem, opts) {}

  TermList a, b, fX, gY, fXY, fYX, gggX, gX;
  // The ordering is built from the options and the problem, and members are initialised in the
  // order of declaration, so both must stay declared before kbo.
  Shell::Options opts;
  Problem problem;
  KBO kbo;
};

} // namespace

TEST(EqHelperSides, SuperpositionSidesByOrderAndOption)
{
  Fixture f;
  // f(X0) contains X0 and is the greater side, so it is the only one returned. X0 and X1 cannot be
  // ordered, and neither can f(X0) and g(X1), so those equalities give both sides.
  Literal* fXeqX = eq(f.fX, X(0));
  Literal* XeqY = eq(X(0), X(1));
  Literal* fXeqgY = eq(f.fX, f.gY);
  EXPECT_EQ(all(EqHelper::getLHSIterator(fXeqX, f.kbo)), std::vector<TermList>{f.fX});
  EXPECT_EQ(all(EqHelper::getLHSIterator(XeqY, f.kbo)), (std::vector<TermList>{lhs(XeqY), rhs(XeqY)}));
  EXPECT_EQ(all(EqHelper::getSuperpositionLHSIterator(XeqY, f.kbo, f.opts)),
            (std::vector<TermList>{lhs(XeqY), rhs(XeqY)}));
  // A negative equality and a literal that is no equality both give an empty iterator.
  EXPECT_TRUE(all(EqHelper::getLHSIterator(eq(f.fX, X(0), false), f.kbo)).empty());
  EXPECT_TRUE(all(EqHelper::getLHSIterator(lit("eh_p", {f.a}), f.kbo)).empty());

  Shell::Options noVariables;
  // Switched off, the option removes only sides that are variables themselves: X0 = X1 loses both,
  // while f(X0) = g(X1) keeps both.
  noVariables.set("superposition_from_variables", "off");
  EXPECT_TRUE(all(EqHelper::getSuperpositionLHSIterator(XeqY, f.kbo, noVariables)).empty());
  EXPECT_EQ(all(EqHelper::getSuperpositionLHSIterator(fXeqgY, f.kbo, noVariables)),
            (std::vector<TermList>{lhs(fXeqgY), rhs(fXeqgY)}));
  EXPECT_EQ(all(EqHelper::getSuperpositionLHSIterator(fXeqX, f.kbo, noVariables)), std::vector<TermList>{f.fX});

  // The mapping functors pair each side with its literal.
  EqHelper::LHSIteratorFn fn(f.kbo);
  VirtualIterator<EqHelper::LitSide> pairs = fn(XeqY);
  ASSERT_TRUE(pairs.hasNext());
  EXPECT_EQ(pairs.next(), std::make_pair(XeqY, lhs(XeqY)));
  ASSERT_TRUE(pairs.hasNext());
  EXPECT_EQ(pairs.next(), std::make_pair(XeqY, rhs(XeqY)));
  EXPECT_FALSE(pairs.hasNext());
  // No ordering is passed here, so both arguments come out in their stored order.
  EXPECT_EQ(all(EqHelper::getEqualityArgumentIterator(fXeqgY)), (std::vector<TermList>{lhs(fXeqgY), rhs(fXeqgY)}));
}

TEST(EqHelperSides, DemodulationSidesByOrderVariablesAndOption)
{
  Fixture f;
  // A side qualifies only if it has every variable of the other side. The commuted pair qualifies
  // both ways, f(X0) = g(X1) neither way, and against g(g(g(X0))) only the side with X0 and X1
  // does.
  Literal* commuted = eq(f.fXY, f.fYX);
  Literal* unrelated = eq(f.fX, f.gY);
  Literal* leftCovers = eq(f.fXY, f.gggX);
  Literal* oriented = eq(f.fXY, f.gX);
  TermList leftSide = lhs(leftCovers) == f.fXY ? lhs(leftCovers) : rhs(leftCovers);
  struct Case {
    Literal* l;
    std::vector<TermList> all;
  };
  for (const Case& c : std::vector<Case>{
         {commuted, {lhs(commuted), rhs(commuted)}},
         {unrelated, {}},
         {leftCovers, {leftSide}},
         {oriented, {f.fXY}},
         {eq(f.fXY, f.gX, false), {}},
         {lit("eh_p", {f.a}), {}},
       }) {
    for (bool forward : {true, false}) {
      EXPECT_EQ(all(EqHelper::getDemodulationLHSIterator(c.l, forward, f.kbo, f.opts)), c.all) << c.l->toString();
    }
  }
  Shell::Options preordered;
  // Forward, this value admits only equations the ordering orients, so the three unoriented ones
  // give nothing. Backward demodulation has its own setting and still gets both sides of the
  // commuted pair.
  preordered.set("forward_demodulation", "preordered");
  for (Literal* l : {commuted, unrelated, leftCovers}) {
    EXPECT_TRUE(all(EqHelper::getDemodulationLHSIterator(l, true, f.kbo, preordered)).empty()) << l->toString();
  }
  EXPECT_EQ(all(EqHelper::getDemodulationLHSIterator(commuted, false, f.kbo, preordered)).size(), 2u);
  Shell::Options off;
  off.set("forward_demodulation", "off");
  // An oriented equation gives its greater side under each setting, even "off": the iterator does
  // not itself switch demodulation off.
  for (const Shell::Options* o : {&f.opts, &preordered, &off}) {
    EXPECT_EQ(all(EqHelper::getDemodulationLHSIterator(oriented, true, f.kbo, *o)), std::vector<TermList>{f.fXY});
  }
}

TEST(EqHelperRewritable, DistinctNonVariableSubtermsOfTheRewritableSides)
{
  Fixture f;
  TermList fa = t("eh_f", {f.a});
  TermList gb = t("eh_g", {f.b});
  // Subterms come before the term that holds them, and arguments from left to right. In f(a) = b
  // the smaller side b is left out; f(a) != f(a) lists a and f(a) once each; variables are left
  // out.
  struct Case {
    Literal* l;
    std::vector<TermList> expected;
  };
  for (const Case& c : std::vector<Case>{
         {eq(fa, f.b), {f.a, fa}},
         {eq(X(0), fa), {f.a, fa}},
         {eq(f.fX, X(0)), {f.fX}},
         {eq(fa, fa, false), {f.a, fa}},
         {lit("eh_p", {X(0)}), {}},
         {lit("eh_r", {fa, gb}), {f.a, fa, f.b, gb}},
       }) {
    EXPECT_EQ(all(EqHelper::getRewritableSubtermIterator(c.l, f.kbo)), c.expected) << c.l->toString();
  }
}

TEST(EqHelperReplace, RebuildsOnlyWhatChanges)
{
  Fixture f;
  TermList c = t("eh_c");
  // The replaced constant occurs at two depths, directly and under eh_g, and both occurrences must
  // change.
  TermList faga = t("eh_f2", {f.a, t("eh_g", {f.a})});
  Term* replaced = EqHelper::replace(faga.term(), f.a, f.b);
  EXPECT_EQ(TermList(replaced), t("eh_f2", {f.b, t("eh_g", {f.b})}));
  TermList fa = t("eh_f", {f.a});
  // This compares addresses: with no occurrence of eh_c the same term comes back, so a caller can
  // detect "nothing changed" by pointer.
  EXPECT_EQ(EqHelper::replace(fa.term(), c, f.b), fa.term());
  EXPECT_EQ(TermList(EqHelper::replace(f.fX.term(), X(0), f.a)), fa);
  // The term itself is never compared with what is replaced.
  EXPECT_EQ(EqHelper::replace(fa.term(), fa, f.b), fa.term());

  // A negative literal stays negative after the replacement, and the untouched X0 argument is
  // kept.
  Literal* p = neg("eh_p2", {fa, X(0)});
  EXPECT_EQ(EqHelper::replace(p, f.a, c), neg("eh_p2", {t("eh_f", {c}), X(0)}));
  EXPECT_EQ(EqHelper::replace(p, f.b, c), p);
  // A whole side of an equality is an argument of the literal, so it can be replaced, unlike a
  // term passed in as the root.
  Literal* e = eq(fa, f.b);
  EXPECT_EQ(EqHelper::replace(e, fa, c), eq(c, f.b));

  // With equal sides the other side of eh_a is eh_a again.
  Literal* aa = eq(f.a, f.a);
  EXPECT_EQ(EqHelper::getOtherEqualitySide(aa, f.a), f.a);
  EXPECT_EQ(EqHelper::getOtherEqualitySide(e, f.b), fa);
  EXPECT_EQ(EqHelper::getOtherEqualitySide(e, fa), f.b);
}
