// Saturation/SaturationAlgorithm.cpp
//
// The given-clause saturation loop.
#include "Saturation/SaturationAlgorithm.hpp"

namespace Saturation {

void SaturationAlgorithm::tryUpdateFinalClauseCount()
{
  // No saturation loop is ever running yet, so there are no container sizes
  // to copy.
}

} // namespace Saturation
