// Numeral values: checked integer and rational arithmetic at the edges of the
// 32-bit range (where a missing guard would wrap or trap), canonical rationals,
// the precedence orders, and reading and printing of reals.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

#include "Kernel/NumericConstants.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/Exception.hpp"

using Kernel::ArithmeticException;
using Kernel::IntegerConstantType;
using Kernel::RationalConstantType;
using Kernel::RealConstantType;
typedef IntegerConstantType Int;
typedef RationalConstantType Rat;

namespace {

enum Op { PLUS, MINUS, TIMES, DIV, MOD, NEG };

// Wraps both ints and runs the operator of Int itself, so a raise inside it passes straight to the
// caller. NEG ignores b, which is why its table rows carry a 0 there. The operator is streamed
// into failure messages as a number counted from PLUS as 0, so 3 stands for DIV.
Int apply(Op op, int a, int b)
{
  switch (op) {
  case PLUS: return Int(a) + Int(b);
  case MINUS: return Int(a) - Int(b);
  case TIMES: return Int(a) * Int(b);
  case DIV: return Int(a) / Int(b);
  case MOD: return Int(a) % Int(b);
  case NEG: return -Int(a);
  }
  // Reached for no listed operator; it gives the path after the switch a value to return.
  return Int(0);
}

} // namespace

TEST(IntegerConstant, ArithmeticResults)
{
  // The rows sit on the last value that still fits: 46340 squared is 2147395600, while 46341
  // squared would pass INT_MAX, and -65536 * 32768 is exactly INT_MIN. Division truncates toward
  // zero and the remainder takes the sign of the dividend: 7 / -2 is -3, and 7 - (-2 * -3) leaves
  // 1. INT_MIN % -1 must give 0 although the matching quotient does not fit, so the remainder
  // cannot be left to the bare machine division.
  struct Case { Op op; int a, b, result; };
  for (auto c : std::initializer_list<Case>{
         {PLUS, 2147483646, 1, INT_MAX}, {MINUS, -2147483647, 1, INT_MIN},
         {TIMES, 46340, 46340, 2147395600}, {TIMES, -65536, 32768, INT_MIN},
         {NEG, INT_MAX, 0, -INT_MAX},
         {DIV, 7, -2, -3}, {MOD, 7, -2, 1}, {DIV, -7, 2, -3}, {MOD, -7, 2, -1},
         {DIV, -7, -2, 3}, {MOD, -7, -2, -1}, {DIV, INT_MIN, 1, INT_MIN},
         {DIV, INT_MIN, 2, -1073741824}, {MOD, INT_MIN, -1, 0}, {MOD, 5, -1, 0},
         {MOD, INT_MIN, INT_MIN, 0}, {DIV, INT_MAX, -1, -INT_MAX}}) {
    EXPECT_EQ(apply(c.op, c.a, c.b).toInner(), c.result) << c.op << " " << c.a << " " << c.b;
  }
}

TEST(IntegerConstant, OverflowAndDivisionByZeroRaise)
{
  // Each row without a zero divisor misses the range: 0 - INT_MIN and INT_MIN / -1 are both
  // 2147483648, one too many. 65536 * 65536 is 2^32, whose low 32 bits are 0, so a check that
  // looked only at the wrapped product would see a harmless zero.
  struct Case { Op op; int a, b; };
  for (auto c : std::initializer_list<Case>{
         {PLUS, INT_MAX, 1}, {PLUS, INT_MIN, -1}, {MINUS, INT_MIN, 1}, {MINUS, 0, INT_MIN},
         {TIMES, 65536, 65536}, {TIMES, INT_MIN, -1}, {NEG, INT_MIN, 0},
         {DIV, 5, 0}, {DIV, 0, 0}, {MOD, 5, 0}, {DIV, INT_MIN, -1}}) {
    EXPECT_THROW(apply(c.op, c.a, c.b), ArithmeticException) << c.op << " " << c.a << " " << c.b;
  }
}

TEST(IntegerConstant, ArithmeticExceptionIsNoLibException)
{
  // Handlers of the error family must not swallow it.
  bool caughtAsLibException = false;
  bool caughtAsArithmetic = false;
  try {
    // The inner handler gets the first chance. If the exception belonged to the Lib::Exception
    // family it would stop there, and the outer handler would never run.
    try {
      Int(INT_MAX) + Int(1);
    } catch (const Lib::Exception&) {
      caughtAsLibException = true;
    }
  } catch (const ArithmeticException&) {
    caughtAsArithmetic = true;
  }
  // Both flags are needed: the first alone would also stay false if the addition raised nothing.
  EXPECT_FALSE(caughtAsLibException);
  EXPECT_TRUE(caughtAsArithmetic);
}

TEST(IntegerConstant, ReadsAndPrintsDecimalText)
{
  EXPECT_EQ(Int(vstring("42")).toInner(), 42);
  // The digits without the sign are one beyond INT_MAX and stand in the refused list below, so the
  // sign has to take part in the range check.
  EXPECT_EQ(Int(vstring("-2147483648")).toInner(), INT_MIN);
  // Leading zeros are accepted on reading but not kept, since only the value is stored.
  EXPECT_EQ(Int(vstring("007")).toString(), "7");
  EXPECT_EQ(Int(-15).toString(), "-15");
  // Texts such as 12x and 1.5 begin with a readable number, so the whole text must be consumed,
  // not just a prefix.
  for (const char* bad : {"", "abc", "12x", "2147483648", "99999999999", "1.5"}) {
    EXPECT_THROW(Int(vstring(bad)), ArithmeticException) << bad;
  }
}

TEST(IntegerConstant, FloorOfRationals)
{
  // Floor differs from C++ division for negative fractions: -7 / 2 truncates to -3 but must give
  // -4, and -1 / 3 truncates to 0 but must give -1. Exact quotients such as -4/2 must not be
  // lowered by the same correction.
  struct Case { int num, den, floor; };
  for (auto c : std::initializer_list<Case>{
         {-7, 2, -4}, {7, 2, 3}, {-4, 2, -2}, {0, 1, 0}, {-6, 3, -2}, {-1, 3, -1},
         {INT_MAX, 2, 1073741823}, {-INT_MAX, 2, -1073741824}}) {
    EXPECT_EQ(Int::floor(Rat(c.num, c.den)).toInner(), c.floor) << c.num << "/" << c.den;
  }
  // -2147483648/1 has no positive counterpart in 32 bits.
  EXPECT_THROW(Int::floor(Rat(INT_MIN, 1)), ArithmeticException);
}

TEST(IntegerConstant, PrecedenceOrdersBySizePositiveFirst)
{
  // Each value is strictly below the next one.
  const int order[] = {0, 1, -1, 2, -2, 100, -100, INT_MAX, -INT_MAX, INT_MIN};
  const int n = sizeof(order) / sizeof(order[0]);
  // Every ordered pair is compared, each value with itself included, so the test also covers
  // symmetry and transitivity over the list. INT_MIN ranks last because its size, 2147483648,
  // exceeds that of INT_MAX; taking its absolute value in 32 bits would overflow.
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < n; j++) {
      Lib::Comparison expected = i < j ? Lib::LESS : (i == j ? Lib::EQUAL : Lib::GREATER);
      EXPECT_EQ(Int::comparePrecedence(order[i], order[j]), expected) << order[i] << " " << order[j];
    }
  }
}

TEST(RationalConstant, CanonicalForm)
{
  // Reduction divides by the common divisor and moves the sign to the numerator: 4/-6 becomes
  // -2/3, and zero becomes 0/1. For 2/INT_MIN the sign can move only together with the division by
  // 2, which gives -1/1073741824; negating the denominator first would overflow. For
  // INT_MIN/INT_MIN the common divisor is 2^31, itself too large for an int.
  struct Case { int num, den, canonNum, canonDen; };
  for (auto c : std::initializer_list<Case>{
         {4, -6, -2, 3}, {0, -5, 0, 1}, {6, 3, 2, 1}, {-3, -9, 1, 3},
         {INT_MIN, INT_MIN, 1, 1}, {INT_MIN, 2, -1073741824, 1}, {2, INT_MIN, -1, 1073741824},
         {INT_MAX, -1, -INT_MAX, 1}}) {
    Rat r(c.num, c.den);
    // The parts are compared as plain ints. An expected value built as a Rat would pass through
    // the same reduction and could hide a mistake in it.
    EXPECT_EQ(r.numerator().toInner(), c.canonNum) << c.num << "/" << c.den;
    EXPECT_EQ(r.denominator().toInner(), c.canonDen) << c.num << "/" << c.den;
  }
}

TEST(RationalConstant, UnrepresentablePairsRaise)
{
  // INT_MIN/-1 would need the numerator 2147483648 and 1/INT_MIN the same number as denominator.
  // Neither pair has a common factor that would bring it back into range.
  struct Case { int num, den; };
  for (auto c : std::initializer_list<Case>{{5, 0}, {0, 0}, {INT_MIN, -1}, {1, INT_MIN}}) {
    EXPECT_THROW(Rat(c.num, c.den), ArithmeticException) << c.num << "/" << c.den;
  }
}

TEST(RationalConstant, ReadsNumeratorAndDenominatorText)
{
  // Text goes through the same canonical form as ints: 10/-4 is divided by 2 and the sign moves
  // up, giving -5/2.
  Rat r(vstring("10"), vstring("-4"));
  EXPECT_EQ(r.toString(), "-5/2");
  EXPECT_THROW(Rat(vstring("1"), vstring("x")), ArithmeticException);
  EXPECT_THROW(Rat(vstring("x"), vstring("1")), ArithmeticException);
  EXPECT_THROW(Rat(vstring("1"), vstring("0")), ArithmeticException);
}

TEST(RationalConstant, PrintsNumeratorSlashDenominator)
{
  // Whole numbers keep their denominator in print, unlike the text of Int.
  EXPECT_EQ(Rat(5, 1).toString(), "5/1");
  EXPECT_EQ(Rat(-3, 4).toString(), "-3/4");
  EXPECT_EQ(Rat(4, -6).toString(), "-2/3");
}

TEST(RationalConstant, Arithmetic)
{
  EXPECT_EQ(Rat(1, 2) + Rat(1, 3), Rat(5, 6));
  // Compared as text to pin the denominator too: a zero difference must be reduced to 0/1.
  EXPECT_EQ((Rat(1, 2) - Rat(1, 2)).toString(), "0/1");
  EXPECT_EQ(Rat(1, 2) + Rat(1, 2), Rat(1, 1));
  EXPECT_EQ(Rat(2, 3) * Rat(3, 4), Rat(1, 2));
  // The raw quotient is 18/-12, so this needs both the reduction by 6 and the sign move.
  EXPECT_EQ(Rat(2, 3) / Rat(-4, 9), Rat(-3, 2));
  EXPECT_EQ(-Rat(2, 3), Rat(-2, 3));
  // Holds only because 4/2 is stored as 2/1.
  EXPECT_TRUE(Rat(4, 2).isInt());
  EXPECT_FALSE(Rat(1, 2).isInt());
}

TEST(RationalConstant, FailuresRaiseAndLeaveOperands)
{
  // Named operands, so that the last two checks can show that the failed division left both
  // unchanged.
  Rat half(1, 2);
  Rat zero(0, 1);
  EXPECT_THROW(half / zero, ArithmeticException);
  EXPECT_THROW(Rat(INT_MAX, 1) + Rat(1, 1), ArithmeticException);
  EXPECT_THROW(Rat(1, 65536) + Rat(1, 65537), ArithmeticException);  // denominator product
  EXPECT_THROW(Rat(0, 1) - Rat(INT_MIN, 1), ArithmeticException);    // no negation of the subtrahend
  EXPECT_THROW(-Rat(INT_MIN, 1), ArithmeticException);
  EXPECT_THROW(Rat(65536, 1) * Rat(65536, 1), ArithmeticException);
  EXPECT_EQ(half, Rat(1, 2));
  EXPECT_EQ(zero, Rat(0, 1));
}

TEST(RationalConstant, GreaterByCheckedCrossProducts)
{
  EXPECT_TRUE(Rat(1, 3) > Rat(1, 4));
  EXPECT_FALSE(Rat(1, 4) > Rat(1, 3));
  EXPECT_FALSE(Rat(1, 3) > Rat(1, 3));
  // With positive denominators the cross products decide: -1 * 3 is greater than -1 * 4. The test
  // relies on the sign being kept in the numerator.
  EXPECT_TRUE(Rat(-1, 4) > Rat(-1, 3));
  // The product 2147483647 * 3 does not fit, so even a comparison with an obvious answer raises.
  // The cast to void marks the result as deliberately unused.
  EXPECT_THROW((void)(Rat(INT_MAX, 2) > Rat(1, 3)), ArithmeticException);
}

TEST(RationalConstant, PrecedenceBySizeThenNumerator)
{
  // Size is the numerator plus the denominator, so 1/2 has size 3 and comes before 1/3 with size
  // 4, against the order of their values.
  EXPECT_EQ(Rat::comparePrecedence(Rat(1, 2), Rat(1, 3)), Lib::LESS);
  EXPECT_EQ(Rat::comparePrecedence(Rat(1, 3), Rat(1, 2)), Lib::GREATER);
  // Both of size 2: by numerator, where -1 comes after 1.
  EXPECT_EQ(Rat::comparePrecedence(Rat(-1, 3), Rat(1, 1)), Lib::GREATER);
  EXPECT_EQ(Rat::comparePrecedence(Rat(1, 1), Rat(-1, 3)), Lib::LESS);
  EXPECT_EQ(Rat::comparePrecedence(Rat(2, 5), Rat(2, 5)), Lib::EQUAL);
  // A size that overflows is greater than any that does not.
  Rat huge(INT_MAX, 2);
  // The size of -1000000/1 is -999999. A wrapped sum of INT_MAX and 2 would be about -2^31 and
  // would come out smaller.
  EXPECT_EQ(Rat::comparePrecedence(huge, Rat(-1000000, 1)), Lib::GREATER);
  EXPECT_EQ(Rat::comparePrecedence(Rat(5, 7), huge), Lib::LESS);
  // Both overflow: by denominator, then numerator.
  EXPECT_EQ(Rat::comparePrecedence(Rat(INT_MAX, 2), Rat(INT_MAX - 2, 3)), Lib::LESS);
  // The denominators agree, so the numerators decide. INT_MAX - 2 plus 3 is just one beyond the
  // range, which makes this the smallest overflow; neither fraction can be reduced by 3.
  EXPECT_EQ(Rat::comparePrecedence(Rat(INT_MAX, 3), Rat(INT_MAX - 2, 3)), Lib::GREATER);
}

TEST(RealConstant, TextConstructorReadsPlainDecimalsExactly)
{
  // A decimal is its digits over a power of ten, then reduced: 2.50 is 250/100, so 5/2. Nine
  // fractional digits still fit, as 10^9 is below 2^31.
  struct Case { const char* text; int num, den; };
  for (auto c : std::initializer_list<Case>{
         {"007", 7, 1}, {"0.000", 0, 1}, {"2.50", 5, 2}, {".5", 1, 2}, {"5.", 5, 1},
         {"-0.25", -1, 4}, {"10.5", 21, 2}, {"0.05", 1, 20}, {"0.123456789", 123456789, 1000000000},
         {"2147483647", INT_MAX, 1}, {"-2147483648", INT_MIN, 1}}) {
    EXPECT_EQ(RealConstantType(vstring(c.text)), Rat(c.num, c.den)) << c.text;
  }
  // The ten-digit fraction 0.1234567891 would need the denominator 10^10 and cannot be reduced, so
  // it is refused instead of rounded. Blanks on either side are refused too.
  for (const char* bad : {"1.2.3", "--1", "1-", ".", "-", " 1", "1 ", "0.1234567891", "2147483648"}) {
    EXPECT_THROW(RealConstantType(vstring(bad)), ArithmeticException) << bad;
  }
}

// A real text may carry a sign, plus or minus, before the number and before
// the exponent, nowhere else.
TEST(RealConstant, SignsStandBeforeTheNumberAndTheExponent)
{
  // The exponent shifts the power of ten before reduction: -1.5E-1 is -15/100, so -3/20. A minus
  // before zero leaves no trace in the value.
  struct Case { const char* text; int num, den; };
  for (auto c : std::initializer_list<Case>{
         {"+1", 1, 1}, {"+.5", 1, 2}, {"-.5", -1, 2}, {"+0.0", 0, 1}, {"-0", 0, 1}, {"1e3", 1000, 1},
         {"1e+3", 1000, 1}, {"+1E-3", 1, 1000}, {"-1.5E-1", -3, 20}, {"+2.5e+1", 25, 1}, {"-25e-1", -5, 2}}) {
    EXPECT_EQ(RealConstantType(vstring(c.text)), Rat(c.num, c.den)) << c.text;
  }
  for (const char* bad : {"++1", "+-1", "-+1", "1+", "1.5-", "1e+-2", "1e--2", "1e2+", "1+e2", "-e2", "+", "1e+"}) {
    EXPECT_THROW(RealConstantType(vstring(bad)), ArithmeticException) << bad;
  }
}

TEST(RealConstant, TextConstructorReadsExponentsExactly)
{
  // Only the reduced value has to fit, not the digits as written. The row for 1/1073741824 is 5^30
  // over 10^30, far beyond 32 bits until reduced, and 1.5 followed by many zeros is still 3/2. A
  // zero stays zero even with an exponent too long for a machine integer.
  struct Case { const char* text; int num, den; };
  for (auto c : std::initializer_list<Case>{
         {"1.5e3", 1500, 1}, {"1.5", 3, 2}, {"1.1e-1", 11, 100}, {"2E-2", 1, 50}, {"", 0, 1},
         {"1.005", 201, 200}, {"-4e0", -4, 1}, {"1.005e0", 201, 200}, {"+2.5E+1", 25, 1},
         {"0.000000000931322574615478515625", 1, 1073741824}, {"9.31322574615478515625e-10", 1, 1073741824},
         {"12345678900000000000e-10", 1234567890, 1}, {"-2147483648.0", INT_MIN, 1},
         {"1.50000000000000000000000", 3, 2}, {"0.0e99999999999999999999", 0, 1}}) {
    EXPECT_EQ(RealConstantType(vstring(c.text)), Rat(c.num, c.den)) << c.text;
  }
  // Read through a double, the first was 10^8.
  for (const char* bad : {"1.00000000000000001e8", "3.0000000000000004e-1", "3.3333333333333333e-16", "abc",
                          "1e10", "1e-10", "inf", "-inf", "nan", "1e400", "2147483648.0", "0x1p3", " 1.5e0",
                          "1.5e", "e5", "1.5e0 "}) {
    // Among the refused texts, inf, nan, 0x1p3 and a leading blank are ones that the C function
    // strtod would accept. 1e10 and 1e-10 are well formed but need 10^10 as numerator or
    // denominator.
    EXPECT_THROW(RealConstantType(vstring(bad)), ArithmeticException) << bad;
  }
}

TEST(RealConstant, TptpTextIsExact)
{
  // A fraction has a finite decimal when its reduced denominator has no prime factor but 2 and 5:
  // 1/8 prints as 0.125, while 1/3 has to be written as a quotient inside $to_real. No digit is
  // dropped, however long the text gets.
  struct Case { int num, den; const char* text; };
  for (auto c : std::initializer_list<Case>{
         {1234567, 10000000, "0.1234567"}, {12345671, 100000000, "0.12345671"}, {247, 2, "123.5"},
         {247000001, 2, "123500000.5"}, {INT_MAX, 1, "2147483647.0"}, {INT_MIN, 1, "-2147483648.0"},
         {0, 1, "0.0"}, {-1, 8, "-0.125"}, {1, 1048576, "0.00000095367431640625"},
         {-1, 1073741824, "-0.000000000931322574615478515625"}, {3, 1, "3.0"},
         {1, 3, "$to_real(1/3)"}, {-22, 7, "$to_real(-22/7)"}, {1, INT_MAX, "$to_real(1/2147483647)"}}) {
    RealConstantType r(c.num, c.den);
    EXPECT_EQ(r.toTptpString(), c.text) << c.num << "/" << c.den;
    // A decimal reads back as the same value.
    vstring decimal;
    // The result tells whether a decimal was written, so the round trip is skipped for values
    // without one.
    if (r.toDecimal(decimal)) {
      EXPECT_EQ(RealConstantType(decimal), r) << decimal;
    }
  }
}

TEST(RealConstant, ArithmeticGivesReals)
{
  // Assigning the sum to a real checks that the operators give back a type which still has the
  // real printing methods.
  RealConstantType sum = RealConstantType(1, 2) + RealConstantType(1, 4);
  EXPECT_EQ(sum.toNiceString(), "0.75");
  RealConstantType quotient = RealConstantType(3, 1) / RealConstantType(2, 1);
  EXPECT_EQ(quotient.toNiceString(), "1.5");
  EXPECT_THROW(RealConstantType(1, 2) / RealConstantType(0, 1), ArithmeticException);
}

TEST(RealConstant, NiceString)
{
  // This form is rounded to six significant digits: 1/3 becomes 0.333333 and 1/1048576 becomes
  // 9.53674e-07, so unlike the TPTP text it cannot be relied on to read back as the same value.
  struct Case { int num, den; const char* text; };
  for (auto c : std::initializer_list<Case>{
         {3, 1, "3.0"}, {-7, 1, "-7.0"}, {0, 1, "0.0"}, {1, 2, "0.5"}, {1, 3, "0.333333"},
         {-11, 4, "-2.75"}, {1, 1048576, "9.53674e-07"}}) {
    EXPECT_EQ(RealConstantType(c.num, c.den).toNiceString(), c.text) << c.num << "/" << c.den;
  }
}
