// Inferences/BackwardSubsumptionResolution.hpp
//
// Backward subsumption resolution: kept clauses D = D' | L that a newly
// retained clause C shortens to D', because one substitution maps a literal
// of C onto the complement of L and the others onto literals of D'. A unit
// premise resolves away the first complementary instance of its literal in
// each kept clause; a longer premise queries the simplifying literal index
// with its heaviest literal twice: for complementary instances of it (which
// then are the resolved literal) and for direct instances (another literal of
// C is resolved). With the units-only flag, premises of two or more literals
// are not used.
#ifndef INFERENCES_BACKWARDSUBSUMPTIONRESOLUTION_HPP
#define INFERENCES_BACKWARDSUBSUMPTIONRESOLUTION_HPP

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Indexing {
class LiteralIndex;
}

namespace Inferences {

class BackwardSubsumptionResolution : public BackwardSimplificationEngine
{
public:
  USE_ALLOCATOR(BackwardSubsumptionResolution);

  /**
   * Detached; with @b index the engine works over that index without being
   * attached (it is neither requested nor released then).
   */
  explicit BackwardSubsumptionResolution(bool byUnitsOnly, Indexing::LiteralIndex* index = nullptr)
      : _byUnitsOnly(byUnitsOnly), _index(index)
  {
  }

  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;
  void perform(Kernel::Clause* premise, Lib::VirtualIterator<BwSimplificationRecord>& simplifications) override;

private:
  bool _byUnitsOnly;
  Indexing::IndexHandle<Indexing::LiteralIndex, Indexing::SIMPLIFYING_LITERAL_INDEX> _index;
};

} // namespace Inferences

#endif // INFERENCES_BACKWARDSUBSUMPTIONRESOLUTION_HPP
