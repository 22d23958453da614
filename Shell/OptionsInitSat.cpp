// Shell/OptionsInitSat.cpp
//
// Declarations of the SAT-solver options: which solver serves splitting,
// instance generation, global subsumption and the finite model builder, and the
// tuning of the own CDCL solver and of the Lingeling adapter. Only the chosen
// restart strategy's parameters are read, so none is tied to another option.
#include "Shell/Options.hpp"

namespace Shell {

using namespace Lib;

void Options::declareSatSolverOptions()
{
  _satClauseActivityDecay = FloatOptionValue("sat_clause_activity_decay", "", 1.001f);
  _lookup.insert(&_satClauseActivityDecay);
  _satClauseActivityDecay.tag = OptionTag::SAT;
  _satClauseActivityDecay.experimental = true;
  _satClauseActivityDecay.addConstraint(new GreaterThan<float>(1.0f, false));

  _satClauseDisposer = ChoiceOptionValue<SatClauseDisposer>("sat_clause_disposer", "", SatClauseDisposer::MINISAT);
  _lookup.insert(&_satClauseDisposer);
  _satClauseDisposer.tag = OptionTag::SAT;
  _satClauseDisposer.experimental = true;

  _satLearntMinimization = BoolOptionValue("sat_learnt_minimization", "", true);
  _lookup.insert(&_satLearntMinimization);
  _satLearntMinimization.tag = OptionTag::SAT;
  _satLearntMinimization.experimental = true;

  _satLearntSubsumptionResolution = BoolOptionValue("sat_learnt_subsumption_resolution", "", true);
  _lookup.insert(&_satLearntSubsumptionResolution);
  _satLearntSubsumptionResolution.tag = OptionTag::SAT;
  _satLearntSubsumptionResolution.experimental = true;

  _satRestartFixedCount = IntOptionValue("sat_restart_fixed_count", "", 16000);
  _lookup.insert(&_satRestartFixedCount);
  _satRestartFixedCount.tag = OptionTag::SAT;
  _satRestartFixedCount.experimental = true;

  _satRestartGeometricIncrease = FloatOptionValue("sat_restart_geometric_increase", "", 1.1f);
  _lookup.insert(&_satRestartGeometricIncrease);
  _satRestartGeometricIncrease.tag = OptionTag::SAT;
  _satRestartGeometricIncrease.experimental = true;
  _satRestartGeometricIncrease.addConstraint(new GreaterThan<float>(1.0f, false));

  _satRestartGeometricInit = IntOptionValue("sat_restart_geometric_init", "", 32);
  _lookup.insert(&_satRestartGeometricInit);
  _satRestartGeometricInit.tag = OptionTag::SAT;
  _satRestartGeometricInit.experimental = true;

  _satRestartLubyFactor = IntOptionValue("sat_restart_luby_factor", "", 100);
  _lookup.insert(&_satRestartLubyFactor);
  _satRestartLubyFactor.tag = OptionTag::SAT;
  _satRestartLubyFactor.experimental = true;

  _satRestartMinisatIncrease = FloatOptionValue("sat_restart_minisat_increase", "", 1.1f);
  _lookup.insert(&_satRestartMinisatIncrease);
  _satRestartMinisatIncrease.tag = OptionTag::SAT;
  _satRestartMinisatIncrease.experimental = true;
  _satRestartMinisatIncrease.addConstraint(new GreaterThan<float>(1.0f, false));

  _satRestartMinisatInit = IntOptionValue("sat_restart_minisat_init", "", 100);
  _lookup.insert(&_satRestartMinisatInit);
  _satRestartMinisatInit.tag = OptionTag::SAT;
  _satRestartMinisatInit.experimental = true;

  _satRestartStrategy = ChoiceOptionValue<SatRestartStrategy>("sat_restart_strategy", "", SatRestartStrategy::LUBY);
  _lookup.insert(&_satRestartStrategy);
  _satRestartStrategy.tag = OptionTag::SAT;
  _satRestartStrategy.experimental = true;

  _satSolver = ChoiceOptionValue<SatSolver>("sat_solver", "sas", SatSolver::TOLMARA);
  _satSolver.description = "Select the SAT solver to be used throughout the solver. This will be used in AVATAR "
      "(for splitting) when the saturation algorithm is discount,lrs or otter and in instance "
      "generation for selection and global subsumption.";
  _lookup.insert(&_satSolver);
  _satSolver.tag = OptionTag::SAT;
  _satSolver.setRandomChoices({"lingeling", "minisat", "tolmara"});

  _satVarActivityDecay = FloatOptionValue("sat_var_activity_decay", "", 1.05f);
  _lookup.insert(&_satVarActivityDecay);
  _satVarActivityDecay.tag = OptionTag::SAT;
  _satVarActivityDecay.experimental = true;
  _satVarActivityDecay.addConstraint(new GreaterThan<float>(1.0f, false));

  _satVarSelector = ChoiceOptionValue<SatVarSelector>("sat_var_selector", "svs", SatVarSelector::ACTIVE);
  _lookup.insert(&_satVarSelector);
  _satVarSelector.tag = OptionTag::SAT;
  _satVarSelector.experimental = true;

  _satLingelingSimilarModels = BoolOptionValue("sat_lingeling_similar_models", "", true);
  _lookup.insert(&_satLingelingSimilarModels);
  _satLingelingSimilarModels.tag = OptionTag::SAT;
  _satLingelingSimilarModels.experimental = true;

  _satLingelingIncremental = BoolOptionValue("sat_lingeling_incremental", "", false);
  _lookup.insert(&_satLingelingIncremental);
  _satLingelingIncremental.tag = OptionTag::SAT;
  _satLingelingIncremental.experimental = true;
}

} // namespace Shell
