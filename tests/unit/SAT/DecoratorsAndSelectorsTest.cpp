// tests/unit/SAT/DecoratorsAndSelectorsTest.cpp
//
// The learnt-clause disposers' limits and activities, the niceness measures of
// the activity selector, and the minimising solver's greedy partial model.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"
#include "Kernel/Term.hpp"
#include "Shell/Options.hpp"

#include "SAT/ClauseDisposer.hpp"
#include "SAT/MinimizingSolver.hpp"
#include "SAT/SATClause.hpp"
#include "SAT/TWLSolver.hpp"
#include "SAT/VariableSelector.hpp"

#include "tests/unit/SAT/SatClauses.hpp"
#include "tests/unit/TestBuilders.hpp"

namespace {

using namespace SAT;
using Kernel::Literal;
using Lib::env;

using SatClauses::clause;

// Drives the disposers, the activity selector and the minimising solver by direct calls and checks
// the numbers and assignments they report, without a real search. The TWLSolver objects are there
// to construct disposers and selectors and are never asked to solve. The minimising solver runs
// over a stub with a fixed model, so its partial model depends just on the clauses added and on
// the variable the stub calls zero-implied.
TEST(ClauseDisposers, AcceptedLearntCountGrowsInPhasesOf100Then150Conflicts)
{
  TWLSolver solver(*env.options);
  MinisatClauseDisposer minisat(solver, 1.05);
  GrowingClauseDisposer growing(solver, 1.05);
  for (LimitedClauseDisposer* d : std::vector<LimitedClauseDisposer*>{&minisat, &growing}) {
    // The first phase ends at conflict 100 and the second 150 later, so the limit is 0 after 99
    // conflicts, 1 from 100 to 249 and 2 at 250.
    for (int i = 0; i < 99; i++) {
      d->onConflict();
    }
    EXPECT_EQ(d->acceptableCount(), 0);
    d->onConflict();
    EXPECT_EQ(d->acceptableCount(), 1);
    for (int i = 0; i < 149; i++) {
      d->onConflict();
    }
    EXPECT_EQ(d->acceptableCount(), 1);
    d->onConflict();
    EXPECT_EQ(d->acceptableCount(), 2);
  }
}

TEST(ClauseDisposers, EveryFourthInputClauseRaisesTheLimitButGrowingOnesIgnoreShortClauses)
{
  TWLSolver solver(*env.options);
  solver.ensureVarCount(3);
  MinisatClauseDisposer minisat(solver, 1.05);
  GrowingClauseDisposer growing(solver, 1.05);
  SATClause* binary = clause({1, 2});
  SATClause* ternary = clause({1, 2, 3});
  // Calls are counted, not distinct clauses, so one clause object passed four times is enough to
  // raise the limit.
  for (int i = 0; i < 4; i++) {
    minisat.onNewInputClause(binary);
    growing.onNewInputClause(binary);
  }
  EXPECT_EQ(minisat.acceptableCount(), 1);
  EXPECT_EQ(growing.acceptableCount(), 0);
  // The four binary clauses left no trace in the growing disposer, so it takes four ternary ones
  // to reach 1.
  for (int i = 0; i < 4; i++) {
    growing.onNewInputClause(ternary);
  }
  EXPECT_EQ(growing.acceptableCount(), 1);
  // These clauses were never added to a solver, so the test destroys them itself.
  binary->destroy();
  ternary->destroy();
}

TEST(ClauseDisposers, IncrementRescalesOnceItReachesTheThreshold)
{
  TWLSolver solver(*env.options);
  MinisatClauseDisposer d(solver, 1e15);
  d.onConflict();
  EXPECT_DOUBLE_EQ(d.increment(), 1e-15);
  d.onConflict();
  EXPECT_DOUBLE_EQ(d.increment(), 1.0);
  // 2.0 * 2e30 passes the threshold (1e30 in single precision) and is divided by it.
  MinisatClauseDisposer e(solver, 2e30);
  e.onConflict();
  e.onConflict();
  // The divisor is the single-precision 1e30 widened to double. It differs from the double 1e30 by
  // more than EXPECT_DOUBLE_EQ tolerates, so writing 1e30 here would fail.
  EXPECT_DOUBLE_EQ(e.increment(), 4e30 / static_cast<double>(1e30f));
}

TEST(ActivitySelector, NicenessOfTheSourceLiteral)
{
  using namespace TestBuilders;
  Literal* src = lit("nice_p", true, {t("nice_a"), t("nice_f", {X(0), t("nice_b")})});

  struct Case {
    Shell::Options::Niceness measure;
    unsigned expected;
  };
  TWLSolver solver(*env.options);
  // TOP and NONE both give 1 for this literal, so only SUM and AVERAGE show that the measure
  // matters.
  for (Case c : std::vector<Case>{{Shell::Options::Niceness::SUM, 5},
                                  {Shell::Options::Niceness::AVERAGE, 2},
                                  {Shell::Options::Niceness::TOP, 1},
                                  {Shell::Options::Niceness::NONE, 1}}) {
    ActiveVariableSelector sel(solver, 1.05, c.measure, true);
    sel.ensureVarCount(2);
    sel.recordSource(1, src);
    // Recording a null source must leave the earlier one in place: SUM still gives 5 afterwards,
    // not the 1 of a variable without a source.
    sel.recordSource(1, nullptr);
    EXPECT_EQ(sel.getNiceness(1), c.expected) << static_cast<unsigned>(c.measure);
    EXPECT_EQ(sel.getNiceness(2), 1u) << "no source";
  }
}

/** An inner solver whose model makes every variable true. */
class AllTrueSolver : public SATSolver {
public:
  void addClause(SATClause* cl) override { added.push_back(cl); }
  Status solve(unsigned) override { return SATISFIABLE; }
  VarAssignment getAssignment(unsigned) override { return TRUE; }
  // The initial 0 matches no variable, as the tests number them from 1; a test sets the field to
  // make one variable zero-implied.
  bool isZeroImplied(unsigned var) override { return var == zeroImplied; }
  void collectZeroImplied(SATLiteralStack&) override {}
  SATClause* getZeroImpliedCertificate(unsigned) override { return nullptr; }
  unsigned newVar() override { return 0; }
  void suggestPolarity(unsigned, unsigned) override {}
  SATClause* getRefutation() override { return nullptr; }
  void recordSource(unsigned, Literal*) override {}
  std::vector<SATClause*> added;
  unsigned zeroImplied = 0;
};

TEST(MinimizingSolver, GreedyCoverOfThreeBinaryClauses)
{
  AllTrueSolver* inner = new AllTrueSolver();
  MinimizingSolver m(inner);
  m.ensureVarCount(4);
  m.addClause(clause({1, 2}));
  m.addClause(clause({1, 3}));
  m.addClause(clause({2, 3}));
  // This clause reaches the inner solver but needs no cover, so variable 4 stays DONT_CARE
  // although the inner model makes it true.
  m.addClauseIgnoredInPartialModel(clause({4}));
  m.addClause(clause({}));
  EXPECT_EQ(inner->added.size(), 5u);
  ASSERT_EQ(m.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  // Variables 1, 2 and 3 each occur in two clauses. Taking 1 covers {1, 2} and {1, 3}; the
  // remaining {2, 3} is covered by 3, so 2 is not needed.
  EXPECT_EQ(m.getAssignment(1), SATSolver::TRUE);
  EXPECT_EQ(m.getAssignment(2), SATSolver::DONT_CARE);
  EXPECT_EQ(m.getAssignment(3), SATSolver::TRUE);
  EXPECT_EQ(m.getAssignment(4), SATSolver::DONT_CARE);

  // A new clause joins an existing watch; a zero-implied variable takes a clause of its own.
  m.addClause(clause({2, 3}));
  inner->zeroImplied = 4;
  // Neither 4 nor 2 was chosen before, so the clause needs a new cover, and zero-implied 4 is
  // preferred to 2. The partial model follows the added clauses without another solve.
  m.addClause(clause({4, 2}));
  EXPECT_EQ(m.getAssignment(2), SATSolver::DONT_CARE);
  EXPECT_EQ(m.getAssignment(4), SATSolver::TRUE);
}

TEST(MinimizingSolver, WithoutClausesEverythingIsDontCare)
{
  MinimizingSolver m(new AllTrueSolver());
  m.ensureVarCount(3);
  // The inner model makes all three variables true, but with no clause to cover none of them is
  // selected.
  m.solve(SATSolver::UNLIMITED);
  for (unsigned v = 1; v <= 3; v++) {
    EXPECT_EQ(m.getAssignment(v), SATSolver::DONT_CARE) << v;
  }
}

} // namespace
