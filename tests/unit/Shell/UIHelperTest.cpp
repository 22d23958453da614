// Result reporting for each ending of a run (refutation with and without SZS
// output and proof, satisfiable with a saturated set, typed ones with their
// declarations, or a model, the failure
// reasons), the LaTeX proof file, the type declarations that precede a printed
// problem, and reading the input problem.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/System.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Saturation/ProvingHelper.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

#include "tests/unit/InChild.hpp"
#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"
#include "tests/unit/TptpReadBack.hpp"
#include "tests/unit/TextLines.hpp"

using namespace Kernel;
using Lib::env;
using Shell::Options;
using Shell::Statistics;
using Shell::UIHelper;

namespace {

typedef Lib::List<Unit*> UnitList;

// Parsing also enters the symbols and sorts into the global environment. Several tests below throw
// the returned units away and call this for that effect alone.
std::vector<Unit*> parse(const std::string& text)
{
  std::istringstream in(text);
  Parse::TPTP parser(in);
  parser.parse();
  std::vector<Unit*> res;
  for (UnitList* l = parser.units(); l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

// No resolution is carried out: the clause has no literals and merely records the two units as its
// premises, which is what proof printing follows back to the input.
Clause* emptyClauseFrom(Unit* left, Unit* right)
{
  Lib::Stack<Literal*> none;
  return Clause::fromStack(none, Unit::AXIOM, new Inference2(Inference::RESOLUTION, left, right));
}

/** Index of the first line equal to @b line at or after @b from, or -1. */
int find(const std::vector<std::string>& ls, const std::string& line, int from = 0)
{
  // A missing line gives -1, so a check such as EXPECT_GT(end, 3) tests in one step that the line
  // exists and that something stands before it.
  for (size_t i = static_cast<size_t>(from); i < ls.size(); i++) {
    if (ls[i] == line) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

/** Sets up the statistics and flags for one report and restores them afterwards. */
class ResultReport : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The options, the statistics and the flags of UIHelper are global to the process, so each
    // test begins by putting them into a known state. The problem name is the one that ends the
    // SZS lines.
    env.options->setProblemName("PRB001");
    env.options->setProof(Options::Proof::ON);
    env.options->setQuestionAnswering(Options::QuestionAnsweringMode::OFF);
    env.options->set("latex_output", "off");
    UIHelper::szsOutput = false;
    UIHelper::s_haveConjecture = false;
    UIHelper::satisfiableStatusWasAlreadyOutput = false;
  }
  void TearDown() override
  {
    Statistics& s = *env.statistics;
    // The statistics keep pointers and text from the last report. Without this reset a later test
    // could print the refutation, saturated set or model of an earlier one.
    s.terminationReason = Statistics::UNKNOWN;
    s.refutation = nullptr;
    s.saturatedSet = nullptr;
    s.model = "";
    s.discardedNonRedundantClauses = 0;
    UIHelper::szsOutput = false;
    UIHelper::s_haveConjecture = false;
    UIHelper::satisfiableStatusWasAlreadyOutput = false;
    env.options->setProof(Options::Proof::ON);
    env.options->setQuestionAnswering(Options::QuestionAnsweringMode::OFF);
    env.options->set("latex_output", "off");
  }

  std::vector<std::string> report()
  {
    // The whole output is kept in text for substring searches and failure messages, while the
    // returned lines serve the checks on order. Each call overwrites text, so a test that reports
    // twice sees only the latest output there.
    std::ostringstream out;
    UIHelper::outputResult(out);
    text = out.str();
    return TextLines::lines(text);
  }

  /** A refutation of p(a) and ~p(a), derived in one resolution step. */
  Clause* refutation()
  {
    // The parser returns the units in input order, so us[0] is p(a) and us[1] is its negation.
    // Both the termination reason and the refutation must be set, since the report reads them from
    // the statistics.
    std::vector<Unit*> us = parse("cnf(a1, axiom, p(a)).\ncnf(a2, negated_conjecture, ~p(a)).\n");
    Clause* ref = emptyClauseFrom(us[0], us[1]);
    env.statistics->terminationReason = Statistics::REFUTATION;
    env.statistics->refutation = ref;
    return ref;
  }

  // The complete output of the latest report() call.
  std::string text;
};

TEST_F(ResultReport, RefutationWithoutSzsPrintsThanksProofAndStatistics)
{
  refutation();
  // A conjecture is present, yet no status may appear, because the status line depends on
  // szsOutput.
  UIHelper::s_haveConjecture = true;
  std::vector<std::string> ls = report();
  ASSERT_FALSE(ls.empty());
  EXPECT_EQ(ls[0], "Refutation found. Thanks to Mira!");
  EXPECT_EQ(text.find("SZS"), std::string::npos) << text;
  // The first statistics line marks the end of the proof, and an index above 1 ensures that at
  // least one line stands between it and the opening line.
  int stats = find(ls, "Termination reason: Refutation");
  ASSERT_GT(stats, 1) << text;
  std::string proof;
  for (int i = 1; i < stats; i++) {
    proof += ls[static_cast<size_t>(i)] + "\n";
  }
  // The blanks around the literal matter: " p(a) " does not occur inside " ~p(a) ", so the two
  // searches find the two premises separately.
  EXPECT_NE(proof.find(" p(a) "), std::string::npos) << "the proof lists the premises\n" << text;
  EXPECT_NE(proof.find(" ~p(a) "), std::string::npos) << text;
  EXPECT_NE(proof.find("$false"), std::string::npos) << text;
  EXPECT_NE(proof.find("[resolution "), std::string::npos) << text;
  EXPECT_EQ(ls.back(), "------------------------------");
}

TEST_F(ResultReport, RefutationUnderSzsNamesTheStatusAndFramesTheProof)
{
  struct Case { bool conjecture; const char* status; };
  // The refutation is the same both times. Only the conjecture flag decides between Theorem and
  // Unsatisfiable.
  for (Case c : {Case{true, "% SZS status Theorem for PRB001"}, Case{false, "% SZS status Unsatisfiable for PRB001"}}) {
    refutation();
    UIHelper::szsOutput = true;
    UIHelper::s_haveConjecture = c.conjecture;
    std::vector<std::string> ls = report();
    ASSERT_GE(ls.size(), 4u);
    EXPECT_EQ(ls[0], "% Refutation found. Thanks to Mira!");
    EXPECT_EQ(ls[1], c.status);
    EXPECT_EQ(ls[2], "% SZS output start Proof for PRB001");
    int end = find(ls, "% SZS output end Proof for PRB001", 3);
    ASSERT_GT(end, 3) << text;
    std::string proof;
    for (int i = 3; i < end; i++) {
      proof += ls[static_cast<size_t>(i)] + "\n";
    }
    EXPECT_NE(proof.find("p(a)"), std::string::npos) << text;
    EXPECT_NE(proof.find("~p(a)"), std::string::npos) << text;
    // The statistics must follow the closing frame line, so that they are not taken for a part of
    // the proof.
    EXPECT_GT(find(ls, "% Termination reason: Refutation", end), end) << text;
  }
}

TEST_F(ResultReport, ProofOffKeepsTheStatusLineButDropsTheProofFrame)
{
  refutation();
  UIHelper::szsOutput = true;
  env.options->setProof(Options::Proof::OFF);
  std::vector<std::string> ls = report();
  ASSERT_GE(ls.size(), 3u);
  EXPECT_EQ(ls[1], "% SZS status Unsatisfiable for PRB001");
  EXPECT_EQ(text.find("SZS output"), std::string::npos) << text;
  // The separator that opens the statistics comes straight after the status line, which leaves no
  // room for any remnant of the proof.
  EXPECT_EQ(ls[2], "% ------------------------------");
}

TEST_F(ResultReport, UnextractableAnswerPrintsNoAnswerLineAndKeepsTheProof)
{
  // The refutation rests on one existential conjecture with an atomic body: the
  // shape of an answer, but no witness can be read off the proof.
  std::vector<Unit*> us = parse("fof(c, conjecture, ?[X]: p(X)).\ncnf(a1, axiom, p(a)).\n");
  ASSERT_EQ(us.size(), 2u);
  Lib::Stack<Literal*> lits;
  // This premise is assembled by hand with no literals. It carries only the negated conjecture
  // role and a link to the conjecture, so the proof contains no step that binds X to a.
  Clause* negated = Clause::fromStack(lits, Unit::NEGATED_CONJECTURE, new Inference1(Inference::CNF_TRANSFORMATION, us[0]));
  env.statistics->terminationReason = Statistics::REFUTATION;
  env.statistics->refutation = emptyClauseFrom(negated, us[1]);
  UIHelper::szsOutput = true;
  UIHelper::s_haveConjecture = true;
  // Both ways of finding an answer must cope with such a proof: no exception, no answer line, and
  // the status and proof as usual.
  for (auto qa : {Options::QuestionAnsweringMode::FROM_PROOF, Options::QuestionAnsweringMode::ANSWER_LITERAL}) {
    env.options->setQuestionAnswering(qa);
    std::vector<std::string> ls;
    ASSERT_NO_THROW(ls = report());
    EXPECT_EQ(text.find("SZS answers"), std::string::npos) << text;
    EXPECT_EQ(ls[1], "% SZS status Theorem for PRB001");
    EXPECT_GT(find(ls, "% SZS output end Proof for PRB001"), 2) << text;
  }
}

TEST_F(ResultReport, SatisfiableUnderSzsPrintsStatusAndSaturatedSet)
{
  std::vector<Unit*> us = parse("cnf(s1, axiom, q(X, a)).\ncnf(s2, axiom, ~r(b)).\n");
  UnitList* set = nullptr;
  // Units are pushed onto the front of the list, so they are added in reverse to make q(X,a) come
  // before ~r(b), the order that is checked below.
  set = UnitList::push(us[1], set);
  set = UnitList::push(us[0], set);
  env.statistics->terminationReason = Statistics::SATISFIABLE;
  env.statistics->saturatedSet = set;
  UIHelper::szsOutput = true;
  UIHelper::s_haveConjecture = true;
  std::vector<std::string> ls = report();
  ASSERT_GE(ls.size(), 4u);
  // The line "Satisfiable!" has no percent sign even under SZS, unlike the opening line of a
  // refutation. With a conjecture the status is CounterSatisfiable.
  EXPECT_EQ(ls[0], "Satisfiable!");
  EXPECT_EQ(ls[1], "% SZS status CounterSatisfiable for PRB001");
  EXPECT_EQ(ls[2], "% # SZS output start Saturation.");
  int end = find(ls, "% # SZS output end Saturation.");
  ASSERT_GT(end, 2) << text;
  std::string block;
  for (int i = 3; i < end; i++) {
    block += ls[static_cast<size_t>(i)] + "\n";
  }
  // Variables are printed by number, so the X of the input appears as X0.
  size_t first = block.find("q(X0,a)");
  size_t second = block.find("~r(b)");
  EXPECT_NE(first, std::string::npos) << block;
  EXPECT_NE(second, std::string::npos) << block;
  EXPECT_LT(first, second) << "units in list order\n" << block;
  EXPECT_GT(find(ls, "% Termination reason: Satisfiable", end), end) << text;
}

TEST_F(ResultReport, TypedSaturatedSetDeclaresWhatItsUnitsNeedAndReadsBack)
{
  using namespace TestBuilders;
  // Without the declarations neither E nor the program reads the block back.
  parse("tff(s_t, type, sat_s: $tType).\n"
        "tff(c_t, type, sat_c: sat_s).\n"
        "tff(f_t, type, sat_f: sat_s > $i).\n"
        "tff(p_t, type, sat_p: ($i * sat_s) > $o).\n");
  // The sort number is looked up because it is a part of the expected declaration name, type_def_
  // followed by the number.
  unsigned s;
  ASSERT_TRUE(env.sorts->findSort("sat_s", s));
  // The sorts of the variables follow from their places: in this clause X0 is $i and X1 is sat_s,
  // while in the next one X0 is sat_s, since it is the argument of sat_f.
  Clause* a = clause({lit("sat_p", true, {X(0), X(1)}), lit("sat_p", false, {t("sat_f", {X(1)}), t("sat_c")})});
  Clause* b = clause({lit("sat_p", true, {t("sat_f", {X(0)}), X(0)})});
  env.statistics->terminationReason = Statistics::SATISFIABLE;
  env.statistics->saturatedSet = UnitList::push(a, UnitList::push(b, nullptr));
  // The fixture does not reset hasTypes, so the test saves and restores it around each report.
  bool savedTypes = env.statistics->hasTypes;
  env.statistics->hasTypes = true;
  UIHelper::szsOutput = true;
  std::vector<std::string> ls = report();
  env.statistics->hasTypes = savedTypes;

  int start = find(ls, "% # SZS output start Saturation.");
  int end = find(ls, "% # SZS output end Saturation.");
  ASSERT_GE(start, 0) << text;
  ASSERT_GT(end, start) << text;
  std::string block;
  for (int i = start + 1; i < end; i++) {
    block += ls[static_cast<size_t>(i)] + "\n";
  }
  // The units are named from u on, whereas the declarations begin with type_def_, func_def_ or
  // pred_def_, so this finds the first unit and skips the declarations.
  size_t firstUnit = block.find("tff(u");
  ASSERT_NE(firstUnit, std::string::npos) << block;
  // Only the sort declaration is compared with its number. The symbol declarations are matched
  // from the comma after their name on, which leaves the numbers of the symbols open.
  const std::string decls[] = {"tff(type_def_" + std::to_string(s) + ", type, sat_s: $tType).\n",
                               ", type, sat_c: sat_s).\n", ", type, sat_f: sat_s > $i).\n",
                               ", type, sat_p: ($i * sat_s) > $o).\n"};
  for (const std::string& decl : decls) {
    size_t at = block.find(decl);
    EXPECT_NE(at, std::string::npos) << decl << "\n" << block;
    // A declaration has to come before every unit, because a reader needs the type of a symbol
    // before its first use.
    EXPECT_LT(at, firstUnit) << decl << "\n" << block;
  }
  std::string out;
  EXPECT_EQ(TptpReadBack::readBack(block, out), 0) << out << "\n" << block;
  // Reading the block back gives two units, the first with variables of sorts $i and sat_s, the
  // second with one variable of sort sat_s, so the sorts survive printing.
  EXPECT_EQ(out, "units 2\n$i sat_s\nsat_s\n") << block;

  // An untyped set gets no declarations.
  env.statistics->hasTypes = false;
  ls = report();
  env.statistics->hasTypes = savedTypes;
  EXPECT_EQ(text.find("_def_"), std::string::npos) << text;
}

TEST_F(ResultReport, SatisfiableWithoutConjectureOrSzs)
{
  // The reason SAT_SATISFIABLE is reported like SATISFIABLE, and with no conjecture the status is
  // Satisfiable. No saturated set is given, so the block for it must be absent.
  env.statistics->terminationReason = Statistics::SAT_SATISFIABLE;
  UIHelper::szsOutput = true;
  std::vector<std::string> ls = report();
  EXPECT_EQ(ls[0], "Satisfiable!");
  EXPECT_EQ(ls[1], "% SZS status Satisfiable for PRB001");
  EXPECT_EQ(text.find("Saturation"), std::string::npos) << "no saturated set, no block";

  UIHelper::szsOutput = false;
  ls = report();
  EXPECT_EQ(ls[0], "Satisfiable!");
  // Without SZS the separator follows at once, with neither a status line nor a percent sign.
  EXPECT_EQ(ls[1], "------------------------------");
}

TEST_F(ResultReport, ModelIsPrintedInsteadOfTheSaturatedSet)
{
  std::vector<Unit*> us = parse("cnf(s1, axiom, p(a)).\n");
  env.statistics->terminationReason = Statistics::SATISFIABLE;
  // Both a saturated set and a model are present, which makes the test decide which of them wins:
  // the model is printed and the set is left out.
  env.statistics->saturatedSet = new UnitList(us[0], nullptr);
  env.statistics->model = "model line 1\nmodel line 2\n";
  UIHelper::szsOutput = true;
  // With this flag the status line is left out, so the model frame follows directly on
  // "Satisfiable!" and the status does not appear twice.
  UIHelper::satisfiableStatusWasAlreadyOutput = true;
  std::vector<std::string> ls = report();
  ASSERT_GE(ls.size(), 5u);
  EXPECT_EQ(ls[0], "Satisfiable!");
  EXPECT_EQ(ls[1], "% SZS output start FiniteModel for PRB001") << "the status was printed already";
  EXPECT_EQ(ls[2], "model line 1");
  EXPECT_EQ(ls[3], "model line 2");
  EXPECT_EQ(ls[4], "% SZS output end FiniteModel for PRB001");
  EXPECT_EQ(text.find("Saturation"), std::string::npos);
}

TEST_F(ResultReport, FailureEndingsPrintTheirResultLine)
{
  // The discarded count chooses between the two texts for REFUTATION_NOT_FOUND: 0 gives the
  // incomplete strategy, 1 the discarded clauses.
  struct Case {
    Statistics::TerminationReason reason;
    unsigned discarded;
    bool szs;
    std::string line;
  };
  // The process number appears only in the time limit line and only under SZS, so that expected
  // line has to be built at run time.
  std::string pid = std::to_string(getpid());
  for (const Case& c : std::initializer_list<Case>{
         {Statistics::REFUTATION_NOT_FOUND, 0, false, "Refutation not found, incomplete strategy"},
         {Statistics::REFUTATION_NOT_FOUND, 0, true, "% Refutation not found, incomplete strategy"},
         {Statistics::REFUTATION_NOT_FOUND, 1, false, "Refutation not found, non-redundant clauses discarded"},
         {Statistics::UNKNOWN, 0, false, "Unknown reason of termination!"},
         {Statistics::UNKNOWN, 0, true, "% Unknown reason of termination!"},
         {Statistics::TIME_LIMIT, 0, false, "Time limit reached!"},
         {Statistics::TIME_LIMIT, 0, true, "% (" + pid + ")Time limit reached!"},
         {Statistics::MEMORY_LIMIT, 0, false, "Memory limit exceeded!"},
         {Statistics::MEMORY_LIMIT, 0, true, "% Memory limit exceeded!"},
         {Statistics::SAT_UNSATISFIABLE, 0, true, "good job"}}) {
    // All three inputs are set anew in each round, so no row depends on the row before it. The
    // fixture cleans up only once, after the loop.
    env.statistics->terminationReason = c.reason;
    env.statistics->discardedNonRedundantClauses = c.discarded;
    UIHelper::szsOutput = c.szs;
    std::vector<std::string> ls = report();
    ASSERT_GE(ls.size(), 2u);
    EXPECT_EQ(ls[0], c.line);
    // The separator follows szsOutput even where the result line does not: "good job" has no
    // percent sign under SZS, but the separator after it has one.
    EXPECT_EQ(ls[1], std::string(c.szs ? "% " : "") + "------------------------------") << "statistics follow";
  }
}

TEST_F(ResultReport, DefaultModeFlagAddsOneStatusLineToEveryEnding)
{
  struct Case {
    Statistics::TerminationReason reason;
    const char* status; // nullptr: the ending keeps its own status line or none
  };
  for (const Case& c : std::initializer_list<Case>{{Statistics::REFUTATION_NOT_FOUND, "% SZS status GaveUp for PRB001"},
                                                   {Statistics::UNKNOWN, "% SZS status GaveUp for PRB001"},
                                                   {Statistics::TIME_LIMIT, "% SZS status Timeout for PRB001"},
                                                   {Statistics::MEMORY_LIMIT, "% SZS status MemoryOut for PRB001"},
                                                   {Statistics::REFUTATION, nullptr},
                                                   {Statistics::SATISFIABLE, nullptr}}) {
    for (bool flag : {true, false}) {
      // Only this ending reads a refutation, so only here does one have to be built before the
      // report.
      if (c.reason == Statistics::REFUTATION) {
        refutation();
      }
      env.statistics->terminationReason = c.reason;
      UIHelper::szsOutput = true;
      UIHelper::szsStatusOnEveryEnding = flag;
      std::vector<std::string> ls = report();
      // The fixture leaves this flag alone, so it is switched off right after the report, before
      // an assertion could leave the test.
      UIHelper::szsStatusOnEveryEnding = false;
      size_t statusLines = 0;
      for (const std::string& l : ls) {
        // The prefix "% SZS status " has 13 characters, and the comparison adds 1 for each line
        // that begins with it.
        statusLines += l.compare(0, 13, "% SZS status ") == 0;
      }
      // Three outcomes are possible: a failure ending with the flag gets one status line at index
      // 1, the same ending without it gets none, and the refutation and satisfiable endings have
      // exactly one whatever the flag says.
      if (c.status && flag) {
        ASSERT_GE(ls.size(), 3u) << text;
        EXPECT_EQ(ls[1], c.status) << "after the result line\n" << text;
        EXPECT_EQ(ls[2], "% ------------------------------") << "before the statistics\n" << text;
        EXPECT_EQ(statusLines, 1u) << text;
      } else if (c.status) {
        EXPECT_EQ(statusLines, 0u) << text;
      } else {
        EXPECT_EQ(statusLines, 1u) << "refutation and satisfiable keep their one status line\n" << text;
      }
    }
  }
}

TEST_F(ResultReport, UnknownReasonValuePrintsOnlyTheStatistics)
{
  // The value 42 stands for a reason the report has no text for. No result line is printed then,
  // so the separator is the very first line.
  env.statistics->terminationReason = static_cast<Statistics::TerminationReason>(42);
  std::vector<std::string> ls = report();
  ASSERT_FALSE(ls.empty());
  EXPECT_EQ(ls[0], "------------------------------");
}

TEST_F(ResultReport, LaTeXProofGoesToTheNamedFile)
{
  refutation();
  // The name must be a writable array, because mkstemp replaces the six X characters in place. The
  // descriptor is closed at once, as only the name of the existing file is needed.
  char path[] = "/tmp/tolmara_latex_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  env.options->set("latex_output", path);
  report();
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  // The content has been read by now, so the file is removed before the checks and no failure can
  // leave it behind.
  std::remove(path);
  EXPECT_NE(content.str().find("\\documentclass"), std::string::npos) << content.str();
  EXPECT_NE(content.str().find("\\end{document}"), std::string::npos);
}

// The file asked for is lost: the report completes, and the run is marked to end with 4.
TEST_F(ResultReport, UnopenableLaTeXFileIsReportedAndTheReportCompletes)
{
  // The mark for a lost output file belongs to the process and the fixture does not clear it, so
  // this test must not share its process with others.
  RUN_IN_A_FRESH_PROCESS();
  refutation();
  env.options->set("latex_output", "/nonexistent_tolmara_dir/proof.tex");
  testing::internal::CaptureStderr();
  std::vector<std::string> ls = report();
  std::string err = testing::internal::GetCapturedStderr();
  // The message names the path and the reason given by the system. It goes to the standard error,
  // so the report itself stays free of it.
  EXPECT_EQ(err, "Cannot open LaTeX output file: /nonexistent_tolmara_dir/proof.tex: No such file or directory\n");
  EXPECT_TRUE(Lib::System::outputFileLost());
  EXPECT_EQ(ls[0], "Refutation found. Thanks to Mira!");
  EXPECT_GT(find(ls, "Termination reason: Refutation"), 0) << text;
}

// The answer goes where the rest of the result goes (a batch problem's
// solution file), between the status line and the proof; nothing of it on the
// standard output.
TEST_F(ResultReport, AnswerLineGoesToTheReportsStream)
{
  RUN_IN_A_FRESH_PROCESS();
  Shell::Options opt;
  // This option set steers the proof search. The report reads env.options instead, which is why
  // the mode is set there a second time after the run.
  opt.set("question_answering", "answer_literal");
  UnitList* units = nullptr;
  // Pushing reverses the input, so the conjecture comes before the axiom in the list handed to the
  // problem.
  for (Unit* u : parse("fof(a, axiom, qa_owns(qa_bob, qa_boat)).\nfof(q, conjecture, ?[X]: qa_owns(X, qa_boat)).\n")) {
    units = UnitList::push(u, units);
  }
  Problem* prb = new Problem(units);
  Saturation::ProvingHelper::runTolmara(*prb, opt);
  // Unlike in the tests above, the refutation comes from a real run, so the proof does contain the
  // binding of X to qa_bob.
  ASSERT_EQ(env.statistics->terminationReason, Statistics::REFUTATION);
  env.options->setQuestionAnswering(Options::QuestionAnsweringMode::ANSWER_LITERAL);
  UIHelper::szsOutput = true;
  UIHelper::s_haveConjecture = true;
  // The capture covers the report only, so the output of the proof search before it does not
  // count.
  testing::internal::CaptureStdout();
  std::vector<std::string> ls = report();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  int answer = find(ls, "% SZS answers Tuple [[qa_bob]|_] for PRB001");
  // The three indices fix the order without gaps: status at 1, answer at 2, start of the proof at
  // 3.
  EXPECT_EQ(find(ls, "% SZS status Theorem for PRB001"), 1) << text;
  EXPECT_EQ(answer, 2) << text;
  EXPECT_EQ(find(ls, "% SZS output start Proof for PRB001"), 3) << text;
}

// ---- type declarations ----

std::string sortDeclarations()
{
  std::ostringstream out;
  UIHelper::outputSortDeclarations(out);
  return out.str();
}

// The flag says which numbering the symbol number belongs to, since functions and predicates are
// numbered separately. An empty result means that no declaration is needed.
std::string symbolDeclaration(bool function, unsigned number)
{
  std::ostringstream out;
  UIHelper::outputSymbolTypeDeclarationIfNeeded(out, function, number);
  return out.str();
}

TEST(TypeDeclarations, UserSortsButNoBuiltInOrArraySorts)
{
  // Only the entries made in the environment are wanted here. The array type comes between the two
  // user sorts, so it must be skipped and not end the listing.
  parse("tff(t1, type, decl_sort_a: $tType).\n"
        "tff(t2, type, decl_arr: $array($int, $int)).\n"
        "tff(t3, type, decl_sort_b: $tType).\n");
  unsigned a, b;
  ASSERT_TRUE(env.sorts->findSort("decl_sort_a", a));
  ASSERT_TRUE(env.sorts->findSort("decl_sort_b", b));
  std::string text = sortDeclarations();
  // The declarations are searched for and not compared as a whole, because other tests in the same
  // process may have added sorts of their own.
  EXPECT_NE(text.find("tff(type_def_" + std::to_string(a) + ", type, decl_sort_a: $tType).\n"), std::string::npos) << text;
  EXPECT_NE(text.find("tff(type_def_" + std::to_string(b) + ", type, decl_sort_b: $tType).\n"), std::string::npos) << text;
  // The colon ties the search to the declared name: "$i" alone would also be found inside "$int".
  for (const char* builtIn : {"$i:", "$int:", "$rat:", "$real:", "$fus:", "$o:", "$bool:", "$array"}) {
    EXPECT_EQ(text.find(builtIn), std::string::npos) << builtIn << "\n" << text;
  }
  env.options->setShowFool(true);
  std::string withFool = sortDeclarations();
  env.options->setShowFool(false);
  // Position 0 means that the declaration of $bool comes before those of all user sorts.
  EXPECT_EQ(withFool.find("tff(type_def_5, type, $bool: $tType).\n"), 0u) << withFool;
}

TEST(TypeDeclarations, SymbolsNeedADeclarationUnlessAllIndividual)
{
  parse("tff(t1, type, decl_s: $tType).\n"
        "tff(t2, type, decl_f0: decl_s).\n"
        "tff(t3, type, decl_f1: $i > decl_s).\n"
        "tff(t4, type, decl_f2: ($i * decl_s * $int) > $i).\n"
        "tff(t5, type, decl_p: (decl_s * $i) > $o).\n"
        "tff(t6, type, decl_p0: $o).\n"
        "fof(a, axiom, decl_q(decl_g(c))).\n");
  struct Case { bool function; const char* name; unsigned arity; const char* text; };
  // An empty text means that no declaration is expected: decl_p0 has no arguments, and decl_g and
  // decl_q come from an fof formula, where everything is an individual.
  for (const Case& c : std::initializer_list<Case>{
         {true, "decl_f0", 0, "decl_f0: decl_s)."},
         {true, "decl_f1", 1, "decl_f1: $i > decl_s)."},
         {true, "decl_f2", 3, "decl_f2: ($i * decl_s * $int) > $i)."},
         {false, "decl_p", 2, "decl_p: (decl_s * $i) > $o)."},
         {false, "decl_p0", 0, ""},
         {true, "decl_g", 1, ""},
         {false, "decl_q", 1, ""}}) {
    bool added;
    unsigned n = c.function ? env.signature->addFunction(c.name, c.arity, added)
                            : env.signature->addPredicate(c.name, c.arity, added);
    // Adding a known symbol only returns its number. If added came back true, the name or arity in
    // the table would not fit the parsed input, and a new symbol would be tested instead.
    ASSERT_FALSE(added) << c.name;
    // For decl_f1 with number n the expected text is "tff(func_def_n, type, decl_f1: $i >
    // decl_s)." and a line break.
    std::string expected = c.text[0] ? std::string("tff(") + (c.function ? "func" : "pred") + "_def_" +
                                           std::to_string(n) + ", type, " + c.text + "\n"
                                     : "";
    EXPECT_EQ(symbolDeclaration(c.function, n), expected) << c.name;
  }
}

// In a fresh process: it reads fof numerals, which take the keys of $int numerals.
TEST(TypeDeclarations, TypedOutputDeclaresTheFunctionsOfIndividualsToo)
{
  RUN_IN_A_FRESH_PROCESS();
  // E takes an undeclared constant in an if-then-else branch for a formula.
  parse("tff(t1, type, idecl_s: $tType).\n"
        "tff(t2, type, idecl_c: idecl_s).\n"
        "tff(t3, type, idecl_p: ($i * idecl_s) > $o).\n"
        "tff(a, axiom, idecl_p(idecl_f(idecl_a), idecl_c)).\n"
        "fof(b, axiom, idecl_q(\"idecl_string\", 7)).\n");
  // The declaration without types, and with them ("" for none).
  struct Case { bool function; const char* name; unsigned arity; const char* untyped; const char* typed; };
  // The two text columns differ for idecl_f and idecl_a only: functions over individuals are
  // declared once types are in play, whereas the predicate idecl_q over individuals is not
  // declared in either mode.
  const Case cases[] = {
    {true, "idecl_f", 1, "", "idecl_f: $i > $i)."},
    {true, "idecl_a", 0, "", "idecl_a: $i)."},
    {true, "idecl_c", 0, "idecl_c: idecl_s).", "idecl_c: idecl_s)."},
    {false, "idecl_p", 2, "idecl_p: ($i * idecl_s) > $o).", "idecl_p: ($i * idecl_s) > $o)."},
    {false, "idecl_q", 2, "", ""},
  };
  bool savedTypes = env.statistics->hasTypes;
  // The same symbols go through both modes, so a difference in the output can only come from
  // hasTypes.
  for (bool typed : {false, true}) {
    env.statistics->hasTypes = typed;
    for (const Case& c : cases) {
      bool added;
      unsigned n = c.function ? env.signature->addFunction(c.name, c.arity, added)
                              : env.signature->addPredicate(c.name, c.arity, added);
      ASSERT_FALSE(added) << c.name;
      const char* text = typed ? c.typed : c.untyped;
      std::string expected = text[0] ? std::string("tff(") + (c.function ? "func" : "pred") + "_def_" +
                                           std::to_string(n) + ", type, " + text + "\n"
                                     : "";
      EXPECT_EQ(symbolDeclaration(c.function, n), expected) << c.name << (typed ? " typed" : "");
    }
    // Distinct objects and the numerals of fof have no declarations.
    std::ostringstream out;
    UIHelper::outputSymbolDeclarations(out);
    EXPECT_EQ(out.str().find("idecl_string"), std::string::npos) << out.str();
    // The numeral is looked for both plain and in double quotes, since either spelling would be a
    // declaration of it.
    EXPECT_EQ(out.str().find(" 7:"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("\"7\""), std::string::npos) << out.str();
  }
  env.statistics->hasTypes = savedTypes;
}

// In a fresh process: the declarations are those of every typed symbol there is.
TEST(TypeDeclarations, InterpretedSymbolsAndBooleanConstantsAreNotDeclared)
{
  RUN_IN_A_FRESH_PROCESS();
  parse("tff(a, axiom, $less($sum(1, 2), 4)).\n");
  std::ostringstream out;
  UIHelper::outputSymbolDeclarations(out);
  EXPECT_EQ(out.str().find("$sum"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("$less"), std::string::npos) << out.str();
  // The comma closes the number, so "_def_1," is not found inside "_def_12,". The text leaves out
  // the func or pred before it, so both kinds of symbol are covered.
  EXPECT_EQ(out.str().find("_def_0,"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("_def_1,"), std::string::npos) << out.str();
}

// ---- reading the input ----

TEST(InputProblem, MissingFileIsAUserError)
{
  Options opts;
  opts.setInputFile("/nonexistent_tolmara_dir/none.p");
  try {
    UIHelper::getInputProblem(opts);
    // Reached only if no exception came; without it the test would pass when the missing file is
    // accepted.
    FAIL() << "no error";
  } catch (Lib::UserErrorException& e) {
    std::ostringstream out;
    e.cry(out);
    EXPECT_EQ(out.str(), "User error: Cannot open problem file: /nonexistent_tolmara_dir/none.p: No such file or directory\n");
  }
}

TEST(InputProblem, FileThatIsNotARegularFileIsRefusedUnopened)
{
  // A directory or a device would read as an empty problem; a FIFO would wait for a writer.
  char dir[] = "/tmp/tolmara_input_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string link = std::string(dir) + "/link";
  std::string fifo = std::string(dir) + "/pipe.p";
  ASSERT_EQ(symlink(dir, link.c_str()), 0);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The link points to the directory, so it is refused only if the check follows links to their
  // target.
  for (const std::string& path : {std::string(dir), link, std::string("/dev/null"), fifo}) {
    // Opening a FIFO for reading blocks until a writer appears, so the attempt is made in a child
    // process. It ends with 0 for the expected message, 1 for another message and 2 if no error
    // was raised.
    int exit = TestUtil::exitInChild(5, [&] {
      Options opts;
      opts.setInputFile(path.c_str());
      try {
        delete UIHelper::getInputProblem(opts);
      } catch (Lib::UserErrorException& e) {
        std::ostringstream out;
        e.cry(out);
        return out.str() == "User error: cannot open file " + path + ": not a regular file\n" ? 0 : 1;
      }
      return 2;
    });
    EXPECT_EQ(exit, 0) << path;
  }
  // The entries go first, because rmdir removes only an empty directory.
  std::remove(fifo.c_str());
  std::remove(link.c_str());
  rmdir(dir);
}

TEST(InputProblem, StandardInputThatIsADirectoryIsRefused)
{
  // As after "tolmara < folder": the folder would read as an empty problem.
  // Another standard input without a file, such as /dev/null, reads as it is.
  struct Case { const char* input; const char* error; };
  // An empty error text marks the input that must be accepted.
  for (const Case& c : {Case{"/tmp", "User error: cannot read the standard input: it is a directory\n"},
                        Case{"/dev/null", ""}}) {
    int exit = TestUtil::exitInChild(5, [&] {
      int fd = open(c.input, O_RDONLY);
      // The standard input is replaced inside the child, so the test program keeps its own. Exit
      // code 3 separates a failed preparation from a wrong result.
      if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) {
        return 3;
      }
      Options opts;
      try {
        delete UIHelper::getInputProblem(opts);
      } catch (Lib::UserErrorException& e) {
        std::ostringstream out;
        e.cry(out);
        return out.str() == c.error ? 0 : 1;
      }
      // No error was raised: that is right for /dev/null and gives 0, while for the directory it
      // gives 2.
      return c.error[0] ? 2 : 0;
    });
    EXPECT_EQ(exit, 0) << c.input;
  }
}

TEST(InputProblem, ReadsTheFileAndRecordsTheConjecture)
{
  struct Case { const char* text; bool conjecture; size_t units; };
  for (const Case& c : std::initializer_list<Case>{
         {"fof(a, axiom, r(a)).\nfof(c, conjecture, r(a)).\n", true, 2},
         {"cnf(a, axiom, r(a)).\ncnf(b, axiom, ~r(X)).\ncnf(c, axiom, s).\n", false, 3}}) {
    char path[] = "/tmp/tolmara_input_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, c.text, std::strlen(c.text)), static_cast<ssize_t>(std::strlen(c.text)));
    close(fd);
    Options opts;
    opts.setInputFile(path);
    // The flag starts with the opposite of the expected value, so the check passes only if reading
    // the problem sets it, to false as well as to true.
    UIHelper::s_haveConjecture = !c.conjecture;
    Problem* prb = UIHelper::getInputProblem(opts);
    std::remove(path);
    EXPECT_EQ(UIHelper::s_haveConjecture, c.conjecture);
    EXPECT_EQ(UnitList::length(prb->units()), c.units);
    // The phase must be back at its neutral value once the input has been read.
    EXPECT_EQ(env.statistics->phase, Statistics::UNKNOWN_PHASE);
    delete prb;
  }
  // These tests do not use the fixture above, so the flag is cleared by hand for the tests that
  // follow.
  UIHelper::s_haveConjecture = false;
}

TEST(InputProblem, SyntaxErrorPassesThrough)
{
  char path[] = "/tmp/tolmara_input_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // The conjunction has no right-hand side, which makes the formula a syntax error in a file that
  // can be opened and read.
  const char* text = "fof(a, axiom, (p & )).\n";
  ASSERT_EQ(write(fd, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
  close(fd);
  Options opts;
  opts.setInputFile(path);
  // The exception type is that of the parser, so the error must not be turned into another one on
  // its way out. EXPECT lets the test go on to remove the file.
  EXPECT_THROW(UIHelper::getInputProblem(opts), Parse::TPTP::ParseErrorException);
  std::remove(path);
}

TEST(UnitOrder, ComparatorOrdersByNumber)
{
  std::vector<Unit*> us = parse("cnf(a, axiom, p).\ncnf(b, axiom, q).\n");
  EXPECT_TRUE(UIHelper::unitNumberComparator(us[0], us[1]));
  EXPECT_FALSE(UIHelper::unitNumberComparator(us[1], us[0]));
  // A unit does not come before itself. Sorting needs this strictness, since a comparator that is
  // true for equal elements breaks the order std::sort requires.
  EXPECT_FALSE(UIHelper::unitNumberComparator(us[0], us[0]));
}

} // namespace
