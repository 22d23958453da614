// Inferences/GlobalSubsumption.hpp
//
// Shortens a new clause by ground reasoning. Every clause that passes is
// grounded into one SAT solver living for the whole run, which is then asked
// whether denying the clause's own ground literals contradicts what it holds;
// when the refutation needs the denial of only some of them, the clause is
// replaced by those literals. With splitting assumptions on, the components a
// clause depends on become SAT variables that are assumed true.
#ifndef INFERENCES_GLOBALSUBSUMPTION_HPP
#define INFERENCES_GLOBALSUBSUMPTION_HPP

#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class Unit;
}
namespace Indexing {
class GroundingIndex;
}
namespace Saturation {
class Splitter;
}
namespace Shell {
class Options;
}

namespace Inferences {

class GlobalSubsumption : public ForwardSimplificationEngine
{
public:
  USE_ALLOCATOR(GlobalSubsumption);

  /** The saturation loop passes no index (attach requests the loop's); instance generation passes its own. */
  explicit GlobalSubsumption(const Shell::Options& opt, Indexing::GroundingIndex* index = nullptr);

  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;
  void perform(Kernel::Clause* cl, ForwardSimplificationPerformer* performer) override;

  /**
   * @b cl itself when nothing is found; else the new shorter clause, and
   * @b premises holds its premises: @b cl and the first-order units of the
   * refutation, each once.
   */
  Kernel::Clause* perform(Kernel::Clause* cl, Lib::Stack<Kernel::Unit*>& premises);

private:
  unsigned splitLevelVariable(unsigned level);

  Indexing::IndexHandle<Indexing::GroundingIndex, Indexing::GROUNDING_INDEX> _index;
  bool _propagationOnly;
  bool _explicitMinim;
  bool _randomizedMinim;
  bool _splittingAssumps;
  Saturation::Splitter* _splitter;
  Lib::DHMap<unsigned, unsigned> _splits2vars;
  Lib::DHMap<unsigned, unsigned> _vars2splits;
};

} // namespace Inferences

#endif // INFERENCES_GLOBALSUBSUMPTION_HPP
