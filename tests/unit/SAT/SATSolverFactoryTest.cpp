// tests/unit/SAT/SATSolverFactoryTest.cpp
//
// Each value of option sat_solver builds its engine, and the engines agree
// through the one interface: on random incremental runs that add clauses and
// solve under assumptions, every answer is the same, every model of an adapter
// satisfies the clauses and assumptions, and every failed set is a subset of
// the assumptions that is itself contradictory with the clauses (checked by
// plain CaDiCaL).
#include <gtest/gtest.h>

#include <algorithm>
#include <cadical.hpp>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Shell/Options.hpp"

#include "SAT/LingelingInterfacing.hpp"
#include "SAT/MinisatInterfacing.hpp"
#include "SAT/MinisatInterfacingNewSimp.hpp"
#include "SAT/SATSolverFactory.hpp"
#include "SAT/TWLSolver.hpp"

#include "tests/unit/SAT/SatClauses.hpp"

namespace {

using SAT::SATSolver;

// Builds each engine through the factory and checks its dynamic type. It then runs the same small
// incremental problem on it, so an engine that is created but wired up wrongly fails as well.
TEST(SATSolverFactory, EachOptionValueBuildsItsEngine)
{
  struct Case {
    const char* value;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    // dynamic_cast gives null for another engine class, so each test accepts only its own type or
    // one derived from it.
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
    // The option is set on an object copy-constructed from the global options, so the next case
    // starts again from the unchanged ones.
    Shell::Options opt(*Lib::env.options);
    opt.set("sat_solver", c.value);
    std::unique_ptr<SAT::SATSolverWithAssumptions> s(SAT::createSATSolver(opt, true));
    EXPECT_TRUE(c.isIt(s.get())) << c.value;
    s->ensureVarCount(2);
    s->addClause(SatClauses::clause({1, 2}));
    s->addClause(SatClauses::clause({-1}));
    // Clause {-1} makes 1 false, so {1, 2} needs 2 to be true. Assuming -2 is therefore
    // contradictory, while the plain solve after it must succeed with 2 true. That second answer
    // also shows that the assumption did not stay behind as a clause.
    SAT::SATLiteralStack assumptions;
    assumptions.push(SatClauses::lit(-2));
    EXPECT_EQ(s->solveUnderAssumptions(assumptions, SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE) << c.value;
    EXPECT_EQ(s->solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE) << c.value;
    EXPECT_EQ(s->getAssignment(2), SATSolver::TRUE) << c.value;
  }
}

// Uses a new CaDiCaL solver for each call, so no state of an earlier query can influence the
// reference answer. The units are assumed rather than added. CaDiCaL returns 10 for satisfiable
// and 20 for unsatisfiable, and any value but 10 counts as false here.
bool cadicalSat(const std::vector<std::vector<int>>& clauses, const std::vector<int>& units)
{
  CaDiCaL::Solver s;
  s.set("quiet", 1);
  for (const std::vector<int>& cl : clauses) {
    for (int l : cl) {
      s.add(l);
    }
    // A 0 closes the clause. For an empty cl it is the only call and adds the empty clause.
    s.add(0);
  }
  for (int u : units) {
    s.assume(u);
  }
  return s.solve() == 10;
}

// The inverse of SatClauses::lit: the negative literal of variable 5 becomes -5. Failed
// assumptions can then be compared with the drawn ints and passed back to cadicalSat.
int asInt(SAT::SATLiteral l) { return l.isPositive() ? static_cast<int>(l.var()) : -static_cast<int>(l.var()); }

TEST(SATSolverFactory, EnginesAgreeOnIncrementalRunsWithAssumptions)
{
  const char* values[] = {"tolmara", "minisat", "lingeling"};
  // The fixed seed gives the same clauses and assumptions on each run, so the round and step in a
  // failure message are enough to find the case again.
  std::mt19937 rng(2024);
  const unsigned vars = 30;
  // Indexed by the expected answer as a bool: [0] counts unsatisfiable steps, [1] satisfiable
  // ones.
  int answers[2] = {0, 0};
  for (int round = 0; round < 20; round++) {
    // The engines live for one round and keep their clauses from step to step, which is what makes
    // the run incremental. The list clauses grows alongside them for the reference solver.
    std::vector<std::unique_ptr<SAT::SATSolverWithAssumptions>> engines;
    for (const char* v : values) {
      Shell::Options opt(*Lib::env.options);
      opt.set("sat_solver", v);
      engines.emplace_back(SAT::createSATSolver(opt, false));
      engines.back()->ensureVarCount(vars);
    }
    std::vector<std::vector<int>> clauses;
    for (int step = 0; step < 12; step++) {
      // Ten clauses of three literals, then a solve under up to eight assumptions.
      for (int k = 0; k < 10; k++) {
        std::vector<int> cl;
        // Draws until the clause has three different variables. A variable already present in
        // either sign is rejected, so no clause is a tautology or repeats a literal.
        while (cl.size() < 3) {
          int v = static_cast<int>(1 + rng() % vars);
          bool fresh = true;
          for (int l : cl) {
            fresh = fresh && l != v && l != -v;
          }
          if (fresh) {
            cl.push_back(rng() % 2 ? v : -v);
          }
        }
        clauses.push_back(cl);
        for (auto& e : engines) {
          // SatClauses::clause is called once per engine, so the engines do not share one clause
          // pointer.
          e->addClause(SatClauses::clause(cl));
        }
      }
      std::vector<int> assumed;
      std::set<int> usedVars;
      // Makes 0 to 8 draws. A variable drawn again is dropped, so there may be fewer assumptions
      // than draws, and never both signs of one variable. A contradiction thus always involves the
      // clauses.
      for (unsigned a = rng() % 9; a > 0; a--) {
        int v = static_cast<int>(1 + rng() % vars);
        if (usedVars.insert(v).second) {
          assumed.push_back(rng() % 2 ? v : -v);
        }
      }
      SAT::SATLiteralStack assumptions;
      for (int l : assumed) {
        assumptions.push(SatClauses::lit(l));
      }
      bool expected = cadicalSat(clauses, assumed);
      answers[expected]++;
      for (size_t e = 0; e < engines.size(); e++) {
        std::string where = std::string(values[e]) + " round " + std::to_string(round) + " step " + std::to_string(step);
        SATSolver::Status st = engines[e]->solveUnderAssumptions(assumptions, SATSolver::UNLIMITED, false);
        ASSERT_EQ(st, expected ? SATSolver::SATISFIABLE : SATSolver::UNSATISFIABLE) << where;
        // The own solver retracts the assumptions, and with them its assignment, before it
        // returns; the adapters keep the model of the call.
        if (st == SATSolver::SATISFIABLE && std::string(values[e]) != "tolmara") {
          // The assumptions join the clauses as unit clauses, so one loop checks the model against
          // both.
          std::vector<std::vector<int>> all = clauses;
          for (int l : assumed) {
            all.push_back({l});
          }
          for (const std::vector<int>& cl : all) {
            bool sat = false;
            for (int l : cl) {
              SATSolver::VarAssignment a = engines[e]->getAssignment(static_cast<unsigned>(l < 0 ? -l : l));
              // Only a definite TRUE or FALSE satisfies a literal. A variable with any other value
              // helps neither sign.
              sat = sat || (l > 0 ? a == SATSolver::TRUE : a == SATSolver::FALSE);
            }
            ASSERT_TRUE(sat) << where << ": the model misses a clause or an assumption";
          }
        } else if (st == SATSolver::UNSATISFIABLE) {
          std::vector<int> failed;
          const SAT::SATLiteralStack& f = engines[e]->failedAssumptions();
          for (size_t i = 0; i < f.size(); i++) {
            failed.push_back(asInt(f[i]));
            // Together with the check after the loop this covers the empty set too: it passes here
            // trivially, and there only if the clauses are contradictory on their own.
            EXPECT_NE(std::find(assumed.begin(), assumed.end(), failed.back()), assumed.end()) << where;
          }
          EXPECT_FALSE(cadicalSat(clauses, failed)) << where << ": the failed set is not contradictory";
        }
      }
      // Once the clauses alone are contradictory, every later step would be unsatisfiable whatever
      // is assumed, so the round ends. The test stands after the engines' loop, so each engine has
      // still been asked at that step.
      if (!cadicalSat(clauses, {})) {
        break;
      }
    }
  }
  // Otherwise the agreement would prove little.
  EXPECT_GT(answers[0], 20);
  // At most 20 rounds of 12 steps, 240 answers, are counted. A change to the seed, the variables
  // or the clauses per step can tip the balance and fail these bounds.
  EXPECT_GT(answers[1], 20);
}

TEST(SATSolverFactory, AModelOutlivesTheCreationOfVariables)
{
  // Instance generation grounds new literals, and so creates variables, while it
  // still reads the model of its last solve: every engine must keep that model.
  struct Engine {
    const char* name;
    // The lambdas spell out SATSolver* as return type, since a lambda converts only to a function
    // pointer with exactly its own return type. The caller owns the new solver.
    SATSolver* (*make)(const Shell::Options&);
  };
  const Engine engines[] = {
      {"tolmara", [](const Shell::Options& o) -> SATSolver* { return SAT::createSATSolver(o, true); }},
      {"minisat", [](const Shell::Options& o) -> SATSolver* { return new SAT::MinisatInterfacing(o, true); }},
      {"minisat simp", [](const Shell::Options& o) -> SATSolver* { return new SAT::MinisatInterfacingNewSimp(o, true); }},
      {"lingeling", [](const Shell::Options& o) -> SATSolver* { return new SAT::LingelingInterfacing(o, true); }},
  };
  // If 1 is true, then 3 is true, 2 false and 4 true, which breaks {-4, -1}. So 1 is false, 2 true
  // and 3 false, while 4 is free. The value chosen for 4 must survive too, though no clause would
  // reveal its change.
  const std::vector<std::vector<int>> clauses = {{1, 2}, {-1, 3}, {-2, -3}, {2, 4}, {-4, -1}};
  // How the variables are created after the solve.
  const char* creations[] = {"newVar", "ensureVarCount"};
  for (const Engine& e : engines) {
    for (const char* how : creations) {
      std::string where = std::string(e.name) + " " + how;
      Shell::Options opt(*Lib::env.options);
      std::unique_ptr<SATSolver> s(e.make(opt));
      for (unsigned v = 0; v < 4; v++) {
        s->newVar();
      }
      for (const std::vector<int>& cl : clauses) {
        s->addClause(SatClauses::clause(cl));
      }
      ASSERT_EQ(s->solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE) << where;
      // Entry v - 1 holds the value of variable v, since variables count from 1.
      std::vector<SATSolver::VarAssignment> before;
      for (unsigned v = 1; v <= 4; v++) {
        before.push_back(s->getAssignment(v));
      }
      // Both ways go from four variables to six, without a solve in between.
      if (std::string(how) == "newVar") {
        s->newVar();
        s->newVar();
      } else {
        s->ensureVarCount(6);
      }
      for (unsigned v = 1; v <= 4; v++) {
        EXPECT_EQ(s->getAssignment(v), before[v - 1]) << where << " variable " << v;
      }
      // Equal values before and after would also pass for a model that was wrong from the start,
      // so the clauses are checked as well.
      for (const std::vector<int>& cl : clauses) {
        bool sat = false;
        for (int l : cl) {
          SATSolver::VarAssignment a = s->getAssignment(static_cast<unsigned>(l < 0 ? -l : l));
          sat = sat || (a == (l > 0 ? SATSolver::TRUE : SATSolver::FALSE));
        }
        EXPECT_TRUE(sat) << where << " clause " << cl[0] << " " << cl[1];
      }
    }
  }
}

} // namespace
