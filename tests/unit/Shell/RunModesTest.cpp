// The run modes built on preprocessing, mostly through the built program: the
// clausify mode's exact output and its simplifier chain, the clausify mode on
// every problem of the test corpus (read back by the program itself, typed
// problems as tff), the preprocess-only mode and its FOOL axioms, axiom
// selection, the proving modes up to the proof search that this build lacks,
// the benchmarking status, the random strategy, the LaTeX listings, and the
// SZS status lines of the default mode's endings.
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"

#include "Shell/LaTeX.hpp"
#include "Shell/LaTeXOutput.hpp"
#include "Shell/Options.hpp"
#include "Shell/RunModes.hpp"
#include "Shell/RunReporter.hpp"
#include "Shell/UIHelper.hpp"

#include "../Kernel/TermBuilders.hpp"
#include "RunTolmara.hpp"

using Lib::env;
using TestUtil::linesOf;
using TestUtil::runTolmara;
using TestUtil::TolmaraRun;
using namespace TermBuilders;

namespace {

// The tarvex status lines come through the program's reporter, installed here
// as the entry installs it.
const bool s_reporterInstalled = (Shell::RunReporter::install(), true);

const std::string PROBLEMS = std::string(TOLMARA_SOURCE_DIR) + "/tests/problems";

const char* const THREE_UNITS = "fof(a1,axiom,![X]:(p(X) => q(X))).\n"
                                "fof(a2,axiom,p(a)).\n"
                                "fof(c,conjecture,q(a)).\n";

const char* const THEORY = "tff(f,type,f:$int>$int).\n"
                           "tff(a,axiom,![X:$int]:$less(X,f(X))).\n"
                           "tff(g,conjecture,?[Y:$int]:$less(Y,f(f(Y)))).\n";

/** A file in a fresh directory; the directory name is the file's problem-name stem. */
std::string writeProblem(const std::string& name, const std::string& text)
{
  char dir[] = "/tmp/tolmara_runmodes_XXXXXX";
  if (!mkdtemp(dir)) {
    return "";
  }
  std::string path = std::string(dir) + "/" + name + ".p";
  std::ofstream(path) << text;
  return path;
}

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/** Each line must match its pattern, and there must be exactly as many lines. */
void expectLines(const std::string& out, const std::vector<std::string>& patterns)
{
  std::vector<std::string> ls = linesOf(out);
  ASSERT_EQ(ls.size(), patterns.size()) << out;
  for (size_t i = 0; i < ls.size(); i++) {
    EXPECT_TRUE(std::regex_match(ls[i], std::regex(patterns[i]))) << i << ": " << ls[i] << "\n" << out;
  }
}

size_t indexOf(const std::vector<std::string>& ls, const std::string& line)
{
  for (size_t i = 0; i < ls.size(); i++) {
    if (ls[i] == line) {
      return i;
    }
  }
  return ls.size();
}

bool startsWith(const std::string& s, const std::string& prefix)
{
  return s.rfind(prefix, 0) == 0;
}

size_t countHeads(const std::string& out, const char* head)
{
  size_t n = 0;
  for (const std::string& l : linesOf(out)) {
    n += startsWith(l, head);
  }
  return n;
}

// ---- clausify mode ----

TEST(ClausifyMode, PrintsTheClausesAndNothingElse)
{
  TolmaraRun r = runTolmara({"--mode", "clausify"}, THREE_UNITS);
  EXPECT_EQ(r.exitValue, 0);
  EXPECT_EQ(r.err, "");
  expectLines(r.out, {"cnf\\(u[0-9]+,axiom,", "    q\\(X0\\) \\| ~p\\(X0\\)\\)\\.", "",
                      "cnf\\(u[0-9]+,axiom,", "    p\\(a\\)\\)\\.", "",
                      "cnf\\(u[0-9]+,negated_conjecture,", "    ~q\\(a\\)\\)\\.", ""});
}

TEST(ClausifyMode, FalseAxiomLeavesOneEmptyClause)
{
  TolmaraRun r = runTolmara({"--mode", "clausify"}, "fof(a1,axiom,p(a)).\nfof(a2,axiom,$false).\nfof(a3,axiom,q(b)).\n");
  EXPECT_EQ(r.exitValue, 0);
  expectLines(r.out, {"cnf\\(u[0-9]+,axiom,", "    \\$false\\)\\.", ""});
}

TEST(ClausifyMode, TheSimplifierChainChangesAClauseAtMostOnce)
{
  // c1 loses only its repeated literal, c3 is a tautology, c4 loses its trivial inequality.
  TolmaraRun r = runTolmara({"--mode", "clausify"}, "cnf(c1,axiom,p(a) | p(a) | a != a | q(b)).\n"
                                                    "cnf(c2,axiom,~p(b) | ~q(X)).\n"
                                                    "cnf(c3,axiom,p(X) | ~p(X)).\n"
                                                    "cnf(c4,axiom,r(a) | b != b).\n"
                                                    "cnf(c5,axiom,~r(X)).\n");
  EXPECT_EQ(r.exitValue, 0);
  expectLines(r.out, {"cnf\\(u[0-9]+,axiom,", "    q\\(b\\) \\| a != a \\| p\\(a\\)\\)\\.", "",
                      "cnf\\(u[0-9]+,axiom,", "    ~q\\(X0\\) \\| ~p\\(b\\)\\)\\.", "",
                      "cnf\\(u[0-9]+,axiom,", "    r\\(a\\)\\)\\.", "",
                      "cnf\\(u[0-9]+,axiom,", "    ~r\\(X0\\)\\)\\.", ""});
}

TEST(ClausifyMode, BooleanTermsInClauseProblemsGiveClausesOnly)
{
  // The FOOL axioms and definitions are formulas added to a problem of
  // clauses; every later step must see them as formulas, so the output holds
  // clauses (and type declarations) only, with every option of the removal steps.
  // Boolean argument positions are declared: an undeclared symbol takes $i arguments.
  const char* const inputs[] = {
    "tff(t,type,p: $o > $o).\ncnf(a,axiom,p((q))).\n",
    "tff(t,type,p: $o > $o).\ncnf(a,axiom,~p($true)).\ncnf(b,axiom,f(X) = g(X)).\n",
    "tff(t,type,f: $o > $o).\ncnf(a,axiom,(c)|(c)).\ncnf(b,axiom,p(8)|p(X)).\ncnf(c,axiom,p(X)|f((c))).\n",
    "tff(t,type,p: $o > $o).\ncnf(d,axiom,u(s(X),Y) = r(X,Y)).\ncnf(e,axiom,p((q))).\ncnf(g,axiom,w(r(a,b))).\n",
    "cnf(a,axiom,p(X) | ~p($ite(q,a,X))).\n",
  };
  for (const char* text : inputs) {
    for (const char* updr : {"on", "off"}) {
      TolmaraRun r = runTolmara({"--mode", "clausify", "-updr", updr}, text);
      EXPECT_EQ(r.exitValue, 0) << text << r.out << r.err;
      // Boolean terms make the problem typed: its clauses print as tff, each
      // closed over its variables, and no formula connective appears in them.
      size_t clauses = 0;
      for (const std::string& l : linesOf(r.out)) {
        if (startsWith(l, "tff(u")) {
          clauses++;
        } else if (startsWith(l, "    ")) {
          for (const char* connective : {" & ", " => ", " <=> ", "(![", "?["}) {
            EXPECT_EQ(l.find(connective), std::string::npos) << text << "a formula: " << l << "\n" << r.out;
          }
        } else if (!l.empty() && !startsWith(l, "tff(func_def_") && !startsWith(l, "tff(pred_def_")) {
          ADD_FAILURE() << text << "unexpected line: " << l << "\n" << r.out;
        }
      }
      EXPECT_GT(clauses, 0u) << text;
    }
  }
}

TEST(ClausifyMode, ABooleanTermInAClauseKeepsItsMeaning)
{
  // Unsatisfiable: p(q), ~p($true) and q. The boolean term is defined, so q
  // and ~p($true) stay beside p(bG) and the definition.
  TolmaraRun r = runTolmara({"--mode", "clausify"},
                            "tff(t,type,p: $o > $o).\ncnf(a,axiom,p((q))).\ncnf(b,axiom,~p($true)).\ncnf(c,axiom,q).\n");
  EXPECT_EQ(r.exitValue, 0);
  std::vector<std::string> ls = linesOf(r.out);
  EXPECT_LT(indexOf(ls, "    q)."), ls.size()) << r.out;
  EXPECT_LT(indexOf(ls, "    ~p($true))."), ls.size()) << r.out;
  std::smatch m;
  std::string out = r.out;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("    p\\((bG[0-9]+)\\)\\)\\."))) << r.out;
  EXPECT_LT(indexOf(ls, "    " + m[1].str() + " | ~q)."), ls.size()) << r.out;
}

TEST(ClausifyMode, DistinctGroupsArePrintedWithAllTheirMembers)
{
  // The signature keeps only the first members of a long group; the printed
  // unit lists them all, and reading it back gives the same group again. A
  // $distinct axiom makes a group of its own; distinct objects are in the
  // built-in group, printed when the clauses lost members (here every
  // tautology that held one) and not again for its copy read back.
  struct Case { std::string decls; std::string tag; bool objects; };
  for (const Case& c : {Case{"", "fof", false}, Case{"tff(s,type,s: $tType).\n", "tff", false},
                        Case{"", "fof", true}}) {
    std::string text = c.decls;
    std::string members;
    for (int i = 0; i < 300; i++) {
      std::string name = c.objects ? "\"dg" + std::to_string(i) + "\"" : "dg" + std::to_string(i);
      if (!c.decls.empty()) {
        text += "tff(" + name + ",type," + name + ": s).\n";
      }
      if (c.objects) {
        text += "fof(t" + std::to_string(i) + ",axiom,p(" + name + ") | ~p(" + name + ")).\n";
      }
      members += (i ? "," : "") + name;
    }
    std::string first = c.objects ? "\"dg0\"" : "dg0";
    std::string last = c.objects ? "\"dg299\"" : "dg299";
    if (!c.objects) {
      text += c.tag + "(d,axiom,$distinct(" + members + ")).\n";
    }
    text += c.tag + "(c,conjecture," + first + " != " + last + ").\n";
    std::string unit = c.tag + (c.objects ? "(distinct_group_0,axiom," : "(distinct_group_4,axiom,");
    TolmaraRun r = runTolmara({"--mode", "clausify"}, text);
    EXPECT_EQ(r.exitValue, 0) << r.out;
    std::vector<std::string> ls = linesOf(r.out);
    size_t head = indexOf(ls, unit);
    ASSERT_LT(head + 1, ls.size()) << r.out;
    EXPECT_EQ(ls[head + 1], "    $distinct(" + members + ")).");
    auto groupUnits = [](const std::string& out) {
      return countHeads(out, "fof(distinct_group_") + countHeads(out, "tff(distinct_group_");
    };
    EXPECT_EQ(groupUnits(r.out), 1u) << r.out;
    EXPECT_LT(indexOf(ls, "    " + first + " = " + last + ")."), ls.size()) << r.out;
    // No disequality was written out.
    EXPECT_EQ(r.out.find("!="), std::string::npos);
    TolmaraRun again = runTolmara({"--mode", "clausify"}, r.out);
    EXPECT_EQ(again.exitValue, 0) << again.out;
    std::vector<std::string> back = linesOf(again.out);
    size_t backHead = indexOf(back, unit);
    ASSERT_LT(backHead + 1, back.size()) << again.out;
    EXPECT_EQ(back[backHead + 1], ls[head + 1]);
    EXPECT_EQ(groupUnits(again.out), 1u) << again.out;
  }
}

TEST(ClausifyMode, TracesThePipelineBeforeTheClauses)
{
  for (bool naming : {true, false}) {
    std::vector<std::string> args{"--mode", "clausify", "--show_preprocessing", "on"};
    if (!naming) {
      args.insert(args.end(), {"--naming", "0"});
    }
    TolmaraRun r = runTolmara(args, THREE_UNITS);
    EXPECT_EQ(r.exitValue, 0);
    std::vector<std::string> ls = linesOf(r.out);
    std::vector<std::string> steps;
    for (const std::string& l : ls) {
      if (l == "preprocessing started" || l == "naming" || startsWith(l, "preprocess") || l == "clausify" ||
          l == "unused predicate definition removal") {
        steps.push_back(l);
      }
    }
    std::vector<std::string> want{"preprocessing started",
                                  "preprocess1 (rectify, simplify false true, flatten)",
                                  "unused predicate definition removal",
                                  "preprocess 2 (ennf,flatten)",
                                  "naming",
                                  "preprocess3 (nnf, flatten, skolemize)",
                                  "clausify",
                                  "preprocessing finished"};
    if (!naming) {
      want.erase(want.begin() + 4);
    }
    EXPECT_EQ(steps, want) << r.out;
    size_t finished = indexOf(ls, "preprocessing finished");
    ASSERT_LT(finished + 1, ls.size());
    EXPECT_TRUE(startsWith(ls[finished - 1], "[PP] final: ")) << r.out;
    EXPECT_TRUE(startsWith(ls[finished + 1], "cnf(u")) << r.out;
    EXPECT_TRUE(startsWith(ls[1], "[PP] input: ")) << r.out;
  }
}

TEST(ClausifyMode, TheoryAxiomsFollowTheInterpretedSymbols)
{
  std::string withProduct = THEORY;
  withProduct.replace(withProduct.find("$less(Y,f(f(Y)))"), 16, "$less($product(Y,Y),f(f(Y)))");
  struct Case {
    std::string text;
    const char* axioms;
    size_t lines;
  };
  for (const Case& c : {Case{THEORY, "on", 13}, Case{withProduct, "on", 19}, Case{THEORY, "off", 0}}) {
    TolmaraRun r = runTolmara({"--mode", "clausify", "--show_theory_axioms", "on", "--theory_axioms", c.axioms}, c.text);
    EXPECT_EQ(r.exitValue, 0) << r.out;
    EXPECT_EQ(countHeads(r.out, "% Theory clause: "), c.lines) << c.text << c.axioms << "\n" << r.out;
  }
}

TEST(ClausifyMode, NormalizeMakesTheClauseOrderIndependentOfTheInputOrder)
{
  std::vector<std::string> units{"cnf(c1,axiom,p(a) | q(f(b))).\n", "cnf(c2,axiom,~p(X) | r(X,g(X))).\n",
                                 "cnf(c3,axiom,~q(X)).\n", "fof(c4,axiom,![X]:(s(X) => r(X,X))).\n",
                                 "cnf(c5,axiom,~r(a,a)).\n", "cnf(c6,axiom,s(b) | p(b)).\n"};
  std::string forward, backward;
  for (size_t i = 0; i < units.size(); i++) {
    forward += units[i];
    backward += units[units.size() - 1 - i];
  }
  auto clauses = [](const std::string& text, bool normalize) {
    TolmaraRun r = runTolmara({"--mode", "clausify", "--normalize", normalize ? "on" : "off"}, text);
    EXPECT_EQ(r.exitValue, 0);
    return std::regex_replace(r.out, std::regex("cnf\\(u[0-9]+,"), "cnf(u,");
  };
  EXPECT_EQ(clauses(forward, true), clauses(backward, true));
  EXPECT_NE(clauses(forward, false), clauses(backward, false));
  EXPECT_EQ(countHeads(clauses(forward, true), "cnf("), 6u);
}

std::vector<std::string> corpus()
{
  std::vector<std::string> files;
  for (const char* sub : {"Problems", "Axioms"}) {
    DIR* d = opendir((PROBLEMS + "/" + sub).c_str());
    if (!d) {
      continue;
    }
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") {
        files.push_back(std::string(sub) + "/" + name);
      }
    }
    closedir(d);
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool typedInput(const std::string& text)
{
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (startsWith(line, "tff(") || startsWith(line, "thf(")) {
      return true;
    }
  }
  return false;
}

/**
 * Every printed clause as its role and the sorted texts of its literals with
 * the variables unnamed; a clause is "cnf(u<n>,ROLE," and its literals on the
 * next line.
 */
std::vector<std::pair<std::string, std::vector<std::string>>> clauseShapes(const std::string& out)
{
  std::vector<std::pair<std::string, std::vector<std::string>>> res;
  std::vector<std::string> ls = linesOf(out);
  const std::regex head("cnf\\(u[0-9]+,([a-z_]+),");
  const std::regex var("X[0-9]+");
  for (size_t i = 0; i + 1 < ls.size(); i++) {
    std::smatch m;
    if (!std::regex_match(ls[i], m, head)) {
      continue;
    }
    std::string body = ls[i + 1];
    size_t from = body.find_first_not_of(' ');
    size_t to = body.rfind(").");
    if (from == std::string::npos || to == std::string::npos || to < from) {
      res.push_back({m[1], {"unreadable: " + body}});
      continue;
    }
    body = body.substr(from, to - from);
    std::vector<std::string> lits;
    size_t start = 0;
    while (true) {
      size_t bar = body.find(" | ", start);
      lits.push_back(std::regex_replace(body.substr(start, bar - start), var, "X"));
      if (bar == std::string::npos) {
        break;
      }
      start = bar + 3;
    }
    std::sort(lits.begin(), lits.end());
    res.push_back({m[1], lits});
  }
  return res;
}

TEST(ClausifyMode, EveryCorpusProblemClausifiesAndReadsBack)
{
  std::vector<std::string> files = corpus();
  ASSERT_GE(files.size(), 30u);
  size_t readBack = 0, typedReadBack = 0;
  for (const std::string& f : files) {
    TolmaraRun r = runTolmara({"--mode", "clausify", f}, "", PROBLEMS);
    ASSERT_EQ(r.exitValue, 0) << f << "\n" << r.out;
    EXPECT_EQ(r.err, "") << f;
    if (typedInput(readFile(PROBLEMS + "/" + f))) {
      // Typed clauses are tff, closed over their sorted variables; the
      // program reads them back as as many formulas.
      EXPECT_EQ(countHeads(r.out, "cnf("), 0u) << f;
      size_t units = countHeads(r.out, "tff(u");
      EXPECT_GT(units, 0u) << f;
      TolmaraRun again = runTolmara({"--mode", "output"}, r.out, PROBLEMS);
      ASSERT_EQ(again.exitValue, 0) << f << "\n" << again.out;
      EXPECT_EQ(countHeads(again.out, "tff(u"), units) << f;
      typedReadBack++;
      continue;
    }
    size_t clauses = countHeads(r.out, "cnf(");
    EXPECT_GT(clauses, 0u) << f;
    // The program reads its own clauses: the same clauses come back, in the
    // same order, up to the order of their literals and the variable names.
    TolmaraRun again = runTolmara({"--mode", "output"}, r.out, PROBLEMS);
    ASSERT_EQ(again.exitValue, 0) << f << "\n" << again.out;
    EXPECT_EQ(countHeads(again.out, "cnf("), clauses) << f;
    EXPECT_EQ(clauseShapes(r.out).size(), clauses) << f;
    EXPECT_EQ(clauseShapes(again.out), clauseShapes(r.out)) << f << "\n" << again.out;
    readBack++;
  }
  EXPECT_GE(readBack, 20u);
  EXPECT_GE(typedReadBack, 3u);
}

// ---- preprocess mode ----

TEST(PreprocessMode, StopsAfterTheLastStepThatRan)
{
  TolmaraRun r = runTolmara({"--mode", "preprocess", "--show_preprocessing", "on"}, THEORY);
  EXPECT_EQ(r.exitValue, 0) << r.out;
  std::vector<std::string> ls = linesOf(r.out);
  size_t axioms = indexOf(ls, "adding theory axioms");
  ASSERT_LT(axioms + 1, ls.size()) << r.out;
  // Right after the last step come the declarations and the units, still formulas.
  EXPECT_EQ(ls[axioms + 1], "tff(func_def_2, type, f: $int > $int).") << r.out;
  EXPECT_EQ(indexOf(ls, "preprocessing finished"), ls.size());
  EXPECT_EQ(indexOf(ls, "preprocess1 (rectify, simplify false true, flatten)"), ls.size());
  for (const std::string& l : ls) {
    EXPECT_FALSE(startsWith(l, "[PP] final: ")) << l;
  }
  EXPECT_NE(r.out.find("(![X0: $int] : ("), std::string::npos) << r.out;
}

TEST(PreprocessMode, PrintsFoolAxiomsOnlyWithShowFool)
{
  const char* text = "tff(p_t,type,pf:$o > $o).\ntff(a,axiom,![X:$o]: (pf(X) | X)).\n";
  TolmaraRun hidden = runTolmara({"--mode", "preprocess"}, text);
  TolmaraRun shown = runTolmara({"--mode", "preprocess", "--show_fool", "on"}, text);
  EXPECT_EQ(hidden.exitValue, 0);
  EXPECT_EQ(shown.exitValue, 0);
  EXPECT_EQ(countHeads(hidden.out, "tff(u"), 1u) << hidden.out;
  EXPECT_EQ(countHeads(shown.out, "tff(u"), 3u) << shown.out;
  EXPECT_NE(shown.out.find("$$false != $$true"), std::string::npos) << shown.out;
}

// ---- axiom selection mode ----

TEST(AxiomSelectionMode, PrintsTheSelectedUnits)
{
  const char* text = "fof(a1,axiom,r(a) => q(a)).\n"
                     "fof(a2,axiom,s(b)).\n"
                     "fof(a3,axiom,r(a)).\n"
                     "fof(c,conjecture,q(a)).\n";
  for (std::vector<std::string> args : {std::vector<std::string>{"--mode", "axiom_selection"},
                                        std::vector<std::string>{"--mode", "axiom_selection", "--sine_selection", "axioms"},
                                        std::vector<std::string>{"--mode", "axiom_selection", "--sine_selection", "off"}}) {
    TolmaraRun r = runTolmara(args, text);
    EXPECT_EQ(r.exitValue, 0);
    // The goal first, then the axioms in the order SInE reached them; s(b) is left out.
    expectLines(r.out, {"tff\\(u5,conjecture,", "    q\\(a\\)\\)\\.", "",
                        "tff\\(u1,axiom,", "    \\(r\\(a\\) => q\\(a\\)\\)\\)\\.", "",
                        "tff\\(u3,axiom,", "    r\\(a\\)\\)\\.", ""});
  }
}

// ---- proving modes ----

TEST(DefaultMode, PreprocessesThenProves)
{
  for (const char* mode : {"tolmara", "consequence_elimination"}) {
    TolmaraRun r = runTolmara({"--mode", mode, "--show_preprocessing", "on",
                               "--unused_predicate_definition_removal", "on"},
                              THREE_UNITS);
    EXPECT_EQ(r.exitValue, 0) << mode;
    std::vector<std::string> ls = linesOf(r.out);
    size_t finished = indexOf(ls, "preprocessing finished");
    ASSERT_LT(finished + 1, ls.size()) << r.out;
    // The proving helper marks the end of preprocessing, then the loop searches.
    EXPECT_EQ(ls[finished + 1], "[PP] onPreprocessingEnd(), Proving Helper") << r.out;
    EXPECT_LT(indexOf(ls, "Refutation found. Thanks to Mira!"), ls.size()) << r.out;
    EXPECT_GT(indexOf(ls, "Refutation found. Thanks to Mira!"), finished) << r.out;
    // consequence_elimination switches unused predicate definition removal off.
    bool removal = indexOf(ls, "unused predicate definition removal") < ls.size();
    EXPECT_EQ(removal, std::string(mode) == "tolmara") << mode;
  }
}

TEST(TarvexMode, ReportsTheFailureStatusWithoutStatistics)
{
  std::string good = writeProblem("tarvexgood", THREE_UNITS);
  std::string bad = writeProblem("tarvexbad", "fof(a,axiom,p(");
  struct Case {
    std::string file;
    const char* second;
  };
  // The good problem fails through an option combination the assembly refuses.
  for (const Case& c : {Case{good, "^User error: Forward subsumption resolution requires forward subsumption"},
                        Case{bad, "^formula or term expected at line 1, column 15 of .*tarvexbad.* \\(text: <eof>\\)$"}}) {
    TolmaraRun r = runTolmara({"--mode", "tarvex", "--forward_subsumption", "off", c.file});
    EXPECT_EQ(r.exitValue, 4) << r.out;
    std::vector<std::string> ls = linesOf(r.out);
    ASSERT_GE(ls.size(), 2u) << r.out;
    EXPECT_TRUE(startsWith(ls[0], "! tarvex")) << r.out;
    EXPECT_TRUE(std::regex_search(ls[1], std::regex(c.second))) << r.out;
    EXPECT_EQ(r.out.find("Version: Tolmara"), std::string::npos) << r.out;
  }
}

TEST(RandomStrategyMode, DrawsAStrategyEvenWhenTheOptionIsOff)
{
  TolmaraRun r = runTolmara({"--mode", "random_strategy", "--random_strategy", "off"}, THREE_UNITS);
  EXPECT_EQ(r.exitValue, 1) << r.out;
  EXPECT_NE(r.out.find("Random strategy: "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Version: Tolmara"), std::string::npos) << r.out;
}

TEST(IllSortedInput, IsRefusedAsReadInEveryModeThatReadsTptp)
{
  // A formula where the type asks for $i or $int: refused by the reader, with
  // the unit's line and column, before any mode could prove, clausify or print
  // it (the first one has a refutation only through unifying $i with $true).
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
    {"tff(p_t,type,p:$i>$o). tff(a,axiom,p($true)). tff(b,axiom,~p(c)). tff(c,axiom,![X:$i]: X = c).\n",
     "User error: Immediate (shared) subterms of  term/literal p($true) have different types/not well-typed! "
     "(in the unit at line 1, column 24 of stdin)"},
    {"tff(p_t,type,p:$int>$o).\n  tff(a,axiom,p((q))).\n",
     "User error: Immediate (shared) subterms of  term/literal p(q) have different types/not well-typed! "
     "(in the unit at line 2, column 3 of stdin)"},
    {"tff(f_t,type,f:$int>$int). tff(a,axiom,f($true) = 1).\n",
     "User error: Immediate (shared) subterms of  term/literal f($true) have different types/not well-typed! "
     "(in the unit at line 1, column 28 of stdin)"},
  };
  const char* const modes[] = {"tolmara", "casc", "casc_sat", "clausify", "output", "preprocess", "profile",
                               "grounding", "axiom_selection", "consequence_elimination", "random_strategy",
                               "tarvex"};
  for (const Case& c : cases) {
    for (const char* mode : modes) {
      TolmaraRun r = runTolmara({"--mode", mode, "-t", "5"}, c.text);
      EXPECT_EQ(r.exitValue, 4) << mode << "\n" << c.text << r.out << r.err;
      std::vector<std::string> ls = linesOf(r.out + r.err);
      EXPECT_LT(indexOf(ls, c.message), ls.size()) << mode << "\n" << c.text << r.out << r.err;
      // No line of internal sort and symbol numbers.
      EXPECT_EQ((r.out + r.err).find("error with expected"), std::string::npos) << mode << r.out;
    }
  }
}

// ---- the default mode's SZS flag, in-process ----

class InProcessMode : public ::testing::Test {
protected:
  void SetUp() override { _saved = new Shell::Options(*env.options); }
  void TearDown() override
  {
    *env.options = *_saved;
    delete _saved;
    Shell::UIHelper::szsOutput = false;
    Shell::UIHelper::cascModeChild = false;
    Shell::UIHelper::szsStatusOnEveryEnding = false;
  }
  Shell::Options* _saved;
};

TEST_F(InProcessMode, OnlyTheDefaultModeSetsTheFlagForOneStatusLinePerEnding)
{
  std::string file = writeProblem("inproc", THREE_UNITS);
  struct Case {
    const char* mode;
    const char* szs;
    bool flag;
  };
  for (Case c : {Case{"tolmara", "on", true}, Case{"tolmara", "off", false}, Case{"tarvex", "on", false}}) {
    env.options->set("mode", c.mode);
    env.options->set("szs_output", c.szs);
    env.options->setInputFile(file.c_str());
    int exitValue = 1;
    testing::internal::CaptureStdout();
    if (std::string(c.mode) == "tolmara") {
      Shell::RunModes::tolmaraMode(exitValue);
    } else {
      Shell::RunModes::tarvexMode(exitValue);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Shell::UIHelper::szsStatusOnEveryEnding, c.flag) << c.mode << " " << c.szs;
    // The conjecture follows: both modes succeed.
    EXPECT_EQ(exitValue, 0) << c.mode;
    Shell::UIHelper::szsStatusOnEveryEnding = false;
  }
}

TestUtil::ShellRun runEndingsHelper(const char* report, const char* flags)
{
  return TestUtil::shellOutput(std::string(TOLMARA_HELPER_DIR) + "/helper_szs_status_endings " + report + " " + flags);
}

TEST(SzsStatusLines, LimitReportsPrintOneStatusLineWithTheDefaultModesFlag)
{
  struct Case {
    const char* report;
    const char* flags;
    const char* status;
  };
  for (Case c : {Case{"timeout", "every", "% SZS status Timeout for endings"},
                 Case{"memory", "every", "% SZS status MemoryOut for endings"},
                 Case{"timeout", "child", nullptr}, Case{"memory", "child", nullptr}}) {
    TestUtil::ShellRun r = runEndingsHelper(c.report, c.flags);
    EXPECT_EQ(r.exitValue, 1) << r.out;
    std::vector<std::string> ls = linesOf(r.out);
    ASSERT_GE(ls.size(), 3u) << r.out;
    size_t statusLines = 0;
    for (const std::string& l : ls) {
      statusLines += startsWith(l, "% SZS status");
    }
    if (c.status) {
      EXPECT_EQ(statusLines, 1u) << r.out;
      // After the result line, before the statistics.
      EXPECT_EQ(ls[1], c.status) << r.out;
      EXPECT_EQ(ls[2], "% ------------------------------") << r.out;
    } else {
      EXPECT_EQ(statusLines, 0u) << r.out;
    }
  }
}

TEST(SzsStatusLines, MemoryLimitInTheProgramPrintsTheStatusLineOnlyInTheDefaultMode)
{
  // Without names and without pure predicate removal the clausal form of this
  // disjunction has 2^20 clauses, far beyond a limit of 1 MB.
  std::string text = "fof(e,axiom,(a0 & b0)";
  for (int i = 1; i < 20; i++) {
    text += " | (a" + std::to_string(i) + " & b" + std::to_string(i) + ")";
  }
  std::string file = writeProblem("memout", text + ").\n");
  struct Case {
    const char* mode;
    const char* szs;
    bool status;
  };
  for (Case c : {Case{"tolmara", "on", true}, Case{"consequence_elimination", "on", true},
                 Case{"tolmara", "off", false}, Case{"clausify", "on", false}}) {
    TolmaraRun r = runTolmara({"--mode", c.mode, "--szs_output", c.szs, "--memory_limit", "1", "--naming", "0",
                               "--unused_predicate_definition_removal", "off", file});
    EXPECT_EQ(r.exitValue, 1) << c.mode << "\n" << r.out;
    std::vector<std::string> ls = linesOf(r.out);
    ASSERT_GE(ls.size(), 3u) << r.out;
    EXPECT_EQ(ls[0], "Memory limit exceeded!") << r.out;
    EXPECT_EQ(countHeads(r.out, "% SZS status"), c.status ? 1u : 0u) << c.mode << " " << c.szs << "\n" << r.out;
    if (c.status) {
      // After the result line, before the statistics.
      EXPECT_EQ(ls[1], "% SZS status MemoryOut for memout") << r.out;
      EXPECT_EQ(ls[2], "% ------------------------------") << r.out;
    }
    EXPECT_NE(r.out.find("Termination reason: Memory limit\n"), std::string::npos) << r.out;
  }
}

// ---- LaTeX listings ----

TEST(LaTeXListing, ClauseListingNumbersTheClausesThatAreLeft)
{
  std::string file = writeProblem("chain", "cnf(c1,axiom,p(a) | p(a)).\n"
                                           "cnf(c2,axiom,p(X) | ~p(X)).\n"
                                           "cnf(c3,axiom,~p(b)).\n");
  std::string tex = file.substr(0, file.size() - 2) + ".tex";
  TolmaraRun r = runTolmara({"--mode", "clausify", "--latex_output", tex, file});
  EXPECT_EQ(r.exitValue, 0) << r.out;
  std::string doc = readFile(tex);
  std::string head = std::string(Shell::LaTeX().header().c_str()) + "\n\\section{Problem chain}\n\\[\n\\begin{array}{ll}\n";
  ASSERT_EQ(doc.rfind(head, 0), 0u) << doc;
  std::vector<std::string> rows = linesOf(doc.substr(head.size()));
  std::vector<std::string> want{"0 & \\mathit{p} (\\mathit{a})\\\\", "1 & \\neg \\mathit{p} (\\mathit{b})\\\\",
                                "\\end{array}", "\\]\\end{document}", ""};
  EXPECT_EQ(rows, want) << doc;
}

TEST(LaTeXListing, ProblemListingOfThePreprocessModeAndAnUnopenableFile)
{
  std::string file = writeProblem("units", "fof(a1,axiom,p(a)).\nfof(a2,axiom,q(b) | r(c)).\n");
  std::string tex = file.substr(0, file.size() - 2) + ".tex";
  TolmaraRun r = runTolmara({"--mode", "preprocess", "--latex_output", tex, file});
  EXPECT_EQ(r.exitValue, 0) << r.out;
  std::string doc = readFile(tex);
  EXPECT_NE(doc.find("\\section{Problem units}\n\\[\n\\begin{array}{ll}\n0 & "), std::string::npos) << doc;
  EXPECT_NE(doc.find("\n1 & "), std::string::npos) << doc;
  EXPECT_EQ(doc.find("\n2 & "), std::string::npos) << doc;

  // The file asked for is lost: the run says why and ends with 4; what it printed stays.
  TolmaraRun missing = runTolmara({"--mode", "preprocess", "--latex_output", "/nonexistent/dir/x.tex", file});
  EXPECT_EQ(missing.exitValue, 4);
  EXPECT_EQ(missing.err, "Cannot open LaTeX output file: /nonexistent/dir/x.tex: No such file or directory\n");
  EXPECT_EQ(missing.out, r.out);
}

class LaTeXOutputTest : public InProcessMode {};

TEST_F(LaTeXOutputTest, EmptyProblemGivesTheFrameWithoutRows)
{
  // The problem's name is text: its TeX special characters print as themselves.
  struct Case { const char* name; const char* shown; };
  for (Case c : std::initializer_list<Case>{
         {"empty", "empty"},
         {"", ""},
         {"p%&#{}$_^~\\\\q", "p\\%\\&\\#\\{\\}\\$\\_\\textasciicircum{}\\textasciitilde{}\\textbackslash{}\\textbackslash{}q"}}) {
    std::string file = writeProblem("frame", "");
    std::string tex = file.substr(0, file.size() - 2) + ".tex";
    env.options->set("latex_output", tex.c_str());
    env.options->setProblemName(c.name);
    Kernel::Problem prb(nullptr);
    Shell::outputProblemToLaTeX(prb);
    EXPECT_EQ(readFile(tex), std::string(Shell::LaTeX().header().c_str()) + "\n\\section{Problem " + c.shown +
                                 "}\n\\[\n\\begin{array}{ll}\n\\end{array}\n\\]\\end{document}\n\n");
  }
}

TEST_F(LaTeXOutputTest, LongTextsBreakAtTheFirstBlankAfterEightyCharacters)
{
  Lib::Stack<Kernel::Literal*> lits;
  for (int i = 0; i < 12; i++) {
    lits.push(lit(i % 2 ? "latex_row_predicate_with_a_long_name" : "latex_other_predicate", i % 3 == 0,
                  {t(i % 2 ? "latex_constant_one" : "latex_constant_two")}));
  }
  Kernel::Clause* cl = Kernel::Clause::fromStack(lits, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
  Shell::LaTeX latex;
  std::string text = latex.toString(cl).c_str();
  ASSERT_GT(text.size(), 200u);
  std::ostringstream out;
  Shell::outputUnitToLaTeX(latex, out, cl, 7);
  std::vector<std::string> ls = linesOf(out.str());
  ASSERT_GE(ls.size(), 2u) << out.str();

  std::string joined;
  for (size_t i = 0; i < ls.size(); i++) {
    std::string prefix = i == 0 ? "7 & " : " & ~~~~~";
    ASSERT_TRUE(startsWith(ls[i], prefix)) << ls[i];
    std::string end = i + 1 < ls.size() ? "\\\\ " : "\\\\";
    ASSERT_EQ(ls[i].compare(ls[i].size() - end.size(), end.size(), end), 0) << ls[i];
    std::string segment = ls[i].substr(prefix.size(), ls[i].size() - prefix.size() - end.size());
    if (i + 1 < ls.size()) {
      // A break follows the first blank at or after the 81st character.
      ASSERT_GE(segment.size(), 81u) << segment;
      EXPECT_EQ(segment.back(), ' ') << segment;
      EXPECT_EQ(segment.find(' ', 80), segment.size() - 1) << segment;
    } else {
      EXPECT_TRUE(segment.size() <= 80 || segment.find(' ', 80) == std::string::npos) << segment;
    }
    joined += segment;
  }
  EXPECT_EQ(joined, text);
}

} // namespace
