// Program/Analyze.cpp
//
// A statement's links are set while its parent is visited, so they are in
// place when the statement itself is visited. Recording a variable climbs the
// parent chain until a statement already holds it.
#include "Program/Analyze.hpp"

#include <iostream>

#include "Lib/Assertion.hpp"

#include "Program/LoopAnalyzer.hpp"

namespace Program {

// Links a program tree, records which variables its statements use, and passes the while loops
// found to LoopAnalyzer. Both analyze() and getUnits() begin with analyzeSubstatements(), which
// fills _whileStatements, the set they then draw loops from. linkChild() takes the loop from the
// parent, so a parent needs its own links before its children get theirs. In the variable maps
// true marks an assigned variable and false one that has only been read. Linking replaces the
// successor of a non-empty block, so a second pass over the same root block would start from
// changed links.
void Analyze::linkChild(Statement* child, Statement* parent, Statement* next)
{
  child->setParent(parent);
  child->setNextStatement(next);
  child->setLoop(parent->loop());
}

void Analyze::analyzeSubstatements(Statement* root)
{
  Statement::SubstatementIterator it(root);
  while (it.hasNext()) {
    Statement* s = it.next();
    switch (s->kind()) {
    case Statement::BLOCK: {
      Block* b = static_cast<Block*>(s);
      for (unsigned i = 0; i < b->length(); i++) {
        // In a block of three, statements 0 and 1 lead to 1 and 2, and statement 2 leads to
        // whatever follows the block.
        Statement* next = i + 1 < b->length() ? b->getStatement(i + 1) : b->nextStatement();
        linkChild(b->getStatement(i), b, next);
      }
      // This has to come after the loop, because the last child has just taken the block's old
      // successor. An empty block keeps that successor, so control passes straight through it.
      if (b->length()) {
        b->setNextStatement(b->getStatement(0));
      }
      break;
    }
    case Statement::IF_THEN_ELSE: {
      IfThenElse* ite = static_cast<IfThenElse*>(s);
      // Both branches get the conditional's own successor, so they rejoin at the statement after
      // it.
      linkChild(ite->thenPart(), s, s->nextStatement());
      linkChild(ite->elsePart(), s, s->nextStatement());
      addExpressionVariables(ite->condition(), s);
      break;
    }
    case Statement::IF_THEN: {
      IfThen* it1 = static_cast<IfThen*>(s);
      linkChild(it1->thenPart(), s, s->nextStatement());
      addExpressionVariables(it1->condition(), s);
      break;
    }
    case Statement::WHILE_DO: {
      WhileDo* w = static_cast<WhileDo*>(s);
      w->body()->setParent(s);
      // The body leads back to the loop statement, where the condition is tested again. The loop
      // statement itself keeps the loop() given by its parent, so nested loops stay
      // distinguishable.
      w->body()->setNextStatement(s);
      w->body()->setLoop(w);
      _whileStatements.insert(s);
      addExpressionVariables(w->condition(), s);
      break;
    }
    case Statement::ASSIGNMENT: {
      Assignment* a = static_cast<Assignment*>(s);
      Variable* v = a->variable();
      if (v) {
        for (Statement* t = s; t; t = t->parent()) {
          bool present;
          bool found = t->variables()->find(v, present);
          t->variables()->set(v, true);
          if (found) {
            break;
          }
        }
        if (s->loop()) {
          s->loop()->variables()->set(v, true);
        }
      }
      // The target variable is already held by s at this point, so meeting it again in the left
      // side stops at once and leaves its true in place. Other variables there, such as those of
      // an index, go in as read.
      addExpressionVariables(a->lhs(), s);
      addExpressionVariables(a->rhs(), s);
      break;
    }
    }
  }
}

void Analyze::addExpressionVariables(Expression* e, Statement* s)
{
  Expression::SubexpressionIterator it(e);
  while (it.hasNext()) {
    Expression* sub = it.next();
    if (sub->kind() != Expression::VARIABLE) {
      continue;
    }
    Variable* u = static_cast<VariableExpression*>(sub)->variable();
    for (Statement* t = s; t; t = t->parent()) {
      bool flag;
      // A statement that holds u has ancestors that hold it too, since each recording climbs until
      // it meets a holder or the root. Stopping here also keeps a true entered by an assignment.
      if (t->variables()->find(u, flag)) {
        break;
      }
      t->variables()->insert(u, false);
    }
  }
}

void Analyze::analyze()
{
  analyzeSubstatements(_program);
  std::cout << "Loops found: " << _whileStatements.size() << "\n";
  Lib::Set<Statement*, Lib::PtrIdentityHash>::Iterator it(_whileStatements);
  while (it.hasNext()) {
    // The cast holds because only WHILE_DO statements are put into the set.
    LoopAnalyzer analyzer(static_cast<WhileDo*>(it.next()));
    analyzer.analyze();
    analyzer.runSEI();
  }
}

Lib::List<Kernel::Unit*>* Analyze::getUnits()
{
  analyzeSubstatements(_program);
  std::cout << "Loops found: " << _whileStatements.size() << "\n";
  Lib::Set<Statement*, Lib::PtrIdentityHash>::Iterator it(_whileStatements);
  if (!it.hasNext()) {
    return nullptr;
  }
  // Only one loop is analysed: the one the set's iterator yields first, which need not be the
  // first in the program text.
  LoopAnalyzer analyzer(static_cast<WhileDo*>(it.next()));
  analyzer.analyze();
  return analyzer.units();
}

bool Analyze::checkForIf(Statement* s)
{
  Statement::SubstatementIterator it(s);
  while (it.hasNext()) {
    Statement::Kind k = it.next()->kind();
    if (k == Statement::IF_THEN_ELSE || k == Statement::IF_THEN) {
      return true;
    }
  }
  return false;
}

Block* Analyze::concatenateStatements(Block* b, Lib::List<Statement*>* list)
{
  unsigned n = static_cast<unsigned>(Lib::List<Statement*>::length(list));
  // The size is fixed up front and i runs on across both loops: a list of 2 and a block of 3 fill
  // slots 0 to 1 and 2 to 4.
  Block* res = new Block(n + b->length());
  unsigned i = 0;
  for (; list; list = list->tail()) {
    res->setStatement(i++, list->head());
  }
  for (unsigned j = 0; j < b->length(); j++) {
    res->setStatement(i++, b->getStatement(j));
  }
  return res;
}

void Analyze::preprocessStatement(Statement* s)
{
  if (s->kind() != Statement::WHILE_DO) {
    return;
  }
  Statement* body = static_cast<WhileDo*>(s)->body();
  // The kind is tested first, so the cast to Block is reached only for blocks.
  if (body->kind() != Statement::BLOCK || !checkForIf(body) || static_cast<Block*>(body)->length() == 1) {
    return;
  }
  Block* b = static_cast<Block*>(body);
  Lib::List<Statement*>* before = nullptr;
  // This can stay null even though checkForIf() succeeded, because that search also finds
  // conditionals nested deeper, for example inside an inner loop.
  Statement* firstIf = nullptr;
  for (unsigned i = 0; i < b->length(); i++) {
    Statement* t = b->getStatement(i);
    if (t->kind() == Statement::IF_THEN_ELSE || t->kind() == Statement::IF_THEN) {
      firstIf = t;
      break;
    }
    before = Lib::List<Statement*>::push(t, before);
  }
  // Put the collected statements into their order.
  Lib::List<Statement*>* ordered = nullptr;
  // Pushing at the front reversed the statements: a, b before the conditional were collected as
  // (b, a). Moving them over one by one gives (a, b) and empties the first list.
  while (before) {
    ordered = Lib::List<Statement*>::push(Lib::List<Statement*>::pop(before), ordered);
  }
  if (firstIf && firstIf->kind() == Statement::IF_THEN_ELSE) {
    IfThenElse* ite = static_cast<IfThenElse*>(firstIf);
    // Only blocks can be extended; other branches are left as they are.
    if (ite->thenPart()->kind() == Statement::BLOCK) {
      concatenateStatements(static_cast<Block*>(ite->thenPart()), ordered);
    }
    if (ite->elsePart()->kind() == Statement::BLOCK) {
      concatenateStatements(static_cast<Block*>(ite->elsePart()), ordered);
    }
  }
}

Lib::List<Statement*>* Analyze::treatCondition(Expression*, Lib::List<Statement*>* list)
{
  return list;
}

} // namespace Program

