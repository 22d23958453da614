// Consequence finding on new propositional clauses: which clauses of claim
// names are reported, which claim is found to follow, and which clauses are
// redundant afterwards.
#include <gtest/gtest.h>

#include <string>

#include "Lib/Environment.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Signature.hpp"

#include "Saturation/ConsequenceFinder.hpp"

#include "tests/unit/EngineHarness.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Lib::env;
using Saturation::ConsequenceFinder;

namespace {

/** The positive or negative literal of the claim name @b name. */
Literal* claim(const char* name, bool positive)
{
  env.signature->predicateSymbol(pred(name, 0))->markClaimName();
  return lit(name, positive);
}

/** What the finder prints for @b cl; the clause holds a reference as a queued new clause does. */
std::string report(ConsequenceFinder& cf, Clause* cl)
{
  cl->incRefCnt();
  testing::internal::CaptureStdout();
  cf.onNewPropositionalClause(cl);
  return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(ConsequenceFinder, ReportsClaimClausesAndTheClaimThatFollows)
{
  EngineTest::EngineHarness h;
  ConsequenceFinder cf;
  cf.init(&h.alg);

  Clause* found = clause({claim("cf_c3", true), claim("cf_c1", false), claim("cf_c2", false)});
  std::string out = report(cf, found);
  EXPECT_EQ(out.find("Pure cf clause: "), 0u) << out;
  EXPECT_NE(out.find("\nConsequence found: cf_c3\n"), std::string::npos) << out;

  // The claim is found once; later clauses for it give only the clause line.
  out = report(cf, clause({claim("cf_c3", true), claim("cf_c1", false)}));
  EXPECT_EQ(out.find("Pure cf clause: "), 0u) << out;
  EXPECT_EQ(out.find("Consequence found"), std::string::npos) << out;

  struct Case {
    const char* name;
    Clause* cl;
  } onlyClauseLine[] = {
      {"no positive literal", clause({claim("cf_c1", false), claim("cf_c2", false)})},
      {"two positive literals", clause({claim("cf_c1", true), claim("cf_c2", true)})},
  };
  for (const Case& c : onlyClauseLine) {
    out = report(cf, c.cl);
    EXPECT_EQ(out.find("Pure cf clause: "), 0u) << c.name << ": " << out;
    EXPECT_EQ(out.find("Consequence found"), std::string::npos) << c.name << ": " << out;
  }

  EXPECT_TRUE(cf.isRedundant(clause({claim("cf_c2", false), claim("cf_c3", true)})));
  EXPECT_FALSE(cf.isRedundant(clause({claim("cf_c1", true), claim("cf_c2", false)})));
  EXPECT_FALSE(cf.isRedundant(clause({lit("cf_plain", true)})));
}

TEST(ConsequenceFinder, IgnoresImpureRepeatedTautologicalAndSplitClauses)
{
  EngineTest::EngineHarness h;
  ConsequenceFinder cf;
  cf.init(&h.alg);

  Clause* split = clause({claim("cf_d2", true), claim("cf_d1", false)});
  unsigned level = 7;
  split->setSplits(Clause::SplitSet::getFromArray(&level, 1));
  struct Case {
    const char* name;
    Clause* cl;
  } silent[] = {
      {"a predicate that is no claim name", clause({claim("cf_d2", true), lit("cf_plain", false)})},
      {"a repeated literal", clause({claim("cf_d2", true), claim("cf_d1", false), claim("cf_d1", false)})},
      {"a tautology", clause({claim("cf_d1", true), claim("cf_d1", false)})},
      {"split assumptions", split},
  };
  for (const Case& c : silent) {
    EXPECT_EQ(report(cf, c.cl), "") << c.name;
  }
  EXPECT_FALSE(cf.isRedundant(clause({claim("cf_d2", true)})));
}
