// Trivial inequality removal: t != t goes, everything else stays in order.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"

#include "Inferences/TrivialInequalitiesRemovalISE.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::TrivialInequalitiesRemovalISE;
using Lib::env;

// Checks that removal builds a new clause from the remaining literals in their old order and
// carries over the premise's age and input type.
TEST(TrivialInequalitiesRemovalISE, RemovesNegativeReflexiveEqualities)
{
  Literal* p = lit("tp", true);
  Literal* q = lit("tq", false, {X(2)});
  Literal* aa = eq(false, t("a"), t("a"));
  Literal* bb = eq(false, t("b"), t("b"));
  Literal* xx = eq(false, X(0), X(0));
  struct Case {
    std::vector<Literal*> in;
    std::vector<Literal*> out;
  };
  for (const Case& c : std::vector<Case>{
         {{aa}, {}},
         {{xx, p}, {p}},
         {{aa, bb, p}, {p}},
         {{p, aa, q}, {p, q}},
         {{q, xx, p, bb}, {q, p}},
       }) {
    Lib::Stack<Literal*> st;
    for (Literal* l : c.in) {
      st.push(l);
    }
    // Built by hand because the input type and age must be recognisable in the result.
    Clause* cl = Clause::fromStack(st, Unit::HYPOTHESIS, new Inference(Inference::INPUT));
    cl->setAge(3);
    unsigned before = env.statistics->trivialInequalities;

    TrivialInequalitiesRemovalISE ise;
    Clause* res = ise.simplify(cl);
    // Null would mean the clause was deleted. The row holding just a != a must instead give a
    // clause with no literals, which is a refutation.
    ASSERT_NE(res, nullptr);
    ASSERT_NE(res, cl);
    EXPECT_EQ(literalsOf(res), c.out);
    EXPECT_EQ(res->age(), 3u);
    EXPECT_EQ(res->inputType(), Unit::HYPOTHESIS);
    EXPECT_EQ(res->inference()->rule(), Inference::TRIVIAL_INEQUALITY_REMOVAL);
    EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{cl}));
    // The counter goes up per literal, not per clause: a != a, b != b, p shrinks from 3 literals
    // to 1 and adds 2.
    EXPECT_EQ(env.statistics->trivialInequalities, before + (c.in.size() - c.out.size()));
  }
}

// With nothing to remove, `simplify` returns its argument itself, even for the empty clause. The
// positive a = a stays because dropping a true literal would strengthen the clause, and X0 != X1
// because its variables differ.
TEST(TrivialInequalitiesRemovalISE, LeavesOtherEqualitiesAlone)
{
  TrivialInequalitiesRemovalISE ise;
  unsigned before = env.statistics->trivialInequalities;
  for (Clause* cl : {clause({}), clause({eq(true, t("a"), t("a"))}), clause({eq(false, t("a"), t("b"))}),
                     clause({eq(false, X(0), X(1)), lit("tp", true)})}) {
    EXPECT_EQ(ise.simplify(cl), cl);
  }
  // Read once before the loop, so this covers all four calls together.
  EXPECT_EQ(env.statistics->trivialInequalities, before);
}
