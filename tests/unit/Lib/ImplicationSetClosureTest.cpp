// Tests of the implication-set closure: the set stays closed under every
// registered implication, through chains and cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Lib/ImplicationSetClosure.hpp"

using namespace Lib;

namespace {

// Sorted, so the comparisons do not depend on the order of iteration. An element visited twice
// would show up as a duplicate.
std::vector<unsigned> members(const ImplicationSetClosure<unsigned>& c)
{
  std::vector<unsigned> res;
  auto it = c.iterator();
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  std::sort(res.begin(), res.end());
  return res;
}

} // namespace

TEST(ImplicationSetClosure, AddingAnElementAddsWhatItImplies)
{
  enum { A = 1, B = 2, C = 3, D = 4 };
  struct Case {
    std::vector<std::pair<unsigned, unsigned>> implications;
    std::vector<unsigned> added;
    std::vector<unsigned> expected;
  };
  // The second row shows that implications work in one direction: B brings C but not A. The third
  // is a cycle, which must end. In the last, adding A twice leaves a set of size one.
  for (auto c : std::initializer_list<Case>{
         {{{A, B}, {B, C}}, {A}, {A, B, C}},
         {{{A, B}, {B, C}}, {B}, {B, C}},
         {{{A, B}, {B, A}}, {A}, {A, B}},
         {{{A, B}, {A, C}, {C, D}, {B, D}}, {A}, {A, B, C, D}},
         {{{A, B}}, {C}, {C}},
         {{}, {A, A}, {A}}}) {
    ImplicationSetClosure<unsigned> closure;
    for (auto imp : c.implications) {
      closure.addImplication(imp.first, imp.second);
    }
    for (unsigned x : c.added) {
      closure.add(x);
    }
    EXPECT_EQ(members(closure), c.expected);
    EXPECT_EQ(closure.size(), static_cast<int>(c.expected.size()));
  }
}

TEST(ImplicationSetClosure, RegisteringAnImplicationKeepsTheSetClosed)
{
  ImplicationSetClosure<unsigned> closure;
  closure.addImplication(4, 5);
  closure.add(1);
  // 1 is already in the set, so 4 enters at once, and 5 follows through the implication registered
  // first.
  closure.addImplication(1, 4);
  EXPECT_TRUE(closure.contains(4));
  EXPECT_TRUE(closure.contains(5));

  // 2 is absent, so this implication adds nothing yet; it takes effect when 2 is added below.
  closure.addImplication(2, 6);
  EXPECT_FALSE(closure.contains(2));
  EXPECT_FALSE(closure.contains(6));
  closure.add(2);
  EXPECT_TRUE(closure.contains(6));
  EXPECT_EQ(members(closure), (std::vector<unsigned>{1, 2, 4, 5, 6}));
}

TEST(ImplicationSetClosure, LongChainsNeedNoRecursion)
{
  ImplicationSetClosure<unsigned> closure;
  // The chain has 19999 implications from 0 up to 19999. Adding 0 must bring in all 20000
  // elements, where a closure computed by recursion would nest about as many calls.
  const unsigned n = 20000;
  for (unsigned i = 0; i + 1 < n; i++) {
    closure.addImplication(i, i + 1);
  }
  closure.add(0);
  EXPECT_EQ(closure.size(), static_cast<int>(n));
  EXPECT_TRUE(closure.contains(n - 1));
}
