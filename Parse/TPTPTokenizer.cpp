// Parse/TPTPTokenizer.cpp
//
// The character and token level of the TPTP reader. Characters are read one at
// a time into a reused buffer whose first character sits at position
// _bufferStart of the file being read; positions, lines and columns count
// within that file, and the including file's go on after an include as if the
// included text were not there. The end of the stream is kept
// in the buffer as the character 0, which is why a real NUL byte in the input
// is refused the moment it is read. Only one token is ever held.
#include "Parse/TPTP.hpp"

#include <istream>

#include "Lib/Int.hpp"
#include "Lib/StringUtils.hpp"

using namespace Lib;

namespace Parse {

// ---------------------------------------------------------------- errors

namespace {

const char* const HINT = "Hint: use head -n <line> <problem> | tail -n 1 to see the line where parsing fails\n";

} // namespace

TPTP::ParseErrorException::ParseErrorException(const vstring& message, int position)
  : Exception(""), _message(message), _position(position), _line(0), _column(0), _hint(true)
{
  _text = message + " at position " + Int::toString(position);
}

TPTP::ParseErrorException::ParseErrorException(const vstring& message, const Token& token)
  : Exception(""), _message(message), _tokenText(" (text: " + StringUtils::escape(token.toString()) + ")"),
    _position(token.start),
    _line(token.line), _column(token.column), _hint(true)
{
  _text = message + " at position " + Int::toString(token.start) + _tokenText;
}

TPTP::ParseErrorException::ParseErrorException(const vstring& message)
  : Exception(""), _message(message), _text(message), _position(-1), _line(0), _column(0), _hint(false)
{
}

void TPTP::ParseErrorException::placeInFile(const vstring& file, int line, int column, bool topFile)
{
  _hint = topFile;
  _line = line;
  _column = column;
  _text = _message + " at line " + Int::toString(line) + ", column " + Int::toString(column) +
          (file.empty() ? "" : " of " + StringUtils::escape(file)) + _tokenText;
}

void TPTP::ParseErrorException::cry(std::ostream& out) const
{
  out << _text << "\n";
  // The hint's <problem> is the file the user gave, not an included one.
  if (_hint) {
    out << HINT;
  }
  out.flush();
}

// ---------------------------------------------------------------- token texts

vstring TPTP::toString(Tag tag)
{
  switch (tag) {
  case T_EOF: return "<eof>";
  case T_LPAR: return "(";
  case T_RPAR: return ")";
  case T_LBRA: return "[";
  case T_RBRA: return "]";
  case T_COMMA: return ",";
  case T_COLON: return ":";
  case T_SEMICOLON: return ";";
  case T_NOT: return "~";
  case T_AND: return "&";
  case T_EQUAL: return "=";
  case T_NEQ: return "!=";
  case T_FORALL: return "!";
  case T_EXISTS: return "?";
  case T_PI: return "??";
  case T_SIGMA: return "!!";
  case T_IMPLY: return "=>";
  case T_XOR: return "<~>";
  case T_IFF: return "<=>";
  case T_REVERSE_IMP: return "<=";
  case T_DOT: return ".";
  case T_OR: return "|";
  case T_ASS: return ":=";
  case T_LAMBDA: return "^";
  case T_APP: return "@";
  case T_STAR: return "*";
  case T_UNION: return "+";
  case T_ARROW: return ">";
  case T_SUBTYPE: return "<<";
  case T_NOT_OR: return "~|";
  case T_NOT_AND: return "~&";
  case T_SEQUENT: return "-->";
  case T_THF_QUANT_ALL: return "!>";
  case T_THF_QUANT_SOME: return "?*";
  case T_APP_PLUS: return "@+";
  case T_APP_MINUS: return "@-";
  case T_TRUE: return "$true";
  case T_FALSE: return "$false";
  case T_TTYPE: return "$tType";
  case T_BOOL_TYPE: return "$o";
  case T_DEFAULT_TYPE: return "$i";
  case T_INTEGER_TYPE: return "$int";
  case T_RATIONAL_TYPE: return "$rat";
  case T_REAL_TYPE: return "$real";
  case T_ARRAY: return "$array";
  case T_SELECT: return "$select";
  case T_STORE: return "$store";
  case T_FOT: return "$fot";
  case T_FOF: return "$fof";
  case T_TFF: return "$tff";
  case T_THF: return "$thf";
  case T_ITE: return "$ite";
  case T_LET: return "$let";
  case T_NAME:
  case T_VAR:
  case T_STRING:
  case T_REAL:
  case T_RAT:
  case T_INT:
  case T_DOLLARS:
    return "";
  }
  return "";
}

vstring TPTP::Token::toString() const
{
  // A distinct object keeps its quotes: "1" is not the integer 1.
  if (tag == T_STRING) {
    return '"' + text + '"';
  }
  vstring fixed = TPTP::toString(tag);
  return fixed.empty() ? text : fixed;
}

// ---------------------------------------------------------------- characters

int TPTP::getChar(int i)
{
  // The reader looks ahead one character at a time, so at most one is read here.
  ASS_GE(i, 0);
  ASS_LE(i, _bufferLength);
  while (_bufferLength <= i) {
    char c = 0;
    if (!_eofReached) {
      int read = _in->get();
      if (read == std::char_traits<char>::eof()) {
        _eofReached = true;
      } else if (read == 0) {
        throw ParseErrorException("Bad character", _bufferStart + _bufferLength);
      } else {
        c = static_cast<char>(read);
      }
    }
    _chars[_bufferLength++] = c;
  }
  return static_cast<unsigned char>(_chars[i]);
}

void TPTP::lineAndColumn(int position, int& line, int& column)
{
  line = _line;
  int lineStart = _lineStart;
  for (int i = 0; i < position - _bufferStart && i < _bufferLength; i++) {
    if (_chars[i] == '\n') {
      line++;
      lineStart = _bufferStart + i + 1;
    }
  }
  column = position - lineStart + 1;
}

void TPTP::countLines(int n)
{
  ASS_GE(n, 0);
  ASS_LE(n, _bufferLength);
  for (int i = 0; i < n; i++) {
    if (_chars[i] == '\n') {
      _line++;
      _lineStart = _bufferStart + i + 1;
    }
  }
  // The line of the first character left starts at or before it.
  ASS_LE(_lineStart, _bufferStart + n);
}

void TPTP::shiftChars(int n)
{
  countLines(n);
  for (int i = n; i < _bufferLength; i++) {
    _chars[i - n] = _chars[i];
  }
  _bufferLength -= n;
  _bufferStart += n;
}

void TPTP::resetChars()
{
  countLines(_bufferLength);
  _bufferStart += _bufferLength;
  _bufferLength = 0;
}

vstring TPTP::bufferText(int from, int n)
{
  return vstring(&_chars[from], static_cast<size_t>(n));
}

void TPTP::skipWhiteSpacesAndComments()
{
  for (;;) {
    switch (getChar(0)) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\f':
      shiftChars(1);
      break;
    case '%':
      // A line comment; the end of input inside it stays buffered.
      for (;;) {
        int c = getChar(0);
        if (c == 0) {
          return;
        }
        shiftChars(1);
        if (c == '\n') {
          break;
        }
      }
      break;
    case '/':
      if (getChar(1) != '*') {
        return;
      }
      shiftChars(2);
      for (;;) {
        int c = getChar(0);
        if (c == 0) {
          return;
        }
        if (c == '*' && getChar(1) == '/') {
          shiftChars(2);
          break;
        }
        shiftChars(1);
      }
      break;
    default:
      return;
    }
  }
}

// ---------------------------------------------------------------- tokens

bool TPTP::readToken(Token& tok)
{
  // Between tokens at most one character of look-ahead is buffered, so the
  // tokens below that end with resetChars take exactly their own characters.
  ASS_LE(_bufferLength, 1);
  skipWhiteSpacesAndComments();
  tok.start = _bufferStart;
  tok.line = _line;
  tok.column = _bufferStart - _lineStart + 1;
  ASS_GE(tok.line, 1);
  ASS_GE(tok.column, 1);
#if TOLMARA_ASSERTIONS
  ASS_GE(tok.start, _lastTokenStart);
  _lastTokenStart = tok.start;
#endif
  tok.quoted = false;
  int c = getChar(0);
  switch (c) {
  case 0:
    tok.tag = T_EOF;
    tok.text.clear();
    return false;
  case '!':
    tok.text.clear();
    switch (getChar(1)) {
    case '=': tok.tag = T_NEQ; resetChars(); return true;
    case '>': tok.tag = T_THF_QUANT_ALL; resetChars(); return true;
    case '!': tok.tag = T_SIGMA; resetChars(); return true;
    default: tok.tag = T_FORALL; shiftChars(1); return true;
    }
  case '"':
    tok.tag = T_STRING;
    readString(tok);
    return true;
  case '$':
    readReserved(tok);
    return true;
  case '\'':
    tok.tag = T_NAME;
    readAtom(tok);
    tok.quoted = true;
    return true;
  case '&': tok.tag = T_AND; break;
  case '(': tok.tag = T_LPAR; break;
  case ')': tok.tag = T_RPAR; break;
  case '[': tok.tag = T_LBRA; break;
  case ']': tok.tag = T_RBRA; break;
  case ',': tok.tag = T_COMMA; break;
  case ';': tok.tag = T_SEMICOLON; break;
  case '*': tok.tag = T_STAR; break;
  case '>': tok.tag = T_ARROW; break;
  case '^': tok.tag = T_LAMBDA; break;
  case '|': tok.tag = T_OR; break;
  case '.': tok.tag = T_DOT; break;
  case '+': {
    int n = getChar(1);
    if (n >= '0' && n <= '9') {
      tok.tag = readNumber(tok);
      return true;
    }
    tok.tag = T_UNION;
    tok.text.clear();
    shiftChars(1);
    return true;
  }
  case '0': case '1': case '2': case '3': case '4':
  case '5': case '6': case '7': case '8': case '9':
    tok.tag = readNumber(tok);
    return true;
  case '-':
    if (getChar(1) == '-' && getChar(2) == '>') {
      tok.tag = T_SEQUENT;
      tok.text.clear();
      resetChars();
      return true;
    }
    tok.tag = readNumber(tok);
    return true;
  case ':':
    tok.text.clear();
    if (getChar(1) == '=') {
      tok.tag = T_ASS;
      resetChars();
      return true;
    }
    tok.tag = T_COLON;
    shiftChars(1);
    return true;
  case '<':
    tok.text.clear();
    switch (getChar(1)) {
    case '<':
      tok.tag = T_SUBTYPE;
      resetChars();
      return true;
    case '~':
      if (getChar(2) == '>') {
        tok.tag = T_XOR;
        resetChars();
        return true;
      }
      throw ParseErrorException("unrecognized symbol", tok.start);
    case '=':
      if (getChar(2) == '>') {
        tok.tag = T_IFF;
        resetChars();
        return true;
      }
      tok.tag = T_REVERSE_IMP;
      shiftChars(2);
      return true;
    default:
      throw ParseErrorException("unrecognized symbol", tok.start);
    }
  case '=':
    tok.text.clear();
    if (getChar(1) == '>') {
      tok.tag = T_IMPLY;
      resetChars();
      return true;
    }
    tok.tag = T_EQUAL;
    shiftChars(1);
    return true;
  case '?':
    tok.text.clear();
    switch (getChar(1)) {
    case '?': tok.tag = T_PI; resetChars(); return true;
    case '*': tok.tag = T_THF_QUANT_SOME; resetChars(); return true;
    default: tok.tag = T_EXISTS; shiftChars(1); return true;
    }
  case '@':
    tok.text.clear();
    switch (getChar(1)) {
    case '+': tok.tag = T_APP_PLUS; resetChars(); return true;
    case '-': tok.tag = T_APP_MINUS; resetChars(); return true;
    default: tok.tag = T_APP; shiftChars(1); return true;
    }
  case '~':
    tok.text.clear();
    switch (getChar(1)) {
    case '&': tok.tag = T_NOT_AND; resetChars(); return true;
    case '|': tok.tag = T_NOT_OR; resetChars(); return true;
    default: tok.tag = T_NOT; shiftChars(1); return true;
    }
  default:
    if ((c >= 'A' && c <= 'Z') || c == '_') {
      tok.tag = T_VAR;
      readName(tok);
      return true;
    }
    if (c >= 'a' && c <= 'z') {
      tok.tag = T_NAME;
      readName(tok);
      return true;
    }
    throw ParseErrorException("Bad character", tok.start);
  }
  // The one-character tokens of the plain cases above.
  tok.text.clear();
  shiftChars(1);
  return true;
}

static inline bool isWordChar(int c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

void TPTP::readName(Token& tok)
{
  int n = 1;
  while (isWordChar(getChar(n))) {
    n++;
  }
  tok.text = bufferText(0, n);
  shiftChars(n);
}

void TPTP::readReserved(Token& tok)
{
  readName(tok);
  const vstring& w = tok.text;
  if (w == "$true") {
    tok.tag = T_TRUE;
  } else if (w == "$false") {
    tok.tag = T_FALSE;
  } else if (w == "$ite_f" || w == "$ite_t" || w == "$ite") {
    tok.tag = T_ITE;
    tok.text = "$ite";
  } else if (w == "$let_tt" || w == "$let_tf" || w == "$let_ft" || w == "$let_ff" || w == "$let") {
    tok.tag = T_LET;
    tok.text = "$let";
  } else if (w == "$tType") {
    tok.tag = T_TTYPE;
  } else if (w == "$o" || w == "$oType") {
    tok.tag = T_BOOL_TYPE;
  } else if (w == "$i" || w == "$iType") {
    tok.tag = T_DEFAULT_TYPE;
  } else if (w == "$int") {
    tok.tag = T_INTEGER_TYPE;
  } else if (w == "$rat") {
    tok.tag = T_RATIONAL_TYPE;
  } else if (w == "$real") {
    tok.tag = T_REAL_TYPE;
  } else if (w == "$array") {
    tok.tag = T_ARRAY;
  } else if (w == "$select") {
    tok.tag = T_SELECT;
  } else if (w == "$store") {
    tok.tag = T_STORE;
  } else if (w == "$fot") {
    tok.tag = T_FOT;
  } else if (w == "$fof") {
    tok.tag = T_FOF;
  } else if (w == "$tff") {
    tok.tag = T_TFF;
  } else if (w == "$thf") {
    tok.tag = T_THF;
  } else if (!dollarWordsAsNames && w.size() >= 2 && w[1] == '$') {
    tok.tag = T_DOLLARS;
  } else {
    tok.tag = T_NAME;
    if (dollarWordsAsNames) {
      size_t i = 0;
      while (i < w.size() && w[i] == '$') {
        i++;
      }
      tok.text = w.substr(i);
    }
  }
}

TPTP::Tag TPTP::readNumber(Token& tok)
{
  int c = getChar(0);
  int i = (c == '+' || c == '-') ? 1 : 0;
  i = decimal(i);
  Tag result = T_INT;
  switch (getChar(i)) {
  case '.': {
    int start = i + 1;
    i = start;
    while (getChar(i) >= '0' && getChar(i) <= '9') {
      i++;
    }
    if (i == start) {
      throw ParseErrorException("wrong number format", tok.start);
    }
    int e = getChar(i);
    if (e == 'e' || e == 'E') {
      i++;
      int s = getChar(i);
      if (s == '+' || s == '-') {
        i++;
      }
      i = decimal(i);
    }
    result = T_REAL;
    break;
  }
  case '/':
    i = positiveDecimal(i + 1);
    result = T_RAT;
    break;
  case 'e':
  case 'E': {
    i++;
    int s = getChar(i);
    if (s == '+' || s == '-') {
      i++;
    }
    i = decimal(i);
    result = T_REAL;
    break;
  }
  default:
    break;
  }
  tok.text = bufferText(0, i);
  shiftChars(i);
  return result;
}

int TPTP::decimal(int i)
{
  int c = getChar(i);
  if (c == '0') {
    return i + 1;
  }
  if (c < '1' || c > '9') {
    throw ParseErrorException("wrong number format", _bufferStart);
  }
  i++;
  while (getChar(i) >= '0' && getChar(i) <= '9') {
    i++;
  }
  return i;
}

int TPTP::positiveDecimal(int i)
{
  int c = getChar(i);
  if (c < '1' || c > '9') {
    throw ParseErrorException("wrong number format", _bufferStart);
  }
  i++;
  while (getChar(i) >= '0' && getChar(i) <= '9') {
    i++;
  }
  return i;
}

void TPTP::readAtom(Token& tok)
{
  readQuoted(tok, '\'', "non-terminated quoted atom");
}

void TPTP::readString(Token& tok)
{
  readQuoted(tok, '"', "non-terminated string");
}

// The text between the opening quote at position 0 and the closing one; a
// backslash takes the next character with it, escapes are kept in the text.
void TPTP::readQuoted(Token& tok, char quote, const char* unterminated)
{
  int i = 1;
  for (;;) {
    int c = getChar(i);
    if (c == 0) {
      throw ParseErrorException(unterminated, tok.start);
    }
    if (c == '\\') {
      if (getChar(i + 1) == 0) {
        throw ParseErrorException(unterminated, tok.start);
      }
      i += 2;
      continue;
    }
    if (c == quote) {
      break;
    }
    i++;
  }
  // The closing quote is the last character read.
  ASS_EQ(_bufferLength, i + 1);
  tok.text = bufferText(1, i - 1);
  // TPTP allows no control character inside quotes; one there could start a
  // line of the output wherever the name is printed.
  size_t control = StringUtils::findControlCharacter(tok.text);
  if (control != vstring::npos) {
    size_t length = StringUtils::controlCharacterLength(tok.text, control);
    throw ParseErrorException(vstring("control character ") + StringUtils::escape(tok.text.substr(control, length)) +
                                  (quote == '"' ? " in a distinct object" : " in a quoted atom"),
                              tok.start + 1 + static_cast<int>(control));
  }
  // A quoted atom is a name, and a name it is not known to stand for cannot be
  // printed one to one. A string may be a LaTeX template; as a distinct object
  // it is checked where it is read (quotedBody).
  if (quote == '\'') {
    size_t bad = badEscape(tok.text, quote);
    if (bad != vstring::npos) {
      throw ParseErrorException(badEscapeMessage(tok.text, bad, quote), tok.start + 1 + static_cast<int>(bad));
    }
  }
  resetChars();
}

size_t TPTP::badEscape(const vstring& body, char quote)
{
  for (size_t i = 0; i < body.size(); i++) {
    if (body[i] == '\\') {
      if (i + 1 == body.size() || (body[i + 1] != '\\' && body[i + 1] != quote)) {
        return i;
      }
      i++;
    }
  }
  return vstring::npos;
}

vstring TPTP::badEscapeMessage(const vstring& body, size_t at, char quote)
{
  // The character after the backslash, whole when it is one of UTF-8.
  size_t end = at + 2;
  while (end < body.size() && (static_cast<unsigned char>(body[end]) & 0xC0) == 0x80) {
    end++;
  }
  return "backslash before " + StringUtils::escape(body.substr(at + 1, end - at - 1)) +
         (quote == '"' ? " in a distinct object: only \\\\ and \\\" are escapes"
                       : " in a quoted atom: only \\\\ and \\' are escapes");
}

vstring TPTP::shownName(const vstring& name)
{
  return StringUtils::escape(StringUtils::tptpUnquote(name, '\''));
}

vstring TPTP::quotedBody(const Token& tok, char quote)
{
  size_t bad = badEscape(tok.text, quote);
  if (bad != vstring::npos) {
    throw ParseErrorException(badEscapeMessage(tok.text, bad, quote), tok);
  }
  // With only those escapes, the body is the one tptpEscape gives its text.
  return tok.text;
}

// ---------------------------------------------------------------- look-ahead

TPTP::Token& TPTP::getTok(int i)
{
  (void)i;
  // One token of look-ahead, held or not.
  ASS_EQ(i, 0);
  ASS(_tokensHeld == 0 || _tokensHeld == 1);
  if (_tokensHeld == 0) {
    readToken(_tokens[0]);
    _tokensHeld = 1;
  }
  return _tokens[0];
}

TPTP::Token& TPTP::consumeToken(Tag t)
{
  Token& tok = getTok(0);
  if (tok.tag != t) {
    throw ParseErrorException(toString(t) + " expected", tok);
  }
  resetToks();
  return tok;
}

vstring TPTP::name()
{
  Token& tok = getTok(0);
  if (tok.tag != T_NAME) {
    throw ParseErrorException("name expected", tok);
  }
  resetToks();
  return tok.text;
}

vstring TPTP::symbolName(const Token& tok)
{
  const vstring& t = tok.text;
  bool lowerWord = !t.empty() && t[0] >= 'a' && t[0] <= 'z';
  for (size_t i = 1; lowerWord && i < t.size(); i++) {
    char c = t[i];
    lowerWord = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  if (!tok.quoted || lowerWord) {
    return t;
  }
  return "'" + quotedBody(tok, '\'') + "'";
}

vstring TPTP::readSymbolName()
{
  // name() checks the token and passes it; the token stays in its slot.
  const Token& tok = getTok(0);
  name();
  return symbolName(tok);
}

void TPTP::skipToRPAR()
{
  skipToClosing(T_LPAR, T_RPAR, ") not found");
}

void TPTP::skipToRBRA()
{
  skipToClosing(T_LBRA, T_RBRA, "] not found");
}

// Skips tokens up to and including the closing bracket that matches an opening
// one already read; brackets of the same kind nest.
void TPTP::skipToClosing(Tag open, Tag close, const char* notFound)
{
  int depth = 0;
  for (;;) {
    Token& tok = getTok(0);
    if (tok.tag == T_EOF) {
      throw ParseErrorException(notFound, tok);
    }
    if (tok.tag == open) {
      depth++;
    } else if (tok.tag == close) {
      if (depth == 0) {
        resetToks();
        return;
      }
      depth--;
    }
    resetToks();
  }
}

void TPTP::skipGeneralTerm()
{
  for (;;) {
    Token& tok = getTok(0);
    switch (tok.tag) {
    case T_LBRA:
      resetToks();
      skipToRBRA();
      break;
    case T_NAME:
    case T_DOLLARS:
    case T_FOT:
    case T_FOF:
    case T_TFF:
    case T_THF:
      resetToks();
      if (getTok(0).tag == T_LPAR) {
        resetToks();
        skipToRPAR();
      }
      break;
    case T_VAR:
    case T_INT:
    case T_RAT:
    case T_REAL:
    case T_STRING:
      resetToks();
      break;
    default:
      throw ParseErrorException("annotation expected", tok);
    }
    // general_data : general_term
    if (getTok(0).tag != T_COLON) {
      return;
    }
    resetToks();
  }
}

void TPTP::endAnnotations(int progress)
{
  // progress: 0 nothing after the formula read yet, 1 the "," read, 2 the head
  // word of the source read, 3 the whole source read.
  if (progress == 0) {
    if (getTok(0).tag == T_RPAR) {
      resetToks();
      consumeToken(T_DOT);
      return;
    }
    consumeToken(T_COMMA);
    progress = 1;
  }
  if (progress == 1) {
    skipGeneralTerm();
  } else if (progress == 2 && getTok(0).tag == T_COLON) {
    resetToks();
    skipGeneralTerm();
  }
  if (getTok(0).tag == T_COMMA) {
    resetToks();
    consumeToken(T_LBRA);
    skipToRBRA();
  }
  consumeToken(T_RPAR);
  consumeToken(T_DOT);
}

} // namespace Parse
