// Lib/Int.hpp
//
// Number utilities: conversions from text with exact acceptance rules (option
// values, numerals of input files, strategy strings), formatting, greatest
// common divisors, 32-bit arithmetic that reports overflow instead of
// wrapping, for the numeric constants of interpreted arithmetic, and the
// conversion of a floating-point number to an integer type held within the
// type's range (for products of option values). Conversions report failure by
// their result and never throw. Lib::Int is also the comparator of numbers and
// pointers for heaps and skip lists.

#ifndef LIB_INT_HPP
#define LIB_INT_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "Lib/Comparison.hpp"
#include "Lib/VString.hpp"

namespace Lib {

class Int
{
public:
  static vstring toString(int i);
  static vstring toString(unsigned i);
  static vstring toString(long i);
  static vstring toString(unsigned long i);
  static vstring toString(double d);
  /** "0x" and lower-case hexadecimal digits, no leading zeros. */
  static vstring toHexString(unsigned long i);

  static bool stringToInt(const vstring& str, int& result) { return stringToInt(str.c_str(), result); }
  static bool stringToInt(const char* str, int& result);
  /** Accepts 0 to 2147483647 only. */
  static bool stringToUnsignedInt(const vstring& str, unsigned& result)
  {
    return stringToUnsignedInt(str.c_str(), result);
  }
  static bool stringToUnsignedInt(const char* str, unsigned& result);
  static bool stringToLong(const char* str, long& result);
  /** Decimal digits only, no sign and no white space. */
  static bool stringToUnsigned64(const vstring& str, uint64_t& result)
  {
    return stringToUnsigned64(str.c_str(), result);
  }
  static bool stringToUnsigned64(const char* str, uint64_t& result);
  static bool stringToDouble(const char* str, double& result);
  static bool stringToFloat(const char* str, float& result);
  /** An optional "-" and one or more decimal digits. */
  static bool isInteger(const char* str);

  /** Greatest common divisor of the absolute values; 1 when either is 0. */
  static int gcd(int a, int b);

  // Each stores the result and answers true when it lies in the int range;
  // otherwise answers false and leaves @b out unchanged.
  static bool safeUnaryMinus(int a, int& out);
  static bool safePlus(int a, int b, int& out);
  static bool safeMinus(int a, int b, int& out);
  static bool safeMultiply(int a, int b, int& out);

  /**
   * @b value rounded toward zero as an integer of type T, held within T's
   * range: the largest value from T's largest up, the smallest from its
   * smallest down, 0 for NaN. (A conversion that T cannot hold is undefined.)
   */
  template<typename T>
  static T truncatedWithin(double value)
  {
    // 2 to the number of value bits is one past the largest value and exact in
    // a double; its negation is the smallest value of a signed type.
    const double pastLargest = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double smallest = std::numeric_limits<T>::is_signed ? -pastLargest : 0.0;
    if (std::isnan(value)) {
      return 0;
    }
    if (value >= pastLargest) {
      return std::numeric_limits<T>::max();
    }
    return value <= smallest ? std::numeric_limits<T>::min() : static_cast<T>(value);
  }

  /**
   * @b value times @b factor, and @b value divided by @b divisor, in double:
   * the counts and limits they grow keep every digit past a float's 24 bits.
   * The float that an option holds is taken as the shortest decimal that
   * reads back as it (the float of 1.1 as 1.1), and a result within a few
   * units of the last place of a whole number is that number, so 40 times
   * 1.1 is 44, not a hair above it, and its ceiling is 44.
   */
  static double scaled(double value, float factor) { return nearWhole(value * asWritten(factor)); }
  static double divided(double value, float divisor) { return nearWhole(value / asWritten(divisor)); }
  /** The shortest decimal that reads back as @b f, as a double (NaN and the infinities as they are). */
  static double asWritten(float f);

  /** @b value, or the whole number it lies within eight units of the last place of. */
  static double nearWhole(double value)
  {
    double whole = std::nearbyint(value);
    return std::fabs(value - whole) <= std::fabs(value) * 8 * std::numeric_limits<double>::epsilon() ? whole : value;
  }

  /** Numbers by value. */
  template<typename T>
  static Comparison compare(T a, T b)
  {
    if (a == b) {
      return EQUAL;
    }
    return a < b ? LESS : GREATER;
  }
  /** Pointers by their address taken as an integer. */
  template<typename T>
  static Comparison compare(T* a, T* b)
  {
    return compare(reinterpret_cast<std::uintptr_t>(a), reinterpret_cast<std::uintptr_t>(b));
  }
};

} // namespace Lib

#endif // LIB_INT_HPP
