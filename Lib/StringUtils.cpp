// Lib/StringUtils.cpp
//
// The scratch buffers and stacks below live until the process ends and are only
// emptied between calls, so a call allocates nothing but its results.
#include "Lib/StringUtils.hpp"

#include <ostream>

#include "Lib/DArray.hpp"

namespace Lib {

namespace {

// The character buffer grows to max(2 * capacity, length) when a longer string
// comes; DArray::ensure grows exactly so.
inline char* bufferFor(DArray<char>& buf, size_t length)
{
  buf.ensure(length);
  return buf.array();
}

// A plain ASCII range test, so the locale plays no part and a negative char is simply no digit.
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Past the end this gives 0, which matches none of the lead or continuation bytes looked for, so
// callers may look ahead to i + 1 and i + 2 without a bounds test. The cast matters where char is
// signed: 0xC2 would otherwise compare as a negative number.
inline unsigned char byteAt(const char* s, size_t size, size_t i)
{
  return i < size ? static_cast<unsigned char>(s[i]) : 0;
}

// The escape of the special character of @b length bytes at s[i], written to out.
void writeEscapeOf(std::ostream& out, const char* s, size_t size, size_t i, size_t length)
{
  static const char* const HEX = "0123456789abcdef";
  unsigned char c = byteAt(s, size, i);
  if (length == 1) {
    switch (c) {
    case '\n': out << "\\n"; return;
    case '\r': out << "\\r"; return;
    case '\t': out << "\\t"; return;
    // Two hexadecimal digits, high half first: byte 27 gives 1 and 11, written \x1b. Stray bytes
    // of broken UTF-8 come here as well as control characters.
    default: out << "\\x" << HEX[c >> 4] << HEX[c & 15]; return;
    }
  }
  // U+0085 is C2 85; U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
  out << (length == 2 ? "\\u0085" : (byteAt(s, size, i + 2) == 0xA8 ? "\\u2028" : "\\u2029"));
}

size_t controlLength(const char* s, size_t size, size_t i)
{
  // Must come before the range test below: byteAt gives 0 past the end, which would pass for a
  // control character, while a real zero byte inside the text does count as one.
  if (i >= size) {
    return 0;
  }
  unsigned char c = byteAt(s, size, i);
  if (c < 32 || c == 127) {
    return 1;
  }
  if (c == 0xC2 && byteAt(s, size, i + 1) == 0x85) {
    return 2;
  }
  if (c == 0xE2 && byteAt(s, size, i + 1) == 0x80 &&
      (byteAt(s, size, i + 2) == 0xA8 || byteAt(s, size, i + 2) == 0xA9)) {
    return 3;
  }
  return 0;
}

// The number of bytes of the valid UTF-8 sequence of two to four bytes at
// s[i]: no overlong form, no surrogate, nothing above U+10FFFF; 0 for none.
size_t utf8SequenceLength(const char* s, size_t size, size_t i)
{
  unsigned char c = byteAt(s, size, i);
  size_t length;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms of ASCII; a continuation
  // byte (80 to BF) in this place ends in the last branch.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    // After E0 a second byte below A0 would encode something under U+0800, an overlong form; after
    // ED one above 9F would encode a surrogate, from U+D800 on.
    low = c == 0xE0 ? 0xA0 : 0x80;
    high = c == 0xED ? 0x9F : 0xBF;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    // F0 90 starts at U+10000, the first character that needs four bytes, and F4 8F ends at
    // U+10FFFF.
    low = c == 0xF0 ? 0x90 : 0x80;
    high = c == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  // Needs i < size, or the subtraction wraps around. The loop below reads s[i + k] directly and
  // relies on this test.
  if (size - i < length) {
    return 0;
  }
  for (size_t k = 1; k < length; k++) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    // Only the second byte has the narrowed range; later ones may be anything from 80 to BF.
    if (d < (k == 1 ? low : 0x80) || d > (k == 1 ? high : 0xBF)) {
      return 0;
    }
  }
  return length;
}

// The character at s[i] as escape sees it: its length in bytes (at least 1),
// and whether it is written as an escape: a backslash, the quote, a control
// character or Unicode line end, or a byte that is no part of valid UTF-8.
inline size_t characterAt(const char* s, size_t size, size_t i, char quote, bool& special)
{
  char c = s[i];
  // A quote of 0 means none. Without that guard a zero byte would be taken for the quote instead
  // of becoming \x00.
  if (c == '\\' || (quote && c == quote)) {
    special = true;
    return 1;
  }
  // Asked before the UTF-8 test, since C2 85 and E2 80 A8 are valid sequences and would otherwise
  // pass as plain text.
  size_t length = controlLength(s, size, i);
  special = length != 0;
  if (special || static_cast<unsigned char>(c) < 0x80) {
    return special ? length : 1;
  }
  length = utf8SequenceLength(s, size, i);
  special = length == 0;
  // Only one byte of a broken sequence is consumed, so the next is judged afresh: E2 followed by
  // "A" becomes \xe2 and a plain A.
  return special ? 1 : length;
}

bool needsEscapeIn(const char* s, size_t size, char quote)
{
  bool special;
  for (size_t i = 0; i < size;) {
    i += characterAt(s, size, i, quote, special);
    if (special) {
      return true;
    }
  }
  return false;
}

inline bool isPrintableAscii(unsigned char c) { return c >= 32 && c <= 126; }

// Takes both letter cases, although the escapes written here use lower case; -1 marks a character
// that is no hexadecimal digit.
inline int hexValue(char c)
{
  if (isDigit(c)) {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

} // namespace

vstring StringUtils::replaceChar(vstring s, char from, char to)
{
  static DArray<char> buf(16);
  size_t len = s.length();
  char* out = bufferFor(buf, len);
  // Every character is copied, zero characters included, so the result never
  // carries stale buffer content.
  for (size_t i = 0; i < len; i++) {
    char c = s[i];
    out[i] = (c == from) ? to : c;
  }
  return vstring(out, len);
}

// The length stays the same, but different texts can meet: "a.b" and "a,b" both become "a_b".
vstring StringUtils::sanitizeSuffix(vstring s)
{
  static DArray<char> buf(16);
  size_t len = s.length();
  char* out = bufferFor(buf, len);
  for (size_t i = 0; i < len; i++) {
    char c = s[i];
    switch (c) {
    case '"':
    case '$':
    case '%':
    case '\'':
    case '(':
    case ')':
    case ',':
    case '.':
      out[i] = '_';
      break;
    default:
      out[i] = c;
    }
  }
  return vstring(out, len);
}

void StringUtils::splitStr(const char* s, char delimiter, Stack<vstring>& parts)
{
  static Stack<char> currPart(16);
  currPart.reset();

  for (const char* p = s;; p++) {
    // The closing zero ends a part just as a delimiter does, so "a,,b" gives "a", "" and "b", and
    // an empty text gives one empty part.
    if (*p == delimiter || *p == 0) {
      // An empty stack has no element 0 to take the address of; operator[] asserts on it.
      parts.push(currPart.isEmpty() ? vstring() : vstring(&currPart[0], currPart.size()));
      currPart.reset();
      if (*p == 0) {
        return;
      }
    } else {
      currPart.push(*p);
    }
  }
}

bool StringUtils::readEquality(const char* s, char eqChar, vstring& left, vstring& right)
{
  // Separate from the stack in readEqualities, which is still walking its own while it calls this
  // function.
  static Stack<vstring> parts(4);
  parts.reset();
  splitStr(s, eqChar, parts);
  // "a" gives one part and "a=b=c" three; both are refused before the results are touched.
  if (parts.size() != 2) {
    return false;
  }
  left = parts[0];
  right = parts[1];
  return true;
}

bool StringUtils::readEqualities(const char* s, char delimiter, char eqChar,
                                 DHMap<vstring, vstring, Hash, Hash>& pairs)
{
  static Stack<vstring> parts(4);
  parts.reset();
  splitStr(s, delimiter, parts);

  vstring left;
  vstring right;
  // This iterator starts at the top: "a=1,b=2,a=3" sets a to 3, b to 2, then a to 1. An empty text
  // or a trailing delimiter leaves an empty part, which fails.
  Stack<vstring>::Iterator it(parts);
  while (it.hasNext()) {
    if (!readEquality(it.next().c_str(), eqChar, left, right)) {
      return false;
    }
    pairs.set(left, right);
  }
  return true;
}

// Checks the form only; the number may be too large for any integer type.
bool StringUtils::isPositiveInteger(vstring str)
{
  size_t len = str.length();
  if (len == 0) {
    return false;
  }
  if (str[0] == '0') {
    return len == 1;
  }
  for (size_t i = 0; i < len; i++) {
    if (!isDigit(str[i])) {
      return false;
    }
  }
  return true;
}

bool StringUtils::isPositiveDecimal(vstring str)
{
  size_t len = str.length();
  if (len == 0) {
    return false;
  }
  size_t i = 0;
  if (str[0] == '0') {
    if (len == 1) {
      return true;
    }
    if (str[1] != '.') {
      return false;
    }
    // The loop starts at the point, already known to be there: "0.5" goes on with "." and "5",
    // while "00.5" was refused above.
    i = 1;
  }
  bool seenPoint = false;
  for (; i < len; i++) {
    char c = str[i];
    if (c == '.') {
      // Refuses ".5" and "1.2.3"; a point at the end, as in "12.", passes.
      if (i == 0 || seenPoint) {
        return false;
      }
      seenPoint = true;
    } else if (!isDigit(c)) {
      return false;
    }
  }
  return true;
}

size_t StringUtils::controlCharacterLength(const vstring& s, size_t i)
{
  return controlLength(s.data(), s.size(), i);
}

size_t StringUtils::findControlCharacter(const vstring& s)
{
  for (size_t i = 0; i < s.size(); i++) {
    if (controlLength(s.data(), s.size(), i)) {
      return i;
    }
  }
  return vstring::npos;
}

bool StringUtils::needsEscape(const vstring& s, char quote)
{
  return needsEscapeIn(s.data(), s.size(), quote);
}

void StringUtils::writeEscaped(std::ostream& out, const char* s, size_t size, char quote)
{
  if (!needsEscapeIn(s, size, quote)) {
    out.write(s, static_cast<std::streamsize>(size));
    return;
  }
  // Start of the ordinary bytes not yet written. They go out in one piece before the next escape:
  // for a, b, line feed, c the writes are "ab", the escape, and "c" after the loop.
  size_t plainFrom = 0;
  for (size_t i = 0; i < size;) {
    bool special;
    size_t length = characterAt(s, size, i, quote, special);
    if (!special) {
      i += length;
      continue;
    }
    out.write(s + plainFrom, static_cast<std::streamsize>(i - plainFrom));
    // Backslash and quote are told apart here because writeEscapeOf would write them as \x and two
    // digits.
    if (s[i] == '\\' || (quote && s[i] == quote)) {
      out << '\\' << s[i];
    } else {
      writeEscapeOf(out, s, size, i, length);
    }
    i += length;
    plainFrom = i;
  }
  out.write(s + plainFrom, static_cast<std::streamsize>(size - plainFrom));
}

void StringUtils::writeEscaped(std::ostream& out, const vstring& s, char quote)
{
  writeEscaped(out, s.data(), s.size(), quote);
}

vstring StringUtils::escape(const vstring& s, char quote)
{
  if (!needsEscape(s, quote)) {
    return s;
  }
  vostringstream out;
  writeEscaped(out, s, quote);
  return out.str();
}

vstring StringUtils::unescape(const vstring& s)
{
  if (s.find('\\') == vstring::npos) {
    return s;
  }
  vstring res;
  size_t size = s.size();
  for (size_t i = 0; i < size;) {
    // A lone backslash at the very end is copied as it is, which also keeps s[i + 1] inside the
    // text.
    if (s[i] != '\\' || i + 1 == size) {
      res += s[i++];
      continue;
    }
    char next = s[i + 1];
    switch (next) {
    case '\\':
    case '\'':
    case '"':
      res += next;
      i += 2;
      continue;
    case 'n': res += '\n'; i += 2; continue;
    case 'r': res += '\r'; i += 2; continue;
    case 't': res += '\t'; i += 2; continue;
    case 'x':
      // With too few or wrong digits the break leads to the fallback below the switch, which
      // copies the backslash alone.
      if (i + 3 < size && hexValue(s[i + 2]) >= 0 && hexValue(s[i + 3]) >= 0) {
        res += static_cast<char>(hexValue(s[i + 2]) * 16 + hexValue(s[i + 3]));
        i += 4;
        continue;
      }
      break;
    case 'u':
      // Position i + 2 is at most size here, so compare cannot throw, and a shorter rest merely
      // compares unequal.
      if (s.compare(i + 2, 4, "0085") == 0) {
        res += "\xc2\x85";
      } else if (s.compare(i + 2, 4, "2028") == 0) {
        res += "\xe2\x80\xa8";
      } else if (s.compare(i + 2, 4, "2029") == 0) {
        res += "\xe2\x80\xa9";
      } else {
        break;
      }
      i += 6;
      continue;
    default:
      break;
    }
    // No escape: the backslash stands for itself.
    res += s[i++];
  }
  return res;
}

vstring StringUtils::tptpUnquote(const vstring& body, char quote)
{
  if (body.find('\\') == vstring::npos) {
    return body;
  }
  vstring res;
  for (size_t i = 0; i < body.size(); i++) {
    // Skipping the first backslash of a pair copies the second without reading it as the start of
    // another escape.
    if (body[i] == '\\' && i + 1 < body.size() && (body[i + 1] == '\\' || body[i + 1] == quote)) {
      i++;
    }
    res += body[i];
  }
  return res;
}

bool StringUtils::printableAscii(const vstring& s)
{
  for (char c : s) {
    if (!isPrintableAscii(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

vstring StringUtils::tptpEscape(const vstring& text, char quote)
{
  if (text.find('\\') == vstring::npos && text.find(quote) == vstring::npos) {
    return text;
  }
  vstring res;
  res.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '\\' || c == quote) {
      res += '\\';
    }
    res += c;
  }
  return res;
}

vstring StringUtils::tptpWritable(const vstring& escaped)
{
  static const char* const HEX = "0123456789abcdef";
  if (printableAscii(escaped)) {
    return escaped;
  }
  vstring res;
  res.reserve(escaped.size() + 8);
  for (char ch : escaped) {
    // Without the cast a negative char would give a negative index into HEX.
    unsigned char c = static_cast<unsigned char>(ch);
    if (isPrintableAscii(c)) {
      res += ch;
      continue;
    }
    // The text \xHH, its backslash escaped.
    res += "\\\\x";
    res += HEX[c >> 4];
    res += HEX[c & 15];
  }
  return res;
}

vstring StringUtils::tptpQuote(const vstring& text, char quote)
{
  // The order matters: tptpWritable adds backslashes that are already escaped, and tptpEscape run
  // after it would double them again.
  return tptpWritable(tptpEscape(text, quote));
}

} // namespace Lib
