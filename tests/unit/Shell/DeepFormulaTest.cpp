// Formulas nested a hundred thousand levels deep (negations, conjunctions,
// disjunctions, alternating negated junctions) go through every formula step
// (rectification, true/false folding, flattening, ENNF, naming, NNF,
// Skolemisation, clausification) without exhausting the call stack, and come
// out as the clauses they stand for. Their shared terms take tens of megabytes
// until the process ends, so each test runs in a process of its own.
#include <gtest/gtest.h>

#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"

#include "Shell/CNF.hpp"
#include "Shell/Flattening.hpp"
#include "Shell/NNF.hpp"
#include "Shell/Naming.hpp"
#include "Shell/Rectify.hpp"
#include "Shell/SimplifyFalseTrue.hpp"
#include "Shell/Skolem.hpp"

#include "FormulaBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace FormulaBuilders;
using Lib::Stack;

namespace {

const int DEPTH = 100000;

/** The steps after naming, for the unit and for each definition naming made. */
void finish(FormulaUnit* u, Stack<Clause*>& clauses)
{
  u = Shell::NNF::nnf(u);
  u = Shell::Flattening::flatten(u);
  u = Shell::Skolem::skolemise(u);
  Shell::CNF cnf;
  cnf.clausify(u, clauses);
}

/** Every step in pipeline order; the clauses of the unit and of its definitions. */
Stack<Clause*> clausifyAll(Formula* f, size_t* definitions = nullptr)
{
  FormulaUnit* u = Shell::Rectify::rectify(unitOf(f), true);
  u = Shell::SimplifyFalseTrue::simplify(u);
  u = Shell::Flattening::flatten(u);
  u = Shell::NNF::ennf(u);
  u = Shell::Flattening::flatten(u);
  Shell::Naming naming(8, false);
  Lib::List<Unit*>* defs = nullptr;
  u = naming.apply(u, defs);
  Stack<Clause*> clauses;
  if (definitions) {
    *definitions = Lib::List<Unit*>::length(defs);
  }
  for (Lib::List<Unit*>* d = defs; d; d = d->tail()) {
    finish(Shell::Rectify::rectify(static_cast<FormulaUnit*>(d->head()), true), clauses);
  }
  finish(u, clauses);
  return clauses;
}

TEST(DeepFormula, NestedNegations)
{
  RUN_IN_A_FRESH_PROCESS();
  Formula* f = pa("deep_p", {X(0)});
  for (int i = 0; i < DEPTH + 1; i++) {
    f = Not(f);
  }
  Stack<Clause*> clauses = clausifyAll(Exists({0}, f));
  ASSERT_EQ(clauses.size(), 1u);
  ASSERT_EQ(clauses[0]->length(), 1u);
  EXPECT_TRUE((*clauses[0])[0]->isNegative());
  EXPECT_TRUE((*clauses[0])[0]->ground());
}

TEST(DeepFormula, NestedConjunctions)
{
  RUN_IN_A_FRESH_PROCESS();
  Formula* f = pa("deep_q", {X(DEPTH)});
  for (int i = DEPTH - 1; i >= 0; i--) {
    f = And({pa("deep_q", {X(i)}), f});
  }
  Stack<Clause*> clauses = clausifyAll(f);
  ASSERT_EQ(clauses.size(), static_cast<size_t>(DEPTH + 1));
  for (size_t i = 0; i < clauses.size(); i++) {
    ASSERT_EQ(clauses[i]->length(), 1u);
  }
}

TEST(DeepFormula, NestedDisjunctionsGiveOneWideClause)
{
  RUN_IN_A_FRESH_PROCESS();
  Formula* f = pa("deep_r", {X(0)});
  for (int i = 0; i < DEPTH; i++) {
    f = Or({prop(i % 2 ? "deep_s" : "deep_t"), f});
  }
  Stack<Clause*> clauses = clausifyAll(Forall({0}, f));
  ASSERT_EQ(clauses.size(), 1u);
  EXPECT_EQ(clauses[0]->length(), static_cast<unsigned>(DEPTH + 1));
  // Unflattened, the distribution itself walks the nesting.
  Stack<Clause*> direct;
  Shell::CNF cnf;
  cnf.clausify(unitOf(f), direct);
  ASSERT_EQ(direct.size(), 1u);
  EXPECT_EQ(direct[0]->length(), static_cast<unsigned>(DEPTH + 1));
}

TEST(DeepFormula, NegatedAlternatingJunctions)
{
  RUN_IN_A_FRESH_PROCESS();
  // ~(a & (b | (a & ...))): ENNF swaps every junction; naming then cuts the
  // alternation into pieces.
  Formula* f = pa("deep_u", {X(0)});
  for (int i = 0; i < DEPTH; i++) {
    Formula* a = prop(i % 2 ? "deep_v" : "deep_w");
    f = i % 2 ? And({a, f}) : Or({a, f});
  }
  f = Not(f);
  size_t definitions = 0;
  Stack<Clause*> clauses = clausifyAll(Forall({0}, f), &definitions);
  // Naming keeps the clause count linear in the size of the formula.
  EXPECT_GT(definitions, 0u);
  EXPECT_LT(clauses.size(), static_cast<size_t>(10 * DEPTH));
}

TEST(DeepFormula, NestedQuantifiersAndImplications)
{
  RUN_IN_A_FRESH_PROCESS();
  Formula* f = pa("deep_x", {X(0)});
  for (int i = 0; i < DEPTH; i++) {
    f = Forall({i % 7}, Imp(prop("deep_y"), f));
  }
  Stack<Clause*> clauses = clausifyAll(f);
  ASSERT_EQ(clauses.size(), 1u);
  EXPECT_EQ(clauses[0]->length(), static_cast<unsigned>(DEPTH + 1));
}

} // namespace
