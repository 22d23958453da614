// tests/unit/SAT/LingelingInterfacingTest.cpp
//
// The incremental adapter over CaDiCaL: models, assumptions and failed sets,
// clauses kept across an answer that rests on assumptions and ignored while the
// clauses alone are unsatisfiable, the adapter's own variable count, level-0
// facts, conflict limits, the statistics lines, and that no call in any state
// breaks one of CaDiCaL's API contracts (which would abort the test).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Shell/Statistics.hpp"

#include "SAT/LingelingInterfacing.hpp"

#include "tests/unit/SAT/CnfFamilies.hpp"
#include "tests/unit/SAT/SatClauses.hpp"

namespace {

using SAT::LingelingInterfacing;
using SAT::SATClause;
using SAT::SATClauseList;
using SAT::SATLiteral;
using SAT::SATLiteralStack;
using SAT::SATSolver;
using SatClauses::asVector;
using SatClauses::clause;
using SatClauses::lit;
using SatClauses::lits;

size_t length(SATClauseList* l) { return SATClauseList::length(l); }

// GoogleTest builds a new fixture for each test, so s starts without clauses or assumptions. The
// counters in Lib::env.statistics are global and carry over between tests, which is why the tests
// below compare them with a value read beforehand.
class Lingeling : public ::testing::Test {
protected:
  LingelingInterfacing s{*Lib::env.options, false};
};

TEST_F(Lingeling, ModelSatisfiesTheClauses)
{
  // Clause {2} makes 2 true, which falsifies -2 in the first clause and so forces 1. Both values
  // checked below are therefore the same in every model.
  s.addClause(clause({1, -2}));
  s.addClause(clause({2}));
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(s.getAssignment(1), SATSolver::TRUE);
  EXPECT_EQ(s.getAssignment(2), SATSolver::TRUE);
  EXPECT_EQ(s.getAssignment(7), SATSolver::DONT_CARE) << "a variable CaDiCaL does not have";
  // Null comes back even though the clauses fix variable 1, so callers cannot count on a
  // certificate.
  EXPECT_EQ(s.getZeroImpliedCertificate(1), nullptr);
}

TEST_F(Lingeling, ValuesAreNotKnownWithoutAModel)
{
  // Each of these states would make CaDiCaL's val abort.
  EXPECT_EQ(s.getAssignment(1), SATSolver::NOT_KNOWN) << "before any solve";
  s.addClause(clause({1}));
  s.addClause(clause({-1}));
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  EXPECT_EQ(s.getAssignment(1), SATSolver::NOT_KNOWN) << "after unsatisfiable";

  LingelingInterfacing t(*Lib::env.options, false);
  t.addClause(clause({1}));
  ASSERT_EQ(t.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  // The new clause does not mention 1, yet it invalidates the whole model: values can be read
  // again only after another satisfiable solve.
  t.addClause(clause({2, 3}));
  EXPECT_EQ(t.getAssignment(1), SATSolver::NOT_KNOWN) << "after a clause since the model";
}

TEST_F(Lingeling, AClauseAfterAnAssumptionConflictIsKept)
{
  s.addClause(clause({1}));
  ASSERT_EQ(s.solveUnderAssumptions(lits({-1, 2}), SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE);
  // Only -1 clashes with the unit clause {1}. Assumption 2 took no part, so it is not in the
  // failed set.
  EXPECT_EQ(asVector(s.failedAssumptions()), (std::vector<SATLiteral>{lit(-1)}));
  unsigned counted = Lib::env.statistics->satLingelingClauses;
  s.addClause(clause({-2}));
  EXPECT_EQ(Lib::env.statistics->satLingelingClauses, counted + 1);
  // The two premises are {1} and {-2}. The assumptions of the solve above are not among them.
  EXPECT_EQ(length(s.getRefutationPremiseList()), 2u);
  // Without the assumptions the clause holds: 2 is false.
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(s.getAssignment(2), SATSolver::FALSE);
  // This conflict can only come from {-2}, so it shows that the clause added after the
  // unsatisfiable answer reached CaDiCaL.
  ASSERT_EQ(s.solveUnderAssumptions(lits({2}), SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE);
  EXPECT_EQ(asVector(s.failedAssumptions()), (std::vector<SATLiteral>{lit(2)}));
}

TEST_F(Lingeling, ClausesAreIgnoredWhileTheClausesAloneAreUnsatisfiable)
{
  s.addClause(clause({1}));
  s.addClause(clause({-1}));
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  unsigned counted = Lib::env.statistics->satLingelingClauses;
  s.addClause(clause({2}));
  EXPECT_EQ(Lib::env.statistics->satLingelingClauses, counted);
  EXPECT_EQ(length(s.getRefutationPremiseList()), 2u);
  // Also under assumptions that took no part in the answer.
  ASSERT_EQ(s.solveUnderAssumptions(lits({3}), SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE);
  // An empty failed set means that the conflict needs no assumption. That is what separates this
  // state from an assumption conflict, and why {-3} below is dropped.
  EXPECT_TRUE(s.failedAssumptions().isEmpty());
  s.addClause(clause({-3}));
  EXPECT_EQ(length(s.getRefutationPremiseList()), 2u);
  SATClause* ref = s.getRefutation();
  ASSERT_NE(ref, nullptr);
  // The refutation is a clause of length 0, the empty clause.
  EXPECT_EQ(ref->length(), 0u);
  // A retraction makes the status unknown: clauses count again.
  s.retractAllAssumptions();
  s.addClause(clause({2}));
  EXPECT_EQ(Lib::env.statistics->satLingelingClauses, counted + 1);
  // The premises are {1}, {-1} and the {2} just added. The earlier {2} was dropped for good, as
  // the retraction does not bring it back.
  EXPECT_EQ(length(s.getRefutationPremiseList()), 3u);
  // Retracting resets only the remembered status. {1} and {-1} are still in the solver, so a new
  // solve is unsatisfiable again.
  EXPECT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
}

TEST_F(Lingeling, AClauseAfterAConstraintConflictIsKept)
{
  s.ensureVarCount(2);
  s.addClause(clause({1}));
  s.addCAssumption(clause({-1}), SATSolver::UNLIMITED);
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  // The last answer was unsatisfiable without any assumption, but it rested on the constraint
  // {-1}. The adapter must not take it for a conflict of the clauses alone, or this clause would
  // be lost.
  s.addClause(clause({-1, 2}));
  // The premises are {1} and {-1, 2}; the constraint does not count as one.
  EXPECT_EQ(length(s.getRefutationPremiseList()), 2u);
  // The constraint lasted one solve; the kept clause makes 2 true.
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(s.getAssignment(2), SATSolver::TRUE);
}

TEST_F(Lingeling, FailedAssumptionsInStackOrderAndKeptBySatisfiableCalls)
{
  s.addClause(clause({1, 2}));
  s.addClause(clause({-3}));
  ASSERT_EQ(s.solveUnderAssumptions(lits({-1, 4, -2}), SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE);
  // Clause {1, 2} fails only when both -1 and -2 are assumed. The unrelated 4 is left out, and the
  // other two keep the order in which they were passed.
  EXPECT_EQ(asVector(s.failedAssumptions()), (std::vector<SATLiteral>{lit(-1), lit(-2)}));
  ASSERT_EQ(s.solveUnderAssumptions(lits({-1}), SATSolver::UNLIMITED, false), SATSolver::SATISFIABLE);
  EXPECT_EQ(s.getAssignment(2), SATSolver::TRUE);
  // The satisfiable call left the old set in place, so failedAssumptions describes the latest
  // solve only if that one was unsatisfiable.
  EXPECT_EQ(asVector(s.failedAssumptions()), (std::vector<SATLiteral>{lit(-1), lit(-2)}));
}

TEST_F(Lingeling, AddedAssumptionsLastUntilRetractedAndAreCounted)
{
  s.addClause(clause({-1}));
  unsigned assumptions = Lib::env.statistics->satLingelingAssumptions;
  unsigned calls = Lib::env.statistics->satLingelingSATCalls;
  s.addAssumption(lit(1));
  EXPECT_TRUE(s.hasAssumptions());
  EXPECT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  // CaDiCaL forgets its assumptions after each solve, so the adapter has to pass them again for
  // this second call to give the same answer.
  EXPECT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  s.retractAllAssumptions();
  EXPECT_FALSE(s.hasAssumptions());
  EXPECT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  s.solveUnderAssumptions(lits({-1}), SATSolver::UNLIMITED, false);
  // The count rises by one in all, although literal 1 was in force for two solves and
  // solveUnderAssumptions was given -1.
  EXPECT_EQ(Lib::env.statistics->satLingelingAssumptions, assumptions + 1);
  // Three calls of solve and one of solveUnderAssumptions make four.
  EXPECT_EQ(Lib::env.statistics->satLingelingSATCalls, calls + 4);
}

TEST_F(Lingeling, NewVarCountsTheAdaptersOwnVariables)
{
  EXPECT_EQ(s.newVar(), 1u);
  EXPECT_EQ(s.newVar(), 2u);
  s.ensureVarCount(5);
  EXPECT_EQ(s.engineVarCount(), 5u);
  EXPECT_EQ(s.newVar(), 6u);
  // A request below the current count changes nothing: 3 is less than 6, so the count stays at 6.
  s.ensureVarCount(3);
  EXPECT_EQ(s.engineVarCount(), 6u);
  s.addClause(clause({-6, -5}));
  s.addClause(clause({5}));
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(s.getAssignment(5), SATSolver::TRUE);
  EXPECT_EQ(s.getAssignment(6), SATSolver::FALSE);

  // The count is the adapter's, not CaDiCaL's largest variable, which a clause may have raised.
  LingelingInterfacing t(*Lib::env.options, false);
  t.addClause(clause({5}));
  EXPECT_EQ(t.newVar(), 1u);
  EXPECT_EQ(t.newVar(), 2u);
  // The clause raised CaDiCaL's largest variable to 5 and each newVar added one more, 5 + 2 = 7,
  // while the numbers handed out were 1 and 2.
  EXPECT_EQ(t.engineVarCount(), 7u);
}

TEST_F(Lingeling, LevelZeroFacts)
{
  SATLiteralStack acc;
  s.collectZeroImplied(acc);
  EXPECT_TRUE(acc.isEmpty());
  EXPECT_FALSE(s.isZeroImplied(40)) << "a variable CaDiCaL does not have";
  s.ensureVarCount(4);
  s.addClause(clause({-3}));
  s.addClause(clause({3, 1}));
  // Neither 2 nor 4 is forced by this clause, so isZeroImplied must be false for 2 even though the
  // model gives it a value.
  s.addClause(clause({2, 4}));
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_TRUE(s.isZeroImplied(3));
  EXPECT_FALSE(s.isZeroImplied(2));
  // The literal 9 placed here beforehand shows that collectZeroImplied appends to the stack
  // instead of clearing it. The facts follow in order of variable: 1, forced by {3, 1} once 3 is
  // false, then -3.
  acc.push(lit(9));
  s.collectZeroImplied(acc);
  EXPECT_EQ(asVector(acc), (std::vector<SATLiteral>{lit(9), lit(1), lit(-3)}));
}

TEST_F(Lingeling, ConflictLimitAndPolarity)
{
  CnfFamilies::Cnf php = CnfFamilies::pigeonhole(10, 9);
  for (const std::vector<int>& cl : php.clauses) {
    s.addClause(clause(cl));
  }
  // Refuting this many pigeons takes conflicts, so a limit of zero ends the solve without an
  // answer and without a model to read.
  EXPECT_EQ(s.solve(0), SATSolver::UNKNOWN);
  EXPECT_EQ(s.getAssignment(1), SATSolver::NOT_KNOWN);

  // A limit holds for its own solve only.
  LingelingInterfacing u(*Lib::env.options, false);
  // The smaller instance keeps the unlimited solve short. Had the limit of 0 stuck to the solver,
  // that second solve would be UNKNOWN too.
  for (const std::vector<int>& cl : CnfFamilies::pigeonhole(6, 5).clauses) {
    u.addClause(clause(cl));
  }
  EXPECT_EQ(u.solve(0), SATSolver::UNKNOWN);
  EXPECT_EQ(u.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);

  LingelingInterfacing t(*Lib::env.options, false);
  t.ensureVarCount(3);
  t.suggestPolarity(1, 1);
  t.suggestPolarity(2, 0);
  t.suggestPolarity(3, 1);
  // This clause forbids the suggested values of 1 and 3 together, so one suggestion has to give
  // way. Variable 2 is in no clause and simply takes its suggested value.
  t.addClause(clause({-3, -1}));
  ASSERT_EQ(t.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(t.getAssignment(2), SATSolver::FALSE);
  EXPECT_FALSE(t.getAssignment(1) == SATSolver::TRUE && t.getAssignment(3) == SATSolver::TRUE);
}

TEST_F(Lingeling, StatisticsAreFiveLinesOfCadicalsFigures)
{
  CnfFamilies::Cnf php = CnfFamilies::pigeonhole(7, 6);
  for (const std::vector<int>& cl : php.clauses) {
    s.addClause(clause(cl));
  }
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  testing::internal::CaptureStdout();
  s.printLingelingStatistics();
  std::string out = testing::internal::GetCapturedStdout();
  std::istringstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 5u) << out;
  // Checks that line i starts with the given text and returns the number after it. std::stod skips
  // leading blanks and throws if no number follows, which fails the test.
  auto value = [&](size_t i, const std::string& text) {
    EXPECT_EQ(lines[i].rfind(text, 0), 0u) << lines[i];
    return std::stod(lines[i].substr(text.size()));
  };
  EXPECT_GT(value(0, "conflicts :"), 100) << "the pigeons need many conflicts";
  double mb = value(1, "memory MB: ");
  double bytes = value(2, "memory Bytes: ");
  EXPECT_GT(bytes, 1 << 20);
  // Both lines must report the same memory, with 1 << 20 = 1048576 bytes to the megabyte. The
  // tolerance is one percent: 5242880 bytes must print as about 5, within 0.05.
  EXPECT_NEAR(mb, bytes / (1 << 20), 0.01 * mb);
  double seconds = value(3, "seconds : ");
  double process = value(4, "processtime: ");
  EXPECT_GE(seconds, 0);
  EXPECT_GE(process, seconds);
}

} // namespace
