// Lib::IntUnionFind, Lib::MultiCounter and Lib::IntDiGraph: classes and their
// listing, counters that grow on demand, and edge multiplicities.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/IntDiGraph.hpp"
#include "Lib/IntUnionFind.hpp"
#include "Lib/MultiCounter.hpp"

using namespace Lib;

namespace {

// Keeps the order of the iterator, which the tests compare exactly. Call evalComponents() first,
// because the listing describes the components as of the last evaluation.
std::vector<int> roots(const IntUnionFind& uf)
{
  std::vector<int> out;
  IntUnionFind::ComponentIterator it(uf);
  while (it.hasNext()) {
    out.push_back(it.next());
  }
  return out;
}

// The second argument must be the root of a component, as root() or roots() returns it, not just
// some member.
std::vector<int> members(const IntUnionFind& uf, int root)
{
  std::vector<int> out;
  IntUnionFind::ElementIterator it(uf, root);
  while (it.hasNext()) {
    out.push_back(it.next());
  }
  return out;
}

TEST(IntUnionFind, FiveElementsAfterTwoUnionsHaveThreeComponents)
{
  IntUnionFind uf(5);
  EXPECT_TRUE(uf.doUnion(0, 2));
  EXPECT_TRUE(uf.doUnion(4, 2));
  // 0 and 2 are already joined, so the union changes nothing and reports false.
  EXPECT_FALSE(uf.doUnion(2, 0));
  EXPECT_EQ(uf.root(4), 0);
  uf.evalComponents();
  EXPECT_EQ(uf.getComponentCount(), 3);
  // The order is pinned as well as the content: components come with descending roots, and within
  // a component the root comes first, followed by the rest in descending order. Code that relies
  // on this order would notice a different linking.
  EXPECT_EQ(roots(uf), (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(members(uf, 0), (std::vector<int>{0, 4, 2}));
  EXPECT_EQ(members(uf, 1), (std::vector<int>{1}));
}

TEST(IntUnionFind, TheSmallerRootBecomesTheParent)
{
  IntUnionFind uf(5);
  EXPECT_TRUE(uf.doUnion(3, 1));
  EXPECT_EQ(uf.root(3), 1);
  // The union works on the roots of its arguments: 3 belongs to root 1, so 4 ends up under 1 and
  // not under 3.
  EXPECT_TRUE(uf.doUnion(4, 3));
  EXPECT_EQ(uf.root(4), 1);
  // Joining 0 through the member 4 moves the whole component, so its former root 1 now answers 0
  // too.
  EXPECT_TRUE(uf.doUnion(0, 4));
  for (int i : {0, 1, 3, 4}) {
    EXPECT_EQ(uf.root(i), 0) << i;
  }
  EXPECT_EQ(uf.root(2), 2);
}

TEST(IntUnionFind, ComponentsAreStaleUntilEvaluated)
{
  IntUnionFind uf(4);
  uf.evalComponents();
  EXPECT_EQ(uf.getComponentCount(), 4);
  uf.doUnion(1, 2);
  // Still 4: the count is a snapshot taken by evalComponents() and does not follow doUnion().
  EXPECT_EQ(uf.getComponentCount(), 4);
  uf.evalComponents();
  EXPECT_EQ(uf.getComponentCount(), 3);
  uf.evalComponents();  // no change: nothing to do
  EXPECT_EQ(uf.getComponentCount(), 3);
  uf.reset();
  // After reset() the roots are single elements again at once, but the count stays at 3 until the
  // next evaluation.
  EXPECT_EQ(uf.getComponentCount(), 3);
  EXPECT_EQ(uf.root(2), 2);
  uf.evalComponents();
  EXPECT_EQ(uf.getComponentCount(), 4);
}

TEST(IntUnionFind, ZeroElementsHaveZeroComponents)
{
  IntUnionFind uf(0);
  uf.evalComponents();
  EXPECT_EQ(uf.getComponentCount(), 0);
  EXPECT_TRUE(roots(uf).empty());
}

TEST(IntUnionFind, ChainsListEveryElementOnce)
{
  const int n = 60;
  IntUnionFind uf(n);
  for (int i = n - 1; i >= 3; i--) {
    // The partner depends on i modulo 6 and lies in 0 to 5. As i counts down, 7 joins 4, and later
    // 4 joins 1, so some elements reach their root in two steps. For 3 and 5 the partner is the
    // element itself, a union without effect.
    uf.doUnion(i, i % 3 + (i % 2) * 3);
  }
  uf.evalComponents();
  std::vector<int> seen(n, 0);
  for (int r : roots(uf)) {
    for (int e : members(uf, r)) {
      EXPECT_EQ(uf.root(e), r);
      seen[e]++;
    }
  }
  for (int i = 0; i < n; i++) {
    // Counting instead of marking catches an element listed twice as well as one left out.
    EXPECT_EQ(seen[i], 1) << i;
  }
}

// Size 0 grows to 6 for index 5, as 5 + 1 exceeds twice 0. Index 7 then gives 12, as twice 6
// exceeds 8.
TEST(MultiCounter, GrowsToTheLargerOfIndexPlusOneAndTwiceTheSize)
{
  MultiCounter c;
  EXPECT_EQ(c.size(), 0);
  c.inc(5);
  EXPECT_EQ(c.size(), 6);
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(c.get(i), i == 5 ? 1 : 0) << i;
  }
  c.inc(7);
  EXPECT_EQ(c.size(), 12);
  EXPECT_EQ(c.get(5), 1);
  EXPECT_EQ(c.get(7), 1);
  c.dec(7);
  c.dec(3);
  EXPECT_EQ(c.get(7), 0);
  EXPECT_EQ(c.get(3), -1);
  // Reading an unused index grows the array too: 30 + 1 exceeds twice 12, so the size becomes 31.
  EXPECT_EQ(c.get(30), 0);
  EXPECT_EQ(c.size(), 31);
}

TEST(IntDiGraph, CountsRepeatedEdges)
{
  IntDiGraph g;
  EXPECT_EQ(g.addNode(), 0u);
  EXPECT_EQ(g.addNode(), 1u);
  g.addEdge(0, 1);
  g.addEdge(0, 1);
  EXPECT_EQ(g.edge(0, 1), 2u);
  EXPECT_EQ(g.edge(1, 0), 0u);
  const unsigned* first;
  unsigned count;
  g.neighbours(0, first, count);
  ASSERT_EQ(count, 2u);
  // A repeated edge is stored once per insertion, so the neighbour 1 appears twice and count
  // includes both.
  EXPECT_EQ(first[0], 1u);
  EXPECT_EQ(first[1], 1u);
  g.neighbours(1, first, count);
  EXPECT_EQ(count, 0u);
}

TEST(IntDiGraph, ListsSurviveGrowthOfTheNodeArray)
{
  IntDiGraph g;
  for (unsigned i = 0; i < 40; i++) {
    EXPECT_EQ(g.addNode(), i);
    if (i > 0) {
      g.addEdge(i - 1, i);
      // For i = 1 this repeats the edge from 0 to 1 added just above. Node 0 thus lists 1, 1, 2,
      // ..., 39, which makes 40 entries with 39 at index 39.
      g.addEdge(0, i);
    }
  }
  const unsigned* first;
  unsigned count;
  g.neighbours(0, first, count);
  ASSERT_EQ(count, 40u);
  EXPECT_EQ(first[0], 1u);
  EXPECT_EQ(first[1], 1u);
  EXPECT_EQ(first[39], 39u);
  g.neighbours(20, first, count);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(first[0], 21u);
  EXPECT_EQ(g.edge(0, 1), 2u);
  EXPECT_EQ(g.edge(5, 6), 1u);
}

TEST(IntSubgraph, EmptyIsOneObject)
{
  // Compares addresses, not contents: getEmpty() must hand out the same object on both calls.
  EXPECT_EQ(&IntSubgraph::getEmpty(), &IntSubgraph::getEmpty());
}

} // namespace
