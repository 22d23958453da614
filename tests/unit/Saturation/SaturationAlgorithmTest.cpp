// The given-clause loop driven by scripted engines: its endings (refutation,
// saturated set, refutation not found after discarded clauses, time limit),
// what it lends lookahead selection and the statistics report while it
// exists, the order in which new clauses are simplified, removals postponed
// during an activation, set-of-support input, and the trace lines.
#include <gtest/gtest.h>

#include <sstream>

#include "Kernel/LookaheadLiteralSelector.hpp"
#include "Saturation/Discount.hpp"
#include "Saturation/Otter.hpp"

#include "tests/unit/Saturation/LoopTestSupport.hpp"

using namespace LoopTest;
using Kernel::Clause;
using Saturation::Discount;
using Saturation::Otter;
using Shell::Statistics;

namespace {

/** The clause's text as a standard string. */
std::string text(Clause* c)
{
  // The text is a copy taken at the time of the call, so a later change to the clause, such as a
  // new literal selection, does not alter it.
  return std::string(c->toString().c_str());
}

// Copies the entries from head to tail and gives an empty vector for a null list; the list itself
// is left untouched.
std::vector<Kernel::Unit*> listed(Lib::List<Kernel::Unit*>* l)
{
  std::vector<Kernel::Unit*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

} // namespace

TEST(SaturationLoop, DerivedOrInputEmptyClauseIsTheRefutation)
{
  Literal* pa = lit("sa_p", true, {t("a")});
  Literal* npa = lit("sa_p", false, {t("a")});
  {
    Clause* c1 = clause({pa});
    Clause* c2 = clause({npa});
    Rig<Discount> r({c1, c2});
    ScriptedGIE* g = r.gie(new ScriptedGIE());
    // A rule pairs the literals of a given clause with the clauses to conclude, so {{}} is one
    // conclusion without literals. Both inputs have such a rule, and either one being given first
    // produces the empty clause.
    g->rules = {{{pa}, {{}}}, {{npa}, {{}}}};
    MainLoopResult res = r.run();
    ASSERT_EQ(res.terminationReason, Statistics::REFUTATION);
    ASSERT_NE(res.refutation, nullptr);
    EXPECT_TRUE(res.refutation->isEmpty());
    EXPECT_EQ(res.saturatedSet, nullptr);
    // The first given clause's conclusion ends the run at once.
    ASSERT_EQ(g->activated.size(), 1u);
    // The rule tells this refutation, drawn by an engine, from the second case, where the empty
    // clause is an input.
    EXPECT_EQ(res.refutation->inference()->rule(), Kernel::Inference::RESOLUTION);
  }
  {
    Clause* empty = clause({});
    // The statistics are global and carry values from earlier tests, so the check compares with a
    // value taken beforehand.
    unsigned active = env.statistics->activeClauses;
    Rig<Discount> r({clause({pa}), empty});
    ScriptedGIE* g = r.gie(new ScriptedGIE());
    MainLoopResult res = r.run();
    EXPECT_EQ(res.terminationReason, Statistics::REFUTATION);
    // The refutation has to be the input clause itself and not a copy, and it is found before any
    // clause is activated.
    EXPECT_EQ(res.refutation, empty);
    EXPECT_TRUE(g->activated.empty());
    EXPECT_EQ(env.statistics->activeClauses, active);
  }
}

// Runs the same two unrelated clauses with proof output at its default and off; only the saturated
// set in the result depends on it.
TEST(SaturationLoop, ExhaustedPassiveSetEndsSatisfiableWithTheSaturatedSet)
{
  Literal* pa = lit("sa_sat_p", true, {t("a")});
  Literal* qb = lit("sa_sat_q", false, {t("b")});
  for (bool proofOff : {false, true}) {
    Clause* c1 = clause({pa});
    Clause* c2 = clause({qb});
    unsigned initial = env.statistics->initialClauses;
    Rig<Otter> r({c1, c2}, [&](Shell::Options& o) {
      if (proofOff) {
        o.set("proof", "off");
      }
    });
    // An engine without rules draws no conclusions, so both inputs become active and the passive
    // set runs dry.
    r.gie(new ScriptedGIE());
    MainLoopResult res = r.run();
    ASSERT_EQ(res.terminationReason, Statistics::SATISFIABLE) << proofOff;
    EXPECT_EQ(res.refutation, nullptr);
    // This counter grows across runs, hence the difference of 2, while the final counts are stored
    // anew and are compared directly.
    EXPECT_EQ(env.statistics->initialClauses, initial + 2);
    EXPECT_EQ(env.statistics->finalActiveClauses, 2u);
    EXPECT_EQ(env.statistics->finalPassiveClauses, 0u);
    if (proofOff) {
      EXPECT_EQ(res.saturatedSet, nullptr);
      continue;
    }
    std::vector<Kernel::Unit*> set = listed(res.saturatedSet);
    ASSERT_EQ(set.size(), 2u);
    // The order of the set is not part of the contract, so both arrangements are accepted.
    EXPECT_TRUE((set[0] == c1 && set[1] == c2) || (set[0] == c2 && set[1] == c1));
    // updateStatistics writes to the global statistics. The reason is saved here and restored
    // afterwards, and the saturated set is cleared, so that later tests do not see the result of
    // this run.
    Statistics::TerminationReason oldReason = env.statistics->terminationReason;
    res.updateStatistics();
    EXPECT_EQ(env.statistics->terminationReason, Statistics::SATISFIABLE);
    EXPECT_EQ(env.statistics->saturatedSet, res.saturatedSet);
    EXPECT_EQ(env.statistics->refutation, nullptr);
    env.statistics->terminationReason = oldReason;
    env.statistics->saturatedSet = nullptr;
  }
}

TEST(SaturationLoop, WhileItExistsItLendsItsIndexesAndGivesTheReportItsFinalCounts)
{
  // The inner block limits the lifetime of the loop: the pointer has to be null before it, set
  // inside it, and null again once the rig is destroyed.
  EXPECT_EQ(Kernel::LookaheadLiteralSelector::s_loopIndexes, nullptr);
  {
    Rig<Otter> r({clause({lit("sa_hk_p", true, {t("a")})}), clause({lit("sa_hk_q", true, {t("b")})})});
    EXPECT_NE(Kernel::LookaheadLiteralSelector::s_loopIndexes, nullptr);
    EXPECT_EQ(Statistics::finalClauseCountUpdate, &Saturation::SaturationAlgorithm::tryUpdateFinalClauseCount);
    r.gie(new ScriptedGIE());
    ASSERT_EQ(r.run().terminationReason, Statistics::SATISFIABLE);
    // The report takes the counts afresh from the loop before it writes them.
    env.statistics->finalActiveClauses = 0;
    // The stored count was just set to 0, so a printed 2 can only come from the loop being asked
    // again. The line end in the searched text keeps a number such as 20 from matching.
    std::ostringstream out;
    env.statistics->print(out);
    EXPECT_NE(out.str().find("Final active clauses: 2\n"), std::string::npos) << out.str();
  }
  EXPECT_EQ(Kernel::LookaheadLiteralSelector::s_loopIndexes, nullptr);
}

TEST(SaturationLoop, ClausesDiscardedByTheWeightLimitMakeAnExhaustedSetNoProof)
{
  // max_weight fires the limits in the constructor, before any index manager.
  Literal* pa = lit("sa_mw_p", true, {t("a")});
  Literal* heavy = deep("sa_mw_p", 3);
  // The value 0 sets no limit: the heavy conclusion is kept and activated, giving two activations
  // and a satisfiable end. With 3 it is discarded, and since a clause that was not redundant is
  // then missing, the empty passive set proves nothing.
  for (int maxWeight : {0, 3}) {
    unsigned discarded = env.statistics->discardedNonRedundantClauses;
    Rig<Discount> r({clause({pa})}, [&](Shell::Options& o) {
      o.set("max_weight", std::to_string(maxWeight).c_str());
    });
    ScriptedGIE* g = r.gie(new ScriptedGIE());
    g->rules = {{{pa}, {{heavy}}}};
    MainLoopResult res = r.run();
    if (maxWeight) {
      EXPECT_EQ(res.terminationReason, Statistics::REFUTATION_NOT_FOUND);
      EXPECT_EQ(env.statistics->discardedNonRedundantClauses, discarded + 1);
      EXPECT_EQ(g->activated.size(), 1u);
    } else {
      EXPECT_EQ(res.terminationReason, Statistics::SATISFIABLE);
      EXPECT_EQ(g->activated.size(), 2u);
    }
  }
}

TEST(SaturationLoop, NewClausesAreSimplifiedLastFirstAndForwardSimplifiedInTheirOrder)
{
  Literal* pa = lit("sa_ord_p", true, {t("a")});
  Lits a = {lit("sa_ord_a", true)}, b = {lit("sa_ord_b", true)}, c = {lit("sa_ord_c", true)};
  Rig<Otter> r({clause({pa})});
  ScriptedGIE* g = r.gie(new ScriptedGIE());
  g->rules = {{{pa}, {a, b, c}}};
  ScriptedISE* ise = r.ise(new ScriptedISE());
  ScriptedFSE* fse = r.fse(new ScriptedFSE());
  r.alg->initAlgorithmRun();
  r.alg->doOneAlgorithmStep();
  // The first step has activated p(a) but left its conclusions unprocessed. Clearing the records
  // here leaves only what the second step handles.
  ise->seen.clear();
  fse->seen.clear();
  r.alg->doOneAlgorithmStep();
  // The new-clause stack is drained last first into the unprocessed
  // container, which hands out its last clause first.
  ASSERT_EQ(ise->seen.size(), 3u);
  EXPECT_TRUE(sameLits(ise->seen[0], c));
  EXPECT_TRUE(sameLits(ise->seen[1], b));
  EXPECT_TRUE(sameLits(ise->seen[2], a));
  std::vector<Clause*> fwOrder;
  for (Clause* cl : fse->seen) {
    // Conclusions of an input clause have age 1, so this filter leaves out an input clause the
    // simplifier may see again.
    if (cl->age() == 1) {
      fwOrder.push_back(cl);
    }
  }
  ASSERT_EQ(fwOrder.size(), 3u);
  // The two reversals cancel out: immediate simplification sees c, b, a, while forward
  // simplification sees a, b, c, the order in which they were generated.
  EXPECT_TRUE(sameLits(fwOrder[0], a));
  EXPECT_TRUE(sameLits(fwOrder[1], b));
  EXPECT_TRUE(sameLits(fwOrder[2], c));
  // One input clause plus its three conclusions.
  EXPECT_EQ(r.alg->generatedClauseCount(), 4u);
}

TEST(SaturationLoop, RemovalsDuringAnActivationWaitUntilItsConclusionsAreDrawn)
{
  Literal* pa = lit("sa_pp_p", true, {t("a")});
  Literal* heavy = deep("sa_pp_q", 4);
  Clause* given = clause({pa});
  // Made of a deep term so that the light p(a) is chosen first and this clause is still passive
  // during that activation; the test asserts this before relying on it.
  Clause* waiting = clause({heavy});
  Rig<Discount> r({given, waiting});
  ScriptedGIE* g = r.gie(new ScriptedGIE());
  g->rules = {{{pa}, {{lit("sa_pp_r", true)}, {lit("sa_pp_s", true)}}}};
  std::vector<Clause::Store> seenStores;
  unsigned passiveDuring = 0;
  // Runs once for each conclusion, with i as its index. The removal is requested at the first one,
  // and the store is recorded at both, so the second record shows that the clause is still in
  // place between them.
  g->onYield = [&](Clause*, unsigned i) {
    if (i == 0) {
      // Twice: the second entry finds the clause removed and is skipped.
      r.alg->removeActiveOrPassiveClause(waiting);
      r.alg->removeActiveOrPassiveClause(waiting);
    }
    seenStores.push_back(waiting->store());
    passiveDuring = r.alg->passiveClauseCount();
  };
  r.alg->initAlgorithmRun();
  r.alg->doOneAlgorithmStep();
  ASSERT_EQ(g->activated.size(), 1u);
  ASSERT_EQ(g->activated[0], given);
  EXPECT_EQ(seenStores, (std::vector<Clause::Store>{Clause::PASSIVE, Clause::PASSIVE}));
  EXPECT_EQ(passiveDuring, 1u);
  EXPECT_EQ(waiting->store(), Clause::NONE);
  // The waiting clause is gone, and the two new conclusions are not passive yet; they are taken up
  // by the next step.
  EXPECT_EQ(r.alg->passiveClauseCount(), 0u);
  // Outside an activation the removal is immediate.
  r.alg->doOneAlgorithmStep();
  // The next step makes both conclusions passive and activates one, which leaves exactly one
  // passive clause. The size check avoids reading past the end if nothing was activated.
  Clause* kept = g->activated.size() > 1 ? g->activated[1] : nullptr;
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(r.alg->passiveClauseCount(), 1u);
  Clause* other = r.alg->passiveClauses().next();
  r.alg->removeActiveOrPassiveClause(other);
  EXPECT_EQ(other->store(), Clause::NONE);
  EXPECT_EQ(r.alg->passiveClauseCount(), 0u);
  r.alg->removeActiveOrPassiveClause(kept);
  // The first given clause and the kept one were both active, so removing the kept one leaves 1.
  EXPECT_EQ(r.alg->activeClauseCount(), 1u);
}

TEST(SaturationLoop, SetOfSupportInputGoesStraightToTheActiveSet)
{
  struct Case {
    const char* sos;
    bool axiomActive;
    bool theoryActive;
    // Number of selected literals in the axiom once it is active; it is not checked for the values
    // that leave the axiom out of the active set.
    unsigned axiomSelected;
  };
  Literal* l1 = lit("sa_sos_p", true, {t("a")});
  Literal* l2 = lit("sa_sos_q", true, {t("a")});
  Literal* goal = lit("sa_sos_g", false);
  Literal* th = lit("sa_sos_t", true);
  for (auto c : std::initializer_list<Case>{
         {"off", false, false, 0}, {"on", true, true, 1}, {"all", true, true, 2}, {"theory", false, true, 0}}) {
    // Two literals are needed to tell the settings apart: "on" selects one of them and "all"
    // selects both.
    Clause* axiom = clause({l1, l2});
    Clause* conj = clause({goal}, Kernel::Unit::NEGATED_CONJECTURE);
    Clause* theory = clause({th}, new Kernel::Inference(Kernel::Inference::THEORY_AXIOM));
    Rig<Otter> r({axiom, conj, theory}, [&](Shell::Options& o) { o.set("sos", c.sos); });
    ScriptedGIE* g = r.gie(new ScriptedGIE());
    ScriptedBSE* simplifying = r.bse(new ScriptedBSE());
    // No step is made yet, so the checks that follow see what the input phase alone has done.
    r.alg->initAlgorithmRun();
    // In Otter a set-of-support clause joins the simplifying set at once.
    EXPECT_EQ(simplifying->kept.size(), (c.axiomActive ? 1u : 0u) + (c.theoryActive ? 1u : 0u)) << c.sos;
    EXPECT_EQ(axiom->store() == Clause::ACTIVE, c.axiomActive) << c.sos;
    EXPECT_EQ(theory->store() == Clause::ACTIVE, c.theoryActive) << c.sos;
    EXPECT_EQ(conj->store(), Clause::NONE) << c.sos;
    if (c.axiomActive) {
      EXPECT_EQ(axiom->numSelected(), c.axiomSelected) << c.sos;
    }
    // A clause put straight into the active set never has its own turn as given clause, so with
    // set of support an empty passive set does not show satisfiability.
    EXPECT_EQ(r.stepToEnd(),
              std::string(c.sos) == "off" ? Statistics::SATISFIABLE : Statistics::REFUTATION_NOT_FOUND)
        << c.sos;
    // Set-of-support clauses are never given clauses.
    size_t expectedGiven = 1 + (c.axiomActive ? 0 : 1) + (c.theoryActive ? 0 : 1);
    // The goal is given each time, and the axiom and the theory clause only when they did not
    // start out active: 3 for "off", 2 for "theory", and 1 for "on" and "all".
    EXPECT_EQ(g->activated.size(), expectedGiven) << c.sos;
  }
}

TEST(SaturationLoop, TracesNewPassiveActiveAndReductionLines)
{
  Literal* pa = lit("sa_tr_p", true, {t("a")});
  Literal* qa = lit("sa_tr_q", true, {t("a")});
  Literal* ra = lit("sa_tr_r", true, {t("a")});
  Clause* p = clause({pa});
  Clause* q = clause({qa});
  CapturedOutput out;
  Rig<Discount> r({p, q}, [](Shell::Options& o) {
    o.set("show_new", "on");
    o.set("show_passive", "on");
    o.set("show_active", "on");
    o.set("show_reductions", "on");
  });
  ScriptedISE* ise = r.ise(new ScriptedISE());
  ScriptedFSE* fse = r.fse(new ScriptedFSE());
  // q is deleted by the immediate simplifier, r replaces the new clause p | r.
  ise->deleted = {{qa}};
  fse->addReplacement({pa, ra}, {ra}, p);
  ScriptedGIE* g = r.gie(new ScriptedGIE());
  g->rules = {{{pa}, {{pa, ra}}}};
  // Taken before the run, because activation selects literals and that changes the printed text;
  // the active lines are compared with texts taken afterwards.
  std::string pNew = text(p);
  std::string qNew = text(q);
  r.alg->initAlgorithmRun();
  r.alg->doOneAlgorithmStep();
  r.alg->doOneAlgorithmStep();

  // The immediate simplifier sees the two inputs first, then p | r, and last its replacement r,
  // which goes through simplification as a new clause.
  ASSERT_EQ(ise->seen.size(), 4u);
  Clause* paRa = ise->seen[2];
  Clause* rCl = ise->seen[3];
  ASSERT_TRUE(sameLits(paRa, {pa, ra}));
  std::string pActive = text(p);
  std::string raActive = text(rCl);
  // The replacement was printed before its literal was selected.
  rCl->setSelected(0);
  std::string raNew = text(rCl);
  // Puts back the selection of the single literal after the text without selection has been taken.
  rCl->setSelected(1);
  // The replacement is announced as new before the reduction that produced it is reported, since
  // it is added while that reduction is carried out.
  std::vector<std::string> expected = {
      "[SA] new: " + pNew,
      "[SA] new: " + qNew,
      "[SA] forward reduce: " + qNew,
      "[SA] passive: " + pNew,
      "[SA] active: " + pActive,
      "[SA] new: " + text(paRa),
      "[SA] new: " + raNew,
      "[SA] forward reduce: " + text(paRa),
      "     replaced by " + raNew,
      "     using " + pActive,
      "[SA] passive: " + raNew,
      "[SA] active: " + raActive,
  };
  EXPECT_EQ(out.lines(), expected);
}

TEST(SaturationLoop, ReachingTheTimeLimitEndsWithReasonTimeLimit)
{
  StandInClock clock;
  Literal* pa = lit("sa_tl_p", true, {t("a")});
  Rig<Discount> r({clause({pa}), clause({lit("sa_tl_q", true)})});
  ScriptedGIE* g = r.gie(new ScriptedGIE());
  // Limit and clock are set after the loop is built and before it runs, so the time is already
  // over when the run starts and no clause gets activated.
  env.options->setTimeLimit(1);
  clock.setElapsed(1000);
  MainLoopResult res = r.run();
  EXPECT_EQ(res.terminationReason, Statistics::TIME_LIMIT);
  EXPECT_EQ(res.refutation, nullptr);
  EXPECT_TRUE(g->activated.empty());
  // The final counts are stored on the way out.
  EXPECT_EQ(env.statistics->finalPassiveClauses, r.alg->passiveClauseCount());
}
