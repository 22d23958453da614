// tests/unit/SAT/BufferedSolverTest.cpp
//
// The clause-buffering decorator: which clauses its reported model absorbs
// without asking the inner solver, which promise it makes for a new variable,
// when it flushes, what it reports after an unsatisfiable or unknown inner
// answer, and, on random clause streams, that its answers agree with the own
// solver's and its reported model satisfies every clause so far.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Lib/Environment.hpp"

#include "SAT/BufferedSolver.hpp"
#include "SAT/TWLSolver.hpp"

#include "tests/unit/SAT/SatClauses.hpp"

namespace {

using SAT::BufferedSolver;
using SAT::SATClause;
using SAT::SATSolver;
using SatClauses::clause;

/** The own solver, counting the calls the decorator makes; it can be told to give up. */
class CountingSolver : public SAT::TWLSolver {
public:
  CountingSolver() : SAT::TWLSolver(*Lib::env.options) {}
  void addClause(SATClause* cl) override
  {
    added.push_back(cl);
    SAT::TWLSolver::addClause(cl);
  }
  Status solve(unsigned conflictLimit) override
  {
    solves++;
    return giveUp ? UNKNOWN : SAT::TWLSolver::solve(conflictLimit);
  }
  std::vector<SATClause*> added;
  int solves = 0;
  bool giveUp = false;
};

struct Buffered {
  Buffered() : inner(new CountingSolver()), s(inner) {}
  CountingSolver* inner;
  BufferedSolver s;
};

TEST(BufferedSolver, PromisesTheLastNewLiteralAndFlushesWhenNoPromiseHelps)
{
  Buffered b;
  EXPECT_EQ(b.s.newVar(), 1u);
  EXPECT_EQ(b.s.newVar(), 2u);
  SATClause* c12 = clause({1, 2});
  b.s.addClause(c12);
  EXPECT_EQ(b.s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(b.inner->solves, 0);
  EXPECT_EQ(b.s.getAssignment(2), SATSolver::TRUE) << "the later new literal is promised";
  EXPECT_EQ(b.s.getAssignment(1), SATSolver::DONT_CARE);
  EXPECT_FALSE(b.s.isZeroImplied(2));

  SATClause* n2 = clause({-2});
  b.s.addClause(n2);
  EXPECT_EQ(b.s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(b.inner->solves, 1);
  EXPECT_EQ(b.inner->added, (std::vector<SATClause*>{c12, n2}));
  EXPECT_EQ(b.s.getAssignment(1), SATSolver::TRUE);
  EXPECT_EQ(b.s.getAssignment(2), SATSolver::FALSE);

  // Old variables false in the inner model: no promise can help.
  b.s.addClause(clause({-1, 2}));
  EXPECT_EQ(b.s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  EXPECT_EQ(b.inner->solves, 2);
}

TEST(BufferedSolver, WhatEachClauseCosts)
{
  // After a flush with 1 true and 2 false in the inner model, and new variable 3.
  struct Case {
    const char* what;
    std::vector<int> lits;
    int innerSolves;
  };
  std::vector<Case> cases = {
      {"true in the inner model", {-2, 1}, 0},
      {"a new variable can be promised", {-1, 3}, 0},
      {"false old literals only", {-1, 2}, 1},
      {"the empty clause", {}, 1},
  };
  for (const Case& c : cases) {
    Buffered b;
    b.s.ensureVarCount(2);
    b.s.addClause(clause({1}));
    b.s.addClause(clause({-2}));
    // Randomisation flushes and solves: the inner model has 1 true and 2 false.
    b.s.randomizeForNextAssignment(2);
    ASSERT_EQ(b.inner->solves, 1) << c.what;
    EXPECT_EQ(b.s.newVar(), 3u);
    b.s.addClause(clause(c.lits));
    b.s.solve(SATSolver::UNLIMITED);
    EXPECT_EQ(b.inner->solves, 1 + c.innerSolves) << c.what;
  }
}

TEST(BufferedSolver, UnsatisfiableStandsAndUnknownIsAskedAgain)
{
  Buffered unsat;
  unsat.s.ensureVarCount(1);
  unsat.s.addClause(clause({1}));
  unsat.s.addClause(clause({-1}));
  EXPECT_EQ(unsat.s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  unsat.s.addClause(clause({2}));
  EXPECT_EQ(unsat.s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  EXPECT_EQ(unsat.inner->solves, 1);
  EXPECT_EQ(unsat.inner->added.size(), 2u) << "later clauses are not passed on";

  // An inner UNKNOWN leaves no model to report: every solve asks until an answer.
  Buffered unknown;
  unknown.s.ensureVarCount(2);
  unknown.s.addClause(clause({-1}));
  unknown.s.addClause(clause({1, 2}));
  unknown.s.addClause(clause({-2}));
  unknown.inner->giveUp = true;
  EXPECT_EQ(unknown.s.solve(0), SATSolver::UNKNOWN);
  EXPECT_EQ(unknown.s.solve(0), SATSolver::UNKNOWN);
  EXPECT_EQ(unknown.inner->solves, 2);
  unknown.inner->giveUp = false;
  EXPECT_EQ(unknown.s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE)
      << "an unsatisfiable clause set must not be reported satisfiable";
}

TEST(BufferedSolver, VariableCountsAndRandomisation)
{
  Buffered b;
  b.s.ensureVarCount(5);
  EXPECT_EQ(b.s.newVar(), 6u);
  b.s.ensureVarCount(3);
  EXPECT_EQ(b.s.newVar(), 7u);

  // Randomisation flushes and re-solves even when the reported model holds.
  b.s.addClause(clause({6, 7}));
  EXPECT_EQ(b.s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(b.inner->solves, 0);
  b.s.randomizeForNextAssignment(7);
  EXPECT_EQ(b.inner->solves, 1);
  EXPECT_EQ(b.inner->added.size(), 1u);
  EXPECT_TRUE(b.s.getAssignment(6) == SATSolver::TRUE || b.s.getAssignment(7) == SATSolver::TRUE);
}

TEST(BufferedSolver, AgreesWithTheOwnSolverOnRandomClauseStreams)
{
  std::mt19937 rng(7);
  for (int round = 0; round < 30; round++) {
    Buffered b;
    SAT::TWLSolver plain(*Lib::env.options);
    std::vector<std::vector<int>> all;
    unsigned vars = 0;
    bool unsat = false;
    for (int step = 0; step < 60 && !unsat; step++) {
      // Now and then new variables, then a few clauses of two or three literals.
      if (rng() % 3 == 0 || vars < 3) {
        vars++;
        EXPECT_EQ(b.s.newVar(), vars);
        plain.ensureVarCount(vars);
      }
      for (unsigned k = rng() % 3; k > 0; k--) {
        std::vector<int> cl;
        for (unsigned len = 2 + rng() % 2; cl.size() < len;) {
          int v = static_cast<int>(1 + rng() % vars);
          bool fresh = true;
          for (int l : cl) {
            fresh = fresh && l != v && l != -v;
          }
          if (fresh) {
            cl.push_back(rng() % 2 ? v : -v);
          } else if (cl.size() >= vars) {
            break;
          }
        }
        all.push_back(cl);
        b.s.addClause(clause(cl));
        plain.addClause(clause(cl));
      }
      SATSolver::Status st = b.s.solve(SATSolver::UNLIMITED);
      ASSERT_EQ(st, plain.solve(SATSolver::UNLIMITED)) << "round " << round << " step " << step;
      unsat = st == SATSolver::UNSATISFIABLE;
      if (!unsat) {
        for (const std::vector<int>& cl : all) {
          bool sat = false;
          for (int l : cl) {
            SATSolver::VarAssignment a = b.s.getAssignment(static_cast<unsigned>(l < 0 ? -l : l));
            sat = sat || (l > 0 ? a == SATSolver::TRUE : a == SATSolver::FALSE);
          }
          ASSERT_TRUE(sat) << "round " << round << " step " << step << ": the reported model misses a clause";
        }
      }
    }
  }
}

} // namespace
