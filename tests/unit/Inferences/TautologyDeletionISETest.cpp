// Tautology deletion: complementary pairs, reflexive equalities under the
// flag, and the literal order and randomised sort behind the merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Lib/Environment.hpp"

#include "Inferences/TautologyDeletionISE.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::TautologyDeletionISE;
using Lib::env;

// Runs `simplify` on each row: a deleted clause comes back as null, a kept one as the same
// pointer. The second row survives because X0 and X1 are different variables, so its literals are
// not complementary. The third expects a = b and b != a to cancel although their sides are
// swapped. The last two differ only in c against d, with unrelated literals between the pair.
TEST(TautologyDeletionISE, DeletesClausesWithComplementaryLiterals)
{
  TautologyDeletionISE ise(false);
  struct Case {
    Clause* cl;
    bool deleted;
  };
  for (const Case& c : std::vector<Case>{
         {clause({lit("up", true, {X(0)}), lit("up", false, {X(0)})}), true},
         {clause({lit("up", true, {X(0)}), lit("up", false, {X(1)})}), false},
         {clause({eq(true, t("a"), t("b")), eq(false, t("b"), t("a"))}), true},
         {clause({lit("uq", false), lit("up", true, {t("c")}), lit("ur", true), lit("up", false, {t("c")})}), true},
         {clause({lit("uq", false), lit("up", true, {t("c")}), lit("ur", true), lit("up", false, {t("d")})}), false},
       }) {
    // The counter lives in the shared environment and grows across rows and tests, so only the
    // difference made by one call is checked.
    unsigned before = env.statistics->simpleTautologies;
    Clause* res = ise.simplify(c.cl);
    if (c.deleted) {
      EXPECT_EQ(res, nullptr) << c.cl->toString();
      EXPECT_EQ(env.statistics->simpleTautologies, before + 1);
    } else {
      EXPECT_EQ(res, c.cl) << c.cl->toString();
      EXPECT_EQ(env.statistics->simpleTautologies, before);
    }
  }
}

// The same clause goes through both instances, which works because the one without the flag must
// hand it back unchanged.
TEST(TautologyDeletionISE, ReflexiveEqualityOnlyUnderTheFlag)
{
  Clause* cl = clause({eq(true, t("a"), t("a")), lit("uq", true)});
  unsigned before = env.statistics->equationalTautologies;
  TautologyDeletionISE off(false);
  EXPECT_EQ(off.simplify(cl), cl);
  EXPECT_EQ(env.statistics->equationalTautologies, before);
  TautologyDeletionISE on(true);
  EXPECT_EQ(on.simplify(cl), nullptr);
  EXPECT_EQ(env.statistics->equationalTautologies, before + 1);
  // A negative reflexive equality is no tautology.
  Clause* neg = clause({eq(false, X(0), X(0)), lit("uq", true)});
  EXPECT_EQ(on.simplify(neg), neg);
}

// A complementary pair needs both signs, so a clause of one sign can be returned without sorting.
// As sorting draws from `std::rand`, the draw sequence shows whether it ran.
TEST(TautologyDeletionISE, OneSignedClausesAreNotSortedAndDrawNothing)
{
  TautologyDeletionISE ise(true);
  Clause* pos = clause({lit("ua", true), lit("ub", true), lit("uc", true, {X(0)})});
  Clause* neg = clause({lit("ua", false), lit("ub", false), lit("uc", false, {X(0)})});
  std::srand(11);
  int expected = std::rand();
  std::srand(11);
  EXPECT_EQ(ise.simplify(pos), pos);
  EXPECT_EQ(ise.simplify(neg), neg);
  // After reseeding, the next number is still the first of seed 11; one draw inside either
  // `simplify` call would have moved the sequence on.
  EXPECT_EQ(std::rand(), expected);
}

TEST(TautologyDeletionISE, CompareOrdersByPredicateThenArgumentWordsIgnoringSign)
{
  Literal* pa = lit("uo", true, {t("a")});
  // A literal ties with its complement, which is what lets a merge of the two signs meet on them.
  EXPECT_EQ(TautologyDeletionISE::compare(pa, Literal::complementaryLiteral(pa)), 0);
  Literal* p1 = lit("uo1", true);
  Literal* p2 = lit("uo2", false);
  int c12 = TautologyDeletionISE::compare(p1, p2);
  // The expected sign comes from the functor numbers, not from the names.
  EXPECT_EQ(c12, p1->functor() < p2->functor() ? -1 : 1);
  EXPECT_EQ(TautologyDeletionISE::compare(p2, p1), -c12);
  Literal* xa = lit("uo3", true, {X(0), t("a")});
  Literal* xb = lit("uo3", true, {X(0), t("b")});
  int cab = TautologyDeletionISE::compare(xa, xb);
  // The first arguments are both X0, so the second argument decides.
  EXPECT_EQ(cab, xa->nthArgument(1)->content() < xb->nthArgument(1)->content() ? -1 : 1);
}

TEST(TautologyDeletionISE, SortOrdersAndDrawsOncePerPartition)
{
  std::vector<Literal*> lits;
  for (int i = 0; i < 40; i++) {
    lits.push_back(lit("us", true, {t(("k" + std::to_string(i)).c_str())}));
  }
  auto less = [](Literal* a, Literal* b) { return TautologyDeletionISE::compare(a, b) < 0; };

  for (unsigned seed : {1u, 2u, 3u}) {
    std::vector<Literal*> a = lits;
    std::srand(seed);
    for (size_t i = a.size(); i > 1; i--) {
      // With i running from 40 down to 2, the index falls in 0 to i - 1, so each step fixes
      // position i - 1.
      std::swap(a[i - 1], a[static_cast<size_t>(std::rand()) % i]);
    }
    // Repeated entries must sort as well (only tabulation passes them).
    a.push_back(a[3]);
    a.push_back(a[3]);
    a.push_back(a[0]);
    std::vector<Literal*> b = a;
    TautologyDeletionISE::sort(a.data(), static_cast<int>(a.size()));
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end(), less));
    std::vector<Literal*> sortedB = b;
    std::sort(sortedB.begin(), sortedB.end(), less);
    // Full equality can be demanded, not just sortedness: all literals are positive, so entries
    // that tie are the same pointer and their order cannot show.
    EXPECT_EQ(a, sortedB);
  }

  // Two elements: one partition, one draw. Same seed, same result.
  std::srand(5);
  std::rand();
  int afterOne = std::rand();
  std::srand(5);
  Literal* two[2] = {lits[7], lits[2]};
  TautologyDeletionISE::sort(two, 2);
  // `afterOne` is the second number of seed 5, so seeing it here means the sort consumed exactly
  // the first.
  EXPECT_EQ(std::rand(), afterOne);
  EXPECT_LT(TautologyDeletionISE::compare(two[0], two[1]), 0);

  // One element draws nothing.
  std::srand(5);
  int first = std::rand();
  std::srand(5);
  // Length 1 covers only the first slot of `two`, and the next draw must still be the first
  // number.
  TautologyDeletionISE::sort(two, 1);
  EXPECT_EQ(std::rand(), first);
}
