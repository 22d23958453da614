// The analysis driver: linking of a program tree, the variable maps, the
// loops found, and a whole analysis of a counting loop ending in symbol
// elimination, whose invariants are printed as TPTP claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"
#include "Shell/Options.hpp"

#include "Program/Analyze.hpp"

#include "tests/unit/Program/ProgramBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace ProgramBuilders;
using Lib::env;

namespace {

bool flag(Statement* s, Variable* x, bool& value) { return s->variables()->find(x, value); }

TEST(AnalyzeTest, LinksStatementsAndRecordsVariables)
{
  Variable* i = intVar("i");
  Variable* n = intVar("n");
  Statement* init = assign(i, c(0));
  Statement* inc = step(i, 1);
  Block* body = block({inc});
  WhileDo* w = loop(less(v(i), v(n)), body);
  Block* root = block({init, w});
  Analyze a(root);
  a.analyzeSubstatements(root);
  EXPECT_EQ(1, a.loops().size());
  bool value;
  ASSERT_TRUE(flag(w, i, value));
  EXPECT_TRUE(value);
  ASSERT_TRUE(flag(w, n, value));
  EXPECT_FALSE(value);
  EXPECT_EQ(inc, body->nextStatement());
  EXPECT_EQ(body, inc->parent());
  EXPECT_EQ(w, inc->nextStatement());
  EXPECT_EQ(w, inc->loop());
  EXPECT_EQ(w, init->nextStatement());
}

TEST(AnalyzeTest, ClimbStopsAtAStatementThatHoldsTheVariable)
{
  Variable* x = intVar("x");
  Variable* y = intVar("y");
  Variable* arr = arrayVar("a");
  Variable* j = intVar("j");
  WhileDo* w = loop(less(v(x), c(3)), block({assign(x, c(1)), assign(y, v(x)), assign(at(arr, v(j)), c(0))}));
  Block* root = block({w});
  Analyze(root).analyzeSubstatements(root);
  bool value;
  ASSERT_TRUE(flag(w, x, value));
  EXPECT_TRUE(value);
  ASSERT_TRUE(flag(w, y, value));
  EXPECT_TRUE(value);
  ASSERT_TRUE(flag(w, arr, value));
  EXPECT_TRUE(value);
  ASSERT_TRUE(flag(w, j, value));
  EXPECT_FALSE(value);
  ASSERT_TRUE(flag(root, y, value));
  EXPECT_TRUE(value);
  // x was recorded as read by the loop condition before the assignment was visited.
  ASSERT_TRUE(flag(root, x, value));
  EXPECT_FALSE(value);
}

TEST(AnalyzeTest, HelpersForConditionalsAndBlocks)
{
  Variable* x = intVar("x");
  Statement* s1 = assign(x, c(1));
  Statement* s2 = assign(x, c(2));
  Statement* s3 = assign(x, c(3));
  Analyze a(s1);
  Block* joined = a.concatenateStatements(block({s3}), Lib::List<Statement*>::push(s1, Lib::List<Statement*>::push(s2, nullptr)));
  ASSERT_EQ(3u, joined->length());
  EXPECT_EQ(s1, joined->getStatement(0));
  EXPECT_EQ(s2, joined->getStatement(1));
  EXPECT_EQ(s3, joined->getStatement(2));
  Statement* nested = block({loop(less(v(x), c(1)), block({ite(less(v(x), c(0)), block({}), block({}))}))});
  EXPECT_TRUE(a.checkForIf(nested));
  EXPECT_FALSE(a.checkForIf(block({s1})));
}

TEST(AnalyzeTest, ProgramWithoutLoopsAnalysesNothing)
{
  Variable* x = intVar("x");
  testing::internal::CaptureStdout();
  Analyze a(block({assign(x, c(1))}));
  EXPECT_EQ(nullptr, a.getUnits());
  EXPECT_EQ("Loops found: 0\n", testing::internal::GetCapturedStdout());
}

/** Collects the environment's output (where the invariants go) and the standard output. */
struct Captured {
  Captured()
  {
    env.setPriorityOutput(&envText);
    testing::internal::CaptureStdout();
  }
  void stop()
  {
    stdoutText = testing::internal::GetCapturedStdout();
    env.setPriorityOutput(nullptr);
  }
  std::ostringstream envText;
  std::string stdoutText;
};

size_t indexOf(const std::vector<std::string>& ls, const std::string& line)
{
  return std::find(ls.begin(), ls.end(), line) - ls.begin();
}

// Equalities print in the order of their sides' symbol numbers: the expected
// units are those of a process where the analysis makes the loop's symbols.
TEST(AnalyzeTest, CountingLoopRunsSymbolElimination)
{
  RUN_IN_A_FRESH_PROCESS();
  Variable* i = intVar("i");
  Variable* n = intVar("n");
  Block* root = block({assign(i, c(0)), loop(less(v(i), v(n)), block({step(i, 1)}))});
  int timeLimit = env.options->timeLimit();
  env.options->setTimeLimit(0);
  // The proof attempt ends by its own time checks: the timer would end the whole test process.
  Lib::Timer::s_timeLimitEnforcement = false;
  Captured out;
  Analyze(root).analyze();
  out.stop();
  std::vector<std::string> ls = lines(out.stdoutText);
  const std::string D = "---------------------";
  const std::vector<std::string> head = {"Loops found: 1", "Analyzing loop...", D, "while (i < n)", "  {",
                                         "    i = i + 1;", "  }", D, "Analyzing variables...", D};
  ASSERT_GE(ls.size(), head.size());
  EXPECT_EQ(head, std::vector<std::string>(ls.begin(), ls.begin() + head.size()));
  // The variable lines follow the map order, which follows pointer hashes.
  std::vector<std::string> vars(ls.begin() + head.size(), ls.begin() + head.size() + 2);
  std::sort(vars.begin(), vars.end());
  EXPECT_EQ((std::vector<std::string>{"Variable: i: (updated)", "Variable: n: constant"}), vars);
  const std::vector<std::string> ordered = {"Counter: i", "Paths wrt the loop condition: i < n", "Path:",
                                            "  i = i + 1;", "Counter i: 1 min, 1 max, 1 gcd",
                                            "Collected first-order loop properties...",
                                            "Generationg the SEI problem ... "};
  size_t last = 0;
  for (const std::string& l : ordered) {
    size_t at = indexOf(ls, l);
    ASSERT_LT(at, ls.size()) << l << "\n" << out.stdoutText;
    EXPECT_GT(at, last) << l;
    last = at;
  }
  EXPECT_EQ(ls.size(), indexOf(ls, "Density axiom for i"));
  // The properties, newest first: the iteration definition, the loop condition, the value relations,
  // the next state and the counter axiom.
  size_t first = indexOf(ls, "Collected first-order loop properties...") + 2;
  const std::vector<std::string> units = {
    "iter(X0) <=> ($lesseq(0,X0) & $less(X0,'$counter')) [program analysis]",
    "iter(X0) => $let(", "i(0) = i0 [program analysis]", "i = i('$counter') [program analysis]",
    "$let(", "i(X0) = $sum(i0,X0) "};
  ASSERT_LT(first + units.size(), ls.size());
  for (size_t k = 0; k < units.size(); k++) {
    const std::string& l = ls[first + k];
    EXPECT_EQ(0u, l.find(units[k], l.find(". ") + 2) - (l.find(". ") + 2)) << l;
  }
  EXPECT_EQ("", ls[first + units.size()]);
  std::string inv = out.envText.str();
  EXPECT_NE(std::string::npos, inv.find("%Left symbol elimination")) << inv;
  EXPECT_NE(std::string::npos, inv.find("tff(inv")) << inv;
  EXPECT_NE(std::string::npos, inv.find(", claim, ")) << inv;
  EXPECT_EQ(10, env.options->timeLimit());
  env.options->setTimeLimit(timeLimit);
}

} // namespace
