// The engine harness indexes what it activates: an engine attached to it finds
// the selected literals of the active clauses in the generating literal index.
#include <gtest/gtest.h>

#include "Indexing/LiteralIndex.hpp"
#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;

TEST(EngineHarness, ActivatedClausesAreInTheGeneratingIndex)
{
  EngineTest::EngineHarness h;
  Clause* c = clause({lit("eh_p", true, {X(0)})});
  h.activate(c);
  EXPECT_EQ(c->numSelected(), 1u);
  auto* idx = static_cast<Indexing::LiteralIndex*>(h.imgr.request(Indexing::GENERATING_LITERAL_INDEX));
  auto it = idx->getUnifications(lit("eh_p", false, {X(1)}), true, true);
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(it.next().clause, c);
  h.imgr.release(Indexing::GENERATING_LITERAL_INDEX);
  h.deactivate(c);
}
