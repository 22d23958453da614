// Indexing/IndexHandle.cpp
//
// Requests and releases of an index handle at the index manager.
#include "Indexing/IndexHandle.hpp"

#include "Indexing/IndexManager.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

namespace Indexing {

// Passes requests and releases on to the index manager; the overloads for an algorithm look its
// manager up first. With assertions on, the manager is also remembered between take and giveBack
// to check their pairing.
Index* IndexHold::take(IndexManager* manager, IndexType t)
{
  ASS(manager);
#if TOLMARA_ASSERTIONS
  ASS(!_manager);
  Index* index = manager->request(t);
  // Set only after the request returned, so a request that throws leaves nothing recorded as held.
  _manager = manager;
  return index;
#else
  return manager->request(t);
#endif
}

Index* IndexHold::take(Saturation::SaturationAlgorithm* salg, IndexType t)
{
  return take(salg->getIndexManager(), t);
}

void IndexHold::giveBack(IndexManager* manager, IndexType t)
{
#if TOLMARA_ASSERTIONS
  ASS(_manager);
  ASS(manager == _manager);
  _manager = nullptr;
#endif
  manager->release(t);
}

void IndexHold::giveBack(Saturation::SaturationAlgorithm* salg, IndexType t)
{
  giveBack(salg->getIndexManager(), t);
}

} // namespace Indexing
