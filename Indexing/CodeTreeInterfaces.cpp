// Indexing/CodeTreeInterfaces.cpp
//
// The code-tree subsumption index and its result stream.
#include "Indexing/CodeTreeInterfaces.hpp"

#include "Lib/Recycler.hpp"
#include "Lib/TimeCounter.hpp"

namespace Indexing {

using namespace Lib;

// Streams query results lazily: hasNext() advances the matcher and caches the outcome, and next()
// hands that out and clears the cache, so each next() needs a hasNext() before it.
class CodeTreeSubsumptionIndex::ClauseSResIterator : public IteratorCore<ClauseSResQueryResult>
{
public:
  ClauseSResIterator(ClauseCodeTree* tree, Kernel::Clause* query, bool sres)
      : _ready(false), _found(nullptr), _resolvedLit(-1)
  {
    Recycler::obtain(_matcher);
    _matcher->init(tree, query, sres);
  }
  ~ClauseSResIterator() override
  {
    // The matcher goes back to the pool for reuse, so it has to be deinitialised first.
    _matcher->deinit();
    Recycler::recycle(_matcher);
  }

  bool hasNext() override
  {
    if (!_ready) {
      // Set even when nothing is found, so repeated hasNext() calls neither skip a result nor
      // restart an exhausted matcher.
      _ready = true;
      _found = _matcher->next(_resolvedLit);
    }
    return _found != nullptr;
  }

  ClauseSResQueryResult next() override
  {
    ASS(_ready && _found);
    _ready = false;
    // With -1 the result carries no literal; a value of 2, say, is passed on as 2u.
    if (_resolvedLit == -1) {
      return ClauseSResQueryResult(_found);
    }
    return ClauseSResQueryResult(_found, static_cast<unsigned>(_resolvedLit));
  }

private:
  bool _ready;
  Kernel::Clause* _found;
  int _resolvedLit;
  ClauseCodeTree::ClauseMatcher* _matcher;
};

void CodeTreeSubsumptionIndex::handleClause(Kernel::Clause* c, bool adding)
{
  TimeCounter tc(TimeCounterUnit::FORWARD_SUBSUMPTION_INDEX_MAINTENANCE);
  if (adding) {
    _ct.insert(c);
  } else {
    _ct.remove(c);
  }
}

VirtualIterator<ClauseSResQueryResult> CodeTreeSubsumptionIndex::getSubsumingOrSResolvingClauses(Kernel::Clause* c,
                                                                                                 bool sres)
{
  // An empty tree has a null entry point, so no matcher is obtained for it.
  if (_ct.isEmpty()) {
    return VirtualIterator<ClauseSResQueryResult>::getEmpty();
  }
  return VirtualIterator<ClauseSResQueryResult>(new ClauseSResIterator(&_ct, c, sres));
}

} // namespace Indexing
