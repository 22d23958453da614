// Inferences/SLQueryForwardSubsumption.cpp
//
// Collection records, per kept clause, the pairs (its literal, the literal of
// the new clause it generalises) and their number; a clause with fewer pairs
// than literals cannot subsume and is passed over before any list is built.
// The per-call table and the per-candidate map are function-local statics,
// reset before use, so a warm call allocates only list cells.
#include "Inferences/SLQueryForwardSubsumption.hpp"

#include <utility>

#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/MLMatcher.hpp"

#include "Indexing/LiteralIndex.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Statistics.hpp"

namespace Inferences {

using Indexing::SLQueryResult;
using Indexing::SLQueryResultIterator;
using Kernel::Clause;
using Kernel::Literal;
using Lib::List;

namespace {

typedef List<Literal*> LiteralList;
typedef List<std::pair<Literal*, Literal*>> PairList;

/** The pairs recorded for one kept clause, newest first, and their number. */
struct CandidatePairs {
  CandidatePairs() : pairs(nullptr), count(0) {}
  PairList* pairs;
  unsigned count;
};

typedef Lib::DHMap<Clause*, CandidatePairs> CandidateTable;

/** Frees the pair lists of the table on every way out of perform. */
struct TableCleaner {
  explicit TableCleaner(CandidateTable& t) : table(t) {}
  ~TableCleaner()
  {
    CandidateTable::Iterator it(table);
    while (it.hasNext()) {
      PairList::destroy(it.next().pairs);
    }
    table.reset();
  }
  TableCleaner(const TableCleaner&) = delete;
  TableCleaner& operator=(const TableCleaner&) = delete;
  CandidateTable& table;
};

/** Whether the recorded pairs of @b c let it subsume the clause they were recorded for. */
bool subsumes(Clause* c, const CandidatePairs& cand)
{
  static Lib::DHMap<Literal*, LiteralList*> matchMap;
  static Lib::DArray<LiteralList*> matches(32);
  matchMap.reset();
  for (PairList* p = cand.pairs; p; p = p->tail()) {
    LiteralList** lst;
    matchMap.getValuePtr(p->head().first, lst);
    *lst = LiteralList::push(p->head().second, *lst);
  }
  unsigned clen = c->length();
  matches.ensure(clen);
  bool complete = true;
  for (unsigned j = 0; j < clen; j++) {
    LiteralList* lst = nullptr;
    if (!matchMap.find((*c)[j], lst)) {
      complete = false;
    }
    matches[j] = lst;
  }
  bool res = complete && Kernel::MLMatcher::canBeMatched(c, matches);
  Lib::DHMap<Literal*, LiteralList*>::Iterator mit(matchMap);
  while (mit.hasNext()) {
    LiteralList::destroy(mit.next());
  }
  return res;
}

} // namespace

void SLQueryForwardSubsumption::attach(Saturation::SaturationAlgorithm* salg)
{
  ForwardSimplificationEngine::attach(salg);
  _index.request(_salg);
}

void SLQueryForwardSubsumption::detach()
{
  _index.release(_salg);
  ForwardSimplificationEngine::detach();
}

void SLQueryForwardSubsumption::perform(Clause* cl, ForwardSimplificationPerformer* performer)
{
  unsigned n = cl->length();
  if (n == 0) {
    return;
  }
  static CandidateTable table;
  TableCleaner cleaner(table);

  for (unsigned i = 0; i < n; i++) {
    Literal* qlit = (*cl)[i];
    SLQueryResultIterator rit = _index->getGeneralizations(qlit, false, false);
    while (rit.hasNext()) {
      SLQueryResult res = rit.next();
      Clause* c = res.clause;
      unsigned clen = c->length();
      if (clen == 1 && performer->willPerform(c)) {
        Lib::env.statistics->forwardSubsumed++;
        performer->perform(c, nullptr);
        if (!performer->clauseKept()) {
          return;
        }
      }
      if (clen > n) {
        continue;
      }
      CandidatePairs* cand;
      table.getValuePtr(c, cand);
      cand->pairs = PairList::push(std::make_pair(res.literal, qlit), cand->pairs);
      cand->count++;
    }
  }

  CandidateTable::Iterator it(table);
  while (it.hasNext()) {
    Clause* c;
    CandidatePairs cand = it.next(c);
    if (cand.count < c->length() || !subsumes(c, cand)) {
      continue;
    }
    if (performer->willPerform(c)) {
      Lib::env.statistics->forwardSubsumed++;
      performer->perform(c, nullptr);
      if (!performer->clauseKept()) {
        return;
      }
    }
  }
}

} // namespace Inferences
