// RewriteRuleIndex: the greater literal of a two-literal clause, the pairing
// of a clause with its complemented variant and the partner's return to
// waiting when one leaves, self-equivalent and ignored clauses, the rules of
// each answer of the ordering under the variable condition, and the index of
// type 13 from the index manager following the simplifying container.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Indexing/IndexManager.hpp"
#include "Indexing/LiteralSubstitutionTree.hpp"
#include "Indexing/RewriteRuleIndex.hpp"
#include "Kernel/KBO.hpp"
#include "Kernel/Problem.hpp"
#include "Shell/Options.hpp"

#include "tests/unit/EngineHarness.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Indexing;
using namespace SubstTest;
using Kernel::Ordering;

namespace {

typedef std::vector<std::pair<Literal*, Clause*>> Rules;

Rules rules(RewriteRuleIndex& idx)
{
  Rules res;
  auto it = idx.getAll();
  while (it.hasNext()) {
    SLQueryResult r = it.next();
    res.emplace_back(r.literal, r.clause);
  }
  std::sort(res.begin(), res.end());
  return res;
}

Rules sorted(Rules r)
{
  std::sort(r.begin(), r.end());
  return r;
}

/** Answers every literal comparison with one fixed result. */
class FixedOrdering : public Ordering {
public:
  explicit FixedOrdering(Result r) : result(r) {}
  Result compare(Literal*, Literal*) const override { return result; }
  Result compare(TermList, TermList) const override { return INCOMPARABLE; }
  Lib::Comparison compareFunctors(unsigned, unsigned) const override { return Lib::EQUAL; }
  Result result;
};

/** An index over its own container. */
struct Fixture {
  explicit Fixture(Ordering& ord) : idx(new LiteralSubstitutionTree(), ord) { idx.attachContainer(&cc); }
  void add(Clause* c) { cc.add(c); }
  void remove(Clause* c) { cc.remove(c); }

  EngineTest::EventContainer cc;
  RewriteRuleIndex idx;
};

struct KBOHolder {
  KBOHolder() : kbo(problem, opts) {}
  Shell::Options opts;
  Kernel::Problem problem;
  Kernel::KBO kbo;
};

struct KBOFixture : KBOHolder, Fixture {
  KBOFixture() : Fixture(kbo) {}
};

} // namespace

TEST(RewriteRuleIndex, GreaterLiteral)
{
  Literal* px = lit("rg_p", {X(0)});
  Literal* py = lit("rg_p", {X(1)});
  Literal* pfx = lit("rg_p", {t("rg_f", {X(0)})});
  Literal* qx = lit("rg_q", {X(0)});
  Literal* pxyx = lit("rg_r", {X(0), X(1), X(0)});
  Literal* pxzz = lit("rg_r", {X(0), X(2), X(2)});
  struct Case {
    Literal* a;
    Literal* b;
    Literal* greater;
  };
  for (const Case& c : std::vector<Case>{
         {pfx, qx, pfx},
         {qx, pfx, pfx},
         // The third argument decides: first occurrences 0 against 1.
         {pxyx, pxzz, pxyx},
         {pxzz, pxyx, pxyx},
         // Equal, one polarity: the higher address.
         {px, py, std::max(px, py)},
         // Equal, opposite polarities: none.
         {px, neg("rg_p", {X(1)}), nullptr},
         {lit("rg_s", {X(0), X(1)}), neg("rg_s", {X(1), X(0)}), nullptr},
       }) {
    EXPECT_EQ(RewriteRuleIndex::getGreater(clause({c.a, c.b})), c.greater) << c.a->toString() << " | " << c.b->toString();
  }
}

TEST(RewriteRuleIndex, PairingAndReturnToWaiting)
{
  KBOFixture f;
  Clause* c = clause({neg("rp_p", {t("rp_f", {X(0)})}), lit("rp_q", {X(0)})});
  Literal* pfy = lit("rp_p", {t("rp_f", {X(1)})});
  Clause* d = clause({pfy, neg("rp_q", {X(1)})});
  Clause* d2 = clause({lit("rp_p", {t("rp_f", {X(2)})}), neg("rp_q", {X(2)})});
  Clause* c3 = clause({lit("rp_q", {X(3)}), neg("rp_p", {t("rp_f", {X(3)})})});

  f.add(c);
  EXPECT_TRUE(rules(f.idx).empty());
  EXPECT_EQ(f.idx.getCounterpart(c), nullptr);

  f.add(d);
  EXPECT_EQ(rules(f.idx), (Rules{{pfy, d}}));
  EXPECT_EQ(f.idx.getCounterpart(c), d);
  EXPECT_EQ(f.idx.getCounterpart(d), c);

  // c no longer waits: another variant of d finds no partner.
  f.add(d2);
  EXPECT_EQ(f.idx.getCounterpart(d2), nullptr);
  EXPECT_EQ(rules(f.idx), (Rules{{pfy, d}}));
  f.remove(d2);

  // Removing c takes the rule along and sends d back to waiting.
  f.remove(c);
  EXPECT_TRUE(rules(f.idx).empty());
  EXPECT_EQ(f.idx.getCounterpart(c), nullptr);
  EXPECT_EQ(f.idx.getCounterpart(d), nullptr);

  f.add(c3);
  EXPECT_EQ(f.idx.getCounterpart(c3), d);
  EXPECT_EQ(f.idx.getCounterpart(d), c3);
  EXPECT_EQ(rules(f.idx), (Rules{{pfy, d}}));

  f.remove(d);
  EXPECT_TRUE(rules(f.idx).empty());
  EXPECT_EQ(f.idx.getCounterpart(c3), nullptr);
  f.remove(c3);

  // Clauses of other lengths change nothing.
  f.add(clause({neg("rp_p", {t("rp_f", {X(0)})})}));
  f.add(clause({lit("rp_p", {t("rp_f", {X(0)})}), neg("rp_q", {X(0)}), lit("rp_r")}));
  f.add(clause({lit("rp_p", {t("rp_f", {X(4)})}), neg("rp_q", {X(4)})}));
  EXPECT_TRUE(rules(f.idx).empty());
}

TEST(RewriteRuleIndex, SelfEquivalentAndIgnoredClauses)
{
  KBOFixture f;
  Literal* pxy = lit("rs_p", {X(0), X(1)});
  Clause* self = clause({pxy, neg("rs_p", {X(1), X(0)})});
  Clause* selfNegFirst = clause({neg("rs_q", {X(1), X(0)}), lit("rs_q", {X(0), X(1)})});
  Clause* ignored = clause({lit("rs_r", {X(0)}), neg("rs_r", {X(1)})});

  f.add(self);
  f.add(selfNegFirst);
  f.add(ignored);
  EXPECT_EQ(rules(f.idx), sorted({{pxy, self}, {(*selfNegFirst)[1], selfNegFirst}}));
  EXPECT_EQ(f.idx.getCounterpart(self), self);
  EXPECT_EQ(f.idx.getCounterpart(ignored), nullptr);

  f.remove(self);
  f.remove(ignored);
  EXPECT_EQ(rules(f.idx), (Rules{{(*selfNegFirst)[1], selfNegFirst}}));
  EXPECT_EQ(f.idx.getCounterpart(self), nullptr);
  f.remove(selfNegFirst);
  EXPECT_TRUE(rules(f.idx).empty());
}

TEST(RewriteRuleIndex, RulesByTheOrderingAndTheVariableCondition)
{
  // Paired when d arrives: the greater side p(..) of d, the smaller side q(..) of c.
  Literal* pfy = lit("ro_p", {t("ro_f", {X(1)})});
  Literal* qx = lit("ro_q", {X(0)});
  Literal* pzw = lit("ro_r", {X(2), X(3)});
  Literal* qz = lit("ro_s", {X(4)});
  struct Case {
    Ordering::Result r;
    bool allVariables;
    bool greaterRule;
    bool smallerRule;
  };
  for (const Case& k : std::vector<Case>{
         {Ordering::GREATER, true, true, false},
         {Ordering::GREATER_EQ, true, true, false},
         {Ordering::LESS, true, false, true},
         {Ordering::LESS_EQ, true, false, true},
         {Ordering::INCOMPARABLE, true, true, true},
         // Sides with the same variables, but the ordering says equal: paired without a rule.
         {Ordering::EQUAL, true, false, false},
         // r(Z, W) against s(Z): only the greater side holds all variables of the other.
         {Ordering::GREATER, false, true, false},
         {Ordering::LESS, false, false, false},
         {Ordering::INCOMPARABLE, false, true, false},
       }) {
    FixedOrdering ord(k.r);
    Fixture f(ord);
    Clause* c;
    Clause* d;
    Literal* greater;
    Literal* smaller;
    if (k.allVariables) {
      c = clause({neg("ro_p", {t("ro_f", {X(0)})}), qx});
      d = clause({pfy, neg("ro_q", {X(1)})});
      greater = pfy;
      smaller = qx;
    } else {
      c = clause({neg("ro_r", {X(4), X(5)}), qz});
      d = clause({pzw, neg("ro_s", {X(2)})});
      greater = pzw;
      smaller = qz;
    }
    f.add(c);
    f.add(d);
    Rules expected;
    if (k.greaterRule) {
      expected.emplace_back(greater, d);
    }
    if (k.smallerRule) {
      expected.emplace_back(smaller, c);
    }
    EXPECT_EQ(rules(f.idx), sorted(expected)) << k.r << " " << k.allVariables;
    EXPECT_EQ(f.idx.getCounterpart(c), d);
    EXPECT_EQ(f.idx.getCounterpart(d), c);
    // Either clause of the pair takes the same rules along.
    f.remove(k.r == Ordering::LESS ? d : c);
    EXPECT_TRUE(rules(f.idx).empty()) << k.r << " " << k.allVariables;
    EXPECT_EQ(f.idx.getCounterpart(c), nullptr);
    EXPECT_EQ(f.idx.getCounterpart(d), nullptr);
  }
}

TEST(RewriteRuleIndex, TypeThirteenFollowsTheSimplifyingContainer)
{
  Clause* c = clause({neg("rm_p", {t("rm_f", {X(0)})}), lit("rm_q", {X(0)})});
  Literal* pfy = lit("rm_p", {t("rm_f", {X(1)})});
  Clause* d = clause({pfy, neg("rm_q", {X(1)})});
  EngineTest::EngineHarness h(TestBuilders::units({c, d}));
  auto* idx = dynamic_cast<RewriteRuleIndex*>(h.imgr.request(REWRITE_RULE_INDEX));
  ASSERT_NE(idx, nullptr);
  EXPECT_EQ(h.imgr.request(REWRITE_RULE_INDEX), idx);
  h.activate(c);
  h.activate(d);
  EXPECT_TRUE(rules(*idx).empty());
  h.keep(c);
  h.keep(d);
  EXPECT_EQ(rules(*idx), (Rules{{pfy, d}}));
  h.unkeep(c);
  EXPECT_TRUE(rules(*idx).empty());
  h.unkeep(d);
  h.deactivate(c);
  h.deactivate(d);
  h.imgr.release(REWRITE_RULE_INDEX);
  h.imgr.release(REWRITE_RULE_INDEX);
  EXPECT_FALSE(h.imgr.contains(REWRITE_RULE_INDEX));
}
