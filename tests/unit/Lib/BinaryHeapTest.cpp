// Lib::BinaryHeap and Lib::DynamicHeap: pop order, growth of the slots, the
// sift rules on ties, and DynamicHeap's position map.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "Lib/BinaryHeap.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/DynamicHeap.hpp"

using namespace Lib;

namespace {

struct IntCmp {
  static Comparison compare(int a, int b) { return a < b ? LESS : (a > b ? GREATER : EQUAL); }
};

// Orders by the tens digit only: equal keys show which one the sift rules pick.
struct TensCmp {
  static Comparison compare(int a, int b) { return IntCmp::compare(a / 10, b / 10); }
};

template<class Heap>
std::vector<int> drain(Heap& heap)
{
  std::vector<int> out;
  while (!heap.isEmpty()) {
    out.push_back(heap.pop());
  }
  return out;
}

TEST(BinaryHeap, PopsInAscendingOrder)
{
  BinaryHeap<int, IntCmp> heap;
  for (int x : {5, 3, 8, 3}) {
    heap.insert(x);
  }
  EXPECT_EQ(heap.size(), 4u);
  EXPECT_EQ(heap.top(), 3);
  EXPECT_EQ(drain(heap), (std::vector<int>{3, 3, 5, 8}));
}

TEST(BinaryHeap, CapacityGoesFourThenEightOnTheFifthInsertion)
{
  BinaryHeap<int, IntCmp> heap;
  EXPECT_EQ(heap.capacity(), 0u);
  for (int i = 0; i < 4; i++) {
    heap.insert(10 - i);
  }
  EXPECT_EQ(heap.capacity(), 4u);
  heap.insert(0);
  EXPECT_EQ(heap.capacity(), 8u);
  EXPECT_EQ(drain(heap), (std::vector<int>{0, 7, 8, 9, 10}));
  heap.insert(1);
  heap.reset();
  EXPECT_TRUE(heap.isEmpty());
  EXPECT_EQ(heap.capacity(), 8u);
}

// Heap 10, 11, 12 (all key 1): popping 10 moves 12 to the top, where it is not
// greater than its only child 11 and stays; so equal keys pop as 10, 12, 11.
TEST(BinaryHeap, EqualKeysFollowTheSiftRules)
{
  BinaryHeap<int, TensCmp> heap;
  for (int x : {10, 11, 12}) {
    heap.insert(x);
  }
  EXPECT_EQ(drain(heap), (std::vector<int>{10, 12, 11}));

  // An element equal to its parent stops sifting up.
  BinaryHeap<int, TensCmp> up;
  up.insert(20);
  up.insert(21);
  up.insert(5);
  EXPECT_EQ(drain(up), (std::vector<int>{5, 20, 21}));
}

TEST(BinaryHeap, ManyElementsComeOutSorted)
{
  BinaryHeap<int, IntCmp> heap;
  std::vector<int> expected;
  for (int i = 0; i < 500; i++) {
    int x = (i * 7919) % 1009;
    heap.insert(x);
    expected.push_back(x);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(drain(heap), expected);
}

struct ObjectCmp {
  const std::vector<int>* keys;
  Comparison compare(unsigned a, unsigned b) const { return IntCmp::compare((*keys)[a], (*keys)[b]); }
};

TEST(DynamicHeap, PopsLeastAndTracksMembership)
{
  std::vector<int> keys = {50, 10, 40, 20, 30, 10};
  DynamicHeap<unsigned, ObjectCmp> heap(ObjectCmp{&keys}, keys.size());
  for (unsigned e : {0u, 2u, 1u, 4u, 3u, 5u}) {
    heap.insert(e);
  }
  EXPECT_EQ(heap.size(), 6u);
  for (unsigned e = 0; e < 6; e++) {
    EXPECT_TRUE(heap.contains(e));
  }
  std::vector<int> order;
  while (!heap.isEmpty()) {
    unsigned e = heap.pop();
    EXPECT_FALSE(heap.contains(e));
    order.push_back(keys[e]);
  }
  EXPECT_EQ(order, (std::vector<int>{10, 10, 20, 30, 40, 50}));
}

TEST(DynamicHeap, GrowingThePositionMapKeepsTheHeap)
{
  std::vector<int> keys = {3, 1, 2, 0};
  DynamicHeap<unsigned, ObjectCmp> heap(ObjectCmp{&keys}, 2);
  heap.insert(0);
  heap.insert(1);
  heap.ensureElementCount(4);
  EXPECT_TRUE(heap.contains(0));
  EXPECT_TRUE(heap.contains(1));
  EXPECT_FALSE(heap.contains(2));
  heap.insert(2);
  heap.insert(3);
  std::vector<unsigned> order;
  while (!heap.isEmpty()) {
    order.push_back(heap.pop());
  }
  EXPECT_EQ(order, (std::vector<unsigned>{3, 1, 2, 0}));
}

} // namespace
