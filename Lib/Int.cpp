// Lib/Int.cpp
//
// Conversions go through strtol and strtod (the accepted forms are theirs, with
// nothing allowed after the number); the checked arithmetic tests its bounds
// before it computes, so no operation ever overflows.

#include "Lib/Int.hpp"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Lib {

vstring Int::toString(int i)
{
  char buf[16];
  snprintf(buf, sizeof(buf), "%d", i);
  return vstring(buf);
}

vstring Int::toString(unsigned i)
{
  char buf[16];
  snprintf(buf, sizeof(buf), "%u", i);
  return vstring(buf);
}

vstring Int::toString(long i)
{
  char buf[24];
  snprintf(buf, sizeof(buf), "%ld", i);
  return vstring(buf);
}

vstring Int::toString(unsigned long i)
{
  char buf[24];
  snprintf(buf, sizeof(buf), "%lu", i);
  return vstring(buf);
}

vstring Int::toString(double d)
{
  char buf[64];
  snprintf(buf, sizeof(buf), "%g", d);
  return vstring(buf);
}

vstring Int::toHexString(unsigned long i)
{
  char buf[24];
  snprintf(buf, sizeof(buf), "0x%lx", i);
  return vstring(buf);
}

// strtol of the whole text in base 10: leading white space and a sign are
// accepted, anything after the digits is not.
static bool wholeTextToLong(const char* str, long& result)
{
  if (!*str) {
    return false;
  }
  char* end;
  errno = 0;
  long value = strtol(str, &end, 10);
  int err = errno;
  if (*end) {
    return false;
  }
  if (value == 0 && err) {
    return false;
  }
  if ((value == LONG_MAX || value == LONG_MIN) && err == ERANGE) {
    return false;
  }
  result = value;
  return true;
}

double Int::asWritten(float f)
{
  if (!std::isfinite(f)) {
    return f;
  }
  // Nine significant digits always read back as the float; fewer often do.
  char text[32];
  for (int digits = 1; digits <= FLT_DECIMAL_DIG; digits++) {
    std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(f));
    if (std::strtof(text, nullptr) == f) {
      break;
    }
  }
  return std::strtod(text, nullptr);
}

bool Int::stringToInt(const char* str, int& result)
{
  long value;
  if (!wholeTextToLong(str, value) || value < INT_MIN || value > INT_MAX) {
    return false;
  }
  result = static_cast<int>(value);
  return true;
}

bool Int::stringToUnsignedInt(const char* str, unsigned& result)
{
  long value;
  if (!wholeTextToLong(str, value) || value < 0 || value > INT_MAX) {
    return false;
  }
  result = static_cast<unsigned>(value);
  return true;
}

bool Int::stringToLong(const char* str, long& result)
{
  return wholeTextToLong(str, result);
}

bool Int::stringToUnsigned64(const char* str, uint64_t& result)
{
  if (!*str) {
    return false;
  }
  while (*str == '0') {
    str++;
  }
  uint64_t value = 0;
  for (; *str; str++) {
    if (*str < '0' || *str > '9') {
      return false;
    }
    unsigned digit = static_cast<unsigned>(*str - '0');
    // A value of 2^64 or more has no representation: refuse it rather than wrap.
    if (value > (UINT64_MAX - digit) / 10) {
      return false;
    }
    value = value * 10 + digit;
  }
  result = value;
  return true;
}

bool Int::stringToDouble(const char* str, double& result)
{
  char* end;
  errno = 0;
  double value = strtod(str, &end);
  int err = errno;
  if (*end) {
    return false;
  }
  // Overflow to infinity and underflow to a non-zero value are accepted;
  // underflow to zero is not.
  if (value == 0 && err) {
    return false;
  }
  result = value;
  return true;
}

bool Int::stringToFloat(const char* str, float& result)
{
  double value;
  if (!stringToDouble(str, value)) {
    return false;
  }
  // Converting a double beyond the float range is undefined; round it as the
  // hardware would: up to half a unit above FLT_MAX still gives FLT_MAX.
  double magnitude = std::fabs(value);
  if (magnitude > FLT_MAX) {
    const double roundsToInfinity = static_cast<double>(FLT_MAX) + std::ldexp(1.0, FLT_MAX_EXP - FLT_MANT_DIG - 1);
    float f = magnitude >= roundsToInfinity ? HUGE_VALF : FLT_MAX;
    result = value < 0 ? -f : f;
    return true;
  }
  result = static_cast<float>(value);
  return true;
}

bool Int::isInteger(const char* str)
{
  if (*str == '-') {
    str++;
  }
  if (!*str) {
    return false;
  }
  for (; *str; str++) {
    if (*str < '0' || *str > '9') {
      return false;
    }
  }
  return true;
}

int Int::gcd(int a, int b)
{
  // Absolute values in unsigned arithmetic, where that of INT_MIN exists.
  unsigned ua = a < 0 ? 0u - static_cast<unsigned>(a) : static_cast<unsigned>(a);
  unsigned ub = b < 0 ? 0u - static_cast<unsigned>(b) : static_cast<unsigned>(b);
  if (ua == 0 || ub == 0) {
    return 1;
  }
  while (ub) {
    unsigned r = ua % ub;
    ua = ub;
    ub = r;
  }
  // Only gcd(INT_MIN, INT_MIN) is 2^31, beyond the int range; INT_MIN divides
  // both arguments exactly, which is what callers divide by.
  return ua > static_cast<unsigned>(INT_MAX) ? INT_MIN : static_cast<int>(ua);
}

bool Int::safeUnaryMinus(int a, int& out)
{
  if (a == INT_MIN) {
    return false;
  }
  out = -a;
  return true;
}

bool Int::safePlus(int a, int b, int& out)
{
  if (b >= 0 ? a > INT_MAX - b : a < INT_MIN - b) {
    return false;
  }
  out = a + b;
  return true;
}

bool Int::safeMinus(int a, int b, int& out)
{
  if (b >= 0 ? a < INT_MIN + b : a > INT_MAX + b) {
    return false;
  }
  out = a - b;
  return true;
}

bool Int::safeMultiply(int a, int b, int& out)
{
  long long product = static_cast<long long>(a) * b;
  if (product < INT_MIN || product > INT_MAX) {
    return false;
  }
  out = static_cast<int>(product);
  return true;
}

} // namespace Lib
