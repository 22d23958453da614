// tests/unit/SAT/MinisatInterfacingTest.cpp
//
// The MiniSat adapters: the literal translation, models and level-0 facts,
// assumptions (kept by solve, consumed by solveUnderAssumptions, failed sets
// from MiniSat's final conflict), suggested polarities as saved phases, the
// premise list; the premise-list minimisation and the interpolant, on the
// small cases and checked against CaDiCaL on generated problems.
#include <gtest/gtest.h>

#include <cadical.hpp>
#include <set>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"

#include "SAT/MinisatInterfacing.hpp"
#include "SAT/MinisatInterfacingNewSimp.hpp"

#include "tests/unit/SAT/CnfFamilies.hpp"
#include "tests/unit/SAT/SatClauses.hpp"

namespace {

using SAT::MinisatInterfacing;
using SAT::MinisatInterfacingNewSimp;
using SAT::SATClause;
using SAT::SATClauseList;
using SAT::SATClauseStack;
using SAT::SATLiteral;
using SAT::SATLiteralStack;
using SAT::SATSolver;
using SAT::SATSolverWithAssumptions;
using SatClauses::asVector;
using SatClauses::clause;
using SatClauses::lit;
using SatClauses::lits;

// Most tests here work on clause sets small enough for each answer to be derived by hand, and the
// generated ones use CaDiCaL as an independent judge. Integers stand for literals in the DIMACS
// manner: 3 is variable 3, -3 its negation. The typed tests run once per adapter on a fresh
// fixture, while the plain ones build a MinisatInterfacing or call its static functions. For
// those, vectors are turned into clause lists or stacks, the result is turned back, and cadicalSat
// decides whether the clauses that came out have the promised property.
Shell::Options withoutMemoryLimit()
{
  // The simplifying adapter would lower this process's address-space limit.
  Shell::Options opt(*Lib::env.options);
  // The limit is changed in the copy, so tests that pass Lib::env.options directly still see the
  // configured value.
  opt.setMemoryLimit(0);
  return opt;
}

/**
 * Both adapters, for the behaviour they share. The simplifying one eliminates
 * variables in its first solve, so its clauses all come before that.
 */
template<class Adapter>
class BothMinisatAdapters : public ::testing::Test {
protected:
  // Has to be declared before s: members are initialised in declaration order, and s is built from
  // opt. For the same reason opt is destroyed after s.
  Shell::Options opt{withoutMemoryLimit()};
  Adapter s{opt, false};
};
// Each TYPED_TEST below is instantiated once for each type in this list, so an adapter added here
// has to pass all of them.
typedef ::testing::Types<MinisatInterfacing, MinisatInterfacingNewSimp> Adapters;
TYPED_TEST_SUITE(BothMinisatAdapters, Adapters);

// MiniSat's integer form of a literal is twice the zero-based variable, plus 1 if negated. For
// lit(-2), variable 2 becomes 1, and 2 * 1 + 1 = 3.
TEST(MinisatTranslation, VariablesShiftByOneAndTheSignBitIsNegation)
{
  EXPECT_EQ(Minisat::toInt(SAT::toMinisat(lit(1))), 0);
  EXPECT_EQ(Minisat::toInt(SAT::toMinisat(lit(-2))), 3);
  EXPECT_EQ(Minisat::toInt(SAT::toMinisat(lit(-1))), 1);
}

// All values follow by propagation: ~4 turns (2 | 4) into 2, which turns (1 | ~2) into 1, and ~3
// is a unit itself. Variable 5 occurs in no clause, so it must not count as a level-0 fact.
TYPED_TEST(BothMinisatAdapters, ModelsAndLevelZeroFacts)
{
  // The fixture's base class depends on the template parameter, so its members are found only
  // through this->.
  auto& s = this->s;
  EXPECT_EQ(s.newVar(), 1u);
  s.ensureVarCount(4);
  // ensureVarCount(4) raised the count from 1 to 4, so the next new variable is 5.
  EXPECT_EQ(s.newVar(), 5u);
  s.addClause(clause({1, -2}));
  s.addClause(clause({-3}));
  s.addClause(clause({2, 4}));
  s.addClause(clause({-4}));
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(s.getAssignment(1), SATSolver::TRUE);
  EXPECT_EQ(s.getAssignment(2), SATSolver::TRUE);
  EXPECT_EQ(s.getAssignment(3), SATSolver::FALSE);
  EXPECT_EQ(s.getAssignment(9), SATSolver::DONT_CARE) << "beyond the model";
  EXPECT_TRUE(s.isZeroImplied(3));
  EXPECT_FALSE(s.isZeroImplied(5));
  SATLiteralStack zero;
  // A literal already on the stack shows that collectZeroImplied appends and does not clear.
  zero.push(lit(7));
  s.collectZeroImplied(zero);
  // The facts come in variable order and not in the order of derivation: 1 is the last to follow,
  // from 2, yet is listed first.
  EXPECT_EQ(asVector(zero), (std::vector<SATLiteral>{lit(7), lit(1), lit(2), lit(-3), lit(-4)}));
  // Variable 3 is implied at level 0, and still no certificate is offered for it.
  EXPECT_EQ(s.getZeroImpliedCertificate(3), nullptr);
}

// The clause ~1 clashes with the assumption 1 and with nothing else, so the answer depends purely
// on whether the assumption is still in place.
TYPED_TEST(BothMinisatAdapters, AddedAssumptionsStayUntilRetracted)
{
  auto& s = this->s;
  s.ensureVarCount(2);
  s.addClause(clause({-1}));
  s.addAssumption(lit(1));
  EXPECT_TRUE(s.hasAssumptions());
  EXPECT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  EXPECT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE) << "still assumed";
  s.retractAllAssumptions();
  EXPECT_FALSE(s.hasAssumptions());
  // Unsatisfiability under assumptions must not stick to the solver: ~1 alone has a model.
  EXPECT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
}

TYPED_TEST(BothMinisatAdapters, SolvingUnderAssumptionsNamesTheFailedOnesAndConsumesAll)
{
  auto& s = this->s;
  s.ensureVarCount(3);
  s.addClause(clause({-1}));
  s.addClause(clause({-3, -2}));
  // x1 at the bottom, x2 on top: only x1 is needed for the contradiction.
  EXPECT_EQ(s.solveUnderAssumptions(lits({1, 2}), SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE);
  // Assumption 2 merely forces ~3 through (~3 | ~2), which is consistent, so it must not be named.
  EXPECT_EQ(asVector(s.failedAssumptions()), (std::vector<SATLiteral>{lit(1)}));
  EXPECT_FALSE(s.hasAssumptions());
}

// This adds a clause after the first solve, which the simplifying adapter does not support, so the
// test is not a typed one.
TEST(MinisatInterfacing, AddedAssumptionsTakePartInSolvingUnderAssumptions)
{
  MinisatInterfacing s(*Lib::env.options, false);
  s.ensureVarCount(3);
  s.addClause(clause({-1}));
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  // An added assumption takes part too, and goes with the call.
  s.addAssumption(lit(3));
  s.addClause(clause({-3, -2}));
  EXPECT_EQ(s.solveUnderAssumptions(lits({2}), SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE);
  std::vector<SATLiteral> failed = asVector(s.failedAssumptions());
  // Both literals are needed, as either alone agrees with ~1 and (~3 | ~2). Comparing sets of
  // contents leaves the order of the failed literals open.
  EXPECT_EQ(std::set<unsigned>({failed[0].content(), failed[1].content()}),
            std::set<unsigned>({lit(3).content(), lit(2).content()}));
  EXPECT_FALSE(s.hasAssumptions());
  // With 3 and 2 both gone, the clauses ~1 and (~3 | ~2) have a model again.
  EXPECT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);

  // Deletion-based minimisation through the adapter's own assumption calls.
  EXPECT_EQ(s.solveUnderAssumptions(lits({2, 3, 1}), SATSolver::UNLIMITED, false), SATSolver::UNSATISFIABLE);
  // This starts from the failed set of the call just before, so that call has to end unsatisfiable
  // and no other solve may come between.
  const SATLiteralStack& minimal = s.explicitlyMinimizedFailedAssumptions(SATSolver::UNLIMITED, false);
  // There are two minimal failed sets, {1} against ~1 and {2, 3} against (~3 | ~2). Which one is
  // found depends on the conflict MiniSat meets, but all three literals together are never
  // minimal.
  EXPECT_TRUE(minimal.size() == 1 || minimal.size() == 2);
}

// There are no clauses, so nothing but the phases decides the two values. A nonzero suggestion
// stands for true and 0 for false.
TEST(MinisatInterfacing, ASuggestedPolarityIsASavedPhaseNotAFixedOne)
{
  MinisatInterfacing s(*Lib::env.options, false);
  s.ensureVarCount(2);
  s.suggestPolarity(1, 1);
  s.suggestPolarity(2, 0);
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(s.getAssignment(1), SATSolver::TRUE);
  EXPECT_EQ(s.getAssignment(2), SATSolver::FALSE);
  // A solve under the opposite assumption saves that phase; a fixed polarity would ignore it.
  ASSERT_EQ(s.solveUnderAssumptions(lits({-1}), SATSolver::UNLIMITED, false), SATSolver::SATISFIABLE);
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::SATISFIABLE);
  EXPECT_EQ(s.getAssignment(1), SATSolver::FALSE);
}

TEST(MinisatInterfacing, ThePremiseListIsEveryClauseNewestFirst)
{
  MinisatInterfacing s(*Lib::env.options, false);
  s.ensureVarCount(2);
  SATClause* a = clause({1});
  SATClause* b = clause({1, 2}); // satisfied at level 0, dropped by MiniSat
  SATClause* c = clause({-1});
  s.addClause(a);
  s.addClause(b);
  s.addClause(c);
  ASSERT_EQ(s.solve(SATSolver::UNLIMITED), SATSolver::UNSATISFIABLE);
  std::vector<SATClause*> listed;
  for (SATClauseList* it = s.getRefutationPremiseList(); it; it = it->tail()) {
    listed.push_back(it->head());
  }
  // Pointers are compared: the list has to hold the very clauses that were added, including b,
  // which plays no part in the contradiction between a and c.
  EXPECT_EQ(listed, (std::vector<SATClause*>{c, b, a}));
  SATClause* ref = s.getRefutation();
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->length(), 0u);
}

// Unit propagation alone does not refute pigeonhole clauses, so the solver has to search, and a
// budget of 0 conflicts ends that search without an answer.
TEST(MinisatInterfacing, ConflictLimitZeroMayGiveUp)
{
  MinisatInterfacing s(*Lib::env.options, false);
  CnfFamilies::Cnf php = CnfFamilies::pigeonhole(9, 8);
  s.ensureVarCount(static_cast<unsigned>(php.vars));
  for (const std::vector<int>& cl : php.clauses) {
    s.addClause(clause(cl));
  }
  EXPECT_EQ(s.solve(0), SATSolver::UNKNOWN);
  // Variable 1 does exist here, so DONT_CARE comes from the lack of a model and not from a number
  // out of range.
  EXPECT_EQ(s.getAssignment(1), SATSolver::DONT_CARE) << "no model after giving up";
}

// ---- premise minimisation and interpolation ----

std::vector<SATClause*> listToVector(SATClauseList* l)
{
  // Copies the clause pointers in list order. The list cells stay with the caller.
  std::vector<SATClause*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

// Pushing puts a clause at the front, so the vector is walked from its end: for {a, b, c} the
// pushes are c, b, a and the head is a. An empty vector gives nullptr, the empty list.
SATClauseList* listOf(const std::vector<SATClause*>& cs)
{
  SATClauseList* res = nullptr;
  for (size_t i = cs.size(); i > 0; i--) {
    res = SATClauseList::push(cs[i - 1], res);
  }
  return res;
}

// Satisfiability of the clauses together with the given units, decided by a fresh CaDiCaL instance
// that shares nothing with the MiniSat adapters.
bool cadicalSat(const std::vector<SATClause*>& cs, const std::vector<int>& units = {})
{
  CaDiCaL::Solver s;
  s.set("quiet", 1);
  for (SATClause* c : cs) {
    for (unsigned i = 0; i < c->length(); i++) {
      SATLiteral l = (*c)[i];
      s.add(l.isPositive() ? static_cast<int>(l.var()) : -static_cast<int>(l.var()));
    }
    // A 0 closes the clause. For an empty clause it is all that is added, which makes the problem
    // unsatisfiable, as it should be.
    s.add(0);
  }
  for (int u : units) {
    s.add(u);
    s.add(0);
  }
  // CaDiCaL returns 10 for satisfiable and 20 for unsatisfiable.
  return s.solve() == 10;
}

TEST(MinimizePremiseList, SmallCases)
{
  // The clauses are shared between the cases and compared by address, so minimising must neither
  // copy nor destroy them.
  SATClause* x1 = clause({1});
  SATClause* n1 = clause({-1});
  SATClause* x2 = clause({2});
  SATClause* n1x2 = clause({-1, 2});
  SATClause* n2 = clause({-2});
  SATClause* x3 = clause({3});
  struct Case {
    const char* what;
    std::vector<SATClause*> premises;
    std::vector<int> assumptions;
    std::set<SATClause*> expected;
  };
  // An empty result stands for "satisfiable". In the assumption case, 1 and (~1 | 2) give 2, which
  // contradicts ~2. So x3 is left out, and the assumption itself does not appear among the
  // premises.
  std::vector<Case> cases = {
      {"empty", {}, {}, {}},
      {"the unused unit is left out", {x1, n1, x2}, {}, {x1, n1}},
      {"satisfiable", {x1, x2}, {}, {}},
      {"with an assumption", {x3, n1x2, n2}, {1}, {n1x2, n2}},
      {"satisfiable under the assumption", {n1x2}, {1}, {}},
  };
  for (const Case& c : cases) {
    SATClauseList* premises = listOf(c.premises);
    SATLiteralStack assumptions = lits(c.assumptions);
    SATClauseList* res = MinisatInterfacing::minimizePremiseList(premises, assumptions);
    std::vector<SATClause*> got = listToVector(res);
    EXPECT_EQ(std::set<SATClause*>(got.begin(), got.end()), c.expected) << c.what;
    // The set above would hide a premise returned twice; the count does not.
    EXPECT_EQ(got.size(), c.expected.size()) << c.what;
    EXPECT_EQ(listToVector(premises), c.premises) << c.what << ": the given list is unchanged";
    // The result has list cells of its own, so both lists are destroyed, and the clauses they
    // point to remain for the next case.
    SATClauseList::destroy(res);
    SATClauseList::destroy(premises);
  }
}

// Five clauses per variable lie above the threshold of about 4.27 for random 3-CNF, so
// unsatisfiable problems are to be expected, but both outcomes are handled.
TEST(MinimizePremiseList, ResultIsAnUnsatisfiableSubsetOnGeneratedProblems)
{
  for (unsigned seed = 1; seed <= 12; seed++) {
    CnfFamilies::Cnf f = CnfFamilies::randomKCnf(3, 30, 150, seed);
    std::vector<SATClause*> cs;
    for (const std::vector<int>& cl : f.clauses) {
      cs.push_back(clause(cl));
    }
    // Unit assumptions on a few variables, which the premises all mention.
    std::vector<int> assumed = {1, -2};
    // The same two literals go to the minimiser as assumptions and to CaDiCaL as unit clauses, so
    // both judge the same problem.
    SATLiteralStack assumptions = lits(assumed);
    bool sat = cadicalSat(cs, assumed);
    SATClauseList* premises = listOf(cs);
    std::vector<SATClause*> got = listToVector(MinisatInterfacing::minimizePremiseList(premises, assumptions));
    if (sat) {
      EXPECT_TRUE(got.empty()) << f.name;
    } else {
      EXPECT_FALSE(got.empty()) << f.name;
      EXPECT_LT(got.size(), cs.size()) << f.name;
      // The assumptions have to be added here too, since the subset may be satisfiable without
      // them.
      EXPECT_FALSE(cadicalSat(got, assumed)) << f.name << ": the subset must stay unsatisfiable";
      std::set<SATClause*> all(cs.begin(), cs.end());
      for (SATClause* c : got) {
        EXPECT_TRUE(all.count(c)) << f.name;
      }
    }
  }
}

// Keeps the order of clauses and of literals, so a comparison of the results is sensitive to both.
std::vector<std::vector<int>> asInts(const SATClauseStack& st)
{
  std::vector<std::vector<int>> res;
  for (size_t i = 0; i < st.size(); i++) {
    std::vector<int> c;
    for (unsigned k = 0; k < st[i]->length(); k++) {
      SATLiteral l = (*st[i])[k];
      c.push_back(l.isPositive() ? static_cast<int>(l.var()) : -static_cast<int>(l.var()));
    }
    res.push_back(c);
  }
  return res;
}

SATClauseStack stackOf(std::vector<std::vector<int>> cs)
{
  SATClauseStack st;
  for (const std::vector<int>& c : cs) {
    st.push(clause(c));
  }
  return st;
}

TEST(InterpolateViaAssumptions, SmallCases)
{
  struct Case {
    const char* what;
    std::vector<std::vector<int>> first, second;
    unsigned maxVar;
    std::vector<std::vector<int>> expected;
  };
  // The interpolant follows from the second set and contradicts the first. With x1 against ~x1 it
  // is therefore ~x1. {{}} is one empty clause, which is false: the second set needs no help to be
  // contradictory. {} is no clause at all, which is true: the first set is contradictory by
  // itself.
  std::vector<Case> cases = {
      {"one shared variable", {{1}}, {{-1}}, 1, {{-1}}},
      {"second unsatisfiable alone", {{1, 2}}, {{3}, {-3}}, 3, {{}}},
      {"first unsatisfiable alone", {{1}, {-1}}, {{2}}, 2, {}},
  };
  for (const Case& c : cases) {
    SATClauseStack result;
    MinisatInterfacing::interpolateViaAssumptions(c.maxVar, stackOf(c.first), stackOf(c.second), result);
    EXPECT_EQ(asInts(result), c.expected) << c.what;
  }
}

TEST(InterpolateViaAssumptions, IsAnInterpolantOnGeneratedProblems)
{
  // A over variables 1..12, B over 7..18: the shared ones are 7..12.
  int checked = 0;
  // Satisfiable pairs are skipped, so up to 40 seeds are tried to find 8 usable pairs; the check
  // at the end keeps the test from passing with fewer.
  for (unsigned seed = 1; seed <= 40 && checked < 8; seed++) {
    CnfFamilies::Cnf a = CnfFamilies::randomKCnf(3, 12, 40, seed);
    CnfFamilies::Cnf b = CnfFamilies::randomKCnf(3, 12, 40, seed + 1000);
    for (std::vector<int>& cl : b.clauses) {
      for (int& l : cl) {
        // Moves the variable by 6 and keeps the sign: 1 becomes 7 and -12 becomes -18.
        l += l > 0 ? 6 : -6;
      }
    }
    std::vector<SATClause*> both;
    SATClauseStack first, second;
    for (const std::vector<int>& cl : a.clauses) {
      first.push(clause(cl));
      both.push_back(first.top());
    }
    for (const std::vector<int>& cl : b.clauses) {
      second.push(clause(cl));
      both.push_back(second.top());
    }
    // An interpolant exists only if A and B contradict each other.
    if (cadicalSat(both)) {
      continue;
    }
    checked++;
    SATClauseStack result;
    MinisatInterfacing::interpolateViaAssumptions(18, first, second, result);
    std::vector<SATClause*> aAndI;
    for (size_t i = 0; i < first.size(); i++) {
      aAndI.push_back(first[i]);
    }
    for (size_t i = 0; i < result.size(); i++) {
      SATClause* c = result[i];
      aAndI.push_back(c);
      // B implies the clause: B with the clause's negation is unsatisfiable.
      std::vector<SATClause*> bs;
      std::vector<int> negation;
      for (size_t k = 0; k < second.size(); k++) {
        bs.push_back(second[k]);
      }
      for (unsigned k = 0; k < c->length(); k++) {
        SATLiteral l = (*c)[k];
        EXPECT_GE(l.var(), 7u) << "only shared variables";
        EXPECT_LE(l.var(), 12u) << "only shared variables";
        // A clause is negated by asserting the opposite of each literal: (7 | ~9) gives the units
        // -7 and 9. An empty clause gives no units, and then B alone has to be unsatisfiable.
        negation.push_back(l.isPositive() ? -static_cast<int>(l.var()) : static_cast<int>(l.var()));
      }
      EXPECT_FALSE(cadicalSat(bs, negation)) << "seed " << seed;
    }
    // If the result has no clauses, this demands that A is unsatisfiable by itself.
    EXPECT_FALSE(cadicalSat(aAndI)) << "seed " << seed << ": the interpolant contradicts A";
  }
  EXPECT_EQ(checked, 8) << "too few unsatisfiable pairs generated";
}

} // namespace
