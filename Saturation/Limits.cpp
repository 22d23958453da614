// Saturation/Limits.cpp
//
// The age and weight limits: the test a new clause must pass, the bound a
// generated conclusion must respect, and the change of the limits with the
// announcement the containers follow.
#include "Saturation/Limits.hpp"

#include "Lib/Int.hpp"

#include "Kernel/Clause.hpp"
#include "Shell/Options.hpp"

namespace Saturation {

Limits::Limits(const Shell::Options& opt) : _ageLimit(NO_LIMIT), _weightLimit(NO_LIMIT), _nonGoalWeightLimit(NO_LIMIT), _opt(opt) {}

bool Limits::fulfillsLimits(Kernel::Clause* cl)
{
  if (_ageLimit == NO_LIMIT || _weightLimit == NO_LIMIT) {
    return true;
  }
  if (cl->age() <= static_cast<unsigned>(_ageLimit)) {
    return true;
  }
  return cl->getEffectiveWeight(_opt) <= static_cast<float>(_weightLimit);
}

int Limits::conclusionWeightLimit(unsigned conclusionAge, bool bothPremisesAxioms) const
{
  if (_ageLimit == NO_LIMIT || conclusionAge <= static_cast<unsigned>(_ageLimit) || _weightLimit == NO_LIMIT) {
    return NO_LIMIT;
  }
  return bothPremisesAxioms ? _nonGoalWeightLimit : _weightLimit;
}

int Limits::nonGoalLimitOf(int weightLimit) const
{
  // A large limit or a small coefficient gives a quotient no int holds.
  return Lib::Int::truncatedWithin<int>(Lib::Int::divided(weightLimit, _opt.nongoalWeightCoefficient()));
}

void Limits::setLimits(int newAgeLimit, int newWeightLimit)
{
  if (newAgeLimit == _ageLimit && newWeightLimit == _weightLimit) {
    return;
  }
  int change = 0;
  if (newAgeLimit != _ageLimit) {
    change = (_ageLimit > newAgeLimit || _ageLimit == NO_LIMIT) ? LIMITS_TIGHTENED : LIMITS_LOOSENED;
    _ageLimit = newAgeLimit;
  }
  if (newWeightLimit != _weightLimit) {
    change |= (_weightLimit == NO_LIMIT || newWeightLimit < _weightLimit) ? LIMITS_TIGHTENED : LIMITS_LOOSENED;
    _weightLimit = newWeightLimit;
    _nonGoalWeightLimit = _weightLimit == NO_LIMIT ? NO_LIMIT : nonGoalLimitOf(_weightLimit);
  }
  changedEvent.fire(static_cast<LimitsChangeType>(change));
}

} // namespace Saturation
