// Tests of the persistent and unique persistent iterators: what they collect,
// in which order they yield it, and what they borrow and release.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/DHSet.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/PersistentIterator.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

using namespace Lib;

namespace {

// Sources are stacks read from the bottom or the top, so a test controls the order in which
// elements arrive. Both kinds of iterator read their source to the end when they are created and
// then yield from their own storage. The unique kind also drops duplicates with the help of a set
// that it borrows from the Recycler and gives back before it returns. The tests look at the order,
// the reported size, the live copies and the store of sets.
Stack<int> stackOf(std::initializer_list<int> bottomFirst)
{
  Stack<int> s;
  for (int i : bottomFirst) {
    s.push(i);
  }
  return s;
}

// The handle is copied but its core is shared, so the caller's iterator is used up as well.
template<typename T>
std::vector<T> drain(VirtualIterator<T> it)
{
  std::vector<T> res;
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

// An element type that counts its live copies.
struct Counted {
  explicit Counted(int* live) : live(live) { (*live)++; }
  Counted(const Counted& o) : live(o.live) { (*live)++; }
  // Adds for the new counter before subtracting from the old one. When both are the same int, as
  // in self-assignment, the count ends unchanged, as it should with no object made or destroyed.
  Counted& operator=(const Counted& o)
  {
    (*o.live)++;
    (*live)--;
    live = o.live;
    return *this;
  }
  ~Counted() { (*live)--; }
  int* live;
};

} // namespace

TEST(PersistentIterator, KeepsEveryElementInTheSourceOrder)
{
  Stack<int> s = stackOf({1, 2, 1});
  auto it = getPersistentIterator(Stack<int>::BottomFirstIterator(s));
  EXPECT_EQ(drain(it), (std::vector<int>{1, 2, 1}));

  Stack<int> empty;
  auto eit = getPersistentIterator(Stack<int>::BottomFirstIterator(empty));
  EXPECT_FALSE(eit.hasNext());
  // The plain kind does not report a size, not even for an empty source; the unique kind does.
  EXPECT_FALSE(eit.knowsSize());
}

TEST(PersistentIterator, IsNotAffectedByLaterChangesToTheSource)
{
  Stack<int> s = stackOf({1, 2, 3});
  // Reads from the top, so the elements are stored as 3, 2, 1 before the stack is emptied and
  // refilled.
  auto it = getPersistentIterator(Stack<int>::Iterator(s));
  s.reset();
  s.push(9);
  EXPECT_EQ(drain(it), (std::vector<int>{3, 2, 1}));
}

TEST(PersistentIterator, DestroyingItWithElementsLeftReleasesThem)
{
  int live = 0;
  {
    Stack<Counted> s;
    for (int i = 0; i < 3; i++) {
      s.push(Counted(&live));
    }
    auto it = getPersistentIterator(Stack<Counted>::BottomFirstIterator(s));
    s.reset();
    // The stack's copies are gone after the reset, so these three belong to the iterator.
    EXPECT_EQ(live, 3);
    ASSERT_TRUE(it.hasNext());
    it.next();
    // The taken element is released by the iterator, and the returned copy dies at the end of the
    // statement, leaving two.
    EXPECT_EQ(live, 2);
  }
  EXPECT_EQ(live, 0);
}

TEST(UniquePersistentIterator, YieldsDistinctElementsLastFirstOccurrenceFirst)
{
  // a, b, a, c, b
  Stack<int> s = stackOf({1, 2, 1, 3, 2});
  auto it = getUniquePersistentIterator(Stack<int>::BottomFirstIterator(s));
  ASSERT_TRUE(it.knowsSize());
  EXPECT_EQ(it.size(), 3u);
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(it.next(), 3);
  // The size is the total number of distinct elements, not the number left.
  EXPECT_EQ(it.size(), 3u);
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(it.next(), 2);
  EXPECT_EQ(it.size(), 3u);
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(it.next(), 1);
  EXPECT_FALSE(it.hasNext());
}

TEST(UniquePersistentIterator, EmptySourceGivesTheSharedEmptyIterator)
{
  Stack<int> s;
  auto it = getUniquePersistentIterator(Stack<int>::BottomFirstIterator(s));
  // Compares the core pointers: for an empty source no new core is made.
  EXPECT_EQ(it.core(), VirtualIterator<int>::getEmpty().core());
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(it.size(), 0u);
}

TEST(UniquePersistentIterator, KeepsTheElementThatTheEmptinessCheckFound)
{
  int p = 1, q = 2;
  Stack<int*> s;
  // The leading null makes the filter search as soon as it is asked whether it has anything. It
  // then holds &p, already taken from the stack, and that element must still reach the result.
  s.push(nullptr);
  s.push(&p);
  s.push(nullptr);
  s.push(&q);
  auto it = getUniquePersistentIterator(
      getFilteredIterator(Stack<int*>::BottomFirstIterator(s), NonzeroFn()));
  EXPECT_EQ(drain(it), (std::vector<int*>{&q, &p}));
}

TEST(UniquePersistentIterator, ReusesOneRecycledSetAndClearsIt)
{
  // No other test in this file uses a set of unsigned, so the single set in the store comes from
  // the call below.
  typedef DHSet<unsigned> Set;
  Stack<unsigned> first;
  first.push(1);
  first.push(2);
  Stack<unsigned> second;
  // 2 is in both sources on purpose: a set still holding 1 and 2 from the first call would treat
  // it as a duplicate and drop it.
  second.push(2);
  second.push(3);

  auto it1 = getUniquePersistentIterator(Stack<unsigned>::BottomFirstIterator(first));
  Recycler::OwnedPtrStack<Set>& store = Recycler::getStore<Set>();
  ASSERT_EQ(store.size(), 1u);
  // Remembers the address of the set that was given back, so that the second call can be shown to
  // use the same object and not a new one.
  Set* borrowed = store.top();

  auto it2 = getUniquePersistentIterator(Stack<unsigned>::BottomFirstIterator(second));
  ASSERT_EQ(store.size(), 1u);
  EXPECT_EQ(store.top(), borrowed);
  EXPECT_EQ(it2.size(), 2u);
  EXPECT_EQ(drain(it2), (std::vector<unsigned>{3, 2}));
  // Drained after the set was cleared and reused, so the first iterator does not depend on it.
  EXPECT_EQ(drain(it1), (std::vector<unsigned>{2, 1}));
}

namespace {
// A source held by its owner and read through a pointer.
class OwnedSource {
public:
  explicit OwnedSource(std::vector<int> items) : _items(std::move(items)), _pos(0) {}
  bool hasNext() const { return _pos < _items.size(); }
  int next() { return _items[_pos++]; }

private:
  std::vector<int> _items;
  size_t _pos;
};
} // namespace

TEST(UniquePersistentIterator, FromPtrReadsTheSourceInPlaceAndLeavesItExhausted)
{
  OwnedSource src({5, 6, 5});
  auto it = getUniquePersistentIteratorFromPtr(&src);
  // The caller's object itself was read to its end, during the creation of the iterator and not
  // while it is drained.
  EXPECT_FALSE(src.hasNext());
  EXPECT_EQ(drain(it), (std::vector<int>{6, 5}));

  OwnedSource empty({});
  auto eit = getUniquePersistentIteratorFromPtr(&empty);
  EXPECT_EQ(eit.core(), VirtualIterator<int>::getEmpty().core());
}

namespace {
// Yields 1, 2, then throws.
class FailingSource {
public:
  FailingSource() : _next(1) {}
  // Always true, so the reading can end only with the exception, after two elements have already
  // been collected.
  bool hasNext() const { return true; }
  int next()
  {
    if (_next > 2) {
      throw 7;
    }
    return _next++;
  }

private:
  int _next;
};
} // namespace

TEST(UniquePersistentIterator, AFailingSourcePassesItsExceptionAndReturnsTheSet)
{
  typedef DHSet<int> Set;
  Recycler::OwnedPtrStack<Set>& store = Recycler::getStore<Set>();
  size_t before = store.size();
  EXPECT_THROW(getUniquePersistentIterator(FailingSource()), int);
  // The store may be empty if no earlier test used a set of int; then one is created and stays,
  // giving 1. Otherwise a set is borrowed and returned, and the count is as before.
  EXPECT_EQ(store.size(), before == 0 ? 1u : before);
  EXPECT_THROW(getPersistentIterator(FailingSource()), int);
}
