// Lib::Deque: the ring buffer's growth point and the queue order across growth,
// also when the elements wrapped around the end of the old slots.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Deque.hpp"
#include "Lib/VString.hpp"

using Lib::Deque;

namespace {

TEST(Deque, HoldsSevenInEightSlotsAndGrowsAtTheEighthPush)
{
  Deque<int> d;
  EXPECT_TRUE(d.isEmpty());
  for (int i = 0; i < 7; i++) {
    d.pushBack(i);
  }
  EXPECT_EQ(d.capacity(), 8u);
  d.pushBack(7);
  EXPECT_EQ(d.capacity(), 16u);
  for (int i = 0; i < 8; i++) {
    ASSERT_FALSE(d.isEmpty());
    EXPECT_EQ(d.popFront(), i);
  }
  EXPECT_TRUE(d.isEmpty());
}

TEST(Deque, GrowthKeepsTheOrderOfWrappedElements)
{
  Deque<int> d;
  for (int i = 0; i < 5; i++) {
    d.pushBack(i);
  }
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(d.popFront(), i);
  }
  // front and back now stand at slot 5; the next seven wrap around the end.
  for (int i = 10; i < 17; i++) {
    d.pushBack(i);
  }
  EXPECT_EQ(d.capacity(), 8u);
  d.pushBack(17);
  EXPECT_EQ(d.capacity(), 16u);
  std::vector<int> out;
  while (!d.isEmpty()) {
    out.push_back(d.popFront());
  }
  EXPECT_EQ(out, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}));
}

TEST(Deque, PopBackTakesTheNewestAlsoAcrossTheWrapAndAfterGrowth)
{
  Deque<int> d(4);
  EXPECT_EQ(d.capacity(), 4u);
  d.pushBack(0);
  d.pushBack(1);
  EXPECT_EQ(d.popFront(), 0);
  EXPECT_EQ(d.popFront(), 1);
  // Back wraps to the first slot with the next push.
  for (int i = 2; i < 5; i++) {
    d.pushBack(i);
  }
  EXPECT_EQ(d.popBack(), 4);
  // The back stands at the first slot: the next element back is in the last.
  EXPECT_EQ(d.popBack(), 3);
  for (int i = 5; i < 8; i++) {
    d.pushBack(i);
  }
  EXPECT_EQ(d.capacity(), 8u);
  std::vector<int> out;
  while (!d.isEmpty()) {
    out.push_back(d.popBack());
  }
  EXPECT_EQ(out, (std::vector<int>{7, 6, 5, 2}));
}

TEST(Deque, OwnsStringElements)
{
  Deque<vstring> d;
  for (int i = 0; i < 20; i++) {
    d.pushBack(vstring(40, static_cast<char>('a' + i)));
  }
  EXPECT_EQ(d.popFront(), vstring(40, 'a'));
  EXPECT_EQ(d.popFront(), vstring(40, 'b'));
  // The rest is destroyed with the deque.
}

} // namespace
