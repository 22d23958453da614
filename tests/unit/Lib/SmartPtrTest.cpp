// Tests of the shared and the scoped owning pointer: when the object dies.
#include <gtest/gtest.h>

#include "Lib/ScopedPtr.hpp"
#include "Lib/SmartPtr.hpp"

using namespace Lib;

namespace {

// The virtual destructor lets a delete through a Base pointer run the destructor of Tracked, which
// does the counting.
struct Base {
  virtual ~Base() {}
};

// Counts its destructions in an int owned by the test, which can still be read after the object is
// gone and must outlive it.
struct Tracked : public Base {
  explicit Tracked(int* deleted) : deleted(deleted) {}
  ~Tracked() override { (*deleted)++; }
  int* deleted;
};

} // namespace

TEST(SmartPtr, DeletesTheObjectOnceWhenTheLastCopyGoes)
{
  // Destroy the four pointers in each of a few orders.
  for (int order = 0; order < 3; order++) {
    int deleted = 0;
    SmartPtr<Tracked>* ptrs[4];
    ptrs[0] = new SmartPtr<Tracked>(new Tracked(&deleted));
    // Each pointer is copied from the one before, so ownership must be shared along a chain of
    // copies, not just with the first.
    for (int i = 1; i < 4; i++) {
      ptrs[i] = new SmartPtr<Tracked>(*ptrs[i - 1]);
    }
    // Creation order, its reverse, and a mixed order in which neither end of the chain goes first.
    int seq[3][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}};
    for (int k = 0; k < 4; k++) {
      // Checked before each deletion: the count must still be 0 with one owner left, and becomes 1
      // only after the fourth.
      EXPECT_EQ(deleted, 0) << order << " " << k;
      EXPECT_EQ(ptrs[seq[order][k]]->ptr()->deleted, &deleted);
      delete ptrs[seq[order][k]];
    }
    EXPECT_EQ(deleted, 1) << order;
  }
}

TEST(SmartPtr, DeletesThroughTheVirtualDestructor)
{
  int deleted = 0;
  {
    SmartPtr<Base> p(new Tracked(&deleted));
    SmartPtr<Base> q;
    q = p;
  }
  EXPECT_EQ(deleted, 1);
}

TEST(SmartPtr, AssignmentReleasesThePreviousObject)
{
  int deletedA = 0, deletedB = 0;
  SmartPtr<Tracked> a(new Tracked(&deletedA));
  SmartPtr<Tracked> b(new Tracked(&deletedB));
  // a was the sole owner of the first object, so that object dies here, while the second one now
  // has two owners.
  a = b;
  EXPECT_EQ(deletedA, 1);
  EXPECT_EQ(deletedB, 0);
  // Self-assignment must leave the number of owners at two. If it lost one, emptying b on the next
  // line would already delete the object.
  a = a;
  b = SmartPtr<Tracked>();
  EXPECT_EQ(deletedB, 0);
  a = SmartPtr<Tracked>();
  EXPECT_EQ(deletedB, 1);
  EXPECT_TRUE(a.isEmpty());
}

TEST(SmartPtr, EmptyPointersOwnNothing)
{
  SmartPtr<Tracked> empty;
  EXPECT_TRUE(empty.isEmpty());
  SmartPtr<Tracked> copy(empty);
  EXPECT_TRUE(copy.isEmpty());
  SmartPtr<Tracked> fromNull(static_cast<Tracked*>(nullptr));
  EXPECT_TRUE(fromNull.isEmpty());
}

TEST(ScopedPtr, DeletesItsObjectAtScopeEnd)
{
  int deleted = 0;
  {
    ScopedPtr<Tracked> p(new Tracked(&deleted));
    EXPECT_EQ(p->deleted, &deleted);
    ScopedPtr<Tracked> empty;
    EXPECT_TRUE(empty.isEmpty());
  }
  EXPECT_EQ(deleted, 1);
}
