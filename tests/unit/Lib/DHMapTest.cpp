// DHMap and DHSet: the capacity table, growth before the search (counting
// deleted slots), probing and the collision bits, slot reuse on re-insertion,
// constant-time reset and its wrap-around, slot-order iteration, ownership of
// keys and values across growth, and the refusal to grow past the table.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Exception.hpp"
#include "Lib/VString.hpp"

namespace Lib {

// Reads and sets the internals that the public interface does not show.
struct DHMapTesting {
  template<class M> static int capacity(const M& m) { return m._capacity; }
  template<class M> static int capacityIndex(const M& m) { return m._capacityIndex; }
  template<class M> static int threshold(const M& m) { return m._nextExpansionOccupancy; }
  template<class M> static int deleted(const M& m) { return m._deleted; }
  template<class M> static int timestamp(const M& m) { return m._timestamp; }
  template<class M> static void setTimestamp(M& m, int t) { m._timestamp = t; }
  // The last table size cannot be allocated; only the index is moved there.
  template<class M> static void setCapacityIndex(M& m, int i) { m._capacityIndex = i; }
  template<class M> static unsigned header(const M& m, int slot) { return m._entries[slot]._info; }
  template<class M, class K> static int slotOf(const M& m, const K& key)
  {
    auto e = m.findEntry(key);
    return e ? static_cast<int>(e - m._entries) : -1;
  }
  template<class M> static std::vector<int> collisionSlots(const M& m)
  {
    std::vector<int> res;
    for (int i = 0; i < m._capacity; i++) {
      if (m._entries[i].collision() && m._entries[i].timestamp() == unsigned(m._timestamp)) {
        res.push_back(i);
      }
    }
    return res;
  }
};

} // namespace Lib

using Lib::DHMap;
using Lib::DHMapTesting;
using Lib::DHSet;

namespace {

typedef DHMap<int, int, Lib::IdentityHash, Lib::Hash> IntMap;

// Every key has home slot 0.
struct ZeroHash {
  static unsigned hash(int) { return 0; }
};
// A fixed probe step source.
template<unsigned N>
struct ConstHash {
  static unsigned hash(int) { return N; }
};
// Lib::Hash, counting its calls.
struct CountingHash {
  static int calls;
  static unsigned hash(int k)
  {
    calls++;
    return Lib::Hash::hash(k);
  }
};
int CountingHash::calls = 0;

// A first hash that takes the capacity, recording the capacities it was given.
struct Spread {
  int v;
  bool operator==(const Spread& o) const { return v == o.v; }
  struct Hash1 {
    static std::vector<int> capacities;
    static unsigned hash(const Spread& s, int capacity)
    {
      capacities.push_back(capacity);
      return static_cast<unsigned>(s.v);
    }
  };
};
std::vector<int> Spread::Hash1::capacities;

// Counts live objects, so that leaks and double destructions show.
struct Counted {
  static int live;
  int v;
  Counted(int x = 0) : v(x) { live++; }
  Counted(const Counted& o) : v(o.v) { live++; }
  Counted& operator=(const Counted& o) = default;
  ~Counted() { live--; }
  bool operator==(const Counted& o) const { return v == o.v; }
};
int Counted::live = 0;
struct CountedHash {
  static unsigned hash(const Counted& c) { return static_cast<unsigned>(c.v); }
};

std::vector<int> keysInOrder(const IntMap& m)
{
  std::vector<int> res;
  IntMap::Iterator it(m);
  while (it.hasNext()) {
    res.push_back(it.nextKey());
  }
  return res;
}

bool isPrime(long n)
{
  if (n < 2) {
    return false;
  }
  for (long d = 2; d * d <= n; d++) {
    if (n % d == 0) {
      return false;
    }
  }
  return true;
}

} // namespace

TEST(DHMapTables, LargestPrimesBelowPowersOfTwoWithSeventyPercentThresholds)
{
  EXPECT_EQ(Lib::DHMapTableCapacities[0], 0);
  EXPECT_EQ(Lib::DHMapTableNextExpansions[0], 0);
  const int expected[] = { 7, 13, 31, 61, 127, 251, 509, 1021, 2039, 4093 };
  for (int k = 1; k <= 10; k++) {
    EXPECT_EQ(Lib::DHMapTableCapacities[k], expected[k - 1]) << k;
  }
  for (int k = 1; k <= Lib::DHMapMaxCapacityIndex; k++) {
    long cap = Lib::DHMapTableCapacities[k];
    long bound = 1L << (k + 2);
    EXPECT_LT(cap, bound) << k;
    if (k <= 20) { // trial division stays cheap up to here
      EXPECT_TRUE(isPrime(cap)) << k;
      for (long n = cap + 1; n < bound; n++) {
        EXPECT_FALSE(isPrime(n)) << k;
      }
    }
    EXPECT_EQ(Lib::DHMapTableNextExpansions[k], cap * 7 / 10) << k;
  }
  EXPECT_EQ(Lib::DHMapTableCapacities[29], 2147483647);
  EXPECT_EQ(Lib::DHMapTableNextExpansions[29], 1503238552);
}

TEST(DHMapGrowth, FifthInsertionGrowsSevenSlotsToThirteenFirst)
{
  IntMap m;
  EXPECT_EQ(DHMapTesting::capacity(m), 7);
  EXPECT_EQ(DHMapTesting::capacityIndex(m), 1);
  EXPECT_EQ(DHMapTesting::threshold(m), 4);
  for (int k = 0; k < 4; k++) {
    EXPECT_TRUE(m.insert(k, k * 10));
  }
  EXPECT_EQ(DHMapTesting::capacity(m), 7);
  // The fifth inserting operation grows the map even though its key is present.
  EXPECT_FALSE(m.insert(2, 99));
  EXPECT_EQ(DHMapTesting::capacity(m), 13);
  EXPECT_EQ(DHMapTesting::threshold(m), 9);
  EXPECT_EQ(m.size(), 4);
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(m.get(k), k * 10);
  }
}

TEST(DHMapGrowth, EveryInsertingOperationGrowsWhenFull)
{
  for (int op = 0; op < 3; op++) {
    IntMap m;
    for (int k = 0; k < 4; k++) {
      m.insert(k, k);
    }
    int* p;
    if (op == 0) {
      m.insert(10, 1);
    } else if (op == 1) {
      m.set(0, 5);
    } else {
      m.getValuePtr(3, p);
    }
    EXPECT_EQ(DHMapTesting::capacity(m), 13) << op;
  }
}

TEST(DHMapGrowth, DeletedSlotsCountAndAreDropped)
{
  // 3 live and 1 deleted: the next inserting operation grows, whatever its key.
  for (int key : { 1, 3, 50 }) {
    IntMap m;
    for (int k = 0; k < 4; k++) {
      m.insert(k, k + 100);
    }
    m.remove(3);
    EXPECT_EQ(DHMapTesting::deleted(m), 1);
    m.insert(key, 7);
    EXPECT_EQ(DHMapTesting::capacity(m), 13) << key;
    EXPECT_EQ(DHMapTesting::deleted(m), 0) << key;
    EXPECT_EQ(m.find(3), key == 3) << key;
    if (key == 3) {
      EXPECT_EQ(m.get(3), 7); // added afresh, not the old value
    }
    EXPECT_EQ(m.get(1), 101);
  }

  // Alternating insertions and removals of distinct keys grow a map of size 0 or 1.
  IntMap alt;
  for (int k = 0; k < 4; k++) {
    alt.insert(k, k);
    alt.remove(k);
  }
  EXPECT_EQ(alt.size(), 0);
  EXPECT_EQ(DHMapTesting::capacity(alt), 7);
  alt.insert(4, 4);
  EXPECT_EQ(DHMapTesting::capacity(alt), 13);
  EXPECT_EQ(alt.size(), 1);
  EXPECT_EQ(DHMapTesting::deleted(alt), 0);
}

TEST(DHMapGrowth, KeepsEntriesAndRebuildsCollisionBits)
{
  // In 7 slots 0 and 7 share home 0; in 13 slots they do not.
  IntMap a;
  a.insert(0, 0);
  a.insert(7, 70);
  EXPECT_EQ(DHMapTesting::collisionSlots(a), std::vector<int>{ 0 });
  a.insert(1, 10);
  a.insert(2, 20);
  a.insert(3, 30); // grows first
  EXPECT_EQ(DHMapTesting::capacity(a), 13);
  EXPECT_TRUE(DHMapTesting::collisionSlots(a).empty());
  EXPECT_EQ(DHMapTesting::slotOf(a, 7), 7);

  // 13 has home 6 in 7 slots and meets 0 at home 0 in 13 slots.
  IntMap b;
  for (int k : { 0, 13, 1, 2 }) {
    b.insert(k, k);
  }
  EXPECT_TRUE(DHMapTesting::collisionSlots(b).empty());
  b.insert(4, 4);
  EXPECT_EQ(DHMapTesting::collisionSlots(b), std::vector<int>{ 0 });
  EXPECT_EQ(b.get(13), 13);

  // Many growth steps keep every key with its value.
  IntMap big;
  for (int k = 0; k < 5000; k++) {
    big.insert(k * 7919, -k);
  }
  EXPECT_EQ(DHMapTesting::capacity(big), 8191);
  EXPECT_EQ(big.size(), 5000);
  for (int k = 0; k < 5000; k++) {
    ASSERT_EQ(big.get(k * 7919), -k);
  }
}

TEST(DHMapGrowth, CarriesNothingAcrossReset)
{
  IntMap m;
  for (int k = 0; k < 4; k++) {
    m.insert(k, k);
  }
  m.reset();
  for (int k = 10; k < 15; k++) {
    m.insert(k, k);
  }
  EXPECT_EQ(DHMapTesting::capacity(m), 13);
  EXPECT_EQ(m.size(), 5);
  // Slot order in 13 slots: 13 and 14 have homes 0 and 1.
  EXPECT_EQ(keysInOrder(m), (std::vector<int>{ 13, 14, 10, 11, 12 }));
}

TEST(DHMapGrowth, RefusesPastTheLastCapacityAndStaysUsable)
{
  IntMap m;
  for (int k = 0; k < 4; k++) {
    m.insert(k, k);
  }
  DHMapTesting::setCapacityIndex(m, Lib::DHMapMaxCapacityIndex);
  try {
    m.insert(4, 4);
    FAIL() << "no exception";
  } catch (const Lib::Exception& e) {
    EXPECT_EQ(e.msg(), "Lib::DHMap::expand: MaxCapacityIndex reached.");
  }
  EXPECT_EQ(DHMapTesting::capacity(m), 7);
  EXPECT_EQ(DHMapTesting::capacityIndex(m), Lib::DHMapMaxCapacityIndex);
  EXPECT_EQ(m.size(), 4);
  EXPECT_FALSE(m.find(4));
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(m.get(k), k);
  }
  EXPECT_TRUE(m.remove(0));
  m.reset();
  EXPECT_TRUE(m.insert(4, 4));
  EXPECT_EQ(m.get(4), 4);
}

TEST(DHMapGrowth, FirstHashGetsTheCurrentCapacity)
{
  Spread::Hash1::capacities.clear();
  DHMap<Spread, int, Spread::Hash1, Lib::Hash> m;
  for (int k = 0; k < 4; k++) {
    m.insert(Spread{ k }, k);
  }
  EXPECT_EQ(Spread::Hash1::capacities, std::vector<int>(4, 7));
  Spread::Hash1::capacities.clear();
  m.insert(Spread{ 9 }, 9); // four moved keys placed in 13 slots, then the new one
  EXPECT_EQ(Spread::Hash1::capacities, std::vector<int>(5, 13));
  EXPECT_TRUE(m.find(Spread{ 9 }));
}

TEST(DHMapInsert, LiveKeyInsertSetAndGetValuePtr)
{
  IntMap m;
  EXPECT_TRUE(m.insert(1, 10));
  EXPECT_FALSE(m.insert(1, 11));
  EXPECT_EQ(m.get(1), 10);
  EXPECT_FALSE(m.set(1, 12));
  EXPECT_EQ(m.get(1), 12);
  int* p = nullptr;
  EXPECT_FALSE(m.getValuePtr(1, p));
  EXPECT_EQ(*p, 12);
  *p = 13;
  EXPECT_EQ(m.get(1), 13);
  EXPECT_TRUE(m.getValuePtr(2, p));
  EXPECT_EQ(*p, 0);
  EXPECT_TRUE(m.set(3, 30));
  int v = -1;
  EXPECT_TRUE(m.find(3, v));
  EXPECT_EQ(v, 30);
  v = -1;
  EXPECT_FALSE(m.find(4, v));
  EXPECT_EQ(v, -1);
  EXPECT_EQ(m.findEntry(4), nullptr);
  EXPECT_THROW(m.get(4), Lib::ValueNotFoundException);
  ASSERT_NE(m.findEntry(3), nullptr);
  EXPECT_EQ(m.findEntry(3)->_key, 3);
  EXPECT_EQ(m.size(), 3);
  EXPECT_FALSE(m.isEmpty());
}

TEST(DHMapRemove, RevivedKeyReusesItsSlotWithCollisionBit)
{
  IntMap m;
  m.insert(0, 1);
  m.insert(7, 2); // collides at slot 0
  int slot = DHMapTesting::slotOf(m, 0);
  EXPECT_EQ(slot, 0);
  EXPECT_TRUE(m.remove(0));
  EXPECT_FALSE(m.find(0));
  EXPECT_TRUE(m.find(7)); // the deleted slot does not end the search
  EXPECT_EQ(m.size(), 1);
  EXPECT_EQ(DHMapTesting::deleted(m), 1);
  EXPECT_FALSE(m.remove(0));
  EXPECT_FALSE(m.remove(42));
  EXPECT_EQ(m.size(), 1);
  EXPECT_EQ(DHMapTesting::deleted(m), 1);

  EXPECT_TRUE(m.insert(0, 3));
  EXPECT_EQ(DHMapTesting::slotOf(m, 0), slot);
  EXPECT_EQ(DHMapTesting::deleted(m), 0);
  EXPECT_EQ(m.size(), 2);
  EXPECT_EQ(DHMapTesting::collisionSlots(m), std::vector<int>{ 0 });
  EXPECT_EQ(m.get(0), 3);

  // A removed key comes back through getValuePtr with a fresh value.
  DHMap<int, vstring> s;
  s.insert(5, "five");
  s.remove(5);
  vstring* p;
  EXPECT_TRUE(s.getValuePtr(5, p));
  EXPECT_EQ(*p, "");
}

TEST(DHMapProbing, HomeSlotsAndSteps)
{
  IntMap m;
  m.insert(-1, 0);
  EXPECT_EQ(DHMapTesting::slotOf(m, -1), 3); // 4294967295 mod 7
  for (int k = 0; k < 4; k++) {
    m.insert(100 + k, 0);
  }
  EXPECT_EQ(DHMapTesting::capacity(m), 13);
  EXPECT_EQ(DHMapTesting::slotOf(m, -1), 8); // 4294967295 mod 13

  // A second hash that is a multiple of the capacity gives step 1.
  DHMap<int, int, ZeroHash, ConstHash<14>> step1;
  for (int k = 0; k < 3; k++) {
    step1.insert(k, k);
    EXPECT_EQ(DHMapTesting::slotOf(step1, k), k);
  }
  DHMap<int, int, ZeroHash, ConstHash<10>> step3;
  for (int k = 0; k < 4; k++) {
    step3.insert(k, k);
  }
  EXPECT_EQ(DHMapTesting::slotOf(step3, 1), 3);
  EXPECT_EQ(DHMapTesting::slotOf(step3, 2), 6);
  EXPECT_EQ(DHMapTesting::slotOf(step3, 3), 2); // (6 + 3) mod 7

  // Lib::Hash as both functors: the step is the home slot's index.
  DHMap<vstring, int, Lib::Hash, Lib::Hash> strings;
  vstring a, b;
  for (int i = 0; i < 100 && b.empty(); i++) {
    vstring s = vstring("k") + char('a' + i % 26) + char('a' + i / 26);
    unsigned home = Lib::Hash::hash(s) % 7;
    if (home == 2 && a.empty()) {
      a = s;
    } else if (home == 2) {
      b = s;
    }
  }
  ASSERT_FALSE(b.empty());
  strings.insert(a, 1);
  strings.insert(b, 2);
  EXPECT_EQ(DHMapTesting::slotOf(strings, a), 2);
  EXPECT_EQ(DHMapTesting::slotOf(strings, b), 4);
}

TEST(DHMapProbing, SecondHashOnlyPastACollidedHomeSlot)
{
  typedef DHMap<int, int, Lib::IdentityHash, CountingHash> Map;
  Map m;
  m.insert(1, 1);
  CountingHash::calls = 0;
  EXPECT_FALSE(m.find(2)); // stale home
  EXPECT_FALSE(m.find(8)); // home holds 1 without collision bit
  EXPECT_TRUE(m.find(1));
  EXPECT_EQ(CountingHash::calls, 0);
  m.insert(8, 8); // collides at slot 1: one second hash
  EXPECT_EQ(CountingHash::calls, 1);
  CountingHash::calls = 0;
  EXPECT_TRUE(m.find(8));
  EXPECT_FALSE(m.find(15)); // probes until a stale slot
  EXPECT_EQ(CountingHash::calls, 2);
}

TEST(DHMapReset, ConstantTimeAndEmpty)
{
  IntMap m;
  for (int k = 0; k < 3; k++) {
    m.insert(k, k);
  }
  unsigned header = DHMapTesting::header(m, 1);
  m.reset();
  // No slot was touched: the generation moved on.
  EXPECT_EQ(DHMapTesting::header(m, 1), header);
  EXPECT_EQ(DHMapTesting::timestamp(m), 2);
  EXPECT_EQ(m.size(), 0);
  EXPECT_TRUE(m.isEmpty());
  EXPECT_EQ(DHMapTesting::capacity(m), 7);
  for (int k = 0; k < 3; k++) {
    EXPECT_FALSE(m.find(k));
  }
  EXPECT_TRUE(keysInOrder(m).empty());
  EXPECT_FALSE(m.domain().hasNext());
  EXPECT_TRUE(m.insert(1, 5));
  EXPECT_EQ(m.get(1), 5);
}

TEST(DHMapReset, WrapsAroundTheThirtyBitGeneration)
{
  IntMap m;
  DHMapTesting::setTimestamp(m, (1 << 30) - 1);
  m.insert(0, 0);
  m.insert(7, 7);
  m.remove(7);
  m.reset();
  EXPECT_EQ(DHMapTesting::timestamp(m), 1);
  for (int slot = 0; slot < 7; slot++) {
    EXPECT_EQ(DHMapTesting::header(m, slot) >> 2, 0u) << slot;
  }
  EXPECT_FALSE(m.find(0));
  EXPECT_FALSE(m.find(7));
  // Works as a fresh array of the same capacity.
  m.insert(7, 1);
  EXPECT_EQ(DHMapTesting::slotOf(m, 7), 0);
  EXPECT_EQ(m.size(), 1);
}

TEST(DHMapIteration, SlotOrderNotInsertionOrder)
{
  IntMap m;
  for (int k : { 5, 3, 1 }) {
    m.insert(k, k * 10);
  }
  EXPECT_EQ(keysInOrder(m), (std::vector<int>{ 1, 3, 5 }));

  std::vector<int> values;
  IntMap::Iterator it(m);
  while (it.hasNext()) {
    int key;
    int value = it.next(key);
    EXPECT_EQ(value, key * 10);
    values.push_back(value);
  }
  EXPECT_EQ(values, (std::vector<int>{ 10, 30, 50 }));

  std::vector<int> domain, range;
  std::vector<std::pair<int, int>> items;
  auto d = m.domain();
  while (d.hasNext()) {
    domain.push_back(d.next());
  }
  auto r = m.range();
  while (r.hasNext()) {
    EXPECT_TRUE(r.hasNext()); // repeated hasNext consumes nothing
    range.push_back(r.next());
  }
  auto i = m.items();
  while (i.hasNext()) {
    items.push_back(i.next());
  }
  EXPECT_EQ(domain, (std::vector<int>{ 1, 3, 5 }));
  EXPECT_EQ(range, (std::vector<int>{ 10, 30, 50 }));
  EXPECT_EQ(items, (std::vector<std::pair<int, int>>{ { 1, 10 }, { 3, 30 }, { 5, 50 } }));

  // Deleted slots are skipped.
  m.remove(3);
  EXPECT_EQ(keysInOrder(m), (std::vector<int>{ 1, 5 }));

  // The same colliding keys in the other order land in other slots.
  IntMap x, y;
  x.insert(0, 0);
  x.insert(7, 0);
  y.insert(7, 0);
  y.insert(0, 0);
  EXPECT_EQ(keysInOrder(x).front(), 0);
  EXPECT_EQ(keysInOrder(y).front(), 7);
}

TEST(DHMapCopy, CopiesLiveEntriesIndependently)
{
  DHMap<vstring, vstring> m;
  for (int k = 0; k < 20; k++) {
    m.insert(Lib::Hash::hash(k) % 2 ? vstring(1, char('a' + k)) : vstring(2, char('a' + k)),
             vstring(3, char('A' + k)));
  }
  m.insert("gone", "x");
  m.remove("gone");
  DHMap<vstring, vstring> copy(m);
  EXPECT_EQ(copy.size(), m.size());
  EXPECT_FALSE(copy.find("gone"));
  DHMap<vstring, vstring>::Iterator it(m);
  while (it.hasNext()) {
    vstring key;
    vstring value = it.next(key);
    EXPECT_EQ(copy.get(key), value);
  }
  copy.set("a", "changed");
  EXPECT_EQ(m.get("a"), "AAA");
  m.reset();
  EXPECT_EQ(copy.size(), 20);
  EXPECT_EQ(copy.get("a"), "changed");
}

TEST(DHMapOwnership, EverySlotObjectDestroyedOnceAcrossGrowth)
{
  {
    DHMap<Counted, Counted, CountedHash, CountedHash> m;
    for (int k = 0; k < 100; k++) {
      m.insert(Counted(k), Counted(-k));
    }
    m.remove(Counted(5));
    m.reset();
    m.insert(Counted(1), Counted(1));
    int slots = DHMapTesting::capacity(m);
    EXPECT_EQ(Counted::live, 2 * slots);
    DHMap<Counted, Counted, CountedHash, CountedHash> copy(m);
    EXPECT_EQ(Counted::live, 2 * slots + 2 * DHMapTesting::capacity(copy));
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(DHSet, ForwardsToItsMap)
{
  DHSet<unsigned> s;
  EXPECT_TRUE(s.insert(5));
  EXPECT_FALSE(s.insert(5));
  EXPECT_TRUE(s.insert(2));
  EXPECT_TRUE(s.find(5));
  EXPECT_FALSE(s.find(6));
  EXPECT_EQ(s.size(), 2);
  std::vector<unsigned> elems;
  auto it = s.iterator();
  while (it.hasNext()) {
    elems.push_back(it.next());
  }
  EXPECT_EQ(elems, (std::vector<unsigned>{ 2, 5 }));
  EXPECT_TRUE(s.remove(5));
  EXPECT_FALSE(s.remove(5));
  EXPECT_EQ(s.size(), 1);
  s.reset();
  EXPECT_EQ(s.size(), 0);
  EXPECT_FALSE(s.find(2));
  EXPECT_FALSE(s.iterator().hasNext());

  DHSet<vstring> strings;
  for (int k = 0; k < 10; k++) {
    strings.insert(vstring(k + 1, 'z'));
  }
  EXPECT_EQ(strings.size(), 10);
  EXPECT_TRUE(strings.find("zzz"));
}
