// Distinct equalities: constants of a common distinct group are different, so
// c != d makes a clause true and c = d is dropped with the group's declaring
// unit as a further premise.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"

#include "Kernel/Signature.hpp"

#include "Inferences/DistinctEqualitySimplifier.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::DistinctEqualitySimplifier;
using Lib::env;

namespace {

// Signature set-up for the tests below: a and b share a group declared by a unit, c and e share a
// group created without one, and lone is in no group. The two kinds of group matter because only
// the first has a declaring unit that can turn up among the premises.
struct Groups {
  Unit* declaration;
  unsigned declared;
  unsigned anonymous;
  TermList a, b, c, e, lone;

  Groups()
  {
    // The clause kept here serves as the group's declaring unit, and the premise checks compare
    // against this very pointer.
    declaration = clause({lit("distinct_declaration", true)});
    declared = env.signature->createDistinctGroup(declaration);
    anonymous = env.signature->createDistinctGroup(nullptr);
    a = t("dg_a");
    b = t("dg_b");
    c = t("dg_c");
    e = t("dg_e");
    lone = t("dg_lone");
    env.signature->addToDistinctGroup(a.term()->functor(), declared);
    env.signature->addToDistinctGroup(b.term()->functor(), declared);
    env.signature->addToDistinctGroup(c.term()->functor(), anonymous);
    env.signature->addToDistinctGroup(e.term()->functor(), anonymous);
  }
};

Groups& groups()
{
  // Built at the first call and then shared, because the constructor changes the global signature:
  // a second instance would create two more groups for the same constants.
  static Groups g;
  return g;
}

} // namespace

TEST(DistinctEqualitySimplifier, MustBeDistinctNeedsTwoDifferentConstantsOfACommonGroup)
{
  Groups& g = groups();
  // Starts at an unrelated number, so the check after the call fails if the group is not written
  // back.
  unsigned group = 12345;
  EXPECT_TRUE(DistinctEqualitySimplifier::mustBeDistinct(g.a, g.b, group));
  EXPECT_EQ(group, g.declared);
  EXPECT_TRUE(DistinctEqualitySimplifier::mustBeDistinct(g.c, g.e));
  EXPECT_FALSE(DistinctEqualitySimplifier::mustBeDistinct(g.a, g.a));
  // Both constants are in a group, but not in the same one, so nothing says that they differ.
  EXPECT_FALSE(DistinctEqualitySimplifier::mustBeDistinct(g.a, g.c));
  EXPECT_FALSE(DistinctEqualitySimplifier::mustBeDistinct(g.a, g.lone));
  EXPECT_FALSE(DistinctEqualitySimplifier::mustBeDistinct(X(0), g.a));
  EXPECT_FALSE(DistinctEqualitySimplifier::mustBeDistinct(t("dg_f", {g.a}), g.b));
}

TEST(DistinctEqualitySimplifier, DropsPositiveDistinctEqualitiesWithTheirDeclarations)
{
  Groups& g = groups();
  Literal* p = lit("dp", true);
  Literal* ab = eq(true, g.a, g.b);
  Literal* ce = eq(true, g.c, g.e);
  // One input clause, the literals that must remain, and how often the declaring unit is expected
  // among the premises.
  struct Case {
    std::vector<Literal*> in;
    std::vector<Literal*> out;
    int declarations;
  };
  // Premises count per dropped equality: ab twice gives the declaration twice, while ce adds none
  // because its group has no declaring unit. The last row leaves an empty clause, which is a real
  // result and not the null that stands for deletion.
  for (const Case& c : std::vector<Case>{
         {{ab, p}, {p}, 1},
         {{ab, ab, p}, {p}, 2},
         {{p, ce}, {p}, 0},
         {{ab}, {}, 1},
       }) {
    Lib::Stack<Literal*> st;
    for (Literal* l : c.in) {
      st.push(l);
    }
    Clause* cl = Clause::fromStack(st, Unit::CONJECTURE, new Inference(Inference::INPUT));
    cl->setAge(9);
    unsigned dups = env.statistics->duplicateLiterals;

    DistinctEqualitySimplifier ise;
    Clause* res = ise.simplify(cl);
    ASSERT_NE(res, nullptr);
    ASSERT_NE(res, cl);
    EXPECT_EQ(literalsOf(res), c.out);
    EXPECT_EQ(res->age(), 0u);
    EXPECT_EQ(res->inputType(), Unit::CONJECTURE);
    EXPECT_EQ(res->inference()->rule(), Inference::DISTINCT_EQUALITY_REMOVAL);
    // The comparison is ordered: one copy of the declaration for each dropped ab, then the
    // simplified clause itself. For ab | ab | p that is declaration, declaration, cl.
    std::vector<Unit*> prems(static_cast<size_t>(c.declarations), g.declaration);
    prems.push_back(cl);
    EXPECT_EQ(premisesOf(res), prems);
    // Even the row with ab twice must not touch this counter, since both copies go as distinct
    // equalities and not as duplicates.
    EXPECT_EQ(env.statistics->duplicateLiterals, dups);
  }
}

TEST(DistinctEqualitySimplifier, NegativeDistinctEqualityDeletesTheClause)
{
  Groups& g = groups();
  DistinctEqualitySimplifier ise;
  EXPECT_EQ(ise.simplify(clause({eq(false, g.a, g.b), lit("dp", true)})), nullptr);
  // The droppable a = b comes first, yet the later c != e still makes the whole clause true, so
  // the result is null and not a shortened clause.
  EXPECT_EQ(ise.simplify(clause({eq(true, g.a, g.b), eq(false, g.c, g.e)})), nullptr);
}

TEST(DistinctEqualitySimplifier, AUnitDisequalityOfTwoMembersIsKept)
{
  // The unit may be the only clause saying that the two differ (the expansion
  // of their group made it), so deleting it could let a model merge them.
  Groups& g = groups();
  DistinctEqualitySimplifier ise;
  for (Clause* cl : {clause({eq(false, g.a, g.b)}), clause({eq(false, g.c, g.e)})}) {
    // A true answer here does not promise a change: simplify still hands back the same clause.
    EXPECT_TRUE(DistinctEqualitySimplifier::canSimplify(cl));
    EXPECT_EQ(ise.simplify(cl), cl);
  }
}

TEST(DistinctEqualitySimplifier, OtherEqualitiesAreLeftAlone)
{
  Groups& g = groups();
  DistinctEqualitySimplifier ise;
  // In turn: the same constant twice, a variable, a compound term, members of two different
  // groups, and a constant outside any group.
  for (Clause* cl : {clause({eq(true, g.a, g.a)}), clause({eq(true, X(0), g.a)}),
                     clause({eq(true, t("dg_f", {g.a}), g.b)}), clause({eq(false, g.a, g.c)}),
                     clause({eq(true, g.a, g.lone), lit("dp", true)})}) {
    EXPECT_FALSE(DistinctEqualitySimplifier::canSimplify(cl));
    EXPECT_EQ(ise.simplify(cl), cl);
  }
}
