// Duplicate literal removal: which occurrences go, the order of the rest, the
// replacement's header and the counter, on the short and the long paths.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"

#include "Inferences/DuplicateLiteralRemovalISE.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::DuplicateLiteralRemovalISE;
using Lib::env;

TEST(DuplicateLiteralRemovalISE, KeepsFirstOccurrencesInOrder)
{
  // Each literal is built once and its pointer reused in the rows, so a repeat is the same object
  // and the results can be compared by pointer.
  Literal* A = lit("dA", true, {t("a")});
  Literal* B = lit("dB", true);
  Literal* C = lit("dC", false, {X(1)});
  Literal* D = lit("dD", true, {X(0), t("b")});
  struct Case {
    std::vector<Literal*> in;
    std::vector<Literal*> out;
  };
  // In the longest row, A B C A D C C, the second A and the last two C go, which leaves A B C D
  // and raises the counter by three.
  for (const Case& c : std::vector<Case>{
         {{A, B, A}, {A, B}},
         {{A, A, A}, {A}},
         {{A, A, B}, {A, B}},
         {{B, A, A}, {B, A}},
         {{A, A}, {A}},
         {{A, B, A, B}, {A, B}},
         {{B, A, A, B}, {B, A}},
         {{A, B, C, A, D, C, C}, {A, B, C, D}},
         {{A, A, A, A, A}, {A}},
       }) {
    Lib::Stack<Literal*> st;
    for (Literal* l : c.in) {
      st.push(l);
    }
    Clause* cl = Clause::fromStack(st, Unit::NEGATED_CONJECTURE, new Inference(Inference::INPUT));
    // Age and input type are set here so that the checks below can tell whether the replacement
    // takes them over from its premise.
    cl->setAge(7);
    // Read again for each row, because the statistics are global and keep growing from row to row.
    unsigned before = env.statistics->duplicateLiterals;

    DuplicateLiteralRemovalISE ise;
    Clause* res = ise.simplify(cl);
    ASSERT_NE(res, nullptr);
    ASSERT_NE(res, cl);
    EXPECT_EQ(literalsOf(res), c.out) << cl->toString();
    EXPECT_EQ(res->age(), 7u);
    EXPECT_EQ(res->inputType(), Unit::NEGATED_CONJECTURE);
    EXPECT_EQ(res->inference()->rule(), Inference::DUPLICATE_LITERAL_REMOVAL);
    // The original clause is the single premise, however many literals were removed.
    EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{cl}));
    EXPECT_EQ(env.statistics->duplicateLiterals, before + (c.in.size() - c.out.size()));
  }
}

// Lengths zero to four, where the same clause object must come back. A literal and its negation do
// not count as repeats, whether adjacent or apart.
TEST(DuplicateLiteralRemovalISE, ClausesWithoutRepeatsComeBackAsThemselves)
{
  Literal* A = lit("dA", true, {t("a")});
  Literal* notA = lit("dA", false, {t("a")});
  Literal* B = lit("dB", true);
  DuplicateLiteralRemovalISE ise;
  unsigned before = env.statistics->duplicateLiterals;
  for (Clause* cl : {clause({}), clause({A}), clause({A, notA}), clause({A, B, notA}),
                     clause({A, B, notA, lit("dC", true, {X(0)})})}) {
    EXPECT_EQ(ise.simplify(cl), cl);
  }
  // One reading before the loop is enough, as no clause in it may move the counter.
  EXPECT_EQ(env.statistics->duplicateLiterals, before);
}
