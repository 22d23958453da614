// Lib/BigNatural.hpp
//
// Natural numbers of any size, for the few places that must know the exact
// value of a numeral too large for the machine's integers (reducing a fraction
// whose parts have dozens of digits). Schoolbook algorithms on 32-bit limbs:
// the numbers are only as long as numerals written in an input, so simplicity
// wins over asymptotics; the loops that are quadratic in the length look at the
// clock now and then, so that a giant numeral ends at the time limit.
#ifndef LIB_BIGNATURAL_HPP
#define LIB_BIGNATURAL_HPP

#include <cstdint>
#include <vector>

#include "Lib/Allocator.hpp"
#include "Lib/VString.hpp"

namespace Lib {

class BigNatural {
public:
  BigNatural() {}
  explicit BigNatural(uint64_t value);

  /**
   * The number written by the decimal digits of @b text (leading zeros
   * allowed). False, and @b result unchanged, for an empty text or one with
   * any other character.
   */
  static bool fromDecimal(const vstring& text, BigNatural& result);
  /** Decimal digits without leading zeros; "0" for zero. */
  vstring toDecimal() const;

  bool isZero() const { return _limbs.empty(); }
  /** True, and the value in @b value, when the number is below 2^64. */
  bool toUnsigned64(uint64_t& value) const;

  /** -1, 0 or 1 as @b a is below, equal to or above @b b. */
  static int compare(const BigNatural& a, const BigNatural& b);
  bool operator==(const BigNatural& o) const { return _limbs == o._limbs; }

  BigNatural operator+(const BigNatural& o) const;
  /** This minus @b o, which must not be larger. */
  BigNatural operator-(const BigNatural& o) const;
  /** this = this * @b factor + @b addend. */
  void multiplyAdd(uint32_t factor, uint32_t addend);
  /** this = this / @b divisor (not zero); answers the remainder. */
  uint32_t divideSmall(uint32_t divisor);

  /** The quotient and remainder of @b a by @b b, which must not be zero. */
  static void divide(const BigNatural& a, const BigNatural& b, BigNatural& quotient, BigNatural& remainder);
  /** The greatest common divisor; 0 only when both are 0. */
  static BigNatural gcd(BigNatural a, BigNatural b);

private:
  typedef std::vector<uint32_t, STLAllocator<uint32_t>> Limbs;

  /** Drops zero limbs at the top, so that zero has no limbs. */
  void trim();

  /** Least significant limb first; no zero limb at the top. */
  Limbs _limbs;
};

} // namespace Lib

#endif // LIB_BIGNATURAL_HPP
