// Kernel/SubformulaIterator.cpp
//
// The pre-order subformula walk. next() returns the current formula and
// arranges its children: the first child becomes current where there is one
// directly, the others wait as pending records; hasNext() takes the next
// formula from the pending records when none is current.
#include "Lib/Allocator.hpp"

#include "Kernel/SubformulaIterator.hpp"

namespace Kernel {

SubformulaIterator::SubformulaIterator(Formula* f)
  : _current(f), _currentPolarity(1), _pending(nullptr)
{
}

SubformulaIterator::SubformulaIterator(FormulaList* list)
  : _current(nullptr), _currentPolarity(1), _pending(nullptr)
{
  push(PENDING_LIST, list, 1);
}

SubformulaIterator::~SubformulaIterator()
{
  while (_pending) {
    dropTop();
  }
}

bool SubformulaIterator::hasNext()
{
  if (_current) {
    return true;
  }
  while (_pending) {
    Pending* top = _pending;
    switch (top->kind) {
    case PENDING_LIST: {
      FormulaList* list = static_cast<FormulaList*>(top->item);
      if (!list) {
        dropTop();
        break;
      }
      _current = list->head();
      _currentPolarity = top->polarity;
      top->item = list->tail();
      return true;
    }
    case PENDING_FORMULA:
      _current = static_cast<Formula*>(top->item);
      _currentPolarity = top->polarity;
      dropTop();
      return true;
    case PENDING_ARGUMENTS: {
      TermList* arg = static_cast<TermList*>(top->item);
      if (!arg->isTerm()) {
        // A variable ends the walk over the arguments as the end marker does.
        dropTop();
        break;
      }
      top->item = arg->next();
      push(PENDING_TERM, arg->term(), top->polarity);
      break;
    }
    case PENDING_TERM: {
      Term* t = static_cast<Term*>(top->item);
      if (t->isFormula()) {
        _current = t->getSpecialData()->getFormula();
        _currentPolarity = top->polarity;
        dropTop();
        return true;
      }
      dropTop();
      break;
    }
    }
  }
  return false;
}

Formula* SubformulaIterator::next()
{
  int polarity;
  return next(polarity);
}

Formula* SubformulaIterator::next(int& polarity)
{
  Formula* f = _current;
  int p = _currentPolarity;
  polarity = p;
  _current = nullptr;

  switch (f->connective()) {
  case LITERAL:
    push(PENDING_ARGUMENTS, f->literal()->args(), p);
    break;
  case AND:
  case OR:
    push(PENDING_LIST, f->args(), p);
    break;
  case IMP:
    _current = f->left();
    _currentPolarity = -p;
    push(PENDING_FORMULA, f->right(), p);
    break;
  case IFF:
  case XOR:
    _current = f->left();
    _currentPolarity = 0;
    push(PENDING_FORMULA, f->right(), 0);
    break;
  case NOT:
    _current = f->uarg();
    _currentPolarity = -p;
    break;
  case FORALL:
  case EXISTS:
    _current = f->qarg();
    _currentPolarity = p;
    break;
  case BOOL_TERM: {
    TermList t = f->getBooleanTerm();
    if (!t.isVar()) {
      push(PENDING_TERM, t.term(), p);
    }
    break;
  }
  case TRUE:
  case FALSE:
    break;
  }
  return f;
}

} // namespace Kernel
