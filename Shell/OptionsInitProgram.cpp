// Shell/OptionsInitProgram.cpp
//
// What init attaches to the declared program-analysis and bound-propagation options. They
// belong to the modes program_analysis and bpa, so the help lists them only in
// those modes, and a bound-propagation option away from its default relies on
// mode bpa.
#include "Shell/Options.hpp"

namespace Shell {

using namespace Lib;

void Options::declareProgramAnalysisOptions()
{
  _dremsaAdditionalInvariants.supportedModes.push(Mode::PROGRAM_ANALYSIS);

  _whileNumber.supportedModes.push(Mode::BPA);

  _functionNumber.supportedModes.push(Mode::BPA);

  _bpAddCollapsingInequalities.supportedModes.push(Mode::BPA);
  _bpAddCollapsingInequalities.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpAllowedFmBalance.supportedModes.push(Mode::BPA);
  _bpAllowedFmBalance.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpAlmostHalfBoundingRemoval.supportedModes.push(Mode::BPA);
  _bpAlmostHalfBoundingRemoval.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpAssignmentSelector.supportedModes.push(Mode::BPA);
  _bpAssignmentSelector.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpBoundImprovementLimit.supportedModes.push(Mode::BPA);
  _bpBoundImprovementLimit.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpConflictSelector.supportedModes.push(Mode::BPA);
  _bpConflictSelector.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpConservativeAssignmentSelection.supportedModes.push(Mode::BPA);
  _bpConservativeAssignmentSelection.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpFmElimination.supportedModes.push(Mode::BPA);
  _bpFmElimination.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpMaxPropLength.supportedModes.push(Mode::BPA);
  _bpMaxPropLength.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpPropagateAfterConflict.supportedModes.push(Mode::BPA);
  _bpPropagateAfterConflict.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpStartWithPrecise.supportedModes.push(Mode::BPA);
  _bpStartWithPrecise.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpStartWithRational.supportedModes.push(Mode::BPA);
  _bpStartWithRational.reliesOn(_mode.is(equal(Mode::BPA)));

  _bpVariableSelector.supportedModes.push(Mode::BPA);
  _bpVariableSelector.reliesOn(_mode.is(equal(Mode::BPA)));
}

} // namespace Shell
