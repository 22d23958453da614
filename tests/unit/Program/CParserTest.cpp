// The C tokenizer and expression recogniser: token types and extents of
// constants, digraphs, keywords and comments, the lexical errors with their
// report, and the positions the parse functions reach (0 for no phrase).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Exception.hpp"

#include "Program/CParser.hpp"

using Program::CParser;

namespace {

// Vector equality compares order, count, type and spelling together, so one == checks a whole
// token sequence.
typedef std::vector<std::pair<CParser::LTType, std::string>> Tokens;

// Tokenizes the text and cuts each token's spelling out of the source by its start and end
// offsets, so a wrong extent fails a test just as a wrong type does.
Tokens tokensOf(const char* text)
{
  CParser p(text);
  p.tokenize();
  Tokens res;
  for (const CParser::Token& t : p.tokens) {
    // The end offset is exclusive: in "a << 2" the shift token would run from 2 to 4.
    res.push_back({t.type, std::string(text + t.start, text + t.end)});
  }
  return res;
}

struct TokenCase {
  const char* text;
  Tokens tokens;  // without the end token
};

TEST(CParserTest, TokensOfConstantsDigraphsAndKeywords)
{
  // A token takes the longest prefix the lexer accepts and the rest starts a new one: "1e" has no
  // exponent digits, so it gives the constant 1 and the identifier e, while "1e+5" stays whole.
  // Lines that begin with # and both kinds of comment leave no token.
  const TokenCase cases[] = {
    {"42UL", {{CParser::LT_UNSIGNED_LONG_CONST, "42UL"}}},
    {"42lu", {{CParser::LT_LONG_CONST, "42l"}, {CParser::LT_IDENTIFIER, "u"}}},
    {"0.5", {{CParser::LT_INT_CONST, "0"}, {CParser::LT_DOT, "."}, {CParser::LT_INT_CONST, "5"}}},
    {"08", {{CParser::LT_INT_CONST, "0"}, {CParser::LT_INT_CONST, "8"}}},
    {"1e", {{CParser::LT_INT_CONST, "1"}, {CParser::LT_IDENTIFIER, "e"}}},
    {"1.5e", {{CParser::LT_FLOAT_CONST, "1.5"}, {CParser::LT_IDENTIFIER, "e"}}},
    {"7D", {{CParser::LT_DOUBLE_CONST, "7D"}}},
    {"1e+5 1.5e-3f 5. 5f", {{CParser::LT_FLOAT_CONST, "1e+5"}, {CParser::LT_FLOAT_CONST, "1.5e-3f"},
                            {CParser::LT_FLOAT_CONST, "5."}, {CParser::LT_FLOAT_CONST, "5f"}}},
    {"0x1F 017", {{CParser::LT_INT_CONST, "0x1F"}, {CParser::LT_INT_CONST, "017"}}},
    {"<%", {{CParser::LT_LBRACE, "<%"}}},
    {":>", {{CParser::LT_RBRACKET, ":>"}}},
    {"<: %> %:", {{CParser::LT_LBRACKET, "<:"}, {CParser::LT_RBRACE, "%>"}, {CParser::LT_MOD, "%"},
                  {CParser::LT_COLON, ":"}}},
    {"<<= >>= ... ->", {{CParser::LT_LEFT_ASSIGN, "<<="}, {CParser::LT_RIGHT_ASSIGN, ">>="},
                        {CParser::LT_ELLIPSIS, "..."}, {CParser::LT_PTR_OP, "->"}}},
    {"do double doubles static _Bool $x1", {{CParser::LT_DO, "do"}, {CParser::LT_DOUBLE, "double"},
                                          {CParser::LT_IDENTIFIER, "doubles"}, {CParser::LT_IDENTIFIER, "static"},
                                          {CParser::LT_IDENTIFIER, "_Bool"}, {CParser::LT_IDENTIFIER, "$x1"}}},
    {"'a' '\\'' \"a\\\"b\"", {{CParser::LT_CHAR_CONST, "'a'"}, {CParser::LT_CHAR_CONST, "'\\''"},
                            {CParser::LT_STRING_CONST, "\"a\\\"b\""}}},
    {"#include x\na//c\n#d\r\nb /* c */", {{CParser::LT_IDENTIFIER, "a"}, {CParser::LT_IDENTIFIER, "b"}}},
    {"", {}},
  };
  for (const TokenCase& tc : cases) {
    Tokens expected = tc.tokens;
    // The end token has an empty extent, so the empty text must still give exactly one token.
    expected.push_back({CParser::LT_EOF, ""});
    EXPECT_EQ(expected, tokensOf(tc.text)) << tc.text;
  }
}

// The message is kept without its " at position N" suffix; the position is a character offset
// counted from 0.
struct ErrorCase {
  const char* text;
  const char* message;
  unsigned position;
};

TEST(CParserTest, LexicalErrorsNameTheirPosition)
{
  const ErrorCase cases[] = {
    {"a..b", "bad expression", 1},
    {"x \\ y", "unrecognized symbol \\ in the input", 2},
    {"x #y", "character # not in the beginning of a line", 2},
    {"/* x */ #y", "character # not in the beginning of a line", 8},
    {"a /* x", "non-terminated comment", 2},
    {"\"abc", "non-terminated vstring constant", 0},
    {"\"abc\\", "non-terminated vstring constant", 0},
    {"'ab'", "bad character constant", 0},
    {"0x ", "bad numeric constant", 0},
  };
  for (const ErrorCase& ec : cases) {
    CParser p(ec.text);
    try {
      p.tokenize();
      // ADD_FAILURE does not return, so the remaining cases still run.
      ADD_FAILURE() << "no error: " << ec.text;
    } catch (const CParser::LexerException& e) {
      std::string text = e.text().c_str();
      // Only the first line of the exception text is compared; what follows the line break is left
      // to the report test below.
      EXPECT_EQ(std::string(ec.message) + " at position " + std::to_string(ec.position),
                text.substr(0, text.find('\n')))
        << ec.text;
    }
  }
}

TEST(CParserTest, LexerReportShowsTheCharacterAndTheRest)
{
  CParser p("x \\ y");
  try {
    p.tokenize();
    FAIL();
  } catch (const CParser::LexerException& e) {
    std::ostringstream out;
    e.cry(out);
    // The report gives the offending character as its code, 92 for the backslash, then the input
    // from that offset to its end.
    EXPECT_EQ("C lexer exception: unrecognized symbol \\ in the input at position 2\n>>>92<<<\n"
              "---------------\\ y\n---------------\n\n",
              out.str());
    // The tokens before the error stay.
    ASSERT_EQ(1u, p.tokens.size());
    EXPECT_EQ(CParser::LT_IDENTIFIER, p.tokens[0].type);
  }
}

// The result is a token index one past the phrase, not a character offset. A phrase has at least
// one token, so 0 is free to mean that none was found.
struct ParseCase {
  const char* text;
  unsigned (CParser::*function)(unsigned, bool);
  unsigned result;
};

TEST(CParserTest, ParseFunctionsReturnTheEndOfThePhrase)
{
  // The long operator chain has 17 tokens and is consumed whole. "a ? b : c" stops at 1, before
  // the question mark, while "a + ;" gives 0 rather than 1 because the operand after the plus is
  // missing.
  const ParseCase cases[] = {
    {"-x++", &CParser::unaryExpression, 3},
    {"p->q.r", &CParser::unaryExpression, 5},
    {"f()", &CParser::unaryExpression, 3},
    {"f(x)", &CParser::unaryExpression, 0},
    {"a[1]", &CParser::unaryExpression, 0},
    {"a ? b : c", &CParser::logicalOrExpression, 1},
    {"a ? b : c", &CParser::conditionalExpression, 0},
    {"( a )", &CParser::primaryExpression, 0},
    {"a = b", &CParser::logicalOrExpression, 1},
    {"a << 2 < b == c & d ^ e | f && g || h", &CParser::logicalOrExpression, 17},
    {"a + * b", &CParser::additiveExpression, 4},
    {"a + ;", &CParser::additiveExpression, 0},
  };
  for (const ParseCase& pc : cases) {
    CParser p(pc.text);
    // The parse functions work on the token list, so tokenize must run first.
    p.tokenize();
    EXPECT_EQ(pc.result, (p.*pc.function)(0, true)) << pc.text;
  }
}

TEST(CParserTest, AdditiveExpressionRecordsItsPrimaries)
{
  CParser p("a + b * 3");
  p.tokenize();
  EXPECT_EQ(5u, p.additiveExpression(0, false));
  // The loop below indexes three units, so a wrong count has to end the test here.
  ASSERT_EQ(3u, p.units.size());
  const int kinds[] = {2, 2, 0};
  // These are token indices: the operators at 1 and 3 record no unit.
  const unsigned starts[] = {0, 2, 4};
  for (unsigned i = 0; i < 3; i++) {
    EXPECT_EQ(kinds[i], p.units[i]->kind);
    EXPECT_EQ(starts[i], p.units[i]->start);
    EXPECT_EQ(starts[i] + 1, p.units[i]->end);
  }
}

TEST(CParserTest, MissingPhrasesThrowUnlessQuiet)
{
  CParser semi(";");
  semi.tokenize();
  EXPECT_EQ(0u, semi.primaryExpression(0, true));
  // The same parser is used again: a quiet failure leaves its tokens in place for the throwing
  // call.
  try {
    semi.primaryExpression(0, false);
    ADD_FAILURE();
  } catch (const CParser::ParserException& e) {
    EXPECT_EQ(0u, std::string(e.text().c_str()).find("primary expression expected at position 0"));
  }

  // The space makes the token index of 3, which is 2, differ from its character offset, so the
  // report below shows which of them is printed.
  CParser member("p. 3");
  member.tokenize();
  EXPECT_EQ(0u, member.postfixExpression(0, true));
  EXPECT_EQ(1u, member.units.size());  // the unit of p stays
  try {
    member.postfixExpression(0, false);
    ADD_FAILURE();
  } catch (const CParser::ParserException& e) {
    std::ostringstream out;
    e.cry(out);
    // Token 2 starts at offset 3 of the text.
    EXPECT_EQ("C parser exception: identifier expected at position 3\n>>>51<<<\n---------------3\n---------------\n\n",
              out.str());
  }
  // The quiet flag holds back the exception for a missing phrase, but not this one.
  EXPECT_THROW(member.assignmentExpression(0, true), Lib::NotImplementedException);
}

} // namespace
