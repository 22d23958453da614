// Lib/Random.hpp
//
// The process's one seeded source of randomness. Bits are handed out 31 at a
// time from one draw of the C library generator, lowest first; sorting draws
// its pivots from the same generator, so every result that depends on chance
// follows from the seed and from the draws made before it.

#ifndef LIB_RANDOM_HPP
#define LIB_RANDOM_HPP

#include <cstdlib>

namespace Lib {

class Random
{
public:
  /** Reseeds the generator. Bits already drawn into the buffer are still handed out. */
  static void setSeed(int seed)
  {
    _seed = seed;
    srandom(static_cast<unsigned>(seed));
  }
  static int getSeed() { return _seed; }

  static bool getBit()
  {
    if (_remainingBits == 0) {
      _remainingBits = _bitsPerInt;
      _bits = static_cast<unsigned>(rand());
    }
    _remainingBits--;
    bool bit = _bits & 1;
    _bits >>= 1;
    return bit;
  }

  /** Bits taken from one draw of the generator. */
  static constexpr int bitsPerInt() { return 31; }

  /** A value strictly between @b min and @b max (for min < max). */
  static double getDouble(double min, double max);
  static long double getDouble(long double min, long double max);

private:
  static int _seed;
  /** Bits not yet handed out, the next one lowest. */
  static unsigned _bits;
  static int _remainingBits;
  static int _bitsPerInt;
};

} // namespace Lib

#endif // LIB_RANDOM_HPP
