// tests/unit/SAT/ISSatSweepingTest.cpp
//
// Implication and equivalence sweeping on the own solver: what it finds on
// small problems (true literals, equivalences of equal and of opposite
// variables), the rotation schedule of the conflict limits, the sweep of
// redundant implications, and that every result holds in every model of
// random problems (checked by enumerating the models).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Random.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Shell/Options.hpp"

#include "SAT/ISSatSweeping.hpp"
#include "SAT/TWLSolver.hpp"

#include "tests/unit/SAT/SatClauses.hpp"

namespace {

using namespace SAT;
using Lib::env;
using SatClauses::clause;
using SatClauses::lit;

/**
 * Passes everything to a TWLSolver and records the conflict limit of every
 * solve, numbered by the probes (a probe ends with retracting the assumptions).
 */
class RecordingSolver : public SATSolverWithAssumptions {
public:
  struct Solve {
    unsigned probe;
    unsigned limit;
  };

  RecordingSolver() : _inner(*env.options), _probe(0) {}

  void addClause(SATClause* cl) override { _inner.addClause(cl); }
  Status solve(unsigned conflictLimit) override
  {
    solves.push_back({_probe, conflictLimit});
    return _inner.solve(conflictLimit);
  }
  VarAssignment getAssignment(unsigned var) override { return _inner.getAssignment(var); }
  bool isZeroImplied(unsigned var) override { return _inner.isZeroImplied(var); }
  void collectZeroImplied(SATLiteralStack& acc) override { _inner.collectZeroImplied(acc); }
  SATClause* getZeroImpliedCertificate(unsigned var) override { return _inner.getZeroImpliedCertificate(var); }
  void ensureVarCount(unsigned cnt) override { _inner.ensureVarCount(cnt); }
  unsigned newVar() override { return _inner.newVar(); }
  void suggestPolarity(unsigned var, unsigned polarity) override { _inner.suggestPolarity(var, polarity); }
  void randomizeForNextAssignment(unsigned maxVar) override { _inner.randomizeForNextAssignment(maxVar); }
  SATClause* getRefutation() override { return _inner.getRefutation(); }
  void recordSource(unsigned var, Kernel::Literal* l) override { _inner.recordSource(var, l); }
  void addAssumption(SATLiteral l) override { _inner.addAssumption(l); }
  void retractAllAssumptions() override
  {
    _probe++;
    _inner.retractAllAssumptions();
  }
  bool hasAssumptions() const override { return _inner.hasAssumptions(); }

  std::vector<Solve> solves;

private:
  TWLSolver _inner;
  unsigned _probe;
};

typedef std::vector<std::vector<int>> Cnf;

/** A solver holding @b cnf over @b varCnt variables, solved once. */
void load(RecordingSolver& solver, unsigned varCnt, const Cnf& cnf)
{
  solver.ensureVarCount(varCnt);
  for (const std::vector<int>& c : cnf) {
    solver.addClause(clause(c));
  }
  ASSERT_EQ(solver.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  solver.solves.clear();
}

Lib::VirtualIterator<int> vars(std::vector<int> vs)
{
  Lib::Stack<int>* st = new Lib::Stack<int>();
  for (int v : vs) {
    st->push(v);
  }
  // The stack lives as long as the test process; the iterator reads it bottom first.
  return Lib::getVirtualIterator(Lib::Stack<int>::BottomFirstIterator(*st));
}

int asInt(SATLiteral l) { return l.isPositive() ? static_cast<int>(l.var()) : -static_cast<int>(l.var()); }

/** Every model of @b cnf, each as a value per variable 1 .. varCnt. */
std::vector<std::vector<bool>> models(unsigned varCnt, const Cnf& cnf)
{
  std::vector<std::vector<bool>> res;
  for (unsigned bits = 0; bits < (1u << varCnt); bits++) {
    std::vector<bool> m(varCnt + 1);
    for (unsigned v = 1; v <= varCnt; v++) {
      m[v] = (bits >> (v - 1)) & 1;
    }
    bool ok = std::all_of(cnf.begin(), cnf.end(), [&](const std::vector<int>& c) {
      return std::any_of(c.begin(), c.end(), [&](int l) { return m[static_cast<unsigned>(std::abs(l))] == (l > 0); });
    });
    if (ok) {
      res.push_back(m);
    }
  }
  return res;
}

bool holds(const std::vector<bool>& m, SATLiteral l) { return m[l.var()] == l.isPositive(); }

/** Every true literal, implication and equivalence of @b sweep holds in every model of @b cnf. */
void expectSound(const ISSatSweeping& sweep, unsigned varCnt, const Cnf& cnf)
{
  for (const std::vector<bool>& m : models(varCnt, cnf)) {
    for (size_t i = 0; i < sweep.trueLiterals().size(); i++) {
      EXPECT_TRUE(holds(m, sweep.trueLiterals()[i])) << asInt(sweep.trueLiterals()[i]);
    }
    ISSatSweeping::ImplicationSet::Iterator it(sweep.implications());
    while (it.hasNext()) {
      ISSatSweeping::LitPair imp = it.next();
      EXPECT_TRUE(!holds(m, imp.first) || holds(m, imp.second)) << asInt(imp.first) << " -> " << asInt(imp.second);
    }
    for (size_t i = 0; i < sweep.equivalences().size(); i++) {
      ISSatSweeping::LitPair eq = sweep.equivalences()[i];
      EXPECT_EQ(holds(m, eq.first), holds(m, eq.second)) << asInt(eq.first) << " == " << asInt(eq.second);
    }
  }
}

std::vector<std::pair<int, int>> equivalences(const ISSatSweeping& sweep)
{
  std::vector<std::pair<int, int>> res;
  for (size_t i = 0; i < sweep.equivalences().size(); i++) {
    res.push_back({asInt(sweep.equivalences()[i].first), asInt(sweep.equivalences()[i].second)});
  }
  return res;
}

std::vector<int> trueLiterals(const ISSatSweeping& sweep)
{
  std::vector<int> res;
  for (size_t i = 0; i < sweep.trueLiterals().size(); i++) {
    res.push_back(asInt(sweep.trueLiterals()[i]));
  }
  std::sort(res.begin(), res.end());
  res.erase(std::unique(res.begin(), res.end()), res.end());
  return res;
}

TEST(ISSatSweeping, NothingToProbeWithoutTwoOpenInterestingVariables)
{
  struct Case {
    std::vector<int> interesting;
    std::vector<int> trueLits;
  };
  // Variable 1 is a unit, 2 and 3 are free.
  Cnf cnf = {{1}, {2, 3}};
  for (const Case& c : std::vector<Case>{{{}, {}}, {{2}, {}}, {{1}, {1}}, {{1, 2}, {1}}}) {
    RecordingSolver solver;
    load(solver, 3, cnf);
    ISSatSweeping sweep(3, solver, vars(c.interesting), false, 100, true);
    EXPECT_TRUE(solver.solves.empty()) << c.interesting.size();
    EXPECT_EQ(trueLiterals(sweep), c.trueLits);
    EXPECT_TRUE(sweep.equivalences().isEmpty());
    EXPECT_EQ(sweep.implications().size(), 0);
  }
}

TEST(ISSatSweeping, ZeroImpliedVariablesBecomeTrueLiteralsOfTheirValue)
{
  Cnf cnf = {{1}, {-2}, {-1, 2, 3}, {3, 4}};
  RecordingSolver solver;
  load(solver, 4, cnf);
  ISSatSweeping sweep(4, solver, vars({1, 2, 3, 4}), false, 100, false);
  std::vector<int> found = trueLiterals(sweep);
  EXPECT_TRUE(std::find(found.begin(), found.end(), 1) != found.end());
  EXPECT_TRUE(std::find(found.begin(), found.end(), -2) != found.end());
  // 3 follows from the units and is proven true by the probes.
  EXPECT_TRUE(std::find(found.begin(), found.end(), 3) != found.end());
  for (const std::pair<int, int>& e : equivalences(sweep)) {
    EXPECT_NE(std::abs(e.first), 1);
    EXPECT_NE(std::abs(e.second), 2);
  }
  expectSound(sweep, 4, cnf);
}

TEST(ISSatSweeping, VariablesEqualOrOppositeInEveryModelGiveOneEquivalence)
{
  struct Case {
    Cnf cnf;
    bool opposite;
  };
  for (const Case& c : std::vector<Case>{
           {{{-1, 2}, {1, -2}, {3, 4}}, false},
           {{{1, 2}, {-1, -2}, {3, 4}}, true},
       }) {
    RecordingSolver solver;
    load(solver, 4, c.cnf);
    bool v1 = solver.getAssignment(1) == SATSolver::TRUE;
    bool v2 = solver.getAssignment(2) == SATSolver::TRUE;
    ISSatSweeping sweep(4, solver, vars({1, 2}), false, 100, false);
    // The reference literals: each variable's value in the first model.
    int ref1 = v1 ? 1 : -1;
    int ref2 = v2 ? 2 : -2;
    EXPECT_EQ(v1 != v2, c.opposite);
    EXPECT_EQ(equivalences(sweep), (std::vector<std::pair<int, int>>{{ref1, ref2}})) << c.opposite;
    EXPECT_TRUE(sweep.trueLiterals().isEmpty());
    expectSound(sweep, 4, c.cnf);
  }
}

TEST(ISSatSweeping, ProbesRunAtLimitZeroThenOneRotationMoreForANonZeroBound)
{
  // Six free variables: no probe at limit 0 decides anything, so the groups
  // stay until the rotation with limit 1 has models to split them.
  Cnf cnf = {{1, 2, 3, 4, 5, 6}};
  struct Case {
    unsigned bound;
    std::vector<unsigned> limits;  // the limits of the probes in order, runs merged
  };
  for (const Case& c : std::vector<Case>{{0, {0, 1}}, {100, {0, 1, 2}}}) {
    RecordingSolver solver;
    load(solver, 6, cnf);
    ISSatSweeping sweep(6, solver, vars({1, 2, 3, 4, 5, 6}), false, c.bound, false);
    ASSERT_FALSE(solver.solves.empty());
    std::vector<unsigned> runs;
    for (const RecordingSolver::Solve& s : solver.solves) {
      if (runs.empty() || runs.back() != s.limit) {
        runs.push_back(s.limit);
      }
    }
    EXPECT_EQ(runs, c.limits) << c.bound;
    // The last limit is used by one probe only: the first of a rotation that the schedule stops.
    unsigned lastProbe = solver.solves.back().probe;
    for (const RecordingSolver::Solve& s : solver.solves) {
      EXPECT_TRUE(s.limit != c.limits.back() || s.probe == lastProbe) << c.bound;
    }
    // Each literal of the one group of six is probed with its successor, the last with the first.
    unsigned firstProbes = 0, seen = ~0u;
    for (const RecordingSolver::Solve& s : solver.solves) {
      if (s.limit == 0 && s.probe != seen) {
        firstProbes++;
        seen = s.probe;
      }
    }
    EXPECT_EQ(firstProbes, 6u) << c.bound;
    expectSound(sweep, 6, cnf);
  }
}

/** Whether @b imp follows from @b cnf: a and not b together are unsatisfiable. */
bool entailed(unsigned varCnt, const Cnf& cnf, ISSatSweeping::LitPair imp)
{
  TWLSolver solver(*env.options);
  solver.ensureVarCount(varCnt);
  for (const std::vector<int>& c : cnf) {
    solver.addClause(clause(c));
  }
  Lib::Stack<SATLiteral> assumptions;
  assumptions.push(imp.first);
  assumptions.push(imp.second.complement());
  return solver.solveUnderAssumptions(assumptions, SATSolver::UNLIMITED, false) == SATSolver::UNSATISFIABLE;
}

TEST(ISSatSweeping, RedundantImplicationsStayWhileFewAreStored)
{
  // 1, 2 and 3 are equivalent, and 1 decides n satellites. Implications between
  // members of one class are redundant once the class is known; they are
  // swept only when an equivalence is found while more than 1000 are stored.
  for (unsigned n : {10u, 600u}) {
    unsigned varCnt = 3 + n;
    Cnf cnf = {{-1, 2}, {1, -2}, {-2, 3}, {2, -3}};
    std::vector<int> interesting = {1, 2, 3};
    for (unsigned s = 4; s <= varCnt; s++) {
      cnf.push_back({1, static_cast<int>(s)});
      interesting.push_back(static_cast<int>(s));
    }
    RecordingSolver solver;
    load(solver, varCnt, cnf);
    ISSatSweeping sweep(varCnt, solver, vars(interesting), false, 100, true);
    EXPECT_EQ(sweep.equivalences().size(), 2u) << n;
    unsigned redundant = 0;
    ISSatSweeping::ImplicationSet::Iterator it(sweep.implications());
    while (it.hasNext()) {
      ISSatSweeping::LitPair imp = it.next();
      EXPECT_TRUE(entailed(varCnt, cnf, imp)) << n << ": " << asInt(imp.first) << " -> " << asInt(imp.second);
      redundant += imp.first.var() <= 3 && imp.second.var() <= 3;
    }
    if (n == 10) {
      EXPECT_GT(redundant, 0u);
      EXPECT_LT(sweep.implications().size(), 1000);
    } else {
      EXPECT_GT(sweep.implications().size(), 1000);
    }
  }
}

TEST(ISSatSweeping, EveryResultHoldsInEveryModel)
{
  Lib::Random::setSeed(7);
  std::srand(7);
  const unsigned varCnt = 10;
  unsigned checked = 0;
  for (unsigned round = 0; round < 60; round++) {
    Cnf cnf;
    unsigned clauses = 8 + round % 25;
    for (unsigned i = 0; i < clauses; i++) {
      std::vector<int> c;
      unsigned len = 1 + static_cast<unsigned>(std::rand()) % 3;
      if (len == 1 && std::rand() % 3) {
        len = 2;
      }
      for (unsigned j = 0; j < len; j++) {
        int v = 1 + std::rand() % static_cast<int>(varCnt);
        c.push_back(std::rand() % 2 ? v : -v);
      }
      cnf.push_back(c);
    }
    if (models(varCnt, cnf).empty()) {
      continue;
    }
    RecordingSolver solver;
    load(solver, varCnt, cnf);
    std::vector<int> interesting;
    for (unsigned v = 1; v <= varCnt; v++) {
      if (v % 4 != round % 4) {
        interesting.push_back(static_cast<int>(v));
      }
    }
    ISSatSweeping sweep(varCnt, solver, vars(interesting), round % 2 == 0, round % 3 == 0 ? 0 : 100, round % 5 < 2);
    expectSound(sweep, varCnt, cnf);
    checked++;
  }
  EXPECT_GT(checked, 20u);
}

} // namespace
