// Inferences/EqualityResolution.hpp
//
// Equality resolution: a selected disequality s != t of the given clause whose
// sides unify is removed and the unifier applied to the rest of the clause.
// The rule looks at the given clause alone and needs no index.
#ifndef INFERENCES_EQUALITYRESOLUTION_HPP
#define INFERENCES_EQUALITYRESOLUTION_HPP

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class Literal;
}

namespace Inferences {

class EqualityResolution : public GeneratingInferenceEngine
{
public:
  USE_ALLOCATOR(EqualityResolution);

  EqualityResolution() {}

  /** One conclusion for each selected negative equality whose sides unify, in clause order. */
  ClauseIterator generateClauses(Kernel::Clause* premise) override;

  /**
   * @b cl without the equality @b lit, under the unifier of its two sides, or null
   * when they do not unify. Neither the polarity nor the selection of @b lit is checked.
   */
  static Kernel::Clause* tryResolveEquality(Kernel::Clause* cl, Kernel::Literal* lit);

  struct IsNegativeEqualityFn;
  struct ResultFn;
};

} // namespace Inferences

#endif // INFERENCES_EQUALITYRESOLUTION_HPP
