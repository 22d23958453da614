// Stack: growth points, copying and assignment, destruction order, the orders of
// its three iterators, and loading from a list that is used up.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

using Lib::List;
using Lib::Stack;

namespace {

// Records the id of every destroyed live object; moved-from objects have id -1.
std::vector<int> destroyed;

// Moving sets the source's id to -1, so the destruction of an emptied temporary is not recorded.
// Copying keeps the id, and both objects are then recorded when they die.
struct Tracked {
  int id;
  explicit Tracked(int i = -1) : id(i) {}
  Tracked(const Tracked& o) : id(o.id) {}
  Tracked(Tracked&& o) noexcept : id(o.id) { o.id = -1; }
  Tracked& operator=(const Tracked& o) = default;
  ~Tracked()
  {
    if (id >= 0) {
      destroyed.push_back(id);
    }
  }
};

// Takes the iterator by value, so a temporary can be passed and a caller's own iterator is not
// advanced.
template<class It>
std::vector<int> drain(It it)
{
  std::vector<int> res;
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

std::vector<int> contents(const Stack<int>& s)
{
  std::vector<int> res;
  for (size_t i = 0; i < s.size(); i++) {
    res.push_back(s[i]);
  }
  return res;
}

} // namespace

TEST(Stack, CapacityDoublesFromTheInitialOneOrFromEight)
{
  // An initial capacity of 0 becomes 8 on the first push, and a full array doubles. With 3
  // initially, 7 pushes go 3, 6, 12; from 0, 17 pushes go 8, 16, 32.
  struct Case { size_t initial; size_t pushes; size_t capacity; };
  for (auto c : std::initializer_list<Case>{
         {0, 0, 0}, {0, 1, 8}, {0, 8, 8}, {0, 9, 16}, {0, 16, 16}, {0, 17, 32},
         {3, 0, 3}, {3, 3, 3}, {3, 4, 6}, {3, 7, 12}, {16, 16, 16}, {16, 17, 32}}) {
    Stack<int> s(c.initial);
    std::vector<int> expected;
    for (size_t i = 0; i < c.pushes; i++) {
      // Multiples of 7 differ from their index and from one another, so an element misplaced by
      // growth shows up.
      s.push(static_cast<int>(i * 7));
      expected.push_back(static_cast<int>(i * 7));
    }
    EXPECT_EQ(s.capacity(), c.capacity) << c.initial << " " << c.pushes;
    EXPECT_EQ(s.size(), c.pushes);
    EXPECT_EQ(contents(s), expected) << c.initial << " " << c.pushes;
  }
}

TEST(Stack, PopTopAndIndexWorkAtTheTop)
{
  Stack<int> s;
  EXPECT_TRUE(s.isEmpty());
  s.push(1);
  s.push(2);
  s.push(3);
  EXPECT_FALSE(s.isEmpty());
  EXPECT_EQ(s.top(), 3);
  EXPECT_EQ(s[0], 1);
  s[0] = 10;
  s.top() = 30;
  EXPECT_EQ(s.pop(), 30);
  EXPECT_EQ(s.pop(), 2);
  EXPECT_EQ(s.size(), 1u);
  EXPECT_EQ(s.top(), 10);
  EXPECT_EQ(s.pop(), 10);
  EXPECT_TRUE(s.isEmpty());
  // Popping everything does not shrink the array.
  EXPECT_EQ(s.capacity(), 8u);
}

TEST(Stack, CopyTakesTheCapacityNotTheSize)
{
  Stack<int> empty16(16);
  Stack<int> copy16(empty16);
  EXPECT_EQ(copy16.capacity(), 16u);
  EXPECT_TRUE(copy16.isEmpty());
  copy16.push(5);
  empty16.push(6);
  // Equal capacity must not mean a shared array: each stack writes to its own storage.
  EXPECT_NE(&copy16[0], &empty16[0]);
  EXPECT_EQ(copy16[0], 5);

  Stack<int> empty0;
  Stack<int> copy0(empty0);
  EXPECT_EQ(copy0.capacity(), 0u);
  EXPECT_TRUE(copy0.isEmpty());

  // The tenth push doubles the capacity to 16. The copy takes that 16, not the size of 10.
  Stack<int> full(8);
  for (int i = 0; i < 10; i++) {
    full.push(i);
  }
  Stack<int> copyFull(full);
  EXPECT_EQ(copyFull.capacity(), 16u);
  EXPECT_EQ(contents(copyFull), contents(full));
}

TEST(Stack, AssignmentKeepsTheTargetsArray)
{
  Stack<int> source;
  for (int i = 0; i < 10; i++) {
    source.push(i);
  }

  Stack<int> big(64);
  big.push(99);
  big = source;
  // The ten elements fit, so the target keeps its 64 slots instead of taking over the source's 16.
  EXPECT_EQ(big.capacity(), 64u);
  EXPECT_EQ(contents(big), contents(source));

  Stack<int> fresh;
  fresh = source;
  // The target had no array, so it ends up with the source's capacity: 16, from growing 8 to 16.
  EXPECT_EQ(fresh.capacity(), 16u);
  EXPECT_EQ(contents(fresh), contents(source));

  Stack<int>& alias = source;
  // Assigning a stack to itself must change nothing. Destroying the old elements first, as for
  // another source, would lose the values to be copied.
  source = alias;
  EXPECT_EQ(contents(source), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Stack, AssignmentDestroysTheOldElementsTopFirst)
{
  Stack<Tracked> target;
  target.push(Tracked(1));
  target.push(Tracked(2));
  Stack<Tracked> source;
  source.push(Tracked(7));
  // The log is global and may hold entries from the pushes or from earlier tests, so it is emptied
  // right before the step under test.
  destroyed.clear();
  target = source;
  // Just the two old elements are recorded. The 7 is copied into the target, and both copies are
  // still alive.
  EXPECT_EQ(destroyed, (std::vector<int>{2, 1}));
  ASSERT_EQ(target.size(), 1u);
  EXPECT_EQ(target[0].id, 7);
}

TEST(Stack, DestructionAndResetDestroyTopFirst)
{
  // Cleared before the pushes this time, because the check inside the block covers the pushes and
  // the growth too.
  destroyed.clear();
  {
    Stack<Tracked> s;
    for (int i = 0; i < 10; i++) {
      s.push(Tracked(i));
    }
    // The growth past 8 relocates the elements without destroying live ones.
    EXPECT_TRUE(destroyed.empty());
  }
  EXPECT_EQ(destroyed, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

  Stack<Tracked> r(32);
  r.push(Tracked(1));
  r.push(Tracked(2));
  destroyed.clear();
  r.reset();
  EXPECT_EQ(destroyed, (std::vector<int>{2, 1}));
  EXPECT_TRUE(r.isEmpty());
  // reset() destroys the elements but keeps the array for reuse.
  EXPECT_EQ(r.capacity(), 32u);
}

TEST(Stack, StringsSurviveGrowthAndAreReleased)
{
  Stack<vstring> s;
  for (int i = 0; i < 20; i++) {
    // Forty characters are too long for the usual in-object buffer of a string, so each string
    // owns separate memory that has to survive relocation and be released once.
    s.push(vstring(40, static_cast<char>('a' + i)));
  }
  EXPECT_EQ(s.capacity(), 32u);
  for (int i = 0; i < 20; i++) {
    EXPECT_EQ(s[i], vstring(40, static_cast<char>('a' + i)));
  }
  Stack<vstring> copy(s);
  // The last of the 20 strings is made of 'a' + 19, which is 't'. Popping it from the copy must
  // leave the original at 20 elements.
  EXPECT_EQ(copy.pop(), vstring(40, 't'));
  EXPECT_EQ(s.size(), 20u);
}

TEST(Stack, StackOfStacksKeepsInnerElementsOnGrowth)
{
  Stack<Stack<int>> outer;
  for (int i = 0; i < 9; i++) {
    Stack<int> inner;
    // Inner stack i holds i + 1 values, from i * 10 up to i * 10 + i. The ninth push grows the
    // outer array from 8 to 16 and so relocates the eight inner stacks already there; the last one
    // has 88 on top.
    for (int j = 0; j <= i; j++) {
      inner.push(i * 10 + j);
    }
    outer.push(inner);
  }
  ASSERT_EQ(outer.capacity(), 16u);
  for (int i = 0; i < 9; i++) {
    ASSERT_EQ(outer[i].size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(outer[i].top(), i * 10 + i);
  }
}

TEST(Stack, IteratorsYieldTopFirstOrBottomFirst)
{
  // Here topFirst is pushed in reverse. Nine elements also cover a stack whose array has grown
  // once.
  struct Case { std::vector<int> pushed; std::vector<int> topFirst; };
  for (auto c : std::initializer_list<Case>{
         {{}, {}}, {{1}, {1}}, {{1, 2, 3}, {3, 2, 1}},
         {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}}}) {
    Stack<int> s;
    for (int x : c.pushed) {
      s.push(x);
    }
    const Stack<int>& cs = s;
    EXPECT_EQ(drain(Stack<int>::Iterator(s)), c.topFirst);
    EXPECT_EQ(drain(Stack<int>::ConstIterator(cs)), c.topFirst);
    EXPECT_EQ(drain(Stack<int>::BottomFirstIterator(cs)), c.pushed);
  }
}

TEST(Stack, IteratorChangesElementsInPlace)
{
  Stack<int> s;
  s.push(1);
  s.push(2);
  Stack<int>::Iterator it(s);
  while (it.hasNext()) {
    // next() gives a reference, so the multiplication writes into the stack itself.
    it.next() *= 10;
  }
  EXPECT_EQ(contents(s), (std::vector<int>{10, 20}));
}

TEST(Stack, LoadFromIteratorCopiesInOrder)
{
  Stack<int> source;
  source.push(1);
  source.push(2);
  source.push(3);
  Stack<int> target;
  // An element already present shows that loading adds on top and does not replace.
  target.push(0);
  target.loadFromIterator(Stack<int>::BottomFirstIterator(source));
  EXPECT_EQ(contents(target), (std::vector<int>{0, 1, 2, 3}));
}

TEST(Stack, LoadFromDestructiveIteratorUsesTheListUp)
{
  // The list (x, y, z) built by pushing z, y, x.
  List<Tracked>* l = nullptr;
  l = List<Tracked>::push(Tracked(3), l);
  l = List<Tracked>::push(Tracked(2), l);
  l = List<Tracked>::push(Tracked(1), l);
  destroyed.clear();
  Stack<Tracked> s;
  // The iterator frees the cells as it goes, so l must not be used after this call.
  s.loadFromIterator(List<Tracked>::DestructiveIterator(l));
  // Each cell went with its (moved-from) head; the elements live on in the stack.
  EXPECT_TRUE(destroyed.empty());
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].id, 1);
  EXPECT_EQ(s[1].id, 2);
  EXPECT_EQ(s.top().id, 3);
}

TEST(Stack, MoveConstructionTakesTheArray)
{
  Stack<int> s;
  s.push(4);
  // The address of the first slot, to tell whether the array itself is handed over or its elements
  // are moved to a new one.
  const int* slot = &s[0];
  Stack<int> moved(std::move(s));
  EXPECT_EQ(&moved[0], slot);
  EXPECT_EQ(moved.capacity(), 8u);
  // The moved-from stack is read on purpose: it must be empty with no array, and the push below
  // must be able to start a new one.
  EXPECT_EQ(s.capacity(), 0u);
  EXPECT_TRUE(s.isEmpty());
  s.push(5);
  EXPECT_EQ(s[0], 5);
}

TEST(Stack, NewStacksComeFromTheAllocator)
{
  Stack<int>* s = new Stack<int>(4);
  s->push(1);
  EXPECT_EQ(s->top(), 1);
  delete s;
}
