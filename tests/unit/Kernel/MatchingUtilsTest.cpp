// MatchingUtils: one-sided literal and term matching through the shared
// argument walk (base variables only, words compared by identity, commutative
// literals tried crossed from a fresh binder), the weight shortcut, special
// variables, the variant tests, and instances from a match.
#include <gtest/gtest.h>

#include "Kernel/MatchingUtils.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace SubstTest;

namespace {

/** Records what the walk reports, refusing nothing. */
struct RecordingBinder {
  // Every report is accepted, even a second, different term for a variable already recorded, so
  // when matchArgs returns false with this binder, the refusal came from the walk itself.
  bool bind(unsigned var, TermList term)
  {
    bound.push_back({var, term});
    return true;
  }
  // Returns nothing, so a special variable has no way to make the match fail.
  void bindSpecial(unsigned var, TermList term) { special.push_back({var, term}); }
  std::vector<std::pair<unsigned, TermList>> bound;
  std::vector<std::pair<unsigned, TermList>> special;
};

} // namespace

TEST(MatchingUtilsMatch, LiteralCases)
{
  TermList a = t("a");
  TermList b = t("b");
  struct Case { Literal* base; Literal* instance; bool complementary; bool matches; };
  // Variables of the instance act as constants: p2(X0,X1) goes onto p2(X1,X0) with X0 bound to X1
  // and X1 to X0, and neither binding is followed further. In the last row the crossed order binds
  // X0 to b from f2(X0,a) onto f2(b,a), and the other side, X0 onto b, then agrees. A binding left
  // over from the direct attempt could spoil that.
  for (auto c : std::initializer_list<Case>{
         {lit("p2", {X(0), X(0)}), lit("p2", {a, b}), false, false},
         {lit("p2", {X(0), X(0)}), lit("p2", {a, a}), false, true},
         {lit("p2", {X(0), X(0)}), lit("p2", {X(1), X(1)}), false, true},
         {lit("p2", {X(0), X(1)}), lit("p2", {X(1), X(0)}), false, true},
         {lit("p2", {t("f", {X(0)}), a}), lit("p2", {t("f", {b}), a}), false, true},
         {lit("p2", {t("f", {X(0)}), a}), lit("p2", {X(3), a}), false, false},
         {lit("p", {X(0)}), neg("p", {a}), true, true},
         {lit("p", {X(0)}), neg("p", {a}), false, false},
         {lit("p0"), lit("p0"), false, true},
         {lit("p0"), neg("p0"), false, false},
         {lit("p", {X(0)}), lit("q", {a}), false, false},
         // commutative: direct fails after binding X0, crossed starts afresh
         {eq(t("f2", {X(0), a}), X(0)), eq(b, t("f2", {b, a})), false, true}}) {
    EXPECT_EQ(MatchingUtils::match(c.base, c.instance, c.complementary), c.matches)
        << c.base->toString() << " onto " << c.instance->toString();
  }
}

TEST(MatchingUtilsMatch, NonSharedSubtermsMatchOnlyAsTheSameObject)
{
  TermList fa = t("f", {t("a")});
  // Two separate objects for the same f(a). The base f2(X0,X0) binds X0 to the first argument and
  // compares the second with it by identity, so copy1 with copy2 fails although they read alike,
  // while copy1 twice succeeds.
  Term* copy1 = Term::createNonShared(fa.term());
  Term* copy2 = Term::createNonShared(fa.term());
  TermList base = t("f2", {X(0), X(0)});
  TermList args12[2] = {TermList(copy1), TermList(copy2)};
  TermList args11[2] = {TermList(copy1), TermList(copy1)};
  Term* inst12 = Term::createNonShared(base.term(), args12);
  Term* inst11 = Term::createNonShared(base.term(), args11);
  EXPECT_FALSE(MatchingUtils::matchArgs(base.term(), inst12));
  EXPECT_TRUE(MatchingUtils::matchArgs(base.term(), inst11));
}

TEST(MatchingUtilsMatch, HeavierSharedBaseIsRefusedWithoutBinding)
{
  RecordingBinder binder;
  // Five symbols and variables in the base against three in the instance. An argument walk would
  // bind X0 to a before f(f(X1)) met b, so the empty record shows that the refusal came before the
  // walk.
  TermList base = t("f2", {X(0), t("f", {t("f", {X(1)})})});
  TermList instance = t("f2", {t("a"), t("b")});
  EXPECT_FALSE(MatchingUtils::matchArgs(base.term(), instance.term(), binder));
  EXPECT_TRUE(binder.bound.empty());
}

TEST(MatchingUtilsMatch, SpecialVariablesOnEitherSideMatchAnythingAndBindNothing)
{
  RecordingBinder binder;
  TermList a = t("a");
  // Argument by argument: S1 meets f(a), f(X0) meets S4, and X2 meets a. The first two are
  // reported as special, the last as an ordinary binding.
  TermList base = t("g3", {S(1), t("f", {X(0)}), X(2)});
  TermList instance = t("g3", {t("f", {a}), S(4), a});
  EXPECT_TRUE(MatchingUtils::matchArgs(base.term(), instance.term(), binder));
  ASSERT_EQ(binder.special.size(), 2u);
  EXPECT_EQ(binder.special[0].first, 1u);
  EXPECT_EQ(binder.special[0].second, t("f", {a}));
  EXPECT_EQ(binder.special[1].first, 4u);
  // X0 is absent because its enclosing f(X0) stands opposite S4, and the walk does not descend
  // there.
  ASSERT_EQ(binder.bound.size(), 1u);
  EXPECT_EQ(binder.bound[0].first, 2u);
  // The map binders ignore special variables.
  EXPECT_TRUE(MatchingUtils::matchArgs(base.term(), instance.term()));
}

TEST(MatchingUtilsMatch, TermMatching)
{
  EXPECT_TRUE(MatchingUtils::matchTerms(X(0), t("f", {t("a")})));
  EXPECT_TRUE(MatchingUtils::matchTerms(t("f", {X(0)}), t("f", {t("a")})));
  // Matching is one-sided: X0 in the instance cannot be bound to f(X0).
  EXPECT_FALSE(MatchingUtils::matchTerms(t("f", {X(0)}), X(0)));
  EXPECT_FALSE(MatchingUtils::matchTerms(t("a"), t("b")));
  EXPECT_TRUE(MatchingUtils::matchTerms(t("a"), t("a")));
  // Reversed, X0 takes b and the constant a meets a. In the next check X0 would need both b and a.
  EXPECT_TRUE(MatchingUtils::matchReversedArgs(lit("p2", {X(0), t("a")}), lit("p2", {t("a"), t("b")})));
  EXPECT_FALSE(MatchingUtils::matchReversedArgs(lit("p2", {X(0), X(0)}), lit("p2", {t("a"), t("b")})));
}

TEST(MatchingUtilsVariant, Cases)
{
  struct Case { Literal* l1; Literal* l2; bool complementary; bool variant; };
  // The renaming must be one-to-one, so p2(X0,X1) is no variant of p2(X2,X2), although it matches
  // onto it. The equality row holds only crossed, with X0 renamed to X3 and X1 to X2.
  for (auto c : std::initializer_list<Case>{
         {lit("p2", {X(0), X(1)}), lit("p2", {X(1), X(0)}), false, true},
         {lit("p2", {X(0), X(0)}), lit("p2", {X(0), X(1)}), false, false},
         {lit("p2", {X(0), X(1)}), lit("p2", {X(2), X(2)}), false, false},
         {lit("p2", {t("f", {X(0)}), X(1)}), lit("p2", {t("f", {X(5)}), X(6)}), false, true},
         {lit("p2", {t("f", {X(0)}), X(1)}), lit("p2", {X(5), X(6)}), false, false},
         {eq(X(0), t("f", {X(1)})), eq(t("f", {X(2)}), X(3)), false, true},
         {lit("p", {X(0)}), neg("p", {X(1)}), true, true},
         {lit("p", {X(0)}), neg("p", {X(1)}), false, false}}) {
    EXPECT_EQ(MatchingUtils::isVariant(c.l1, c.l2, c.complementary), c.variant)
        << c.l1->toString() << " / " << c.l2->toString();
  }
  // Even the identical literal has to pass the polarity test, so it is not its own complementary
  // variant.
  Literal* l = lit("p2", {X(0), t("a")});
  EXPECT_TRUE(MatchingUtils::isVariant(l, l, false));
  EXPECT_FALSE(MatchingUtils::isVariant(l, l, true));
}

TEST(MatchingUtilsInstance, AppliesTheMatchToTheTarget)
{
  TermList a = t("a");
  // The match gives X0 = a and X1 = b. X2 occurs only in the target, has no binding, and stays as
  // it is.
  TermList res = MatchingUtils::getInstanceFromMatch(t("f2", {X(0), X(1)}), t("f2", {a, t("b")}),
                                                     t("g3", {X(1), X(0), X(2)}));
  EXPECT_EQ(res, t("g3", {t("b"), a, X(2)}));
}
