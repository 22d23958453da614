// Indexing/IndexHandle.hpp
//
// An inference engine's hold on one index of the index manager, of one type
// fixed by the engine's declaration. The engine requests it in attach and
// releases it in detach, both from the algorithm it is attached to; the handle
// never releases by itself, because the order of releases decides when the
// manager deletes an index (with its last release), so it stays where detach
// writes it. A handle still holding its index when it is destroyed is a fault,
// as are a release without a request, a second release and a release to
// another manager; builds with assertions keep the manager to check them.
//
// In the release build a handle is the index pointer alone, so an engine is as
// large as one holding the bare pointer: the allocation pattern, and with it
// the address order of the shared literals that index leaves are sorted by,
// does not depend on how the engine keeps its indexes.
//
// An engine that works without a loop may be given its owner's index instead;
// the handle then only points to it and holds nothing.
#ifndef INDEXING_INDEXHANDLE_HPP
#define INDEXING_INDEXHANDLE_HPP

#include "Lib/Assertion.hpp"

#include "Indexing/Index.hpp"

namespace Saturation {
class SaturationAlgorithm;
}

namespace Indexing {

class IndexManager;

/** The untyped part of IndexHandle: the requests and releases at the manager. */
class IndexHold
{
public:
  IndexHold(const IndexHold&) = delete;
  IndexHold& operator=(const IndexHold&) = delete;

protected:
  IndexHold() = default;
  ~IndexHold() { ASS(!_manager); }

  /** Requests the index of type @b t from @b manager; nothing may be held yet. */
  Index* take(IndexManager* manager, IndexType t);
  Index* take(Saturation::SaturationAlgorithm* salg, IndexType t);
  /** Gives the hold on type @b t back to @b manager, the one it came from. */
  void giveBack(IndexManager* manager, IndexType t);
  void giveBack(Saturation::SaturationAlgorithm* salg, IndexType t);

#if TOLMARA_ASSERTIONS
private:
  IndexManager* _manager = nullptr;
#endif
};

/** A hold on the index of type @b Type, whose class (the one the manager builds for the type) is @b T. */
template <class T, IndexType Type>
class IndexHandle : public IndexHold
{
public:
  IndexHandle() : _index(nullptr) {}
  /** Points to @b index, which stays its owner's: neither requested nor released. */
  explicit IndexHandle(T* index) : _index(index) {}

  void request(IndexManager* manager) { _index = static_cast<T*>(take(manager, Type)); }
  void request(Saturation::SaturationAlgorithm* salg) { _index = static_cast<T*>(take(salg, Type)); }
  /** Forgets the index and gives the hold back, once for each request. */
  void release(IndexManager* manager)
  {
    _index = nullptr;
    giveBack(manager, Type);
  }
  void release(Saturation::SaturationAlgorithm* salg)
  {
    _index = nullptr;
    giveBack(salg, Type);
  }

  T* get() const { return _index; }
  T* operator->() const { return _index; }

private:
  T* _index;
};

#if !TOLMARA_ASSERTIONS
static_assert(sizeof(IndexHandle<Index, GENERATING_LITERAL_INDEX>) == sizeof(Index*),
              "a handle must take no more room in an engine than the index pointer");
#endif

} // namespace Indexing

#endif // INDEXING_INDEXHANDLE_HPP
