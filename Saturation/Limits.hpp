// Saturation/Limits.hpp
//
// The age and weight limits of one saturation run. A clause passes when it is
// young enough or light enough; the loop discards new clauses that fail, the
// generating rules drop conclusions that would, and the containers discard
// kept clauses when the limited-resource variant tightens the limits.
#ifndef SATURATION_LIMITS_HPP
#define SATURATION_LIMITS_HPP

#include "Lib/Event.hpp"

namespace Kernel {
class Clause;
}
namespace Shell {
class Options;
}

namespace Saturation {

/** Bits of a change of the limits: tightened (1), loosened (2), or both (3). */
enum LimitsChangeType {
  LIMITS_TIGHTENED = 1,
  LIMITS_LOOSENED = 2
};

class Limits
{
public:
  /** The value of an age or weight limit that is not in force. */
  static constexpr int NO_LIMIT = -1;

  /** No age limit and no weight limit. */
  explicit Limits(const Shell::Options& opt);
  Limits(const Limits&) = delete;
  Limits& operator=(const Limits&) = delete;

  /** Whether @b cl is at most as old as the age limit or at most as heavy as the weight limit. */
  bool fulfillsLimits(Kernel::Clause* cl);
  /** Stores new limits and fires changedEvent when either changed. */
  void setLimits(int newAgeLimit, int newWeightLimit);

  int ageLimit() const { return _ageLimit; }
  int weightLimit() const { return _weightLimit; }
  /** The weight limit divided by the non-goal weight coefficient; NO_LIMIT with the weight limit. */
  int nonGoalWeightLimit() const { return _nonGoalWeightLimit; }

  /**
   * The weight limit that a conclusion of the given age from premises of the
   * given input types must respect, NO_LIMIT for none: none without an age limit,
   * for a conclusion no older than the age limit, or without a weight limit;
   * otherwise the non-goal limit when both premises are axioms.
   */
  int conclusionWeightLimit(unsigned conclusionAge, bool bothPremisesAxioms) const;

  Lib::SingleParamEvent<LimitsChangeType> changedEvent;

private:
  /** @b weightLimit divided by the non-goal weight coefficient, within the range of an int. */
  int nonGoalLimitOf(int weightLimit) const;

  int _ageLimit;
  int _weightLimit;
  int _nonGoalWeightLimit;
  const Shell::Options& _opt;
};

} // namespace Saturation

#endif // SATURATION_LIMITS_HPP
