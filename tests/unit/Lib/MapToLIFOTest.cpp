// Tests of the map to last-in-first-out lists: the order of a key's values and
// emptying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/List.hpp"
#include "Lib/MapToLIFO.hpp"

using namespace Lib;

namespace {

// The tests push whole lists of string pointers under int keys and read them back through the key
// iterator, the per-key iterator and the iterator over all values. The helpers turn vectors into
// lists and iterators into vectors, so that expected orders can be written out directly. The
// strings are locals of each test and must outlive the reads, since the map holds only their
// addresses.
typedef MapToLIFO<int, std::string*> Map;

// List push adds at the front, so the items are pushed from last to first to keep their order. The
// index is unsigned and therefore runs from size down to 1, with i - 1 as the position. An empty
// vector gives nullptr, the empty list.
List<std::string*>* listOf(std::vector<std::string*> items)
{
  List<std::string*>* res = nullptr;
  for (size_t i = items.size(); i > 0; i--) {
    res = List<std::string*>::push(items[i - 1], res);
  }
  return res;
}

std::vector<std::string> valuesOf(Map& m, int key)
{
  std::vector<std::string> res;
  auto it = Map::KeyToIterFn(m)(key);
  while (it.hasNext()) {
    res.push_back(*it.next());
  }
  return res;
}

std::vector<int> keysOf(Map& m)
{
  std::vector<int> res;
  Map::KeyIterator it(m);
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

} // namespace

TEST(MapToLIFO, ANewerListComesInFrontOfTheOlderOne)
{
  std::string a("a"), b("b"), c("c");
  Map m;
  m.pushManyToKey(1, listOf({&a, &b}));
  m.pushManyToKey(1, listOf({&c}));
  EXPECT_EQ(valuesOf(m, 1), (std::vector<std::string>{"c", "a", "b"}));
  // An empty list pushed to a present key changes nothing.
  m.pushManyToKey(1, nullptr);
  EXPECT_EQ(valuesOf(m, 1), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_TRUE(valuesOf(m, 9).empty());
}

TEST(MapToLIFO, AnEmptyListAddsTheKeyWithoutValues)
{
  Map m;
  m.pushManyToKey(5, nullptr);
  EXPECT_EQ(keysOf(m), (std::vector<int>{5}));
  EXPECT_TRUE(valuesOf(m, 5).empty());
  // Key 5 is present but has no values, so the iterator over all values must pass over it instead
  // of stopping there with something to offer.
  auto all = m.allValIterator();
  EXPECT_FALSE(all.hasNext());
}

TEST(MapToLIFO, AllValuesComeKeyByKeyInSlotOrder)
{
  std::string a("a"), b("b"), c("c"), d("d");
  Map m;
  m.pushManyToKey(2, listOf({&a}));
  m.pushManyToKey(0, listOf({&b, &c}));
  m.pushManyToKey(2, listOf({&d}));
  // Under the identity hash of a 7-slot map the keys sit in slots 0 and 2.
  EXPECT_EQ(keysOf(m), (std::vector<int>{0, 2}));
  std::vector<std::string> all;
  auto it = m.allValIterator();
  while (it.hasNext()) {
    all.push_back(*it.next());
  }
  // Slot 0 gives b, c. Slot 2 then gives d before a, because d was pushed later.
  EXPECT_EQ(all, (std::vector<std::string>{"b", "c", "d", "a"}));
}

TEST(MapToLIFO, MakeEmptyDropsEveryKeyAndLeavesTheValues)
{
  std::string a("a"), b("b");
  Map m;
  m.pushManyToKey(1, listOf({&a}));
  m.pushManyToKey(3, listOf({&b}));
  m.makeEmpty();
  EXPECT_TRUE(keysOf(m).empty());
  EXPECT_FALSE(m.allValIterator().hasNext());
  EXPECT_EQ(a, "a");
  EXPECT_EQ(b, "b");
  // Key 3 held b before the emptying; reading back only a shows that its old list is gone.
  m.pushManyToKey(3, listOf({&a}));
  EXPECT_EQ(valuesOf(m, 3), (std::vector<std::string>{"a"}));
}
