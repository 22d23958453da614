// Natural numbers of any size: decimal text both ways, and division and gcd,
// checked against the compiler's 128-bit integers on numbers whose limbs are
// the values where the estimates of long division go wrong (0, 1, the top bit,
// all bits), and on known results beyond 128 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "Lib/BigNatural.hpp"
#include "Lib/VString.hpp"

using Lib::BigNatural;

namespace {

// __extension__ keeps the compiler from warning about the non-standard type in pedantic mode.
__extension__ typedef unsigned __int128 U128;

// Malformed digits record a test failure but do not stop the test; the caller then gets whatever
// fromDecimal left in n.
BigNatural big(const char* digits)
{
  BigNatural n;
  EXPECT_TRUE(BigNatural::fromDecimal(digits, n)) << digits;
  return n;
}

vstring decimal(U128 v)
{
  // Zero needs its own case, since the loop below would produce no digit for it.
  if (!v) {
    return "0";
  }
  vstring res;
  for (; v; v /= 10) {
    // The digits come out lowest first, so each goes in front: 120 gives "0", "20", "120".
    res.insert(res.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
  }
  return res;
}

// Expects exactly four limbs, least significant first: {0, 1, 0, 0} is 2^32.
U128 fromLimbs(const uint32_t* limbs)
{
  U128 v = 0;
  for (int i = 3; i >= 0; i--) {
    v = (v << 32) | limbs[i];
  }
  return v;
}

} // namespace

TEST(BigNatural, DecimalTextRoundTrips)
{
  for (const char* text : {"0", "1", "4294967295", "4294967296", "18446744073709551616", "1000000000",
                           "999999999999999999999999999999999999999999", "100000000000000000000000000000000000000000"}) {
    EXPECT_EQ(big(text).toDecimal(), text);
  }
  EXPECT_EQ(big("000123").toDecimal(), "123");
  EXPECT_EQ(big("0000").toDecimal(), "0");
  EXPECT_TRUE(big("0000").isZero());
  for (const char* bad : {"", "-1", "+1", "12a", " 1", "1.0"}) {
    // Starting from 7 shows that a rejected text leaves the output argument unchanged.
    BigNatural n(7);
    EXPECT_FALSE(BigNatural::fromDecimal(bad, n)) << bad;
    EXPECT_EQ(n.toDecimal(), "7") << bad;
  }
  uint64_t v;
  // 2^64 - 1 is the largest value that fits; one more must be refused.
  ASSERT_TRUE(big("18446744073709551615").toUnsigned64(v));
  EXPECT_EQ(v, UINT64_MAX);
  EXPECT_FALSE(big("18446744073709551616").toUnsigned64(v));
}

TEST(BigNatural, DivisionAndGcdAgreeWithMachineIntegers)
{
  const uint32_t special[] = { 0u, 1u, 2u, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFEu, 0xFFFFFFFFu, 12345u };
  const unsigned kinds = sizeof(special) / sizeof(special[0]);
  // The fixed seed gives the same numbers in each run. It must not be 0, because the shifts and
  // xors below would then yield 0 forever.
  uint64_t seed = 88172645463325252ull;
  auto next = [&seed]() {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  auto limb = [&]() {
    uint64_t r = next();
    // About two limbs in three are special values. Dividing by 3 first keeps the index apart from
    // the test: r = 7 has remainder 1 and picks special[7 / 3 % 9], which is 2.
    return r % 3 ? special[r / 3 % kinds] : static_cast<uint32_t>(r >> 16);
  };
  for (int round = 0; round < 20000; round++) {
    uint32_t al[4];
    uint32_t bl[4];
    unsigned aLen = 1 + next() % 4;
    // The divisor gets at most as many limbs as the dividend, but a leading limb may be 0, so a <
    // b still occurs.
    unsigned bLen = 1 + next() % aLen;
    for (unsigned i = 0; i < 4; i++) {
      al[i] = i < aLen ? limb() : 0;
      bl[i] = i < bLen ? limb() : 0;
    }
    U128 a = fromLimbs(al);
    U128 b = fromLimbs(bl);
    // Every limb drawn for b may be 0, and the reference division below is undefined for a zero
    // divisor.
    if (!b) {
      continue;
    }
    BigNatural q;
    BigNatural r;
    // The operands travel as decimal text, so a fault in fromDecimal or toDecimal would show up
    // here as well.
    BigNatural::divide(big(decimal(a).c_str()), big(decimal(b).c_str()), q, r);
    ASSERT_EQ(q.toDecimal(), decimal(a / b)) << decimal(a) << " / " << decimal(b);
    ASSERT_EQ(r.toDecimal(), decimal(a % b)) << decimal(a) << " % " << decimal(b);
    U128 x = a;
    U128 y = b;
    // Euclid's algorithm as the reference: 12 and 18 become (18, 12), (12, 6), (6, 0), leaving 6
    // in x. With a = 0 a single step leaves b.
    while (y) {
      U128 t = x % y;
      x = y;
      y = t;
    }
    ASSERT_EQ(BigNatural::gcd(big(decimal(a).c_str()), big(decimal(b).c_str())).toDecimal(), decimal(x))
        << decimal(a) << " " << decimal(b);
  }
}

TEST(BigNatural, BeyondMachineIntegers)
{
  struct Case { const char* a; const char* b; const char* quotient; const char* remainder; };
  // The first row follows from (10^20 + 3)(10^20 - 3) = 10^40 - 9, which leaves 16. The second is
  // 2^200 - 1 divided by 2^100 + 1, exactly 2^100 - 1. In the last the dividend is smaller than
  // the divisor and comes back as the remainder.
  for (auto c : std::initializer_list<Case>{
         {"10000000000000000000000000000000000000007", "100000000000000000003", "99999999999999999997", "16"},
         {"1606938044258990275541962092341162602522202993782792835301375", "1267650600228229401496703205377",
          "1267650600228229401496703205375", "0"},
         {"170141183420855150474555134919112130560", "9223372041149743103", "18446744060824649735",
          "9223371993905102855"},
         {"5", "100000000000000000000000000000", "0", "5"}}) {
    BigNatural q;
    BigNatural r;
    BigNatural::divide(big(c.a), big(c.b), q, r);
    EXPECT_EQ(q.toDecimal(), c.quotient) << c.a << " / " << c.b;
    EXPECT_EQ(r.toDecimal(), c.remainder) << c.a << " % " << c.b;
  }
  EXPECT_EQ(BigNatural::gcd(big("12193263113702179522618503273374485596336229233322374638011112635269"),
                            big("123456789876543201987654320198765432019864197523"))
                .toDecimal(),
            "123456789012345678901234567890123456789");
  // Zero is the neutral operand: gcd(0, n) is n, and gcd(0, 0) is 0.
  EXPECT_EQ(BigNatural::gcd(big("0"), big("0")).toDecimal(), "0");
  EXPECT_EQ(BigNatural::gcd(big("0"), big("123456789012345678901")).toDecimal(), "123456789012345678901");
}

TEST(BigNatural, SumAndDifference)
{
  EXPECT_EQ((big("18446744073709551615") + big("1")).toDecimal(), "18446744073709551616");
  // The borrow runs through all the low limbs and clears the top one, so the result is one limb
  // shorter.
  EXPECT_EQ((big("18446744073709551616") - big("1")).toDecimal(), "18446744073709551615");
  EXPECT_EQ((big("123") - big("123")).toDecimal(), "0");
  EXPECT_TRUE((big("123") - big("123")).isZero());
  EXPECT_EQ((big("0") + big("0")).toDecimal(), "0");
  BigNatural n(4294967295u);
  // Works in place: 4294967295 * 10 + 9 no longer fits 32 bits and must carry into a new limb.
  // divideSmall(10) reverses it, returning the remainder 9 and leaving the quotient in n.
  n.multiplyAdd(10, 9);
  EXPECT_EQ(n.toDecimal(), "42949672959");
  EXPECT_EQ(n.divideSmall(10), 9u);
  EXPECT_EQ(n.toDecimal(), "4294967295");
  // The larger number has the smaller low limb, 0 against 2^32 - 1, so the comparison cannot be
  // decided from the low limbs.
  EXPECT_EQ(BigNatural::compare(big("4294967296"), big("4294967295")), 1);
  EXPECT_EQ(BigNatural::compare(big("4294967295"), big("4294967296")), -1);
  EXPECT_EQ(BigNatural::compare(big("4294967296"), big("4294967296")), 0);
}
