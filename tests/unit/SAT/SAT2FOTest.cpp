// tests/unit/SAT/SAT2FOTest.cpp
//
// The map between ground literals and SAT variables: shared variables of a
// literal and its complement, spare variables, reading a model back, and the
// SAT clauses of first-order clauses and of theory conflicts.
#include <gtest/gtest.h>

#include "Kernel/Clause.hpp"
#include "Kernel/Term.hpp"

#include "SAT/SAT2FO.hpp"
#include "SAT/SATClause.hpp"
#include "SAT/SATInference.hpp"

#include "tests/unit/SAT/SatClauses.hpp"
#include "tests/unit/SAT/ScriptedSolver.hpp"
#include "tests/unit/TestBuilders.hpp"

namespace {

using namespace TestBuilders;
using SAT::SAT2FO;
using SAT::SATClause;
using SAT::SATSolver;
using SatClauses::ScriptedSolver;

// Two ground literals and their complements are enough to drive a fresh SAT2FO map through its
// directions: literal to variable, variable back to literal, model to literals, and clause to
// clause. Variables are numbered from 1 in order of first use, so the expected numbers depend on
// the order of calls in each test. Literals are compared by address, which relies on equal
// literals being shared. ScriptedSolver supplies the variable values and counts how often it is
// asked.
Literal* pa(bool pos = true) { return lit("s2f_p", pos, {t("s2f_a")}); }
Literal* qb(bool pos = true) { return lit("s2f_q", pos, {t("s2f_b")}); }

TEST(SAT2FO, LiteralAndComplementShareOneVariableAndSpareVariablesNameNothing)
{
  SAT2FO map;
  EXPECT_EQ(map.maxSATVar(), 0u);
  EXPECT_EQ(map.toSAT(pa()), SatClauses::lit(1));
  EXPECT_EQ(map.toSAT(pa(false)), SatClauses::lit(-1));
  EXPECT_EQ(map.maxSATVar(), 1u);

  // A spare variable takes the next number from the same sequence, so the literal named after it
  // gets 3 and 2 has no first-order meaning.
  EXPECT_EQ(map.createSpareSatVar(), 2u);
  EXPECT_EQ(map.toFO(SatClauses::lit(2)), nullptr);
  EXPECT_EQ(map.toFO(SatClauses::lit(-2)), nullptr);
  // The atom is first met negated, yet its variable stands for the positive literal, so the result
  // is -3 and not 3.
  EXPECT_EQ(map.toSAT(qb(false)), SatClauses::lit(-3));
  EXPECT_EQ(map.toFO(SatClauses::lit(3)), qb());
  EXPECT_EQ(map.toFO(SatClauses::lit(-3)), qb(false));
  EXPECT_EQ(map.toFO(SatClauses::lit(-1)), pa(false));
  // A variable that was never handed out gives nullptr, just as a spare one does.
  EXPECT_EQ(map.toFO(SatClauses::lit(9)), nullptr);
}

TEST(SAT2FO, CollectAssignmentReadsTheModelOfNamedVariablesOnly)
{
  {
    SAT2FO empty;
    ScriptedSolver solver;
    Lib::Stack<Literal*> acc;
    empty.collectAssignment(solver, acc);
    EXPECT_TRUE(acc.isEmpty());
    EXPECT_EQ(solver.queries, 0u);
  }
  struct Case {
    SATSolver::VarAssignment value;
    int expected; // 1: the literal, -1: its complement, 0: nothing
  };
  // NOT_KNOWN is read like FALSE and yields the complement, while DONT_CARE yields nothing.
  for (Case c : {Case{SATSolver::TRUE, 1}, Case{SATSolver::FALSE, -1}, Case{SATSolver::NOT_KNOWN, -1},
                 Case{SATSolver::DONT_CARE, 0}}) {
    SAT2FO map;
    map.toSAT(pa());
    map.createSpareSatVar();
    ScriptedSolver solver;
    solver.values[1] = c.value;
    // The spare variable is true in the model but names no literal, so it must add nothing to the
    // result.
    solver.values[2] = SATSolver::TRUE;
    Lib::Stack<Literal*> acc;
    acc.push(qb()); // kept: collectAssignment only appends
    map.collectAssignment(solver, acc);
    ASSERT_EQ(acc.size(), c.expected ? 2u : 1u) << c.value;
    EXPECT_EQ(acc[0], qb());
    if (c.expected) {
      EXPECT_EQ(acc[1], pa(c.expected > 0)) << c.value;
    }
    // Each variable is asked for once, the spare one included.
    EXPECT_EQ(solver.queries, 2u);
  }
}

TEST(SAT2FO, ConflictClauseForbidsTheConjunctionAndRecordsAFirstOrderClause)
{
  SAT2FO map;
  Lib::Stack<Literal*> lits;
  lits.push(pa());
  lits.push(qb());
  // The literals cannot all hold together, so the clause is the disjunction of their complements:
  // from p and q it is (~p | ~q).
  SATClause* sc = map.createConflictClause(lits, Inference::THEORY_AXIOM);
  ASSERT_NE(sc, nullptr);
  ASSERT_EQ(sc->length(), 2u);
  EXPECT_TRUE((*sc)[0].isNegative());
  EXPECT_TRUE((*sc)[1].isNegative());
  ASSERT_EQ(sc->inference()->getType(), SAT::SATInference::FO_CONVERSION);
  Clause* fo = static_cast<SAT::FOConversionInference*>(sc->inference())->origin()->asClause();
  ASSERT_EQ(fo->length(), 2u);
  // The first-order clause lists the complements in the reverse order of the stack.
  EXPECT_EQ((*fo)[0], qb(false));
  EXPECT_EQ((*fo)[1], pa(false));
  EXPECT_EQ(fo->inference()->rule(), Inference::THEORY_AXIOM);
  EXPECT_EQ(fo->refCnt(), 1u); // held by the conversion inference alone

  // An empty conjunction always holds, so forbidding it gives the empty clause, on the SAT side
  // and on the first-order side.
  Lib::Stack<Literal*> none;
  SATClause* empty = map.createConflictClause(none, Inference::THEORY_AXIOM);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->length(), 0u);
  EXPECT_EQ(static_cast<SAT::FOConversionInference*>(empty->inference())->origin()->asClause()->length(), 0u);
}

TEST(SAT2FO, GroundClausesBecomeSatClausesWithoutRepeatsOrTautologies)
{
  SAT2FO map;
  // p and ~p share a variable, so the clause is a tautology and no SAT clause is made.
  EXPECT_EQ(map.toSAT(clause({pa(), qb(false), pa(false)})), nullptr);

  SATClause* sc = map.toSAT(clause({pa(), qb(false), pa()}));
  ASSERT_NE(sc, nullptr);
  ASSERT_EQ(sc->length(), 2u);
  EXPECT_EQ(sc->toString(), "~2 | 1");
  // The repeat-free clause names the converted one as its premise.
  EXPECT_EQ(sc->inference()->getType(), SAT::SATInference::PROP_INF);

  SATClause* plain = map.toSAT(clause({qb(), pa(false)}));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->toString(), "2 | ~1");
  // Nothing was removed here, so the clause comes straight from the conversion, with no step in
  // between.
  EXPECT_EQ(plain->inference()->getType(), SAT::SATInference::FO_CONVERSION);
}

} // namespace
