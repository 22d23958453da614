// DArray and its siblings: explicit resizing, the randomised sortGen and its
// agreement with Lib::sort, triangular cell positions, and the constant-time
// emptying of ArrayMap and ArraySet including the stamp wrap-around.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Lib/ArrayMap.hpp"
#include "Lib/ArrayNew.hpp"
#include "Lib/ArraySet.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/DArray.hpp"
#include "Lib/Random.hpp"
#include "Lib/Sort.hpp"
#include "Lib/Stack.hpp"
#include "Lib/TriangularArray.hpp"
#include "Lib/VString.hpp"

namespace Lib {
// Setting the stamp directly lets a test reach the wrap-around without some four billion resets.
// Reading an entry's stamp shows whether it was really cleared, which `find` alone cannot tell.
struct ArrayMapTesting {
  template<typename T>
  static void setTimestamp(ArrayMap<T>& map, unsigned stamp) { map._timestamp = stamp; }
  template<typename T>
  static unsigned stampOf(const ArrayMap<T>& map, size_t key) { return map._entries[key].stamp; }
};
} // namespace Lib

using namespace Lib;

namespace {

struct IntComparator {
  Comparison compare(int a, int b) const { return a < b ? LESS : (a > b ? GREATER : EQUAL); }
};

// Orders pairs by their first component only, so the second shows where equal
// keys ended up.
struct KeyComparator {
  static Comparison compare(const std::pair<int, int>& a, const std::pair<int, int>& b)
  {
    return a.first < b.first ? LESS : (a.first > b.first ? GREATER : EQUAL);
  }
};

// Comparing the next number after two runs from the same seed shows whether both consumed equally
// many random numbers.
int nextRand()
{
  return std::rand();
}

TEST(DArray, EnsureKeepsSlotsThatSufficeAndOtherwiseTakesMaxOfDoubleAndNeed)
{
  DArray<int> a(8);
  for (int i = 0; i < 8; i++) {
    a[i] = i + 1;
  }
  // Both requests fit in the 8 slots, so the size changes while the storage and its values stay.
  a.ensure(5);
  a.ensure(3);
  EXPECT_EQ(a.size(), 3u);
  EXPECT_EQ(a.capacity(), 8u);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[2], 3);

  // 20 exceeds the capacity 8, and max(2 * 8, 20) is 20. The later request for 21 gives max(2 *
  // 20, 21) = 40.
  a.ensure(20);
  EXPECT_EQ(a.size(), 20u);
  EXPECT_EQ(a.capacity(), 20u);
  // Growth does not carry the old values over: slot 0 held 1 before and reads 0 now.
  for (int i = 0; i < 20; i++) {
    EXPECT_EQ(a[i], 0) << i;
  }
  a.ensure(21);
  EXPECT_EQ(a.capacity(), 40u);
}

TEST(DArray, StringSlotsAreConstructedAndReplacedOnGrowth)
{
  DArray<vstring> a(2);
  EXPECT_EQ(a[1], "");
  a[0] = vstring(50, 'x');
  a.ensure(1);
  EXPECT_EQ(a[0], vstring(50, 'x'));
  a.ensure(3);  // new slots; the old strings are released
  EXPECT_EQ(a.capacity(), 4u);
  // The loop runs to the capacity 4, one past the size 3, because spare slots must hold
  // constructed strings too.
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(a[i], "") << i;
  }
}

TEST(DArray, SizeZeroHoldsNoStorage)
{
  DArray<int> a(0);
  EXPECT_EQ(a.array(), nullptr);
  EXPECT_EQ(a.capacity(), 0u);
  // Doubling a capacity of 0 would stay at 0, so the requested size decides: max(0, 1) = 1.
  a.ensure(1);
  EXPECT_EQ(a.capacity(), 1u);
}

TEST(DArray, SortGenAscendingAndGreatestFirst)
{
  IntComparator cmp;
  struct Case { bool reversed; std::vector<int> in, out; };
  // The flag picks the template argument of `sortGen`: true puts the greatest first. The longer
  // inputs repeat 1, 5 and 7 to cover equal keys.
  for (const Case& c : std::initializer_list<Case>{
         {true, {2, 9, 4}, {9, 4, 2}},
         {false, {2, 9, 4}, {2, 4, 9}},
         {false, {5, 1, 5, 3, 1, 0, 7, 7, 2}, {0, 1, 1, 2, 3, 5, 5, 7, 7}},
         {true, {5, 1, 5, 3, 1, 0, 7, 7, 2}, {7, 7, 5, 5, 3, 2, 1, 1, 0}}}) {
    DArray<int> a(c.in.size());
    for (size_t i = 0; i < c.in.size(); i++) {
      a[i] = c.in[i];
    }
    if (c.reversed) {
      a.sortGen<true>(cmp);
    } else {
      a.sortGen<false>(cmp);
    }
    std::vector<int> got(a.array(), a.array() + a.size());
    EXPECT_EQ(got, c.out);
  }
}

TEST(DArray, SortGenTakesATemporaryComparator)
{
  DArray<int> a(4);
  a[0] = 3;
  a[1] = 1;
  a[2] = 4;
  a[3] = 1;
  a.sortGen<true>(IntComparator());
  EXPECT_EQ(std::vector<int>(a.array(), a.array() + 4), (std::vector<int>{4, 3, 1, 1}));
}

TEST(DArray, SortGenDrawsOnePivotForOneElementAndNoneForNone)
{
  IntComparator cmp;
  Random::setSeed(7);
  // The comma operator evaluates left to right, so this keeps the second number after the seed. It
  // is the next one due once exactly one has been drawn, which means the empty sort below must
  // draw nothing and the single element must draw one.
  int expectedAfterOne = (nextRand(), nextRand());

  Random::setSeed(7);
  DArray<int> empty(0);
  empty.sortGen<false>(cmp);
  DArray<int> one(1);
  one[0] = 42;
  one.sortGen<false>(cmp);
  EXPECT_EQ(one[0], 42);
  EXPECT_EQ(nextRand(), expectedAfterOne);
}

// sortGen is the partition scheme of Lib::sort: under the same seed both put
// equal keys in the same places and leave the generator in the same state.
TEST(DArray, SortGenAgreesWithLibSortOnOrderAndRandomStream)
{
  std::vector<std::pair<int, int>> input;
  for (int i = 0; i < 200; i++) {
    // 200 pairs share 11 keys, so each key occurs 18 or 19 times. The second component is unique,
    // which makes any difference in the placing of equal keys visible.
    input.push_back(std::make_pair((i * 37) % 11, i));
  }

  Random::setSeed(99);
  std::vector<std::pair<int, int>> bySort = input;
  sort<KeyComparator>(bySort.data(), bySort.data() + bySort.size());
  int afterSort = nextRand();

  Random::setSeed(99);
  DArray<std::pair<int, int>> a(input.size());
  for (size_t i = 0; i < input.size(); i++) {
    a[i] = input[i];
  }
  KeyComparator cmp;
  a.sortGen<false>(cmp);
  int afterSortGen = nextRand();

  std::vector<std::pair<int, int>> byGen(a.array(), a.array() + a.size());
  EXPECT_EQ(byGen, bySort);
  EXPECT_EQ(afterSortGen, afterSort);
  // Agreement alone would also hold if both sorts were wrong in the same way, so the order is
  // checked separately.
  for (size_t i = 1; i < byGen.size(); i++) {
    EXPECT_LE(byGen[i - 1].first, byGen[i].first);
  }
}

TEST(DArray, SortGenSameSeedSameResult)
{
  KeyComparator cmp;
  std::vector<std::pair<int, int>> results[2];
  int after[2];
  for (int run = 0; run < 2; run++) {
    Random::setSeed(5);
    DArray<std::pair<int, int>> a(100);
    for (int i = 0; i < 100; i++) {
      a[i] = std::make_pair(i % 3, i);
    }
    // Only three distinct keys occur among 100 pairs, so the result depends heavily on how ties
    // are placed. Greatest first puts key 2 in front and 0 at the back.
    a.sortGen<true>(cmp);
    results[run].assign(a.array(), a.array() + a.size());
    after[run] = nextRand();
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(after[0], after[1]);
  EXPECT_EQ(results[0].front().first, 2);
  EXPECT_EQ(results[0].back().first, 0);
}

TEST(TriangularArray, CellsLiveRowAfterRow)
{
  // Row y holds the cells with x from y to 3, so the rows have 4, 3, 2 and 1 cells, 10 in all. Row
  // 1 therefore starts at position 4, with cell (1, 1).
  TriangularArray<int> t(4);
  EXPECT_EQ(t.capacity(), 10u);
  EXPECT_EQ(t.index(3, 0), 3u);
  EXPECT_EQ(t.index(1, 1), 4u);
  EXPECT_EQ(t.index(3, 3), 9u);
  for (size_t y = 0; y < 4; y++) {
    for (size_t x = y; x < 4; x++) {
      EXPECT_EQ(t.get(x, y), 0);
      // The value 10 * y + x differs for every cell, so two cells sharing a position would show
      // up: (2, 1) must read 12.
      t.set(x, y, static_cast<int>(10 * y + x));
    }
  }
  EXPECT_EQ(t.get(2, 1), 12);
  EXPECT_EQ(t.get(3, 3), 33);
}

TEST(TriangularArray, SetSideReallocatesOnlyWhenTooSmall)
{
  TriangularArray<int> t(4);
  t.set(1, 0, 5);
  // Side 3 needs 6 cells and the 10 present suffice, but the row starts move: (2, 2) is now at 3 +
  // 2 = 5. Cell (1, 0) keeps its value because positions in row 0 do not depend on the side.
  t.setSide(3);
  EXPECT_EQ(t.capacity(), 10u);
  EXPECT_EQ(t.get(1, 0), 5);
  EXPECT_EQ(t.index(2, 2), 5u);
  t.setSide(5);  // needs 15 cells: max(2 * 10, 15)
  EXPECT_EQ(t.capacity(), 20u);
  EXPECT_EQ(t.get(1, 0), 0);
}

TEST(ArrayMap, ResetEmptiesAndEnsureResets)
{
  ArrayMap<int> m(4);
  EXPECT_FALSE(m.find(2));
  m.set(2, 7);
  int v = 0;
  EXPECT_TRUE(m.find(2, v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(m.get(2), 7);
  m.remove(2);
  EXPECT_FALSE(m.find(2));
  m.set(3, 1);
  m.reset();
  EXPECT_FALSE(m.find(3));
  // A failed search must leave the output argument alone, and -5 would reveal a write.
  v = -5;
  EXPECT_FALSE(m.find(3, v));
  EXPECT_EQ(v, -5);

  m.set(1, 9);
  m.ensure(3);  // large enough: only a reset
  EXPECT_EQ(m.capacity(), 4u);
  EXPECT_FALSE(m.find(1));
  // Capacity 4 is too small, and max(2 * 4, 10) gives 10.
  m.ensure(10);
  EXPECT_EQ(m.capacity(), 10u);
  EXPECT_EQ(m.size(), 10u);
  for (size_t k = 0; k < 10; k++) {
    EXPECT_FALSE(m.find(k));
  }
}

// The reset that would make the stamp 0 clears every entry once and restarts at
// 1, so an entry set 2^32 - 1 generations ago is not taken as present.
TEST(ArrayMap, StampWrapClearsEntries)
{
  ArrayMap<int> m(3);
  m.set(0, 1);  // stamp 1
  // This is the largest 32-bit stamp, so the next reset wraps. Key 0 still carries stamp 1, the
  // value the map restarts at, and would look present again if the entries were not cleared.
  ArrayMapTesting::setTimestamp(m, 4294967295u);
  m.set(1, 2);
  EXPECT_TRUE(m.find(1));
  m.reset();
  EXPECT_EQ(m.timestamp(), 1u);
  EXPECT_EQ(ArrayMapTesting::stampOf(m, 0), 0u);
  EXPECT_EQ(ArrayMapTesting::stampOf(m, 1), 0u);
  EXPECT_FALSE(m.find(0));
  EXPECT_FALSE(m.find(1));
  m.set(2, 3);
  EXPECT_TRUE(m.find(2));
}

TEST(ArraySet, InsertContainsRemoveReset)
{
  ArraySet s(5);
  s.insert(4);
  s.insert(0);
  EXPECT_TRUE(s.contains(4));
  EXPECT_TRUE(s.contains(0));
  EXPECT_FALSE(s.contains(2));
  s.remove(4);
  EXPECT_FALSE(s.contains(4));
  s.reset();
  // 0 was never removed one by one, so only the reset can have taken it out.
  EXPECT_FALSE(s.contains(0));
  s.ensure(12);
  EXPECT_EQ(s.capacity(), 12u);
  s.insert(11);
  EXPECT_TRUE(s.contains(11));
}

TEST(ArrayNew, ConstructsFirstFirstAndDestroysLastFirst)
{
  // The log is static because member functions of a local struct cannot use the automatic
  // variables of the enclosing function. It outlives the test, so it is cleared before use.
  static std::vector<int> log;
  struct Probe {
    int id;
    // The id is the log's length at construction, so the objects are numbered 0, 1, 2 in the order
    // they are built. Destructors add 100 to tell the two kinds of entry apart.
    Probe() : id(static_cast<int>(log.size())) { log.push_back(id); }
    ~Probe() { log.push_back(100 + id); }
  };
  log.clear();
  // Raw bytes run no constructors themselves, so every log entry comes from `array_new` or
  // `array_delete`. The alignment makes the buffer fit for `Probe` objects.
  alignas(Probe) unsigned char memory[3 * sizeof(Probe)];
  Probe* objects = array_new<Probe>(memory, 3);
  EXPECT_EQ(objects[2].id, 2);
  array_delete(objects, 3);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 102, 101, 100}));
}

} // namespace
