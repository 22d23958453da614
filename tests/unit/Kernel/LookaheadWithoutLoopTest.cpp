// Lookahead selection without a saturation loop: every literal then has no
// potential inferences, the comparator alone decides, and the warning about
// the missing loop is printed once per process, and only when a count is
// needed at all. One test, since the once-only flag belongs to the process.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "Kernel/KBO.hpp"
#include "Kernel/LookaheadLiteralSelector.hpp"
#include "Kernel/Problem.hpp"
#include "Saturation/SaturationAlgorithm.hpp"
#include "Shell/Options.hpp"

#include "SubstitutionTestTerms.hpp"

using namespace Kernel;
using namespace SubstTest;

TEST(LookaheadWithoutLoop, WarnsOnceWhenACountIsNeeded)
{
  ASSERT_EQ(Saturation::SaturationAlgorithm::s_instance, nullptr);
  Literal* npx = neg("lw_p", {X(0)});
  Literal* npy = neg("lw_p", {X(1)});
  Literal* qx = lit("lw_q", {X(0)});
  Literal* ry = lit("lw_r", {X(1)});
  Literal* nsx = neg("lw_s", {X(0)});
  Literal* ntfx = neg("lw_t", {t("lw_f", {X(0)})});

  Shell::Options opts;
  Problem problem;
  KBO kbo(problem, opts);
  std::unique_ptr<LiteralSelector> complete(LiteralSelector::getSelector(kbo, opts, 11));
  std::unique_ptr<LiteralSelector> incomplete(LiteralSelector::getSelector(kbo, opts, 1011));
  std::ostringstream out;
  Lib::env.setPriorityOutput(&out);
  auto select = [&](LiteralSelector& s, Clause* c) {
    s.select(c);
    return std::vector<Literal*>(c->literals(), c->literals() + c->numSelected());
  };

  // Variants removed, or no negative literal: nothing to count, no warning.
  EXPECT_EQ(select(*complete, clause({npx, npy})), std::vector<Literal*>{npy});
  EXPECT_EQ(select(*complete, clause({qx, ry})), (std::vector<Literal*>{qx, ry}));
  EXPECT_EQ(select(*incomplete, clause({npx, npy})), std::vector<Literal*>{npx});
  EXPECT_EQ(out.str(), "");

  // Two candidates: counted, the comparator decides (fewer top-level variables).
  EXPECT_EQ(select(*complete, clause({nsx, ntfx})), std::vector<Literal*>{ntfx});
  const char* warning = "Using LookaheadLiteralSelector without having an SaturationAlgorithm object\n";
  EXPECT_EQ(out.str(), warning);
  EXPECT_EQ(select(*incomplete, clause({ntfx, nsx})), std::vector<Literal*>{ntfx});
  EXPECT_EQ(select(*complete, clause({nsx, ntfx})), std::vector<Literal*>{ntfx});
  EXPECT_EQ(out.str(), warning);
  Lib::env.setPriorityOutput(nullptr);
}
