// tests/unit/SAT/TWLSolverTest.cpp
//
// The own solver's behaviour at its interface: clause addition at level 1,
// conflict limits, refutations, assumptions (also the interface's default
// assumption handling on the same engine) and level-1 facts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "Lib/Environment.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATInference.hpp"
#include "SAT/TWLSolver.hpp"

#include "tests/unit/SAT/SatClauses.hpp"

namespace {

using namespace SAT;

using SatClauses::clause;
using SatClauses::lit;

// Runs TWLSolver through its interface on small clause sets and checks the answers, refutations,
// level-1 facts and failed assumptions it reports. Clauses are lists of signed variable numbers
// counted from 1, so {-1, 2} reads "not 1 or 2"; the helpers clause and lit turn them into solver
// objects. A Fixture owns its solver, so clauses and assumptions of one scenario cannot reach
// another, while the options and statistics in env are shared. In the assumption tests,
// assumptions are added, solved under and retracted on one solver, and the solve calls that follow
// show what outlasted the retraction.
struct Fixture {
  explicit Fixture(unsigned vars, bool record = false) : solver(*Lib::env.options, record)
  {
    // Variables are made known before a clause names them; the tests pass a count no smaller than
    // the largest number in their clauses.
    solver.ensureVarCount(vars);
  }
  void add(std::vector<int> lits) { solver.addClause(clause(lits)); }
  TWLSolver solver;
};

TEST(TWLSolver, EmptyAndTrivialProblems)
{
  Fixture none(0);
  // With no clause to violate, the empty problem is satisfiable even without variables.
  EXPECT_EQ(none.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);

  Fixture empty(2);
  SATClause* e = clause({});
  empty.solver.addClause(e);
  // Read after the empty clause went in, so that only {1, 2} could still move the counter. The
  // equality below shows that a clause given to an already refuted solver is not counted.
  unsigned counted = Lib::env.statistics->satTWLClauses;
  empty.add({1, 2});
  EXPECT_EQ(Lib::env.statistics->satTWLClauses, counted);
  EXPECT_EQ(empty.solver.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  // The added empty clause is itself the refutation, the same pointer, although recording is off
  // here. The next test gets null without recording because its empty clause would have to be
  // derived.
  EXPECT_EQ(empty.solver.getRefutation(), e);
}

TEST(TWLSolver, ContradictingUnitsGiveARefutationOnlyWithPremises)
{
  for (bool record : {false, true}) {
    Fixture f(3, record);
    SATClause* pos = clause({3});
    SATClause* neg = clause({-3});
    f.solver.addClause(pos);
    f.solver.addClause(neg);
    EXPECT_EQ(f.solver.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
    SATClause* ref = f.solver.getRefutation();
    if (!record) {
      EXPECT_EQ(ref, nullptr);
      continue;
    }
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->length(), 0u);
    ASSERT_NE(ref->inference(), nullptr);
    ASSERT_EQ(ref->inference()->getType(), SATInference::PROP_INF);
    // The cast holds only for a PROP_INF inference, which is why the type is asserted and not just
    // expected above.
    SATClauseList* prems = static_cast<PropInference*>(ref->inference())->premises();
    std::vector<SATClause*> got;
    for (; prems; prems = prems->tail()) {
      got.push_back(prems->head());
    }
    // Two entries, with both pos and neg found among them, leave no room for a repeated or foreign
    // premise.
    EXPECT_EQ(got.size(), 2u);
    EXPECT_NE(std::find(got.begin(), got.end(), pos), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), neg), got.end());
  }
}

TEST(TWLSolver, ConflictLimits)
{
  // solve(0) only propagates at level 1.
  Fixture f(4);
  f.add({1});
  f.add({-1, 2});
  f.add({3, 4});
  // Unit 1 turns {-1, 2} into unit 2 by propagation alone. {3, 4} would need a decision, which a
  // limit of 0 does not reach, so the answer stays open and 3 has no value.
  EXPECT_EQ(f.solver.solve(0), SATSolver::UNKNOWN);
  EXPECT_TRUE(f.solver.isZeroImplied(2));
  EXPECT_FALSE(f.solver.isZeroImplied(3));
  EXPECT_EQ(f.solver.getAssignment(3), SATSolver::DONT_CARE);

  Fixture g(2);
  g.add({1, 2});
  g.add({-1});
  g.add({-2});
  // Propagation is enough for this refutation: -1 leaves 2 as the last literal of {1, 2}, and -2
  // contradicts it. A limit of 0 therefore still gives a definite answer.
  EXPECT_EQ(g.solver.solve(0), SATSolver::UNSATISFIABLE);
}

TEST(TWLSolver, LevelOneFacts)
{
  Fixture f(6);
  SATClause* u2 = clause({2});
  f.solver.addClause(u2);
  f.add({-5});
  f.add({-2, 5, 6});
  f.add({1, 3});
  ASSERT_EQ(f.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  SATLiteralStack zero;
  // The facts come in the order they became true: the units 2 and -5, then 6, which {-2, 5, 6}
  // forces once both are known. One of 1 and 3 is true in the model too, but by choice, so it must
  // not appear.
  f.solver.collectZeroImplied(zero);
  ASSERT_EQ(zero.size(), 3u);
  EXPECT_EQ(zero[0], lit(2));
  EXPECT_EQ(zero[1], lit(-5));
  EXPECT_EQ(zero[2], lit(6));
  SATClause* cert = f.solver.getZeroImpliedCertificate(6);
  ASSERT_NE(cert, nullptr);
  EXPECT_EQ(cert->toString(), "6");
  // The certificate belongs to the caller, who has to destroy it.
  cert->destroy();
}

TEST(TWLSolver, ConflictingAssumptionIsUnsatisfiableUntilRetraction)
{
  Fixture f(3);
  f.add({-1});
  f.add({2, 3});
  f.solver.addAssumption(lit(1));
  EXPECT_TRUE(f.solver.hasAssumptions());
  // The unit -1 already fixes variable 1 at level 1, so assuming 1 fails at once. This must not
  // count as a refutation of the clauses themselves, or the solve after the retraction could not
  // succeed.
  EXPECT_EQ(f.solver.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  f.solver.retractAllAssumptions();
  EXPECT_FALSE(f.solver.hasAssumptions());
  EXPECT_EQ(f.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(f.solver.getAssignment(1), SATSolver::FALSE);

  // An assumption already true leaves no trace but counts as present.
  f.solver.addAssumption(lit(-1));
  EXPECT_TRUE(f.solver.hasAssumptions());
  EXPECT_EQ(f.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  f.solver.retractAllAssumptions();
}

TEST(TWLSolver, ClausesAddedUnderAssumptionsSurviveRetraction)
{
  // A unit whose literal an assumption made true.
  Fixture unit(3);
  unit.add({1, 2, 3});
  unit.solver.addAssumption(lit(2));
  // The clause is already satisfied when it arrives, but only through the assumption. If the
  // solver dropped it for that reason, assuming -2 below would be satisfiable, with 1 or 3 meeting
  // {1, 2, 3}.
  unit.add({2});
  EXPECT_EQ(unit.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  unit.solver.retractAllAssumptions();
  unit.solver.addAssumption(lit(-2));
  EXPECT_EQ(unit.solver.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  unit.solver.retractAllAssumptions();
  EXPECT_EQ(unit.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(unit.solver.getAssignment(2), SATSolver::TRUE);
  EXPECT_TRUE(unit.solver.isZeroImplied(2));

  // A unit forced to a new value after the assumption.
  Fixture later(3);
  later.add({1, 2});
  later.solver.addAssumption(lit(1));
  // Variable 3 has no value yet, so the unit sets it while an assumption is in force. Undoing the
  // assumption must not lose that value for good.
  later.add({3});
  later.solver.retractAllAssumptions();
  ASSERT_EQ(later.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(later.solver.getAssignment(3), SATSolver::TRUE);

  // A clause that conflicts under the assumption, and one added after that conflict.
  Fixture conflict(3);
  conflict.solver.addAssumption(lit(1));
  conflict.add({-1});
  EXPECT_EQ(conflict.solver.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  // Added while the solver stands in conflict. Assuming 2 further down forces 3, which shows that
  // the clause was kept and is watched properly.
  conflict.add({-2, 3});
  conflict.solver.retractAllAssumptions();
  ASSERT_EQ(conflict.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(conflict.solver.getAssignment(1), SATSolver::FALSE);
  conflict.solver.addAssumption(lit(2));
  ASSERT_EQ(conflict.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(conflict.solver.getAssignment(3), SATSolver::TRUE);
  conflict.solver.retractAllAssumptions();
  // Together with {-2, 3} this rules out 2, as it would force both 3 and -3. The problem is
  // unsatisfiable only under the assumption, and afterwards every model has 2 false.
  conflict.add({-2, -3});
  conflict.solver.addAssumption(lit(2));
  EXPECT_EQ(conflict.solver.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  conflict.solver.retractAllAssumptions();
  EXPECT_EQ(conflict.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(conflict.solver.getAssignment(2), SATSolver::FALSE);

  // A binary clause that becomes unit on what stays at level 1.
  Fixture binary(3);
  binary.add({-1});
  binary.solver.addAssumption(lit(-2));
  binary.add({1, 2});
  // Both literals are false here, 1 from level 1 and 2 from the assumption. Once the assumption is
  // gone, 1 is still false, so the clause has to yield 2 as a level-1 fact.
  EXPECT_EQ(binary.solver.solve(0), SATSolver::UNSATISFIABLE);
  binary.solver.retractAllAssumptions();
  EXPECT_EQ(binary.solver.solve(0), SATSolver::UNKNOWN);
  EXPECT_TRUE(binary.solver.isZeroImplied(2));

  // A clause that forced a literal after an unrelated assumption.
  Fixture forced(3);
  forced.add({-1});
  forced.solver.addAssumption(lit(3));
  // The clause forces 2 on arrival, when 3 is already assumed. The reason for 2 lies wholly at
  // level 1, so 2 must be a level-1 fact after the retraction, while 3 goes with its assumption.
  forced.add({1, 2});
  EXPECT_EQ(forced.solver.solve(0), SATSolver::UNKNOWN);
  forced.solver.retractAllAssumptions();
  EXPECT_EQ(forced.solver.solve(0), SATSolver::UNKNOWN);
  EXPECT_TRUE(forced.solver.isZeroImplied(2));
  EXPECT_FALSE(forced.solver.isZeroImplied(3));
}

TEST(TWLSolver, SolveUnderAssumptionsAndMinimisation)
{
  // Clauses: a1 conflicts with them, a2 does not.
  SATLiteral a1 = lit(1);
  SATLiteral a2 = lit(2);
  SATLiteralStack assumps;
  assumps.push(a1);
  assumps.push(a2);

  // The interface's default: a2 (the top) first, then a1.
  Fixture def(3);
  def.add({-1, 3});
  def.add({-1, -3});
  // The qualified name bypasses the override and runs the base class's version on this solver. The
  // clauses exclude 1 whatever 3 is and do not mention 2. So a2 is accepted, a1 then fails, and
  // the failed list holds both in that order until minimisation drops a2.
  EXPECT_EQ(def.solver.SATSolverWithAssumptions::solveUnderAssumptions(assumps, SATSolver::UNLIMITED, false),
            SATSolver::UNSATISFIABLE);
  const SATLiteralStack& failed = def.solver.failedAssumptions();
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[0], a2);
  EXPECT_EQ(failed[1], a1);
  const SATLiteralStack& minimal =
      def.solver.SATSolverWithAssumptions::explicitlyMinimizedFailedAssumptions(SATSolver::UNLIMITED, false);
  ASSERT_EQ(minimal.size(), 1u);
  EXPECT_EQ(minimal[0], a1);
  EXPECT_FALSE(def.solver.hasAssumptions());

  // The solver's own: unsatisfiable, a minimal failed set of a1 alone, no assumption left.
  Fixture own(3);
  own.add({-1, 3});
  own.add({-1, -3});
  EXPECT_EQ(own.solver.solveUnderAssumptions(assumps, SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE);
  const SATLiteralStack& ownMin = own.solver.explicitlyMinimizedFailedAssumptions(SATSolver::UNLIMITED, true);
  ASSERT_EQ(ownMin.size(), 1u);
  EXPECT_EQ(ownMin[0], a1);
  EXPECT_FALSE(own.solver.hasAssumptions());
  EXPECT_EQ(own.solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);

  // Empty assumptions: the plain answer, nothing failed.
  Fixture plain(2);
  plain.add({1, 2});
  SATLiteralStack noAssumps;
  EXPECT_EQ(plain.solver.solveUnderAssumptions(noAssumps, SATSolver::UNLIMITED, false), SATSolver::SATISFIABLE);
  EXPECT_TRUE(plain.solver.failedAssumptions().isEmpty());
  EXPECT_EQ(plain.solver.SATSolverWithAssumptions::solveUnderAssumptions(noAssumps, SATSolver::UNLIMITED, false),
            SATSolver::SATISFIABLE);
  EXPECT_TRUE(plain.solver.failedAssumptions().isEmpty());

  // Unsatisfiable without assumptions: nothing failed either.
  Fixture unsat(1);
  unsat.add({1});
  unsat.add({-1});
  // The clauses contradict each other without help, so no assumption may be blamed and the failed
  // set stays empty.
  EXPECT_EQ(unsat.solver.solveUnderAssumptions(assumps, SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE);
  EXPECT_TRUE(unsat.solver.failedAssumptions().isEmpty());
}

TEST(TWLSolver, TautologiesDoNotShortenLearntClauses)
{
  // A tautology (x or not x) is a binary clause too; resolving a learnt clause
  // with it must not drop x's literal. Random small problems with tautologies,
  // every polarity suggested at random, each answer checked against all
  // assignments.
  std::mt19937 rng(11);
  const unsigned vars = 5;
  int wrong = 0;
  for (int round = 0; round < 400; round++) {
    Fixture f(vars);
    std::vector<std::vector<int>> cnf;
    for (unsigned v = 1; v <= vars; v++) {
      if (rng() % 2) {
        cnf.push_back({static_cast<int>(v), -static_cast<int>(v)});
      }
    }
    for (unsigned i = 4 + rng() % 8; i > 0; i--) {
      int a = static_cast<int>(1 + rng() % vars);
      int b = static_cast<int>(1 + rng() % vars);
      // Equal picks are skipped, so these clauses have two different variables and tautologies
      // come from the loop above alone. Of the 4 to 11 draws, some may thus add nothing.
      if (a != b) {
        cnf.push_back({rng() % 2 ? a : -a, rng() % 2 ? b : -b});
      }
    }
    for (const std::vector<int>& c : cnf) {
      f.add(c);
    }
    for (unsigned v = 1; v <= vars; v++) {
      f.solver.suggestPolarity(v, rng() % 2);
    }
    bool satisfiable = false;
    // Bit v-1 of bits is the value of variable v. For bits = 5, variables 1 and 3 are true;
    // literal -2 then looks at bit 1, finds 0, and 0 equals (l > 0), so it holds. The search stops
    // at the first model.
    for (unsigned bits = 0; bits < (1u << vars) && !satisfiable; bits++) {
      satisfiable = std::all_of(cnf.begin(), cnf.end(), [&](const std::vector<int>& c) {
        return std::any_of(c.begin(), c.end(), [&](int l) { return ((bits >> (std::abs(l) - 1)) & 1) == (l > 0); });
      });
    }
    SATSolver::Status st = f.solver.solve(SATSolver::UNLIMITED);
    // UNKNOWN would count as wrong too, since without a conflict limit a definite answer is due.
    if (st != (satisfiable ? SATSolver::SATISFIABLE : SATSolver::UNSATISFIABLE)) {
      wrong++;
    }
  }
  EXPECT_EQ(wrong, 0);
}

} // namespace
