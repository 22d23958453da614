// Parse/LispLexer.cpp
//
// Tokens of s-expression input. A name keeps its characters in the escaped
// form of Lib::StringUtils::escape: SMT-LIB 2 allows line breaks inside |...|,
// and every reader over this lexer prints its names, in units and in errors,
// as the lexer gave them, so none of them can start a line of the output.
// The escape is injective: different names stay different.
#include "Parse/LispLexer.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/StringUtils.hpp"

namespace Parse {

namespace {

bool isBlank(int c)
{
  return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool endsName(int c)
{
  return isBlank(c) || c == '(' || c == ')' || c == ';' || c == '{' || c == '}';
}

void escapeName(Token& token)
{
  if (Lib::StringUtils::needsEscape(token.text)) {
    token.text = Lib::StringUtils::escape(token.text);
  }
}

} // namespace

void LispLexer::skipWhiteSpacesAndComments()
{
  while (!_eof) {
    if (isBlank(_lastChar)) {
      readNextChar();
    } else if (_lastChar == ';') {
      while (readNextChar() && _lastChar != '\n') {
      }
      readNextChar();
    } else {
      return;
    }
  }
}

void LispLexer::readToken(Token& token)
{
  skipWhiteSpacesAndComments();
  if (_eof) {
    token.type = END_OF_FILE;
    token.text.clear();
    return;
  }
  // A line end is counted when it is read: as the current character it still ends the line before.
  token.line = _lineNumber - (_lastChar == '\n' ? 1 : 0);
  ASS_GE(token.line, 1);
  _textLength = 0;
  switch (_lastChar) {
  case '(':
    token.type = LEFT_PARENTHESIS;
    token.text = "(";
    readNextChar();
    return;
  case ')':
    token.type = RIGHT_PARENTHESIS;
    token.text = ")";
    readNextChar();
    return;
  case '{':
    readQuotedString(token, '{', '}');
    return;
  case '|':
    readQuotedString(token, '|', '|');
    return;
  default:
    break;
  }
  if (_lastChar >= '0' && _lastChar <= '9') {
    readNumber(token);
    return;
  }
  readName(token);
  token.type = NAME;
}

void LispLexer::readName(Token& token)
{
  saveLastChar();
  while (readNextChar() && !endsName(_lastChar)) {
    saveLastChar();
  }
  saveTokenText(token);
  escapeName(token);
}

void LispLexer::readQuotedString(Token& token, char opening, char closing)
{
  saveChar(opening);
  for (;;) {
    if (!readNextChar()) {
      throw LexerException("file ended while reading quoted string ", *this);
    }
    if (_lastChar == '\\') {
      if (!readNextChar()) {
        throw LexerException("file ended while reading quoted string ", *this);
      }
      if (_lastChar != closing && _lastChar != '\\') {
        throw LexerException("invalid escape sequence in quoted string ", *this);
      }
      saveLastChar();
      continue;
    }
    if (_lastChar == closing) {
      saveLastChar();
      readNextChar();
      saveTokenText(token);
      escapeName(token);
      token.type = NAME;
      return;
    }
    saveLastChar();
  }
}

} // namespace Parse
