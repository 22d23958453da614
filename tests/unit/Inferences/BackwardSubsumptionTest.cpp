// Backward subsumption and backward subsumption resolution over the
// simplifying literal index of the engine harness: which kept clauses a
// premise deletes or shortens, the replacements' literals and derivations,
// one record per kept clause, the units-only flag and the counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Lib/Environment.hpp"

#include "Indexing/LiteralIndex.hpp"

#include "Inferences/BackwardSubsumptionResolution.hpp"
#include "Inferences/SLQueryBackwardSubsumption.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::BackwardSimplificationEngine;
using Inferences::BackwardSubsumptionResolution;
using Inferences::BwSimplificationRecord;
using Inferences::SLQueryBackwardSubsumption;
using Lib::env;

namespace {

// These helpers use symbols with a bws_ prefix, and np and nq are the negative forms of p and q.
// The tests compare the literals by pointer, so they rely on equal literals being shared.
TermList a() { return t("bws_a"); }
TermList b() { return t("bws_b"); }
TermList f(TermList x) { return t("bws_f", {x}); }
Literal* p(TermList x, bool pos = true) { return lit("bws_p", pos, {x}); }
Literal* q(TermList x, bool pos = true) { return lit("bws_q", pos, {x}); }
Literal* np(TermList x) { return p(x, false); }
Literal* nq(TermList x) { return q(x, false); }
Literal* r() { return lit("bws_r", true); }
Literal* s() { return lit("bws_s", true); }

// Reads the records to the end before returning, so a caller gets the complete result and may
// change the kept set afterwards.
std::vector<BwSimplificationRecord> run(BackwardSimplificationEngine& e, Clause* premise)
{
  Lib::VirtualIterator<BwSimplificationRecord> it;
  e.perform(premise, it);
  std::vector<BwSimplificationRecord> res;
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

/** A harness with @b e attached over the kept clauses @b kept. */
struct KeptSet {
  // The engine is attached first and the clauses are kept second, so the engine's index takes in
  // each clause as it is added.
  KeptSet(BackwardSimplificationEngine& e, std::initializer_list<Clause*> kept) : engine(e), clauses(kept)
  {
    engine.attach(&h.alg);
    for (Clause* c : clauses) {
      h.keep(c);
    }
  }
  // Undoes the constructor in reverse. The engine is held by reference, so a test has to declare
  // it before the KeptSet; locals are destroyed in reverse order, and the engine is then still
  // alive here.
  ~KeptSet()
  {
    for (Clause* c : clauses) {
      h.unkeep(c);
    }
    engine.detach();
  }
  // Reachable from the tests, because one of them takes clauses out while it is still reading
  // records.
  EngineTest::EngineHarness h;
  BackwardSimplificationEngine& engine;
  // What the destructor will take out. A test that has removed the clauses itself must clear this
  // list, or they would be removed twice.
  std::vector<Clause*> clauses;
};

} // namespace

TEST(BackwardSubsumption, EmptyPremiseDeletesEveryKeptClauseOnce)
{
  SLQueryBackwardSubsumption bs(false);
  Clause* c1 = clause({p(a()), q(b())});
  // Three literals, two of them with the same predicate: a search that goes by literal could meet
  // this clause several times, yet one record is due.
  Clause* c2 = clause({p(X(0)), p(X(1)), r()});
  Clause* c3 = clause({nq(a())});
  KeptSet st(bs, {c1, c2, c3});
  unsigned before = env.statistics->backwardSubsumed;

  // The empty clause subsumes whatever is kept, without any literal to look up in the index.
  auto recs = run(bs, clause({}));
  ASSERT_EQ(recs.size(), 3u);
  std::vector<Clause*> removed;
  for (auto& rec : recs) {
    EXPECT_EQ(rec.replacement, nullptr);
    removed.push_back(rec.toRemove);
  }
  // The order of the records is left open, so each clause is counted on its own.
  for (Clause* c : {c1, c2, c3}) {
    EXPECT_EQ(std::count(removed.begin(), removed.end(), c), 1) << c->toString();
  }
  EXPECT_EQ(env.statistics->backwardSubsumed, before + 3);
}

TEST(BackwardSubsumption, UnitPremiseDeletesEachClauseWithAnInstanceOnce)
{
  // A unit premise must behave the same with and without the units-only flag.
  for (bool unitsOnly : {false, true}) {
    SLQueryBackwardSubsumption bs(unitsOnly);
    Clause* premise = clause({p(X(0))});
    Clause* one = clause({p(a()), q(b())});
    // Holds two instances of p(X), p(a) and p(f(b)), and must still be reported once.
    Clause* two = clause({p(a()), p(f(b())), r()});
    // ~p(a) has the wrong sign for subsumption. Shortening such a clause is the task of the
    // resolution engine tested further down.
    Clause* negative = clause({np(a()), r()});
    Clause* other = clause({q(a())});
    KeptSet st(bs, {premise, one, two, negative, other});
    unsigned before = env.statistics->backwardSubsumed;

    auto recs = run(bs, premise);
    std::vector<Clause*> removed;
    for (auto& rec : recs) {
      EXPECT_EQ(rec.replacement, nullptr);
      removed.push_back(rec.toRemove);
    }
    // Both lists are sorted by address, since the order of the records is open. A clause reported
    // twice would make the lists differ in length.
    std::sort(removed.begin(), removed.end());
    std::vector<Clause*> expected{one, two};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected) << "units only " << unitsOnly;
    // Counts two deletions although the premise is kept as well: it is an instance of itself but
    // must not be deleted.
    EXPECT_EQ(env.statistics->backwardSubsumed, before + 2);
  }
}

TEST(BackwardSubsumption, LongerPremiseNeedsOneSubstitutionOntoDistinctLiterals)
{
  struct Case {
    const char* what;
    std::vector<Literal*> premise;
    std::vector<Literal*> kept;
    bool subsumed;
  };
  // A few rows traced: p(X) | q(X) against p(a) | q(b) fails because X cannot be both a and b.
  // p(X0) | p(X1) against p(a) | r fails because both premise literals would need p(a). In the
  // last row the kept clause is as long as the premise, so length alone does not rule it out, but
  // it has one p literal where two are needed.
  std::vector<Case> cases{
      {"extra literal in the kept clause", {p(X(0)), q(X(0))}, {p(a()), q(a()), lit("bws_r1", true, {b()})}, true},
      {"literals in another order", {p(f(X(0))), q(X(0))}, {q(a()), r(), p(f(a()))}, true},
      {"one substitution for both literals", {p(X(0)), q(X(0))}, {p(a()), q(b())}, false},
      {"kept clause shorter than the premise", {p(X(0)), p(X(1))}, {p(a())}, false},
      {"two premise literals on one kept literal", {p(X(0)), p(X(1))}, {p(a()), r()}, false},
      {"a premise header the kept clause lacks", {p(X(0)), q(X(0))}, {p(a()), r(), s()}, false},
      {"polarity counts", {p(X(0)), q(X(0))}, {p(a()), nq(a())}, false},
      {"two premise literals on two instances", {p(X(0)), p(X(1))}, {p(a()), p(b())}, true},
      {"distinct instances for equal premise literals", {p(X(0)), p(X(1)), q(X(2))}, {p(a()), q(b()), q(a())}, false},
  };
  for (const Case& c : cases) {
    SLQueryBackwardSubsumption bs(false);
    // The literals come from vectors in the table, so the clauses are built through stacks here
    // and not from a braced list.
    Lib::Stack<Literal*> pl;
    for (Literal* l : c.premise) {
      pl.push(l);
    }
    Lib::Stack<Literal*> kl;
    for (Literal* l : c.kept) {
      kl.push(l);
    }
    Clause* premise = Clause::fromStack(pl, Unit::AXIOM, new Inference(Inference::INPUT));
    Clause* kept = Clause::fromStack(kl, Unit::AXIOM, new Inference(Inference::INPUT));
    // The premise is kept too: it never deletes itself.
    KeptSet st(bs, {kept, premise});
    unsigned before = env.statistics->backwardSubsumed;

    auto recs = run(bs, premise);
    if (c.subsumed) {
      ASSERT_EQ(recs.size(), 1u) << c.what;
      EXPECT_EQ(recs[0].toRemove, kept) << c.what;
      EXPECT_EQ(recs[0].replacement, nullptr) << c.what;
    } else {
      EXPECT_TRUE(recs.empty()) << c.what;
    }
    // A rejected candidate must leave the counter alone, so the expected rise is 1 or 0.
    EXPECT_EQ(env.statistics->backwardSubsumed, before + (c.subsumed ? 1 : 0)) << c.what;
  }
}

TEST(BackwardSubsumption, UnitsOnlyIgnoresLongerPremises)
{
  SLQueryBackwardSubsumption bs(true);
  // This clause is subsumed by p(X) | q(X) with X = a, so the empty result below is due to the
  // flag alone.
  Clause* kept = clause({p(a()), q(a()), r()});
  KeptSet st(bs, {kept});
  unsigned before = env.statistics->backwardSubsumed;
  EXPECT_TRUE(run(bs, clause({p(X(0)), q(X(0))})).empty());
  EXPECT_EQ(env.statistics->backwardSubsumed, before);
}

TEST(BackwardSubsumption, WorksOverAGivenIndexWithoutBeingAttached)
{
  EngineTest::EngineHarness h;
  // Requested before the clause is kept, so that the index exists when the clause arrives. The
  // manager hands out the general index type, hence the cast.
  auto* idx = static_cast<Indexing::LiteralIndex*>(h.imgr.request(Indexing::SIMPLIFYING_LITERAL_INDEX));
  Clause* kept = clause({p(a()), q(a())});
  h.keep(kept);
  // With the index passed in, the engine needs no attach, and so no detach at the end.
  SLQueryBackwardSubsumption bs(false, idx);
  auto recs = run(bs, clause({p(X(0)), q(X(0))}));
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].toRemove, kept);
  // The clause is taken out while the index is still held; the release then balances the request
  // above.
  h.unkeep(kept);
  h.imgr.release(Indexing::SIMPLIFYING_LITERAL_INDEX);
}

// ---------------------------------------------------------------- resolution

TEST(BackwardSubsumptionResolution, EmptyPremiseShortensNothing)
{
  BackwardSubsumptionResolution bsr(false);
  // The empty clause has no literal to resolve with. In the subsumption test above it deletes what
  // is kept; here the same premise must give no record.
  Clause* kept = clause({np(a()), q(a())});
  KeptSet st(bsr, {kept});
  unsigned before = env.statistics->backwardSubsumptionResolution;
  EXPECT_TRUE(run(bsr, clause({})).empty());
  EXPECT_EQ(env.statistics->backwardSubsumptionResolution, before);
}

TEST(BackwardSubsumptionResolution, UnitPremiseRemovesTheFirstComplementaryInstance)
{
  for (bool unitsOnly : {false, true}) {
    BackwardSubsumptionResolution bsr(unitsOnly);
    // Given a type of its own so that the check on the replacement's input type has something to
    // find.
    Clause* premise = clause({p(X(0))}, Unit::CONJECTURE);
    Clause* one = clause({np(a()), r()});
    // The replacement has to take over this age unchanged, without the step up by one that a
    // resolvent gets.
    one->setAge(7);
    // Both ~p(a) and ~p(b) are complementary to an instance of p(X). One step removes one literal,
    // so the result keeps the other one and r.
    Clause* two = clause({np(a()), np(b()), r()});
    // p(a) has the same sign as the premise. There is nothing to resolve, so this engine ignores
    // the clause.
    Clause* unrelated = clause({p(a()), r()});
    KeptSet st(bsr, {premise, one, two, unrelated});
    unsigned before = env.statistics->backwardSubsumptionResolution;

    auto recs = run(bsr, premise);
    ASSERT_EQ(recs.size(), 2u) << "units only " << unitsOnly;
    for (auto& rec : recs) {
      ASSERT_NE(rec.replacement, nullptr);
      Clause* repl = rec.replacement;
      EXPECT_EQ(repl->inference()->rule(), Inference::SUBSUMPTION_RESOLUTION);
      // The shortened clause comes first in the derivation and the clause that shortens it second.
      EXPECT_EQ(premisesOf(repl), (std::vector<Unit*>{rec.toRemove, premise}));
      EXPECT_EQ(repl->age(), rec.toRemove->age());
      EXPECT_EQ(repl->inputType(), Unit::CONJECTURE);
      if (rec.toRemove == one) {
        EXPECT_EQ(literalsOf(repl), (std::vector<Literal*>{r()}));
      } else {
        ASSERT_EQ(rec.toRemove, two);
        // Exactly one of the two complementary instances goes.
        auto lits = literalsOf(repl);
        ASSERT_EQ(lits.size(), 2u);
        // The remaining literals keep their order, so r is still last whichever instance went.
        EXPECT_EQ(lits[1], r());
        EXPECT_TRUE(lits[0] == np(a()) || lits[0] == np(b()));
      }
    }
    EXPECT_EQ(env.statistics->backwardSubsumptionResolution, before + 2);
  }
}

TEST(BackwardSubsumptionResolution, LongerPremiseInBothPasses)
{
  struct Case {
    const char* what;
    std::vector<Literal*> premise;
    std::vector<Literal*> kept;
    std::vector<Literal*> replacement; // empty: the kept clause is not shortened
  };
  // First row: with X = a, p(X) resolves ~p(a) away while q(X) matches q(a), which leaves q(a).
  // Second row: X must be b, so ~p(b) goes and p(a) merely stays. Pass B row: p(X) matches p(b)
  // directly, so X = b and ~q(b) goes, leaving p(b) | q(a). In the row on one substitution, ~p(a)
  // asks for X = a and q(b) for X = b, so nothing happens.
  std::vector<Case> cases{
      {"pass A, the query literal's complement resolved", {p(X(0)), q(X(0))}, {np(a()), q(a())}, {q(a())}},
      {"pass A beside a direct instance", {p(X(0)), q(X(0))}, {p(a()), np(b()), q(b())}, {p(a()), q(b())}},
      {"pass A, heavier query literal", {q(X(0)), p(f(X(0)))}, {np(f(a())), q(a())}, {q(a())}},
      {"pass B, another literal resolved", {p(X(0)), q(X(0))}, {p(b()), q(a()), nq(b())}, {p(b()), q(a())}},
      {"the resolved premise literal needs a direct match", {p(X(0)), q(X(0))}, {p(a()), nq(a()), r()}, {}},
      {"one substitution for both literals", {p(X(0)), q(X(0))}, {np(a()), q(b())}, {}},
      {"nothing complementary", {p(X(0)), q(X(0))}, {p(a()), q(a()), r()}, {}},
  };
  for (const Case& c : cases) {
    BackwardSubsumptionResolution bsr(false);
    Lib::Stack<Literal*> pl;
    for (Literal* l : c.premise) {
      pl.push(l);
    }
    Lib::Stack<Literal*> kl;
    for (Literal* l : c.kept) {
      kl.push(l);
    }
    Clause* premise = Clause::fromStack(pl, Unit::AXIOM, new Inference(Inference::INPUT));
    Clause* kept = Clause::fromStack(kl, Unit::AXIOM, new Inference(Inference::INPUT));
    KeptSet st(bsr, {kept, premise});
    unsigned before = env.statistics->backwardSubsumptionResolution;

    auto recs = run(bsr, premise);
    // An empty list can stand for "not shortened" because no row expects the empty clause as its
    // result.
    if (c.replacement.empty()) {
      EXPECT_TRUE(recs.empty()) << c.what;
      EXPECT_EQ(env.statistics->backwardSubsumptionResolution, before) << c.what;
      continue;
    }
    ASSERT_EQ(recs.size(), 1u) << c.what;
    EXPECT_EQ(recs[0].toRemove, kept) << c.what;
    ASSERT_NE(recs[0].replacement, nullptr) << c.what;
    EXPECT_EQ(literalsOf(recs[0].replacement), c.replacement) << c.what;
    EXPECT_EQ(premisesOf(recs[0].replacement), (std::vector<Unit*>{kept, premise})) << c.what;
    EXPECT_EQ(env.statistics->backwardSubsumptionResolution, before + 1) << c.what;
  }
}

TEST(BackwardSubsumptionResolution, AClauseFoundInBothPassesGetsOneRecord)
{
  // Pass A resolves ~p(a) through the query literal p(X); pass B would meet the
  // same clause again through p(b) (with ~q(b) complementary to q(X)) and
  // resolve ~p(a) once more.
  BackwardSubsumptionResolution bsr(false);
  Clause* premise = clause({p(X(0)), q(X(0))});
  // In pass A, X = a: ~p(a) is resolved and q(a) is matched directly. In pass B, X = b would match
  // p(b) and q(b) would be complementary to ~q(b).
  Clause* kept = clause({np(a()), p(b()), q(a()), nq(b())});
  KeptSet st(bsr, {kept});
  auto recs = run(bsr, premise);
  ASSERT_EQ(recs.size(), 1u);
  // This result is the kept clause of the pass B row in the table above, so it could be shortened
  // again. A single call still takes one step for each kept clause.
  EXPECT_EQ(literalsOf(recs[0].replacement), (std::vector<Literal*>{p(b()), q(a()), nq(b())}));
}

TEST(BackwardSubsumptionResolution, UnitsOnlyIgnoresLongerPremises)
{
  BackwardSubsumptionResolution bsr(true);
  // The first row of the table above shortens this very clause with the same premise, so the flag
  // alone explains the empty result.
  Clause* kept = clause({np(a()), q(a())});
  KeptSet st(bsr, {kept});
  unsigned before = env.statistics->backwardSubsumptionResolution;
  EXPECT_TRUE(run(bsr, clause({p(X(0)), q(X(0))})).empty());
  EXPECT_EQ(env.statistics->backwardSubsumptionResolution, before);
}

TEST(BackwardSubsumptionResolution, RecordsOutliveLaterIndexChanges)
{
  // The loop removes each kept clause from the index while it reads the
  // records; every record must already have been found.
  BackwardSubsumptionResolution bsr(false);
  Clause* premise = clause({p(X(0))});
  Clause* c1 = clause({np(a()), r()});
  Clause* c2 = clause({np(b()), s()});
  KeptSet st(bsr, {c1, c2});
  Lib::VirtualIterator<BwSimplificationRecord> it;
  bsr.perform(premise, it);
  std::vector<Clause*> removed;
  while (it.hasNext()) {
    // The record is copied out of the iterator, so its fields can still be read after the clause
    // has left the index.
    BwSimplificationRecord rec = it.next();
    st.h.unkeep(rec.toRemove);
    removed.push_back(rec.toRemove);
  }
  // Both clauses have been taken out in the loop. With the list empty, the destructor of the
  // KeptSet only detaches the engine.
  st.clauses.clear();
  std::sort(removed.begin(), removed.end());
  std::vector<Clause*> expected{c1, c2};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
}
