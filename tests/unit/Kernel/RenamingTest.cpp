// Renaming: numbering by first occurrence, normalisation returning the input
// when nothing changes, application extending the renaming, special variables
// passing through, inversion, and reset.
#include <gtest/gtest.h>

#include "Kernel/Renaming.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace SubstTest;

TEST(RenamingNormalize, RenumbersByFirstOccurrenceOrKeepsThePointer)
{
  // Literals are shared, so comparing pointers compares content. In the first case X3 is met first
  // and becomes X0, X1 comes next and keeps its number, which gives p3(X0, f(X1), X0).
  struct Case { Literal* in; Literal* out; };
  TermList a = t("a");
  for (auto c : std::initializer_list<Case>{
         {lit("p3", {X(3), t("f", {X(1)}), X(3)}), lit("p3", {X(0), t("f", {X(1)}), X(0)})},
         {lit("p2", {X(1), X(0)}), lit("p2", {X(0), X(1)})},
         {lit("p2", {X(0), X(2)}), lit("p2", {X(0), X(1)})},
         {neg("p2", {X(4), X(4)}), neg("p2", {X(0), X(0)})}}) {
    EXPECT_EQ(Renaming::normalize(c.in), c.out) << c.in->toString();
  }
  Literal* normal = lit("p3", {X(0), X(1), X(0)});
  EXPECT_EQ(Renaming::normalize(normal), normal);
  Literal* ground = lit("p2", {a, t("f", {a})});
  EXPECT_EQ(Renaming::normalize(ground), ground);
  EXPECT_EQ(Renaming::normalize(t("f2", {X(5), X(5)}).term()), t("f2", {X(0), X(0)}).term());
}

TEST(RenamingNormalize, VariablesOfSeveralTermsAreNumberedJointly)
{
  Renaming r;
  r.normalizeVariables(t("f", {X(4)}));
  // X4 already has number 0 from the first term, so here only X7 is new and gets 1; with the two
  // calls swapped X7 would come first and get 0.
  r.normalizeVariables(t("f2", {X(7), X(4)}));
  EXPECT_EQ(r.apply(X(4)), X(0));
  EXPECT_EQ(r.apply(X(7)), X(1));
  EXPECT_FALSE(r.identity());

  Renaming id;
  id.normalizeVariables(lit("p3", {X(0), t("f", {X(1)}), X(0)}));
  EXPECT_TRUE(id.identity());
}

TEST(RenamingApply, ExtendsTheRenamingAndKeepsSpecialVariables)
{
  Renaming fresh;
  Literal* l = lit("p2", {X(9), X(3)});
  // With nothing recorded the renaming is the identity and the literal passes through as it is; X9
  // and X3 are not numbered 0 and 1.
  EXPECT_EQ(fresh.apply(l), l);

  Renaming r;
  r.normalizeVariables(X(4));
  // An unknown variable takes the next free number during application: with X4 numbered 0, X5
  // becomes X1 and keeps it on the second call, then X6 becomes X2.
  EXPECT_EQ(r.apply(X(5)), X(1));
  EXPECT_EQ(r.apply(X(5)), X(1));
  EXPECT_EQ(r.apply(X(6)), X(2));
  EXPECT_EQ(r.apply(S(3)), S(3));
  // A special variable among the arguments makes the rebuilt term non-shared.
  EXPECT_TRUE(TermList::equals(r.apply(t("f2", {S(2), X(4)})), t("f2", {S(2), X(0)})));

  Renaming specials;
  specials.normalizeVariables(t("f2", {S(0), S(1)}));
  EXPECT_TRUE(specials.identity());
  EXPECT_FALSE(specials.items().hasNext());
}

TEST(RenamingInverse, UndoesANormalisation)
{
  Renaming r;
  r.normalizeVariables(t("f2", {X(4), X(9)}));
  Renaming inv;
  // r sends X4 to X0 and X9 to X1, so the inverse sends X0 to X4 and X1 to X9.
  inv.makeInverse(r);
  EXPECT_FALSE(inv.identity());
  EXPECT_EQ(inv.apply(t("g", {t("f2", {X(1), X(0)})})), t("g", {t("f2", {X(9), X(4)})}));
  // Its next free number lies above the largest inverted variable.
  EXPECT_EQ(inv.apply(X(2)), X(10));

  Literal* original = lit("p3", {X(6), t("f", {X(2)}), X(6)});
  Renaming n;
  n.normalizeVariables(original);
  Literal* normalised = n.apply(original);
  Renaming back;
  back.makeInverse(n);
  EXPECT_EQ(back.apply(normalised), original);

  Renaming id;
  id.normalizeVariables(t("f", {X(0)}));
  Renaming idInv;
  idInv.makeInverse(id);
  EXPECT_TRUE(idInv.identity());
}

TEST(RenamingReset, StartsNumberingFromZeroAgain)
{
  Renaming r;
  r.normalizeVariables(t("f2", {X(3), X(8)}));
  // X8 had number 1 here, behind X3. Only a full reset, numbering included, lets it take 0 below.
  r.reset();
  EXPECT_TRUE(r.identity());
  r.normalizeVariables(X(8));
  EXPECT_EQ(r.apply(X(8)), X(0));
}
