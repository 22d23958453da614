// Program/Type.cpp
//
// The scalar types exist once each and are made on first use; nodes of the
// program trees are never freed.
#include "Program/Type.hpp"

#include "Lib/Assertion.hpp"

namespace Program {

// Keeps one shared object per scalar kind and compares types by structure. Because equals recurses
// into the value and argument types of functions, two function types built separately can still
// match. A function type is completed in two steps, the constructor and then setArgumentType for
// each position, and equals relies on both being done.
Type* Type::_voidType = nullptr;
Type* Type::_integerType = nullptr;
Type* Type::_booleanType = nullptr;

Type* Type::voidType()
{
  if (!_voidType) {
    _voidType = new Type(VOID);
  }
  return _voidType;
}

Type* Type::integerType()
{
  if (!_integerType) {
    _integerType = new Type(INTEGER);
  }
  return _integerType;
}

Type* Type::booleanType()
{
  if (!_booleanType) {
    _booleanType = new Type(BOOLEAN);
  }
  return _booleanType;
}

bool Type::equals(const Type* other) const
{
  if (_kind != other->_kind) {
    return false;
  }
  // A scalar type is nothing more than its kind, so equal kinds settle it.
  if (_kind != FUNCTION) {
    return true;
  }
  const FunctionType* f = static_cast<const FunctionType*>(this);
  const FunctionType* g = static_cast<const FunctionType*>(other);
  // Arity is settled first because the loop below indexes both types with the arity of f.
  if (f->arity() != g->arity() || !f->valueType()->equals(g->valueType())) {
    return false;
  }
  for (unsigned i = f->arity(); i > 0; i--) {
    if (!f->argumentType(i - 1)->equals(g->argumentType(i - 1))) {
      return false;
    }
  }
  return true;
}

FunctionType::FunctionType(unsigned arity, const Type* valueType)
  : Type(FUNCTION), _arity(arity), _valueType(valueType), _argumentTypes(nullptr)
{
  if (arity) {
    _argumentTypes = static_cast<const Type**>(ALLOC_KNOWN(arity * sizeof(const Type*), "Program::FunctionType"));
    // Null stands for a position not yet set; with arity 0 there is no array at all.
    for (unsigned i = 0; i < arity; i++) {
      _argumentTypes[i] = nullptr;
    }
  }
}

const Type* FunctionType::argumentType(unsigned i) const
{
  ASS_L(i, _arity);
  return _argumentTypes[i];
}

void FunctionType::setArgumentType(unsigned i, const Type* type)
{
  ASS_L(i, _arity);
  _argumentTypes[i] = type;
}

} // namespace Program
