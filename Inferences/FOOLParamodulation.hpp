// Inferences/FOOLParamodulation.hpp
//
// FOOL paramodulation: a case split of a boolean subterm t of a selected
// literal on its two truth values. The literal with t replaced by $$true is
// kept and t = $$false is added, so problems with boolean terms need no axiom
// saying that every boolean is $$true or $$false. At most one conclusion per
// given clause: the first suitable subterm of the first suitable literal.
#ifndef INFERENCES_FOOLPARAMODULATION_HPP
#define INFERENCES_FOOLPARAMODULATION_HPP

#include "Inferences/InferenceEngine.hpp"

namespace Inferences {

class FOOLParamodulation : public GeneratingInferenceEngine
{
public:
  USE_ALLOCATOR(FOOLParamodulation);

  FOOLParamodulation() {}

  /** The one conclusion for the first boolean proper subterm of a selected literal, or nothing. */
  ClauseIterator generateClauses(Kernel::Clause* premise) override;
};

} // namespace Inferences

#endif // INFERENCES_FOOLPARAMODULATION_HPP
