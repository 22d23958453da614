// LiteralMiniIndex: entries ordered by header (negative before positive of one
// predicate) and weight behind a sentinel, the start of a walk, and the instance
// iterator yielding exactly the entries that the query literal matches.
#include <gtest/gtest.h>

#include <vector>

#include "Kernel/MatchingUtils.hpp"

#include "Indexing/LiteralMiniIndex.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Indexing;
using namespace SubstTest;

namespace {

// Builds mini indexes from clauses and literal arrays and reads them back either by position,
// stopping short of the sentinel, or through the iterator for a query literal. Results are
// compared as ordered lists, so the sequence counts as well as the content.
std::vector<Literal*> order(const LiteralMiniIndex& mi)
{
  std::vector<Literal*> res;
  for (unsigned i = 0; i < mi.size(); i++) {
    res.push_back(mi.entry(i).lit);
  }
  return res;
}

std::vector<Literal*> instances(const LiteralMiniIndex& mi, Literal* q)
{
  std::vector<Literal*> res;
  LiteralMiniIndex::InstanceIterator it(mi, q);
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

} // namespace

TEST(LiteralMiniIndex, OrderAndSentinel)
{
  // mp is made before mq because the expected list puts the entries of mp first.
  pred("mp", 1);
  pred("mq", 1);
  Literal* pa = lit("mp", {t("a")});
  Literal* npx = neg("mp", {X(0)});
  Literal* qb = lit("mq", {t("b")});
  Clause* c = clause({pa, npx, qb});
  LiteralMiniIndex mi(c);
  EXPECT_EQ(order(mi), (std::vector<Literal*>{npx, pa, qb}));
  // Position 3 is one past the last of three entries: size() leaves the sentinel out, yet it can
  // be read.
  EXPECT_EQ(mi.entry(3).header, 0xFFFFFFFFu);
  EXPECT_EQ(mi.entry(3).lit, nullptr);

  // Lighter first within one header.
  Literal* heavy = lit("mp", {t("f", {t("f", {t("a")})})});
  Literal* lits[] = {heavy, pa};
  LiteralMiniIndex mi2(lits, 2);
  EXPECT_EQ(order(mi2), (std::vector<Literal*>{pa, heavy}));

  // With length 0 the array is not used and the sentinel sits at position 0, so a walk ends at
  // once.
  LiteralMiniIndex none(lits, 0);
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.entry(0).header, 0xFFFFFFFFu);
  EXPECT_TRUE(instances(none, pa).empty());
}

TEST(LiteralMiniIndex, InstanceIteratorYieldsMatchingEntries)
{
  TermList a = t("a");
  TermList b = t("b");
  Literal* pa = lit("mp", {a});
  Literal* pfa = lit("mp", {t("f", {a})});
  Literal* npb = neg("mp", {b});
  Literal* qab = lit("mq2", {a, b});
  Literal* eab = eq(a, b);
  Literal* rr = lit("mr", {});
  // pfa comes before pa in the clause, yet the lighter pa is expected first. mq2(X0, X0) finds
  // nothing, as X0 cannot be both a and b; X0 = X1 fits a = b in both argument orders but must
  // yield it once.
  Clause* c = clause({pfa, npb, qab, pa, eab});
  LiteralMiniIndex mi(c);

  struct Case { Literal* query; std::vector<Literal*> expected; };
  for (auto cs : std::initializer_list<Case>{
         {lit("mp", {X(0)}), {pa, pfa}},
         {lit("mp", {a}), {pa}},
         {lit("mp", {t("f", {X(0)})}), {pfa}},
         {neg("mp", {X(1)}), {npb}},
         {lit("mq2", {X(0), X(0)}), {}},
         {eq(b, X(0)), {eab}},
         {eq(X(0), X(1)), {eab}},
         {rr, {}},
       }) {
    auto got = instances(mi, cs.query);
    EXPECT_EQ(got, cs.expected);
    for (Literal* l : got) {
      EXPECT_TRUE(Kernel::MatchingUtils::match(cs.query, l, false));
    }
  }
}
