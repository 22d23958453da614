// Tests of the backtracking iterator built by getIteratorBacktrackingOnIterable
// over a choice array of the array views, with stand-in states: the order of
// results, empty positions, and the undoing of a choice's effect on a shared
// state when the search moves on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/BacktrackingIterator.hpp"
#include "Lib/DArray.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/List.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/PersistentIterator.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

using namespace Lib;

namespace {

typedef std::pair<int, std::string> Alternative;

List<std::string>* listOf(std::vector<std::string> items)
{
  List<std::string>* res = nullptr;
  for (size_t i = items.size(); i > 0; i--) {
    res = List<std::string>::push(items[i - 1], res);
  }
  return res;
}

// Positions: the left elements 0..n-1 with their lists of alternatives.
class Positions {
public:
  explicit Positions(std::vector<std::vector<std::string>> alternatives)
    : lefts(alternatives.size()), lists(alternatives.size())
  {
    for (size_t i = 0; i < alternatives.size(); i++) {
      lefts[i] = static_cast<int>(i);
      lists[i] = listOf(alternatives[i]);
    }
  }
  ~Positions()
  {
    for (size_t i = 0; i < lists.size(); i++) {
      List<std::string>::destroy(lists[i]);
    }
  }

  typedef MappingArray<PairsPushingArray<ReferencedArrayWrapper<DArray<int>>,
                                         ReferencedArrayWrapper<DArray<List<std::string>*>>>,
                       PushPairIntoRightIterableFn<int, std::string>>
      ChoiceArray;

  ChoiceArray choices()
  {
    return ChoiceArray(PairsPushingArray<ReferencedArrayWrapper<DArray<int>>,
                                         ReferencedArrayWrapper<DArray<List<std::string>*>>>(
                           ReferencedArrayWrapper<DArray<int>>(lefts),
                           ReferencedArrayWrapper<DArray<List<std::string>*>>(lists)),
                       PushPairIntoRightIterableFn<int, std::string>());
  }

  DArray<int> lefts;
  DArray<List<std::string>*> lists;
};

// Successors of state s for alternative (i, r): the alternative r names its
// successors, separated by '|' ("x1|x2"); "-" has none. Each successor is
// appended to the state.
struct SplitFn {
  VirtualIterator<std::string> operator()(const std::string& state, const Alternative& alt)
  {
    Stack<std::string> succ;
    const std::string& r = alt.second;
    if (r != "-") {
      size_t start = 0;
      for (;;) {
        size_t bar = r.find('|', start);
        succ.push(state + r.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) {
          break;
        }
        start = bar + 1;
      }
    }
    return getPersistentIterator(Stack<std::string>::BottomFirstIterator(succ));
  }
};

std::vector<std::string> results(Positions& pos, std::string initial)
{
  VirtualIterator<std::string> it =
      getIteratorBacktrackingOnIterable(initial, pos.choices(), SplitFn());
  std::vector<std::string> res;
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  EXPECT_FALSE(it.hasNext());
  return res;
}

} // namespace

TEST(BacktrackingIterator, ZeroPositionsYieldTheInitialStateOnce)
{
  Positions pos({});
  EXPECT_EQ(results(pos, "s"), (std::vector<std::string>{"s"}));
}

TEST(BacktrackingIterator, EnumeratesDepthFirstWithTheLastPositionFastest)
{
  struct Case { std::vector<std::vector<std::string>> alternatives; std::vector<std::string> expected; };
  for (auto c : std::initializer_list<Case>{
         {{{"x1|x2"}, {"y1|y2"}}, {"sx1y1", "sx1y2", "sx2y1", "sx2y2"}},
         // Alternatives in list order, then each alternative's successors.
         {{{"a|b", "c"}, {"1"}}, {"sa1", "sb1", "sc1"}},
         {{{"a", "-", "b"}, {"1", "2"}}, {"sa1", "sa2", "sb1", "sb2"}},
         {{{"a"}}, {"sa"}},
         // A position without alternatives, or whose alternatives have no
         // successors, leaves nothing.
         {{{"a|b"}, {}}, {}},
         {{{"a|b"}, {"-", "-"}}, {}},
         {{{}, {"a"}}, {}},
         {{{"a", "b"}, {"-"}, {"1"}}, {}}}) {
    Positions pos(c.alternatives);
    EXPECT_EQ(results(pos, "s"), c.expected);
  }
}

TEST(BacktrackingIterator, RepeatedHasNextDoesNotSkip)
{
  Positions pos({{"x1|x2"}, {"y1|y2"}});
  VirtualIterator<std::string> it = getIteratorBacktrackingOnIterable(std::string("s"), pos.choices(), SplitFn());
  std::vector<std::string> res;
  while (it.hasNext()) {
    EXPECT_TRUE(it.hasNext());
    EXPECT_TRUE(it.hasNext());
    res.push_back(it.next());
  }
  EXPECT_EQ(res, (std::vector<std::string>{"sx1y1", "sx1y2", "sx2y1", "sx2y2"}));
  EXPECT_FALSE(it.hasNext());
}

namespace {

// A shared state, like a matcher: choices push bindings onto it while they are
// entered and pop them when the search moves on.
struct Bindings {
  std::vector<std::string> stack;
};

struct BindContext {
  bool enter(Bindings* b)
  {
    b->stack.push_back(binding);
    return true;
  }
  void leave(Bindings* b) { b->stack.pop_back(); }
  std::string binding;
};

struct BindFn {
  VirtualIterator<Bindings*> operator()(Bindings* b, const Alternative& alt)
  {
    if (alt.second == "-") {
      return VirtualIterator<Bindings*>::getEmpty();
    }
    return getVirtualIterator(
        getContextualIterator(SingletonIterator<Bindings*>(b), BindContext{alt.second}));
  }
};

} // namespace

TEST(BacktrackingIterator, MovingOnUndoesTheChoiceOnASharedState)
{
  Positions pos({{"a", "b"}, {"-", "1", "2"}});
  Bindings bindings;
  std::vector<std::string> seen;
  {
    VirtualIterator<Bindings*> it =
        getIteratorBacktrackingOnIterable(&bindings, pos.choices(), BindFn());
    while (it.hasNext()) {
      Bindings* b = it.next();
      EXPECT_EQ(b, &bindings);
      std::string s;
      for (const std::string& x : b->stack) {
        s += x;
      }
      seen.push_back(s);
    }
    EXPECT_TRUE(bindings.stack.empty());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
}

TEST(BacktrackingIterator, DestroyedMidwayReleasesTheEnteredChoices)
{
  Positions pos({{"a"}, {"1", "2"}});
  Bindings bindings;
  {
    VirtualIterator<Bindings*> it =
        getIteratorBacktrackingOnIterable(&bindings, pos.choices(), BindFn());
    ASSERT_TRUE(it.hasNext());
    it.next();
    EXPECT_EQ(bindings.stack, (std::vector<std::string>{"a", "1"}));
  }
  EXPECT_TRUE(bindings.stack.empty());
}
