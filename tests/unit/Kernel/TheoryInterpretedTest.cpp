// Interpreted symbols on terms: recognising numerals and interpreted
// functions and predicates, numerals as values and shared terms, the array
// operation symbols, and the inversion of interpreted functions for balancing,
// including the second argument of differences and divisions.
#include <gtest/gtest.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Stack.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"

#include "TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;
using Lib::env;

namespace {

// Numerals are shared terms, so two calls with one value give the same word and results can be
// compared directly.
TermList num(int n) { return TermList(Theory::representConstant(IntegerConstantType(n))); }
// The sort belongs to the numeral: rat(2, 1) is a different term from num(2) and from real(2, 1).
TermList rat(int n, int d) { return TermList(Theory::representConstant(RationalConstantType(n, d))); }
TermList real(int n, int d) { return TermList(Theory::representConstant(RealConstantType(n, d))); }
TermList fun(Theory::Interpretation i, TermList a, TermList b) { return TermList(Theory::fun2(i, a, b)); }

// Outcome of one inversion. The result has a meaning only when ok is true. The side conditions are
// literals that stand beside the solved equation as alternatives, such as 0 = y for a divisor y
// that may be zero.
struct Inversion {
  bool ok;
  TermList result;
  Lib::Stack<Literal*> sideConditions;
};

/** Inverts t = rhs for argument @b position of t. */
Inversion invert(TermList t, unsigned position, TermList rhs)
{
  Inversion inv;
  // Starting from the empty word lets a test see that a refused inversion has written no result.
  inv.result = TermList::makeEmpty();
  // The argument to solve for is passed as a pointer into t's own argument array, so t must be a
  // compound term and the position must be below its arity.
  inv.ok = Theory::invertInterpretedFunction(t.term(), t.term()->nthArgument(position), rhs, inv.result,
                                             inv.sideConditions);
  return inv;
}

} // namespace

TEST(TheoryInterpreted, RecognisesNumeralsFunctionsAndPredicates)
{
  TermList three = num(3);
  TermList sum = fun(Theory::INT_SUM, X(0), three);
  TermList a = t("a");

  EXPECT_TRUE(Theory::isInterpretedConstant(three));
  // The same question can be put by functor number, without a term at hand.
  EXPECT_TRUE(Theory::isInterpretedConstant(three.term()->functor()));
  EXPECT_FALSE(Theory::isInterpretedConstant(a));
  EXPECT_FALSE(Theory::isInterpretedConstant(X(0)));
  EXPECT_FALSE(Theory::isInterpretedConstant(sum));

  EXPECT_TRUE(Theory::isInterpretedFunction(sum));
  EXPECT_TRUE(Theory::isInterpretedFunction(sum, Theory::INT_SUM));
  // Each sort has its own sum symbol, so an integer sum is not a rational one.
  EXPECT_FALSE(Theory::isInterpretedFunction(sum, Theory::RAT_SUM));
  // Numerals count as interpreted constants and not as interpreted functions. The two questions
  // exclude each other here.
  EXPECT_FALSE(Theory::isInterpretedFunction(three));
  EXPECT_FALSE(Theory::isInterpretedFunction(X(0)));
  EXPECT_FALSE(Theory::isInterpretedFunction(t("f", {a})));
  EXPECT_EQ(Theory::interpretFunction(sum), Theory::INT_SUM);

  // An equality is interpreted exactly when its sides are not of sort $i.
  Literal* intEq = Literal::createEquality(true, three, num(4), Sorts::SORT_INTEGER);
  Literal* iEq = Literal::createEquality(true, a, t("b"), Sorts::SORT_INDIVIDUAL);
  EXPECT_TRUE(Theory::isInterpretedPredicate(intEq));
  EXPECT_FALSE(Theory::isInterpretedPredicate(iEq));
  // Asked for EQUAL by name, the sort plays no part, so the equality over $i is accepted although
  // the general question above refuses it.
  EXPECT_TRUE(Theory::isInterpretedPredicate(iEq, Theory::EQUAL));
  // Predicate number 0 is equality. A bare number tells nothing about the sort of the sides, so
  // the answer is yes. The u suffix selects the unsigned overload, since a plain 0 could also
  // convert to a pointer.
  EXPECT_TRUE(Theory::isInterpretedPredicate(0u));

  // The second argument is the polarity. Recognition does not depend on it: the negated comparison
  // is still INT_LESS.
  Literal* less = Theory::pred2(Theory::INT_LESS, false, three, X(1));
  EXPECT_TRUE(Theory::isInterpretedPredicate(less));
  EXPECT_TRUE(Theory::isInterpretedPredicate(less, Theory::INT_LESS));
  EXPECT_EQ(Theory::interpretPredicate(less), Theory::INT_LESS);
  EXPECT_TRUE(less->isNegative());
  EXPECT_EQ(*less->nthArgument(0), three);
  EXPECT_FALSE(Theory::isInterpretedPredicate(lit("p", true, {a})));
}

TEST(TheoryInterpreted, NumeralsAreSharedAndReadBackBySort)
{
  EXPECT_EQ(num(7), num(7));
  EXPECT_EQ(Theory::representIntegerConstant("7"), num(7).term());
  EXPECT_EQ(Theory::representRealConstant("2.5"), real(5, 2).term());
  // Equal values of different sorts are different terms, so 2 as an integer, a rational and a real
  // are three objects.
  EXPECT_NE(num(2), rat(2, 1));
  EXPECT_NE(rat(2, 1), real(2, 1));

  // The starting value 99 differs from the numeral read next, so the check on -5 shows that the
  // variable was really written.
  IntegerConstantType i(99);
  EXPECT_TRUE(Theory::tryInterpretConstant(num(-5), i));
  EXPECT_EQ(i.toInner(), -5);
  // A rational numeral is no integer: the out-parameter stays as it was.
  EXPECT_FALSE(Theory::tryInterpretConstant(rat(1, 2), i));
  EXPECT_EQ(i.toInner(), -5);
  EXPECT_FALSE(Theory::tryInterpretConstant(X(0), i));
  EXPECT_FALSE(Theory::tryInterpretConstant(t("a"), i));

  RationalConstantType q;
  EXPECT_TRUE(Theory::tryInterpretConstant(rat(6, 4), q));
  // Fractions are reduced: 6/4 reads back as 3/2.
  EXPECT_EQ(q, RationalConstantType(3, 2));
  // The sort has to match, not just the value: a real 3/2 is not read as a rational.
  EXPECT_FALSE(Theory::tryInterpretConstant(real(3, 2), q));

  RealConstantType r;
  EXPECT_TRUE(Theory::tryInterpretConstant(real(-1, 3), r));
  EXPECT_EQ(r, RealConstantType(-1, 3));
  EXPECT_FALSE(Theory::tryInterpretConstant(num(1), r));
}

TEST(TheoryInterpreted, UnreadableNumeralTextIsNotImplemented)
{
  // The value lies above 2147483647, the largest 32-bit int. The next text has characters left
  // after its digits. Both end in an exception, not in a cut-off number.
  EXPECT_THROW(Theory::representIntegerConstant("99999999999"), Lib::NotImplementedException);
  EXPECT_THROW(Theory::representIntegerConstant("12x"), Lib::NotImplementedException);
  EXPECT_THROW(Theory::representRealConstant("not a number"), Lib::NotImplementedException);
}

TEST(TheoryInterpreted, BuildersUseTheInterpretingSymbols)
{
  TermList s = TermList(Theory::fun1(Theory::INT_UMINUS, num(1)));
  // The functor of a built term is the number the signature keeps for that interpretation, so
  // symbols found by either route agree.
  EXPECT_EQ(s.term()->functor(), Theory::getFnNum(Theory::INT_UMINUS));
  EXPECT_EQ(s.term()->functor(), env.signature->getInterpretingSymbol(Theory::INT_UMINUS));
  EXPECT_EQ(s.toString(), "$uminus(1)");
  EXPECT_EQ(fun(Theory::INT_SUM, num(1), num(2)).toString(), "$sum(1,2)");
  EXPECT_EQ(Theory::getPredNum(Theory::EQUAL), 0u);
}

TEST(TheoryInterpreted, ArrayOperationSymbols)
{
  // Array operations have symbols per array sort, so the sort is created first and then used as
  // the key for both functors.
  unsigned arr = env.sorts->addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_INTEGER);
  unsigned select = Theory::getArraySelectFunctor(arr);
  unsigned store = Theory::getArrayStoreFunctor(arr);
  EXPECT_NE(select, store);
  // Select takes an array and an index, store takes an array, an index and a value.
  EXPECT_EQ(env.signature->functionArity(select), 2u);
  EXPECT_EQ(env.signature->functionArity(store), 3u);
  EXPECT_EQ(Theory::getSymbolForStructuredSort(arr, Theory::ARRAY_SELECT), select);
  EXPECT_TRUE(Theory::isInterpretedFunction(select));
  // The sort of an operation is that of its result: an element for select, the whole array for
  // store.
  EXPECT_EQ(Theory::getArrayOperationSort(Theory::interpretFunction(select)), Sorts::SORT_INTEGER);
  EXPECT_EQ(Theory::getArrayOperationSort(Theory::interpretFunction(store)), arr);
  // Asked again, the same symbols.
  EXPECT_EQ(Theory::getArraySelectFunctor(arr), select);
}

TEST(TheoryInterpreted, InvertsSumsAndProductsForEitherArgument)
{
  // One row asks to solve t = rhs for the argument at the given position. Where ok is false, the
  // expected term is only a filler and is not compared.
  struct Case {
    TermList t;
    unsigned position;
    TermList rhs;
    bool ok;
    TermList expected;
  };
  // The integer product rows need numerals on both remaining places, since divisibility must be
  // checked: 12 by 3 works, while 12 by 5, a zero factor, the variable X1 or an unknown right side
  // X2 is refused. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit
  // an int. Its quotient by -1 does not fit either, so the result has to stay an unevaluated term.
  TermList x = X(0);
  for (auto c : std::initializer_list<Case>{
         {fun(Theory::INT_SUM, x, num(3)), 0, num(5), true, fun(Theory::INT_DIFFERENCE, num(5), num(3))},
         {fun(Theory::INT_SUM, num(3), x), 1, num(5), true, fun(Theory::INT_DIFFERENCE, num(5), num(3))},
         {fun(Theory::RAT_SUM, x, rat(1, 2)), 0, rat(1, 3), true,
          fun(Theory::RAT_DIFFERENCE, rat(1, 3), rat(1, 2))},
         // x * 3 = 12 gives 12 / 3; not for 5 (12 is no multiple of 5) nor for 0.
         {fun(Theory::INT_PRODUCT, x, num(3)), 0, num(12), true, fun(Theory::INT_DIVIDE, num(12), num(3))},
         {fun(Theory::INT_PRODUCT, num(-3), x), 1, num(12), true, fun(Theory::INT_DIVIDE, num(12), num(-3))},
         {fun(Theory::INT_PRODUCT, x, num(5)), 0, num(12), false, TermList::makeEmpty()},
         {fun(Theory::INT_PRODUCT, x, num(0)), 0, num(12), false, TermList::makeEmpty()},
         {fun(Theory::INT_PRODUCT, x, num(-1)), 0, num(-2147483647 - 1), true,
          fun(Theory::INT_DIVIDE, num(-2147483647 - 1), num(-1))},
         {fun(Theory::INT_PRODUCT, x, X(1)), 0, num(12), false, TermList::makeEmpty()},
         {fun(Theory::INT_PRODUCT, x, num(3)), 0, X(2), false, TermList::makeEmpty()},
         {fun(Theory::RAT_PRODUCT, x, rat(2, 3)), 0, rat(4, 1), true,
          fun(Theory::RAT_DIVIDE, rat(4, 1), rat(2, 3))},
         {fun(Theory::RAT_PRODUCT, x, rat(0, 1)), 0, rat(4, 1), false, TermList::makeEmpty()},
         {fun(Theory::RAT_PRODUCT, x, X(1)), 0, rat(4, 1), false, TermList::makeEmpty()},
         {fun(Theory::REAL_PRODUCT, x, real(0, 1)), 0, real(2, 1), false, TermList::makeEmpty()},
         {fun(Theory::INT_QUOTIENT_E, x, num(2)), 0, num(3), false, TermList::makeEmpty()},
       }) {
    // The results are terms such as $sum applied to numerals, not computed values, so they are
    // compared with terms built the same way.
    Inversion inv = invert(c.t, c.position, c.rhs);
    EXPECT_EQ(inv.ok, c.ok) << c.t.toString();
    if (c.ok) {
      EXPECT_EQ(inv.result, c.expected) << c.t.toString() << " gave " << inv.result.toString();
    } else {
      EXPECT_TRUE(inv.result.isEmpty()) << c.t.toString();
    }
    // None of these rows may leave a condition behind, neither the solved nor the refused ones.
    EXPECT_TRUE(inv.sideConditions.isEmpty()) << c.t.toString();
  }
}

TEST(TheoryInterpreted, RealProductByANonNumeralAddsTheZeroDivisorCondition)
{
  TermList x = X(0);
  TermList y = X(1);
  // From x * y = 2 follows x = 2 / y, or y is zero. y is a variable, so the second case cannot be
  // ruled out and is handed back as a literal. The rational product in the table above is refused
  // in the same situation.
  Inversion inv = invert(fun(Theory::REAL_PRODUCT, x, y), 0, real(2, 1));
  ASSERT_TRUE(inv.ok);
  EXPECT_EQ(inv.result, fun(Theory::REAL_DIVIDE, real(2, 1), y));
  ASSERT_EQ(inv.sideConditions.size(), 1u);
  EXPECT_EQ(inv.sideConditions[0], Literal::createEquality(true, real(0, 1), y, Sorts::SORT_REAL));
  // The condition is the positive literal 0 = y, an alternative to the solved equation and not a
  // demand that y differ from zero.
  EXPECT_TRUE(inv.sideConditions[0]->isPositive());

  // The factor 1/2 is visibly non-zero, so the division needs no extra case.
  Inversion byNumeral = invert(fun(Theory::REAL_PRODUCT, real(1, 2), x), 1, real(2, 1));
  ASSERT_TRUE(byNumeral.ok);
  EXPECT_EQ(byNumeral.result, fun(Theory::REAL_DIVIDE, real(2, 1), real(1, 2)));
  EXPECT_TRUE(byNumeral.sideConditions.isEmpty());
}

TEST(TheoryInterpreted, DifferenceIsInvertedSoundlyForItsSecondArgument)
{
  TermList x = X(0);
  // x - 10 = 3: x = 3 + 10.
  Inversion first = invert(fun(Theory::INT_DIFFERENCE, x, num(10)), 0, num(3));
  ASSERT_TRUE(first.ok);
  // The right side comes first in the sum. Terms are compared as built, so 10 + 3 would be a
  // different result.
  EXPECT_EQ(first.result, fun(Theory::INT_SUM, num(3), num(10)));
  // 10 - x = 3: x = 10 - 3 (that is 7, not 13).
  Inversion second = invert(fun(Theory::INT_DIFFERENCE, num(10), x), 1, num(3));
  ASSERT_TRUE(second.ok);
  // The unknown is subtracted here, so the operands swap roles: the minuend stays first and the
  // right side is taken from it.
  EXPECT_EQ(second.result, fun(Theory::INT_DIFFERENCE, num(10), num(3)));
  // No division is involved, so the right side may be any term, here the variable X3.
  Inversion realSecond = invert(fun(Theory::REAL_DIFFERENCE, real(1, 1), x), 1, X(3));
  ASSERT_TRUE(realSecond.ok);
  EXPECT_EQ(realSecond.result, fun(Theory::REAL_DIFFERENCE, real(1, 1), X(3)));
}

TEST(TheoryInterpreted, DivisionIsInvertedOnlyWhereTheDivisorIsKnownNonZero)
{
  TermList x = X(0);
  TermList y = X(1);
  TermList none = TermList::makeEmpty();
  TermList xPlusOne = fun(Theory::REAL_SUM, x, real(1, 1));
  // A quotient by zero has no fixed value: o / x = r may hold with x = 0, so
  // solving for a divisor keeps that case as the disjunct 0 = x.
  auto ratZero = [](TermList d) { return Literal::createEquality(true, rat(0, 1), d, Sorts::SORT_RATIONAL); };
  // Builds the expected zero case. createEquality puts its sides in canonical order and shares the
  // literal, so the order in which the inversion passes them does not matter.
  auto realZero = [](TermList d) { return Literal::createEquality(true, real(0, 1), d, Sorts::SORT_REAL); };
  struct Case {
    TermList t;
    unsigned position;
    TermList rhs;
    bool ok;
    TermList expected;
    // Null stands for no condition at all, and the stack must then be empty.
    Literal* sideCondition;
  };
  // Worked rows: 10 / x = 2 gives x = 10 / 2, that is 5, or 0 = x. 0 / x = 1 gives x = 0 / 1 with
  // the same alternative. 10 / x = 0 is refused, since solving would divide by the right side 0,
  // and a variable right side is refused because it might be 0. Solving for the dividend
  // multiplies: x / 2 = 3 gives 3 * 2. With a variable divisor only the real version succeeds,
  // adding 0 = y.
  for (auto c : std::initializer_list<Case>{
         // o / x = r: x = o / r or x = 0, only for a non-zero numeral r.
         {fun(Theory::RAT_DIVIDE, rat(10, 1), x), 1, rat(2, 1), true, fun(Theory::RAT_DIVIDE, rat(10, 1), rat(2, 1)),
          ratZero(x)},
         {fun(Theory::RAT_DIVIDE, rat(1, 1), x), 1, rat(2, 1), true, fun(Theory::RAT_DIVIDE, rat(1, 1), rat(2, 1)),
          ratZero(x)},
         {fun(Theory::RAT_DIVIDE, rat(0, 1), x), 1, rat(1, 1), true, fun(Theory::RAT_DIVIDE, rat(0, 1), rat(1, 1)),
          ratZero(x)},
         {fun(Theory::RAT_DIVIDE, rat(10, 1), x), 1, rat(0, 1), false, none, nullptr},
         {fun(Theory::RAT_DIVIDE, rat(10, 1), x), 1, y, false, none, nullptr},
         {fun(Theory::REAL_DIVIDE, real(1, 1), x), 1, real(2, 1), true,
          fun(Theory::REAL_DIVIDE, real(1, 1), real(2, 1)), realZero(x)},
         {fun(Theory::REAL_DIVIDE, real(0, 1), x), 1, real(1, 1), true,
          fun(Theory::REAL_DIVIDE, real(0, 1), real(1, 1)), realZero(x)},
         {fun(Theory::REAL_DIVIDE, y, x), 1, real(4, 1), true, fun(Theory::REAL_DIVIDE, y, real(4, 1)), realZero(x)},
         // A compound divisor: its own zero is the disjunct.
         {fun(Theory::REAL_DIVIDE, real(1, 1), xPlusOne), 1, real(2, 1), true,
          fun(Theory::REAL_DIVIDE, real(1, 1), real(2, 1)), realZero(xPlusOne)},
         {fun(Theory::REAL_DIVIDE, real(1, 1), x), 1, real(0, 1), false, none, nullptr},
         {fun(Theory::REAL_DIVIDE, real(1, 1), x), 1, y, false, none, nullptr},
         // x / o = r: x = r * o, for a non-zero divisor.
         {fun(Theory::RAT_DIVIDE, x, rat(2, 1)), 0, rat(3, 1), true, fun(Theory::RAT_PRODUCT, rat(3, 1), rat(2, 1)),
          nullptr},
         {fun(Theory::REAL_DIVIDE, x, real(2, 1)), 0, real(3, 1), true,
          fun(Theory::REAL_PRODUCT, real(3, 1), real(2, 1)), nullptr},
         {fun(Theory::RAT_DIVIDE, x, rat(0, 1)), 0, rat(3, 1), false, none, nullptr},
         {fun(Theory::RAT_DIVIDE, x, y), 0, rat(3, 1), false, none, nullptr},
         {fun(Theory::REAL_DIVIDE, x, real(0, 1)), 0, real(3, 1), false, none, nullptr},
         {fun(Theory::REAL_DIVIDE, x, y), 0, real(3, 1), true, fun(Theory::REAL_PRODUCT, real(3, 1), y), realZero(y)},
         // Integer quotients are never inverted.
         {fun(Theory::INT_DIVIDE, num(6), x), 1, num(2), false, none, nullptr},
         {fun(Theory::INT_DIVIDE, x, num(2)), 0, num(3), false, none, nullptr},
       }) {
    Inversion inv = invert(c.t, c.position, c.rhs);
    EXPECT_EQ(inv.ok, c.ok) << c.t.toString() << " = " << c.rhs.toString();
    if (c.ok) {
      EXPECT_EQ(inv.result, c.expected) << c.t.toString() << " gave " << inv.result.toString();
    }
    // The condition is checked apart from ok, so refused rows, which have a null here, must leave
    // the stack empty as well.
    if (c.sideCondition) {
      // A fatal check, because the next one reads element 0 of the stack.
      ASSERT_EQ(inv.sideConditions.size(), 1u) << c.t.toString() << " = " << c.rhs.toString();
      EXPECT_EQ(inv.sideConditions[0], c.sideCondition)
          << c.t.toString() << " gave " << inv.sideConditions[0]->toString();
    } else {
      EXPECT_TRUE(inv.sideConditions.isEmpty()) << c.t.toString() << " = " << c.rhs.toString();
    }
  }
}
