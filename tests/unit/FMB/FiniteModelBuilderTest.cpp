// The SAT encoding of one model size: variable blocks and atom numbers, the
// grounded terms of symmetry breaking per widget order, and the canonicity
// clauses. One problem over one inferred sort (constants a, b and unary
// functions f, g, all joined through p's argument) serves every check, so
// that no other symbol of the process takes part.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Lib/DArray.hpp"
#include "Lib/Environment.hpp"

#include "Kernel/Problem.hpp"

#include "SAT/SATClause.hpp"

#include "Shell/Options.hpp"

#include "FMB/FiniteModelBuilderNonIncremental.hpp"
#include "FMB/SortInference.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace TestBuilders;
using FMB::FiniteModelBuilderNonIncremental;
using FMB::GroundedTerm;
using Kernel::Problem;

namespace {

struct Builder : public FiniteModelBuilderNonIncremental {
  using FiniteModelBuilderNonIncremental::FiniteModelBuilderNonIncremental;
  using FiniteModelBuilderNonIncremental::init;
};

Lib::DArray<unsigned>& tuple(std::initializer_list<unsigned> g)
{
  static Lib::DArray<unsigned> res;
  res.ensure(g.size());
  unsigned i = 0;
  for (unsigned x : g) {
    res[i++] = x;
  }
  return res;
}

std::vector<std::pair<unsigned, unsigned>> pairs(const Lib::Stack<GroundedTerm>& ts)
{
  std::vector<std::pair<unsigned, unsigned>> res;
  for (size_t i = 0; i < ts.size(); i++) {
    res.emplace_back(ts[i].function, ts[i].element);
  }
  return res;
}

/** The literals of @b c, sorted (duplicate removal may reorder them). */
std::vector<unsigned> contents(SAT::SATClause* c)
{
  std::vector<unsigned> res;
  for (unsigned i = 0; i < c->length(); i++) {
    res.push_back((*c)[i].content());
  }
  std::sort(res.begin(), res.end());
  return res;
}

std::vector<unsigned> sorted(std::vector<unsigned> v)
{
  std::sort(v.begin(), v.end());
  return v;
}

} // namespace

TEST(FiniteModelBuilder, EncodingOfOneSize)
{
  RUN_IN_A_FRESH_PROCESS();
  // Created first in a fresh process, so that they are the only symbols besides
  // $$false/$$true.
  unsigned a = fn("a", 0);
  unsigned b = fn("b", 0);
  unsigned f = fn("f", 1);
  unsigned g = fn("g", 1);
  unsigned p = pred("p", 1);
  ASSERT_EQ(a, 2u);
  ASSERT_EQ(p, 1u);
  Problem* prb = new Problem(units({clause({lit("p", true, {X(0)}), eq(false, t("f", {X(0)}), X(0))}),
      clause({lit("p", true, {X(0)}), eq(false, t("g", {X(0)}), X(0))}),
      clause({lit("p", true, {X(0)}), eq(false, t("a"), X(0))}),
      clause({lit("p", true, {X(0)}), eq(false, t("b"), X(0))})}));
  Lib::env.options->set("fmb_symmetry_symbol_order", "occurence");
  Builder builder(*prb, *Lib::env.options);
  builder.init();
  EXPECT_EQ(builder.inferredSorts()->sortCount, 1u);

  // Blocks of size n^(arity+2) for functions and n^(arity+1) for predicates.
  ASSERT_TRUE(builder.reset(2));
  EXPECT_EQ(builder.functionOffset(a), 1u);
  EXPECT_EQ(builder.functionOffset(b), 5u);
  EXPECT_EQ(builder.functionOffset(f), 9u);
  EXPECT_EQ(builder.functionOffset(g), 17u);
  EXPECT_EQ(builder.predicateOffset(p), 25u);
  EXPECT_EQ(builder.getSATLiteral(f, tuple({2, 1}), true, true, 2), SAT::SATLiteral(10, 1));
  EXPECT_EQ(builder.getSATLiteral(f, tuple({1, 2}), false, true, 2), SAT::SATLiteral(11, 0));
  EXPECT_EQ(builder.getSATLiteral(p, tuple({2}), true, false, 2), SAT::SATLiteral(26, 1));
  ASSERT_TRUE(builder.reset(1));
  EXPECT_EQ(builder.functionOffset(f), 3u);
  EXPECT_EQ(builder.predicateOffset(p), 5u);

  // Grounded terms of size 3 by widget order.
  struct Case {
    const char* order;
    std::vector<std::pair<unsigned, unsigned>> terms;
  } cases[] = {
      // f(2) comes only after another function term of its sort: g(1) first.
      {"diagonal", {{a, 0}, {b, 0}, {g, 1}, {f, 2}, {g, 3}, {f, 3}, {f, 1}, {g, 2}}},
      {"argument_first", {{a, 0}, {b, 0}, {f, 1}, {g, 1}, {f, 2}, {g, 2}, {f, 3}, {g, 3}}},
      {"function_first", {{a, 0}, {b, 0}, {f, 1}, {f, 2}, {f, 3}, {g, 1}, {g, 2}, {g, 3}}},
  };
  for (const Case& c : cases) {
    Lib::env.options->set("fmb_symmetry_widget_order", c.order);
    ASSERT_TRUE(builder.reset(3));
    EXPECT_EQ(pairs(builder.groundedTerms(0)), c.terms) << c.order;
  }

  // Canonicity at size 3, ratio 1: three of the eight terms take part.
  const Lib::Stack<GroundedTerm>& ts = builder.groundedTerms(0);
  auto atom = [&](const GroundedTerm& t, unsigned v, bool pol) {
    if (Lib::env.signature->functionArity(t.function) == 0) {
      return builder.getSATLiteral(t.function, tuple({v}), pol, true, 3).content();
    }
    return builder.getSATLiteral(t.function, tuple({t.element, v}), pol, true, 3).content();
  };
  for (unsigned j = 2; j <= 3; j++) {
    size_t before = builder.clausesToBeAdded().size();
    builder.addNewSymmetryCanonicityAxioms(j, ts, 3);
    ASSERT_EQ(builder.clausesToBeAdded().size(), before + 2) << j;
    EXPECT_EQ(contents(builder.clausesToBeAdded()[before]),
        sorted({atom(ts[1], j, false), atom(ts[0], j - 1, true)}));
    EXPECT_EQ(contents(builder.clausesToBeAdded()[before + 1]),
        sorted({atom(ts[2], j, false), atom(ts[0], j - 1, true), atom(ts[1], j - 1, true)}));
  }
  // Ordering: the third term takes a value in 1..3.
  size_t before = builder.clausesToBeAdded().size();
  builder.addNewSymmetryOrderingAxioms(3, ts, 3);
  ASSERT_EQ(builder.clausesToBeAdded().size(), before + 1);
  EXPECT_EQ(contents(builder.clausesToBeAdded()[before]),
      sorted({atom(ts[2], 1, true), atom(ts[2], 2, true), atom(ts[2], 3, true)}));
  delete prb;
}
