// Shell/OptionsInitSearch.cpp
//
// What init attaches to the declared tabulation options and further search options: BFNT,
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
  _tabulationBwRuleSubsumptionResolutionByLemmas.setRandomChoices({"on", "off"});

  _tabulationFwRuleSubsumptionResolutionByLemmas.setRandomChoices({"on", "off"});

  _tabulationGoalAwr.setRandomChoices({"8/1", "5/1", "4/1", "3/1", "2/1", "3/2", "5/4", "1/1", "2/3", "1/2",
                                       "1/3", "1/4", "1/5", "1/6", "1/7", "1/8", "1/10", "1/12", "1/14", "1/16",
                                       "1/20", "1/24", "1/28", "1/32", "1/40", "1/50", "1/64", "1/128"});

  _tabulationGoalLemmaRatio.setRandomChoices({"20/1", "10/1", "7/1", "5/1", "4/1", "3/1", "2/1", "1/1", "1/2",
                                              "1/3", "1/4", "1/5", "1/7", "1/10", "1/20"});

  _tabulationInstantiateProducingRules.setRandomChoices({"on", "off"});

  _tabulationLemmaAwr.setRandomChoices({"8/1", "5/1", "4/1", "3/1", "2/1", "3/2", "5/4", "1/1", "2/3", "1/2",
                                        "1/3", "1/4", "1/5", "1/6", "1/7", "1/8", "1/10", "1/12", "1/14", "1/16",
                                        "1/20", "1/24", "1/28", "1/32", "1/40", "1/50", "1/64", "1/128"});

  _bfnt.addProblemConstraint(new CategoryCondition(Property::EPR, false));

  // Never drawn for random_strategy on: its list there is empty.
  _bfnt.setRandomChoices(isRandOn(), {});
  _bfnt.setRandomChoices(isRandSat(), {"on", "off", "off", "off", "off", "off"});

  _literalComparisonMode.addProblemConstraint(new HasNonUnits());
  _literalComparisonMode.addProblemConstraint(new HasPredicates());
  _literalComparisonMode.setRandomChoices({"predicate", "reverse", "standard"});

  _nongoalWeightCoefficient.setRandomChoices(
      {"1", "1.1", "1.2", "1.3", "1.5", "1.7", "2", "2.5", "3", "4", "5", "10"});

  _symbolPrecedence.setRandomChoices({"arity", "occurrence", "reverse_arity"});
}

} // namespace Shell
