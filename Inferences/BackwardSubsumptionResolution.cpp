// Inferences/BackwardSubsumptionResolution.cpp
//
// Two passes share the clauses seen, so a kept clause is tried at most once
// per call. In the first the complementary instance of the query literal is
// the resolved literal; in the second the query literal lands directly and
// the resolved literal is the first literal of the candidate whose complement
// some premise literal matches, tried alone. Replacements are built as soon as
// a candidate matches; all of them exist before perform returns.
#include "Inferences/BackwardSubsumptionResolution.hpp"

#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"

#include "Indexing/LiteralIndex.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Statistics.hpp"

#include "Inferences/BwSubsumptionSearch.hpp"
#include "Inferences/ForwardSubsumptionAndResolution.hpp"

namespace Inferences {

using Indexing::SLQueryResult;
using Indexing::SLQueryResultIterator;
using Kernel::Clause;
using Kernel::Literal;

void BackwardSubsumptionResolution::attach(Saturation::SaturationAlgorithm* salg)
{
  BackwardSimplificationEngine::attach(salg);
  _index.request(_salg);
}

void BackwardSubsumptionResolution::detach()
{
  _index.release(_salg);
  BackwardSimplificationEngine::detach();
}

namespace {

void addRecord(BwSubsumptionSearch::RecordList*& records, unsigned& count, Clause* d, Literal* resolved,
               Clause* premise)
{
  Clause* replacement = ForwardSubsumptionAndResolution::generateSubsumptionResolutionClause(d, resolved, premise);
  records = BwSubsumptionSearch::RecordList::push(BwSimplificationRecord(d, replacement), records);
  count++;
}

} // namespace

void BackwardSubsumptionResolution::perform(Clause* premise,
                                            Lib::VirtualIterator<BwSimplificationRecord>& simplifications)
{
  simplifications = Lib::VirtualIterator<BwSimplificationRecord>::getEmpty();
  Lib::TimeCounter tc(Lib::TimeCounterUnit::BACKWARD_SUBSUMPTION_RESOLUTION);

  unsigned n = premise->length();
  if (n == 0 || (n >= 2 && _byUnitsOnly)) {
    return;
  }

  static BwSubsumptionSearch search;
  BwSubsumptionSearch::RecordList* records = nullptr;
  unsigned count = 0;

  if (n == 1) {
    search.resetSeen();
    SLQueryResultIterator rit = _index->getInstances((*premise)[0], true, false);
    while (rit.hasNext()) {
      SLQueryResult res = rit.next();
      if (search.firstVisit(res.clause)) {
        addRecord(records, count, res.clause, res.literal, premise);
      }
    }
    Lib::env.statistics->backwardSubsumptionResolution += count;
    simplifications = BwSubsumptionSearch::recordIterator(records);
    return;
  }

  search.start(premise);
  Literal* lmLit = search.queryLiteral();
  try {
    // Pass A: the complementary instance of the query literal is resolved.
    search.startPass();
    unsigned mustHdr = search.mustHeader(true);
    SLQueryResultIterator rit = _index->getInstances(lmLit, true, false);
    while (rit.hasNext()) {
      SLQueryResult res = rit.next();
      Literal* ilit = res.literal;
      Clause* d = res.clause;
      if (!search.admit(d) || !BwSubsumptionSearch::hasOtherWithHeader(d, ilit, mustHdr) ||
          !search.passesHeaderFilter(d, ilit, 0, false)) {
        continue;
      }
      bool resolves = search.fillAlternatives(d, ilit, nullptr) && search.canBeMatched(d, ilit, false);
      search.clearLists();
      if (resolves) {
        addRecord(records, count, d, ilit, premise);
      }
    }

    // Pass B: the query literal lands directly, another premise literal is resolved.
    search.startPass();
    unsigned mustPred = search.mustPredicate();
    rit = _index->getInstances(lmLit, false, false);
    while (rit.hasNext()) {
      SLQueryResult res = rit.next();
      Literal* ilit = res.literal;
      Clause* d = res.clause;
      if (!search.admit(d) || !BwSubsumptionSearch::hasOtherWithPredicate(d, ilit, mustPred) ||
          !search.passesHeaderFilter(d, ilit, 1, true)) {
        continue;
      }
      Literal* resolved = search.findResolvedLiteral(d, ilit);
      if (!resolved) {
        continue;
      }
      bool resolves = search.fillAlternatives(d, ilit, resolved) && search.canBeMatched(d, resolved, false);
      search.clearLists();
      if (resolves) {
        addRecord(records, count, d, resolved, premise);
      }
    }
  } catch (...) {
    search.clearLists();
    BwSubsumptionSearch::discard(records);
    throw;
  }
  Lib::env.statistics->backwardSubsumptionResolution += count;
  simplifications = BwSubsumptionSearch::recordIterator(records);
}

} // namespace Inferences
