// Inferences/ForwardSubsumptionAndResolution.hpp
//
// Forward subsumption and subsumption resolution over literal indexes: the
// unit clauses from the simplifying unit index, the longer clauses from the
// index that files each of them under one literal. Every candidate found gets
// a record of which literals of the new clause each of its literals matches,
// filled from a mini index of the new clause; the multi-literal matcher runs
// only on candidates whose every literal has a match. All subsumption checks
// come before any subsumption resolution, which reuses the records.
//
// Also the builder of subsumption-resolution conclusions that the backward
// engine uses: the clause without one literal, derived from it and the
// resolving clause.
#ifndef INFERENCES_FORWARDSUBSUMPTIONANDRESOLUTION_HPP
#define INFERENCES_FORWARDSUBSUMPTIONANDRESOLUTION_HPP

#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class Literal;
}
namespace Indexing {
class LiteralIndex;
class LiteralMiniIndex;
}

namespace Inferences {

/**
 * The matches of one candidate clause during one call: for each literal of the
 * candidate, the literals of the query clause it generalises.
 */
class ClauseMatches
{
public:
  USE_ALLOCATOR(ClauseMatches);

  /** For a candidate of at least one literal. */
  explicit ClauseMatches(Kernel::Clause* cl);
  ~ClauseMatches();
  ClauseMatches(const ClauseMatches&) = delete;
  ClauseMatches& operator=(const ClauseMatches&) = delete;

  /** Fills the lists from the mini index of the query clause. */
  void fillInMatches(Indexing::LiteralMiniIndex* miniIndex);
  /** True when some literal of the candidate matches no literal of the query clause. */
  bool anyNonMatched() const { return _zeroCnt != 0; }

  Kernel::Clause* _cl;
  /** The number of the candidate's literals whose list is empty. */
  unsigned _zeroCnt;
  /** One list per literal of the candidate, in its literal order. */
  Lib::List<Kernel::Literal*>** _matches;
};

/** Whether the record's candidate resolves @b cl on its literal @b resLit. */
bool checkForSubsumptionResolution(Kernel::Clause* cl, ClauseMatches* cms, Kernel::Literal* resLit);
/** Whether the candidate of one of the records, the latest first, subsumes @b cl. */
bool isSubsumed(Kernel::Clause* cl, Lib::Stack<ClauseMatches*>& cmStore);

class ForwardSubsumptionAndResolution : public ForwardSimplificationEngine
{
public:
  USE_ALLOCATOR(ForwardSubsumptionAndResolution);

  explicit ForwardSubsumptionAndResolution(bool subsumptionResolution)
      : _subsumptionResolution(subsumptionResolution)
  {
  }

  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;
  void perform(Kernel::Clause* cl, ForwardSimplificationPerformer* performer) override;

  /**
   * The clause @b cl without the first occurrence of its literal @b lit,
   * derived by subsumption resolution from @b cl and @b baseClause; the age of
   * @b cl and the larger input type of the two.
   */
  static Kernel::Clause* generateSubsumptionResolutionClause(Kernel::Clause* cl, Kernel::Literal* lit,
                                                             Kernel::Clause* baseClause);

private:
  class Finisher;
  /** The subsumption phases; false when the clause is gone. */
  bool subsume(Kernel::Clause* cl, ForwardSimplificationPerformer* performer, Finisher& fin);
  void resolve(Kernel::Clause* cl, ForwardSimplificationPerformer* performer, Finisher& fin);

  Indexing::IndexHandle<Indexing::LiteralIndex, Indexing::SIMPLIFYING_UNIT_CLAUSE_INDEX> _unitIndex;
  Indexing::IndexHandle<Indexing::LiteralIndex, Indexing::FW_SUBSUMPTION_LITERAL_INDEX> _fwIndex;
  bool _subsumptionResolution;
};

} // namespace Inferences

#endif // INFERENCES_FORWARDSUBSUMPTIONANDRESOLUTION_HPP
