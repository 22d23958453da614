// Shell/TrivialPredicateRemover.hpp
//
// Removes from a set of clauses every clause holding a predicate that occurs
// with one polarity only (a pure predicate), again and again as removals make
// further predicates pure, and records in the problem the truth value that
// makes each such predicate harmless. Protected predicates are never pure.
#ifndef SHELL_TRIVIALPREDICATEREMOVER_HPP
#define SHELL_TRIVIALPREDICATEREMOVER_HPP

#include "Lib/ArrayMap.hpp"
#include "Lib/DArray.hpp"
#include "Lib/List.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"

namespace Kernel {
class Clause;
class Problem;
class Unit;
}

namespace Shell {

class TrivialPredicateRemover
{
public:
  TrivialPredicateRemover() : _prb(nullptr) {}

  /** True when a clause was removed; the problem then learns each pure predicate's value. */
  bool apply(Kernel::Problem& prb);
  /** Unlinks the removed clauses (not destroyed) from @b units; true when any was. */
  bool apply(Lib::List<Kernel::Unit*>*& units);

  /** Computes the removed set; every unit must be a clause. */
  void scan(Lib::List<Kernel::Unit*>* units);
  /** Adds @b amount (1 or -1) to the one-polarity counts of the predicates of @b cl. */
  void count(Kernel::Clause* cl, int amount);

private:
  typedef Lib::Set<Kernel::Clause*> ClauseSet;

  Lib::DArray<unsigned> _posOcc;
  Lib::DArray<unsigned> _negOcc;
  Lib::DArray<ClauseSet> _predClauses;
  /** Predicates whose count reached zero in the last removal. */
  Lib::Stack<unsigned> _reachedZero;
  ClauseSet _removed;
  Kernel::Problem* _prb;

  /** Per predicate of the clause being counted: 1 positive only, -1 negative only, 0 both. */
  Lib::ArrayMap<int> _polarity;
  Lib::Stack<unsigned> _clausePreds;
};

} // namespace Shell

#endif // SHELL_TRIVIALPREDICATEREMOVER_HPP
