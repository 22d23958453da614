// Shell/OptionsInitInferences.cpp
//
// Declarations of the inference options: the generating and simplifying rules of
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
  _instantiation = ChoiceOptionValue<Instantiation>("instantiation", "inst", Instantiation::OFF);
  _instantiation.description = "Heuristically instantiate variables";
  _lookup.insert(&_instantiation);
  _instantiation.tag = OptionTag::INFERENCES;
  _instantiation.experimental = true;
  _instantiation.setRandomChoices({"off", "on"});

  _backwardDemodulation = ChoiceOptionValue<Demodulation>("backward_demodulation", "bd", Demodulation::ALL);
  _backwardDemodulation.description = "Oriented rewriting of kept clauses by newly derived unit equalities\n"
      "s = t \u00a0 \u00a0\u00a0L[sθ] \\/ C\n"
      "---------------------   where sθ > tθ (replaces RHS)\n"
      "\u00a0L[tθ] \\/ C\n";
  _lookup.insert(&_backwardDemodulation);
  _backwardDemodulation.tag = OptionTag::INFERENCES;
  _backwardDemodulation.reliesOn(instGenCondition<Demodulation>());
  _backwardDemodulation.addProblemConstraint(new UsesEquality());
  _backwardDemodulation.setRandomChoices({"all", "off"});

  _backwardSubsumption = ChoiceOptionValue<Subsumption>("backward_subsumption", "bs", Subsumption::OFF);
  _backwardSubsumption.description = "Perform subsumption deletion of kept clauses by newly derived clauses. Unit_only means "
      "that the subsumption will be performed only by unit clauses";
  _lookup.insert(&_backwardSubsumption);
  _backwardSubsumption.tag = OptionTag::INFERENCES;
  _backwardSubsumption.reliesOn(instGenCondition<Subsumption>());
  _backwardSubsumption.setRandomChoices({"on", "off"});

  _backwardSubsumptionResolution =
      ChoiceOptionValue<Subsumption>("backward_subsumption_resolution", "bsr", Subsumption::OFF);
  _backwardSubsumptionResolution.description = "Perform subsumption resolution on kept clauses using newly derived clauses. Unit_only "
      "means that the subsumption resolution will be performed only by unit clauses";
  _lookup.insert(&_backwardSubsumptionResolution);
  _backwardSubsumptionResolution.tag = OptionTag::INFERENCES;
  _backwardSubsumptionResolution.reliesOn(instGenCondition<Subsumption>());
  _backwardSubsumptionResolution.setRandomChoices({"on", "off"});

  _binaryResolution = BoolOptionValue("binary_resolution", "br", true);
  _binaryResolution.description = "Standard binary resolution i.e.\n"
      "C \\/ t     D \\/ s\n"
      "---------------------\n"
      "(C \\/ D)θ\n"
      "where θ = mgu(t,-s) and t selected";
  _lookup.insert(&_binaryResolution);
  _binaryResolution.tag = OptionTag::INFERENCES;
  _binaryResolution.addConstraint(new IfThenConstraint<bool>(
      equal(false), new UnWrappedConstraint<bool, URResolution>(
                        _unitResultingResolution.is(notEqual(URResolution::OFF)))));
  _binaryResolution.setRandomChoices(satAndInstGenGuard(), {"on"});
  _binaryResolution.setRandomChoices({"on", "off"});

  _condensation = ChoiceOptionValue<Condensation>("condensation", "cond", Condensation::OFF);
  _condensation.description = "Perform condensation. If 'fast' is specified, we only perform condensations that are "
      "easy to check for.";
  _lookup.insert(&_condensation);
  _condensation.tag = OptionTag::INFERENCES;
  _condensation.reliesOn(instGenCondition<Condensation>());
  _condensation.setRandomChoices({"on", "off", "fast"});

  _demodulationRedundancyCheck = BoolOptionValue("demodulation_redundancy_check", "drc", true);
  _demodulationRedundancyCheck.description = "Avoids the following cases of backward and forward demodulation, as they do not "
      "preserve completeness:\n"
      "s = t \u00a0 \u00a0\u00a0s = t1 \\/ C \t s = t \u00a0 \u00a0\u00a0s != t1 \\/ C\n"
      "--------------------- \t ---------------------\n"
      "t = t1 \\/ C \t\t t != t1 \\/ C\n"
      "where t > t1 and s = t > C (RHS replaced)";
  _lookup.insert(&_demodulationRedundancyCheck);
  _demodulationRedundancyCheck.tag = OptionTag::INFERENCES;
  _demodulationRedundancyCheck.reliesOn(instGenCondition<bool>());
  _demodulationRedundancyCheck.addProblemConstraint(new UsesEquality());
  _demodulationRedundancyCheck.setRandomChoices({"on", "off"});

  _extensionalityAllowPosEq = BoolOptionValue("extensionality_allow_pos_eq", "", false);
  _extensionalityAllowPosEq.description = "If extensionality resolution equals filter, this dictates whether we allow other "
      "positive equalities when recognising extensionality clauses";
  _lookup.insert(&_extensionalityAllowPosEq);
  _extensionalityAllowPosEq.tag = OptionTag::INFERENCES;
  _extensionalityAllowPosEq.reliesOn(_extensionalityResolution.is(equal(ExtensionalityResolution::FILTER)));
  _extensionalityAllowPosEq.setRandomChoices({"on", "off", "off"});

  _extensionalityMaxLength = UnsignedOptionValue("extensionality_max_length", "", 0);
  _extensionalityMaxLength.description = "Sets the maximum length (number of literals) an extensionality clause can have when "
      "doing recognition for extensionality resolution. If zero there is no maximum.";
  _lookup.insert(&_extensionalityMaxLength);
  _extensionalityMaxLength.tag = OptionTag::INFERENCES;
  _extensionalityMaxLength.addConstraint(notEqual(1u));
  _extensionalityMaxLength.reliesOn(_extensionalityResolution.is(notEqual(ExtensionalityResolution::OFF)));
  _extensionalityMaxLength.setRandomChoices({"0", "0", "0", "2", "3"});

  _extensionalityResolution =
      ChoiceOptionValue<ExtensionalityResolution>("extensionality_resolution", "er", ExtensionalityResolution::OFF);
  _extensionalityResolution.description = "Turns on the following inference rule:\n"
      "  x=y \\/ C    s != t \\/ D\n"
      "  -----------------------\n"
      "  C{x → s, y → t} \\/ D\n"
      "Where s!=t is selected in s!=t \\/D and x=y \\/ C is a recognised as an extensionality "
      "clause - how clauses are recognised depends on the value of this option.\n"
      "If filter we attempt to recognise all extensionality clauses i.e. those that have "
      "exactly one X=Y, no inequality of the same sort as X-Y (and optionally no equality "
      "except X=Y, see extensionality_allow_pos_eq).\n"
      "If known we only recognise a known set of extensionality clauses. At the moment this "
      "includes the standard and subset-based formulations of the set extensionality axiom, as "
      "well as the array extensionality axiom.\n"
      "If tagged we only use formulas tagged as extensionality clauses.";
  _lookup.insert(&_extensionalityResolution);
  _extensionalityResolution.tag = OptionTag::INFERENCES;
  _extensionalityResolution.reliesOn(_inequalitySplitting.is(equal(0)));
  _extensionalityResolution.setRandomChoices({"filter", "known", "off", "off"});

  _foolOrdering = BoolOptionValue("fool_ordering", "", false);
  _foolOrdering.description = "Sets term ordering to be $$false < $$true < everything else";
  _lookup.insert(&_foolOrdering);
  _foolOrdering.tag = OptionTag::SATURATION;

  _foolParamodulation = BoolOptionValue("fool_paramodulation", "", false);
  _foolParamodulation.description = "Turns on the following inference rule:\n"
      "        C[s]\n"
      "--------------------,\n"
      "C[true] \\/ s = false\n"
      "where s is a boolean term that is not a variable, true or false, C[true] is the C "
      "clause with s substituted by true. This rule is needed for effecient treatment of "
      "boolean terms.";
  _lookup.insert(&_foolParamodulation);
  _foolParamodulation.tag = OptionTag::INFERENCES;

  _forwardDemodulation = ChoiceOptionValue<Demodulation>("forward_demodulation", "fd", Demodulation::ALL);
  _forwardDemodulation.description = "Oriented rewriting of newly derived clauses by kept unit equalities\n"
      "s = t \u00a0 \u00a0\u00a0L[sθ] \\/ C\n"
      "---------------------  where sθ > tθ\n"
      "\u00a0L[tθ] \\/ C\n"
      "If 'preordered' is set, only equalities s = t where s > t are used for rewriting.";
  _lookup.insert(&_forwardDemodulation);
  _forwardDemodulation.tag = OptionTag::INFERENCES;
  _forwardDemodulation.setRandomChoices({"all", "all", "all", "off", "preordered"});

  _forwardLiteralRewriting = BoolOptionValue("forward_literal_rewriting", "flr", false);
  _forwardLiteralRewriting.description = "Perform forward literal rewriting.";
  _lookup.insert(&_forwardLiteralRewriting);
  _forwardLiteralRewriting.tag = OptionTag::INFERENCES;
  _forwardLiteralRewriting.reliesOn(instGenCondition<bool>());
  _forwardLiteralRewriting.addProblemConstraint(new HasNonUnits());
  _forwardLiteralRewriting.setRandomChoices({"on", "off"});

  _forwardSubsumption = BoolOptionValue("forward_subsumption", "fs", true);
  _forwardSubsumption.description = "Perform forward subsumption deletion.";
  _lookup.insert(&_forwardSubsumption);
  _forwardSubsumption.tag = OptionTag::INFERENCES;
  _forwardSubsumption.setRandomChoices({"on", "on", "on", "on", "on", "on", "on", "on", "on", "off"});

  _forwardSubsumptionResolution = BoolOptionValue("forward_subsumption_resolution", "fsr", true);
  _forwardSubsumptionResolution.description = "Perform forward subsumption resolution.";
  _lookup.insert(&_forwardSubsumptionResolution);
  _forwardSubsumptionResolution.tag = OptionTag::INFERENCES;
  _forwardSubsumptionResolution.reliesOn(instGenCondition<bool>());
  _forwardSubsumptionResolution.setRandomChoices({"on", "off"});

  _hyperSuperposition = BoolOptionValue("hyper_superposition", "", false);
  _hyperSuperposition.description = "Generating inference that attempts to do several rewritings at once if it will "
      "eliminate literals of the original clause (now we aim just for elimination by equality "
      "resolution)";
  _lookup.insert(&_hyperSuperposition);
  _hyperSuperposition.tag = OptionTag::INFERENCES;

  _unitResultingResolution =
      ChoiceOptionValue<URResolution>("unit_resulting_resolution", "urr", URResolution::OFF);
  _unitResultingResolution.description = "Uses unit resulting resolution only to derive empty clauses (may be useful for "
      "splitting)";
  _lookup.insert(&_unitResultingResolution);
  _unitResultingResolution.tag = OptionTag::INFERENCES;
  _unitResultingResolution.addProblemConstraint(new HasPredicates());
  _unitResultingResolution.setRandomChoices(satAndInstGenGuard(), {"on", "off"});
  _unitResultingResolution.setRandomChoices(isRandSat(), {});
  _unitResultingResolution.setRandomChoices({"on", "on", "off"});

  _superpositionFromVariables = BoolOptionValue("superposition_from_variables", "sfv", true);
  _superpositionFromVariables.description = "Perform superposition from variables.";
  _lookup.insert(&_superpositionFromVariables);
  _superpositionFromVariables.tag = OptionTag::INFERENCES;
  _superpositionFromVariables.reliesOn(instGenCondition<bool>());
  _superpositionFromVariables.addProblemConstraint(new UsesEquality());
  _superpositionFromVariables.setRandomChoices({"on", "off"});

  _globalSubsumption = BoolOptionValue("global_subsumption", "gs", false);
  _globalSubsumption.description = "Perform global subsumption. Use a set of groundings of generated clauses G to replace C "
      "\\/ L by C if the grounding of C is implied by G. A SAT solver is used for ground "
      "reasoning.";
  _lookup.insert(&_globalSubsumption);
  _globalSubsumption.tag = OptionTag::INFERENCES;
  _globalSubsumption.addProblemConstraint(new HasNonUnits());
  _globalSubsumption.setRandomChoices({"off", "on"});

  _globalSubsumptionSatSolverPower = ChoiceOptionValue<GlobalSubsumptionSatSolverPower>(
      "global_subsumption_sat_solver_power", "gsssp", GlobalSubsumptionSatSolverPower::PROPAGATION_ONLY);
  _lookup.insert(&_globalSubsumptionSatSolverPower);
  _globalSubsumptionSatSolverPower.tag = OptionTag::INFERENCES;
  _globalSubsumptionSatSolverPower.experimental = true;
  _globalSubsumptionSatSolverPower.reliesOn(_globalSubsumption.is(equal(true)));
  _globalSubsumptionSatSolverPower.setRandomChoices({"propagation_only", "full"});

  _globalSubsumptionExplicitMinim = ChoiceOptionValue<GlobalSubsumptionExplicitMinim>(
      "global_subsumption_explicit_minim", "gsem", GlobalSubsumptionExplicitMinim::RANDOMIZED);
  _globalSubsumptionExplicitMinim.description = "Explicitly minimize the result of global sumsumption reduction.";
  _lookup.insert(&_globalSubsumptionExplicitMinim);
  _globalSubsumptionExplicitMinim.tag = OptionTag::INFERENCES;
  _globalSubsumptionExplicitMinim.experimental = true;
  _globalSubsumptionExplicitMinim.reliesOn(_globalSubsumption.is(equal(true)));
  _globalSubsumptionExplicitMinim.setRandomChoices({"off", "on", "randomized"});

  _globalSubsumptionAvatarAssumptions = ChoiceOptionValue<GlobalSubsumptionAvatarAssumptions>(
      "global_subsumption_avatar_assumptions", "gsaa", GlobalSubsumptionAvatarAssumptions::OFF);
  _lookup.insert(&_globalSubsumptionAvatarAssumptions);
  _globalSubsumptionAvatarAssumptions.tag = OptionTag::INFERENCES;
  _globalSubsumptionAvatarAssumptions.experimental = true;
  _globalSubsumptionAvatarAssumptions.reliesOn(_globalSubsumption.is(equal(true)));
  _globalSubsumptionAvatarAssumptions.reliesOn(_splitting.is(equal(true)));
  _globalSubsumptionAvatarAssumptions.setRandomChoices({"off", "from_current", "full_model"});
}

} // namespace Shell
