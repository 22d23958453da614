// Shell/OptionChoices.cpp
//
// The value names of every option enumeration, position i naming value i. The
// orders are not alphabetical in places ("on" before "off", "all" last); the
// numbers the rest of the prover tests are exactly these positions.
#include "Shell/Options.hpp"

namespace Shell {

template<>
Options::OptionChoiceValues Options::choiceNames<Options::BPAlmostHalfBoundingRemoval>()
{
  return {"bounds_on", "off", "on"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::BPAssignmentSelector>()
{
  return {"alternating", "bmp", "lower_bound", "middle", "random", "rational", "smallest", "tight",
          "tightish", "upper_bound"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::BPConflictSelector>()
{
  return {"least_recent", "most_recent", "shortest"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::BPVariableSelector>()
{
  return {"conflicting", "conflicting_and_collapsing", "first", "look_ahead", "random",
          "recent_collapsing", "recent_conflicting", "tightest_bound"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::BadOption>()
{
  return {"hard", "forced", "off", "soft"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::CCUnsatCores>()
{
  return {"first", "small_ones", "all"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::Condensation>()
{
  return {"fast", "off", "on"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::Demodulation>()
{
  return {"all", "off", "preordered"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::EqualityProxy>()
{
  return {"R", "RS", "RST", "RSTC", "off"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::ExtensionalityResolution>()
{
  return {"filter", "known", "tagged", "off"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::FMBSymbolOrders>()
{
  return {"occurence", "input_usage", "preprocessed_usage"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::FMBWidgetOrders>()
{
  return {"function_first", "argument_first", "diagonal"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::FunctionDefinitionElimination>()
{
  return {"all", "none", "unused"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::GlobalSubsumptionAvatarAssumptions>()
{
  return {"off", "from_current", "full_model"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::GlobalSubsumptionExplicitMinim>()
{
  return {"off", "on", "randomized"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::GlobalSubsumptionSatSolverPower>()
{
  return {"propagation_only", "full"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::InputSyntax>()
{
  return {"simplify", "smtlib", "smtlib2", "tptp"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::Instantiation>()
{
  return {"off", "on"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::InterpolantMode>()
{
  return {"minimized", "off", "on"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::LTBLearning>()
{
  return {"on", "off", "biased"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::LiteralComparisonMode>()
{
  return {"predicate", "reverse", "standard"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::Mode>()
{
  return {"axiom_selection", "bpa", "casc", "casc_ltb", "casc_sat", "clausify",
          "consequence_elimination", "grounding", "output", "preprocess", "profile",
          "program_analysis", "random_strategy", "sat_solver", "tarvex", "tolmara"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::Niceness>()
{
  return {"average", "none", "sum", "top"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::Proof>()
{
  return {"off", "on", "proofcheck", "tptp"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::QuestionAnsweringMode>()
{
  return {"answer_literal", "from_proof", "off"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::RandomStrategy>()
{
  return {"on", "off", "sat", "nocheck"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::RuleActivity>()
{
  return {"input_only", "off", "on"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SatClauseDisposer>()
{
  return {"growing", "minisat"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SatRestartStrategy>()
{
  return {"fixed", "geometric", "luby", "minisat"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SatSolver>()
{
  return {"lingeling", "minisat", "tolmara"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SatVarSelector>()
{
  return {"active", "niceness", "recently_learnt"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SaturationAlgorithm>()
{
  return {"discount", "fmb", "inst_gen", "lrs", "otter"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SineSelection>()
{
  return {"axioms", "included", "off", "priority"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::Sos>()
{
  return {"all", "off", "on", "theory"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SplittingAddComplementary>()
{
  return {"ground", "none"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SplittingCongruenceClosure>()
{
  return {"model", "off", "on"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SplittingDeleteDeactivated>()
{
  return {"on", "large", "off"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SplittingLiteralPolarityAdvice>()
{
  return {"false", "true", "none"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SplittingMinimizeModel>()
{
  return {"off", "sco", "all"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SplittingNonsplittableComponents>()
{
  return {"all", "all_dependent", "known", "none"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::Statistics>()
{
  return {"brief", "full", "none"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::Subsumption>()
{
  return {"off", "on", "unit_only"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::SymbolPrecedence>()
{
  return {"arity", "occurrence", "reverse_arity"};
}

template<>
Options::OptionChoiceValues Options::choiceNames<Options::URResolution>()
{
  return {"ec_only", "off", "on"};
}

} // namespace Shell
