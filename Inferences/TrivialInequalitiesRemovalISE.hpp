// Inferences/TrivialInequalitiesRemovalISE.hpp
//
// Removes negative reflexive equalities t != t, which are false in every
// interpretation, from a clause.
#ifndef INFERENCES_TRIVIALINEQUALITIESREMOVALISE_HPP
#define INFERENCES_TRIVIALINEQUALITIESREMOVALISE_HPP

#include "Inferences/InferenceEngine.hpp"

namespace Inferences {

class TrivialInequalitiesRemovalISE : public ImmediateSimplificationEngine
{
public:
  USE_ALLOCATOR(TrivialInequalitiesRemovalISE);

  TrivialInequalitiesRemovalISE() {}
  Kernel::Clause* simplify(Kernel::Clause* cl) override;
};

} // namespace Inferences

#endif // INFERENCES_TRIVIALINEQUALITIESREMOVALISE_HPP
