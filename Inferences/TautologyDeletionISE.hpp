// Inferences/TautologyDeletionISE.hpp
//
// Deletes clauses that hold a literal together with its complement and,
// when asked to, clauses that hold a positive reflexive equality t = t.
// Positive and negative literals are sorted apart by the same order and then
// merged in one pass, instead of comparing every pair.
#ifndef INFERENCES_TAUTOLOGYDELETIONISE_HPP
#define INFERENCES_TAUTOLOGYDELETIONISE_HPP

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class Literal;
}

namespace Inferences {

class TautologyDeletionISE : public ImmediateSimplificationEngine
{
public:
  USE_ALLOCATOR(TautologyDeletionISE);

  explicit TautologyDeletionISE(bool checkReflexiveEquality)
    : _checkReflexiveEquality(checkReflexiveEquality)
  {
  }

  Kernel::Clause* simplify(Kernel::Clause* cl) override;

  /**
   * -1, 0 or 1 by predicate number and then the argument words from the first
   * argument on, each compared as an unsigned number; the sign takes no part.
   */
  static int compare(Kernel::Literal* a, Kernel::Literal* b);
  /**
   * Sorts @b array ascending by compare with a quicksort whose pivots come
   * from rand(), one draw per partitioned interval; pending intervals wait on
   * a static stack, so the sort neither recurses nor is re-entrant.
   */
  static void sort(Kernel::Literal** array, int length);

private:
  bool _checkReflexiveEquality;
};

} // namespace Inferences

#endif // INFERENCES_TAUTOLOGYDELETIONISE_HPP
