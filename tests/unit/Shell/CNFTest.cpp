// Clausification: the order of the clauses of a distribution and of the
// literals within each, constants, duplicate literals, and the inference and
// input type of every clause.
#include <gtest/gtest.h>

#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"

#include "Shell/CNF.hpp"

#include "FormulaBuilders.hpp"

using namespace FormulaBuilders;
using Lib::Stack;
using Shell::CNF;

namespace {

/** The clauses as lists of literal texts, in production order. */
std::vector<std::vector<std::string>> clausesOf(Formula* f, Unit::InputType type = Unit::AXIOM,
                                                Stack<Clause*>* keep = nullptr)
{
  // Each call starts with an empty stack and its own CNF object, so result holds just the clauses
  // of f, in the order clausify pushed them.
  Stack<Clause*> result;
  CNF cnf;
  cnf.clausify(unitOf(f, type), result);
  std::vector<std::vector<std::string>> res;
  for (size_t i = 0; i < result.size(); i++) {
    std::vector<std::string> lits;
    for (unsigned j = 0; j < result[i]->length(); j++) {
      lits.push_back((*result[i])[j]->toString().c_str());
    }
    res.push_back(lits);
    if (keep) {
      keep->push(result[i]);
    }
  }
  return res;
}

// The outer vector lists clauses, the inner one literals; vector equality compares position by
// position, so a changed order fails as much as a changed literal.
typedef std::vector<std::vector<std::string>> Clauses;

TEST(CNF, DistributionOrder)
{
  // The later disjunct varies slowest and its literal stands first: cn_c is paired with cn_a, then
  // cn_b, before cn_d gets its turn.
  EXPECT_EQ(clausesOf(Or({And({prop("cn_a"), prop("cn_b")}), And({prop("cn_c"), prop("cn_d")})})),
            (Clauses{{"cn_c", "cn_a"}, {"cn_c", "cn_b"}, {"cn_d", "cn_a"}, {"cn_d", "cn_b"}}));
  EXPECT_EQ(clausesOf(Forall({0}, Or({pa("p", {X(0)}), pa("q", {X(0)}), pa("r", {X(0)})}))),
            (Clauses{{"r(X0)", "q(X0)", "p(X0)"}}));
  EXPECT_EQ(clausesOf(And({prop("cn_a"), Or({prop("cn_b"), prop("cn_c")})})), (Clauses{{"cn_a"}, {"cn_c", "cn_b"}}));
  // Only the inner conjunction splits, giving two clauses; cn_a is copied into both and comes
  // last.
  EXPECT_EQ(clausesOf(Or({prop("cn_a"), And({prop("cn_b"), Or({prop("cn_c"), prop("cn_d")})})})),
            (Clauses{{"cn_b", "cn_a"}, {"cn_d", "cn_c", "cn_a"}}));
  EXPECT_EQ(clausesOf(prop("cn_a")), (Clauses{{"cn_a"}}));
  // Clausification keeps repeated literals, so p | p has length 2.
  EXPECT_EQ(clausesOf(Or({prop("p"), prop("p")})), (Clauses{{"p", "p"}}));
}

TEST(CNF, Constants)
{
  // False gives one clause with no literals, whereas True gives no clause at all.
  EXPECT_EQ(clausesOf(False()), (Clauses{{}}));
  EXPECT_EQ(clausesOf(True()), Clauses{});
}

TEST(CNF, EveryClauseComesFromTheUnitWithItsInputType)
{
  Stack<Clause*> clauses;
  FormulaUnit* u = unitOf(And({prop("cn_a"), prop("cn_b")}), Unit::NEGATED_CONJECTURE);
  CNF cnf;
  cnf.clausify(u, clauses);
  ASSERT_EQ(clauses.size(), 2u);
  for (size_t i = 0; i < clauses.size(); i++) {
    EXPECT_EQ(clauses[i]->inputType(), Unit::NEGATED_CONJECTURE);
    EXPECT_EQ(clauses[i]->inference()->rule(), Inference::CNF_TRANSFORMATION);
    // The premise is compared by pointer: it must be the very unit passed in.
    EXPECT_EQ(onlyPremise(clauses[i]), u);
  }
  // The same object serves the next unit.
  cnf.clausify(unitOf(Or({prop("cn_c"), prop("cn_d")})), clauses);
  // clausify appends without clearing the stack: 2 earlier clauses plus 1 new one, found at index
  // 2.
  EXPECT_EQ(clauses.size(), 3u);
  EXPECT_EQ(clauses[2]->length(), 2u);
}

} // namespace
