// Lib/Hash.cpp
//
// The out-of-line FNV-1a hashes of strings. The unit form is defined with
// Kernel::Unit (Kernel/Unit.cpp), so that Lib needs no Kernel header.

#include "Lib/Hash.hpp"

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

unsigned Hash::combineHashes(unsigned a, unsigned b)
{
  return (a * FNV32_PRIME) ^ (b + FNV32_OFFSET_BASIS);
}

} // namespace Lib
