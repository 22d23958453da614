// Shell/OptionsInitProgram.cpp
//
// Declarations of the program-analysis and bound-propagation options. They
// belong to the modes program_analysis and bpa, so the help lists them only in
// those modes, and a bound-propagation option away from its default relies on
// mode bpa.
#include "Shell/Options.hpp"

namespace Shell {

using namespace Lib;

void Options::declareProgramAnalysisOptions()
{
  _dremsaAdditionalInvariants = StringOptionValue("dremsa_additional_invariants", "", "");
  _lookup.insert(&_dremsaAdditionalInvariants);
  _dremsaAdditionalInvariants.experimental = true;
  _dremsaAdditionalInvariants.supportedModes.push(Mode::PROGRAM_ANALYSIS);

  _whileNumber = IntOptionValue("while_number", "", 1);
  _lookup.insert(&_whileNumber);
  _whileNumber.supportedModes.push(Mode::BPA);

  _functionNumber = IntOptionValue("function_number", "", 1);
  _lookup.insert(&_functionNumber);
  _functionNumber.tag = OptionTag::PREPROCESSING;
  _functionNumber.supportedModes.push(Mode::BPA);

  // Replaces the placeholder declared into this member among the global options.
  _bpAddCollapsingInequalities = BoolOptionValue("bp_add_collapsing_inequalities", "", false);
  _lookup.insert(&_bpAddCollapsingInequalities);
  _bpAddCollapsingInequalities.supportedModes.push(Mode::BPA);
  _bpAddCollapsingInequalities.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpAllowedFmBalance = UnsignedOptionValue("bp_allowed_fm_balance", "", 0);
  _lookup.insert(&_bpAllowedFmBalance);
  _bpAllowedFmBalance.supportedModes.push(Mode::BPA);
  _bpAllowedFmBalance.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpAlmostHalfBoundingRemoval = ChoiceOptionValue<BPAlmostHalfBoundingRemoval>(
      "bp_almost_half_bounding_removal", "", BPAlmostHalfBoundingRemoval::ON);
  _lookup.insert(&_bpAlmostHalfBoundingRemoval);
  _bpAlmostHalfBoundingRemoval.supportedModes.push(Mode::BPA);
  _bpAlmostHalfBoundingRemoval.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpAssignmentSelector =
      ChoiceOptionValue<BPAssignmentSelector>("bp_assignment_selector", "", BPAssignmentSelector::RANDOM);
  _lookup.insert(&_bpAssignmentSelector);
  _bpAssignmentSelector.supportedModes.push(Mode::BPA);
  _bpAssignmentSelector.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpBoundImprovementLimit = UnsignedOptionValue("bp_bound_improvement_limit", "", 3);
  _lookup.insert(&_bpBoundImprovementLimit);
  _bpBoundImprovementLimit.supportedModes.push(Mode::BPA);
  _bpBoundImprovementLimit.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpConflictSelector =
      ChoiceOptionValue<BPConflictSelector>("bp_conflict_selector", "", BPConflictSelector::MOST_RECENT);
  _lookup.insert(&_bpConflictSelector);
  _bpConflictSelector.supportedModes.push(Mode::BPA);
  _bpConflictSelector.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpConservativeAssignmentSelection = BoolOptionValue("bp_conservative_assignment_selection", "", true);
  _lookup.insert(&_bpConservativeAssignmentSelection);
  _bpConservativeAssignmentSelection.supportedModes.push(Mode::BPA);
  _bpConservativeAssignmentSelection.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpFmElimination = BoolOptionValue("bp_fm_elimination", "", true);
  _lookup.insert(&_bpFmElimination);
  _bpFmElimination.supportedModes.push(Mode::BPA);
  _bpFmElimination.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpMaxPropLength = UnsignedOptionValue("bp_max_prop_length", "", 5);
  _lookup.insert(&_bpMaxPropLength);
  _bpMaxPropLength.supportedModes.push(Mode::BPA);
  _bpMaxPropLength.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpPropagateAfterConflict = BoolOptionValue("bp_propagate_after_conflict", "", true);
  _lookup.insert(&_bpPropagateAfterConflict);
  _bpPropagateAfterConflict.supportedModes.push(Mode::BPA);
  _bpPropagateAfterConflict.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpStartWithPrecise = BoolOptionValue("bp_start_with_precise", "", false);
  _lookup.insert(&_bpStartWithPrecise);
  _bpStartWithPrecise.supportedModes.push(Mode::BPA);
  _bpStartWithPrecise.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpStartWithRational = BoolOptionValue("bp_start_with_rational", "", false);
  _lookup.insert(&_bpStartWithRational);
  _bpStartWithRational.supportedModes.push(Mode::BPA);
  _bpStartWithRational.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpVariableSelector =
      ChoiceOptionValue<BPVariableSelector>("bp_variable_selector", "", BPVariableSelector::TIGHTEST_BOUND);
  _lookup.insert(&_bpVariableSelector);
  _bpVariableSelector.supportedModes.push(Mode::BPA);
  _bpVariableSelector.reliesOn(_mode.is(equal(Mode::BPA)));
}

} // namespace Shell
