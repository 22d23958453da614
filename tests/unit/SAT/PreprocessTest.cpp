// tests/unit/SAT/PreprocessTest.cpp
//
// Duplicate-literal and tautology removal, pure-literal filtering and unit
// propagation over SAT clause sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Shell/Statistics.hpp"

#include "SAT/Preprocess.hpp"
#include "SAT/SATClause.hpp"
#include "SAT/SATInference.hpp"

#include "tests/unit/SAT/SatClauses.hpp"

namespace {

using namespace SAT;

using SatClauses::clause;

// Small clause sets go through the static Preprocess functions, and the outcome is compared as
// text or by clause address. Addresses matter where a function may hand back the clause it was
// given, and texts where it builds new ones. The functions over sets take and return iterators,
// which texts drains, so each result can be read once. Lists are built by pushing at the front,
// which is why the expected orders may look reversed.
std::vector<std::string> texts(SATClauseIterator it)
{
  std::vector<std::string> res;
  while (it.hasNext()) {
    res.push_back(it.next()->toString().c_str());
  }
  return res;
}

TEST(SatPreprocess, RemoveDuplicateLiteralsOfOneClause)
{
  SATClause* empty = clause({});
  // Clauses without repeats come back as the same object.
  EXPECT_EQ(Preprocess::removeDuplicateLiterals(empty), empty);
  SATClause* unit = clause({-4});
  EXPECT_EQ(Preprocess::removeDuplicateLiterals(unit), unit);

  SATClause* plain = clause({2, -7, 5});
  EXPECT_EQ(Preprocess::removeDuplicateLiterals(plain), plain);
  // The object is the same but its literals have been reordered, from the highest variable down.
  EXPECT_EQ(plain->toString(), "~7 | 5 | 2");

  // nullptr means a tautology. In the second clause the repeated 1 must not hide the clash with
  // ~1.
  EXPECT_EQ(Preprocess::removeDuplicateLiterals(clause({1, 4, 2, -4})), nullptr);
  EXPECT_EQ(Preprocess::removeDuplicateLiterals(clause({1, 1, 2, -1})), nullptr);

  // Without an inference the old clause goes; with one it becomes the premise.
  SATClause* repeated = Preprocess::removeDuplicateLiterals(clause({3, 1, 3}));
  ASSERT_NE(repeated, nullptr);
  EXPECT_EQ(repeated->toString(), "3 | 1");
  EXPECT_EQ(repeated->inference(), nullptr);

  SATClause* derived = clause({3, 1, 3});
  derived->setInference(new AssumptionInference());
  SATClause* cleaned = Preprocess::removeDuplicateLiterals(derived);
  ASSERT_NE(cleaned, derived);
  EXPECT_EQ(cleaned->toString(), "3 | 1");
  ASSERT_NE(cleaned->inference(), nullptr);
  ASSERT_EQ(cleaned->inference()->getType(), SATInference::PROP_INF);
  SATClauseList* prems = static_cast<PropInference*>(cleaned->inference())->premises();
  ASSERT_NE(prems, nullptr);
  EXPECT_EQ(prems->head(), derived);
  EXPECT_EQ(prems->tail(), nullptr);
  // The new clause's inference still points to the old one, so the old one must survive later
  // attempts to destroy it.
  EXPECT_TRUE(derived->nonDestroyable());
}

TEST(SatPreprocess, RemoveDuplicateLiteralsOfASetDropsTautologiesAndReverses)
{
  // After the three pushes the list reads A, B, C. B yields no clause, and the other two come out
  // last first: "3" from C, then "5 | 1" from A.
  SATClauseList* l = nullptr;
  l = SATClauseList::push(clause({3, 3}), l);      // C
  l = SATClauseList::push(clause({2, -2}), l);     // B, a tautology
  l = SATClauseList::push(clause({1, 5}), l);      // A
  SATClauseIterator res = Preprocess::removeDuplicateLiterals(
      Lib::getVirtualIterator(SATClauseList::DestructiveIterator(l)));
  EXPECT_EQ(texts(res), (std::vector<std::string>{"3", "5 | 1"}));
}

// Variable 1 occurs only positively, so c1 goes. That leaves 2 only negative, so c2 goes as well.
// Variables 3 and 4 occur with both signs in c3 and c4, which therefore stay: two variables
// eliminated.
TEST(SatPreprocess, FilterPureLiteralsRemovesClausesInCascade)
{
  // p=1, q=2, r=3, t=4: (p | q), (~q | r), (~r | t), (r | ~t).
  SATClause* c1 = clause({1, 2});
  SATClause* c2 = clause({-2, 3});
  SATClause* c3 = clause({-3, 4});
  SATClause* c4 = clause({3, -4});
  SATClauseList* l = SATClauseList::push(c1, SATClauseList::push(c2, SATClauseList::push(c3, SATClauseList::push(c4, nullptr))));
  // The counter is global and other tests may have raised it, so the difference is checked.
  unsigned before = Lib::env.statistics->satPureVarsEliminated;
  EXPECT_TRUE(Preprocess::filterPureLiterals(4, l));
  EXPECT_EQ(Lib::env.statistics->satPureVarsEliminated - before, 2u);
  ASSERT_EQ(SATClauseList::length(l), 2u);
  EXPECT_EQ(l->head(), c3);
  EXPECT_EQ(l->tail()->head(), c4);

  SATClauseList* none = SATClauseList::push(clause({1, 2}), SATClauseList::push(clause({-1, -2}), nullptr));
  // Clearing the flag first lets the last check show that the filter marks surviving clauses as
  // kept even when it removes nothing.
  none->head()->setKept(false);
  SATClauseList* same = none;
  EXPECT_FALSE(Preprocess::filterPureLiterals(2, none));
  EXPECT_EQ(none, same);
  EXPECT_EQ(SATClauseList::length(none), 2u);
  EXPECT_TRUE(none->head()->kept());
}

TEST(SatPreprocess, PropagateUnits)
{
  struct Case {
    const char* name;
    std::vector<std::vector<int>> input;
    std::vector<std::string> units;
    std::vector<std::string> nonUnits;
  };
  // x=1, y=2, z=3, w=4.
  std::vector<Case> cases = {
      {"chain", {{1}, {-1, 2}, {-2, 3, 4}}, {"2", "1"}, {"3 | 4"}},
      {"contradicting units stop reading", {{1}, {-1}, {2, 3}}, {}, {"#"}},
      {"repeated unit", {{1}, {1}, {2, 3}}, {"1"}, {"2 | 3"}},
      {"falsified clause becomes empty", {{1}, {2}, {-1, -2}}, {"2", "1"}, {"#"}},
  };
  for (const Case& c : cases) {
    SATClauseList* l = nullptr;
    for (size_t i = c.input.size(); i > 0; i--) {
      l = SATClauseList::push(clause(c.input[i - 1]), l);
    }
    SATClauseIterator units = SATClauseIterator::getEmpty();
    SATClauseIterator nonUnits = SATClauseIterator::getEmpty();
    // The destructive iterator uses up the list cells while reading, so l must not be used or
    // destroyed afterwards.
    Preprocess::propagateUnits(Lib::getVirtualIterator(SATClauseList::DestructiveIterator(l)), units, nonUnits);
    EXPECT_EQ(texts(units), c.units) << c.name;
    EXPECT_EQ(texts(nonUnits), c.nonUnits) << c.name;
  }
}

} // namespace
