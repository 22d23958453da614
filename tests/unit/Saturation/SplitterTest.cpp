// tests/unit/Saturation/SplitterTest.cpp
//
// The splitter on a saturation algorithm that is never run: components and
// their names, the SAT clauses of split, non-splittable and empty clauses
// (read from a scripted solver), split sets of new clauses, the selection that
// follows a model, retraction and assertion of components, restoring reduced
// clauses, the explicit saturated set, the refutation and the refused options,
// and the congruence-closure check of each model's ground literals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/Term.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATInference.hpp"

#include "Saturation/Splitter.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/SAT/SatClauses.hpp"
#include "tests/unit/SAT/ScriptedSolver.hpp"
#include "tests/unit/TestBuilders.hpp"

namespace {

using namespace TestBuilders;
using Saturation::SplitLevel;
using Saturation::SplitLevelStack;
using Saturation::Splitter;
using Saturation::SplitSet;
using SAT::SATClause;
using SAT::SATSolver;
using SatClauses::ScriptedSolver;
using Lib::env;

/** The harness algorithm with its queue of new clauses and its generated-clause count in reach. */
class SplitterAlgorithm : public EngineTest::HarnessAlgorithm {
public:
  using HarnessAlgorithm::HarnessAlgorithm;
  std::vector<Clause*> newClauses() const
  {
    std::vector<Clause*> res;
    for (size_t i = 0; i < _newClauses.size(); i++) {
      res.push_back(_newClauses[i]);
    }
    return res;
  }
  void forgetNewClauses()
  {
    while (!_newClauses.isEmpty()) {
      _newClauses.pop()->decRefCnt();
    }
  }
  void setGenerated(unsigned count) { _generatedClauseCount = count; }
};

/** A splitter on a loop that is never run, its solver replaced by a scripted one. */
struct Fixture {
  explicit Fixture(std::function<void(Shell::Options&)> set = nullptr)
      : alg(problem, (set ? set(opts) : void(), opts)), imgr(&alg)
  {
    alg.setIndexManager(&imgr);
    alg.setGenerated(0);
    splitter = new Splitter();
    alg.setSplitter(splitter); // the loop deletes it
    splitter->init(&alg);
    solver = new ScriptedSolver();
    splitter->branchSelector().setSolver(solver);
  }

  /** A new clause of @b lits with split set @b splits, registered as the loop would. */
  Clause* newClause(std::initializer_list<Literal*> lits, std::vector<SplitLevel> splits = {})
  {
    Clause* cl = clause(lits);
    cl->incRefCnt();
    splitter->assignClauseSplitSet(cl, splitSet(splits));
    return cl;
  }

  static const SplitSet* splitSet(std::vector<SplitLevel> names)
  {
    return names.empty() ? SplitSet::getEmpty() : SplitSet::getFromArray(names.data(), names.size());
  }

  Shell::Options opts;
  Kernel::Problem problem;
  SplitterAlgorithm alg;
  Indexing::IndexManager imgr;
  Splitter* splitter;
  ScriptedSolver* solver;
};

/** A fixture with the flush period and quotient given. */
struct FlushFixture : Fixture {
  FlushFixture(const char* period, const char* quotient)
      : Fixture([=](Shell::Options& o) {
          o.set("splitting_flush_period", period);
          o.set("splitting_flush_quotient", quotient);
        })
  {
  }
  /** The flushes made by the all-processed point at which @b generated clauses were generated. */
  unsigned step(unsigned generated)
  {
    alg.setGenerated(generated);
    splitter->onAllProcessed();
    return solver->randomized;
  }
};

/** The literals of @b sc as signed variables. */
std::set<int> satLits(SATClause* sc)
{
  std::set<int> res;
  for (unsigned i = 0; i < sc->length(); i++) {
    int v = static_cast<int>((*sc)[i].var());
    res.insert((*sc)[i].isPositive() ? v : -v);
  }
  return res;
}

std::vector<Literal*> litsOf(Clause* cl)
{
  return std::vector<Literal*>(cl->literals(), cl->literals() + cl->length());
}

/** The name whose component clause has exactly the literals @b lits. */
SplitLevel nameOf(Splitter& sp, std::vector<Literal*> lits)
{
  for (SplitLevel n = 0; n < sp.splitRecordCount(); n++) {
    if (sp.getRecord(n) && litsOf(sp.getComponentClause(n)) == lits) {
      return n;
    }
  }
  ADD_FAILURE() << "no component";
  return 0xFFFFFFFFu;
}

Lib::VirtualIterator<Clause*> one(Clause* premise)
{
  return Lib::getVirtualIterator(Lib::SingletonIterator<Clause*>(premise));
}

std::vector<SplitLevel> vec(const SplitLevelStack& st)
{
  std::vector<SplitLevel> res;
  for (size_t i = 0; i < st.size(); i++) {
    res.push_back(st[i]);
  }
  return res;
}

Literal* P(TermList x) { return lit("spl_p", true, {x}); }
Literal* Q(TermList x) { return lit("spl_q", true, {x}); }
Literal* R(bool pos) { return lit("spl_r", pos, {t("spl_a")}); }

TEST(SplitterNames, NameLiteralAndDependenceLiteralCorrespond)
{
  struct Case {
    SplitLevel name;
    int literal; // signed variable
  };
  for (Case c : {Case{0, 1}, Case{1, -1}, Case{4, 3}, Case{9, -5}}) {
    SAT::SATLiteral l = Splitter::getLiteralFromName(c.name);
    EXPECT_EQ(l, SatClauses::lit(c.literal)) << c.name;
    EXPECT_EQ(Splitter::getNameFromLiteral(l), c.name);
    EXPECT_EQ(l.complement().content(), c.name + 2) << c.name;
  }
}

TEST(SplitterComponents, VariableDisjointPartsAreCountedComponents)
{
  struct Case {
    std::vector<Literal*> lits;
    std::vector<std::vector<Literal*>> components; // empty: fewer than two
  };
  std::vector<Case> cases{
      {{P(X(0))}, {}},
      {{P(X(0)), Q(X(0))}, {}},
      {{P(X(0)), Q(X(1))}, {{Q(X(1))}, {P(X(0))}}},
      {{P(X(0)), Q(X(0)), R(true)}, {{R(true)}, {P(X(0)), Q(X(0))}}},
      {{P(X(0)), R(false), Q(X(1)), lit("spl_s", true, {X(0), X(1)})},
       {{R(false)}, {P(X(0)), Q(X(1)), lit("spl_s", true, {X(0), X(1)})}}},
  };
  for (const Case& c : cases) {
    Lib::Stack<Literal*> st;
    for (Literal* l : c.lits) {
      st.push(l);
    }
    Clause* cl = Clause::fromStack(st, Unit::AXIOM, new Inference(Inference::INPUT));
    unsigned clauses = env.statistics->splitClauses;
    unsigned comps = env.statistics->splitComponents;
    Lib::Stack<Lib::Stack<Literal*>> acc;
    bool split = Splitter::getComponents(cl, acc);
    EXPECT_EQ(split, !c.components.empty()) << cl->toString();
    std::vector<std::vector<Literal*>> got;
    for (size_t i = 0; i < acc.size(); i++) {
      got.push_back(std::vector<Literal*>(&acc[i][0], &acc[i][0] + acc[i].size()));
    }
    // Components in the union-find's order of roots; within one, the root (the
    // first literal) leads and the rest follow the union-find's chain.
    ASSERT_EQ(got.size(), c.components.size()) << cl->toString();
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i][0], c.components[i][0]) << cl->toString();
      EXPECT_EQ(std::multiset<Literal*>(got[i].begin(), got[i].end()),
                std::multiset<Literal*>(c.components[i].begin(), c.components[i].end()))
          << cl->toString();
    }
    EXPECT_EQ(env.statistics->splitClauses, clauses + (split ? 1 : 0));
    EXPECT_EQ(env.statistics->splitComponents, comps + c.components.size());
  }
}

TEST(SplitterComponents, SplitClauseBecomesSatClauseOverNewNonGroundNames)
{
  Fixture f;
  Clause* cl = f.newClause({P(X(0)), Q(X(1))});
  cl->setAge(7);
  unsigned splits = env.statistics->satSplits;
  ASSERT_TRUE(f.splitter->doSplitting(cl));
  EXPECT_EQ(env.statistics->satSplits, splits + 1);
  ASSERT_EQ(f.solver->added.size(), 1u);
  EXPECT_EQ(satLits(f.solver->added[0]), (std::set<int>{1, 2}));
  EXPECT_EQ(f.splitter->splitRecordCount(), 4u);
  for (SplitLevel name : {0u, 2u}) {
    ASSERT_NE(f.splitter->getRecord(name), nullptr);
    EXPECT_EQ(f.splitter->getRecord(name + 1), nullptr); // odd names of spare variables stay unused
    Clause* comp = f.splitter->getComponentClause(name);
    EXPECT_TRUE(comp->isComponent());
    EXPECT_EQ(comp->inference()->rule(), Inference::SAT_SPLITTING_COMPONENT);
    EXPECT_EQ(comp->age(), 7u);
    EXPECT_EQ(comp->splits(), Fixture::splitSet({name}));
    EXPECT_FALSE(f.splitter->getRecord(name)->active);
  }
  // The SAT clause rests on the split clause.
  EXPECT_EQ(static_cast<SAT::FOConversionInference*>(f.solver->added[0]->inference())->origin(), cl);

  // A variant component reuses its name: nothing new is made.
  Clause* variant = f.newClause({Q(X(3)), P(X(2))});
  ASSERT_TRUE(f.splitter->doSplitting(variant));
  EXPECT_EQ(f.splitter->splitRecordCount(), 4u);
  EXPECT_EQ(satLits(f.solver->added[1]), (std::set<int>{1, 2}));
}

TEST(SplitterComponents, GroundComponentIsNamedThroughTheLiteralMapWithItsComplement)
{
  for (bool complementary : {true, false}) {
    Fixture f([complementary](Shell::Options& o) {
      o.set("splitting_add_complementary", complementary ? "ground" : "none");
    });
    Clause* cl = f.newClause({P(X(0)), Q(X(0)), R(true)});
    ASSERT_TRUE(f.splitter->doSplitting(cl));
    SplitLevel name = Splitter::getNameFromLiteral(f.splitter->literalMap().toSAT(R(true)));
    EXPECT_EQ(name % 2, 0u);
    ASSERT_NE(f.splitter->getRecord(name), nullptr);
    EXPECT_EQ(litsOf(f.splitter->getComponentClause(name)), std::vector<Literal*>{R(true)});
    if (complementary) {
      ASSERT_NE(f.splitter->getRecord(name + 1), nullptr);
      EXPECT_EQ(litsOf(f.splitter->getComponentClause(name + 1)), std::vector<Literal*>{R(false)});
    } else {
      EXPECT_EQ(f.splitter->getRecord(name + 1), nullptr);
    }
    SplitLevel other = nameOf(*f.splitter, {P(X(0)), Q(X(0))});
    EXPECT_EQ(satLits(f.solver->added[0]),
              (std::set<int>{static_cast<int>(name / 2 + 1), static_cast<int>(other / 2 + 1)}));
  }
}

TEST(SplitterComponents, DependenceLiteralsComeFromTheSplitSet)
{
  Fixture f;
  // Names 0, 2, 4, 6 for four non-ground components, then ~r(a) on variable 5: name 9.
  ASSERT_TRUE(f.splitter->doSplitting(f.newClause({P(X(0)), Q(X(1))})));
  ASSERT_TRUE(f.splitter->doSplitting(f.newClause({lit("spl_t", true, {X(0)}), lit("spl_u", true, {X(1)})})));
  SplitLevel six = nameOf(*f.splitter, {lit("spl_t", true, {X(0)})});
  SplitLevel four = nameOf(*f.splitter, {lit("spl_u", true, {X(1)})});
  ASSERT_EQ(six, 6u);
  ASSERT_EQ(four, 4u);
  Clause* cl = f.newClause({lit("spl_t", true, {X(5)}), R(false)}, {4});
  ASSERT_TRUE(f.splitter->doSplitting(cl));
  EXPECT_EQ(f.splitter->literalMap().toSAT(R(false)), SatClauses::lit(-5));
  EXPECT_EQ(satLits(f.solver->added.back()), (std::set<int>{-3, 4, -5}));
}

TEST(SplitterComponents, NonSplittableClausesByMode)
{
  struct Case {
    const char* mode;
    bool variantKnown;
    bool dependent;
    bool dropped;
  };
  for (Case c : {Case{"known", false, false, false}, Case{"known", true, false, true},
                 Case{"all", false, false, true}, Case{"all_dependent", false, false, false},
                 Case{"all_dependent", false, true, true}, Case{"none", true, false, false}}) {
    Fixture f([&c](Shell::Options& o) { o.set("splitting_nonsplittable_components", c.mode); });
    // Names 0 and 2: p(X) and q(Y).
    ASSERT_TRUE(f.splitter->doSplitting(f.newClause({P(X(0)), Q(X(1))})));
    size_t sat = f.solver->added.size();
    unsigned records = f.splitter->splitRecordCount();
    std::vector<SplitLevel> splits;
    if (c.dependent) {
      splits.push_back(0);
    }
    Clause* cl = c.variantKnown ? f.newClause({P(X(4))}, splits) : f.newClause({P(X(4)), Q(X(4))}, splits);
    EXPECT_EQ(f.splitter->doSplitting(cl), c.dropped) << c.mode;
    EXPECT_EQ(f.solver->added.size(), sat + (c.dropped ? 1 : 0)) << c.mode;
    EXPECT_EQ(f.splitter->splitRecordCount(), records + (c.dropped && !c.variantKnown ? 2 : 0)) << c.mode;
    if (c.dropped) {
      SplitLevel name = c.variantKnown ? nameOf(*f.splitter, {P(X(0))}) : nameOf(*f.splitter, litsOf(cl));
      std::set<int> expected{static_cast<int>(name / 2 + 1)};
      if (c.dependent) {
        expected.insert(-1);
      }
      EXPECT_EQ(satLits(f.solver->added.back()), expected) << c.mode;
    }
  }

  // A component clause that comes back is never replaced by a SAT clause.
  Fixture f([](Shell::Options& o) { o.set("splitting_nonsplittable_components", "all"); });
  ASSERT_TRUE(f.splitter->doSplitting(f.newClause({P(X(0)), Q(X(1))})));
  EXPECT_FALSE(f.splitter->doSplitting(f.splitter->getComponentClause(0)));
  // A clause that depends on its own component is dropped without a SAT clause.
  size_t sat = f.solver->added.size();
  Clause* own = f.newClause({litsOf(f.splitter->getComponentClause(0))[0]}, {0});
  EXPECT_TRUE(f.splitter->doSplitting(own));
  EXPECT_EQ(f.solver->added.size(), sat);
}

TEST(SplitterSplitSets, NewClauseGetsTheUnionOfItsClausePremisesSets)
{
  Fixture f;
  ASSERT_TRUE(f.splitter->doSplitting(f.newClause({P(X(0)), Q(X(1))})));
  ASSERT_TRUE(f.splitter->doSplitting(f.newClause({lit("spl_t", true, {X(0)}), lit("spl_u", true, {X(1)})})));
  Clause* a = f.newClause({P(X(0))}, {2});
  Clause* b = f.newClause({Q(X(0))}, {2, 4});
  Clause* c = f.newClause({Q(X(1))});
  Kernel::FormulaUnit* fu = new Kernel::FormulaUnit(prop("spl_f"), new Inference(Inference::INPUT), Unit::AXIOM);
  Clause* child = clause({R(true)}, new Kernel::InferenceMany(Inference::RESOLUTION, units({fu, a, c, b})));
  EXPECT_EQ(Splitter::getNewClauseSplitSet(child), Fixture::splitSet({2, 4}));
  Clause* orphan = clause({R(true)});
  EXPECT_EQ(Splitter::getNewClauseSplitSet(orphan), SplitSet::getEmpty());

  unsigned refs = child->refCnt();
  f.splitter->onNewClause(child);
  EXPECT_EQ(child->splits(), Fixture::splitSet({2, 4}));
  EXPECT_EQ(child->refCnt(), refs + 2); // registered under both names
  const Kernel::RCClauseStack& deps = f.splitter->getRecord(4)->dependents;
  EXPECT_EQ(deps[deps.size() - 1], child);
}

TEST(SplitterEmptyClause, EmptyClauseWithSplitsExcludesItsBranch)
{
  for (const char* minimize : {"all", "sco"}) {
    Fixture f([minimize](Shell::Options& o) { o.set("splitting_minimize_model", minimize); });
    unsigned refutations = env.statistics->satSplitRefutations;
    EXPECT_FALSE(f.splitter->handleEmptyClause(f.newClause({})));
    EXPECT_TRUE(f.solver->added.empty());
    Clause* empty = clause({});
    empty->setSplits(Fixture::splitSet({0, 3}));
    EXPECT_TRUE(f.splitter->handleEmptyClause(empty));
    ASSERT_EQ(f.solver->added.size(), 1u);
    EXPECT_EQ(satLits(f.solver->added[0]), (std::set<int>{-1, 2}));
    EXPECT_EQ(f.solver->ignoredInPartialModel[0], std::string(minimize) == "sco");
    EXPECT_EQ(env.statistics->satSplitRefutations, refutations + 1);
  }
}

TEST(SplitterModel, SelectionFollowsTheModel)
{
  struct Case {
    SATSolver::VarAssignment before;
    SATSolver::VarAssignment after;
    bool eager;
    bool ground;
    std::vector<SplitLevel> added;
    std::vector<SplitLevel> removed;
  };
  // Variable 3: names 4 (positive) and 5 (negative, only for a ground component).
  for (const Case& c : std::vector<Case>{
           {SATSolver::TRUE, SATSolver::FALSE, true, true, {5}, {4}},
           {SATSolver::TRUE, SATSolver::FALSE, true, false, {}, {4}},
           {SATSolver::TRUE, SATSolver::DONT_CARE, true, false, {}, {4}},
           {SATSolver::TRUE, SATSolver::DONT_CARE, false, false, {}, {}},
           {SATSolver::TRUE, SATSolver::NOT_KNOWN, true, true, {}, {}},
       }) {
    Fixture f([&c](Shell::Options& o) { o.set("splitting_eager_removal", c.eager ? "on" : "off"); });
    ASSERT_TRUE(f.splitter->doSplitting(f.newClause({P(X(0)), Q(X(1))})));
    Clause* third = c.ground ? f.newClause({lit("spl_t", true, {X(0)}), R(true)})
                             : f.newClause({lit("spl_t", true, {X(0)}), lit("spl_u", true, {X(1)})});
    ASSERT_TRUE(f.splitter->doSplitting(third));
    ASSERT_NE(f.splitter->getRecord(4), nullptr);
    ASSERT_EQ(f.splitter->getRecord(5) != nullptr, c.ground);

    SplitLevelStack added;
    SplitLevelStack removed;
    f.solver->values[3] = c.before;
    f.splitter->branchSelector().recomputeModel(added, removed, false);
    EXPECT_TRUE(f.splitter->branchSelector().isSelected(4));
    added.reset();
    removed.reset();
    f.solver->values[3] = c.after;
    f.splitter->branchSelector().recomputeModel(added, removed, false);
    EXPECT_EQ(vec(added), c.added);
    EXPECT_EQ(vec(removed), c.removed);
  }

  // With no names yet, the model of an empty problem reports nothing.
  Fixture f;
  SplitLevelStack added;
  SplitLevelStack removed;
  f.splitter->branchSelector().recomputeModel(added, removed, false);
  EXPECT_EQ(f.solver->solves, 1u);
  EXPECT_TRUE(added.isEmpty());
  EXPECT_TRUE(removed.isEmpty());
}

TEST(SplitterModel, ModelIsRecomputedOnlyAfterNewSatClausesOrAtAFlush)
{
  {
    Fixture f;
    f.splitter->onAllProcessed();
    EXPECT_EQ(f.solver->solves, 0u);
    ASSERT_TRUE(f.splitter->doSplitting(f.newClause({P(X(0)), Q(X(1))})));
    f.solver->values[1] = SATSolver::TRUE;
    f.solver->values[2] = SATSolver::FALSE;
    f.splitter->onAllProcessed();
    EXPECT_EQ(f.solver->solves, 1u);
    // The asserted component enters the loop as a new clause.
    EXPECT_EQ(f.alg.newClauses(), std::vector<Clause*>{f.splitter->getComponentClause(0)});
    EXPECT_TRUE(f.splitter->getRecord(0)->active);
    EXPECT_FALSE(f.splitter->getRecord(2)->active);
    f.splitter->onAllProcessed();
    EXPECT_EQ(f.solver->solves, 1u);
  }
  {
    FlushFixture f("1000", "1.5");
    auto step = [&f](unsigned generated) { return f.step(generated); };
    EXPECT_EQ(step(999), 0u);
    EXPECT_EQ(step(1000), 1u); // first flush: threshold 2000, period 1500
    EXPECT_EQ(f.solver->solves, 1u);
    EXPECT_EQ(step(1999), 1u);
    EXPECT_EQ(step(2000), 2u); // threshold 3500, period 2250
    EXPECT_EQ(step(3499), 2u);
    // An empty clause with splits pushes the threshold to the count plus the period.
    Clause* empty = clause({});
    empty->setSplits(Fixture::splitSet({0}));
    ASSERT_TRUE(f.splitter->handleEmptyClause(empty));
    EXPECT_EQ(step(3499), 2u); // the new SAT clause makes a model, no flush; threshold 5749
    EXPECT_EQ(f.solver->solves, 3u);
    EXPECT_EQ(step(5748), 2u);
    EXPECT_EQ(step(5749), 3u);
  }
}

TEST(SplitterModel, FlushPeriodGrowsUpToTheLargestCountAndAQuotientBelowZeroEndsTheFlushes)
{
  struct Case {
    const char* period;
    const char* quotient;
    // Generated clauses at an all-processed point, and the flushes made by then.
    std::vector<std::pair<unsigned, unsigned>> steps;
  } cases[] = {
      // The first flush sets the threshold to 4294967294 and the period to
      // 4294967295; the second the threshold to 4294967295, where it stays.
      {"2147483647",
       "3.4e38",
       {{2147483646u, 0}, {2147483647u, 1}, {4294967293u, 1}, {4294967294u, 2}, {4294967294u, 2}, {4294967295u, 3}}},
      // The first flush makes the period 0.
      {"10", "-1", {{10, 1}, {20, 1}, {4294967295u, 1}}},
  };
  for (const Case& c : cases) {
    FlushFixture f(c.period, c.quotient);
    for (const auto& s : c.steps) {
      EXPECT_EQ(f.step(s.first), s.second) << c.period << " " << c.quotient << " at " << s.first;
    }
  }
}

/** A fixture with p(X) | q(Y) split (names 0 and 2), both asserted by the first model. */
struct AssertedFixture : Fixture {
  explicit AssertedFixture(const char* deleteDeactivated)
      : Fixture([deleteDeactivated](Shell::Options& o) { o.set("splitting_delete_deactivated", deleteDeactivated); })
  {
    EXPECT_TRUE(splitter->doSplitting(newClause({P(X(0)), Q(X(1))})));
    model(SATSolver::TRUE, SATSolver::TRUE);
  }
  /** A model of the two variables, then the loop's queue of new clauses, emptied. */
  std::vector<Clause*> model(SATSolver::VarAssignment v1, SATSolver::VarAssignment v2)
  {
    SplitLevelStack added;
    SplitLevelStack removed;
    solver->values[1] = v1;
    solver->values[2] = v2;
    splitter->branchSelector().recomputeModel(added, removed, false);
    splitter->removeComponents(removed);
    splitter->addComponents(added);
    std::vector<Clause*> res = alg.newClauses();
    alg.forgetNewClauses();
    return res;
  }
  Clause* comp(SplitLevel name) { return splitter->getComponentClause(name); }
};

TEST(SplitterModel, RetractionUnderDeleteDeactivatedOnDropsDependentsForGood)
{
  AssertedFixture f("on");
  Clause* dependent = f.newClause({R(true)}, {0});
  unsigned refs = dependent->refCnt();
  EXPECT_EQ(f.model(SATSolver::FALSE, SATSolver::TRUE), std::vector<Clause*>{});
  EXPECT_FALSE(f.splitter->getRecord(0)->active);
  EXPECT_EQ(dependent->refCnt(), refs - 1);
  EXPECT_TRUE(f.splitter->getRecord(0)->dependents.isEmpty());
  EXPECT_EQ(f.model(SATSolver::TRUE, SATSolver::TRUE), std::vector<Clause*>{f.comp(0)});
}

TEST(SplitterModel, RetractionUnderDeleteDeactivatedOffFreezesDependents)
{
  AssertedFixture f("off");
  Clause* both = f.newClause({R(true)}, {0, 2});
  EXPECT_EQ(both->getNumActiveSplits(), 2);
  EXPECT_EQ(f.model(SATSolver::FALSE, SATSolver::TRUE), std::vector<Clause*>{});
  EXPECT_EQ(both->getNumActiveSplits(), 1);
  EXPECT_EQ(f.model(SATSolver::TRUE, SATSolver::TRUE), (std::vector<Clause*>{both, f.comp(0)}));
  EXPECT_EQ(both->getNumActiveSplits(), 2);
  EXPECT_EQ(f.model(SATSolver::FALSE, SATSolver::FALSE), std::vector<Clause*>{});
  std::vector<Clause*> back = f.model(SATSolver::TRUE, SATSolver::TRUE);
  EXPECT_EQ(std::count(back.begin(), back.end(), both), 1);
  EXPECT_EQ(back.size(), 3u); // and the two components

  // A clause heavier than all its components is dropped under large.
  AssertedFixture g("large");
  Clause* heavy = g.newClause({lit("spl_heavy", true, {t("spl_f", {t("spl_f", {X(0)})})})}, {0});
  Clause* light = g.newClause({lit("spl_l", true)}, {0});
  EXPECT_EQ(heavy->getNumActiveSplits(), 0);
  EXPECT_EQ(light->getNumActiveSplits(), 1);
  g.model(SATSolver::FALSE, SATSolver::TRUE);
  EXPECT_EQ(g.model(SATSolver::TRUE, SATSolver::TRUE), (std::vector<Clause*>{light, g.comp(0)}));
}

TEST(SplitterModel, ReducedClauseIsRestoredOnceByItsTimestamp)
{
  for (const char* mode : {"on", "off"}) {
    AssertedFixture f(mode);
    Clause* reduced = f.newClause({R(true)});
    Clause* byA = f.newClause({R(false)}, {0});
    Clause* byB = f.newClause({R(false)}, {2});
    f.splitter->onClauseReduction(reduced, one(byA), nullptr);
    f.splitter->onClauseReduction(reduced, one(byB), nullptr);
    // Both names retracted at once: the later entry restores it, the earlier one is stale.
    std::vector<Clause*> back = f.model(SATSolver::FALSE, SATSolver::FALSE);
    EXPECT_EQ(std::count(back.begin(), back.end(), reduced), 1) << mode;
    EXPECT_TRUE(f.splitter->getRecord(0)->reduced.isEmpty());

    // A reduction by premises within the clause's own split set is recorded nowhere.
    Clause* inner = f.newClause({R(true)}, {2});
    f.splitter->onClauseReduction(inner, one(f.newClause({R(false)}, {2})),
                                  nullptr);
    EXPECT_TRUE(f.splitter->getRecord(2)->reduced.isEmpty());
    // A reduction without premises records nothing either.
    f.splitter->onClauseReduction(reduced, Lib::VirtualIterator<Clause*>::getEmpty(), nullptr);
    EXPECT_TRUE(f.splitter->getRecord(0)->reduced.isEmpty());
  }
}

TEST(SplitterModel, ClauseReducedWithinItsOwnSplitSetComesBackUnlessWhatReducedItDoes)
{
  // The component p(X) of name 0 (weight 2) is reduced by premises that depend
  // only on name 0, then 0 is retracted and asserted again. Under large a
  // clause heavier than all its components is dropped at the retraction for
  // good, so a reduction resting on one must not keep the component away: it
  // would be missing from every later branch that asserts 0.
  enum Kind { NONE, HEAVY, LIGHT, UNCONDITIONAL };
  struct Case {
    const char* mode;
    Kind premise;
    Kind replacement;
    bool back;
  };
  for (const Case& c : std::vector<Case>{
           {"large", HEAVY, NONE, true},
           {"large", HEAVY, LIGHT, true},
           {"large", LIGHT, HEAVY, true},
           {"large", LIGHT, LIGHT, false},
           {"large", LIGHT, NONE, false},
           {"large", UNCONDITIONAL, NONE, false},
           {"large", UNCONDITIONAL, LIGHT, false},
           {"off", HEAVY, NONE, false},
           {"off", LIGHT, LIGHT, false},
       }) {
    AssertedFixture f(c.mode);
    auto make = [&f](Kind k) -> Clause* {
      switch (k) {
      case HEAVY:
        return f.newClause({lit("spl_heavy", true, {t("spl_f", {t("spl_f", {X(0)})})})}, {0});
      case LIGHT:
        return f.newClause({lit("spl_l", true)}, {0});
      case UNCONDITIONAL:
        return f.newClause({lit("spl_l", true)});
      default:
        return nullptr;
      }
    };
    Clause* component = f.comp(0);
    f.splitter->onClauseReduction(component, one(make(c.premise)), make(c.replacement));
    f.model(SATSolver::FALSE, SATSolver::TRUE);
    std::vector<Clause*> back = f.model(SATSolver::TRUE, SATSolver::TRUE);
    EXPECT_EQ(std::count(back.begin(), back.end(), component), c.back ? 1 : 0)
        << c.mode << " premise " << c.premise << " replacement " << c.replacement;
  }
}

TEST(SplitterModel, FastRestartHoldsClausesUntilTheNextModel)
{
  Fixture f([](Shell::Options& o) { o.set("splitting_fast_restart", "on"); });
  ASSERT_TRUE(f.splitter->doSplitting(f.newClause({P(X(0)), Q(X(1))})));
  Clause* empty = clause({});
  empty->setSplits(Fixture::splitSet({0}));
  ASSERT_TRUE(f.splitter->handleEmptyClause(empty));
  size_t sat = f.solver->added.size();
  Clause* held = f.newClause({P(X(0)), R(true)});
  Clause* heldDependent = f.newClause({R(true)}, {0});
  EXPECT_TRUE(f.splitter->doSplitting(held));
  EXPECT_TRUE(f.splitter->doSplitting(heldDependent));
  EXPECT_EQ(f.solver->added.size(), sat);
  f.solver->values[1] = SATSolver::FALSE;
  f.solver->values[2] = SATSolver::TRUE;
  f.splitter->onAllProcessed();
  std::vector<Clause*> back = f.alg.newClauses();
  EXPECT_EQ(std::count(back.begin(), back.end(), held), 1);
  EXPECT_EQ(std::count(back.begin(), back.end(), heldDependent), 0); // name 0 is not asserted
}

TEST(SplitterSaturatedSet, AssertionsBecomeExplicitFormulas)
{
  AssertedFixture f("on");
  Clause* plain = f.newClause({R(true)});
  Clause* dependent = f.newClause({R(false)}, {0});
  dependent->setInputType(Unit::CONJECTURE);
  Lib::List<Unit*>* out =
      f.splitter->explicateAssertionsForSaturatedClauseSet(units({plain, dependent, plain}));
  ASSERT_EQ(Lib::List<Unit*>::length(out), 2u);
  Kernel::FormulaUnit* first = static_cast<Kernel::FormulaUnit*>(out->head());
  Kernel::FormulaUnit* second = static_cast<Kernel::FormulaUnit*>(out->tail()->head());
  EXPECT_EQ(first->inputType(), Unit::NEGATED_CONJECTURE);
  EXPECT_EQ(first->formula()->connective(), Kernel::OR);
  EXPECT_EQ(first->inference()->rule(), Inference::FORMULIFY);
  EXPECT_EQ(second->inputType(), Unit::AXIOM);
  EXPECT_NE(second->formula()->connective(), Kernel::OR);
  Inference::Iterator it = first->inference()->iterator();
  EXPECT_EQ(first->inference()->next(it), dependent);
}

/** Asks for a model of SAT clauses the scripted solver calls unsatisfiable: the refutation is thrown. */
void recomputeUnsatisfiable(Fixture& f)
{
  SplitLevelStack added;
  SplitLevelStack removed;
  f.splitter->branchSelector().recomputeModel(added, removed, false);
  ADD_FAILURE() << "no refutation";
}

std::vector<Unit*> premisesOf(Unit* cl)
{
  std::vector<Unit*> res;
  Inference::Iterator it = cl->inference()->iterator();
  while (cl->inference()->hasNext(it)) {
    res.push_back(cl->inference()->next(it));
  }
  return res;
}

TEST(SplitterRefutation, UnsatisfiableSatClausesBecomeTheRefutation)
{
  Fixture f;
  Clause* split = f.newClause({P(X(0)), Q(X(1))});
  ASSERT_TRUE(f.splitter->doSplitting(split));
  Clause* empty = clause({});
  empty->setSplits(Fixture::splitSet({0}));
  ASSERT_TRUE(f.splitter->handleEmptyClause(empty));
  SAT::SATClauseList* premises =
      SAT::SATClauseList::push(f.solver->added[0], SAT::SATClauseList::push(f.solver->added[1], nullptr));
  SATClause* refutation = SatClauses::clause({});
  refutation->setInference(new SAT::PropInference(premises));
  f.solver->refutation = refutation;
  f.solver->status = SATSolver::UNSATISFIABLE;

  for (bool withPremiseList : {false, true}) {
    f.solver->premiseList = withPremiseList ? premises : nullptr;
    try {
      recomputeUnsatisfiable(f);
    } catch (const Kernel::MainLoop::RefutationFoundException& e) {
      Clause* r = e.refutation;
      EXPECT_TRUE(r->isEmpty());
      EXPECT_EQ(r->inputType(), Unit::CONJECTURE);
      EXPECT_EQ(r->inference()->rule(), Inference::SAT_SPLITTING_REFUTATION);
      EXPECT_EQ(dynamic_cast<SAT::InferenceFromSatRefutation*>(r->inference()) != nullptr, withPremiseList);
      EXPECT_EQ(premisesOf(r), (std::vector<Unit*>{empty, split}));
    }
  }
}

TEST(SplitterRefutation, ColouredRefutationSeparatesThePremisesByColour)
{
  // p(X) | q(Y) split, and an empty clause under each component: unsatisfiable.
  struct Case {
    Kernel::Color split;
    Kernel::Color empties;
    bool interpolant;
  };
  for (Case c : {Case{Kernel::COLOR_TRANSPARENT, Kernel::COLOR_TRANSPARENT, false},
                 Case{Kernel::COLOR_LEFT, Kernel::COLOR_TRANSPARENT, false},
                 Case{Kernel::COLOR_LEFT, Kernel::COLOR_RIGHT, true}}) {
    Fixture f;
    Clause* split = f.newClause({P(X(0)), Q(X(1))});
    split->updateColor(c.split);
    ASSERT_TRUE(f.splitter->doSplitting(split));
    std::vector<Clause*> empties;
    for (SplitLevel name : {0u, 2u}) {
      Clause* empty = clause({});
      empty->setSplits(Fixture::splitSet({name}));
      empty->updateColor(c.empties);
      ASSERT_TRUE(f.splitter->handleEmptyClause(empty));
      empties.push_back(empty);
    }
    SAT::SATClauseList* premises = nullptr;
    for (size_t i = f.solver->added.size(); i > 0; i--) {
      premises = SAT::SATClauseList::push(f.solver->added[i - 1], premises);
    }
    SATClause* refutation = SatClauses::clause({});
    refutation->setInference(new SAT::PropInference(premises));
    f.solver->refutation = refutation;
    f.solver->status = SATSolver::UNSATISFIABLE;
    env.colorsInUse = true;
    try {
      recomputeUnsatisfiable(f);
    } catch (const Kernel::MainLoop::RefutationFoundException& e) {
      std::vector<Unit*> got = premisesOf(e.refutation);
      if (!c.interpolant) {
        EXPECT_EQ(e.refutation->inference()->rule(), Inference::SAT_SPLITTING_REFUTATION);
        EXPECT_EQ(std::set<Unit*>(got.begin(), got.end()), (std::set<Unit*>{split, empties[0], empties[1]}));
      } else {
        // One left premise against two right ones: the left one is eliminated
        // through an interpolant that rests on it alone.
        EXPECT_EQ(e.refutation->inference()->rule(), Inference::SAT_COLOR_ELIMINATION);
        ASSERT_EQ(got.size(), 3u);
        ASSERT_FALSE(got[0]->isClause());
        EXPECT_EQ(got[0]->inputType(), Unit::CONJECTURE);
        EXPECT_EQ(got[0]->inference()->rule(), Inference::SAT_COLOR_ELIMINATION);
        EXPECT_EQ(premisesOf(got[0]), std::vector<Unit*>{split});
        EXPECT_EQ(std::set<Unit*>(got.begin() + 1, got.end()), (std::set<Unit*>{empties[0], empties[1]}));
      }
    }
    env.colorsInUse = false;
  }
}

} // namespace

// ---- congruence closure over the model's ground literals ----

/** A scripted solver whose solves return the given models in turn, noting how many clauses each one saw. */
struct ModelSequenceSolver : ScriptedSolver {
  Status solve(unsigned) override
  {
    if (solves >= models.size()) {
      // More passes than models: the selector would loop on the last one.
      throw std::runtime_error("solved too often");
    }
    values = models[solves++];
    addedAtSolve.push_back(added.size());
    return SATISFIABLE;
  }
  std::vector<std::map<unsigned, VarAssignment>> models;
  std::vector<size_t> addedAtSolve;
};

/** A splitter under congruence closure whose SAT variables name the ground equalities of split clauses. */
struct CcFixture : Fixture {
  CcFixture(const char* mode, const char* cores)
      : Fixture([mode, cores](Shell::Options& o) {
          o.set("splitting_congruence_closure", mode);
          o.set("cc_unsat_cores", cores);
        })
  {
    seq = new ModelSequenceSolver();
    splitter->branchSelector().setSolver(seq); // deletes the plain scripted one
    solver = seq;
  }
  /** Splits @b l | p(X) with age @b age; returns the SAT variable of l's atom. */
  unsigned name(Literal* l, unsigned age = 0)
  {
    Clause* cl = newClause({l, lit("scc_p", true, {X(0)})});
    cl->setAge(age);
    EXPECT_TRUE(splitter->doSplitting(cl));
    return splitter->literalMap().toSAT(l).var();
  }
  /** A model computation; the names it newly selects. */
  std::vector<SplitLevel> recompute()
  {
    SplitLevelStack added;
    SplitLevelStack removed;
    EXPECT_NO_THROW(splitter->branchSelector().recomputeModel(added, removed, false));
    return vec(added);
  }
  ModelSequenceSolver* seq;
};

TermList ca() { return t("scc_a"); }
TermList cb() { return t("scc_b"); }
TermList cc() { return t("scc_c"); }
TermList cd() { return t("scc_d"); }
TermList ce() { return t("scc_e"); }

TEST(SplitterCongruenceClosure, ConflictingModelAddsTheComplementsOfTheCoreAndSolvesAgain)
{
  for (const char* cores : {"first", "all"}) {
    CcFixture f("on", cores);
    unsigned ab = f.name(eq(true, ca(), cb()));
    unsigned bc = f.name(eq(true, cb(), cc()));
    unsigned ac = f.name(eq(false, ca(), cc()));
    size_t before = f.seq->added.size();
    // a = b, b = c and a != c, then a model that makes a = c true.
    f.seq->models = {{{ab, SATSolver::TRUE}, {bc, SATSolver::TRUE}, {ac, SATSolver::FALSE}},
                     {{ab, SATSolver::TRUE}, {bc, SATSolver::TRUE}, {ac, SATSolver::TRUE}}};
    f.recompute();
    EXPECT_EQ(f.seq->solves, 2u) << cores;
    ASSERT_EQ(f.seq->added.size(), before + 1) << cores;
    SATClause* conflict = f.seq->added.back();
    int iab = static_cast<int>(ab), ibc = static_cast<int>(bc), iac = static_cast<int>(ac);
    EXPECT_EQ(satLits(conflict), (std::set<int>{-iab, -ibc, iac})) << cores;
    Kernel::Unit* origin = static_cast<SAT::FOConversionInference*>(conflict->inference())->origin();
    EXPECT_EQ(origin->inference()->rule(), Inference::THEORY_AXIOM) << cores;
    // The second model is consistent: the names follow it.
    EXPECT_TRUE(f.splitter->branchSelector().isSelected(2 * (ab - 1)));
  }
}

TEST(SplitterCongruenceClosure, FirstAddsOneConflictPerPassAllOnePerCore)
{
  struct Case {
    const char* cores;
    std::vector<unsigned> clashes;  // per model: both clashes (2), the second (1), none (0)
    std::vector<size_t> newAtSolve; // conflict clauses already added at each solve
  };
  for (const Case& c : std::vector<Case>{{"first", {2, 1, 0}, {0, 1, 2}}, {"all", {2, 0}, {0, 2}}}) {
    CcFixture f("on", c.cores);
    // Two unrelated clashes: a = b against f(a) != f(b), d = e against f(d) != f(e).
    unsigned ab = f.name(eq(true, ca(), cb()));
    unsigned fab = f.name(eq(false, t("scc_f", {ca()}), t("scc_f", {cb()})));
    unsigned de = f.name(eq(true, cd(), ce()));
    unsigned fde = f.name(eq(false, t("scc_f", {cd()}), t("scc_f", {ce()})));
    size_t before = f.seq->added.size();
    for (unsigned n : c.clashes) {
      f.seq->models.push_back({{ab, n == 2 ? SATSolver::TRUE : SATSolver::FALSE},
                               {fab, SATSolver::FALSE},
                               {de, n >= 1 ? SATSolver::TRUE : SATSolver::FALSE},
                               {fde, SATSolver::FALSE}});
    }
    f.recompute();
    std::vector<size_t> got;
    for (size_t n : f.seq->addedAtSolve) {
      got.push_back(n - before);
    }
    EXPECT_EQ(got, c.newAtSolve) << c.cores;
    ASSERT_EQ(f.seq->added.size() - before, c.newAtSolve.back()) << c.cores;
    // Either way each clash is excluded once.
    std::set<std::set<int>> conflicts;
    for (size_t i = before; i < f.seq->added.size(); i++) {
      conflicts.insert(satLits(f.seq->added[i]));
    }
    int iab = static_cast<int>(ab), ifab = static_cast<int>(fab);
    int ide = static_cast<int>(de), ifde = static_cast<int>(fde);
    EXPECT_EQ(conflicts, (std::set<std::set<int>>{{-iab, ifab}, {-ide, ifde}})) << c.cores;
  }
}

TEST(SplitterCongruenceClosure, ImpliedEqualityGetsAGroundComponentSelectedAtTheNextModel)
{
  for (const char* mode : {"on", "model"}) {
    CcFixture f(mode, "all");
    // A chain a = b = c = d: whichever constant represents the class, the
    // model equates some pair that has no name yet.
    f.name(eq(true, ca(), cb()), 3);
    f.name(eq(true, cb(), cc()), 7);
    f.name(eq(true, cc(), cd()), 5);
    std::map<unsigned, SATSolver::VarAssignment> model;
    for (unsigned v = 1; v <= f.splitter->literalMap().maxSATVar(); v++) {
      model.emplace(v, SATSolver::TRUE);
    }
    f.seq->models = {model};
    SplitLevel records = f.splitter->splitRecordCount();
    std::vector<SplitLevel> first = f.recompute();
    std::vector<SplitLevel> implied;
    for (SplitLevel n = records; n < f.splitter->splitRecordCount(); n += 2) {
      implied.push_back(n);
    }
    EXPECT_EQ(!implied.empty(), std::string(mode) == "model") << mode;
    for (SplitLevel n : implied) {
      Clause* comp = f.splitter->getComponentClause(n);
      ASSERT_EQ(comp->length(), 1u);
      Literal* l = (*comp)[0];
      EXPECT_TRUE(l->isEquality() && l->isPositive() && l->ground()) << l->toString();
      // Aged like the youngest asserted ground equality component, its complement too.
      EXPECT_EQ(comp->age(), 7u) << l->toString();
      ASSERT_NE(f.splitter->getRecord(n + 1), nullptr);
      EXPECT_EQ(f.splitter->getComponentClause(n + 1)->age(), 7u);
      // Its variable lies above the bound of this computation.
      EXPECT_EQ(std::count(first.begin(), first.end(), n), 0) << l->toString();
      EXPECT_FALSE(f.splitter->branchSelector().isSelected(n));
    }
    // The next computation selects them although the (minimizing) solver
    // leaves their variables open.
    for (SplitLevel n : implied) {
      model[n / 2 + 1] = SATSolver::DONT_CARE;
    }
    f.seq->models.push_back(model);
    EXPECT_EQ(f.recompute(), implied) << mode;
  }
}

TEST(SplitterCongruenceClosure, ModelVariablesBeyondAnEarlierModelsCountAreForcedToo)
{
  CcFixture f("model", "all");
  // A first model over more variables than the selector's set starts with.
  std::map<unsigned, SATSolver::VarAssignment> model;
  for (int i = 0; i < 9; i++) {
    unsigned v = f.name(eq(true, t(("scc_g" + std::to_string(i)).c_str()), t(("scc_h" + std::to_string(i)).c_str())));
    model.emplace(v, SATSolver::TRUE);
  }
  f.seq->models = {model};
  f.recompute();
  unsigned firstCount = f.splitter->literalMap().maxSATVar() + 1;
  ASSERT_GT(firstCount, 8u);
  // Then f(b) = f(c) and f(c) = a, true, and f(b) = a, which the solver
  // leaves open: the congruence-closure model of the next computation equates
  // each term of the class with a, the lightest, so it holds f(b) = a, over a
  // variable the first model did not have.
  TermList fb = t("scc_f", {cb()});
  TermList fc = t("scc_f", {cc()});
  unsigned fbfc = f.name(eq(true, fb, fc));
  unsigned fca = f.name(eq(true, fc, ca()));
  unsigned fba = f.name(eq(true, fb, ca()));
  ASSERT_GE(fba, firstCount);
  model[fbfc] = SATSolver::TRUE;
  model[fca] = SATSolver::TRUE;
  model[fba] = SATSolver::DONT_CARE;
  f.seq->models.push_back(model);
  std::vector<SplitLevel> added = f.recompute();
  EXPECT_TRUE(f.splitter->branchSelector().isSelected(2 * (fba - 1)));
  EXPECT_EQ(std::count(added.begin(), added.end(), 2 * (fba - 1)), 1);
}
