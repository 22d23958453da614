// tests/unit/SAT/SATClauseTest.cpp
//
// SAT clauses (texts, sorting, statistics, premises that outlive destruction),
// the naming of ground literals, and the DIMACS writers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/MapToLIFO.hpp"
#include "Kernel/Clause.hpp"
#include "Kernel/Term.hpp"
#include "Shell/Statistics.hpp"

#include "SAT/DIMACS.hpp"
#include "SAT/SATClause.hpp"
#include "SAT/SATInference.hpp"

#include "tests/unit/SAT/SatClauses.hpp"
#include "tests/unit/TestBuilders.hpp"

namespace {

using namespace SAT;
using Kernel::Literal;
using Lib::env;

using SatClauses::clause;

// Clauses are built from signed integers or ground literals and read back through their texts,
// counters, inferences and DIMACS output. Creation raises global statistics, so those are compared
// as differences. A clause used as a premise has to stay readable after destroy, since the
// inference of another clause still points to it. A NamingContext carries the map and the next
// free number from call to call, so the order of the naming calls fixes the expected numbers.
TEST(SATClause, TextsAndSorting)
{
  struct Case {
    std::vector<int> lits;
    const char* text;
    const char* dimacs;
    const char* sorted;
  };
  // Sorting puts higher variables first and, for the same variable, the negative literal before
  // the positive one. It removes nothing: the repeated 3 and the pair ~5, 5 are still there.
  for (const Case& c : std::vector<Case>{{{}, "#", "0", "#"},
                                         {{3, -5, 7}, "3 | ~5 | 7", "3 -5 7 0", "7 | ~5 | 3"},
                                         {{3, -5, 5, 3}, "3 | ~5 | 5 | 3", "3 -5 5 3 0", "5 | ~5 | 3 | 3"},
                                         {{-12}, "~12", "-12 0", "~12"}}) {
    SATClause* cl = clause(c.lits);
    EXPECT_EQ(cl->toString(), c.text);
    EXPECT_EQ(cl->toDIMACSString(), c.dimacs);
    cl->sort();
    EXPECT_EQ(cl->toString(), c.sorted);
    cl->destroy();
  }
  // A variable counts as repeated whether its two occurrences have opposite signs or the same one.
  EXPECT_FALSE(clause({4, -4})->hasUniqueVariables());
  EXPECT_FALSE(clause({4, 4})->hasUniqueVariables());
  EXPECT_TRUE(clause({4, -5})->hasUniqueVariables());
  EXPECT_TRUE(clause({})->hasUniqueVariables());
}

TEST(SATClause, CreationIsCountedByLength)
{
  Shell::Statistics& s = *env.statistics;
  for (unsigned len : {0u, 1u, 2u, 3u}) {
    unsigned all = s.satClauses, units = s.unitSatClauses, binaries = s.binarySatClauses;
    // The length is given twice, to operator new and to the constructor, and the two must agree.
    // The literals are never filled in, as just the counters are looked at.
    SATClause* cl = new (len) SATClause(len, true);
    EXPECT_EQ(s.satClauses - all, 1u);
    EXPECT_EQ(s.unitSatClauses - units, len == 1 ? 1u : 0u);
    EXPECT_EQ(s.binarySatClauses - binaries, len == 2 ? 1u : 0u);
    cl->destroy();
  }
}

TEST(SATClause, PremisesOutliveDestructionAndCopiesAreKept)
{
  SATClause* a = clause({1, 2});
  SATClause* b = clause({1});
  b->setInference(new PropInference(SATClauseList::push(a, nullptr)));
  // b already names a as its premise at this point, which is what keeps a readable after the call.
  a->destroy();
  EXPECT_EQ(a->toString(), "1 | 2");
  // With the flag cleared on a, the check on d shows that a copy is marked kept in its own right
  // and does not inherit the flag.
  a->setKept(false);
  SATClause* c = SATClause::copy(b);
  EXPECT_TRUE(c->kept());
  ASSERT_NE(c->inference(), nullptr);
  // The copy refers to the same premise object as b does.
  EXPECT_EQ(static_cast<PropInference*>(c->inference())->premises()->head(), a);
  SATClause* d = SATClause::copy(a);
  EXPECT_TRUE(d->kept());
  b->destroy();
  c->destroy();
  d->destroy();
}

TEST(SATClause, NamingGroundLiterals)
{
  using namespace TestBuilders;
  Literal* pa = lit("sat_name_p", true, {t("sat_name_a")});
  Literal* npa = lit("sat_name_p", false, {t("sat_name_a")});
  Literal* qb = lit("sat_name_q", true, {t("sat_name_b")});
  Literal* nqb = lit("sat_name_q", false, {t("sat_name_b")});

  SATClause::NamingContext ctx;
  EXPECT_EQ(SATClause::litToSAT(ctx, pa).toString(), "1");
  // Named first in its negative form, the literal gets ~2, and its complement then gets 2 without
  // using up a number.
  EXPECT_EQ(SATClause::litToSAT(ctx, nqb).toString(), "~2");
  EXPECT_EQ(SATClause::litToSAT(ctx, npa).toString(), "~1");
  EXPECT_EQ(SATClause::litToSAT(ctx, qb).toString(), "2");
  EXPECT_EQ(ctx.nextVar, 3);

  Literal* nrc = lit("sat_name_r", false, {t("sat_name_c")});
  Literal* rc = lit("sat_name_r", true, {t("sat_name_c")});
  EXPECT_EQ(SATClause::litToSAT(ctx, nrc).toString(), "~3");
  int v;
  // The map is keyed by the positive literal, so rc is found although only its complement has been
  // named so far.
  ASSERT_TRUE(ctx.map.find(rc, v));
  EXPECT_EQ(v, 3);
  EXPECT_EQ(SATClause::litToSAT(ctx, rc).toString(), "3");
  EXPECT_EQ(ctx.nextVar, 4);

  Kernel::Clause* twice = TestBuilders::clause({pa, pa});
  SATClause* sc = SATClause::fromFOClause(ctx, twice);
  // fromFOClause translates literal by literal and leaves the repeat in place.
  EXPECT_EQ(sc->toString(), "1 | 1");
  sc->destroy();
}

TEST(DIMACSWriters, ProblemAndGroundedProblem)
{
  SATClauseList* l = SATClauseList::push(clause({1, -2}), SATClauseList::push(clause({3}), nullptr));
  std::ostringstream out;
  DIMACS::outputProblem(l, out);
  // The header holds the highest variable, 3, and then the number of clauses, 2. Each clause ends
  // in 0, and a lone 0 closes the problem.
  EXPECT_EQ(out.str(), "p cnf 3  2\n1 -2 0\n3 0\n0\n");

  unsigned cnt, maxVar;
  DIMACS::getStats(Lib::getVirtualIterator(SATClauseList::Iterator(l)), cnt, maxVar);
  EXPECT_EQ(cnt, 2u);
  EXPECT_EQ(maxVar, 3u);

  Lib::MapToLIFO<Kernel::Clause*, SATClause*> empty;
  SATClause::NamingContext ctx;
  std::ostringstream grounded;
  DIMACS::outputGroundedProblem(empty, ctx, grounded);
  // Without clauses the output is the header alone, with no closing 0 line.
  EXPECT_EQ(grounded.str(), "p cnf 0  0\n");
}

} // namespace
