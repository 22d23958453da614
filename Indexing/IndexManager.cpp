// Indexing/IndexManager.cpp
//
// Requests, releases and the factory of the index manager.
#include "Indexing/IndexManager.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Exception.hpp"

#include "Indexing/CodeTreeInterfaces.hpp"
#include "Indexing/CodeTreeTIS.hpp"
#include "Indexing/GroundingIndex.hpp"
#include "Indexing/LiteralIndex.hpp"
#include "Indexing/LiteralSubstitutionTree.hpp"
#include "Indexing/RewriteRuleIndex.hpp"
#include "Indexing/TermIndex.hpp"
#include "Indexing/TermSubstitutionTree.hpp"

#include "Saturation/ClauseContainer.hpp"
#include "Saturation/SaturationAlgorithm.hpp"

namespace Indexing {

using namespace Lib;
using Saturation::SaturationAlgorithm;

// Shares indexes by type through hold counts: request builds an index or adds a hold, and release
// drops one and deletes the index with the last. Building picks the class for the type and
// subscribes it to the generating or the simplifying container of the algorithm, which must
// therefore be known first. The generating literal index is requested by the manager itself, and
// its underlying structure is also cached for direct access.
IndexManager::IndexManager(SaturationAlgorithm* alg) : _alg(alg), _genLitIndex(nullptr)
{
  if (alg) {
    request(GENERATING_LITERAL_INDEX);
  }
}

IndexManager::~IndexManager()
{
  // The index may already be gone or never have been built, and release asserts that its type is
  // stored.
  if (_alg && contains(GENERATING_LITERAL_INDEX)) {
    release(GENERATING_LITERAL_INDEX);
  }
}

void IndexManager::setSaturationAlgorithm(SaturationAlgorithm* alg)
{
  ASS(!_alg);
  ASS(alg);
  // Must come before the request, since create takes the container from _alg.
  _alg = alg;
  request(GENERATING_LITERAL_INDEX);
}

void IndexManager::attach(SaturationAlgorithm*)
{
  request(GENERATING_LITERAL_INDEX);
}

// The entry is a local copy, so the new count has to be stored back. Two requests for one type
// give counts 1 and 2 and return the same pointer; one release then brings the count to 1, and the
// next deletes the index.
Index* IndexManager::request(IndexType t)
{
  Entry e;
  if (_store.find(t, e)) {
    e.refCnt++;
  } else {
    e.index = create(t);
    e.refCnt = 1;
  }
  _store.set(t, e);
  return e.index;
}

void IndexManager::release(IndexType t)
{
  Entry e;
  bool found = _store.find(t, e);
  ASS_REP(found, t);
  if (!found) {
    return;
  }
  if (e.refCnt == 1) {
    // The cached structure belongs to the index deleted below, so the pointer is cleared to keep
    // the getter from returning a dangling one.
    if (t == GENERATING_LITERAL_INDEX) {
      _genLitIndex = nullptr;
    }
    delete e.index;
    _store.remove(t);
  } else {
    e.refCnt--;
    _store.set(t, e);
  }
}

bool IndexManager::contains(IndexType t) const
{
  return _store.find(t);
}

// Adds no hold: the pointer is good only as long as some other hold keeps the index alive.
Index* IndexManager::get(IndexType t)
{
  ASS(contains(t));
  return _store.get(t).index;
}

int IndexManager::holdCount(IndexType t) const
{
  Entry e;
  return _store.find(t, e) ? e.refCnt : 0;
}

void IndexManager::provideIndex(IndexType t, Index* index)
{
  ASS(!contains(t));
  // The count starts at 1 for the provider, so a request and its release take it to 2 and back to
  // 1 and do not delete the index.
  _store.set(t, Entry{index, 1});
}

Index* IndexManager::create(IndexType t)
{
  // Types 0 and 12 and those above 14 name no index.
  if (t < GENERATING_LITERAL_INDEX || t > GROUNDING_INDEX || t == 12) {
    throw InvalidOperationException("Unsupported IndexType.");
  }
  // Provided indexes do not pass through here, so they can be stored before the algorithm is set.
  ASS(_alg);
  Index* res;
  // Decides which container the index follows. The class alone does not tell:
  // UnitClauseLiteralIndex serves both a simplifying and a generating type.
  bool isGenerating;
  LiteralSubstitutionTree* genLitStructure = nullptr;
  switch (t) {
  case GENERATING_LITERAL_INDEX:
    genLitStructure = new LiteralSubstitutionTree();
    res = new GeneratingLiteralIndex(genLitStructure);
    isGenerating = true;
    break;
  case SIMPLIFYING_LITERAL_INDEX:
    res = new SimplifyingLiteralIndex(new LiteralSubstitutionTree());
    isGenerating = false;
    break;
  case SIMPLIFYING_UNIT_CLAUSE_INDEX:
    res = new UnitClauseLiteralIndex(new LiteralSubstitutionTree());
    isGenerating = false;
    break;
  case GENERATING_UNIT_CLAUSE_INDEX:
    res = new UnitClauseLiteralIndex(new LiteralSubstitutionTree());
    isGenerating = true;
    break;
  case GENERATING_NON_UNIT_CLAUSE_INDEX:
    // With false, every literal of such a clause is stored, not just the selected ones.
    res = new NonUnitClauseLiteralIndex(new LiteralSubstitutionTree(), false);
    isGenerating = true;
    break;
  case SUPERPOSITION_SUBTERM_INDEX:
    res = new SuperpositionSubtermIndex(new TermSubstitutionTree(), _alg->getOrdering());
    isGenerating = true;
    break;
  case SUPERPOSITION_LHS_INDEX:
    res = new SuperpositionLHSIndex(new TermSubstitutionTree(), _alg->getOrdering(), _alg->getOptions());
    isGenerating = true;
    break;
  case DEMODULATION_SUBTERM_INDEX:
    res = new DemodulationSubtermIndex(new TermSubstitutionTree());
    isGenerating = false;
    break;
  case DEMODULATION_LHS_CODE_INDEX:
    res = new DemodulationLHSIndex(new CodeTreeTIS(), _alg->getOrdering(), _alg->getOptions());
    isGenerating = false;
    break;
  case FW_SUBSUMPTION_CODE_INDEX:
    res = new CodeTreeSubsumptionIndex();
    isGenerating = false;
    break;
  case FW_SUBSUMPTION_LITERAL_INDEX:
    res = new FwSubsSimplifyingLiteralIndex(new LiteralSubstitutionTree());
    isGenerating = false;
    break;
  case REWRITE_RULE_INDEX:
    res = new RewriteRuleIndex(new LiteralSubstitutionTree(), _alg->getOrdering());
    isGenerating = false;
    break;
  case GROUNDING_INDEX:
    res = new GroundingIndex(_alg->getOptions());
    isGenerating = false;
    break;

  default:
    throw InvalidOperationException("Unsupported IndexType.");
  }
  // request calls create only when the type is not stored, so an index built here is subscribed
  // once however many engines share it.
  res->attachContainer(isGenerating ? _alg->getGeneratingClauseContainer() : _alg->getSimplifyingClauseContainer());
  // Non-null only for the generating literal index, so building another type leaves the cached
  // pointer as it was.
  if (genLitStructure) {
    _genLitIndex = genLitStructure;
  }
  return res;
}

} // namespace Indexing
