// tests/unit/SAT/ClauseNamingTest.cpp
//
// Ground first-order clauses named as SAT clauses: one variable per atom,
// shared between its two polarities and across clauses of one context, the
// literals kept as they are (repeats included), the statistics of the new
// clauses, and the order of the list converters.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Statistics.hpp"

#include "SAT/SATClause.hpp"

#include "tests/unit/TestBuilders.hpp"

namespace {

using namespace TestBuilders;
using Kernel::Clause;
using Lib::env;
using SAT::SATClause;

std::string named(SATClause::NamingContext& ctx, Clause* cl)
{
  SATClause* sc = SATClause::fromFOClause(ctx, cl);
  std::string res = sc->toString().c_str();
  sc->destroy();
  return res;
}

TEST(ClauseNaming, AnAtomAndItsNegationShareOneVariable)
{
  Literal* pa = lit("cn_p", true, {t("cn_a")});
  Literal* npa = lit("cn_p", false, {t("cn_a")});
  Literal* qb = lit("cn_q", true, {t("cn_b")});
  Literal* nqb = lit("cn_q", false, {t("cn_b")});

  SATClause::NamingContext ctx;
  EXPECT_EQ(named(ctx, clause({pa, nqb})), "1 | ~2");
  EXPECT_EQ(named(ctx, clause({npa, qb})), "~1 | 2");
  EXPECT_EQ(ctx.nextVar, 3);

  // A negative literal met first names its atom too.
  Literal* nrc = lit("cn_r", false, {t("cn_c")});
  Literal* rc = lit("cn_r", true, {t("cn_c")});
  EXPECT_EQ(named(ctx, clause({nrc})), "~3");
  int v;
  ASSERT_TRUE(ctx.map.find(rc, v));
  EXPECT_EQ(v, 3);
  ASSERT_TRUE(ctx.map.find(nrc, v));
  EXPECT_EQ(v, -3);
  EXPECT_EQ(named(ctx, clause({rc, pa})), "3 | 1");
  EXPECT_EQ(ctx.nextVar, 4);

  // A clause with an atom and its negation keeps both literals of the variable.
  EXPECT_EQ(named(ctx, clause({rc, nrc})), "3 | ~3");
  EXPECT_EQ(named(ctx, clause({})), "#");
}

TEST(ClauseNaming, RepeatedLiteralsStayAndAreCountedByLength)
{
  Literal* pa = lit("cn_rep_p", true, {t("cn_rep_a")});
  SATClause::NamingContext ctx;
  Shell::Statistics& stats = *env.statistics;
  unsigned all = stats.satClauses;
  unsigned units = stats.unitSatClauses;
  unsigned binaries = stats.binarySatClauses;
  SATClause* sc = SATClause::fromFOClause(ctx, clause({pa, pa}));
  ASSERT_EQ(sc->length(), 2u);
  EXPECT_EQ(sc->toString(), "1 | 1");
  EXPECT_EQ(sc->inference(), nullptr);
  EXPECT_TRUE(sc->kept());
  EXPECT_EQ(stats.satClauses, all + 1);
  EXPECT_EQ(stats.binarySatClauses, binaries + 1);
  EXPECT_EQ(stats.unitSatClauses, units);
  sc->destroy();
}

TEST(ClauseNaming, ListConvertersGiveTheClausesInReverseOrder)
{
  Clause* c1 = clause({lit("cn_list_p", true)});
  Clause* c2 = clause({lit("cn_list_q", true), lit("cn_list_p", false)});
  Clause* c3 = clause({lit("cn_list_r", false)});
  Lib::List<Clause*>* cls =
      Lib::List<Clause*>::push(c1, Lib::List<Clause*>::push(c2, Lib::List<Clause*>::push(c3, nullptr)));

  auto texts = [](SAT::SATClauseList* l) {
    std::vector<std::string> res;
    for (; l; l = l->tail()) {
      res.push_back(l->head()->toString().c_str());
    }
    return res;
  };

  SATClause::NamingContext ctx;
  SAT::SATClauseList* shared = SATClause::fromFOClauses(ctx, Lib::getVirtualIterator(Lib::List<Clause*>::Iterator(cls)));
  EXPECT_EQ(texts(shared), (std::vector<std::string>{"~3", "2 | ~1", "1"}));
  EXPECT_EQ(ctx.nextVar, 4);
  // Without a context of the caller's the names start afresh and are not kept.
  SAT::SATClauseList* fresh = SATClause::fromFOClauses(Lib::getVirtualIterator(Lib::List<Clause*>::Iterator(cls)));
  EXPECT_EQ(texts(fresh), texts(shared));
  EXPECT_EQ(ctx.nextVar, 4);

  EXPECT_EQ(SATClause::fromFOClauses(ctx, Lib::VirtualIterator<Clause*>::getEmpty()), nullptr);
}

} // namespace
