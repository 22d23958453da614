// Parse/LispParser.cpp
//
// Building the s-expression tree, printing it and walking its lists.
#include "Parse/LispParser.hpp"

#include <ostream>

#include "Lib/Assertion.hpp"
#include "Lib/Int.hpp"
#include "Lib/Stack.hpp"

namespace Parse {

using Lib::Stack;

// Builds s-expression trees from lexer tokens, prints them back and reads their lists element by
// element. Both parse and toString replace recursion with an explicit stack, so nesting depth does
// not use up the call stack. LispListReader then moves a cursor along one list: the try methods
// report a mismatch by returning false, while the read and accept methods raise a user error
// naming the element at the cursor.
vstring LispParser::Expression::toString(bool outerParentheses) const
{
  if (isAtom()) {
    return str;
  }
  // Walked with a stack of the lists still being printed, innermost on top.
  vstring res;
  Stack<const List*> open;
  if (outerParentheses) {
    res += '(';
  }
  const List* cur = list;
  bool first = true;
  for (;;) {
    // A finished list closes its parenthesis and resumes its parent after it. For (a (b) c), the
    // end of (b) pops the cell of c, and first is false, so a space precedes c.
    if (!cur) {
      if (open.isEmpty()) {
        break;
      }
      res += ')';
      cur = open.pop();
      first = false;
      continue;
    }
    if (!first) {
      // Line breaks separate only the outermost elements, and only without outer parentheses;
      // nested lists use spaces.
      res += (open.isEmpty() && !outerParentheses) ? '\n' : ' ';
    }
    const Expression* e = cur->head();
    cur = cur->tail();
    if (e->isAtom()) {
      res += e->str;
      first = false;
    } else {
      res += '(';
      // The rest of the parent is pushed even when it is null; popping it then closes the parent
      // at once.
      open.push(cur);
      cur = e->list;
      first = true;
    }
  }
  if (outerParentheses) {
    res += ')';
  }
  return res;
}

bool LispParser::Expression::get1Arg(const vstring& name, Expression*& arg) const
{
  // Matches exactly two elements, such as (not x) for the name "not". The tests run left to right,
  // so each cell is known to exist before it is used, and arg is written only on success.
  if (!isList() || !list || list->head()->str != name || !list->tail() || list->tail()->tail()) {
    return false;
  }
  arg = list->tail()->head();
  return true;
}

bool LispParser::Expression::get2Args(const vstring& name, Expression*& arg1, Expression*& arg2) const
{
  if (!isList() || !list || list->head()->str != name || !list->tail() || !list->tail()->tail() ||
      list->tail()->tail()->tail()) {
    return false;
  }
  arg1 = list->tail()->head();
  arg2 = list->tail()->tail()->head();
  return true;
}

bool LispParser::Expression::getPair(Expression*& el1, Expression*& el2) const
{
  if (!isList() || !list || !list->tail() || list->tail()->tail()) {
    return false;
  }
  el1 = list->head();
  el2 = list->tail()->head();
  return true;
}

bool LispParser::Expression::getSingleton(Expression*& el) const
{
  if (!isList() || !list || list->tail()) {
    return false;
  }
  el = list->head();
  return true;
}

LispParser::Exception::Exception(const vstring& message, const Token& token)
  : Lib::Exception(message + " in line " + Lib::Int::toString(token.line) + " at " + token.text)
{
}

void LispParser::Exception::cry(std::ostream& out) const
{
  out << "Parser exception: " << _message << std::endl;
}

LispParser::Expression* LispParser::parse()
{
  Expression* res = new Expression(LIST);
  // The top-level list has no parentheses in the input; its node only supplies the head pointer
  // that parse fills.
  parse(&res->list);
  return res;
}

namespace {

/** Where the next element of an open list goes: after its last cell, or at its head. */
struct InsertionPoint {
  // Used only while last is null, to store the first cell; later cells are linked through last.
  LispParser::List** head;
  LispParser::List* last;

  void append(LispParser::List* cell)
  {
    if (last) {
      last->setTail(cell);
    } else {
      *head = cell;
    }
    last = cell;
  }
};

} // namespace

void LispParser::parse(List** at)
{
  static Stack<InsertionPoint> open;
  // The stack is shared by all calls, and a parse ended by an exception can leave entries behind.
  open.reset();
  // One open list per unmatched left parenthesis.
  ASS_EQ(_balance, 0);
  InsertionPoint insert{at, nullptr};
  // Finds the last cell once, so that later appends need no walk.
  if (*at) {  // appending to a list that already has elements
    insert.last = *at;
    while (insert.last->tail()) {
      insert.last = insert.last->tail();
    }
  }
  // One token serves the whole loop. LispLexer does not set the line at the end of input, so the
  // error for an unmatched left parenthesis names the line of the last real token.
  Token token;
  for (;;) {
    _lexer->readToken(token);
    switch (token.type) {
    case INTEGER:
    case REAL:
    case NAME:
      insert.append(new List(new Expression(ATOM, token.text)));
      break;
    case LEFT_PARENTHESIS: {
      _balance++;
      Expression* e = new Expression(LIST);
      insert.append(new List(e));
      // Pushed after the append, so the saved copy already has the new list's cell as its last;
      // elements after the closing parenthesis follow that cell.
      open.push(insert);
      ASS_EQ(open.size(), static_cast<size_t>(_balance));
      insert = InsertionPoint{&e->list, nullptr};
      break;
    }
    case RIGHT_PARENTHESIS:
      // Must come before the pop, as the stack is empty when the balance is 0.
      if (_balance == 0) {
        throw Exception("unmatched right parenthesis", token);
      }
      _balance--;
      insert = open.pop();
      ASS_EQ(open.size(), static_cast<size_t>(_balance));
      break;
    case END_OF_FILE:
      if (_balance != 0) {
        throw Exception("unmatched left parenthesis", token);
      }
      return;
    default:
      break;
    }
  }
}

LispListReader::LispListReader(const Expression* expr)
{
  if (expr->isAtom()) {
    lispError(expr, "list expected");
  }
  _list = expr->list;
}

LispParser::Expression* LispListReader::peekAtNext() const
{
  if (!_list) {
    lispCurrError("element expected");
  }
  return _list->head();
}

LispParser::Expression* LispListReader::readNext()
{
  if (!_list) {
    lispCurrError("element expected");
  }
  Expression* e = _list->head();
  _list = _list->tail();
  return e;
}

bool LispListReader::tryReadAtom(vstring& atom)
{
  // On failure neither the cursor nor atom changes, so a caller can try another form at the same
  // element.
  if (!_list || !_list->head()->isAtom()) {
    return false;
  }
  atom = _list->head()->str;
  _list = _list->tail();
  return true;
}

bool LispListReader::tryAcceptAtom(const vstring& atom)
{
  if (!lookAheadAtom(atom)) {
    return false;
  }
  _list = _list->tail();
  return true;
}

bool LispListReader::lookAheadAtom(const vstring& atom) const
{
  return _list && _list->head()->isAtom() && _list->head()->str == atom;
}

bool LispListReader::tryReadListExpr(Expression*& e)
{
  if (!_list || !_list->head()->isList()) {
    return false;
  }
  e = _list->head();
  _list = _list->tail();
  return true;
}

bool LispListReader::tryReadList(List*& list)
{
  Expression* e;
  if (!tryReadListExpr(e)) {
    return false;
  }
  // An empty list gives null and still returns true; only the return value tells it from a
  // mismatch.
  list = e->list;
  return true;
}

bool LispListReader::tryAcceptList()
{
  Expression* e;
  return tryReadListExpr(e);
}

bool LispListReader::tryAcceptCurlyBrackets()
{
  if (!lookAheadAtom("{")) {
    return false;
  }
  _list = _list->tail();
  // Counts bracket atoms at this level only; lists in between are skipped whole. For { a { b } c }
  // the depth goes 1, 2, 1, 0, and the cursor stops after the last bracket.
  int depth = 1;
  while (_list) {
    Expression* e = _list->head();
    _list = _list->tail();
    if (e->isAtom()) {
      if (e->str == "{") {
        depth++;
      } else if (e->str == "}" && --depth == 0) {
        return true;
      }
    }
  }
  // The cursor has run off the list by now, so the message ends in "<eol>".
  lispCurrError("unpaired opening curly bracket");
}

vstring LispListReader::readAtom()
{
  vstring res;
  if (!tryReadAtom(res)) {
    // The failed try left the cursor in place, so the error prints the element that was not an
    // atom.
    lispCurrError("atom expected");
  }
  return res;
}

void LispListReader::acceptAtom(const vstring& atom)
{
  if (!tryAcceptAtom(atom)) {
    lispCurrError("atom \"" + atom + "\" expected");
  }
}

LispParser::Expression* LispListReader::readListExpr()
{
  Expression* e;
  if (!tryReadListExpr(e)) {
    lispCurrError("list expected");
  }
  return e;
}

LispParser::List* LispListReader::readList()
{
  return readListExpr()->list;
}

void LispListReader::acceptList()
{
  readListExpr();
}

void LispListReader::acceptEOL()
{
  if (_list) {
    lispCurrError("<eol> expected");
  }
}

void LispListReader::lispError(const Expression* expr, const vstring& message)
{
  if (!expr) {
    throw Lib::UserErrorException(message + ": <eol>");
  }
  throw Lib::UserErrorException(message + ": " + expr->toString(true));
}

void LispListReader::lispCurrError(const vstring& message) const
{
  // A null cursor means that the list is used up, which lispError prints as "<eol>".
  lispError(_list ? _list->head() : nullptr, message);
}

} // namespace Parse
