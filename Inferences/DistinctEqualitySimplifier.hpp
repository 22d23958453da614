// Inferences/DistinctEqualitySimplifier.hpp
//
// Evaluates equalities between two different constants that share a
// distinct-constant group: c != d is true, so its clause is deleted unless it
// is that unit alone; c = d is false and is dropped, with the units that
// declared the groups recorded as premises of the replacement.
#ifndef INFERENCES_DISTINCTEQUALITYSIMPLIFIER_HPP
#define INFERENCES_DISTINCTEQUALITYSIMPLIFIER_HPP

#include "Inferences/InferenceEngine.hpp"

#include "Kernel/Term.hpp"

namespace Inferences {

class DistinctEqualitySimplifier : public ImmediateSimplificationEngine
{
public:
  USE_ALLOCATOR(DistinctEqualitySimplifier);

  DistinctEqualitySimplifier() {}
  Kernel::Clause* simplify(Kernel::Clause* cl) override;

  /** Some equality literal of @b cl, of either sign, relates two must-be-distinct terms. */
  static bool canSimplify(Kernel::Clause* cl);
  /**
   * @b t1 and @b t2 are different constants with a common distinct group;
   * @b group is the first group of t1's list that t2 also belongs to.
   */
  static bool mustBeDistinct(Kernel::TermList t1, Kernel::TermList t2, unsigned& group);
  static bool mustBeDistinct(Kernel::TermList t1, Kernel::TermList t2);
};

} // namespace Inferences

#endif // INFERENCES_DISTINCTEQUALITYSIMPLIFIER_HPP
