// Saturation/ProvingHelper.cpp
//
// Until the saturation loop exists the proof attempt raises a not-implemented
// error, which reaches the run mode as any other program error does.
#include "Saturation/ProvingHelper.hpp"

#include "Lib/Exception.hpp"

namespace Saturation {

void ProvingHelper::runTolmaraSaturation(Kernel::Problem&, const Shell::Options&)
{
  NOT_IMPLEMENTED;
}

} // namespace Saturation
