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

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
    default: out << "\\x" << HEX[c >> 4] << HEX[c & 15]; return;
    }
  }
  // U+0085 is C2 85; U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
  out << (length == 2 ? "\\u0085" : (byteAt(s, size, i + 2) == 0xA8 ? "\\u2028" : "\\u2029"));
}

size_t controlLength(const char* s, size_t size, size_t i)
{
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

// The length of the escape-worthy character at s[i]: a backslash or the quote count as one byte.
inline size_t specialLength(const char* s, size_t size, size_t i, char quote)
{
  char c = s[i];
  return (c == '\\' || (quote && c == quote)) ? 1 : controlLength(s, size, i);
}

bool needsEscapeIn(const char* s, size_t size, char quote)
{
  for (size_t i = 0; i < size; i++) {
    if (specialLength(s, size, i, quote)) {
      return true;
    }
  }
  return false;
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
    if (*p == delimiter || *p == 0) {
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
  static Stack<vstring> parts(4);
  parts.reset();
  splitStr(s, eqChar, parts);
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
  Stack<vstring>::Iterator it(parts);
  while (it.hasNext()) {
    if (!readEquality(it.next().c_str(), eqChar, left, right)) {
      return false;
    }
    pairs.set(left, right);
  }
  return true;
}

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
    i = 1;
  }
  bool seenPoint = false;
  for (; i < len; i++) {
    char c = str[i];
    if (c == '.') {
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
  size_t plainFrom = 0;
  for (size_t i = 0; i < size;) {
    size_t length = specialLength(s, size, i, quote);
    if (!length) {
      i++;
      continue;
    }
    out.write(s + plainFrom, static_cast<std::streamsize>(i - plainFrom));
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

} // namespace Lib
