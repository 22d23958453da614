// Saturation/AWPassiveClauseContainer.hpp
//
// Selection of the given clause by age and by weight. The passive container
// keeps its clauses in two skip-list queues, one ordered by age and one by
// selection weight, and takes a clauses from the age queue for every w from
// the weight queue (option age_weight_ratio a:w); a queue whose ratio is 0
// holds nothing. Selection weights stay in integers: the non-goal weight
// coefficient is applied as a fraction by cross-multiplying.
//
// The passive container also turns the limited-resource variant's estimate of
// further selections into new limits by simulating its own selections, and
// discards the clauses that tightened limits exclude. AWClauseContainer offers
// the same selection without limits, for the loops outside saturation.
#ifndef SATURATION_AWPASSIVECLAUSECONTAINER_HPP
#define SATURATION_AWPASSIVECLAUSECONTAINER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"

#include "Kernel/ClauseQueue.hpp"

#include "Saturation/ClauseContainer.hpp"

namespace Shell {
class Options;
}

namespace Saturation {

/** Older clauses first; then lighter, then the larger input type, then the smaller number. */
class AgeQueue : public Kernel::ClauseQueue
{
public:
  explicit AgeQueue(const Shell::Options& opt) : _opt(opt) {}
  bool lessThan(Kernel::Clause* c1, Kernel::Clause* c2) override;

private:
  const Shell::Options& _opt;
};

/** Lighter clauses first; then older, then the larger input type, then the smaller number. */
class WeightQueue : public Kernel::ClauseQueue
{
public:
  explicit WeightQueue(const Shell::Options& opt) : _opt(opt) {}
  bool lessThan(Kernel::Clause* c1, Kernel::Clause* c2) override;

private:
  const Shell::Options& _opt;
};

/**
 * The two queues of an age/weight container with the ratios and the balance
 * of selection. A queue whose ratio is 0 holds nothing, so the two ratios are
 * never both 0: such queues would take in no clause, and the loop would take
 * its empty set for a saturated one.
 */
class AgeWeightQueues
{
public:
  /** Throws Lib::InvalidOperationException when both ratios are 0. */
  AgeWeightQueues(const Shell::Options& opt, int ageRatio, int weightRatio);

  /** As the constructor's; only while empty, as a queue whose ratio becomes 0 must hold nothing. */
  void setRatios(int age, int weight);

  void insert(Kernel::Clause* cl);
  /** Whether @b cl was held (by the age queue when its ratio is not 0, else by the weight queue). */
  bool remove(Kernel::Clause* cl);
  /** Removes and returns the next clause by the ratios; must not be empty. */
  Kernel::Clause* pop();
  bool isEmpty() const { return ageQueue.isEmpty() && weightQueue.isEmpty(); }
  /** The queue that holds every clause: the weight queue unless its ratio is 0. */
  Kernel::ClauseQueue& fullQueue() { return weightRatio ? static_cast<Kernel::ClauseQueue&>(weightQueue) : ageQueue; }

  AgeQueue ageQueue;
  WeightQueue weightQueue;
  int ageRatio;
  int weightRatio;
  int balance;
};

class AWPassiveClauseContainer : public PassiveClauseContainer
{
public:
  USE_ALLOCATOR(AWPassiveClauseContainer);

  /** The ratios are the two numbers of option age_weight_ratio. */
  explicit AWPassiveClauseContainer(const Shell::Options& opt);
  /** Sets the store of every clause still held to NONE. */
  ~AWPassiveClauseContainer() override;

  void add(Kernel::Clause* cl) override;
  void remove(Kernel::Clause* cl) override;
  unsigned size() const override { return _size; }
  bool isEmpty() const override { return _queues.isEmpty(); }
  Kernel::Clause* popSelected() override;
  /** In weight-queue order, or in age-queue order when the weight ratio is 0. */
  Lib::VirtualIterator<Kernel::Clause*> iterator() override;
  void updateLimits(long long estimatedReachableCount) override;
  void onLimitsUpdated(LimitsChangeType change) override;

  /** -1, 0 or 1 as the selection weight of @b c1 is below, equal to or above that of @b c2. */
  static int compareWeight(Kernel::Clause* c1, Kernel::Clause* c2, const Shell::Options& opt);

private:
  AgeWeightQueues _queues;
  unsigned _size;
  const Shell::Options& _opt;
};

/** Age/weight selection without limits; the owner may set the two ratios (both 1 at first). */
class AWClauseContainer : public ClauseContainer
{
public:
  USE_ALLOCATOR(AWClauseContainer);

  explicit AWClauseContainer(const Shell::Options& opt);

  void add(Kernel::Clause* cl) override;
  /** Whether @b cl was held; only then the size shrinks and clauseRemovedEvent fires. */
  bool remove(Kernel::Clause* cl);
  /** Removes and returns the next clause by the ratios; fires clauseSelectedEvent. Must not be empty. */
  Kernel::Clause* popSelected();
  bool isEmpty() const { return _queues.isEmpty(); }
  unsigned size() const { return _size; }

  /** Only while the container is empty; not both 0 (Lib::InvalidOperationException). */
  void setAgeWeightRatio(int age, int weight) { _queues.setRatios(age, weight); }

private:
  AgeWeightQueues _queues;
  unsigned _size;
};

} // namespace Saturation

#endif // SATURATION_AWPASSIVECLAUSECONTAINER_HPP
