// Inferences/SLQueryBackwardSubsumption.hpp
//
// Backward subsumption: the kept clauses that a newly retained clause
// subsumes, found through the simplifying literal index (every literal of
// every kept clause). An empty premise subsumes every kept clause and a unit
// premise every clause holding an instance of its literal; a longer premise
// queries the index once with its heaviest literal and runs the multi-literal
// matcher on the candidates that pass the header screens. With the units-only
// flag, premises of two or more literals are not used.
#ifndef INFERENCES_SLQUERYBACKWARDSUBSUMPTION_HPP
#define INFERENCES_SLQUERYBACKWARDSUBSUMPTION_HPP

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Indexing {
class LiteralIndex;
}

namespace Inferences {

class SLQueryBackwardSubsumption : public BackwardSimplificationEngine
{
public:
  USE_ALLOCATOR(SLQueryBackwardSubsumption);

  /**
   * Detached; with @b index the engine works over that index without being
   * attached (it is neither requested nor released then).
   */
  explicit SLQueryBackwardSubsumption(bool byUnitsOnly, Indexing::LiteralIndex* index = nullptr)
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

#endif // INFERENCES_SLQUERYBACKWARDSUBSUMPTION_HPP
