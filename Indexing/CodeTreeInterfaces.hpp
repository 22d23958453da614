// Indexing/CodeTreeInterfaces.hpp
//
// The index of forward subsumption and subsumption resolution over a clause
// code tree: it keeps the clauses of the simplifying container and answers, for
// a query clause, the stored clauses that subsume it or resolve one of its
// literals away.
#ifndef INDEXING_CODETREEINTERFACES_HPP
#define INDEXING_CODETREEINTERFACES_HPP

#include "Indexing/ClauseCodeTree.hpp"
#include "Indexing/Index.hpp"

namespace Indexing {

class CodeTreeSubsumptionIndex : public ClauseSubsumptionIndex
{
public:
  Lib::VirtualIterator<ClauseSResQueryResult> getSubsumingOrSResolvingClauses(Kernel::Clause* c,
                                                                              bool subsumptionResolution) override;

  /** The tree, for tests that look at its code. */
  ClauseCodeTree& tree() { return _ct; }

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;

private:
  class ClauseSResIterator;
  ClauseCodeTree _ct;
};

} // namespace Indexing

#endif // INDEXING_CODETREEINTERFACES_HPP
