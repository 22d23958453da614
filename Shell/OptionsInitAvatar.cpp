// Shell/OptionsInitAvatar.cpp
//
// Declarations of the AVATAR splitting options: the master switch and the
// options that tune when clauses are split, how the SAT model is minimised and
// kept consistent, and what happens to deactivated and non-splittable
// components. The tuning options rely on splitting being on.
#include "Shell/Options.hpp"

#include "Shell/OptionProblemConstraints.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Lib;

void Options::declareAvatarOptions()
{
  _splitting = BoolOptionValue("splitting", "spl", true);
  _splitting.description = "Use AVATAR splitting.";
  _lookup.insert(&_splitting);
  _splitting.tag = OptionTag::AVATAR;
  _splitting.setRandomChoices({"on", "off"});

  _splitAtActivation = BoolOptionValue("split_at_activation", "sac", false);
  _splitAtActivation.description = "Split a clause when it is activated, default is to split when it is processed";
  _lookup.insert(&_splitAtActivation);
  _splitAtActivation.tag = OptionTag::AVATAR;
  _splitAtActivation.reliesOn(_splitting.is(equal(true)));
  _splitAtActivation.setRandomChoices({"on", "off"});

  _splittingAddComplementary = ChoiceOptionValue<SplittingAddComplementary>(
      "splitting_add_complementary", "ssac", SplittingAddComplementary::GROUND);
  _lookup.insert(&_splittingAddComplementary);
  _splittingAddComplementary.tag = OptionTag::AVATAR;
  _splittingAddComplementary.experimental = true;
  _splittingAddComplementary.reliesOn(_splitting.is(equal(true)));
  _splittingAddComplementary.setRandomChoices({"ground", "none"});

  _splittingCongruenceClosure = ChoiceOptionValue<SplittingCongruenceClosure>(
      "splitting_congruence_closure", "sscc", SplittingCongruenceClosure::OFF);
  _splittingCongruenceClosure.description = "Use a congruence closure decision procedure on top of the AVATAR SAT solver. This "
      "ensures that models produced by AVATAR satisfy the theory of uninterprted functions.";
  _lookup.insert(&_splittingCongruenceClosure);
  _splittingCongruenceClosure.tag = OptionTag::AVATAR;
  _splittingCongruenceClosure.reliesOn(_splitting.is(equal(true)));
  _splittingCongruenceClosure.addHardConstraint(new IfThenConstraint<SplittingCongruenceClosure>(
      equal(SplittingCongruenceClosure::MODEL),
      new UnWrappedConstraint<SplittingCongruenceClosure, SplittingMinimizeModel>(
          _splittingMinimizeModel.is(notEqual(SplittingMinimizeModel::SCO)))));
  _splittingCongruenceClosure.addProblemConstraint(new UsesEquality());
  _splittingCongruenceClosure.setRandomChoices({"model", "off", "on"});

  _ccUnsatCores = ChoiceOptionValue<CCUnsatCores>("cc_unsat_cores", "ccuc", CCUnsatCores::ALL);
  _lookup.insert(&_ccUnsatCores);
  _ccUnsatCores.tag = OptionTag::AVATAR;
  _ccUnsatCores.experimental = true;
  _ccUnsatCores.reliesOn(_splittingCongruenceClosure.is(notEqual(SplittingCongruenceClosure::OFF)));
  _ccUnsatCores.setRandomChoices({"first", "small_ones", "all"});

  _splittingLiteralPolarityAdvice = ChoiceOptionValue<SplittingLiteralPolarityAdvice>(
      "splitting_literal_polarity_advice", "slpa", SplittingLiteralPolarityAdvice::NONE);
  _splittingLiteralPolarityAdvice.description = "Override SAT-solver's default polarity/phase setting for variables abstracting clause "
      "components.";
  _lookup.insert(&_splittingLiteralPolarityAdvice);
  _splittingLiteralPolarityAdvice.tag = OptionTag::AVATAR;
  _splittingLiteralPolarityAdvice.experimental = true;
  _splittingLiteralPolarityAdvice.reliesOn(_splitting.is(equal(true)));

  _splittingMinimizeModel =
      ChoiceOptionValue<SplittingMinimizeModel>("splitting_minimize_model", "smm", SplittingMinimizeModel::ALL);
  _splittingMinimizeModel.description = "Minimize the SAT-solver model by replacing concrete values with don't-cares provided "
      "<all> the sat clauses (or only the split clauses with <sco>) remain provably satisfied "
      "by the partial model.";
  _lookup.insert(&_splittingMinimizeModel);
  _splittingMinimizeModel.tag = OptionTag::AVATAR;
  _splittingMinimizeModel.reliesOn(_splitting.is(equal(true)));
  _splittingMinimizeModel.setRandomChoices({"off", "sco", "all"});

  _splittingEagerRemoval = BoolOptionValue("splitting_eager_removal", "sser", true);
  _splittingEagerRemoval.description = "If a component was in the model and then becomes 'don't care' eagerly remove that "
      "component from the first-order solver. Note: only has any impact when smm is used.";
  _lookup.insert(&_splittingEagerRemoval);
  _splittingEagerRemoval.tag = OptionTag::AVATAR;
  _splittingEagerRemoval.reliesOn(_splitting.is(equal(true)));
  _splittingEagerRemoval.reliesOn(_splittingMinimizeModel.is(equal(SplittingMinimizeModel::ALL)));
  _splittingEagerRemoval.setRandomChoices({"on", "off"});

  _splittingFastRestart = BoolOptionValue("splitting_fast_restart", "sfr", false);
  _lookup.insert(&_splittingFastRestart);
  _splittingFastRestart.tag = OptionTag::AVATAR;
  _splittingFastRestart.experimental = true;
  _splittingFastRestart.reliesOn(_splitting.is(equal(true)));
  _splittingFastRestart.setRandomChoices({"on", "off"});

  _splittingBufferedSolver = BoolOptionValue("splitting_buffered_solver", "sbs", false);
  _splittingBufferedSolver.description = "Added buffering funcitonality to the SAT solver used in AVATAR.";
  _lookup.insert(&_splittingBufferedSolver);
  _splittingBufferedSolver.tag = OptionTag::AVATAR;
  _splittingBufferedSolver.experimental = true;
  _splittingBufferedSolver.reliesOn(_splitting.is(equal(true)));
  _splittingBufferedSolver.setRandomChoices({"on", "off"});

  _splittingDeleteDeactivated = ChoiceOptionValue<SplittingDeleteDeactivated>(
      "splitting_delete_deactivated", "sdd", SplittingDeleteDeactivated::ON);
  _lookup.insert(&_splittingDeleteDeactivated);
  _splittingDeleteDeactivated.tag = OptionTag::AVATAR;
  _splittingDeleteDeactivated.experimental = true;
  _splittingDeleteDeactivated.reliesOn(_splitting.is(equal(true)));
  _splittingDeleteDeactivated.setRandomChoices({"on", "large", "off"});

  _splittingFlushPeriod = UnsignedOptionValue("splitting_flush_period", "ssfp", 0);
  _splittingFlushPeriod.description = "after given number of generated clauses without deriving an empty clause, the splitting "
      "component selection is shuffled. If equal to zero, shuffling is never performed.";
  _lookup.insert(&_splittingFlushPeriod);
  _splittingFlushPeriod.tag = OptionTag::AVATAR;
  _splittingFlushPeriod.experimental = true;
  _splittingFlushPeriod.reliesOn(_splitting.is(equal(true)));
  _splittingFlushPeriod.setRandomChoices({"0", "1000", "4000", "10000", "40000", "100000"});

  _splittingFlushQuotient = FloatOptionValue("splitting_flush_quotient", "ssfq", 1.5f);
  _splittingFlushQuotient.description = "after each flush, the splitting_flush_period is multiplied by the quotient";
  _lookup.insert(&_splittingFlushQuotient);
  _splittingFlushQuotient.tag = OptionTag::AVATAR;
  _splittingFlushQuotient.experimental = true;
  _splittingFlushQuotient.addConstraint(new GreaterThan<float>(1.0f, true));
  _splittingFlushQuotient.reliesOn(_splitting.is(equal(true)));
  _splittingFlushQuotient.setRandomChoices({"1.0", "1.1", "1.2", "1.4", "2.0"});

  _splittingNonsplittableComponents = ChoiceOptionValue<SplittingNonsplittableComponents>(
      "splitting_nonsplittable_components", "ssnc", SplittingNonsplittableComponents::KNOWN);
  _splittingNonsplittableComponents.description = "Decide what to do with a nonsplittable component:\n"
      "  -known: SAT clauses will be learnt from non-splittable clauses that have "
      "corresponding components (if there is a component C with name SAT l, clause C | "
      "{l1,..ln} will give SAT clause ~l1 \\/ … \\/ ~ln \\/ l). When we add the sat clause, we "
      "discard the original FO clause C | {l1,..ln} and let the component selection update "
      "model, possibly adding the component clause C | {l}.\n"
      "  -all: like known, except when we see a non-splittable clause that doesn't have a "
      "name, we introduce the name for it.\n"
      "  -all_dependent: like all, but we don't introduce names for non-splittable clauses "
      "that don't depend on any components";
  _lookup.insert(&_splittingNonsplittableComponents);
  _splittingNonsplittableComponents.tag = OptionTag::AVATAR;
  _splittingNonsplittableComponents.reliesOn(_splitting.is(equal(true)));
  _splittingNonsplittableComponents.setRandomChoices({"all", "all_dependent", "known", "none"});

  _nonliteralsInClauseWeight = BoolOptionValue("nonliterals_in_clause_weight", "nicw", false);
  _nonliteralsInClauseWeight.description = "Non-literal parts of clauses (such as its split history) will also contribute to the "
      "weight";
  _lookup.insert(&_nonliteralsInClauseWeight);
  _nonliteralsInClauseWeight.tag = OptionTag::AVATAR;
  _nonliteralsInClauseWeight.reliesOn(_saturationAlgorithm.is(notEqual(SaturationAlgorithm::INST_GEN)));
  _nonliteralsInClauseWeight.reliesOn(_splitting.is(notEqual(false)));
  _nonliteralsInClauseWeight.addProblemConstraint(new HasNonUnits());
  _nonliteralsInClauseWeight.setRandomChoices({"on", "off"});
}

} // namespace Shell
