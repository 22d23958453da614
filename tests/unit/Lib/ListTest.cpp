// List: building at the front, length, concatenation that relinks cells,
// removing an element, filtering in place, the four iterators (in particular
// deleting through DelIterator and using a list up through
// DestructiveIterator), and building front to back with ListBuilder.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

#include "Lib/List.hpp"
#include "Lib/ListBuilder.hpp"

using Lib::List;
using Lib::ListBuilder;
typedef List<int> IntList;

namespace {

// Ids in the order of destruction. Tests clear it after building their lists, which discards
// entries left by temporaries.
std::vector<int> destroyed;

struct Tracked {
  int id;
  explicit Tracked(int i = -1) : id(i) {}
  Tracked(const Tracked& o) : id(o.id) {}
  // Takes the id away from the source, so that a moved-from object is destroyed silently. Being
  // noexcept matters: otherwise std::vector would copy the elements when it grows and destroy the
  // originals, which would add ids to the record.
  Tracked(Tracked&& o) noexcept : id(o.id) { o.id = -1; }
  Tracked& operator=(const Tracked& o) = default;
  ~Tracked()
  {
    if (id >= 0) {
      destroyed.push_back(id);
    }
  }
};

/** The list holding @b elems, first element first. */
IntList* makeList(const std::vector<int>& elems)
{
  IntList* l = nullptr;
  // push() adds at the front, so the elements are taken from the back: {1, 2, 3} is pushed as 3,
  // 2, 1. The caller has to free the cells.
  for (auto it = elems.rbegin(); it != elems.rend(); ++it) {
    l = IntList::push(*it, l);
  }
  return l;
}

std::vector<int> elements(const IntList* l)
{
  std::vector<int> res;
  IntList::Iterator it(l);
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

} // namespace

TEST(List, NullIsTheEmptyList)
{
  EXPECT_EQ(IntList::length(nullptr), 0u);
  // Freeing and measuring the empty list are allowed, so callers need no test for null.
  IntList::destroy(nullptr);
  EXPECT_FALSE(IntList::Iterator(nullptr).hasNext());
}

TEST(List, PushPutsTheElementInFront)
{
  IntList* l = nullptr;
  l = IntList::push(1, l);
  IntList* one = l;
  l = IntList::push(2, l);
  l = IntList::push(3, l);
  EXPECT_EQ(elements(l), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(IntList::length(l), 3u);
  // The new cells lead to the old list, which stays valid.
  EXPECT_EQ(l->tail()->tail(), one);
  EXPECT_EQ(elements(one), (std::vector<int>{1}));
  // pop() returns the head and moves l itself on to the next cell, which is why l equals one after
  // two pops.
  EXPECT_EQ(IntList::pop(l), 3);
  EXPECT_EQ(IntList::pop(l), 2);
  EXPECT_EQ(l, one);
  EXPECT_EQ(IntList::pop(l), 1);
  EXPECT_EQ(l, nullptr);
}

TEST(List, ConcatLinksTheSecondBehindTheFirst)
{
  IntList* b = makeList({3});
  // With an empty first list there is no last cell to relink, so the result is the second list
  // itself.
  EXPECT_EQ(IntList::concat(nullptr, b), b);

  IntList* a = makeList({1, 2});
  EXPECT_EQ(IntList::concat(a, nullptr), a);
  EXPECT_EQ(elements(a), (std::vector<int>{1, 2}));

  IntList* two = a->tail();
  EXPECT_EQ(IntList::concat(a, b), a);
  EXPECT_EQ(elements(a), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(two->tail(), b);
  // Frees the cells of b as well, since they now belong to a; destroying b separately would free
  // them twice.
  IntList::destroy(a);
}

TEST(List, DestroyDestroysTheHeadsButNotWhatTheyPointTo)
{
  int pointee = 5;
  List<int*>* pl = List<int*>::push(&pointee, nullptr);
  List<int*>::destroy(pl);
  // The pointee is a local variable, so a list that deleted what its heads point to would be
  // freeing memory that is not on the heap.
  EXPECT_EQ(pointee, 5);

  List<Tracked>* l = List<Tracked>::push(Tracked(2), nullptr);
  l = List<Tracked>::push(Tracked(1), l);
  destroyed.clear();
  List<Tracked>::destroy(l);
  // Cells are destroyed from front to back.
  EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
}

TEST(List, RefIteratorChangesHeadsInPlace)
{
  IntList* l = makeList({1, 2, 3});
  IntList::RefIterator it(l);
  while (it.hasNext()) {
    it.next() += 10;
  }
  EXPECT_EQ(elements(l), (std::vector<int>{11, 12, 13}));
  IntList::destroy(l);
}

TEST(List, DestructiveIteratorFreesEachCellItPasses)
{
  List<Tracked>* l = List<Tracked>::push(Tracked(3), nullptr);
  l = List<Tracked>::push(Tracked(2), l);
  l = List<Tracked>::push(Tracked(1), l);
  destroyed.clear();
  std::vector<Tracked> out;
  // From here on the list belongs to the iterator. Its cells are freed while it advances, so l
  // must be neither read nor destroyed afterwards.
  List<Tracked>::DestructiveIterator it(l);
  while (it.hasNext()) {
    out.push_back(it.next());
  }
  // Only the moved-from heads went with the cells.
  EXPECT_TRUE(destroyed.empty());
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].id, 1);
  EXPECT_EQ(out[2].id, 3);
}

// The rows cover the first, middle and last cell, neighbouring cells and the whole list. After
// del() the predecessor must stay the last kept cell, or deleting 1 and then 2 would link through
// a freed cell.
TEST(List, DelIteratorRemovesTheElementJustReturned)
{
  struct Case { std::set<int> deleted; std::vector<int> remaining; };
  for (auto c : std::initializer_list<Case>{
         {{}, {1, 2, 3}}, {{1}, {2, 3}}, {{2}, {1, 3}}, {{3}, {1, 2}}, {{1, 2}, {3}},
         {{2, 3}, {1}}, {{1, 3}, {2}}, {{1, 2, 3}, {}}}) {
    IntList* l = makeList({1, 2, 3});
    std::vector<int> yielded;
    IntList::DelIterator it(l);
    while (it.hasNext()) {
      // The value is copied, since del() removes the cell that holds it.
      int x = it.next();
      yielded.push_back(x);
      if (c.deleted.count(x)) {
        it.del();
      }
    }
    // Deleting never skips the element that followed the removed one.
    EXPECT_EQ(yielded, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(elements(l), c.remaining);
    IntList::destroy(l);
  }
}

TEST(List, DelIteratorRelinksTheCells)
{
  IntList* l = makeList({1, 2, 3});
  IntList* cell1 = l;
  IntList* cell3 = l->tail()->tail();
  {
    IntList::DelIterator it(l);
    it.next();
    it.next();
    it.del();
  }
  EXPECT_EQ(l, cell1);
  EXPECT_EQ(cell1->tail(), cell3);

  {
    IntList::DelIterator it(l);
    it.next();
    it.del();
  }
  // Without a predecessor to relink, deleting the first cell has to change the caller's variable
  // l.
  EXPECT_EQ(l, cell3);
  IntList::destroy(l);
}

// Just one occurrence goes: removing 2 from {2, 1, 2} leaves {1, 2}. A missing element returns
// false and leaves the list as it was.
TEST(List, RemoveUnlinksTheFirstCellHoldingTheElement)
{
  struct Case { std::vector<int> before; int removed; bool found; std::vector<int> after; };
  for (const Case& c : std::initializer_list<Case>{
         {{}, 1, false, {}}, {{1}, 1, true, {}}, {{1, 2, 3}, 1, true, {2, 3}}, {{1, 2, 3}, 2, true, {1, 3}},
         {{1, 2, 3}, 3, true, {1, 2}}, {{1, 2, 3}, 4, false, {1, 2, 3}}, {{2, 1, 2}, 2, true, {1, 2}}}) {
    IntList* l = makeList(c.before);
    EXPECT_EQ(IntList::remove(c.removed, l), c.found) << c.removed;
    EXPECT_EQ(elements(l), c.after) << c.removed;
    IntList::destroy(l);
  }

  // The other cells stay where they are: removing the middle links the first to the last.
  IntList* l = makeList({1, 2, 3});
  IntList* first = l;
  IntList* last = l->tail()->tail();
  IntList::remove(2, l);
  EXPECT_EQ(l, first);
  EXPECT_EQ(first->tail(), last);
  IntList::remove(1, l);
  EXPECT_EQ(l, last);
  IntList::destroy(l);
}

TEST(List, FilterInPlaceKeepsDropsAndReplacesInOrder)
{
  // Odd elements are kept, those divisible by 4 are dropped and the other
  // even ones are replaced by their tenfold.
  struct Case { std::vector<int> before; std::vector<int> after; bool removed; };
  for (const Case& c : std::initializer_list<Case>{
         {{}, {}, false}, {{1}, {1}, false}, {{4}, {}, true}, {{2}, {20}, false},
         {{4, 1, 3}, {1, 3}, true}, {{1, 4, 3}, {1, 3}, true}, {{1, 3, 4}, {1, 3}, true},
         {{4, 8, 12}, {}, true}, {{4, 4, 1, 8, 8}, {1}, true}, {{2, 4, 5, 6, 8}, {20, 5, 60}, true},
         {{3, 2, 1}, {3, 20, 1}, false}}) {
    IntList* l = makeList(c.before);
    std::vector<int> visited;
    // The result tells whether a cell was removed; replacing a value does not count, so {2}
    // becomes {20} with false. The function must see each element once: a second visit would drop
    // the 20, which is divisible by 4.
    bool removed = IntList::filterInPlace(l, [&](int& x) {
      visited.push_back(x);
      if (x % 4 == 0) {
        return false;
      }
      if (x % 2 == 0) {
        x *= 10;
      }
      return true;
    });
    // Dropped elements have to be visited too, in list order and with their values before
    // replacement.
    EXPECT_EQ(visited, c.before);
    EXPECT_EQ(elements(l), c.after);
    EXPECT_EQ(removed, c.removed);
    IntList::destroy(l);
  }
}

TEST(List, FilterInPlaceRelinksTheKeptCellsAndFreesTheOthers)
{
  List<Tracked>* l = nullptr;
  for (int i = 5; i >= 1; i--) {
    l = List<Tracked>::push(Tracked(i), l);
  }
  List<Tracked>* cell2 = l->tail();
  List<Tracked>* cell4 = cell2->tail()->tail();
  destroyed.clear();
  List<Tracked>::filterInPlace(l, [](Tracked& t) { return t.id % 2 == 0; });
  EXPECT_EQ(destroyed, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(l, cell2);
  EXPECT_EQ(cell2->tail(), cell4);
  // The last kept cell used to lead to cell 5, which is freed, so its link must be cut even though
  // no kept cell follows.
  EXPECT_EQ(cell4->tail(), nullptr);
  List<Tracked>::destroy(l);
}

TEST(ListBuilder, KeepsTheOrderOfPushesAndAppendedLists)
{
  ListBuilder<int> empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.list(), nullptr);
  // Appending the empty list must leave the builder empty, without looking for a last cell.
  empty.append(nullptr);
  EXPECT_TRUE(empty.isEmpty());

  ListBuilder<int> b;
  b.push(1);
  IntList* first = b.list();
  IntList* appended = makeList({2, 3});
  b.append(appended);
  b.append(nullptr);
  // Tests that append() moved the end of the builder to the last appended cell: 4 must land behind
  // 3, not behind 1, and the null append must not disturb that.
  b.push(4);
  EXPECT_FALSE(b.isEmpty());
  EXPECT_EQ(b.list(), first);
  EXPECT_EQ(elements(b.list()), (std::vector<int>{1, 2, 3, 4}));
  // An appended list is linked in, not copied.
  EXPECT_EQ(first->tail(), appended);
  IntList::destroy(b.list());
}

TEST(ListBuilder, FinishLinksTheRestBehindTheLastCell)
{
  IntList* rest = makeList({8, 9});
  ListBuilder<int> none;
  // With nothing pushed there is no last cell to link from, so finish() returns the rest itself.
  EXPECT_EQ(none.finish(rest), rest);

  ListBuilder<int> b;
  b.push(1);
  b.push(2);
  IntList* l = b.finish(rest);
  EXPECT_EQ(elements(l), (std::vector<int>{1, 2, 8, 9}));
  EXPECT_EQ(l->tail()->tail(), rest);
  // The cells of rest are now part of l, so this one call frees all four.
  IntList::destroy(l);
}
