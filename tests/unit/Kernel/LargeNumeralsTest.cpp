// Exact reading of numeral texts of any size: the canonical text of each value
// (the same for all texts of a value, different for different values) and
// whether the value fits the numeral types after all.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

#include "Kernel/LargeNumerals.hpp"
#include "Kernel/NumericConstants.hpp"

using namespace Kernel;

// The whole text must be an integer, with one optional sign. A plus sign and leading zeros vanish,
// so "-00012" becomes "-12", and a signed or repeated zero becomes plain "0".
TEST(LargeNumerals, CanonicalIntegers)
{
  struct Case { const char* text; const char* canonical; };
  for (auto c : std::initializer_list<Case>{{"2147483648", "2147483648"}, {"+2147483648", "2147483648"},
                                            {"-0", "0"}, {"+0", "0"}, {"000", "0"}, {"-00012", "-12"},
                                            {"-123456789012345678901", "-123456789012345678901"}}) {
    vstring canonical;
    ASSERT_TRUE(LargeNumerals::canonicalInteger(c.text, canonical)) << c.text;
    EXPECT_EQ(canonical, c.canonical) << c.text;
  }
  // A sign without digits, a second or trailing sign, a leading blank, and fraction or exponent
  // syntax are all refused, not read up to the first odd character.
  for (const char* bad : {"", "-", "+", "1.0", "1/2", "1e3", " 1", "--1", "1-"}) {
    vstring canonical;
    EXPECT_FALSE(LargeNumerals::canonicalInteger(bad, canonical)) << bad;
  }
}

TEST(LargeNumerals, RationalsAreReducedExactly)
{
  // The fields n and d are read only when fits is true; the rows with false carry 0, 0 as filler.
  struct Case { const char* num; const char* den; const char* canonical; bool fits; int n, d; };
  // Fit is judged after reduction: 4294967296/8589934592 overflows int on both sides but reduces
  // to 1/2. The int range is asymmetric, so -4294967296/2 fits as INT_MIN while 4294967296/2 does
  // not.
  for (auto c : std::initializer_list<Case>{
         {"123456789012345678901", "3", "123456789012345678901/3", false, 0, 0},
         {"-246913578024691357802", "6", "-123456789012345678901/3", false, 0, 0},
         {"+246913578024691357802", "6", "123456789012345678901/3", false, 0, 0},
         {"123456789012345678901", "123456789012345678901", "1/1", true, 1, 1},
         {"4294967296", "8589934592", "1/2", true, 1, 2},
         {"-4294967296", "2", "-2147483648/1", true, INT_MIN, 1},
         {"4294967296", "2", "2147483648/1", false, 0, 0},
         {"1", "2147483648", "1/2147483648", false, 0, 0},
         {"-0", "123456789012345678901", "0/1", true, 0, 1},
         {"6", "4", "3/2", true, 3, 2}}) {
    vstring canonical;
    // Both outputs start wrong, fits negated and value at 5/7, which no row expects, so a call
    // that returns true without writing them fails the checks below.
    bool fits = !c.fits;
    RationalConstantType value(5, 7);
    ASSERT_TRUE(LargeNumerals::readRational(c.num, c.den, canonical, fits, value)) << c.num << "/" << c.den;
    EXPECT_EQ(canonical, c.canonical) << c.num << "/" << c.den;
    EXPECT_EQ(fits, c.fits) << c.num << "/" << c.den;
    if (c.fits) {
      EXPECT_EQ(value, RationalConstantType(c.n, c.d)) << c.num << "/" << c.den;
      EXPECT_EQ(value.toString(), canonical);
    }
  }
  struct Bad { const char* num; const char* den; };
  // A zero denominator is refused however it is spelled, and a sign is accepted in the numerator
  // only.
  for (auto c : std::initializer_list<Bad>{{"1", "0"}, {"1", "000"}, {"1", "-2"}, {"a", "2"}, {"1", ""}, {"", "1"}}) {
    vstring canonical;
    bool fits;
    RationalConstantType value;
    EXPECT_FALSE(LargeNumerals::readRational(c.num, c.den, canonical, fits, value)) << c.num << "/" << c.den;
  }
}

TEST(LargeNumerals, RealsByDigitsAndExponent)
{
  struct Case { const char* text; const char* canonical; bool fits; int n, d; };
  // One nonzero digit stands before the point and trailing zeros go: -0.00012e+3 is -0.12, hence
  // "-1.2e-1" and -3/25. Exponents are exact at any length, so 123e-99999999999999999999 gains 2.
  // The long decimals are 1/2^30, which fits, and 1/2^31, whose denominator is one above INT_MAX.
  for (auto c : std::initializer_list<Case>{
         {"1.5", "1.5e0", true, 3, 2},
         {"1.50000000000000000000000", "1.5e0", true, 3, 2},
         {"1.50000000000000000000001", "1.50000000000000000000001e0", false, 0, 0},
         {"-0.00012e+3", "-1.2e-1", true, -3, 25},
         {"1.00000000000000001e8", "1.00000000000000001e8", false, 0, 0},
         {"100000000.0", "1e8", true, 100000000, 1},
         {"2147483647.0", "2.147483647e9", true, INT_MAX, 1},
         {"2147483648.0", "2.147483648e9", false, 0, 0},
         {"-2147483648.0", "-2.147483648e9", true, INT_MIN, 1},
         {"1e10", "1e10", false, 0, 0},
         {"1e-10", "1e-10", false, 0, 0},
         {"9.31322574615478515625e-10", "9.31322574615478515625e-10", true, 1, 1073741824},
         {"4.656612873077392578125e-10", "4.656612873077392578125e-10", false, 0, 0},
         {"0.0", "0.0", true, 0, 1},
         {"-0e12345678901234567890", "0.0", true, 0, 1},
         {".5", "5e-1", true, 1, 2},
         {"5.", "5e0", true, 5, 1},
         {"7E2", "7e2", true, 700, 1},
         {"1e99999999999999999999", "1e99999999999999999999", false, 0, 0},
         {"123e-99999999999999999999", "1.23e-99999999999999999997", false, 0, 0}}) {
    vstring canonical;
    bool fits = !c.fits;
    RationalConstantType value(5, 7);
    ASSERT_TRUE(LargeNumerals::readReal(c.text, canonical, fits, value)) << c.text;
    EXPECT_EQ(canonical, c.canonical) << c.text;
    EXPECT_EQ(fits, c.fits) << c.text;
    if (c.fits) {
      EXPECT_EQ(value, RationalConstantType(c.n, c.d)) << c.text;
    }
  }
  // Digits may be absent on one side of the point but not on both, and an exponent mark needs
  // digits after it.
  for (const char* bad : {"", ".", "-", "e5", "1e", "1e+", "1.2.3", "1,5", "1.5e2.0", "inf", "0x10", " 1"}) {
    vstring canonical;
    bool fits;
    RationalConstantType value;
    EXPECT_FALSE(LargeNumerals::readReal(bad, canonical, fits, value)) << bad;
  }
}
