// tests/unit/Shell/GroundingModeTest.cpp
//
// The grounding mode through the built program: its exact DIMACS text with and
// without equality axioms, sorts that keep instances apart, sorts without
// constants, the refusal of problems with functions of arity above 0, the end
// at the time limit without DIMACS text, and its output solved by MiniSat and
// by the SAT-solver mode as the problem's status says, also for distinct
// groups of every size and the refusal of a group too large to write out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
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
  EXPECT_EQ(r.out, "p cnf 4  5\n4 0\n3 0\n2 0\n1 0\n-3 0\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exitValue, 1);
}

TEST(GroundingMode, EqualityAxiomsFollowThePolarityOfTheEqualities)
{
  expectOutputs({
    // No equality: the instances of the problem's clauses only.
    {"none", "cnf(a,axiom,p(X) | q).\ncnf(b,axiom,~p(a)).\ncnf(c,axiom,~q).\n",
     {"p cnf 2  3", "1 2 0", "-2 0", "-1 0"}},
    // Only negative equalities: X0 = X0 per sort with constants ($bool: $$false, $$true; $i: a, b).
    {"negative", "cnf(a,axiom,p(a)).\ncnf(b,axiom,a!=b | q).\ncnf(c,axiom,~q).\n",
     {"p cnf 6  6", "2 0", "1 0", "4 0", "3 0", "5 -6 0", "-5 0"}},
    // A positive equality: the congruence clause of p, then per sort from the last
    // the three-literal clause and X0 = X0, then the problem's clauses.
    {"positive", "cnf(a,axiom,a = b | q).\ncnf(b,axiom,p(a)).\ncnf(c,axiom,~p(b)).\ncnf(d,axiom,~q).\n",
     {"p cnf 9  28",
      "-5 -4 4 0", "-3 -4 2 0", "-3 -2 4 0", "-1 -2 2 0",
      "-8 -8 8 0", "-8 -7 7 0", "-7 -8 7 0", "-7 -7 6 0", "-7 -7 8 0", "-7 -6 7 0", "-6 -7 7 0", "-6 -6 6 0",
      "8 0", "6 0",
      "-5 -5 5 0", "-5 -3 3 0", "-3 -5 3 0", "-3 -3 1 0", "-3 -3 5 0", "-3 -1 3 0", "-1 -3 3 0", "-1 -1 1 0",
      "5 0", "1 0",
      "9 3 0", "4 0", "-2 0", "-9 0"}},
  });
}

TEST(GroundingMode, NoInstanceMixesSortsAndEmptySortsGetAConstant)
{
  expectOutputs({
    // r(X,Y) over s1 x s2: two instances, not the 7 x 7 over every constant of the signature.
    {"two_sorts", TWO_SORTS, {"p cnf 2  3", "2 0", "1 0", "-2 0"}},
    // No constant at all: one fresh constant makes p(X) and ~p(Y) clash.
    {"no_constant", "cnf(a,axiom,p(X)).\ncnf(b,axiom,~p(Y)).\n", {"p cnf 1  2", "1 0", "-1 0"}},
  });
}

/** MiniSat's answer on the DIMACS file @b path, by its exit value (10 satisfiable, 20 unsatisfiable). */
std::string minisatAnswer(const std::string& path)
{
  int status = std::system(("minisat -verb=0 '" + path + "' >/dev/null 2>&1").c_str());
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return code == 10 ? "SATISFIABLE" : code == 20 ? "UNSATISFIABLE" : "minisat exit value " + std::to_string(code);
}

/** Whether @b line is one DIMACS clause: numbers ending with the 0 that closes it. */
bool isClauseLine(const std::string& line)
{
  return !line.empty() && line.find_first_not_of("-0123456789 ") == std::string::npos &&
         (line == "0" || (line.size() >= 2 && line.compare(line.size() - 2, 2, " 0") == 0));
}

/**
 * The DIMACS text @b dimacs of problem @b name: its header counts exactly the
 * lines after it, each of them is a clause, and MiniSat and the SAT-solver
 * mode (through a pipe and from the file) answer @b answer.
 */
void expectSolvedAs(const std::string& name, const std::string& dimacs, const std::string& answer)
{
  std::vector<std::string> lines = linesOf(dimacs);
  ASSERT_GE(lines.size(), 1u) << name << "\n" << dimacs;
  std::istringstream header(lines[0]);
  std::string p, cnf;
  size_t vars = 0, clauses = 0;
  header >> p >> cnf >> vars >> clauses;
  EXPECT_EQ(p + " " + cnf, "p cnf") << name;
  EXPECT_EQ(clauses, lines.size() - 1) << name << "\n" << dimacs;
  for (size_t i = 1; i < lines.size(); i++) {
    EXPECT_TRUE(isClauseLine(lines[i])) << name << ": line " << i + 1 << " is " << lines[i];
  }
  std::string cnfFile = writeFile(name + ".cnf", dimacs);
  EXPECT_EQ(minisatAnswer(cnfFile), answer) << name << "\n" << dimacs;
  for (const TolmaraRun& s : {runTolmara({"--mode", "sat_solver"}, dimacs), runTolmara({"--mode", "sat_solver", cnfFile})}) {
    ASSERT_FALSE(s.out.empty()) << name;
    EXPECT_EQ(linesOf(s.out)[0], answer) << name << "\n" << dimacs << s.out;
    EXPECT_EQ(s.exitValue, 0) << name;
  }
}

TEST(GroundingMode, TheTextEndsWithItsLastClauseAndSatSolversReadIt)
{
  struct Case {
    const char* name;
    /** The problem's text; empty for tests/problems/Problems/NAME.p. */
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
    // The existential of the conjecture becomes a Skolem constant, which grounding takes.
    {"rt_fof", "fof(a,axiom,![X]:(p(X) => q(X))).\nfof(b,axiom,p(c)).\nfof(g,conjecture,?[Y]:q(Y)).\n",
     "UNSATISFIABLE"},
    {"rt_skolem_constant", "fof(a,axiom,?[X]:p(X)).\nfof(b,axiom,~p(c)).\n", "SATISFIABLE"},
    // EPR problems of the TPTP library, as their status says.
    {"SYN052-1", "", "UNSATISFIABLE"},
    {"SYN009-1", "", "UNSATISFIABLE"},
    {"SYN317-1", "", "SATISFIABLE"},
    {"PUZ001-3", "", "SATISFIABLE"},
  };
  for (const Case& c : cases) {
    std::string input = *c.problem ? writeFile(std::string(c.name) + ".p", c.problem)
                                   : std::string(TOLMARA_SOURCE_DIR) + "/tests/problems/Problems/" + c.name + ".p";
    expectSolvedAs(c.name, runTolmara({"--mode", "grounding", input}).out, c.answer);
  }
}

/** The members of a group of @b n of kind @b kind: distinct objects, fof numerals or constants. */
std::vector<std::string> groupMembers(const std::string& kind, int n)
{
  std::vector<std::string> res;
  for (int i = 1; i <= n; i++) {
    res.push_back(kind == "objects" ? "\"o" + std::to_string(i) + "\"" : kind == "numerals" ? std::to_string(i)
                                                                                        : "k" + std::to_string(i));
  }
  return res;
}

/**
 * @b members that must differ (a "$distinct" axiom for kind "distinct", else
 * an atom of each) in a domain of the first @b bound of them.
 */
std::string boundedGroup(const std::string& kind, const std::vector<std::string>& members, int bound)
{
  std::string list, atoms, domain;
  for (size_t i = 0; i < members.size(); i++) {
    list += (i ? "," : "") + members[i];
    atoms += (i ? " & " : "") + ("p(" + members[i] + ")");
  }
  for (int i = 0; i < bound; i++) {
    domain += (i ? " | " : "") + ("X = " + members[i]);
  }
  return (kind == "distinct" ? "fof(g,axiom,$distinct(" + list + ")).\n" : "fof(g,axiom," + atoms + ").\n") +
         "fof(d,axiom,![X]: (" + domain + ")).\n";
}

// Every group is written out as its disequalities, whatever its size: with
// the larger ones left out, a domain too small for the group grounded to a
// satisfiable CNF.
TEST(GroundingMode, DistinctGroupsOfEverySizeAreGroundedWhole)
{
  for (const char* kind : {"objects", "numerals", "distinct"}) {
    for (int n : {2, 4, 5, 40}) {
      std::vector<std::string> members = groupMembers(kind, n);
      for (int bound : {n - 1, n}) {
        std::string name = std::string("group_") + kind + "_" + std::to_string(n) + "_in_" + std::to_string(bound);
        TolmaraRun g = runTolmara({"--mode", "grounding", writeFile(name + ".p", boundedGroup(kind, members, bound))});
        EXPECT_EQ(g.exitValue, 1) << name << "\n" << g.err;
        expectSolvedAs(name, g.out, bound < n ? "UNSATISFIABLE" : "SATISFIABLE");
      }
    }
  }
}

TEST(GroundingMode, AGroupWithMoreDisequalitiesThanTheBoundIsRefused)
{
  struct Case {
    const char* kind;
    int members;
  };
  // 447 members have 99681 disequalities, 448 have 100128.
  for (const Case& c : std::initializer_list<Case>{{"objects", 448}, {"numerals", 500}, {"distinct", 10000}}) {
    std::string name = std::string("refused_") + c.kind + "_" + std::to_string(c.members);
    TolmaraRun r = runTolmara({"--mode", "grounding", writeFile(name + ".p", boundedGroup(c.kind, groupMembers(c.kind, c.members), 2))});
    size_t n = static_cast<size_t>(c.members);
    EXPECT_EQ(r.exitValue, 4) << name;
    EXPECT_EQ(r.out + r.err, "User error: grounding writes each distinct group out as its pairwise disequalities, "
                             "at most 100000, but a group of " + std::to_string(n) + " constants has " +
                                 std::to_string(n * (n - 1) / 2) + "\n")
        << name;
  }
  // At the bound: grounded, and without positive equalities soon.
  std::vector<std::string> members = groupMembers("objects", 447);
  std::string list;
  for (const std::string& m : members) {
    list += (list.empty() ? "" : " & ") + ("p(" + m + ")");
  }
  TolmaraRun g = runTolmara({"--mode", "grounding", writeFile("at_bound.p", "fof(g,axiom," + list + " & ~q(\"o1\")).\n")});
  EXPECT_EQ(g.exitValue, 1) << g.err;
  expectSolvedAs("at_bound", g.out, "SATISFIABLE");
}

// Instances over the constants alone say nothing about the terms such a
// function builds (they made an unsatisfiable problem a satisfiable CNF).
TEST(GroundingMode, ProblemsWithFunctionsOfArityAboveZeroAreRefused)
{
  struct Case {
    const char* name;
    const char* problem;
    const char* symbol;
  };
  std::vector<Case> cases = {
    {"user_function", "cnf(a,axiom,p(f(a))).\ncnf(b,axiom,~p(X)).\n", "f of arity 1"},
    {"skolem_function", "fof(a,axiom,![X]:?[Y]:r(X,Y)).\nfof(b,axiom,~r(c,c)).\n", "sK0 of arity 1"},
    // Unsatisfiable: f maps the two elements of s onto the three distinct ones of t.
    {"many_sorted",
     "tff(s,type, s:$tType). tff(t,type, t:$tType).\n"
     "tff(a,type, a:s). tff(b,type, b:s). tff(f,type, f:s>t).\n"
     "tff(c1,type, c1:t). tff(c2,type, c2:t). tff(c3,type, c3:t).\n"
     "tff(ax1,axiom, ![X:s]: (X=a | X=b)).\n"
     "tff(ax2,axiom, ![Y:t]: ?[X:s]: f(X)=Y).\n"
     "tff(ax3,axiom, c1!=c2 & c2!=c3 & c1!=c3).\n",
     "f of arity 1"},
    {"interpreted", "tff(p_t,type,p:$int>$o).\ntff(a,axiom,![X:$int]: p($sum(X,1))).\ntff(b,axiom,~p(2)).\n",
     "$sum of arity 2"},
  };
  for (const Case& c : cases) {
    TolmaraRun r = runTolmara({"--mode", "grounding", writeFile(std::string(c.name) + ".p", c.problem)});
    EXPECT_EQ(r.exitValue, 4) << c.name;
    EXPECT_EQ(r.out + r.err,
              std::string("User error: grounding needs a problem without function symbols of arity above 0 "
                          "(Skolem functions included), but its clauses use ") +
                  c.symbol + "\n")
        << c.name;
  }
}

// $int, $rat and $real have more elements than a problem's constants, and a
// numeral beyond the numeral types has no value: each of these unsatisfiable
// problems grounded to a satisfiable CNF.
TEST(GroundingMode, ProblemsWithArithmeticAreRefused)
{
  struct Case {
    const char* name;
    const char* problem;
    const char* sort;
  };
  std::vector<Case> cases = {
    {"int_variable", "tff(a,axiom,![X:$int]: X = 1).\n", "$int"},
    {"int_predicate", "tff(p_t,type,p:$int>$o).\ntff(a,axiom,![X:$int]: p(X)).\ntff(b,axiom,~p(3)).\n", "$int"},
    {"big_numerals", "tff(a,axiom,2147483648 = 2147483649).\n", "$int"},
    {"big_numeral_pure", "tff(p_t,type,p:$int>$o).\ntff(a,axiom,p(2147483648)).\n", "$int"},
    {"rat_big_numerals", "tff(a,axiom,4294967296/3 = 4294967297/3).\n", "$rat"},
    {"real_variable", "tff(a,axiom,![X:$real]: X = 1.5).\n", "$real"},
  };
  for (const Case& c : cases) {
    TolmaraRun r = runTolmara({"--mode", "grounding", writeFile(std::string(c.name) + ".p", c.problem)});
    EXPECT_EQ(r.exitValue, 4) << c.name;
    EXPECT_EQ(r.out + r.err,
              std::string("User error: grounding needs a problem without arithmetic, whose constants are all the "
                          "elements there are, but it uses ") +
                  c.sort + "\n")
        << c.name;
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
  EXPECT_EQ(r.out.compare(0, 20, "Time limit exceeded\n"), 0) << r.out;
  EXPECT_NE(r.out.find("\nTermination phase: Grounding\n"), std::string::npos) << r.out;
}

} // namespace
