// Superposition over the harness's indexes: the two directions and what each
// counts, a clause superposing into itself once, variable left-hand sides,
// the ordering conditions after unification, the weight limits, colours and
// the literal order of conclusions. Every test uses symbols of its own, and
// the harness is given the test's clauses so that its ordering knows them.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "Kernel/Ordering.hpp"
#include "Kernel/Signature.hpp"

#include "Indexing/ResultSubstitution.hpp"
#include "Inferences/Superposition.hpp"
#include "Saturation/Limits.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::Superposition;
using Lib::env;

namespace {

/** A clause with its first @b selected literals selected. */
Clause* selected(std::initializer_list<Literal*> lits, unsigned sel, Unit::InputType type = Unit::AXIOM)
{
  Clause* c = clause(lits, type);
  c->setSelected(sel);
  return c;
}

struct Counts {
  unsigned fw, bw, self, discarded, colors;
  static Counts now()
  {
    Shell::Statistics* s = env.statistics;
    return {s->forwardSuperposition, s->backwardSuperposition, s->selfSuperposition,
            s->discardedNonRedundantClauses, s->inferencesSkippedDueToColors};
  }
  Counts since(const Counts& before) const
  {
    return {fw - before.fw, bw - before.bw, self - before.self, discarded - before.discarded,
            colors - before.colors};
  }
};

/**
 * Activates @b active, then @b given, and runs superposition on @b given with
 * the options set by @b set; returns the conclusions.
 */
template<class SetOptions>
std::vector<Clause*> superpose(SetOptions set, std::vector<Clause*> active, Clause* given, int ageLimit = -1,
                               int weightLimit = -1)
{
  Lib::List<Unit*>* us = nullptr;
  for (Clause* c : active) {
    us = new Lib::List<Unit*>(c, us);
  }
  us = new Lib::List<Unit*>(given, us);
  EngineTest::EngineHarness h(set, us);
  h.alg.getLimits()->setLimits(ageLimit, weightLimit);
  Superposition sup;
  sup.attach(&h.alg);
  for (Clause* c : active) {
    h.activate(c);
  }
  h.activate(given);
  std::vector<Clause*> res = collect(sup.generateClauses(given));
  h.deactivate(given);
  for (Clause* c : active) {
    h.deactivate(c);
  }
  sup.detach();
  return res;
}

std::vector<Clause*> superpose(std::vector<Clause*> active, Clause* given, int ageLimit = -1, int weightLimit = -1)
{
  return superpose([](Shell::Options&) {}, active, given, ageLimit, weightLimit);
}

} // namespace

TEST(Superposition, ForwardRewritesTheGivenClauseWithAnActiveEquation)
{
  // f(a) = b | r(a) with the equation selected rewrites p(f(X)) | q(X):
  // rewritten literal first, then the rest of each premise, instantiated.
  Clause* eqc = selected({eq(true, t("spf_f", {t("spf_a")}), t("spf_b")), lit("spf_r", true, {t("spf_a")})}, 1);
  Clause* given = selected({lit("spf_p", true, {t("spf_f", {X(0)})}), lit("spf_q", true, {X(0)})}, 1,
                           Unit::CONJECTURE);
  eqc->setAge(3);
  given->setAge(5);
  Counts before = Counts::now();
  std::vector<Clause*> res = superpose({eqc}, given);
  Counts d = Counts::now().since(before);
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(literalsOf(res[0]), (std::vector<Literal*>{lit("spf_p", true, {t("spf_b")}),
                                                       lit("spf_q", true, {t("spf_a")}),
                                                       lit("spf_r", true, {t("spf_a")})}));
  EXPECT_EQ(res[0]->age(), 6u);
  EXPECT_EQ(res[0]->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(res[0]->inference()->rule(), Inference::SUPERPOSITION);
  EXPECT_EQ(premisesOf(res[0]), (std::vector<Unit*>{given, eqc}));
  EXPECT_EQ(d.fw, 1u);
  EXPECT_EQ(d.bw, 0u);
  EXPECT_EQ(d.self, 0u);
}

TEST(Superposition, BackwardRewritesActiveClausesWithTheGivenEquation)
{
  Clause* target = selected({lit("spb_p", true, {t("spb_f", {X(0)})})}, 1);
  Clause* given = selected({eq(true, t("spb_f", {t("spb_a")}), t("spb_b"))}, 1);
  Counts before = Counts::now();
  std::vector<Clause*> res = superpose({target}, given);
  Counts d = Counts::now().since(before);
  // The given equation rewriting its own left side would give b = b: rejected.
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(literalsOf(res[0]), (std::vector<Literal*>{lit("spb_p", true, {t("spb_b")})}));
  EXPECT_EQ(premisesOf(res[0]), (std::vector<Unit*>{target, given}));
  EXPECT_EQ(d.fw, 0u);
  EXPECT_EQ(d.bw, 1u);
  EXPECT_EQ(d.self, 0u);
}

TEST(Superposition, SelfSuperpositionComesOnceFromTheForwardStream)
{
  // f(X) = a | p(f(b)): the equation rewrites f(b) of its own clause.
  Clause* given = selected({eq(true, t("sps_f", {X(0)}), t("sps_a")), lit("sps_p", true, {t("sps_f", {t("sps_b")})})},
                           2);
  Counts before = Counts::now();
  std::vector<Clause*> res = superpose({}, given);
  Counts d = Counts::now().since(before);
  ASSERT_EQ(res.size(), 1u);
  std::vector<Literal*> lits = literalsOf(res[0]);
  ASSERT_EQ(lits.size(), 3u);
  EXPECT_EQ(lits[0], lit("sps_p", true, {t("sps_a")}));
  EXPECT_EQ(lits[2], lit("sps_p", true, {t("sps_f", {t("sps_b")})}));
  EXPECT_EQ(premisesOf(res[0]), (std::vector<Unit*>{given, given}));
  EXPECT_EQ(d.self, 1u);
  EXPECT_EQ(d.fw, 0u);
  EXPECT_EQ(d.bw, 0u);
}

TEST(Superposition, GivenClauseWithoutSelectedLiteralsYieldsNothing)
{
  Clause* eqc = selected({eq(true, t("spn_f", {t("spn_a")}), t("spn_b"))}, 1);
  Clause* given = selected({lit("spn_p", true, {t("spn_f", {X(0)})})}, 1);
  EngineTest::EngineHarness h(units({eqc, given}));
  Superposition sup;
  sup.attach(&h.alg);
  h.activate(eqc);
  h.activate(given);
  given->setSelected(0);
  EXPECT_TRUE(collect(sup.generateClauses(given)).empty());
  given->setSelected(1);
  h.deactivate(given);
  h.deactivate(eqc);
  sup.detach();
}

TEST(Superposition, VariableLeftHandSidesFollowSuperpositionFromVariables)
{
  // X = a has the left-hand side X (X and a are incomparable); it rewrites f(Y) into a.
  struct Case {
    bool fromVariables;
    bool equationGiven;
    unsigned expected;
  };
  for (Case c : std::initializer_list<Case>{{true, false, 1}, {true, true, 1}, {false, false, 0}, {false, true, 0}}) {
    Clause* eqc = selected({eq(true, X(0), t("spv_a"))}, 1);
    Clause* other = selected({lit("spv_p", true, {t("spv_f", {X(1)})})}, 1);
    auto set = [&c](Shell::Options& o) { o.set("superposition_from_variables", c.fromVariables ? "on" : "off"); };
    std::vector<Clause*> res = c.equationGiven ? superpose(set, {other}, eqc) : superpose(set, {eqc}, other);
    // The given equation also superposes into itself; only the rewrites of p(f(Y)) count here.
    unsigned rewrites = 0;
    for (Clause* r : res) {
      if (premisesOf(r)[0] == other) {
        EXPECT_EQ(literalsOf(r), (std::vector<Literal*>{lit("spv_p", true, {t("spv_a")})}));
        rewrites++;
      }
    }
    EXPECT_EQ(rewrites, c.expected) << c.fromVariables << c.equationGiven;
  }
}

TEST(Superposition, VariableLeftHandSideIsBlockedByItsOtherOccurrences)
{
  TermList x = X(0);
  Literal* eqLit = eq(true, x, t("spc_a"));
  // An answer literal only records the witness: the clause X = a | ~ans(X)
  // rewrites as X = a does.
  Literal* answer = lit("spc_ans", false, {x});
  env.signature->predicateSymbol(answer->functor())->markAnswerPredicate();
  struct Case {
    Literal* other;
    bool allowed;
  };
  for (Case c : std::initializer_list<Case>{
           {answer, true},
           {lit("spc_ans", false, {t("spc_g", {x})}), true},
           {lit("spc_q", true, {x}), false},
           {lit("spc_q", true, {t("spc_g", {x})}), false},
           {lit("spc_q", true, {X(1)}), true},
           {eq(true, x, t("spc_b")), true},
           {eq(false, x, t("spc_b")), true},
           {eq(true, x, t("spc_g", {x})), false},
           {eq(true, t("spc_g", {x}), t("spc_b")), false},
       }) {
    Clause* cl = clause({eqLit, c.other});
    EXPECT_EQ(Superposition::checkSuperpositionFromVariable(cl, eqLit, x), c.allowed) << c.other->toString();
  }
}

TEST(Superposition, RightSideInstanceMustNotBeGreaterThanTheLeftSide)
{
  // Commutativity rewrites f(hi, lo) into f(lo, hi) (with either side as the
  // left-hand side) and never the other way round.
  TermList a = t("spo_a");
  TermList b = t("spo_b");
  Clause* comm = selected({eq(true, t("spo_f", {X(0), X(1)}), t("spo_f", {X(1), X(0)}))}, 1);
  Clause* probe = clause({lit("spo_p", true, {t("spo_f", {a, b})})});
  EngineTest::EngineHarness h(units({comm, probe}));
  Kernel::Ordering::Result ab = h.alg.getOrdering().compare(a, b);
  ASSERT_TRUE(ab == Kernel::Ordering::GREATER || ab == Kernel::Ordering::LESS);
  TermList hi = ab == Kernel::Ordering::GREATER ? a : b;
  TermList lo = ab == Kernel::Ordering::GREATER ? b : a;
  Superposition sup;
  sup.attach(&h.alg);
  h.activate(comm);
  struct Case {
    TermList first, second;
    unsigned expected;
  };
  for (Case c : std::initializer_list<Case>{{hi, lo, 2}, {lo, hi, 0}}) {
    Clause* given = selected({lit("spo_p", true, {t("spo_f", {c.first, c.second})})}, 1);
    h.activate(given);
    std::vector<Clause*> res = collect(sup.generateClauses(given));
    h.deactivate(given);
    ASSERT_EQ(res.size(), c.expected);
    for (Clause* r : res) {
      EXPECT_EQ(literalsOf(r), (std::vector<Literal*>{lit("spo_p", true, {t("spo_f", {lo, hi})})}));
    }
  }
  h.deactivate(comm);
  sup.detach();
}

TEST(Superposition, OnlyTheSideThatIsNotStrictlySmallerOfAnEqualityIsRewritten)
{
  TermList fa = t("spe_f", {t("spe_a")});
  TermList c = t("spe_c");
  struct Case {
    Literal* target;
    Literal* expected;  // null: no conclusion
  };
  for (Case k : std::initializer_list<Case>{
           // in the larger side of a disequality
           {eq(false, t("spe_k", {fa}), t("spe_d")), eq(false, t("spe_k", {c}), t("spe_d"))},
           // only in the smaller side, negative and positive
           {eq(false, t("spe_h", {t("spe_h", {t("spe_h", {t("spe_b")})})}), fa), nullptr},
           {eq(true, t("spe_h", {t("spe_h", {t("spe_h", {t("spe_b")})})}), fa), nullptr},
           // in both sides: rewritten everywhere
           {eq(false, t("spe_k", {fa}), t("spe_h", {fa})), eq(false, t("spe_k", {c}), t("spe_h", {c}))},
       }) {
    Clause* eqc = selected({eq(true, fa, c)}, 1);
    Clause* given = selected({k.target}, 1);
    std::vector<Clause*> res = superpose({eqc}, given);
    if (!k.expected) {
      EXPECT_TRUE(res.empty()) << k.target->toString();
      continue;
    }
    ASSERT_EQ(res.size(), 1u) << k.target->toString();
    EXPECT_EQ(literalsOf(res[0]), (std::vector<Literal*>{k.expected})) << k.target->toString();
  }
}

TEST(Superposition, WeightLimitKeepsConclusionsUpToTheLimitAndCountsDrops)
{
  // f(g(Y)) = Y into p(f(X)) | q(X) gives p(Y) | q(g(Y)), of weight 5. The
  // early bound (stored weights) already excludes a limit of 3; a limit of 4
  // passes it and the running weight drops the conclusion.
  struct Case {
    int ageLimit, weightLimit;
    bool kept;
  };
  for (Case c : std::initializer_list<Case>{
           {0, 5, true}, {0, 4, false}, {0, 3, false}, {-1, 1, true}, {0, -1, true}, {1, 1, true}}) {
    Clause* eqc = selected({eq(true, t("spw_f", {t("spw_g", {X(0)})}), X(0))}, 1, Unit::CONJECTURE);
    Clause* given = selected({lit("spw_p", true, {t("spw_f", {X(0)})}), lit("spw_q", true, {X(0)})}, 1);
    Counts before = Counts::now();
    std::vector<Clause*> res = superpose({eqc}, given, c.ageLimit, c.weightLimit);
    Counts d = Counts::now().since(before);
    EXPECT_EQ(res.size(), c.kept ? 1u : 0u) << c.ageLimit << " " << c.weightLimit;
    EXPECT_EQ(d.discarded, c.kept ? 0u : 1u) << c.ageLimit << " " << c.weightLimit;
    if (c.kept && !res.empty()) {
      EXPECT_EQ(res[0]->weight(), 5u);
    }
  }
}

TEST(Superposition, WeightLimitOfAConclusionFromTwoAxiomsIsTheNonGoalLimit)
{
  Shell::Options opts;
  opts.set("nongoal_weight_coefficient", "2");
  Saturation::Limits limits(opts);
  Clause* ax1 = clause({lit("spl_p", true)});
  Clause* ax2 = clause({lit("spl_q", true)});
  Clause* goal = clause({lit("spl_r", true)}, Unit::NEGATED_CONJECTURE);
  ax1->setAge(2);
  struct Case {
    int ageLimit, weightLimit;
    Clause* second;
    int expected;
  };
  for (Case c : std::initializer_list<Case>{{-1, 10, goal, -1},
                                            {3, 10, goal, -1},  // the conclusion's age 3 is within the age limit
                                            {2, -1, goal, -1},
                                            {2, 10, goal, 10},
                                            {2, 10, ax2, 5}}) {
    limits.setLimits(c.ageLimit, c.weightLimit);
    EXPECT_EQ(Superposition::getWeightLimit(ax1, c.second, &limits), c.expected) << c.ageLimit << " " << c.weightLimit;
  }
  EXPECT_EQ(Superposition::getWeightLimit(ax1, ax2, nullptr), -1);
}

TEST(Superposition, SubtermOccurrencesAreCountedWithoutOverlaps)
{
  TermList a = t("spk_a");
  TermList ga = t("spk_g", {a});
  struct Case {
    TermList in, sub;
    unsigned expected;
  };
  for (Case c : std::initializer_list<Case>{
           {t("spk_f", {ga, ga}), ga, 2},
           {t("spk_f", {X(0), t("spk_g", {X(0)})}), X(0), 2},
           {t("spk_g", {t("spk_g", {ga})}), ga, 1},
           {t("spk_g", {t("spk_g", {ga})}), t("spk_g", {ga}), 1},
           {t("spk_f", {a, a}), t("spk_f", {a, a}), 0},  // proper subterms only
           {t("spk_f", {t("spk_b"), a}), ga, 0},
       }) {
    EXPECT_EQ(Superposition::getSubtermOccurrenceCount(c.in.term(), c.sub), c.expected)
        << c.in.toString() << " " << c.sub.toString();
  }
}

TEST(Superposition, PremisesOfIncompatibleColoursAreSkippedAndCounted)
{
  bool colorsWere = env.colorsInUse;
  env.colorsInUse = true;
  env.signature->functionSymbol(fn("spx_left", 0))->addColor(Kernel::COLOR_LEFT);
  env.signature->functionSymbol(fn("spx_right", 0))->addColor(Kernel::COLOR_RIGHT);
  struct Case {
    const char* eqConstant;
    const char* targetConstant;
    bool blocked;
  };
  for (Case c : std::initializer_list<Case>{{"spx_left", "spx_right", true},
                                            {"spx_left", "spx_left", false},
                                            {"spx_plain", "spx_right", false}}) {
    Clause* eqc = selected({eq(true, t("spx_f", {t(c.eqConstant)}), t("spx_b"))}, 1);
    Clause* given = selected({lit("spx_p", true, {t("spx_f", {X(0)}), t(c.targetConstant)})}, 1);
    Counts before = Counts::now();
    std::vector<Clause*> res = superpose({eqc}, given);
    Counts d = Counts::now().since(before);
    EXPECT_EQ(res.size(), c.blocked ? 0u : 1u) << c.eqConstant << " " << c.targetConstant;
    EXPECT_EQ(d.colors, c.blocked ? 1u : 0u) << c.eqConstant << " " << c.targetConstant;
  }

  // With show_blocked the refusal is traced, naming the equation clause first.
  Clause* eqc = selected({eq(true, t("spx_f", {t("spx_left")}), t("spx_b"))}, 1);
  Clause* given = selected({lit("spx_p", true, {t("spx_f", {X(0)}), t("spx_right")})}, 1);
  std::ostringstream trace;
  env.setPriorityOutput(&trace);
  std::vector<Clause*> res = superpose([](Shell::Options& o) { o.set("show_blocked", "on"); }, {eqc}, given);
  env.setPriorityOutput(nullptr);
  EXPECT_TRUE(res.empty());
  EXPECT_EQ(trace.str(), "Blocked superposition of " + std::string(eqc->toString().c_str()) + " into " +
                             std::string(given->toString().c_str()) + "\n");
  env.colorsInUse = colorsWere;
}
