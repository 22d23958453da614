// Number utilities: the acceptance rules of the text conversions, formatting,
// gcd, checked arithmetic at the edges of the int range (where a wrong guard
// would overflow or pass a wrapped result off as correct), and conversions of
// doubles to integer types at the edges of the types.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "Lib/Int.hpp"
#include "Lib/VString.hpp"

using Lib::Int;

// A zero argument gives 1, not the other argument as in the usual mathematical definition, so (0,
// 5) yields 1. Signs are dropped: (-12, 18) yields 6. INT_MIN needs its own cases because its
// absolute value does not fit an int.
TEST(IntGcd, AbsoluteValuesAndZero)
{
  struct Case { int a, b, gcd; };
  for (auto c : std::initializer_list<Case>{
         {0, 5, 1}, {5, 0, 1}, {0, 0, 1}, {-12, 18, 6}, {12, -18, 6}, {-12, -18, 6},
         {7, 13, 1}, {48, 36, 12}, {INT_MIN, 6, 2}, {INT_MIN, 3, 1},
         {INT_MIN, INT_MAX, 1}, {INT_MIN, 1 << 30, 1 << 30}}) {
    EXPECT_EQ(Int::gcd(c.a, c.b), c.gcd) << c.a << " " << c.b;
  }
  // 2^31 is no int; INT_MIN is what divides both arguments exactly.
  EXPECT_EQ(Int::gcd(INT_MIN, INT_MIN), INT_MIN);
}

// The cases come in pairs on either side of the limits. For example, -1 - INT_MAX is exactly
// INT_MIN and succeeds, while -2 - INT_MAX is one too small and fails. Likewise 46340 squared is
// 2147395600 and fits, but 46341 squared is 2147488281, above INT_MAX.
TEST(IntSafeArithmetic, FailsExactlyOutsideIntRange)
{
  enum Op { NEG, PLUS, MINUS, TIMES };
  // NEG takes only a, so b is a filler there. The result column is ignored when ok is false.
  struct Case { Op op; int a, b; bool ok; int result; };
  for (auto c : std::initializer_list<Case>{
         {NEG, INT_MIN, 0, false, 0}, {NEG, INT_MAX, 0, true, -INT_MAX}, {NEG, 0, 0, true, 0},
         {PLUS, INT_MAX, 1, false, 0}, {PLUS, INT_MIN, -1, false, 0},
         {PLUS, INT_MAX, 0, true, INT_MAX}, {PLUS, INT_MIN, INT_MAX, true, -1},
         {PLUS, INT_MAX - 1, 1, true, INT_MAX}, {PLUS, INT_MIN + 1, -1, true, INT_MIN},
         {MINUS, 0, INT_MIN, false, 0}, {MINUS, -1, INT_MAX, true, INT_MIN},
         {MINUS, -2, INT_MAX, false, 0}, {MINUS, -1, INT_MIN, true, INT_MAX},
         {MINUS, INT_MAX, -1, false, 0}, {MINUS, INT_MIN, 0, true, INT_MIN},
         {TIMES, 65536, 32768, false, 0}, {TIMES, -65536, 32768, true, INT_MIN},
         {TIMES, INT_MIN, -1, false, 0}, {TIMES, -1, INT_MIN, false, 0},
         {TIMES, INT_MIN, 1, true, INT_MIN}, {TIMES, 46341, 46341, false, 0},
         {TIMES, 46340, 46340, true, 2147395600}, {TIMES, -7, 6, true, -42}}) {
    // A sentinel that no row expects as a result, so a write to out by a failing operation shows
    // up in the second check below.
    int out = 12345;
    bool ok = false;
    switch (c.op) {
      case NEG: ok = Int::safeUnaryMinus(c.a, out); break;
      case PLUS: ok = Int::safePlus(c.a, c.b, out); break;
      case MINUS: ok = Int::safeMinus(c.a, c.b, out); break;
      case TIMES: ok = Int::safeMultiply(c.a, c.b, out); break;
    }
    EXPECT_EQ(ok, c.ok) << c.op << " " << c.a << " " << c.b;
    // Pins the contract for callers: on failure the output argument keeps its former value.
    EXPECT_EQ(out, c.ok ? c.result : 12345) << c.op << " " << c.a << " " << c.b;
  }
}

// In C++ a plain cast of a double whose truncated value does not fit the target type is undefined,
// so these results have to come from explicit bounds. Values beyond a limit give that limit, and
// NaN gives 0.
TEST(IntTruncatedWithin, RoundsTowardZeroAndStopsAtTheEdgesOfTheType)
{
  const double inf = HUGE_VAL;
  // One value is checked against three types, as their edges differ. 4294967296.0 is INT_MAX for
  // int and UINT_MAX for unsigned, but is exact in 64 bits; -2.9 is -2 for int and 0 for both
  // unsigned types.
  struct Case { double value; int asInt; unsigned asUnsigned; uint64_t as64; };
  for (auto c : std::initializer_list<Case>{
         {0.0, 0, 0, 0}, {2.9, 2, 2, 2}, {-2.9, -2, 0, 0}, {-0.5, 0, 0, 0},
         {2147483647.0, INT_MAX, 2147483647u, 2147483647u},
         {2147483648.0, INT_MAX, 2147483648u, 2147483648u},
         {-2147483648.0, INT_MIN, 0, 0}, {-2147483649.0, INT_MIN, 0, 0},
         {4294967295.0, INT_MAX, UINT_MAX, 4294967295u}, {4294967296.0, INT_MAX, UINT_MAX, 4294967296u},
         // 2^64 - 2048, the largest double below 2^64, and 2^64.
         {18446744073709549568.0, INT_MAX, UINT_MAX, 18446744073709549568u},
         {18446744073709551616.0, INT_MAX, UINT_MAX, UINT64_MAX},
         {3.4e38, INT_MAX, UINT_MAX, UINT64_MAX}, {-3.4e38, INT_MIN, 0, 0},
         {inf, INT_MAX, UINT_MAX, UINT64_MAX}, {-inf, INT_MIN, 0, 0}, {std::nan(""), 0, 0, 0}}) {
    EXPECT_EQ(Int::truncatedWithin<int>(c.value), c.asInt) << c.value;
    EXPECT_EQ(Int::truncatedWithin<unsigned>(c.value), c.asUnsigned) << c.value;
    // The 64-bit edge is delicate because UINT64_MAX has no exact double: converted, it rounds up
    // to 2^64. The value 2^64 must therefore already count as too large, while the double just
    // below it must still convert exactly.
    EXPECT_EQ(Int::truncatedWithin<uint64_t>(c.value), c.as64) << c.value;
  }
}

TEST(IntScaled, ComputesInDoubleWithTheFloatAsWritten)
{
  const double inf = HUGE_VAL;
  struct Case { double value; float factor; double product; double quotient; };
  for (auto c : std::initializer_list<Case>{
         // The float of 1.1 is a hair above it, and double would show the hair.
         {40, 1.1f, 44, 40 / 1.1}, {100, 0.7f, 70, 100 / 0.7}, {11, 1.1f, 11 * 1.1, 10},
         {32, 1.5f, 48, 32 / 1.5}, {3, 0.5f, 1.5, 6},
         // Past a float's 24 bits every digit counts.
         {16777219, 1.5f, 25165828.5, 16777219 / 1.5}, {4294967295.0, 2.0f, 8589934590.0, 2147483647.5},
         {7, -1.0f, -7, -7}, {0, 3.4e38f, 0, 0}, {5, 0.0f, 0, inf}}) {
    // EXPECT_EQ compares doubles exactly, so arithmetic in float would be caught: 16777219 has no
    // float and would become 16777220 before the multiplication.
    EXPECT_EQ(Int::scaled(c.value, c.factor), c.product) << c.value << " * " << c.factor;
    // Division by a zero factor is part of the contract and gives infinity for 5 / 0.0f instead of
    // failing.
    EXPECT_EQ(Int::divided(c.value, c.factor), c.quotient) << c.value << " / " << c.factor;
  }
  // The literal on the right is a double, so this fails if the float is merely widened.
  EXPECT_EQ(Int::asWritten(1.1f), 1.1);
  EXPECT_EQ(Int::asWritten(3.4e38f), 3.4e38);
  // Infinity and NaN have no decimal digits to go by and must come through unchanged.
  EXPECT_EQ(Int::asWritten(static_cast<float>(inf)), inf);
  // NaN is unequal even to itself, so EXPECT_EQ could not be used here.
  EXPECT_TRUE(std::isnan(Int::asWritten(std::nanf(""))));
}

// Leading space and a plus sign are accepted, but the text must end with its last digit, so "42 "
// fails. The twenty-digit rows exceed a 64-bit integer as well, so they test that overflow during
// parsing is noticed, apart from the check against the int range.
TEST(IntStringToInt, AcceptanceRules)
{
  struct Case { const char* text; bool ok; int value; };
  for (auto c : std::initializer_list<Case>{
         {" 42", true, 42}, {"+42", true, 42}, {"-0", true, 0}, {"0", true, 0},
         {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN},
         {"", false, 0}, {"42 ", false, 0}, {"4x", false, 0}, {"x", false, 0},
         {"-", false, 0}, {" ", false, 0}, {"2147483648", false, 0}, {"-2147483649", false, 0},
         {"99999999999999999999", false, 0}, {"-99999999999999999999", false, 0}}) {
    // Rejected text must leave the output untouched; 777 is no expected value in the table.
    int out = 777;
    EXPECT_EQ(Int::stringToInt(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : 777) << '"' << c.text << '"';
    int outV = 777;
    // The vstring overload has to follow the same rules as the one for C strings, in its verdict
    // and in what it leaves in the output.
    EXPECT_EQ(Int::stringToInt(vstring(c.text), outV), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(outV, out);
  }
}

// The upper limit is INT_MAX although the output is unsigned: "2147483648" would fit the type and
// is still rejected. "-0" passes because its value is not negative.
TEST(IntStringToUnsignedInt, AcceptsOnlyTheNonNegativeIntRange)
{
  struct Case { const char* text; bool ok; unsigned value; };
  for (auto c : std::initializer_list<Case>{
         {"0", true, 0}, {"-0", true, 0}, {"2147483647", true, 2147483647u},
         {"2147483648", false, 0}, {"4294967295", false, 0}, {"-1", false, 0}, {"", false, 0},
         {"7 ", false, 0}}) {
    unsigned out = 777;
    EXPECT_EQ(Int::stringToUnsignedInt(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : 777u) << c.text;
    unsigned outV = 777;
    EXPECT_EQ(Int::stringToUnsignedInt(vstring(c.text), outV), c.ok) << c.text;
  }
}

// The digits written out are the limits of a 64-bit long, so the test presupposes a platform where
// long has that width.
TEST(IntStringToLong, AcceptsEveryLong)
{
  long out = 0;
  EXPECT_TRUE(Int::stringToLong("9223372036854775807", out));
  EXPECT_EQ(out, LONG_MAX);
  EXPECT_TRUE(Int::stringToLong("-9223372036854775808", out));
  EXPECT_EQ(out, LONG_MIN);
  EXPECT_FALSE(Int::stringToLong("9223372036854775808", out));
  EXPECT_FALSE(Int::stringToLong("-9223372036854775809", out));
  // The three rejected texts share the check that follows: out must still hold LONG_MIN from the
  // last success.
  EXPECT_FALSE(Int::stringToLong("", out));
  EXPECT_EQ(out, LONG_MIN);
}

// Stricter than the signed conversions: no sign and no space is allowed. Leading zeros do not
// count towards overflow, so a 24-digit text can still be UINT64_MAX, and length alone cannot
// decide. One more than that, 18446744073709551616, would wrap to 0 if overflow went unnoticed.
TEST(IntStringToUnsigned64, DigitsOnly)
{
  struct Case { const char* text; bool ok; uint64_t value; };
  for (auto c : std::initializer_list<Case>{
         {"0000", true, 0}, {"007", true, 7}, {"0", true, 0},
         {"18446744073709551615", true, UINT64_MAX}, {"000018446744073709551615", true, UINT64_MAX},
         {"", false, 0}, {"+7", false, 0}, {" 7", false, 0}, {"7 ", false, 0}, {"-7", false, 0},
         {"18446744073709551616", false, 0}, {"99999999999999999999", false, 0}}) {
    uint64_t out = 777;
    EXPECT_EQ(Int::stringToUnsigned64(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : 777u) << c.text;
    uint64_t outV = 777;
    EXPECT_EQ(Int::stringToUnsigned64(vstring(c.text), outV), c.ok) << c.text;
  }
}

// Empty text is accepted as 0 here, whereas the integer conversions reject it. Overflow succeeds
// with infinity, but underflow to zero, as for "1e-999", is a failure.
TEST(IntStringToDouble, AcceptanceRules)
{
  double d = 99;
  EXPECT_TRUE(Int::stringToDouble("", d));
  EXPECT_EQ(d, 0.0);
  EXPECT_TRUE(Int::stringToDouble("0.5", d));
  EXPECT_EQ(d, 0.5);
  EXPECT_TRUE(Int::stringToDouble("1e999", d));
  EXPECT_TRUE(std::isinf(d) && d > 0);
  EXPECT_TRUE(Int::stringToDouble("1e-310", d)); // underflow to a non-zero value
  EXPECT_GT(d, 0.0);
  // Reset once, so that the final check shows that none of the four rejected texts wrote to d.
  d = 99;
  EXPECT_FALSE(Int::stringToDouble(" ", d));
  EXPECT_FALSE(Int::stringToDouble("1e-999", d));
  EXPECT_FALSE(Int::stringToDouble("0.5 ", d));
  EXPECT_FALSE(Int::stringToDouble("x", d));
  EXPECT_EQ(d, 99.0);
}

TEST(IntStringToFloat, RoundsAndOverflowsToInfinity)
{
  float f = 99;
  EXPECT_TRUE(Int::stringToFloat("0.5", f));
  EXPECT_EQ(f, 0.5f);
  // 1e39 is an ordinary double but lies above the largest float, about 3.4e38, so the infinity
  // arises when narrowing and not when parsing.
  EXPECT_TRUE(Int::stringToFloat("1e39", f));
  EXPECT_TRUE(std::isinf(f) && f > 0);
  EXPECT_TRUE(Int::stringToFloat("-1e300", f));
  EXPECT_TRUE(std::isinf(f) && f < 0);
  // Just above the largest float, but nearer to it than to infinity.
  EXPECT_TRUE(Int::stringToFloat("3.4028235e38", f));
  EXPECT_EQ(f, 3.40282347e38f);
  f = 99;
  EXPECT_FALSE(Int::stringToFloat("1e-999", f));
  EXPECT_EQ(f, 99.0f);
}

// This is not the rule of stringToInt: that one accepts " 42" and "+42", while a leading space or
// plus is refused here. Leading zeros are fine.
TEST(IntIsInteger, OptionalMinusAndDigits)
{
  struct Case { const char* text; bool ok; };
  for (auto c : std::initializer_list<Case>{
         {"-0", true}, {"007", true}, {"123", true}, {"-", false}, {"", false},
         {"+1", false}, {"1.0", false}, {" 1", false}, {"1 ", false}, {"--1", false}}) {
    EXPECT_EQ(Int::isInteger(c.text), c.ok) << '"' << c.text << '"';
  }
}

TEST(IntToString, Formats)
{
  EXPECT_EQ(Int::toString(-42), "-42");
  EXPECT_EQ(Int::toString(INT_MIN), "-2147483648");
  EXPECT_EQ(Int::toString(4294967295u), "4294967295");
  EXPECT_EQ(Int::toString(LONG_MIN), "-9223372036854775808");
  EXPECT_EQ(Int::toString(18446744073709551615ul), "18446744073709551615");
  // Doubles are printed with six significant digits: 123456 still fits as it is, while 1000000
  // needs seven and switches to an exponent.
  EXPECT_EQ(Int::toString(1000000.0), "1e+06");
  EXPECT_EQ(Int::toString(0.5), "0.5");
  EXPECT_EQ(Int::toString(123456.0), "123456");
  // Hexadecimal output is in lower case with an 0x prefix and without padding; zero still gets one
  // digit.
  EXPECT_EQ(Int::toHexString(255ul), "0xff");
  EXPECT_EQ(Int::toHexString(0ul), "0x0");
  EXPECT_EQ(Int::toHexString(0xDEADBEEF12ul), "0xdeadbeef12");
}

TEST(IntCompare, NumbersAndAddresses)
{
  EXPECT_EQ(Int::compare(1, 2), Lib::LESS);
  EXPECT_EQ(Int::compare(2u, 2u), Lib::EQUAL);
  EXPECT_EQ(Int::compare(-1, -2), Lib::GREATER);
  int arr[2];
  // Both addresses lie in one array, since C++ defines the order of pointers with < only within
  // the same object or array.
  EXPECT_EQ(Int::compare(&arr[0], &arr[1]), Lib::LESS);
  EXPECT_EQ(Int::compare(&arr[1], &arr[0]), Lib::GREATER);
}
