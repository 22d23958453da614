// Program/Expression.cpp
//
// Expression texts put parentheses where the precedences need them: an
// operator application inside an operator of equal or looser precedence
// (a larger number) is enclosed, so "x - (y - z)" and "(x + y) * z" keep
// their meaning; call forms, array indexes and call arguments never are.
#include "Program/Expression.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Int.hpp"

namespace Program {

// Builds, types, prints and walks the nodes of expression trees. An application or array element
// reads its type from the function type of its operand, so the operand must exist first. The
// built-in operators are single shared objects, made when one of them is first requested, and the
// loop analysis recognises an operator by comparing pointers. The walk keeps a stack of nodes
// still to visit: next() pops one and pushes its parts, arguments in reverse, so f(a, b) is
// visited as the application, a, b, then f. It may be called only while hasNext() holds.
Expression* Expression::SubexpressionIterator::next()
{
  Expression* e = _stack.pop();
  switch (e->kind()) {
  case FUNCTION_APPLICATION: {
    FunctionApplicationExpression* app = static_cast<FunctionApplicationExpression*>(e);
    _stack.push(app->function());
    for (unsigned i = app->argumentCount(); i > 0; i--) {
      _stack.push(app->getArgument(i - 1));
    }
    break;
  }
  case ARRAY_APPLICATION: {
    ArrayApplicationExpression* app = static_cast<ArrayApplicationExpression*>(e);
    // Pushed first, so it comes out last: a[i] is visited as the element, then i with all its
    // parts, then a.
    _stack.push(app->array());
    _stack.push(app->index());
    break;
  }
  default:
    break;
  }
  return e;
}

ConstantIntegerExpression::ConstantIntegerExpression(int value)
  : Expression(CONSTANT_INTEGER, Type::integerType()), _value(value)
{
}

vstring ConstantIntegerExpression::toString(unsigned) const
{
  return Lib::Int::toString(_value);
}

ConstantFunctionExpression::ConstantFunctionExpression(const char* name, FunctionType* type, unsigned precedence)
  : Expression(CONSTANT_FUNCTION, type), _name(name), _precedence(precedence)
{
  // arity() casts the type to FunctionType with no check of its own, so this has to hold from
  // construction on.
  ASS_EQ(type->kind(), Type::FUNCTION);
}

vstring ConstantFunctionExpression::toString(unsigned) const
{
  return _name;
}

// Guards the twelve pointers below, which stay null until some accessor has run initialize().
bool ConstantFunctionExpression::_initialized = false;
ConstantFunctionExpression* ConstantFunctionExpression::_integerEq = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_integerLess = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_integerLessEq = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_integerGreater = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_integerGreaterEq = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_integerPlus = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_integerMinus = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_integerNegation = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_integerMult = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_booleanAnd = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_booleanOr = nullptr;
ConstantFunctionExpression* ConstantFunctionExpression::_booleanNeg = nullptr;

namespace {

// A function type whose arguments all have one type, which is enough for the built-in operators.
// The argument types are filled in one by one because the constructor takes just the arity and the
// value type.
FunctionType* makeFunctionType(unsigned arity, const Type* argument, const Type* value)
{
  FunctionType* t = new FunctionType(arity, value);
  for (unsigned i = 0; i < arity; i++) {
    t->setArgumentType(i, argument);
  }
  return t;
}

} // namespace

// Runs once, behind the flag. A second run would replace the operator objects, and trees built
// earlier would no longer match the accessors in pointer comparisons.
void ConstantFunctionExpression::initialize()
{
  _initialized = true;
  Type* i = Type::integerType();
  Type* b = Type::booleanType();
  FunctionType* iib = makeFunctionType(2, i, b);
  FunctionType* iii = makeFunctionType(2, i, i);
  FunctionType* ii = makeFunctionType(1, i, i);
  FunctionType* bbb = makeFunctionType(2, b, b);
  FunctionType* bb = makeFunctionType(1, b, b);
  // The last argument is the precedence, where a smaller number binds tighter. A sum (4) inside a
  // comparison (2) is therefore enclosed, as in "(x + 1) < y", while a product (3) inside a sum is
  // not, as in "x * y + z".
  _integerEq = new ConstantFunctionExpression("==", iib, 2);
  _integerLess = new ConstantFunctionExpression("<", iib, 2);
  _integerLessEq = new ConstantFunctionExpression("<=", iib, 2);
  _integerGreater = new ConstantFunctionExpression(">", iib, 2);
  _integerGreaterEq = new ConstantFunctionExpression(">=", iib, 2);
  _integerPlus = new ConstantFunctionExpression("+", iii, 4);
  _integerMinus = new ConstantFunctionExpression("-", iii, 4);
  // Shares its text with the binary minus but is a separate object of arity 1, so the two must be
  // told apart by pointer or arity, not by name.
  _integerNegation = new ConstantFunctionExpression("-", ii, 1);
  _integerMult = new ConstantFunctionExpression("*", iii, 3);
  _booleanAnd = new ConstantFunctionExpression("&&", bbb, 2);
  _booleanOr = new ConstantFunctionExpression("||", bbb, 2);
  _booleanNeg = new ConstantFunctionExpression("!", bb, 1);
}

// Defines an accessor that builds the whole set of operators on first use, so callers need no
// set-up call and may ask for the operators in any order.
#define PROGRAM_BUILTIN(accessor, field) \
  ConstantFunctionExpression* ConstantFunctionExpression::accessor() \
  {                                                                  \
    if (!_initialized) {                                             \
      initialize();                                                  \
    }                                                                \
    return field;                                                    \
  }

PROGRAM_BUILTIN(integerEq, _integerEq)
PROGRAM_BUILTIN(integerLess, _integerLess)
PROGRAM_BUILTIN(integerLessEq, _integerLessEq)
PROGRAM_BUILTIN(integerGreater, _integerGreater)
PROGRAM_BUILTIN(integerGreaterEq, _integerGreaterEq)
PROGRAM_BUILTIN(integerPlus, _integerPlus)
PROGRAM_BUILTIN(integerMinus, _integerMinus)
PROGRAM_BUILTIN(integerNegation, _integerNegation)
PROGRAM_BUILTIN(integerMult, _integerMult)
PROGRAM_BUILTIN(booleanAnd, _booleanAnd)
PROGRAM_BUILTIN(booleanOr, _booleanOr)
PROGRAM_BUILTIN(booleanNeg, _booleanNeg)

#undef PROGRAM_BUILTIN

vstring VariableExpression::toString(unsigned) const
{
  return _variable->name();
}

// The base class gets a null type at first; the real one is the value type of the function, known
// once the assertions have confirmed that there is a function type to read.
FunctionApplicationExpression::FunctionApplicationExpression(Expression* function)
  : Expression(FUNCTION_APPLICATION, nullptr), _function(function), _argumentCount(0), _arguments(nullptr)
{
  ASS(function->kind() == CONSTANT_FUNCTION || function->kind() == VARIABLE);
  ASS_EQ(function->type()->kind(), Type::FUNCTION);
  FunctionType* ft = static_cast<FunctionType*>(function->type());
  _type = const_cast<Type*>(ft->valueType());
  _argumentCount = ft->arity();
  // With arity 0 no array is allocated and the pointer stays null; such an application prints as
  // "f()".
  if (_argumentCount) {
    _arguments = static_cast<Expression**>(
      ALLOC_KNOWN(_argumentCount * sizeof(Expression*), "Program::FunctionApplicationExpression"));
    for (unsigned i = 0; i < _argumentCount; i++) {
      // Null marks an argument not yet set, which the assertion in getArgument() relies on.
      // Printing or walking the node reads its arguments through that method, so they must all be
      // set before.
      _arguments[i] = nullptr;
    }
  }
}

Expression* FunctionApplicationExpression::getArgument(unsigned i) const
{
  ASS_L(i, _argumentCount);
  ASS(_arguments[i]);
  return _arguments[i];
}

void FunctionApplicationExpression::setArgument(unsigned i, Expression* e)
{
  ASS_L(i, _argumentCount);
  _arguments[i] = e;
}

vstring FunctionApplicationExpression::toString(unsigned prec) const
{
  // 0 stands for "no operator": a variable used as a function, like a constant function of
  // precedence 0, prints in call form.
  unsigned p = _function->kind() == CONSTANT_FUNCTION
                 ? static_cast<ConstantFunctionExpression*>(_function)->precedence()
                 : 0;
  vstring text;
  if (p != 0 && (_argumentCount == 1 || _argumentCount == 2)) {
    if (_argumentCount == 2) {
      // Both operands get this operator's own precedence, so an operand of equal precedence is
      // enclosed on either side: "(x - y) - z" keeps its parentheses just as "x - (y - z)" does.
      text = getArgument(0)->toString(p) + " " + _function->toString(0) + " " + getArgument(1)->toString(p);
    } else {
      text = _function->toString(0) + " " + getArgument(0)->toString(p);
    }
    // With prec 0 nothing encloses the text, so the outermost operator stays bare.
    if (prec != 0 && p >= prec) {
      return "(" + text + ")";
    }
    return text;
  }
  text = _function->toString(0) + "(";
  for (unsigned i = 0; i < _argumentCount; i++) {
    if (i) {
      text += ",";
    }
    // The commas and the closing parenthesis already delimit an argument, hence 0.
    text += getArgument(i)->toString(0);
  }
  return text + ")";
}

ArrayApplicationExpression::ArrayApplicationExpression(Expression* array, Expression* index)
  : Expression(ARRAY_APPLICATION, nullptr), _array(array), _index(index)
{
  // Arrays are typed as functions from index to element, so the element type below is the
  // function's value type.
  ASS_EQ(array->type()->kind(), Type::FUNCTION);
  _type = const_cast<Type*>(static_cast<FunctionType*>(array->type())->valueType());
}

vstring ArrayApplicationExpression::toString(unsigned) const
{
  return _array->toString(0) + "[" + _index->toString(0) + "]";
}

} // namespace Program
