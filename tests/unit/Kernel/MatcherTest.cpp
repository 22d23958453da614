// Matcher: the iterators of literal matches on top of earlier matches, the
// two arrangements of a commutative base, and the undoing of exactly the
// bindings of a match when its iterator moves on or is destroyed. Bindings are
// observed through further matches (a bound variable accepts only its value).
#include <gtest/gtest.h>

#include "Kernel/Matcher.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace SubstTest;
using Lib::VirtualIterator;

namespace {

unsigned count(VirtualIterator<Matcher*> it)
{
  unsigned n = 0;
  while (it.hasNext()) {
    it.next();
    n++;
  }
  return n;
}

/** Whether X<var> may still be matched onto @b value (true when unbound or bound to it). */
bool accepts(Matcher& m, unsigned var, TermList value)
{
  return count(m.matches(lit("m1", {X(var)}), lit("m1", {value}), false)) == 1;
}

} // namespace

TEST(MatcherMatches, HeadersAndPropositionalLiterals)
{
  Matcher m;
  TermList a = t("a");
  EXPECT_EQ(count(m.matches(lit("p", {X(0)}), lit("q", {a}), false)), 0u);
  EXPECT_EQ(count(m.matches(lit("p0"), lit("p0"), false)), 1u);
  EXPECT_EQ(count(m.matches(lit("p", {X(0)}), neg("p", {a}), true)), 1u);
  EXPECT_EQ(count(m.matches(lit("p", {X(0)}), neg("p", {a}), false)), 0u);
}

TEST(MatcherMatches, OneMatchIsUndoneWhenTheIteratorMovesOn)
{
  Matcher m;
  TermList a = t("a");
  TermList b = t("b");
  VirtualIterator<Matcher*> it = m.matches(lit("p", {X(0)}), lit("p", {a}), false);
  ASSERT_TRUE(it.hasNext());
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(it.next(), &m);
  EXPECT_FALSE(accepts(m, 0, b));
  EXPECT_TRUE(accepts(m, 0, a));
  EXPECT_FALSE(it.hasNext());
  EXPECT_TRUE(accepts(m, 0, b));
}

TEST(MatcherMatches, CommutativeBaseYieldsDirectThenCrossed)
{
  Matcher m;
  Literal* base = eq(X(0), X(1));
  Literal* inst = eq(t("a"), t("b"));
  unsigned v0 = base->nthArgument(0)->var();
  unsigned v1 = base->nthArgument(1)->var();
  TermList c0 = *inst->nthArgument(0);
  TermList c1 = *inst->nthArgument(1);
  VirtualIterator<Matcher*> it = m.matches(base, inst, false);
  ASSERT_TRUE(it.hasNext());
  it.next();
  EXPECT_TRUE(accepts(m, v0, c0));
  EXPECT_TRUE(accepts(m, v1, c1));
  EXPECT_FALSE(accepts(m, v0, c1));
  ASSERT_TRUE(it.hasNext());
  it.next();
  EXPECT_TRUE(accepts(m, v0, c1));
  EXPECT_TRUE(accepts(m, v1, c0));
  EXPECT_FALSE(accepts(m, v0, c0));
  EXPECT_FALSE(it.hasNext());
  EXPECT_TRUE(accepts(m, v0, t("c")));
}

TEST(MatcherMatches, RepeatedVariableInACommutativeBase)
{
  Matcher m;
  EXPECT_EQ(count(m.matches(eq(X(0), X(0)), eq(t("a"), t("b")), false)), 0u);
  EXPECT_EQ(count(m.matches(eq(X(0), X(0)), eq(t("a"), t("a")), false)), 2u);
}

TEST(MatcherMatches, LaterMatchesBuildOnCurrentOnes)
{
  Matcher m;
  TermList a = t("a");
  VirtualIterator<Matcher*> outer = m.matches(lit("p", {X(0)}), lit("p", {a}), false);
  ASSERT_TRUE(outer.hasNext());
  outer.next();
  EXPECT_EQ(count(m.matches(lit("q", {X(0)}), lit("q", {t("b")}), false)), 0u);
  {
    VirtualIterator<Matcher*> inner = m.matches(lit("q2", {X(0), X(1)}), lit("q2", {a, t("c")}), false);
    ASSERT_TRUE(inner.hasNext());
    inner.next();
    EXPECT_FALSE(accepts(m, 1, a));
  }
  // The inner iterator took its own binding of X1 with it, not X0's.
  EXPECT_TRUE(accepts(m, 1, a));
  EXPECT_FALSE(accepts(m, 0, t("b")));
}

TEST(MatcherMatches, DestroyingAnUntriedIteratorChangesNothing)
{
  Matcher m;
  {
    VirtualIterator<Matcher*> it = m.matches(eq(X(0), X(1)), eq(t("a"), t("b")), false);
  }
  EXPECT_TRUE(accepts(m, 0, t("c")));
  {
    VirtualIterator<Matcher*> it = m.matches(eq(X(0), X(1)), eq(t("a"), t("b")), false);
    ASSERT_TRUE(it.hasNext());
    it.next();
  }
  EXPECT_TRUE(accepts(m, 0, t("c")));
  EXPECT_TRUE(accepts(m, 1, t("c")));
}

TEST(MatcherArgs, FailureAddsNoBindings)
{
  Matcher m;
  Lib::BacktrackData bd;
  m.openRecord(bd);
  EXPECT_FALSE(m.matchArgs(lit("p2", {X(0), X(0)}), lit("p2", {t("a"), t("b")})));
  EXPECT_TRUE(bd.isEmpty());
  EXPECT_TRUE(m.matchReversedArgs(lit("p2", {X(0), X(1)}), lit("p2", {t("a"), t("b")})));
  EXPECT_FALSE(bd.isEmpty());
  EXPECT_TRUE(accepts(m, 0, t("b")));
  EXPECT_FALSE(accepts(m, 0, t("a")));
  m.closeRecord();
  bd.backtrack();
  EXPECT_TRUE(accepts(m, 0, t("a")));
}
