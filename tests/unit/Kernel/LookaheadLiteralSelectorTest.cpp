// Lookahead selection inside a loop: variant removal, the candidates of the
// complete and the incomplete variant, the literal with the fewest potential
// inferences (resolution, superposition both ways, equality resolution)
// chosen, ties decided by the comparator chain of selection 3, and a loop
// without an index manager.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "Indexing/IndexManager.hpp"
#include "Kernel/LookaheadLiteralSelector.hpp"
#include "Lib/Environment.hpp"

#include "tests/unit/EngineHarness.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace SubstTest;

namespace {

Lib::List<Unit*>* unitsOf(const std::vector<Clause*>& cs)
{
  Lib::List<Unit*>* res = nullptr;
  for (Clause* c : cs) {
    res = Lib::List<Unit*>::push(c, res);
  }
  return res;
}

std::vector<Literal*> selected(Clause* c) { return std::vector<Literal*>(c->literals(), c->literals() + c->numSelected()); }

/** A loop whose active set holds @b partners (and whose ordering knows @b query's symbols too). */
struct Loop {
  Loop(Clause* query, const std::vector<Clause*>& partners, std::vector<Indexing::IndexType> indexes = {})
    : h(unitsOf(withQuery(query, partners)))
  {
    for (Indexing::IndexType t : indexes) {
      h.imgr.request(t);
    }
    for (Clause* p : partners) {
      h.activate(p);
    }
    _indexes = indexes;
  }
  ~Loop()
  {
    for (Indexing::IndexType t : _indexes) {
      h.imgr.release(t);
    }
  }

  /** Selects in @b c with lookahead selection number @b number. */
  std::vector<Literal*> select(Clause* c, int number = 11)
  {
    std::unique_ptr<LiteralSelector> sel(LiteralSelector::getSelector(h.alg.getOrdering(), h.opts, number));
    sel->select(c);
    return selected(c);
  }

  static std::vector<Clause*> withQuery(Clause* q, std::vector<Clause*> ps)
  {
    ps.push_back(q);
    return ps;
  }

  EngineTest::EngineHarness h;
  std::vector<Indexing::IndexType> _indexes;
};

} // namespace

TEST(LookaheadRemoveVariants, EarlierVariantStaysAndTheMovedInLiteralIsSkipped)
{
  Literal* a = lit("lv_p", {X(0), t("lv_a")});
  Literal* a1 = lit("lv_p", {X(1), t("lv_a")});
  Literal* a2 = lit("lv_p", {X(2), t("lv_a")});
  Literal* b = lit("lv_q", {X(0)});
  Literal* na = neg("lv_p", {X(3), t("lv_a")});
  struct Case {
    std::vector<Literal*> in;
    std::vector<Literal*> out;
  };
  for (const Case& c : std::vector<Case>{
         // A, B, A', A'': A' is swapped with A'' and dropped; A'' is not compared with A again.
         {{a, b, a1, a2}, {a, b, a2}},
         {{a, a1}, {a}},
         {{a1, a, b}, {a1, b}},
         {{a, b}, {a, b}},
         // Complementary literals are not variants.
         {{a, na}, {a, na}},
       }) {
    Lib::Stack<Literal*> st;
    for (Literal* l : c.in) {
      st.push(l);
    }
    LookaheadLiteralSelector::removeVariants(st);
    std::vector<Literal*> got;
    for (size_t i = 0; i < st.size(); i++) {
      got.push_back(st[i]);
    }
    EXPECT_EQ(got, c.out);
  }
}

TEST(LookaheadSelection, CompleteVariantCandidates)
{
  Literal* npx = neg("lc_p", {X(0)});
  Literal* npy = neg("lc_p", {X(1)});
  Literal* qy = lit("lc_q", {X(1)});
  Literal* px = lit("lc_p", {X(0)});
  Literal* rfx = lit("lc_r", {t("lc_f", {X(0)})});
  Literal* sx = lit("lc_s", {X(0)});
  Clause* variants = clause({npx, npy});
  Clause* noNegative = clause({px, qy});
  Clause* oneMaximal = clause({sx, rfx});
  Clause* positiveMaximal = clause({npx, qy});
  // ~lc_p(X) has two resolution partners, lc_q(Y) none: still not a candidate.
  Loop loop(oneMaximal, {clause({lit("lc_p", {t("lc_a")})}), clause({lit("lc_p", {t("lc_b")})})});

  // The stack holds ~p(X), ~p(Y) in reverse order: ~p(Y) stays, alone.
  EXPECT_EQ(loop.select(variants), std::vector<Literal*>{npy});
  // No negative literal: every maximal literal.
  EXPECT_EQ(loop.select(noNegative), (std::vector<Literal*>{px, qy}));
  EXPECT_EQ(loop.select(oneMaximal), std::vector<Literal*>{rfx});
  EXPECT_EQ(oneMaximal->numSelected(), 1u);
  EXPECT_EQ((*oneMaximal)[1], sx);
  // Two maximal literals, one positive: only the negative one competes.
  EXPECT_EQ(loop.select(positiveMaximal), std::vector<Literal*>{npx});
  // The incomplete variant lets the positive literal without partners win.
  EXPECT_EQ(loop.select(clause({npx, qy}), 1011), std::vector<Literal*>{qy});
}

TEST(LookaheadSelection, TheSingleMaximalPositiveLiteralCompetes)
{
  Literal* npa = neg("lm_p", {t("lm_a")});
  Literal* qffa = lit("lm_q", {t("lm_f", {t("lm_f", {t("lm_a")})})});
  Clause* c = clause({npa, qffa});
  Loop withPartner(c, {clause({lit("lm_p", {X(0)})})});
  EXPECT_EQ(withPartner.select(c), std::vector<Literal*>{qffa});
}

TEST(LookaheadSelection, FewestPartnersWinTiesGoByChain3)
{
  Literal* npa = neg("lf_p", {t("lf_a")});
  Literal* nqa = neg("lf_q", {t("lf_a")});
  Literal* nrx = neg("lf_r", {X(0)});
  Literal* nsfx = neg("lf_s", {t("lf_f", {X(0)})});
  Clause* p1 = clause({lit("lf_p", {X(0)})});
  Clause* p2 = clause({lit("lf_p", {t("lf_a")})});
  Clause* q1 = clause({lit("lf_q", {X(0)})});
  Clause* q2 = clause({lit("lf_q", {t("lf_a")})});
  Clause* r1 = clause({lit("lf_r", {t("lf_b")})});
  Clause* s1 = clause({lit("lf_s", {X(1)})});
  struct Case {
    const char* what;
    std::vector<Literal*> query;
    std::vector<Clause*> partners;
    Literal* expected;
  };
  for (const Case& c : std::vector<Case>{
         {"p has two partners, q one", {npa, nqa}, {p1, p2, q1}, nqa},
         {"p has one partner, q two", {npa, nqa}, {p1, q1, q2}, npa},
         {"one partner each, order swapped", {nqa, npa}, {p1, q1, q2}, npa},
         {"a tie goes to fewer top-level variables", {nrx, nsfx}, {r1, s1}, nsfx},
         {"the same tie in the other order", {nsfx, nrx}, {r1, s1}, nsfx},
         {"none each: chain 3 alone", {nrx, nsfx}, {}, nsfx},
         {"the count decides before the chain", {nrx, nsfx}, {s1}, nrx},
       }) {
    Lib::Stack<Literal*> st;
    for (Literal* l : c.query) {
      st.push(l);
    }
    Clause* q = Clause::fromStack(st, Kernel::Unit::AXIOM, new Inference(Inference::INPUT));
    Loop loop(q, c.partners);
    EXPECT_EQ(loop.select(q), std::vector<Literal*>{c.expected}) << c.what;
    q->setSelected(0);
    EXPECT_EQ(loop.select(q, 1011), std::vector<Literal*>{c.expected}) << c.what;
  }
}

TEST(LookaheadSelection, EqualityResolutionOnlyWhenTheSidesUnify)
{
  Literal* npa = neg("le_p", {t("le_a")});
  Literal* occurs = eq(X(0), t("le_f", {X(0)}), false);
  Literal* unifiable = eq(X(0), t("le_b"), false);
  Clause* partner = clause({lit("le_p", {t("le_a")})});
  // X != f(X) has no inference at all, ~p(a) one.
  Clause* c1 = clause({npa, occurs});
  Loop l1(c1, {partner});
  EXPECT_EQ(l1.select(c1), std::vector<Literal*>{occurs});
  // X != b has its equality resolution: a tie, which chain 3 gives to ~p(a).
  Clause* c2 = clause({unifiable, npa});
  Loop l2(c2, {partner});
  EXPECT_EQ(l2.select(c2), std::vector<Literal*>{npa});
}

TEST(LookaheadSelection, SuperpositionPartnersCountWhenTheirIndexesExist)
{
  using Indexing::SUPERPOSITION_LHS_INDEX;
  using Indexing::SUPERPOSITION_SUBTERM_INDEX;
  // Into the literal: ~p(f(a)) has the subterm f(a) that f(X) = b rewrites; ~q(X) none.
  Literal* npfa = neg("ls_p", {t("ls_f", {t("ls_a")})});
  Literal* nqx = neg("ls_q", {X(0)});
  Clause* into = clause({nqx, npfa});
  std::vector<Clause*> rule{clause({eq(t("ls_f", {X(1)}), t("ls_b"))})};
  {
    Loop without(into, rule);
    // A tie: chain 3 prefers the literal without a top-level variable.
    EXPECT_EQ(without.select(into), std::vector<Literal*>{npfa});
  }
  {
    Loop with(into, rule, {SUPERPOSITION_LHS_INDEX});
    EXPECT_EQ(with.select(into), std::vector<Literal*>{nqx});
  }

  // From the literal: f(a) = b rewrites two active subterms f(Y), f(Z); q(X) resolves with one clause.
  Literal* fab = eq(t("ls_f", {t("ls_a")}), t("ls_b"));
  Literal* qx = lit("ls_q", {X(0)});
  Clause* from = clause({qx, fab});
  std::vector<Clause*> partners{clause({neg("ls_r", {t("ls_f", {X(1)})})}),
                                clause({neg("ls_s", {t("ls_f", {X(2)})})}), clause({neg("ls_q", {X(3)})})};
  {
    Loop without(from, partners);
    EXPECT_EQ(without.select(from, 1011), std::vector<Literal*>{fab});
  }
  {
    Loop with(from, partners, {SUPERPOSITION_SUBTERM_INDEX});
    EXPECT_EQ(with.select(from, 1011), std::vector<Literal*>{qx});
  }
}

TEST(LookaheadSelection, ALoopWithoutIndexManagerCountsNothingAndDoesNotWarn)
{
  // Without a manager no literal has a partner, so chain 3 decides (no
  // top-level variable); a loop exists, so nothing is printed.
  Literal* npa = neg("lm_p", {t("lm_a")});
  Literal* nrx = neg("lm_r", {X(0)});
  Clause* c = clause({npa, nrx});
  Shell::Options opts;
  Problem problem(unitsOf({c}));
  EngineTest::HarnessAlgorithm alg(problem, opts);
  ASSERT_EQ(alg.getIndexManager(), nullptr);
  std::ostringstream out;
  Lib::env.setPriorityOutput(&out);
  std::unique_ptr<LiteralSelector> sel(LiteralSelector::getSelector(alg.getOrdering(), opts, 11));
  sel->select(c);
  Lib::env.setPriorityOutput(nullptr);
  EXPECT_EQ(selected(c), std::vector<Literal*>{npa});
  EXPECT_EQ(out.str(), "");
}
