// The older token parser base (the token ring buffer, its checks and number
// conversions) and the older SMT-LIB 1 lexer and parser: its tokens, the
// benchmark records it builds, its messages, and deep nesting without
// recursion.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Exception.hpp"

#include "Parse/Parser.hpp"
#include "Parse/SMTLexer.hpp"
#include "Parse/SMTParser.hpp"

using namespace Parse;

namespace {

// Prints the exception through its own cry() into a string, so a test compares the whole text a
// user would see, including the newline at the end.
std::string messageOf(const Lib::Exception& e)
{
  std::ostringstream out;
  e.cry(out);
  return out.str();
}

/** What reading a benchmark from @b text throws, printed; "" when it reads. */
std::string benchmarkError(const std::string& text)
{
  std::istringstream in(text);
  SMTLexer lexer(in);
  SMTParser parser(lexer);
  // Only the call of benchmark() is guarded. The catch takes the base class Lib::Exception, and
  // the text comes back as a string so that a table of cases can compare it.
  try {
    parser.benchmark();
  } catch (Lib::Exception& e) {
    return messageOf(e);
  }
  return "";
}

// Hands back the records after the stream, lexer and parser of this call are gone, so the callers
// rely on the benchmark not living inside the parser. Nothing is caught here: an input that does
// not read ends the calling test with the exception.
SMTParser::Benchmark* benchmarkOf(const std::string& text)
{
  std::istringstream in(text);
  SMTLexer lexer(in);
  SMTParser parser(lexer);
  return parser.benchmark();
}

// Goes through c_str(), since vstring and std::string are different types to gtest's comparisons.
// A text with a null character inside would be cut there.
std::string str(const vstring& s)
{
  return std::string(s.c_str());
}

} // namespace

TEST(TokenParser, RingBufferHoldsThreeTokens)
{
  std::istringstream in("a b c d");
  SMTLexer lexer(in);
  // The buffer fills on demand. Looking at 0 reads a, looking at 2 reads b and c as well, and
  // looking at 1 then finds b already held. With three tokens waiting, readToken() has no slot for
  // a fourth. The message names d, so the token is taken from the lexer before the capacity check
  // reports it.
  Parser parser(lexer);
  EXPECT_EQ(str(parser.lookAhead(0).text), "a");
  EXPECT_EQ(str(parser.lookAhead(2).text), "c");
  EXPECT_EQ(str(parser.lookAhead(1).text), "b");
  try {
    parser.readToken();
    FAIL();
  } catch (ParserException& e) {
    EXPECT_EQ(messageOf(e), "Parser exception: token buffer capacity exceeded in line 1 at d\n");
  }
  std::istringstream in2("a b c d e");
  SMTLexer lexer2(in2);
  Parser p2(lexer2);
  // Consuming frees slots, so the buffer can run past its end and wrap. With a, b, c held, two
  // consumes drop a and b; lookAhead(2) then counts from c and reads d and e into the freed
  // places.
  p2.lookAhead(2);
  p2.consumeToken();
  p2.consumeToken();
  EXPECT_EQ(str(p2.currentToken().text), "c");
  EXPECT_EQ(str(p2.lookAhead(2).text), "e");
  // The form with a type checks the current token, here c, before dropping it, which leaves d as
  // the current one.
  p2.consumeToken(NAME);
  EXPECT_EQ(str(p2.currentToken().text), "d");
}

TEST(TokenParser, ChecksNameTheLineAndTheToken)
{
  // The lambdas below capture nothing, so they convert to the plain function pointer held here.
  // Each must get its parser as an argument.
  struct Case {
    const char* input;
    void (*check)(Parser&);
    const char* message;
  };
  // The list type is spelled out because a range-for cannot deduce the element type from nested
  // braces. The first check runs with no token read yet, so consumeToken() must fetch x itself
  // before it can complain about it.
  for (const Case& c : std::initializer_list<Case>{
         {"x", [](Parser& p) { p.consumeToken(LEFT_PARENTHESIS); },
          "Parser exception: ( expected in line 1 at x\n"},
         {"bench", [](Parser& p) { p.readToken(); p.expectKeyword("benchmark"); },
          "Parser exception: keyword 'benchmark' expected in line 1 at bench\n"},
         {"\n(", [](Parser& p) { p.readToken(NAME); }, "Parser exception: <name> expected in line 2 at (\n"},
         {"(", [](Parser& p) { p.readToken(NAME, "name please"); },
          "Parser exception: name please in line 1 at (\n"},
         {"ab", [](Parser& p) { p.readToken(); p.terminate("stop"); }, "Parser exception: stop in line 1 at ab\n"},
       }) {
    std::istringstream in(c.input);
    SMTLexer lexer(in);
    Parser parser(lexer);
    try {
      // Each check has to throw. Coming back normally reaches the failure on the next line, which
      // prints the input to tell the entries apart.
      c.check(parser);
      ADD_FAILURE() << c.input;
    } catch (ParserException& e) {
      EXPECT_EQ(messageOf(e), c.message) << c.input;
    }
  }
}

TEST(TokenParser, ConvertsNumbersAndNumbersVariables)
{
  // Builds a token by hand, with only its line and text filled in, so the static conversions can
  // be tried without a lexer.
  auto tok = [](const char* text) {
    Token t;
    t.line = 1;
    t.text = vstring(text);
    return t;
  };
  // The whole text has to be a number: 12x is refused although it starts with 12.
  EXPECT_EQ(Parser::integer(tok("-17")), -17);
  EXPECT_THROW(Parser::integer(tok("12x")), ParserException);
  // This is 2^64 - 1, the largest value that fits. The -1 below needs a refusal of its own,
  // because the C library's unsigned conversion accepts a minus sign and would wrap it to this
  // same value.
  EXPECT_EQ(Parser::unsigned64(tok("18446744073709551615")), 18446744073709551615ULL);
  EXPECT_THROW(Parser::unsigned64(tok("-1")), ParserException);
  EXPECT_DOUBLE_EQ(Parser::real(tok("2.5")), 2.5);
  EXPECT_THROW(Parser::real(tok("x2.5")), ParserException);

  std::istringstream in("");
  SMTLexer lexer(in);
  Parser parser(lexer);
  // Variables are numbered from 0 in the order their names are first met. X gets 0, Y gets 1, and
  // asking for X again finds 0 instead of taking 2. The input is empty, as var() needs only the
  // token it is given.
  Token x = tok("X");
  Token y = tok("Y");
  EXPECT_EQ(parser.var(x), 0);
  EXPECT_EQ(parser.var(y), 1);
  EXPECT_EQ(parser.var(x), 0);
}

TEST(SMTLexer, TokenClassesAndIllegalCharacters)
{
  // In the braces, a backslash before } stands for the brace itself and is dropped, while one
  // before another character stays: a\}b\c becomes a}b\c. The comment runs to the newline, after
  // which +- is one ARITH token and x starts a name without a space between.
  std::istringstream in("abc.d :named {a\\}b\\c} (<= 3.5) ; comment\n+-x");
  SMTLexer lexer(in);
  Token t;
  std::vector<std::pair<TokenType, std::string>> got;
  // The same token is refilled on every round. END_OF_FILE stops the loop before it is recorded,
  // so it does not appear in the wanted list.
  for (lexer.readToken(t); t.type != END_OF_FILE; lexer.readToken(t)) {
    got.push_back({t.type, str(t.text)});
  }
  std::vector<std::pair<TokenType, std::string>> want = {
    {NAME, "abc.d"}, {ATTRIBUTE, ":named"}, {USER_VALUE, "a}b\\c"}, {LEFT_PARENTHESIS, "("}, {ARITH, "<="},
    {REAL, "3.5"}, {RIGHT_PARENTHESIS, ")"}, {ARITH, "+-"}, {NAME, "x"}};
  EXPECT_EQ(got, want);

  struct Case {
    const char* input;
    const char* message;
  };
  for (const Case& c : std::initializer_list<Case>{
         {"abc;comment", "Lexer exception: illegal character ; in line 1\n"},
         {".5", "Lexer exception: illegal character . in line 1\n"},
         {"a\n  $", "Lexer exception: illegal character $ in line 2\n"},
         {"x!", "Lexer exception: illegal character ! in line 1\n"},
         {"7.", "Lexer exception: incorrect number format in 7. at end of input\n"},
       }) {
    std::istringstream in2(c.input);
    SMTLexer lx(in2);
    // Stays empty if the input reads to its end, which then differs from the expected message and
    // fails the entry.
    std::string msg;
    try {
      for (lx.readToken(t); t.type != END_OF_FILE; lx.readToken(t)) {
      }
    } catch (LexerException& e) {
      msg = messageOf(e);
    }
    EXPECT_EQ(msg, c.message) << c.input;
  }
  // With a space before it the semicolon starts a comment. Directly after a name, as in the table
  // above, it is an illegal character.
  std::istringstream in3("abc ;comment");
  SMTLexer lx3(in3);
  lx3.readToken(t);
  EXPECT_EQ(str(t.text), "abc");
  lx3.readToken(t);
  EXPECT_EQ(t.type, END_OF_FILE);
}

TEST(SMTParser, ReadsABenchmarkIntoRecords)
{
  SMTParser::Benchmark* b = benchmarkOf(
      "(benchmark b :logic QF_LRA :status unsat :extrafuns ((x Real) (y Real)) :extrapreds ((p) (q))"
      " :source {some text} :formula (and (< x 3) (p) (not (q) (p)) (= (f x :named {a\\}b}) (+ y 1.5))))");
  EXPECT_EQ(str(b->name), "b");
  EXPECT_EQ(b->logic, SMTParser::QF_LRA);
  EXPECT_EQ(b->status, SMTParser::UNSAT);
  // The declarations form a list linked by next, with y at the head and x behind it, and nothing
  // after that.
  ASSERT_TRUE(b->functions && b->functions->next && !b->functions->next->next);
  EXPECT_EQ(str(b->functions->name), "y");  // newest first
  EXPECT_EQ(str(b->functions->sort), "Real");
  EXPECT_EQ(str(b->predicates->name), "q");
  // An attribute such as :source is not interpreted but kept as an annotation. Its name keeps the
  // colon and its value loses the braces.
  ASSERT_TRUE(b->annotations);
  EXPECT_EQ(str(b->annotations->attribute), ":source");
  EXPECT_EQ(str(b->annotations->value), "some text");

  SMTParser::Formula* f = b->formula;
  ASSERT_EQ(f->kind, SMTParser::AND);
  // Unlike the declarations, the arguments of formulas and terms are linked in the order of the
  // input, so following next goes from < to p, not and =.
  SMTParser::Formula* a1 = f->args;
  ASSERT_EQ(a1->kind, SMTParser::ATOM);
  EXPECT_EQ(str(a1->atom->predicate), "<");
  EXPECT_EQ(a1->atom->args->kind, SMTParser::SYMBOL);
  // Constants keep their text and are told apart by kind only: 3 is an integer constant, and 1.5
  // further down a real one.
  EXPECT_EQ(a1->atom->args->next->kind, SMTParser::INTEGER_CONSTANT);
  EXPECT_EQ(str(a1->atom->args->next->text), "3");
  SMTParser::Formula* a2 = a1->next;
  EXPECT_EQ(str(a2->atom->predicate), "p");
  // An atom without arguments has a null list, so code walking the arguments must allow for it.
  EXPECT_EQ(a2->atom->args, nullptr);
  SMTParser::Formula* a3 = a2->next;
  ASSERT_EQ(a3->kind, SMTParser::NOT);
  EXPECT_EQ(str(a3->args->next->atom->predicate), "p");  // "not" takes any number of arguments
  SMTParser::Formula* a4 = a3->next;
  ASSERT_TRUE(a4 && !a4->next);
  SMTParser::Term* app = a4->atom->args;
  EXPECT_EQ(str(app->text), "f");
  // The :named part inside the brackets of f goes to the annotations of the application, so x is
  // its argument and the attribute is not taken for a second one.
  EXPECT_EQ(str(app->args->text), "x");
  ASSERT_TRUE(app->annotations);
  EXPECT_EQ(str(app->annotations->attribute), ":named");
  EXPECT_EQ(str(app->annotations->value), "a}b");
  SMTParser::Term* sum = app->next;
  EXPECT_EQ(sum->kind, SMTParser::OPERATOR_APPLICATION);
  EXPECT_EQ(sum->args->next->kind, SMTParser::REAL_CONSTANT);
}

TEST(SMTParser, Messages)
{
  struct Case {
    const char* input;
    const char* message;
  };
  for (const Case& c : std::initializer_list<Case>{
         {"x", "Parser exception: ( expected in line 1 at x\n"},
         {"(bench", "Parser exception: keyword 'benchmark' expected in line 1 at bench\n"},
         {"((", "Parser exception: <name> expected in line 1 at (\n"},
         {"(benchmark (", "Parser exception: benchmark name expected in line 1 at (\n"},
         {"(benchmark b x)", "Parser exception: <attribute> expected in line 1 at x\n"},
         {"(benchmark b :logic QF_UF)", "Parser exception: unknown logic: 'QF_UF' in line 1 at QF_UF\n"},
         {"(benchmark b :logic (", "Parser exception: logic name expected in line 1 at (\n"},
         {"(benchmark b :assumption", "Parser exception: not implemented in line 1 at :assumption\n"},
         {"(benchmark b :notes {x})", "Parser exception: not implemented in line 1 at :notes\n"},
         {"(benchmark b :extrafuns ((f Real Real)))",
          "Parser exception: complex function declarations not implemented in line 1 at Real\n"},
         {"(benchmark b :extrafuns ((x Int)))", "Parser exception: unknown sort: 'Int' in line 1 at Int\n"},
         {"(benchmark b :extrafuns (x))", "Parser exception: function declaration expected in line 1 at x\n"},
         {"(benchmark b :extrafuns ((1 Real)))", "Parser exception: function name expected in line 1 at 1\n"},
         {"(benchmark b :extrafuns ((x 1)))", "Parser exception: sort name expected in line 1 at 1\n"},
         {"(benchmark b :extrapreds ((p x)))",
          "Parser exception: complex predicate declarations not implemented in line 1 at x\n"},
         {"(benchmark b :extrapreds (p))", "Parser exception: predicate declaration expected in line 1 at p\n"},
         {"(benchmark b :status maybe)", "Parser exception: unknown status: 'maybe' in line 1 at maybe\n"},
         {"(benchmark b :status 1)", "Parser exception: status description expected in line 1 at 1\n"},
         {"(benchmark b :formula (not p))", "Parser exception: ( expected in line 1 at p\n"},
         {"(benchmark b :formula (1 x))", "Parser exception: connective or predicate name expected in line 1 at 1\n"},
         {"(benchmark b :formula (if_then_else (p) (q) (r)))",
          "Parser exception: if-then-else formulas are not supported in line 1 at (\n"},
         {"(benchmark b :formula (p (:a)))", "Parser exception: beginning of term expected in line 1 at :a\n"},
         {"(benchmark b :formula (p x :a))", "Parser exception: ) expected in line 1 at :a\n"},
         {"(benchmark b\n:formula (p x)", "Parser exception: <attribute> expected in line 2 at \n"},
       }) {
    EXPECT_EQ(benchmarkError(c.input), c.message) << c.input;
  }
  // The counterpart of the (not p) entry: a proposition has to stand in brackets of its own to be
  // read as an atom.
  EXPECT_EQ(benchmarkError("(benchmark b :formula (not (p)))"), "");
}

TEST(SMTParser, DeepNestingIsReadWithoutRecursion)
{
  // Deep enough that a parser calling itself once per bracket would be likely to run out of stack.
  // Formulas and terms are nested separately, since each kind has its own records.
  const size_t depth = 100000;
  std::string text = "(benchmark deep :extrafuns ((a Real)) :formula ";
  for (size_t i = 0; i < depth; i++) {
    text += "(not ";
  }
  text += "(p ";
  for (size_t i = 0; i < depth; i++) {
    text += "(f ";
  }
  // The brackets close from the inside out: depth for the f terms, one for p, depth for the nots
  // and one for the benchmark. With a depth of 2 that makes 2 + 1 + 2 + 1 = 6.
  text += "a" + std::string(depth, ')') + ")" + std::string(depth, ')') + ")";
  SMTParser::Benchmark* b = benchmarkOf(text);
  SMTParser::Formula* f = b->formula;
  // The check walks down in a loop as well, so it needs no deep stack either. ASSERT leaves the
  // test at the first wrong kind, before a bad link is followed further.
  for (size_t i = 0; i < depth; i++) {
    ASSERT_EQ(f->kind, SMTParser::NOT);
    f = f->args;
  }
  ASSERT_EQ(f->kind, SMTParser::ATOM);
  SMTParser::Term* t = f->atom->args;
  for (size_t i = 0; i < depth; i++) {
    ASSERT_EQ(str(t->text), "f");
    t = t->args;
  }
  EXPECT_EQ(str(t->text), "a");
}
