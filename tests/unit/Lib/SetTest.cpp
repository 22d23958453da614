// Lib::Set: growth points, the hash codes that mark cell states, linear probing
// with wrap-around (seen through the cell order of iteration), and string
// elements.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Set.hpp"
#include "Lib/VString.hpp"

using Lib::Set;

namespace {

// An int hashes to itself, so the cell order shows where elements went.
struct SelfHash {
  static unsigned hash(int x) { return static_cast<unsigned>(x); }
};

template<typename T, class H>
std::vector<T> cellOrder(const Set<T, H>& set)
{
  std::vector<T> out;
  typename Set<T, H>::Iterator it(set);
  while (it.hasNext()) {
    out.push_back(it.next());
  }
  return out;
}

TEST(Set, GrowsFrom31To62AtThe25thDistinctInsertion)
{
  Set<int> set;
  EXPECT_EQ(set.capacity(), 31);
  for (int i = 0; i < 24; i++) {
    set.insert(i * 7);
  }
  EXPECT_EQ(set.capacity(), 31);
  EXPECT_EQ(set.size(), 24);
  set.insert(1000);
  EXPECT_EQ(set.capacity(), 62);
  EXPECT_EQ(set.size(), 25);
  for (int i = 0; i < 24; i++) {
    EXPECT_TRUE(set.contains(i * 7)) << i;
  }
  EXPECT_TRUE(set.contains(1000));
  EXPECT_FALSE(set.contains(1));
}

TEST(Set, FullSetGrowsEvenWhenTheElementIsPresent)
{
  Set<int> set;
  for (int i = 0; i < 24; i++) {
    set.insert(i);
  }
  set.insert(5);
  EXPECT_EQ(set.capacity(), 62);
  EXPECT_EQ(set.size(), 24);
}

TEST(Set, InsertingAnEqualElementReturnsTheStoredOne)
{
  Set<vstring> set;
  const vstring& stored = set.insert("abc");
  const vstring& again = set.insert(vstring("ab") + "c");
  EXPECT_EQ(&stored, &again);
  EXPECT_EQ(set.size(), 1);
}

// Hashes 0 and 1 become code 2, so 0, 1 and 2 share home cell 2 and probe on.
TEST(Set, HashesBelowTwoAreStoredWithCodeTwo)
{
  Set<int, SelfHash> set;
  set.insert(0);
  set.insert(3);
  set.insert(1);
  set.insert(2);
  EXPECT_EQ(cellOrder(set), (std::vector<int>{0, 3, 1, 2}));
  for (int x : {0, 1, 2, 3}) {
    EXPECT_TRUE(set.contains(x)) << x;
  }
  EXPECT_FALSE(set.contains(4));
}

TEST(Set, ProbingWrapsFromTheLastCellToTheFirst)
{
  Set<int, SelfHash> set;
  set.insert(30);
  set.insert(61);  // also home 30: wraps to cell 0
  set.insert(31);  // home 0: taken, goes to cell 1
  EXPECT_EQ(cellOrder(set), (std::vector<int>{61, 31, 30}));
  EXPECT_TRUE(set.contains(61));
  EXPECT_TRUE(set.contains(31));
  EXPECT_FALSE(set.contains(92));
}

// Growth re-enters the stored codes in old cell order; 30 and 61 move apart.
TEST(Set, GrowthReplacesElementsByTheirCodes)
{
  Set<int, SelfHash> set;
  set.insert(30);
  set.insert(61);
  for (int i = 100; set.size() < 24; i++) {
    set.insert(i);
  }
  set.insert(1000);
  ASSERT_EQ(set.capacity(), 62);
  std::vector<int> order = cellOrder(set);
  ASSERT_EQ(order.size(), 25u);
  EXPECT_TRUE(set.contains(30));
  EXPECT_TRUE(set.contains(61));
  // 30 sits in cell 30 and 61 in cell 61, the last one.
  EXPECT_EQ(order.back(), 61);
}

// The home cell is the code modulo the capacity for codes up to the largest
// 32-bit value, also after growth: an element whose code is the home cell's
// number plus the capacity goes right behind it, and one for the cell before
// goes right before it.
TEST(Set, HomeCellIsTheRemainderForLargeCodes)
{
  struct WideHash {
    static unsigned hash(unsigned x) { return x; }
  };
  const unsigned codes[] = {1000003u, 123456789u, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu};
  for (int growths = 0; growths < 4; growths++) {
    for (unsigned code : codes) {
      Set<unsigned, WideHash> set;
      while (set.capacity() < (31 << growths)) {
        set.expand();
      }
      unsigned capacity = static_cast<unsigned>(set.capacity());
      unsigned home = code % capacity;
      if (home == 0 || home == capacity - 1) {
        continue;
      }
      set.insert(home - 1 + capacity);
      set.insert(code);
      set.insert(home + capacity);
      EXPECT_EQ(cellOrder(set), (std::vector<unsigned>{home - 1 + capacity, code, home + capacity}))
          << code << " in " << capacity;
    }
  }
}

TEST(Set, IteratesStringsOnceEach)
{
  Set<vstring> set;
  for (const char* s : {"a", "b", "c", "b", "a"}) {
    set.insert(s);
  }
  std::vector<vstring> order = cellOrder(set);
  ASSERT_EQ(order.size(), 3u);
  for (const char* s : {"a", "b", "c"}) {
    int seen = 0;
    for (const vstring& e : order) {
      seen += (e == s);
    }
    EXPECT_EQ(seen, 1) << s;
  }
}

TEST(Set, StringSetSurvivesGrowth)
{
  Set<vstring> set;
  for (int i = 0; i < 200; i++) {
    set.insert(vstring("name") + std::to_string(i).c_str());
  }
  EXPECT_EQ(set.size(), 200);
  EXPECT_EQ(set.capacity(), 31 * 16);
  for (int i = 0; i < 200; i++) {
    EXPECT_TRUE(set.contains(vstring("name") + std::to_string(i).c_str()));
  }
}

} // namespace
