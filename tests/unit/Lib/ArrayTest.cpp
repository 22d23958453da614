// Array and ZIArray: growth on indexing past the end (twice the capacity or just
// past the index), initial values of slots never written, the fill hook, and
// elements that must survive the move into the grown array.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Lib/Array.hpp"
#include "Lib/Stack.hpp"

using Lib::Array;
using Lib::Stack;
using Lib::ZIArray;

namespace {

// Ids land here in the order the Tracked objects die. All of them share this one log, so a test
// clears it just before the destruction it measures.
std::vector<int> destroyed;

struct Tracked {
  int id;
  Tracked() : id(-1) {}
  explicit Tracked(int i) : id(i) {}
  Tracked(const Tracked& o) : id(o.id) {}
  // The source's id becomes -1 and the destructor skips negative ids, so an element moved into a
  // grown array is not also logged from its old slot.
  Tracked(Tracked&& o) noexcept : id(o.id) { o.id = -1; }
  // No move assignment is declared, so assigning a temporary copies its id and the dying temporary
  // logs that id too.
  Tracked& operator=(const Tracked& o) = default;
  ~Tracked()
  {
    if (id >= 0) {
      destroyed.push_back(id);
    }
  }
};

// Records each call of the hook with the capacity it sees.
struct HookedArray : public Array<int> {
  struct Call { size_t from, to, capacity; };
  std::vector<Call> calls;
  explicit HookedArray(size_t n) : Array<int>(n) {}
  void fillInterval(size_t from, size_t to) override
  {
    calls.push_back({from, to, capacity()});
    for (size_t i = from; i < to; i++) {
      // Writes through _array because the capacity is still the old one here, and indexing would
      // treat these slots as past the end.
      _array[i] = 7;
    }
  }
};

} // namespace

TEST(Array, IndexingPastTheEndGrows)
{
  struct Case { size_t capacity; size_t index; size_t grown; };
  for (auto c : std::initializer_list<Case>{
         {8, 7, 8}, {8, 8, 16}, {8, 9, 16}, {8, 15, 16}, {8, 16, 17}, {8, 40, 41},
         {0, 0, 1}, {0, 5, 6}, {1, 1, 2}, {3, 5, 6}, {3, 6, 7}}) {
    Array<int> a(c.capacity);
    for (size_t i = 0; i < c.capacity; i++) {
      a[i] = static_cast<int>(i + 1);
    }
    a[c.index] = 100;
    // The new capacity is the larger of twice the old one and index + 1: from 8, index 15 gives 16
    // and index 16 gives 17; from 0, index 0 gives 1.
    EXPECT_EQ(a.capacity(), c.grown) << c.capacity << " " << c.index;
    for (size_t i = 0; i < c.grown; i++) {
      int expected = i == c.index ? 100 : (i < c.capacity ? static_cast<int>(i + 1) : 0);
      EXPECT_EQ(a[i], expected) << c.capacity << " " << c.index << " " << i;
    }
  }
}

TEST(ZIArray, UnwrittenSlotsReadZero)
{
  ZIArray<int> a(2);
  EXPECT_EQ(a[0], 0);
  a[1] = 9;
  // A read grows the array as well: from 2, index 5 gives max(4, 6) = 6.
  EXPECT_EQ(a[5], 0);
  EXPECT_EQ(a.capacity(), 6u);
  for (size_t i = 2; i < 6; i++) {
    EXPECT_EQ(a[i], 0) << i;
  }
  EXPECT_EQ(a[1], 9);
  a[100] = 3;
  EXPECT_EQ(a.capacity(), 101u);
  EXPECT_EQ(a[100], 3);
  EXPECT_EQ(a[99], 0);
  EXPECT_EQ(a[1], 9);

  ZIArray<const char*> p;
  EXPECT_EQ(p[3], nullptr);
  EXPECT_EQ(p.capacity(), 4u);
}

TEST(Array, HookSeesTheNewSlotsWithTheOldCapacity)
{
  HookedArray a(4);
  // The constructor does not call the hook; a plain Array value-initialises.
  EXPECT_TRUE(a.calls.empty());
  EXPECT_EQ(a[3], 0);
  EXPECT_EQ(a[4], 7);
  ASSERT_EQ(a.calls.size(), 1u);
  EXPECT_EQ(a.calls[0].from, 4u);
  EXPECT_EQ(a.calls[0].to, 8u);
  EXPECT_EQ(a.calls[0].capacity, 4u);
  EXPECT_EQ(a.capacity(), 8u);
  EXPECT_EQ(a[3], 0);
}

TEST(Array, GrowthKeepsStacksInTheirSlots)
{
  Array<Stack<int>> a(2);
  for (int i = 0; i < 2; i++) {
    for (int j = 0; j <= 9; j++) {
      a[i].push(i * 100 + j);
    }
  }
  // Growing from 2 to max(4, 6) = 6 moves both filled stacks, whose contents are checked below.
  a[5].push(500);
  ASSERT_EQ(a.capacity(), 6u);
  for (int i = 0; i < 2; i++) {
    ASSERT_EQ(a[i].size(), 10u);
    for (int j = 0; j <= 9; j++) {
      EXPECT_EQ(a[i][j], i * 100 + j);
    }
  }
  EXPECT_TRUE(a[3].isEmpty());
  EXPECT_EQ(a[5].top(), 500);
}

TEST(Array, DestructionDestroysEverySlotLastFirst)
{
  destroyed.clear();
  {
    Array<Tracked> a(2);
    a[0] = Tracked(0);
    a[1] = Tracked(1);
    a[2] = Tracked(2);
    // Drops the ids logged by the temporaries above. Index 2 grew the capacity to 4, and the
    // unused fourth slot keeps id -1, so it logs nothing.
    destroyed.clear();
  }
  EXPECT_EQ(destroyed, (std::vector<int>{2, 1, 0}));
}

TEST(ZIArray, HeapArraysComeFromTheAllocator)
{
  Array<int>* a = new ZIArray<int>(1);
  (*a)[10] = 1;
  EXPECT_EQ((*a)[9], 0);
  delete a;
}
