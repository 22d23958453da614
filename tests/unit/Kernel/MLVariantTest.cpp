// MLVariant: whether a literal array is a variant of a clause, the renaming
// being one-to-one across all literals; the list form with given candidates,
// the flag form building them, the empty instance, and the time check every
// 50000 search steps (with the clock held still by blocking its signal).
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "Kernel/MLVariant.hpp"
#include "Kernel/MatchingUtils.hpp"

#include "SubstitutionTestTerms.hpp"
#include "tests/unit/StandInClock.hpp"

using namespace Kernel;
using namespace SubstTest;
using Lib::List;

namespace {

/** The list form with the candidates the pairwise variant test accepts. */
bool listForm(std::vector<Literal*> base, Clause* instance)
{
  std::vector<List<Literal*>*> alts(base.size(), nullptr);
  for (size_t j = 0; j < base.size(); j++) {
    for (unsigned i = 0; i < instance->length(); i++) {
      if (MatchingUtils::isVariant(base[j], (*instance)[i], false)) {
        alts[j] = List<Literal*>::push((*instance)[i], alts[j]);
      }
    }
  }
  return MLVariant::isVariant(base.data(), instance, alts.data());
}

bool flagForm(std::vector<Literal*> base, Clause* instance, bool complementary)
{
  return MLVariant::isVariant(base.data(), instance, complementary);
}

} // namespace

TEST(MLVariantList, TheRenamingIsOneToOneAcrossLiterals)
{
  TermList a = t("a");
  struct Case { std::vector<Literal*> base; Clause* instance; bool variant; };
  std::vector<Case> cases = {
    {{lit("p2", {X(0), X(1)}), lit("q", {X(1)})}, clause({lit("p2", {X(5), X(6)}), lit("q", {X(6)})}), true},
    {{lit("p2", {X(0), X(1)}), lit("q", {X(1)})}, clause({lit("p2", {X(5), X(6)}), lit("q", {X(5)})}), false},
    {{lit("p", {X(0)}), lit("q", {X(1)})}, clause({lit("p", {X(5)}), lit("q", {X(5)})}), false},
    {{lit("p", {X(0)}), lit("q", {X(0)})}, clause({lit("p", {X(5)}), lit("q", {X(6)})}), false},
    {{lit("p", {X(0)}), lit("p", {X(1)})}, clause({lit("p", {X(5)}), lit("p", {X(6)})}), true},
    {{lit("p", {X(0)}), lit("p", {X(0)})}, clause({lit("p", {X(5)}), lit("p", {X(6)})}), false},
    {{eq(X(0), t("f", {X(1)}))}, clause({eq(t("f", {X(6)}), X(5))}), true},
    {{eq(X(0), X(1))}, clause({eq(X(5), X(6))}), true},
    {{lit("p", {a}), lit("q", {X(0)})}, clause({lit("q", {X(5)}), lit("p", {a})}), true},
    {{lit("p", {X(0)})}, clause({lit("p", {X(5)})}), true},
    // The equality's two alternatives: only the swapped one fits q.
    {{eq(X(0), X(1)), lit("q2", {X(0), t("g", {X(1)})})},
     clause({eq(X(5), X(6)), lit("q2", {X(6), t("g", {X(5)})})}), true},
    {{eq(X(0), X(1)), lit("q2", {X(0), t("g", {X(1)})})},
     clause({eq(X(5), X(6)), lit("q2", {X(5), t("g", {X(5)})})}), false}};
  for (const Case& c : cases) {
    EXPECT_EQ(listForm(c.base, c.instance), c.variant) << c.instance->toString();
    EXPECT_EQ(flagForm(c.base, c.instance, false), c.variant) << c.instance->toString();
  }
}

TEST(MLVariantList, EmptyCandidateListFailsAtOnce)
{
  std::vector<Literal*> base = {lit("p", {X(0)}), lit("q", {X(0)})};
  Clause* inst = clause({lit("p", {X(5)}), lit("q", {X(5)})});
  std::vector<List<Literal*>*> alts = {list({(*inst)[0]}), nullptr};
  EXPECT_FALSE(MLVariant::isVariant(base.data(), inst, alts.data()));
}

TEST(MLVariantList, EmptyInstanceIsAVariantOfTheEmptyBase)
{
  Clause* empty = clause({});
  EXPECT_TRUE(MLVariant::isVariant(nullptr, empty, static_cast<List<Literal*>**>(nullptr)));
  EXPECT_TRUE(MLVariant::isVariant(nullptr, empty, false));
}

TEST(MLVariantFlag, ComplementaryAsksForOppositePolarities)
{
  std::vector<Literal*> base = {neg("p", {X(0)}), lit("q", {X(0)})};
  Clause* inst = clause({lit("p", {X(5)}), neg("q", {X(5)})});
  EXPECT_TRUE(flagForm(base, inst, true));
  EXPECT_FALSE(flagForm(base, inst, false));
}

TEST(MLVariantFlag, AnUnpartneredLiteralOnEitherSideGivesFalse)
{
  EXPECT_FALSE(flagForm({lit("p", {X(0)}), lit("p", {X(1)})}, clause({lit("p", {X(5)}), lit("q", {X(6)})}), false));
  EXPECT_FALSE(flagForm({lit("p", {X(0)}), lit("r", {X(1)})}, clause({lit("p", {X(5)}), lit("p", {X(6)})}), false));
}

namespace {

class MLVariantTimeLimit : public TestClock::StandInClockTest {
protected:
  /**
   * Ten base literals vr(Xi) against ten instance literals vr(Yi), each base
   * literal listing only nine of them as candidates: no variant, found only
   * after trying the ways to place nine of the base literals.
   */
  bool hardCase()
  {
    const unsigned n = 10;
    std::vector<Literal*> base;
    Lib::Stack<Literal*> st;
    for (unsigned i = 0; i < n; i++) {
      base.push_back(lit("vr", {X(i)}));
      st.push(lit("vr", {X(100 + i)}));
    }
    Clause* inst = Clause::fromStack(st, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
    std::vector<List<Literal*>*> alts(n, nullptr);
    for (unsigned j = 0; j < n; j++) {
      for (unsigned i = 0; i + 1 < n; i++) {
        alts[j] = List<Literal*>::push(st[i], alts[j]);
      }
    }
    return MLVariant::isVariant(base.data(), inst, alts.data());
  }
};

} // namespace

TEST_F(MLVariantTimeLimit, ThrowsAtTheTimeCheckOnceTheLimitHasPassed)
{
  Lib::env.options->setTimeLimit(1);
  setElapsed(5000);
  try {
    hardCase();
    FAIL() << "no time-limit exception";
  } catch (Lib::TimeLimitExceededException& e) {
    EXPECT_EQ(e.msg(), "The time limit exceeded");
  }
}

TEST_F(MLVariantTimeLimit, RunsToTheAnswerWhileTheLimitIsNotReached)
{
  Lib::env.options->setTimeLimit(600);
  setElapsed(0);
  EXPECT_FALSE(hardCase());
}
