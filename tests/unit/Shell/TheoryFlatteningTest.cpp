// Theory flattening: abstraction of interpreted terms under uninterpreted
// symbols and the reverse, the order of the new literals, the numbering of the
// fresh variables, and the order of the clause list afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Theory.hpp"

#include "Shell/TheoryFlattening.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Kernel::Clause;
using Kernel::Inference;
using Kernel::Sorts;
using Kernel::Theory;
using Kernel::Unit;
using Lib::env;
using Shell::TheoryFlattening;

namespace {

/** The input clause of @b lits with role hypothesis. */
Clause* hypothesis(std::initializer_list<Literal*> lits) { return clause(lits, Unit::HYPOTHESIS); }

typedef Lib::List<Unit*> UnitList;

// Builds the integer numeral n as an interpreted constant, not as an ordinary symbol spelled with
// digits.
TermList num(int n) { return TermList(Theory::representConstant(Kernel::IntegerConstantType(n))); }

// Expected literals are compared as pointers inside vectors, which works because equal literals
// are shared; the sort has to be the integer sort for the same literal to come back.
Literal* neq(TermList a, TermList b) { return Literal::createEquality(false, a, b, Sorts::SORT_INTEGER); }

/** An integer predicate of one argument. */
Literal* ip(const char* name, TermList arg)
{
  // The predicate must be typed as taking an integer before the literal is built, so that the
  // numerals and sums placed under it fit its argument sort.
  unsigned p = pred(name, 1);
  unsigned sorts[1] = {Sorts::SORT_INTEGER};
  env.signature->predicateSymbol(p)->setType(Kernel::BaseType::makeType(1, sorts, Sorts::SORT_FORMULA));
  return Literal::create(p, 1, true, false, &arg);
}

TermList intConstant(const char* name)
{
  typeFunction(name, {}, Sorts::SORT_INTEGER);
  return t(name);
}

} // namespace

TEST(TheoryFlattening, InterpretedTermUnderUninterpretedPredicate)
{
  TermList a = intConstant("tfl_a");
  // The clause is p(a+1). First a+1 is replaced under p by X1, giving a+1 != X1; then a is
  // replaced under the sum by X2, giving a != X2. The later abstraction comes first in the result,
  // and with no variables in the clause numbering starts at 1.
  Clause* c = hypothesis({ip("tfl_p", TermList(Theory::fun2(Theory::INT_SUM, a, num(1))))});
  TheoryFlattening tf;
  Clause* res = tf.apply(c);
  ASSERT_NE(res, c);
  TermList x1 = X(1), x2 = X(2);
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{neq(a, x2), neq(TermList(Theory::fun2(Theory::INT_SUM, x2, num(1))), x1),
                                                   ip("tfl_p", x1)}));
  EXPECT_EQ(res->inference()->rule(), Inference::THEORY_FLATTENING);
  EXPECT_EQ(res->inputType(), Unit::HYPOTHESIS);
}

TEST(TheoryFlattening, NumeralsUnderUninterpretedSymbols)
{
  TheoryFlattening tf;
  Clause* c = hypothesis({ip("tfl_q", num(2))});
  EXPECT_EQ(literalsOf(tf.apply(c)), (std::vector<Literal*>{neq(num(2), X(1)), ip("tfl_q", X(1))}));

  Literal* prop = lit("tfl_r", true);
  // A literal that needs no change keeps its place, and the new disequality goes directly before
  // the literal it was taken from.
  Clause* withProp = hypothesis({prop, ip("tfl_q", num(2))});
  EXPECT_EQ(literalsOf(tf.apply(withProp)), (std::vector<Literal*>{prop, neq(num(2), X(1)), ip("tfl_q", X(1))}));

  // Fresh variables continue after the largest variable of the clause.
  Clause* withVars = hypothesis({ip("tfl_q", X(3)), ip("tfl_q", num(2))});
  EXPECT_EQ(literalsOf(tf.apply(withVars)), (std::vector<Literal*>{ip("tfl_q", X(3)), neq(num(2), X(4)), ip("tfl_q", X(4))}));
}

TEST(TheoryFlattening, PureLiteralsAreLeftAlone)
{
  TermList a = intConstant("tfl_a");
  TermList b = intConstant("tfl_b");
  TheoryFlattening tf;
  // In none of these clauses do interpreted and uninterpreted symbols nest, so the very same
  // clause pointer must come back and not an equal copy.
  for (Clause* c : {hypothesis({neq(a, b)}), hypothesis({neq(TermList(Theory::fun2(Theory::INT_SUM, X(0), num(1))), X(1))}),
                    hypothesis({ip("tfl_q", a), lit("tfl_s", true)})}) {
    EXPECT_EQ(tf.apply(c), c) << c->toString();
  }
}

TEST(TheoryFlattening, ChangedClausesComeFirst)
{
  TermList a = intConstant("tfl_a");
  Clause* same1 = hypothesis({ip("tfl_q", a)});
  Clause* changed1 = hypothesis({ip("tfl_q", num(3))});
  Clause* same2 = hypothesis({ip("tfl_q", X(0))});
  Clause* changed2 = hypothesis({ip("tfl_q", num(4))});
  // The input order is same1, changed1, same2, changed2, and the expected order is changed2,
  // changed1, same1, same2: the changed clauses come out reversed, the others as they were.
  Kernel::Problem prb(new UnitList(same1, new UnitList(changed1, new UnitList(same2, new UnitList(changed2, nullptr)))));
  TheoryFlattening tf;
  tf.apply(prb);
  std::vector<Unit*> res;
  for (UnitList* l = prb.units(); l; l = l->tail()) {
    res.push_back(l->head());
  }
  ASSERT_EQ(res.size(), 4u);
  EXPECT_EQ(res[2], same1);
  EXPECT_EQ(res[3], same2);
  // Both flattened clauses use X1, so the numbering of fresh variables starts anew for each
  // clause.
  EXPECT_EQ(literalsOf(static_cast<Clause*>(res[0])), (std::vector<Literal*>{neq(num(4), X(1)), ip("tfl_q", X(1))}));
  EXPECT_EQ(literalsOf(static_cast<Clause*>(res[1])), (std::vector<Literal*>{neq(num(3), X(1)), ip("tfl_q", X(1))}));

  UnitList* unchanged = new UnitList(same1, nullptr);
  // The result false tells the caller that no clause was changed, and the list must then still
  // hold its original clause.
  EXPECT_FALSE(tf.apply(unchanged));
  EXPECT_EQ(unchanged->head(), same1);
}
