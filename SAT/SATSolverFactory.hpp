// SAT/SATSolverFactory.hpp
//
// The solver engine that option sat_solver names, for every client that builds
// its own solver (the sat_solver mode, and the splitter, instance generation,
// global subsumption's grounding index and the finite model builder as they
// come; only the finite model builder takes MiniSat's simplifying solver for
// "minisat" instead): "tolmara" the own CDCL solver, "minisat" MiniSat's core
// solver, "lingeling" the incremental adapter over CaDiCaL.
#ifndef SAT_SATSOLVERFACTORY_HPP
#define SAT_SATSOLVERFACTORY_HPP

#include <cstddef>

#include "Shell/Options.hpp"

#include "SAT/SATSolver.hpp"

namespace SAT {

/**
 * A new solver of the kind @b opt's sat_solver names, built from @b opt.
 * @b recordPremises asks the own solver to record the premises of learnt
 * clauses (the adapters always offer every added clause as the premises).
 */
SATSolverWithAssumptions* createSATSolver(const Shell::Options& opt, bool recordPremises);

/**
 * The largest variable count for which a solver of the kind @b opt's sat_solver
 * names, sized with ensureVarCount, stays within @b bytes: an estimate from each
 * engine's per-variable arrays, with their growth, measured on the engines here.
 */
unsigned largestVarCountWithin(const Shell::Options& opt, size_t bytes);

} // namespace SAT

#endif
