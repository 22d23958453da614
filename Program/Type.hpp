// Program/Type.hpp
//
// Types of the variables and expressions of program trees: the shared void,
// integer and boolean types and function types, which also type arrays (an
// array maps its index to its elements).
#ifndef PROGRAM_TYPE_HPP
#define PROGRAM_TYPE_HPP

#include "Lib/Allocator.hpp"

namespace Program {

class Type {
public:
  USE_ALLOCATOR(Type);

  enum Kind : int { VOID = 0, INTEGER = 1, BOOLEAN = 2, FUNCTION = 3 };

  explicit Type(Kind kind) : _kind(kind) {}

  Kind kind() const { return _kind; }
  bool equals(const Type* other) const;

  static Type* voidType();
  static Type* integerType();
  static Type* booleanType();

protected:
  Kind _kind;

private:
  static Type* _voidType;
  static Type* _integerType;
  static Type* _booleanType;
};

class FunctionType : public Type {
public:
  USE_ALLOCATOR(FunctionType);

  /** The argument types are left unset: the creator stores each with setArgumentType. */
  FunctionType(unsigned arity, const Type* valueType);

  unsigned arity() const { return _arity; }
  const Type* valueType() const { return _valueType; }
  const Type* argumentType(unsigned i) const;
  void setArgumentType(unsigned i, const Type* type);

private:
  unsigned _arity;
  const Type* _valueType;
  const Type** _argumentTypes;
};

} // namespace Program

#endif // PROGRAM_TYPE_HPP
