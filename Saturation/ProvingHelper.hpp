// Saturation/ProvingHelper.hpp
//
// One proof attempt on a problem: choose the proof-search loop the options ask
// for, run it, and leave the outcome (termination reason, refutation,
// saturated set) in the global statistics, from which the run modes print the
// result. A time limit that escapes the loop (for instance from preprocessing)
// is recorded as such; user errors and program errors reach the caller.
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
  /** Preprocesses @b prb in place into clauses, then runs the proof attempt on it. */
  static void runTolmara(Kernel::Problem& prb, const Shell::Options& opt);
  /** Runs the proof attempt on the already preprocessed @b prb. */
  static void runTolmaraSaturation(Kernel::Problem& prb, const Shell::Options& opt);

private:
  static void runTolmaraSaturationImpl(Kernel::Problem& prb, const Shell::Options& opt);
};

} // namespace Saturation

#endif // SATURATION_PROVINGHELPER_HPP
