// Lib::DHMultiset: multiplicities in the slot header, growth before every
// insertion (also of a present element), double-hashing placement seen through
// the slot order, and the refusal to grow past the last table capacity.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Lib/DHMultiset.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Hash.hpp"

namespace Lib {
struct DHMultisetTesting {
  template<class M>
  static int& capacityIndex(M& m) { return m._capacityIndex; }
};
} // namespace Lib

using Lib::DHMultiset;
using Lib::DHMultisetTesting;

namespace {

struct SelfHash {
  static unsigned hash(unsigned x) { return x; }
};

template<class M>
std::vector<unsigned> slotOrder(const M& m)
{
  std::vector<unsigned> out;
  typename M::Iterator it(m);
  while (it.hasNext()) {
    out.push_back(it.next());
  }
  return out;
}

TEST(DHMultiset, CountsOccurrences)
{
  DHMultiset<unsigned> m;
  for (int i = 0; i < 3; i++) {
    m.insert(42, 1);
  }
  EXPECT_EQ(m.multiplicity(42), 3u);
  EXPECT_EQ(m.size(), 1);
  EXPECT_EQ(m.occurrences(), 3);

  DHMultiset<unsigned> five;
  five.insert(9, 5);
  EXPECT_EQ(five.multiplicity(9), 5u);
  EXPECT_EQ(five.size(), 1);
  EXPECT_EQ(five.occurrences(), 5);
}

TEST(DHMultiset, AbsentElementsHaveMultiplicityZero)
{
  DHMultiset<unsigned, SelfHash, SelfHash> m;
  m.insert(3, 1);
  EXPECT_FALSE(m.find(10));  // same home slot 3 as the element 3
  EXPECT_EQ(m.multiplicity(10), 0u);
  EXPECT_FALSE(m.find(4));
  EXPECT_TRUE(m.find(3));
}

// 3 and 10 share home slot 3 of 7; 10 steps by 10 mod 7 = 3 to slot 6.
TEST(DHMultiset, SecondElementOfAHomeIsPlacedByItsStep)
{
  DHMultiset<unsigned, SelfHash, SelfHash> m;
  m.insert(10, 2);
  m.insert(3, 1);   // home 3 is taken by 10: goes to slot 6
  m.insert(17, 4);  // home 3, step 3: slot 6 taken, then slot 2
  EXPECT_EQ(slotOrder(m), (std::vector<unsigned>{17, 10, 3}));
  EXPECT_EQ(m.multiplicity(10), 2u);
  EXPECT_EQ(m.multiplicity(3), 1u);
  EXPECT_EQ(m.multiplicity(17), 4u);
  m.insert(17, 1);
  EXPECT_EQ(m.multiplicity(17), 5u);
  EXPECT_EQ(m.size(), 3);
}

TEST(DHMultiset, GrowsFrom7To13BeforeTheFifthInsertion)
{
  DHMultiset<unsigned> m;
  EXPECT_EQ(m.capacity(), 7);
  for (unsigned x = 1; x <= 4; x++) {
    m.insert(x, static_cast<int>(x));
  }
  EXPECT_EQ(m.capacity(), 7);
  m.insert(2, 1);  // present already, still grows first
  EXPECT_EQ(m.capacity(), 13);
  EXPECT_EQ(m.size(), 4);
  EXPECT_EQ(m.occurrences(), 1 + 3 + 3 + 4);
  for (unsigned x = 1; x <= 4; x++) {
    EXPECT_EQ(m.multiplicity(x), x == 2 ? 3u : x) << x;
  }
}

TEST(DHMultiset, IterationVisitsEachDistinctElementOnce)
{
  DHMultiset<std::pair<unsigned, unsigned>> m;
  for (unsigned i = 0; i < 50; i++) {
    m.insert(std::make_pair(i % 20, i % 3), 1);
  }
  std::vector<std::pair<unsigned, unsigned>> seen;
  DHMultiset<std::pair<unsigned, unsigned>>::Iterator it(m);
  while (it.hasNext()) {
    seen.push_back(it.next());
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(m.size()));
  unsigned total = 0;
  for (size_t i = 0; i < seen.size(); i++) {
    for (size_t j = i + 1; j < seen.size(); j++) {
      EXPECT_NE(seen[i], seen[j]);
    }
    total += m.multiplicity(seen[i]);
  }
  EXPECT_EQ(total, 50u);
  EXPECT_EQ(m.occurrences(), 50);
}

TEST(DHMultiset, RefusesToGrowPastTheLastCapacity)
{
  DHMultiset<unsigned> m;
  m.insert(5, 2);
  int saved = DHMultisetTesting::capacityIndex(m);
  DHMultisetTesting::capacityIndex(m) = 29;
  try {
    m.expand();
    FAIL() << "expand did not throw";
  } catch (const Lib::Exception& e) {
    EXPECT_EQ(e.msg(), "Lib::DHMultiset::expand: MaxCapacityIndex reached.");
  }
  DHMultisetTesting::capacityIndex(m) = saved;
  EXPECT_EQ(m.capacity(), 7);
  EXPECT_EQ(m.multiplicity(5), 2u);
}

} // namespace
