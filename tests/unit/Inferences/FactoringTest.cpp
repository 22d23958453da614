// Factoring over the engine harness: which literal pairs are tried (a selected
// first literal, a later second one), which literal is dropped, and the
// premises that yield nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"

#include "Inferences/Factoring.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::Factoring;
using Lib::env;

namespace {

/** The factors of @b c with its first @b selected literals selected. */
std::vector<Clause*> factors(Clause* c, unsigned selected)
{
  EngineTest::EngineHarness h;
  c->setSelected(selected);
  Factoring f;
  f.attach(&h.alg);
  std::vector<Clause*> res;
  Lib::VirtualIterator<Clause*> it = f.generateClauses(c);
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  f.detach();
  return res;
}

} // namespace

TEST(Factoring, DropsTheSecondLiteralOfThePairAndAppliesTheUnifier)
{
  // p(X) | p(a) | q(Y), only p(X) selected (positive, so factoring applies): p(a) | q(Y).
  Clause* c = clause({lit("fa_p", true, {X(0)}), lit("fa_p", true, {t("fa_a")}), lit("fa_q", true, {X(1)})});
  c->setAge(4);
  unsigned before = env.statistics->factoring;

  std::vector<Clause*> res = factors(c, 1);

  ASSERT_EQ(res.size(), 1u);
  Clause* r = res[0];
  ASSERT_EQ(r->length(), 2u);
  EXPECT_EQ((*r)[0], lit("fa_p", true, {t("fa_a")}));
  EXPECT_EQ((*r)[1]->functor(), pred("fa_q", 1));
  EXPECT_TRUE((*r)[1]->nthArgument(0)->isVar());
  EXPECT_EQ(r->age(), 5u);
  EXPECT_EQ(r->inference()->rule(), Inference::FACTORING);
  EXPECT_EQ(onlyPremise(r), c);
  EXPECT_EQ(env.statistics->factoring, before + 1);
}

TEST(Factoring, TwoSelectedNegativeLiteralsFactor)
{
  Clause* c = clause({lit("fa_r", false, {X(0)}), lit("fa_r", false, {t("fa_b")})});
  std::vector<Clause*> res = factors(c, 2);
  ASSERT_EQ(res.size(), 1u);
  ASSERT_EQ(res[0]->length(), 1u);
  EXPECT_EQ((*res[0])[0], lit("fa_r", false, {t("fa_b")}));
}

TEST(Factoring, PremisesThatYieldNothing)
{
  struct Case {
    const char* name;
    Clause* premise;
    unsigned selected;
  } cases[] = {
      {"a unit clause", clause({lit("fa_s", true, {X(0)})}), 1},
      {"one selected literal not positive for selection",
       clause({lit("fa_s", false, {X(0)}), lit("fa_s", true, {t("fa_c")})}), 1},
      {"polarities differ", clause({lit("fa_s", true, {X(0)}), lit("fa_s", false, {t("fa_c")})}), 2},
      {"equalities are left to equality factoring", clause({eq(true, X(0), t("fa_c")), eq(true, X(1), t("fa_d"))}),
       2},
      {"no selected literal", clause({lit("fa_s", true, {X(0)}), lit("fa_s", true, {t("fa_c")})}), 0},
      {"arguments do not unify", clause({lit("fa_s", true, {t("fa_c")}), lit("fa_s", true, {t("fa_d")})}), 2},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(factors(c.premise, c.selected).empty()) << c.name;
  }
}

TEST(Factoring, EachPairWithASelectedLiteralIsTriedOnceLowerPositionFirst)
{
  // t(X) | t(Y) | t(Z) with two selected: pairs (0,1), (0,2), (1,2), each one
  // factor dropping the pair's second literal.
  Literal* l0 = lit("fa_t", true, {X(0)});
  Literal* l1 = lit("fa_t", true, {X(1)});
  Literal* l2 = lit("fa_t", true, {X(2)});
  Clause* c = clause({l0, l1, l2});
  std::vector<Clause*> res = factors(c, 2);
  ASSERT_EQ(res.size(), 3u);
  for (Clause* r : res) {
    EXPECT_EQ(r->length(), 2u);
  }
  // Unselected pairs are never tried: with one selected, only (0,1) and (0,2).
  EXPECT_EQ(factors(clause({l0, l1, l2}), 1).size(), 2u);
}
