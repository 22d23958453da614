// Literal indexes: which literals of a clause each kind keeps (selected ones,
// all, the unit's literal, those of non-unit clauses, the one forward-subsumption
// literal), removal of the same literals, and the forwarded queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Indexing/LiteralIndex.hpp"
#include "Indexing/LiteralSubstitutionTree.hpp"
#include "Saturation/ClauseContainer.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Indexing;
using namespace SubstTest;

namespace {

// Fires clause events at literal indexes of several kinds and compares what they store as pairs of
// literal and clause. The indexes of a test listen to one container, whose add and remove do
// nothing but fire, so they all see the same clauses. Stored and expected pairs are both sorted
// before comparison, which leaves the iteration order out of the test. The remaining checks call
// the literal choice directly, count unifiers, and fill an index by hand without a container.
class TestContainer : public Saturation::ClauseContainer {
public:
  void add(Clause* c) override { clauseAddedEvent.fire(c); }
  void remove(Clause* c) { clauseRemovedEvent.fire(c); }
};

// Sorts by address, which differs from run to run, so the result can only be compared with a list
// sorted the same way. Repeats are kept, so a pair stored twice would show.
std::vector<std::pair<Literal*, Clause*>> all(LiteralIndex& idx)
{
  std::vector<std::pair<Literal*, Clause*>> res;
  auto it = idx.getAll();
  while (it.hasNext()) {
    SLQueryResult r = it.next();
    res.push_back({r.literal, r.clause});
  }
  std::sort(res.begin(), res.end());
  return res;
}

std::vector<std::pair<Literal*, Clause*>> sorted(std::vector<std::pair<Literal*, Clause*>> v)
{
  std::sort(v.begin(), v.end());
  return v;
}

} // namespace

TEST(LiteralIndex, LiteralsKeptByEachKind)
{
  Literal* pa = lit("li_p", {t("li_a")});
  Literal* qx = lit("li_q", {X(0)});
  Literal* rb = neg("li_r", {t("li_b")});
  Clause* three = clause({pa, qx, rb});
  // The selected literals are the first two, pa and qx, so the indexes of selected literals must
  // leave out rb. The clause with 0 selected adds nothing to them.
  three->setSelected(2);
  Clause* unit = clause({qx});
  unit->setSelected(1);
  Clause* none = clause({pa, rb});
  none->setSelected(0);
  Clause* empty = clause({});

  // Declared before the indexes, so that it is destroyed after them and still exists when they
  // unsubscribe.
  TestContainer cc;
  GeneratingLiteralIndex gen(new LiteralSubstitutionTree());
  SimplifyingLiteralIndex simp(new LiteralSubstitutionTree());
  UnitClauseLiteralIndex units(new LiteralSubstitutionTree());
  NonUnitClauseLiteralIndex nonUnits(new LiteralSubstitutionTree());
  // The flag limits this index to selected literals, so it lacks rb and both literals of the
  // clause with none selected.
  NonUnitClauseLiteralIndex nonUnitsSel(new LiteralSubstitutionTree(), true);
  FwSubsSimplifyingLiteralIndex fw(new LiteralSubstitutionTree());
  for (Index* i : std::initializer_list<Index*>{&gen, &simp, &units, &nonUnits, &nonUnitsSel, &fw}) {
    i->attachContainer(&cc);
  }
  for (Clause* c : {three, unit, none, empty}) {
    cc.add(c);
  }
  EXPECT_EQ(all(gen), sorted({{pa, three}, {qx, three}, {qx, unit}}));
  EXPECT_EQ(all(simp), sorted({{pa, three}, {qx, three}, {rb, three}, {qx, unit}, {pa, none}, {rb, none}}));
  EXPECT_EQ(all(units), sorted({{qx, unit}}));
  EXPECT_EQ(all(nonUnits), sorted({{pa, three}, {qx, three}, {rb, three}, {pa, none}, {rb, none}}));
  EXPECT_EQ(all(nonUnitsSel), sorted({{pa, three}, {qx, three}}));
  // Only the number is checked, since the chosen literal can depend on addresses when values tie.
  // Four clauses give two entries.
  EXPECT_EQ(all(fw).size(), 2u);

  // Removal works out again which literals to take away, so the selection counts must stay as they
  // were at insertion, or entries would be left behind.
  for (Clause* c : {three, unit, none, empty}) {
    cc.remove(c);
  }
  for (LiteralIndex* i : std::initializer_list<LiteralIndex*>{&gen, &simp, &units, &nonUnits, &nonUnitsSel, &fw}) {
    EXPECT_TRUE(all(*i).empty());
  }
}

TEST(LiteralIndex, ForwardSubsumptionLiteralChoice)
{
  Literal* px = lit("li_p", {X(0)});
  Literal* qab = lit("li_q2", {t("li_a"), t("li_b")});
  EXPECT_EQ(FwSubsSimplifyingLiteralIndex::chooseLiteral(clause({px, qab})), qab);
  EXPECT_EQ(FwSubsSimplifyingLiteralIndex::chooseLiteral(clause({qab, px})), qab);
  // Equal values: the literal at the higher address.
  Literal* pa = lit("li_p", {t("li_a")});
  Literal* pb = lit("li_p", {t("li_b")});
  // Addresses vary between runs, so the expected literal is computed here. Both clause orders must
  // give it, which shows that position plays no part.
  Literal* higher = std::max(pa, pb);
  EXPECT_EQ(FwSubsSimplifyingLiteralIndex::chooseLiteral(clause({pa, pb})), higher);
  EXPECT_EQ(FwSubsSimplifyingLiteralIndex::chooseLiteral(clause({pb, pa})), higher);
}

TEST(LiteralIndex, QueriesAndLiteralsWithoutClause)
{
  TestContainer cc;
  SimplifyingLiteralIndex simp(new LiteralSubstitutionTree());
  simp.attachContainer(&cc);
  cc.add(clause({lit("li_s", {t("li_a")}), lit("li_s", {X(0)})}));
  cc.add(clause({lit("li_s", {t("li_b")})}));
  // li_s(li_a), li_s(X0) and li_s(li_b) all unify with li_s(X3), giving 3. The negative query
  // reaches the same three through the complementary flag, and li_s(li_a) unifies with all but
  // li_s(li_b), giving 2.
  EXPECT_EQ(simp.getUnificationCount(lit("li_s", {X(3)}), false), 3u);
  EXPECT_EQ(simp.getUnificationCount(neg("li_s", {X(3)}), true), 3u);
  EXPECT_EQ(simp.getUnificationCount(lit("li_s", {t("li_a")}), false), 2u);

  DismatchingLiteralIndex dis(new LiteralSubstitutionTree());
  Literal* sx = lit("li_s", {X(0)});
  dis.addLiteral(sx);
  auto it = dis.getGeneralizations(lit("li_s", {t("li_a")}), false, false);
  ASSERT_TRUE(it.hasNext());
  SLQueryResult r = it.next();
  EXPECT_EQ(r.literal, sx);
  EXPECT_EQ(r.clause, nullptr);
  EXPECT_FALSE(it.hasNext());
}
