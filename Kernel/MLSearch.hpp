// Kernel/MLSearch.hpp
//
// The backtracking search shared by the multi-literal matcher and the
// multi-literal variant test: one alternative per base literal, chosen level by
// level so that all choices agree. A level's alternatives are built when the
// search first reaches it; the triangular array remaining(l, k) counts how many
// alternatives of level k agree with the choices of levels 0 .. l-1, those being
// the first remaining(l, k) entries of k's alternative array (filtering only
// permutes them, so going back a level needs no undo). A match record keeps,
// per instance literal position, the lowest level whose choice takes it.
// The search is an inline template: what an alternative is and how two agree
// belong to the caller's Steps, called without indirection. WorkingArea is the
// storage both callers size once per call: the per-level arrays and the arrays
// the cursors hand out, for alternatives made of words W.
#ifndef KERNEL_MLSEARCH_HPP
#define KERNEL_MLSEARCH_HPP

#include <cstddef>
#include <utility>

#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/TriangularArray.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {

class Clause;

class MLSearch {
public:
  MLSearch() = delete;

  /** Marks a match record entry that no level holds. */
  static const unsigned NO_HOLDER = 0xFFFFFFFFu;
  /** Search steps between two time checks. */
  static const unsigned TIME_CHECK_INTERVAL = 50000;

  /** The alternatives a candidate list can give at most, an equality counting twice. */
  static unsigned alternativeBound(Lib::List<Literal*>* alts)
  {
    unsigned c = 0;
    for (; alts; alts = alts->tail()) {
      c += alts->head()->commutative() ? 2 : 1;
    }
    return c;
  }

  /** What the cursors of one call may hand out at most, summed over the levels. */
  struct StorageNeed {
    size_t varSum = 0;
    size_t altPtrSum = 0;
    size_t bindingSum = 0;

    /**
     * Counts a level of at most @b varBound distinct variables and @b altBound
     * alternatives, with room for two more (the up to two matches of a
     * resolved literal's complement).
     */
    void add(unsigned varBound, unsigned altBound)
    {
      varSum += varBound;
      altPtrSum += altBound + 2;
      bindingSum += static_cast<size_t>(varBound + 1) * (altBound + 2);
    }
  };

  /**
   * The working storage of a search whose alternatives are arrays of words W:
   * per level the base literal, its candidates, its variable count, its
   * variable numbers, its alternatives, the remaining counts and the next
   * alternative; beside them the storage that the cursors hand out. Only
   * capacities carry over from call to call.
   */
  template<class W>
  struct WorkingArea {
    WorkingArea()
      : baseLits(32), altsArr(32), varCnts(32), boundVarNums(32), altPtrs(32), remaining(32), nextAlts(32),
        boundVarNumData(64), altBindingPtrs(128), altBindingsData(256) {}
    WorkingArea(const WorkingArea&) = delete;
    WorkingArea& operator=(const WorkingArea&) = delete;

    Lib::DArray<Literal*> baseLits;
    Lib::DArray<Lib::List<Literal*>*> altsArr;
    Lib::DArray<unsigned> varCnts;
    /** Null while the level is not prepared. */
    Lib::DArray<unsigned*> boundVarNums;
    Lib::DArray<W**> altPtrs;
    Lib::TriangularArray<unsigned> remaining;
    Lib::DArray<unsigned> nextAlts;
    Lib::DArray<unsigned> boundVarNumData;
    Lib::DArray<W*> altBindingPtrs;
    Lib::DArray<W> altBindingsData;

    /**
     * Starts a call of @b len levels: copies @b lits and @b alts (the caller's
     * arrays are only read), sizes the per-level arrays and marks every level
     * unprepared.
     */
    void ensure(Literal* const* lits, Lib::List<Literal*>** alts, unsigned len)
    {
      baseLits.ensure(len);
      altsArr.ensure(len);
      for (unsigned i = 0; i < len; i++) {
        baseLits[i] = lits[i];
        altsArr[i] = alts[i];
      }
      varCnts.ensure(len);
      boundVarNums.ensure(len);
      altPtrs.ensure(len);
      nextAlts.ensure(len);
      for (unsigned i = 0; i < len; i++) {
        boundVarNums[i] = nullptr;
      }
      remaining.setSide(len);
    }

    /** Moves level @b a's base literal and candidates to level @b b and back. */
    void swapBase(unsigned a, unsigned b)
    {
      std::swap(baseLits[a], baseLits[b]);
      std::swap(altsArr[a], altsArr[b]);
    }

    /** Sizes the storage that the cursors hand out. */
    void ensureData(const StorageNeed& need)
    {
      boundVarNumData.ensure(need.varSum);
      altBindingPtrs.ensure(need.altPtrSum);
      altBindingsData.ensure(need.bindingSum);
    }

    /** Points the fields of the matching data view @b md that both searches have at this storage. */
    template<class MD>
    void view(MD* md, unsigned len, Clause* instance)
    {
      md->len = len;
      md->varCnts = varCnts.array();
      md->boundVarNums = boundVarNums.array();
      md->altPtrs = altPtrs.array();
      md->remaining = &remaining;
      md->nextAlts = nextAlts.array();
      md->baseLits = baseLits.array();
      md->altsArr = altsArr.array();
      md->instance = instance;
      md->varNumCursor = boundVarNumData.array();
      md->altPtrCursor = altBindingPtrs.array();
      md->bindingCursor = altBindingsData.array();
    }
  };

  /**
   * Gives the distinct variables of @b lit positions in ascending order of
   * number, writes the numbers at @b varNumCursor (advancing it) and returns
   * how many there are. @b positions maps a variable to its position.
   */
  static unsigned numberVariables(Literal* lit, Lib::DHMap<unsigned, unsigned>& positions, unsigned*& varNumCursor);

  /**
   * Searches for one agreeing choice per level of @b md (a matching data view
   * with len, varCnts, boundVarNums, altPtrs, nextAlts, the remaining array and
   * the cursors). @b steps supplies, for alternatives of its type Alt:
   * - prepare(j): builds level j's alternatives at the cursors;
   * - filter(l, ref, k, rem): keeps in front the first of @b rem alternatives
   *   of level k that agree with @b ref of level l, and returns their count;
   * - position(alt, varCnt): the instance literal position an alternative takes;
   * - multiset: whether two levels may not take one position;
   * - complete(matchRecord): whether a full choice is a solution.
   * @b recordLen is the match record's length. May throw
   * Lib::TimeLimitExceededException. Not re-entrant (per Steps type).
   */
  template<class MD, class Steps>
  static bool search(MD* md, Steps& steps, unsigned recordLen);

private:
  /** Counts one search step and checks the time limit every TIME_CHECK_INTERVAL of them. */
  static void countStep(unsigned& counter)
  {
    if (++counter == TIME_CHECK_INTERVAL) {
      if (Lib::env.timeLimitReached()) {
        throw Lib::TimeLimitExceededException();
      }
      counter = 0;
    }
  }
};

template<class MD, class Steps>
bool MLSearch::search(MD* md, Steps& steps, unsigned recordLen)
{
  static Lib::DArray<unsigned> matchRecord(32);
  matchRecord.ensure(recordLen);
  for (unsigned i = 0; i < recordLen; i++) {
    matchRecord[i] = NO_HOLDER;
  }

  const unsigned len = md->len;
  unsigned counter = 0;
  md->nextAlts[0] = 0;
  unsigned j = 0;
  for (;;) {
    if (!md->boundVarNums[j]) {
      md->boundVarNums[j] = md->varNumCursor;
      md->altPtrs[j] = md->altPtrCursor;
      unsigned* varStart = md->varNumCursor;
      auto altStart = md->altPtrCursor;
      steps.prepare(j);
      md->varCnts[j] = static_cast<unsigned>(md->varNumCursor - varStart);
      unsigned count = static_cast<unsigned>(md->altPtrCursor - altStart);
      if (count == 0) {
        return false;
      }
      md->setRemaining(0, j, count);
      for (unsigned l = 0; l < j; l++) {
        count = steps.filter(l, md->currentChoice(l), j, count);
        md->setRemaining(l + 1, j, count);
      }
      if (count == 0) {
        // Level j - 1 resumes after its current choice.
        j--;
        continue;
      }
    }

    unsigned maxAlt = md->getRemaining(j, j);
    bool descended = false;
    while (md->nextAlts[j] < maxAlt) {
      auto cand = md->altPtrs[j][md->nextAlts[j]];
      unsigned pos = steps.position(cand, md->varCnts[j]);
      if (steps.multiset && matchRecord[pos] < j) {
        md->nextAlts[j]++;
        continue;
      }
      bool rejected = false;
      for (unsigned k = j + 1; k < len && md->boundVarNums[k]; k++) {
        unsigned rem = md->getRemaining(j, k);
        if (rem != 0) {
          rem = steps.filter(j, cand, k, rem);
        }
        if (rem == 0) {
          rejected = true;
          break;
        }
        md->setRemaining(j + 1, k, rem);
      }
      if (rejected) {
        md->nextAlts[j]++;
        continue;
      }
      for (unsigned e = 0; e < recordLen; e++) {
        if (matchRecord[e] == j) {
          matchRecord[e] = NO_HOLDER;
        }
      }
      if (j < matchRecord[pos]) {
        matchRecord[pos] = j;
      }
      md->nextAlts[j]++;
      if (j + 1 == len) {
        if (!steps.complete(matchRecord)) {
          continue;
        }
        return true;
      }
      md->nextAlts[j + 1] = 0;
      countStep(counter);
      j++;
      descended = true;
      break;
    }
    if (descended) {
      continue;
    }
    if (j == 0) {
      return false;
    }
    countStep(counter);
    j--;
  }
}

} // namespace Kernel

#endif // KERNEL_MLSEARCH_HPP
