// Indexing/GroundingIndex.cpp
//
// Construction and destruction of the solver and the grounder.
#include "Indexing/GroundingIndex.hpp"

#include "Kernel/Grounder.hpp"

#include "SAT/SATSolver.hpp"
#include "SAT/SATSolverFactory.hpp"

namespace Indexing {

GroundingIndex::GroundingIndex(const Shell::Options& opt)
    : _solver(SAT::createSATSolver(opt, true)), _grounder(new Kernel::GlobalSubsumptionGrounder(_solver, true))
{
}

GroundingIndex::~GroundingIndex()
{
  delete _grounder;
  delete _solver;
}

} // namespace Indexing
