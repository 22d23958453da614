// Inferences/ForwardDemodulation.hpp
//
// Rewrites a new clause with the positive unit equations already kept: a
// subterm t that is an instance lσ of an indexed left-hand side l of l = r is
// replaced, everywhere in its literal, by rσ when lσ is greater than rσ. The
// equations come from the demodulation left-hand-side index (a term code tree
// over the simplifying container). Equations the ordering has oriented once
// and for all need no comparison of the instance; with "preordered" only
// those are used. A rewrite that turns the literal into t' = t' deletes the
// clause.
#ifndef INFERENCES_FORWARDDEMODULATION_HPP
#define INFERENCES_FORWARDDEMODULATION_HPP

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Indexing {
class DemodulationLHSIndex;
}

namespace Inferences {

class ForwardDemodulation : public ForwardSimplificationEngine
{
public:
  USE_ALLOCATOR(ForwardDemodulation);

  ForwardDemodulation() : _preorderedOnly(false) {}

  /** Requests the demodulation left-hand-side index and reads option forward_demodulation. */
  void attach(Saturation::SaturationAlgorithm* salg) override;
  /** Releases the index. */
  void detach() override;

  /**
   * Reports each rewrite of @b cl by a kept unit equation (the equation's
   * clause as the only premise), in the order literal, subterm walk, index
   * results; stops as soon as the performer no longer keeps @b cl. Not
   * re-entrant.
   */
  void perform(Kernel::Clause* cl, ForwardSimplificationPerformer* performer) override;

private:
  bool _preorderedOnly;
  Indexing::IndexHandle<Indexing::DemodulationLHSIndex, Indexing::DEMODULATION_LHS_CODE_INDEX> _index;
};

} // namespace Inferences

#endif // INFERENCES_FORWARDDEMODULATION_HPP
