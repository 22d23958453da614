// The catalogue of interpretations: classification of every fixed number
// against the tables, the types of operations, and the numbering of array
// operations in the order array sorts are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Kernel/OperatorType.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Theory.hpp"
#include "Lib/Environment.hpp"
#include "Shell/Options.hpp"
#include "tests/unit/TestProcess.hpp"

using Kernel::BaseType;
using Kernel::Sorts;
using Kernel::Theory;
using Lib::env;

namespace {

// The type getters return raw pointers that the tests take over; holding them here frees each type
// at the end of its scope.
typedef std::unique_ptr<BaseType> TypePtr;

// Also used for numbers past the last enumerator, such as 83, which is how array operations are
// addressed.
Theory::Interpretation itp(unsigned number)
{
  return static_cast<Theory::Interpretation>(number);
}

/** The numbers of the closed ranges given as pairs. */
std::vector<unsigned> ranges(std::initializer_list<std::pair<unsigned, unsigned>> rs)
{
  std::vector<unsigned> res;
  for (auto r : rs) {
    // Both ends are included, so {4, 8} yields 4, 5, 6, 7 and 8, and {0, 0} yields just 0.
    for (unsigned i = r.first; i <= r.second; i++) {
      res.push_back(i);
    }
  }
  return res;
}

bool in(const std::vector<unsigned>& set, unsigned i)
{
  return std::find(set.begin(), set.end(), i) != set.end();
}

} // namespace

TEST(Theory, EnumeratorsFollowTheBlockLayout)
{
  // Equality is 0, then come three blocks of eight predicates: integers 1 to 8, rationals 9 to 16,
  // reals 17 to 24. The functions follow as integers 25 to 41, rationals 42 to 57 and reals 58 to
  // 73. The integer block is one longer because it starts with INT_SUCCESSOR, which has no
  // counterpart in the other two.
  EXPECT_EQ(Theory::EQUAL, 0u);
  EXPECT_EQ(Theory::INT_IS_INT, 1u);
  EXPECT_EQ(Theory::INT_DIVIDES, 8u);
  EXPECT_EQ(Theory::RAT_GREATER, 12u);
  EXPECT_EQ(Theory::REAL_GREATEREQ, 21u);
  EXPECT_EQ(Theory::REAL_DIVIDES, 24u);
  EXPECT_EQ(Theory::INT_SUCCESSOR, 25u);
  EXPECT_EQ(Theory::INT_UMINUS, 26u);
  EXPECT_EQ(Theory::INT_SUM, 27u);
  EXPECT_EQ(Theory::INT_MODULO, 31u);
  EXPECT_EQ(Theory::INT_ROUND, 41u);
  EXPECT_EQ(Theory::RAT_QUOTIENT, 47u);
  EXPECT_EQ(Theory::RAT_PRODUCT, 45u);
  EXPECT_EQ(Theory::REAL_QUOTIENT, 63u);
  EXPECT_EQ(Theory::REAL_ROUND, 73u);
  // Conversions form a table of three source by three target sorts in the order integer, rational,
  // real, so the number is 74 + 3 * source + target. RAT_TO_REAL is 74 + 3 * 1 + 2 = 79.
  EXPECT_EQ(Theory::INT_TO_INT, 74u);
  EXPECT_EQ(Theory::RAT_TO_REAL, 79u);
  EXPECT_EQ(Theory::REAL_TO_REAL, 82u);
  EXPECT_EQ(Theory::LAST_FIXED_INTERPRETATION, 82u);
  // The array operations are counted from 0 on their own. They are kinds of operation and not
  // interpretation numbers, so ARRAY_SELECT being equal to EQUAL is no clash.
  EXPECT_EQ(Theory::ARRAY_SELECT, 0u);
  EXPECT_EQ(Theory::ARRAY_BOOL_SELECT, 1u);
  EXPECT_EQ(Theory::ARRAY_STORE, 2u);
}

TEST(Theory, ClassificationOfFixedNumbers)
{
  const std::vector<unsigned> functions = ranges({{25, 82}});
  const std::vector<unsigned> binary =
    ranges({{0, 0}, {4, 8}, {12, 16}, {20, 24}, {27, 37}, {43, 53}, {59, 69}});
  // The last predicate of each block, 8, 16 and 24, is divisibility: binary, but no inequality.
  const std::vector<unsigned> inequalities = ranges({{4, 7}, {12, 15}, {20, 23}});
  // Linear and non-linear do not cover all functions. Successor 25 and the unary functions 38 to
  // 41, for example, are in neither set.
  const std::vector<unsigned> linear = ranges({{26, 28}, {42, 44}, {58, 60}});
  const std::vector<unsigned> nonLinear = ranges({{29, 37}, {45, 53}, {61, 69}});
  // 74, 78 and 82 are missing because they map a sort to itself, and those do not count as
  // conversions.
  const std::vector<unsigned> conversions = {75, 76, 77, 79, 80, 81};
  for (unsigned i = 0; i <= 82; i++) {
    EXPECT_EQ(Theory::isFunction(itp(i)), in(functions, i)) << i;
    EXPECT_EQ(Theory::getArity(itp(i)), in(binary, i) ? 2u : 1u) << i;
    EXPECT_EQ(Theory::isInequality(itp(i)), in(inequalities, i)) << i;
    EXPECT_EQ(Theory::isLinearOperation(itp(i)), in(linear, i)) << i;
    EXPECT_EQ(Theory::isNonLinearOperation(itp(i)), in(nonLinear, i)) << i;
    EXPECT_EQ(Theory::isConversionOperation(itp(i)), in(conversions, i)) << i;
    // Equality works on any sort and a real conversion has two, so these have no single sort.
    // INT_TO_INT, number 74, does have one.
    EXPECT_EQ(Theory::hasSingleSort(itp(i)), i != 0 && !in(conversions, i)) << i;
    EXPECT_FALSE(Theory::isArrayOperation(itp(i))) << i;
  }
}

TEST(Theory, OperationSorts)
{
  struct Case { unsigned first, last, sort; };
  // The ranges cover exactly the fixed numbers for which hasSingleSort holds; equality and the
  // conversions between different sorts are left out.
  for (auto c : std::initializer_list<Case>{
         {1, 8, Sorts::SORT_INTEGER}, {25, 41, Sorts::SORT_INTEGER}, {74, 74, Sorts::SORT_INTEGER},
         {9, 16, Sorts::SORT_RATIONAL}, {42, 57, Sorts::SORT_RATIONAL}, {78, 78, Sorts::SORT_RATIONAL},
         {17, 24, Sorts::SORT_REAL}, {58, 73, Sorts::SORT_REAL}, {82, 82, Sorts::SORT_REAL}}) {
    for (unsigned i = c.first; i <= c.last; i++) {
      EXPECT_EQ(Theory::getOperationSort(itp(i)), c.sort) << i;
    }
  }
}

TEST(Theory, OperationTypes)
{
  // The expected texts, with $o as the result of predicates, are those printed with this option
  // off, so it is set before any text is made.
  env.options->setShowFool(false);
  struct Case { unsigned i; const char* text; bool function; };
  // Equality has no sort of its own, yet its type is still given, over the default sort $i.
  for (auto c : std::initializer_list<Case>{
         {Theory::EQUAL, "($i * $i) > $o", false},
         {Theory::INT_LESS, "($int * $int) > $o", false},
         {Theory::RAT_IS_INT, "($rat) > $o", false},
         {Theory::INT_DIVIDES, "($int * $int) > $o", false},
         {Theory::INT_SUCCESSOR, "($int) > $int", true},
         {Theory::RAT_SUM, "($rat * $rat) > $rat", true},
         {Theory::REAL_FLOOR, "($real) > $real", true},
         {Theory::REAL_REMAINDER_F, "($real * $real) > $real", true},
         {Theory::INT_TO_INT, "($int) > $int", true},
         {Theory::RAT_TO_RAT, "($rat) > $rat", true},
         {Theory::INT_TO_REAL, "($int) > $real", true},
         {Theory::RAT_TO_INT, "($rat) > $int", true},
         {Theory::REAL_TO_RAT, "($real) > $rat", true}}) {
    TypePtr type(Theory::getOperationType(itp(c.i)));
    EXPECT_EQ(type->toString(), c.text) << c.i;
    EXPECT_EQ(type->isFunctionType(), c.function) << c.i;
  }
  TypePtr conversion(Theory::getConversionOperationType(Theory::REAL_TO_INT));
  EXPECT_EQ(conversion->toString(), "($real) > $int");
}

TEST(Theory, OneTheoryObject)
{
  // The accessor, the global pointer and the static member must all lead to the same object, so
  // the addresses are compared.
  EXPECT_EQ(Theory::instance(), &Theory::theory_obj);
  EXPECT_EQ(Kernel::theory, &Theory::theory_obj);
}

// Numbers depend on the order of registration, so the whole sequence is one
// test, in a process where no other test has made an array sort.
TEST(Theory, ArrayOperationsAreNumberedInOrderOfArraySorts)
{
  RUN_IN_A_FRESH_PROCESS();
  env.options->setShowFool(false);
  // 83 is LAST_FIXED_INTERPRETATION + 1, which stays unused until the first array sort is made.
  EXPECT_FALSE(Theory::isArrayOperation(itp(83)));
  EXPECT_FALSE(Theory::isArraySort(Sorts::SORT_INTEGER));
  // A number that belongs to no sort has to be answered with false as well.
  EXPECT_FALSE(Theory::isArraySort(100000));

  unsigned intArray = env.sorts->addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_INTEGER);
  unsigned boolArray = env.sorts->addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_BOOLEAN);
  EXPECT_TRUE(Theory::isArraySort(intArray));

  // 83 store and 84 select of the first, 85 store and 86 boolean select of the second.
  struct Case { unsigned i; bool function; unsigned arity; unsigned sort; const char* type; };
  const vstring ia = env.sorts->sortName(intArray);
  const vstring ba = env.sorts->sortName(boolArray);
  EXPECT_EQ(ia, "$array($int,$int)");
  EXPECT_EQ(ba, "$array($int,$o)");
  // The sort column holds the result: the array itself for a store, the element for a select.
  // Store takes array, index and value, hence arity 3. Select from a Boolean array results in $o,
  // so 86 is a predicate while 84 is a function.
  Case cases[] = {
    {83, true, 3, intArray, "($array($int,$int) * $int * $int) > $array($int,$int)"},
    {84, true, 2, Sorts::SORT_INTEGER, "($array($int,$int) * $int) > $int"},
    {85, true, 3, boolArray, "($array($int,$o) * $int * $o) > $array($int,$o)"},
    {86, false, 2, Sorts::SORT_BOOLEAN, "($array($int,$o) * $int) > $o"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Theory::isArrayOperation(itp(c.i))) << c.i;
    EXPECT_EQ(Theory::isFunction(itp(c.i)), c.function) << c.i;
    EXPECT_EQ(Theory::getArity(itp(c.i)), c.arity) << c.i;
    EXPECT_EQ(Theory::getArrayOperationSort(itp(c.i)), c.sort) << c.i;
    EXPECT_EQ(Theory::getArrayDomainSort(itp(c.i)), Sorts::SORT_INTEGER) << c.i;
    // This holds although the argument types mix the array, index and element sorts.
    EXPECT_TRUE(Theory::hasSingleSort(itp(c.i))) << c.i;
    TypePtr type(Theory::getArrayOperationType(itp(c.i)));
    EXPECT_EQ(type->toString(), c.type) << c.i;
    EXPECT_EQ(type->isFunctionType(), c.function) << c.i;
    // The general getter has to recognise array operations and give an equal type. The two results
    // are separate objects, so they are compared by value.
    TypePtr general(Theory::getOperationType(itp(c.i)));
    EXPECT_TRUE(*general == *type) << c.i;
  }
  EXPECT_FALSE(Theory::isArrayOperation(itp(87)));

  // Registering a pair again keeps its number and hands out none.
  Theory::addStructuredSortInterpretation(intArray, Theory::ARRAY_STORE);
  EXPECT_FALSE(Theory::isArrayOperation(itp(87)));
  // A pair for a sort that is no array sort takes a number but is no array operation.
  Theory::addStructuredSortInterpretation(Sorts::SORT_INTEGER, Theory::ARRAY_SELECT);
  EXPECT_FALSE(Theory::isArrayOperation(itp(87)));
  unsigned third = env.sorts->addArraySort(Sorts::SORT_INDIVIDUAL, Sorts::SORT_INDIVIDUAL);
  // The stray pair above has used up 87, so the third array gets 88 for its store and 89 for its
  // select.
  EXPECT_TRUE(Theory::isArrayOperation(itp(88)));
  EXPECT_EQ(Theory::getArrayOperationSort(itp(88)), third);
  EXPECT_EQ(Theory::getArrayOperationSort(itp(89)), Sorts::SORT_INDIVIDUAL);
}
