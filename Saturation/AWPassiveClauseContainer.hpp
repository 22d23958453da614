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
  bool isEmpty() const override { return _ageQueue.isEmpty() && _weightQueue.isEmpty(); }
  Kernel::Clause* popSelected() override;
  /** In weight-queue order, or in age-queue order when the weight ratio is 0. */
  Lib::VirtualIterator<Kernel::Clause*> iterator() override;
  void updateLimits(long long estimatedReachableCount) override;
  void onLimitsUpdated(LimitsChangeType change) override;

  /** -1, 0 or 1 as the selection weight of @b c1 is below, equal to or above that of @b c2. */
  static int compareWeight(Kernel::Clause* c1, Kernel::Clause* c2, const Shell::Options& opt);

private:
  AgeQueue _ageQueue;
  WeightQueue _weightQueue;
  int _ageRatio;
  int _weightRatio;
  int _balance;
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
  bool isEmpty() const { return _ageQueue.isEmpty() && _weightQueue.isEmpty(); }
  unsigned size() const { return _size; }

  void setAgeWeightRatio(int age, int weight)
  {
    _ageRatio = age;
    _weightRatio = weight;
  }

private:
  AgeQueue _ageQueue;
  WeightQueue _weightQueue;
  int _ageRatio;
  int _weightRatio;
  int _balance;
  unsigned _size;
};

} // namespace Saturation

#endif // SATURATION_AWPASSIVECLAUSECONTAINER_HPP
