// StringFormulaIndex: entries found through the text of their formula, most
// recent first; repeated entries, removal of one entry and of the last entry
// of a text, removal of an absent entry, and deletion through the interface.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Indexing/FormulaIndex.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace Indexing;
using namespace TestBuilders;
using Kernel::FormulaUnit;

namespace {

typedef std::vector<std::pair<FormulaUnit*, Formula*>> Entries;

Entries equivalent(FormulaIndex& idx, Formula* f)
{
  Entries res;
  auto it = idx.getEquivalent(f);
  while (it.hasNext()) {
    FormulaQueryResult r = it.next();
    EXPECT_TRUE(r.substitution->isIdentityOnQueryWhenResultBound());
    res.emplace_back(r.unit, r.formula);
  }
  return res;
}

} // namespace

TEST(StringFormulaIndex, EntriesByTheirText)
{
  FormulaIndex* idx = new StringFormulaIndex();
  Formula* f1 = And({prop("fi_p"), pa("fi_q", {X(0)})});
  Formula* f2 = And({prop("fi_p"), pa("fi_q", {X(0)})});
  Formula* swapped = And({pa("fi_q", {X(0)}), prop("fi_p")});
  Formula* other = Or({prop("fi_p"), prop("fi_r")});
  FormulaUnit* u1 = unitOf(f1);
  FormulaUnit* u2 = unitOf(f2);
  FormulaUnit* u3 = unitOf(other);
  ASSERT_NE(f1, f2);
  ASSERT_EQ(f1->toString(), f2->toString());

  idx->insert(u1, f1);
  idx->insert(u2, f2);
  idx->insert(u1, f1);
  idx->insert(u3, other);
  // Distinct objects that print alike are equivalent; the order of conjuncts counts.
  EXPECT_EQ(equivalent(*idx, f2), (Entries{{u1, f1}, {u2, f2}, {u1, f1}}));
  EXPECT_TRUE(equivalent(*idx, swapped).empty());

  // Another unit with a formula of the same text: nothing removed.
  idx->remove(u3, f1);
  idx->remove(u1, swapped);
  EXPECT_EQ(equivalent(*idx, f1).size(), 3u);
  // One of two equal entries goes, then a later one, then the first.
  idx->remove(u1, f1);
  EXPECT_EQ(equivalent(*idx, f1), (Entries{{u2, f2}, {u1, f1}}));
  idx->remove(u1, f1);
  EXPECT_EQ(equivalent(*idx, f1), (Entries{{u2, f2}}));
  idx->remove(u2, f2);
  EXPECT_TRUE(equivalent(*idx, f1).empty());
  idx->remove(u2, f2);
  // The text comes back with a later insertion.
  idx->insert(u2, f2);
  EXPECT_EQ(equivalent(*idx, f1), (Entries{{u2, f2}}));
  EXPECT_EQ(equivalent(*idx, other), (Entries{{u3, other}}));
  // Freed through the interface, with the entries it still holds.
  delete idx;
}
