// Lib/StringUtils.cpp
//
// The scratch buffers and stacks below live until the process ends and are only
// emptied between calls, so a call allocates nothing but its results.
#include "Lib/StringUtils.hpp"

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

} // namespace Lib
