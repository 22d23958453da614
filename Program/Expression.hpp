// Program/Expression.hpp
//
// Variables and expression trees of small imperative programs: integer
// constants, constant functions (the built-in operators among them),
// variables, function applications and array elements. One Variable object
// stands for every occurrence of a variable; trees and the maps of the loop
// analysis refer to it by pointer. Nodes are never freed.
#ifndef PROGRAM_EXPRESSION_HPP
#define PROGRAM_EXPRESSION_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Program/Type.hpp"

namespace Program {

class Variable {
public:
  USE_ALLOCATOR(Variable);

  Variable(const vstring& name, Type* type) : _name(name), _type(type) {}

  const vstring& name() const { return _name; }
  Type* type() const { return _type; }

private:
  vstring _name;
  Type* _type;
};

class Expression {
public:
  enum Kind : int {
    CONSTANT_INTEGER = 0,
    CONSTANT_FUNCTION = 1,
    VARIABLE = 2,
    FUNCTION_APPLICATION = 3,
    ARRAY_APPLICATION = 4
  };

  Expression(Kind kind, Type* type) : _kind(kind), _type(type) {}
  Expression(const Expression&) = delete;
  Expression& operator=(const Expression&) = delete;

  Kind kind() const { return _kind; }
  Type* type() const { return _type; }

  /** Whether the expression may stand on the left of an assignment. */
  virtual bool lvalue() const = 0;
  /** The text inside an operator of precedence @b prec (0 at the top or in an argument position). */
  virtual vstring toString(unsigned prec) const = 0;

  /** The expression, then its subexpressions, depth first from an explicit stack. */
  class SubexpressionIterator {
  public:
    explicit SubexpressionIterator(Expression* e) { _stack.push(e); }
    bool hasNext() const { return !_stack.isEmpty(); }
    Expression* next();

  private:
    Lib::Stack<Expression*> _stack;
  };

protected:
  Kind _kind;
  Type* _type;
};

class ConstantIntegerExpression : public Expression {
public:
  USE_ALLOCATOR(ConstantIntegerExpression);

  explicit ConstantIntegerExpression(int value);

  int value() const { return _value; }
  bool lvalue() const override { return false; }
  vstring toString(unsigned prec) const override;

private:
  int _value;
};

class ConstantFunctionExpression : public Expression {
public:
  USE_ALLOCATOR(ConstantFunctionExpression);

  /** @b type is a function type; precedence 0 prints every application in call form. */
  ConstantFunctionExpression(const char* name, FunctionType* type, unsigned precedence);

  const vstring& name() const { return _name; }
  unsigned precedence() const { return _precedence; }
  unsigned arity() const { return static_cast<FunctionType*>(_type)->arity(); }
  bool lvalue() const override { return false; }
  vstring toString(unsigned prec) const override;

  static ConstantFunctionExpression* integerEq();
  static ConstantFunctionExpression* integerLess();
  static ConstantFunctionExpression* integerLessEq();
  static ConstantFunctionExpression* integerGreater();
  static ConstantFunctionExpression* integerGreaterEq();
  static ConstantFunctionExpression* integerPlus();
  static ConstantFunctionExpression* integerMinus();
  static ConstantFunctionExpression* integerNegation();
  static ConstantFunctionExpression* integerMult();
  static ConstantFunctionExpression* booleanAnd();
  static ConstantFunctionExpression* booleanOr();
  static ConstantFunctionExpression* booleanNeg();

private:
  /** Makes the twelve built-in operators and their five types, once. */
  static void initialize();

  vstring _name;
  unsigned _precedence;

  static bool _initialized;
  static ConstantFunctionExpression* _integerEq;
  static ConstantFunctionExpression* _integerLess;
  static ConstantFunctionExpression* _integerLessEq;
  static ConstantFunctionExpression* _integerGreater;
  static ConstantFunctionExpression* _integerGreaterEq;
  static ConstantFunctionExpression* _integerPlus;
  static ConstantFunctionExpression* _integerMinus;
  static ConstantFunctionExpression* _integerNegation;
  static ConstantFunctionExpression* _integerMult;
  static ConstantFunctionExpression* _booleanAnd;
  static ConstantFunctionExpression* _booleanOr;
  static ConstantFunctionExpression* _booleanNeg;
};

class VariableExpression : public Expression {
public:
  USE_ALLOCATOR(VariableExpression);

  explicit VariableExpression(Variable* v) : Expression(VARIABLE, v->type()), _variable(v) {}

  Variable* variable() const { return _variable; }
  bool lvalue() const override { return true; }
  vstring toString(unsigned prec) const override;

private:
  Variable* _variable;
};

class FunctionApplicationExpression : public Expression {
public:
  USE_ALLOCATOR(FunctionApplicationExpression);

  /** @b function is a constant function or a variable expression of a function type; the arguments are set with setArgument. */
  explicit FunctionApplicationExpression(Expression* function);

  Expression* function() const { return _function; }
  unsigned argumentCount() const { return _argumentCount; }
  Expression* getArgument(unsigned i) const;
  void setArgument(unsigned i, Expression* e);
  bool lvalue() const override { return false; }
  vstring toString(unsigned prec) const override;

private:
  Expression* _function;
  unsigned _argumentCount;
  Expression** _arguments;
};

class ArrayApplicationExpression : public Expression {
public:
  USE_ALLOCATOR(ArrayApplicationExpression);

  /** @b array is of a function type, whose value type the element has. */
  ArrayApplicationExpression(Expression* array, Expression* index);

  Expression* array() const { return _array; }
  Expression* index() const { return _index; }
  bool lvalue() const override { return true; }
  vstring toString(unsigned prec) const override;

private:
  Expression* _array;
  Expression* _index;
};

} // namespace Program

#endif // PROGRAM_EXPRESSION_HPP
