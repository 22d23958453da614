// Evaluation of interpreted literals: ground arithmetic computed to numerals
// (with the rounding of each integer quotient), arithmetic failures left
// alone, division by one, conversions, decided ground predicates, and the
// balancing of equalities with one non-numeral argument, where solving for a
// divisor keeps the case of a zero divisor.
#include <gtest/gtest.h>

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/Stack.hpp"
#include "Kernel/InterpretedLiteralEvaluator.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"

#include "TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;
using Lib::env;

namespace {

// Written as a difference because 2147483648 does not fit an int: the minus sign would be applied
// to a constant that is already too large.
const int INT_MIN_VALUE = -2147483647 - 1;

TermList num(int n) { return TermList(Theory::representConstant(IntegerConstantType(n))); }
TermList rat(int n, int d) { return TermList(Theory::representConstant(RationalConstantType(n, d))); }
TermList real(int n, int d) { return TermList(Theory::representConstant(RealConstantType(n, d))); }
TermList fun1(Theory::Interpretation i, TermList a) { return TermList(Theory::fun1(i, a)); }
TermList fun(Theory::Interpretation i, TermList a, TermList b) { return TermList(Theory::fun2(i, a, b)); }
// The tests compare literals by pointer, which works because equal literals are shared: building
// the expected literal again yields the same object as the evaluator's result.
Literal* eq(bool positive, TermList a, TermList b, unsigned sort)
{
  return Literal::createEquality(positive, a, b, sort);
}

/** An uninterpreted predicate over one argument of @b sort. */
Literal* p(TermList arg, unsigned sort)
{
  bool added;
  // Each sort gets a predicate of its own, since a symbol has one type. Repeated calls with the
  // same sort reach the same symbol.
  vstring name = "p_" + Lib::Int::toString(sort);
  unsigned pr = env.signature->addPredicate(name, 1, added);
  // The type is set only when the symbol is new; later calls find it already typed.
  if (added) {
    env.signature->predicateSymbol(pr)->setType(BaseType::makeType1(sort, Sorts::SORT_FORMULA));
  }
  return Literal::create(pr, 1, true, false, &arg);
}

// What one evaluation reports. If constant is set, the literal was decided and truth holds its
// value; otherwise result holds the literal to go on with, which is the input itself if changed is
// false.
struct Outcome {
  bool changed;
  bool constant;
  bool truth;
  Literal* result;
  Lib::Stack<Literal*> sideConditions;
};

class InterpretedLiteralEvaluation : public ::testing::Test {
protected:
  Outcome run(Literal* lit)
  {
    Outcome o;
    // The output arguments get known values first, so a test that reads constant or truth for an
    // undecided literal does not depend on evaluate() writing them.
    o.constant = false;
    o.truth = false;
    o.result = nullptr;
    o.changed = ev.evaluate(lit, o.constant, o.result, o.truth, o.sideConditions);
    return o;
  }

  /** The value @b t computes to at the top: the term the function evaluator writes, or @b t. */
  TermList top(TermList t)
  {
    // Only the topmost function is evaluated, without descending into arguments, so these must
    // already be numerals. The term may not be a variable. A function without an evaluator gives
    // null, and then the term is returned as it is.
    InterpretedLiteralEvaluator::Evaluator* e = ev.getFuncEvaluator(t.term()->functor());
    TermList res;
    if (e && e->tryEvaluateFunc(t.term(), res)) {
      return res;
    }
    return t;
  }

  InterpretedLiteralEvaluator ev;
};

} // namespace

TEST_F(InterpretedLiteralEvaluation, GroundEqualitiesAreDecided)
{
  // The sum is computed and the equality decided in the same pass: 2 + 3 becomes 5, and 5 = 5 is
  // true.
  Outcome sum = run(eq(true, fun(Theory::INT_SUM, num(2), num(3)), num(5), Sorts::SORT_INTEGER));
  EXPECT_TRUE(sum.changed);
  EXPECT_TRUE(sum.constant);
  EXPECT_TRUE(sum.truth);

  Outcome negated = run(eq(false, fun(Theory::INT_SUM, num(2), num(3)), num(5), Sorts::SORT_INTEGER));
  // The literal is decided just as before, but truth takes the polarity into account: 5 != 5 is
  // false.
  EXPECT_TRUE(negated.changed && negated.constant);
  EXPECT_FALSE(negated.truth);

  Outcome different = run(eq(true, num(2), num(3), Sorts::SORT_INTEGER));
  EXPECT_TRUE(different.changed && different.constant);
  EXPECT_FALSE(different.truth);

  // 2/4 and 1/2 are the same number, so the disequality is false.
  Outcome rational = run(eq(false, rat(1, 2), rat(2, 4), Sorts::SORT_RATIONAL));
  EXPECT_TRUE(rational.constant);
  EXPECT_FALSE(rational.truth);

  // Equalities of other terms are not decided, not even of identical ones.
  Literal* same = eq(true, t("a"), t("a"), Sorts::SORT_INDIVIDUAL);
  Outcome ground = run(same);
  EXPECT_FALSE(ground.changed);
  EXPECT_EQ(ground.result, same);
}

TEST_F(InterpretedLiteralEvaluation, SubtermsOfUninterpretedLiteralsAreComputed)
{
  // An uninterpreted predicate cannot be decided, but its argument is still computed.
  Outcome o = run(p(fun(Theory::INT_SUM, num(2), num(3)), Sorts::SORT_INTEGER));
  EXPECT_TRUE(o.changed);
  EXPECT_FALSE(o.constant);
  EXPECT_EQ(o.result, p(num(5), Sorts::SORT_INTEGER));

  Literal* plain = p(num(5), Sorts::SORT_INTEGER);
  Outcome unchanged = run(plain);
  EXPECT_FALSE(unchanged.changed);
  EXPECT_EQ(unchanged.result, plain);
}

TEST_F(InterpretedLiteralEvaluation, IntegerQuotientsAndRemaindersRoundAsTheirNamesSay)
{
  struct Case {
    Theory::Interpretation op;
    int a;
    int b;
    int expected;
  };
  // In each pair a = b * quotient + remainder. For -7 by 2 the exact value is -3.5: the F form
  // goes down to -4 with remainder 1, the T form goes towards zero to -3 with remainder -1. The E
  // form keeps the remainder non-negative, so 7 by -2 gives -3 and 1 where F gives -4 and -1.
  // INT_DIVIDE and INT_MODULO follow the T form. The int limits divided by 1 must come back
  // exactly, without a rounding step that leaves the range.
  for (auto c : std::initializer_list<Case>{
         {Theory::INT_QUOTIENT_E, -7, 2, -4}, {Theory::INT_REMAINDER_E, -7, 2, 1},
         {Theory::INT_QUOTIENT_E, 7, -2, -3}, {Theory::INT_REMAINDER_E, 7, -2, 1},
         {Theory::INT_QUOTIENT_E, -7, -2, 4}, {Theory::INT_REMAINDER_E, -7, -2, 1},
         {Theory::INT_QUOTIENT_T, -7, 2, -3}, {Theory::INT_REMAINDER_T, -7, 2, -1},
         {Theory::INT_QUOTIENT_F, -7, 2, -4}, {Theory::INT_REMAINDER_F, -7, 2, 1},
         {Theory::INT_QUOTIENT_F, 7, -2, -4}, {Theory::INT_REMAINDER_F, 7, -2, -1},
         {Theory::INT_QUOTIENT_T, 2147483647, 1, 2147483647},
         {Theory::INT_QUOTIENT_F, INT_MIN_VALUE, 1, INT_MIN_VALUE},
         {Theory::INT_QUOTIENT_F, 2147483647, 1, 2147483647},
         {Theory::INT_QUOTIENT_E, 6, 3, 2},
         {Theory::INT_DIVIDE, -7, 2, -3}, {Theory::INT_MODULO, -7, 2, -1},
         {Theory::INT_SUM, 2, 3, 5}, {Theory::INT_DIFFERENCE, 2, 3, -1}, {Theory::INT_PRODUCT, -4, 3, -12},
       }) {
    TermList term = fun(c.op, num(c.a), num(c.b));
    EXPECT_EQ(top(term), num(c.expected)) << term.toString() << " gave " << top(term).toString();
  }
  EXPECT_EQ(top(fun1(Theory::INT_UMINUS, num(4))), num(-4));
  EXPECT_EQ(top(fun1(Theory::INT_SUCCESSOR, num(4))), num(5));
  // On integers both floor and round return their argument.
  EXPECT_EQ(top(fun1(Theory::INT_FLOOR, num(-4))), num(-4));
  EXPECT_EQ(top(fun1(Theory::INT_ROUND, num(9))), num(9));
}

TEST_F(InterpretedLiteralEvaluation, ArithmeticFailuresLeaveTheTermAndEvaluationGoesOn)
{
  // Besides division by zero, each term has a result outside int: -2147483648 / -1 is one above
  // the largest value, and 65536 * 65536 is 4294967296. The remainder of -2147483648 by -1 would
  // be 0, yet it is left alone too. The fractions follow the same rules, as the last sum overflows
  // in its numerator.
  for (TermList failing : {fun(Theory::INT_QUOTIENT_T, num(5), num(0)),
                           fun(Theory::INT_QUOTIENT_E, num(INT_MIN_VALUE), num(-1)),
                           fun(Theory::INT_QUOTIENT_F, num(INT_MIN_VALUE), num(-1)),
                           fun(Theory::INT_REMAINDER_E, num(INT_MIN_VALUE), num(-1)),
                           fun(Theory::INT_DIVIDE, num(INT_MIN_VALUE), num(-1)),
                           fun(Theory::INT_MODULO, num(3), num(0)),
                           fun(Theory::INT_SUM, num(2147483647), num(1)),
                           fun(Theory::INT_PRODUCT, num(65536), num(65536)),
                           fun1(Theory::INT_UMINUS, num(INT_MIN_VALUE)),
                           fun1(Theory::INT_SUCCESSOR, num(2147483647)),
                           fun(Theory::RAT_DIVIDE, rat(5, 1), rat(0, 1)),
                           fun(Theory::REAL_DIVIDE, real(5, 1), real(0, 1)),
                           fun(Theory::RAT_SUM, rat(2147483647, 1), rat(1, 1))}) {
    // top() hands back the term it was given when evaluation fails, so equality here means that
    // nothing was written.
    EXPECT_EQ(top(failing), failing) << failing.toString();
  }

  // In one literal the failing subterm stays while its neighbour is computed.
  bool added;
  unsigned q = env.signature->addPredicate("q_int2", 2, added);
  unsigned ints[2] = {Sorts::SORT_INTEGER, Sorts::SORT_INTEGER};
  env.signature->predicateSymbol(q)->setType(BaseType::makeType(2, ints, Sorts::SORT_FORMULA));
  TermList stuck = fun(Theory::INT_SUM, num(2147483647), num(1));
  // The failing argument comes first, so the test also shows that evaluation continues past it.
  TermList args[2] = {stuck, fun(Theory::INT_SUM, num(1), num(2))};
  Outcome o = run(Literal::create(q, 2, true, false, args));
  EXPECT_TRUE(o.changed);
  EXPECT_FALSE(o.constant);
  TermList expected[2] = {stuck, num(3)};
  EXPECT_EQ(o.result, Literal::create(q, 2, true, false, expected));

  // An equality over an overflowing sum is left undecided.
  Literal* overflow = eq(true, stuck, num(0), Sorts::SORT_INTEGER);
  Outcome undecided = run(overflow);
  // A sum that wrapped around would be -2147483648, and the equality with 0 would be decided as
  // false.
  EXPECT_FALSE(undecided.changed);
  EXPECT_EQ(undecided.result, overflow);
}

TEST_F(InterpretedLiteralEvaluation, DivisionByOneIsDropped)
{
  TermList x = X(0);
  // The dividend is a variable, so there is nothing to compute; the rule looks at the divisor
  // alone and returns the dividend.
  EXPECT_EQ(top(fun(Theory::INT_DIVIDE, x, num(1))), x);
  EXPECT_EQ(top(fun(Theory::RAT_DIVIDE, x, rat(1, 1))), x);
  EXPECT_EQ(top(fun(Theory::REAL_DIVIDE, x, real(1, 1))), x);
  typeFunction("fint", {Sorts::SORT_INDIVIDUAL}, Sorts::SORT_INTEGER);
  TermList fa = t("fint", {t("a")});
  // The dividend may also be an uninterpreted term, not just a variable.
  EXPECT_EQ(top(fun(Theory::INT_DIVIDE, fa, num(1))), fa);
  // Only the divisions: $quotient and the other operations keep their form.
  TermList quotient = fun(Theory::RAT_QUOTIENT, x, rat(1, 1));
  EXPECT_EQ(top(quotient), quotient);
  TermList product = fun(Theory::INT_PRODUCT, x, num(1));
  EXPECT_EQ(top(product), product);
  TermList byTwo = fun(Theory::INT_DIVIDE, x, num(2));
  // Only the divisor 1 can be dropped; with any other numeral the dividend has to be a numeral as
  // well.
  EXPECT_EQ(top(byTwo), byTwo);

  // The same rule seen through a whole literal: it is rewritten but not decided, since the
  // variable remains.
  Outcome o = run(p(fun(Theory::INT_DIVIDE, x, num(1)), Sorts::SORT_INTEGER));
  EXPECT_TRUE(o.changed);
  EXPECT_FALSE(o.constant);
  EXPECT_EQ(o.result, p(x, Sorts::SORT_INTEGER));
}

TEST_F(InterpretedLiteralEvaluation, FractionArithmeticAndConversions)
{
  EXPECT_EQ(top(fun(Theory::RAT_SUM, rat(1, 2), rat(1, 3))), rat(5, 6));
  // (1/2) / (3/4) is 4/6, which must equal the reduced 2/3.
  EXPECT_EQ(top(fun(Theory::RAT_DIVIDE, rat(1, 2), rat(3, 4))), rat(2, 3));
  EXPECT_EQ(top(fun1(Theory::RAT_UMINUS, rat(1, 2))), rat(-1, 2));
  EXPECT_EQ(top(fun(Theory::REAL_PRODUCT, real(3, 2), real(2, 3))), real(1, 1));
  EXPECT_EQ(top(fun(Theory::REAL_DIFFERENCE, real(1, 1), real(1, 4))), real(3, 4));
  // This function has no evaluation on rationals, even for a numeral, although the conversion to
  // integers below does round down.
  TermList ratFloor = fun1(Theory::RAT_FLOOR, rat(7, 2));
  EXPECT_EQ(top(ratFloor), ratFloor);

  // Conversion to an integer rounds down and not towards zero: -7/2 is -3.5 and becomes -4, while
  // 7/2 becomes 3.
  EXPECT_EQ(top(fun1(Theory::RAT_TO_INT, rat(-7, 2))), num(-4));
  EXPECT_EQ(top(fun1(Theory::REAL_TO_INT, real(7, 2))), num(3));
  EXPECT_EQ(top(fun1(Theory::INT_TO_RAT, num(3))), rat(3, 1));
  EXPECT_EQ(top(fun1(Theory::INT_TO_REAL, num(-3))), real(-3, 1));
  EXPECT_EQ(top(fun1(Theory::RAT_TO_REAL, rat(1, 3))), real(1, 3));
  EXPECT_EQ(top(fun1(Theory::REAL_TO_RAT, real(1, 3))), rat(1, 3));
  // The identity conversion has no rule, and a non-numeral is not converted.
  TermList same = fun1(Theory::INT_TO_INT, num(5));
  EXPECT_EQ(top(same), same);
  TermList open = fun1(Theory::INT_TO_RAT, X(0));
  EXPECT_EQ(top(open), open);
}

TEST_F(InterpretedLiteralEvaluation, GroundPredicatesAreDecided)
{
  struct Case {
    Literal* lit;
    bool truth;
  };
  // truth is the value of the whole literal, polarity included: 1 < 2 holds, so its negation is
  // false, and 1/2 is not an integer, so the negated test is true. INT_DIVIDES takes the dividend
  // first: (6, 3) asks whether 3 divides 6.
  for (auto c : std::initializer_list<Case>{
         {Theory::pred2(Theory::RAT_LESS, true, rat(1, 3), rat(1, 2)), true},
         {Theory::pred2(Theory::RAT_GREATEREQ, true, rat(1, 3), rat(1, 2)), false},
         {Theory::pred2(Theory::INT_LESS, false, num(1), num(2)), false},
         {Theory::pred2(Theory::INT_LESSEQ, true, num(2), num(2)), true},
         {Theory::pred2(Theory::INT_GREATER, true, num(2), num(2)), false},
         {Theory::pred2(Theory::INT_DIVIDES, true, num(6), num(3)), true},
         {Theory::pred2(Theory::INT_DIVIDES, true, num(7), num(3)), false},
         {Theory::pred2(Theory::REAL_GREATER, true, real(1, 2), real(1, 3)), true},
         {Literal::create1(Theory::getPredNum(Theory::RAT_IS_INT), true, rat(4, 2)), true},
         {Literal::create1(Theory::getPredNum(Theory::REAL_IS_INT), false, real(1, 2)), true},
         {Literal::create1(Theory::getPredNum(Theory::REAL_IS_RAT), true, real(1, 2)), true},
       }) {
    Outcome o = run(c.lit);
    EXPECT_TRUE(o.changed && o.constant) << c.lit->toString();
    EXPECT_EQ(o.truth, c.truth) << c.lit->toString();
  }

  // These stay undecided although they contain only numerals. Comparing the two fractions by cross
  // products would need 2 * 2147483645 = 4294967290, which exceeds int. Divisibility by zero is
  // not decided, and the last two tests have no rule, even though their sorts make them look
  // trivial.
  for (Literal* open : {Theory::pred2(Theory::RAT_LESS, true, rat(2, 2147483647), rat(3, 2147483645)),
                        Theory::pred2(Theory::INT_DIVIDES, true, num(6), num(0)),
                        Literal::create1(Theory::getPredNum(Theory::INT_IS_INT), true, num(1)),
                        Literal::create1(Theory::getPredNum(Theory::RAT_IS_RAT), true, rat(1, 2))}) {
    Outcome o = run(open);
    EXPECT_FALSE(o.changed) << open->toString();
    EXPECT_EQ(o.result, open) << open->toString();
  }
}

TEST_F(InterpretedLiteralEvaluation, EqualitiesWithOneOpenArgumentAreBalanced)
{
  TermList x = X(0);
  Literal* lit = eq(true, fun(Theory::INT_SUM, x, num(3)), num(5), Sorts::SORT_INTEGER);
  // Asks only whether the literal has the right form. A true answer does not promise that
  // balancing succeeds, as the comparison in WhatIsNotBalanced shows.
  EXPECT_TRUE(ev.balancable(lit));
  Outcome o = run(lit);
  EXPECT_TRUE(o.changed);
  EXPECT_FALSE(o.constant);
  // The 3 moves over as a difference, and 5 - 3 is computed to 2 in the same pass.
  EXPECT_EQ(o.result, eq(true, num(2), x, Sorts::SORT_INTEGER)) << o.result->toString();
  EXPECT_TRUE(o.sideConditions.isEmpty());

  // The balanced literal keeps the polarity, and nested operations are peeled
  // one by one: 2 * (x + 1) = 10 gives 10/2 - 1 = x, which one pass computes
  // only at its outermost computable level.
  Literal* nested = eq(false, fun(Theory::INT_PRODUCT, num(2), fun(Theory::INT_SUM, x, num(1))), num(10),
                       Sorts::SORT_INTEGER);
  Outcome n = run(nested);
  EXPECT_TRUE(n.changed);
  // 10/2 has become 5, but the difference above it is left for another pass. The division is
  // allowed because 2 divides 10 exactly.
  EXPECT_EQ(n.result, eq(false, fun(Theory::INT_DIFFERENCE, num(5), num(1)), x, Sorts::SORT_INTEGER))
      << n.result->toString();

  // 10 - x = 3 is x = 7.
  Outcome second = run(eq(true, fun(Theory::INT_DIFFERENCE, num(10), x), num(3), Sorts::SORT_INTEGER));
  EXPECT_TRUE(second.changed);
  EXPECT_EQ(second.result, eq(true, num(7), x, Sorts::SORT_INTEGER)) << second.result->toString();
  // 10 / x = 2 is x = 5 or x = 0 (a quotient by zero has no fixed value);
  // 10 / x = 0 is left alone (see below).
  Outcome divisor = run(eq(true, fun(Theory::RAT_DIVIDE, rat(10, 1), x), rat(2, 1), Sorts::SORT_RATIONAL));
  EXPECT_TRUE(divisor.changed);
  // The result on its own is stronger than the input. It is only right together with the side
  // condition, which stands beside it as a further alternative.
  EXPECT_EQ(divisor.result, eq(true, rat(5, 1), x, Sorts::SORT_RATIONAL)) << divisor.result->toString();
  // Must stop the test on a mismatch, because the next line reads entry 0.
  ASSERT_EQ(divisor.sideConditions.size(), 1u);
  EXPECT_EQ(divisor.sideConditions[0], eq(true, rat(0, 1), x, Sorts::SORT_RATIONAL));

  // x * (1/2) = 2 over the reals is x = 2 / (1/2), computed to 4 = x. A
  // product of two non-numerals is not balanced at all.
  Outcome half = run(eq(true, fun(Theory::REAL_PRODUCT, x, real(1, 2)), real(2, 1), Sorts::SORT_REAL));
  EXPECT_TRUE(half.changed);
  EXPECT_EQ(half.result, eq(true, real(4, 1), x, Sorts::SORT_REAL)) << half.result->toString();
  EXPECT_TRUE(half.sideConditions.isEmpty());
  Literal* twoOpen = eq(true, fun(Theory::REAL_PRODUCT, x, X(1)), real(2, 1), Sorts::SORT_REAL);
  Outcome open = run(twoOpen);
  EXPECT_FALSE(open.changed);
  EXPECT_TRUE(open.sideConditions.isEmpty());
}

TEST_F(InterpretedLiteralEvaluation, SolvingForADivisorKeepsTheCaseOfAZeroDivisor)
{
  // Uninterpreted constants instead of variables: these literals are ground, yet they have to be
  // solved and not decided.
  typeFunction("dq", {}, Sorts::SORT_RATIONAL);
  typeFunction("dr", {}, Sorts::SORT_REAL);
  typeFunction("di", {}, Sorts::SORT_INTEGER);
  TermList q = t("dq");
  TermList r = t("dr");
  TermList i = t("di");
  TermList rPlusOne = fun(Theory::REAL_SUM, r, real(1, 1));
  auto rEq = [](bool positive, TermList a, TermList b) { return eq(positive, a, b, Sorts::SORT_REAL); };
  auto qEq = [](bool positive, TermList a, TermList b) { return eq(positive, a, b, Sorts::SORT_RATIONAL); };
  // One literal to evaluate with what should come out. A null out means the literal stays as it
  // is; a null sideCondition means that none may be reported.
  struct Case {
    Literal* in;
    Literal* out; // nullptr: left as it is
    Literal* sideCondition;
  };
  // The side condition is a positive equality of zero and the divisor in each row that has one,
  // whatever the polarity of the input. Solving 1 / c = 0 would itself divide by zero, so it is
  // left alone. Integer division rounds, so solving it would lose solutions: i / 2 = 1 holds for 3
  // as well as for 2.
  for (auto c : std::initializer_list<Case>{
         // 1 / c = 2 holds with c = 0 too, 1 / 0 being any value.
         {rEq(true, fun(Theory::REAL_DIVIDE, real(1, 1), r), real(2, 1)), rEq(true, real(1, 2), r),
          rEq(true, real(0, 1), r)},
         {rEq(false, fun(Theory::REAL_DIVIDE, real(1, 1), r), real(2, 1)), rEq(false, real(1, 2), r),
          rEq(true, real(0, 1), r)},
         // 0 / c != 1 holds with c = 0 too: c != 0 alone would lose it.
         {rEq(false, fun(Theory::REAL_DIVIDE, real(0, 1), r), real(1, 1)), rEq(false, real(0, 1), r),
          rEq(true, real(0, 1), r)},
         {rEq(true, fun(Theory::REAL_DIVIDE, real(0, 1), r), real(1, 1)), rEq(true, real(0, 1), r),
          rEq(true, real(0, 1), r)},
         {qEq(true, fun(Theory::RAT_DIVIDE, rat(1, 1), q), rat(2, 1)), qEq(true, rat(1, 2), q),
          qEq(true, rat(0, 1), q)},
         {qEq(false, fun(Theory::RAT_DIVIDE, rat(0, 1), q), rat(1, 1)), qEq(false, rat(0, 1), q),
          qEq(true, rat(0, 1), q)},
         // A compound divisor: 1 / (c + 1) = 2 gives c = 1/2 - 1, or c + 1 = 0.
         {rEq(true, fun(Theory::REAL_DIVIDE, real(1, 1), rPlusOne), real(2, 1)),
          rEq(true, fun(Theory::REAL_DIFFERENCE, real(1, 2), real(1, 1)), r), rEq(true, real(0, 1), rPlusOne)},
         // A numeral divisor other than zero needs no condition: c / 2 = 1 is c = 2.
         {rEq(true, fun(Theory::REAL_DIVIDE, r, real(2, 1)), real(1, 1)), rEq(true, real(2, 1), r), nullptr},
         {qEq(false, fun(Theory::RAT_DIVIDE, q, rat(2, 1)), rat(1, 1)), qEq(false, rat(2, 1), q), nullptr},
         // Not solved at all: by a zero divisor, for a zero quotient, over the integers.
         {rEq(true, fun(Theory::REAL_DIVIDE, r, real(0, 1)), real(2, 1)), nullptr, nullptr},
         {rEq(true, fun(Theory::REAL_DIVIDE, real(1, 1), r), real(0, 1)), nullptr, nullptr},
         {qEq(false, fun(Theory::RAT_DIVIDE, q, rat(0, 1)), rat(2, 1)), nullptr, nullptr},
         {eq(true, fun(Theory::INT_DIVIDE, num(1), i), num(2), Sorts::SORT_INTEGER), nullptr, nullptr},
         {eq(true, fun(Theory::INT_DIVIDE, i, num(2)), num(1), Sorts::SORT_INTEGER), nullptr, nullptr},
       }) {
    Outcome o = run(c.in);
    // No row may be decided, not even those where the dividend is zero.
    EXPECT_FALSE(o.constant) << c.in->toString();
    if (!c.out) {
      EXPECT_FALSE(o.changed) << c.in->toString();
      // An unsolved literal must come back as the same object, not as a partly rewritten one.
      EXPECT_EQ(o.result, c.in) << c.in->toString() << " gave " << o.result->toString();
    } else {
      EXPECT_TRUE(o.changed) << c.in->toString();
      EXPECT_EQ(o.result, c.out) << c.in->toString() << " gave " << o.result->toString();
    }
    if (c.sideCondition) {
      // Ends the whole test, remaining rows included, since entry 0 is read next.
      ASSERT_EQ(o.sideConditions.size(), 1u) << c.in->toString();
      EXPECT_EQ(o.sideConditions[0], c.sideCondition)
          << c.in->toString() << " gave " << o.sideConditions[0]->toString();
    } else {
      // Checked for the unsolved rows too: an attempt that is given up may not leave a condition
      // behind.
      EXPECT_TRUE(o.sideConditions.isEmpty()) << c.in->toString();
    }
  }
}

TEST_F(InterpretedLiteralEvaluation, WhatIsNotBalanced)
{
  TermList x = X(0);
  typeFunction("cint", {}, Sorts::SORT_INTEGER);
  // Comparisons are balancable in form but never balanced.
  Literal* less = Theory::pred2(Theory::INT_LESS, true, fun(Theory::INT_SUM, x, num(1)), num(3));
  EXPECT_TRUE(ev.balancable(less));
  Literal* res = nullptr;
  Lib::Stack<Literal*> side;
  // balance() is called directly first, so that a refusal is seen at its source; the run below
  // then shows that evaluate() leaves the literal alone as well.
  EXPECT_FALSE(ev.balance(less, res, side));
  Outcome o = run(less);
  EXPECT_FALSE(o.changed);
  EXPECT_EQ(o.result, less);

  // In order: two open arguments leave no numeral to move; x * 5 = 12 has no integer solution, and
  // taking 12 / 5 = 2 would be wrong because 2 * 5 is 10; a zero quotient would mean dividing by
  // zero. The last two are solved already, with no operation left to peel, and must not be
  // reported as changed.
  for (Literal* lit : {eq(true, fun(Theory::INT_SUM, x, X(1)), num(5), Sorts::SORT_INTEGER),
                       eq(true, fun(Theory::INT_PRODUCT, x, num(5)), num(12), Sorts::SORT_INTEGER),
                       eq(true, fun(Theory::RAT_DIVIDE, rat(1, 1), x), rat(0, 1), Sorts::SORT_RATIONAL),
                       eq(true, x, num(5), Sorts::SORT_INTEGER),
                       eq(true, t("cint"), num(5), Sorts::SORT_INTEGER)}) {
    Outcome u = run(lit);
    EXPECT_FALSE(u.changed) << lit->toString();
    EXPECT_EQ(u.result, lit) << lit->toString();
  }
}

TEST_F(InterpretedLiteralEvaluation, LiteralsWithVariablesAreNeverDecided)
{
  Literal* xx = eq(true, X(0), X(0), Sorts::SORT_INTEGER);
  Outcome o = run(xx);
  // Even x = x is not decided, although it holds for each value of x.
  EXPECT_FALSE(o.changed);
  EXPECT_FALSE(o.constant);
  EXPECT_EQ(o.result, xx);

  Literal* less = Theory::pred2(Theory::INT_LESS, true, X(0), fun(Theory::INT_SUM, num(1), num(1)));
  Outcome partly = run(less);
  // The ground argument is still computed, so a literal can change without being decided.
  EXPECT_TRUE(partly.changed);
  EXPECT_FALSE(partly.constant);
  EXPECT_EQ(partly.result, Theory::pred2(Theory::INT_LESS, true, X(0), num(2)));
}

TEST_F(InterpretedLiteralEvaluation, OnePassComputesTheOutermostComputableLevel)
{
  // The first pass computes the inner 1 + 2 but does not feed the 3 into the outer sum. The second
  // pass computes 3 + 3 and decides 6 = 6. A caller who wants the final form has to evaluate
  // repeatedly until changed is false.
  Literal* lit = eq(true, fun(Theory::INT_SUM, fun(Theory::INT_SUM, num(1), num(2)), num(3)), num(6),
                    Sorts::SORT_INTEGER);
  Outcome first = run(lit);
  EXPECT_TRUE(first.changed);
  EXPECT_FALSE(first.constant);
  EXPECT_EQ(first.result, eq(true, fun(Theory::INT_SUM, num(3), num(3)), num(6), Sorts::SORT_INTEGER));
  Outcome second = run(first.result);
  EXPECT_TRUE(second.changed);
  EXPECT_TRUE(second.constant);
  EXPECT_TRUE(second.truth);
}

TEST_F(InterpretedLiteralEvaluation, EvaluatorsAreChosenPerSymbol)
{
  unsigned sum = Theory::getFnNum(Theory::INT_SUM);
  unsigned ratSum = Theory::getFnNum(Theory::RAT_SUM);
  EXPECT_NE(ev.getFuncEvaluator(sum), nullptr);
  // Integer and rational sums have different evaluators, while the integer operations share one
  // among themselves, as the next check shows.
  EXPECT_NE(ev.getFuncEvaluator(sum), ev.getFuncEvaluator(ratSum));
  EXPECT_EQ(ev.getFuncEvaluator(sum), ev.getFuncEvaluator(Theory::getFnNum(Theory::INT_PRODUCT)));
  // A numeral is already a value, so no evaluator is responsible for it.
  EXPECT_EQ(ev.getFuncEvaluator(num(3).term()->functor()), nullptr);
  EXPECT_EQ(ev.getFuncEvaluator(fn("g_uninterpreted", 1)), nullptr);
  EXPECT_NE(ev.getFuncEvaluator(Theory::getFnNum(Theory::INT_TO_RAT)), nullptr);
  // Conversions are handled apart from the arithmetic of the sort they start from.
  EXPECT_NE(ev.getFuncEvaluator(Theory::getFnNum(Theory::INT_TO_RAT)), ev.getFuncEvaluator(sum));
  EXPECT_NE(ev.getPredEvaluator(0), nullptr);
  EXPECT_EQ(ev.getPredEvaluator(pred("q_uninterpreted", 1)), nullptr);
  // Symbols made after the table was filled are found as well.
  unsigned later = Theory::getFnNum(Theory::REAL_QUOTIENT_E);
  EXPECT_EQ(ev.getFuncEvaluator(later), ev.getFuncEvaluator(Theory::getFnNum(Theory::REAL_SUM)));
  // Asked again after the later symbol was looked up, so that making room for new symbols does not
  // disturb the entries already there.
  EXPECT_EQ(ev.getFuncEvaluator(sum), ev.getFuncEvaluator(Theory::getFnNum(Theory::INT_DIFFERENCE)));
}
