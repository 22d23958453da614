// Parse/Lexer.hpp
//
// The character lexer base shared by the s-expression lexer and the older
// SMT-LIB lexer: the current character and line, a reusable token-text
// buffer, numbers and fixed sequences, and lexical errors naming the line.
// Also the token record and the token types that both lexers and the older
// token parser use.
#ifndef PARSE_LEXER_HPP
#define PARSE_LEXER_HPP

#include <iosfwd>

#include "Lib/Allocator.hpp"
#include "Lib/Array.hpp"
#include "Lib/Exception.hpp"
#include "Lib/VString.hpp"

namespace Parse {

/** Token kinds; only the named ones are produced by a lexer. */
enum TokenType : unsigned {
  INTEGER = 0,
  REAL = 1,
  LEFT_PARENTHESIS = 2,
  RIGHT_PARENTHESIS = 3,
  NAME = 24,
  END_OF_FILE = 31,
  ATTRIBUTE = 94,
  ARITH = 95,
  USER_VALUE = 96,
  /** One past the last kind. */
  TOKEN_TYPE_COUNT = 97
};

class Token {
public:
  Token() : type(END_OF_FILE), line(0) {}

  TokenType type;
  vstring text;
  /** The line on which the token begins, counted from 1. */
  int line;

  /** The printed name of @b type ("" for kinds without one). */
  static vstring toString(TokenType type);
};

class Lexer {
public:
  USE_ALLOCATOR(Lexer);

  explicit Lexer(std::istream& input);
  virtual ~Lexer();

  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;

  /** Fills @b token with the next token; END_OF_FILE once the input has ended. */
  virtual void readToken(Token& token) = 0;

protected:
  friend class LexerException;

  /** Makes the next character current; false at the end of the input. */
  bool readNextChar();
  void saveLastChar() { saveChar(_lastChar); }
  void saveChar(int c);
  void saveTokenText(Token& token);
  void readUnsignedInteger();
  void readNumber(Token& token);
  void readSequence(const char* sequence);
  void lookAhead();

  /** The current character, or -1 at the end of the input. */
  int _lastChar;
  Lib::Array<char> _text;
  int _textLength;
  std::istream& _input;
  bool _eof;
  int _lineNumber;
  /** A character read ahead of the current one; -2 when there is none. */
  int _lookAheadChar;

private:
  int readFromStream();
};

/** A lexical error; the message ends with the line or " at end of input". */
class LexerException : public Lib::Exception {
public:
  LexerException(const vstring& message, const Lexer& lexer);
  void cry(std::ostream& out) const override;
};

} // namespace Parse

#endif // PARSE_LEXER_HPP
