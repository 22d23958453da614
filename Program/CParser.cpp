// Program/CParser.cpp
//
// Every scanning function gets the offset where its construct must begin and
// returns the offset just past it, 0 when the construct is not there (no
// construct is empty, so 0 is never a valid end). No function reads past the
// terminating NUL, and no parse function past the end token.
#include "Program/CParser.hpp"

#include "Lib/Int.hpp"

namespace Program {

namespace {

// Turns C text into tokens and then recognises expressions over them by recursive descent.
// tokenize() must run first, and once, since it appends to the token vector that the recogniser
// reads; with no tokens the expression functions that look at them return 0. The scanning
// functions work on character offsets, the recogniser on token indices. Each binary level calls
// binary() with the next tighter level as operand, down to primaryExpression(), which records
// units. With quiet set, a missing phrase gives 0; without it, some failures throw
// ParserException.
bool digit(char c) { return c >= '0' && c <= '9'; }

/** The text of an error at offset @b pos of @b input. */
vstring errorText(const char* input, unsigned pos, const vstring& message)
{
  // The character is shown as its signed code, so '#' appears as 35 and a byte of 0xE9 as -23.
  return message + " at position " + Lib::Int::toString(pos) + "\n>>>" +
         Lib::Int::toString(static_cast<int>(static_cast<signed char>(input[pos]))) + "<<<\n---------------" +
         vstring(input + pos) + "\n---------------\n";
}

} // namespace

// The message is built in full here, so the exception can be printed after the parser and its
// input are gone.
CParser::LexerException::LexerException(const CParser& parser, unsigned pos, const vstring& message)
  : Lib::Exception(""), _text(errorText(parser.input, pos, message))
{
}

void CParser::LexerException::cry(std::ostream& out) const { out << "C lexer exception: " << _text << "\n"; }

// The position of a parser error is the start of the offending token in the
// text, so that the character and the rest of the text shown are the token's.
CParser::ParserException::ParserException(const CParser& parser, unsigned pos, const vstring& message)
  : Lib::Exception(""),
    _text(errorText(parser.input, pos < parser.tokens.size() ? parser.tokens[pos].start : 0, message))
{
}

void CParser::ParserException::cry(std::ostream& out) const { out << "C parser exception: " << _text << "\n"; }

CParser::~CParser()
{
  for (Unit* u : units) {
    delete u;
  }
}

// ---- the tokenizer ----

void CParser::tokenize()
{
  unsigned pos = 0;
  for (;;) {
    unsigned p = skipWhiteSpacesAndComments(pos);
    const char* s = input + p;
    char c = *s;
    if (c == 0) {
      // The end marker covers no text, and it is appended even for empty input, so a finished run
      // leaves at least one token.
      append(LT_EOF, p, p);
      return;
    }
    LTType type = LT_IDENTIFIER;
    // One character is the default length; cases that match more move the end. It is always past
    // p, so the outer loop advances with each token.
    unsigned end = p + 1;
    switch (c) {
    case '!':
      if (s[1] == '=') { type = LT_NE_OP; end = p + 2; } else { type = LT_EXCLAMATION; }
      break;
    case '"':
      end = stringConstant(p);
      if (!end) {
        throw LexerException(*this, p, "non-terminated vstring constant");
      }
      type = LT_STRING_CONST;
      break;
    case '%':
      if (s[1] == '=') { type = LT_MOD_ASSIGN; end = p + 2; }
      else if (s[1] == '>') { type = LT_RBRACE; end = p + 2; }
      else { type = LT_MOD; }
      break;
    case '&':
      if (s[1] == '=') { type = LT_AND_ASSIGN; end = p + 2; }
      else if (s[1] == '&') { type = LT_AND_OP; end = p + 2; }
      else { type = LT_AMPERSAND; }
      break;
    case '\'':
      end = charConstant(p);
      if (!end) {
        throw LexerException(*this, p, "bad character constant");
      }
      type = LT_CHAR_CONST;
      break;
    case '(': type = LT_LPAR; break;
    case ')': type = LT_RPAR; break;
    case ';': type = LT_SEMICOLON; break;
    case '?': type = LT_QUESTION; break;
    case '[': type = LT_LBRACKET; break;
    case ']': type = LT_RBRACKET; break;
    case '{': type = LT_LBRACE; break;
    case '}': type = LT_RBRACE; break;
    case ',': type = LT_COMMA; break;
    case '~': type = LT_TILDE; break;
    case '*':
      if (s[1] == '=') { type = LT_MUL_ASSIGN; end = p + 2; } else { type = LT_STAR; }
      break;
    case '+':
      if (s[1] == '=') { type = LT_ADD_ASSIGN; end = p + 2; }
      else if (s[1] == '+') { type = LT_INC_OP; end = p + 2; }
      else { type = LT_PLUS; }
      break;
    case '-':
      if (s[1] == '=') { type = LT_SUB_ASSIGN; end = p + 2; }
      else if (s[1] == '-') { type = LT_DEC_OP; end = p + 2; }
      else if (s[1] == '>') { type = LT_PTR_OP; end = p + 2; }
      else { type = LT_MINUS; }
      break;
    case '.':
      if (s[1] == '.') {
        // s[2] may be read because s[1] is a point and so not the terminating NUL.
        if (s[2] != '.') {
          throw LexerException(*this, p, "bad expression");
        }
        type = LT_ELLIPSIS;
        end = p + 3;
      } else {
        type = LT_DOT;
      }
      break;
    case '/':
      if (s[1] == '=') { type = LT_DIV_ASSIGN; end = p + 2; } else { type = LT_DIV; }
      break;
    case ':':
      if (s[1] == '>') { type = LT_RBRACKET; end = p + 2; } else { type = LT_COLON; }
      break;
    case '<':
      if (s[1] == '=') { type = LT_LE_OP; end = p + 2; }
      else if (s[1] == ':') { type = LT_LBRACKET; end = p + 2; }
      else if (s[1] == '%') { type = LT_LBRACE; end = p + 2; }
      else if (s[1] == '<' && s[2] == '=') { type = LT_LEFT_ASSIGN; end = p + 3; }
      else if (s[1] == '<') { type = LT_LEFT_OP; end = p + 2; }
      else { type = LT_LESS; }
      break;
    case '=':
      if (s[1] == '=') { type = LT_EQ_OP; end = p + 2; } else { type = LT_ASSIGN; }
      break;
    case '>':
      if (s[1] == '=') { type = LT_GE_OP; end = p + 2; }
      else if (s[1] == '>' && s[2] == '=') { type = LT_RIGHT_ASSIGN; end = p + 3; }
      else if (s[1] == '>') { type = LT_RIGHT_OP; end = p + 2; }
      else { type = LT_GREATER; }
      break;
    case '^':
      if (s[1] == '=') { type = LT_XOR_ASSIGN; end = p + 2; } else { type = LT_CARET; }
      break;
    case '|':
      if (s[1] == '=') { type = LT_OR_ASSIGN; end = p + 2; }
      else if (s[1] == '|') { type = LT_OR_OP; end = p + 2; }
      else { type = LT_BAR; }
      break;
    default:
      if (digit(c)) {
        // The scanner sets type through the reference, since the kind of constant is known only
        // once its suffix has been seen.
        end = numericConstant(p, type);
        if (!end) {
          throw LexerException(*this, p, "bad numeric constant");
        }
      } else if (letter(c)) {
        end = identifier(p);
        // A cheap filter on the first letter that saves the table search. It covers the initials
        // of the words in keyword(), so a new keyword with another initial needs this test widened
        // as well.
        bool mayBeKeyword = (c >= 'a' && c <= 'g') || c == 'i' || c == 'l' || (c >= 'r' && c <= 'w');
        type = mayBeKeyword ? keyword(p, end) : LT_IDENTIFIER;
      } else {
        throw LexerException(*this, p, vstring("unrecognized symbol ") + c + " in the input");
      }
    }
    append(type, p, end);
    pos = end;
  }
}

unsigned CParser::skipWhiteSpacesAndComments(unsigned pos)
{
  // Offset 0 counts as a line start. For later tokens the flag begins false and turns true only
  // when a line end is passed, which is how "x #" is told from a '#' on a new line.
  bool lineStart = pos == 0;
  for (;;) {
    switch (input[pos]) {
    case ' ':
    case '\t':
      pos++;
      break;
    case '\n':
    case '\r':
      pos++;
      lineStart = true;
      break;
    case '#':
      if (!lineStart) {
        throw LexerException(*this, pos, "character # not in the beginning of a line");
      }
      pos = skipToEndOfLine(pos);
      break;
    case '/':
      if (input[pos + 1] == '*') {
        pos = skipToEndOfComment(pos + 2);
        lineStart = false;
      } else if (input[pos + 1] == '/') {
        pos = skipToEndOfLine(pos);
        lineStart = true;
      } else {
        // A lone '/' is the start of a division operator, so it is left for tokenize().
        return pos;
      }
      break;
    default:
      return pos;
    }
  }
}

unsigned CParser::skipToEndOfComment(unsigned pos)
{
  for (unsigned p = pos;; p++) {
    if (input[p] == 0) {
      throw LexerException(*this, pos - 2, "non-terminated comment");
    }
    if (input[p] == '*' && input[p + 1] == '/') {
      return p + 2;
    }
  }
}

unsigned CParser::skipToEndOfLine(unsigned pos)
{
  for (;; pos++) {
    switch (input[pos]) {
    case 0:
      // The NUL is not stepped over, so the caller meets it again and ends the text there.
      return pos;
    case '\n':
      return pos + 1;
    case '\r':
      // A carriage return followed by a line feed counts as one line end.
      return input[pos + 1] == '\n' ? pos + 2 : pos + 1;
    default:
      break;
    }
  }
}

unsigned CParser::identifier(unsigned pos)
{
  // Digits are accepted only after this test, so an identifier cannot start with one.
  if (!letter(input[pos])) {
    return 0;
  }
  while (letter(input[pos]) || digit(input[pos])) {
    pos++;
  }
  return pos;
}

bool CParser::letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }

bool CParser::hexDigit(char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool CParser::keyword(const char* text, const char* word, int length)
{
  for (int i = 0; i < length; i++) {
    // Testing for the end of word first keeps the comparison inside it when the text is longer, as
    // with "integer" against "int".
    if (word[i] == 0 || text[i] != word[i]) {
      return false;
    }
  }
  // The word must end here too, or the text "in" would match "int". The text itself has no NUL
  // after the token, hence the explicit length.
  return word[length] == 0;
}

CParser::LTType CParser::keyword(unsigned start, unsigned end)
{
  static const struct {
    const char* word;
    LTType type;
  } words[] = {
    {"auto", LT_AUTO}, {"break", LT_BREAK}, {"case", LT_CASE}, {"char", LT_CHAR}, {"const", LT_CONST},
    {"continue", LT_CONTINUE}, {"default", LT_DEFAULT}, {"do", LT_DO}, {"double", LT_DOUBLE}, {"else", LT_ELSE},
    {"enum", LT_ENUM}, {"extern", LT_EXTERN}, {"float", LT_FLOAT}, {"for", LT_FOR}, {"goto", LT_GOTO},
    {"if", LT_IF}, {"inline", LT_INLINE}, {"int", LT_INT}, {"long", LT_LONG}, {"register", LT_REGISTER},
    {"restrict", LT_RESTRICT}, {"return", LT_RETURN}, {"short", LT_SHORT}, {"signed", LT_SIGNED},
    {"sizeof", LT_SIZEOF}, {"struct", LT_STRUCT}, {"switch", LT_SWITCH}, {"typedef", LT_TYPEDEF},
    {"union", LT_UNION}, {"unsigned", LT_UNSIGNED}, {"void", LT_VOID}, {"volatile", LT_VOLATILE},
    {"while", LT_WHILE},
  };
  const char* text = input + start;
  int length = static_cast<int>(end - start);
  for (const auto& w : words) {
    // Comparing the first characters skips the call for nearly all words of the table.
    if (w.word[0] == text[0] && keyword(text, w.word, length)) {
      return w.type;
    }
  }
  return LT_IDENTIFIER;
}

unsigned CParser::integerTypeSuffix(unsigned pos, LTType& type)
{
  char c = input[pos];
  if (c == 'L' || c == 'l') {
    type = LT_LONG_CONST;
    return pos + 1;
  }
  if (c == 'U' || c == 'u') {
    if (input[pos + 1] == 'L' || input[pos + 1] == 'l') {
      type = LT_UNSIGNED_LONG_CONST;
      return pos + 2;
    }
    type = LT_UNSIGNED_CONST;
    return pos + 1;
  }
  // Here 0 means that there is no suffix, not that scanning failed. The type is set all the same,
  // and the callers then keep their own end: for "42" that is offset 2.
  type = LT_INT_CONST;
  return 0;
}

unsigned CParser::decimalLiteral(unsigned pos, LTType& type)
{
  if (!digit(input[pos])) {
    return 0;
  }
  unsigned p = pos + 1;
  // A leading 0 stands alone as a decimal literal, so of "07" only the first character is taken.
  if (input[pos] != '0') {
    while (digit(input[p])) {
      p++;
    }
  }
  unsigned s = integerTypeSuffix(p, type);
  return s ? s : p;
}

unsigned CParser::octalLiteral(unsigned pos, LTType& type)
{
  if (input[pos] != '0') {
    return 0;
  }
  unsigned p = pos + 1;
  while (input[p] >= '0' && input[p] <= '7') {
    p++;
  }
  unsigned s = integerTypeSuffix(p, type);
  return s ? s : p;
}

unsigned CParser::hexLiteral(unsigned pos, LTType& type)
{
  // The three tests run in order and stop at the first mismatch, so none reads past the NUL. A
  // bare "0x" fails here and becomes a bad numeric constant.
  if (input[pos] != '0' || (input[pos + 1] != 'x' && input[pos + 1] != 'X') || !hexDigit(input[pos + 2])) {
    return 0;
  }
  // Three characters are already checked: in "0x1F" scanning resumes at F and ends at offset 4.
  unsigned p = pos + 3;
  while (hexDigit(input[p])) {
    p++;
  }
  unsigned s = integerTypeSuffix(p, type);
  return s ? s : p;
}

unsigned CParser::exponent(unsigned pos)
{
  if (input[pos] != 'E' && input[pos] != 'e') {
    return 0;
  }
  unsigned p = pos + 1;
  if (input[p] == '+' || input[p] == '-') {
    p++;
  }
  // An exponent needs a digit after its optional sign, so "e+" alone is none.
  if (!digit(input[p])) {
    return 0;
  }
  while (digit(input[p])) {
    p++;
  }
  return p;
}

bool CParser::floatTypeSuffix(char c, LTType& type)
{
  if (c == 'F' || c == 'f') {
    type = LT_FLOAT_CONST;
    return true;
  }
  if (c == 'D' || c == 'd') {
    type = LT_DOUBLE_CONST;
    return true;
  }
  // The type is written even when false is returned, so a caller has a value without a suffix too.
  type = LT_FLOAT_CONST;
  return false;
}

unsigned CParser::floatingPointLiteral(unsigned pos, LTType& type)
{
  unsigned p = pos;
  // An optional exponent, then an optional suffix, after p.
  auto tail = [&](unsigned q) {
    // A malformed exponent is not consumed: the constant in "1.5e" ends before the e.
    unsigned e = exponent(q);
    if (e) {
      q = e;
    }
    return floatTypeSuffix(input[q], type) ? q + 1 : q;
  };
  if (input[p] == '.') {
    if (!digit(input[p + 1])) {
      return 0;
    }
    p++;
    while (digit(input[p])) {
      p++;
    }
    return tail(p);
  }
  if (!digit(input[p])) {
    return 0;
  }
  // For "12.5e3f" this stops at offset 2, the fraction ends at 4, and tail() takes the exponent to
  // 6 and the suffix to 7.
  while (digit(input[p])) {
    p++;
  }
  if (floatTypeSuffix(input[p], type)) {
    return p + 1;
  }
  if (input[p] == '.') {
    p++;
    while (digit(input[p])) {
      p++;
    }
    return tail(p);
  }
  unsigned e = exponent(p);
  // Digits with no suffix, point or exponent are an integer, so they are refused here and left to
  // decimalLiteral().
  if (!e) {
    return 0;
  }
  return floatTypeSuffix(input[e], type) ? e + 1 : e;
}

unsigned CParser::numericConstant(unsigned pos, LTType& type)
{
  if (input[pos] == '0') {
    if (input[pos + 1] == 'x' || input[pos + 1] == 'X') {
      return hexLiteral(pos, type);
    }
    return octalLiteral(pos, type);
  }
  // The floating form is tried first, because decimalLiteral() would accept the 12 of "12.5" and
  // stop at the point. If it fails it may have changed type, but decimalLiteral() sets that again.
  unsigned end = floatingPointLiteral(pos, type);
  if (end) {
    return end;
  }
  return decimalLiteral(pos, type);
}

unsigned CParser::stringConstant(unsigned pos)
{
  for (unsigned p = pos + 1;; p++) {
    char c = input[p];
    if (c == 0) {
      return 0;
    }
    if (c == '"') {
      return p + 1;
    }
    if (c == '\\') {
      // The escaped character is skipped so that \" does not close the string. A NUL must be
      // caught before that, or the scan would step over the end of the text.
      if (input[p + 1] == 0) {
        return 0;
      }
      p++;
    }
  }
}

unsigned CParser::charConstant(unsigned pos)
{
  unsigned p = pos + 1;
  // An empty constant is refused.
  if (input[p] == 0 || input[p] == '\'') {
    return 0;
  }
  if (input[p] == '\\') {
    p++;
    if (input[p] == 0) {
      return 0;
    }
  }
  // This steps over the single character, escaped or not: for '\n' written with a backslash, p is
  // now 3 and the result is 4. Anything but a quote here, as in 'ab', is an error.
  p++;
  return input[p] == '\'' ? p + 1 : 0;
}

// ---- the recogniser ----

bool CParser::consumeToken(LTType type, unsigned pos, bool quiet)
{
  // Only a check: the position is not advanced, so callers add the token to their index
  // themselves. The bounds test lets them ask about an index just past the last token.
  if (pos < tokens.size() && tokens[pos].type == type) {
    return true;
  }
  if (quiet) {
    return false;
  }
  // Only identifiers are asked for by the parse functions.
  throw ParserException(*this, pos, vstring(type == LT_IDENTIFIER ? "identifier" : "token") + " expected");
}

unsigned CParser::primaryExpression(unsigned pos, bool quiet)
{
  if (pos >= tokens.size()) {
    return 0;
  }
  LTType t = tokens[pos].type;
  if (t == LT_IDENTIFIER) {
    // The unit holds token indices, not text offsets, and belongs to the parser. It stays recorded
    // even if the phrase around it fails later.
    units.push_back(new Identifier(pos, pos + 1));
    return pos + 1;
  }
  // This range relies on the constant types standing together in LTType, from LT_INT_CONST to
  // LT_CHAR_CONST; a type inserted between them would count as a constant.
  if (t >= LT_INT_CONST && t <= LT_CHAR_CONST) {
    units.push_back(new ConstantExpression(pos, pos + 1));
    return pos + 1;
  }
  if (t == LT_LPAR || quiet) {
    return 0;
  }
  throw ParserException(*this, pos, "primary expression expected");
}

unsigned CParser::postfixPart(unsigned c, bool quiet)
{
  for (;;) {
    if (c >= tokens.size()) {
      return c;
    }
    switch (tokens[c].type) {
    case LT_LPAR:
      return c + 1 < tokens.size() && tokens[c + 1].type == LT_RPAR ? c + 2 : 0;
    case LT_INC_OP:
    case LT_DEC_OP:
      c++;
      break;
    case LT_DOT:
    case LT_PTR_OP:
      // A member name must follow the operator. For a.b++ the index goes from 1 to 3 here and then
      // to 4.
      if (!consumeToken(LT_IDENTIFIER, c + 1, quiet)) {
        return 0;
      }
      c += 2;
      break;
    case LT_LBRACKET:
      return 0;
    default:
      // Any other token ends the phrase without error, so a primary expression with no postfix
      // operator is accepted as it is.
      return c;
    }
  }
}

unsigned CParser::postfixExpression(unsigned pos, bool quiet)
{
  unsigned p = primaryExpression(pos, quiet);
  // A failed primary must not reach postfixPart(), which would take the 0 for the index of the
  // first token.
  return p ? postfixPart(p, quiet) : 0;
}

unsigned CParser::unaryExpression(unsigned pos, bool quiet)
{
  // Prefix operators may repeat and are simply passed over: for -*p the operand is looked for at
  // index 2 and the result is 3.
  while (pos < tokens.size()) {
    LTType t = tokens[pos].type;
    if (t != LT_INC_OP && t != LT_DEC_OP && t != LT_PLUS && t != LT_MINUS && t != LT_STAR && t != LT_AMPERSAND &&
        t != LT_EXCLAMATION && t != LT_TILDE) {
      break;
    }
    pos++;
  }
  return postfixExpression(pos, quiet);
}

template<class Operand>
unsigned CParser::binary(unsigned pos, bool quiet, Operand operand, std::initializer_list<LTType> ops)
{
  unsigned p = (this->*operand)(pos, quiet);
  // A failed operand makes p 0 and ends the loop, so in quiet mode "a +" gives 0 and not the end
  // of a.
  while (p && p < tokens.size()) {
    bool isOp = false;
    for (LTType op : ops) {
      isOp = isOp || tokens[p].type == op;
    }
    if (!isOp) {
      break;
    }
    // The operand call takes in everything that binds tighter. In a + b * c the additive level
    // sees '+' at 1, and the operand starting at 2 returns 5.
    p = (this->*operand)(p + 1, quiet);
  }
  return p;
}

unsigned CParser::multiplicativeExpression(unsigned pos, bool quiet)
{
  // A star is multiplication only after a complete operand; in a * *p the second one is consumed
  // by unaryExpression().
  return binary(pos, quiet, &CParser::unaryExpression, {LT_STAR, LT_DIV, LT_MOD});
}

unsigned CParser::additiveExpression(unsigned pos, bool quiet)
{
  return binary(pos, quiet, &CParser::multiplicativeExpression, {LT_PLUS, LT_MINUS});
}

unsigned CParser::shiftExpression(unsigned pos, bool quiet)
{
  return binary(pos, quiet, &CParser::additiveExpression, {LT_LEFT_OP, LT_RIGHT_OP});
}

unsigned CParser::relationalExpression(unsigned pos, bool quiet)
{
  return binary(pos, quiet, &CParser::shiftExpression, {LT_LESS, LT_GREATER, LT_LE_OP, LT_GE_OP});
}

unsigned CParser::equalityExpression(unsigned pos, bool quiet)
{
  return binary(pos, quiet, &CParser::relationalExpression, {LT_EQ_OP, LT_NE_OP});
}

unsigned CParser::andExpression(unsigned pos, bool quiet)
{
  // Equality binds tighter than '&', so a & b == c is taken as a & (b == c): the right operand
  // starts at 2 and ends at 5.
  return binary(pos, quiet, &CParser::equalityExpression, {LT_AMPERSAND});
}

unsigned CParser::xorExpression(unsigned pos, bool quiet)
{
  return binary(pos, quiet, &CParser::andExpression, {LT_CARET});
}

unsigned CParser::orExpression(unsigned pos, bool quiet)
{
  return binary(pos, quiet, &CParser::xorExpression, {LT_BAR});
}

unsigned CParser::logicalAndExpression(unsigned pos, bool quiet)
{
  return binary(pos, quiet, &CParser::orExpression, {LT_AND_OP});
}

unsigned CParser::logicalOrExpression(unsigned pos, bool quiet)
{
  return binary(pos, quiet, &CParser::logicalAndExpression, {LT_OR_OP});
}

// The result tells only how far the phrase reaches. For the text "a b" it is 1, so a caller that
// needs the whole text recognised has to compare it with the index of the LT_EOF token.
unsigned CParser::conditionalExpression(unsigned pos, bool quiet)
{
  unsigned p = logicalOrExpression(pos, quiet);
  if (p && p < tokens.size() && tokens[p].type == LT_QUESTION) {
    return 0;
  }
  return p;
}

unsigned CParser::assignmentExpression(unsigned, bool)
{
  throw Lib::NotImplementedException(__FILE__, __LINE__);
}

unsigned CParser::expression(unsigned, bool) { return 0; }

unsigned CParser::argumentExpressionList(unsigned, bool) { return 0; }

} // namespace Program
