// Program/Statement.hpp
//
// Statement trees of small imperative programs: assignments, blocks,
// conditionals and while loops. Besides its own parts a statement carries the
// links that the analysis driver fills in (parent, the statement control
// reaches next, the innermost enclosing loop) and a map of the variables that
// occur in it, each flagged true when the statement assigns it. Nodes are
// never freed.
#ifndef PROGRAM_STATEMENT_HPP
#define PROGRAM_STATEMENT_HPP

#include <ostream>

#include "Lib/Allocator.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Map.hpp"
#include "Lib/Stack.hpp"

#include "Program/Expression.hpp"

namespace Program {

class WhileDo;

/** Variables of a statement, true for those it assigns. */
typedef Lib::Map<Variable*, bool, Lib::PtrIdentityHash> VariableMap;

class Statement {
public:
  enum Kind : int { ASSIGNMENT = 0, BLOCK = 1, IF_THEN_ELSE = 2, IF_THEN = 3, WHILE_DO = 4 };

  explicit Statement(Kind kind)
    : _kind(kind), _parent(nullptr), _nextStatement(nullptr), _loop(nullptr)
  {
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Kind kind() const { return _kind; }
  Statement* parent() const { return _parent; }
  void setParent(Statement* s) { _parent = s; }
  Statement* nextStatement() const { return _nextStatement; }
  void setNextStatement(Statement* s) { _nextStatement = s; }
  WhileDo* loop() const { return _loop; }
  void setLoop(WhileDo* w) { _loop = w; }
  VariableMap* variables() { return &_variables; }

  /** Lines of the statement, each opened by @b indent blanks; parts are indented by 2 more. */
  virtual void prettyPrint(std::ostream& out, unsigned indent) const = 0;

  /** The statement, then its substatements, each before its own parts. */
  class SubstatementIterator {
  public:
    explicit SubstatementIterator(Statement* s) { _stack.push(s); }
    bool hasNext() const { return !_stack.isEmpty(); }
    Statement* next();

  private:
    Lib::Stack<Statement*> _stack;
  };

protected:
  Kind _kind;
  Statement* _parent;
  Statement* _nextStatement;
  WhileDo* _loop;
  VariableMap _variables;
};

class Assignment : public Statement {
public:
  USE_ALLOCATOR(Assignment);

  /** @b lhs is a variable or an element of an array variable. */
  Assignment(Expression* lhs, Expression* rhs);

  Expression* lhs() const { return _lhs; }
  Expression* rhs() const { return _rhs; }
  /** The variable assigned: the left side's, or its array's. */
  Variable* variable() const;
  void prettyPrint(std::ostream& out, unsigned indent) const override;

private:
  Expression* _lhs;
  Expression* _rhs;
};

class Block : public Statement {
public:
  USE_ALLOCATOR(Block);

  /** The statements are set with setStatement. */
  explicit Block(unsigned length);

  unsigned length() const { return _length; }
  Statement* getStatement(unsigned i) const;
  void setStatement(unsigned i, Statement* s);
  void prettyPrint(std::ostream& out, unsigned indent) const override;

private:
  unsigned _length;
  Statement** _statements;
};

class IfThenElse : public Statement {
public:
  USE_ALLOCATOR(IfThenElse);

  IfThenElse(Expression* condition, Statement* thenPart, Statement* elsePart)
    : Statement(IF_THEN_ELSE), _condition(condition), _thenPart(thenPart), _elsePart(elsePart)
  {
  }

  Expression* condition() const { return _condition; }
  Statement* thenPart() const { return _thenPart; }
  Statement* elsePart() const { return _elsePart; }
  void prettyPrint(std::ostream& out, unsigned indent) const override;

private:
  Expression* _condition;
  Statement* _thenPart;
  Statement* _elsePart;
};

class IfThen : public Statement {
public:
  USE_ALLOCATOR(IfThen);

  IfThen(Expression* condition, Statement* thenPart)
    : Statement(IF_THEN), _condition(condition), _thenPart(thenPart)
  {
  }

  Expression* condition() const { return _condition; }
  Statement* thenPart() const { return _thenPart; }
  void prettyPrint(std::ostream& out, unsigned indent) const override;

private:
  Expression* _condition;
  Statement* _thenPart;
};

class WhileDo : public Statement {
public:
  USE_ALLOCATOR(WhileDo);

  WhileDo(Expression* condition, Statement* body)
    : Statement(WHILE_DO), _condition(condition), _body(body)
  {
  }

  Expression* condition() const { return _condition; }
  Statement* body() const { return _body; }
  void prettyPrint(std::ostream& out, unsigned indent) const override;

private:
  Expression* _condition;
  Statement* _body;
};

} // namespace Program

#endif // PROGRAM_STATEMENT_HPP
