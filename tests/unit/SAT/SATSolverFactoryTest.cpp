// tests/unit/SAT/SATSolverFactoryTest.cpp
//
// Each value of option sat_solver builds its engine, and each engine solves
// under assumptions through the one interface.
#include <gtest/gtest.h>

#include <memory>

#include "Lib/Environment.hpp"
#include "Shell/Options.hpp"

#include "SAT/LingelingInterfacing.hpp"
#include "SAT/MinisatInterfacing.hpp"
#include "SAT/SATSolverFactory.hpp"
#include "SAT/TWLSolver.hpp"

#include "tests/unit/SAT/SatClauses.hpp"

namespace {

using SAT::SATSolver;

TEST(SATSolverFactory, EachOptionValueBuildsItsEngine)
{
  struct Case {
    const char* value;
    bool (*isIt)(SAT::SATSolverWithAssumptions*);
  };
  const Case cases[] = {
      {"tolmara", [](SAT::SATSolverWithAssumptions* s) { return dynamic_cast<SAT::TWLSolver*>(s) != nullptr; }},
      {"minisat",
       [](SAT::SATSolverWithAssumptions* s) { return dynamic_cast<SAT::MinisatInterfacing*>(s) != nullptr; }},
      {"lingeling",
       [](SAT::SATSolverWithAssumptions* s) { return dynamic_cast<SAT::LingelingInterfacing*>(s) != nullptr; }},
  };
  for (const Case& c : cases) {
    Shell::Options opt(*Lib::env.options);
    opt.set("sat_solver", c.value);
    std::unique_ptr<SAT::SATSolverWithAssumptions> s(SAT::createSATSolver(opt, true));
    EXPECT_TRUE(c.isIt(s.get())) << c.value;
    s->ensureVarCount(2);
    s->addClause(SatClauses::clause({1, 2}));
    s->addClause(SatClauses::clause({-1}));
    SAT::SATLiteralStack assumptions;
    assumptions.push(SatClauses::lit(-2));
    EXPECT_EQ(s->solveUnderAssumptions(assumptions, SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE) << c.value;
    EXPECT_EQ(s->solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE) << c.value;
    EXPECT_EQ(s->getAssignment(2), SATSolver::TRUE) << c.value;
  }
}

} // namespace
