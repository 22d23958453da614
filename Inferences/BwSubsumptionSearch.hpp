// Inferences/BwSubsumptionSearch.hpp
//
// The candidate screening shared by backward subsumption and backward
// subsumption resolution. Both query the simplifying literal index once per
// pass with the premise's heaviest literal and put every kept clause found
// through cheap tests (length, identity, seen before in this call, required
// headers, header misses) before building the per-literal match lists that
// the multi-literal matcher searches. The scratch state (lists, seen clauses,
// headers of the premise) lives in one object per engine, a function-local
// static of its perform, so the engines are not re-entrant.
#ifndef INFERENCES_BWSUBSUMPTIONSEARCH_HPP
#define INFERENCES_BWSUBSUMPTIONSEARCH_HPP

#include "Lib/DArray.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/List.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Term.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class Clause;
}

namespace Inferences {

class BwSubsumptionSearch
{
public:
  typedef Lib::List<BwSimplificationRecord> RecordList;

  BwSubsumptionSearch() : _premise(nullptr), _n(0), _lm(0), _basePredsBuilt(false) {}
  BwSubsumptionSearch(const BwSubsumptionSearch&) = delete;
  BwSubsumptionSearch& operator=(const BwSubsumptionSearch&) = delete;

  /** 2 * predicate + 1 for a positive literal, + 0 for a negative one. */
  static unsigned header(const Kernel::Literal* l);

  /** Forgets the clauses seen; enough for the premises of fewer than two literals. */
  void resetSeen() { _checkedClauses.reset(); }
  /** True the first time @b d is offered in this call. */
  bool firstVisit(Kernel::Clause* d) { return _checkedClauses.insert(d); }

  /**
   * Prepares a call on @b premise of two or more literals: chooses the query
   * literal (the first of greatest weight), sizes and empties the match lists
   * and forgets the clauses seen.
   */
  void start(Kernel::Clause* premise);
  /** A new pass over the index: the premise's headers are collected anew. */
  void startPass() { _basePredsBuilt = false; }

  Kernel::Literal* queryLiteral() const;

  /** Length and identity, then seen before: false when @b d is not examined. */
  bool admit(Kernel::Clause* d);

  /**
   * The greatest header among the premise's literals other than the query
   * literal; with @b differentFromQuery only among those whose header is not
   * the query literal's, which it falls back to when there is none.
   */
  unsigned mustHeader(bool differentFromQuery) const;
  /** The greatest predicate of the others that differs from the query literal's, else the query's. */
  unsigned mustPredicate() const;
  /** Whether @b d has a literal other than @b ilit with header @b hdr. */
  static bool hasOtherWithHeader(Kernel::Clause* d, Kernel::Literal* ilit, unsigned hdr);
  /** Whether @b d has a literal other than @b ilit with predicate @b pred, of either polarity. */
  static bool hasOtherWithPredicate(Kernel::Clause* d, Kernel::Literal* ilit, unsigned pred);

  /**
   * Besides @b ilit, @b d may have at most length(d) - n + @b extra literals
   * whose header is no header of the premise's literals other than the query
   * literal. With @b needComplement, one literal of @b d other than @b ilit must
   * also have the complementary header of one of those.
   */
  bool passesHeaderFilter(Kernel::Clause* d, Kernel::Literal* ilit, unsigned extra, bool needComplement);

  /**
   * The first literal of @b d whose complement a literal of the premise
   * matches, scanning the premise's literals in order (@b ilit is not offered
   * to the query literal); null when there is none.
   */
  Kernel::Literal* findResolvedLiteral(Kernel::Clause* d, Kernel::Literal* ilit) const;

  /**
   * Fills the match lists for @b d: @b ilit for the query literal, then every
   * literal of @b d (but @b skipped) that a premise literal matches directly.
   * False when some premise literal has none; the lists are then left filled.
   */
  bool fillAlternatives(Kernel::Clause* d, Kernel::Literal* ilit, Kernel::Literal* skipped);
  /** The multi-literal matching of the premise onto @b d over the lists. */
  bool canBeMatched(Kernel::Clause* d, Kernel::Literal* resolved, bool multiset);
  /** Empties every match list. */
  void clearLists();

  /** Records yielded in list order; the iterator owns the cells. */
  static Lib::VirtualIterator<BwSimplificationRecord> recordIterator(RecordList* records);
  /** Frees the cells and destroys the replacements of records never handed out. */
  static void discard(RecordList* records);

private:
  void buildBasePreds();

  Kernel::Clause* _premise;
  unsigned _n;
  unsigned _lm;
  Lib::DArray<Lib::List<Kernel::Literal*>*> _matchedLits;
  Lib::DHSet<Kernel::Clause*> _checkedClauses;
  Lib::DHSet<unsigned> _basePreds;
  bool _basePredsBuilt;
};

} // namespace Inferences

#endif // INFERENCES_BWSUBSUMPTIONSEARCH_HPP
