// IndexManager: request and release counts, one shared object per type, the
// deletion with the last release and a fresh index on the next request, a
// provided index that is never deleted, the errors for types without an index,
// and indexes that see only the clauses entering after they were attached.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Exception.hpp"

#include "Kernel/KBO.hpp"
#include "Kernel/Problem.hpp"
#include "Shell/Options.hpp"

#include "Indexing/CodeTreeInterfaces.hpp"
#include "Indexing/IndexManager.hpp"
#include "Indexing/LiteralIndex.hpp"
#include "Saturation/ClauseContainer.hpp"
#include "Saturation/SaturationAlgorithm.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Indexing;
using namespace SubstTest;

namespace {

// Drives index managers with container events fired by hand and checks hold counts, sharing and
// deletion. The test container's add and remove only fire an event, and the test algorithm offers
// one such container for simplifying and one for generating. A test builds its manager over that
// algorithm, or over null with the algorithm set later, then requests indexes by type, fires
// events and reads the index or its count. Successful requests are paired with releases; the hold
// that the manager takes itself on the generating literal index is not the test's to release.
class TestContainer : public Saturation::ClauseContainer {
public:
  void add(Clause* c) override { clauseAddedEvent.fire(c); }
  void remove(Clause* c) { clauseRemovedEvent.fire(c); }
};

// Both run methods are empty, so no saturation loop starts and the two containers fire only when a
// test calls them.
class TestAlgorithm : public Saturation::SaturationAlgorithm {
public:
  TestAlgorithm(Kernel::Problem& prb, const Shell::Options& opt) : SaturationAlgorithm(prb, opt) {}
  Saturation::ClauseContainer* getSimplifyingClauseContainer() override { return &simplifying; }
  Saturation::ClauseContainer* getGeneratingClauseContainer() override { return &generating; }
  void init() override {}
  void runImpl() override {}
  TestContainer simplifying;
  TestContainer generating;
};

/** Counts its events and its destruction. */
class CountingIndex : public Index {
public:
  explicit CountingIndex(int* deleted) : _deleted(deleted) {}
  // Counts into the caller's integer because the object's own fields cannot be read after
  // deletion; that integer must outlive the index.
  ~CountingIndex() override { (*_deleted)++; }
  int added = 0;
  int removed = 0;

protected:
  // The conditional yields the chosen counter itself, not a copy, so the increment lands in the
  // field. The clause is ignored.
  void handleClause(Clause*, bool adding) override { (adding ? added : removed)++; }

private:
  int* _deleted;
};

// Members are built in declaration order, so the options and the problem exist before the
// algorithm takes references to them, and the algorithm is destroyed first. Keep alg last.
struct Fixture {
  Fixture() : alg(problem, opts) {}
  Shell::Options opts;
  Kernel::Problem problem;
  TestAlgorithm alg;
};

// The failure line is reached only if the request returns normally; an exception of another type
// is not caught here and fails the test as well. The check after the block shows that a refused
// request leaves no entry behind.
void expectError(IndexManager& m, IndexType t, const char* msg)
{
  try {
    m.request(t);
    ADD_FAILURE() << "type " << t;
  } catch (const Lib::InvalidOperationException& e) {
    EXPECT_EQ(e.msg(), msg);
  }
  EXPECT_FALSE(m.contains(t));
}

} // namespace

// The inner block ends the fixture's life, so the last check sees the static pointer cleared by
// the algorithm's destruction. The first check also needs earlier tests in the same process to
// have left no algorithm alive.
TEST(IndexManager, AlgorithmIsTheCurrentInstance)
{
  EXPECT_EQ(Saturation::SaturationAlgorithm::s_instance, nullptr);
  {
    Fixture f;
    EXPECT_EQ(Saturation::SaturationAlgorithm::s_instance, &f.alg);
    EXPECT_EQ(&f.alg.getOptions(), &f.opts);
  }
  EXPECT_EQ(Saturation::SaturationAlgorithm::s_instance, nullptr);
}

TEST(IndexManager, TypesWithoutAnIndex)
{
  IndexManager m(nullptr);
  EXPECT_EQ(m.getGeneratingLiteralIndexingStructure(), nullptr);
  struct Case { int type; const char* msg; };
  for (auto c : std::initializer_list<Case>{{0, "Unsupported IndexType."},
                                            {12, "Unsupported IndexType."},
                                            {15, "Unsupported IndexType."}}) {
    expectError(m, static_cast<IndexType>(c.type), c.msg);
  }
}

TEST(IndexManager, ProvidedIndexKeepsTheProvidersHold)
{
  // The counter and the index stand outside the manager's block, so they can still be checked once
  // the manager is gone. The index lives on the stack, so a manager that deleted it would corrupt
  // memory.
  int deleted = 0;
  CountingIndex provided(&deleted);
  {
    IndexManager m(nullptr);
    m.provideIndex(GROUNDING_INDEX, &provided);
    // Providing counts as one hold: the count goes 1, then 2 with the request, then back to 1, and
    // so never reaches the 0 at which an index is dropped.
    EXPECT_EQ(m.holdCount(GROUNDING_INDEX), 1);
    EXPECT_EQ(m.request(GROUNDING_INDEX), &provided);
    EXPECT_EQ(m.holdCount(GROUNDING_INDEX), 2);
    EXPECT_EQ(m.get(GROUNDING_INDEX), &provided);
    m.release(GROUNDING_INDEX);
    EXPECT_EQ(m.holdCount(GROUNDING_INDEX), 1);
    EXPECT_TRUE(m.contains(GROUNDING_INDEX));
  }
  EXPECT_EQ(deleted, 0);
}

TEST(IndexManager, SharedIndexFollowsItsContainerUntilTheLastRelease)
{
  Fixture f;
  // Declared after the fixture, so the manager is destroyed first, while the containers its
  // indexes listen to still exist.
  IndexManager m(nullptr);
  Clause* before = clause({lit("im_p", {t("im_a")})});
  f.alg.simplifying.add(before);

  m.setSaturationAlgorithm(&f.alg);
  Index* i1 = nullptr;
  i1 = m.request(FW_SUBSUMPTION_CODE_INDEX);
  EXPECT_EQ(m.request(FW_SUBSUMPTION_CODE_INDEX), i1);
  EXPECT_EQ(m.holdCount(FW_SUBSUMPTION_CODE_INDEX), 2);
  auto* idx = static_cast<CodeTreeSubsumptionIndex*>(i1);
  // The clause added before the index existed is not replayed.
  EXPECT_TRUE(idx->tree().isEmpty());
  Clause* px = clause({lit("im_p", {X(0)})});
  f.alg.simplifying.add(px);
  f.alg.generating.add(clause({lit("im_q")}));
  // im_p(X0) subsumes im_p(im_a), so the query with the earlier clause, which is not in the index
  // itself, finds the clause just added.
  EXPECT_TRUE(idx->getSubsumingOrSResolvingClauses(before, false).hasNext());

  m.release(FW_SUBSUMPTION_CODE_INDEX);
  EXPECT_TRUE(m.contains(FW_SUBSUMPTION_CODE_INDEX));
  m.release(FW_SUBSUMPTION_CODE_INDEX);
  EXPECT_FALSE(m.contains(FW_SUBSUMPTION_CODE_INDEX));
  // The deleted index no longer listens: this event must not reach freed memory.
  f.alg.simplifying.remove(px);

  // The new pointer is not compared with the first one, since the allocator may hand out the same
  // address again; the empty tree is what gets checked.
  Index* i2 = m.request(FW_SUBSUMPTION_CODE_INDEX);
  EXPECT_TRUE(static_cast<CodeTreeSubsumptionIndex*>(i2)->tree().isEmpty());
  m.release(FW_SUBSUMPTION_CODE_INDEX);
}

TEST(IndexManager, IndexUnsubscribesOnDeletion)
{
  TestContainer cc;
  int deleted = 0;
  auto* idx = new CountingIndex(&deleted);
  // Three additions are fired, one before attaching, one while attached and one after deletion,
  // and only the middle one may be counted. The last would call into freed memory if the
  // destructor had not unsubscribed.
  cc.add(clause({lit("im_r")}));
  idx->attachContainer(&cc);
  cc.add(clause({lit("im_r")}));
  cc.remove(clause({lit("im_r")}));
  EXPECT_EQ(idx->added, 1);
  EXPECT_EQ(idx->removed, 1);
  delete idx;
  EXPECT_EQ(deleted, 1);
  cc.add(clause({lit("im_r")}));
}

TEST(IndexManager, GeneratingLiteralIndexHeldForTheWholeRun)
{
  Fixture f;
  {
    // The constructor takes the first hold because it is given an algorithm. The request below
    // raises the count to 2 and its release brings it back to 1, with the same object throughout.
    IndexManager m(&f.alg);
    EXPECT_TRUE(m.contains(GENERATING_LITERAL_INDEX));
    EXPECT_EQ(m.holdCount(GENERATING_LITERAL_INDEX), 1);
    ASSERT_NE(m.getGeneratingLiteralIndexingStructure(), nullptr);
    Index* gen = m.get(GENERATING_LITERAL_INDEX);
    EXPECT_EQ(m.request(GENERATING_LITERAL_INDEX), gen);
    EXPECT_EQ(m.holdCount(GENERATING_LITERAL_INDEX), 2);
    m.release(GENERATING_LITERAL_INDEX);
    EXPECT_EQ(m.holdCount(GENERATING_LITERAL_INDEX), 1);
    EXPECT_EQ(m.get(GENERATING_LITERAL_INDEX), gen);

    // The selected literal of an active clause reaches the structure the loop reads.
    Clause* c = clause({lit("im_g", {t("im_a")})});
    c->setSelected(1);
    f.alg.generating.add(c);
    auto all = m.getGeneratingLiteralIndexingStructure()->getAll();
    ASSERT_TRUE(all.hasNext());
    EXPECT_EQ(all.next().clause, c);
    f.alg.generating.remove(c);
  }
  // The manager released its hold: the index is gone and no longer listens.
  f.alg.generating.add(clause({lit("im_g", {t("im_a")})}));

  // With no algorithm there are no containers to follow, so no hold is taken; setting the
  // algorithm later creates the index and brings the count to 1.
  IndexManager late(nullptr);
  EXPECT_EQ(late.getGeneratingLiteralIndexingStructure(), nullptr);
  EXPECT_FALSE(late.contains(GENERATING_LITERAL_INDEX));
  late.setSaturationAlgorithm(&f.alg);
  EXPECT_NE(late.getGeneratingLiteralIndexingStructure(), nullptr);
  EXPECT_EQ(late.holdCount(GENERATING_LITERAL_INDEX), 1);
}

TEST(IndexManager, EveryIndexTypeFollowsItsContainer)
{
  Fixture f;
  IndexManager m(&f.alg);
  // Relies on an index existing for every enum value between the two ends. A value without one,
  // such as 0 or 12, makes the request throw and would end the test here.
  for (int t = GENERATING_LITERAL_INDEX; t <= FW_SUBSUMPTION_LITERAL_INDEX; t++) {
    IndexType type = static_cast<IndexType>(t);
    ASSERT_NE(m.request(type), nullptr) << t;
    EXPECT_TRUE(m.contains(type));
  }
  auto* simpUnits = static_cast<LiteralIndex*>(m.get(SIMPLIFYING_UNIT_CLAUSE_INDEX));
  auto* genUnits = static_cast<LiteralIndex*>(m.get(GENERATING_UNIT_CLAUSE_INDEX));
  Clause* u = clause({lit("im_u", {t("im_a")})});
  f.alg.simplifying.add(u);
  EXPECT_TRUE(simpUnits->getAll().hasNext());
  EXPECT_FALSE(genUnits->getAll().hasNext());
  f.alg.simplifying.remove(u);
  f.alg.generating.add(u);
  EXPECT_FALSE(simpUnits->getAll().hasNext());
  EXPECT_TRUE(genUnits->getAll().hasNext());
  f.alg.generating.remove(u);
  // Gives back one hold per type. The generating literal index falls from 2 to 1 and stays, while
  // the simplifying unit index falls from 1 to 0 and is deleted.
  for (int t = GENERATING_LITERAL_INDEX; t <= FW_SUBSUMPTION_LITERAL_INDEX; t++) {
    m.release(static_cast<IndexType>(t));
  }
  EXPECT_TRUE(m.contains(GENERATING_LITERAL_INDEX));
  EXPECT_FALSE(m.contains(SIMPLIFYING_UNIT_CLAUSE_INDEX));
  // Types without an index leave the store as it was.
  expectError(m, static_cast<IndexType>(0), "Unsupported IndexType.");
  expectError(m, static_cast<IndexType>(12), "Unsupported IndexType.");
  EXPECT_EQ(m.holdCount(GENERATING_LITERAL_INDEX), 1);
}
