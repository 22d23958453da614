// Lib::SharedSet: one object per content, construction from unordered arrays
// (sorting only when needed), unions and differences that reuse an operand, and
// the printed form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "Lib/Random.hpp"
#include "Lib/SharedSet.hpp"
#include "Lib/Stack.hpp"

using Lib::SharedSet;
using Lib::Stack;

namespace {

typedef SharedSet<unsigned> SS;

// Pushes the elements in the order given. Every caller lists them ascending and without repeats,
// so the expected sets don't rely on create() to sort or drop anything.
const SS* make(std::initializer_list<unsigned> elements)
{
  Stack<unsigned> s;
  for (unsigned e : elements) {
    s.push(e);
  }
  return SS::create(s);
}

// Reads by index, so comparing the result with a literal vector checks the stored order as well as
// the membership.
std::vector<unsigned> contents(const SS* set)
{
  std::vector<unsigned> out;
  for (size_t i = 0; i < set->size(); i++) {
    out.push_back((*set)[i]);
  }
  return out;
}

TEST(SharedSet, EmptyStackGivesTheEmptySet)
{
  Stack<unsigned> empty;
  EXPECT_EQ(SS::create(empty), SS::getEmpty());
  EXPECT_EQ(SS::getEmpty()->size(), 0u);
  EXPECT_EQ(SS::getEmpty()->toString(), "");
  // With a length of 0 the array pointer may be null.
  EXPECT_EQ(SS::getFromArray(nullptr, 0), SS::getEmpty());
}

TEST(SharedSet, EqualContentsAreOneObject)
{
  const SS* a = make({1, 5, 12});
  const SS* b = make({1, 5, 12});
  const SS* c = make({1, 5, 12, 13});
  // These compare pointers, not contents: equal sets must be the very same object, and one extra
  // element must give another.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(contents(c), (std::vector<unsigned>{1, 5, 12, 13}));
}

TEST(SharedSet, ToStringSeparatesByCommaAndSpace)
{
  EXPECT_EQ(make({1, 5, 12})->toString(), "1, 5, 12");
  EXPECT_EQ(make({7})->toString(), "7");
}

TEST(SharedSet, GetFromArraySortsOnlyWhenUnordered)
{
  // Out of order and with a repeat: the two 3s must collapse into one, leaving {1, 3}.
  unsigned unordered[] = {3, 1, 3};
  EXPECT_EQ(SS::getFromArray(unordered, 3), make({1, 3}));

  // Ordered input draws no random number.
  unsigned ordered[] = {1, 1, 2};
  // The first draw after seeding is noted, then the seed is set again. If getFromArray() drew a
  // pivot for sorting, the next std::rand() would no longer match it.
  Lib::Random::setSeed(17);
  int first = std::rand();
  Lib::Random::setSeed(17);
  // The repeated 1 still counts as ordered, so {1, 1, 2} loses its duplicate without a sort.
  const SS* s = SS::getFromArray(ordered, 3);
  EXPECT_EQ(std::rand(), first);
  EXPECT_EQ(s, make({1, 2}));

  unsigned single[] = {7};
  EXPECT_EQ(contents(SS::getFromArray(single, 1)), (std::vector<unsigned>{7}));

  unsigned many[] = {9, 2, 9, 4, 2, 0, 4};
  EXPECT_EQ(contents(SS::getFromArray(many, 7)), (std::vector<unsigned>{0, 2, 4, 9}));
}

TEST(SharedSet, UnionReusesAnOperandWhenItIsTheResult)
{
  const SS* big = make({1, 3, 5, 7});
  const SS* sub = make({3, 7});
  EXPECT_EQ(big->getUnion(sub), big);
  EXPECT_EQ(sub->getUnion(big), big);
  EXPECT_EQ(big->getUnion(big), big);
  EXPECT_EQ(big->getUnion(SS::getEmpty()), big);
  EXPECT_EQ(SS::getEmpty()->getUnion(sub), sub);

  const SS* other = make({2, 8});
  // Neither operand contains the other here, so the union is a third set, which must still be the
  // shared object that make() finds for {2, 3, 7, 8}.
  const SS* both = sub->getUnion(other);
  EXPECT_EQ(contents(both), (std::vector<unsigned>{2, 3, 7, 8}));
  EXPECT_EQ(both, make({2, 3, 7, 8}));
}

TEST(SharedSet, SubtractKeepsElementsMissingFromTheOther)
{
  const SS* s = make({1, 3, 5, 7});
  EXPECT_EQ(s->subtract(s), SS::getEmpty());
  EXPECT_EQ(s->subtract(SS::getEmpty()), s);
  EXPECT_EQ(s->subtract(make({2, 4, 8})), s);
  // 3 and 7 are removed, while 0 and 9 match nothing in s and must be passed over on the way.
  EXPECT_EQ(s->subtract(make({0, 3, 7, 9})), make({1, 5}));
  EXPECT_EQ(s->subtract(make({1, 3, 5, 7, 9})), SS::getEmpty());
}

TEST(SharedSet, ManySetsStayFoundAfterTheSharingStructureGrows)
{
  std::vector<const SS*> sets;
  for (unsigned i = 0; i < 100; i++) {
    sets.push_back(make({1000 + i, 2000 + i}));
  }
  // The lookups start after all 100 insertions, so sets stored early are searched for in the grown
  // structure. An entry lost on the way would come back as a new object with another address.
  for (unsigned i = 0; i < 100; i++) {
    EXPECT_EQ(make({1000 + i, 2000 + i}), sets[i]) << i;
    EXPECT_EQ(contents(sets[i]), (std::vector<unsigned>{1000 + i, 2000 + i}));
  }
}

} // namespace
