// Lib/Random.cpp
//
// The generator's state. bitsPerInt is constant, so _bitsPerInt is set before
// any code runs, whatever the order of static initialisation.

#include "Lib/Random.hpp"

#include "Lib/Allocator.hpp"

namespace Lib {

int Random::_seed = 1;
unsigned Random::_bits = 0;
int Random::_remainingBits = 0;
int Random::_bitsPerInt = Random::bitsPerInt();

double Random::getDouble(double min, double max)
{
  int r = rand() % 2147483645 + 1;
  return min + (max - min) * r / 2147483647;
}

long double Random::getDouble(long double min, long double max)
{
  int r = rand() % 2147483645 + 1;
  return min + (max - min) * r / 2147483647;
}

} // namespace Lib
