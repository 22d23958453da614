// The loop analyser: variable classification, paths (a bare else part walked
// once, the refused constructs), counter axioms for equal, different and
// negative increments with their density axioms and branch conditions,
// expression and let-in translations, array update properties, additional
// invariants read from a file, and a nested conditional through symbol
// elimination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"
#include "Lib/Exception.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include <iostream>

#include "Program/Analyze.hpp"
#include "Program/LoopAnalyzer.hpp"

#include "tests/unit/Program/ProgramBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace ProgramBuilders;
using Lib::env;

namespace {

/** The text with the fresh names of let-bound symbols (lp<n>_x) turned back into the variable names. */
std::string str(const vstring& s)
{
  std::string t = s.c_str();
  std::string res;
  for (size_t k = 0; k < t.size(); k++) {
    if (t.compare(k, 2, "lp") == 0 && (k == 0 || !isalnum(static_cast<unsigned char>(t[k - 1])))) {
      size_t e = k + 2;
      while (e < t.size() && isdigit(static_cast<unsigned char>(t[e]))) {
        e++;
      }
      if (e > k + 2 && e < t.size() && t[e] == '_') {
        k = e;
        continue;
      }
    }
    res += t[k];
  }
  return res;
}

/** Links the loop inside a root block and runs the first steps of the analysis up to the counter axioms. */
struct Analysed {
  explicit Analysed(WhileDo* w) : loop(w), analyzer(nullptr)
  {
    Block* root = block({w});
    Analyze(root).analyzeSubstatements(root);
    analyzer = new LoopAnalyzer(w);
    testing::internal::CaptureStdout();
    analyzer->analyzeVariables();
    analyzer->collectPaths();
    analyzer->generateAxiomsForCounters();
    out = testing::internal::GetCapturedStdout();
  }
  ~Analysed() { delete analyzer; }
  /** The texts of the units, newest first, without their numbers and inferences. */
  std::vector<std::string> units() const
  {
    std::vector<std::string> res;
    for (Lib::List<Kernel::Unit*>* l = analyzer->units(); l; l = l->tail()) {
      std::string t = str(l->head()->toString());
      t = t.substr(t.find(". ") + 2);
      t = t.substr(0, t.find(" [program analysis]"));
      size_t clauseTail = t.find(" C1 ");
      res.push_back(clauseTail == std::string::npos ? t : t.substr(0, clauseTail));
    }
    return res;
  }
  bool printed(const std::string& line) const
  {
    for (const std::string& l : lines(out)) {
      if (l == line) {
        return true;
      }
    }
    return false;
  }
  WhileDo* loop;
  LoopAnalyzer* analyzer;
  std::string out;
};

/** while (i < n) { if (i < k) { i += t } else { i += e } } (0 means no assignment to i in the branch). */
WhileDo* twoPaths(const char* name, int t, int e)
{
  Variable* i = intVar(name);
  Variable* n = intVar("n");
  Variable* k = intVar("k");
  auto branch = [&](int d) { return d ? block({step(i, d)}) : block({}); };
  return loop(less(v(i), v(n)), block({ite(less(v(i), v(k)), branch(t), branch(e))}));
}

struct CounterCase {
  int thenStep, elseStep;
  const char* report;
  std::vector<std::string> units;  // newest first
  bool density;
};

TEST(LoopAnalyzerTest, CounterAxiomsFollowTheBoundsOfTheIncrements)
{
  const CounterCase cases[] = {
    {1, 2, "Counter i: 1 min, 2 max, 1 gcd",
     {"($lesseq(0,X0) & $lesseq(0,X1)) => $greatereq(i($sum(X0,X1)),$sum(i(X0),X1))",
      "$lesseq(0,X0) => $lesseq(i(X0),$sum(i0,$product(2,X0)))"},
     false},
    {0, 1, "Counter i: 0 min, 1 max, 1 gcd",
     {"($greater(i,X1) & $greatereq(X1,i0)) => ? [X0 : $int] : ($let(i := i(X0), ~$less(i,k)) & iter(X0) & i(X0) = X1)",
      "$greatereq(X1,X0) => $greatereq(i(X1),i(X0))",
      "($lesseq(0,X0) & $lesseq(0,X1)) => $lesseq(i($sum(X0,X1)),$sum(i(X0),X1))"},
     true},
    {2, 4, "Counter i: 2 min, 4 max, 2 gcd",
     {"$lesseq(0,X0) => $greatereq(i(X0),$sum(i0,$product(2,X0)))",
      "$lesseq(0,X0) => $lesseq(i(X0),$sum(i0,$product(4,X0)))"},
     false},
    {3, 3, "Counter i: 3 min, 3 max, 3 gcd", {"i(X0) = $sum(i0,$product(3,X0))"}, false},
    {-3, -3, "Counter i: -3 min, -3 max, 3 gcd", {"i(X0) = $difference(i0,$product(3,X0))"}, false},
    // A drop by at most 1 passes every value between the final and the initial one.
    {-1, 0, "Counter i: -1 min, 0 max, 1 gcd",
     {"($less(i,X1) & $less(X1,i0)) => ? [X0 : $int] : ($let(i := i(X0), $less(i,k)) & iter(X0) & i(X0) = X1)",
      "$lesseq(0,X0) => $greatereq(i(X0),$difference(i0,X0))", "$lesseq(0,X0) => $lesseq(i(X0),i0)"},
     false},
    // The density axiom names the path that steps by 1, not the first that assigns.
    {-2, 1, "Counter i: -2 min, 1 max, 1 gcd",
     {"($greater(i,X1) & $greatereq(X1,i0)) => ? [X0 : $int] : ($let(i := i(X0), ~$less(i,k)) & iter(X0) & i(X0) = X1)",
      "$lesseq(0,X0) => $greatereq(i(X0),$difference(i0,$product(2,X0)))",
      "($lesseq(0,X0) & $lesseq(0,X1)) => $lesseq(i($sum(X0,X1)),$sum(i(X0),X1))"},
     true},
  };
  for (const CounterCase& cc : cases) {
    SCOPED_TRACE(cc.report);
    Analysed a(twoPaths("i", cc.thenStep, cc.elseStep));
    EXPECT_TRUE(a.printed(cc.report)) << a.out;
    EXPECT_EQ(cc.density, a.printed("Density axiom for i"));
    EXPECT_EQ(cc.units, a.units());
  }
}

TEST(LoopAnalyzerTest, IncrementsOfAssignments)
{
  Variable* x = intVar("x");
  Variable* y = intVar("y");
  struct { Statement* s; int increment; } cases[] = {
    {assign(x, plus(v(x), c(3))), 3}, {assign(x, plus(c(3), v(x))), 3}, {assign(x, minus(v(x), c(3))), -3},
    {assign(x, minus(c(3), v(x))), 0}, {assign(x, plus(v(x), v(y))), 0}, {assign(x, plus(v(y), c(1))), 0},
    {assign(x, c(5)), 0}, {assign(x, plus(v(x), c(0))), 0},
  };
  for (auto& cc : cases) {
    EXPECT_EQ(cc.increment, LoopAnalyzer::isScalarIncrement(static_cast<Assignment*>(cc.s)))
      << static_cast<Assignment*>(cc.s)->rhs()->toString(0);
  }
}

TEST(LoopAnalyzerTest, ABareElsePartCountsOnce)
{
  Variable* i = intVar("i");
  Variable* k = intVar("k");
  Variable* n = intVar("n");
  Analysed a(loop(less(v(i), v(n)), block({ite(less(v(i), v(k)), block({step(i, 1)}), step(i, 1))})));
  EXPECT_EQ(2u, a.analyzer->paths().size());
  EXPECT_TRUE(a.printed("Counter i: 1 min, 1 max, 1 gcd")) << a.out;
  EXPECT_EQ((std::vector<std::string>{"i(X0) = $sum(i0,X0)"}), a.units());
}

TEST(LoopAnalyzerTest, OneAssignmentIsNoCounter)
{
  Variable* i = intVar("i");
  Variable* n = intVar("n");
  Analysed a(loop(less(v(i), v(n)), block({step(i, 1), assign(i, c(0))})));
  EXPECT_FALSE(a.printed("Counter: i"));
  EXPECT_TRUE(a.printed("Variable: n: constant") && a.printed("Variable: i: (updated)")) << a.out;
  EXPECT_TRUE(a.units().empty());
}

void expectRefused(WhileDo* w, const std::string& construct)
{
  Block* root = block({w});
  Analyze(root).analyzeSubstatements(root);
  LoopAnalyzer analyzer(w);
  testing::internal::CaptureStdout();
  analyzer.analyzeVariables();
  try {
    analyzer.collectPaths();
    testing::internal::GetCapturedStdout();
    ADD_FAILURE() << "not refused: " << construct;
  } catch (const Lib::InvalidOperationException& e) {
    testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, std::string(e.msg().c_str()).find(construct)) << e.msg();
  }
}

TEST(LoopAnalyzerTest, IfThenAndNestedLoopsAreRefused)
{
  Variable* i = intVar("i");
  Variable* n = intVar("n");
  expectRefused(loop(less(v(i), v(n)), block({new IfThen(less(v(i), c(3)), block({step(i, 1)}))})),
                "if-then without else in a loop body is not supported: if (i < 3)");
  expectRefused(loop(less(v(i), v(n)), block({loop(less(v(i), c(3)), block({step(i, 1)}))})),
                "while loop nested in a loop body is not supported: while (i < 3)");
}

// It makes the interpreted symbols before the loop symbols i and i0, which
// turns the equalities the other tests expect (their sides go by symbol
// number): it runs in a process of its own.
TEST(LoopAnalyzerTest, ExpressionTranslations)
{
  RUN_IN_A_FRESH_PROCESS();
  Variable* x = intVar("x");
  Variable* i = intVar("i");
  Variable* arr = arrayVar("a");
  WhileDo* w = loop(less(v(x), c(1)), block({}));
  LoopAnalyzer la(w);
  EXPECT_EQ("x", str(la.expressionToTerm(v(x), false).toString()));
  EXPECT_EQ("x(X99)", str(la.expressionToTerm(v(x), true).toString()));
  EXPECT_EQ("a($sum(i,1))", str(la.expressionToTerm(at(arr, plus(v(i), c(1))), true).toString()));
  EXPECT_EQ("$product($uminus(x),3)", str(la.expressionToTerm(mult(neg(v(x)), c(3)), false).toString()));
  // Only a comparison at the top keeps the iteration; the connectives translate their parts without it.
  EXPECT_EQ("$greater(x(X99),i(X99))", str(la.expressionToPred(greater(v(x), v(i)), true)->toString()));
  EXPECT_EQ("$less(x,i) & $greater(x,i)",
            str(la.expressionToPred(andE(greater(v(x), v(i)), less(v(x), v(i))), true)->toString()));
}

TEST(LoopAnalyzerTest, LetsRunTheStatementsInOrder)
{
  Variable* i = intVar("i");
  Variable* n = intVar("n");
  Variable* arr = arrayVar("a");
  Variable* j = intVar("j");
  WhileDo* w = loop(less(v(i), v(n)), block({assign(at(arr, v(i)), c(0)), step(i, 1)}));
  Analysed a(w);
  Program::Path* p = a.analyzer->paths()[0];
  Path::Iterator it(p);
  EXPECT_EQ("$let(a(X1 : $int) := $ite(i = X1,0,a(X1)), $let(i := $sum(i,1), a(j)))",
            str(a.analyzer->letTranslationOfPath(it, a.analyzer->expressionToTerm(at(arr, v(j)), false)).toString()));
  // The condition after both statements sees a written at the old i: the let of a stays outermost.
  Path::Iterator it2(p);
  EXPECT_EQ("$let(a(X1 : $int) := $ite(i = X1,0,a(X1)), $let(i := $sum(i,1), $less(a(j),i)))",
            str(a.analyzer->letCondition(it2, a.analyzer->expressionToPred(less(at(arr, v(j)), v(i)), false), 2, 0)
                  ->toString()));
}

TEST(LoopAnalyzerTest, AnArrayAssignmentGivesFourUpdateUnits)
{
  Variable* i = intVar("i");
  Variable* n = intVar("n");
  Variable* arr = arrayVar("a");
  Analysed a(loop(less(v(i), v(n)), block({assign(at(arr, v(i)), c(0)), step(i, 1)})));
  size_t before = a.units().size();
  testing::internal::CaptureStdout();
  a.analyzer->generateUpdatePredicates();
  testing::internal::GetCapturedStdout();
  std::vector<std::string> us = a.units();
  ASSERT_EQ(before + 4, us.size());
  EXPECT_EQ("! [X0 : $int] : (iter(X0) => ~upda(X0,X2)) => a(X2) = a0(X2)", us[0]);
  EXPECT_EQ("(upda(X0,X2,X3) & ! [X4 : $int] : ((iter(X4) & $less(X0,X4)) => ~upda(X4,X2))) => a(X2) = X3", us[1]);
  EXPECT_EQ("upda(X0,X2,X3) <=> $let(i := i(X0), $let(a(X1 : $int) := a(X0,X1), 0 = X3 & iter(X0) & i = X2))", us[2]);
  EXPECT_EQ("upda(X0,X2) <=> $let(i := i(X0), $let(a(X1 : $int) := a(X0,X1), iter(X0) & i = X2))", us[3]);
}

/** The value an iteration leaves in an element: the last write to it on the path, under the whole path condition. */
TEST(LoopAnalyzerTest, OnlyTheLastWriteGivesTheValue)
{
  Variable* i = intVar("i");
  Variable* n = intVar("n");
  Variable* k = intVar("k");
  Variable* arr = arrayVar("a");
  Analysed a(loop(less(v(i), v(n)), block({assign(at(arr, v(i)), c(0)),
                                           ite(less(v(i), v(k)), block({assign(at(arr, v(k)), c(1))}), block({})),
                                           step(i, 1)})));
  testing::internal::CaptureStdout();
  a.analyzer->generateUpdatePredicates();
  testing::internal::GetCapturedStdout();
  std::vector<std::string> us = a.units();
  ASSERT_GE(us.size(), 4u);
  // The guards see the array after the writes before them; the first write to a[i] holds only where a[k] is not written later.
  const std::string writeI = "$let(a(X1 : $int) := $ite(i = X1,0,a(X1)), ";
  EXPECT_EQ("upda(X0,X2,X3) <=> $let(i := i(X0), $let(a(X1 : $int) := a(X0,X1), (" + writeI +
              "~$less(i,k)) & (0 = X3 & iter(X0) & i = X2)) | ((" + writeI + "$less(i,k)) & (0 = X3 & iter(X0) & i = X2 & ~X2 = " +
              writeI + "k))) | (" + writeI + "$less(i,k)) & (X3 = " + writeI + "1) & iter(X0) & X2 = " + writeI + "k))))))",
            us[2]);
  EXPECT_EQ("upda(X0,X2) <=> $let(i := i(X0), $let(a(X1 : $int) := a(X0,X1), ($true & (iter(X0) & i = X2)) | "
            "(($true & (iter(X0) & i = X2)) | (" + writeI + "$less(i,k)) & (iter(X0) & X2 = " + writeI + "k))))))",
            us[3]);
}

TEST(LoopAnalyzerTest, AdditionalInvariantsComeLast)
{
  std::string file = testing::TempDir() + "program_invariants.p";
  {
    std::ofstream out(file);
    out << "fof(extra_invariant, axiom, ![X]: (pa_extra(X) => pa_extra(X))).\n";
  }
  Variable* i = intVar("i");
  Variable* n = intVar("n");
  WhileDo* w = loop(less(v(i), v(n)), block({step(i, 1)}));
  Block* root = block({w});
  Analyze(root).analyzeSubstatements(root);
  env.options->set("dremsa_additional_invariants", file.c_str());
  LoopAnalyzer la(w);
  testing::internal::CaptureStdout();
  la.analyze();
  std::string out = testing::internal::GetCapturedStdout();
  env.options->set("dremsa_additional_invariants", "");
  std::remove(file.c_str());
  Lib::List<Kernel::Unit*>* last = la.units();
  ASSERT_TRUE(last);
  EXPECT_EQ(Kernel::Unit::AXIOM, last->head()->inputType());  // the iteration definition first
  while (last->tail()) {
    last = last->tail();
  }
  EXPECT_NE(std::string::npos, std::string(last->head()->toString().c_str()).find("pa_extra")) << out;
}

TEST(LoopAnalyzerTest, AdditionalInvariantsThatAreNoRegularFileAreRefused)
{
  // A directory or a device would read as no invariants.
  char dir[] = "/tmp/tolmara_invariants_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  for (const std::string& path : {std::string(dir), std::string("/dev/null")}) {
    Variable* i = intVar("i");
    Variable* n = intVar("n");
    WhileDo* w = loop(less(v(i), v(n)), block({step(i, 1)}));
    Block* root = block({w});
    Analyze(root).analyzeSubstatements(root);
    env.options->set("dremsa_additional_invariants", path.c_str());
    LoopAnalyzer la(w);
    testing::internal::CaptureStdout();
    std::string error;
    try {
      la.analyze();
    } catch (Lib::UserErrorException& e) {
      std::ostringstream out;
      e.cry(out);
      error = out.str();
    }
    testing::internal::GetCapturedStdout();
    env.options->set("dremsa_additional_invariants", "");
    EXPECT_EQ(error, "User error: cannot open file " + path + ": not a regular file\n") << path;
  }
  rmdir(dir);
}

/**
 * while (i < n) { if (x < y) { if (i > 0) { i = i + 1; } else { j = 0; } } else { j = 1; } }:
 * the counter steps on one path only, under both conditions of that path.
 */
TEST(LoopAnalyzerTest, NestedConditionalsRunThroughSymbolElimination)
{
  Variable* i = intVar("i");
  Variable* n = intVar("n");
  Variable* x = intVar("x");
  Variable* y = intVar("y");
  Variable* j = intVar("j");
  WhileDo* w = loop(less(v(i), v(n)),
                    block({ite(less(v(x), v(y)), block({ite(greater(v(i), c(0)), block({step(i, 1)}), block({assign(j, c(0))}))}),
                               block({assign(j, c(1))}))}));
  Block* root = block({w});
  Analyze(root).analyzeSubstatements(root);
  int timeLimit = env.options->timeLimit();
  env.options->setTimeLimit(0);
  // The proof attempt ends by its own time checks: the timer would end the whole test process.
  Lib::Timer::s_timeLimitEnforcement = false;
  std::ostringstream envText;
  env.setPriorityOutput(&envText);
  testing::internal::CaptureStdout();
  {
    LoopAnalyzer la(w);
    la.analyze();
    la.runSEI();
  }
  std::string out = testing::internal::GetCapturedStdout();
  env.setPriorityOutput(nullptr);
  env.options->setTimeLimit(timeLimit);
  // The properties of a real loop are satisfiable: no refutation.
  EXPECT_NE(Shell::Statistics::REFUTATION, env.statistics->terminationReason);
  std::vector<std::string> ls = lines(out);
  auto has = [&](const std::string& l) { return std::find(ls.begin(), ls.end(), l) != ls.end(); };
  EXPECT_TRUE(has("Density axiom for i")) << out;
  EXPECT_TRUE(has("Counter i: 0 min, 1 max, 1 gcd")) << out;
  bool found = false;
  for (const std::string& l0 : ls) {
    std::string l = str(l0.c_str());
    // The lets of i and j follow the map order.
    if (l.find("=> ? [X0 : $int] : ($let(") != std::string::npos &&
        l.find(", $less(x,y) & $greater(i,0))) & iter(X0) & i(X0) = X1)") != std::string::npos) {
      found = true;
    }
  }
  EXPECT_TRUE(found) << out;
}

} // namespace
