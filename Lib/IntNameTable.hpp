// Lib/IntNameTable.hpp
//
// Consecutive numbers for names in the order in which they are first seen: the
// TPTP parser and the older SMT-LIB parser number the variable names of a
// formula with it. Numbers are never reused or removed.

#ifndef LIB_INTNAMETABLE_HPP
#define LIB_INTNAMETABLE_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Map.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

namespace Lib {

class IntNameTable
{
public:
  USE_ALLOCATOR(IntNameTable);

  IntNameTable() : _nextNumber(0) {}

  /** The number of @b name: the k-th distinct name inserted gets k - 1. */
  int insert(const vstring& name);
  /** Fills @b names with every name inserted, at the index of its number (for messages: it walks the table). */
  void names(Stack<vstring>& names) const;

private:
  Map<vstring, int, Hash> _map;
  int _nextNumber;
};

} // namespace Lib

#endif // LIB_INTNAMETABLE_HPP
