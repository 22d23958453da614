// Forward demodulation: which subterm a kept unit equation rewrites and into
// what, the record of the rewrite, deletion by an equational tautology, the
// redundancy check on whole equality sides, incomparable equations under
// "all" and "preordered", and the performer's part (refused premises, stop).
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"

#include "Inferences/ForwardDemodulation.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/Inferences/DemodulationTestSupport.hpp"

using namespace TestBuilders;
using namespace DemodulationTest;
using Inferences::ForwardDemodulation;
using Lib::env;

namespace {

TermList f(TermList x) { return t("fd_f", {x}); }
TermList g(TermList x) { return t("fd_g", {x}); }
TermList h(TermList x) { return t("fd_h", {x}); }
TermList k(TermList x, TermList y) { return t("fd_k", {x, y}); }
TermList a() { return t("fd_a"); }
TermList b() { return t("fd_b"); }
TermList c() { return t("fd_c"); }
TermList d() { return t("fd_d"); }
Literal* p(TermList x) { return lit("fd_p", true, {x}); }
Literal* q(TermList x) { return lit("fd_q", true, {x}); }
Literal* p2(TermList x, TermList y) { return lit("fd_p2", true, {x, y}); }
Clause* unitEq(TermList l, TermList r) { return clause({eq(true, l, r)}); }

/** Forward-simplifies @b cl with @b kept kept, reporting to @b perf. */
template<class SetOptions = NoChange>
void forward(Clause* cl, const std::vector<Clause*>& kept, RecordingPerformer& perf, SetOptions set = {})
{
  ForwardDemodulation fd;
  withEngine(fd, kept, {cl}, set, [&](EngineTest::EngineHarness&) { fd.perform(cl, &perf); });
}

} // namespace

TEST(ForwardDemodulation, RewritesWithAKeptUnitEquationAndRecordsTheRewrite)
{
  Clause* fx = unitEq(f(X(0)), X(0));
  Clause* cl = clause({p(f(f(a())))}, Unit::NEGATED_CONJECTURE);
  cl->setAge(7);
  unsigned before = env.statistics->forwardDemodulations;
  RecordingPerformer perf;
  forward(cl, {fx}, perf);

  ASSERT_EQ(perf.reports.size(), 1u);
  EXPECT_EQ(perf.reports[0].premises, std::vector<Clause*>{fx});
  Clause* res = perf.reports[0].replacement;
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(literalsOf(res), std::vector<Literal*>{p(f(a()))});
  EXPECT_EQ(res->inference()->rule(), Inference::FORWARD_DEMODULATION);
  EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{cl, fx}));
  EXPECT_EQ(res->age(), 7u);
  EXPECT_EQ(res->inputType(), Unit::NEGATED_CONJECTURE);
  EXPECT_EQ(perf.asked, std::vector<Clause*>{fx});
  EXPECT_EQ(env.statistics->forwardDemodulations, before + 1);
}

TEST(ForwardDemodulation, ChoosesTheFirstSubtermOfTheWalkAndRewritesItEverywhereInItsLiteral)
{
  struct Case {
    Clause* equation;
    Clause* cl;
    std::vector<Literal*> expected;
  };
  for (const Case& cs : std::vector<Case>{
         // Every occurrence in the literal at once.
         {unitEq(g(a()), b()), clause({p2(g(a()), g(a()))}), {p2(b(), b())}},
         // The rewritten literal comes first, the others keep their order.
         {unitEq(f(X(0)), X(0)), clause({q(c()), p(f(c())), q(d())}), {p(c()), q(c()), q(d())}},
         // The last argument of a term is visited before the first.
         {unitEq(f(X(0)), X(0)), clause({p(k(f(a()), f(b())))}), {p(k(f(a()), b()))}},
         // An earlier literal wins over a later one.
         {unitEq(f(X(0)), X(0)), clause({q(f(b())), p(f(a()))}), {q(b()), p(f(a()))}},
       }) {
    RecordingPerformer perf;
    forward(cs.cl, {cs.equation}, perf);
    ASSERT_EQ(perf.reports.size(), 1u) << cs.cl->toString();
    ASSERT_NE(perf.reports[0].replacement, nullptr);
    EXPECT_EQ(literalsOf(perf.reports[0].replacement), cs.expected) << cs.cl->toString();
  }
}

TEST(ForwardDemodulation, LeavesClausesWithoutRewritableSubtermsUnreported)
{
  Clause* fx = unitEq(f(X(0)), X(0));
  // Variable-only atoms offer nothing to look up; the other subterms match no left-hand side.
  for (Clause* cl : {clause({p(X(1)), eq(true, X(1), X(2))}), clause({p(g(a())), q(X(0))}),
                     clause({p(h(X(3)))})}) {
    RecordingPerformer perf;
    forward(cl, {fx}, perf);
    EXPECT_TRUE(perf.reports.empty()) << cl->toString();
    EXPECT_TRUE(perf.asked.empty()) << cl->toString();
  }
}

TEST(ForwardDemodulation, PositiveEquationalTautologyDeletesTheClause)
{
  Clause* fx = unitEq(f(X(0)), X(0));
  Clause* cl = clause({eq(true, h(f(c())), h(c()))});
  unsigned tautBefore = env.statistics->forwardDemodulationsToEqTaut;
  unsigned rwBefore = env.statistics->forwardDemodulations;
  RecordingPerformer perf;
  forward(cl, {fx}, perf);
  ASSERT_EQ(perf.reports.size(), 1u);
  EXPECT_EQ(perf.reports[0].premises, std::vector<Clause*>{fx});
  EXPECT_EQ(perf.reports[0].replacement, nullptr);
  EXPECT_EQ(env.statistics->forwardDemodulationsToEqTaut, tautBefore + 1);
  EXPECT_EQ(env.statistics->forwardDemodulations, rwBefore);

  // A performer that still keeps the clause gets the rewritten clause as well.
  RecordingPerformer keeping;
  keeping.keepsClause = true;
  forward(cl, {fx}, keeping);
  ASSERT_EQ(keeping.reports.size(), 2u);
  EXPECT_EQ(keeping.reports[0].replacement, nullptr);
  ASSERT_NE(keeping.reports[1].replacement, nullptr);
  EXPECT_EQ(literalsOf(keeping.reports[1].replacement), std::vector<Literal*>{eq(true, h(c()), h(c()))});

  // t != t is an ordinary rewrite.
  Clause* neg = clause({eq(false, h(f(c())), h(c()))});
  RecordingPerformer negPerf;
  unsigned tautBeforeNeg = env.statistics->forwardDemodulationsToEqTaut;
  forward(neg, {fx}, negPerf);
  ASSERT_EQ(negPerf.reports.size(), 1u);
  ASSERT_NE(negPerf.reports[0].replacement, nullptr);
  EXPECT_EQ(literalsOf(negPerf.reports[0].replacement), std::vector<Literal*>{eq(false, h(c()), h(c()))});
  EXPECT_EQ(env.statistics->forwardDemodulationsToEqTaut, tautBeforeNeg);
}

TEST(ForwardDemodulation, RedundancyCheckGuardsRewritesOfWholeEqualitySides)
{
  Clause* fx = unitEq(f(X(0)), X(0));
  struct Case {
    Clause* cl;
    bool check;
    bool reported;
    std::vector<Literal*> replacement; // empty: deleted
  };
  for (const Case& cs : std::vector<Case>{
         // c is not below c, and there is no other literal.
         {clause({eq(true, f(c()), c())}), true, false, {}},
         {clause({eq(true, f(c()), c())}), false, true, {}},
         // Either polarity falls under the check.
         {clause({eq(false, f(c()), c())}), true, false, {}},
         {clause({eq(false, f(c()), c())}), false, true, {eq(false, c(), c())}},
         // c is below the other side h(h(d)).
         {clause({eq(true, f(c()), h(h(d())))}), true, true, {eq(true, c(), h(h(d())))}},
         // A non-equality literal is greater than every equation.
         {clause({eq(true, f(c()), c()), p(d())}), true, true, {}},
         // A proper subterm never falls under the check.
         {clause({eq(false, h(f(c())), c())}), true, true, {eq(false, h(c()), c())}},
       }) {
    RecordingPerformer perf;
    forward(cs.cl, {fx}, perf,
            SetOption{"demodulation_redundancy_check", cs.check ? "on" : "off"});
    SCOPED_TRACE(cs.cl->toString() + (cs.check ? " check on" : " check off"));
    if (!cs.reported) {
      EXPECT_TRUE(perf.reports.empty());
      continue;
    }
    ASSERT_EQ(perf.reports.size(), 1u);
    if (cs.replacement.empty()) {
      EXPECT_EQ(perf.reports[0].replacement, nullptr);
    } else {
      ASSERT_NE(perf.reports[0].replacement, nullptr);
      EXPECT_EQ(literalsOf(perf.reports[0].replacement), cs.replacement);
    }
  }
}

TEST(ForwardDemodulation, IncomparableEquationsRewriteOnlyDownwardsAndNotWhenPreordered)
{
  Clause* comm = unitEq(k(X(0), X(1)), k(X(1), X(0)));
  Clause* toC = unitEq(X(0), c());
  struct Case {
    Clause* equation;
    Clause* cl;
    std::vector<Literal*> expected; // empty: not rewritten
  };
  for (const Case& cs : std::vector<Case>{
         {comm, clause({p(k(g(a()), a()))}), {p(k(a(), g(a())))}},
         {comm, clause({p(k(a(), g(a())))}), {}},
         {toC, clause({p(g(d()))}), {p(c())}},
       }) {
    for (const char* mode : {"all", "preordered"}) {
      SCOPED_TRACE(cs.cl->toString() + " " + mode);
      RecordingPerformer perf;
      forward(cs.cl, {cs.equation}, perf, SetOption{"forward_demodulation", mode});
      if (cs.expected.empty() || vstring(mode) == "preordered") {
        EXPECT_TRUE(perf.reports.empty());
        continue;
      }
      ASSERT_EQ(perf.reports.size(), 1u);
      ASSERT_NE(perf.reports[0].replacement, nullptr);
      EXPECT_EQ(literalsOf(perf.reports[0].replacement), cs.expected);
    }
  }
}

TEST(ForwardDemodulation, RefusedPremisesAreNotUsed)
{
  Clause* fx = unitEq(f(X(0)), X(0));
  Clause* fa = unitEq(f(a()), b());
  Clause* cl = clause({p(f(a()))});

  RecordingPerformer perf;
  perf.refused = {fx};
  forward(cl, {fx, fa}, perf);
  ASSERT_EQ(perf.reports.size(), 1u);
  EXPECT_EQ(perf.reports[0].premises, std::vector<Clause*>{fa});
  EXPECT_EQ(literalsOf(perf.reports[0].replacement), std::vector<Literal*>{p(b())});
  EXPECT_EQ(std::set<Clause*>(perf.asked.begin(), perf.asked.end()), (std::set<Clause*>{fx, fa}));

  RecordingPerformer none;
  none.refused = {fx, fa};
  forward(cl, {fx, fa}, none);
  EXPECT_TRUE(none.reports.empty());
}

TEST(ForwardDemodulation, EachDistinctTermIsTriedOncePerCall)
{
  // h(f(c)) and f(c) were tried in the first literal and are not tried again
  // in the second: the equation is offered once.
  Clause* fx = unitEq(f(X(0)), X(0));
  Clause* cl = clause({p(h(f(c()))), q(h(f(c())))});
  RecordingPerformer perf;
  perf.refused = {fx};
  forward(cl, {fx}, perf);
  EXPECT_EQ(perf.asked, std::vector<Clause*>{fx});
  EXPECT_TRUE(perf.reports.empty());
}

TEST(ForwardDemodulation, GoesOnFromTheUnchangedClauseWhileThePerformerKeepsIt)
{
  Clause* fx = unitEq(f(X(0)), X(0));
  Clause* cl = clause({p(f(a())), q(f(b()))});
  RecordingPerformer perf;
  perf.keepsClause = true;
  forward(cl, {fx}, perf);
  ASSERT_EQ(perf.reports.size(), 2u);
  EXPECT_EQ(literalsOf(perf.reports[0].replacement), (std::vector<Literal*>{p(a()), q(f(b()))}));
  EXPECT_EQ(literalsOf(perf.reports[1].replacement), (std::vector<Literal*>{q(b()), p(f(a()))}));
}
