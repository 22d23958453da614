// Lib/Hash.cpp
//
// The out-of-line FNV-1a hashes: strings and units.

#include "Lib/Hash.hpp"

#include "Kernel/Unit.hpp"

namespace Lib {

unsigned Hash::hash(const char* str)
{
  unsigned h = FNV32_OFFSET_BASIS;
  for (; *str; str++) {
    // Characters are signed: one from 0x80 up also flips the upper 24 bits.
    h = (h ^ static_cast<unsigned>(static_cast<int>(static_cast<signed char>(*str)))) * FNV32_PRIME;
  }
  return h;
}

unsigned Hash::hash(Kernel::Unit* unit)
{
  if (!unit) {
    return 75663234u;
  }
  unsigned n = unit->number();
  unsigned h = FNV32_OFFSET_BASIS;
  h = (h ^ (n >> 24)) * FNV32_PRIME;
  h = (h ^ ((n >> 16) & 0xFF)) * FNV32_PRIME;
  h = (h ^ ((n >> 8) & 0xFF)) * FNV32_PRIME;
  h = (h ^ (n & 0xFF)) * FNV32_PRIME;
  return h;
}

unsigned Hash::combineHashes(unsigned a, unsigned b)
{
  return (a * FNV32_PRIME) ^ (b + FNV32_OFFSET_BASIS);
}

} // namespace Lib
