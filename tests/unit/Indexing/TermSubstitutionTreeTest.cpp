// TermSubstitutionTree: the three query paths (variable query, term query with
// and without stored variables), constants answered from a leaf root,
// generalizationExists, queries past the root array (which never grow it),
// stored terms coming back as inserted, and substitutions that hold only until
// the stream moves on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Indexing/TermSubstitutionTree.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace Indexing;
using namespace SubstTest;

namespace {

std::vector<TermList> terms(TermQueryResultIterator it)
{
  std::vector<TermList> res;
  while (it.hasNext()) {
    res.push_back(it.next().term);
  }
  EXPECT_FALSE(it.hasNext());
  return res;
}

} // namespace

TEST(TermSubstitutionTree, VariableQueriesListEverythingTreeFirstVariablesLast)
{
  TermSubstitutionTree tree;
  Literal* l = lit("p", {X(0)});
  TermList fa = t("f", {t("a")}), gb = t("g", {t("b")}), x = X(4), y = X(2);
  tree.insert(x, l, nullptr);
  tree.insert(gb, l, nullptr);
  tree.insert(fa, l, nullptr);
  tree.insert(y, l, nullptr);
  // Roots by function symbol number, then the variable entries by the raw word.
  std::vector<TermList> treeOrder = fa.term()->functor() < gb.term()->functor() ? std::vector<TermList>{fa, gb}
                                                                                : std::vector<TermList>{gb, fa};
  std::vector<TermList> all = treeOrder;
  all.push_back(y);
  all.push_back(x);
  EXPECT_EQ(terms(tree.getUnifications(X(9), false)), all);
  EXPECT_EQ(terms(tree.getInstances(X(9), true)), all);
  EXPECT_EQ(terms(tree.getGeneralizations(X(9), false)), (std::vector<TermList>{y, x}));
  EXPECT_TRUE(tree.generalizationExists(X(9)));
  EXPECT_TRUE(tree.generalizationExists(t("h", {t("a")})));

  // Term queries: the variable entries first for unification and generalisation, never for instances.
  EXPECT_EQ(terms(tree.getUnifications(t("f", {X(1)}), true)), (std::vector<TermList>{y, x, fa}));
  EXPECT_EQ(terms(tree.getGeneralizations(fa, true)), (std::vector<TermList>{y, x, fa}));
  EXPECT_EQ(terms(tree.getInstances(t("f", {X(1)}), true)), std::vector<TermList>{fa});

  // Removing a variable entry that is not stored changes nothing.
  tree.remove(X(7), l, nullptr);
  EXPECT_EQ(terms(tree.getGeneralizations(X(9), false)), (std::vector<TermList>{y, x}));
  tree.remove(x, l, nullptr);
  EXPECT_EQ(terms(tree.getGeneralizations(X(9), false)), std::vector<TermList>{y});
}

TEST(TermSubstitutionTree, WithoutVariableEntries)
{
  TermSubstitutionTree tree;
  Literal* l = lit("p", {X(0)});
  EXPECT_FALSE(tree.generalizationExists(X(0)));
  EXPECT_FALSE(tree.getGeneralizations(X(0), false).hasNext());
  TermList fx = t("f", {X(3)});
  tree.insert(fx, l, nullptr);
  EXPECT_FALSE(tree.generalizationExists(X(0)));
  EXPECT_TRUE(tree.generalizationExists(t("f", {t("a")})));
  EXPECT_FALSE(tree.generalizationExists(t("g", {t("a")})));
  EXPECT_EQ(terms(tree.getUnifications(t("f", {t("a")}), false)), std::vector<TermList>{fx});
  TermQueryResultIterator it = tree.getGeneralizations(t("f", {t("a")}), true);
  ASSERT_TRUE(it.hasNext());
  TermQueryResult r = it.next();
  // The stored term comes back as inserted, with its own variable.
  EXPECT_EQ(r.term, fx);
  EXPECT_EQ(r.literal, l);
  EXPECT_EQ(r.substitution->applyToBoundResult(X(3)), t("a"));
}

TEST(TermSubstitutionTree, ConstantsAreAnsweredFromTheirLeafRoot)
{
  TermSubstitutionTree tree;
  Literal* l = lit("p", {X(0)});
  TermList c = t("c");
  tree.insert(c, l, nullptr);
  tree.insert(c, l, nullptr);
  EXPECT_EQ(terms(tree.getInstances(c, true)).size(), 2u);
  EXPECT_EQ(terms(tree.getGeneralizations(c, true)).size(), 2u);
  EXPECT_EQ(terms(tree.getUnifications(c, true)).size(), 2u);
  EXPECT_TRUE(tree.generalizationExists(c));
  tree.remove(c, l, nullptr);
  EXPECT_EQ(terms(tree.getUnifications(c, false)).size(), 1u);
  tree.remove(c, l, nullptr);
  EXPECT_FALSE(tree.getUnifications(c, false).hasNext());
  EXPECT_FALSE(tree.generalizationExists(c));
}

TEST(TermSubstitutionTree, QueriesPastTheRootArrayNeverGrowIt)
{
  TermSubstitutionTree tree;
  Literal* l = lit("p", {X(0)});
  tree.insert(t("f", {t("a")}), l, nullptr);
  size_t roots = tree.rootCount();
  TermQueryResultIterator all = tree.getUnifications(X(0), false);
  ASSERT_TRUE(all.hasNext());
  std::string name = "latefun" + std::to_string(roots);
  TermList late = t(name.c_str(), {X(0)});
  ASSERT_GE(late.term()->functor(), roots);
  EXPECT_FALSE(tree.getUnifications(late, true).hasNext());
  EXPECT_FALSE(tree.getGeneralizations(late, true).hasNext());
  EXPECT_FALSE(tree.getInstances(late, true).hasNext());
  EXPECT_FALSE(tree.generalizationExists(late));
  EXPECT_EQ(tree.rootCount(), roots);
  EXPECT_EQ(all.next().term, t("f", {t("a")}));
  EXPECT_FALSE(all.hasNext());
}

TEST(TermSubstitutionTree, SubstitutionsHoldUntilTheStreamMovesOn)
{
  TermSubstitutionTree tree;
  Literal* l = lit("p", {X(0)});
  TermList fa = t("f", {t("a")}), fb = t("f", {t("b")});
  tree.insert(fa, l, nullptr);
  tree.insert(fb, l, nullptr);
  TermQueryResultIterator it = tree.getUnifications(t("f", {X(0)}), true);
  ASSERT_TRUE(it.hasNext());
  TermQueryResult r1 = it.next();
  TermList first = r1.substitution->applyToQuery(X(0));
  EXPECT_EQ(TermList(t("f", {first})), r1.term);
  ASSERT_TRUE(it.hasNext());
  TermQueryResult r2 = it.next();
  EXPECT_NE(r1.term, r2.term);
  // The earlier result's substitution now reads the later binding.
  EXPECT_EQ(TermList(t("f", {r1.substitution->applyToQuery(X(0))})), r2.term);

  // A variable query unifies each result in the stream's own substitution.
  TermQueryResultIterator vit = tree.getUnifications(X(5), true);
  while (vit.hasNext()) {
    TermQueryResult r = vit.next();
    EXPECT_EQ(r.substitution->applyToQuery(X(5)), r.substitution->applyToResult(r.term));
  }
}
