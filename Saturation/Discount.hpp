// Saturation/Discount.hpp
//
// The Discount variant of the given-clause loop: only active clauses simplify.
// A passive clause is simplified again, forward and then backward, only when
// it is selected as the given clause, so the passive set stays out of the
// simplifying indexes.
#ifndef SATURATION_DISCOUNT_HPP
#define SATURATION_DISCOUNT_HPP

#include "Saturation/SaturationAlgorithm.hpp"

namespace Saturation {

class Discount : public SaturationAlgorithm
{
public:
  USE_ALLOCATOR(Discount);

  Discount(Kernel::Problem& prb, const Shell::Options& opt) : SaturationAlgorithm(prb, opt) {}
  ~Discount() override {}

  /** The active container. */
  ClauseContainer* getSimplifyingClauseContainer() override;

protected:
  /** Forward, then backward simplification of the given clause; false when it was simplified away. */
  bool handleClauseBeforeActivation(Kernel::Clause* cl) override;
};

} // namespace Saturation

#endif // SATURATION_DISCOUNT_HPP
