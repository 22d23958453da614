// Interpreted evaluation: true literals delete the clause, false ones are
// dropped, simplified ones replaced; literals without interpreted constants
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
using Kernel::Theory;
using Lib::env;

namespace {

TermList num(int n)
{
  return TermList(Theory::representConstant(IntegerConstantType(n)));
}

Literal* lesseq(bool positive, TermList a, TermList b)
{
  return Theory::pred2(Theory::INT_LESSEQ, positive, a, b);
}

} // namespace

TEST(InterpretedEvaluation, TrueLiteralDeletesTheClause)
{
  InterpretedEvaluation ise;
  unsigned before = env.statistics->evaluations;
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
    cl->setAge(4);
    unsigned before = env.statistics->evaluations;
    Clause* res = ise.simplify(cl);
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
  TermList sum(Theory::fun2(Theory::INT_SUM, num(1), num(2)));
  Clause* cl = clause({q, lit("ep", true, {sum}), lit("er", true)});
  Clause* res = ise.simplify(cl);
  ASSERT_NE(res, nullptr);
  ASSERT_NE(res, cl);
  EXPECT_EQ(literalsOf(res), (std::vector<Literal*>{q, lit("ep", true, {num(3)}), lit("er", true)}));
}

TEST(InterpretedEvaluation, LiteralsWithoutInterpretedConstantsAreUntouched)
{
  InterpretedEvaluation ise;
  unsigned before = env.statistics->evaluations;
  for (Clause* cl : {clause({}), clause({lit("ep", true, {t("a")}), lit("er", false)}),
                     clause({lesseq(true, X(0), X(1))})}) {
    EXPECT_EQ(ise.simplify(cl), cl);
  }
  EXPECT_EQ(env.statistics->evaluations, before);
}

