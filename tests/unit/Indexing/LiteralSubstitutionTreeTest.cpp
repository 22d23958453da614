// LiteralSubstitutionTree and LiteralSubstitutionTreeWithoutTop: polarity and
// complementary queries, equalities found once per argument order that fits
// under the query's sort, propositional roots and their shared renaming,
// variants, getAll order, queries past the root array (which never grow it),
// and the tree without top with its predicate-in-the-tree and swapped
// equality look-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Indexing/LiteralSubstitutionTree.hpp"
#include "Indexing/LiteralSubstitutionTreeWithoutTop.hpp"
#include "Kernel/Sorts.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace Indexing;
using namespace SubstTest;

namespace {

// Checks what the literal trees return for unification, generalization, instance and variant
// queries. Tests insert literals, run a query and flatten the iterator into a list that keeps
// order and repeats, so a literal found twice is expected twice. In the queries, the first flag
// asks for the opposite polarity and the second for substitutions, which the list drops; tests of
// substitutions therefore step through the iterator by hand. Typed tests run on both tree classes,
// the others on the one they name.
std::vector<Literal*> lits(SLQueryResultIterator it)
{
  std::vector<Literal*> res;
  while (it.hasNext()) {
    res.push_back(it.next().literal);
  }
  // Asking again after the end must still give false; an iterator that moves on when asked could
  // fail here.
  EXPECT_FALSE(it.hasNext());
  return res;
}

// Two variables carry no sort of their own, so an equality between them needs its sort given.
Literal* eqOfSort(TermList l, TermList r, unsigned sort) { return Literal::createEquality(true, l, r, sort); }

/** Both literal trees, for the behaviour they share. */
template<class Tree>
class LiteralTreeBoth : public ::testing::Test {};
// A tree class added to this list runs through every typed test, so it must offer the same default
// constructor, updates and queries.
typedef ::testing::Types<LiteralSubstitutionTree, LiteralSubstitutionTreeWithoutTop> TreeKinds;
TYPED_TEST_SUITE(LiteralTreeBoth, TreeKinds);

} // namespace

TYPED_TEST(LiteralTreeBoth, PolarityAndComplementaryQueries)
{
  TypeParam tree;
  Literal* pa = lit("p", {t("a")});
  Literal* npb = neg("p", {t("b")});
  tree.insert(pa, nullptr);
  tree.insert(npb, nullptr);
  Literal* px = lit("p", {X(0)});
  EXPECT_EQ(lits(tree.getUnifications(px, false, true)), std::vector<Literal*>{pa});
  EXPECT_EQ(lits(tree.getUnifications(px, true, true)), std::vector<Literal*>{npb});
  EXPECT_EQ(lits(tree.getInstances(px, true, false)), std::vector<Literal*>{npb});
  EXPECT_EQ(lits(tree.getInstances(px, true, true)), std::vector<Literal*>{npb});
  // The complementary flag makes the negative query look among positive literals, where p(a) fits.
  // Without it only the stored negative p(b) has the right sign, and b does not generalize a.
  EXPECT_EQ(lits(tree.getGeneralizations(neg("p", {t("a")}), true, false)), std::vector<Literal*>{pa});
  EXPECT_EQ(lits(tree.getGeneralizations(neg("p", {t("a")}), false, false)), std::vector<Literal*>{});
  EXPECT_EQ(lits(tree.getVariants(neg("p", {t("b")}), false, false)), std::vector<Literal*>{npb});
  EXPECT_EQ(lits(tree.getUnifications(lit("q", {X(0)}), false, false)), std::vector<Literal*>{});
  // Removal names the same pair as the insertion, here with a null clause.
  tree.remove(pa, nullptr);
  EXPECT_EQ(lits(tree.getUnifications(px, false, true)), std::vector<Literal*>{});
}

TYPED_TEST(LiteralTreeBoth, EqualityFoundOncePerFittingArgumentOrderUnderTheSortFilter)
{
  TypeParam tree;
  Literal* stored = eq(t("f", {t("b")}), t("a"));
  tree.insert(stored, nullptr);
  // Only one pairing of the sides fits, f(b) with f(X0) and a with a, so the literal comes back
  // once however the query is written.
  EXPECT_EQ(lits(tree.getUnifications(eq(t("f", {X(0)}), t("a")), false, true)), std::vector<Literal*>{stored});
  EXPECT_EQ(lits(tree.getUnifications(eq(t("a"), t("f", {X(0)})), false, true)), std::vector<Literal*>{stored});

  TypeParam vars;
  Literal* xy = eqOfSort(X(0), X(1), Sorts::SORT_INDIVIDUAL);
  vars.insert(xy, nullptr);
  // The variables would unify, so it is the sort alone that keeps the stored equality out.
  EXPECT_EQ(lits(vars.getUnifications(eqOfSort(X(2), X(3), Sorts::SORT_INTEGER), false, true)),
            std::vector<Literal*>{});
  // X0 = X1 fits X2 = X3 directly and with the sides swapped, and each fit is a result of its own.
  // The count below therefore has to be 2 for a single stored literal.
  EXPECT_EQ(lits(vars.getUnifications(eqOfSort(X(2), X(3), Sorts::SORT_INDIVIDUAL), false, true)),
            (std::vector<Literal*>{xy, xy}));
  EXPECT_EQ(vars.getUnificationCount(eqOfSort(X(2), X(3), Sorts::SORT_INDIVIDUAL), false), 2u);
  // Both X0 to a with X1 to b, and X0 to b with X1 to a, turn the stored equality into the query,
  // hence two results.
  EXPECT_EQ(lits(vars.getGeneralizations(eq(t("a"), t("b")), false, true)), (std::vector<Literal*>{xy, xy}));
  // Variants are looked up in the stored argument order only, without the sort filter.
  EXPECT_EQ(lits(vars.getVariants(eqOfSort(X(5), X(6), Sorts::SORT_INTEGER), false, false)),
            std::vector<Literal*>{xy});

  // Stored a = X fits b = Y only with the query's arguments swapped.
  TypeParam swapped;
  Literal* ax = eq(t("a"), X(0));
  swapped.insert(ax, nullptr);
  Literal* by = eq(t("b"), X(3));
  EXPECT_EQ(lits(swapped.getUnifications(by, false, true)), std::vector<Literal*>{ax});
  EXPECT_EQ(lits(swapped.getUnifications(by, false, false)), std::vector<Literal*>{ax});
  EXPECT_EQ(lits(swapped.getGeneralizations(eq(t("b"), t("a")), false, true)), std::vector<Literal*>{ax});
  // The variables X1 and X2 can take a and X0 in either order, so here the stored literal is an
  // instance twice.
  EXPECT_EQ(lits(swapped.getInstances(eq(X(1), X(2)), false, false)), (std::vector<Literal*>{ax, ax}));
  SLQueryResultIterator it = swapped.getUnifications(by, false, true);
  ASSERT_TRUE(it.hasNext());
  SLQueryResult r = it.next();
  // The swapped fit binds X3 to a and X0 to b. Applying the substitution to both literals must
  // give one and the same literal, even though their arguments were paired crosswise.
  EXPECT_EQ(r.substitution->applyToQuery(by), r.substitution->applyToResult(ax));
}

TYPED_TEST(LiteralTreeBoth, VariantsAndTheirSubstitutions)
{
  TypeParam tree;
  Literal* l1 = lit("p2", {X(0), t("f", {X(1)})});
  Literal* l2 = lit("p2", {X(2), t("f", {X(2)})});
  Literal* l3 = lit("p2", {t("a"), t("f", {X(3)})});
  tree.insert(l1, nullptr);
  tree.insert(l2, nullptr);
  tree.insert(l3, nullptr);
  // Only l1 is the same up to renaming, X5 with X0 and X4 with X1. l2 uses one variable in both
  // places, and l3 has a constant where the query has a variable.
  Literal* q = lit("p2", {X(5), t("f", {X(4)})});
  EXPECT_EQ(lits(tree.getVariants(q, false, false)), std::vector<Literal*>{l1});
  SLQueryResultIterator it = tree.getVariants(q, false, true);
  ASSERT_TRUE(it.hasNext());
  SLQueryResult r = it.next();
  EXPECT_EQ(r.literal, l1);
  EXPECT_EQ(r.substitution->applyToQuery(q), r.substitution->applyToResult(l1));
  EXPECT_FALSE(it.hasNext());
  // The second argument here is a variable, while every stored literal has an f term there, so
  // nothing is a variant.
  EXPECT_EQ(lits(tree.getVariants(lit("p2", {X(1), X(1)}), false, false)), std::vector<Literal*>{});
}

TYPED_TEST(LiteralTreeBoth, PropositionalLiteralsAndEmptyTrees)
{
  // Queries on a tree that never had an insertion must give an ended iterator, for a predicate
  // without arguments as well.
  TypeParam empty;
  EXPECT_EQ(lits(empty.getUnifications(lit("p0"), false, true)), std::vector<Literal*>{});
  EXPECT_EQ(lits(empty.getGeneralizations(lit("p", {t("a")}), false, true)), std::vector<Literal*>{});
  EXPECT_EQ(lits(empty.getInstances(lit("p", {X(0)}), false, false)), std::vector<Literal*>{});
  EXPECT_EQ(lits(empty.getVariants(lit("p", {X(0)}), false, true)), std::vector<Literal*>{});

  TypeParam tree;
  Literal* p = lit("p0");
  Clause* c1 = clause({p});
  Clause* c2 = clause({p});
  // One literal stored with two clauses makes two entries, so queries return it twice and the
  // clause tells the results apart.
  tree.insert(p, c1);
  tree.insert(p, c2);
  tree.insert(lit("p", {t("a")}), nullptr);
  EXPECT_EQ(lits(tree.getVariants(p, false, false)), (std::vector<Literal*>{p, p}));
  SLQueryResultIterator it = tree.getUnifications(p, false, true);
  std::vector<SLQueryResult> rs;
  while (it.hasNext()) {
    rs.push_back(it.next());
  }
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_NE(rs[0].clause, rs[1].clause);
  SLQueryResultIterator plain = tree.getUnifications(p, false, false);
  while (plain.hasNext()) {
    SLQueryResult r = plain.next();
    EXPECT_EQ(r.literal, p);
  }
  // A pair stored without a clause comes back without one.
  EXPECT_EQ(tree.getUnifications(lit("p", {X(0)}), false, false).next().clause, nullptr);
}

TEST(LiteralSubstitutionTree, PropositionalResultsShareOneRenamingSubstitution)
{
  LiteralSubstitutionTree tree;
  Literal* p = lit("p0");
  tree.insert(p, clause({p}));
  tree.insert(p, clause({p}));
  // r1 is kept while the iterator moves on, so the two substitution pointers can be compared while
  // both results are alive.
  SLQueryResultIterator it = tree.getUnifications(p, false, true);
  SLQueryResult r1 = it.next();
  ASSERT_TRUE(it.hasNext());
  SLQueryResult r2 = it.next();
  EXPECT_EQ(r1.substitution.ptr(), r2.substitution.ptr());
  EXPECT_NE(dynamic_cast<DisjunctQueryAndResultVariablesSubstitution*>(r1.substitution.ptr()), nullptr);
  SLQueryResultIterator plain = tree.getUnifications(p, false, false);
  // With the second flag false the results carry no substitution at all, so callers must not
  // dereference it.
  EXPECT_TRUE(plain.next().substitution.isEmpty());
  EXPECT_TRUE(plain.next().substitution.isEmpty());
}

TEST(LiteralSubstitutionTree, GetAllGoesByPredicateNegativeFirst)
{
  LiteralSubstitutionTree empty;
  EXPECT_FALSE(empty.getAll().hasNext());
  Literal* p = lit("allp");
  Literal* q = lit("allq");
  Literal* np = neg("allp");
  // The expected order rests on allp having the smaller functor number, so this is checked before
  // anything is inserted.
  ASSERT_LT(p->functor(), q->functor());
  LiteralSubstitutionTree tree;
  tree.insert(q, nullptr);
  tree.insert(p, nullptr);
  tree.insert(np, nullptr);
  // The insertion order was q, p, np, so the list shows that getAll goes by predicate and sign
  // instead.
  EXPECT_EQ(lits(tree.getAll()), (std::vector<Literal*>{np, p, q}));
}

TEST(LiteralSubstitutionTree, QueriesPastTheRootArrayNeverGrowIt)
{
  LiteralSubstitutionTree tree;
  Literal* p = lit("p", {t("a")});
  tree.insert(p, nullptr);
  size_t roots = tree.rootCount();
  // Opened before the queries and read after them: if a query made the array grow, the roots could
  // move under this iterator.
  SLQueryResultIterator all = tree.getAll();
  ASSERT_TRUE(all.hasNext());
  // A predicate made after the tree lies past its root array, once the array's
  // spare room (which depends on how many predicates there were) is used up.
  Literal* late = nullptr;
  // Each round makes a new predicate under a fresh name until its root index reaches the recorded
  // count. The null test lets the first round run before there is a literal to ask about.
  for (unsigned i = 0; !late || LiteralSubstitutionTree::getRootNodeIndex(late) < roots; i++) {
    late = lit(("latepred" + std::to_string(i)).c_str(), {X(0)});
  }
  EXPECT_FALSE(tree.getUnifications(late, false, true).hasNext());
  EXPECT_FALSE(tree.getGeneralizations(late, true, true).hasNext());
  EXPECT_FALSE(tree.getInstances(late, false, true).hasNext());
  EXPECT_FALSE(tree.getVariants(late, false, true).hasNext());
  EXPECT_EQ(tree.rootCount(), roots);
  EXPECT_EQ(all.next().literal, p);
  EXPECT_FALSE(all.hasNext());
}

TEST(LiteralSubstitutionTreeWithoutTop, ThePredicateIsPartOfWhatTheTreeIndexes)
{
  LiteralSubstitutionTreeWithoutTop tree;
  Literal* px = lit("p", {X(0)});
  Literal* qx = lit("q", {X(0)});
  tree.insert(px, nullptr);
  tree.insert(qx, nullptr);
  // q(X0) would fit too if only the arguments were compared, so the single result shows that the
  // predicate is checked.
  EXPECT_EQ(lits(tree.getGeneralizations(lit("p", {t("a")}), false, false)), std::vector<Literal*>{px});
  EXPECT_EQ(lits(tree.getGeneralizations(neg("p", {t("a")}), true, false)), std::vector<Literal*>{px});
  // Both stored literals are positive, so a negative query without the complementary flag finds
  // nothing.
  EXPECT_EQ(lits(tree.getGeneralizations(neg("p", {t("a")}), false, false)), std::vector<Literal*>{});
  // Only the number is checked, which leaves the order of this tree's getAll open.
  EXPECT_EQ(lits(tree.getAll()).size(), 2u);
}
