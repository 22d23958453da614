// Kernel/FormulaVarIterator.cpp
//
// The free-variable walk. Work is last in, first out: the arguments of a
// junction or a term are visited from the last to the first, the right side of
// a binary connective before the left, and the condition of an if-then-else
// before its branches; a variable is yielded at its first free occurrence in
// that order.
#include "Lib/Allocator.hpp"

#include "Kernel/FormulaVarIterator.hpp"

#include "Kernel/Formula.hpp"

namespace Kernel {

FormulaVarIterator::FormulaVarIterator(const Formula* f)
  : _found(false), _nextVar(0), _tasks(8)
{
  _tasks.push(VISIT_FORMULA);
  _formulas.push(f);
}

FormulaVarIterator::FormulaVarIterator(const Term* t)
  : _found(false), _nextVar(0), _tasks(8)
{
  _tasks.push(VISIT_TERM);
  _terms.push(t);
}

FormulaVarIterator::FormulaVarIterator(const TermList* t)
  : _found(false), _nextVar(0), _tasks(8)
{
  _tasks.push(VISIT_TERM_LIST);
  _termLists.push(*t);
}

bool FormulaVarIterator::hasNext()
{
  if (_found) {
    return true;
  }

  while (!_tasks.isEmpty()) {
    switch (_tasks.pop()) {
    case VISIT_FORMULA: {
      const Formula* f = _formulas.pop();
      switch (f->connective()) {
      case LITERAL:
        _tasks.push(VISIT_TERM);
        _terms.push(f->literal());
        break;
      case AND:
      case OR:
        for (const FormulaList* args = f->args(); args; args = args->tail()) {
          _tasks.push(VISIT_FORMULA);
          _formulas.push(args->head());
        }
        break;
      case IMP:
      case IFF:
      case XOR:
        _tasks.push(VISIT_FORMULA);
        _formulas.push(f->left());
        _tasks.push(VISIT_FORMULA);
        _formulas.push(f->right());
        break;
      case NOT:
        _tasks.push(VISIT_FORMULA);
        _formulas.push(f->uarg());
        break;
      case FORALL:
      case EXISTS:
        _tasks.push(LEAVE_BINDER);
        _tasks.push(VISIT_FORMULA);
        _formulas.push(f->qarg());
        _tasks.push(ENTER_BINDER);
        _binders.push(f->vars());
        break;
      case BOOL_TERM:
        _tasks.push(VISIT_TERM_LIST);
        _termLists.push(f->getBooleanTerm());
        break;
      case TRUE:
      case FALSE:
        break;
      }
      break;
    }

    case VISIT_TERM: {
      const Term* t = _terms.pop();
      for (const TermList* arg = t->args(); arg->isNonEmpty(); arg = arg->next()) {
        _tasks.push(VISIT_TERM_LIST);
        _termLists.push(*arg);
      }
      if (!t->isSpecial()) {
        break;
      }
      const Term::SpecialTermData* sd = t->getSpecialData();
      switch (t->functor()) {
      case Term::SF_ITE:
        _tasks.push(VISIT_FORMULA);
        _formulas.push(sd->getCondition());
        break;
      case Term::SF_FORMULA:
        _tasks.push(VISIT_FORMULA);
        _formulas.push(sd->getFormula());
        break;
      case Term::SF_LET:
        // The parameters are bound in the binding only; the let's argument,
        // pushed above, is visited after the binder is left.
        _tasks.push(LEAVE_BINDER);
        _tasks.push(VISIT_TERM_LIST);
        _termLists.push(sd->getBinding());
        _tasks.push(ENTER_BINDER);
        _binders.push(sd->getVariables());
        break;
      default:
        break;
      }
      break;
    }

    case VISIT_TERM_LIST: {
      TermList t = _termLists.pop();
      if (t.isVar()) {
        int v = static_cast<int>(t.var());
        if (_bound.get(v) == 0 && _reported.get(v) == 0) {
          _reported.inc(v);
          _nextVar = t.var();
          _found = true;
          return true;
        }
      } else if (t.isTerm() && !t.term()->ground()) {
        // A shared term without variables contains no special term either:
        // special terms are never shared, nor is anything above them.
        _tasks.push(VISIT_TERM);
        _terms.push(t.term());
      }
      break;
    }

    case ENTER_BINDER:
      for (const VarList* vs = _binders.top(); vs; vs = vs->tail()) {
        _bound.inc(vs->head());
      }
      break;

    case LEAVE_BINDER:
      for (const VarList* vs = _binders.pop(); vs; vs = vs->tail()) {
        _bound.dec(vs->head());
      }
      break;
    }
  }
  return false;
}

} // namespace Kernel
