// tests/unit/Kernel/GrounderTest.cpp
//
// The grounders: which first-order literals share a SAT variable under each
// normalisation, the order-normalised numbering of a clause's variables, the
// SAT clause a clause grounds to (order, repeats, the conversion inference,
// split clauses), and the sources a solver is told.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"

#include "Kernel/Grounder.hpp"

#include "SAT/SATInference.hpp"
#include "SAT/TWLSolver.hpp"

#include "tests/unit/TestBuilders.hpp"

namespace {

using namespace TestBuilders;
using Kernel::GlobalSubsumptionGrounder;
using Kernel::Grounder;
using Kernel::IGGrounder;
using SAT::SATClause;
using SAT::SATLiteral;

/** The own solver, remembering the sources it is told. */
class SourceLog : public SAT::TWLSolver {
public:
  SourceLog() : SAT::TWLSolver(*Lib::env.options) {}
  void recordSource(unsigned var, Literal* lit) override { sources.push_back({var, lit}); }
  std::vector<std::pair<unsigned, Literal*>> sources;
};

/** A grounder of each kind, each over a solver of its own. */
struct Grounders {
  SourceLog igSolver, gsSolver;
  IGGrounder ig{&igSolver};
  GlobalSubsumptionGrounder gs{&gsSolver};
};

std::vector<SATLiteral> satLits(SATClause* c)
{
  std::vector<SATLiteral> res;
  for (unsigned i = 0; i < c->length(); i++) {
    res.push_back((*c)[i]);
  }
  return res;
}

const Clause::SplitSet* splitOn(unsigned name)
{
  Lib::Stack<unsigned> st;
  st.push(name);
  return Clause::SplitSet::create(st);
}

TEST(Grounder, WhichLiteralsShareAVariable)
{
  struct Case {
    const char* what;
    Literal* a;
    Literal* b;
    bool sameUnderIG;
    bool sameUnderGS;
  };
  std::vector<Case> cases = {
      {"variants", lit("gp", true, {X(0)}), lit("gp", true, {X(1)}), true, true},
      {"one variable or two", lit("gq", true, {X(0), X(1)}), lit("gq", true, {X(0), X(0)}), true, false},
      {"variable or constant", lit("gp", true, {X(3)}), lit("gp", true, {t("gc")}), false, false},
      {"ground and equal", lit("gq", true, {t("gc"), t("gd")}), lit("gq", true, {t("gc"), t("gd")}), true, true},
      {"ground and different", lit("gq", true, {t("gc"), t("gd")}), lit("gq", true, {t("gd"), t("gc")}), false,
       false},
  };
  for (const Case& c : cases) {
    Grounders g;
    SATLiteral igA = g.ig.groundLiteral(c.a, false), igB = g.ig.groundLiteral(c.b, false);
    SATLiteral gsA = g.gs.groundLiteral(c.a, false), gsB = g.gs.groundLiteral(c.b, false);
    EXPECT_EQ(igA == igB, c.sameUnderIG) << c.what;
    EXPECT_EQ(gsA == gsB, c.sameUnderGS) << c.what;
    EXPECT_TRUE(igA.isPositive() && gsA.isPositive()) << c.what;
  }
}

TEST(Grounder, NegativeLiteralIsTheComplementOfItsAtomsVariable)
{
  for (bool negativeFirst : {false, true}) {
    Grounders g;
    Literal* pos = lit("gp", true, {X(0)});
    Literal* neg = lit("gp", false, {X(2)});
    for (Grounder* gr : std::vector<Grounder*>{&g.ig, &g.gs}) {
      SATLiteral first = gr->groundLiteral(negativeFirst ? neg : pos, false);
      SATLiteral second = gr->groundLiteral(negativeFirst ? pos : neg, false);
      EXPECT_EQ(first.var(), second.var());
      EXPECT_EQ(first, second.complement());
      EXPECT_EQ(first.var(), 1u) << "the positive form's variable is the first created";
      // Only the positive form is a key of the map.
      std::vector<Literal*> keys;
      auto it = gr->groundedLits();
      while (it.hasNext()) {
        keys.push_back(it.next());
      }
      ASSERT_EQ(keys.size(), 1u);
      EXPECT_TRUE(keys[0]->isPositive());
    }
  }
}

TEST(Grounder, GlobalSubsumptionNumbersTheVariablesInCanonicalLiteralOrder)
{
  // p(X, Y) | q(Y): q(Y) has fewer variable occurrences and is numbered first.
  Grounders g;
  Clause* cl = clause({lit("gp", true, {X(4), X(7)}), lit("gq1", true, {X(7)})});
  Literal* norm[2];
  SATClause* sc = g.gs.groundNonProp(cl, false, norm);
  EXPECT_EQ(norm[0], lit("gp", true, {X(1), X(0)}));
  EXPECT_EQ(norm[1], lit("gq1", true, {X(0)}));
  ASSERT_EQ(sc->length(), 2u);
  // The SAT clause keeps the clause's order: p's literal, made first, is variable 1.
  EXPECT_EQ(satLits(sc), (std::vector<SATLiteral>{SATLiteral(1, 1), SATLiteral(2, 1)}));
  sc->destroy();

  // A variant with the literals swapped and other names grounds to the same SAT literals.
  Clause* variant = clause({lit("gq1", true, {X(2)}), lit("gp", true, {X(9), X(2)})});
  SATClause* sv = g.gs.groundNonProp(variant, false);
  EXPECT_EQ(satLits(sv), (std::vector<SATLiteral>{SATLiteral(2, 1), SATLiteral(1, 1)}));
  sv->destroy();
}

TEST(Grounder, OrderComparatorRules)
{
  // Each pair: the first literal goes before the second, by the rule named.
  struct Case {
    const char* rule;
    Literal* before;
    Literal* after;
  };
  std::vector<Case> cases = {
      {"fewer variable occurrences", lit("gp", true, {t("gf", {t("gc")})}), lit("gp", true, {X(0)})},
      {"smaller weight", lit("gq", true, {X(0), t("gc")}), lit("gq", true, {X(0), t("gf", {t("gc")})})},
      {"negative before positive", lit("gp", false, {X(0)}), lit("gp", true, {X(0)})},
      {"variable before term", lit("gq", true, {X(0), t("gc")}), lit("gq", true, {t("gc"), X(0)})},
      {"smaller variable", lit("gq", true, {X(0), X(1)}), lit("gq", true, {X(1), X(0)})},
  };
  for (const Case& c : cases) {
    Literal* arr[2] = {c.before, c.after};
    GlobalSubsumptionGrounder::OrderNormalizingComparator cmp(arr);
    EXPECT_TRUE(cmp(0, 1)) << c.rule;
    EXPECT_FALSE(cmp(1, 0)) << c.rule;
    EXPECT_FALSE(cmp(0, 0)) << c.rule;
  }
}

TEST(Grounder, ClausesGroundInOrderWithRepeatsAndTheirConversionInference)
{
  Grounders g;
  Literal* a = lit("gp", true, {t("gc")});
  Literal* b = lit("gq", false, {t("gc"), t("gd")});
  Clause* cl = clause({a, b, a});
  for (Grounder* gr : std::vector<Grounder*>{&g.ig, &g.gs}) {
    SATClause* sc = gr->ground(cl, false);
    // A ground literal is its own normal form; the repeat stays for the caller to remove.
    EXPECT_EQ(satLits(sc), (std::vector<SATLiteral>{SATLiteral(1, 1), SATLiteral(2, 0), SATLiteral(1, 1)}));
    ASSERT_NE(sc->inference(), nullptr);
    ASSERT_EQ(sc->inference()->getType(), SAT::SATInference::FO_CONVERSION);
    EXPECT_EQ(static_cast<SAT::FOConversionInference*>(sc->inference())->origin(), cl);
    sc->destroy();
  }

  Clause* empty = clause({});
  SATClause* se = g.ig.ground(empty, false);
  EXPECT_EQ(se->length(), 0u);
  ASSERT_NE(se->inference(), nullptr);
  EXPECT_EQ(se->inference()->getType(), SAT::SATInference::FO_CONVERSION);
  se->destroy();
}

TEST(Grounder, OnlyGroundRefusesAClauseWithSplits)
{
  Grounders g;
  Clause* cl = clause({lit("gp", true, {X(0)})});
  cl->setSplits(splitOn(4));
  EXPECT_THROW(g.ig.ground(cl, false), Lib::NotImplementedException);
  EXPECT_FALSE(g.ig.groundedLits().hasNext()) << "a refused clause creates no variable";
  SAT::SATLiteralStack acc;
  acc.push(SATLiteral(9, 0));
  g.ig.groundNonProp(cl, acc, false);
  ASSERT_EQ(acc.size(), 2u) << "appended, not replaced";
  EXPECT_EQ(acc[1], SATLiteral(1, 1));
}

TEST(Grounder, SourcesAreTheLiteralsAsTheyStood)
{
  Grounders g;
  Literal* pxy = lit("gq", true, {X(3), X(5)});
  Literal* pyy = lit("gq", false, {X(5), X(5)});
  Clause* cl = clause({pxy, pyy});
  g.ig.groundNonProp(cl, true);
  // Both collapse to gq(X0, X0): one variable, told twice, with each original literal.
  ASSERT_EQ(g.igSolver.sources.size(), 2u);
  EXPECT_EQ(g.igSolver.sources[0], std::make_pair(1u, pxy));
  EXPECT_EQ(g.igSolver.sources[1], std::make_pair(1u, pyy));

  g.ig.groundLiteral(pxy, true);
  ASSERT_EQ(g.igSolver.sources.size(), 3u) << "a known variable is told again";
  EXPECT_EQ(g.igSolver.sources[2], std::make_pair(1u, pxy));
  g.ig.groundLiteral(pxy, false);
  g.ig.groundNonProp(cl, false);
  EXPECT_EQ(g.igSolver.sources.size(), 3u) << "no sources unless asked";
  EXPECT_EQ(g.ig.collapseVars(pxy), lit("gq", true, {X(0), X(0)}));
}

} // namespace
