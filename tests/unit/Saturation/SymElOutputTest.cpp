// The symbol-elimination output driven as the loop drives it, without a loop:
// which surviving clauses are printed (transparent clauses derived within one
// pass from a clause that eliminated a colour, input clauses that
// preprocessing derived from a coloured unit), under which comment line and
// name, and which never are (without colours, coloured, under split
// assumptions, derived in a later pass).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/SharedSet.hpp"
#include "Lib/Stack.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Saturation/SymElOutput.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"
#include "tests/unit/TextLines.hpp"

using namespace TestBuilders;
using Lib::env;
using Saturation::SymElOutput;

namespace {

struct Output {
  Output() { env.setPriorityOutput(&text); }
  ~Output() { env.setPriorityOutput(nullptr); }
  std::vector<std::string> lines() const { return TextLines::lines(text.str()); }
  /** The lines that are neither type declarations nor empty. */
  std::vector<std::string> claims() const
  {
    std::vector<std::string> res;
    for (const std::string& l : lines()) {
      if (!l.empty() && l.find(",type, ") == std::string::npos) {
        res.push_back(l);
      }
    }
    return res;
  }
  std::ostringstream text;
};

bool startsWith(const std::string& s, const std::string& prefix)
{
  return s.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& s, const std::string& suffix)
{
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/** Turns colours on for the test and gives se_left and se_right their colours. */
class SymElTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    _colors = env.colorsInUse;
    env.colorsInUse = true;
    colour("se_left", Kernel::COLOR_LEFT);
    colour("se_right", Kernel::COLOR_RIGHT);
  }
  void TearDown() override { env.colorsInUse = _colors; }

  static void colour(const char* name, Kernel::Color c)
  {
    Kernel::Signature::Symbol* sym = env.signature->predicateSymbol(pred(name, 1));
    if (sym->color() == Kernel::COLOR_TRANSPARENT) {
      sym->addColor(c);
    }
  }
  static Clause* derived(std::initializer_list<Literal*> lits, Clause* premise)
  {
    return clause(lits, new Kernel::Inference1(Inference::RESOLUTION, premise));
  }

  bool _colors;
};

} // namespace

TEST_F(SymElTest, PrintsTransparentSurvivorsOfAColouredPremiseAsNumberedClaims)
{
  // A symbol of its own sort, so that the printer has a declaration to write.
  typeFunction("se_typed", {}, env.sorts->addSort("se_sort"));
  TermList a = t("se_a");
  Clause* left = clause({lit("se_left", true, {a})});
  Clause* child = derived({lit("se_p", true, {a})}, left);
  Clause* grandchild = derived({lit("se_q", true, {a})}, child);
  Clause* coloured = derived({lit("se_left", false, {a}), lit("se_p", true, {a})}, left);
  Clause* later = derived({lit("se_q2", true, {a})}, child);

  Output out;
  SymElOutput symEl;
  symEl.init(nullptr);
  symEl.onParenthood(child, left);
  symEl.onParenthood(coloured, left);
  symEl.onParenthood(grandchild, child);
  symEl.onNonRedundantClause(child);
  symEl.onNonRedundantClause(coloured);
  symEl.onNonRedundantClause(grandchild);
  // Reported kept twice in one pass: printed twice.
  symEl.onNonRedundantClause(child);
  symEl.onAllProcessed();
  // In the next pass nothing is followed any more.
  symEl.onParenthood(later, child);
  symEl.onNonRedundantClause(later);

  std::vector<std::string> lines = out.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "%Left symbol elimination");
  // The printer's declarations come before the first claim only.
  size_t firstClaim = 1;
  while (firstClaim < lines.size() && !startsWith(lines[firstClaim], "tff(inv")) {
    EXPECT_NE(lines[firstClaim].find(",type, "), std::string::npos) << lines[firstClaim];
    firstClaim++;
  }
  EXPECT_GT(firstClaim, 1u);
  std::vector<std::string> claims = out.claims();
  ASSERT_EQ(claims.size(), 6u) << out.text.str();
  std::vector<std::string> names = {"inv0", "inv1", "inv2"};
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(claims[2 * i], "%Left symbol elimination");
    EXPECT_TRUE(startsWith(claims[2 * i + 1], "tff(" + names[i] + ", claim, ")) << claims[2 * i + 1];
    EXPECT_TRUE(endsWith(claims[2 * i + 1], ").")) << claims[2 * i + 1];
  }
  EXPECT_NE(claims[1].find("se_p"), std::string::npos);
  EXPECT_NE(claims[3].find("se_q"), std::string::npos);
  EXPECT_NE(claims[5].find("se_p"), std::string::npos);
}

TEST_F(SymElTest, InputClauseFromARightColouredFormulaIsPrintedWhenKept)
{
  TermList b = t("se_b");
  Kernel::FormulaUnit* right = unitOf(atom(lit("se_right", true, {b})));
  Clause* input = clause({lit("se_r", true, {b})}, new Kernel::Inference1(Inference::CNF_TRANSFORMATION, right));
  Clause* plainInput = clause({lit("se_r2", true, {b})});

  Output out;
  SymElOutput symEl;
  symEl.onInputClause(input);
  symEl.onInputClause(plainInput);
  symEl.init(nullptr);
  symEl.onNonRedundantClause(plainInput);
  symEl.onNonRedundantClause(input);
  std::vector<std::string> claims = out.claims();
  ASSERT_EQ(claims.size(), 2u) << out.text.str();
  EXPECT_EQ(claims[0], "%Right symbol elimination");
  EXPECT_TRUE(startsWith(claims[1], "tff(inv0, claim, ")) << claims[1];
  EXPECT_NE(claims[1].find("se_r("), std::string::npos) << claims[1];
}

TEST_F(SymElTest, NothingWithoutColoursOrForClausesUnderSplitAssumptions)
{
  TermList c = t("se_c");
  Clause* left = clause({lit("se_left", true, {c})});
  Lib::Stack<unsigned> levels;
  levels.push(1);
  Clause* split = derived({lit("se_s", true, {c})}, left);
  split->setSplits(Clause::SplitSet::create(levels));

  Output out;
  SymElOutput symEl;
  symEl.onParenthood(split, left);
  symEl.onNonRedundantClause(split);

  env.colorsInUse = false;
  Clause* uncolouredLeft = clause({lit("se_left", true, {c})});
  Clause* child = derived({lit("se_u", true, {c})}, uncolouredLeft);
  symEl.onParenthood(child, uncolouredLeft);
  symEl.onNonRedundantClause(child);
  Kernel::FormulaUnit* right = unitOf(atom(lit("se_right", true, {c})));
  Clause* input = clause({lit("se_u2", true, {c})}, new Kernel::Inference1(Inference::CNF_TRANSFORMATION, right));
  symEl.onInputClause(input);
  symEl.onNonRedundantClause(input);
  EXPECT_EQ(out.text.str(), "");
}

// Runs last: the predicate inv0 it adds stays in the signature.
// Its predicates inv0 and inv2 take names that the other tests expect their
// claims to get: it runs in a process of its own.
TEST_F(SymElTest, NamesSkipInputNullaryPredicates)
{
  RUN_IN_A_FRESH_PROCESS();
  pred("inv0", 0);
  pred("inv2", 0);
  TermList d = t("se_d");
  Clause* left = clause({lit("se_left", true, {d})});
  Clause* first = derived({lit("se_v", true, {d})}, left);
  Clause* second = derived({lit("se_w", true, {d})}, left);

  Output out;
  SymElOutput symEl;
  symEl.onParenthood(first, left);
  symEl.onParenthood(second, left);
  symEl.onNonRedundantClause(first);
  symEl.onNonRedundantClause(second);
  std::vector<std::string> claims = out.claims();
  ASSERT_EQ(claims.size(), 4u) << out.text.str();
  EXPECT_TRUE(startsWith(claims[1], "tff(inv1, claim, ")) << claims[1];
  EXPECT_TRUE(startsWith(claims[3], "tff(inv3, claim, ")) << claims[3];
}
