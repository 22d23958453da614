// SubstitutionTree: the shapes insertion builds (postponed splits, reordering
// of single-child nodes, non-shared copies with special variables), removal
// back to a null root, the one-way node conversions and the skip-list child
// order, variant lookup, the leaf iterator, and the retrieval walks (the
// backtracking unification, instance and generalisation walks and the fast
// generalisation and instance walks) with their orders, reversed look-up and
// exhausted streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Indexing/SubstitutionTree.hpp"
#include "Kernel/Renaming.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace Indexing;
using namespace SubstTest;

namespace {

typedef SubstitutionTree ST;

/** A tree with one root position holding terms of one function symbol. */
struct TestTree : public ST {
  TestTree() : ST(1) {}

  // The path is built from the normalised term while the leaf keeps t as given. So f2(X7, X7) is
  // filed under f2(X0, X0) but comes back from a walk with X7.
  void add(TermList t, Literal* l = nullptr)
  {
    ST::SpecialVarMap b;
    getBindings(Renaming::normalize(t.term()), b);
    insert(&roots[0], b, LeafData(nullptr, l, t));
  }
  // Must build the same bindings and leaf data as add, since the path leads to the leaf and the
  // data picks the entry in it.
  void del(TermList t, Literal* l = nullptr)
  {
    ST::SpecialVarMap b;
    getBindings(Renaming::normalize(t.term()), b);
    remove(&roots[0], b, LeafData(nullptr, l, t));
  }
  Node* root() { return roots[0]; }
};

ST::IntermediateNode* inner(ST::Node* n)
{
  // The cast is valid for intermediate nodes only, and the expectation records a failure without
  // stopping the test.
  EXPECT_FALSE(n->isLeaf());
  return static_cast<ST::IntermediateNode*>(n);
}

/** The children of an intermediate node in allChildren order. */
std::vector<ST::Node*> children(ST::Node* n)
{
  std::vector<ST::Node*> res;
  ST::NodeIterator it = inner(n)->allChildren();
  while (it.hasNext()) {
    // The iterator yields the slots that hold the children, not the children themselves, hence the
    // extra dereference.
    res.push_back(*it.next());
  }
  return res;
}

/** The child whose term is @b t. */
ST::Node* child(ST::Node* n, TermList t)
{
  for (ST::Node* c : children(n)) {
    // Compares term words, which finds shared terms and variables; a non-shared copy is not found
    // by an equal-looking shared term.
    if (c->term == t) {
      return c;
    }
  }
  ADD_FAILURE() << "no child " << t.toString();
  return nullptr;
}

/** The stored terms a walk yields, in order. */
template<class It>
std::vector<TermList> walk(It& it)
{
  std::vector<TermList> res;
  while (it.hasNext()) {
    res.push_back(it.next().data->term);
  }
  // Asked twice past the end, so that a walk which restarts or fails when asked again is noticed.
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(it.hasNext());
  return res;
}

template<class It>
std::vector<TermList> query(TestTree& tree, TermList q, bool reversed = false)
{
  // The flags after the query are whether substitutions are wanted, whether the two arguments are
  // swapped, and whether the tree is one without top.
  It it(&tree, tree.root(), q.term(), false, reversed, false);
  return walk(it);
}

// Orders by term word, for comparisons where the order of the results is not part of the
// expectation.
std::vector<TermList> sorted(std::vector<TermList> v)
{
  std::sort(v.begin(), v.end(), [](TermList a, TermList b) { return a.content() < b.content(); });
  return v;
}

} // namespace

// ---------------------------------------------------------------- insertion shapes

TEST(SubstitutionTreeInsert, FirstEntryIsAChainOfItsArguments)
{
  TestTree tree;
  TermList a = t("a"), b = t("b");
  tree.add(t("f2", {a, b}));
  ST::Node* root = tree.root();
  // The root carries no term. childVar names the special variable whose value labels the children:
  // the root tests S0 and leads to a, and that node tests S1 and leads to the leaf b.
  EXPECT_TRUE(root->term.isEmpty());
  EXPECT_EQ(inner(root)->childVar, 0u);
  ASSERT_EQ(children(root).size(), 1u);
  ST::Node* n = children(root)[0];
  EXPECT_EQ(n->term, a);
  EXPECT_EQ(inner(n)->childVar, 1u);
  ASSERT_EQ(children(n).size(), 1u);
  EXPECT_TRUE(children(n)[0]->isLeaf());
  EXPECT_EQ(children(n)[0]->term, b);
}

TEST(SubstitutionTreeInsert, DisagreementOnTheFirstArgumentReordersTheRoot)
{
  TestTree tree;
  TermList a = t("a"), b = t("b"), c = t("c");
  tree.add(t("f2", {a, b}));
  tree.add(t("f2", {c, b}));
  ST::Node* root = tree.root();
  EXPECT_TRUE(root->term.isEmpty());
  // The entries differ in S0 but agree in S1. As the root has a single child, it is switched to
  // test S1, so the common b stays on top and the split on S0 moves below it: root, b, then a and
  // c.
  EXPECT_EQ(inner(root)->childVar, 1u);
  ASSERT_EQ(children(root).size(), 1u);
  ST::Node* n = children(root)[0];
  EXPECT_EQ(n->term, b);
  EXPECT_EQ(inner(n)->childVar, 0u);
  // Sorted on both sides because the order of the two leaves is left open.
  EXPECT_EQ(sorted({children(n)[0]->term, children(n)[1]->term}), sorted({a, c}));
  EXPECT_TRUE(child(n, a)->isLeaf());
  EXPECT_TRUE(child(n, c)->isLeaf());
}

TEST(SubstitutionTreeInsert, DisagreementOnTheSecondArgumentBranchesBelow)
{
  TestTree tree;
  TermList a = t("a"), b = t("b"), c = t("c");
  tree.add(t("f2", {a, b}));
  tree.add(t("f2", {a, c}));
  ST::Node* root = tree.root();
  // Both entries have a as first argument, so the root keeps testing S0 and the split happens one
  // level down, at S1.
  EXPECT_EQ(inner(root)->childVar, 0u);
  ASSERT_EQ(children(root).size(), 1u);
  ST::Node* n = children(root)[0];
  EXPECT_EQ(n->term, a);
  EXPECT_EQ(inner(n)->childVar, 1u);
  ASSERT_EQ(children(n).size(), 2u);
  EXPECT_TRUE(child(n, b)->isLeaf());
  EXPECT_TRUE(child(n, c)->isLeaf());
}

TEST(SubstitutionTreeInsert, ASplitInsideASharedTermMakesANonSharedCopy)
{
  TestTree tree;
  TermList a = t("a"), b = t("b");
  TermList gb = t("g", {b});
  tree.add(t("f", {gb}));
  tree.add(t("f", {t("g", {a})}));
  ST::Node* root = tree.root();
  ASSERT_EQ(children(root).size(), 1u);
  ST::Node* n = children(root)[0];
  ASSERT_TRUE(n->term.isTerm());
  // g(b) and g(a) agree in g alone, so the node becomes g(S1) with a and b as children under S1.
  // The special variable has to be written into a copy, as the shared g(b) may be in use
  // elsewhere.
  Term* copy = n->term.term();
  EXPECT_FALSE(copy->shared());
  EXPECT_EQ(copy->functor(), gb.term()->functor());
  EXPECT_EQ(*copy->nthArgument(0), S(1));
  EXPECT_EQ(inner(n)->childVar, 1u);
  EXPECT_TRUE(child(n, a)->isLeaf());
  EXPECT_TRUE(child(n, b)->isLeaf());
  // The shared term itself is untouched.
  EXPECT_EQ(*gb.term()->nthArgument(0), b);
  // S0 stands for the argument of f and S1 was taken by the split, so 2 is the next free number.
  EXPECT_EQ(tree.nextSpecialVar, 2u);
}

TEST(SubstitutionTreeInsert, ConstantsShareOneLeafRoot)
{
  TestTree tree;
  TermList a = t("a");
  ST::SpecialVarMap b1, b2;
  // A constant has no arguments and so no bindings: the entry goes straight into a leaf at the
  // root. Equal entries are kept separately, hence the size of 2.
  tree.insert(&tree.roots[0], b1, ST::LeafData(nullptr, nullptr, a));
  tree.insert(&tree.roots[0], b2, ST::LeafData(nullptr, nullptr, a));
  ASSERT_TRUE(tree.root()->isLeaf());
  EXPECT_TRUE(tree.root()->term.isEmpty());
  EXPECT_EQ(tree.root()->size(), 2);
}

// ---------------------------------------------------------------- removal

TEST(SubstitutionTreeRemove, LastEntryLeavesANullRoot)
{
  TestTree tree;
  TermList fgb = t("f", {t("g", {t("b")})});
  TermList fga = t("f", {t("g", {t("a")})});
  tree.add(fgb);
  tree.add(fgb);
  tree.add(fga);
  // Removes one of the two copies, so f(g(b)) must still be found along with f(g(a)).
  tree.del(fgb);
  // One copy stays; the sibling leaf is untouched.
  EXPECT_EQ(sorted(query<ST::FastInstancesIterator>(tree, t("f", {X(0)}))), sorted({fgb, fga}));
  tree.del(fga);
  ASSERT_NE(tree.root(), nullptr);
  // This is the node g(S1) made by the split. It is kept with one child and not merged back into a
  // chain.
  ST::Node* n = children(tree.root())[0];
  // Removing one of two sibling leaves keeps the single-child parent.
  EXPECT_EQ(children(n).size(), 1u);
  // With the last entry gone the whole chain above it goes too. The slot is null again, and the
  // next insertion starts afresh.
  tree.del(fgb);
  EXPECT_EQ(tree.root(), nullptr);
  tree.add(fga);
  EXPECT_EQ(query<ST::FastInstancesIterator>(tree, t("f", {X(0)})), std::vector<TermList>{fga});
}

// ---------------------------------------------------------------- node kinds

TEST(SubstitutionTreeNodes, ArrayNodeConvertsAtTheFourthChildAndNeverBack)
{
  TestTree tree;
  std::vector<TermList> ts = {t("f", {t("c1")}), t("f", {t("c2")}), t("f", {t("c3")}), t("f", {t("c4")})};
  for (size_t i = 0; i < 3; i++) {
    tree.add(ts[i]);
  }
  // Three children still fit the unsorted node; the fourth makes it a skip list, and shrinking to
  // one child does not undo that.
  EXPECT_EQ(tree.root()->algorithm(), ST::ALGORITHM_UNSORTED);
  EXPECT_EQ(tree.root()->size(), 3);
  tree.add(ts[3]);
  EXPECT_EQ(tree.root()->algorithm(), ST::ALGORITHM_SKIP_LIST);
  EXPECT_EQ(tree.root()->size(), 4);
  tree.del(ts[0]);
  tree.del(ts[1]);
  tree.del(ts[2]);
  EXPECT_EQ(tree.root()->algorithm(), ST::ALGORITHM_SKIP_LIST);
  // The converted node must still find its one remaining child.
  EXPECT_EQ(query<ST::FastGeneralizationsIterator>(tree, ts[3]), std::vector<TermList>{ts[3]});
}

TEST(SubstitutionTreeNodes, ListLeafConvertsAtTheSeventhEntryAndNeverBack)
{
  TestTree tree;
  // One term under seven different literals puts all entries into the same leaf, so the leaf grows
  // and not the nodes above it.
  TermList fa = t("f", {t("a")});
  std::vector<Literal*> lits;
  for (unsigned i = 0; i < 7; i++) {
    std::string name = "c" + std::to_string(i);
    lits.push_back(lit("p", {t(name.c_str())}));
  }
  // Looked up again on every call, because the conversion puts another node object into the slot
  // and a kept pointer would go stale.
  auto leaf = [&]() { return children(tree.root())[0]; };
  for (unsigned i = 0; i < 6; i++) {
    tree.add(fa, lits[i]);
  }
  EXPECT_EQ(leaf()->algorithm(), ST::ALGORITHM_UNSORTED);
  EXPECT_EQ(leaf()->size(), 6);
  tree.add(fa, lits[6]);
  EXPECT_EQ(leaf()->algorithm(), ST::ALGORITHM_SKIP_LIST);
  for (unsigned i = 0; i < 6; i++) {
    tree.del(fa, lits[i]);
  }
  EXPECT_EQ(leaf()->algorithm(), ST::ALGORITHM_SKIP_LIST);
  EXPECT_EQ(query<ST::FastInstancesIterator>(tree, fa).size(), 1u);
}

TEST(SubstitutionTreeNodes, SkipListChildrenComeVariablesFirstByNumberThenTermsByFunctor)
{
  unsigned f = fun("ordf", 1);
  unsigned g = fun("ordg", 1);
  // Terms are ordered by functor number, so the expected order below holds only if ordf was
  // numbered before ordg.
  ASSERT_LT(f, g);
  TermList fa = TermList(Term::create1(f, t("a")));
  TermList ga = TermList(Term::create1(g, t("a")));
  ST::SListIntermediateNode node(0);
  for (TermList ct : {X(3), fa, X(0), ga}) {
    // With true, a missing child gets a new slot for the caller to fill; with false the call just
    // looks and returns null if there is none, as the last check shows.
    ST::Node** slot = node.childByTop(ct, true);
    ASSERT_NE(slot, nullptr);
    *slot = ST::createLeaf(ct);
  }
  std::vector<TermList> order;
  for (ST::Node* c : children(&node)) {
    order.push_back(c->term);
  }
  EXPECT_EQ(order, (std::vector<TermList>{X(0), X(3), fa, ga}));
  std::vector<TermList> vars;
  // As variables sort before terms, these are the front part of the list: X0 and X3, without the
  // two terms.
  ST::NodeIterator vit = node.variableChildren();
  while (vit.hasNext()) {
    vars.push_back((*vit.next())->term);
  }
  EXPECT_EQ(vars, (std::vector<TermList>{X(0), X(3)}));
  // The top symbol alone decides: ordf(b) finds the child ordf(a), the third after X0 and X3.
  EXPECT_EQ(*node.childByTop(t("ordf", {t("b")}), false), children(&node)[2]);
  EXPECT_EQ(node.childByTop(t("h", {t("b")}), false), nullptr);
}

TEST(SubstitutionTreeNodes, SkipListLeafOrdersByLiteralWeightThenTermWord)
{
  ST::SListLeaf leaf;
  Literal* light = lit("p", {t("a")});
  Literal* heavy = lit("p", {t("f", {t("f", {t("a")})})});
  // Both pairs are inserted against the expected order: the light literal before the heavy one,
  // and X5 before X1.
  leaf.insert(ST::LeafData(nullptr, light, TermList::makeEmpty()));
  leaf.insert(ST::LeafData(nullptr, heavy, TermList::makeEmpty()));
  leaf.insert(ST::LeafData(nullptr, nullptr, X(5)));
  leaf.insert(ST::LeafData(nullptr, nullptr, X(1)));
  std::vector<ST::LeafData> got;
  ST::LDIterator it = leaf.allChildren();
  while (it.hasNext()) {
    got.push_back(it.next());
  }
  ASSERT_EQ(got.size(), 4u);
  // Entries with a literal against ones without compare by the term word.
  std::vector<ST::LeafData> withLit, withoutLit;
  // Splitting keeps the relative order inside each group, so the checks do not depend on how
  // entries with and without a literal are interleaved.
  for (auto& ld : got) {
    (ld.literal ? withLit : withoutLit).push_back(ld);
  }
  // The heavier literal comes first: p(f(f(a))) before p(a).
  EXPECT_EQ(withLit[0].literal, heavy);
  EXPECT_EQ(withoutLit[0].term, X(1));
  EXPECT_EQ(withoutLit[1].term, X(5));
}

TEST(SubstitutionTreeNodes, RemovingTheOnlyArrayChildLeavesANullSlot)
{
  ST::UArrIntermediateNode node(0);
  *node.childByTop(t("a"), true) = ST::createLeaf(t("a"));
  EXPECT_EQ(node.childCount, 1u);
  // The slot after the last child is null and marks the end of the children, so removal has to
  // restore this at index 0.
  EXPECT_EQ(node.children[1], nullptr);
  // Kept because remove only unlinks the child; the test still owns it afterwards and deletes it
  // itself.
  ST::Node* c = node.children[0];
  node.remove(t("a"));
  EXPECT_EQ(node.childCount, 0u);
  EXPECT_EQ(node.children[0], nullptr);
  EXPECT_TRUE(node.isEmpty());
  delete c;
}

// ---------------------------------------------------------------- variant lookup

TEST(SubstitutionTreeFindLeaf, FindsExactlyTheNormalisedTerm)
{
  TestTree tree;
  tree.add(t("f2", {X(0), X(1)}));
  tree.add(t("f2", {t("a"), X(1)}));
  // Normalises the query as add does, so the lookup is by variant: f2(X7, X3) is looked up as
  // f2(X0, X1).
  auto find = [&](TermList q) {
    ST::SpecialVarMap b;
    tree.getBindings(Renaming::normalize(q.term()), b);
    return tree.findLeaf(tree.root(), b);
  };
  // f2(X0, X0) is an instance of the first entry but not a variant of it, so no leaf is found.
  EXPECT_EQ(find(t("f2", {X(0), X(0)})), nullptr);
  ST::Leaf* l = find(t("f2", {X(7), X(3)}));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->allChildren().next().term, t("f2", {X(0), X(1)}));
  ASSERT_NE(find(t("f2", {t("a"), X(2)})), nullptr);
  EXPECT_EQ(find(t("f2", {t("b"), X(2)})), nullptr);
}

// ---------------------------------------------------------------- leaf iterator

TEST(SubstitutionTreeLeafIterator, VisitsRootsInIndexOrderSkippingEmptyOnes)
{
  struct ThreeRoots : public ST {
    ThreeRoots() : ST(3) {}
  } tree;
  ST::SpecialVarMap b0, b2;
  TermList a = t("a"), b = t("b");
  // Root 2 is filled before root 0 and root 1 stays null, so getting a before b shows that the
  // order comes from the index and not from insertion.
  tree.insert(&tree.roots[2], b2, ST::LeafData(nullptr, nullptr, b));
  tree.insert(&tree.roots[0], b0, ST::LeafData(nullptr, nullptr, a));
  ST::LeafIterator it(&tree);
  // hasNext may be asked repeatedly without skipping leaves.
  EXPECT_TRUE(it.hasNext());
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(it.next()->allChildren().next().term, a);
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(it.next()->allChildren().next().term, b);
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(it.hasNext());
}

// ---------------------------------------------------------------- retrieval

TEST(SubstitutionTreeRetrieval, UnificationsComeByTopSymbolThenVariableChildren)
{
  TestTree tree;
  TermList fx = t("f", {X(0)}), fa = t("f", {t("a")}), fb = t("f", {t("b")});
  tree.add(fx);
  tree.add(fa);
  tree.add(fb);
  // The child with the query's top symbol comes first, then the variable child; f(b) is not a
  // candidate. Here the exact order is expected, whereas instances of f(X4) are compared sorted.
  EXPECT_EQ(query<ST::UnificationsIterator>(tree, fa), (std::vector<TermList>{fa, fx}));
  EXPECT_EQ(sorted(query<ST::InstancesIterator>(tree, t("f", {X(4)}))), sorted({fx, fa, fb}));
  // f(X0) is missing, because an instance may not be more general than the query.
  EXPECT_EQ(query<ST::InstancesIterator>(tree, fa), std::vector<TermList>{fa});
  EXPECT_EQ(query<ST::GeneralizationsIterator>(tree, fa), (std::vector<TermList>{fa, fx}));
  EXPECT_EQ(query<ST::FastGeneralizationsIterator>(tree, fa), (std::vector<TermList>{fa, fx}));
  EXPECT_EQ(query<ST::FastInstancesIterator>(tree, fa), std::vector<TermList>{fa});
}

TEST(SubstitutionTreeRetrieval, UnificationResultSubstitutionsReadQueryAndEntryInTheirOwnBanks)
{
  TestTree tree;
  TermList stored = t("f2", {X(5), t("g", {X(5)})});
  tree.add(stored);
  // Unifying with f2(X5, g(X5)) binds the entry's X5 to a and the query's X2 to g(X5), which reads
  // as g(a) once the bindings are followed.
  TermList q = t("f2", {t("a"), X(2)});
  ST::UnificationsIterator it(&tree, tree.root(), q.term(), true);
  ASSERT_TRUE(it.hasNext());
  ST::RetrievalResult r = it.next();
  ASSERT_FALSE(r.substitution.isEmpty());
  EXPECT_EQ(r.substitution->applyToQuery(X(2)), t("g", {t("a")}));
  EXPECT_EQ(r.substitution->applyToResult(X(5)), t("a"));
  EXPECT_EQ(r.substitution->applyToQuery(q), r.substitution->applyToResult(stored));
  EXPECT_NE(r.substitution->tryGetRobSubstitution(), nullptr);
  EXPECT_FALSE(it.hasNext());
}

TEST(SubstitutionTreeRetrieval, GeneralisationsOfARepeatedVariableNeedIdenticalSubterms)
{
  TestTree tree;
  // X0 has to take the same value twice: f2(a, a) gives it a both times, while f2(a, b) would need
  // a and b at once. The fast and the backtracking walk must agree on this.
  TermList stored = t("f2", {X(0), X(0)});
  tree.add(stored);
  tree.add(t("f2", {t("c"), t("d")}));
  TermList gy = t("g", {X(3)});
  for (auto c : std::initializer_list<std::pair<TermList, bool>>{
         {t("f2", {t("a"), t("a")}), true}, {t("f2", {gy, gy}), true}, {t("f2", {t("a"), t("b")}), false}}) {
    std::vector<TermList> fast = query<ST::FastGeneralizationsIterator>(tree, c.first);
    std::vector<TermList> bt = query<ST::GeneralizationsIterator>(tree, c.first);
    EXPECT_EQ(fast.size(), c.second ? 1u : 0u) << c.first.toString();
    EXPECT_EQ(fast, bt) << c.first.toString();
  }
  ST::FastGeneralizationsIterator it(&tree, tree.root(), t("f2", {gy, gy}).term(), true);
  ASSERT_TRUE(it.hasNext());
  ST::RetrievalResult r = it.next();
  EXPECT_TRUE(r.substitution->isIdentityOnQueryWhenResultBound());
  EXPECT_EQ(r.substitution->applyToBoundResult(X(0)), gy);
  EXPECT_EQ(r.substitution->applyToBoundResult(stored), t("f2", {gy, gy}));
  EXPECT_EQ(r.substitution->applyToBoundResult(S(4)), S(4));
  // The fast walk's substitution supports just the bound form on the result side; the plain
  // application falls back to the base and throws.
  EXPECT_THROW(r.substitution->applyToResult(X(0)), Lib::NotImplementedException);
}

TEST(SubstitutionTreeRetrieval, InstanceSubstitutionsExpressTheQueryInTheEntrysVariables)
{
  TestTree tree;
  TermList fzz = t("f2", {X(7), X(7)});
  TermList faa = t("f2", {t("a"), t("a")});
  tree.add(fzz);
  tree.add(faa);
  tree.add(t("f2", {t("a"), t("b")}));
  tree.add(t("f2", {X(1), X(2)}));
  TermList q = t("f2", {X(0), X(0)});
  // The query repeats X0, so both arguments of an entry must be identical. That leaves out f2(a,
  // b) and f2(X1, X2).
  EXPECT_EQ(sorted(query<ST::FastInstancesIterator>(tree, q)), sorted({fzz, faa}));
  EXPECT_EQ(sorted(query<ST::InstancesIterator>(tree, q)), sorted({fzz, faa}));

  // Two distinct variables match any two arguments, so all four entries are found, including the
  // two with equal arguments.
  ST::FastInstancesIterator it(&tree, tree.root(), t("f2", {X(0), X(1)}).term(), true);
  size_t seen = 0;
  while (it.hasNext()) {
    ST::RetrievalResult r = it.next();
    seen++;
    EXPECT_TRUE(r.substitution->isIdentityOnResultWhenQueryBound());
    EXPECT_EQ(r.substitution->applyToBoundQuery(t("f2", {X(0), X(1)})), r.data->term);
    if (r.data->term == fzz) {
      // The binding uses the entry's own variable X7 and not the X0 it was filed under, so the
      // instantiated query equals the stored term.
      EXPECT_EQ(r.substitution->applyToBoundQuery(X(0)), X(7));
      EXPECT_EQ(r.substitution->applyToBoundQuery(X(1)), X(7));
    }
    EXPECT_THROW(r.substitution->applyToBoundResult(X(0)), Lib::NotImplementedException);
  }
  EXPECT_EQ(seen, 4u);

  // A nested binding resolves to a term over the entry's variables.
  TestTree tree2;
  TermList fgz = t("f", {t("g", {X(3)})});
  tree2.add(fgz);
  ST::FastInstancesIterator it2(&tree2, tree2.root(), t("f", {X(0)}).term(), true);
  ASSERT_TRUE(it2.hasNext());
  EXPECT_EQ(it2.next().substitution->applyToBoundQuery(X(0)), t("g", {X(3)}));
  // f(a) has no instance here, as the constant a cannot become g(X3).
  EXPECT_EQ(query<ST::FastInstancesIterator>(tree2, t("f", {t("a")})), std::vector<TermList>{});
}

TEST(SubstitutionTreeRetrieval, ReversedLookUpSwapsTheTwoArguments)
{
  TestTree tree;
  TermList fab = t("f2", {t("a"), t("b")});
  tree.add(fab);
  TermList qba = t("f2", {t("b"), t("a")});
  TermList qxa = t("f2", {X(0), t("a")});
  EXPECT_EQ(query<ST::UnificationsIterator>(tree, qba), std::vector<TermList>{});
  // Reversed look-up gives S0 the query's second argument and S1 its first, so f2(b, a) is looked
  // up as f2(a, b) and finds the entry.
  EXPECT_EQ(query<ST::UnificationsIterator>(tree, qba, true), std::vector<TermList>{fab});
  EXPECT_EQ(query<ST::InstancesIterator>(tree, qxa, true), std::vector<TermList>{fab});
  EXPECT_EQ(query<ST::GeneralizationsIterator>(tree, qba, true), std::vector<TermList>{fab});
  EXPECT_EQ(query<ST::FastGeneralizationsIterator>(tree, qba, true), std::vector<TermList>{fab});
  EXPECT_EQ(query<ST::FastInstancesIterator>(tree, qxa), std::vector<TermList>{});
  // With the arguments swapped, a meets the entry's first argument and X0 its second, so X0
  // becomes b.
  ST::FastInstancesIterator it(&tree, tree.root(), qxa.term(), true, true, false);
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(it.next().substitution->applyToBoundQuery(X(0)), t("b"));
  // Without top, the reversed flag has no effect.
  struct WithoutTop : public ST {
    // Here the whole term is the value of S0, so S0 is already in use and fresh special variables
    // start at 1.
    WithoutTop() : ST(1) { nextSpecialVar = 1; }
  } wt;
  ST::SpecialVarMap b;
  b.insert(0, fab);
  wt.insert(&wt.roots[0], b, ST::LeafData(nullptr, nullptr, fab));
  ST::FastGeneralizationsIterator g(&wt, wt.roots[0], qba.term(), false, true, true);
  // Swapping would have made f2(b, a) fit the stored f2(a, b), so the empty result shows that no
  // swap took place.
  EXPECT_FALSE(g.hasNext());
}

TEST(SubstitutionTreeRetrieval, NullRootsAndRootLeavesAndNoMatchGiveStreamsThatStayEmpty)
{
  TestTree tree;
  ST::UnificationsIterator none(&tree, nullptr, t("f", {t("a")}).term(), true);
  EXPECT_FALSE(none.hasNext());
  EXPECT_FALSE(none.hasNext());
  tree.add(t("f", {t("a")}));
  // Runs the five walks on f(b) against a tree that holds just f(a).
  for (int kind = 0; kind < 5; kind++) {
    TermList q = t("f", {t("b")});
    std::vector<TermList> got;
    switch (kind) {
      case 0: got = query<ST::UnificationsIterator>(tree, q); break;
      case 1: got = query<ST::InstancesIterator>(tree, q); break;
      case 2: got = query<ST::GeneralizationsIterator>(tree, q); break;
      case 3: got = query<ST::FastGeneralizationsIterator>(tree, q); break;
      default: got = query<ST::FastInstancesIterator>(tree, q); break;
    }
    EXPECT_TRUE(got.empty()) << kind;
  }
  // A query without arguments on a leaf root yields every entry.
  struct Consts : public ST {
    Consts() : ST(1) {}
  } consts;
  ST::SpecialVarMap b1, b2;
  consts.insert(&consts.roots[0], b1, ST::LeafData(nullptr, nullptr, t("a")));
  consts.insert(&consts.roots[0], b2, ST::LeafData(nullptr, nullptr, X(1)));
  // Without arguments there is nothing to compare, so the entry X1 comes back as well, although it
  // is not the constant a.
  ST::UnificationsIterator it(&consts, consts.roots[0], t("a").term(), true);
  EXPECT_EQ(walk(it).size(), 2u);
}

TEST(SubstitutionTreeMatchers, BacktrackingRestoresTheTrail)
{
  TestTree tree;
  tree.add(t("f2", {t("a"), t("b")}));
  Term* q = t("f2", {t("a"), t("a")}).term();
  ST::GenMatcher gm(q, 2);
  (*gm.specVarValues)[0] = t("a");
  (*gm.specVarValues)[1] = t("b");
  // No step has been taken, so there is nothing to undo.
  EXPECT_FALSE(gm.tryBacktrack());
  // Binds X0 to a. With true the step is separable and first puts a marker on the trail, which
  // then holds two entries: the marker and X0.
  EXPECT_TRUE(gm.matchNext(0, X(0), true));
  // X0 already stands for a while S1 holds b, so the step fails and takes its own marker off
  // again; the trail keeps its two entries.
  EXPECT_FALSE(gm.matchNext(1, X(0), true));
  EXPECT_EQ(gm.trail.size(), 2u);
  EXPECT_FALSE(gm.matchNext(1, X(0), false));
  // Adds X1 without a marker, so it belongs to the earlier step and is undone together with it.
  EXPECT_TRUE(gm.matchNext(1, X(1), false));
  EXPECT_EQ(gm.trail.size(), 3u);
  // A variable numbered at the query's weight never matches; one below it can.
  EXPECT_FALSE(gm.matchNext(1, X(q->weight()), false));
  // f2(a, a) weighs 3, so X2 is the last number accepted. A generalisation is no heavier than the
  // query and spends one symbol on its top, so its normalised variables stay below this bound.
  EXPECT_TRUE(gm.matchNext(1, X(q->weight() - 1), false));
  // Undoes everything back to the one marker: X0, X1 and X2 are released and the trail is empty.
  EXPECT_TRUE(gm.tryBacktrack());
  EXPECT_TRUE(gm.trail.isEmpty());

  ST::InstMatcher im;
  im.reset();
  EXPECT_FALSE(im.tryBacktrack());
  // Binds the special variable S3, which deref then follows to a until the backtrack below
  // releases it.
  EXPECT_TRUE(im.matchNext(3, t("a"), true));
  EXPECT_EQ(im.deref(S(3)).term, t("a"));
  im.backtrack();
  EXPECT_TRUE(im.trail.isEmpty());
  // An unbound special variable comes back as belonging to the tree side, while an ordinary
  // variable passed in counts as the query's.
  EXPECT_FALSE(im.deref(S(3)).fromQuery);
  EXPECT_TRUE(im.deref(X(3)).fromQuery);
  std::ostringstream out;
  // The printed prefix shows the side a term belongs to: q for the query, n for a node of the
  // tree.
  out << ST::InstMatcher::TermSpec(true, X(1)) << " " << ST::InstMatcher::TermSpec(false, t("a"));
  EXPECT_EQ(out.str(), "q|X1 n|a");
}
