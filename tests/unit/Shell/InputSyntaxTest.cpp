// Reading SMT-LIB 1, SMT-LIB 2 and Simplify input end to end: what a run
// prints and returns for the readers' errors (with or without the statistics),
// the echo of SMT-LIB 2 units and its refusal to prove, clausification of
// each syntax, and input nested 100,000 deep, read, clausified and quoted in
// a message without exhausting the call stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/Shell/RunTolmara.hpp"

using namespace TestUtil;

namespace {

// Text taken from the statistics block; the tests look for it to tell whether a run printed its
// statistics.
const char* const STATISTICS = "Termination phase: Parsing";

/** Whether @b lines appear in @b text in this order, each as a whole line. */
::testing::AssertionResult linesInOrder(const std::string& text, const std::vector<std::string>& lines)
{
  std::vector<std::string> got = linesOf(text);
  // The position only moves forward and steps past each match, so other lines may lie between the
  // wanted ones, but a line wanted twice must occur twice. Wanting {"a", "b"} in "a", "x", "b"
  // succeeds; in "b", "a" it fails, because b lies before the point where a was found.
  size_t pos = 0;
  for (const std::string& want : lines) {
    while (pos < got.size() && got[pos] != want) {
      pos++;
    }
    if (pos == got.size()) {
      return ::testing::AssertionFailure() << "missing line \"" << want << "\" in:\n" << text;
    }
    pos++;
  }
  return ::testing::AssertionSuccess();
}

// Compares whole lines, so a message that is merely part of a longer line does not count. Unlike
// linesInOrder it says nothing about order.
bool hasLine(const std::string& text, const std::string& line)
{
  for (const std::string& l : linesOf(text)) {
    if (l == line) {
      return true;
    }
  }
  return false;
}

} // namespace

TEST(InputSyntax, ReaderErrorsEndTheRunWithExitFour)
{
  struct Case {
    const char* syntax;
    const char* input;
    const char* line;
    /** Errors other than user errors are followed by the statistics. */
    bool statistics;
  };
  for (const Case& c : std::initializer_list<Case>{
         {"smtlib", "(benchmark t 12.)", "Lexer exception: incorrect number format in 12. in line 1", true},
         {"smtlib", "(benchmark t\n :formula (p", "Parser exception: unmatched left parenthesis in line 2 at ", true},
         {"smtlib", "(benchmark t))", "Parser exception: unmatched right parenthesis in line 1 at )", true},
         {"smtlib", "(benchmark t :notes {x})", "User error: <eol> expected: :notes", false},
         {"smtlib", "(benchmark t :formula (and))", "User error: conective with no arguments: (and)", false},
         {"smtlib", "(benchmark t :status sat)", "User error: benchmark t has no :formula to read", false},
         {"smtlib2", "(set-logic A)(set-logic B)", "User error: set-logic can appear only once in a problem", false},
         {"smtlib2", "(declare-sort S 0)(declare-sort S 0)", "Sort name must be unique", true},
         {"smtlib2", "(declare-fun f (Int) Int)", "User error: unknown non-atomic sort (we only handle arrays)",
          false},
         {"smtlib2", "(declare-const x Int)(assert (= x x))", "User error: undeclared constant: x", false},
         {"smtlib2", "(assert {a", "Lexer exception: file ended while reading quoted string  at end of input", true},
         {"simplify", "(OR a)", "Formula (OR a) cannot be parsed", true},
         {"simplify", "(EQ x 5)", "Integers not supported by the Simplify parser currently: 5 in (EQ x 5)", true},
         {"simplify", "DEFUN", "DEFUN not implemented", true},
         {"simplify", "(DEFOP f Q)", "Type Q not declared in (DEFOP f Q)", true},
         {"simplify", "(BG_PUSH a))", "Parser exception: unmatched right parenthesis in line 1 at )", true},
       }) {
    TolmaraRun r = runTolmara({"--input_syntax", c.syntax}, c.input);
    EXPECT_EQ(r.exitValue, 4) << c.input;
    EXPECT_TRUE(hasLine(r.out, c.line)) << c.input << "\n" << r.out;
    // Both sides are booleans, so a run that prints statistics after a user error fails here just
    // like one that leaves them out after another error.
    EXPECT_EQ(r.out.find(STATISTICS) != std::string::npos, c.statistics) << c.input << "\n" << r.out;
  }
  // The Simplify reader also writes its message on the standard error.
  TolmaraRun r = runTolmara({"--input_syntax", "simplify"}, "(OR a)");
  EXPECT_TRUE(hasLine(r.err, "Formula (OR a) cannot be parsed")) << r.err;
}

TEST(InputSyntax, SmtLib2UnitsArePrintedAndNotProved)
{
  TolmaraRun r = runTolmara({"--input_syntax", "smtlib2"},
                            "(set-logic QF_LIA)(declare-fun x () Int)(assert (> x 0))(check-sat)(exit)");
  // Even a well-formed problem ends with exit value 4 in this syntax: the unit is echoed first,
  // then the refusal is printed, then the statistics.
  EXPECT_EQ(r.exitValue, 4);
  EXPECT_TRUE(linesInOrder(r.out, {"1. $greater(x,0) [input]", "Not implemented at Shell/UIHelper:212", STATISTICS}));

  r = runTolmara({"--input_syntax", "smtlib2"},
                 "(declare-fun p () Bool)(declare-fun q () Bool)(assert p)(assert q)");
  // Of the two assertions the last one, q, is expected as unit 1, and p must not appear under that
  // number.
  EXPECT_TRUE(linesInOrder(r.out, {"1. q [input]", "Not implemented at Shell/UIHelper:212"}));
  EXPECT_FALSE(hasLine(r.out, "1. p [input]"));

  r = runTolmara({"--input_syntax", "smtlib2"}, "(set-info :status sat)");
  EXPECT_EQ(r.exitValue, 4);
  // With nothing asserted no unit is echoed, so the refusal is the first line. If the output were
  // empty, at(0) would throw and fail the test instead of reading out of bounds.
  EXPECT_EQ(linesOf(r.out).at(0), "Not implemented at Shell/UIHelper:212");
}

TEST(InputSyntax, EachSyntaxIsClausified)
{
  struct Case {
    const char* syntax;
    const char* input;
    std::vector<std::string> lines;
  };
  // In the first case a = b is assumed, so p(a) is expected as p(b), and :formula keeps its own
  // sign as a negated_conjecture, giving ~p(b). Simplify input is negated instead: (IMPLIES (p a)
  // (p b)) becomes p(a) and ~p(b), both written with a because of (EQ a b). DISTINCT of one term
  // holds trivially, so its negation is $false.
  for (const Case& c : std::vector<Case>{
         {"smtlib",
          "(benchmark t1 :logic QF_UF :extrafuns ((a U) (b U)) :extrapreds ((p U)) :assumption (p a)"
          " :assumption (= a b) :formula (not (p b)))",
          {"    p(b)).", "cnf(u7,negated_conjecture,", "    ~p(b))."}},
         {"simplify", "(BG_PUSH (EQ a b)) (IMPLIES (p a) (p b))", {"    ~p(a)).", "    p(a))."}},
         {"simplify", "(DISTINCT x)", {"    $false)."}},
       }) {
    TolmaraRun r = runTolmara({"--input_syntax", c.syntax, "--mode", "clausify"}, c.input);
    EXPECT_EQ(r.exitValue, 0) << c.input << "\n" << r.out;
    EXPECT_TRUE(linesInOrder(r.out, c.lines)) << c.input;
  }
}

TEST(InputSyntax, DeepInputIsReadClausifiedAndQuoted)
{
  const size_t depth = 100000;
  // One run of closing brackets serves the f terms and both kinds of negation, since all of them
  // are nested to the same depth.
  std::string close(depth, ')');
  std::string fs, nots, NOTS;
  for (size_t i = 0; i < depth; i++) {
    fs += "(f ";
    nots += "(not ";
    NOTS += "(NOT ";
  }
  // The atom p(f(...f(a)...)) with 100,000 applications of f: close ends the f terms and the extra
  // bracket ends p.
  std::string deepAtom = "(p " + fs + "a" + close + ")";
  // Left without its last bracket on purpose, because the runs below append a :formula and then
  // close the benchmark.
  std::string smt1 = "(benchmark deep :extrafuns ((a U) (f U U)) :extrapreds ((p U)) :assumption (not (p a))";
  std::string smt2 = "(declare-fun a () U)(declare-fun f U U)(declare-fun p U Bool)";
  std::string deepTerm = "p(" + std::string(depth, 'f') + ")";

  // The depth is even, so the negations cancel and the deep atom is left positive. The expected
  // ~p(a) comes from the assumption in smt1, not from the formula.
  TolmaraRun r = runTolmara({"--input_syntax", "smtlib", "--mode", "clausify"},
                            smt1 + " :formula " + nots + deepAtom + close + ")");
  EXPECT_EQ(r.exitValue, 0);
  EXPECT_TRUE(linesInOrder(r.out, {"    ~p(a)).", "cnf(u6,negated_conjecture,"}));
  EXPECT_NE(r.out.find("p(f(f(f(f("), std::string::npos);

  // The outermost not gets a second argument, true, which makes the reader reject it and quote the
  // whole deep expression in its message.
  r = runTolmara({"--input_syntax", "smtlib"}, smt1 + " :formula (not " + nots + deepAtom + close + " true))");
  EXPECT_EQ(r.exitValue, 4);
  // Searching backwards from position 0 can match at the start alone, so a result of 0 means that
  // the output begins with this text. The search after it looks for the innermost end of the
  // quotation, so a message cut short would fail.
  EXPECT_EQ(r.out.rfind("User error: invalid argument number: (not (not (not ", 0), 0u);
  EXPECT_NE(r.out.find("(f (f (f a))))"), std::string::npos);

  r = runTolmara({"--input_syntax", "smtlib2", "--mode", "clausify"}, smt2 + "(assert " + nots + deepAtom + close + ")");
  EXPECT_EQ(r.exitValue, 4);
  EXPECT_TRUE(linesInOrder(r.out, {"Not implemented at Shell/UIHelper:212"}));
  // The echoed unit still carries its stacked negations, so printing the formula has to cope with
  // the full depth as well.
  EXPECT_EQ(r.out.rfind("1. ~~~~", 0), 0u);

  r = runTolmara({"--input_syntax", "smtlib2"}, smt2 + "(assert (not " + nots + deepAtom + close + " true))");
  EXPECT_EQ(r.exitValue, 4);
  EXPECT_EQ(r.out.rfind("User error: invalid argument number: (not (not ", 0), 0u);

  // Both formulas are pushed as background, so both clauses have the role hypothesis and no
  // conjecture is given.
  r = runTolmara({"--input_syntax", "simplify", "--mode", "clausify"},
                 "(BG_PUSH (NOT (p a))) (BG_PUSH " + NOTS + "(p " + fs + "a" + close + ")" + close + ")");
  EXPECT_EQ(r.exitValue, 0);
  EXPECT_TRUE(linesInOrder(r.out, {"cnf(u6,hypothesis,", "cnf(u7,hypothesis,", "    ~p(a))."}));
  EXPECT_NE(r.out.find("p(f(f(f(f("), std::string::npos);

  // OR with a single argument is rejected, as in the short (OR a) case, but here the message must
  // quote 200,000 nested levels.
  r = runTolmara({"--input_syntax", "simplify"}, "(OR " + NOTS + "(p " + fs + "a" + close + ")" + close + ")");
  EXPECT_EQ(r.exitValue, 4);
  EXPECT_EQ(r.out.rfind("Formula (OR (NOT (NOT (NOT ", 0), 0u);
  // The brackets are counted exactly: 100,000 for f, one for p, 100,000 for NOT and one for OR
  // make 2 * depth + 2 = 200,002.
  EXPECT_NE(r.out.find("(f a" + std::string(2 * depth + 2, ')') + " cannot be parsed"), std::string::npos);
}
