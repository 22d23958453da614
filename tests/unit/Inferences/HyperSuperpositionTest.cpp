// Hyper-superposition: a new unit refuted by kept unit equalities used as
// rewriters at the positions where two terms disagree (a negative equality
// made unifiable, or a literal made unifiable with a kept unit of the other
// polarity); the premises' order, age and input type of the empty clause;
// the clauses it leaves alone; variables kept apart between the two clauses
// and within their sorts; refused premises; and the generating form.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Sorts.hpp"

#include "Inferences/HyperSuperposition.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::ClauseIterator;
using Inferences::ForwardSimplificationPerformer;
using Inferences::HyperSuperposition;

namespace {

// Drives HyperSuperposition in both its forms over small sets of kept unit clauses. Most tests
// take a table of cases, build a Kept around the clauses to be kept, call perform with a fresh
// Recorder and compare the reports; the last one pulls clauses from generateClauses instead, with
// no performer involved. Clauses and literals are compared by pointer, so a case has to name the
// same Clause objects in its kept list and in its expected premises.
TermList a() { return t("hs_a"); }
TermList b() { return t("hs_b"); }
TermList c() { return t("hs_c"); }
TermList f(TermList x) { return t("hs_f", {x}); }
TermList g(TermList x) { return t("hs_g", {x}); }
TermList h(TermList x, TermList y) { return t("hs_h", {x, y}); }
Literal* p(TermList x, bool pos = true) { return lit("hs_p", pos, {x}); }
Literal* p2(TermList x, TermList y, bool pos = true) { return lit("hs_p2", pos, {x, y}); }
Literal* q(TermList x, bool pos = true) { return lit("hs_q", pos, {x}); }

struct Recorder : ForwardSimplificationPerformer {
  struct Report {
    std::vector<Clause*> premises;
    Clause* replacement;
  };
  void perform(ClauseIterator premises, Clause* replacement) override
  {
    // The iterator is used up by reading it, so its clauses are copied into the report for later
    // checks.
    Report rep{{}, replacement};
    while (premises.hasNext()) {
      rep.premises.push_back(premises.next());
    }
    reports.push_back(rep);
  }
  bool willPerform(Clause* premise) override { return refuse.count(premise) == 0; }
  // The given clause counts as gone after the first report, which fits the tests' expectation of
  // at most one refutation per clause.
  bool clauseKept() override { return reports.empty(); }
  std::set<Clause*> refuse;
  std::vector<Report> reports;
};

/** Hyper-superposition attached to a harness that keeps @b kept. */
struct Kept {
  explicit Kept(std::vector<Clause*> kept) : clauses(std::move(kept))
  {
    hs.attach(&h.alg);
    for (Clause* k : clauses) {
      h.keep(k);
    }
  }
  // Undoes the constructor in reverse: the clauses leave the harness while the engine is still
  // attached, and the engine is detached before the members are destroyed. As each case builds its
  // own Kept, one clause such as ab can serve in several cases.
  ~Kept()
  {
    for (Clause* k : clauses) {
      h.unkeep(k);
    }
    hs.detach();
  }
  EngineTest::EngineHarness h;
  HyperSuperposition hs;
  std::vector<Clause*> clauses;
};

} // namespace

TEST(HyperSuperposition, RefutesAUnitWithRewritersInPremiseOrder)
{
  Clause* ab = clause({eq(true, a(), b())});
  Clause* bc = clause({eq(true, b(), c())});
  Clause* npb = clause({p(b(), false)});
  Clause* npX = clause({p(X(0), false)});
  Clause* npbX = clause({p2(b(), X(0), false)});
  Clause* npXfb = clause({p2(X(0), f(b()), false)});
  // In h(f(a), g(b)) != h(f(b), g(c)) the sides differ at a against b and at b against c, so ab
  // and then bc are used. In p2(X, a) against ~p2(b, X), one shared X would have to be both b and
  // a; with separate variables the units unify without a rewriter.
  struct Case {
    const char* name;
    std::vector<Clause*> kept;
    Clause* given;
    std::vector<Clause*> otherPremises; // in the inference's order, after the given clause
  } cases[] = {
      {"f(a) != f(b) with a = b", {ab}, clause({eq(false, f(a()), f(b()))}, Unit::NEGATED_CONJECTURE), {ab}},
      {"one rewriter per disagreeing position", {ab, bc},
       clause({eq(false, h(f(a()), g(b())), h(f(b()), g(c())))}), {ab, bc}},
      {"p(a) against ~p(b) with a = b", {npb, ab}, clause({p(a())}), {npb, ab}},
      {"a direct complement needs no rewriter", {npX}, clause({p(a())}), {npX}},
      {"the partner's X is its own: X is b, the partner's X is a", {npbX}, clause({p2(X(0), a())}), {npbX}},
      {"the partner's X is its own: X is f(X'), then X' is b", {npXfb}, clause({p2(X(0), X(0))}), {npXfb}},
      {"the sides of a negative equality share X: X is b, then a needs a = b", {ab},
       clause({eq(false, h(X(0), a()), h(b(), X(0)))}), {ab}},
  };
  for (const Case& cs : cases) {
    Kept k(cs.kept);
    // An explicit age lets the check below show that the empty clause takes it from the given
    // clause.
    cs.given->setAge(7);
    Recorder rec;
    k.hs.perform(cs.given, &rec);
    ASSERT_EQ(rec.reports.size(), 1u) << cs.name;
    Clause* res = rec.reports[0].replacement;
    ASSERT_NE(res, nullptr) << cs.name;
    EXPECT_EQ(res->length(), 0u) << cs.name;
    EXPECT_EQ(res->age(), 7u) << cs.name;
    EXPECT_EQ(res->inputType(), cs.given->inputType()) << cs.name;
    EXPECT_EQ(res->inference()->rule(), Inference::HYPER_SUPERPOSITION) << cs.name;
    // The inference lists the given clause first, then the unit of the other polarity if there is
    // one, then the rewriters: for p(a) this is p(a), ~p(b), a = b.
    std::vector<Unit*> expected = {cs.given};
    expected.insert(expected.end(), cs.otherPremises.begin(), cs.otherPremises.end());
    EXPECT_EQ(premisesOf(res), expected) << cs.name;
    // The performer hears of the kept premises, the last collected first.
    std::vector<Clause*> reported(cs.otherPremises.rbegin(), cs.otherPremises.rend());
    EXPECT_EQ(rec.reports[0].premises, reported) << cs.name;
  }
}

TEST(HyperSuperposition, LeavesAloneWhatItCannotRefute)
{
  Clause* ab = clause({eq(true, a(), b())});
  Clause* npc = clause({p(c(), false)});
  struct Case {
    const char* name;
    Clause* given;
  } cases[] = {
      {"a positive equality", clause({eq(true, f(a()), f(b()))})},
      {"a negative equality with a variable side", clause({eq(false, X(0), f(a()))})},
      {"different top symbols", clause({eq(false, f(a()), g(b()))})},
      {"more than one literal", clause({eq(false, f(a()), f(b())), q(a())})},
      {"no rewriter for the disagreement", clause({p(a())})},
      {"the sides of a negative equality share X: X is b, then c needs c = b",
       clause({eq(false, h(X(0), c()), h(b(), X(0)))})},
  };
  // Only a = b and ~p(c) are available. The rewriter would close f(a) != f(b) | q(a) if the second
  // literal were not there, but p(a) gets only as far as p(b), and in h(X, c) != h(b, X) binding X
  // to b leaves c against b.
  Kept k({ab, npc});
  for (const Case& cs : cases) {
    Recorder rec;
    k.hs.perform(cs.given, &rec);
    EXPECT_TRUE(rec.reports.empty()) << cs.name;
  }
}

TEST(HyperSuperposition, BindsNoVariableToATermOfAnotherSort)
{
  // fs: $int > $i and ds: $int, so X in fs(X) is of sort $int and X in p2(X, X) of sort $i.
  typeFunction("hs_fs", {Kernel::Sorts::SORT_INTEGER}, Kernel::Sorts::SORT_INDIVIDUAL);
  typeFunction("hs_ds", {}, Kernel::Sorts::SORT_INTEGER);
  auto fs = [](TermList x) { return t("hs_fs", {x}); };
  TermList ds = t("hs_ds");
  // X is of sort $i here. Against ~p2(c, fs(X')) it becomes c, which leaves c against fs(X');
  // without a rewriter that gap stays open, and fs(X) = c closes it.
  Clause* pXX = clause({p2(X(0), X(0))});
  Clause* npcfs = clause({p2(c(), fs(X(0)), false)});
  Clause* npgcgfs = clause({p2(g(c()), g(fs(X(0))), false)});
  // Needs no rewriter: the X of p2(X, X) becomes fs(X'), and fs(X') against fs(ds) then binds X'
  // to ds, both of sort $int.
  Clause* npfsfd = clause({p2(fs(X(0)), fs(ds), false)});
  Clause* fsc = clause({eq(true, fs(X(0)), c())});
  Clause* npa = clause({p(a(), false)});
  // Both sides are variables, so no term shows the sort and it has to be passed in. Read as an
  // equality over $i, this clause would turn p(b) into p(a) and wrongly refute it with ~p(a).
  Clause* allIntsEqual = clause({Literal::createEquality(true, X(0), X(1), Kernel::Sorts::SORT_INTEGER)});
  Clause* allIndividualsEqual = clause({eq(true, X(0), X(1))});
  struct Case {
    const char* name;
    std::vector<Clause*> kept;
    Clause* given;
    // Decides whether one report or none is expected; otherPremises is read only when this is
    // true.
    bool refuted;
    std::vector<Clause*> otherPremises;
  } cases[] = {
      {"X of $i is c, the partner's X of $int stays apart", {npcfs}, pXX, false, {}},
      {"the same one level down", {npgcgfs}, pXX, false, {}},
      {"the new clause holds the variable of $int", {pXX}, npcfs, false, {}},
      {"a rewriter over $int variables closes the gap", {npcfs, fsc}, pXX, true, {npcfs, fsc}},
      {"the partner's X of $int bound to ds", {npfsfd}, pXX, true, {npfsfd}},
      {"X = Y over $int rewrites no term of $i", {npa, allIntsEqual}, clause({p(b())}), false, {}},
      {"X = Y over $i does", {npa, allIndividualsEqual}, clause({p(b())}), true, {npa, allIndividualsEqual}},
  };
  for (const Case& cs : cases) {
    Kept k(cs.kept);
    Recorder rec;
    // An exception also fails the case, under its name. As with the other ASSERT checks, a failure
    // leaves the whole test, so later cases do not run.
    ASSERT_NO_THROW(k.hs.perform(cs.given, &rec)) << cs.name;
    ASSERT_EQ(rec.reports.size(), cs.refuted ? 1u : 0u) << cs.name;
    if (cs.refuted) {
      std::vector<Unit*> expected = {cs.given};
      expected.insert(expected.end(), cs.otherPremises.begin(), cs.otherPremises.end());
      EXPECT_EQ(premisesOf(rec.reports[0].replacement), expected) << cs.name;
    }
  }
}

TEST(HyperSuperposition, ARefusedPremiseDropsTheRefutation)
{
  Clause* ab = clause({eq(true, a(), b())});
  Kept k({ab});
  Recorder rec;
  // The same unit is refuted with ab in the first test, so the missing report here comes from the
  // refusal alone.
  rec.refuse.insert(ab);
  k.hs.perform(clause({eq(false, f(a()), f(b()))}), &rec);
  EXPECT_TRUE(rec.reports.empty());
}

TEST(HyperSuperposition, GeneratingFormResolvesTheRewrittenClauses)
{
  Clause* ab = clause({eq(true, a(), b())});
  Clause* npb = clause({p(b(), false)});
  Kept k({ab, npb});

  // f(a) != f(b) | q(c) becomes f(b) != f(b) | q(c), whose equality resolvent is q(c).
  Clause* withSide = clause({eq(false, f(a()), f(b())), q(c())});
  // Unlike perform, which leaves clauses of more than one literal alone, this form accepts the
  // side literal q(c) and carries it into the result.
  ClauseIterator it = k.hs.generateClauses(withSide);
  ASSERT_TRUE(it.hasNext());
  Clause* res = it.next();
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{q(c())}));
  EXPECT_EQ(res->inference()->rule(), Inference::EQUALITY_RESOLUTION);
  // The result is two steps away from its input: its first premise is the intermediate clause, and
  // that clause in turn names withSide and the rewriter ab.
  Unit* rewritten = premisesOf(res)[0];
  EXPECT_EQ(rewritten->inference()->rule(), Inference::HYPER_SUPERPOSITION);
  EXPECT_EQ(premisesOf(rewritten), (std::vector<Unit*>{withSide, ab}));
  // One side rewritten into the other (which side comes first is the term sharing's choice).
  std::vector<Literal*> rewrittenLits = literalsOf(static_cast<Clause*>(rewritten));
  // The size has to be settled before the two literals are indexed.
  ASSERT_EQ(rewrittenLits.size(), 2u);
  EXPECT_TRUE(rewrittenLits[0] == eq(false, f(b()), f(b())) || rewrittenLits[0] == eq(false, f(a()), f(a())));
  EXPECT_EQ(rewrittenLits[1], q(c())); 

  // p(a) becomes p(b), resolved with ~p(b) into the empty clause.
  Clause* unit = clause({p(a())});
  ClauseIterator it2 = k.hs.generateClauses(unit);
  ASSERT_TRUE(it2.hasNext());
  Clause* empty = it2.next();
  // One result only: a = b gives p(b), and ~p(b) is the single kept partner for it.
  EXPECT_FALSE(it2.hasNext());
  EXPECT_EQ(empty->length(), 0u);
  EXPECT_EQ(empty->inference()->rule(), Inference::RESOLUTION);

  // Nothing to rewrite: nothing generated.
  EXPECT_FALSE(k.hs.generateClauses(clause({eq(false, f(a()), g(b()))})).hasNext());
}
