// Forward literal rewriting over the equivalence p(f(X)) | q(X), ~p(f(X)) | ~q(X):
// a negative and a positive instance of the rule's literal rewritten (first in
// the conclusion, the justifying clause of the pair as premise, the age kept),
// the clauses of the pair themselves never rewritten by it, refused premises,
// and a performer that keeps the clause hearing of every rewrite.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"

#include "Inferences/ForwardLiteralRewriting.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::ClauseIterator;
using Inferences::ForwardLiteralRewriting;
using Inferences::ForwardSimplificationPerformer;
using Lib::env;

namespace {

// Checks forward literal rewriting by what a recording performer is told. A Fixture attaches the
// engine and keeps both clauses of the pair, each test passes a clause to flr.perform with a fresh
// Recorder, and the expectations read the recorded replacements and premises. Literals are
// compared by pointer, so the checks rely on the builders returning one shared Literal for equal
// literals.
TermList a() { return t("flr_a"); }
TermList f(TermList x) { return t("flr_f", {x}); }
Literal* p(TermList x, bool pos = true) { return lit("flr_p", pos, {x}); }
Literal* q(TermList x, bool pos = true) { return lit("flr_q", pos, {x}); }
Literal* r(TermList x, bool pos = true) { return lit("flr_r", pos, {x}); }

struct Recorder : ForwardSimplificationPerformer {
  explicit Recorder(bool keepClause = false) : keep(keepClause) {}
  void perform(ClauseIterator premises, Clause* replacement) override
  {
    std::vector<Clause*> ps;
    while (premises.hasNext()) {
      ps.push_back(premises.next());
    }
    premisesOf.push_back(ps);
    replacements.push_back(replacement);
  }
  bool willPerform(Clause* premise) override { return refuse.count(premise) == 0; }
  // Without keep, the clause counts as gone once a replacement is recorded; with keep it stays, so
  // rewrites of further literals are reported too.
  bool clauseKept() override { return keep || replacements.empty(); }
  bool keep;
  std::set<Clause*> refuse;
  // Premises as told to the performer, at the same index as replacements. Inside this struct the
  // name hides the builder function premisesOf, which reads a clause's inference instead.
  std::vector<std::vector<Clause*>> premisesOf;
  std::vector<Clause*> replacements;
};

struct Fixture {
  Fixture()
      : rule(clause({p(f(X(0))), q(X(0))})), partner(clause({p(f(X(1)), false), q(X(1), false)})),
        h(units({rule, partner, clause({r(a())})}))
  {
    flr.attach(&h.alg);
    h.keep(rule);
    h.keep(partner);
  }
  ~Fixture()
  {
    h.unkeep(rule);
    h.unkeep(partner);
    flr.detach();
  }
  // Must stay declared before h: members are initialised in declaration order, and h is built from
  // rule and partner.
  Clause* rule;
  Clause* partner;
  EngineTest::EngineHarness h;
  ForwardLiteralRewriting flr;
};

} // namespace

TEST(ForwardLiteralRewriting, InstancesOfTheRuleLiteralBecomeTheOtherSide)
{
  Fixture fx;
  struct Case {
    const char* name;
    Clause* given;
    std::vector<Literal*> expected;
    Clause* justification;
  } cases[] = {
      {"negative instance, justified by the rule", clause({r(a()), p(f(a()), false)}), {q(a()), r(a())}, fx.rule},
      {"positive instance, justified by the partner", clause({r(a()), p(f(a()))}), {q(a(), false), r(a())},
       fx.partner},
  };
  // With X = a, ~p(f(a)) resolves with p(f(X)) | q(X) to q(a), while p(f(a)) resolves with
  // ~p(f(X)) | ~q(X) to ~q(a); r(a) is carried over behind it.
  for (const Case& c : cases) {
    c.given->setAge(6);
    unsigned before = env.statistics->forwardLiteralRewrites;
    Recorder rec;
    fx.flr.perform(c.given, &rec);
    ASSERT_EQ(rec.replacements.size(), 1u) << c.name;
    Clause* res = rec.replacements[0];
    EXPECT_EQ(literalsOf(res), c.expected) << c.name;
    EXPECT_EQ(res->age(), 6u) << c.name;
    EXPECT_EQ(res->inference()->rule(), Inference::FORWARD_LITERAL_REWRITING) << c.name;
    EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{c.given, c.justification})) << c.name;
    EXPECT_EQ(rec.premisesOf[0], (std::vector<Clause*>{c.justification})) << c.name;
    EXPECT_EQ(env.statistics->forwardLiteralRewrites - before, 1u) << c.name;
  }
}

TEST(ForwardLiteralRewriting, ThePairIsNotRewrittenByItself)
{
  Fixture fx;
  // Rewriting p(f(X)) in the rule would give ~q(X) | q(X), a tautology, and half of the
  // equivalence would be lost.
  for (Clause* c : {fx.rule, fx.partner}) {
    Recorder rec;
    fx.flr.perform(c, &rec);
    EXPECT_TRUE(rec.replacements.empty());
  }
}

TEST(ForwardLiteralRewriting, RefusalsAndAKeptClause)
{
  Fixture fx;
  Clause* given = clause({p(f(a()), false), p(f(f(a())))});
  {
    Recorder rec;
    rec.refuse.insert(fx.partner);
    fx.flr.perform(given, &rec);
    EXPECT_TRUE(rec.replacements.empty());
  }
  {
    // A performer that keeps the clause hears of both literals' rewrites, each first in its conclusion.
    Recorder rec(true);
    fx.flr.perform(given, &rec);
    // Both conclusions start from the given clause: the second, with X = f(a), still holds
    // ~p(f(a)) and not the q(a) of the first.
    ASSERT_EQ(rec.replacements.size(), 2u);
    EXPECT_EQ(literalsOf(rec.replacements[0]), (std::vector<Literal*>{q(a()), p(f(f(a())))}));
    EXPECT_EQ(literalsOf(rec.replacements[1]), (std::vector<Literal*>{q(f(a()), false), p(f(a()), false)}));
  }
}
