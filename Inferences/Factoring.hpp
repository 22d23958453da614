// Inferences/Factoring.hpp
//
// Positive and negative factoring within one clause: a selected non-equality
// literal and a later literal of the same predicate and polarity are unified,
// the later one is dropped and the unifier is applied to the rest. No index is
// needed; only the premise is looked at. Equalities are left to equality
// factoring.
#ifndef INFERENCES_FACTORING_HPP
#define INFERENCES_FACTORING_HPP

#include "Inferences/InferenceEngine.hpp"

namespace Inferences {

class Factoring : public GeneratingInferenceEngine
{
public:
  USE_ALLOCATOR(Factoring);

  /** The factors of @b premise, built one per step of the iterator. */
  ClauseIterator generateClauses(Kernel::Clause* premise) override;

private:
  class FactorIterator;
};

} // namespace Inferences

#endif // INFERENCES_FACTORING_HPP
