// Shell/OptionsInitInstGen.cpp
//
// What init attaches to the declared instance-generation options: restarts, passive
// reactivation, the interleaving with resolution, the literal selection after
// model-based selection, dismatching, and the niceness measure of the own SAT
// solver. Each is tied to saturation_algorithm inst_gen by a soft constraint.
#include "Shell/Options.hpp"

namespace Shell {

using namespace Lib;

void Options::declareInstGenOptions()
{
  // Both bounds are included, so the range is 0 to 1 with its ends, and the random choices use
  // both 0.0 and 1.0.
  _instGenBigRestartRatio.addConstraint(
      new AndWrapper<float>(new GreaterThan<float>(0.0f, true), new LessThan<float>(1.0f, true)));
  _instGenBigRestartRatio.reliesOn(_saturationAlgorithm.is(equal(SaturationAlgorithm::INST_GEN)));
  _instGenBigRestartRatio.setRandomChoices(
      {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"});

  _instGenPassiveReactivation.reliesOn(_saturationAlgorithm.is(equal(SaturationAlgorithm::INST_GEN)));

  _instGenResolutionRatio.reliesOn(_saturationAlgorithm.is(equal(SaturationAlgorithm::INST_GEN)));
  // The ratio has a meaning only when there is resolution to interleave with, so inst_gen alone is
  // not enough. The choices are symmetric: seven ratios on either side of 1/1.
  _instGenResolutionRatio.reliesOn(_instGenWithResolution.is(equal(true)));
  _instGenResolutionRatio.setRandomChoices({"128/1", "64/1", "32/1", "16/1", "8/1", "4/1", "2/1", "1/1", "1/2",
                                            "1/4", "1/8", "1/16", "1/32", "1/64", "1/128"});

  _instGenRestartPeriod.reliesOn(_saturationAlgorithm.is(equal(SaturationAlgorithm::INST_GEN)));
  _instGenRestartPeriod.setRandomChoices({"100", "200", "400", "700", "1000", "1400", "2000", "4000"});

  // A quotient below 1, such as 0.95, is not accepted, but 1.0 itself is.
  _instGenRestartPeriodQuotient.addConstraint(new GreaterThan<float>(1.0f, true));
  _instGenRestartPeriodQuotient.reliesOn(_saturationAlgorithm.is(equal(SaturationAlgorithm::INST_GEN)));
  _instGenRestartPeriodQuotient.setRandomChoices({"1.0", "1.05", "1.1", "1.2", "1.3", "1.5", "2.0"});

  _instGenSelection.reliesOn(_saturationAlgorithm.is(equal(SaturationAlgorithm::INST_GEN)));

  // The shared instance-generation condition reads this option too: switching it on under inst_gen
  // lets the inference options that carry the condition leave their defaults.
  _instGenWithResolution.reliesOn(_saturationAlgorithm.is(equal(SaturationAlgorithm::INST_GEN)));
  _instGenWithResolution.setRandomChoices({"on", "off"});

  // No constraint is attached here, so this option may be changed under any saturation algorithm.
  _useHashingClauseVariantIndex.setRandomChoices({"on", "off"});

  _useDismatching.reliesOn(_saturationAlgorithm.is(equal(SaturationAlgorithm::INST_GEN)));
  _useDismatching.setRandomChoices({"on", "off"});

  _nicenessOption.reliesOn(_saturationAlgorithm.is(equal(SaturationAlgorithm::INST_GEN)));
  // The second condition is needed because the measure belongs to one SAT solver; with another one
  // a changed value breaks the constraint even under inst_gen. In the random choices none takes
  // five of the eight places.
  _nicenessOption.reliesOn(_satSolver.is(equal(SatSolver::TOLMARA)));
  _nicenessOption.setRandomChoices({"none", "none", "none", "none", "none", "average", "sum", "top"});
}

} // namespace Shell
