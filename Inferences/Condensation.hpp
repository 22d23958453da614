// Inferences/Condensation.hpp
//
// Full condensation: a clause C loses one literal when some unifier of two of
// its literals gives an instance of C, one literal shorter, that subsumes C.
// The shorter clause is then equivalent to C and replaces it. Each pair of
// literals is unified; each literal of the candidate needs an alternative in C
// (a literal of C it matches onto), found through a mini-index of C, before
// multi-literal matching decides. One call removes at most one literal; the
// loop feeds the result through its immediate simplifiers again.
#ifndef INFERENCES_CONDENSATION_HPP
#define INFERENCES_CONDENSATION_HPP

#include "Inferences/InferenceEngine.hpp"

namespace Inferences {

class Condensation : public ImmediateSimplificationEngine
{
public:
  USE_ALLOCATOR(Condensation);

  Condensation() {}
  /** @b cl itself, or @b cl condensed by one literal; never null. */
  Kernel::Clause* simplify(Kernel::Clause* cl) override;
};

} // namespace Inferences

#endif // INFERENCES_CONDENSATION_HPP
