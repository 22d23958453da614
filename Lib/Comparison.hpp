// Lib/Comparison.hpp
//
// The three-way result of comparator classes, and the comparator that uses the
// elements' own order. Sorting (Lib::sort, DArray::sortGen), heaps and the
// comparators of other folders return Lib::Comparison; it lives apart from the
// sorting code so that containers can name it without pulling that code in.
#ifndef LIB_COMPARISON_HPP
#define LIB_COMPARISON_HPP

namespace Lib {

enum Comparison { LESS = -1, EQUAL = 0, GREATER = 1 };

// Orders by the elements' own operators: numbers by value (unsigned as
// unsigned), strings byte by byte over their common length, then the shorter
// first.
struct DefaultComparator {
  template<typename T>
  static Comparison compare(const T& a, const T& b)
  {
    if (a == b) {
      return EQUAL;
    }
    return (a < b) ? LESS : GREATER;
  }
};

} // namespace Lib

#endif // LIB_COMPARISON_HPP
