// Saturation/AWPassiveClauseContainer.cpp
//
// The two queue orders, selection by ratio (shared by both age/weight
// containers), the passive container's limit pass and the simulation of its
// future selections that turns an estimate of reachable clauses into limits.
#include "Saturation/AWPassiveClauseContainer.hpp"

#include <cmath>
#include <cstdint>

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"

#include "Shell/Options.hpp"

#include "Saturation/SaturationAlgorithm.hpp"

namespace Saturation {

using Kernel::Clause;
using Kernel::ClauseQueue;

namespace {

/** The weight by which a clause is selected, before the non-goal coefficient. */
inline unsigned baseWeight(Clause* c, const Shell::Options& opt)
{
  unsigned w = c->weight();
  if (opt.increasedNumeralWeight()) {
    w = 2 * w + c->getNumeralWeight();
  }
  return w;
}

/** The last tie-breaks of both queues: the larger input type first, then the smaller number. */
inline bool byInputTypeThenNumber(Clause* a, Clause* b)
{
  if (a->inputType() != b->inputType()) {
    return a->inputType() > b->inputType();
  }
  return a->number() < b->number();
}

int ceilWeight(Clause* c, const Shell::Options& opt)
{
  // A large non-goal weight coefficient gives weights no int holds: the limit
  // then stays at the largest int.
  return Lib::Int::truncatedWithin<int>(std::ceil(c->getEffectiveWeight(opt)));
}

/**
 * The clause at position @b k (1-based) of @b queue, or its last clause when
 * the queue is shorter; @b isLast tells whether it is the last one. The queue
 * must not be empty.
 */
Clause* walkTo(ClauseQueue& queue, long long k, bool& isLast)
{
  ClauseQueue::Iterator it(queue);
  Clause* cl = it.next();
  for (long long i = 1; i < k && it.hasNext(); i++) {
    cl = it.next();
  }
  isLast = !it.hasNext();
  return cl;
}

} // namespace

// ---- queues ----

int AWPassiveClauseContainer::compareWeight(Clause* c1, Clause* c2, const Shell::Options& opt)
{
  // In 64 bits: a weight times the numerator of a large coefficient does not
  // fit 32 bits.
  uint64_t w1 = baseWeight(c1, opt);
  uint64_t w2 = baseWeight(c2, opt);
  bool goal1 = c1->inputType() != Kernel::Unit::AXIOM;
  bool goal2 = c2->inputType() != Kernel::Unit::AXIOM;
  if (goal1 != goal2) {
    uint64_t num = static_cast<unsigned>(opt.nongoalWeightCoefficientNumerator());
    uint64_t den = static_cast<unsigned>(opt.nongoalWeightCoefficientDenominator());
    if (goal1) {
      w1 *= den;
      w2 *= num;
    } else {
      w1 *= num;
      w2 *= den;
    }
  }
  return w1 < w2 ? -1 : (w1 > w2 ? 1 : 0);
}

bool AgeQueue::lessThan(Clause* c1, Clause* c2)
{
  if (c1->age() != c2->age()) {
    return c1->age() < c2->age();
  }
  int cw = AWPassiveClauseContainer::compareWeight(c1, c2, _opt);
  if (cw) {
    return cw < 0;
  }
  return byInputTypeThenNumber(c1, c2);
}

bool WeightQueue::lessThan(Clause* c1, Clause* c2)
{
  int cw = AWPassiveClauseContainer::compareWeight(c1, c2, _opt);
  if (cw) {
    return cw < 0;
  }
  if (c1->age() != c2->age()) {
    return c1->age() < c2->age();
  }
  return byInputTypeThenNumber(c1, c2);
}

// ---- AgeWeightQueues ----

AgeWeightQueues::AgeWeightQueues(const Shell::Options& opt, int ageRatio, int weightRatio)
    : ageQueue(opt), weightQueue(opt), ageRatio(0), weightRatio(0), balance(0)
{
  setRatios(ageRatio, weightRatio);
}

void AgeWeightQueues::setRatios(int age, int weight)
{
  ASS(isEmpty());
  if (age == 0 && weight == 0) {
    INVALID_OPERATION("age and weight ratios both 0: no clause would ever be selected");
  }
  ageRatio = age;
  weightRatio = weight;
}

void AgeWeightQueues::insert(Clause* cl)
{
  if (ageRatio) {
    ageQueue.insert(cl);
  }
  if (weightRatio) {
    weightQueue.insert(cl);
  }
}

bool AgeWeightQueues::remove(Clause* cl)
{
  if (!ageRatio) {
    return weightQueue.remove(cl);
  }
  bool found = ageQueue.remove(cl);
  if (weightRatio) {
    weightQueue.remove(cl);
  }
  return found;
}

Clause* AgeWeightQueues::pop()
{
  // With both ratios non-zero, a positive balance takes by weight, a negative
  // one by age, and at 0 the larger ratio decides (weight on a tie).
  bool byWeight;
  if (ageRatio == 0) {
    byWeight = true;
  } else if (weightRatio == 0) {
    byWeight = false;
  } else if (balance > 0) {
    byWeight = true;
    balance -= ageRatio;
  } else if (balance < 0) {
    byWeight = false;
    balance += weightRatio;
  } else if (ageRatio > weightRatio) {
    byWeight = false;
    balance = weightRatio;
  } else {
    byWeight = true;
    balance = -ageRatio;
  }
  Clause* cl;
  if (byWeight) {
    cl = weightQueue.pop();
    if (ageRatio) {
      ageQueue.remove(cl);
    }
  } else {
    cl = ageQueue.pop();
    if (weightRatio) {
      weightQueue.remove(cl);
    }
  }
  return cl;
}

// ---- AWPassiveClauseContainer ----

AWPassiveClauseContainer::AWPassiveClauseContainer(const Shell::Options& opt)
    : _queues(opt, opt.ageWeightRatioLeft(), opt.ageWeightRatioRight()), _size(0), _opt(opt)
{
}

AWPassiveClauseContainer::~AWPassiveClauseContainer()
{
  ClauseQueue& holder = _queues.fullQueue();
  while (!holder.isEmpty()) {
    holder.pop()->setStore(Clause::NONE);
  }
  // Frees the other queue's nodes without looking at their clauses.
  _queues.ageQueue.removeAll();
}

void AWPassiveClauseContainer::add(Clause* cl)
{
  _queues.insert(cl);
  _size++;
  clauseAddedEvent.fire(cl);
}

void AWPassiveClauseContainer::remove(Clause* cl)
{
  _queues.remove(cl);
  ASS_G(_size, 0u);
  _size--;
  clauseRemovedEvent.fire(cl);
}

Clause* AWPassiveClauseContainer::popSelected()
{
  ASS(!isEmpty());
  Clause* cl = _queues.pop();
  _size--;
  clauseSelectedEvent.fire(cl);
  return cl;
}

Lib::VirtualIterator<Clause*> AWPassiveClauseContainer::iterator()
{
  return Lib::getVirtualIterator(ClauseQueue::Iterator(_queues.fullQueue()));
}

void AWPassiveClauseContainer::updateLimits(long long k)
{
  ASS(_salg);
  Limits* limits = _salg->getLimits();
  if (static_cast<long long>(_size) < k) {
    limits->setLimits(Limits::NO_LIMIT, Limits::NO_LIMIT);
    return;
  }
  if (isEmpty()) {
    return;
  }
  if (k == 0) {
    limits->setLimits(0, 0);
    return;
  }
  const int a = _queues.ageRatio;
  const int w = _queues.weightRatio;
  AgeQueue& ageQueue = _queues.ageQueue;
  WeightQueue& weightQueue = _queues.weightQueue;
  bool isLast;
  if (a == 0 || (_opt.lrsWeightLimitOnly() && w != 0)) {
    Clause* cl = walkTo(weightQueue, k, isLast);
    limits->setLimits(0, isLast ? Limits::NO_LIMIT : ceilWeight(cl, _opt));
    return;
  }
  if (w == 0) {
    Clause* cl = walkTo(ageQueue, k, isLast);
    limits->setLimits(isLast ? Limits::NO_LIMIT : static_cast<int>(cl->age()), 0);
    return;
  }

  // Replays popSelected from balance 0 over one cursor per queue. A clause
  // reached by one cursor that the other has passed already was selected
  // before and does not count again.
  int balance = a <= w ? 1 : 0;
  ClauseQueue::Iterator ait(ageQueue);
  ClauseQueue::Iterator wit(weightQueue);
  Clause* ageCursor = nullptr;
  Clause* weightCursor = nullptr;
  while (k > 0) {
    bool weightTurn = balance > 0;
    if (weightTurn ? !wit.hasNext() : !ait.hasNext()) {
      weightTurn = !weightTurn;
      if (weightTurn ? !wit.hasNext() : !ait.hasNext()) {
        break;
      }
    }
    if (weightTurn) {
      weightCursor = wit.next();
      if (!ageCursor || ageQueue.lessThan(ageCursor, weightCursor)) {
        balance -= a;
        k--;
      }
    } else {
      ageCursor = ait.next();
      if (!weightCursor || weightQueue.lessThan(weightCursor, ageCursor)) {
        balance += w;
        k--;
      }
    }
  }
  int newAgeLimit = !ageCursor ? 0 : (!ait.hasNext() ? Limits::NO_LIMIT : static_cast<int>(ageCursor->age()));
  int newWeightLimit = !weightCursor ? 0 : (!wit.hasNext() ? Limits::NO_LIMIT : ceilWeight(weightCursor, _opt));
  limits->setLimits(newAgeLimit, newWeightLimit);
}

void AWPassiveClauseContainer::onLimitsUpdated(LimitsChangeType change)
{
  if (change == LIMITS_LOOSENED || !_salg) {
    return;
  }
  Limits* limits = _salg->getLimits();
  if (limits->ageLimit() == Limits::NO_LIMIT || limits->weightLimit() == Limits::NO_LIMIT) {
    return;
  }
  const unsigned ageLimit = static_cast<unsigned>(limits->ageLimit());
  const unsigned weightLimit = static_cast<unsigned>(limits->weightLimit());

  static Lib::Stack<Clause*> toRemove(256);
  toRemove.reset();
  // Only the weight queue is walked: with a weight ratio of 0 it is empty and
  // the age-only container keeps its clauses (new ones still meet the limits).
  ClauseQueue::Iterator it(_queues.weightQueue);
  while (it.hasNext()) {
    Clause* cl = it.next();
    if (cl->age() > ageLimit) {
      if (cl->getEffectiveWeight(_opt) > static_cast<float>(weightLimit)) {
        toRemove.push(cl);
      }
    } else if (cl->age() == ageLimit && weightWithoutHeaviest(cl, cl->length()) >= weightLimit) {
      toRemove.push(cl);
    }
  }
  while (!toRemove.isEmpty()) {
    discard(toRemove.pop());
  }
}

// ---- AWClauseContainer ----

AWClauseContainer::AWClauseContainer(const Shell::Options& opt) : _queues(opt, 1, 1), _size(0) {}

void AWClauseContainer::add(Clause* cl)
{
  _queues.insert(cl);
  _size++;
  clauseAddedEvent.fire(cl);
}

bool AWClauseContainer::remove(Clause* cl)
{
  bool removed = _queues.remove(cl);
  if (removed) {
    _size--;
    clauseRemovedEvent.fire(cl);
  }
  return removed;
}

Clause* AWClauseContainer::popSelected()
{
  ASS(!isEmpty());
  Clause* cl = _queues.pop();
  _size--;
  clauseSelectedEvent.fire(cl);
  return cl;
}

} // namespace Saturation
