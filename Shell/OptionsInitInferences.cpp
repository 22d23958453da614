// Shell/OptionsInitInferences.cpp
//
// What init attaches to the declared inference options: the generating and simplifying rules of
// the saturation loop and global subsumption. Most of them do nothing under
// instance generation unless it runs with resolution, so a value away from the
// default carries the instance-generation condition.
#include "Shell/Options.hpp"

#include "Shell/OptionProblemConstraints.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Lib;

void Options::declareInferenceOptions()
{
  _instantiation.setRandomChoices({"off", "on"});

  // The condition holds if the saturation algorithm is not inst_gen or if inst_gen runs with
  // resolution. Its template argument must be the value type of the option. The template is
  // defined in Shell/OptionsInit.cpp and instantiated there by hand, so an option of another type
  // needs a further instantiation in that file.
  _backwardDemodulation.reliesOn(instGenCondition<Demodulation>());
  _backwardDemodulation.addProblemConstraint(new UsesEquality());
  _backwardDemodulation.setRandomChoices({"all", "off"});

  _backwardSubsumption.reliesOn(instGenCondition<Subsumption>());
  _backwardSubsumption.setRandomChoices({"on", "off"});

  _backwardSubsumptionResolution.reliesOn(instGenCondition<Subsumption>());
  _backwardSubsumptionResolution.setRandomChoices({"on", "off"});

  // Turning binary resolution off requires that unit resulting resolution is not off as well; the
  // value on passes with any setting of the other option.
  _binaryResolution.addConstraint(new IfThenConstraint<bool>(
      equal(false), new UnWrappedConstraint<bool, URResolution>(
                        _unitResultingResolution.is(notEqual(URResolution::OFF)))));
  // The guarded list has to stand before the open one, which would otherwise apply to every
  // problem. Under the guard only on can be drawn.
  _binaryResolution.setRandomChoices(satAndInstGenGuard(), {"on"});
  _binaryResolution.setRandomChoices({"on", "off"});

  _condensation.reliesOn(instGenCondition<Condensation>());
  _condensation.setRandomChoices({"on", "off", "fast"});

  _demodulationRedundancyCheck.reliesOn(instGenCondition<bool>());
  _demodulationRedundancyCheck.addProblemConstraint(new UsesEquality());
  _demodulationRedundancyCheck.setRandomChoices({"on", "off"});

  // Only filter will do here, whereas the maximum length below also goes with known.
  _extensionalityAllowPosEq.reliesOn(_extensionalityResolution.is(equal(ExtensionalityResolution::FILTER)));
  _extensionalityAllowPosEq.setRandomChoices({"on", "off", "off"});

  // The length 1 is excluded, and the random choices accordingly jump from 0 to 2. 0 fills three
  // of the five places.
  _extensionalityMaxLength.addConstraint(notEqual(1u));
  _extensionalityMaxLength.reliesOn(_extensionalityResolution.is(notEqual(ExtensionalityResolution::OFF)));
  _extensionalityMaxLength.setRandomChoices({"0", "0", "0", "2", "3"});

  // A changed value here asks for inequality splitting to be 0, so the two techniques are not
  // meant to be combined.
  _extensionalityResolution.reliesOn(_inequalitySplitting.is(equal(0)));
  _extensionalityResolution.setRandomChoices({"filter", "known", "off", "off"});

  _forwardDemodulation.setRandomChoices({"all", "all", "all", "off", "preordered"});

  _forwardLiteralRewriting.reliesOn(instGenCondition<bool>());
  _forwardLiteralRewriting.addProblemConstraint(new HasNonUnits());
  _forwardLiteralRewriting.setRandomChoices({"on", "off"});

  // Repeated entries weight the list: on takes nine of the ten places.
  _forwardSubsumption.setRandomChoices({"on", "on", "on", "on", "on", "on", "on", "on", "on", "off"});

  _forwardSubsumptionResolution.reliesOn(instGenCondition<bool>());
  _forwardSubsumptionResolution.setRandomChoices({"on", "off"});

  _unitResultingResolution.addProblemConstraint(new HasPredicates());
  // The order of these three lists matters. The first guard contains isRandSat() itself, so it
  // must come before the plain isRandSat() guard. The empty list then catches the remaining
  // isRandSat() cases before they reach the open list, where on has two of three places.
  _unitResultingResolution.setRandomChoices(satAndInstGenGuard(), {"on", "off"});
  _unitResultingResolution.setRandomChoices(isRandSat(), {});
  _unitResultingResolution.setRandomChoices({"on", "on", "off"});

  _superpositionFromVariables.reliesOn(instGenCondition<bool>());
  _superpositionFromVariables.addProblemConstraint(new UsesEquality());
  _superpositionFromVariables.setRandomChoices({"on", "off"});

  _globalSubsumption.addProblemConstraint(new HasNonUnits());
  _globalSubsumption.setRandomChoices({"off", "on"});

  _globalSubsumptionSatSolverPower.reliesOn(_globalSubsumption.is(equal(true)));
  _globalSubsumptionSatSolverPower.setRandomChoices({"propagation_only", "full"});

  _globalSubsumptionExplicitMinim.reliesOn(_globalSubsumption.is(equal(true)));
  _globalSubsumptionExplicitMinim.setRandomChoices({"off", "on", "randomized"});

  // This option connects two features, so it needs global subsumption and splitting to be on at
  // the same time.
  _globalSubsumptionAvatarAssumptions.reliesOn(_globalSubsumption.is(equal(true)));
  _globalSubsumptionAvatarAssumptions.reliesOn(_splitting.is(equal(true)));
  _globalSubsumptionAvatarAssumptions.setRandomChoices({"off", "from_current", "full_model"});
}

} // namespace Shell
