// Lib/BigNatural.cpp
//
// Division is Knuth's algorithm D (normalise the divisor so that its top limb
// has its high bit set, estimate each quotient limb from the top two limbs of
// the remainder, correct the estimate at most twice); the greatest common
// divisor is Euclid's, on top of it.
#include "Lib/BigNatural.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"

namespace Lib {

namespace {

// Each step on a 32-bit limb is done in 64 bits, so that what overflows the limb is carried or
// borrowed into the next one. Operations that can leave zero limbs at the top end in trim(),
// because isZero, compare, operator== and toUnsigned64 rely on each value having a single form.
// Decimal text is read through multiplyAdd and written through divideSmall, a chunk of digits at a
// time. gcd repeats divide, which leaves divisors of one limb to divideSmall.
const uint64_t LIMB_BASE = uint64_t(1) << 32;
/** The largest power of ten that fits a limb, and its exponent. */
const uint32_t DECIMAL_CHUNK = 1000000000u;
const unsigned DECIMAL_CHUNK_DIGITS = 9;

} // namespace

// Zero pushes no limb, as isZero expects; 2^32 gives the limbs 0, 1.
BigNatural::BigNatural(uint64_t value)
{
  while (value) {
    _limbs.push_back(static_cast<uint32_t>(value));
    value >>= 32;
  }
}

void BigNatural::trim()
{
  while (!_limbs.empty() && _limbs.back() == 0) {
    _limbs.pop_back();
  }
}

void BigNatural::multiplyAdd(uint32_t factor, uint32_t addend)
{
  // The addend enters as the first carry, so a number without limbs simply becomes the addend.
  uint64_t carry = addend;
  for (uint32_t& limb : _limbs) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64.
    uint64_t v = static_cast<uint64_t>(limb) * factor + carry;
    limb = static_cast<uint32_t>(v);
    carry = v >> 32;
  }
  if (carry) {
    _limbs.push_back(static_cast<uint32_t>(carry));
  }
  // A factor of 0 leaves only zero limbs.
  trim();
}

uint32_t BigNatural::divideSmall(uint32_t divisor)
{
  ASS(divisor != 0);
  uint64_t rest = 0;
  // Long division from the top limb down. rest stays below the divisor, so each quotient fits a
  // limb: 2^32 by 10 gives 0 rest 1, then 429496729 rest 6.
  for (size_t i = _limbs.size(); i-- > 0;) {
    uint64_t v = (rest << 32) | _limbs[i];
    _limbs[i] = static_cast<uint32_t>(v / divisor);
    rest = v % divisor;
  }
  trim();
  return static_cast<uint32_t>(rest);
}

bool BigNatural::fromDecimal(const vstring& text, BigNatural& result)
{
  if (text.empty()) {
    return false;
  }
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  BigNatural value;
  // Nine digits at a time: the first chunk takes the digits that do not make up a whole one.
  size_t first = text.size() % DECIMAL_CHUNK_DIGITS;
  // 20 digits are read as 2, 9 and 9; 18 digits leave no odd part, so the first chunk is a whole
  // one.
  if (!first) {
    first = DECIMAL_CHUNK_DIGITS;
  }
  size_t pos = 0;
  size_t len = first;
  while (pos < text.size()) {
    uint32_t chunk = 0;
    uint32_t scale = 1;
    for (size_t i = pos; i < pos + len; i++) {
      chunk = chunk * 10 + static_cast<uint32_t>(text[i] - '0');
      scale *= 10;
    }
    // scale is 10^len, at most 10^9, so it fits the 32-bit factor.
    value.multiplyAdd(scale, chunk);
    pos += len;
    len = DECIMAL_CHUNK_DIGITS;
    env.checkTimeSometime<256>();
  }
  result = value;
  return true;
}

vstring BigNatural::toDecimal() const
{
  if (isZero()) {
    return "0";
  }
  BigNatural rest = *this;
  vstring reversed;
  while (!rest.isZero()) {
    uint32_t chunk = rest.divideSmall(DECIMAL_CHUNK);
    // A chunk below the top one must give all nine digits, zeros included; the last one stops when
    // its digits run out. 1000000005 gives 5 and eight zeros, then 1.
    for (unsigned i = 0; i < DECIMAL_CHUNK_DIGITS && (chunk || !rest.isZero()); i++) {
      reversed += static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
    env.checkTimeSometime<256>();
  }
  return vstring(reversed.rbegin(), reversed.rend());
}

bool BigNatural::toUnsigned64(uint64_t& value) const
{
  // With no zero limb at the top, three limbs mean at least 2^64.
  if (_limbs.size() > 2) {
    return false;
  }
  value = 0;
  for (size_t i = _limbs.size(); i-- > 0;) {
    value = (value << 32) | _limbs[i];
  }
  return true;
}

int BigNatural::compare(const BigNatural& a, const BigNatural& b)
{
  if (a._limbs.size() != b._limbs.size()) {
    return a._limbs.size() < b._limbs.size() ? -1 : 1;
  }
  for (size_t i = a._limbs.size(); i-- > 0;) {
    if (a._limbs[i] != b._limbs[i]) {
      return a._limbs[i] < b._limbs[i] ? -1 : 1;
    }
  }
  return 0;
}

BigNatural BigNatural::operator+(const BigNatural& o) const
{
  const Limbs& longer = _limbs.size() >= o._limbs.size() ? _limbs : o._limbs;
  const Limbs& shorter = _limbs.size() >= o._limbs.size() ? o._limbs : _limbs;
  BigNatural res;
  res._limbs.resize(longer.size() + 1);
  uint64_t carry = 0;
  for (size_t i = 0; i < longer.size(); i++) {
    uint64_t v = static_cast<uint64_t>(longer[i]) + (i < shorter.size() ? shorter[i] : 0) + carry;
    res._limbs[i] = static_cast<uint32_t>(v);
    carry = v >> 32;
  }
  res._limbs[longer.size()] = static_cast<uint32_t>(carry);
  res.trim();
  return res;
}

BigNatural BigNatural::operator-(const BigNatural& o) const
{
  ASS(compare(*this, o) >= 0);
  BigNatural res = *this;
  uint64_t borrow = 0;
  for (size_t i = 0; i < res._limbs.size(); i++) {
    uint64_t sub = (i < o._limbs.size() ? o._limbs[i] : 0) + borrow;
    uint64_t v = res._limbs[i];
    borrow = v < sub ? 1 : 0;
    // sub can reach 2^32 (a full limb plus the borrow); adding the base first keeps the result
    // from going below zero.
    res._limbs[i] = static_cast<uint32_t>(v + (borrow ? LIMB_BASE : 0) - sub);
  }
  res.trim();
  return res;
}

void BigNatural::divide(const BigNatural& a, const BigNatural& b, BigNatural& quotient, BigNatural& remainder)
{
  ASS(!b.isZero());
  if (compare(a, b) < 0) {
    // Assigned before the quotient is cleared, so that quotient may be the same object as a.
    remainder = a;
    quotient = BigNatural();
    return;
  }
  size_t n = b._limbs.size();
  size_t m = a._limbs.size();
  // The general case reads the divisor's second limb from the top, so it needs two limbs or more.
  if (n == 1) {
    BigNatural q = a;
    remainder = BigNatural(q.divideSmall(b._limbs[0]));
    quotient = q;
    return;
  }
  // Normalise: shift both so that the divisor's top limb has its high bit set.
  unsigned shift = static_cast<unsigned>(__builtin_clz(b._limbs[n - 1]));
  Limbs v(n);
  Limbs u(m + 1);
  for (size_t i = n - 1; i > 0; i--) {
    // Shifting a 32-bit value by 32 is undefined, hence the test for a zero shift here and below.
    v[i] = (b._limbs[i] << shift) | (shift ? b._limbs[i - 1] >> (32 - shift) : 0);
  }
  v[0] = b._limbs[0] << shift;
  // The extra top limb takes the bits shifted out of the dividend.
  u[m] = shift ? a._limbs[m - 1] >> (32 - shift) : 0;
  for (size_t i = m - 1; i > 0; i--) {
    u[i] = (a._limbs[i] << shift) | (shift ? a._limbs[i - 1] >> (32 - shift) : 0);
  }
  u[0] = a._limbs[0] << shift;

  BigNatural q;
  q._limbs.assign(m - n + 1, 0);
  for (size_t j = m - n + 1; j-- > 0;) {
    uint64_t top = (static_cast<uint64_t>(u[j + n]) << 32) | u[j + n - 1];
    uint64_t qhat = top / v[n - 1];
    uint64_t rhat = top % v[n - 1];
    // The estimate is at most two too large; the first test keeps the product below 2^64.
    while (qhat >= LIMB_BASE || qhat * v[n - 2] > ((rhat << 32) | u[j + n - 2])) {
      qhat--;
      rhat += v[n - 1];
      // From here on rhat << 32 would lose its high bits, and the estimate needs no more
      // correction by this test.
      if (rhat >= LIMB_BASE) {
        break;
      }
    }
    // u[j .. j+n] -= qhat * v.
    int64_t borrow = 0;
    uint64_t carry = 0;
    for (size_t i = 0; i < n; i++) {
      uint64_t p = qhat * v[i] + carry;
      carry = p >> 32;
      int64_t t = static_cast<int64_t>(u[i + j]) - static_cast<int64_t>(p & 0xFFFFFFFFu) - borrow;
      // The cast keeps t modulo 2^32; a negative t is made good by the borrow from the next limb.
      u[i + j] = static_cast<uint32_t>(t);
      borrow = t < 0 ? 1 : 0;
    }
    int64_t t = static_cast<int64_t>(u[j + n]) - static_cast<int64_t>(carry) - borrow;
    u[j + n] = static_cast<uint32_t>(t);
    if (t < 0) {
      // One too many: add the divisor back.
      qhat--;
      uint64_t c = 0;
      for (size_t i = 0; i < n; i++) {
        uint64_t s = static_cast<uint64_t>(u[i + j]) + v[i] + c;
        u[i + j] = static_cast<uint32_t>(s);
        c = s >> 32;
      }
      // The carry out of this limb cancels the borrow that made t negative, so the cast drops it.
      u[j + n] = static_cast<uint32_t>(u[j + n] + c);
    }
    q._limbs[j] = static_cast<uint32_t>(qhat);
    env.checkTimeSometime<256>();
  }
  q.trim();
  BigNatural r;
  r._limbs.resize(n);
  for (size_t i = 0; i < n; i++) {
    // The low n limbs of u hold the shifted remainder. u has m + 1 limbs and m >= n, so u[i + 1]
    // exists.
    r._limbs[i] = (u[i] >> shift) | (shift ? u[i + 1] << (32 - shift) : 0);
  }
  r.trim();
  quotient = q;
  remainder = r;
}

BigNatural BigNatural::gcd(BigNatural a, BigNatural b)
{
  // If a is the smaller, the first round only swaps the two: 12, 18 becomes 18, 12, then 12, 6,
  // then 6, 0.
  while (!b.isZero()) {
    BigNatural q;
    BigNatural r;
    divide(a, b, q, r);
    a = b;
    b = r;
  }
  return a;
}

} // namespace Lib
