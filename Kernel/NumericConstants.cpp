// Kernel/NumericConstants.cpp
//
// Checked arithmetic of the numeral types. Every sum and product goes through
// Lib::Int's overflow-reporting operations, and the two integer cases the
// machine would trap on (division by zero, -2147483648 / -1) are decided
// before the division is executed. Real texts are read exactly, exponents
// included (Kernel/LargeNumerals.hpp).
#include "Lib/Allocator.hpp"

#include "Kernel/NumericConstants.hpp"

#include <climits>

#include "Lib/Int.hpp"

#include "Kernel/LargeNumerals.hpp"

namespace Kernel {

using Lib::Comparison;
using Lib::Int;

// ---- Integers ----

IntegerConstantType::IntegerConstantType(const vstring& text)
{
  if (!Int::stringToInt(text, _val)) {
    throw ArithmeticException();
  }
}

// The sum goes into res only through the checked operation, so an overflow such as 2147483647 + 1
// throws instead of wrapping. The difference, negation and product below keep the same rule.
IntegerConstantType IntegerConstantType::operator+(const IntegerConstantType& num) const
{
  InnerType res;
  if (!Int::safePlus(_val, num._val, res)) {
    throw ArithmeticException();
  }
  return IntegerConstantType(res);
}

IntegerConstantType IntegerConstantType::operator-(const IntegerConstantType& num) const
{
  InnerType res;
  if (!Int::safeMinus(_val, num._val, res)) {
    throw ArithmeticException();
  }
  return IntegerConstantType(res);
}

// The one value this rejects is -2147483648, whose negation has no place in the range.
IntegerConstantType IntegerConstantType::operator-() const
{
  InnerType res;
  if (!Int::safeUnaryMinus(_val, res)) {
    throw ArithmeticException();
  }
  return IntegerConstantType(res);
}

IntegerConstantType IntegerConstantType::operator*(const IntegerConstantType& num) const
{
  InnerType res;
  if (!Int::safeMultiply(_val, num._val, res)) {
    throw ArithmeticException();
  }
  return IntegerConstantType(res);
}

// Truncates towards zero, as C++ division does: -7 / 2 gives -3, whereas floor gives -4 for the
// rational -7/2.
IntegerConstantType IntegerConstantType::operator/(const IntegerConstantType& num) const
{
  if (num._val == 0 || (_val == INT_MIN && num._val == -1)) {
    throw ArithmeticException();
  }
  return IntegerConstantType(_val / num._val);
}

IntegerConstantType IntegerConstantType::operator%(const IntegerConstantType& num) const
{
  if (num._val == 0) {
    throw ArithmeticException();
  }
  // The exact remainder of -2147483648 by -1 is 0, but the instruction traps.
  if (num._val == -1) {
    return IntegerConstantType(0);
  }
  // The remainder takes the sign of the dividend: -7 % 2 gives -1.
  return IntegerConstantType(_val % num._val);
}

// Rounds towards minus infinity and relies on the denominator being positive, as cannonize leaves
// it. A negative value is divided by its magnitude, rounded up and negated again: for -7/2, m = 7
// and q = 3 with remainder 1, so q becomes 4 and the result is -4.
IntegerConstantType IntegerConstantType::floor(const RationalConstantType& r)
{
  InnerType n = r.numerator().toInner();
  InnerType d = r.denominator().toInner();
  if (d == 0) {
    throw ArithmeticException();
  }
  if (n > 0) {
    return IntegerConstantType(n / d);
  }
  if (n == 0) {
    return IntegerConstantType(0);
  }
  // The negation below would overflow for this value.
  if (n == INT_MIN) {
    throw ArithmeticException();
  }
  InnerType m = -n;
  InnerType q = m / d;
  if (m % d != 0) {
    if (!Int::safePlus(q, 1, q)) {
      throw ArithmeticException();
    }
  }
  return IntegerConstantType(-q);
}

// A total order by absolute value, not the numeric order: 0, 1, -1, 2, -2 and so on, with
// -2147483648 last. That value is settled first because its absolute value does not fit the type.
Comparison IntegerConstantType::comparePrecedence(IntegerConstantType n1, IntegerConstantType n2)
{
  InnerType a = n1._val;
  InnerType b = n2._val;
  if (a == INT_MIN) {
    return b == INT_MIN ? Lib::EQUAL : Lib::GREATER;
  }
  if (b == INT_MIN) {
    return Lib::LESS;
  }
  InnerType absA = a < 0 ? -a : a;
  InnerType absB = b < 0 ? -b : b;
  if (absA != absB) {
    return absA < absB ? Lib::LESS : Lib::GREATER;
  }
  // Equal sizes: the positive value comes first.
  if (a == b) {
    return Lib::EQUAL;
  }
  // Only opposite values get here, so for -3 and 3 the answer is GREATER.
  return a < b ? Lib::GREATER : Lib::LESS;
}

vstring IntegerConstantType::toString() const
{
  return Int::toString(_val);
}

// ---- Rationals ----

RationalConstantType::RationalConstantType(const vstring& numerator, const vstring& denominator)
{
  InnerType num;
  InnerType den;
  if (!Int::stringToInt(denominator, den) || !Int::stringToInt(numerator, num)) {
    throw ArithmeticException();
  }
  init(num, den);
}

void RationalConstantType::init(InnerType numerator, InnerType denominator)
{
  _num = numerator;
  _den = denominator;
  // A nonzero numerator over zero can pass through cannonize, so the denominator is tested again
  // afterwards.
  cannonize();
  if (_den == 0) {
    throw ArithmeticException();
  }
}

// Brings the fraction to lowest terms with a positive denominator, which floor, operator> and
// toDecimal depend on. Reducing comes before the sign change so that an extreme value may shrink
// first: -2147483648/-2 ends as 1073741824/1 without an overflow.
void RationalConstantType::cannonize()
{
  InnerType g = Int::gcd(_num, _den);
  if (g != 1) {
    // A gcd of 0 means 0/0. Dividing -2147483648 by -1 would trap, so that pair is refused too.
    if (g == 0 || (g == -1 && (_num == INT_MIN || _den == INT_MIN))) {
      throw ArithmeticException();
    }
    _num /= g;
    _den /= g;
  }
  if (_den < 0) {
    if (_num == INT_MIN || _den == INT_MIN) {
      throw ArithmeticException();
    }
    _num = -_num;
    _den = -_den;
  }
  // Zero gets the single form 0/1; a zero denominator is left for the caller to reject.
  if (_num == 0 && _den != 0) {
    _den = 1;
  }
}

RationalConstantType RationalConstantType::operator+(const RationalConstantType& o) const
{
  RationalConstantType res;
  // Equal denominators need no cross products, so 1/2000000000 added to itself works although the
  // product of the denominators would overflow.
  if (_den == o._den) {
    if (!Int::safePlus(_num, o._num, res._num)) {
      throw ArithmeticException();
    }
    res._den = _den;
  } else {
    InnerType left;
    InnerType right;
    if (!Int::safeMultiply(_den, o._den, res._den) || !Int::safeMultiply(_num, o._den, left) ||
        !Int::safeMultiply(o._num, _den, right) || !Int::safePlus(left, right, res._num)) {
      throw ArithmeticException();
    }
  }
  // The fields of res were written directly, so the sum must be reduced here: 1/6 + 1/3 arrives as
  // 9/18 and leaves as 1/2.
  res.cannonize();
  if (res._den == 0) {
    throw ArithmeticException();
  }
  return res;
}

RationalConstantType RationalConstantType::operator-(const RationalConstantType& o) const
{
  // The negation runs first, so a subtrahend with numerator -2147483648 throws.
  return *this + (-o);
}

RationalConstantType RationalConstantType::operator-() const
{
  if (_num == INT_MIN) {
    throw ArithmeticException();
  }
  return RationalConstantType(-_num, _den);
}

RationalConstantType RationalConstantType::operator*(const RationalConstantType& o) const
{
  InnerType den;
  InnerType num;
  if (!Int::safeMultiply(_den, o._den, den) || !Int::safeMultiply(_num, o._num, num)) {
    throw ArithmeticException();
  }
  return RationalConstantType(num, den);
}

// Multiplies by the reciprocal: 1/2 by -3/4 gives num 4 and den -6, so the divisor's sign moves
// into the denominator handed to the constructor.
RationalConstantType RationalConstantType::operator/(const RationalConstantType& o) const
{
  InnerType den;
  InnerType num;
  if (!Int::safeMultiply(_den, o._num, den) || !Int::safeMultiply(_num, o._den, num)) {
    throw ArithmeticException();
  }
  return RationalConstantType(num, den);
}

bool RationalConstantType::operator>(const RationalConstantType& o) const
{
  InnerType right;
  InnerType left;
  if (!Int::safeMultiply(o._num, _den, right) || !Int::safeMultiply(_num, o._den, left)) {
    throw ArithmeticException();
  }
  // Comparing cross products is valid only because both denominators are positive. For 1/2 > 1/3,
  // right is 2 and left is 3. An overflowing product throws, so a comparison can fail.
  return right < left;
}

vstring RationalConstantType::toString() const
{
  return Int::toString(_num) + "/" + Int::toString(_den);
}

// Orders by numerator plus denominator, then by numerator: 1/4 and 2/3 both have size 5, and 1/4
// comes first. A sum that overflows counts as larger than one that fits; if both overflow, the
// denominators decide before the numerators. Nothing here throws, unlike operator>.
Comparison RationalConstantType::comparePrecedence(const RationalConstantType& n1, const RationalConstantType& n2)
{
  if (n1 == n2) {
    return Lib::EQUAL;
  }
  InnerType size1;
  InnerType size2;
  bool overflow1 = !Int::safePlus(n1._num, n1._den, size1);
  bool overflow2 = !Int::safePlus(n2._num, n2._den, size2);
  if (overflow1 != overflow2) {
    return overflow1 ? Lib::GREATER : Lib::LESS;
  }
  Comparison res;
  if (!overflow1) {
    res = IntegerConstantType::comparePrecedence(size1, size2);
  } else {
    res = IntegerConstantType::comparePrecedence(n1._den, n2._den);
  }
  if (res != Lib::EQUAL) {
    return res;
  }
  return IntegerConstantType::comparePrecedence(n1._num, n2._num);
}

// ---- Reals ----

RealConstantType::RealConstantType(const vstring& text)
{
  // Zero, as reading it as a floating-point number used to give.
  if (text.empty()) {
    _num = 0;
    _den = 1;
    return;
  }
  // One exact reader for every real text, exponents included: rounding
  // through a double would make different numerals one value
  // (1.00000000000000001e8 and 1e8).
  RationalConstantType value;
  vstring canonical;
  bool fits;
  // The order of the tests matters: fits is read only after readReal has succeeded.
  if (!LargeNumerals::readReal(text, canonical, fits, value) || !fits) {
    throw ArithmeticException();
  }
  _num = value.numerator().toInner();
  _den = value.denominator().toInner();
}

// Writes the exact decimal text, or returns false and leaves text untouched when the digits would
// not end. For -7/4 it writes "-1." and then remainder 3 yields the digits 7 and 5, giving
// "-1.75".
bool RealConstantType::toDecimal(vstring& text) const
{
  // The wider type lets -2147483648 be negated below.
  long long num = _num;
  long long den = _den;
  // The digits end exactly when the denominator has no prime factor but 2 and 5.
  long long rest = den;
  // A zero denominator would keep this loop running for ever, so the nonzero invariant is
  // essential.
  while (rest % 2 == 0) {
    rest /= 2;
  }
  while (rest % 5 == 0) {
    rest /= 5;
  }
  if (rest != 1) {
    return false;
  }
  unsigned long long magnitude = static_cast<unsigned long long>(num < 0 ? -num : num);
  unsigned long long d = static_cast<unsigned long long>(den);
  // The sign is written separately because the whole part of -1/2 is 0 and would lose it.
  text = num < 0 ? "-" : "";
  text += Int::toString(static_cast<unsigned long>(magnitude / d));
  text += '.';
  magnitude %= d;
  if (!magnitude) {
    text += '0';
    return true;
  }
  // Each remainder is below d, so each quotient is one digit, and the test on the denominator
  // guarantees that the remainder reaches 0.
  while (magnitude) {
    magnitude *= 10;
    text += static_cast<char>('0' + magnitude / d);
    magnitude %= d;
  }
  return true;
}

vstring RealConstantType::toTptpString() const
{
  vstring text;
  if (toDecimal(text)) {
    return text;
  }
  // A value such as 1/3 has no finite decimal, so it is wrapped rather than rounded.
  return "$to_real(" + toString() + ")";
}

vstring RealConstantType::toNiceString() const
{
  // Whole values skip the float, which would turn 16777217 into 16777216. Other values are
  // rounded, so this text does not identify the number exactly.
  if (_den == 1) {
    return Int::toString(_num) + ".0";
  }
  float quotient = static_cast<float>(_num) / static_cast<float>(_den);
  return Int::toString(static_cast<double>(quotient));
}

} // namespace Kernel
