// Program/CParser.hpp
//
// A tokenizer of C text and a recursive-descent recogniser of C expressions
// over its tokens. The tokenizer knows the tokens of C (digraphs included),
// lets identifiers contain '$', takes the floating suffixes F and D and skips
// preprocessor lines whole. The recogniser builds no tree: it returns the
// index just past a recognised phrase (0 when there is none) and records a
// unit for every identifier and constant it meets.
#ifndef PROGRAM_CPARSER_HPP
#define PROGRAM_CPARSER_HPP

#include <initializer_list>
#include <ostream>
#include <vector>

#include "Lib/Exception.hpp"
#include "Lib/VString.hpp"

namespace Program {

class CParser {
public:
  enum LTType {
    LT_IDENTIFIER = 0,
    LT_AUTO, LT_BREAK, LT_CASE, LT_CHAR, LT_CONST, LT_CONTINUE, LT_DEFAULT, LT_DO, LT_DOUBLE, LT_ELSE, LT_ENUM,
    LT_EXTERN, LT_FLOAT, LT_FOR, LT_GOTO, LT_IF, LT_INLINE, LT_INT, LT_LONG, LT_REGISTER, LT_RESTRICT, LT_RETURN,
    LT_SHORT, LT_SIGNED, LT_SIZEOF, LT_STRUCT, LT_SWITCH, LT_TYPEDEF, LT_UNION, LT_UNSIGNED, LT_VOID, LT_VOLATILE,
    LT_WHILE,
    LT_LBRACE, LT_RBRACE, LT_LPAR, LT_RPAR, LT_SEMICOLON, LT_EQ_OP, LT_ASSIGN, LT_ADD_ASSIGN, LT_INC_OP, LT_PLUS,
    LT_MUL_ASSIGN, LT_STAR, LT_ELLIPSIS, LT_DOT, LT_GE_OP, LT_GREATER, LT_RIGHT_ASSIGN, LT_RIGHT_OP, LT_LE_OP,
    LT_LBRACKET, LT_LESS, LT_LEFT_ASSIGN, LT_LEFT_OP, LT_SUB_ASSIGN, LT_DEC_OP, LT_PTR_OP, LT_MINUS, LT_DIV_ASSIGN,
    LT_DIV, LT_MOD_ASSIGN, LT_MOD, LT_AND_ASSIGN, LT_AND_OP, LT_AMPERSAND, LT_OR_ASSIGN, LT_OR_OP, LT_BAR,
    LT_XOR_ASSIGN, LT_CARET, LT_NE_OP, LT_EXCLAMATION, LT_COLON, LT_RBRACKET, LT_COMMA, LT_TILDE, LT_QUESTION,
    LT_INT_CONST, LT_LONG_CONST, LT_UNSIGNED_CONST, LT_UNSIGNED_LONG_CONST, LT_FLOAT_CONST, LT_DOUBLE_CONST,
    LT_STRING_CONST, LT_CHAR_CONST, LT_EOF
  };

  struct Token {
    LTType type;
    unsigned start;
    unsigned end;
  };

  /** A recognised identifier (kind 2) or constant (kind 0) and its tokens. */
  class Unit {
  public:
    Unit(int kind, unsigned start, unsigned end) : kind(kind), start(start), end(end) {}
    int kind;
    unsigned start;
    unsigned end;
  };
  class Identifier : public Unit {
  public:
    Identifier(unsigned start, unsigned end) : Unit(2, start, end) {}
  };
  class ConstantExpression : public Unit {
  public:
    ConstantExpression(unsigned start, unsigned end) : Unit(0, start, end) {}
  };

  /** An error in the text, shown with the code of the character at its position and the text from there. */
  class LexerException : public Lib::Exception {
  public:
    LexerException(const CParser& parser, unsigned pos, const vstring& message);
    void cry(std::ostream& out) const override;
    const vstring& text() const { return _text; }

  protected:
    vstring _text;
  };

  class ParserException : public Lib::Exception {
  public:
    ParserException(const CParser& parser, unsigned pos, const vstring& message);
    void cry(std::ostream& out) const override;
    const vstring& text() const { return _text; }

  protected:
    vstring _text;
  };

  /** @b input is NUL-terminated and stays alive while the parser does. */
  explicit CParser(const char* input) : input(input) {}
  ~CParser();
  CParser(const CParser&) = delete;
  CParser& operator=(const CParser&) = delete;

  /** Appends the tokens of the text, the last of type LT_EOF; throws LexerException on bad input. */
  void tokenize();

  unsigned skipWhiteSpacesAndComments(unsigned pos);
  unsigned skipToEndOfComment(unsigned pos);
  unsigned skipToEndOfLine(unsigned pos);
  unsigned identifier(unsigned pos);
  LTType keyword(unsigned start, unsigned end);
  static bool keyword(const char* text, const char* word, int length);
  unsigned numericConstant(unsigned pos, LTType& type);
  unsigned decimalLiteral(unsigned pos, LTType& type);
  unsigned octalLiteral(unsigned pos, LTType& type);
  unsigned hexLiteral(unsigned pos, LTType& type);
  unsigned floatingPointLiteral(unsigned pos, LTType& type);
  unsigned integerTypeSuffix(unsigned pos, LTType& type);
  unsigned exponent(unsigned pos);
  static bool floatTypeSuffix(char c, LTType& type);
  static bool hexDigit(char c);
  static bool letter(char c);
  unsigned stringConstant(unsigned pos);
  unsigned charConstant(unsigned pos);

  // The recogniser: the index past the phrase starting at token @b pos, 0 when there is none.
  bool consumeToken(LTType type, unsigned pos, bool quiet);
  unsigned primaryExpression(unsigned pos, bool quiet);
  unsigned postfixExpression(unsigned pos, bool quiet);
  unsigned unaryExpression(unsigned pos, bool quiet);
  unsigned multiplicativeExpression(unsigned pos, bool quiet);
  unsigned additiveExpression(unsigned pos, bool quiet);
  unsigned shiftExpression(unsigned pos, bool quiet);
  unsigned relationalExpression(unsigned pos, bool quiet);
  unsigned equalityExpression(unsigned pos, bool quiet);
  unsigned andExpression(unsigned pos, bool quiet);
  unsigned xorExpression(unsigned pos, bool quiet);
  unsigned orExpression(unsigned pos, bool quiet);
  unsigned logicalAndExpression(unsigned pos, bool quiet);
  unsigned logicalOrExpression(unsigned pos, bool quiet);
  unsigned conditionalExpression(unsigned pos, bool quiet);
  /** Assignments are not recognised: Lib::NotImplementedException. */
  unsigned assignmentExpression(unsigned pos, bool quiet);
  unsigned expression(unsigned pos, bool quiet);
  unsigned argumentExpressionList(unsigned pos, bool quiet);

  const char* input;
  std::vector<Token> tokens;
  std::vector<Unit*> units;

private:
  /** The postfix operators after a primary expression that ends before @b pos. */
  unsigned postfixPart(unsigned pos, bool quiet);
  /** Operands of @b operand joined by any of @b ops. */
  template<class Operand>
  unsigned binary(unsigned pos, bool quiet, Operand operand, std::initializer_list<LTType> ops);
  void append(LTType type, unsigned start, unsigned end) { tokens.push_back(Token{type, start, end}); }
};

} // namespace Program

#endif // PROGRAM_CPARSER_HPP
