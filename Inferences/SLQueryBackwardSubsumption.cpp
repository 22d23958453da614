// Inferences/SLQueryBackwardSubsumption.cpp
//
// Every candidate holds an instance of the premise's heaviest literal; the
// premise's other literals must land on pairwise distinct literals of the
// candidate, so the candidate needs their greatest header besides the query
// instance and may have only length(D) - length(C) literals of headers the
// premise lacks. Records are collected completely before perform returns.
#include "Inferences/SLQueryBackwardSubsumption.hpp"

#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"

#include "Indexing/LiteralIndex.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Statistics.hpp"

#include "Inferences/BwSubsumptionSearch.hpp"

namespace Inferences {

using Indexing::SLQueryResult;
using Indexing::SLQueryResultIterator;
using Kernel::Clause;
using Kernel::Literal;

void SLQueryBackwardSubsumption::attach(Saturation::SaturationAlgorithm* salg)
{
  BackwardSimplificationEngine::attach(salg);
  _index.request(_salg);
}

void SLQueryBackwardSubsumption::detach()
{
  _index.release(_salg);
  BackwardSimplificationEngine::detach();
}

void SLQueryBackwardSubsumption::perform(Clause* premise,
                                         Lib::VirtualIterator<BwSimplificationRecord>& simplifications)
{
  simplifications = Lib::VirtualIterator<BwSimplificationRecord>::getEmpty();
  Lib::TimeCounter tc(Lib::TimeCounterUnit::BACKWARD_SUBSUMPTION);

  static BwSubsumptionSearch search;
  BwSubsumptionSearch::RecordList* records = nullptr;
  unsigned n = premise->length();

  if (n <= 1) {
    // The empty clause subsumes every kept clause, a unit every clause with an instance of its literal.
    search.resetSeen();
    SLQueryResultIterator rit = n == 0 ? _index->getAll() : _index->getInstances((*premise)[0], false, false);
    unsigned count = 0;
    while (rit.hasNext()) {
      Clause* d = rit.next().clause;
      if (d == premise || !search.firstVisit(d)) {
        continue;
      }
      records = BwSubsumptionSearch::RecordList::push(BwSimplificationRecord(d), records);
      count++;
    }
    Lib::env.statistics->backwardSubsumed += count;
    simplifications = BwSubsumptionSearch::recordIterator(records);
    return;
  }
  if (_byUnitsOnly) {
    return;
  }

  search.start(premise);
  unsigned mustHdr = search.mustHeader(false);
  unsigned found = 0;
  try {
    SLQueryResultIterator rit = _index->getInstances(search.queryLiteral(), false, false);
    while (rit.hasNext()) {
      SLQueryResult res = rit.next();
      Literal* ilit = res.literal;
      Clause* d = res.clause;
      if (!search.admit(d) || !BwSubsumptionSearch::hasOtherWithHeader(d, ilit, mustHdr) ||
          !search.passesHeaderFilter(d, ilit, 0, false)) {
        continue;
      }
      bool subsumed = search.fillAlternatives(d, ilit, nullptr) && search.canBeMatched(d, nullptr, true);
      search.clearLists();
      if (subsumed) {
        records = BwSubsumptionSearch::RecordList::push(BwSimplificationRecord(d), records);
        found++;
      }
    }
  } catch (...) {
    search.clearLists();
    BwSubsumptionSearch::discard(records);
    throw;
  }
  Lib::env.statistics->backwardSubsumed += found;
  simplifications = BwSubsumptionSearch::recordIterator(records);
}

} // namespace Inferences
