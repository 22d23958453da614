// Saturation/LRS.hpp
//
// The limited-resource variant: an Otter loop that, from time to time while it
// takes unprocessed clauses, estimates how many more clauses it can still
// select before the time limit and tightens the age and weight limits so that
// it keeps only clauses it can still reach. Once limits have been in force the
// loop is no longer complete: an exhausted passive set proves nothing.
#ifndef SATURATION_LRS_HPP
#define SATURATION_LRS_HPP

#include "Saturation/Otter.hpp"

namespace Saturation {

class LRS : public Otter
{
public:
  USE_ALLOCATOR(LRS);

  LRS(Kernel::Problem& prb, const Shell::Options& opt) : Otter(prb, opt), _limitsEverActive(false) {}
  ~LRS() override {}

  /**
   * The further selections possible before the (simulated) time limit, from
   * the rate of activations so far; -1 before lrs_first_time_check percent of
   * the time limit has passed, with 10 or fewer activations, or without time left.
   */
  long long estimatedReachableCount();

protected:
  /** Every 500th clause, or every 51st while a limit is in force, recomputes the limits. */
  void onUnprocessedSelected(Kernel::Clause* cl) override;
  bool isComplete() override;

  /** Counts the selection; true (and the count restarts) when an update is due. */
  bool shouldUpdateLimits();

private:
  bool _limitsEverActive;
};

} // namespace Saturation

#endif // SATURATION_LRS_HPP
