// Interpreted evaluation: true literals delete the clause, false ones are
// dropped, simplified ones replaced, and the side conditions of balancing
// (the case of a zero divisor) added; literals without interpreted constants
// are never looked at.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Environment.hpp"

#include "Kernel/NumericConstants.hpp"
#include "Kernel/Theory.hpp"

#include "Inferences/InterpretedEvaluation.hpp"

#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Inferences::InterpretedEvaluation;
using Kernel::IntegerConstantType;
using Kernel::RealConstantType;
using Kernel::Theory;
using Lib::env;

namespace {

TermList num(int n)
{
  return TermList(Theory::representConstant(IntegerConstantType(n)));
}

TermList real(int n, int d)
{
  return TermList(Theory::representConstant(RealConstantType(n, d)));
}

// With positive false this is the negated literal, so lesseq(false, 1, 2) says that 1 <= 2 does
// not hold, and evaluates to false.
Literal* lesseq(bool positive, TermList a, TermList b)
{
  return Theory::pred2(Theory::INT_LESSEQ, positive, a, b);
}

} // namespace

TEST(InterpretedEvaluation, TrueLiteralDeletesTheClause)
{
  InterpretedEvaluation ise;
  // The statistics object is shared by all tests in the process, so only the difference from this
  // value means anything.
  unsigned before = env.statistics->evaluations;
  // The true literal 1 <= 2 stands between an uninterpreted one and a false one: a single true
  // literal is enough to delete the clause, wherever it is and whatever surrounds it.
  Clause* cl = clause({lit("ep", true), lesseq(true, num(1), num(2)), lesseq(false, num(1), num(2))});
  EXPECT_EQ(ise.simplify(cl), nullptr);
  EXPECT_EQ(env.statistics->evaluations, before + 1);
}

TEST(InterpretedEvaluation, FalseLiteralsAreDroppedAndCountedOncePerClause)
{
  InterpretedEvaluation ise;
  Literal* p = lit("ep", true, {X(0)});
  struct Case {
    std::vector<Literal*> in;
    std::vector<Literal*> out;
  };
  // 3 <= 2 and the negation of 2 <= 3 are both false, and dropping both in one clause still counts
  // as one evaluation. In the last case nothing remains, which must give the empty clause and not
  // a null result.
  for (const Case& c : std::vector<Case>{
         {{lesseq(true, num(3), num(2)), p}, {p}},
         {{p, lesseq(true, num(3), num(2)), lesseq(false, num(2), num(3))}, {p}},
         {{lesseq(true, num(5), num(4))}, {}},
       }) {
    Lib::Stack<Literal*> st;
    for (Literal* l : c.in) {
      st.push(l);
    }
    Clause* cl = Clause::fromStack(st, Unit::NEGATED_CONJECTURE, new Inference(Inference::INPUT));
    // A simplification keeps the age of its premise, so the result is expected to have 4 as well,
    // not 5.
    cl->setAge(4);
    unsigned before = env.statistics->evaluations;
    Clause* res = ise.simplify(cl);
    // simplify has three outcomes: null for a deleted clause, the same pointer for an unchanged
    // one, and a new clause otherwise. The first two are excluded before the result is examined.
    ASSERT_NE(res, nullptr);
    ASSERT_NE(res, cl);
    EXPECT_EQ(literalsOf(res), c.out);
    EXPECT_EQ(res->age(), 4u);
    EXPECT_EQ(res->inputType(), Unit::NEGATED_CONJECTURE);
    EXPECT_EQ(res->inference()->rule(), Inference::EVALUATION);
    EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{cl}));
    EXPECT_EQ(env.statistics->evaluations, before + 1);
  }
}

TEST(InterpretedEvaluation, EvaluatedSubtermsReplaceTheLiteralInPlace)
{
  InterpretedEvaluation ise;
  Literal* q = lit("eq", false);
  // The sum sits below the uninterpreted predicate ep, so the evaluator must descend into
  // arguments: 1 + 2 becomes 3, while the literals on either side keep their positions.
  TermList sum(Theory::fun2(Theory::INT_SUM, num(1), num(2)));
  Clause* cl = clause({q, lit("ep", true, {sum}), lit("er", true)});
  Clause* res = ise.simplify(cl);
  ASSERT_NE(res, nullptr);
  ASSERT_NE(res, cl);
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{q, lit("ep", true, {num(3)}), lit("er", true)}));
}

TEST(InterpretedEvaluation, SolvingForADivisorAddsTheCaseOfAZeroDivisor)
{
  InterpretedEvaluation ise;
  // Declares the constant as real before it is used in a term, so that it can stand as a divisor
  // and as a side of a real equality.
  typeFunction("ediv", {}, Kernel::Sorts::SORT_REAL);
  TermList c = t("ediv");
  auto realEq = [](bool positive, TermList a, TermList b) {
    return Literal::createEquality(positive, a, b, Kernel::Sorts::SORT_REAL);
  };
  Literal* p = lit("ep", true);
  struct Case {
    std::vector<Literal*> in;
    std::vector<Literal*> out;
  };
  for (const Case& k : std::vector<Case>{
         // 1 / c = 2 is c = 1/2, or c = 0 with 1 / 0 = 2.
         {{realEq(true, TermList(Theory::fun2(Theory::REAL_DIVIDE, real(1, 1), c)), real(2, 1))},
          {realEq(true, real(1, 2), c), realEq(true, real(0, 1), c)}},
         // 0 / c != 1 is c != 0, or c = 0 with 0 / 0 != 1: no longer a contradiction of c = 0.
         {{p, realEq(false, TermList(Theory::fun2(Theory::REAL_DIVIDE, real(0, 1), c)), real(1, 1))},
          {p, realEq(false, real(0, 1), c), realEq(true, real(0, 1), c)}},
       }) {
    Lib::Stack<Literal*> st;
    for (Literal* l : k.in) {
      st.push(l);
    }
    Clause* cl = Clause::fromStack(st, Unit::AXIOM, new Inference(Inference::INPUT));
    Clause* res = ise.simplify(cl);
    ASSERT_NE(res, nullptr);
    ASSERT_NE(res, cl);
    // The order counts: the solved literal takes the place of the original and the zero-divisor
    // case comes after it, so p stays first in the second example.
    EXPECT_EQ(literalsOf(res), k.out) << res->toString();
  }
}

TEST(InterpretedEvaluation, LiteralsWithoutInterpretedConstantsAreUntouched)
{
  InterpretedEvaluation ise;
  unsigned before = env.statistics->evaluations;
  // The last clause uses an interpreted predicate but only on variables. It is left alone like the
  // empty clause and the uninterpreted one, because there is no constant to compute with.
  for (Clause* cl : {clause({}), clause({lit("ep", true, {t("a")}), lit("er", false)}),
                     clause({lesseq(true, X(0), X(1))})}) {
    // Pointer equality is intended: an equal copy would mean that the clause had been rebuilt for
    // nothing.
    EXPECT_EQ(ise.simplify(cl), cl);
  }
  EXPECT_EQ(env.statistics->evaluations, before);
}

