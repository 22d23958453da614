// Parse/Parser.hpp
//
// The base of the older token parsers: a ring buffer of up to three tokens of
// look-ahead over a Lexer, reading, testing and consuming tokens, converting
// their text to numbers, and numbering variable names. Every failure is a
// ParserException naming the line and the offending token.
#ifndef PARSE_PARSER_HPP
#define PARSE_PARSER_HPP

#include <cstdint>

#include "Lib/Exception.hpp"
#include "Lib/IntNameTable.hpp"
#include "Lib/VString.hpp"

#include "Parse/Lexer.hpp"

namespace Parse {

class ParserException : public Lib::Exception {
public:
  ParserException(const vstring& message, const Token& token);
  void cry(std::ostream& out) const override;
};

class Parser {
public:
  explicit Parser(Lexer& lexer) : _lexer(lexer), _tokenCursor(0), _tokenCount(0) {}
  virtual ~Parser() {}

  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  /** Reads one more token into the buffer. */
  void readToken();
  /** The current token; one is read first when none is buffered. */
  Token& currentToken();
  /** Drops the current token. */
  void consumeToken();
  /** The token @b n places after the current one (at most 2). */
  Token& lookAhead(int n);

  void readToken(TokenType type);
  void readToken(TokenType type, const vstring& message);
  void expectToken(TokenType type);
  void expectToken(TokenType type, const vstring& message);
  void consumeToken(TokenType type);
  void expectKeyword(const char* keyword);
  [[noreturn]] void terminate(const vstring& message);

  static int integer(const Token& token);
  static uint64_t unsigned64(const Token& token);
  static double real(const Token& token);

  /** The number of a variable name, the next free one for a new name. */
  int var(const Token& token) { return _varNames.insert(token.text); }

protected:
  Lexer& _lexer;
  Token _tokens[3];
  int _tokenCursor;
  int _tokenCount;
  Lib::IntNameTable _varNames;
};

} // namespace Parse

#endif // PARSE_PARSER_HPP
