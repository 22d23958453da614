// Kernel/OperatorType.cpp
//
// Construction, comparison and text form of symbol types. Sort names come from
// the global sort table, so a type prints the boolean sort as $o unless
// show_fool is on.
#include "Lib/Allocator.hpp"

#include "Kernel/OperatorType.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Sorts.hpp"

namespace Kernel {

BaseType::BaseType(unsigned arity, const unsigned* sorts) : _argumentSorts(nullptr)
{
  if (arity == 0) {
    return;
  }
  // With a four-byte unsigned, arity 3 takes 8 + 3 * 4 = 20 bytes. Arity 0 has already returned,
  // and arity() reads the null pointer left there as zero.
  _argumentSorts = static_cast<uint64_t*>(ALLOC_KNOWN(blockSize(arity), "BaseType::argumentSorts"));
  *_argumentSorts = arity;
  unsigned* target = reinterpret_cast<unsigned*>(_argumentSorts + 1);
  for (unsigned i = 0; i < arity; i++) {
    target[i] = sorts ? sorts[i] : Sorts::SORT_INDIVIDUAL;
  }
}

BaseType::~BaseType()
{
  if (_argumentSorts) {
    // The size is recomputed from the count stored in the block, so that count must stay as the
    // constructor wrote it.
    DEALLOC_KNOWN(_argumentSorts, blockSize(*_argumentSorts), "BaseType::argumentSorts");
  }
}

// A type without arguments passes for whatever sort is asked, since the loop finds no mismatch.
bool BaseType::isSingleSortType(unsigned sort) const
{
  unsigned n = arity();
  for (unsigned i = 0; i < n; i++) {
    if (arg(i) != sort) {
      return false;
    }
  }
  return true;
}

bool FunctionType::isSingleSortType(unsigned sort) const
{
  // For a constant the result sort alone decides, because the base check holds when there are no
  // arguments.
  return _resultSort == sort && BaseType::isSingleSortType(sort);
}

bool BaseType::operator==(const BaseType& other) const
{
  // The kinds must agree before the results are compared: the casts below are valid only when both
  // sides are a FunctionType.
  if (isFunctionType() != other.isFunctionType()) {
    return false;
  }
  if (isFunctionType() &&
      static_cast<const FunctionType&>(*this).result() != static_cast<const FunctionType&>(other).result()) {
    return false;
  }
  unsigned n = arity();
  if (n != other.arity()) {
    return false;
  }
  for (unsigned i = 0; i < n; i++) {
    if (arg(i) != other.arg(i)) {
      return false;
    }
  }
  return true;
}

vstring BaseType::argsToString() const
{
  vstring res = "(";
  unsigned n = arity();
  for (unsigned i = 0; i < n; i++) {
    if (i > 0) {
      res += " * ";
    }
    res += Lib::env.sorts->sortName(arg(i));
  }
  res += ")";
  return res;
}

vstring PredicateType::toString() const
{
  const vstring& result = Lib::env.sorts->sortName(Sorts::SORT_FORMULA);
  if (arity() == 0) {
    return result;
  }
  return argsToString() + " > " + result;
}

vstring FunctionType::toString() const
{
  const vstring& result = Lib::env.sorts->sortName(_resultSort);
  if (arity() == 0) {
    return result;
  }
  return argsToString() + " > " + result;
}

BaseType* BaseType::makeType(unsigned arity, const unsigned* sorts, unsigned resultSort)
{
  // This choice keeps equality meaningful: a FunctionType built directly with result $o would
  // compare unequal to the PredicateType with the same arguments.
  if (resultSort == Sorts::SORT_FORMULA) {
    return new PredicateType(arity, sorts);
  }
  return new FunctionType(arity, sorts, resultSort);
}

BaseType* BaseType::makeType0(unsigned resultSort)
{
  return makeType(0, nullptr, resultSort);
}

BaseType* BaseType::makeType1(unsigned arg1, unsigned resultSort)
{
  // The address of a parameter is enough, as the constructor copies the sorts before this call
  // returns.
  return makeType(1, &arg1, resultSort);
}

BaseType* BaseType::makeType2(unsigned arg1, unsigned arg2, unsigned resultSort)
{
  unsigned args[] = {arg1, arg2};
  return makeType(2, args, resultSort);
}

BaseType* BaseType::makeType3(unsigned arg1, unsigned arg2, unsigned arg3, unsigned resultSort)
{
  unsigned args[] = {arg1, arg2, arg3};
  return makeType(3, args, resultSort);
}

BaseType* BaseType::makeTypeUniformRange(unsigned arity, unsigned argumentSort, unsigned resultSort)
{
  // One working stack for all calls; only the type's own block is allocated.
  static Lib::Stack<unsigned> args;
  // The stack still holds the sorts of the previous call. For arity 0 it stays empty and null is
  // passed, as there is no first element to point to.
  args.reset();
  for (unsigned i = 0; i < arity; i++) {
    args.push(argumentSort);
  }
  return makeType(arity, arity ? &args[0] : nullptr, resultSort);
}

} // namespace Kernel
