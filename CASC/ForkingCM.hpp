// CASC/ForkingCM.hpp
//
// The portfolio runner that forks: the problem is read and prepared once in the
// parent (FOOL elimination, normalisation, property, theory recognition), and
// every slice proves it in a forked child under the slice's options. The child
// prints its own result and proof and tells the parent the outcome only by its
// exit value: 0 proved or satisfiable, 3 interrupted, anything else failed.
#ifndef CASC_FORKINGCM_HPP
#define CASC_FORKINGCM_HPP

#include "CASC/CASCMode.hpp"

namespace Kernel {
class Problem;
}

namespace CASC {

class ForkingCM : public CASCMode {
public:
  /** Reads the input problem of the global options and prepares it; throws what reading throws. */
  ForkingCM();
  ~ForkingCM() override;

protected:
  bool runSlice(Shell::Options& opt) override;

private:
  /** The child's side of runSlice: proves the prepared problem with @b strategyOpt and exits. */
  [[noreturn]] void childRun(Shell::Options& strategyOpt);

  /** The prepared problem every child proves; owned. */
  Kernel::Problem* _problem;
};

} // namespace CASC

#endif // CASC_FORKINGCM_HPP
