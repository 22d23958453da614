// Kernel/LargeNumerals.cpp
//
// Reals are read as digits times a power of ten, with leading and trailing
// zeros moved into the exponent; that pair is unique for each value, and it is
// turned into a fraction only when the exponent is small enough for the
// fraction to have a chance of fitting. Exponents may themselves be written
// with any number of digits, so they are big naturals with a sign.
#include "Kernel/LargeNumerals.hpp"

#include <climits>

#include "Lib/BigNatural.hpp"

namespace Kernel {

namespace LargeNumerals {

using Lib::BigNatural;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/** A leading sign of @b text, skipped by moving @b pos past it. */
bool readSign(const vstring& text, size_t& pos)
{
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    return text[pos++] == '-';
  }
  return false;
}

/** The digits of @b text from @b pos on, up to the first non-digit. */
vstring readDigits(const vstring& text, size_t& pos)
{
  size_t start = pos;
  while (pos < text.size() && isDigit(text[pos])) {
    pos++;
  }
  return text.substr(start, pos - start);
}

vstring withoutLeadingZeros(const vstring& digits)
{
  size_t first = digits.find_first_not_of('0');
  return first == vstring::npos ? vstring() : digits.substr(first);
}

/**
 * Whether the reduced fraction (-1)^negative * num / den (den not zero) is a
 * RationalConstantType, which @b value then holds.
 */
bool fitsRational(bool negative, const BigNatural& num, const BigNatural& den, RationalConstantType& value)
{
  uint64_t n;
  uint64_t d;
  if (!num.toUnsigned64(n) || !den.toUnsigned64(d) || d > static_cast<uint64_t>(INT_MAX)) {
    return false;
  }
  // The magnitude of INT_MIN is one more than INT_MAX.
  if (n > static_cast<uint64_t>(INT_MAX) + (negative ? 1 : 0)) {
    return false;
  }
  long long signedNum = negative ? -static_cast<long long>(n) : static_cast<long long>(n);
  value = RationalConstantType(static_cast<int>(signedNum), static_cast<int>(d));
  return true;
}

/** "n/d" or "-n/d" of a reduced fraction, "0/1" for zero. */
vstring fractionText(bool negative, const BigNatural& num, const BigNatural& den)
{
  return (negative && !num.isZero() ? "-" : "") + num.toDecimal() + "/" + den.toDecimal();
}

/** A signed integer of any size: an exponent. */
struct SignedBig {
  bool negative = false;
  BigNatural magnitude;

  /** Adds @b delta. */
  void add(long long delta)
  {
    bool deltaNegative = delta < 0;
    BigNatural d(static_cast<uint64_t>(deltaNegative ? -delta : delta));
    if (negative == deltaNegative) {
      magnitude = magnitude + d;
    } else if (BigNatural::compare(magnitude, d) >= 0) {
      magnitude = magnitude - d;
    } else {
      magnitude = d - magnitude;
      negative = deltaNegative;
    }
    if (magnitude.isZero()) {
      negative = false;
    }
  }

  /** True, and the value, when its magnitude is at most @b bound. */
  bool small(long long bound, long long& value) const
  {
    uint64_t m;
    if (!magnitude.toUnsigned64(m) || m > static_cast<uint64_t>(bound)) {
      return false;
    }
    value = negative ? -static_cast<long long>(m) : static_cast<long long>(m);
    return true;
  }

  vstring toString() const { return (negative ? "-" : "") + magnitude.toDecimal(); }
};

} // namespace

bool canonicalInteger(const vstring& text, vstring& canonical)
{
  size_t pos = 0;
  bool negative = readSign(text, pos);
  vstring digits = readDigits(text, pos);
  if (digits.empty() || pos != text.size()) {
    return false;
  }
  digits = withoutLeadingZeros(digits);
  canonical = digits.empty() ? vstring("0") : (negative ? "-" : "") + digits;
  return true;
}

bool readRational(const vstring& numerator, const vstring& denominator, vstring& canonical, bool& fits,
                  RationalConstantType& value)
{
  size_t pos = 0;
  bool negative = readSign(numerator, pos);
  BigNatural num;
  BigNatural den;
  if (!BigNatural::fromDecimal(numerator.substr(pos), num) || !BigNatural::fromDecimal(denominator, den) ||
      den.isZero()) {
    return false;
  }
  BigNatural g = BigNatural::gcd(num, den);
  BigNatural rest;
  BigNatural::divide(num, g, num, rest);
  BigNatural::divide(den, g, den, rest);
  canonical = fractionText(negative, num, den);
  fits = fitsRational(negative, num, den, value);
  return true;
}

bool readReal(const vstring& text, vstring& canonical, bool& fits, RationalConstantType& value)
{
  size_t pos = 0;
  bool negative = readSign(text, pos);
  vstring digits = readDigits(text, pos);
  size_t fractionDigits = 0;
  if (pos < text.size() && text[pos] == '.') {
    pos++;
    vstring fraction = readDigits(text, pos);
    fractionDigits = fraction.size();
    digits += fraction;
  }
  if (digits.empty()) {
    return false;
  }
  SignedBig exponent;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    pos++;
    exponent.negative = readSign(text, pos);
    if (!BigNatural::fromDecimal(readDigits(text, pos), exponent.magnitude)) {
      return false;
    }
    if (exponent.magnitude.isZero()) {
      exponent.negative = false;
    }
  }
  if (pos != text.size()) {
    return false;
  }

  // value = (-1)^negative * digits * 10^exponent, digits without leading or trailing zeros.
  digits = withoutLeadingZeros(digits);
  if (digits.empty()) {
    canonical = "0.0";
    fits = true;
    value = RationalConstantType(0, 1);
    return true;
  }
  size_t last = digits.find_last_not_of('0');
  size_t trailingZeros = digits.size() - 1 - last;
  digits.erase(last + 1);
  exponent.add(static_cast<long long>(trailingZeros) - static_cast<long long>(fractionDigits));

  SignedBig scientific = exponent;
  scientific.add(static_cast<long long>(digits.size()) - 1);
  canonical = (negative ? "-" : "") + digits.substr(0, 1);
  if (digits.size() > 1) {
    canonical += "." + digits.substr(1);
  }
  canonical += "e" + scientific.toString();

  // A numerator of at least 10^10 or a denominator of at least 2^31 does not
  // fit: so an exponent above 9, or below -30 (the reduced denominator keeps
  // at least the power of two or of five of 10^-exponent), rules it out.
  fits = false;
  long long e;
  if (!exponent.small(30, e) || e > 9) {
    return true;
  }
  BigNatural num;
  BigNatural::fromDecimal(digits, num);
  BigNatural den(1);
  for (long long i = 0; i < (e < 0 ? -e : e); i++) {
    (e < 0 ? den : num).multiplyAdd(10, 0);
  }
  BigNatural g = BigNatural::gcd(num, den);
  BigNatural rest;
  BigNatural::divide(num, g, num, rest);
  BigNatural::divide(den, g, den, rest);
  fits = fitsRational(negative, num, den, value);
  return true;
}

} // namespace LargeNumerals

} // namespace Kernel
