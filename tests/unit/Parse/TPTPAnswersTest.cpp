// tests/unit/Parse/TPTPAnswersTest.cpp
//
// Problems whose answer rests on how the TPTP reader reads a unit: its role,
// a "$distinct" literal of a clause, and an atom standing as a whole $ite
// branch or $let body. Each is run
// through the built program, which reads it from its standard input, and its
// SZS status (or its error and exit value) is checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/Shell/RunTolmara.hpp"
#include "tests/unit/TextLines.hpp"

namespace {

struct Answer {
  int exitValue;
  std::string status;
  std::string firstLine;
};

/** The exit value, the SZS status and the first output line of a default run on @b problem. */
Answer answerOf(const std::string& problem, const char* timeLimit = "10")
{
  TestUtil::TolmaraRun r = TestUtil::runTolmara({"--szs_output", "on", "-t", timeLimit}, problem);
  std::vector<std::string> lines = TestUtil::linesOf(r.out);
  return {r.exitValue, TextLines::ownStatus(r.out).second, lines.empty() ? "" : lines[0]};
}

/** The arguments c1,...,cN, or with @b objects the distinct objects "o1",...,"oN". */
std::string memberList(int n, bool objects = false)
{
  std::string res;
  for (int i = 1; i <= n; i++) {
    std::string m = std::to_string(i);
    res += (i > 1 ? "," : "") + (objects ? "\"o" + m + "\"" : "c" + m);
  }
  return res;
}

} // namespace

TEST(TPTPAnswers, AssumptionIsAnAxiomInEveryForm)
{
  struct Case {
    const char* problem;
    const char* status;
  };
  const Case cases[] = {
    {"fof(h,assumption,p(a)). fof(a,axiom,~p(a)).", "Unsatisfiable"},
    {"fof(h,assumption,p(a)). fof(c,conjecture,p(a)).", "Theorem"},
    {"cnf(h,assumption,p(a)). cnf(a,axiom,~p(a)).", "Unsatisfiable"},
    {"cnf(h,assumption,p(a) | q). cnf(a,axiom,~p(X)). fof(c,conjecture,q).", "Theorem"},
    {"tff(h,assumption,p(a)). tff(a,axiom,~p(a)).", "Unsatisfiable"},
    {"tff(t,type,n: $int). tff(h,assumption,$less(n,0)). tff(c,conjecture,$less(n,1)).", "Theorem"},
  };
  for (const Case& c : cases) {
    Answer a = answerOf(c.problem);
    EXPECT_EQ(a.status, c.status) << c.problem;
    EXPECT_EQ(a.exitValue, 0) << c.problem;
  }
}

TEST(TPTPAnswers, DistinctLiteralOfAClauseAnswersAsItsFofForm)
{
  // Each clause beside the same clauses, and its universal closure as a fof
  // axiom in its place: one answer, that of the table.
  struct Case {
    const char* clause;
    const char* others;
    const char* status;
  };
  const Case cases[] = {
    {"$distinct(#)", "cnf(b,axiom,c1 = c2).", "Unsatisfiable"},
    {"$distinct(#) | p(X)", "cnf(b,axiom,~p(c1)). cnf(e,axiom,c1 = c2).", "Unsatisfiable"},
    {"$distinct(#) | p(X)", "cnf(b,axiom,c1 = c2).", "Satisfiable"},
    {"~$distinct(@)", "", "Unsatisfiable"},
    {"~$distinct(#)", "", "Satisfiable"},
    {"q | ~$distinct(@)", "cnf(b,axiom,~q).", "Unsatisfiable"},
    {"~$distinct(#) | q", "cnf(b,axiom,~q).", "Satisfiable"},
  };
  for (int n : {3, 5, 40}) {
    auto withMembers = [n](std::string text) {
      for (size_t at; (at = text.find_first_of("#@")) != std::string::npos;) {
        text.replace(at, 1, memberList(n, text[at] == '@'));
      }
      return text;
    };
    for (const Case& c : cases) {
      std::string clause = withMembers(c.clause);
      std::string others = std::string(" ") + c.others;
      std::string closure = clause.find('X') != std::string::npos ? "![X]: (" + clause + ")" : "(" + clause + ")";
      for (const std::string& problem : {"cnf(a,axiom," + clause + ")." + others,
                                         "fof(a,axiom," + closure + ")." + others}) {
        Answer a = answerOf(problem);
        EXPECT_EQ(a.status, c.status) << n << ": " << problem << "\n" << a.firstLine;
        EXPECT_EQ(a.exitValue, 0) << n << ": " << problem;
      }
    }
  }
  // A clause that is that "$distinct" alone is no group: its model is found,
  // where the fof axiom, a group of more than four members, leaves the search
  // without the disequalities that a model needs.
  for (int n : {3, 5, 40}) {
    Answer a = answerOf("cnf(a,axiom,$distinct(" + memberList(n) + ")). cnf(b,axiom,p(c1)).");
    EXPECT_EQ(a.status, "Satisfiable") << n;
  }
}

TEST(TPTPAnswers, RoleUnknownEndsTheRunWithAUserError)
{
  for (const char* form : {"fof", "cnf", "tff"}) {
    Answer a = answerOf(std::string("fof(a,axiom,~p(a)).\n") + form + "(h,unknown,p(a)).\n");
    EXPECT_EQ(a.exitValue, 4) << form;
    EXPECT_EQ(a.status, "") << form;
    EXPECT_EQ(a.firstLine, "User error: Unit h has role unknown, which does not say how to use it"
                           " (in the unit at line 2, column 1 of stdin)")
        << form;
  }
}

TEST(TPTPAnswers, AtomAsWholeBranchOrBodyMeansWhatItMeansOutside)
{
  // Each conjecture equates the constructs with the same atom outside them,
  // for an atom that holds and one that does not.
  const char* const conjecture = "($let(x := 1, #) <=> #) & ($ite(p, #, $true) <=> (p => #)) & "
                                 "($ite(p, $true, #) <=> (~p => #))";
  struct Case {
    const char* declarations;
    const char* atom;
  };
  const Case cases[] = {
    {"tff", "$less(1,2)"}, {"tff", "$less(2,1)"}, {"tff", "$lesseq(2,2)"}, {"tff", "$lesseq(3,2)"},
    {"tff", "$greater(2,1)"}, {"tff", "$greater(1,2)"}, {"tff", "$greatereq(2,2)"}, {"tff", "$greatereq(1,2)"},
    {"tff", "$is_int(3)"}, {"tff", "$is_int(3/2)"}, {"tff", "$is_rat(3)"}, {"tff", "$is_rat(1.5)"},
    {"tff", "$distinct(1,2)"}, {"tff", "$distinct(1,1)"}, {"tff", "$distinct(1,2,3,4,5)"}, {"tff", "$distinct(1,2,3,4,1)"},
    {"tff(t,type,o: $o).", "o"}, {"tff(t,type,q: $i > $o).", "q(a)"}, {"tff", "r(a)"},
    {"fof", "r(a)"}, {"fof", "r"}, {"fof", "$distinct(a,b)"},
  };
  auto replaced = [](std::string text, const std::string& by) {
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + by.size())) {
      text.replace(at, 1, by);
    }
    return text;
  };
  std::vector<std::string> problems = {
    "tff(c,conjecture, $let(x := 2, $less(x, 3))).",
    "tff(c,conjecture, $ite(p, $less(1,2), $true)).",
  };
  for (const Case& c : cases) {
    std::string d = c.declarations;
    std::string form = d == "fof" ? "fof" : "tff";
    problems.push_back((d == "tff" || d == "fof" ? "" : d) + form + "(c,conjecture," + replaced(conjecture, c.atom) + ").");
  }
  for (const std::string& problem : problems) {
    Answer a = answerOf(problem);
    EXPECT_EQ(a.status, "Theorem") << problem << "\n" << a.firstLine;
  }
}

TEST(TPTPAnswers, BranchesOfNewSymbolsFollowThePlaceOfTheConstruct)
{
  struct Case {
    const char* problem;
    const char* status;
  };
  const Case cases[] = {
    // A formula: r(a) is an atom, and the conjecture follows from p(a).
    {"tff(a,axiom,p(a)). tff(c,conjecture,$ite($true, r(a), $false) | p(a)).", "Theorem"},
    {"fof(c,conjecture,$ite(q, $ite(s, r(a), r(b)), $let(x := a, r(x))) <=> "
     "((q & s => r(a)) & (q & ~s => r(b)) & (~q => r(a)))).",
     "Theorem"},
    // A side of an equation: the branches are terms.
    {"fof(a,axiom,$ite(q, a, $let(x := b, f(x))) = c). fof(b,axiom,~q). fof(c,conjecture,f(b) = c).", "Theorem"},
    // Under p the five constants differ; nothing says p (the search is cut at a second).
    {"tff(a,axiom,$ite(p, $distinct(k1,k2,k3,k4,k5), $true)). tff(c,conjecture,k1 != k2).", ""},
  };
  for (const Case& c : cases) {
    Answer a = answerOf(c.problem, *c.status ? "10" : "1");
    if (*c.status) {
      EXPECT_EQ(a.status, c.status) << c.problem << "\n" << a.firstLine;
    } else {
      // No proof, and no refusal: the problem is read and the search ends without one.
      EXPECT_NE(a.status, "Theorem") << c.problem;
      EXPECT_NE(a.status, "") << c.problem << "\n" << a.firstLine;
    }
  }
}
