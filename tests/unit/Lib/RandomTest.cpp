// Random: bits come 31 per draw of the C library generator, lowest first; a
// reseed keeps the bits already drawn; doubles follow the generator too. Each
// check runs in a freshly started process, where the bit buffer is empty.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "Lib/Random.hpp"

using Lib::Random;

namespace {

// Runs @b check in a new process started afresh; it exits 0 when all holds.
template<class F>
void inFreshProcess(F check)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
    {
      int failure = check();
      if (failure) {
        fprintf(stderr, "check %d failed\n", failure);
      }
      exit(failure);
    },
    ::testing::ExitedWithCode(0), "");
}

} // namespace

TEST(Random, StartsWithSeedOne)
{
  inFreshProcess([] { return Random::getSeed() == 1 ? 0 : 1; });
}

TEST(Random, ThirtyOneBitsPerDrawLowestFirst)
{
  inFreshProcess([] {
    Random::setSeed(7);
    if (Random::getSeed() != 7) {
      return 1;
    }
    bool bits[62];
    for (bool& b : bits) {
      b = Random::getBit();
    }
    srandom(7);
    unsigned draws[2] = { static_cast<unsigned>(rand()), static_cast<unsigned>(rand()) };
    for (int i = 0; i < 62; i++) {
      if (bits[i] != static_cast<bool>((draws[i / 31] >> (i % 31)) & 1)) {
        return 2;
      }
    }
    return 0;
  });
}

TEST(Random, ReseedKeepsBitsAlreadyDrawn)
{
  inFreshProcess([] {
    Random::setSeed(1);
    bool first = Random::getBit();
    srandom(1);
    unsigned draw = static_cast<unsigned>(rand());
    if (first != static_cast<bool>(draw & 1)) {
      return 1;
    }
    Random::setSeed(5);
    for (int i = 1; i < 31; i++) {
      if (Random::getBit() != static_cast<bool>((draw >> i) & 1)) {
        return 2;
      }
    }
    bool afterReseed = Random::getBit();
    srandom(5);
    return afterReseed == static_cast<bool>(rand() & 1) ? 0 : 3;
  });
}

TEST(Random, DoublesStrictlyInsideTheInterval)
{
  inFreshProcess([] {
    Random::setSeed(3);
    double d = Random::getDouble(1.0, 2.0);
    long double ld = Random::getDouble(-1.0L, 1.0L);
    srandom(3);
    int r1 = rand() % 2147483645 + 1;
    int r2 = rand() % 2147483645 + 1;
    if (d != 1.0 + 1.0 * r1 / 2147483647 || !(d > 1.0 && d < 2.0)) {
      return 1;
    }
    if (ld != -1.0L + 2.0L * r2 / 2147483647 || !(ld > -1.0L && ld < 1.0L)) {
      return 2;
    }
    return 0;
  });
}
