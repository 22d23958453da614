// Tests of the plain iterator adaptors: when they call their inner iterators and
// function objects, and in which order they yield.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Lib/Iterators.hpp"
#include "Lib/List.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

using namespace Lib;

namespace {

// A plain iterator over a vector that counts how many elements were taken.
template<typename T>
class CountingIterator {
public:
  // Declares the element type that drain looks up through ElementTypeInfo.
  DECL_ELEMENT_TYPE(T);
  // Keeps only the two pointers, so the vector and the counter must outlive the iterator and its
  // copies.
  CountingIterator(const std::vector<T>* items, int* taken) : _items(items), _pos(0), _taken(taken) {}
  bool hasNext() const { return _pos < _items->size(); }
  T next()
  {
    (*_taken)++;
    // There is no bounds check: hasNext must hold before the call.
    return (*_items)[_pos++];
  }

private:
  const std::vector<T>* _items;
  size_t _pos;
  // Adaptors take the iterator by value. Through the pointer each copy adds to the same counter in
  // the test, while the position belongs to the copy.
  int* _taken;
};

// Takes the iterator by value, so a caller that passes a copy can only see effects on state the
// copies share, such as counters or an underlying list.
template<class It>
std::vector<typename ElementTypeInfo<It>::Type> drain(It it)
{
  std::vector<typename ElementTypeInfo<It>::Type> res;
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

// The list has the order of the arguments. The caller owns it and has to destroy it.
List<int>* makeList(std::initializer_list<int> items)
{
  Lib::ListBuilder<int> res;
  for (int i : items) {
    res.push(i);
  }
  return res.list();
}

std::vector<int> listItems(const List<int>* l)
{
  std::vector<int> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

// Accepts even numbers. The count is kept behind a pointer because the adaptor works on its own
// copy of the predicate.
struct CountingPredicate {
  explicit CountingPredicate(int* calls) : calls(calls) {}
  bool operator()(int x)
  {
    (*calls)++;
    return x % 2 == 0;
  }
  int* calls;
};

struct RejectAll {
  explicit RejectAll(int* calls) : calls(calls) {}
  bool operator()(int)
  {
    (*calls)++;
    return false;
  }
  int* calls;
};

} // namespace

// The first hasNext takes &p and holds it, so repeated calls and the next that follows take
// nothing more. The second search passes a null to reach &q, making 3 taken, and the last one uses
// up the final null, making 4.
TEST(FilteredIterator, NonzeroSearchesOnlyUpToTheFirstHit)
{
  int p = 1, q = 2;
  std::vector<int*> items = {&p, nullptr, &q, nullptr};
  int taken = 0;
  FilteredIterator<CountingIterator<int*>, NonzeroFn> it(CountingIterator<int*>(&items, &taken),
                                                        NonzeroFn());
  EXPECT_TRUE(it.hasNext());
  EXPECT_TRUE(it.hasNext());
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(it.next(), &p);
  EXPECT_EQ(taken, 1);
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(it.next(), &q);
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(taken, 4);
}

TEST(FilteredIterator, RejectingEverythingRunsThePredicateOncePerElement)
{
  std::vector<int> items = {1, 2, 3};
  int taken = 0;
  int calls = 0;
  auto it = getFilteredIterator(CountingIterator<int>(&items, &taken), RejectAll(&calls));
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(taken, 3);
}

// next has to do the search itself: the first call passes 1 and 3 to reach 4, the second passes 5
// to reach 6.
TEST(FilteredIterator, NextWithoutHasNextYieldsTheFirstAcceptedElement)
{
  std::vector<int> items = {1, 3, 4, 5, 6};
  int taken = 0;
  int calls = 0;
  auto it = getFilteredIterator(CountingIterator<int>(&items, &taken), CountingPredicate(&calls));
  EXPECT_EQ(it.next(), 4);
  EXPECT_EQ(it.next(), 6);
  EXPECT_FALSE(it.hasNext());
}

TEST(FilteredDelIterator, RemovesRejectedElementsFromTheList)
{
  List<int>* lst = makeList({1, 2, 3, 4});
  int calls = 0;
  // The first element, 1, is rejected, so the head of the list changes. DelIterator must therefore
  // update the variable lst itself, or lst would still point to the removed node.
  auto it = getFilteredDelIterator(List<int>::DelIterator(lst), CountingPredicate(&calls));
  EXPECT_EQ(drain(it), (std::vector<int>{2, 4}));
  // Four elements, four calls: an element is judged once, whether it is kept or removed.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(listItems(lst), (std::vector<int>{2, 4}));
  List<int>::destroy(lst);
}

namespace {
struct CountingSquare {
  // Function objects for the mapping and composition tests name their result type this way; the
  // two predicates above do without it.
  typedef int _ReturnType;
  explicit CountingSquare(int* calls) : calls(calls) {}
  int operator()(int x)
  {
    (*calls)++;
    return x * x;
  }
  int* calls;
};
} // namespace

// A mapped value is computed when it is taken, not when it is announced. A function with a cost or
// a side effect thus runs once for each element taken, however often hasNext is called.
TEST(MappingIterator, RunsTheFunctionOncePerNextAndNeverInHasNext)
{
  std::vector<int> items = {1, 2, 3};
  int taken = 0;
  int calls = 0;
  auto it = getMappingIterator(CountingIterator<int>(&items, &taken), CountingSquare(&calls));
  EXPECT_TRUE(it.hasNext());
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(it.next(), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(it.next(), 4);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(calls, 2);
}

namespace {
// Maps a number to a handle over a given inner vector; counts the calls.
struct VectorToIterFn {
  typedef VirtualIterator<int> _ReturnType;
  VectorToIterFn(const std::vector<std::vector<int>>* inners, int* calls)
    : inners(inners), calls(calls) {}
  // Calls are counted when the outer iterator hands over an inner one, which shows how far the
  // flattening has read ahead. The index must be within inners.
  VirtualIterator<int> operator()(int index)
  {
    (*calls)++;
    const std::vector<int>& v = (*inners)[index];
    return getVirtualIterator(RangeIteratorOver(&v));
  }
  // Walks one inner vector with a position of its own. It points into the vector of vectors, which
  // must stay unchanged while the handle is in use.
  struct RangeIteratorOver {
    DECL_ELEMENT_TYPE(int);
    explicit RangeIteratorOver(const std::vector<int>* v) : v(v), pos(0) {}
    bool hasNext() const { return pos < v->size(); }
    int next() { return (*v)[pos++]; }
    const std::vector<int>* v;
    size_t pos;
  };
  const std::vector<std::vector<int>>* inners;
  int* calls;
};
} // namespace

TEST(FlatteningIterator, SkipsEmptyInnersAndTakesTheFirstAtConstruction)
{
  std::vector<std::vector<int>> inners = {{}, {1, 2}, {}, {3}};
  int calls = 0;
  auto it = getFlattenedIterator(
      getMappingIterator(RangeIterator<int>(0, 4), VectorToIterFn(&inners, &calls)));
  // Construction has already asked for inner 0, which is empty.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(it.hasNext());
  // hasNext drops the empty inner 0 and stops at inner 1, which has elements; inners 2 and 3 are
  // not asked for yet.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(it.next(), 1);
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(it.next(), 2);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(it.hasNext());
  // With 1 and 2 taken, one hasNext passes the empty inner 2 and reaches inner 3, so two calls are
  // added at once.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(it.next(), 3);
  EXPECT_FALSE(it.hasNext());
}

TEST(FlatteningIterator, EmptyOuterCallsNothing)
{
  std::vector<std::vector<int>> inners;
  int calls = 0;
  // The constructor must ask the outer iterator whether it has anything before taking the first
  // inner; a call here would index an empty vector.
  auto it = getFlattenedIterator(
      getMappingIterator(RangeIterator<int>(0, 0), VectorToIterFn(&inners, &calls)));
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(calls, 0);
}

namespace {
// A core over one number that counts its deletions.
class OneNumberCore : public IteratorCore<int> {
public:
  OneNumberCore(int val, int* deleted) : _val(val), _done(false), _deleted(deleted) {}
  // Runs when the handle that holds the core lets it go, so the counter tells the moment of
  // release.
  ~OneNumberCore() { (*_deleted)++; }
  bool hasNext() override { return !_done; }
  int next() override
  {
    _done = true;
    return _val;
  }

private:
  int _val;
  bool _done;
  int* _deleted;
};

struct OneNumberFn {
  typedef VirtualIterator<int> _ReturnType;
  explicit OneNumberFn(int* deleted) : deleted(deleted) {}
  // The core is created with new and handed to the handle, which deletes it; nothing else in the
  // tests does.
  VirtualIterator<int> operator()(int x) { return VirtualIterator<int>(new OneNumberCore(x, deleted)); }
  int* deleted;
};
} // namespace

// Two cores are made, for 0 and 1. The first is deleted in the hasNext that moves on to the
// second, not when its only number is taken. The second has no successor, so it stays until the
// flattening iterator goes out of scope, which brings the count from 1 to 2.
TEST(FlatteningIterator, ReleasesAnInnerCoreWhenItMovesOnAndKeepsTheLast)
{
  int deleted = 0;
  {
    auto it = getFlattenedIterator(getMappingIterator(RangeIterator<int>(0, 2), OneNumberFn(&deleted)));
    ASSERT_TRUE(it.hasNext());
    EXPECT_EQ(it.next(), 0);
    EXPECT_EQ(deleted, 0);
    ASSERT_TRUE(it.hasNext());
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(it.next(), 1);
    EXPECT_FALSE(it.hasNext());
    EXPECT_EQ(deleted, 1);
  }
  EXPECT_EQ(deleted, 2);
}

TEST(CatIterator, YieldsTheFirstThenTheSecond)
{
  // The rows cover both parts filled, either one empty, and both empty. An empty first part must
  // not end the whole iteration.
  struct Case { std::vector<int> first, second, expected; };
  for (auto c : std::initializer_list<Case>{
         {{1, 2}, {3}, {1, 2, 3}}, {{}, {3, 4}, {3, 4}}, {{5}, {}, {5}}, {{}, {}, {}}}) {
    int t1 = 0, t2 = 0;
    auto it = getConcatenatedIterator(CountingIterator<int>(&c.first, &t1),
                                      CountingIterator<int>(&c.second, &t2));
    EXPECT_EQ(drain(it), c.expected);
  }
}

namespace {
// Records enter and leave calls as "+x" and "-x"; refuses the element "b".
struct RecordingContext {
  explicit RecordingContext(std::vector<std::string>* log) : log(log) {}
  // A refused element is still logged on entry, so the log shows the attempt; no leave may follow
  // it.
  bool enter(const std::string& s)
  {
    log->push_back("+" + s);
    return s != "b";
  }
  void leave(const std::string& s) { log->push_back("-" + s); }
  std::vector<std::string>* log;
};
} // namespace

// The second hasNext must not enter "a" again. The one after next leaves "a", tries "b", is
// refused, and enters "c" in the same call. There is no "-b", because a context that refused entry
// was not entered.
TEST(ContextualIterator, BracketsEachYieldedElementAndSkipsRefusedOnes)
{
  std::vector<std::string> items = {"a", "b", "c"};
  std::vector<std::string> log;
  int taken = 0;
  {
    auto it = getContextualIterator(CountingIterator<std::string>(&items, &taken),
                                    RecordingContext(&log));
    ASSERT_TRUE(it.hasNext());
    EXPECT_TRUE(it.hasNext());
    log.push_back(it.next());
    ASSERT_TRUE(it.hasNext());
    log.push_back(it.next());
    EXPECT_FALSE(it.hasNext());
    EXPECT_FALSE(it.hasNext());
    // Logged while the iterator still lives, so a second leave of "c" by the destructor would
    // appear after this mark.
    log.push_back("end");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"+a", "a", "-a", "+b", "+c", "c", "-c", "end"}));
}

TEST(ContextualIterator, DestructionLeavesOnlyAnEnteredContext)
{
  std::vector<std::string> items = {"a", "c"};
  // With steps 1 the element was entered but not taken, and the destructor must leave it all the
  // same. With steps 0 nothing was entered, so the log stays empty.
  struct Case { int steps; std::vector<std::string> expected; };
  // steps: 0 fresh, 1 offered (hasNext), 2 taken (hasNext, next), 3 exhausted
  for (auto c : std::initializer_list<Case>{
         {0, {}}, {1, {"+a", "-a"}}, {2, {"+a", "-a"}}}) {
    std::vector<std::string> log;
    int taken = 0;
    {
      auto it = getContextualIterator(CountingIterator<std::string>(&items, &taken),
                                      RecordingContext(&log));
      if (c.steps >= 1) {
        it.hasNext();
      }
      if (c.steps >= 2) {
        it.next();
      }
    }
    EXPECT_EQ(log, c.expected) << c.steps;
  }
  std::vector<std::string> log;
  int taken = 0;
  {
    auto it = getContextualIterator(CountingIterator<std::string>(&items, &taken),
                                    RecordingContext(&log));
    // The iterator is moved into drain, and the moved-from object must add no leave of its own
    // when it is destroyed.
    drain(std::move(it));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"+a", "-a", "+c", "-c"}));
}

TEST(ContextualIterator, WrappedIntoACoreLeavesWhenTheLastHandleGoes)
{
  std::vector<std::string> items = {"a", "c"};
  std::vector<std::string> log;
  int taken = 0;
  {
    // Wrapping alone enters nothing. Destroying vit destroys the core and with it the contextual
    // iterator, which then leaves "a"; "c" is not touched.
    VirtualIterator<std::string> vit = getVirtualIterator(getContextualIterator(
        CountingIterator<std::string>(&items, &taken), RecordingContext(&log)));
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(vit.hasNext());
    EXPECT_EQ(vit.next(), "a");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"+a", "-a"}));
}

// The left value is repeated in front of each right element, so it must be copied into the pair
// and not given away at the first one.
TEST(PushPairIntoRightIterator, PairsTheLeftWithEachElement)
{
  std::vector<int> items = {7, 8};
  int taken = 0;
  auto it = pushPairIntoRightIterator(std::string("L"), CountingIterator<int>(&items, &taken));
  auto res = drain(it);
  ASSERT_EQ(res.size(), 2u);
  EXPECT_EQ(res[0], std::make_pair(std::string("L"), 7));
  EXPECT_EQ(res[1], std::make_pair(std::string("L"), 8));
}

namespace {
struct AddOne {
  typedef int _ReturnType;
  int operator()(int x) { return x + 1; }
};
struct Twice {
  typedef int _ReturnType;
  int operator()(int x) { return 2 * x; }
};
} // namespace

TEST(FunctionObjects, CompositionAppliesTheSecondFirst)
{
  // The braces matter: with parentheses, C++ would read this line as the declaration of a function
  // f. The result is 2 * 5 + 1 = 11, and with the parts swapped below, (5 + 1) * 2 = 12.
  CompositionFn<AddOne, Twice> f{AddOne(), Twice()};
  EXPECT_EQ(f(5), 11);
  CompositionFn<Twice, AddOne> g{Twice(), AddOne()};
  EXPECT_EQ(g(5), 12);
}

TEST(FunctionObjects, NonequalSecondOfPairAndNonzero)
{
  NonequalFn<int> ne(3);
  EXPECT_TRUE(ne(2));
  EXPECT_FALSE(ne(3));
  SecondOfPairFn<std::pair<int, char>> second;
  EXPECT_EQ(second(std::make_pair(1, 'x')), 'x');
  NonzeroFn nz;
  // The pointer is tested, not what it points to, so the address of a zero counts as nonzero.
  int x = 0;
  EXPECT_TRUE(nz(&x));
  // The cast gives the argument a pointer type; the plain 0 below is an int and tests the number
  // case.
  EXPECT_FALSE(nz(static_cast<int*>(nullptr)));
  EXPECT_FALSE(nz(0));
  EXPECT_TRUE(nz(-4));
}
