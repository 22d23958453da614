// Extensionality resolution over the loop's store: forward (a selected
// negative equality of the given clause against the active stored clauses of
// its sort) and backward (a given extensionality clause against the selected
// negative equalities of the active clauses), the two argument orders, the
// shape of the conclusions (literal order, age 0, input type, premises), the
// counters, and what takes no part (unselected, other sorts, inactive stored
// clauses, incompatible colours).
#include <gtest/gtest.h>

#include <vector>

#include "Indexing/IndexManager.hpp"
#include "Inferences/ExtensionalityResolution.hpp"
#include "Kernel/Sorts.hpp"
#include "Saturation/ExtensionalityClauseContainer.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::ExtensionalityResolution;
using Lib::env;

namespace {

typedef std::vector<Literal*> Lits;

/** A clause with its first @b sel literals selected. */
Clause* selected(std::initializer_list<Literal*> lits, unsigned sel, Unit::InputType type = Unit::AXIOM)
{
  Clause* c = clause(lits, type);
  c->setSelected(sel);
  return c;
}

/** A harness under extensionality_resolution "filter", with the generating literal index the assembly keeps. */
struct ErRig {
  explicit ErRig(Lib::List<Unit*>* units = nullptr)
      : h([](Shell::Options& o) { o.set("extensionality_resolution", "filter"); }, units)
  {
    h.imgr.request(Indexing::GENERATING_LITERAL_INDEX);
    er.attach(&h.alg);
  }
  ~ErRig()
  {
    er.detach();
    for (Clause* c : activated) {
      h.deactivate(c);
    }
    h.imgr.release(Indexing::GENERATING_LITERAL_INDEX);
  }

  /** Activates @b c as the loop does and runs the rule on it. */
  std::vector<Clause*> give(Clause* c)
  {
    activate(c);
    std::vector<Clause*> res;
    Inferences::ClauseIterator it = er.generateClauses(c);
    while (it.hasNext()) {
      res.push_back(it.next());
    }
    return res;
  }
  void activate(Clause* c)
  {
    c->setStore(Clause::ACTIVE);
    h.activate(c);
    activated.push_back(c);
  }

  EngineTest::EngineHarness h;
  ExtensionalityResolution er;
  std::vector<Clause*> activated;
};

std::vector<Lits> literalsOfAll(const std::vector<Clause*>& cls)
{
  std::vector<Lits> res;
  for (Clause* c : cls) {
    res.push_back(literalsOf(c));
  }
  return res;
}

} // namespace

TEST(ExtensionalityResolution, ForwardResolvesWithBothArgumentOrders)
{
  TermList a = t("exr_a"), b = t("exr_b"), x = X(0), y = X(1);
  Clause* ext = selected({eq(true, x, y), lit("exr_p", true, {x}), lit("exr_p", false, {y})}, 1);
  Clause* given = selected({eq(false, a, b), lit("exr_q", true, {a})}, 1, Unit::CONJECTURE);
  ErRig rig(units({ext, given}));
  ext->setAge(5);
  given->setAge(7);
  EXPECT_TRUE(rig.give(ext).empty());

  unsigned fw = env.statistics->forwardExtensionalityResolution;
  unsigned bw = env.statistics->backwardExtensionalityResolution;
  std::vector<Clause*> res = rig.give(given);
  EXPECT_EQ(literalsOfAll(res),
            (std::vector<Lits>{{lit("exr_p", true, {a}), lit("exr_p", false, {b}), lit("exr_q", true, {a})},
                               {lit("exr_p", true, {b}), lit("exr_p", false, {a}), lit("exr_q", true, {a})}}));
  EXPECT_EQ(env.statistics->forwardExtensionalityResolution - fw, 2u);
  EXPECT_EQ(env.statistics->backwardExtensionalityResolution, bw);
  for (Clause* c : res) {
    EXPECT_EQ(c->age(), 0u);
    EXPECT_EQ(c->inputType(), Unit::CONJECTURE);
    EXPECT_EQ(c->inference()->rule(), Inference::EXTENSIONALITY_RESOLUTION);
    EXPECT_EQ(premisesOf(c), (std::vector<Unit*>{ext, given}));
    EXPECT_EQ(c->store(), Clause::NONE);
  }
}

TEST(ExtensionalityResolution, BackwardPairsEverySelectedNegativeEqualityOfTheSortOncePerIndexedLiteral)
{
  unsigned s = env.sorts->addSort("exr_s");
  typeFunction("exr_c", {}, s);
  typeFunction("exr_d", {}, s);
  TermList a = t("exr_a"), b = t("exr_b"), c = t("exr_c"), d = t("exr_d"), x = X(0), y = X(1);
  // Active clauses: one selected disequality of $i; one of another sort; one unselected.
  Clause* one = selected({eq(false, a, b), lit("exr_r", true, {a})}, 1);
  Clause* otherSort = selected({Literal::createEquality(false, c, d, s), lit("exr_r", true, {b})}, 1);
  Clause* unselected = selected({lit("exr_r", false, {b}), eq(false, b, a)}, 1);
  // Two selected disequalities: the clause comes once per indexed literal, and each time both are paired.
  Clause* two = selected({eq(false, a, b), eq(false, b, t("exr_e"))}, 2);
  Clause* ext = selected({lit("exr_p2", true, {x}), eq(true, x, y), lit("exr_p2", false, {y})}, 1);
  ErRig rig(units({one, otherSort, unselected, two, ext}));
  for (Clause* cl : {one, otherSort, unselected, two}) {
    rig.activate(cl);
  }

  unsigned fw = env.statistics->forwardExtensionalityResolution;
  unsigned bw = env.statistics->backwardExtensionalityResolution;
  std::vector<Clause*> res = rig.give(ext);
  EXPECT_EQ(env.statistics->forwardExtensionalityResolution, fw);
  EXPECT_EQ(env.statistics->backwardExtensionalityResolution - bw, res.size());
  // one: 2 conclusions; two: 2 literals x 2 orders, twice.
  ASSERT_EQ(res.size(), 10u);
  size_t fromOne = 0, fromTwo = 0;
  for (Clause* r : res) {
    std::vector<Unit*> prem = premisesOf(r);
    ASSERT_EQ(prem.size(), 2u);
    EXPECT_EQ(prem[0], ext);
    fromOne += prem[1] == one;
    fromTwo += prem[1] == two;
    EXPECT_EQ(r->age(), 0u);
  }
  EXPECT_EQ(fromOne, 2u);
  EXPECT_EQ(fromTwo, 8u);
  std::vector<Lits> fromOneLits;
  for (Clause* r : res) {
    if (premisesOf(r)[1] == one) {
      fromOneLits.push_back(literalsOf(r));
    }
  }
  EXPECT_EQ(fromOneLits,
            (std::vector<Lits>{{lit("exr_p2", true, {a}), lit("exr_p2", false, {b}), lit("exr_r", true, {a})},
                               {lit("exr_p2", true, {b}), lit("exr_p2", false, {a}), lit("exr_r", true, {a})}}));
}

TEST(ExtensionalityResolution, OnlyActiveStoredClausesAndSelectedDisequalitiesTakePart)
{
  TermList a = t("exr_a"), b = t("exr_b"), x = X(0), y = X(1);
  Clause* ext = selected({eq(true, x, y), lit("exr_p3", true, {x}), lit("exr_p3", false, {y})}, 1);
  Clause* plain = selected({lit("exr_q3", true, {a}), lit("exr_q3", false, {b})}, 2);
  Clause* unselectedNeq = selected({lit("exr_q3", true, {b}), eq(false, a, b)}, 1);
  Clause* positiveEq = selected({eq(true, a, b)}, 1);
  ErRig rig(units({ext, plain, unselectedNeq, positiveEq}));
  rig.give(ext);
  for (Clause* cl : {plain, unselectedNeq, positiveEq}) {
    EXPECT_TRUE(rig.give(cl).empty()) << cl->toString();
  }
  // The stored clause leaves the active set: a disequality finds nothing.
  ext->setStore(Clause::PASSIVE);
  Clause* neq = selected({eq(false, a, b)}, 1);
  EXPECT_TRUE(rig.give(neq).empty());
  EXPECT_EQ(rig.h.alg.getExtensionalityClauseContainer()->size(), 0u);
  ext->setStore(Clause::ACTIVE);
}

TEST(ExtensionalityResolution, IncompatibleColoursGiveNothing)
{
  bool colors = env.colorsInUse;
  env.colorsInUse = true;
  env.signature->predicateSymbol(pred("exr_left", 1))->addColor(Kernel::COLOR_LEFT);
  env.signature->predicateSymbol(pred("exr_right", 1))->addColor(Kernel::COLOR_RIGHT);
  TermList a = t("exr_a"), b = t("exr_b"), x = X(0), y = X(1);
  Clause* ext = selected({eq(true, x, y), lit("exr_left", true, {x}), lit("exr_left", false, {y})}, 1);
  Clause* given = selected({eq(false, a, b), lit("exr_right", true, {a})}, 1);
  {
    ErRig rig(units({ext, given}));
    rig.give(ext);
    unsigned skipped = env.statistics->inferencesSkippedDueToColors;
    unsigned fw = env.statistics->forwardExtensionalityResolution;
    EXPECT_TRUE(rig.give(given).empty());
    EXPECT_EQ(env.statistics->inferencesSkippedDueToColors - skipped, 2u);
    EXPECT_EQ(env.statistics->forwardExtensionalityResolution, fw);
  }
  env.colorsInUse = colors;
}
