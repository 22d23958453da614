// Saturation/ClauseContainer.hpp
//
// The clause containers of the saturation loop. Every container has three
// events that fire when a clause enters it, leaves it other than by selection,
// and is selected from it; indexes follow a container through the first two,
// the loop and observers subscribe to all three. Containers never own their
// clauses and never touch reference counts.
//
// The random-access containers (passive and active) can remove any clause and
// follow the loop's limits: when the limits tighten they discard the clauses
// that can no longer be reached. The unprocessed container hands its clauses
// out last in, first out. The passive container with its age and weight
// queues is in AWPassiveClauseContainer.hpp.
#ifndef SATURATION_CLAUSECONTAINER_HPP
#define SATURATION_CLAUSECONTAINER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Deque.hpp"
#include "Lib/Event.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"

#include "Saturation/Limits.hpp"

namespace Shell {
class Options;
}

namespace Saturation {

class SaturationAlgorithm;

class ClauseContainer
{
public:
  ClauseContainer() = default;
  /** The events are destroyed in reverse order, unsubscribing their handlers: selected, removed, added. */
  virtual ~ClauseContainer() = default;
  ClauseContainer(const ClauseContainer&) = delete;
  ClauseContainer& operator=(const ClauseContainer&) = delete;

  virtual void add(Kernel::Clause* c) = 0;
  void addClauses(Lib::VirtualIterator<Kernel::Clause*> cit)
  {
    while (cit.hasNext()) {
      add(cit.next());
    }
  }

  Lib::SingleParamEvent<Kernel::Clause*> clauseAddedEvent;
  Lib::SingleParamEvent<Kernel::Clause*> clauseRemovedEvent;
  Lib::SingleParamEvent<Kernel::Clause*> clauseSelectedEvent;
};

/** A container that can remove any clause it holds and that follows the limits of its algorithm. */
class RandomAccessClauseContainer : public ClauseContainer
{
public:
  RandomAccessClauseContainer() : _salg(nullptr) {}
  /** Ends the limits subscription, if any. */
  ~RandomAccessClauseContainer() override;

  /** Remembers @b salg and follows its limits (replacing an earlier subscription). */
  virtual void attach(SaturationAlgorithm* salg);
  virtual void detach();
  virtual unsigned size() const = 0;
  /** Removes @b c, which the container must hold, and fires clauseRemovedEvent. */
  virtual void remove(Kernel::Clause* c) = 0;
  /** Discards the clauses that new limits exclude; this class keeps everything. */
  virtual void onLimitsUpdated(LimitsChangeType change);

  void removeClauses(Lib::VirtualIterator<Kernel::Clause*> cit)
  {
    while (cit.hasNext()) {
      remove(cit.next());
    }
  }

protected:
  /** Counts @b c in "Discarded non-redundant clauses" and removes it; for the limit passes. */
  void discard(Kernel::Clause* c);
  /**
   * The clause's weight without its heaviest among the first @b n literals:
   * at the age limit, a clause whose rest reaches the weight limit is useless.
   */
  static unsigned weightWithoutHeaviest(Kernel::Clause* cl, unsigned n);

  SaturationAlgorithm* _salg;

private:
  Lib::SubscriptionData _limitChangeSData;
};

class PassiveClauseContainer : public RandomAccessClauseContainer
{
public:
  virtual bool isEmpty() const = 0;
  /** Removes and returns the next given clause; fires clauseSelectedEvent. The container must not be empty. */
  virtual Kernel::Clause* popSelected() = 0;
  /** The clauses held; the container must not change while the iterator is in use. */
  virtual Lib::VirtualIterator<Kernel::Clause*> iterator() = 0;
  /** New limits from the estimated number of selections still to come; this class changes nothing. */
  virtual void updateLimits(long long estimatedReachableCount);
};

/**
 * Counts its clauses and fires its events; keeps no list (the generating
 * indexes hold the active clauses). A clause's active flag records that it is
 * in here, so adding it a second time fires nothing.
 */
class ActiveClauseContainer : public RandomAccessClauseContainer
{
public:
  USE_ALLOCATOR(ActiveClauseContainer);

  explicit ActiveClauseContainer(const Shell::Options& opt) : _size(0), _opt(opt) {}

  void add(Kernel::Clause* c) override;
  void remove(Kernel::Clause* c) override;
  unsigned size() const override { return _size; }
  void onLimitsUpdated(LimitsChangeType change) override;

private:
  unsigned _size;
  const Shell::Options& _opt;
};

/** Clauses waiting for forward simplification, handed out last in, first out. */
class UnprocessedClauseContainer : public ClauseContainer
{
public:
  USE_ALLOCATOR(UnprocessedClauseContainer);

  UnprocessedClauseContainer() : _data(64) {}
  /** Sets the store of every clause still held to NONE, the last added first. */
  ~UnprocessedClauseContainer() override;

  void add(Kernel::Clause* c) override;
  /** Removes and returns the clause added last; fires clauseSelectedEvent. Must not be empty. */
  Kernel::Clause* pop();
  bool isEmpty() const { return _data.isEmpty(); }

private:
  Lib::Deque<Kernel::Clause*> _data;
};

} // namespace Saturation

#endif // SATURATION_CLAUSECONTAINER_HPP
