// Tests of Lib::sort, Lib::Sort and Lib::makeUnique: sortedness, the orders
// left among equal elements, and the use of the shared random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Lib/Comparison.hpp"
#include "Lib/DArray.hpp"
#include "Lib/Random.hpp"
#include "Lib/Sort.hpp"
#include "Lib/Stack.hpp"

using namespace Lib;

namespace {

// Orders pairs by their first component only, so that the second one shows
// where equal keys went.
struct KeyComparator {
  // Static, because Lib::sort takes the comparator as a type and is given no instance.
  static Comparison compare(const std::pair<int, int>& a, const std::pair<int, int>& b)
  {
    return DefaultComparator::compare(a.first, b.first);
  }
};

// The same order as KeyComparator, but as an object, since DArray::sortGen is passed a comparator
// instance.
struct KeyComparatorObject {
  Comparison compare(const std::pair<int, int>& a, const std::pair<int, int>& b) const
  {
    return DefaultComparator::compare(a.first, b.first);
  }
};

typedef std::pair<int, int> Item;

// Keys lie in 0 to keys - 1, so keys must be positive. The second component is the original
// position, which tells equal keys apart after a sort. Each item takes one std::rand() draw, so a
// test that checks the generator has to seed it again afterwards.
Stack<Item> randomItems(size_t n, int keys)
{
  Stack<Item> s;
  for (size_t i = 0; i < n; i++) {
    s.push(Item(std::rand() % keys, static_cast<int>(i)));
  }
  return s;
}

std::vector<Item> contents(const Stack<Item>& s)
{
  std::vector<Item> res;
  for (size_t i = 0; i < s.size(); i++) {
    res.push_back(s[i]);
  }
  return res;
}

void sortStack(Stack<Item>& s)
{
  // An empty stack has no element 0 to take the address of. Null serves instead, and adding 0 to
  // it is valid, giving an empty range.
  Item* first = s.size() ? &s[0] : nullptr;
  Lib::sort<KeyComparator>(first, first + s.size());
}

} // namespace

TEST(LibSort, FewerThanTwoElementsDrawNothing)
{
  for (size_t n : {0u, 1u}) {
    Random::setSeed(7);
    // The first draw after seeding. Had sorting zero or one element used the generator, the draw
    // after it would be a later one.
    int expected = std::rand();
    Random::setSeed(7);
    Stack<Item> s;
    for (size_t i = 0; i < n; i++) {
      s.push(Item(3, 0));
    }
    sortStack(s);
    EXPECT_EQ(std::rand(), expected) << n;
  }
}

TEST(LibSort, TwoElementsDrawOnePivot)
{
  Random::setSeed(7);
  // Skips the first draw and keeps the second. Finding the second one next after the sort shows
  // that exactly one number was consumed.
  std::rand();
  int second = std::rand();
  Random::setSeed(7);
  Stack<Item> s;
  s.push(Item(2, 0));
  s.push(Item(1, 1));
  sortStack(s);
  EXPECT_EQ(contents(s), (std::vector<Item>{{1, 1}, {2, 0}}));
  EXPECT_EQ(std::rand(), second);
}

TEST(LibSort, SortsAscendingAndKeepsTheValues)
{
  Random::setSeed(3);
  for (size_t n : {2u, 3u, 10u, 100u, 1000u}) {
    // One key makes all elements equal, 2 and 5 give many repeats, and a million gives few or
    // none.
    for (int keys : {1, 2, 5, 1000000}) {
      Stack<Item> s = randomItems(n, keys);
      std::vector<Item> before = contents(s);
      sortStack(s);
      std::vector<Item> after = contents(s);
      for (size_t i = 1; i < n; i++) {
        EXPECT_LE(after[i - 1].first, after[i].first) << n << " " << keys;
      }
      // Sorting both by the whole pair removes the order among equal keys, which Lib::sort may
      // change, so the comparison shows that no element was lost or doubled.
      std::sort(before.begin(), before.end());
      std::sort(after.begin(), after.end());
      EXPECT_EQ(before, after) << n << " " << keys;
    }
  }
}

TEST(LibSort, SameSeedGivesSameOrderAndSameGeneratorState)
{
  Random::setSeed(11);
  Stack<Item> input = randomItems(500, 7);

  // Both runs sort a copy of the same input from the same seed. The draw taken after each sort
  // shows whether they used equally many numbers.
  Random::setSeed(42);
  Stack<Item> s1(input);
  sortStack(s1);
  int after1 = std::rand();

  Random::setSeed(42);
  Stack<Item> s2(input);
  sortStack(s2);
  int after2 = std::rand();

  EXPECT_EQ(contents(s1), contents(s2));
  EXPECT_EQ(after1, after2);
}

TEST(LibSort, PartitionsLikeTheArraySort)
{
  // DArray::sortGen partitions an array in the same way with the same draws, so
  // both must leave equal keys in the same order.
  for (unsigned seed : {1u, 5u, 99u}) {
    for (size_t n : {2u, 17u, 300u}) {
      Random::setSeed(static_cast<int>(seed));
      Stack<Item> s = randomItems(n, 4);
      // The array is filled before sortStack() runs, because that sorts s in place.
      DArray<Item> arr(n);
      for (size_t i = 0; i < n; i++) {
        arr[i] = s[i];
      }
      Random::setSeed(1000);
      sortStack(s);
      int afterStack = std::rand();
      // The same seed again right before the second sort, so both sorts see the same pivot draws
      // from the start.
      Random::setSeed(1000);
      KeyComparatorObject cmp;
      arr.sortGen<false>(cmp);
      int afterArray = std::rand();
      std::vector<Item> fromArray;
      for (size_t i = 0; i < n; i++) {
        fromArray.push_back(arr[i]);
      }
      EXPECT_EQ(contents(s), fromArray) << seed << " " << n;
      EXPECT_EQ(afterStack, afterArray) << seed << " " << n;
    }
  }
}

TEST(LibSort, AllEqualElementsKeepTheirValues)
{
  Stack<int> s;
  for (int i = 0; i < 200; i++) {
    s.push(4);
  }
  Lib::sort<DefaultComparator>(&s[0], &s[0] + s.size());
  for (size_t i = 0; i < s.size(); i++) {
    EXPECT_EQ(s[i], 4);
  }
}

TEST(LibSort, DefaultComparatorOrdersUnsignedAndStrings)
{
  // 4000000000 does not fit a signed 32-bit int, and 1u - 4000000000u wraps to the positive
  // 294967297. Comparing as signed or by the sign of a difference would give the wrong answer.
  EXPECT_EQ(DefaultComparator::compare(1u, 4000000000u), LESS);
  EXPECT_EQ(DefaultComparator::compare(-1, 1), LESS);
  EXPECT_EQ(DefaultComparator::compare(vstring("ab"), vstring("abc")), LESS);
  EXPECT_EQ(DefaultComparator::compare(vstring("b"), vstring("abc")), GREATER);
  // Characters compare as unsigned bytes: 0xff is 255 here, above 'a', although as a signed char
  // it would be -1.
  EXPECT_EQ(DefaultComparator::compare(vstring("\xff"), vstring("a")), GREATER);
  EXPECT_EQ(DefaultComparator::compare(vstring("x"), vstring("x")), EQUAL);
}

namespace {
// Sort is used on pointers to items, so the comparison looks through them, and checks on addresses
// can tell equal keys apart.
struct KeyLess {
  bool lessThan(const Item* a, const Item* b) const { return a->first < b->first; }
};
} // namespace

TEST(SortClass, MiddlePivotOrdersAndPlacesEqualElementsByScan)
{
  KeyLess less;
  Item a(1, 'a'), b(0, 'b'), c(1, 'c');
  {
    Sort<const Item*, KeyLess> s(3, less);
    s.append(&a);
    s.append(&b);
    s.append(&c);
    // Both bounds are inclusive, hence length() - 1.
    s.sort(0, s.length() - 1);
    // The pivot b moves down; c, met by the left scan, ends left of a.
    EXPECT_EQ(s[0], &b);
    EXPECT_EQ(s[1], &c);
    EXPECT_EQ(s[2], &a);
  }
  {
    Sort<const Item*, KeyLess> s(2, less);
    s.append(&a);
    s.append(&c);
    s.sort(0, 1);
    EXPECT_EQ(s[0], &a);
    EXPECT_EQ(s[1], &c);
  }
  {
    Sort<const Item*, KeyLess> s(1, less);
    s.append(&c);
    s.sort(0, 0);
    EXPECT_EQ(s.length(), 1);
    EXPECT_EQ(s[0], &c);
  }
}

TEST(SortClass, SortsManyElementsWithoutRandomDraws)
{
  KeyLess less;
  Random::setSeed(5);
  std::vector<Item> items;
  for (int i = 0; i < 300; i++) {
    items.push_back(Item(std::rand() % 50, i));
  }
  // Filling items used 300 draws, so the generator is seeded again before the expected value is
  // taken, and once more before the sort.
  Random::setSeed(5);
  int expected = std::rand();
  Random::setSeed(5);
  Sort<const Item*, KeyLess> s(static_cast<int>(items.size()), less);
  // The loop variable must be a reference: the addresses stored in s have to be those of the
  // elements in items, which must not be resized while s is in use.
  for (const Item& it : items) {
    s.append(&it);
  }
  s.sort(0, s.length() - 1);
  EXPECT_EQ(std::rand(), expected);
  for (int i = 1; i < s.length(); i++) {
    EXPECT_LE(s[i - 1]->first, s[i]->first);
  }
}

// The last element pushed is the top. In {1, 2, 1, 3} the lower 1 goes and the upper one stays,
// leaving {2, 1, 3}.
TEST(MakeUnique, KeepsTheTopmostOccurrenceInStackOrder)
{
  struct Case { std::vector<int> before, after; };
  for (auto c : std::initializer_list<Case>{
         {{1, 2, 1, 3}, {2, 1, 3}}, {{1, 2, 3}, {1, 2, 3}}, {{}, {}}, {{4, 4, 4}, {4}},
         {{1, 2, 3, 2, 1}, {3, 2, 1}}}) {
    Stack<int> s;
    for (int i : c.before) {
      s.push(i);
    }
    size_t capacity = s.capacity();
    makeUnique(s);
    std::vector<int> res;
    for (size_t i = 0; i < s.size(); i++) {
      res.push_back(s[i]);
    }
    EXPECT_EQ(res, c.after);
    EXPECT_EQ(s.capacity(), capacity);
  }
}

// x and y both hold 1, yet both stay. Only the lower &x is dropped, so {&x, &y, &x} becomes {&y,
// &x}.
TEST(MakeUnique, PointersAreDistinctByAddress)
{
  int x = 1, y = 1;
  Stack<int*> s;
  s.push(&x);
  s.push(&y);
  s.push(&x);
  makeUnique(s);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], &y);
  EXPECT_EQ(s[1], &x);
}
