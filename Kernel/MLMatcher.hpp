// Kernel/MLMatcher.hpp
//
// Multi-literal matching for the subsumption family: can every literal of a
// base be matched, under one substitution of the base's variables, onto
// literals of an instance clause? The caller has found, for each base literal
// alone, the instance literals it matches (its candidates); the matcher only
// looks for one choice per base literal whose bindings agree.
//
// The array form turns every way a base literal matches a candidate into a flat
// array of bindings and searches with forward checking, in a static working
// area sized once per call from exact bounds (only capacities carry over), so a
// warm call allocates nearly nothing. It optionally keeps two base literals off
// one instance literal (multiset) and, for subsumption resolution, offers the
// resolved literal's complement as one more candidate that some base literal
// must take. The clause form runs a generic backtracking search over the
// backtrackable literal matcher. The array form checks the time limit every
// 50000 search steps. Neither form is re-entrant.
#ifndef KERNEL_MLMATCHER_HPP
#define KERNEL_MLMATCHER_HPP

#include <utility>

#include "Lib/DArray.hpp"
#include "Lib/List.hpp"
#include "Lib/TriangularArray.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class Clause;

class MLMatcher {
public:
  MLMatcher() = delete;

  /**
   * True when the @b baseLen literals of @b baseLits can be matched at once onto
   * literals of @b instance, base literal i onto one of @b alts[i] (null: none).
   * May throw Lib::TimeLimitExceededException.
   */
  static bool canBeMatched(Literal** baseLits, unsigned baseLen, Clause* instance, Lib::List<Literal*>** alts,
                           Literal* resolvedLit, bool multiset);
  /** The same for the literals of @b base, @b matchedLits holding a list per literal position. */
  static bool canBeMatched(Clause* base, Lib::DArray<Lib::List<Literal*>*>& matchedLits);

  /** Writes the base literals and their lists in the clause form's search order. */
  template<class T, class U>
  static void orderLiterals(T& base, U& matches, Lib::DArray<Literal*>& baseOrd,
                            Lib::DArray<Lib::List<Literal*>*>& matchesOrd);
};

namespace MLMatcher_AUX {

typedef std::pair<int, int> IntPair;

/** The view of the static working area for one call. */
struct MatchingData {
  unsigned len;
  unsigned* varCnts;
  unsigned** boundVarNums;
  TermList*** altPtrs;
  Lib::TriangularArray<unsigned>* remaining;
  unsigned* nextAlts;
  Lib::TriangularArray<IntPair*>* intersections;
  Literal** baseLits;
  Lib::List<Literal*>** altsArr;
  Clause* instance;
  Literal* resolvedLit;
  unsigned* varNumCursor;
  TermList** altPtrCursor;
  TermList* bindingCursor;
  IntPair* intersectionCursor;

  /** remaining(l, k), l <= k. */
  unsigned getRemaining(unsigned l, unsigned k) const { return remaining->get(k, l); }
  void setRemaining(unsigned l, unsigned k, unsigned value) { remaining->set(k, l, value); }
  /** The shared-variable list of base literals @b l < @b k, built on first use. */
  IntPair* getIntersection(unsigned l, unsigned k);
  /** Keeps in front the first @b rem alternatives of @b k that agree with @b ref of @b l. */
  unsigned filter(TermList* ref, unsigned k, unsigned rem, const IntPair* inters);
  /** The current choice of base literal @b l. */
  TermList* currentChoice(unsigned l) const { return altPtrs[l][nextAlts[l] - 1]; }
};

/** Resets the working area for one call and reorders the base literals. */
MatchingData* getMatchingData(Literal** baseLits, unsigned baseLen, Clause* instance, Lib::List<Literal*>** alts,
                              Literal* resolvedLit);

/** Prepares one base literal: its variable numbers and its alternatives. */
bool createLiteralBindings(Literal* baseLit, Lib::List<Literal*>* alts, Clause* instance, Literal* resolvedLit,
                           unsigned*& varNumCursor, TermList**& altPtrCursor, TermList*& bindingCursor);

} // namespace MLMatcher_AUX

} // namespace Kernel

#endif // KERNEL_MLMATCHER_HPP
