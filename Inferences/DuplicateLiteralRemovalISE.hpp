// Inferences/DuplicateLiteralRemovalISE.hpp
//
// Removes repeated literals from a clause, keeping the first occurrence of
// each. Literals are shared, so a repeat is the same pointer; clauses of two
// and three literals are compared directly and only longer ones use a set.
#ifndef INFERENCES_DUPLICATELITERALREMOVALISE_HPP
#define INFERENCES_DUPLICATELITERALREMOVALISE_HPP

#include "Inferences/InferenceEngine.hpp"

namespace Inferences {

class DuplicateLiteralRemovalISE : public ImmediateSimplificationEngine
{
public:
  USE_ALLOCATOR(DuplicateLiteralRemovalISE);

  DuplicateLiteralRemovalISE() {}
  Kernel::Clause* simplify(Kernel::Clause* cl) override;
};

} // namespace Inferences

#endif // INFERENCES_DUPLICATELITERALREMOVALISE_HPP
