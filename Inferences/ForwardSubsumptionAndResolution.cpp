// Inferences/ForwardSubsumptionAndResolution.cpp
//
// One call is one marking pass over the kept clauses: a candidate met through
// several literals of the new clause gets one record (or, for a unit, one
// report), found again through its mark. The records stay on a static stack
// until the call ends, so that subsumption resolution can try each candidate
// of the subsumption phase again on every literal without a second retrieval.
// Whatever ends the call (the clause deleted, the flag off, the matcher's time
// limit), the finisher frees the mini index and every record.
#include "Inferences/ForwardSubsumptionAndResolution.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/MLMatcher.hpp"
#include "Kernel/MatchingUtils.hpp"

#include "Indexing/LiteralIndex.hpp"
#include "Indexing/LiteralMiniIndex.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Statistics.hpp"

#include "Inferences/CTFwSubsAndRes.hpp"

namespace Inferences {

using Indexing::LiteralMiniIndex;
using Indexing::SLQueryResultIterator;
using Kernel::Clause;
using Kernel::Literal;
using Kernel::MatchingUtils;
using Kernel::MLMatcher;
using Lib::List;

typedef List<Literal*> LiteralList;

// ---------------------------------------------------------------- ClauseMatches

ClauseMatches::ClauseMatches(Clause* cl) : _cl(cl), _zeroCnt(cl->length())
{
  unsigned clen = cl->length();
  ASS_G(clen, 0u);
  _matches = static_cast<LiteralList**>(ALLOC_KNOWN(clen * sizeof(LiteralList*), "Inferences::ClauseMatches"));
  for (unsigned i = 0; i < clen; i++) {
    _matches[i] = nullptr;
  }
}

ClauseMatches::~ClauseMatches()
{
  unsigned clen = _cl->length();
  for (unsigned i = 0; i < clen; i++) {
    LiteralList::destroy(_matches[i]);
  }
  DEALLOC_KNOWN(_matches, clen * sizeof(LiteralList*), "Inferences::ClauseMatches");
}

void ClauseMatches::fillInMatches(LiteralMiniIndex* miniIndex)
{
  unsigned clen = _cl->length();
  for (unsigned j = 0; j < clen; j++) {
    Literal* base = (*_cl)[j];
    unsigned hdr = LiteralMiniIndex::headerOf(base);
    bool noArgs = base->arity() == 0;
    // Lighter literals of the same header cannot be instances; the sentinel ends the walk.
    for (unsigned i = miniIndex->findStart(hdr, base->weight()); miniIndex->entry(i).header == hdr; i++) {
      Literal* inst = miniIndex->entry(i).lit;
      if (noArgs || MatchingUtils::match(base, inst, false)) {
        if (!_matches[j]) {
          _zeroCnt--;
        }
        _matches[j] = LiteralList::push(inst, _matches[j]);
      }
    }
  }
}

bool checkForSubsumptionResolution(Clause* cl, ClauseMatches* cms, Literal* resLit)
{
  Clause* mcl = cms->_cl;
  unsigned mclen = mcl->length();
  if (mclen == 0) {
    return false;
  }
  if (cms->_zeroCnt == 0) {
    bool anyResolves = false;
    for (unsigned i = 0; i < mclen; i++) {
      if (MatchingUtils::match((*mcl)[i], resLit, true)) {
        anyResolves = true;
        break;
      }
    }
    if (!anyResolves) {
      return false;
    }
  } else {
    // A literal without matches can only take the complement of the resolved literal.
    for (unsigned i = 0; i < mclen; i++) {
      if (!cms->_matches[i] && !MatchingUtils::match((*mcl)[i], resLit, true)) {
        return false;
      }
    }
  }
  return MLMatcher::canBeMatched(mcl->literals(), mclen, cl, cms->_matches, resLit, false);
}

bool isSubsumed(Clause* cl, Lib::Stack<ClauseMatches*>& cmStore)
{
  for (size_t i = cmStore.size(); i > 0; i--) {
    ClauseMatches* cms = cmStore[i - 1];
    if (cms->_zeroCnt == 0 &&
        MLMatcher::canBeMatched(cms->_cl->literals(), cms->_cl->length(), cl, cms->_matches, nullptr, true)) {
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- the engine

void ForwardSubsumptionAndResolution::attach(Saturation::SaturationAlgorithm* salg)
{
  ForwardSimplificationEngine::attach(salg);
  _unitIndex.request(_salg);
  _fwIndex.request(_salg);
}

void ForwardSubsumptionAndResolution::detach()
{
  _unitIndex.release(_salg);
  _fwIndex.release(_salg);
  ForwardSimplificationEngine::detach();
}

Clause* ForwardSubsumptionAndResolution::generateSubsumptionResolutionClause(Clause* cl, Literal* lit,
                                                                            Clause* baseClause)
{
  unsigned n = cl->length();
  unsigned pos = 0;
  while (pos < n && (*cl)[pos] != lit) {
    pos++;
  }
  ASS_L(pos, n);
  return CTFwSubsAndRes::buildSResClause(cl, pos, baseClause);
}

namespace {

Lib::Stack<ClauseMatches*>& cmStore()
{
  static Lib::Stack<ClauseMatches*> store(64);
  return store;
}

} // namespace

/** Frees the call's mini index and records on every way out of perform. */
class ForwardSubsumptionAndResolution::Finisher
{
public:
  Finisher() : miniIndex(nullptr) {}
  ~Finisher()
  {
    delete miniIndex;
    Lib::Stack<ClauseMatches*>& store = cmStore();
    while (!store.isEmpty()) {
      delete store.pop();
    }
  }
  Finisher(const Finisher&) = delete;
  Finisher& operator=(const Finisher&) = delete;

  /** A record for @b c, marked on it and kept until the call ends. */
  ClauseMatches* record(Clause* c)
  {
    ClauseMatches* cms = new ClauseMatches(c);
    c->attachAux(cms);
    cmStore().push(cms);
    cms->fillInMatches(miniIndex);
    return cms;
  }

  LiteralMiniIndex* miniIndex;
};

void ForwardSubsumptionAndResolution::perform(Clause* cl, ForwardSimplificationPerformer* performer)
{
  if (cl->length() == 0) {
    return;
  }
  Finisher fin;
  if (subsume(cl, performer, fin) && _subsumptionResolution) {
    resolve(cl, performer, fin);
  }
}

bool ForwardSubsumptionAndResolution::subsume(Clause* cl, ForwardSimplificationPerformer* performer, Finisher& fin)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::FORWARD_SUBSUMPTION);
  Clause::newAuxEpoch();
  unsigned n = cl->length();

  for (unsigned li = 0; li < n; li++) {
    SLQueryResultIterator rit = _unitIndex->getGeneralizations((*cl)[li], false, false);
    while (rit.hasNext()) {
      Clause* c = rit.next().clause;
      if (c->hasAuxInEpoch()) {
        continue;
      }
      c->attachAux(nullptr);
      if (performer->willPerform(c)) {
        performer->perform(c, nullptr);
        Lib::env.statistics->forwardSubsumed++;
        if (!performer->clauseKept()) {
          return false;
        }
      }
    }
  }

  fin.miniIndex = new LiteralMiniIndex(cl);

  for (unsigned li = 0; li < n; li++) {
    SLQueryResultIterator rit = _fwIndex->getGeneralizations((*cl)[li], false, false);
    while (rit.hasNext()) {
      Clause* c = rit.next().clause;
      if (c->hasAuxInEpoch()) {
        continue;
      }
      ClauseMatches* cms = fin.record(c);
      if (cms->anyNonMatched() ||
          !MLMatcher::canBeMatched(c->literals(), c->length(), cl, cms->_matches, nullptr, true)) {
        continue;
      }
      if (performer->willPerform(c)) {
        performer->perform(c, nullptr);
        Lib::env.statistics->forwardSubsumed++;
        if (!performer->clauseKept()) {
          return false;
        }
      }
    }
  }
  return true;
}

void ForwardSubsumptionAndResolution::resolve(Clause* cl, ForwardSimplificationPerformer* performer, Finisher& fin)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::FORWARD_SUBSUMPTION_RESOLUTION);
  unsigned n = cl->length();

  // Reports the replacement of cl without resLit, resolved by c; false when cl is gone.
  auto report = [&](Literal* resLit, Clause* c) {
    Clause* replacement = generateSubsumptionResolutionClause(cl, resLit, c);
    Lib::env.statistics->forwardSubsumptionResolution++;
    performer->perform(c, replacement);
    return performer->clauseKept();
  };

  for (unsigned li = 0; li < n; li++) {
    Literal* resLit = (*cl)[li];
    SLQueryResultIterator rit = _unitIndex->getGeneralizations(resLit, true, false);
    while (rit.hasNext()) {
      Clause* c = rit.next().clause;
      if (performer->willPerform(c) && !report(resLit, c)) {
        return;
      }
    }
  }

  // The candidates of the subsumption phase, the latest first; the stack grows
  // below only after this walk.
  Lib::Stack<ClauseMatches*>& store = cmStore();
  for (size_t si = store.size(); si > 0; si--) {
    ClauseMatches* cms = store[si - 1];
    for (unsigned li = 0; li < n; li++) {
      Literal* resLit = (*cl)[li];
      if (checkForSubsumptionResolution(cl, cms, resLit) && performer->willPerform(cms->_cl) &&
          !report(resLit, cms->_cl)) {
        return;
      }
    }
  }

  for (unsigned li = 0; li < n; li++) {
    Literal* resLit = (*cl)[li];
    SLQueryResultIterator rit = _fwIndex->getGeneralizations(resLit, true, false);
    while (rit.hasNext()) {
      Clause* c = rit.next().clause;
      if (c->hasAuxInEpoch()) {
        continue;
      }
      ClauseMatches* cms = fin.record(c);
      if (checkForSubsumptionResolution(cl, cms, resLit) && performer->willPerform(c) && !report(resLit, c)) {
        return;
      }
    }
  }
}

} // namespace Inferences
