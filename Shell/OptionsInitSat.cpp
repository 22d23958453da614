// Shell/OptionsInitSat.cpp
//
// What init attaches to the declared SAT-solver options: which solver serves splitting,
// instance generation, global subsumption and the finite model builder, and the
// tuning of the own CDCL solver and of the Lingeling adapter. Only the chosen
// restart strategy's parameters are read, so none is tied to another option.
#include "Shell/Options.hpp"

namespace Shell {

using namespace Lib;

void Options::declareSatSolverOptions()
{
  _satClauseActivityDecay.addConstraint(new GreaterThan<float>(1.0f, false));

  _satRestartGeometricIncrease.addConstraint(new GreaterThan<float>(1.0f, false));

  _satRestartMinisatIncrease.addConstraint(new GreaterThan<float>(1.0f, false));

  _satSolver.setRandomChoices({"lingeling", "minisat", "tolmara"});

  _satVarActivityDecay.addConstraint(new GreaterThan<float>(1.0f, false));
}

} // namespace Shell
