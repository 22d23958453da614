// Lib::SkipList: order with repeated values, removal of one of several equal
// values, find-or-create, popping, and the bound on levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Lib/Comparison.hpp"
#include "Lib/Random.hpp"
#include "Lib/SkipList.hpp"

namespace Lib {
struct SkipListTesting {
  // The list type is named explicitly because no argument carries it. levels is passed by
  // reference, so the caller sees when the call opens a new level.
  template<class L>
  static int boundLevel(int drawn, int& levels) { return L::boundLevel(drawn, levels); }
};
} // namespace Lib

using namespace Lib;

namespace {

struct CharCmp {
  static Comparison compare(char a, char b) { return a < b ? LESS : (a > b ? GREATER : EQUAL); }
};

// Compares tagged values by their tag only: which of equal values stays shows.
struct Tagged {
  char key;
  int id;
};
struct TaggedCmp {
  static Comparison compare(const Tagged& a, const Tagged& b) { return CharCmp::compare(a.key, b.key); }
};

struct IntPtrCmp {
  // The two sides differ in type: a stored pointer against a plain key. The stored pointer is
  // dereferenced, so a null slot must be filled before another search compares against it.
  static Comparison compare(int* a, int key)
  {
    return *a < key ? LESS : (*a > key ? GREATER : EQUAL);
  }
};

// T can't be deduced from the argument, so callers name both the list type and the element type.
template<class L, typename T>
std::vector<T> inOrder(const L& list)
{
  std::vector<T> out;
  typename L::RefIterator it(list);
  while (it.hasNext()) {
    out.push_back(it.next());
  }
  return out;
}

TEST(SkipList, FirstInsertionOpensOneLevel)
{
  SkipList<char, CharCmp> list;
  EXPECT_EQ(list.levels(), 0);
  EXPECT_TRUE(list.isEmpty());
  list.insert('x');
  EXPECT_EQ(list.levels(), 1);
  EXPECT_FALSE(list.isEmpty());
}

TEST(SkipList, LevelsAreBoundedByThoseInUseAndBy32)
{
  typedef SkipList<char, CharCmp> L;
  int levels = 3;
  // With 3 levels in use the valid indices are 0 to 2. A draw of 1 fits and leaves the count
  // alone.
  EXPECT_EQ(SkipListTesting::boundLevel<L>(1, levels), 1);
  EXPECT_EQ(levels, 3);
  // A draw of 7 is cut to 3, one above the highest index in use, and so opens a fourth level.
  EXPECT_EQ(SkipListTesting::boundLevel<L>(7, levels), 3);
  EXPECT_EQ(levels, 4);
  levels = 32;
  // At 32 levels no further one opens: 40 is cut to the highest index, 31, and the count stays 32.
  EXPECT_EQ(SkipListTesting::boundLevel<L>(40, levels), 31);
  EXPECT_EQ(levels, 32);
}

TEST(SkipList, InsertsRepeatsAfterEqualValues)
{
  // Different seeds may give the nodes different heights, and the order among equal values must
  // not depend on that.
  for (int seed : {1, 2, 3, 4, 5}) {
    Random::setSeed(seed);
    SkipList<Tagged, TaggedCmp> list;
    list.insert({'b', 1});
    list.insert({'a', 2});
    list.insert({'b', 3});
    std::vector<Tagged> got = inOrder<SkipList<Tagged, TaggedCmp>, Tagged>(list);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].key, 'a');
    EXPECT_EQ(got[1].id, 1) << seed;
    EXPECT_EQ(got[2].id, 3) << seed;

    // No element has id 0, so the match is by key alone. Which of the two 'b' values goes is left
    // open: the checks below look only at the keys.
    list.remove({'b', 0});
    got = inOrder<SkipList<Tagged, TaggedCmp>, Tagged>(list);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].key, 'a');
    EXPECT_EQ(got[1].key, 'b');
  }
}

TEST(SkipList, ManyValuesStaySortedThroughRemovalsAndPops)
{
  Random::setSeed(11);
  SkipList<char, CharCmp> list;
  std::vector<char> expected;
  for (int i = 0; i < 300; i++) {
    // 7 and 26 share no factor, so the letters run a, h, o, v, c and so on through all 26 before
    // one repeats. 300 insertions give every letter 11 or 12 times.
    char c = static_cast<char>('a' + (i * 7) % 26);
    list.insert(c);
    expected.push_back(c);
  }
  std::sort(expected.begin(), expected.end());
  // The extra parentheses keep the macro from splitting its argument at the commas of the template
  // argument list.
  EXPECT_EQ((inOrder<SkipList<char, CharCmp>, char>(list)), expected);
  EXPECT_EQ(list.size(), 300u);

  for (int i = 0; i < 100; i++) {
    // A step of 5 also visits all 26 letters in turn, so 100 removals take 3 or 4 of each. At
    // least 11 were inserted, so the value is present every time and std::find never returns
    // end(), which erase() must not be given.
    char c = static_cast<char>('a' + (i * 5) % 26);
    list.remove(c);
    expected.erase(std::find(expected.begin(), expected.end(), c));
  }
  EXPECT_EQ((inOrder<SkipList<char, CharCmp>, char>(list)), expected);

  for (int i = 0; i < 50; i++) {
    // pop() takes the smallest value, the front of the sorted model.
    EXPECT_EQ(list.pop(), expected.front());
    expected.erase(expected.begin());
  }
  EXPECT_EQ((inOrder<SkipList<char, CharCmp>, char>(list)), expected);
  EXPECT_EQ(list.size(), expected.size());
}

TEST(SkipList, FindOrCreate)
{
  Random::setSeed(3);
  int values[] = {10, 20, 30};
  SkipList<int*, IntPtrCmp> list;
  *list.findOrCreate(20, true) = &values[1];
  *list.findOrCreate(10, true) = &values[0];

  // Without the create flag a missing key gives null and adds no node, so the size stays 2.
  EXPECT_EQ(list.findOrCreate(30, false), nullptr);
  EXPECT_EQ(list.size(), 2u);

  int** found = list.findOrCreate(20, false);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, &values[1]);

  int** created = list.findOrCreate(30, true);
  ASSERT_NE(created, nullptr);
  // A created slot starts as null and must be set before the next search, since IntPtrCmp
  // dereferences what is stored.
  EXPECT_EQ(*created, nullptr);
  *created = &values[2];
  EXPECT_EQ(list.findOrCreate(30, false), created);

  std::vector<int> order;
  SkipList<int*, IntPtrCmp>::PtrIterator it(list);
  while (it.hasNext()) {
    order.push_back(**it.next());
  }
  EXPECT_EQ(order, (std::vector<int>{10, 20, 30}));
}

} // namespace
