// Inferences/CTFwSubsAndRes.hpp
//
// Forward subsumption and subsumption resolution over the clause code tree of
// the simplifying container: one query of that tree yields the kept clauses
// that subsume a new clause (which is then deleted) and, when subsumption
// resolution is on, those that resolve one of its literals away (the clause is
// then replaced by itself without that literal). Every result is reported to the
// loop's performer, which decides whether the premise may be used and whether
// the clause survives the report.
#ifndef INFERENCES_CTFWSUBSANDRES_HPP
#define INFERENCES_CTFWSUBSANDRES_HPP

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Indexing {
class ClauseSubsumptionIndex;
}

namespace Inferences {

class CTFwSubsAndRes : public ForwardSimplificationEngine
{
public:
  USE_ALLOCATOR(CTFwSubsAndRes);

  /** @b subsumptionResolution: whether kept clauses may also shorten the clause. */
  explicit CTFwSubsAndRes(bool subsumptionResolution)
      : _subsumptionResolution(subsumptionResolution) {}

  /** Requests the subsumption code index of @b salg's index manager. */
  void attach(Saturation::SaturationAlgorithm* salg) override;
  /** Releases the index, then forgets the algorithm. */
  void detach() override;

  void perform(Kernel::Clause* cl, ForwardSimplificationPerformer* performer) override;

  /**
   * The subsumption-resolution conclusion: @b cl without its literal at
   * @b position (the others in their order), resolved by @b premise; age of
   * @b cl, the larger input type of the two. Counts nothing.
   */
  static Kernel::Clause* buildSResClause(Kernel::Clause* cl, unsigned position, Kernel::Clause* premise);

private:
  bool _subsumptionResolution;
  Indexing::IndexHandle<Indexing::ClauseSubsumptionIndex, Indexing::FW_SUBSUMPTION_CODE_INDEX> _index;
};

} // namespace Inferences

#endif // INFERENCES_CTFWSUBSANDRES_HPP
