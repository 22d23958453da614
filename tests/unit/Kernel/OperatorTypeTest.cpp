// Symbol types: which factory result is a predicate type, the text forms
// (including the boolean sort under show_fool), equality and single-sort tests.
#include <gtest/gtest.h>

#include <memory>

#include "Kernel/OperatorType.hpp"
#include "Kernel/Sorts.hpp"
#include "Lib/Environment.hpp"
#include "Shell/Options.hpp"

using Kernel::BaseType;
using Kernel::FunctionType;
using Kernel::PredicateType;
using Kernel::Sorts;
using Lib::env;

namespace {

// The factories hand out raw pointers that the caller has to delete; this also frees them when an
// ASSERT leaves a test early.
typedef std::unique_ptr<BaseType> TypePtr;

const unsigned I = Sorts::SORT_INDIVIDUAL;
const unsigned O = Sorts::SORT_FORMULA;
const unsigned INT = Sorts::SORT_INTEGER;
const unsigned RAT = Sorts::SORT_RATIONAL;
const unsigned BOOL = Sorts::SORT_BOOLEAN;

// Sets the global option for one scope and puts the earlier value back on leaving it, also after a
// failed ASSERT, so that no setting leaks into other tests.
class ShowFool {
public:
  explicit ShowFool(bool value) : _old(env.options->showFool()) { env.options->setShowFool(value); }
  ~ShowFool() { env.options->setShowFool(_old); }

private:
  bool _old;
};

} // namespace

TEST(OperatorType, ResultFormulaMakesPredicateType)
{
  ShowFool off(false);
  TypePtr pred(BaseType::makeType1(I, O));
  EXPECT_FALSE(pred->isFunctionType());
  EXPECT_NE(dynamic_cast<PredicateType*>(pred.get()), nullptr);
  EXPECT_EQ(pred->toString(), "($i) > $o");

  // A result of the boolean sort stays a function type, although with the option off it prints
  // exactly like the predicate above.
  TypePtr boolFun(BaseType::makeType1(I, BOOL));
  ASSERT_TRUE(boolFun->isFunctionType());
  // The cast is valid only because the ASSERT before it has established a function type.
  EXPECT_EQ(static_cast<FunctionType*>(boolFun.get())->result(), BOOL);
  EXPECT_EQ(boolFun->toString(), "($i) > $o");
  {
    // Nested on purpose: at the closing brace the option returns to the value set by the outer
    // object. Only the boolean sort changes its text; the $o of a predicate does not.
    ShowFool on(true);
    EXPECT_EQ(boolFun->toString(), "($i) > $bool");
    EXPECT_EQ(pred->toString(), "($i) > $o");
  }
}

TEST(OperatorType, TextForms)
{
  ShowFool off(false);
  // A null sort array stands for individuals in all places, as in the rows printing $i * $i. With
  // no arguments the text is the bare result, without parentheses or arrow.
  struct Case { BaseType* type; const char* text; };
  Case cases[] = {
    {BaseType::makeType2(INT, INT, O), "($int * $int) > $o"},
    {BaseType::makeType0(RAT), "$rat"},
    {BaseType::makeType0(O), "$o"},
    {BaseType::makeType3(I, INT, BOOL, RAT), "($i * $int * $o) > $rat"},
    {BaseType::makeType(2, nullptr, I), "($i * $i) > $i"},
    {BaseType::makeTypeUniformRange(3, INT, INT), "($int * $int * $int) > $int"},
    {BaseType::makeTypeUniformRange(0, INT, O), "$o"},
    {new FunctionType(3), "($i * $i * $i) > $i"},
    {new PredicateType(2, nullptr), "($i * $i) > $o"},
  };
  for (const Case& c : cases) {
    // Takes over the raw pointer from the table, so each type is freed at the end of its round.
    TypePtr owner(c.type);
    EXPECT_EQ(c.type->toString(), c.text);
  }
}

TEST(OperatorType, ArgumentsAreCopied)
{
  unsigned sorts[] = {INT, RAT, I};
  TypePtr type(BaseType::makeType(3, sorts, INT));
  // Changing the caller's array after construction exposes a type that kept the pointer: argument
  // 0 would then read as I.
  sorts[0] = I;
  ASSERT_EQ(type->arity(), 3u);
  EXPECT_EQ(type->arg(0), INT);
  EXPECT_EQ(type->arg(1), RAT);
  EXPECT_EQ(type->arg(2), I);
  EXPECT_EQ(type->argsToString(), "($int * $rat * $i)");

  TypePtr constant(BaseType::makeType0(INT));
  EXPECT_EQ(constant->arity(), 0u);
  // The argument list alone still prints its parentheses when empty, while the full text of a
  // constant leaves it out.
  EXPECT_EQ(constant->argsToString(), "()");
}

TEST(OperatorType, Equality)
{
  unsigned ii[] = {INT, INT};
  TypePtr fInt(BaseType::makeType(2, ii, INT));
  TypePtr fInt2(BaseType::makeTypeUniformRange(2, INT, INT));
  TypePtr fRat(BaseType::makeType(2, ii, RAT));
  TypePtr pred(BaseType::makeType(2, ii, O));
  // Not made by the factories: a function type whose result is $o.
  TypePtr funToO(new FunctionType(2, ii, O));
  TypePtr fShort(BaseType::makeType1(INT, INT));
  TypePtr c1(BaseType::makeType0(INT));
  TypePtr c2(BaseType::makeType(0, nullptr, INT));
  TypePtr p0a(new PredicateType(0, nullptr));
  TypePtr p0b(BaseType::makeType0(O));

  EXPECT_TRUE(*fInt == *fInt2);
  EXPECT_FALSE(*fInt == *fRat);
  // Arguments and result sort agree here, so only the kind of type tells them apart. Both
  // directions are asked because either side may be the one whose operator decides.
  EXPECT_FALSE(*pred == *funToO);
  EXPECT_FALSE(*funToO == *pred);
  // Different lengths are also asked both ways, since a comparison using the arity of just one
  // side could take a prefix for the whole.
  EXPECT_FALSE(*fInt == *fShort);
  EXPECT_FALSE(*fShort == *fInt);
  EXPECT_TRUE(*c1 == *c2);
  EXPECT_TRUE(*p0a == *p0b);
  EXPECT_FALSE(*p0a == *c1);
  unsigned iInt[] = {I, INT};
  TypePtr fOther(BaseType::makeType(2, iInt, INT));
  EXPECT_FALSE(*fInt == *fOther);
}

TEST(OperatorType, SingleSortType)
{
  TypePtr iiToInt(BaseType::makeType2(I, I, INT));
  // For a function the result counts as well: two $i arguments with an $int result are of no
  // single sort.
  EXPECT_FALSE(iiToInt->isSingleSortType(I));
  EXPECT_FALSE(iiToInt->isSingleSortType(INT));
  TypePtr intOp(BaseType::makeType2(INT, INT, INT));
  EXPECT_TRUE(intOp->isSingleSortType(INT));
  EXPECT_FALSE(intOp->isSingleSortType(I));
  // A predicate's result is left out of the test, so a proposition has no sort to disagree and
  // passes for any number asked.
  TypePtr prop(BaseType::makeType0(O));
  for (unsigned s = 0; s < 7; s++) {
    EXPECT_TRUE(prop->isSingleSortType(s)) << s;
  }
  TypePtr intPred(BaseType::makeType2(INT, INT, O));
  EXPECT_TRUE(intPred->isSingleSortType(INT));
  EXPECT_FALSE(intPred->isSingleSortType(O));
}
