// Program trees: expression texts and their parentheses, statement and path
// printing, type equality, the walks over subexpressions and substatements.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Program/Path.hpp"

#include "tests/unit/Program/ProgramBuilders.hpp"

using namespace ProgramBuilders;

namespace {

// Builds small trees and compares their printed text, their type equality and the order of their
// walks with fixed expectations. The variables are created once, before the tests run, and shared
// by them; the trees are built afresh inside each test. Expressions are printed through toString,
// while statements and paths write to a stream.
Variable* X = intVar("x");
Variable* Y = intVar("y");
Variable* Z = intVar("z");
Variable* A = intVar("a");
Variable* B = intVar("b");
Variable* C = intVar("c");
Variable* D = intVar("d");
Variable* I = intVar("i");
// Prints as "a" just like A, but is a separate variable with the array type that at needs.
Variable* ARR = arrayVar("a");

ConstantFunctionExpression* callForm(const char* name, unsigned arity)
{
  // With arity 0 the loop sets nothing, which gives the call form "f()".
  FunctionType* t = new FunctionType(arity, Type::integerType());
  for (unsigned i = 0; i < arity; i++) {
    t->setArgumentType(i, Type::integerType());
  }
  return new ConstantFunctionExpression(name, t, 0);
}

struct TextCase {
  const char* text;
  Expression* e;
};

TEST(ProgramTreeTest, ExpressionTextsParenthesiseByPrecedence)
{
  // Both nestings of minus expect parentheses, so the text does not rely on left associativity,
  // and comparisons keep theirs under &&. A negative constant prints as "-5", whereas negation
  // applied to a variable has a space, "- x".
  const TextCase cases[] = {
    {"x + y * z", plus(v(X), mult(v(Y), v(Z)))},
    {"(x + y) * z", mult(plus(v(X), v(Y)), v(Z))},
    {"x - (y - z)", minus(v(X), minus(v(Y), v(Z)))},
    {"(x - y) - z", minus(minus(v(X), v(Y)), v(Z))},
    {"(a < b) && (c < d)", andE(less(v(A), v(B)), less(v(C), v(D)))},
    {"! ((a < b) && (c < d))", notE(andE(less(v(A), v(B)), less(v(C), v(D))))},
    {"- (- x)", neg(neg(v(X)))},
    {"- x", neg(v(X))},
    {"-5", c(-5)},
    {"a[i + 1]", at(ARR, plus(v(I), c(1)))},
    {"f(x,y)", app(callForm("f", 2), {v(X), v(Y)})},
    {"f()", app(callForm("f", 0), {})},
    {"f(x + y,z)", app(callForm("f", 2), {plus(v(X), v(Y)), v(Z)})},
  };
  for (const TextCase& tc : cases) {
    // The std::string makes EXPECT_EQ compare characters; two plain C strings would be compared by
    // address.
    EXPECT_EQ(tc.text, std::string(tc.e->toString(0).c_str()));
  }
}

std::string print(Statement* s, unsigned indent)
{
  std::ostringstream out;
  s->prettyPrint(out, indent);
  return out.str();
}

TEST(ProgramTreeTest, StatementsPrintIndented)
{
  EXPECT_EQ("  {\n  }\n", print(block({}), 2));
  EXPECT_EQ("  a[i + 1] = 0;\n", print(assign(at(ARR, plus(v(I), c(1))), c(0)), 2));
  // The body is printed two columns deeper than the loop, braces included, and its statements two
  // deeper again.
  EXPECT_EQ("while (i < x)\n  {\n    i = i + 1;\n  }\n", print(loop(less(v(I), v(X)), block({step(I, 1)})), 0));
  EXPECT_EQ("if (x < y)\n  x = 1;\nelse\n  {\n  }\n", print(ite(less(v(X), v(Y)), assign(X, c(1)), block({})), 0));
}

TEST(ProgramTreeTest, FunctionTypesAreEqualByStructure)
{
  // Each call makes a new type object, so the equality expected below cannot come from comparing
  // pointers.
  auto make = [](Type* arg) {
    FunctionType* t = new FunctionType(1, Type::integerType());
    t->setArgumentType(0, arg);
    return t;
  };
  EXPECT_TRUE(make(Type::integerType())->equals(make(Type::integerType())));
  EXPECT_FALSE(make(Type::integerType())->equals(make(Type::booleanType())));
  EXPECT_FALSE(Type::integerType()->equals(make(Type::integerType())));
  EXPECT_TRUE(Type::integerType()->equals(Type::integerType()));
}

TEST(ProgramTreeTest, WalksVisitEachNodeBeforeItsParts)
{
  Statement* s1 = step(X, 1);
  Statement* s2 = step(Y, 1);
  Block* b = block({s1, s2});
  std::vector<Statement*> order;
  Statement::SubstatementIterator sit(b);
  while (sit.hasNext()) {
    order.push_back(sit.next());
  }
  // The parts of a block come last first, so s2 precedes s1. The expression walk below goes left
  // to right instead and gives the function symbol after the arguments.
  EXPECT_EQ((std::vector<Statement*>{b, s2, s1}), order);

  Expression* e = plus(v(X), v(Y));
  std::vector<std::string> texts;
  Expression::SubexpressionIterator eit(e);
  while (eit.hasNext()) {
    texts.push_back(eit.next()->toString(0).c_str());
  }
  EXPECT_EQ((std::vector<std::string>{"x + y", "x", "y", "+"}), texts);

  // Assigning to an array element reports the array itself as the variable, not the index.
  EXPECT_EQ(ARR, static_cast<Assignment*>(assign(at(ARR, v(I)), c(0)))->variable());
}

TEST(ProgramTreeTest, PathsPrintTheBranchTaken)
{
  Statement* thenPart = block({});
  Statement* elsePart = block({});
  IfThenElse* cond = static_cast<IfThenElse*>(ite(less(v(X), v(Y)), thenPart, elsePart));
  Statement* s = step(X, 1);
  // The innermost add is the earliest step, so this path runs cond, elsePart, s. Both branches are
  // empty blocks, so only the identity of the node after cond tells which one was taken.
  Path* p = Path::add(s, Path::add(elsePart, Path::add(cond, nullptr)));
  // The "Path:" heading goes to standard output and the steps to the given stream, so the two are
  // checked separately.
  testing::internal::CaptureStdout();
  std::ostringstream out;
  p->prettyPrint(out);
  EXPECT_EQ("Path:\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ("  false: x < y\n  x = x + 1;\n", out.str());

  Path* q = Path::add(thenPart, Path::add(cond, nullptr));
  testing::internal::CaptureStdout();
  std::ostringstream out2;
  q->prettyPrint(out2);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ("  true: x < y\n", out2.str());
}

} // namespace
