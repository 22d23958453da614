// MLMatcher: whether all base literals match, under one substitution, onto
// candidates in an instance clause; the multiset condition, the resolved
// literal of subsumption resolution, both argument orders of equalities, the
// search order of the working area, the clause form, and the time check every
// 50000 search steps (with the clock held still by blocking its signal).
#include <gtest/gtest.h>

#include <vector>

#include "Lib/DArray.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "Kernel/MLMatcher.hpp"

#include "SubstitutionTestTerms.hpp"
#include "tests/unit/StandInClock.hpp"

using namespace Kernel;
using namespace SubstTest;
using Lib::List;

namespace {

/** The array form on vectors. */
bool canBeMatched(std::vector<Literal*> base, Clause* instance, std::vector<List<Literal*>*> alts,
                  Literal* resolved = nullptr, bool multiset = false)
{
  return MLMatcher::canBeMatched(base.data(), static_cast<unsigned>(base.size()), instance, alts.data(), resolved,
                                 multiset);
}

/** The base literals in the order the working area puts them, with @b counts candidates each. */
std::vector<unsigned> searchOrder(const std::vector<unsigned>& counts, const std::vector<unsigned>& varCounts)
{
  std::vector<Literal*> base;
  std::vector<List<Literal*>*> alts;
  Clause* instance = clause({lit("o1", {t("a")})});
  for (size_t i = 0; i < counts.size(); i++) {
    // Literal i: predicate "o<i>" with varCounts[i] distinct variables.
    std::vector<TermList> args;
    for (unsigned v = 0; v < varCounts[i]; v++) {
      args.push_back(X(v));
    }
    vstring name = "ord" + Lib::Int::toString(static_cast<unsigned>(i));
    unsigned p = pred(name.c_str(), static_cast<unsigned>(args.size()));
    base.push_back(Literal::create(p, static_cast<unsigned>(args.size()), true, false, args.data()));
    List<Literal*>* l = nullptr;
    for (unsigned c = 0; c < counts[i]; c++) {
      l = List<Literal*>::push((*instance)[0], l);
    }
    alts.push_back(l);
  }
  MLMatcher_AUX::MatchingData* md = MLMatcher_AUX::getMatchingData(
      base.data(), static_cast<unsigned>(base.size()), instance, alts.data(), nullptr);
  std::vector<unsigned> order;
  for (unsigned i = 0; i < md->len; i++) {
    for (unsigned k = 0; k < base.size(); k++) {
      if (md->baseLits[i] == base[k]) {
        order.push_back(k);
      }
    }
  }
  return order;
}

} // namespace

TEST(MLMatcherArray, MultisetConditionKeepsBaseLiteralsOffOneInstanceLiteral)
{
  Literal* pa = lit("p", {t("a")});
  Literal* pb = lit("p", {t("b")});
  std::vector<Literal*> base = {lit("p", {X(0)}), lit("p", {X(1)})};
  Clause* single = clause({pa});
  EXPECT_TRUE(canBeMatched(base, single, {list({pa}), list({pa})}, nullptr, false));
  EXPECT_FALSE(canBeMatched(base, single, {list({pa}), list({pa})}, nullptr, true));
  Clause* two = clause({pa, pb});
  EXPECT_TRUE(canBeMatched(base, two, {list({pa, pb}), list({pa, pb})}, nullptr, true));
}

TEST(MLMatcherArray, SharedVariablesMustAgree)
{
  Literal* pa = lit("p", {t("a")});
  Literal* qa = lit("q", {t("a")});
  Literal* qb = lit("q", {t("b")});
  std::vector<Literal*> base = {lit("p", {X(0)}), lit("q", {X(0)})};
  EXPECT_FALSE(canBeMatched(base, clause({pa, qb}), {list({pa}), list({qb})}));
  EXPECT_TRUE(canBeMatched(base, clause({pa, qa}), {list({pa}), list({qa})}));
  // A choice that the forward check refuses is backtracked over.
  std::vector<Literal*> base3 = {lit("p", {X(0)}), lit("q", {X(0)}), lit("r2", {X(0), X(1)})};
  Literal* rab = lit("r2", {t("a"), t("b")});
  Literal* rbb = lit("r2", {t("b"), t("b")});
  Literal* pb = lit("p", {t("b")});
  Clause* inst = clause({pa, pb, qb, rab, rbb});
  EXPECT_TRUE(canBeMatched(base3, inst, {list({pa, pb}), list({qb}), list({rab, rbb})}, nullptr, true));
  EXPECT_FALSE(canBeMatched(base3, inst, {list({pa}), list({qb}), list({rab, rbb})}, nullptr, true));
}

TEST(MLMatcherArray, EqualityCandidatesGiveAnAlternativePerArgumentOrder)
{
  TermList a = t("a");
  TermList b = t("b");
  Literal* candidate = eq(a, t("f", {b}));
  EXPECT_TRUE(canBeMatched({eq(t("f", {X(0)}), a)}, clause({candidate}), {list({candidate})}));
  // Whichever order the literals are stored in, one of the two alternatives
  // agrees with p(X1) and the other does not.
  Literal* ab = eq(a, b);
  std::vector<Literal*> base = {eq(X(0), X(1)), lit("p", {X(1)})};
  Literal* pa = lit("p", {a});
  Literal* pb = lit("p", {b});
  EXPECT_TRUE(canBeMatched(base, clause({ab, pa}), {list({ab}), list({pa})}));
  EXPECT_TRUE(canBeMatched(base, clause({ab, pb}), {list({ab}), list({pb})}));
  EXPECT_FALSE(canBeMatched(base, clause({ab, lit("p", {t("c")})}), {list({ab}), list({lit("p", {t("c")})})}));
}

TEST(MLMatcherArray, EmptyCandidateListFailsUnlessTheResolvedLiteralHelps)
{
  Literal* pa = lit("p", {t("a")});
  Literal* notQa = neg("q", {t("a")});
  std::vector<Literal*> base = {lit("p", {X(0)}), lit("q", {X(0)})};
  Clause* inst = clause({pa, notQa});
  EXPECT_FALSE(canBeMatched(base, inst, {list({pa}), nullptr}));
  EXPECT_TRUE(canBeMatched(base, inst, {list({pa}), nullptr}, notQa));
  // The complement must agree with the other choices.
  Literal* notQb = neg("q", {t("b")});
  EXPECT_FALSE(canBeMatched(base, clause({pa, notQb}), {list({pa}), nullptr}, notQb));
}

TEST(MLMatcherArray, WithAResolvedLiteralSomeBaseLiteralMustTakeItsComplement)
{
  Literal* pa = lit("p", {t("a")});
  Literal* qb = lit("q", {t("b")});
  Literal* notRc = neg("r", {t("c")});
  std::vector<Literal*> base = {lit("p", {X(0)}), lit("q", {X(1)})};
  EXPECT_FALSE(canBeMatched(base, clause({pa, qb, notRc}), {list({pa}), list({qb})}, notRc));

  // p(X0) could take p(a) from the list or the complement p(b) of ~p(b); only
  // the complement makes the match acceptable.
  Literal* notPb = neg("p", {t("b")});
  std::vector<Literal*> one = {lit("p", {X(0)})};
  EXPECT_TRUE(canBeMatched(one, clause({pa, notPb}), {list({pa})}, notPb));
  std::vector<Literal*> two = {lit("p", {X(0)}), lit("s", {X(0)})};
  Literal* sa = lit("s", {t("a")});
  EXPECT_FALSE(canBeMatched(two, clause({pa, notPb, sa}), {list({pa}), list({sa})}, notPb));
}

TEST(MLMatcherArray, TheResolvedLiteralInACandidateListGivesNoAlternative)
{
  Literal* notPa = neg("p", {t("a")});
  std::vector<Literal*> base = {neg("p", {X(0)}), lit("p", {X(1)})};
  Clause* inst = clause({notPa, lit("r", {t("a")})});
  EXPECT_FALSE(canBeMatched(base, inst, {list({notPa}), nullptr}, notPa));
}

TEST(MLMatcherArray, GroundBaseLiteralsMatchByPosition)
{
  Literal* pa = lit("p", {t("a")});
  Literal* qb = lit("q", {t("b")});
  EXPECT_TRUE(canBeMatched({pa, lit("q", {X(0)})}, clause({qb, pa}), {list({pa}), list({qb})}, nullptr, true));
}

TEST(MLMatcherArray, SearchOrderPutsHopelessAndForcedLiteralsFirst)
{
  struct Case { std::vector<unsigned> counts; std::vector<unsigned> vars; std::vector<unsigned> order; };
  for (auto c : std::initializer_list<Case>{{{1, 0}, {1, 1}, {1, 0}},
                                            {{1, 1, 0}, {1, 1, 1}, {2, 1, 0}},
                                            {{3, 1, 0, 2}, {1, 2, 0, 3}, {2, 1, 3, 0}},
                                            {{2, 2, 2}, {3, 2, 4}, {2, 1, 0}},
                                            {{2, 2}, {3, 3}, {0, 1}}}) {
    EXPECT_EQ(searchOrder(c.counts, c.vars), c.order);
  }
}

TEST(MLMatcherClause, BacktracksOverTheLiteralMatcher)
{
  Literal* pa = lit("p", {t("a")});
  Literal* pb = lit("p", {t("b")});
  Literal* qb = lit("q", {t("b")});
  Clause* base = clause({lit("p", {X(0)}), lit("q", {X(0)})});
  Lib::DArray<List<Literal*>*> matched(2);
  matched[0] = list({pa, pb});
  matched[1] = list({qb});
  EXPECT_TRUE(MLMatcher::canBeMatched(base, matched));
  matched[0] = list({pa});
  EXPECT_FALSE(MLMatcher::canBeMatched(base, matched));
  matched[0] = nullptr;
  EXPECT_FALSE(MLMatcher::canBeMatched(base, matched));
}

TEST(MLMatcherClause, OrdersByAscendingCandidateCountThenDescendingPosition)
{
  Literal* pa = lit("p", {t("a")});
  Clause* base = clause({lit("o0", {X(0)}), lit("o1", {X(0)}), lit("o2", {X(0)})});
  Lib::DArray<List<Literal*>*> matches(3);
  matches[0] = list({pa, pa});
  matches[1] = list({pa});
  matches[2] = list({pa});
  Lib::DArray<Literal*> baseOrd(32);
  Lib::DArray<List<Literal*>*> matchesOrd(32);
  MLMatcher::orderLiterals(*base, matches, baseOrd, matchesOrd);
  ASSERT_EQ(baseOrd.size(), 3u);
  EXPECT_EQ(baseOrd[0], (*base)[2]);
  EXPECT_EQ(baseOrd[1], (*base)[1]);
  EXPECT_EQ(baseOrd[2], (*base)[0]);
  EXPECT_EQ(matchesOrd[2], matches[0]);
}

namespace {

// Holds the clock still and sets the elapsed time of a stand-in timer.
class MLMatcherTimeLimit : public TestClock::StandInClockTest {
protected:
  /** Nine base literals onto eight instance literals with the multiset flag: no match, many steps. */
  bool pigeonholes()
  {
    std::vector<Literal*> instLits;
    for (unsigned i = 0; i < 8; i++) {
      vstring name = "hole" + Lib::Int::toString(i);
      instLits.push_back(lit("ph", {t(name.c_str())}));
    }
    Lib::Stack<Literal*> st;
    for (Literal* l : instLits) {
      st.push(l);
    }
    Clause* inst = Clause::fromStack(st, Kernel::Unit::AXIOM, new Kernel::Inference(Kernel::Inference::INPUT));
    std::vector<Literal*> base;
    std::vector<List<Literal*>*> alts;
    for (unsigned i = 0; i < 9; i++) {
      base.push_back(lit("ph", {X(i)}));
      List<Literal*>* l = nullptr;
      for (Literal* il : instLits) {
        l = List<Literal*>::push(il, l);
      }
      alts.push_back(l);
    }
    return canBeMatched(base, inst, alts, nullptr, true);
  }
};

} // namespace

TEST_F(MLMatcherTimeLimit, ThrowsAtTheTimeCheckOnceTheLimitHasPassed)
{
  Lib::env.options->setTimeLimit(1);
  setElapsed(5000);
  try {
    pigeonholes();
    FAIL() << "no time-limit exception";
  } catch (Lib::TimeLimitExceededException& e) {
    SUCCEED();
  }
  // A search shorter than one check interval answers as usual.
  Literal* pa = lit("p", {t("a")});
  EXPECT_TRUE(canBeMatched({lit("p", {X(0)})}, clause({pa}), {list({pa})}, nullptr, true));
}

TEST_F(MLMatcherTimeLimit, RunsToTheAnswerWhileTheLimitIsNotReached)
{
  Lib::env.options->setTimeLimit(600);
  setElapsed(0);
  EXPECT_FALSE(pigeonholes());
}
