// Global subsumption: a clause shortened to the literals whose denial the
// solver's refutation needs, with the earlier clause among its premises; a
// left-coloured clause and a clause with splits under "off" left alone and
// kept out of the solver; split levels as SAT variables under
// "from_current", down to the empty clause when only a level is needed.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/SharedSet.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"

#include "Inferences/GlobalSubsumption.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::ClauseIterator;
using Inferences::ForwardSimplificationPerformer;
using Inferences::GlobalSubsumption;
using Lib::env;

namespace {

Literal* p(TermList x, bool pos = true) { return lit("gs_p", pos, {x}); }
Literal* q(TermList x, bool pos = true) { return lit("gs_q", pos, {x}); }

Clause* withSplit(Clause* c, unsigned level)
{
  c->setSplits(Clause::SplitSet::getFromArray(&level, 1));
  return c;
}

struct Recorder : ForwardSimplificationPerformer {
  void perform(ClauseIterator premises, Clause* replacement) override
  {
    while (premises.hasNext()) {
      reportedPremises.push_back(premises.next());
    }
    replacements.push_back(replacement);
  }
  bool clauseKept() override { return replacements.empty(); }
  std::vector<Clause*> reportedPremises;
  std::vector<Clause*> replacements;
};

/** Global subsumption on a harness whose options @b gsaa and @b gsem are set. */
struct Engine {
  Engine(const char* gsaa, const char* gsem = "randomized")
      : h([&](Shell::Options& o) {
          o.set("global_subsumption_avatar_assumptions", gsaa);
          o.set("global_subsumption_explicit_minim", gsem);
        }),
        gs(h.opts)
  {
    gs.attach(&h.alg);
  }
  ~Engine() { gs.detach(); }
  Clause* run(Clause* c)
  {
    Lib::Stack<Unit*> prems;
    Clause* res = gs.perform(c, prems);
    premises.clear();
    for (size_t i = 0; i < prems.size(); i++) {
      premises.push_back(prems[i]);
    }
    return res;
  }
  EngineTest::EngineHarness h;
  GlobalSubsumption gs;
  std::vector<Unit*> premises;
};

bool contains(const std::vector<Unit*>& v, Unit* u)
{
  for (Unit* x : v) {
    if (x == u) {
      return true;
    }
  }
  return false;
}

} // namespace

TEST(GlobalSubsumption, AnEarlierUnitShortensTheClause)
{
  Engine e("off");
  unsigned before = env.statistics->globalSubsumption;
  Clause* px = clause({p(X(0))});
  EXPECT_EQ(e.run(px), px);
  Clause* pq = clause({p(X(1)), q(X(1))}, Unit::NEGATED_CONJECTURE);
  pq->setAge(4);

  Recorder rec;
  e.gs.perform(pq, &rec);
  ASSERT_EQ(rec.replacements.size(), 1u);
  Clause* res = rec.replacements[0];
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{p(X(1))}));
  EXPECT_EQ(res->age(), 4u);
  EXPECT_EQ(res->inputType(), Unit::NEGATED_CONJECTURE);
  EXPECT_EQ(res->inference()->rule(), Inference::GLOBAL_SUBSUMPTION);
  std::vector<Unit*> prems = premisesOf(res);
  EXPECT_TRUE(contains(prems, pq));
  EXPECT_TRUE(contains(prems, px));
  std::vector<Unit*> reported(rec.reportedPremises.begin(), rec.reportedPremises.end());
  EXPECT_TRUE(contains(reported, pq));
  EXPECT_EQ(env.statistics->globalSubsumption - before, 1u);

  // A clause that only its own grounding contradicts stays as it is.
  Clause* other = clause({q(t("gs_a")), lit("gs_r", true)});
  EXPECT_EQ(e.run(other), other);
}

TEST(GlobalSubsumption, ClausesLeftAloneStayOutOfTheSolver)
{
  // Left colour: unchanged, even where an earlier clause would shorten it.
  {
    Engine e("off");
    bool coloursBefore = env.colorsInUse;
    env.colorsInUse = true;
    env.signature->predicateSymbol(pred("gs_left", 0))->addColor(Kernel::COLOR_LEFT);
    Clause* px = clause({p(X(0))});
    EXPECT_EQ(e.run(px), px);
    Clause* left = clause({p(X(1)), lit("gs_left", true)});
    EXPECT_EQ(e.run(left), left);
    EXPECT_EQ(left->color(), Kernel::COLOR_LEFT);
    env.colorsInUse = coloursBefore;
  }
  // Splits under "off": the same.
  {
    Engine e("off");
    Clause* split = withSplit(clause({p(X(0))}), 1);
    EXPECT_EQ(e.run(split), split);
    Clause* after = clause({p(X(1)), q(X(1))});
    EXPECT_EQ(e.run(after), after);
  }
}

TEST(GlobalSubsumption, SplitLevelsTakePartUnderFromCurrent)
{
  {
    Engine e("from_current");
    Clause* px = clause({p(X(0))});
    EXPECT_EQ(e.run(px), px);
    Clause* split = withSplit(clause({p(X(1)), q(X(1))}), 3);
    Clause* res = e.run(split);
    ASSERT_NE(res, split);
    EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{p(X(1))}));
  }
  // p(X) and ~p(Y) under one level: only the level's assumption is needed, so the result is empty.
  {
    Engine e("from_current", "on");
    Clause* first = withSplit(clause({p(X(0))}), 5);
    EXPECT_EQ(e.run(first), first);
    Clause* second = withSplit(clause({p(X(1), false)}), 5);
    Clause* res = e.run(second);
    ASSERT_NE(res, second);
    EXPECT_EQ(res->length(), 0u);
    EXPECT_TRUE(contains(e.premises, first));
    EXPECT_TRUE(contains(e.premises, second));
  }
}
