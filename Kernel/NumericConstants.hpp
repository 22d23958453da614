// Kernel/NumericConstants.hpp
//
// Values of the numerals of $int, $rat and $real. All three have a fixed
// 32-bit width and every operation is checked: an overflow, a division by
// zero, a zero denominator or unreadable text raises ArithmeticException
// before any result exists, and nothing ever wraps around. A real is held as
// an exact rational, so real arithmetic is rational arithmetic and there is no
// floating-point state. Rationals are kept canonical (positive denominator,
// no common divisor, zero as 0/1), which makes equality a field comparison.
#ifndef KERNEL_NUMERICCONSTANTS_HPP
#define KERNEL_NUMERICCONSTANTS_HPP

#include "Lib/Comparison.hpp"
#include "Lib/Exception.hpp"
#include "Lib/VString.hpp"

namespace Kernel {

/**
 * Failure of numeral arithmetic. Deliberately outside the Lib::Exception
 * family: evaluators catch it and leave the expression as it was.
 */
class ArithmeticException : public Lib::ThrowableBase {};

class RationalConstantType;

class IntegerConstantType {
public:
  typedef int InnerType;

  IntegerConstantType() : _val(0) {}
  IntegerConstantType(InnerType value) : _val(value) {}
  /** The whole text must be a decimal number in the 32-bit range. */
  explicit IntegerConstantType(const vstring& text);

  IntegerConstantType operator+(const IntegerConstantType& num) const;
  IntegerConstantType operator-(const IntegerConstantType& num) const;
  IntegerConstantType operator-() const;
  IntegerConstantType operator*(const IntegerConstantType& num) const;
  /** Truncated toward zero. */
  IntegerConstantType operator/(const IntegerConstantType& num) const;
  /** The remainder of the truncated division: the sign of the dividend, or 0. */
  IntegerConstantType operator%(const IntegerConstantType& num) const;

  bool operator==(const IntegerConstantType& num) const { return _val == num._val; }
  bool operator>(const IntegerConstantType& num) const { return _val > num._val; }

  InnerType toInner() const { return _val; }

  /** The greatest integer not above @b r. */
  static IntegerConstantType floor(const RationalConstantType& r);
  /** Symbol precedence of numerals: 0, 1, -1, 2, -2, ..., -2147483648 last. */
  static Lib::Comparison comparePrecedence(IntegerConstantType n1, IntegerConstantType n2);

  vstring toString() const;

private:
  InnerType _val;
};

class RationalConstantType {
public:
  typedef IntegerConstantType::InnerType InnerType;

  RationalConstantType() : _num(0), _den(1) {}
  RationalConstantType(InnerType numerator, InnerType denominator) { init(numerator, denominator); }
  RationalConstantType(const vstring& numerator, const vstring& denominator);

  /** Stores the canonical form of @b numerator / @b denominator. */
  void init(InnerType numerator, InnerType denominator);

  RationalConstantType operator+(const RationalConstantType& o) const;
  RationalConstantType operator-(const RationalConstantType& o) const;
  RationalConstantType operator-() const;
  RationalConstantType operator*(const RationalConstantType& o) const;
  RationalConstantType operator/(const RationalConstantType& o) const;

  bool isInt() const { return _den == 1; }
  bool operator==(const RationalConstantType& o) const { return _num == o._num && _den == o._den; }
  bool operator>(const RationalConstantType& o) const;

  IntegerConstantType numerator() const { return IntegerConstantType(_num); }
  IntegerConstantType denominator() const { return IntegerConstantType(_den); }

  /** Numerator, "/", denominator; the denominator also when it is 1. */
  vstring toString() const;

  /** By size (numerator + denominator), then by numerator, both in integer precedence. */
  static Lib::Comparison comparePrecedence(const RationalConstantType& n1, const RationalConstantType& n2);

protected:
  /**
   * Brings the stored pair into canonical form, except that a zero
   * denominator is left for the caller to reject.
   */
  void cannonize();

  InnerType _num;
  InnerType _den;
};

class RealConstantType : public RationalConstantType {
public:
  RealConstantType() {}
  RealConstantType(InnerType numerator, InnerType denominator) : RationalConstantType(numerator, denominator) {}
  explicit RealConstantType(const RationalConstantType& value) : RationalConstantType(value) {}
  /**
   * The exact value of a real text as LargeNumerals::readReal reads it (an
   * optional sign, digits with an optional point, an optional exponent with
   * an optional sign); the empty text is zero. Text of another form, or a
   * value that does not fit, raises ArithmeticException.
   */
  explicit RealConstantType(const vstring& text);

  RealConstantType operator+(const RealConstantType& o) const
  {
    return RealConstantType(RationalConstantType::operator+(o));
  }
  RealConstantType operator-(const RealConstantType& o) const
  {
    return RealConstantType(RationalConstantType::operator-(o));
  }
  RealConstantType operator-() const { return RealConstantType(RationalConstantType::operator-()); }
  RealConstantType operator*(const RealConstantType& o) const
  {
    return RealConstantType(RationalConstantType::operator*(o));
  }
  RealConstantType operator/(const RealConstantType& o) const
  {
    return RealConstantType(RationalConstantType::operator/(o));
  }

  /** The value as a decimal: "3.0" for an integer, else the float quotient printed with %g. */
  vstring toNiceString() const;
  /**
   * The exact decimal text of the value ("3.0", "-0.125") when the denominator
   * divides a power of ten; false, and @b text unchanged, otherwise.
   */
  bool toDecimal(vstring& text) const;
  /**
   * The value as TPTP text that reads back as the same value: its exact
   * decimal, or else the conversion of the rational numeral ("$to_real(1/3)"):
   * TPTP has no real numeral without a decimal, and of the terms of that
   * value this is one that the evaluation of interpreted terms turns into
   * this very real (it leaves $quotient alone).
   */
  vstring toTptpString() const;

  static Lib::Comparison comparePrecedence(const RealConstantType& n1, const RealConstantType& n2)
  {
    return RationalConstantType::comparePrecedence(n1, n2);
  }
};

} // namespace Kernel

#endif // KERNEL_NUMERICCONSTANTS_HPP
