// Saturation/ProvingHelper.hpp
//
// One proof attempt on a problem: choose the proof-search loop the options ask
// for, run it, and leave the outcome (termination reason, refutation,
// saturated set) in the global statistics, from which the run modes print the
// result. The loops themselves are not in this build yet, so the attempt ends
// in a not-implemented error after everything before it has run.
#ifndef SATURATION_PROVINGHELPER_HPP
#define SATURATION_PROVINGHELPER_HPP

namespace Kernel {
class Problem;
}
namespace Shell {
class Options;
}

namespace Saturation {

class ProvingHelper
{
public:
  /** Runs the proof attempt on the already preprocessed @b prb. */
  static void runTolmaraSaturation(Kernel::Problem& prb, const Shell::Options& opt);
};

} // namespace Saturation

#endif // SATURATION_PROVINGHELPER_HPP
