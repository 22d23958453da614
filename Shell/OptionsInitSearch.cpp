// Shell/OptionsInitSearch.cpp
//
// Declarations of the tabulation options and of further search options: BFNT,
// clause weights and limits, the KBO predicate and symbol orderings, problem
// normalisation, question answering, the random seed, colour unblocking and
// interpolants. No run mode starts tabulation, so its options are not
// registered and keep their defaults.
#include "Shell/Options.hpp"

#include "Lib/Random.hpp"
#include "Shell/OptionProblemConstraints.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Lib;

void Options::declareSearchOptions()
{
  // Tabulation: not registered.
  _tabulationBwRuleSubsumptionResolutionByLemmas =
      BoolOptionValue("tabulation_bw_rule_subsumption_resolution_by_lemmas", "tbsr", true);
  _tabulationBwRuleSubsumptionResolutionByLemmas.setRandomChoices({"on", "off"});

  _tabulationFwRuleSubsumptionResolutionByLemmas =
      BoolOptionValue("tabulation_fw_rule_subsumption_resolution_by_lemmas", "tfsr", true);
  _tabulationFwRuleSubsumptionResolutionByLemmas.setRandomChoices({"on", "off"});

  _tabulationGoalAwr = RatioOptionValue("tabulation_goal_awr", "tgawr", 1, 1, '/');
  _tabulationGoalAwr.description = "when saturation algorithm is set to tabulation, this option determines the age-weight "
      "ratio for selecting next goal clause to process";
  _tabulationGoalAwr.setRandomChoices({"8/1", "5/1", "4/1", "3/1", "2/1", "3/2", "5/4", "1/1", "2/3", "1/2",
                                       "1/3", "1/4", "1/5", "1/6", "1/7", "1/8", "1/10", "1/12", "1/14", "1/16",
                                       "1/20", "1/24", "1/28", "1/32", "1/40", "1/50", "1/64", "1/128"});

  _tabulationGoalLemmaRatio = RatioOptionValue("tabulation_goal_lemma_ratio", "tglr", 1, 1, '/');
  _tabulationGoalLemmaRatio.description = "when saturation algorithm is set to tabulation, this option determines the ratio of "
      "processing new goals and lemmas";
  _tabulationGoalLemmaRatio.setRandomChoices({"20/1", "10/1", "7/1", "5/1", "4/1", "3/1", "2/1", "1/1", "1/2",
                                              "1/3", "1/4", "1/5", "1/7", "1/10", "1/20"});

  _tabulationInstantiateProducingRules = BoolOptionValue("tabulation_instantiate_producing_rules", "tipr", true);
  _tabulationInstantiateProducingRules.description = "when saturation algorithm is set to tabulation, this option determines whether the "
      "producing rules will be made of theory clauses (in case it's off), or of their "
      "instances got from the substitution unifying them with the goal";
  _tabulationInstantiateProducingRules.setRandomChoices({"on", "off"});

  _tabulationLemmaAwr = RatioOptionValue("tabulation_lemma_awr", "tlawr", 1, 1, '/');
  _tabulationLemmaAwr.description = "when saturation algorithm is set to tabulation, this option determines the age-weight "
      "ratio for selecting next lemma to process";
  _tabulationLemmaAwr.setRandomChoices({"8/1", "5/1", "4/1", "3/1", "2/1", "3/2", "5/4", "1/1", "2/3", "1/2",
                                        "1/3", "1/4", "1/5", "1/6", "1/7", "1/8", "1/10", "1/12", "1/14", "1/16",
                                        "1/20", "1/24", "1/28", "1/32", "1/40", "1/50", "1/64", "1/128"});

  _bfnt = BoolOptionValue("bfnt", "bfnt", false);
  _lookup.insert(&_bfnt);
  _bfnt.tag = OptionTag::SATURATION;
  _bfnt.experimental = true;
  _bfnt.addProblemConstraint(new CategoryCondition(Property::EPR, false));
  // Never drawn for random_strategy on: its list there is empty.
  _bfnt.setRandomChoices(isRandOn(), {});
  _bfnt.setRandomChoices(isRandSat(), {"on", "off", "off", "off", "off", "off"});

  _increasedNumeralWeight = BoolOptionValue("increased_numeral_weight", "inw", false);
  _increasedNumeralWeight.description = "This option only applies if the problem has interpreted numbers. The weight of integer "
      "constants depends on the logarithm of their absolute value (instead of being 1)";
  _lookup.insert(&_increasedNumeralWeight);
  _increasedNumeralWeight.tag = OptionTag::SATURATION;

  _interpretedSimplification = BoolOptionValue("interpreted_simplification", "", false);
  _interpretedSimplification.description = "Performs simplifications of interpreted functions. This option requires "
      "interpreted_evaluation to be enabled as well. IMPORTANT - Currently not supported";
  _lookup.insert(&_interpretedSimplification);
  _interpretedSimplification.tag = OptionTag::OTHER;
  _interpretedSimplification.experimental = true;

  _literalComparisonMode =
      ChoiceOptionValue<LiteralComparisonMode>("literal_comparison_mode", "lcm", LiteralComparisonMode::STANDARD);
  _literalComparisonMode.description = "Tolmara uses KBO which uses an ordering of predicates. Standard places equality (and "
      "certain other special predicates) first and all others second. Predicate depends on "
      "symbol precedence (see symbol_precedence). Reverse reverses the order.";
  _lookup.insert(&_literalComparisonMode);
  _literalComparisonMode.tag = OptionTag::SATURATION;
  _literalComparisonMode.addProblemConstraint(new HasNonUnits());
  _literalComparisonMode.addProblemConstraint(new HasPredicates());
  _literalComparisonMode.setRandomChoices({"predicate", "reverse", "standard"});

  // Not registered: read nowhere.
  _maxActive = LongOptionValue("max_active", "", 0);
  _maxActive.tag = OptionTag::OTHER;
  _maxAnswers = IntOptionValue("max_answers", "", 1);
  _maxAnswers.tag = OptionTag::OTHER;
  _maxInferenceDepth = IntOptionValue("max_inference_depth", "", 0);
  _maxInferenceDepth.tag = OptionTag::OTHER;
  _maxPassive = LongOptionValue("max_passive", "", 0);
  _maxPassive.tag = OptionTag::OTHER;

  _maxWeight = IntOptionValue("max_weight", "", 0);
  _maxWeight.description = "Weight limit for clauses (0 means no weight limit)";
  _lookup.insert(&_maxWeight);
  _maxWeight.tag = OptionTag::SATURATION;

  _nongoalWeightCoefficient = NonGoalWeightOptionValue("nongoal_weight_coefficient", "nwc", 1.0f);
  _nongoalWeightCoefficient.description = "coefficient that will multiply the weight of theory clauses (those marked as 'axiom' in "
      "TPTP)";
  _lookup.insert(&_nongoalWeightCoefficient);
  _nongoalWeightCoefficient.tag = OptionTag::SATURATION;
  _nongoalWeightCoefficient.setRandomChoices(
      {"1", "1.1", "1.2", "1.3", "1.5", "1.7", "2", "2.5", "3", "4", "5", "10"});

  _normalize = BoolOptionValue("normalize", "norm", false);
  _normalize.description = "Normalize the problem so that the ordering of clauses etc does not effect proof search.";
  _lookup.insert(&_normalize);
  _normalize.tag = OptionTag::PREPROCESSING;

  _questionAnswering =
      ChoiceOptionValue<QuestionAnsweringMode>("question_answering", "", QuestionAnsweringMode::OFF);
  _questionAnswering.description = "Determines whether (and how) we attempt to answer questions";
  _lookup.insert(&_questionAnswering);
  _questionAnswering.tag = OptionTag::OTHER;

  // The seed current now: 1 for the global options object, built before main reseeds.
  _randomSeed = IntOptionValue("random_seed", "", Random::getSeed());
  _randomSeed.description = "Some parts of tolmara use random numbers. This seed allows for reproducability of "
      "results. By default the seed is not changed.";
  _lookup.insert(&_randomSeed);
  _randomSeed.tag = OptionTag::INPUT;

  _symbolPrecedence = ChoiceOptionValue<SymbolPrecedence>("symbol_precedence", "sp", SymbolPrecedence::ARITY);
  _symbolPrecedence.description = "Tolmara uses KBO which requires a precedence relation between symbols. Arity orders "
      "symbols by their arity (and reverse_arity takes the reverse of this) and occurence "
      "orders symbols by the order they appear in the problem.";
  _lookup.insert(&_symbolPrecedence);
  _symbolPrecedence.tag = OptionTag::SATURATION;
  _symbolPrecedence.setRandomChoices({"arity", "occurrence", "reverse_arity"});

  // Not registered: read nowhere.
  _weightIncrement = BoolOptionValue("weight_increment", "", false);
  _weightIncrement.tag = OptionTag::OTHER;

  _rowVariableMaxLength = IntOptionValue("row_variable_max_length", "", 2);
  _lookup.insert(&_rowVariableMaxLength);
  _rowVariableMaxLength.tag = OptionTag::UNUSED;
  _rowVariableMaxLength.experimental = true;

  _colorUnblocking = BoolOptionValue("color_unblocking", "", false);
  _lookup.insert(&_colorUnblocking);
  _colorUnblocking.tag = OptionTag::OTHER;
  _colorUnblocking.experimental = true;

  _showInterpolant = ChoiceOptionValue<InterpolantMode>("show_interpolant", "", InterpolantMode::OFF);
  _showInterpolant.description = "minimized tries to find a nicer interpolant than the default algorithm does";
  _lookup.insert(&_showInterpolant);
  _showInterpolant.tag = OptionTag::OTHER;
  _showInterpolant.experimental = true;
}

} // namespace Shell
