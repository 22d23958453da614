// tests/fuzz/FuzzDimacs.cpp
//
// The run of the fuzz target of the DIMACS reader: each input is solved as
// --mode sat_solver solves a DIMACS file, with the default SAT solver.
#include "tests/fuzz/FuzzTarget.hpp"

#include "Shell/Options.hpp"
#include "Shell/RunModes.hpp"

using Shell::Options;

namespace FuzzTarget {

const Run runs[] = {
  {"sat_solver mode", [](Options& o) { o.setMode(Options::Mode::SAT_SOLVER); },
   Shell::RunModes::satSolverMode},
};
const int runCount = sizeof(runs) / sizeof(runs[0]);

} // namespace FuzzTarget
