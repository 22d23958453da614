// tests/unit/SAT/SolverAgreementTest.cpp
//
// The own solver against CaDiCaL on generated problems (random 3-CNF near the
// threshold and structured families), under every value of the solver's
// options: the answers must agree, every model must satisfy every clause, and
// with premise recording an unsatisfiable answer carries an empty refutation.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#ifdef TOLMARA_HAVE_CADICAL
#include <cadical.hpp>
#endif

#include "Lib/Environment.hpp"
#include "Shell/Options.hpp"

#include "SAT/Preprocess.hpp"
#include "SAT/SATClause.hpp"
#include "SAT/TWLSolver.hpp"

#include "tests/unit/SAT/CnfFamilies.hpp"

namespace {

using CnfFamilies::Cnf;
using SAT::SATClause;
using SAT::SATLiteral;
using SAT::SATSolver;
using SAT::TWLSolver;

// Option names with their values, set in this order on top of the global options. An empty list
// stands for the defaults.
typedef std::vector<std::pair<const char*, const char*>> Config;

// Most entries change a single option, so a wrong answer points to the strategy behind it. The
// last two combine options to make restarts frequent.
std::vector<Config> configs()
{
  return {
      {},
      {{"sat_var_selector", "niceness"}},
      {{"sat_var_selector", "recently_learnt"}},
      {{"sat_restart_strategy", "fixed"}},
      {{"sat_restart_strategy", "geometric"}},
      {{"sat_restart_strategy", "minisat"}},
      {{"sat_clause_disposer", "growing"}},
      {{"sat_learnt_minimization", "off"}},
      {{"sat_learnt_subsumption_resolution", "off"}},
      // Frequent restarts and disposals.
      {{"sat_restart_strategy", "fixed"}, {"sat_restart_fixed_count", "100"}, {"sat_clause_disposer", "growing"}},
      {{"sat_restart_strategy", "luby"}, {"sat_restart_luby_factor", "1"}},
  };
}

// Names the configuration in failure messages, for example "sat_var_selector=niceness ", where
// each pair ends with a space.
std::string describe(const Config& c)
{
  std::string res;
  for (auto& kv : c) {
    res += std::string(kv.first) + "=" + kv.second + " ";
  }
  return res.empty() ? "defaults" : res;
}

// Returns 41 formulas: 30 random ones, ten structured ones and one with clauses that need
// cleaning. The seeds are fixed, so each call gives the same list and both tests below see the
// same problems.
std::vector<Cnf> problems()
{
  std::vector<Cnf> res;
  for (int n : {20, 35, 50, 70, 100}) {
    for (unsigned seed = 1; seed <= 6; seed++) {
      // Near 4.26 clauses per variable, random 3-CNF is about as often satisfiable as not. Adding
      // 0.5 rounds to the nearest count: 20 variables give 85.7, cut to 85 clauses. The factor
      // 7919 exceeds every n, so no two of the formulas share a seed.
      res.push_back(CnfFamilies::randomKCnf(3, n, static_cast<int>(n * 4.26 + 0.5), seed * 7919 + n));
    }
  }
  res.push_back(CnfFamilies::pigeonhole(5, 4));
  res.push_back(CnfFamilies::pigeonhole(6, 5));
  res.push_back(CnfFamilies::pigeonhole(7, 6));
  res.push_back(CnfFamilies::pigeonhole(6, 6));
  res.push_back(CnfFamilies::tseitin(14, 8, true, 3));
  res.push_back(CnfFamilies::tseitin(14, 8, false, 3));
  res.push_back(CnfFamilies::colouring(25, 60, 3, 5));
  res.push_back(CnfFamilies::colouring(12, 40, 3, 9));
  res.push_back(CnfFamilies::equivalenceChain(40, true));
  res.push_back(CnfFamilies::equivalenceChain(40, false));
  // Tautologies and repeated literals, which the callers clean away first.
  Cnf messy = CnfFamilies::randomKCnf(4, 12, 50, 77);
  messy.name = "messy";
  // {3, -3, 5} holds under any assignment, and {2, 2, -7} means the same as {2, -7}. The variables
  // lie within the formula's 12, so vars needs no change.
  messy.clauses.push_back({3, -3, 5});
  messy.clauses.push_back({2, 2, -7});
  res.push_back(messy);
  return res;
}

#ifdef TOLMARA_HAVE_CADICAL
bool cadicalSatisfiable(const Cnf& f)
{
  CaDiCaL::Solver s;
  s.set("quiet", 1);
  for (const std::vector<int>& cl : f.clauses) {
    for (int l : cl) {
      s.add(l);
    }
    s.add(0);
  }
  // CaDiCaL returns 10 for satisfiable, and any other result counts as not satisfiable.
  return s.solve() == 10;
}
#endif

/** Solves @b f with the own solver; on a model, checks it against every clause. */
SATSolver::Status solveOwn(const Cnf& f, const Shell::Options& opt, bool recordPremises, std::string& failure)
{
  // The string failure is written only when a check fails, so the caller has to pass it in empty
  // and can compare it with "" afterwards.
  TWLSolver solver(opt, recordPremises);
  solver.ensureVarCount(static_cast<unsigned>(f.vars));
  for (const std::vector<int>& cl : f.clauses) {
    SAT::SATLiteralStack lits;
    for (int l : cl) {
      lits.push(SATLiteral(static_cast<unsigned>(l < 0 ? -l : l), l > 0 ? 1 : 0));
    }
    // A null result means that there is nothing to add, as for a tautology. The model check below
    // goes over f.clauses as they were given, so it covers dropped and shortened clauses too.
    SATClause* c = SAT::Preprocess::removeDuplicateLiterals(SATClause::fromStack(lits));
    if (c) {
      solver.addClause(c);
    }
  }
  SATSolver::Status st = solver.solve(SATSolver::UNLIMITED);
  if (st == SATSolver::SATISFIABLE) {
    for (const std::vector<int>& cl : f.clauses) {
      bool sat = false;
      for (int l : cl) {
        SATSolver::VarAssignment a = solver.getAssignment(static_cast<unsigned>(l < 0 ? -l : l));
        // A variable that is neither TRUE nor FALSE satisfies no literal, so the model must decide
        // at least one literal of each clause.
        sat = sat || (l > 0 ? a == SATSolver::TRUE : a == SATSolver::FALSE);
      }
      if (!sat) {
        failure = "model falsifies a clause";
      }
    }
  } else if (st == SATSolver::UNSATISFIABLE && recordPremises) {
    // The refutation is requested only if the solver was built to record premises. A null pointer
    // and a clause with literals left both count as failures.
    SATClause* ref = solver.getRefutation();
    if (!ref || ref->length() != 0) {
      failure = "no empty refutation";
    }
  }
  return st;
}

TEST(OwnSatSolver, AgreesWithCadicalUnderEveryOptionValue)
{
#ifndef TOLMARA_HAVE_CADICAL
  GTEST_SKIP() << "CaDiCaL is not installed";
#else
  std::vector<Cnf> fs = problems();
  std::vector<bool> expected;
  for (const Cnf& f : fs) {
    // The reference answers are computed once and reused by index for each configuration.
    expected.push_back(cadicalSatisfiable(f));
  }
  for (const Config& c : configs()) {
    // New options for each configuration, so that no setting carries over from the one before.
    Shell::Options opt(*Lib::env.options);
    for (auto& kv : c) {
      opt.set(kv.first, kv.second);
    }
    for (size_t i = 0; i < fs.size(); i++) {
      // Premise recording changes no decision; it is checked under the defaults.
      std::vector<bool> recordings = {false};
      // The defaults solve each formula twice, without and with premises, which makes 12 passes
      // over the formulas for 11 configurations.
      if (c.empty()) {
        recordings.push_back(true);
      }
      for (bool record : recordings) {
        std::string failure;
        SATSolver::Status st = solveOwn(fs[i], opt, record, failure);
        EXPECT_EQ(st, expected[i] ? SATSolver::SATISFIABLE : SATSolver::UNSATISFIABLE)
            << fs[i].name << " under " << describe(c) << (record ? "with premises" : "");
        EXPECT_EQ(failure, "") << fs[i].name << " under " << describe(c);
      }
    }
  }
#endif
}

TEST(OwnSatSolver, RandomProblemsNearTheThresholdMixBothAnswers)
{
#ifndef TOLMARA_HAVE_CADICAL
  GTEST_SKIP() << "CaDiCaL is not installed";
#else
  // Otherwise the agreement test above would prove little.
  int sat = 0, unsat = 0;
  // The conditional yields the variable itself and not its value, so the increment goes to sat or
  // to unsat. The structured formulas are counted along with the random ones.
  for (const Cnf& f : problems()) {
    (cadicalSatisfiable(f) ? sat : unsat)++;
  }
  EXPECT_GT(sat, 5);
  EXPECT_GT(unsat, 5);
#endif
}

} // namespace
