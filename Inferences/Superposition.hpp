// Inferences/Superposition.hpp
//
// Superposition: a positive equality l = r of one clause rewrites a subterm s of
// another (or the same) clause after s and l are unified. Each activated clause
// is rewritten by the active equations (forward: its rewritable subterms are
// looked up among the active left-hand sides) and rewrites the active clauses
// with its own equations (backward: its left-hand sides are looked up among the
// active rewritable subterms). A clause rewriting itself comes out of the
// forward direction only. Conclusions are built one per pull of the stream;
// combinations that cannot fit the weight limit are dropped before anything is
// instantiated.
#ifndef INFERENCES_SUPERPOSITION_HPP
#define INFERENCES_SUPERPOSITION_HPP

#include "Lib/SmartPtr.hpp"

#include "Kernel/Term.hpp"

#include "Indexing/IndexHandle.hpp"
#include "Indexing/ResultSubstitution.hpp"
#include "Inferences/InferenceEngine.hpp"

namespace Indexing {
class SuperpositionSubtermIndex;
class SuperpositionLHSIndex;
}
namespace Saturation {
class Limits;
}

namespace Inferences {

class Superposition : public GeneratingInferenceEngine
{
public:
  USE_ALLOCATOR(Superposition);

  /** Requests the subterm index, then the left-hand-side index. */
  void attach(Saturation::SaturationAlgorithm* salg) override;
  /** Releases both indexes in the order they were requested. */
  void detach() override;

  /** The forward conclusions, then the backward ones, built lazily. */
  ClauseIterator generateClauses(Kernel::Clause* premise) override;

  /**
   * The conclusion of rewriting @b rwTerm in @b rwLit of @b rwClause with @b eqLit of
   * @b eqClause oriented from @b eqLHS under @b subst, or null when the combination is
   * rejected. @b eqIsResult: the equation is on the result side of @b subst.
   */
  Kernel::Clause* performSuperposition(Kernel::Clause* rwClause, Kernel::Literal* rwLit, Kernel::TermList rwTerm,
                                       Kernel::Clause* eqClause, Kernel::Literal* eqLit, Kernel::TermList eqLHS,
                                       Lib::SmartPtr<Indexing::ResultSubstitution> subst, bool eqIsResult,
                                       Saturation::Limits* limits);

  /** Whether the two premises may be combined under their colours; counts and reports a refusal. */
  bool checkClauseColorCompatibility(Kernel::Clause* eqClause, Kernel::Clause* rwClause);

  /** The weight limit of a conclusion of the two premises, Limits::NO_LIMIT for none. */
  static int getWeightLimit(Kernel::Clause* eqClause, Kernel::Clause* rwClause, Saturation::Limits* limits);
  /** Whether the variable @b eqLHS occurs nowhere else in @b eqClause that would block it. */
  static bool checkSuperpositionFromVariable(Kernel::Clause* eqClause, Kernel::Literal* eqLit,
                                             Kernel::TermList eqLHS);
  /** The number of non-overlapping occurrences of @b subterm among the proper subterms of @b trm. */
  static unsigned getSubtermOccurrenceCount(Kernel::Term* trm, Kernel::TermList subterm);
  /**
   * Whether the conclusion can still fit @b weightLimit, judged from the stored literal
   * weights and the substitution's application weights alone; counts a failure in
   * "Discarded non-redundant clauses".
   */
  static bool earlyWeightLimitCheck(Kernel::Clause* eqClause, Kernel::Literal* eqLit, Kernel::Clause* rwClause,
                                    Kernel::Literal* rwLit, Kernel::TermList rwTerm, Kernel::TermList eqLHS,
                                    Kernel::TermList eqRHS, Lib::SmartPtr<Indexing::ResultSubstitution> subst,
                                    bool eqIsResult, int weightLimit);

private:
  struct RewriteableSubtermsFn;
  struct ApplicableRewritesFn;
  struct ForwardResultFn;
  struct RewritableResultsFn;
  struct BackwardResultFn;

  Indexing::IndexHandle<Indexing::SuperpositionSubtermIndex, Indexing::SUPERPOSITION_SUBTERM_INDEX> _subtermIndex;
  Indexing::IndexHandle<Indexing::SuperpositionLHSIndex, Indexing::SUPERPOSITION_LHS_INDEX> _lhsIndex;
};

} // namespace Inferences

#endif // INFERENCES_SUPERPOSITION_HPP
