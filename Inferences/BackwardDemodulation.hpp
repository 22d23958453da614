// Inferences/BackwardDemodulation.hpp
//
// Rewrites the kept clauses with a new positive unit equation l = r: every
// kept clause holding an instance lσ of a left-hand side, with lσ greater
// than rσ, has that instance replaced by rσ in the literal where it was
// found. The candidates come from the demodulation subterm index over the
// simplifying container. Each kept clause is rewritten at most once per call,
// and all records are computed before the call returns, since the loop
// changes the index while it consumes them.
#ifndef INFERENCES_BACKWARDDEMODULATION_HPP
#define INFERENCES_BACKWARDDEMODULATION_HPP

#include <utility>

#include "Lib/DHMultiset.hpp"
#include "Lib/SmartPtr.hpp"

#include "Kernel/Term.hpp"

#include "Indexing/IndexHandle.hpp"
#include "Indexing/TermIndexingStructure.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class Ordering;
}
namespace Indexing {
class DemodulationSubtermIndex;
}

namespace Inferences {

class BackwardDemodulation : public BackwardSimplificationEngine
{
public:
  USE_ALLOCATOR(BackwardDemodulation);

  /** Requests the demodulation subterm index. */
  void attach(Saturation::SaturationAlgorithm* salg) override;
  /** Releases the index. */
  void detach() override;

  /**
   * Stores in @b simplifications one record per kept clause that @b premise,
   * when it is a positive unit equation, rewrites (or deletes, when the
   * rewritten literal becomes t = t); an empty stream for any other premise.
   */
  void perform(Kernel::Clause* premise, Lib::VirtualIterator<BwSimplificationRecord>& simplifications) override;

  /** A left-hand side paired with one retrieved occurrence of its instance. */
  typedef std::pair<Kernel::TermList, Indexing::TermQueryResult> Candidate;

  /** Maps a left-hand side to the occurrences of its instances in the kept clauses. */
  struct RewritableClausesFn {
    typedef Lib::VirtualIterator<Candidate> _ReturnType;
    explicit RewritableClausesFn(Indexing::DemodulationSubtermIndex* index) : _index(index) {}
    _ReturnType operator()(Kernel::TermList lhs);
    Indexing::DemodulationSubtermIndex* _index;
  };

  /**
   * Decides on one candidate of one call: the record of the rewritten (or
   * deleted) kept clause, or a record with null toRemove. Copies share the
   * set of clauses already rewritten in the call.
   */
  class ResultFn {
  public:
    typedef BwSimplificationRecord _ReturnType;
    ResultFn(Kernel::Clause* premise, BackwardDemodulation& parent, const Kernel::Ordering& ordering);
    BwSimplificationRecord operator()(const Candidate& candidate);

  private:
    unsigned _eqSort;
    Kernel::Literal* _eqLit;
    Kernel::Clause* _eqClause;
    Lib::SmartPtr<Lib::DHMultiset<Kernel::Clause*>> _removed;
    BackwardDemodulation* _parent;
    const Kernel::Ordering* _ordering;
  };

  struct RemovedIsNonzeroFn {
    bool operator()(const BwSimplificationRecord& r) { return r.toRemove != nullptr; }
  };

private:
  Indexing::IndexHandle<Indexing::DemodulationSubtermIndex, Indexing::DEMODULATION_SUBTERM_INDEX> _index;
};

} // namespace Inferences

#endif // INFERENCES_BACKWARDDEMODULATION_HPP
