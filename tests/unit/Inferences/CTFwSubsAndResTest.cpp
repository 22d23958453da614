// Forward subsumption and subsumption resolution over the simplifying set's
// code tree: what a kept clause does to a new one (deletion or replacement and
// its header), the subsumption-resolution flag, the performer's refusals and
// its keep-going answer, repeated results, multiset subsumption, the index hold
// and an exception out of the performer.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"

#include "Inferences/CTFwSubsAndRes.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::ClauseIterator;
using Inferences::CTFwSubsAndRes;
using Lib::env;

namespace {

/** Records every report; refuses the premises in @b refused; answers @b keep to clauseKept. */
struct RecordingPerformer : public Inferences::ForwardSimplificationPerformer {
  // A report with a null replacement means that the new clause is deleted; otherwise the
  // replacement takes its place.
  struct Report {
    std::vector<Clause*> premises;
    Clause* replacement;
  };
  void perform(ClauseIterator premises, Clause* replacement) override
  {
    Report r{{}, replacement};
    // The premises arrive as an iterator, so they are copied into the report for the checks that
    // come after the call.
    while (premises.hasNext()) {
      r.premises.push_back(premises.next());
    }
    // Stored before the throw, so even a failing call leaves its report behind.
    reports.push_back(r);
    if (throwOnReport) {
      throw std::runtime_error("performer failed");
    }
  }
  bool willPerform(Clause* premise) override
  {
    // Noted before the answer is given, so refused premises are listed too.
    asked.push_back(premise);
    return refused.count(premise) == 0;
  }
  bool clauseKept() override { return keep; }

  std::vector<Report> reports;
  std::vector<Clause*> asked;
  std::set<Clause*> refused;
  // By default the clause counts as gone after a report, and the engine should stop. Tests that
  // want to see every result set this to true.
  bool keep = false;
  bool throwOnReport = false;
};

struct Counts {
  // Takes a snapshot of the global counters, so it has to be created before the call whose effect
  // is measured.
  Counts() : subsumed(env.statistics->forwardSubsumed), resolved(env.statistics->forwardSubsumptionResolution) {}
  unsigned subsumedSince() const { return env.statistics->forwardSubsumed - subsumed; }
  unsigned resolvedSince() const { return env.statistics->forwardSubsumptionResolution - resolved; }
  unsigned subsumed;
  unsigned resolved;
};

/**
 * An attached engine and @b kept in the simplifying set. The index is built
 * when the engine is attached and follows the container only from then on.
 */
struct Fixture {
  explicit Fixture(std::vector<Clause*> keptClauses, bool sres = true) : kept(keptClauses), engine(sres)
  {
    engine.attach(&h.alg);
    for (Clause* c : kept) {
      h.keep(c);
    }
  }
  // The clauses leave while the engine is still attached, so its index follows the removals. A
  // clause listed twice is also taken out twice.
  ~Fixture()
  {
    for (Clause* c : kept) {
      h.unkeep(c);
    }
    engine.detach();
  }
  // Declared before the engine, so it is built first and destroyed last; the engine never outlives
  // the harness it is attached to.
  EngineTest::EngineHarness h;
  std::vector<Clause*> kept;
  CTFwSubsAndRes engine;
};

Literal* P(TermList x) { return lit("fs_p", true, {x}); }
Literal* notP(TermList x) { return lit("fs_p", false, {x}); }
Literal* Q(TermList x) { return lit("fs_q", true, {x}); }
Literal* R() { return lit("fs_r", true); }
TermList a() { return t("fs_a"); }
TermList b() { return t("fs_b"); }

} // namespace

TEST(CTFwSubsAndRes, KeptClauseSubsumesNewClause)
{
  Clause* px = clause({P(X(0))});
  Fixture f({px});
  Clause* cl = clause({P(a()), Q(b())});
  Counts before;
  RecordingPerformer perf;
  f.engine.perform(cl, &perf);

  ASSERT_EQ(perf.reports.size(), 1u);
  EXPECT_EQ(perf.reports[0].premises, (std::vector<Clause*>{px}));
  EXPECT_EQ(perf.reports[0].replacement, nullptr);
  // The performer is asked for its consent before a result is reported, so the premise shows up
  // here as well.
  EXPECT_EQ(perf.asked, (std::vector<Clause*>{px}));
  EXPECT_EQ(before.subsumedSince(), 1u);
  EXPECT_EQ(before.resolvedSince(), 0u);
}

TEST(CTFwSubsAndRes, KeptClauseResolvesALiteralAway)
{
  // With X = a, q(X) matches q(a) directly and ~p(X) is complementary to p(a). So p(a) is dropped
  // and q(a) | r remains.
  Clause* kept = clause({notP(X(0)), Q(X(0))}, Unit::NEGATED_CONJECTURE);
  Fixture f({kept});
  Clause* cl = clause({P(a()), Q(a()), R()});
  // The replacement must keep this age and not count up from it.
  cl->setAge(5);
  Counts before;
  RecordingPerformer perf;
  f.engine.perform(cl, &perf);

  ASSERT_EQ(perf.reports.size(), 1u);
  EXPECT_EQ(perf.reports[0].premises, (std::vector<Clause*>{kept}));
  Clause* res = perf.reports[0].replacement;
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{Q(a()), R()}));
  EXPECT_EQ(res->inference()->rule(), Inference::SUBSUMPTION_RESOLUTION);
  // The clause being simplified is the first premise and the kept clause the second.
  EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{cl, kept}));
  EXPECT_EQ(res->age(), 5u);
  EXPECT_EQ(res->inputType(), Unit::NEGATED_CONJECTURE);
  // The engine only builds the replacement. Putting it into a container is left to whoever
  // receives it.
  EXPECT_EQ(res->store(), Clause::NONE);
  EXPECT_EQ(before.resolvedSince(), 1u);
  EXPECT_EQ(before.subsumedSince(), 0u);
}

TEST(CTFwSubsAndRes, WithoutSubsumptionResolutionOnlySubsumptionIsReported)
{
  Clause* resolving = clause({notP(X(0)), Q(X(0))});
  Clause* resolvingUnit = clause({lit("fs_s", false, {X(0)})});
  Fixture f({resolving, resolvingUnit}, false);
  Counts before;
  RecordingPerformer perf;
  // Keeps the engine going after a report, so that a resolution result could not hide behind an
  // early stop.
  perf.keep = true;
  f.engine.perform(clause({P(a()), Q(a()), R()}), &perf);
  f.engine.perform(clause({lit("fs_s", true, {a()})}), &perf);
  EXPECT_TRUE(perf.reports.empty());
  // With the flag off, a resolving clause is not even offered to the performer.
  EXPECT_TRUE(perf.asked.empty());
  EXPECT_EQ(before.resolvedSince(), 0u);

  // A subsuming clause is still found with the flag off.
  Clause* cl = clause({Q(b()), lit("fs_s", false, {b()})});
  f.engine.perform(cl, &perf);
  ASSERT_EQ(perf.reports.size(), 1u);
  EXPECT_EQ(perf.reports[0].premises, (std::vector<Clause*>{resolvingUnit}));
  EXPECT_EQ(perf.reports[0].replacement, nullptr);
}

TEST(CTFwSubsAndRes, ResolvedUnitGivesTheEmptyClause)
{
  Clause* kept = clause({notP(X(0))});
  Fixture f({kept});
  Clause* cl = clause({P(a())});
  RecordingPerformer perf;
  f.engine.perform(cl, &perf);
  ASSERT_EQ(perf.reports.size(), 1u);
  // A replacement of length 0 is not the same as no replacement: the empty clause must arrive as a
  // clause, or the refutation would be taken for a plain deletion.
  ASSERT_NE(perf.reports[0].replacement, nullptr);
  EXPECT_EQ(perf.reports[0].replacement->length(), 0u);
  EXPECT_EQ(premisesOf(perf.reports[0].replacement), (std::vector<Unit*>{cl, kept}));
}

TEST(CTFwSubsAndRes, EmptyClauseIsLeftAlone)
{
  Fixture f({clause({P(X(0))})});
  // The timestamp marks the start of a query. If it does not move, the engine turned back before
  // it touched the index.
  uint64_t epoch = Clause::_auxCurrTimestamp;
  Counts before;
  RecordingPerformer perf;
  f.engine.perform(clause({}), &perf);
  EXPECT_EQ(Clause::_auxCurrTimestamp, epoch);
  EXPECT_TRUE(perf.asked.empty());
  EXPECT_EQ(before.subsumedSince(), 0u);
}

TEST(CTFwSubsAndRes, EpochOverflowStopsBeforeTheQuery)
{
  Fixture f({clause({P(X(0))})});
  // The checks between here and the restore are EXPECT checks, which do not leave the test, so the
  // counter is put back in any case.
  uint64_t saved = Clause::_auxCurrTimestamp;
  // The highest value of the type: one more step would wrap to zero, and old marks on clauses
  // could then pass for new ones.
  Clause::_auxCurrTimestamp = ~uint64_t(0);
  RecordingPerformer perf;
  EXPECT_THROW(f.engine.perform(clause({P(a())}), &perf), Lib::InvalidOperationException);
  EXPECT_TRUE(perf.asked.empty());
  // Past every timestamp handed out before, so no clause counts as marked.
  Clause::_auxCurrTimestamp = saved + 1;
}

TEST(CTFwSubsAndRes, EmptyIndexFindsNothing)
{
  // The engine is attached, but nothing is kept, so the search runs on an index without clauses.
  Fixture f({});
  RecordingPerformer perf;
  f.engine.perform(clause({P(a())}), &perf);
  EXPECT_TRUE(perf.asked.empty());
}

TEST(CTFwSubsAndRes, StopsWhenTheClauseIsGone)
{
  Clause* k1 = clause({P(X(0))});
  Clause* k2 = clause({Q(X(0))});
  Fixture f({k1, k2});
  // Subsumed by k1 through p(a) and by k2 through q(a), so there are two results to be had.
  Clause* cl = clause({P(a()), Q(a())});
  Counts before;
  RecordingPerformer perf;
  f.engine.perform(cl, &perf);
  EXPECT_EQ(perf.reports.size(), 1u);
  // The second kept clause is not even asked about once the first report has disposed of the
  // clause.
  EXPECT_EQ(perf.asked.size(), 1u);
  EXPECT_EQ(before.subsumedSince(), 1u);

  // A performer that keeps the clause hears of every distinct kept clause once.
  RecordingPerformer all;
  all.keep = true;
  f.engine.perform(cl, &all);
  ASSERT_EQ(all.reports.size(), 2u);
  // Compared as sets, since it is open which of the two is found first.
  EXPECT_EQ(std::set<Clause*>({all.reports[0].premises[0], all.reports[1].premises[0]}), std::set<Clause*>({k1, k2}));
  // The snapshot spans both calls: 1 from the first and 2 from the second.
  EXPECT_EQ(before.subsumedSince(), 3u);
}

TEST(CTFwSubsAndRes, RefusedPremiseCostsNothingAndTheNextIsTried)
{
  Clause* k1 = clause({P(X(0))});
  Clause* k2 = clause({notP(X(0))});
  Clause* k3 = clause({Q(X(0))});
  Fixture f({k1, k2, k3});
  Clause* cl = clause({P(a()), Q(a())});
  // Refusing k1 and k3 in turn covers both orders in which the two subsuming clauses can be found.
  for (Clause* refused : {k1, k3}) {
    Counts before;
    RecordingPerformer perf;
    perf.keep = true;
    perf.refused.insert(refused);
    perf.refused.insert(k2);
    f.engine.perform(cl, &perf);
    // k2 resolves p(a) away; refused, it gives no clause and no count.
    std::multiset<Clause*> asked(perf.asked.begin(), perf.asked.end());
    // A multiset, so a clause asked about twice would make the check fail.
    EXPECT_EQ(asked, std::multiset<Clause*>({k1, k2, k3}));
    ASSERT_EQ(perf.reports.size(), 1u);
    EXPECT_EQ(perf.reports[0].premises, (std::vector<Clause*>{refused == k1 ? k3 : k1}));
    EXPECT_EQ(perf.reports[0].replacement, nullptr);
    EXPECT_EQ(before.subsumedSince(), 1u);
    EXPECT_EQ(before.resolvedSince(), 0u);
  }
}

TEST(CTFwSubsAndRes, ClauseKeptTwiceCountsOnce)
{
  Clause* k = clause({P(X(0))});
  // The same clause goes in twice and can therefore be found twice by one query. The engine has to
  // notice the repetition within the call.
  Fixture f({k, k});
  RecordingPerformer perf;
  perf.keep = true;
  Counts before;
  f.engine.perform(clause({P(a()), R()}), &perf);
  EXPECT_EQ(perf.asked, (std::vector<Clause*>{k}));
  EXPECT_EQ(perf.reports.size(), 1u);
  EXPECT_EQ(before.subsumedSince(), 1u);

  // Refused once, it is not asked again in the same call.
  RecordingPerformer refusing;
  refusing.keep = true;
  refusing.refused.insert(k);
  f.engine.perform(clause({P(b()), R()}), &refusing);
  EXPECT_EQ(refusing.asked, (std::vector<Clause*>{k}));
  EXPECT_TRUE(refusing.reports.empty());
}

TEST(CTFwSubsAndRes, LiteralsOfAKeptClauseNeedDistinctPartners)
{
  Clause* kept = clause({P(X(0)), P(X(1))});
  Fixture f({kept});
  struct Case {
    Clause* cl;
    bool subsumed;
    std::vector<Literal*> resolvent; // empty: none
  };
  // Both literals of p(X0) | p(X1) need a partner of their own. p(a) alone offers just one, while
  // p(a) | p(a) offers two although they are equal. In p(a) | ~p(b) | r one literal matches p(a)
  // and the other resolves ~p(b), which leaves p(a) | r. In ~p(b) | r the second literal has no
  // partner, so nothing happens.
  for (const Case& c : std::vector<Case>{
         {clause({P(a())}), false, {}},
         {clause({P(a()), Q(a())}), false, {}},
         {clause({P(a()), P(b())}), true, {}},
         {clause({Q(b()), P(a()), P(a())}), true, {}},
         {clause({P(a()), notP(b()), R()}), false, {P(a()), R()}},
         {clause({notP(b()), R()}), false, {}},
       }) {
    RecordingPerformer perf;
    f.engine.perform(c.cl, &perf);
    if (c.subsumed) {
      ASSERT_EQ(perf.reports.size(), 1u) << c.cl->toString();
      EXPECT_EQ(perf.reports[0].replacement, nullptr) << c.cl->toString();
    } else if (!c.resolvent.empty()) {
      // A resolvent is expected only where the clause is not subsumed; an empty list here leads to
      // the last branch, where no report may come.
      ASSERT_EQ(perf.reports.size(), 1u) << c.cl->toString();
      ASSERT_NE(perf.reports[0].replacement, nullptr) << c.cl->toString();
      EXPECT_EQ(literalsOf(perf.reports[0].replacement), c.resolvent) << c.cl->toString();
    } else {
      EXPECT_TRUE(perf.reports.empty()) << c.cl->toString();
    }
  }
}

TEST(CTFwSubsAndRes, UnitThatMatchesDirectlySubsumesRatherThanResolves)
{
  Clause* kept = clause({P(X(0))});
  Fixture f({kept});
  RecordingPerformer perf;
  Counts before;
  // ~p(b) could be resolved away, and it stands first, but p(a) is a direct instance. Deleting the
  // clause is the stronger result and must win.
  f.engine.perform(clause({notP(b()), P(a())}), &perf);
  ASSERT_EQ(perf.reports.size(), 1u);
  EXPECT_EQ(perf.reports[0].replacement, nullptr);
  EXPECT_EQ(before.subsumedSince(), 1u);
  EXPECT_EQ(before.resolvedSince(), 0u);
}

TEST(CTFwSubsAndRes, EqualitiesMatchInEitherArgumentOrder)
{
  TermList fx = t("fs_f", {X(0)});
  Clause* kept = clause({eq(true, fx, a())});
  Fixture f({kept});
  // The two literals state the same equation with the sides swapped, and either must be found from
  // f(X) = a.
  for (Literal* l : {eq(true, t("fs_f", {b()}), a()), eq(true, a(), t("fs_f", {b()}))}) {
    RecordingPerformer perf;
    f.engine.perform(clause({l, R()}), &perf);
    ASSERT_EQ(perf.reports.size(), 1u) << l->toString();
    EXPECT_EQ(perf.reports[0].replacement, nullptr);
  }
  RecordingPerformer perf;
  // Here the sides are swapped and the sign is opposite, so the equation is resolved away and r is
  // left.
  f.engine.perform(clause({R(), eq(false, a(), t("fs_f", {a()}))}), &perf);
  ASSERT_EQ(perf.reports.size(), 1u);
  ASSERT_NE(perf.reports[0].replacement, nullptr);
  EXPECT_EQ(literalsOf(perf.reports[0].replacement), (std::vector<Literal*>{R()}));
}

TEST(CTFwSubsAndRes, ExceptionFromThePerformerLeavesTheEngineUsable)
{
  Clause* kept = clause({P(X(0))});
  Fixture f({kept});
  RecordingPerformer failing;
  failing.throwOnReport = true;
  // The exception passes through perform to the caller in the middle of a search. The next call
  // checks that no state of that search is left over in the engine.
  EXPECT_THROW(f.engine.perform(clause({P(a())}), &failing), std::runtime_error);
  RecordingPerformer perf;
  f.engine.perform(clause({P(b())}), &perf);
  EXPECT_EQ(perf.reports.size(), 1u);
}

TEST(CTFwSubsAndRes, HoldsTheCodeIndexWhileAttached)
{
  // Lives outside the inner block, so the count can still be read after the engine is gone.
  EngineTest::EngineHarness h;
  {
    CTFwSubsAndRes engine(true);
    engine.attach(&h.alg);
    EXPECT_EQ(h.imgr.holdCount(Indexing::FW_SUBSUMPTION_CODE_INDEX), 1);
    engine.detach();
  }
  EXPECT_EQ(h.imgr.holdCount(Indexing::FW_SUBSUMPTION_CODE_INDEX), 0);
}

TEST(CTFwSubsAndRes, ResolventDropsExactlyTheLiteralAtThePosition)
{
  Clause* premise = clause({notP(X(0))}, Unit::CONJECTURE);
  // p(a) stands at positions 0 and 2. The cases show that the position decides which one is
  // dropped, and that the equal literal elsewhere stays.
  Clause* cl = clause({P(a()), Q(a()), P(a())}, Unit::AXIOM);
  cl->setAge(3);
  struct Case {
    unsigned position;
    std::vector<Literal*> out;
  };
  for (const Case& c : std::vector<Case>{{0, {Q(a()), P(a())}}, {1, {P(a()), P(a())}}, {2, {P(a()), Q(a())}}}) {
    Counts before;
    // Called directly, without an index or a search. Whether the premise fits is not checked: at
    // position 1 q(a) is dropped although ~p(X) is not complementary to it. A caller has to pass a
    // position it has already matched.
    Clause* res = CTFwSubsAndRes::buildSResClause(cl, c.position, premise);
    EXPECT_EQ(literalsOf(res), c.out) << c.position;
    EXPECT_EQ(res->age(), 3u);
    EXPECT_EQ(res->inputType(), Unit::getInputType(Unit::AXIOM, Unit::CONJECTURE));
    EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{cl, premise}));
    // Building the clause does not count as a simplification. In the perform tests above the
    // counter rises only for a result the performer accepted.
    EXPECT_EQ(before.resolvedSince(), 0u);
  }
}
