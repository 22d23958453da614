// IndexHandle: a request gives the manager's index of the handle's type and
// one hold on it, from the manager or from the algorithm's manager; each
// release gives one hold back at the moment it is called, so the manager
// deletes an index at the last release in call order and never when a handle
// is destroyed; a lent index is only pointed to; in the release build a handle
// is as large as the index pointer. With assertions, a release without a
// request, a second release, a second request and a handle destroyed while
// holding abort.
#include <gtest/gtest.h>

#include <string>

#include "Indexing/CodeTreeInterfaces.hpp"
#include "Indexing/IndexHandle.hpp"
#include "Indexing/IndexManager.hpp"
#include "Indexing/LiteralIndex.hpp"

#include "tests/unit/EngineHarness.hpp"

using namespace Indexing;
using EngineTest::EngineHarness;

namespace {

typedef IndexHandle<LiteralIndex, SIMPLIFYING_LITERAL_INDEX> LiteralHandle;
typedef IndexHandle<LiteralIndex, SIMPLIFYING_UNIT_CLAUSE_INDEX> UnitHandle;
typedef IndexHandle<LiteralIndex, GENERATING_LITERAL_INDEX> GeneratingHandle;

/** Requests, checks the hold and the index, releases and checks the hold again, through @b viaAlgorithm's route. */
template <class Handle>
void requestAndRelease(IndexType t, bool viaAlgorithm, int heldBefore)
{
  EngineHarness eh;
  Handle h;
  EXPECT_EQ(h.get(), nullptr);
  if (viaAlgorithm) {
    h.request(&eh.alg);
  } else {
    h.request(&eh.imgr);
  }
  EXPECT_EQ(eh.imgr.holdCount(t), heldBefore + 1) << t;
  ASSERT_TRUE(eh.imgr.contains(t));
  EXPECT_EQ(h.get(), eh.imgr.get(t)) << t;
  EXPECT_EQ(h.operator->(), h.get());
  if (viaAlgorithm) {
    h.release(&eh.alg);
  } else {
    h.release(&eh.imgr);
  }
  EXPECT_EQ(h.get(), nullptr) << t;
  EXPECT_EQ(eh.imgr.holdCount(t), heldBefore) << t;
}

} // namespace

TEST(IndexHandle, RequestGivesTheManagersIndexAndReleaseGivesItBackOnce)
{
  for (bool viaAlgorithm : {false, true}) {
    requestAndRelease<LiteralHandle>(SIMPLIFYING_LITERAL_INDEX, viaAlgorithm, 0);
    requestAndRelease<UnitHandle>(SIMPLIFYING_UNIT_CLAUSE_INDEX, viaAlgorithm, 0);
    // The manager's own hold on the generating literal index stays.
    requestAndRelease<GeneratingHandle>(GENERATING_LITERAL_INDEX, viaAlgorithm, 1);
  }
}

TEST(IndexHandle, TypedAccessReachesTheClassBuiltForTheType)
{
  EngineHarness eh;
  IndexHandle<ClauseSubsumptionIndex, FW_SUBSUMPTION_CODE_INDEX> h;
  h.request(&eh.alg);
  ASSERT_NE(dynamic_cast<CodeTreeSubsumptionIndex*>(h.get()), nullptr);
  EXPECT_EQ(static_cast<Index*>(h.get()), eh.imgr.get(FW_SUBSUMPTION_CODE_INDEX));
  h.release(&eh.alg);
}

TEST(IndexHandle, EachReleaseTakesEffectWhenCalledAndDestructionReleasesNothing)
{
  EngineHarness eh;
  {
    LiteralHandle first;
    LiteralHandle second;
    UnitHandle other;
    first.request(&eh.alg);
    second.request(&eh.alg);
    other.request(&eh.alg);
    Index* shared = first.get();
    EXPECT_EQ(second.get(), shared);
    EXPECT_EQ(eh.imgr.holdCount(SIMPLIFYING_LITERAL_INDEX), 2);

    first.release(&eh.alg);
    EXPECT_EQ(eh.imgr.holdCount(SIMPLIFYING_LITERAL_INDEX), 1);
    EXPECT_EQ(eh.imgr.get(SIMPLIFYING_LITERAL_INDEX), shared);
    EXPECT_EQ(second.get(), shared);
    // The last release deletes the shared index; the other type is untouched.
    second.release(&eh.alg);
    EXPECT_FALSE(eh.imgr.contains(SIMPLIFYING_LITERAL_INDEX));
    EXPECT_EQ(eh.imgr.holdCount(SIMPLIFYING_UNIT_CLAUSE_INDEX), 1);
    other.release(&eh.alg);
    EXPECT_FALSE(eh.imgr.contains(SIMPLIFYING_UNIT_CLAUSE_INDEX));

    // A released handle may hold again; the fresh index outlives the handles above.
    first.request(&eh.imgr);
    EXPECT_EQ(eh.imgr.holdCount(SIMPLIFYING_LITERAL_INDEX), 1);
    first.release(&eh.imgr);
    LiteralHandle neverUsed;
  }
  // The handles, all released or never used, left the manager as their releases did.
  EXPECT_FALSE(eh.imgr.contains(SIMPLIFYING_LITERAL_INDEX));
  EXPECT_FALSE(eh.imgr.contains(SIMPLIFYING_UNIT_CLAUSE_INDEX));
  EXPECT_EQ(eh.imgr.holdCount(GENERATING_LITERAL_INDEX), 1);
}

TEST(IndexHandle, LentIndexIsOnlyPointedTo)
{
  EngineHarness eh;
  LiteralIndex* own = static_cast<LiteralIndex*>(eh.imgr.request(SIMPLIFYING_UNIT_CLAUSE_INDEX));
  {
    LiteralHandle lent(own);
    EXPECT_EQ(lent.get(), own);
    EXPECT_EQ(eh.imgr.holdCount(SIMPLIFYING_UNIT_CLAUSE_INDEX), 1);
    EXPECT_FALSE(eh.imgr.contains(SIMPLIFYING_LITERAL_INDEX));
    // An engine built with a lent index and then attached holds the manager's.
    lent.request(&eh.alg);
    EXPECT_EQ(lent.get(), eh.imgr.get(SIMPLIFYING_LITERAL_INDEX));
    lent.release(&eh.alg);
    EXPECT_EQ(lent.get(), nullptr);
  }
  EXPECT_EQ(eh.imgr.holdCount(SIMPLIFYING_UNIT_CLAUSE_INDEX), 1);
  EXPECT_FALSE(eh.imgr.contains(SIMPLIFYING_LITERAL_INDEX));
  eh.imgr.release(SIMPLIFYING_UNIT_CLAUSE_INDEX);
}

#if TOLMARA_ASSERTIONS

TEST(IndexHandleDeathTest, MisusedHoldAborts)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  typedef void (*Misuse)(EngineHarness&, LiteralHandle&);
  struct Case { const char* what; Misuse misuse; const char* file; const char* condition; };
  const Case cases[] = {
      {"release without a request", [](EngineHarness& eh, LiteralHandle& h) { h.release(&eh.alg); },
       "IndexHandle\\.cpp", "_manager"},
      {"release of a lent index",
       [](EngineHarness& eh, LiteralHandle&) {
         LiteralHandle lent(static_cast<LiteralIndex*>(eh.imgr.get(GENERATING_LITERAL_INDEX)));
         lent.release(&eh.alg);
       },
       "IndexHandle\\.cpp", "_manager"},
      {"second release",
       [](EngineHarness& eh, LiteralHandle& h) {
         h.request(&eh.alg);
         h.release(&eh.alg);
         h.release(&eh.alg);
       },
       "IndexHandle\\.cpp", "_manager"},
      {"release to another manager",
       [](EngineHarness& eh, LiteralHandle& h) {
         IndexManager other(&eh.alg);
         h.request(&eh.imgr);
         h.release(&other);
       },
       "IndexHandle\\.cpp", "manager == _manager"},
      {"second request without a release",
       [](EngineHarness& eh, LiteralHandle& h) {
         h.request(&eh.alg);
         h.request(&eh.alg);
       },
       "IndexHandle\\.cpp", "!_manager"},
      {"destroyed while holding", [](EngineHarness& eh, LiteralHandle& h) { h.request(&eh.alg); },
       "IndexHandle\\.hpp", "!_manager"},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(
        {
          EngineHarness eh;
          LiteralHandle h;
          c.misuse(eh, h);
        },
        std::string("Assertion violated at .*") + c.file + ":[0-9]+: " + c.condition + "\n")
        << c.what;
  }
}

#else

TEST(IndexHandle, HandleIsAsLargeAsTheIndexPointerInTheReleaseBuild)
{
  EXPECT_EQ(sizeof(LiteralHandle), sizeof(LiteralIndex*));
  EXPECT_EQ(sizeof(IndexHandle<ClauseSubsumptionIndex, FW_SUBSUMPTION_CODE_INDEX>), sizeof(void*));
}

#endif
