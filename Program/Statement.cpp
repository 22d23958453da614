// Program/Statement.cpp
//
// Printing and walking statement trees.
#include "Program/Statement.hpp"

#include <iostream>

#include "Lib/Assertion.hpp"

namespace Program {

namespace {

void blanks(std::ostream& out, unsigned n)
{
  for (unsigned i = 0; i < n; i++) {
    out << ' ';
  }
}

} // namespace

// Walks the tree with an explicit stack instead of recursion: a statement is popped, its direct
// children are pushed, and it is returned before them. The stack must not be empty on entry. As
// the last child pushed is popped first, a block {a; b} comes back as the block, then b with
// everything inside it, then a.
Statement* Statement::SubstatementIterator::next()
{
  Statement* s = _stack.pop();
  switch (s->kind()) {
  case BLOCK: {
    Block* b = static_cast<Block*>(s);
    for (unsigned i = 0; i < b->length(); i++) {
      _stack.push(b->getStatement(i));
    }
    break;
  }
  // The else part is pushed last, so its whole subtree is visited before the then part.
  case IF_THEN_ELSE:
    _stack.push(static_cast<IfThenElse*>(s)->thenPart());
    _stack.push(static_cast<IfThenElse*>(s)->elsePart());
    break;
  case IF_THEN:
    _stack.push(static_cast<IfThen*>(s)->thenPart());
    break;
  case WHILE_DO:
    _stack.push(static_cast<WhileDo*>(s)->body());
    break;
  case ASSIGNMENT:
    break;
  }
  return s;
}

Assignment::Assignment(Expression* lhs, Expression* rhs) : Statement(ASSIGNMENT), _lhs(lhs), _rhs(rhs)
{
  ASS(lhs->lvalue());
}

// For x = e the result is x, and for a[i] = e it is the array a. When the array is itself not a
// plain variable, the result is null, so callers must be ready for that.
Variable* Assignment::variable() const
{
  if (_lhs->kind() == Expression::VARIABLE) {
    return static_cast<VariableExpression*>(_lhs)->variable();
  }
  if (_lhs->kind() == Expression::ARRAY_APPLICATION) {
    Expression* array = static_cast<ArrayApplicationExpression*>(_lhs)->array();
    if (array->kind() == Expression::VARIABLE) {
      return static_cast<VariableExpression*>(array)->variable();
    }
  }
  // Not an assignable left side: there is no variable.
  std::cout << _lhs->kind() << "\n";
  return nullptr;
}

void Assignment::prettyPrint(std::ostream& out, unsigned indent) const
{
  blanks(out, indent);
  out << _lhs->toString(0) << " = " << _rhs->toString(0) << ";\n";
}

Block::Block(unsigned length) : Statement(BLOCK), _length(length), _statements(nullptr)
{
  // An empty block allocates nothing and keeps a null array. Otherwise the slots start as null,
  // which lets getStatement assert that setStatement has filled a slot before it is read.
  if (length) {
    _statements = static_cast<Statement**>(ALLOC_KNOWN(length * sizeof(Statement*), "Program::Block"));
    for (unsigned i = 0; i < length; i++) {
      _statements[i] = nullptr;
    }
  }
}

Statement* Block::getStatement(unsigned i) const
{
  ASS_L(i, _length);
  ASS(_statements[i]);
  return _statements[i];
}

void Block::setStatement(unsigned i, Statement* s)
{
  ASS_L(i, _length);
  _statements[i] = s;
}

void Block::prettyPrint(std::ostream& out, unsigned indent) const
{
  blanks(out, indent);
  out << "{\n";
  // Reading through getStatement means that every slot must be set before a block is printed.
  for (unsigned i = 0; i < _length; i++) {
    getStatement(i)->prettyPrint(out, indent + 2);
  }
  blanks(out, indent);
  out << "}\n";
}

void IfThen::prettyPrint(std::ostream& out, unsigned indent) const
{
  blanks(out, indent);
  out << "if (" << _condition->toString(0) << ")\n";
  // The branch indents itself: with the "if" at column 0, a block's braces stand at 2 and its
  // statements at 4.
  _thenPart->prettyPrint(out, indent + 2);
}

void IfThenElse::prettyPrint(std::ostream& out, unsigned indent) const
{
  blanks(out, indent);
  out << "if (" << _condition->toString(0) << ")\n";
  _thenPart->prettyPrint(out, indent + 2);
  blanks(out, indent);
  out << "else\n";
  _elsePart->prettyPrint(out, indent + 2);
}

void WhileDo::prettyPrint(std::ostream& out, unsigned indent) const
{
  blanks(out, indent);
  out << "while (" << _condition->toString(0) << ")\n";
  _body->prettyPrint(out, indent + 2);
}

} // namespace Program
