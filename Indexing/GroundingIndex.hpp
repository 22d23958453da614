// Indexing/GroundingIndex.hpp
//
// The shared state of global subsumption: a SAT solver of the kind option
// sat_solver names and the grounder that maps first-order literals to its SAT
// literals. The global-subsumption engine feeds the solver through the
// grounder itself; the index follows the simplifying container only to live
// as long as the engines that hold it, and ignores every container event.
// Instance generation builds one of its own and provides it to the manager of
// the saturation it runs, so that both share one solver.
#ifndef INDEXING_GROUNDINGINDEX_HPP
#define INDEXING_GROUNDINGINDEX_HPP

#include "Indexing/Index.hpp"

namespace Kernel {
class GlobalSubsumptionGrounder;
}
namespace SAT {
class SATSolverWithAssumptions;
}
namespace Shell {
class Options;
}

namespace Indexing {

class GroundingIndex : public Index
{
public:
  /** Builds the solver named by @b opt's sat_solver and a normalising grounder over it. */
  explicit GroundingIndex(const Shell::Options& opt);
  ~GroundingIndex() override;

  /** Owned by the index. */
  SAT::SATSolverWithAssumptions* getSolver() { return _solver; }
  /** Owned by the index. */
  Kernel::GlobalSubsumptionGrounder* getGrounder() { return _grounder; }

protected:
  void handleClause(Kernel::Clause*, bool) override {}

private:
  SAT::SATSolverWithAssumptions* _solver;
  Kernel::GlobalSubsumptionGrounder* _grounder;
};

} // namespace Indexing

#endif // INDEXING_GROUNDINGINDEX_HPP
