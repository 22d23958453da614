// Kernel/OperatorType.hpp
//
// Types of function and predicate symbols: the sorts of the arguments and, for
// a function, of the result. A type with result sort $o is always made as a
// PredicateType, so "is this a predicate" is one virtual call and a result
// sort never has to be stored for predicates. The argument sorts live in one
// length-prefixed block (a 64-bit count, then the sorts), absent for arity 0,
// which keeps the type of a constant down to its header. Types are immutable
// and owned by the symbol that holds them.
#ifndef KERNEL_OPERATORTYPE_HPP
#define KERNEL_OPERATORTYPE_HPP

#include <cstdint>

#include "Lib/Allocator.hpp"
#include "Lib/VString.hpp"

namespace Kernel {

class BaseType {
public:
  USE_ALLOCATOR(BaseType);

  BaseType(const BaseType&) = delete;
  BaseType& operator=(const BaseType&) = delete;
  virtual ~BaseType();

  /** Every argument sort is @b sort (for functions also the result sort). */
  virtual bool isSingleSortType(unsigned sort) const;
  virtual bool isFunctionType() const { return false; }
  virtual vstring toString() const = 0;

  unsigned arity() const { return _argumentSorts ? static_cast<unsigned>(*_argumentSorts) : 0; }
  /** The sort of argument @b i, counted from 0; @b i must be below arity(). */
  unsigned arg(unsigned i) const { return sorts()[i]; }

  /** "(" + the argument sorts joined by " * " + ")". */
  vstring argsToString() const;

  /** Same kind, same result sort (for functions), same argument sorts. */
  bool operator==(const BaseType& other) const;
  bool operator!=(const BaseType& other) const { return !(*this == other); }

  // Factories: a PredicateType when the result sort is $o, a FunctionType
  // otherwise. The caller owns the new type. Null @b sorts means all $i.
  static BaseType* makeType(unsigned arity, const unsigned* sorts, unsigned resultSort);
  static BaseType* makeType0(unsigned resultSort);
  static BaseType* makeType1(unsigned arg1, unsigned resultSort);
  static BaseType* makeType2(unsigned arg1, unsigned arg2, unsigned resultSort);
  static BaseType* makeType3(unsigned arg1, unsigned arg2, unsigned arg3, unsigned resultSort);
  static BaseType* makeTypeUniformRange(unsigned arity, unsigned argumentSort, unsigned resultSort);

protected:
  /** Arity 0 stores no block; null @b sorts gives all $i. */
  BaseType(unsigned arity, const unsigned* sorts);

  const unsigned* sorts() const { return reinterpret_cast<const unsigned*>(_argumentSorts + 1); }

private:
  static size_t blockSize(uint64_t arity) { return sizeof(uint64_t) + arity * sizeof(unsigned); }

  /** The argument count followed by the argument sorts; null for arity 0. */
  uint64_t* _argumentSorts;
};

/** A predicate's type; its result is $o. */
class PredicateType : public BaseType {
public:
  USE_ALLOCATOR(PredicateType);

  PredicateType(unsigned arity, const unsigned* sorts) : BaseType(arity, sorts) {}

  vstring toString() const override;
};

class FunctionType : public BaseType {
public:
  USE_ALLOCATOR(FunctionType);

  /** All arguments and the result $i: the type untyped function symbols get. */
  explicit FunctionType(unsigned arity) : BaseType(arity, nullptr), _resultSort(0) {}
  FunctionType(unsigned arity, const unsigned* sorts, unsigned resultSort)
    : BaseType(arity, sorts), _resultSort(resultSort) {}

  unsigned result() const { return _resultSort; }

  bool isSingleSortType(unsigned sort) const override;
  bool isFunctionType() const override { return true; }
  vstring toString() const override;

private:
  unsigned _resultSort;
};

} // namespace Kernel

#endif // KERNEL_OPERATORTYPE_HPP
