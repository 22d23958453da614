// Shell/OptionsInitSaturation.cpp
//
// Declarations of the options that choose the proof-search loop and tune it:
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
  _saturationAlgorithm =
      ChoiceOptionValue<SaturationAlgorithm>("saturation_algorithm", "sa", SaturationAlgorithm::LRS);
  _saturationAlgorithm.description = "Select the saturation algorithm:\n"
      " - discount:\n"
      " - otter:\n"
      " - limited resource:\n"
      " - instance generation: a simple implementation of instantiation calculus\n"
      "    (global_subsumption, unit_resulting_resolution and age_weight_ratio)\n"
      " - tabulation: a special goal-oriented mode for large theories.\n"
      " - fmb : finite model building for satisfiable problems.\n"
      "inst_gen, tabulation and fmb aren't influenced by options for the saturation algorithm, "
      "apart from those under the relevant heading";
  _lookup.insert(&_saturationAlgorithm);
  _saturationAlgorithm.tag = OptionTag::SATURATION;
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

  // The finite model builder's options stay in the group Global.
  _fmbStartWithConstants = BoolOptionValue("fmb_start_with_constants", "fmbswc", false);
  _fmbStartWithConstants.description = "Start fmb with model size equal to the number of constants in the problem";
  _lookup.insert(&_fmbStartWithConstants);
  _fmbStartWithConstants.experimental = true;
  _fmbStartWithConstants.setRandomChoices({"on", "off"});

  // Not registered: incremental fmb is refused, the other two are read nowhere.
  _fmbIncremental = BoolOptionValue("fmb_incremental", "fmbi", false);
  _fmbIncremental.description = "Use incremental SAT in fmb";
  _fmbIncremental.experimental = true;
  _fmbIncremental.setRandomChoices({"on", "off"});

  _fmbNongroundDefs = BoolOptionValue("fmb_nonground_defs", "fmbngd", false);
  _fmbNongroundDefs.description = "Introduce definitions for non ground terms in preprocessing for fmb";
  _fmbNongroundDefs.experimental = true;
  _fmbNongroundDefs.setRandomChoices({"on", "off"});

  _fmbSortInference = BoolOptionValue("fmb_sort_inference", "fmbsi", false);
  _fmbSortInference.description = "Perform sort inference for fmb";
  _fmbSortInference.experimental = true;
  _fmbSortInference.setRandomChoices({"on", "off"});

  _fmbStartSize = UnsignedOptionValue("fmb_start_size", "fmbss", 1);
  _fmbStartSize.description = "Set the initial model size for finite model building";
  _lookup.insert(&_fmbStartSize);
  _fmbStartSize.experimental = true;

  _fmbSymmetryRatio = FloatOptionValue("fmb_symmetry_ratio", "fmbsr", 1.0f);
  _lookup.insert(&_fmbSymmetryRatio);
  _fmbSymmetryRatio.experimental = true;

  _fmbSymmetrySymbolOrder =
      ChoiceOptionValue<FMBSymbolOrders>("fmb_symmetry_symbol_order", "fmbsso", FMBSymbolOrders::OCCURENCE);
  _lookup.insert(&_fmbSymmetrySymbolOrder);
  _fmbSymmetrySymbolOrder.experimental = true;

  _fmbSymmetryWidgetOrder =
      ChoiceOptionValue<FMBWidgetOrders>("fmb_symmetry_widget_order", "fmbswo", FMBWidgetOrders::DIAGONAL);
  _lookup.insert(&_fmbSymmetryWidgetOrder);
  _fmbSymmetryWidgetOrder.experimental = true;

  _selection = SelectionOptionValue("selection", "s", 10);
  _selection.description = "Selection methods 2,3,4,10,11 are complete by virtue of extending Maximal i.e. they "
      "select the best among maximal. Methods 1002,1003,1004,1010,1011 relax this restriction "
      "and are therefore not complete.\n"
      " 0     - Total (select everything)\n"
      " 1     - Maximal\n"
      " 2     - ColoredFirst, MaximalSize then Lexigraphical\n"
      " 3     - ColoredFirst, NoPositiveEquality, LeastTopLevelVariables,\n"
      "          LeastDistinctVariables then Lexigraphical\n"
      " 4     - ColoredFirst, NoPositiveEquality, LeastTopLevelVariables,\n"
      "          LeastVariables, MaximalSize then Lexigraphical\n"
      " 10    - ColoredFirst, NegativeEquality, MaximalSize, Negative then Lexigraphical\n"
      " 11    - Lookahead\n"
      " 1002  - Incomplete version of 2\n"
      " 1003  - Incomplete version of 3\n"
      " 1004  - Incomplete version of 4\n"
      " 1010  - Incomplete version of 10\n"
      " 1011  - Incomplete version of 11\n"
      "Or negated, which means that reversePolarity is true (?)\n";
  _lookup.insert(&_selection);
  _selection.tag = OptionTag::SATURATION;
  _selection.reliesOn(instGenCondition<int>());
  _selection.setRandomChoices(And(isRandSat(), saNotInstGen()),
                              {"0", "1", "2", "3", "4", "10", "11", "-1", "-2", "-3", "-4", "-10", "-11"});
  _selection.setRandomChoices({"0", "1", "2", "3", "4", "10", "11", "1002", "1003", "1004", "1010", "1011",
                               "-1", "-2", "-3", "-4", "-10", "-11", "-1002", "-1003", "-1004", "-1010",
                               "-1011"});

  _ageWeightRatio = RatioOptionValue("age_weight_ratio", "awr", 1, 1, ':');
  _ageWeightRatio.description = "Ratio in which clauses are being selected for activation i.e. a:w means that for every "
      "a clauses selected based on age there will be w selected based on weight.";
  _lookup.insert(&_ageWeightRatio);
  _ageWeightRatio.tag = OptionTag::SATURATION;
  _ageWeightRatio.reliesOn(instGenCondition<int>());
  _ageWeightRatio.setRandomChoices({"8:1", "5:1", "4:1", "3:1", "2:1", "3:2", "5:4", "1", "2:3", "2", "3",
                                    "4", "5", "6", "7", "8", "10", "12", "14", "16", "20", "24", "28",
                                    "32", "40", "50", "64", "128", "1024"});

  _lrsFirstTimeCheck = IntOptionValue("lrs_first_time_check", "", 5);
  _lrsFirstTimeCheck.description = "Percentage of time limit at which the LRS algorithm will for the first time estimate "
      "the number of reachable clauses.";
  _lookup.insert(&_lrsFirstTimeCheck);
  _lrsFirstTimeCheck.tag = OptionTag::LRS;
  _lrsFirstTimeCheck.addConstraint(new GreaterThan<int>(0, true));
  _lrsFirstTimeCheck.addConstraint(new LessThan<int>(100, false));

  _lrsWeightLimitOnly = BoolOptionValue("lrs_weight_limit_only", "lwlo", false);
  _lrsWeightLimitOnly.description = "If off, the lrs sets both age and weight limit according to clause reachability, "
      "otherwise it sets the age limit to 0 and only the weight limit reflects reachable "
      "clauses";
  _lookup.insert(&_lrsWeightLimitOnly);
  _lrsWeightLimitOnly.tag = OptionTag::LRS;

  _simulatedTimeLimit = TimeLimitOptionValue("simulated_time_limit", "stl", 0);
  _simulatedTimeLimit.description = "Time limit in seconds for the purpose of reachability estimations of the LRS saturation "
      "algorithm (if 0, the actual time limit is used)";
  _lookup.insert(&_simulatedTimeLimit);
  _simulatedTimeLimit.tag = OptionTag::LRS;
}

} // namespace Shell
