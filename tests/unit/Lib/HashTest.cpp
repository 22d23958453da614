// Hashing: FNV-1a values of bytes (last byte first), strings (first character
// first, characters sign-extended) and units; which form each key type gets; the
// cheap first hashes; the default first hash of the double-hashing containers.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "Kernel/Inference.hpp"
#include "Kernel/Unit.hpp"
#include "Lib/Hash.hpp"
#include "Lib/VString.hpp"

using Lib::Hash;

namespace {

// The 32-bit FNV offset basis: the value hashing starts from when no other start is given, and so
// the hash of empty input.
const unsigned BASIS = 2166136261u;

// The cast selects the overload for bytes with a length. The expected values below use it to state
// which bytes of a key are hashed.
unsigned bytesOf(const void* p, int n)
{
  return Hash::hash(static_cast<const unsigned char*>(p), n);
}

enum Colour { RED = 1, GREEN = 2 };

// The units made here refer to this record by address; at namespace scope it outlives them all.
Kernel::Inference s_inputRecord(Kernel::Inference::INPUT);

struct TestUnit : Kernel::Unit {
  TestUnit() : Kernel::Unit(Kernel::Unit::FORMULA, &s_inputRecord, Kernel::Unit::AXIOM) {}
};

// Two unsigned members leave no padding, so all 8 bytes have defined values. Padding bytes could
// make equal objects hash differently when the raw bytes are hashed.
struct Small {
  unsigned a;
  unsigned b;
};

} // namespace

TEST(HashBytes, KnownValues)
{
  const unsigned char ab[] = { 'a', 'b' };
  const unsigned char ff[] = { 0xFF };
  EXPECT_EQ(Hash::hash(ab, 0), BASIS);
  // With no bytes to consume the start value comes back unchanged, which is what makes chaining
  // possible.
  EXPECT_EQ(Hash::hash(ab, 0, 12345u), 12345u);
  EXPECT_EQ(Hash::hash(ab, 2), 1009493708u);
  // The byte enters as 0xFF: (BASIS ^ 0xFF) * 16777619 modulo 2^32.
  EXPECT_EQ(Hash::hash(ff, 1), 2047574606u);
}

TEST(HashBytes, ConsumesLastByteFirstAndChainsFromStart)
{
  const unsigned char ab[] = { 'a', 'b' };
  const unsigned char ba[] = { 'b', 'a' };
  // "ab" as bytes is the standard FNV-1a of the text "ba".
  EXPECT_EQ(Hash::hash(ab, 2), Hash::hash("ba"));
  EXPECT_NE(Hash::hash(ab, 2), Hash::hash(ba, 2));
  // Hashing b then continuing with a equals hashing both at once.
  EXPECT_EQ(Hash::hash(ab, 1, Hash::hash(ab + 1, 1)), Hash::hash(ab, 2));
}

TEST(HashString, KnownValuesAndSignExtension)
{
  EXPECT_EQ(Hash::hash(""), BASIS);
  EXPECT_EQ(Hash::hash("abc"), 440920331u);
  // As a character of a string, 0xFF is -1 and enters as 0xFFFFFFFF, so the result differs from
  // the 2047574606 of the same byte in the test of bytes above.
  EXPECT_EQ(Hash::hash("\xFF"), 4193493326u);
  EXPECT_EQ(Hash::hash(vstring("abc")), 440920331u);
  const char* p = "abc";
  EXPECT_EQ(Hash::hash(p), 440920331u);
}

TEST(HashString, StopsAtFirstZeroCharacter)
{
  // The length is passed because the constructor would otherwise end the string at the inner zero.
  vstring withZero("ab\0cd", 5);
  ASSERT_EQ(withZero.size(), 5u);
  // Strings that differ only after a zero character collide, although they compare unequal.
  EXPECT_EQ(Hash::hash(withZero), Hash::hash("ab"));
}

TEST(HashUnit, HashesLikeItsNumber)
{
  EXPECT_EQ(Hash::hash(static_cast<Kernel::Unit*>(nullptr)), 75663234u);
  // Numbers come from this global counter. Resetting it gives first the number 1 and other the
  // number 2, which the expected values rely on, so the order of the declarations matters.
  Kernel::Unit::_lastNumber = 0;
  TestUnit first;
  TestUnit other;
  Kernel::Unit* u = &first;
  ASSERT_EQ(u->number(), 1u);
  EXPECT_EQ(Hash::hash(u), 1251341186u);
  EXPECT_EQ(Hash::hash(u), Hash::hash(1u));
  Kernel::Unit* v = &other;
  EXPECT_EQ(Hash::hash(v), Hash::hash(2u));
  // Only exactly Kernel::Unit* hashes by number; const and derived pointers by address.
  const Kernel::Unit* cu = u;
  EXPECT_EQ(Hash::hash(cu), bytesOf(&cu, 8));
  // Points to the same object as u but hashes differently, so a container must use one pointer
  // type for its keys. The 8 is the size of a pointer on a 64-bit platform.
  TestUnit* derived = &first;
  EXPECT_EQ(Hash::hash(derived), bytesOf(&derived, 8));
}

TEST(HashFunctor, OtherKeysHashTheirOwnBytes)
{
  unsigned one = 1;
  EXPECT_EQ(Hash::hash(one), 1251341186u);
  int minusOne = -1;
  EXPECT_EQ(Hash::hash(minusOne), bytesOf(&minusOne, 4));
  bool t = true;
  EXPECT_EQ(Hash::hash(t), bytesOf(&t, 1));
  Colour c = GREEN;
  // The size of an enum's underlying type is up to the compiler, hence sizeof instead of a number.
  EXPECT_EQ(Hash::hash(c), bytesOf(&c, sizeof(Colour)));
  Small s{ 3, 4 };
  EXPECT_EQ(Hash::hash(s), bytesOf(&s, 8));
  int x;
  int* px = &x;
  EXPECT_EQ(Hash::hash(px), bytesOf(&px, 8));
  char buf[] = "abc";
  char* mutableString = buf;
  // Only const char* is a C string; other pointers are hashed by address.
  EXPECT_EQ(Hash::hash(mutableString), bytesOf(&mutableString, 8));
}

TEST(HashFunctor, PairHashesComponentHashesAsTwoWords)
{
  EXPECT_EQ(Hash::hash(std::make_pair(1u, 2u)), 2756281843u);
  std::pair<vstring, unsigned> p(vstring("abc"), 2u);
  // The pair is hashed as an array of its two component hashes. The first word is the hash of
  // "abc" itself, so the string counts by its content and not by its address.
  unsigned words[2] = { 440920331u, Hash::hash(2u) };
  EXPECT_EQ(Hash::hash(p), bytesOf(words, 8));
}

TEST(HashFunctor, CombineHashes)
{
  // The three values fit (h1 * 16777619) ^ (h2 + BASIS) modulo 2^32: adding 0xFFFFFFFF is the same
  // as subtracting 1.
  EXPECT_EQ(Hash::combineHashes(0, 0), BASIS);
  EXPECT_EQ(Hash::combineHashes(1, 0), 16777619u ^ BASIS);
  EXPECT_EQ(Hash::combineHashes(0, 0xFFFFFFFFu), BASIS - 1);
}

TEST(SimpleHashes, IdentityAndPointer)
{
  EXPECT_EQ(Lib::IdentityHash::hash(-1), 4294967295u);
  EXPECT_EQ(Lib::IdentityHash::hash(17u), 17u);
  // Made from a number and never dereferenced. Only the low 32 bits survive the hash, so addresses
  // that differ only above them collide.
  const int* p = reinterpret_cast<const int*>(std::uintptr_t(0x123456789ABCDEF0ull));
  EXPECT_EQ(Lib::PtrIdentityHash::hash(p), 0x9ABCDEF0u);
}

TEST(SimpleHashes, Pairs)
{
  // The value is a ^ (a << 1) ^ b: 1 ^ 2 ^ 2 = 1, and for the next pair 3 ^ 6 ^ 5 = 0.
  EXPECT_EQ(Lib::IntPairSimpleHash::hash(std::make_pair(1u, 2u)), 1u);
  EXPECT_EQ(Lib::IntPairSimpleHash::hash(std::make_pair(3u, 5u)), 0u);

  // Unsigned components as they are, pointers by address, the rest by Lib::Hash.
  unsigned hTrue = Hash::hash(true);
  EXPECT_EQ(Lib::GeneralPairSimpleHash::hash(std::make_pair(5u, true)), 5u ^ 10u ^ hTrue);
  unsigned hGreen = Hash::hash(GREEN);
  EXPECT_EQ(Lib::GeneralPairSimpleHash::hash(std::make_pair(GREEN, 7u)),
            hGreen ^ (hGreen << 1) ^ 7u);
  int* a = reinterpret_cast<int*>(std::uintptr_t(0x100000010ull));
  int* b = reinterpret_cast<int*>(std::uintptr_t(0x300000003ull));
  // The high halves of both addresses are dropped: a counts as 0x10, its shifted form as 0x20, b
  // as 0x3.
  EXPECT_EQ(Lib::GeneralPairSimpleHash::hash(std::make_pair(a, b)), 0x10u ^ 0x20u ^ 0x3u);
}

TEST(FirstHashTypeInfo, DefaultFirstHashByKeyType)
{
  using Lib::FirstHashTypeInfo;
  // These checks are made at compile time, so a wrong choice stops the build. An enum such as
  // Colour gets the full Hash, unlike int and unsigned.
  static_assert(std::is_same<FirstHashTypeInfo<int>::Type, Lib::IdentityHash>::value, "");
  static_assert(std::is_same<FirstHashTypeInfo<unsigned>::Type, Lib::IdentityHash>::value, "");
  static_assert(std::is_same<FirstHashTypeInfo<Small*>::Type, Lib::PtrIdentityHash>::value, "");
  static_assert(std::is_same<FirstHashTypeInfo<std::pair<unsigned, unsigned>>::Type,
                             Lib::IntPairSimpleHash>::value, "");
  static_assert(std::is_same<FirstHashTypeInfo<std::pair<unsigned, bool>>::Type,
                             Lib::GeneralPairSimpleHash>::value, "");
  static_assert(std::is_same<FirstHashTypeInfo<vstring>::Type, Hash>::value, "");
  static_assert(std::is_same<FirstHashTypeInfo<Colour>::Type, Hash>::value, "");
}
