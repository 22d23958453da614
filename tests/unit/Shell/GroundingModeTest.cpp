// tests/unit/Shell/GroundingModeTest.cpp
//
// The grounding mode through the built program: its exact DIMACS text with and
// without equality axioms, sorts that keep instances apart, sorts without
// constants, the end at the time limit without DIMACS text, and the round
// trip of its output through the SAT-solver mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunTolmara.hpp"

using TestUtil::linesOf;
using TestUtil::runTolmara;
using TestUtil::TolmaraRun;

namespace {

std::string tempDir()
{
  static std::string dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/tolmara_grounding_XXXXXX";
    dir = mkdtemp(tmpl) ? tmpl : "/tmp";
  }
  return dir;
}

std::string writeFile(const std::string& name, const std::string& text)
{
  std::string path = tempDir() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

std::string join(const std::vector<std::string>& lines)
{
  std::string res;
  for (const std::string& l : lines) {
    res += l + "\n";
  }
  return res;
}

const char* const PAIRS = "cnf(a,axiom,p(X,Y)).\ncnf(b,axiom,~p(a,b)).\n";

const char* const TWO_SORTS = "tff(s1_type,type,s1: $tType).\n"
                              "tff(s2_type,type,s2: $tType).\n"
                              "tff(a1_type,type,a1: s1).\n"
                              "tff(a2_type,type,a2: s1).\n"
                              "tff(b1_type,type,b1: s2).\n"
                              "tff(r_type,type,r: (s1 * s2) > $o).\n"
                              "tff(all_r,axiom,![X:s1,Y:s2]: r(X,Y)).\n"
                              "tff(not_r,axiom,~r(a1,b1)).\n";

struct OutputCase {
  const char* name;
  const char* problem;
  std::vector<std::string> out;
};

/** Each problem grounds to exactly its lines, and the mode ends with exit value 1. */
void expectOutputs(const std::vector<OutputCase>& cases)
{
  for (const OutputCase& c : cases) {
    TolmaraRun r = runTolmara({"--mode", "grounding", writeFile(std::string(c.name) + ".p", c.problem)});
    EXPECT_EQ(r.out, join(c.out)) << c.name;
    EXPECT_EQ(r.exitValue, 1) << c.name;
  }
}

TEST(GroundingMode, PrintsTheInstancesAsDimacsAndNothingElse)
{
  TolmaraRun r = runTolmara({"--mode", "grounding", writeFile("pairs.p", PAIRS)});
  // p(b,b), p(b,a), p(a,b), p(a,a) are named 1 to 4 as built and written in reverse;
  // ~p(a,b) reuses the variable of p(a,b). The mode proves nothing: exit value 1.
  EXPECT_EQ(r.out, "p cnf 4  5\n4 0\n3 0\n2 0\n1 0\n-3 0\n%\n0\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exitValue, 1);
}

TEST(GroundingMode, EqualityAxiomsFollowThePolarityOfTheEqualities)
{
  expectOutputs({
    // No equality: the instances of the problem's clauses only.
    {"none", "cnf(a,axiom,p(X) | q).\ncnf(b,axiom,~p(a)).\ncnf(c,axiom,~q).\n",
     {"p cnf 2  3", "1 2 0", "-2 0", "-1 0", "%", "0"}},
    // Only negative equalities: X0 = X0 per sort with constants ($bool: $$false, $$true; $i: a, b).
    {"negative", "cnf(a,axiom,p(a)).\ncnf(b,axiom,a!=b | q).\ncnf(c,axiom,~q).\n",
     {"p cnf 6  6", "2 0", "1 0", "4 0", "3 0", "5 -6 0", "-5 0", "%", "0"}},
    // A positive equality: the congruence clause of p, then per sort from the last
    // the three-literal clause and X0 = X0, then the problem's clauses.
    {"positive", "cnf(a,axiom,a = b | q).\ncnf(b,axiom,p(a)).\ncnf(c,axiom,~p(b)).\ncnf(d,axiom,~q).\n",
     {"p cnf 9  28",
      "-5 -4 4 0", "-3 -4 2 0", "-3 -2 4 0", "-1 -2 2 0",
      "-8 -8 8 0", "-8 -7 7 0", "-7 -8 7 0", "-7 -7 6 0", "-7 -7 8 0", "-7 -6 7 0", "-6 -7 7 0", "-6 -6 6 0",
      "8 0", "6 0",
      "-5 -5 5 0", "-5 -3 3 0", "-3 -5 3 0", "-3 -3 1 0", "-3 -3 5 0", "-3 -1 3 0", "-1 -3 3 0", "-1 -1 1 0",
      "5 0", "1 0",
      "9 3 0", "4 0", "-2 0", "-9 0", "%", "0"}},
  });
}

TEST(GroundingMode, NoInstanceMixesSortsAndEmptySortsGetAConstant)
{
  expectOutputs({
    // r(X,Y) over s1 x s2: two instances, not the 7 x 7 over every constant of the signature.
    {"two_sorts", TWO_SORTS, {"p cnf 2  3", "2 0", "1 0", "-2 0", "%", "0"}},
    // No constant at all: one fresh constant makes p(X) and ~p(Y) clash.
    {"no_constant", "cnf(a,axiom,p(X)).\ncnf(b,axiom,~p(Y)).\n", {"p cnf 1  2", "1 0", "-1 0", "%", "0"}},
  });
}

TEST(GroundingMode, RoundTripThroughTheSatSolverMode)
{
  struct Case {
    const char* name;
    const char* problem;
    const char* answer;
  };
  std::vector<Case> cases = {
    {"rt_pairs", PAIRS, "UNSATISFIABLE"},
    {"rt_pairs_sat", "cnf(a,axiom,p(X,a) | p(a,X)).\ncnf(b,axiom,~p(a,b)).\n", "SATISFIABLE"},
    {"rt_no_constant", "cnf(a,axiom,p(X)).\ncnf(b,axiom,~p(Y)).\n", "UNSATISFIABLE"},
    {"rt_two_sorts", TWO_SORTS, "UNSATISFIABLE"},
    // Needs the congruence and symmetry-transitivity axioms: a = b, p(a), ~p(b).
    {"rt_equality", "cnf(a,axiom,b = a | q).\ncnf(b,axiom,p(a)).\ncnf(c,axiom,~p(b)).\ncnf(d,axiom,~q).\n",
     "UNSATISFIABLE"},
    {"rt_equality_sat", "cnf(a,axiom,a = b | q).\ncnf(b,axiom,p(a)).\ncnf(c,axiom,~p(b)).\n", "SATISFIABLE"},
    {"rt_fof", "fof(a,axiom,![X]:(p(X) => q(X))).\nfof(b,axiom,p(c)).\nfof(g,conjecture,?[Y]:q(Y)).\n",
     "UNSATISFIABLE"},
  };
  for (const Case& c : cases) {
    TolmaraRun g = runTolmara({"--mode", "grounding", writeFile(std::string(c.name) + ".p", c.problem)});
    std::vector<std::string> lines = linesOf(g.out);
    ASSERT_GE(lines.size(), 3u) << c.name << "\n" << g.out;
    ASSERT_EQ(lines[lines.size() - 2], "%") << c.name;
    ASSERT_EQ(lines[lines.size() - 1], "0") << c.name;
    // The output as it is, through a pipe, and without its trailer "%" and "0".
    TolmaraRun whole = runTolmara({"--mode", "sat_solver"}, g.out);
    ASSERT_FALSE(whole.out.empty()) << c.name;
    EXPECT_EQ(linesOf(whole.out)[0], c.answer) << c.name << "\n" << g.out << whole.out;
    EXPECT_EQ(whole.exitValue, 0) << c.name;
    lines.resize(lines.size() - 2);
    std::string cnf = writeFile(std::string(c.name) + ".cnf", join(lines));
    TolmaraRun s = runTolmara({"--mode", "sat_solver", cnf});
    ASSERT_FALSE(s.out.empty()) << c.name;
    EXPECT_EQ(linesOf(s.out)[0], c.answer) << c.name << "\n" << g.out << s.out;
    EXPECT_EQ(s.exitValue, 0) << c.name;
  }
}

TEST(GroundingMode, TooLargeGroundingEndsAtTheTimeLimitWithoutDimacsText)
{
  // 30^6 instances of the first clause: far more than a tenth of a second allows.
  std::ostringstream problem;
  problem << "cnf(a,axiom,p(X1,X2,X3,X4,X5,X6) | q(X1)).\n";
  for (int i = 0; i < 30; i++) {
    problem << "cnf(c" << i << ",axiom,~p(c" << i << ",c0,c0,c0,c0,c0)).\n";
  }
  problem << "cnf(z,axiom,~q(c0)).\n";
  TolmaraRun r = runTolmara({"--mode", "grounding", "-t", "1", writeFile("large.p", problem.str())});
  EXPECT_EQ(r.exitValue, 1);
  EXPECT_EQ(r.out.find("p cnf"), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.find("Time limit reached!") != std::string::npos ||
              r.out.find("Time limit exceeded") != std::string::npos)
      << r.out;
}

} // namespace
