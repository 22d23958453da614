// Shell/OptionsInitAvatar.cpp
//
// What init attaches to the declared AVATAR splitting options: the master switch and the
// options that tune when clauses are split, how the SAT model is minimised and
// kept consistent, and what happens to deactivated and non-splittable
// components. The tuning options rely on splitting being on.
#include "Shell/Options.hpp"

#include "Shell/OptionProblemConstraints.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Lib;

// Each reliesOn call adds a soft constraint on a value away from the default. The conditions refer
// to the members of other options, not to their values at this point, so options may be named here
// before their own lines are reached.
void Options::declareAvatarOptions()
{
  _splitting.setRandomChoices({"on", "off"});

  _splitAtActivation.reliesOn(_splitting.is(equal(true)));
  _splitAtActivation.setRandomChoices({"on", "off"});

  _splittingAddComplementary.reliesOn(_splitting.is(equal(true)));
  _splittingAddComplementary.setRandomChoices({"ground", "none"});

  _splittingCongruenceClosure.reliesOn(_splitting.is(equal(true)));
  // This one is hard, so it cannot come from reliesOn. It binds the value model only: model
  // together with sco is rejected, while on together with sco passes. The unwrapping lets a
  // condition on another option's type stand as a constraint of this option.
  _splittingCongruenceClosure.addHardConstraint(new IfThenConstraint<SplittingCongruenceClosure>(
      equal(SplittingCongruenceClosure::MODEL),
      new UnWrappedConstraint<SplittingCongruenceClosure, SplittingMinimizeModel>(
          _splittingMinimizeModel.is(notEqual(SplittingMinimizeModel::SCO)))));
  _splittingCongruenceClosure.addProblemConstraint(new UsesEquality());
  _splittingCongruenceClosure.setRandomChoices({"model", "off", "on"});

  // Splitting is needed only indirectly here, through the congruence closure option, which relies
  // on it itself.
  _ccUnsatCores.reliesOn(_splittingCongruenceClosure.is(notEqual(SplittingCongruenceClosure::OFF)));
  _ccUnsatCores.setRandomChoices({"first", "small_ones", "all"});

  _splittingLiteralPolarityAdvice.reliesOn(_splitting.is(equal(true)));

  _splittingMinimizeModel.reliesOn(_splitting.is(equal(true)));
  _splittingMinimizeModel.setRandomChoices({"off", "sco", "all"});

  _splittingEagerRemoval.reliesOn(_splitting.is(equal(true)));
  // Both conditions must hold: splitting has to be on and the minimisation has to be exactly all,
  // so sco is not enough.
  _splittingEagerRemoval.reliesOn(_splittingMinimizeModel.is(equal(SplittingMinimizeModel::ALL)));
  _splittingEagerRemoval.setRandomChoices({"on", "off"});

  _splittingFastRestart.reliesOn(_splitting.is(equal(true)));
  _splittingFastRestart.setRandomChoices({"on", "off"});

  _splittingBufferedSolver.reliesOn(_splitting.is(equal(true)));
  _splittingBufferedSolver.setRandomChoices({"on", "off"});

  _splittingDeleteDeactivated.reliesOn(_splitting.is(equal(true)));
  _splittingDeleteDeactivated.setRandomChoices({"on", "large", "off"});

  _splittingFlushPeriod.reliesOn(_splitting.is(equal(true)));
  _splittingFlushPeriod.setRandomChoices({"0", "1000", "4000", "10000", "40000", "100000"});

  // The flag true includes the bound: 1.0 is accepted, as the random choices need, and 0.9 is not.
  // This limit applies whether or not splitting is on.
  _splittingFlushQuotient.addConstraint(new GreaterThan<float>(1.0f, true));
  _splittingFlushQuotient.reliesOn(_splitting.is(equal(true)));
  _splittingFlushQuotient.setRandomChoices({"1.0", "1.1", "1.2", "1.4", "2.0"});

  _splittingNonsplittableComponents.reliesOn(_splitting.is(equal(true)));
  _splittingNonsplittableComponents.setRandomChoices({"all", "all_dependent", "known", "none"});

  _nonliteralsInClauseWeight.reliesOn(_saturationAlgorithm.is(notEqual(SaturationAlgorithm::INST_GEN)));
  // For a boolean, not equal to false is the same demand as equal to true in the options above.
  _nonliteralsInClauseWeight.reliesOn(_splitting.is(notEqual(false)));
  _nonliteralsInClauseWeight.addProblemConstraint(new HasNonUnits());
  _nonliteralsInClauseWeight.setRandomChoices({"on", "off"});
}

} // namespace Shell
