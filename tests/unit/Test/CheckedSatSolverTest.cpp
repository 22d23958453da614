// tests/unit/Test/CheckedSatSolverTest.cpp
//
// The checking solver decorator over an inner solver whose assignment the test
// dictates: which clauses the check tests, what counts as a true literal, the
// error it raises, and that it checks once per change.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Lib/Exception.hpp"

#include "Test/CheckedSatSolver.hpp"

#include "tests/unit/SAT/SatClauses.hpp"

namespace {

using SAT::SATClause;
using SAT::SATSolver;
using SatClauses::clause;
using Test::CheckedSatSolver;

/** Reports satisfiable and whatever assignment the test sets; counts the reads. */
class DictatedSolver : public SATSolver {
public:
  // Clauses are dropped and solve() reports SATISFIABLE regardless, so the assignment can
  // contradict the added clauses, which is the situation the check has to detect.
  void addClause(SATClause*) override {}
  Status solve(unsigned) override { return SATISFIABLE; }
  // Every call counts, including the reads the check makes itself. A variable missing from the map
  // reads as DONT_CARE.
  VarAssignment getAssignment(unsigned var) override
  {
    reads++;
    auto it = values.find(var);
    return it == values.end() ? DONT_CARE : it->second;
  }
  bool isZeroImplied(unsigned) override { return false; }
  void collectZeroImplied(SAT::SATLiteralStack&) override {}
  SATClause* getZeroImpliedCertificate(unsigned) override { return nullptr; }
  unsigned newVar() override { return 0; }
  void suggestPolarity(unsigned, unsigned) override {}
  SATClause* getRefutation() override { return nullptr; }
  void recordSource(unsigned, Kernel::Literal*) override {}

  std::map<unsigned, VarAssignment> values;
  int reads = 0;
};

// The decorator under test with a pointer to its inner solver, kept so that tests can set values
// and see the read count. The member order matters: s is initialised from inner, so inner must be
// declared first.
struct Checked {
  Checked() : inner(new DictatedSolver()), s(inner) {}
  DictatedSolver* inner;
  CheckedSatSolver s;
};

// Reading a variable is what sets off a pending check. The value read is discarded; only the
// message of a thrown exception counts.
std::string checkMessage(CheckedSatSolver& s)
{
  try {
    s.getAssignment(1);
  } catch (Lib::InvalidOperationException& e) {
    return std::string(e.msg().c_str());
  }
  return "";
}

TEST(CheckedSatSolver, WhichClausesPassTheCheck)
{
  const std::string error = "reported satisfiable assignment which does not satisfy all clauses";
  struct Case {
    const char* what;
    std::vector<int> clause;
    bool ignoredInPartialModel;
    std::string expected;
  };
  // The inner assignment: 1 true, 2 false, 3 DONT_CARE, 4 NOT_KNOWN.
  std::vector<Case> cases = {
      {"a true positive literal", {3, 1}, false, ""},
      {"a true negative literal", {-2}, false, ""},
      {"false literals only", {-1, 2}, false, error},
      {"DONT_CARE makes nothing true", {3, -3}, false, error},
      {"NOT_KNOWN makes nothing true", {4, -4}, false, error},
      {"the empty clause", {}, false, error},
      {"a false clause added as ignorable", {-1}, true, ""},
  };
  for (const Case& c : cases) {
    Checked k;
    // Variable 3 is left out on purpose and falls back to DONT_CARE.
    k.inner->values = {{1, SATSolver::TRUE}, {2, SATSolver::FALSE}, {4, SATSolver::NOT_KNOWN}};
    // This clause is true in each case, so an error can only come from the clause of the case.
    k.s.addClause(clause({1}));
    if (c.ignoredInPartialModel) {
      k.s.addClauseIgnoredInPartialModel(clause(c.clause));
    } else {
      k.s.addClause(clause(c.clause));
    }
    k.s.solve(SATSolver::UNLIMITED);
    EXPECT_EQ(checkMessage(k.s), c.expected) << c.what;
    // A failed check stays failed: the next read checks again.
    EXPECT_EQ(checkMessage(k.s), c.expected) << c.what;
  }
}

TEST(CheckedSatSolver, ChecksOncePerChange)
{
  Checked k;
  k.inner->values = {{1, SATSolver::TRUE}, {2, SATSolver::TRUE}};
  k.s.addClause(clause({1}));
  k.s.addClause(clause({2}));
  k.s.solve(SATSolver::UNLIMITED);
  EXPECT_EQ(k.s.getAssignment(1), SATSolver::TRUE);
  // Each unit clause costs one read and the requested value one more: 2 + 1 = 3.
  int afterFirst = k.inner->reads;
  EXPECT_EQ(afterFirst, 3) << "two clauses checked, then the value read";
  EXPECT_EQ(k.s.getAssignment(2), SATSolver::TRUE);
  EXPECT_EQ(k.inner->reads, afterFirst + 1) << "no change, no check";
  k.s.solve(SATSolver::UNLIMITED);
  k.s.getAssignment(2);
  // Solving again makes the check due again: 1 read from before plus 2 + 1 new ones gives 4.
  EXPECT_EQ(k.inner->reads, afterFirst + 4);
  k.s.randomizeForNextAssignment(2);
  k.s.getAssignment(2);
  // Randomizing also counts as a change, so three more reads follow: 4 + 3 = 7.
  EXPECT_EQ(k.inner->reads, afterFirst + 7);

  k.s.ensureVarCount(4);
  // The inner newVar() returns 0, so the 5 must come from the decorator's own count, one past the
  // four variables ensured.
  EXPECT_EQ(k.s.newVar(), 5u);
}

} // namespace
