// Inferences/EqualityFactoring.hpp
//
// Equality factoring: a selected positive equality s = t and another positive
// equality s' = t' of the same clause, with s a side not smaller than t and s'
// unifiable with s, give (t != t' | s = t | rest) under the unifier, unless the
// ordering puts t above s or t' above t there. The rule looks at the given
// clause alone and needs no index.
#ifndef INFERENCES_EQUALITYFACTORING_HPP
#define INFERENCES_EQUALITYFACTORING_HPP

#include "Inferences/InferenceEngine.hpp"

namespace Inferences {

class EqualityFactoring : public GeneratingInferenceEngine
{
public:
  USE_ALLOCATOR(EqualityFactoring);

  EqualityFactoring() {}

  /** The equality factors of @b premise, built lazily; nothing for fewer than two literals. */
  ClauseIterator generateClauses(Kernel::Clause* premise) override;

  struct IsPositiveEqualityFn;
  struct FactorablePairsFn;
  struct ResultFn;
};

} // namespace Inferences

#endif // INFERENCES_EQUALITYFACTORING_HPP
