// Sort inference over flat clauses: which positions share a sort, which
// sorts are bounded by their constants, the fresh constant of a sort that
// has functions only, and the sort of every position of a function.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "Lib/DArray.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Signature.hpp"

#include "FMB/SortInference.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using FMB::InferredSorts;
using FMB::SortInference;

namespace {

// The bound reported for a sort whose size has no upper limit.
const unsigned UNB = InferredSorts::UNBOUNDED;

/** Sort inference of @b clauses, with @b deletedFunction (if not UINT_MAX) left out. */
InferredSorts* infer(std::initializer_list<Clause*> clauses, unsigned deletedFunction = UINT_MAX)
{
  // The caller owns the result and deletes it. The clauses are arguments, so they are built before
  // this body runs, and the symbols they introduce are already in the counts that size delF and
  // delP.
  Lib::Stack<Clause*> cs;
  for (Clause* c : clauses) {
    cs.push(c);
  }
  Kernel::Signature* sig = Lib::env.signature;
  Lib::DArray<unsigned> delF(sig->functionCount());
  Lib::DArray<unsigned> delP(sig->predicateCount());
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    // A 1 marks the function as left out. With the default UINT_MAX no index is equal, so nothing
    // is marked.
    delF[f] = f == deletedFunction ? 1 : 0;
  }
  for (unsigned p = 0; p < sig->predicateCount(); p++) {
    delP[p] = 0;
  }
  return SortInference::apply(cs, delF, delP);
}

/** The sort of the value of constant @b c. */
unsigned sortOfConstant(InferredSorts* s, unsigned c)
{
  // A constant listed under no sort gives UINT_MAX. Two such constants would compare equal, so a
  // caller has to rule that value out before comparing sorts.
  for (unsigned i = 0; i < s->sortCount; i++) {
    for (size_t j = 0; j < s->constantsOfSort[i].size(); j++) {
      if (s->constantsOfSort[i][j] == c) {
        return i;
      }
    }
  }
  return UINT_MAX;
}

} // namespace

TEST(SortInference, UnrelatedPositionsStayApartBoundedByOne)
{
  // The signature is shared by the tests of a process, so each test puts its own prefix on its
  // symbols.
  unsigned p = pred("si1_p", 1);
  unsigned q = pred("si1_q", 2);
  InferredSorts* s = infer({clause({lit("si1_p", true, {X(0)})}), clause({lit("si1_p", false, {X(0)})}),
      clause({lit("si1_q", true, {X(0), X(1)})})});
  // X0 of one clause is unrelated to X0 of another, and q's two arguments hold different
  // variables, so nothing joins the three positions. No constant or function reaches them, and one
  // element is enough for each.
  EXPECT_EQ(s->predicateBounds[p][0], 1u);
  EXPECT_EQ(s->predicateBounds[q][0], 1u);
  EXPECT_EQ(s->predicateBounds[q][1], 1u);
  delete s;
}

TEST(SortInference, ConstantsJoinThroughVariables)
{
  // p(a), ~p(b) flattened: p(X0), a != X0 and p(X0), b != X0.
  unsigned p = pred("si2_p", 1);
  unsigned a = fn("si2_a", 0);
  unsigned b = fn("si2_b", 0);
  InferredSorts* s = infer({clause({lit("si2_p", true, {X(0)}), eq(false, t("si2_a"), X(0))}),
      clause({lit("si2_p", false, {X(0)}), eq(false, t("si2_b"), X(0))})});
  unsigned sa = sortOfConstant(s, a);
  // Without this check the next line would also pass if neither constant had a sort.
  ASSERT_NE(sa, UINT_MAX);
  EXPECT_EQ(sortOfConstant(s, b), sa);
  EXPECT_EQ(s->constantsOfSort[sa].size(), 2u);
  EXPECT_EQ(s->functionsOfSort[sa].size(), 0u);
  // p's argument takes the bound of the sort it shares with a and b: two constants and no
  // functions give 2.
  EXPECT_EQ(s->predicateBounds[p][0], 2u);
  EXPECT_EQ(s->functionBounds[a][0], 2u);
  delete s;
}

TEST(SortInference, WhatMakesASortUnbounded)
{
  struct Case {
    const char* name;
    // A function rather than a finished result, so that each row builds its clauses and runs its
    // inference when its turn comes.
    std::function<InferredSorts*()> run;
    const char* predicate;
    unsigned bound;
  } cases[] = {
      {"positive equality with a constant", [] { return infer({clause({eq(true, t("si3_a"), X(0)), lit("si3_p", true, {X(0)})})}); },
       "si3_p", UNB},
      {"two positions joined by a positive variable equality",
       [] { return infer({clause({eq(true, X(0), X(1)), lit("si4_p", true, {X(0)}), lit("si4_p", true, {X(1)})})}); },
       "si4_p", UNB},
      {"a single position in a variable equality",
       [] { return infer({clause({eq(true, X(0), X(1)), lit("si5_p", true, {X(0)})})}); }, "si5_p", 1},
      {"a function into the sort",
       [] { return infer({clause({eq(false, t("si6_f", {X(1)}), X(0)), lit("si6_p", true, {X(0)}), lit("si6_p", true, {X(1)})})}); },
       "si6_p", UNB},
  };
  for (const Case& c : cases) {
    InferredSorts* s = c.run();
    // The name was registered while the row ran, so this gives the number of the same predicate.
    unsigned p = pred(c.predicate, 1);
    EXPECT_EQ(s->predicateBounds[p][0], c.bound) << c.name;
    delete s;
  }
}

TEST(SortInference, FunctionsOnlySortGetsAFreshConstant)
{
  unsigned f = fn("si7_f", 1);
  InferredSorts* s = infer({clause({eq(true, t("si7_f", {X(0)}), X(0))})});
  // f(X0) = X0 puts f's argument and value into one sort. It is found by looking for the sort that
  // has f as its sole function.
  unsigned sort = UINT_MAX;
  for (unsigned i = 0; i < s->sortCount; i++) {
    if (s->functionsOfSort[i].size() == 1 && s->functionsOfSort[i][0] == f) {
      sort = i;
    }
  }
  ASSERT_NE(sort, UINT_MAX);
  ASSERT_EQ(s->constantsOfSort[sort].size(), 1u);
  unsigned fresh = s->constantsOfSort[sort][0];
  // A position of 0 means that the name starts with this text; whatever follows it is left open.
  EXPECT_EQ(Lib::env.signature->functionName(fresh).find("fmbFreshConstant"), 0u);
  EXPECT_TRUE(Lib::env.signature->functionSymbol(fresh)->introduced());
  // The constant was added during inference, so its number lies beyond the count that sized delF.
  // The result's arrays have to cover it all the same.
  EXPECT_EQ(s->functionBounds[fresh][0], UNB);
  EXPECT_EQ(s->functionBounds[f][0], UNB);
  EXPECT_EQ(s->functionSorts[fresh].size(), 1u);
  EXPECT_EQ(s->functionSorts[fresh][0], sort);
  delete s;
}

TEST(SortInference, FunctionPositionsRecordTheirSorts)
{
  // g maps the elements of q's argument to those of p's: two sorts.
  unsigned g = fn("si9_g", 1);
  unsigned p = pred("si9_p", 1);
  unsigned q = pred("si9_q", 1);
  InferredSorts* s = infer({clause({lit("si9_p", true, {X(0)}), eq(false, t("si9_g", {X(1)}), X(0)),
      lit("si9_q", true, {X(1)})})});
  // Index 0 is the sort of the value and the arguments follow, so a function of arity n has n + 1
  // entries.
  ASSERT_EQ(s->functionSorts[g].size(), 2u);
  unsigned value = s->functionSorts[g][0];
  unsigned argument = s->functionSorts[g][1];
  EXPECT_NE(value, argument);
  // A function is listed under the sort of its value alone. That is why p's sort is unbounded
  // here, while q's, which g only reads from, stays at 1.
  EXPECT_EQ(s->functionsOfSort[value].size(), 1u);
  EXPECT_EQ(s->functionsOfSort[argument].size(), 0u);
  EXPECT_EQ(s->predicateBounds[p][0], UNB);
  EXPECT_EQ(s->predicateBounds[q][0], 1u);
  delete s;
}

TEST(SortInference, DeletedFunctionOwnsNoPosition)
{
  unsigned d = fn("si8_d", 1);
  InferredSorts* s = infer({clause({lit("si8_p", true, {X(0)})})}, d);
  // d is in the signature but marked as deleted, so its row of bounds has no entries at all, not
  // even one for its value.
  EXPECT_EQ(s->functionBounds[d].size(), 0u);
  for (unsigned i = 0; i < s->sortCount; i++) {
    for (size_t j = 0; j < s->functionsOfSort[i].size(); j++) {
      EXPECT_NE(s->functionsOfSort[i][j], d);
    }
  }
  delete s;
}
