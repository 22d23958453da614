// Saturation/ConsequenceFinder.hpp
//
// Consequence elimination: the TPTP reader names every claim by a fresh
// nullary predicate (a claim name). The finder watches the new propositional
// clauses of the saturation for clauses built only of claim names; one with a
// single positive literal shows that this claim follows from the others. The
// claim is then reported, marked redundant, and the passive clauses that
// mention it are removed after the current pass; clauses containing it are
// never activated again.
#ifndef SATURATION_CONSEQUENCEFINDER_HPP
#define SATURATION_CONSEQUENCEFINDER_HPP

#include "Lib/Array.hpp"
#include "Lib/Event.hpp"
#include "Lib/Int.hpp"
#include "Lib/SkipList.hpp"
#include "Lib/Stack.hpp"

#include "Inferences/DuplicateLiteralRemovalISE.hpp"
#include "Inferences/TautologyDeletionISE.hpp"

namespace Kernel {
class Clause;
}

namespace Saturation {

class SaturationAlgorithm;

class ConsequenceFinder
{
public:
  USE_ALLOCATOR(ConsequenceFinder);

  ConsequenceFinder();
  ~ConsequenceFinder();
  ConsequenceFinder(const ConsequenceFinder&) = delete;
  ConsequenceFinder& operator=(const ConsequenceFinder&) = delete;

  /** Follows the simplifying container of @b sa. */
  void init(SaturationAlgorithm* sa);

  /** Looks at a new clause whose literals are all propositional. */
  void onNewPropositionalClause(Kernel::Clause* cl);
  /** Whether @b cl contains a claim name found to be a consequence; such a clause is not activated. */
  bool isRedundant(Kernel::Clause* cl);
  /** Removes from the passive container the clauses of the claims found since the last call. */
  void onAllProcessed();

private:
  typedef Lib::SkipList<Kernel::Clause*, Lib::Int> ClauseSkipList;

  void onClauseInserted(Kernel::Clause* cl);
  void onClauseRemoved(Kernel::Clause* cl);
  /** Adds @b cl to (or removes one occurrence from) the clause set of @b pred. */
  void indexClause(unsigned pred, Kernel::Clause* cl, bool adding);
  /** The watched claim-name predicates of @b cl, each occurrence, to index @b cl under. */
  void indexLiterals(Kernel::Clause* cl, bool adding);

  SaturationAlgorithm* _salg;
  Lib::Stack<unsigned> _newRedundantPreds;
  Lib::ZIArray<ClauseSkipList*> _predClauses;
  Lib::ZIArray<bool> _redundant;
  Inferences::TautologyDeletionISE _td;
  Inferences::DuplicateLiteralRemovalISE _dlr;
  Lib::SubscriptionData _sdInsertion;
  Lib::SubscriptionData _sdRemoval;
};

} // namespace Saturation

#endif // SATURATION_CONSEQUENCEFINDER_HPP
