// Lib/Hash.hpp
//
// Hash functors of every hash table in the prover. Lib::Hash is 32-bit FNV-1a
// over bytes, strings and units, and the general functor for keys of any type
// (it hashes a key's own bytes). The cheap first hashes for numbers, pointers and
// pairs need no computation, so a double-hashing table computes an FNV hash only
// after a collision at the home slot. Functors are stateless classes with static
// `hash` functions; containers name them as template arguments.
//
// Byte arrays are hashed from the last byte to the first (so an integer in memory
// is consumed from its most significant byte), strings from the first character.

#ifndef LIB_HASH_HPP
#define LIB_HASH_HPP

#include <cstdint>
#include <type_traits>
#include <utility>

#include "Lib/VString.hpp"

namespace Kernel {
class Unit;
}

namespace Lib {

class Hash
{
public:
  // The byte hashes are inline: most keys are a few bytes of known length,
  // for which the loop unrolls and the call disappears.
  /** FNV-1a of @b length bytes, last byte first, from the offset basis. */
  static unsigned hash(const unsigned char* bytes, int length)
  {
    return hash(bytes, length, FNV32_OFFSET_BASIS);
  }
  /** FNV-1a of @b length bytes, last byte first, continuing from @b start. */
  static unsigned hash(const unsigned char* bytes, int length, unsigned start)
  {
    unsigned h = start;
    for (int i = length - 1; i >= 0; i--) {
      h = (h ^ bytes[i]) * FNV32_PRIME;
    }
    return h;
  }
  /** FNV-1a of a zero-terminated string, first character first. */
  static unsigned hash(const char* str);
  /** A unit hashes like its number; null has a fixed hash. Defined with
   *  Kernel::Unit, in Kernel/Unit.cpp. */
  static unsigned hash(Kernel::Unit* unit);
  static unsigned combineHashes(unsigned a, unsigned b);

  static unsigned hash(const vstring& str) { return hash(str.c_str()); }

  /** A pair hashes as the two component hashes placed in memory, first one first. */
  template<typename A, typename B>
  static unsigned hash(const std::pair<A, B>& p)
  {
    unsigned words[2] = { hash(p.first), hash(p.second) };
    return hash(reinterpret_cast<const unsigned char*>(words), static_cast<int>(sizeof(words)));
  }

  /** Any other key (numbers, enumerations, pointers, small records): its own bytes. */
  template<typename T>
  static unsigned hash(const T& obj)
  {
    return hash(reinterpret_cast<const unsigned char*>(&obj), static_cast<int>(sizeof(T)));
  }

  static constexpr unsigned FNV32_OFFSET_BASIS = 2166136261u;
  static constexpr unsigned FNV32_PRIME = 16777619u;
};

/** An integer key is its own hash. */
class IdentityHash
{
public:
  static unsigned hash(int val) { return static_cast<unsigned>(val); }
  static unsigned hash(unsigned val) { return val; }
};

/** A pointer key hashes to the low 32 bits of its address. */
class PtrIdentityHash
{
public:
  template<typename T>
  static unsigned hash(const T* ptr)
  {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(ptr));
  }
};

class IntPairSimpleHash
{
public:
  static unsigned hash(const std::pair<unsigned, unsigned>& p)
  {
    return (p.first << 1) ^ p.first ^ p.second;
  }
};

class GeneralPairSimpleHash
{
public:
  template<typename A, typename B>
  static unsigned hash(const std::pair<A, B>& p)
  {
    unsigned a = component(p.first);
    return a ^ (a << 1) ^ component(p.second);
  }

private:
  static unsigned component(unsigned val) { return val; }
  template<typename T>
  static unsigned component(T* ptr)
  {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(ptr));
  }
  template<typename T>
  static unsigned component(const T& val) { return Hash::hash(val); }
};

/**
 * The first hash a double-hashing container uses for a key type when none is
 * named: the key itself for integers and pointers, the simple pair hashes for
 * pairs, Lib::Hash for everything else. Key types of other modules may
 * specialise it next to their definition.
 */
template<typename K>
struct FirstHashTypeInfo { typedef Hash Type; };
template<>
struct FirstHashTypeInfo<int> { typedef IdentityHash Type; };
template<>
struct FirstHashTypeInfo<unsigned> { typedef IdentityHash Type; };
template<typename T>
struct FirstHashTypeInfo<T*> { typedef PtrIdentityHash Type; };
template<>
struct FirstHashTypeInfo<std::pair<unsigned, unsigned>> { typedef IntPairSimpleHash Type; };
template<typename A, typename B>
struct FirstHashTypeInfo<std::pair<A, B>> { typedef GeneralPairSimpleHash Type; };

} // namespace Lib

#endif // LIB_HASH_HPP
