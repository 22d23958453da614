// Inferences/SLQueryForwardSubsumption.hpp
//
// Forward subsumption over the simplifying literal index (every literal of
// every kept clause): the generalisations of each literal of the new clause
// are collected per kept clause, and a kept clause no longer than the new one
// whose every literal generalises some literal of it is handed to the
// multi-literal matcher. Kept units subsume as soon as they are retrieved.
#ifndef INFERENCES_SLQUERYFORWARDSUBSUMPTION_HPP
#define INFERENCES_SLQUERYFORWARDSUBSUMPTION_HPP

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Indexing {
class LiteralIndex;
}

namespace Inferences {

class SLQueryForwardSubsumption : public ForwardSimplificationEngine
{
public:
  USE_ALLOCATOR(SLQueryForwardSubsumption);

  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;
  void perform(Kernel::Clause* cl, ForwardSimplificationPerformer* performer) override;

private:
  Indexing::IndexHandle<Indexing::LiteralIndex, Indexing::SIMPLIFYING_LITERAL_INDEX> _index;
};

} // namespace Inferences

#endif // INFERENCES_SLQUERYFORWARDSUBSUMPTION_HPP
