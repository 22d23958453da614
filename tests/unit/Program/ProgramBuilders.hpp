// Small builders of program trees for the program-analysis tests: variables,
// constants, the built-in operators, assignments, blocks, conditionals and
// loops, and the textual forms of formulas and units the tests compare.
#ifndef TESTS_UNIT_PROGRAM_PROGRAMBUILDERS_HPP
#define TESTS_UNIT_PROGRAM_PROGRAMBUILDERS_HPP

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "Program/Expression.hpp"
#include "Program/Statement.hpp"
#include "Program/Type.hpp"

#include "tests/unit/TextLines.hpp"

namespace ProgramBuilders {

using namespace Program;

// Wraps the constructors of program expressions and statements in short functions, so that a test
// can write a whole tree as one nested call. The operators go through app, which fills in the
// arguments of a function application, and the statement builders take the resulting expressions
// as conditions and operands. Each builder allocates its result with new, and nothing here frees
// it.
inline Variable* intVar(const char* name) { return new Variable(name, Type::integerType()); }

/** An array of integers indexed by integers. */
inline Variable* arrayVar(const char* name)
{
  // An array is typed as a function of one argument: the constructor takes the arity and the value
  // type, and the index type is filled in afterwards at position 0.
  FunctionType* t = new FunctionType(1, Type::integerType());
  t->setArgumentType(0, Type::integerType());
  return new Variable(name, t);
}

// Makes a new node per call, so a variable can occur many times in a tree without two places
// sharing a node.
inline Expression* v(Variable* x) { return new VariableExpression(x); }
inline Expression* c(int n) { return new ConstantIntegerExpression(n); }

inline Expression* app(ConstantFunctionExpression* f, std::initializer_list<Expression*> args)
{
  // Arguments are numbered from 0 in list order. The list has to match the arity of f, since the
  // two counts are not compared here.
  FunctionApplicationExpression* e = new FunctionApplicationExpression(f);
  unsigned i = 0;
  for (Expression* a : args) {
    e->setArgument(i++, a);
  }
  return e;
}

inline Expression* plus(Expression* a, Expression* b) { return app(ConstantFunctionExpression::integerPlus(), {a, b}); }
inline Expression* minus(Expression* a, Expression* b) { return app(ConstantFunctionExpression::integerMinus(), {a, b}); }
inline Expression* mult(Expression* a, Expression* b) { return app(ConstantFunctionExpression::integerMult(), {a, b}); }
inline Expression* less(Expression* a, Expression* b) { return app(ConstantFunctionExpression::integerLess(), {a, b}); }
inline Expression* greater(Expression* a, Expression* b)
{
  return app(ConstantFunctionExpression::integerGreater(), {a, b});
}
inline Expression* andE(Expression* a, Expression* b) { return app(ConstantFunctionExpression::booleanAnd(), {a, b}); }
inline Expression* notE(Expression* a) { return app(ConstantFunctionExpression::booleanNeg(), {a}); }
inline Expression* neg(Expression* a) { return app(ConstantFunctionExpression::integerNegation(), {a}); }
inline Expression* at(Variable* a, Expression* index) { return new ArrayApplicationExpression(v(a), index); }

inline Statement* assign(Expression* lhs, Expression* rhs) { return new Assignment(lhs, rhs); }
inline Statement* assign(Variable* x, Expression* rhs) { return new Assignment(v(x), rhs); }
/** x = x + n (n may be negative: then x = x - |n|). */
inline Statement* step(Variable* x, int n)
{
  // step(x, -3) builds x = x - 3, and step(x, 0) builds x = x + 0.
  return assign(x, n >= 0 ? plus(v(x), c(n)) : minus(v(x), c(-n)));
}

inline Block* block(std::initializer_list<Statement*> ss)
{
  // The block gets its size up front and its positions are then filled in order; an empty list
  // gives a block of no statements.
  Block* b = new Block(static_cast<unsigned>(ss.size()));
  unsigned i = 0;
  for (Statement* s : ss) {
    b->setStatement(i++, s);
  }
  return b;
}

inline Statement* ite(Expression* cond, Statement* t, Statement* e) { return new IfThenElse(cond, t, e); }
inline WhileDo* loop(Expression* cond, Statement* body) { return new WhileDo(cond, body); }

using TextLines::lines;

} // namespace ProgramBuilders

#endif // TESTS_UNIT_PROGRAM_PROGRAMBUILDERS_HPP
