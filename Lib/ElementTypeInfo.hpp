// Lib/ElementTypeInfo.hpp
//
// The element type of an iterator, as adaptors and wrapping functions need it.
// Plain iterators and handles declare it with DECL_ELEMENT_TYPE; that is the only
// way to make a stream of references (the type next() returns could otherwise be
// a reference into a container where a value is meant). An iterator without the
// declaration has the type its next() returns, without reference and const.
#ifndef LIB_ELEMENTTYPEINFO_HPP
#define LIB_ELEMENTTYPEINFO_HPP

#include <type_traits>
#include <utility>

// Inside an iterator class: its elements are of the type given (commas allowed).
#define DECL_ELEMENT_TYPE(...) typedef __VA_ARGS__ _ElementType

namespace Lib {

template<class It, class = void>
struct ElementTypeInfo {
  typedef std::remove_cv_t<std::remove_reference_t<decltype(std::declval<It&>().next())>> Type;
};

template<class It>
struct ElementTypeInfo<It, std::void_t<typename It::_ElementType>> {
  typedef typename It::_ElementType Type;
};

} // namespace Lib

#endif // LIB_ELEMENTTYPEINFO_HPP
