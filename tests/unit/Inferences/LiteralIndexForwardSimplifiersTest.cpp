// The forward simplifiers over literal indexes, driven through a recording
// performer: what kept clauses delete or shorten a new clause, in which
// order they are reported (every subsumption before any resolution), the
// refusals of willPerform, stopping once the clause is gone, the
// conclusions' literals and derivations, and the counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Lib/Environment.hpp"

#include "Indexing/LiteralMiniIndex.hpp"

#include "Inferences/ForwardSubsumptionAndResolution.hpp"
#include "Inferences/RefutationSeekerFSE.hpp"
#include "Inferences/SLQueryForwardSubsumption.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::ClauseIterator;
using Inferences::ClauseMatches;
using Inferences::ForwardSimplificationEngine;
using Inferences::ForwardSimplificationPerformer;
using Inferences::ForwardSubsumptionAndResolution;
using Inferences::RefutationSeekerFSE;
using Inferences::SLQueryForwardSubsumption;
using Lib::env;

namespace {

TermList a() { return t("lfs_a"); }
TermList b() { return t("lfs_b"); }
TermList c() { return t("lfs_c"); }
TermList f(TermList x) { return t("lfs_f", {x}); }
Literal* p(TermList x, bool pos = true) { return lit("lfs_p", pos, {x}); }
Literal* q(TermList x, bool pos = true) { return lit("lfs_q", pos, {x}); }
Literal* np(TermList x) { return p(x, false); }
Literal* nq(TermList x) { return q(x, false); }
Literal* r(bool pos = true) { return lit("lfs_r", pos); }

// Builds an input clause with the literals in the given order. The input type can be chosen so
// that tests can see which premise a conclusion takes it from.
Clause* cls(const std::vector<Literal*>& lits, Unit::InputType type = Unit::AXIOM)
{
  Lib::Stack<Literal*> st;
  for (Literal* l : lits) {
    st.push(l);
  }
  return Clause::fromStack(st, type, new Inference(Inference::INPUT));
}

/** Records every question and report; refuses the clauses in @b refuse. */
struct Recorder : ForwardSimplificationPerformer {
  // A null replacement means that the premises delete the clause outright; otherwise replacement
  // is the shortened clause, or the empty one.
  struct Report {
    std::vector<Clause*> premises;
    Clause* replacement;
  };
  // With keep true the engine goes on after a report, so every result of one call is collected.
  // With false it behaves as in a run where the first report removes the clause.
  explicit Recorder(bool keepClause = true) : keep(keepClause) {}

  void perform(ClauseIterator premises, Clause* replacement) override
  {
    Report rep{{}, replacement};
    // The iterator can be read only once and belongs to this call, so the premises are copied out
    // before the report is stored.
    while (premises.hasNext()) {
      rep.premises.push_back(premises.next());
    }
    reports.push_back(rep);
  }
  bool willPerform(Clause* premise) override
  {
    // Recorded before the refusal is decided, so asked also holds refused clauses, and a clause
    // asked about twice appears twice.
    asked.push_back(premise);
    return refuse.count(premise) == 0;
  }
  // Returns the fixed flag, not whether a report has been made. With keep false the answer is
  // false from the start, so it has its meaning only after a report.
  bool clauseKept() override { return keep; }

  bool keep;
  std::set<Clause*> refuse;
  std::vector<Clause*> asked;
  std::vector<Report> reports;
};

/** A harness with @b e attached over the kept clauses @b kept. */
struct KeptSet {
  KeptSet(ForwardSimplificationEngine& e, std::vector<Clause*> kept) : engine(e), clauses(std::move(kept))
  {
    // The engine is attached before any clause is kept, and the clauses are then added in the
    // order given, which the test of reporting order depends on.
    engine.attach(&h.alg);
    for (Clause* k : clauses) {
      h.keep(k);
    }
  }
  // Undoes the constructor in reverse: the clauses leave while the engine is still attached, and
  // only then is it detached from the harness.
  ~KeptSet()
  {
    for (Clause* k : clauses) {
      h.unkeep(k);
    }
    engine.detach();
  }
  EngineTest::EngineHarness h;
  // Only a reference, and the destructor still calls detach on it. The engine must therefore be
  // declared before the KeptSet in a test, so that it is destroyed after it.
  ForwardSimplificationEngine& engine;
  std::vector<Clause*> clauses;
};

// Takes the shared counters at construction, so it has to be created before the call being
// measured. The Since methods return the growth from that point.
struct Counters {
  Counters()
      : subsumed(env.statistics->forwardSubsumed), resolved(env.statistics->forwardSubsumptionResolution),
        resolution(env.statistics->resolution)
  {
  }
  unsigned subsumedSince() const { return env.statistics->forwardSubsumed - subsumed; }
  unsigned resolvedSince() const { return env.statistics->forwardSubsumptionResolution - resolved; }
  unsigned resolutionSince() const { return env.statistics->resolution - resolution; }
  unsigned subsumed, resolved, resolution;
};

} // namespace

// ---------------------------------------------------------------- the conclusion builder

TEST(SubsumptionResolutionClause, RemovesTheFirstOccurrenceOnly)
{
  // p(a) occurs twice. Resolving on it removes index 0 only, leaving q(a) | p(a); removing both
  // would claim more than one resolution step gives.
  Clause* cl = cls({p(a()), q(a()), p(a())}, Unit::AXIOM);
  cl->setAge(5);
  Clause* base = cls({np(X(0))}, Unit::NEGATED_CONJECTURE);
  Clause* res = ForwardSubsumptionAndResolution::generateSubsumptionResolutionClause(cl, p(a()), base);
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{q(a()), p(a())}));
  EXPECT_EQ(res->inference()->rule(), Inference::SUBSUMPTION_RESOLUTION);
  // The shortened clause comes first among the premises and the kept one second. The age 5 is that
  // of cl, while the input type follows the stronger of the two, here the negated conjecture of
  // base.
  EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{cl, base}));
  EXPECT_EQ(res->age(), 5u);
  EXPECT_EQ(res->inputType(), Unit::NEGATED_CONJECTURE);
}

// ---------------------------------------------------------------- ForwardSubsumptionAndResolution

TEST(ForwardSubsumptionAndResolution, EmptyClauseStartsNoPassAndAsksNothing)
{
  ForwardSubsumptionAndResolution fsr(true);
  // Clauses are kept on purpose: with an empty index, the absence of questions would prove
  // nothing.
  KeptSet ks(fsr, {cls({p(X(0))}), cls({r()})});
  // The timestamp moves on when a pass over marked clauses begins, so an equal value afterwards
  // shows that the engine returned before starting one.
  uint64_t stamp = Clause::_auxCurrTimestamp;
  Recorder rec;
  fsr.perform(cls({}), &rec);
  EXPECT_TRUE(rec.asked.empty());
  EXPECT_EQ(Clause::_auxCurrTimestamp, stamp);
}

TEST(ForwardSubsumptionAndResolution, SubsumptionByUnitsAndLongerClauses)
{
  struct Case {
    const char* what;
    std::vector<Literal*> kept;
    std::vector<Literal*> cl;
    bool subsumed;
  };
  // Subsumption here pairs each kept literal with a different literal of the new clause. p(X0) |
  // p(X1) therefore fails on p(a) | q(a), which has one p-literal for two. In the second case X0 =
  // a covers both q(a) and p(a), in any order.
  std::vector<Case> cases{
      {"a unit generalising one literal", {p(X(0))}, {p(a()), q(b())}, true},
      {"one substitution for two literals", {p(X(0)), q(X(0))}, {r(), q(a()), p(a())}, true},
      {"two literals cannot share one instance", {p(X(0)), p(X(1))}, {p(a()), q(a())}, false},
      {"bindings must agree", {p(X(0)), q(X(0))}, {p(a()), q(b())}, false},
      {"a kept literal matching nothing", {p(X(0)), r()}, {p(a()), q(a())}, false},
      {"a unit of the other polarity", {np(X(0))}, {p(a()), q(b())}, false},
  };
  for (const Case& cs : cases) {
    // With the flag off, so that only subsumption can be reported.
    ForwardSubsumptionAndResolution fsr(false);
    Clause* kept = cls(cs.kept);
    KeptSet ks(fsr, {kept});
    Counters before;
    Recorder rec;
    fsr.perform(cls(cs.cl), &rec);
    if (cs.subsumed) {
      // Stops the test when there is no report, since the next lines read the first one.
      ASSERT_EQ(rec.reports.size(), 1u) << cs.what;
      EXPECT_EQ(rec.reports[0].premises, (std::vector<Clause*>{kept})) << cs.what;
      EXPECT_EQ(rec.reports[0].replacement, nullptr) << cs.what;
    } else {
      EXPECT_TRUE(rec.reports.empty()) << cs.what;
    }
    EXPECT_EQ(before.subsumedSince(), cs.subsumed ? 1u : 0u) << cs.what;
    EXPECT_EQ(before.resolvedSince(), 0u) << cs.what;
  }
}

TEST(ForwardSubsumptionAndResolution, ResolutionByUnitsAndLongerClauses)
{
  struct Case {
    const char* what;
    std::vector<Literal*> kept;
    std::vector<Literal*> cl;
    std::vector<Literal*> replacement; // empty with noResult
    // Needed because an empty replacement is also a proper result: a unit resolved against a unit
    // leaves the empty clause.
    bool noResult;
  };
  // In the third case q(f(X0)) matches q(f(a)) with X0 = a, so ~p(a) cuts p(a) and q(f(a)) | r is
  // left. In the fifth, q(f(b)) needs X0 = b while p(a) needs X0 = a, so nothing is reported.
  std::vector<Case> cases{
      {"a unit against a unit", {np(X(0))}, {p(a())}, {}, false},
      {"a unit", {nq(X(0))}, {p(a()), q(b()), r()}, {p(a()), r()}, false},
      {"found through a direct literal", {np(X(0)), q(f(X(0)))}, {p(a()), q(f(a())), r()}, {q(f(a())), r()}, false},
      {"found through the complement", {np(f(X(0))), q(X(0))}, {p(f(a())), q(a()), r()}, {q(a()), r()}, false},
      {"bindings must agree", {np(X(0)), q(f(X(0)))}, {p(a()), q(f(b())), r()}, {}, true},
      {"nothing complementary", {p(X(0)), q(f(X(0)))}, {p(b()), q(f(a())), r()}, {}, true},
  };
  for (const Case& cs : cases) {
    ForwardSubsumptionAndResolution fsr(true);
    // The new clause is an axiom, so a conjecture type on the replacement can only have come from
    // this premise.
    Clause* kept = cls(cs.kept, Unit::CONJECTURE);
    KeptSet ks(fsr, {kept});
    Clause* cl = cls(cs.cl);
    cl->setAge(3);
    Counters before;
    Recorder rec;
    fsr.perform(cl, &rec);
    if (cs.noResult) {
      EXPECT_TRUE(rec.reports.empty()) << cs.what;
      EXPECT_EQ(before.resolvedSince(), 0u) << cs.what;
      continue;
    }
    ASSERT_EQ(rec.reports.size(), 1u) << cs.what;
    EXPECT_EQ(rec.reports[0].premises, (std::vector<Clause*>{kept})) << cs.what;
    Clause* repl = rec.reports[0].replacement;
    ASSERT_NE(repl, nullptr) << cs.what;
    EXPECT_EQ(literalsOf(repl), cs.replacement) << cs.what;
    EXPECT_EQ(premisesOf(repl), (std::vector<Unit*>{cl, kept})) << cs.what;
    EXPECT_EQ(repl->age(), 3u) << cs.what;
    EXPECT_EQ(repl->inputType(), Unit::CONJECTURE) << cs.what;
    EXPECT_EQ(before.resolvedSince(), 1u) << cs.what;
    EXPECT_EQ(before.subsumedSince(), 0u) << cs.what;
  }
}

TEST(ForwardSubsumptionAndResolution, ReportsSubsumptionBeforeAnyResolution)
{
  // The resolving clauses are kept first, so they come first in the indexes.
  Clause* unitResolver = cls({r(false)});
  Clause* resolver = cls({np(X(0)), q(f(X(0)))});
  Clause* subsumer = cls({q(f(X(0))), r()});
  // With X0 = a the subsumer covers q(f(a)) and r, the unit cuts r, and the longer resolver cuts
  // p(a). All three apply to this one clause, so the order of the reports is the engine's choice
  // alone.
  Clause* cl = cls({p(a()), q(f(a())), r()});

  {
    ForwardSubsumptionAndResolution fsr(true);
    KeptSet ks(fsr, {unitResolver, resolver, subsumer});
    Counters before;
    Recorder rec;
    fsr.perform(cl, &rec);
    // The recorder keeps the clause, so all three are reported: the subsumption first although its
    // premise was kept last, then the unit resolution, then the one by the longer clause.
    ASSERT_EQ(rec.reports.size(), 3u);
    EXPECT_EQ(rec.reports[0].premises, (std::vector<Clause*>{subsumer}));
    EXPECT_EQ(rec.reports[0].replacement, nullptr);
    EXPECT_EQ(rec.reports[1].premises, (std::vector<Clause*>{unitResolver}));
    EXPECT_EQ(rec.reports[2].premises, (std::vector<Clause*>{resolver}));
    EXPECT_EQ(before.subsumedSince(), 1u);
    EXPECT_EQ(before.resolvedSince(), 2u);
  }
  {
    // As in the loop: the first report deletes the clause and ends the call.
    ForwardSubsumptionAndResolution fsr(true);
    KeptSet ks(fsr, {unitResolver, resolver, subsumer});
    Counters before;
    Recorder rec(false);
    fsr.perform(cl, &rec);
    ASSERT_EQ(rec.reports.size(), 1u);
    EXPECT_EQ(rec.reports[0].premises, (std::vector<Clause*>{subsumer}));
    // The resolvers would still apply, but no conclusion may be built or counted once the clause
    // has been deleted.
    EXPECT_EQ(before.resolvedSince(), 0u);
  }
  {
    // With the flag off the resolving clauses are never asked about.
    ForwardSubsumptionAndResolution fsr(false);
    // The subsumer is left out here, so any question could only concern a resolution.
    KeptSet ks(fsr, {unitResolver, resolver});
    Counters before;
    Recorder rec;
    fsr.perform(cl, &rec);
    EXPECT_TRUE(rec.reports.empty());
    EXPECT_TRUE(rec.asked.empty());
    EXPECT_EQ(before.resolvedSince(), 0u);
  }
}

TEST(ForwardSubsumptionAndResolution, RefusedPremiseBuildsAndCountsNothing)
{
  Clause* subsumer = cls({p(X(0))});
  Clause* unitResolver = cls({nq(X(0))});
  Clause* resolver = cls({r(false), p(X(0))});
  // Each kept clause would work by itself: p(X0) subsumes it, ~q(X0) cuts q(b), and ~r | p(X0)
  // with X0 = a cuts r. Refusing the first two leaves only the last.
  Clause* cl = cls({p(a()), q(b()), r()});
  ForwardSubsumptionAndResolution fsr(true);
  KeptSet ks(fsr, {subsumer, unitResolver, resolver});
  Counters before;
  Recorder rec(false);
  rec.refuse = {subsumer, unitResolver};
  fsr.perform(cl, &rec);
  // Both refusals asked once; the next distinct clause is used.
  EXPECT_EQ(std::count(rec.asked.begin(), rec.asked.end(), subsumer), 1);
  EXPECT_EQ(std::count(rec.asked.begin(), rec.asked.end(), unitResolver), 1);
  ASSERT_EQ(rec.reports.size(), 1u);
  EXPECT_EQ(rec.reports[0].premises, (std::vector<Clause*>{resolver}));
  EXPECT_EQ(literalsOf(rec.reports[0].replacement), (std::vector<Literal*>{p(a()), q(b())}));
  // The refused subsumption was found but must not be counted; only accepted results change the
  // statistics.
  EXPECT_EQ(before.subsumedSince(), 0u);
  EXPECT_EQ(before.resolvedSince(), 1u);
}

TEST(ForwardSubsumptionAndResolution, ACandidateMetThroughSeveralLiteralsIsTriedOnce)
{
  // Filed under p(f(X)), the heavier literal, and met through both p-literals.
  Clause* kept = cls({p(f(X(0))), q(X(1))});
  Clause* unit = cls({q(X(0))});
  ForwardSubsumptionAndResolution fsr(true);
  KeptSet ks(fsr, {kept, unit});
  // The clause is kept after a report, because otherwise the call would end at the first one and a
  // second attempt with the same candidate could not show up.
  Recorder rec;
  // kept is reachable through p(f(a)) and p(f(b)), and the unit through q(c) and q(a). Two reports
  // and one question each show that later meetings are skipped.
  fsr.perform(cls({p(f(a())), p(f(b())), q(c()), q(a())}), &rec);
  ASSERT_EQ(rec.reports.size(), 2u);
  EXPECT_EQ(std::count(rec.asked.begin(), rec.asked.end(), kept), 1);
  EXPECT_EQ(std::count(rec.asked.begin(), rec.asked.end(), unit), 1);
}

TEST(ForwardSubsumptionAndResolution, IsSubsumedLooksAtTheRecords)
{
  Clause* cl = cls({p(a()), q(a()), r()});
  // The index covers the literals of the new clause, and both match records are filled from it.
  // fillInMatches has to run before the records are queried.
  Indexing::LiteralMiniIndex mini(cl);
  ClauseMatches* good = new ClauseMatches(cls({p(X(0)), q(X(0))}));
  // Its q(b) has no counterpart in a clause that contains only q(a), so one of its literals stays
  // unmatched and the record can be rejected without a search.
  ClauseMatches* bad = new ClauseMatches(cls({p(X(0)), q(b())}));
  good->fillInMatches(&mini);
  bad->fillInMatches(&mini);
  EXPECT_FALSE(good->anyNonMatched());
  EXPECT_TRUE(bad->anyNonMatched());
  Lib::Stack<ClauseMatches*> store;
  store.push(bad);
  // One unusable record does not subsume; once the good one is added the answer changes, so the
  // search goes past records that fail.
  EXPECT_FALSE(Inferences::isSubsumed(cl, store));
  store.push(good);
  EXPECT_TRUE(Inferences::isSubsumed(cl, store));
  // The stack holds plain pointers and isSubsumed does not take them over, so the test frees the
  // records itself.
  delete good;
  delete bad;
}

// ---------------------------------------------------------------- SLQueryForwardSubsumption

TEST(SLQueryForwardSubsumption, SubsumesWithTwoLiteralsOnOneInstanceButNeverByALongerClause)
{
  struct Case {
    const char* what;
    std::vector<Literal*> kept;
    std::vector<Literal*> cl;
    bool subsumed;
  };
  // Unlike ForwardSubsumptionAndResolution, this engine lets two kept literals share one target:
  // X0 = X1 = a sends both onto p(a). The length limit still applies, so the same kept clause of
  // two literals does not subsume the unit p(a).
  std::vector<Case> cases{
      {"two kept literals onto one", {p(X(0)), p(X(1))}, {p(a()), q(b())}, true},
      {"kept clause longer than the new one", {p(X(0)), p(X(1))}, {p(a())}, false},
      {"one substitution", {p(X(0)), q(X(0))}, {q(b()), r(), p(b())}, true},
      {"bindings must agree", {p(X(0)), q(X(0))}, {p(a()), q(b())}, false},
      {"a kept literal matching nothing", {p(X(0)), r()}, {p(a()), q(a())}, false},
  };
  for (const Case& cs : cases) {
    SLQueryForwardSubsumption fs;
    Clause* kept = cls(cs.kept);
    KeptSet ks(fs, {kept});
    Counters before;
    Recorder rec(false);
    fs.perform(cls(cs.cl), &rec);
    if (cs.subsumed) {
      ASSERT_EQ(rec.reports.size(), 1u) << cs.what;
      EXPECT_EQ(rec.reports[0].premises, (std::vector<Clause*>{kept})) << cs.what;
      EXPECT_EQ(rec.reports[0].replacement, nullptr) << cs.what;
    } else {
      EXPECT_TRUE(rec.reports.empty()) << cs.what;
    }
    EXPECT_EQ(before.subsumedSince(), cs.subsumed ? 1u : 0u) << cs.what;
  }
}

TEST(SLQueryForwardSubsumption, UnitsAtOnceRefusalsSkippedEmptyClauseIgnored)
{
  Clause* unit = cls({q(X(0))});
  Clause* pair = cls({p(X(0)), r()});
  SLQueryForwardSubsumption fs;
  // One kept set serves all three blocks; each has its own recorder, so questions and refusals do
  // not carry over.
  KeptSet ks(fs, {unit, pair});
  {
    Recorder rec(false);
    fs.perform(cls({}), &rec);
    EXPECT_TRUE(rec.asked.empty());
  }
  {
    Recorder rec(false);
    fs.perform(cls({p(a()), q(b()), r()}), &rec);
    ASSERT_EQ(rec.reports.size(), 1u);
    // The pair p(X0) | r also subsumes this clause with X0 = a, but the unit is found first and
    // the call ends with it.
    EXPECT_EQ(rec.reports[0].premises, (std::vector<Clause*>{unit}));
  }
  {
    Counters before;
    Recorder rec(false);
    rec.refuse = {unit};
    fs.perform(cls({p(a()), q(b()), r()}), &rec);
    ASSERT_EQ(rec.reports.size(), 1u);
    EXPECT_EQ(rec.reports[0].premises, (std::vector<Clause*>{pair}));
    // Two subsuming clauses were found and one was refused, so the counter rises by one.
    EXPECT_EQ(before.subsumedSince(), 1u);
  }
}

// ---------------------------------------------------------------- RefutationSeekerFSE

TEST(RefutationSeekerFSE, UnitAgainstAUnifyingUnitGivesTheEmptyClause)
{
  Clause* kept = cls({np(X(0))}, Unit::CONJECTURE);
  // Kept first but with another predicate, so it must not appear as a premise or get in the way of
  // the unit that unifies.
  Clause* other = cls({nq(a())});
  RefutationSeekerFSE rs;
  KeptSet ks(rs, {other, kept});
  Clause* cl = cls({p(a())});
  cl->setAge(4);
  Counters before;
  Recorder rec(false);
  rs.perform(cl, &rec);
  ASSERT_EQ(rec.reports.size(), 1u);
  EXPECT_EQ(rec.reports[0].premises, (std::vector<Clause*>{kept}));
  // The replacement is the empty clause, not null: null would mean that the clause was merely
  // redundant, while this result ends the proof search.
  Clause* empty = rec.reports[0].replacement;
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->length(), 0u);
  EXPECT_EQ(empty->inference()->rule(), Inference::RESOLUTION);
  EXPECT_EQ(premisesOf(empty), (std::vector<Unit*>{cl, kept}));
  // Age 4 comes from the new clause and the conjecture type from the kept one, as with the other
  // forward simplifications.
  EXPECT_EQ(empty->age(), 4u);
  EXPECT_EQ(empty->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(before.resolutionSince(), 1u);
}

TEST(RefutationSeekerFSE, NothingForLongerClausesNonUnifyingOrRefusedUnits)
{
  Clause* kept = cls({np(f(X(0)))});
  RefutationSeekerFSE rs;
  KeptSet ks(rs, {kept});
  Counters before;
  {
    Recorder rec;
    // ~p(f(X0)) would resolve with p(f(a)), yet nothing is asked, because this engine considers
    // only new clauses of length one.
    rs.perform(cls({p(f(a())), q(a())}), &rec);
    EXPECT_TRUE(rec.asked.empty());
  }
  {
    Recorder rec;
    // The constant a cannot unify with f(X0), so the kept unit is never a candidate and the
    // performer is not consulted.
    rs.perform(cls({p(a())}), &rec);
    EXPECT_TRUE(rec.asked.empty());
  }
  {
    Recorder rec;
    rec.refuse = {kept};
    // Both clauses use X0, but their variables are kept apart: the new one is bound to f of the
    // kept one. Taken as one variable, X0 and f(X0) would not unify and the single question would
    // be missing.
    rs.perform(cls({p(X(0))}), &rec);
    EXPECT_EQ(rec.asked.size(), 1u);
    EXPECT_TRUE(rec.reports.empty());
  }
  // Checked once for all three blocks: neither an unsuitable clause nor a refused premise counts
  // as a resolution.
  EXPECT_EQ(before.resolutionSince(), 0u);
}
