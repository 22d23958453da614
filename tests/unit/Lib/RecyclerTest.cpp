// Tests of the recycler pools: reuse of objects and their deletion at exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

#include "Lib/Recycler.hpp"
#include "Lib/Stack.hpp"

using namespace Lib;

namespace {

struct Fresh {
  Fresh() : value(17) {}
  int value;
};

// Writes one character to the standard error when it is deleted.
struct Noisy {
  ~Noisy() { std::fputc('x', stderr); }
};

} // namespace

TEST(Recycler, ObtainBuildsANewObjectAndReturnsTheRecycledOne)
{
  Fresh* a;
  Recycler::obtain(a);
  EXPECT_EQ(a->value, 17);
  a->value = 3;
  Recycler::recycle(a);
  EXPECT_EQ(Recycler::getStore<Fresh>().size(), 1u);

  Fresh* b;
  Recycler::obtain(b);
  EXPECT_EQ(b, a);
  // The pool neither clears nor checks what it hands out.
  EXPECT_EQ(b->value, 3);
  EXPECT_TRUE(Recycler::getStore<Fresh>().isEmpty());

  Fresh* c;
  Recycler::obtain(c);
  EXPECT_NE(c, b);
  EXPECT_EQ(c->value, 17);
  Recycler::recycle(b);
  Recycler::recycle(c);
}

TEST(Recycler, PoolStartsWithRoomForFourAndGrowsAsAStack)
{
  Stack<int>* objs[5];
  for (auto& o : objs) {
    Recycler::obtain(o);
  }
  Recycler::OwnedPtrStack<Stack<int>>& store = Recycler::getStore<Stack<int>>();
  EXPECT_EQ(store.capacity(), 4u);
  for (auto& o : objs) {
    Recycler::recycle(o);
  }
  EXPECT_EQ(store.capacity(), 8u);
  EXPECT_EQ(store.size(), 5u);
}

TEST(RecyclerDeathTest, PoolDeletesItsObjectsAtNormalExit)
{
  EXPECT_EXIT(
      {
        Noisy* objs[5];
        for (auto& n : objs) {
          Recycler::obtain(n);
        }
        for (auto& n : objs) {
          Recycler::recycle(n);
        }
        std::fputs("exit:", stderr);
        std::exit(0);
      },
      // Any normal exit: the pools are destroyed by the exit handling, before a
      // leak checker of the sanitizer build may report and change the code.
      [](int status) { return WIFEXITED(status); }, "exit:xxxxx");
}
