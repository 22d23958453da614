// Parse/Parser.cpp
//
// The token ring buffer and the checks of the older token parsers.
#include "Parse/Parser.hpp"

#include <ostream>

#include "Lib/Int.hpp"

namespace Parse {

// Tokens are pulled from the lexer on demand into three slots used as a ring: the cursor marks the
// current token, the count says how many are buffered from there, and the next free slot is
// (cursor + count) % 3. Testing a token may fill the buffer but leaves the token in place;
// dropping it moves the cursor. Failed tests and conversions throw, so a normal return means
// success.
ParserException::ParserException(const vstring& message, const Token& token)
  : Lib::Exception(message + " in line " + Lib::Int::toString(token.line) + " at " + token.text)
{
}

void ParserException::cry(std::ostream& out) const
{
  out << "Parser exception: " << _message << std::endl;
}

void Parser::readToken()
{
  if (_tokenCount == 3) {
    _lexer.readToken(_tokens[0]);
    throw ParserException("token buffer capacity exceeded", _tokens[0]);
  }
  _lexer.readToken(_tokens[(_tokenCursor + _tokenCount) % 3]);
  _tokenCount++;
}

Token& Parser::currentToken()
{
  if (_tokenCount == 0) {
    readToken();
  }
  return _tokens[_tokenCursor];
}

void Parser::consumeToken()
{
  // With nothing buffered there is no token to drop, and none is read just to be dropped.
  if (_tokenCount == 0) {
    return;
  }
  _tokenCount--;
  _tokenCursor = (_tokenCursor + 1) % 3;
}

Token& Parser::lookAhead(int n)
{
  // Asking for n = 3 would need a fourth token and end in the capacity exception. With the cursor
  // at 2, n = 2 lands in slot (2 + 2) % 3 = 1.
  while (_tokenCount <= n) {
    readToken();
  }
  return _tokens[(_tokenCursor + n) % 3];
}

void Parser::readToken(TokenType type)
{
  readToken(type, Token::toString(type) + " expected");
}

void Parser::readToken(TokenType type, const vstring& message)
{
  readToken();
  expectToken(type, message);
}

void Parser::expectToken(TokenType type)
{
  expectToken(type, Token::toString(type) + " expected");
}

void Parser::expectToken(TokenType type, const vstring& message)
{
  if (currentToken().type != type) {
    terminate(message);
  }
}

void Parser::consumeToken(TokenType type)
{
  // The test buffers a token if there was none, so the drop below removes exactly the token
  // tested.
  expectToken(type);
  consumeToken();
}

void Parser::expectKeyword(const char* keyword)
{
  if (currentToken().text != keyword) {
    terminate(vstring("keyword '") + keyword + "' expected");
  }
}

void Parser::terminate(const vstring& message)
{
  throw ParserException(message, currentToken());
}

int Parser::integer(const Token& token)
{
  int res;
  if (!Lib::Int::stringToInt(token.text, res)) {
    throw ParserException("incorrect integer", token);
  }
  return res;
}

uint64_t Parser::unsigned64(const Token& token)
{
  uint64_t res;
  if (!Lib::Int::stringToUnsigned64(token.text, res)) {
    throw ParserException("incorrect 64-bit unsigned", token);
  }
  return res;
}

double Parser::real(const Token& token)
{
  double res;
  if (!Lib::Int::stringToDouble(token.text.c_str(), res)) {
    throw ParserException("incorrect floating point number", token);
  }
  return res;
}

} // namespace Parse
