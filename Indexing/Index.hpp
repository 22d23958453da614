// Indexing/Index.hpp
//
// The base of every retrieval index of a saturation run. An index follows one
// clause container: it is told of every clause that enters or leaves it and
// keeps its retrieval structure current. Also the index types by which the
// inference engines ask the index manager for their indexes, and the interface
// of clause retrieval for forward subsumption and subsumption resolution.
#ifndef INDEXING_INDEX_HPP
#define INDEXING_INDEX_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Event.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"

namespace Saturation {
class ClauseContainer;
}

namespace Indexing {

enum IndexType {
  GENERATING_LITERAL_INDEX = 1,
  SIMPLIFYING_LITERAL_INDEX = 2,
  SIMPLIFYING_UNIT_CLAUSE_INDEX = 3,
  GENERATING_UNIT_CLAUSE_INDEX = 4,
  GENERATING_NON_UNIT_CLAUSE_INDEX = 5,
  SUPERPOSITION_SUBTERM_INDEX = 6,
  SUPERPOSITION_LHS_INDEX = 7,
  DEMODULATION_SUBTERM_INDEX = 8,
  DEMODULATION_LHS_CODE_INDEX = 9,
  FW_SUBSUMPTION_CODE_INDEX = 10,
  FW_SUBSUMPTION_LITERAL_INDEX = 11,
  REWRITE_RULE_INDEX = 13,
  GROUNDING_INDEX = 14
};

class Index
{
public:
  USE_ALLOCATOR(Index);

  Index() = default;
  /** Unsubscribes from the container when attached. */
  virtual ~Index();
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;

  /** Follows @b cc from now on; clauses already in it are not replayed. */
  void attachContainer(Saturation::ClauseContainer* cc);

protected:
  /** The reaction to one container event; the base does nothing. */
  virtual void handleClause(Kernel::Clause* c, bool adding);

private:
  void onAddedToContainer(Kernel::Clause* c) { handleClause(c, true); }
  void onRemovedFromContainer(Kernel::Clause* c) { handleClause(c, false); }

  Lib::SubscriptionData _addedSD;
  Lib::SubscriptionData _removedSD;
};

/** A stored clause that subsumes the query, or resolves away its literal @b resolvedQueryLiteralIndex. */
struct ClauseSResQueryResult {
  ClauseSResQueryResult() : clause(nullptr), resolved(false), resolvedQueryLiteralIndex(0) {}
  explicit ClauseSResQueryResult(Kernel::Clause* c) : clause(c), resolved(false), resolvedQueryLiteralIndex(0) {}
  ClauseSResQueryResult(Kernel::Clause* c, unsigned qli) : clause(c), resolved(true), resolvedQueryLiteralIndex(qli) {}

  Kernel::Clause* clause;
  bool resolved;
  unsigned resolvedQueryLiteralIndex;
};

class ClauseSubsumptionIndex : public Index
{
public:
  virtual Lib::VirtualIterator<ClauseSResQueryResult> getSubsumingOrSResolvingClauses(Kernel::Clause* c,
                                                                                      bool subsumptionResolution);
};

} // namespace Indexing

#endif // INDEXING_INDEX_HPP
