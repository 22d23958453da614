// Parse/SMTLexer.cpp
//
// Tokens of the older SMT-LIB 1 syntax.
#include "Parse/SMTLexer.hpp"

namespace Parse {

namespace {

// Splits the input into tokens, one character at a time. readToken skips blanks and comments, then
// lets the class of the current character choose the reader. The readers here stop with _lastChar
// on the first character past their token, so the next readToken carries on from there without any
// pushback. A character that belongs to no class ends in a LexerException.
vstring illegalCharacter(int c)
{
  vstring res("illegal character ");
  res.push_back(static_cast<char>(c));
  return res;
}

} // namespace

SMTLexer::CharacterType SMTLexer::characterType(int c)
{
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '_') {
    return LETTER;
  }
  if (c >= '0' && c <= '9') {
    return DIGIT;
  }
  switch (c) {
  case '.':
    return POINT;
  case ':':
    return COLON;
  case '{':
  case '}':
    return BRACE;
  case '\t':
  case '\n':
  case '\f':
  case '\r':
  case ' ':
    return BLANK;
  case '(':
  case ')':
    return PARENTHESIS;
  case '#':
  case '%':
  case '&':
  case '*':
  case '+':
  case '-':
  case '/':
  case '<':
  case '=':
  case '>':
  case '@':
  case '|':
  case '~':
    return OPERATOR;
  default:
    return ILLEGAL;
  }
}

SMTLexer::CharacterType SMTLexer::currentCharacterType() const
{
  CharacterType t = characterType(_lastChar);
  if (t == ILLEGAL) {
    throw LexerException(illegalCharacter(_lastChar), *this);
  }
  return t;
}

void SMTLexer::skipWhiteSpacesAndComments()
{
  while (!_eof) {
    // Uses characterType directly because ';' is itself ILLEGAL, so currentCharacterType would
    // throw before the comment branch was tried.
    if (characterType(_lastChar) == BLANK) {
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

void SMTLexer::readToken(Token& token)
{
  skipWhiteSpacesAndComments();
  if (_eof) {
    token.type = END_OF_FILE;
    token.text.clear();
    return;
  }
  token.line = _lineNumber;
  // Starts the text afresh, as the readers append to it through saveLastChar.
  _textLength = 0;
  switch (currentCharacterType()) {
  case LETTER:
    readName(token);
    token.type = NAME;
    return;
  case DIGIT:
    readNumber(token);
    return;
  case COLON:
    // The colon is saved as the first character, so the text keeps it, as in ":logic", which is
    // the form the parser compares against.
    readName(token);
    token.type = ATTRIBUTE;
    return;
  case BRACE:
    readUserValue(token);
    return;
  case PARENTHESIS:
    readPar(token);
    return;
  case OPERATOR:
    readArith(token);
    return;
  default:
    // A point (or a blank, which cannot stand here) begins no token.
    throw LexerException(illegalCharacter(_lastChar), *this);
  }
}

void SMTLexer::readName(Token& token)
{
  saveLastChar();
  while (readNextChar()) {
    CharacterType t = currentCharacterType();
    if (t != LETTER && t != DIGIT && t != POINT) {
      break;
    }
    saveLastChar();
  }
  saveTokenText(token);
}

// Takes the longest run of operator characters, so "<=" is one token, and so is "+-" when nothing
// separates the two.
void SMTLexer::readArith(Token& token)
{
  saveLastChar();
  while (readNextChar() && currentCharacterType() == OPERATOR) {
    saveLastChar();
  }
  saveTokenText(token);
  token.type = ARITH;
}

void SMTLexer::readPar(Token& token)
{
  token.type = _lastChar == '(' ? LEFT_PARENTHESIS : RIGHT_PARENTHESIS;
  token.text.assign(1, static_cast<char>(_lastChar));
  readNextChar();
}

void SMTLexer::readUserValue(Token& token)
{
  token.type = USER_VALUE;
  // A value cut off by the end of the input keeps what was read of it.
  while (readNextChar()) {
    if (_lastChar == '}') {
      readNextChar();
      break;
    }
    // A backslash is dropped only before '}': "\}" saves "}", while "\n" saves both characters.
    // The escaped brace goes straight to saveLastChar, past the closing test above, so it does not
    // end the value.
    if (_lastChar == '\\') {
      if (!readNextChar()) {
        saveChar('\\');
        break;
      }
      if (_lastChar != '}') {
        saveChar('\\');
      }
    }
    saveLastChar();
  }
  saveTokenText(token);
}

} // namespace Parse
