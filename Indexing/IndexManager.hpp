// Indexing/IndexManager.hpp
//
// Builds, shares and releases the indexes of one saturation run. An inference
// engine asks for an index by its type when it is attached and gives it back
// when it is detached; the manager builds the index on the first request, hooks
// it to the loop's generating or simplifying container, counts the holds and
// deletes the index with the last release. An index provided from outside keeps
// the provider's hold and is never deleted here.
#ifndef INDEXING_INDEXMANAGER_HPP
#define INDEXING_INDEXMANAGER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"

#include "Indexing/Index.hpp"

namespace Saturation {
class SaturationAlgorithm;
}

namespace Indexing {

class LiteralIndexingStructure;

class IndexManager
{
public:
  USE_ALLOCATOR(IndexManager);

  /** With an algorithm, holds the generating literal index for the manager's whole life. */
  explicit IndexManager(Saturation::SaturationAlgorithm* alg);
  ~IndexManager();
  IndexManager(const IndexManager&) = delete;
  IndexManager& operator=(const IndexManager&) = delete;

  /** For a manager built without an algorithm. */
  void setSaturationAlgorithm(Saturation::SaturationAlgorithm* alg);
  /** Takes the generating literal index's hold; the algorithm must already be set. */
  void attach(Saturation::SaturationAlgorithm* alg);

  Index* request(IndexType t);
  void release(IndexType t);
  bool contains(IndexType t) const;
  Index* get(IndexType t);
  /** Stores @b index under @b t with the provider's own hold. */
  void provideIndex(IndexType t, Index* index);

  LiteralIndexingStructure* getGeneratingLiteralIndexingStructure() const { return _genLitIndex; }

  /** The number of holds on the index of @b t, 0 when there is none. */
  int holdCount(IndexType t) const;

private:
  struct Entry {
    Index* index;
    int refCnt;
  };

  Index* create(IndexType t);

  Saturation::SaturationAlgorithm* _alg;
  Lib::DHMap<int, Entry> _store;
  LiteralIndexingStructure* _genLitIndex;
};

} // namespace Indexing

#endif // INDEXING_INDEXMANAGER_HPP
