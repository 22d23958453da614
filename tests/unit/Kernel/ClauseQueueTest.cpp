// The clause queue: pops in its order with ties in insertion order, removal,
// reuse after emptying, and a long random run of inserts, removals and pops
// checked against an ordered model, the iterator included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/ClauseQueue.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Unit.hpp"

using Kernel::Clause;
using Kernel::ClauseQueue;
using Kernel::Inference;
using Kernel::Unit;

namespace {

/** Orders by age alone, so clauses of one age are ties. */
class AgeOnlyQueue : public ClauseQueue {
protected:
  // Two clauses of one age compare false both ways, so nothing here tells them apart and the queue
  // itself has to keep ties in insertion order.
  bool lessThan(Clause* a, Clause* b) override { return a->age() < b->age(); }
};

/** A total order: by age, then by clause number. */
class AgeNumberQueue : public ClauseQueue {
protected:
  // Each clause made by the fixture has its own number, so two different clauses never tie. That
  // gives one expected sequence, which the ordered model can reproduce exactly.
  bool lessThan(Clause* a, Clause* b) override
  {
    if (a->age() != b->age()) {
      return a->age() < b->age();
    }
    return a->number() < b->number();
  }
};

/** Clauses without literals, made before preprocessing ends, so nothing frees them. */
class ClauseQueueTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The boundary is static and shared by the whole process, so TearDown must put the old value
    // back for later tests.
    savedFirst = Unit::_firstNonPreprocessingNumber;
    Unit::_firstNonPreprocessingNumber = 0;
  }
  void TearDown() override
  {
    // The fixture owns every clause it makes and destroys each once, after the queue local to the
    // test body is gone. A test must therefore not destroy a clause from clauseOfAge itself.
    for (Clause* c : made) {
      c->destroy();
    }
    Unit::_firstNonPreprocessingNumber = savedFirst;
  }
  Clause* clauseOfAge(unsigned age)
  {
    Clause* c = Clause::fromStack(Lib::Stack<Kernel::Literal*>(), Unit::AXIOM,
                                  new Inference(Inference::INPUT));
    c->setAge(age);
    made.push_back(c);
    return c;
  }
  std::vector<Clause*> made;
  unsigned savedFirst;
};

// Empties the caller's queue, so any check that needs the contents has to come first.
std::vector<Clause*> drain(ClauseQueue& q)
{
  std::vector<Clause*> out;
  while (!q.isEmpty()) {
    out.push_back(q.pop());
  }
  return out;
}

std::vector<Clause*> iterate(const ClauseQueue& q)
{
  std::vector<Clause*> out;
  ClauseQueue::Iterator it(q);
  while (it.hasNext()) {
    out.push_back(it.next());
  }
  return out;
}

} // namespace

TEST_F(ClauseQueueTest, PopsInOrderWithTiesInInsertionOrder)
{
  AgeOnlyQueue q;
  EXPECT_TRUE(q.isEmpty());
  unsigned ages[] = { 5, 1, 3, 1, 5, 0, 3, 1 };
  // Indexed by age, so the array needs one slot more than the largest age above, which is 5.
  std::vector<Clause*> byAge[6];
  for (unsigned a : ages) {
    Clause* c = clauseOfAge(a);
    byAge[a].push_back(c);
    q.insert(c);
  }
  // Joining the groups by rising age gives one clause of age 0, three of 1, two of 3 and two of 5.
  // Ages 2 and 4 have empty groups and add nothing.
  std::vector<Clause*> expected;
  for (auto& group : byAge) {
    expected.insert(expected.end(), group.begin(), group.end());
  }
  EXPECT_EQ(iterate(q), expected);
  EXPECT_EQ(drain(q), expected);
  EXPECT_TRUE(q.isEmpty());
}

TEST_F(ClauseQueueTest, RemoveTellsWhetherTheClauseWasThere)
{
  AgeNumberQueue q;
  std::vector<Clause*> cs;
  for (unsigned i = 0; i < 50; i++) {
    cs.push_back(clauseOfAge(i % 7));
    q.insert(cs.back());
  }
  // Shares its age with queued clauses but was never inserted, so a match on age alone would
  // wrongly report it as present.
  Clause* outsider = clauseOfAge(3);
  EXPECT_FALSE(q.remove(outsider));
  EXPECT_TRUE(q.remove(cs[10]));
  EXPECT_FALSE(q.remove(cs[10]));
  EXPECT_TRUE(q.remove(cs[0]));
  std::vector<Clause*> rest = drain(q);
  // 50 went in and two removals succeeded; the two refused removals must not change the count.
  EXPECT_EQ(rest.size(), 48u);
  for (size_t i = 1; i < rest.size(); i++) {
    bool ordered = rest[i - 1]->age() < rest[i]->age() ||
                   (rest[i - 1]->age() == rest[i]->age() && rest[i - 1]->number() < rest[i]->number());
    EXPECT_TRUE(ordered) << i;
  }
}

TEST_F(ClauseQueueTest, EmptiedQueuesAreUsableAgain)
{
  AgeNumberQueue q;
  for (int round = 0; round < 3; round++) {
    std::vector<Clause*> cs;
    for (unsigned i = 0; i < 200; i++) {
      // Ages fall from 200 to 1, so every insert becomes the new front of the queue.
      cs.push_back(clauseOfAge(200 - i));
      q.insert(cs.back());
    }
    if (round == 0) {
      q.removeAll();
    } else if (round == 1) {
      // Insertion order is the reverse of queue order here, so each removal takes the clause that
      // is currently last.
      for (Clause* c : cs) {
        EXPECT_TRUE(q.remove(c));
      }
    } else {
      drain(q);
    }
    EXPECT_TRUE(q.isEmpty());
    EXPECT_FALSE(ClauseQueue::Iterator(q).hasNext());
  }
  Clause* c = clauseOfAge(1);
  q.insert(c);
  EXPECT_EQ(q.pop(), c);
  EXPECT_TRUE(q.isEmpty());
}

TEST_F(ClauseQueueTest, RandomInsertsRemovalsAndPopsFollowTheOrder)
{
  srand(4242);
  AgeNumberQueue q;
  typedef std::pair<unsigned, unsigned> Key;
  // Pairs compare by age, then number, which is the order of AgeNumberQueue. The pointer comes
  // last and never decides, since numbers differ.
  std::set<std::pair<Key, Clause*>> model;
  std::vector<Clause*> inQueue;
  for (unsigned step = 0; step < 100000; step++) {
    int op = rand() % 10;
    // Half of the draws insert, three in ten remove and two in ten pop. An empty model forces an
    // insert, so the other branches can rely on a least element and on a nonempty inQueue.
    if (op < 5 || model.empty()) {
      Clause* c = clauseOfAge(static_cast<unsigned>(rand() % 50));
      q.insert(c);
      model.insert({{c->age(), c->number()}, c});
      inQueue.push_back(c);
    } else if (op < 8) {
      size_t i = static_cast<size_t>(rand()) % inQueue.size();
      Clause* c = inQueue[i];
      // Pops do not touch inQueue, so the chosen clause may have left the queue already. The erase
      // then returns 0 and remove must return false.
      bool wasIn = model.erase({{c->age(), c->number()}, c}) != 0;
      EXPECT_EQ(q.remove(c), wasIn);
      // Filling the gap with the last entry avoids shifting the vector, whose order does not
      // matter.
      inQueue[i] = inQueue.back();
      inQueue.pop_back();
    } else {
      Clause* least = model.begin()->second;
      model.erase(model.begin());
      // Stops at the first mismatch, because model and queue would disagree on every later step.
      ASSERT_EQ(q.pop(), least) << step;
    }
    if (step % 20000 == 0) {
      std::vector<Clause*> expected;
      for (auto& e : model) {
        expected.push_back(e.second);
      }
      EXPECT_EQ(iterate(q), expected) << step;
    }
  }
  std::vector<Clause*> expected;
  for (auto& e : model) {
    expected.push_back(e.second);
  }
  EXPECT_EQ(iterate(q), expected);
  EXPECT_EQ(drain(q), expected);
}
