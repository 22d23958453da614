// SAT/Preprocess.hpp
//
// Cleaning and simplification of SAT clause sets before they reach a solver:
// duplicate-literal and tautology removal (for one clause and for a set),
// pure-literal filtering, unit propagation, variable renaming and random
// problem generation. Scratch tables are function-local statics kept between
// calls, so these operations are not re-entrant. Operations returning an
// iterator build a list by prepending, so clauses come out reversed.
#ifndef SAT_PREPROCESS_HPP
#define SAT_PREPROCESS_HPP

#include "SAT/SATClause.hpp"

namespace SAT {

class Preprocess {
public:
  /** The clause without repeated literals (itself or a new clause), or null for a tautology. */
  static SATClause* removeDuplicateLiterals(SATClause* cl);
  static SATClauseIterator removeDuplicateLiterals(SATClauseIterator clauses);
  /** Drops clauses with pure literals from @b clauses; true when a pure variable was found. */
  static bool filterPureLiterals(unsigned varCnt, SATClauseList*& clauses);
  static SATClauseIterator filterPureLiterals(unsigned varCnt, SATClauseIterator clauses);
  static void propagateUnits(SATClauseIterator clauses, SATClauseIterator& units, SATClauseIterator& nonUnits);
  static SATClauseIterator permutateVariables(unsigned varCnt, SATClauseIterator clauses, unsigned* permutation);
  /** @b ratio * @b varCnt random clauses of @b literalsPerClause literals over 1..@b varCnt. */
  static SATClauseIterator generate(unsigned literalsPerClause, unsigned varCnt, float ratio);
};

} // namespace SAT

#endif
