// OCMatchIterator: matches of literals that share variables, with the bindings
// applied to a fixed point and circles refused by the occurs check.
#include <gtest/gtest.h>

#include "Kernel/OCMatchIterator.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace SubstTest;

namespace {

// Runs the iterator until it reports no further match, so the count also shows that the search
// ends.
unsigned countMatches(Literal* base, Literal* instance, bool complementary = false)
{
  OCMatchIterator it;
  it.init(base, instance, complementary);
  unsigned n = 0;
  while (it.tryNextMatch()) {
    n++;
  }
  return n;
}

} // namespace

TEST(OCMatchIterator, BindingsAreAppliedToAFixedPoint)
{
  TermList a = t("a");
  // Matching binds X0 to X1 and X1 to a. Because the two literals share X1, applying the bindings
  // once would leave X0 at X1; repeating until nothing changes takes it on to a.
  Literal* base = lit("p2", {X(0), X(1)});
  Literal* inst = lit("p2", {X(1), a});
  OCMatchIterator it;
  it.init(base, inst, false);
  ASSERT_TRUE(it.tryNextMatch());
  EXPECT_EQ(it.apply(0u), a);
  EXPECT_EQ(it.apply(1u), a);
  EXPECT_EQ(it.apply(base), lit("p2", {a, a}));
  EXPECT_EQ(it.apply(inst), lit("p2", {a, a}));
  // Variables without a binding, ordinary or special, come back as themselves.
  EXPECT_EQ(it.apply(5u), X(5));
  EXPECT_EQ(it.apply(S(2)), S(2));
  EXPECT_FALSE(it.tryNextMatch());
}

TEST(OCMatchIterator, CirclesAreRefused)
{
  // In the first p3 row X1 goes to g(X2) and X2 to h(X1), which closes a circle through two
  // bindings. Replacing h(X1) by h(X3) opens it, and one match remains. Even X0 onto X0 counts as
  // a circle.
  struct Case { Literal* base; Literal* inst; unsigned matches; };
  for (auto c : std::initializer_list<Case>{
         {lit("p2", {X(0), X(1)}), lit("p2", {X(1), X(0)}), 0},
         {lit("p", {X(0)}), lit("p", {t("f", {X(0)})}), 0},
         {lit("p", {X(0)}), lit("p", {X(0)}), 0},
         {lit("p3", {X(1), X(2), X(0)}), lit("p3", {t("g", {X(2)}), t("h", {X(1)}), t("f2", {X(1), X(2)})}), 0},
         {lit("p3", {X(1), X(2), X(0)}), lit("p3", {t("g", {X(2)}), t("h", {X(3)}), t("f2", {X(1), X(2)})}), 1},
         // X0 to f(S0): a special variable is not the ordinary variable of its number
         {lit("p", {X(0)}), lit("p", {t("f", {S(0)})}), 1}}) {
    EXPECT_EQ(countMatches(c.base, c.inst), c.matches) << c.base->toString() << " onto " << c.inst->toString();
  }
}

TEST(OCMatchIterator, CommutativeBaseTriesBothOrdersFromEmptyBindings)
{
  Literal* base = eq(X(0), X(1));
  Literal* inst = eq(t("a"), t("b"));
  // Variable and sides are read from the stored literals, since an equality may hold its arguments
  // in another order than given.
  unsigned v0 = base->nthArgument(0)->var();
  TermList c0 = *inst->nthArgument(0);
  TermList c1 = *inst->nthArgument(1);
  OCMatchIterator it;
  it.init(base, inst, false);
  ASSERT_TRUE(it.tryNextMatch());
  EXPECT_EQ(it.apply(v0), c0);
  // The second order binds the same variable to the other side, which works only if the binding
  // from the first match is gone.
  ASSERT_TRUE(it.tryNextMatch());
  EXPECT_EQ(it.apply(v0), c1);
  EXPECT_FALSE(it.tryNextMatch());
}

TEST(OCMatchIterator, HeadersMustMatch)
{
  EXPECT_EQ(countMatches(lit("p", {X(0)}), lit("p", {t("a")}), true), 0u);
  EXPECT_EQ(countMatches(lit("p", {X(0)}), neg("p", {t("a")}), true), 1u);
  // Without arguments there is nothing to bind, yet equal headers still count as one match, not
  // none.
  EXPECT_EQ(countMatches(lit("p0"), lit("p0")), 1u);
}
