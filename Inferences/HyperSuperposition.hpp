// Inferences/HyperSuperposition.hpp
//
// Refutes a new unit clause when kept unit equalities, used as rewriters at
// the outermost positions where two terms disagree, make a negative equality
// s != t unifiable or a literal unifiable with a kept unit of the opposite
// polarity. One inference combines all the rewriting steps. The generating
// form derives the rewritten clauses themselves (with equality resolution or
// binary resolution on the rewritten literal) instead of contradictions.
#ifndef INFERENCES_HYPERSUPERPOSITION_HPP
#define INFERENCES_HYPERSUPERPOSITION_HPP

#include <utility>

#include "Lib/Stack.hpp"

#include "Kernel/Color.hpp"
#include "Kernel/Term.hpp"

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class RobSubstitution;
}
namespace Indexing {
class LiteralIndex;
}

namespace Inferences {

class HyperSuperposition : public ForwardSimplificationEngine
{
public:
  USE_ALLOCATOR(HyperSuperposition);

  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;
  void perform(Kernel::Clause* cl, ForwardSimplificationPerformer* performer) override;

  /**
   * The generating form: for each negative equality of @b cl, the equality
   * resolvent of its rewritten clause; for a non-equality unit, the resolvents
   * of its rewritten forms with the kept units of the opposite polarity.
   * Everything is built before the call returns.
   */
  ClauseIterator generateClauses(Kernel::Clause* cl);

  /** The side of a unit equality unified with the first term's subterm, the other side, and the bank of that use. */
  typedef std::pair<std::pair<Kernel::TermList, Kernel::TermList>, int> RewriterEntry;
  typedef Lib::Stack<RewriterEntry> RewriterStack;
  typedef Lib::Stack<Kernel::Clause*> ClauseStack;
  /** (rewritten clause, conclusion drawn from it) */
  typedef Lib::Stack<std::pair<Kernel::Clause*, Kernel::Clause*>> ResultStack;

private:
  static Kernel::Literal* getUnifQueryLit(Kernel::Literal* lit);
  static bool tryToUnifyTwoTermPairs(Kernel::RobSubstitution& subst, Kernel::TermList a, int ba, Kernel::TermList b,
                                     int bb, Kernel::TermList c, int bc, Kernel::TermList d, int bd);
  bool tryGetRewriters(Kernel::Term* t1, Kernel::Term* t2, int b2, int& nextBank, ClauseStack& premises,
                       RewriterStack& rewriters, Kernel::RobSubstitution& subst, Kernel::Color& colour);
  bool tryMakeTopUnifiableByRewriter(Kernel::TermList t1, Kernel::TermList t2, int b2, int& nextBank,
                                     ClauseStack& premises, RewriterStack& rewriters, Kernel::RobSubstitution& subst,
                                     Kernel::Color& colour);
  /**
   * Makes @b s1 (bank 0) and @b s2 (bank @b b2) unifiable through the first unit
   * equality of the index that unifies with their instance, in either
   * orientation, when its colour fits: the equality goes to @b rewriters and its
   * clause to @b premises. False when there is none.
   */
  bool tryRewriteByUnitEquality(Kernel::TermList s1, Kernel::TermList s2, int b2, int& nextBank, ClauseStack& premises,
                                RewriterStack& rewriters, Kernel::RobSubstitution& subst, Kernel::Color& colour);
  bool tryGetUnifyingPremises(Kernel::Term* t1, Kernel::Term* t2, Kernel::Color colour, bool disjointVariables,
                              ClauseStack& premises);
  Kernel::Clause* tryGetContradictionFromUnification(Kernel::Clause* cl, Kernel::Term* t1, Kernel::Term* t2,
                                                     bool disjointVariables, ClauseStack& premises);
  bool trySimplifyingFromUnification(Kernel::Clause* cl, Kernel::Term* t1, Kernel::Term* t2, bool disjointVariables,
                                     ClauseStack& premises, ForwardSimplificationPerformer* performer);
  bool tryUnifyingNonequalitySimpl(Kernel::Clause* cl, ForwardSimplificationPerformer* performer);
  bool tryUnifyingToResolveSimpl(Kernel::Clause* cl, ForwardSimplificationPerformer* performer);

  void tryUnifyingSuperpositioins(Kernel::Clause* cl, unsigned literalIndex, Kernel::Term* t1, Kernel::Term* t2,
                                  bool disjointVariables, ClauseStack& acc);
  void tryUnifyingNonequality(Kernel::Clause* cl, unsigned literalIndex, ResultStack& acc);
  void tryUnifyingToResolveWithUnit(Kernel::Clause* cl, unsigned literalIndex, ResultStack& acc);
  void resolveFixedLiteral(Kernel::Clause* cl, unsigned literalIndex, ResultStack& acc);
  static bool rewriterEntryComparator(const RewriterEntry& a, const RewriterEntry& b);

  Indexing::IndexHandle<Indexing::LiteralIndex, Indexing::SIMPLIFYING_UNIT_CLAUSE_INDEX> _index;
};

} // namespace Inferences

#endif // INFERENCES_HYPERSUPERPOSITION_HPP
