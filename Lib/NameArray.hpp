// Lib/NameArray.hpp
//
// Lookup of a name in a fixed array of C strings sorted by strcmp (the SMT-LIB
// readers' tables of built-in sorts and symbols), by binary search. The array is
// neither copied nor owned and must outlive the name array.

#ifndef LIB_NAMEARRAY_HPP
#define LIB_NAMEARRAY_HPP

#include "Lib/Allocator.hpp"

namespace Lib {

class NameArray
{
public:
  USE_ALLOCATOR(NameArray);

  NameArray(const char* const* array, int length) : length(length), array(array) {}

  /** Index of @b name; throws ValueNotFoundException when it is absent. */
  int find(const char* name) const;
  /** Index of @b name, or -1 when it is absent. */
  int tryToFind(const char* name) const;

  const int length;

private:
  const char* const* array;
};

} // namespace Lib

#endif // LIB_NAMEARRAY_HPP
