// Lib/HashEquality.hpp
//
// Equality used by the open-addressing Lib::Set and Lib::Map: a hash functor
// that defines a static equals(a, b) decides equality itself (the sharing
// structure of Lib::SharedSet compares set contents so); every other functor,
// Lib::Hash among them, leaves it to the element type's own ==.

#ifndef LIB_HASHEQUALITY_HPP
#define LIB_HASHEQUALITY_HPP

#include <type_traits>
#include <utility>

namespace Lib {

template<class H, typename T, typename = void>
struct HashEquality
{
  static bool equals(const T& a, const T& b) { return a == b; }
};

template<class H, typename T>
struct HashEquality<H, T, std::void_t<decltype(H::equals(std::declval<const T&>(), std::declval<const T&>()))>>
{
  static bool equals(const T& a, const T& b) { return H::equals(a, b); }
};

} // namespace Lib

#endif // LIB_HASHEQUALITY_HPP
