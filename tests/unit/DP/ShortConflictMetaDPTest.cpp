// tests/unit/DP/ShortConflictMetaDPTest.cpp
//
// The short-conflict wrapper: statuses pass through, a single core is kept
// unsized, of several cores those at most one literal longer than the shortest
// remain (in reverse order), literals the solver fixes at level zero do not
// count, and a check adds no SAT variable for literals the model named.
#include <gtest/gtest.h>

#include <set>

#include "DP/ShortConflictMetaDP.hpp"
#include "DP/SimpleCongruenceClosure.hpp"

#include "SAT/SAT2FO.hpp"

#include "tests/unit/DP/CCTestSupport.hpp"
#include "tests/unit/SAT/ScriptedSolver.hpp"

namespace {

using namespace CCTest;
using DP::DecisionProcedure;
using DP::LiteralStack;
using DP::ShortConflictMetaDP;

/** An inner procedure with a set status and set cores; counts its calls. */
class ScriptedDP : public DecisionProcedure {
public:
  USE_ALLOCATOR(ScriptedDP);

  explicit ScriptedDP(int* deaths = nullptr) : deaths(deaths) {}
  ~ScriptedDP() override
  {
    if (deaths) {
      (*deaths)++;
    }
  }

  void addLiterals(Lib::VirtualIterator<Literal*> lits, bool onlyPositive) override
  {
    while (lits.hasNext()) {
      added.push_back(lits.next());
    }
    lastOnlyPositive = onlyPositive;
  }
  Status getStatus(bool several) override
  {
    lastSeveral = several;
    return status;
  }
  void getModel(LiteralStack& model) override
  {
    for (Literal* l : modelLits) {
      model.push(l);
    }
  }
  unsigned getUnsatCoreCount() override { return static_cast<unsigned>(cores.size()); }
  void getUnsatCore(LiteralStack& core, unsigned index) override
  {
    for (Literal* l : cores[index]) {
      core.push(l);
    }
  }
  void reset() override { resets++; }

  Status status = SATISFIABLE;
  std::vector<std::vector<Literal*>> cores;
  std::vector<Literal*> modelLits;
  std::vector<Literal*> added;
  bool lastOnlyPositive = false;
  bool lastSeveral = false;
  int resets = 0;
  int* deaths;
};

/** The scripted solver with a set of variables fixed at level zero. */
class ZeroImpliedSolver : public SatClauses::ScriptedSolver {
public:
  bool isZeroImplied(unsigned var) override { return zeroImplied.count(var) > 0; }
  std::set<unsigned> zeroImplied;
};

Literal* q(int i, bool pos = true) { return lit("scm_q", pos, {t(("scm_c" + std::to_string(i)).c_str())}); }

std::vector<Literal*> coreOf(DecisionProcedure& dp, unsigned i)
{
  LiteralStack core;
  core.push(q(99));  // replaced, not appended to
  dp.getUnsatCore(core, i);
  return toVector(core);
}

struct Fixture {
  Fixture() : inner(new ScriptedDP(&innerDeaths)), wrapper(new ShortConflictMetaDP(inner, sat2fo, solver)) {}
  ~Fixture() { delete wrapper; }

  /** Names the literals of every core in the literal map, as the model they come from did. */
  void nameCoreLiterals()
  {
    for (auto& core : inner->cores) {
      for (Literal* l : core) {
        sat2fo.toSAT(l);
      }
    }
  }

  int innerDeaths = 0;
  SAT::SAT2FO sat2fo;
  ZeroImpliedSolver solver;
  ScriptedDP* inner;
  ShortConflictMetaDP* wrapper;
};

TEST(ShortConflictMetaDP, PassesStatusesLiteralsAndModelsThrough)
{
  for (DecisionProcedure::Status s : {DecisionProcedure::SATISFIABLE, DecisionProcedure::UNKNOWN}) {
    Fixture fx;
    fx.inner->cores = {{q(1)}, {q(2)}};  // must not be read
    fx.inner->modelLits = {q(3)};
    fx.inner->status = s;
    fx.wrapper->reset();
    fx.wrapper->addLiterals(literals({q(1), q(2, false)}), true);
    EXPECT_EQ(fx.wrapper->getStatus(true), s);
    EXPECT_TRUE(fx.inner->lastSeveral);
    EXPECT_TRUE(fx.inner->lastOnlyPositive);
    EXPECT_EQ(fx.inner->added, (std::vector<Literal*>{q(1), q(2, false)}));
    EXPECT_EQ(fx.inner->resets, 1);
    EXPECT_EQ(fx.wrapper->getUnsatCoreCount(), 0u);
    LiteralStack model;
    fx.wrapper->getModel(model);
    EXPECT_EQ(toVector(model), fx.inner->modelLits);
  }
  int deaths = 0;
  {
    SAT::SAT2FO map;
    ZeroImpliedSolver solver;
    ShortConflictMetaDP owner(new ScriptedDP(&deaths), map, solver);
  }
  EXPECT_EQ(deaths, 1);
}

TEST(ShortConflictMetaDP, KeepsTheCoresAtMostOneLongerThanTheShortestInReverseOrder)
{
  struct Case {
    const char* name;
    std::vector<std::vector<Literal*>> cores;
    std::set<unsigned> zeroImpliedVars;
    std::vector<unsigned> kept;  // inner core indexes, in stored order
  };
  std::vector<Literal*> size3{q(1), q(2), q(3)};
  std::vector<Literal*> size5{q(1), q(2), q(3), q(4), q(5)};
  std::vector<Literal*> size4{q(1), q(2), q(3), q(4, false)};
  std::vector<Literal*> other3{q(6), q(7, false), q(8)};
  for (const Case& k : std::vector<Case>{
         {"sizes 3, 5, 4, 3", {size3, size5, size4, other3}, {}, {3, 2, 0}},
         // q(1) to q(3) are fixed: the first three cores shrink to 0, 2 and 1.
         {"zero-implied literals do not count", {size3, size5, size4, other3}, {1, 2, 3}, {2, 0}},
         {"all literals fixed", {size3, {q(1), q(2), q(3), q(6)}, size5}, {1, 2, 3, 4, 5}, {2, 1, 0}},
       }) {
    Fixture fx;
    fx.inner->status = DecisionProcedure::UNSATISFIABLE;
    fx.inner->cores = k.cores;
    fx.nameCoreLiterals();
    for (unsigned i = 1; i <= 8; i++) {
      if (k.zeroImpliedVars.count(i)) {
        fx.solver.zeroImplied.insert(fx.sat2fo.toSAT(q(static_cast<int>(i))).var());
      }
    }
    unsigned vars = fx.sat2fo.maxSATVar();
    EXPECT_EQ(fx.wrapper->getStatus(true), DecisionProcedure::UNSATISFIABLE) << k.name;
    ASSERT_EQ(fx.wrapper->getUnsatCoreCount(), k.kept.size()) << k.name;
    for (unsigned i = 0; i < k.kept.size(); i++) {
      EXPECT_EQ(coreOf(*fx.wrapper, i), k.cores[k.kept[i]]) << k.name << " kept core " << i;
    }
    EXPECT_EQ(fx.sat2fo.maxSATVar(), vars) << k.name << ": sizing made SAT variables";
  }
}

TEST(ShortConflictMetaDP, ASingleCoreIsKeptWithoutSizingAndResetForgetsIt)
{
  Fixture fx;
  fx.inner->status = DecisionProcedure::UNSATISFIABLE;
  fx.inner->cores = {{q(1), q(2), q(3), q(4), q(5), q(6)}};
  EXPECT_EQ(fx.wrapper->getStatus(false), DecisionProcedure::UNSATISFIABLE);
  EXPECT_FALSE(fx.inner->lastSeveral);
  ASSERT_EQ(fx.wrapper->getUnsatCoreCount(), 1u);
  EXPECT_EQ(coreOf(*fx.wrapper, 0), fx.inner->cores[0]);
  // Its literals were never named: no size was asked for.
  EXPECT_EQ(fx.sat2fo.maxSATVar(), 0u);
  fx.wrapper->reset();
  EXPECT_EQ(fx.wrapper->getUnsatCoreCount(), 0u);
}

TEST(ShortConflictMetaDP, WrapsCongruenceClosureWithSeveralConflicts)
{
  RankOrdering ord;
  TermList a = t("scm_a"), b = t("scm_b"), c = t("scm_c"), d = t("scm_d"), e = t("scm_e");
  // a != d needs the three equalities, b != c one of them, a != b another.
  std::vector<Literal*> lits{eq(true, a, b), eq(true, b, c), eq(true, c, d), eq(false, a, d), eq(false, b, c),
                             eq(false, a, b), eq(true, e, e)};
  SAT::SAT2FO map;
  ZeroImpliedSolver solver;
  for (Literal* l : lits) {
    map.toSAT(l);
  }
  unsigned vars = map.maxSATVar();
  ShortConflictMetaDP dp(new DP::SimpleCongruenceClosure(ord), map, solver);
  Lib::Stack<Literal*> st;
  for (Literal* l : lits) {
    st.push(l);
  }
  dp.reset();
  dp.addLiterals(Lib::getVirtualIterator(Lib::Stack<Literal*>::BottomFirstIterator(st)), false);
  ASSERT_EQ(dp.getStatus(true), DecisionProcedure::UNSATISFIABLE);
  ASSERT_EQ(dp.getUnsatCoreCount(), 2u);
  std::set<std::set<Literal*>> cores;
  for (unsigned i = 0; i < 2; i++) {
    LiteralStack core;
    dp.getUnsatCore(core, i);
    cores.insert(toSet(core));
  }
  EXPECT_EQ(cores, (std::set<std::set<Literal*>>{{eq(false, b, c), eq(true, b, c)}, {eq(false, a, b), eq(true, a, b)}}));
  EXPECT_EQ(map.maxSATVar(), vars);
}

} // namespace
