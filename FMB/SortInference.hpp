// FMB/SortInference.hpp
//
// Sort inference over flat clauses: positions of symbols that must range over
// the same elements form one inferred sort, and each sort gets a bound on the
// elements its variables need (its constant count when nothing can create new
// elements, else unbounded). The finite model builder limits its groundings
// by these bounds and breaks symmetries over the constants and functions of
// each sort.
#ifndef FMB_SORTINFERENCE_HPP
#define FMB_SORTINFERENCE_HPP

#include <climits>

#include "Lib/Allocator.hpp"
#include "Lib/DArray.hpp"
#include "Lib/Stack.hpp"

namespace Kernel {
class Clause;
} // namespace Kernel

namespace FMB {

/** The sorts found by SortInference::apply; bounds are UINT_MAX when unbounded. */
struct InferredSorts {
  USE_ALLOCATOR(InferredSorts);

  static const unsigned UNBOUNDED = UINT_MAX;

  unsigned sortCount = 0;
  /** Per sort: the constants whose value has the sort, a fresh constant last. */
  Lib::DArray<Lib::Stack<unsigned>> constantsOfSort;
  /** Per sort: the functions of arity above 0 whose value has the sort. */
  Lib::DArray<Lib::Stack<unsigned>> functionsOfSort;
  /** Per function: [0] the bound of its value's sort, [i] that of argument i; empty when deleted. */
  Lib::DArray<Lib::DArray<unsigned>> functionBounds;
  /** Per function: [0] the sort of its value, [i] that of argument i; empty when deleted. */
  Lib::DArray<Lib::DArray<unsigned>> functionSorts;
  /** Per predicate: entry i-1 the bound of argument i; empty for equality and deleted predicates. */
  Lib::DArray<Lib::DArray<unsigned>> predicateBounds;
};

class SortInference {
public:
  SortInference() = delete;

  /**
   * The inferred sorts of @b clauses, which must be flat with variables
   * numbered from 0 without gaps. A non-zero entry of @b deletedFunctions or
   * @b deletedPredicates leaves the symbol out. May add fresh constants to the
   * signature; prints its trace unless the mode is tarvex.
   */
  static InferredSorts* apply(const Lib::Stack<Kernel::Clause*>& clauses,
      const Lib::DArray<unsigned>& deletedFunctions, const Lib::DArray<unsigned>& deletedPredicates);
};

} // namespace FMB

#endif // FMB_SORTINFERENCE_HPP
