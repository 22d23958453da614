// Inferences/RefutationSeekerFSE.hpp
//
// For a new unit clause, the empty clause from each kept unit whose literal
// unifies with the complement of the new literal: binary resolution of two
// units needs no unifier applied, since the conclusion has no literals.
#ifndef INFERENCES_REFUTATIONSEEKERFSE_HPP
#define INFERENCES_REFUTATIONSEEKERFSE_HPP

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Indexing {
class LiteralIndex;
}

namespace Inferences {

class RefutationSeekerFSE : public ForwardSimplificationEngine
{
public:
  USE_ALLOCATOR(RefutationSeekerFSE);

  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;
  void perform(Kernel::Clause* cl, ForwardSimplificationPerformer* performer) override;

private:
  Indexing::IndexHandle<Indexing::LiteralIndex, Indexing::SIMPLIFYING_UNIT_CLAUSE_INDEX> _index;
};

} // namespace Inferences

#endif // INFERENCES_REFUTATIONSEEKERFSE_HPP
