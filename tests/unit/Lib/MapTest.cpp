// Lib::Map: growth points, the code of a key hashing to 0, find-or-insert
// against set, and lookups that miss.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Map.hpp"
#include "Lib/VString.hpp"

using Lib::Map;

namespace {

// These tests check where the map puts its keys and what its calls return. SelfHash makes an int
// its own hash, so a test can work out the home entry of a key in a 32-entry table and force
// collisions. Tests with other keys use the default hash and look only at sizes, results and out
// parameters. Order is checked through the iterator, which walks the entries by index and not by
// time of insertion.
struct SelfHash {
  static unsigned hash(int x) { return static_cast<unsigned>(x); }
};

// Collects the keys in entry order. The value that next(key) returns is dropped, and K needs a
// default constructor for the out parameter.
template<typename K, typename V, class H>
std::vector<K> keyOrder(const Map<K, V, H>& map)
{
  std::vector<K> out;
  typename Map<K, V, H>::Iterator it(map);
  while (it.hasNext()) {
    K key;
    it.next(key);
    out.push_back(key);
  }
  return out;
}

TEST(Map, GrowsFrom32To64AtThe26thKey)
{
  Map<int, int> map;
  EXPECT_EQ(map.capacity(), 32);
  for (int i = 0; i < 25; i++) {
    map.insert(i, i * 10);
  }
  EXPECT_EQ(map.capacity(), 32);
  map.insert(25, 250);
  EXPECT_EQ(map.capacity(), 64);
  EXPECT_EQ(map.size(), 26);
  for (int i = 0; i < 26; i++) {
    int v = -1;
    EXPECT_TRUE(map.find(i, v));
    EXPECT_EQ(v, i * 10);
  }
}

// Hash 0 is stored as code 1 (in entry 1; code 0 would mark it empty), so the
// key hashing to 1 probes past entries 1 and 2 to entry 3.
TEST(Map, KeyHashingToZeroGetsCodeOne)
{
  Map<int, int, SelfHash> map;
  // Key 2 goes in first so that entry 2 is taken by the time key 1 probes. Keys 0 and 1 share code
  // 1, so find has to compare the keys as well as the codes.
  map.insert(2, 20);
  map.insert(0, 0);
  map.insert(1, 10);
  EXPECT_EQ(keyOrder(map), (std::vector<int>{0, 2, 1}));
  int v = -1;
  EXPECT_TRUE(map.find(0, v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(map.find(1, v));
  EXPECT_EQ(v, 10);
  EXPECT_TRUE(map.find(2, v));
  EXPECT_EQ(v, 20);
}

TEST(Map, InsertKeepsTheFirstValueAndSetReplacesIt)
{
  Map<vstring, vstring> map;
  EXPECT_EQ(map.insert("x", "first"), "first");
  // insert returns the value held in the map, which for a present key is the old one and not the
  // argument.
  EXPECT_EQ(map.insert("x", "second"), "first");
  vstring v;
  EXPECT_TRUE(map.find("x", v));
  EXPECT_EQ(v, "first");
  map.set("x", "third");
  map.set("y", "new");
  EXPECT_TRUE(map.find("x", v));
  EXPECT_EQ(v, "third");
  EXPECT_TRUE(map.find("y", v));
  EXPECT_EQ(v, "new");
  EXPECT_EQ(map.size(), 2);
}

TEST(Map, FindOfMissingKeyLeavesTheOutParameter)
{
  Map<vstring, int> map;
  map.insert("a", 1);
  // A value that the map does not hold, so any write by the failed lookup would show.
  int v = 77;
  EXPECT_FALSE(map.find("b", v));
  EXPECT_EQ(v, 77);
}

TEST(Map, IteratorGivesKeysAndValues)
{
  Map<int, int, SelfHash> map;
  map.insert(31, 3);  // home 31, the last entry
  map.insert(63, 6);  // wraps to entry 0
  Map<int, int, SelfHash>::Iterator it(map);
  ASSERT_TRUE(it.hasNext());
  int key;
  EXPECT_EQ(it.next(key), 6);
  EXPECT_EQ(key, 63);
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(it.next(), 3);
  EXPECT_FALSE(it.hasNext());
}

TEST(Map, StringKeysSurviveGrowth)
{
  Map<vstring, int> map;
  for (int i = 0; i < 300; i++) {
    map.insert(vstring("k") + std::to_string(i).c_str(), i);
  }
  // A table of 256 entries could not hold 300 keys, so the keys have been moved to larger tables
  // several times before the lookups.
  EXPECT_EQ(map.capacity(), 512);
  for (int i = 0; i < 300; i++) {
    int v = -1;
    EXPECT_TRUE(map.find(vstring("k") + std::to_string(i).c_str(), v));
    EXPECT_EQ(v, i);
  }
}

} // namespace
