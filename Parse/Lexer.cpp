// Parse/Lexer.cpp
//
// The character lexer base: reading characters and counting lines, the token
// text buffer, numbers, fixed sequences and the lexical error message.
#include "Parse/Lexer.hpp"

#include <istream>
#include <ostream>

#include "Lib/Int.hpp"

namespace Parse {

namespace {

// Turns an input stream into a current character, _lastChar, that is always read one step ahead of
// the token being built. Derived lexers reset _textLength, collect characters into _text and copy
// them out with saveTokenText. Characters arrive through readFromStream, and a line break is
// counted as soon as it becomes current, so code that reports a line subtracts one while a '\n' is
// current. The marker -2 cannot clash with a stored look-ahead, which is a byte from 0 to 255 or
// -1 for the end.
const int NO_LOOK_AHEAD = -2;

// Indexed by the TokenType value, so position matters: NAME is 24 and finds "<name>". Kinds
// without a printed name hold "" to keep later entries in place.
const char* const TOKEN_NAMES[TOKEN_TYPE_COUNT] = {
  "<integer>", "<real>", "(", ")", "[", "]", ",", ":", ".", "&", "~", "|", "<=>", "=>", "", "<~>",
  "!", "?", "TRUE", "FALSE", "++", "--", "=", "!=", "<name>", "", "<variable>", "input_formula",
  "input_clause", "cnf", "include", "<end-of-file>", "<row variable>", "<string>", "QUOTED_STRING",
  ">", ">=", "<", "<=", "/>", "<text>", "</", "plus", "minus", "distinct", "LBLPOS", "LBLNEG",
  "LEMMA", "PROOF", "PUSH", "POP", "PATTERN", "DEFPRED", "DEFPREDMAP", "PROMPTON", "PROMPTOFF",
  "ORDER", "EXPLIES", "ADD_CONSTANT", "ADD_VARIABLE", "ADD_DEF_VARIABLE", "ADD_EQUAL", "ADD_BIT_NOT",
  "ADD_BIT_AND", "ADD_BIT_OR", "ADD_BIT_XOR", "ADD_LOGICAL_NOT", "ADD_LOGICAL_AND", "ADD_LOGICAL_OR",
  "ADD_LOGICAL_IMPLIES", "ADD_LESS_THAN", "ADD_LESS_EQUAL", "ADD_GREATER_THAN", "ADD_GREATER_EQUAL",
  "ADD_SUB", "ADD_SUM", "ADD_MUL", "ADD_DIV", "ADD_MOD", "ADD_LSHIFT", "ADD_RSHIFT", "ADD_LSHIFT1",
  "ADD_RSHIFT1", "ADD_ASSIGNMENT", "ADD_CONCAT_OP", "ADD_CONDITION", "ADD_ZERO_EXTENSION",
  "ADD_SIGN_EXTENSION", "ADD_DEF_UF", "ADD_UF_ARG", "ADD_UF_TERM_ARG", "ADD_LATCH", "ADD_UF_TERM",
  "ADD_ASSUMPTION", "<attribute>", "<arith>", "<user value>"
};

} // namespace

vstring Token::toString(TokenType type)
{
  if (type >= TOKEN_TYPE_COUNT) {
    return "";
  }
  return TOKEN_NAMES[type];
}

Lexer::Lexer(std::istream& input)
  : _lastChar(0), _text(512), _textLength(0), _input(input), _eof(false), _lineNumber(1),
    _lookAheadChar(NO_LOOK_AHEAD)
{
  // The first character is made current here, because token readers inspect _lastChar before they
  // read anything.
  _lastChar = readFromStream();
  if (_lastChar == -1) {
    _eof = true;
  } else if (_lastChar == '\n') {
    _lineNumber++;
  }
}

Lexer::~Lexer() {}

int Lexer::readFromStream()
{
  int c = _input.get();
  // The mask keeps bytes in 0 to 255, so the byte 0xff becomes 255 and is not mistaken for the end
  // marker -1.
  return c == std::char_traits<char>::eof() ? -1 : (c & 0xff);
}

bool Lexer::readNextChar()
{
  if (_lookAheadChar != NO_LOOK_AHEAD) {
    _lastChar = _lookAheadChar;
    _lookAheadChar = NO_LOOK_AHEAD;
    if (_lastChar == -1) {
      _eof = true;
      return false;
    }
    // The line is counted here and not in lookAhead, since a peeked line break is not yet current.
    if (_lastChar == '\n') {
      _lineNumber++;
    }
    return true;
  }
  if (_eof) {
    return false;
  }
  _lastChar = readFromStream();
  if (_lastChar == -1) {
    _eof = true;
    return false;
  }
  if (_lastChar == '\n') {
    _lineNumber++;
  }
  return true;
}

void Lexer::saveChar(int c)
{
  // With a capacity of 512, the 513th character has index 512 and makes the buffer grow first.
  if (static_cast<size_t>(_textLength) >= _text.capacity()) {
    _text.expandToFit(static_cast<size_t>(_textLength));
  }
  _text[static_cast<size_t>(_textLength++)] = static_cast<char>(c);
}

void Lexer::saveTokenText(Token& token)
{
  token.text.assign(&_text[0], static_cast<size_t>(_textLength));
}

void Lexer::readUnsignedInteger()
{
  // Saves the current character unchecked, so the caller must already stand on a digit. The first
  // non-digit is left current.
  saveLastChar();
  while (readNextChar() && _lastChar >= '0' && _lastChar <= '9') {
    saveLastChar();
  }
}

void Lexer::readNumber(Token& token)
{
  if (_lastChar == '-') {
    saveLastChar();
    readNextChar();
  }
  readUnsignedInteger();
  if (_eof || _lastChar != '.') {
    saveTokenText(token);
    token.type = INTEGER;
    return;
  }
  saveLastChar();
  if (readNextChar() && _lastChar >= '0' && _lastChar <= '9') {
    readUnsignedInteger();
    saveTokenText(token);
    token.type = REAL;
    return;
  }
  saveTokenText(token);
  // The text is saved before the throw because the message quotes it: "3.)" reports "3.".
  throw LexerException("incorrect number format in " + token.text, *this);
}

void Lexer::readSequence(const char* sequence)
{
  for (const char* p = sequence; *p; p++) {
    readNextChar();
    if (_lastChar != static_cast<unsigned char>(*p)) {
      // The message quotes what remains from the mismatch on: if "abc" fails at its second
      // character, it says "bc expected".
      throw LexerException(vstring(p) + " expected", *this);
    }
  }
  readNextChar();
}

void Lexer::lookAhead()
{
  if (_lookAheadChar == NO_LOOK_AHEAD) {
    // Leaves _lastChar, _eof and the line number alone; readNextChar updates them when it takes
    // this character.
    _lookAheadChar = readFromStream();
  }
}

LexerException::LexerException(const vstring& message, const Lexer& lexer) : Lib::Exception(message)
{
  if (lexer._eof) {
    _message += " at end of input";
  } else {
    int line = lexer._lastChar == '\n' ? lexer._lineNumber - 1 : lexer._lineNumber;
    _message += " in line " + Lib::Int::toString(line);
  }
}

void LexerException::cry(std::ostream& out) const
{
  out << "Lexer exception: " << _message << std::endl;
}

} // namespace Parse
