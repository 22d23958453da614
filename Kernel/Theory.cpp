// Kernel/Theory.cpp
//
// Classification of interpretation numbers and the numbering of array
// operations. Fixed numbers are answered from their block and position; the
// positions are the same in every arithmetic sort.
#include "Lib/Allocator.hpp"

#include "Kernel/Theory.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"

#include "Kernel/Sorts.hpp"

namespace Kernel {

// Answers what kind, arity, sort and type an operation number has. For an arithmetic predicate or
// function, dividing its offset by the block size gives the sort, and the remainder gives the
// operation. A number above LAST_FIXED_INTERPRETATION is looked up in the pair table of
// theory_obj, which addStructuredSortInterpretation fills, so a pair must be registered before its
// arity or type is asked for. getOperationType joins these paths: it hands conversions between
// sorts and array operations to their own builders and assembles the other types from getArity and
// getOperationSort.
Theory Theory::theory_obj;
// Taking this address is constant initialization, so the pointer is set before constructors of
// static objects run.
Theory* theory = &Theory::theory_obj;

Theory::Theory() {}

Theory::~Theory() {}

namespace {

const unsigned PREDICATE_BLOCK_START = Theory::INT_IS_INT;
const unsigned PREDICATE_BLOCK_END = Theory::REAL_DIVIDES;
const unsigned PREDICATE_BLOCK_SIZE = 8;
const unsigned FUNCTION_BLOCK_START = Theory::INT_UMINUS;
const unsigned FUNCTION_BLOCK_END = Theory::REAL_ROUND;
const unsigned FUNCTION_BLOCK_SIZE = 16;

// Positions inside a block.
const unsigned PRED_GREATER = Theory::INT_GREATER - Theory::INT_IS_INT;
const unsigned PRED_LESSEQ = Theory::INT_LESSEQ - Theory::INT_IS_INT;
const unsigned FUN_UMINUS = 0;
const unsigned FUN_DIFFERENCE = Theory::INT_DIFFERENCE - Theory::INT_UMINUS;
const unsigned FUN_PRODUCT = Theory::INT_PRODUCT - Theory::INT_UMINUS;
// Positions 0 to 2 are linear, 3 to 11 non-linear and 12 to 15 unary roundings. The range tests
// below depend on that order of the enumerators.
const unsigned FUN_REMAINDER_F = Theory::INT_REMAINDER_F - Theory::INT_UMINUS;

bool isArithmeticPredicate(unsigned i)
{
  return i >= PREDICATE_BLOCK_START && i <= PREDICATE_BLOCK_END;
}

bool isArithmeticFunction(unsigned i)
{
  return i >= FUNCTION_BLOCK_START && i <= FUNCTION_BLOCK_END;
}

unsigned predicatePosition(unsigned i)
{
  // RAT_LESS is 14 and (14 - 1) % 8 = 5, the same position as INT_LESS, which is 6.
  return (i - PREDICATE_BLOCK_START) % PREDICATE_BLOCK_SIZE;
}

unsigned functionPosition(unsigned i)
{
  return (i - FUNCTION_BLOCK_START) % FUNCTION_BLOCK_SIZE;
}

/** The arithmetic sorts in block order: $int, $rat, $real. */
unsigned arithmeticSort(unsigned blockIndex)
{
  // Holds only while the three sort constants are consecutive in this order.
  return Sorts::SORT_INTEGER + blockIndex;
}

} // namespace

bool Theory::isFunction(Interpretation i)
{
  if (i > LAST_FIXED_INTERPRETATION) {
    unsigned sort;
    StructuredSortInterpretation op;
    getStructuredSortInterpretation(i, sort, op);
    return op != ARRAY_BOOL_SELECT;
  }
  // Equality and the predicate blocks are numbered below the successor.
  return i >= INT_SUCCESSOR;
}

unsigned Theory::getArity(Interpretation i)
{
  if (i > LAST_FIXED_INTERPRETATION) {
    unsigned sort;
    StructuredSortInterpretation op;
    getStructuredSortInterpretation(i, sort, op);
    return op == ARRAY_STORE ? 3 : 2;
  }
  if (i == EQUAL) {
    return 2;
  }
  if (isArithmeticPredicate(i)) {
    // RAT_IS_REAL, 11, has position 2 and takes one argument; RAT_GREATER, 12, has position 3 and
    // takes two.
    return predicatePosition(i) < PRED_GREATER ? 1 : 2;
  }
  if (isArithmeticFunction(i)) {
    unsigned pos = functionPosition(i);
    return (pos == FUN_UMINUS || pos > FUN_REMAINDER_F) ? 1 : 2;
  }
  // The successor and the conversions.
  return 1;
}

bool Theory::isInequality(Interpretation i)
{
  if (!isArithmeticPredicate(i)) {
    return false;
  }
  unsigned pos = predicatePosition(i);
  return pos >= PRED_GREATER && pos <= PRED_LESSEQ;
}

bool Theory::isLinearOperation(Interpretation i)
{
  // The successor, 25, lies just before the function blocks and so does not count as linear.
  return isArithmeticFunction(i) && functionPosition(i) <= FUN_DIFFERENCE;
}

bool Theory::isNonLinearOperation(Interpretation i)
{
  if (!isArithmeticFunction(i)) {
    return false;
  }
  unsigned pos = functionPosition(i);
  return pos >= FUN_PRODUCT && pos <= FUN_REMAINDER_F;
}

// The identities such as INT_TO_INT are left out, so hasSingleSort accepts them and
// getOperationType gives them a type through getOperationSort.
bool Theory::isConversionOperation(Interpretation i)
{
  switch (i) {
  case INT_TO_RAT:
  case INT_TO_REAL:
  case RAT_TO_INT:
  case RAT_TO_REAL:
  case REAL_TO_INT:
  case REAL_TO_RAT:
    return true;
  default:
    return false;
  }
}

bool Theory::hasSingleSort(Interpretation i)
{
  return i != EQUAL && !isConversionOperation(i);
}

unsigned Theory::getOperationSort(Interpretation i)
{
  if (isArithmeticPredicate(i)) {
    return arithmeticSort((i - PREDICATE_BLOCK_START) / PREDICATE_BLOCK_SIZE);
  }
  if (i == INT_SUCCESSOR) {
    return Sorts::SORT_INTEGER;
  }
  if (isArithmeticFunction(i)) {
    // RAT_SUM is 43, and (43 - 26) / 16 = 1 selects $rat.
    return arithmeticSort((i - FUNCTION_BLOCK_START) / FUNCTION_BLOCK_SIZE);
  }
  switch (i) {
  case INT_TO_INT:
    return Sorts::SORT_INTEGER;
  case RAT_TO_RAT:
    return Sorts::SORT_RATIONAL;
  case REAL_TO_REAL:
    return Sorts::SORT_REAL;
  default:
    INVALID_OPERATION("interpretation without a single operation sort");
  }
}

BaseType* Theory::getConversionOperationType(Interpretation i)
{
  if (!isConversionOperation(i)) {
    INVALID_OPERATION("not a conversion between sorts");
  }
  // The nine conversions form a 3 by 3 table. RAT_TO_REAL is 79, offset 5: 5 / 3 = 1 is the
  // argument sort $rat and 5 % 3 = 2 the result sort $real.
  unsigned offset = i - INT_TO_INT;
  return BaseType::makeType1(arithmeticSort(offset / 3), arithmeticSort(offset % 3));
}

BaseType* Theory::getOperationType(Interpretation i)
{
  if (isConversionOperation(i)) {
    return getConversionOperationType(i);
  }
  // Must come before the general path, where getOperationSort raises an error for array numbers
  // and args has no room for the three arguments of a store.
  if (i > LAST_FIXED_INTERPRETATION) {
    return getArrayOperationType(i);
  }
  // Reused from call to call; fixed operations have at most two arguments.
  static unsigned args[2];
  unsigned arity = getArity(i);
  // Equality has no sort of its own and would make getOperationSort raise an error, so it is typed
  // over the individuals.
  unsigned sort = i == EQUAL ? static_cast<unsigned>(Sorts::SORT_INDIVIDUAL) : getOperationSort(i);
  for (unsigned k = 0; k < arity; k++) {
    args[k] = sort;
  }
  unsigned result = i < INT_SUCCESSOR ? static_cast<unsigned>(Sorts::SORT_FORMULA) : sort;
  return BaseType::makeType(arity, args, result);
}

void Theory::addStructuredSortInterpretation(unsigned sort, StructuredSortInterpretation op)
{
  Lib::DHMap<StructuredSortKey, unsigned>& pairs = theory_obj._structuredSortInterpretations;
  // The first pair gets 82 + 1 + 0 = 83 and the next 84. Numbers stay unique only while no pair is
  // removed, because the size would then repeat.
  pairs.insert(StructuredSortKey(sort, op), LAST_FIXED_INTERPRETATION + 1 + pairs.size());
}

// The table is keyed by pair, so finding a number is a linear scan. On false, sort and op are left
// unset.
bool Theory::findStructuredSortInterpretation(Interpretation i, unsigned& sort, StructuredSortInterpretation& op)
{
  if (i <= LAST_FIXED_INTERPRETATION) {
    return false;
  }
  Lib::DHMap<StructuredSortKey, unsigned>::Iterator it(theory_obj._structuredSortInterpretations);
  while (it.hasNext()) {
    StructuredSortKey key;
    if (it.next(key) == i) {
      sort = key.first;
      op = key.second;
      return true;
    }
  }
  return false;
}

void Theory::getStructuredSortInterpretation(Interpretation i, unsigned& sort, StructuredSortInterpretation& op)
{
  // Callers pass uninitialized variables and read them straight afterwards, so a failed lookup
  // must not return.
  if (!findStructuredSortInterpretation(i, sort, op)) {
    INVALID_OPERATION("interpretation number of no array operation");
  }
}

bool Theory::isArraySort(unsigned sort)
{
  Sorts* sorts = Lib::env.sorts;
  // The bound is tested first, so sortInfo is not asked about a number outside the sort table.
  return sort < sorts->sortCount() && sorts->sortInfo(sort)->hasStructuredSort(Sorts::ARRAY);
}

bool Theory::isArrayOperation(Interpretation i)
{
  unsigned sort;
  StructuredSortInterpretation op;
  return findStructuredSortInterpretation(i, sort, op) && isArraySort(sort);
}

namespace {

const Sorts::ArraySort& arraySortOf(unsigned sort)
{
  if (!Theory::isArraySort(sort)) {
    INVALID_OPERATION("array operation of a sort that is no array sort");
  }
  // The downcast relies on the check above.
  return static_cast<const Sorts::ArraySort&>(*Lib::env.sorts->sortInfo(sort));
}

} // namespace

unsigned Theory::getArrayOperationSort(Interpretation i)
{
  unsigned sort;
  StructuredSortInterpretation op;
  getStructuredSortInterpretation(i, sort, op);
  return op == ARRAY_STORE ? sort : arraySortOf(sort).valueSort();
}

unsigned Theory::getArrayDomainSort(Interpretation i)
{
  unsigned sort;
  StructuredSortInterpretation op;
  getStructuredSortInterpretation(i, sort, op);
  return arraySortOf(sort).indexSort();
}

BaseType* Theory::getArrayOperationType(Interpretation i)
{
  unsigned sort;
  StructuredSortInterpretation op;
  getStructuredSortInterpretation(i, sort, op);
  const Sorts::ArraySort& array = arraySortOf(sort);
  switch (op) {
  case ARRAY_SELECT:
    return BaseType::makeType2(sort, array.indexSort(), array.valueSort());
  case ARRAY_BOOL_SELECT:
    // This select is a predicate, so its result is the formula sort and not the array's value
    // sort.
    return BaseType::makeType2(sort, array.indexSort(), Sorts::SORT_FORMULA);
  case ARRAY_STORE:
    return BaseType::makeType3(sort, array.indexSort(), array.valueSort(), sort);
  }
  INVALID_OPERATION("unknown array operation");
}

} // namespace Kernel
