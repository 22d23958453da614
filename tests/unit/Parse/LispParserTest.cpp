// The character lexer base and the s-expression layer: tokens and their
// texts, number and quoting errors with their line, the tree the parser
// builds and prints, its structural errors, and the list reader's cursor
// operations and user errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Exception.hpp"

#include "Parse/LispLexer.hpp"
#include "Parse/LispParser.hpp"

using namespace Parse;

namespace {

struct Tok {
  TokenType type;
  std::string text;
};

std::vector<Tok> tokensOf(const std::string& text)
{
  std::istringstream in(text);
  LispLexer lexer(in);
  std::vector<Tok> res;
  Token t;
  for (;;) {
    lexer.readToken(t);
    if (t.type == END_OF_FILE) {
      return res;
    }
    res.push_back({t.type, std::string(t.text.c_str())});
  }
}

/** The message of the exception that reading @b text throws, with its prefix; "" when none. */
std::string errorOf(const std::string& text)
{
  std::istringstream in(text);
  LispLexer lexer(in);
  LispParser parser(lexer);
  try {
    parser.parse();
  } catch (Lib::Exception& e) {
    std::ostringstream out;
    e.cry(out);
    return out.str();
  }
  return "";
}

std::string treeOf(const std::string& text)
{
  std::istringstream in(text);
  LispLexer lexer(in);
  LispParser parser(lexer);
  return std::string(parser.parse()->toString(true).c_str());
}

LispParser::Expression* parsed(const std::string& text)
{
  std::istringstream in(text);
  LispLexer lexer(in);
  LispParser parser(lexer);
  return parser.parse();
}

std::string userErrorOf(void (*f)(LispListReader&), LispParser::Expression* list)
{
  LispListReader rdr(list);
  try {
    f(rdr);
  } catch (Lib::UserErrorException& e) {
    return std::string(e.msg().c_str());
  }
  return "";
}

} // namespace

TEST(LispLexer, SplitsNamesNumbersAndQuotedStrings)
{
  struct Case {
    const char* input;
    std::vector<Tok> tokens;
  };
  for (const Case& c : std::initializer_list<Case>{
         {"(a (b 12) |x y|) c",
          {{LEFT_PARENTHESIS, "("}, {NAME, "a"}, {LEFT_PARENTHESIS, "("}, {NAME, "b"}, {INTEGER, "12"},
           {RIGHT_PARENTHESIS, ")"}, {NAME, "|x y|"}, {RIGHT_PARENTHESIS, ")"}, {NAME, "c"}}},
         {"-5 1.5.2 12abc", {{NAME, "-5"}, {REAL, "1.5"}, {NAME, ".2"}, {INTEGER, "12"}, {NAME, "abc"}}},
         {"{a{b}c}", {{NAME, "{a{b}"}, {NAME, "c"}, {NAME, "}"}}},
         {"{a\\}b}", {{NAME, "{a}b}"}}},
         {"3.25)", {{REAL, "3.25"}, {RIGHT_PARENTHESIS, ")"}}},
         {"42", {{INTEGER, "42"}}},
         {"; (unmatched\n(a)", {{LEFT_PARENTHESIS, "("}, {NAME, "a"}, {RIGHT_PARENTHESIS, ")"}}},
         // Names keep their characters escaped, line breaks and backslashes too.
         {"a|b c\x0b" "d", {{NAME, "a|b"}, {NAME, "c\\x0bd"}}},
         {"|x\ny\\\\| u\\v", {{NAME, "|x\\ny\\\\|"}, {NAME, "u\\\\v"}}},
         {"", {}},
       }) {
    std::vector<Tok> got = tokensOf(c.input);
    ASSERT_EQ(got.size(), c.tokens.size()) << c.input;
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i].type, c.tokens[i].type) << c.input << " token " << i;
      EXPECT_EQ(got[i].text, c.tokens[i].text) << c.input << " token " << i;
    }
  }
}

TEST(LispLexer, TokensCarryTheirLine)
{
  std::istringstream in("a\n\n  (b\n)");
  LispLexer lexer(in);
  Token t;
  std::vector<int> lines;
  for (lexer.readToken(t); t.type != END_OF_FILE; lexer.readToken(t)) {
    lines.push_back(t.line);
  }
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 3, 4}));
}

TEST(LispParserErrors, NameTheLineOrTheEndOfInput)
{
  struct Case {
    const char* input;
    const char* message;
  };
  for (const Case& c : std::initializer_list<Case>{
         {"12.x", "Lexer exception: incorrect number format in 12. in line 1\n"},
         {"12.", "Lexer exception: incorrect number format in 12. at end of input\n"},
         {"a\nb\nc\n12.\n", "Lexer exception: incorrect number format in 12. in line 4\n"},
         {"{a\\xb}", "Lexer exception: invalid escape sequence in quoted string  in line 1\n"},
         {"(a |b", "Lexer exception: file ended while reading quoted string  at end of input\n"},
         {")", "Parser exception: unmatched right parenthesis in line 1 at )\n"},
         {"(a", "Parser exception: unmatched left parenthesis in line 1 at \n"},
         {"(a\n(b)\n", "Parser exception: unmatched left parenthesis in line 2 at \n"},
         {"(a) b)", "Parser exception: unmatched right parenthesis in line 1 at )\n"},
       }) {
    EXPECT_EQ(errorOf(c.input), c.message) << c.input;
  }
}

TEST(LispParserTree, PrintsAsRead)
{
  struct Case {
    const char* input;
    const char* printed;
  };
  for (const Case& c : std::initializer_list<Case>{
         {"(a (b 12) |x y|) c", "((a (b 12) |x y|) c)"},
         {"", "()"},
         {" ; only a comment\n", "()"},
         {"(() (()) ((a)) b)", "((() (()) ((a)) b))"},
       }) {
    EXPECT_EQ(treeOf(c.input), c.printed) << c.input;
  }
  EXPECT_EQ(std::string(parsed("(a b) c")->toString(false).c_str()), "(a b)\nc");
}

TEST(LispParserTree, DeepNestingIsBuiltAndPrintedWithoutRecursion)
{
  const size_t depth = 100000;
  std::string text = std::string(depth, '(') + "x" + std::string(depth, ')');
  LispParser::Expression* top = parsed(text);
  LispParser::Expression* e = top->list->head();
  for (size_t i = 1; i < depth; i++) {
    ASSERT_TRUE(e->isList());
    e = e->list->head();
  }
  ASSERT_TRUE(e->isList());
  EXPECT_EQ(std::string(e->list->head()->str.c_str()), "x");
  EXPECT_EQ(std::string(top->list->head()->toString(true).c_str()), text);
}

TEST(LispParserTree, ArgumentShapes)
{
  LispParser::Expression* top = parsed("(not p) (not p q) (f a b) (x)");
  LispParser::List* l = top->list;
  LispParser::Expression *a, *b;
  EXPECT_TRUE(l->head()->get1Arg("not", a));
  EXPECT_EQ(std::string(a->str.c_str()), "p");
  EXPECT_FALSE(l->tail()->head()->get1Arg("not", a));
  EXPECT_TRUE(l->tail()->tail()->head()->get2Args("f", a, b));
  EXPECT_EQ(std::string(b->str.c_str()), "b");
  EXPECT_TRUE(l->tail()->tail()->tail()->head()->getSingleton(a));
  EXPECT_FALSE(l->tail()->tail()->tail()->head()->getPair(a, b));
}

TEST(LispListReader, ReadsAcceptsAndReportsTheOffendingElement)
{
  LispParser::Expression* e = parsed("((x y))")->list->head();
  EXPECT_EQ(userErrorOf([](LispListReader& r) { r.acceptEOL(); }, e), "<eol> expected: (x y)");
  EXPECT_EQ(userErrorOf([](LispListReader& r) { r.readAtom(); }, e), "atom expected: (x y)");
  EXPECT_EQ(userErrorOf([](LispListReader& r) { r.acceptAtom("a"); }, e), "atom \"a\" expected: (x y)");
  EXPECT_EQ(userErrorOf([](LispListReader& r) { r.readNext(); r.readAtom(); }, e), "atom expected: <eol>");
  LispParser::Expression* atoms = parsed("(a b)")->list->head();
  EXPECT_EQ(userErrorOf([](LispListReader& r) { r.readList(); }, atoms), "list expected: a");
  EXPECT_EQ(userErrorOf([](LispListReader& r) {
              vstring s;
              EXPECT_FALSE(r.tryAcceptAtom("b"));
              LispParser::List* l = nullptr;
              EXPECT_FALSE(r.tryReadList(l));
              EXPECT_TRUE(r.lookAheadAtom("a"));
              EXPECT_TRUE(r.tryReadAtom(s));
              EXPECT_TRUE(r.tryAcceptAtom("b"));
              EXPECT_FALSE(r.hasNext());
            }, atoms),
            "");
  EXPECT_THROW(LispListReader(atoms->list->head()), Lib::UserErrorException);
}

TEST(LispListReader, CurlyGroupsAreSkippedWhole)
{
  // Trees from the parser never hold a bare "{", so the group is built by hand.
  auto atom = [](const char* s) { return new LispParser::Expression(LispParser::ATOM, s); };
  LispParser::List* l = nullptr;
  const char* texts[] = {"b", "}", "}", "{", "a", "{"};
  for (const char* t : texts) {
    l = new LispParser::List(atom(t), l);
  }
  LispListReader rdr(l);
  EXPECT_TRUE(rdr.tryAcceptCurlyBrackets());
  EXPECT_TRUE(rdr.tryAcceptAtom("b"));
  EXPECT_FALSE(rdr.tryAcceptCurlyBrackets());

  LispListReader open(new LispParser::List(atom("{"), new LispParser::List(atom("a"))));
  try {
    open.tryAcceptCurlyBrackets();
    FAIL();
  } catch (Lib::UserErrorException& e) {
    EXPECT_EQ(std::string(e.msg().c_str()), "unpaired opening curly bracket: <eol>");
  }
  EXPECT_FALSE(LispListReader(parsed("{a} b")->list).tryAcceptCurlyBrackets());
}

TEST(TokenNames, PrintedNamesOfTheTokenTypes)
{
  EXPECT_EQ(Token::toString(NAME), "<name>");
  EXPECT_EQ(Token::toString(END_OF_FILE), "<end-of-file>");
  EXPECT_EQ(Token::toString(USER_VALUE), "<user value>");
  EXPECT_EQ(Token::toString(LEFT_PARENTHESIS), "(");
  EXPECT_EQ(Token::toString(static_cast<TokenType>(93)), "ADD_ASSUMPTION");
}
