// Shell/OptionsInitSaturation.cpp
//
// What init attaches to the declared options that choose the proof-search loop and tune it:
// the saturation algorithm, the finite model builder, literal selection, the
// age-weight ratio and the limited-resource strategy. Instance generation takes
// no AVATAR splitting, which the hard constraint of saturation_algorithm says.
#include "Shell/Options.hpp"

#include "Shell/OptionProblemConstraints.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Lib;

void Options::declareSaturationOptions()
{
  _saturationAlgorithm.addHardConstraint(new IfThenConstraint<SaturationAlgorithm>(
      equal(SaturationAlgorithm::INST_GEN),
      new UnWrappedConstraint<SaturationAlgorithm, bool>(_splitting.is(notEqual(true)))));
  _saturationAlgorithm.setRandomChoices(isRandSat(), {"discount", "otter", "inst_gen", "fmb"});

  {
    ManyOptionProblemConstraints* ueqOrSmall = new ManyOptionProblemConstraints(false);
    ueqOrSmall->add(new CategoryCondition(Property::UEQ, true));
    ueqOrSmall->add(new AtomConstraint(4000, false));
    _saturationAlgorithm.setRandomChoices(ueqOrSmall, {"lrs", "discount", "otter", "inst_gen"});
  }

  _saturationAlgorithm.setRandomChoices({"discount", "inst_gen", "lrs", "otter"});

  _fmbStartWithConstants.setRandomChoices({"on", "off"});

  _fmbIncremental.setRandomChoices({"on", "off"});

  _fmbNongroundDefs.setRandomChoices({"on", "off"});

  _fmbSortInference.setRandomChoices({"on", "off"});

  _selection.reliesOn(instGenCondition<int>());
  _selection.setRandomChoices(And(isRandSat(), saNotInstGen()),
                              {"0", "1", "2", "3", "4", "10", "11", "-1", "-2", "-3", "-4", "-10", "-11"});
  _selection.setRandomChoices({"0", "1", "2", "3", "4", "10", "11", "1002", "1003", "1004", "1010", "1011",
                               "-1", "-2", "-3", "-4", "-10", "-11", "-1002", "-1003", "-1004", "-1010",
                               "-1011"});

  _ageWeightRatio.reliesOn(instGenCondition<int>());
  _ageWeightRatio.setRandomChoices({"8:1", "5:1", "4:1", "3:1", "2:1", "3:2", "5:4", "1", "2:3", "2", "3",
                                    "4", "5", "6", "7", "8", "10", "12", "14", "16", "20", "24", "28",
                                    "32", "40", "50", "64", "128", "1024"});

  _lrsFirstTimeCheck.addConstraint(new GreaterThan<int>(0, true));
  _lrsFirstTimeCheck.addConstraint(new LessThan<int>(100, false));
}

} // namespace Shell
