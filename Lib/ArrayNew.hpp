// Lib/ArrayNew.hpp
//
// Construction and destruction of a run of objects in raw memory that the caller
// took from Lib::Allocator. The hash containers whose cells hold strings, and
// arrays of containers, are built this way; freeing the memory stays with the
// caller, which knows the exact size it allocated.

#ifndef LIB_ARRAYNEW_HPP
#define LIB_ARRAYNEW_HPP

#include <cstddef>
#include <new>

namespace Lib {

/** Default-constructs @b n objects in @b memory, the first first. */
template<typename T>
T* array_new(void* memory, size_t n)
{
  T* objects = static_cast<T*>(memory);
  for (size_t i = 0; i < n; i++) {
    ::new (static_cast<void*>(objects + i)) T();
  }
  return objects;
}

/** Destroys @b n objects, the last first; the memory is not freed. */
template<typename T>
void array_delete(T* objects, size_t n)
{
  while (n > 0) {
    n--;
    objects[n].~T();
  }
}

} // namespace Lib

#endif // LIB_ARRAYNEW_HPP
