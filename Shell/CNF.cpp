// Shell/CNF.cpp
//
// Clausification (see CNF.hpp). Recursively: a conjunction clausifies each
// operand in turn; a disjunction pushes its operands as pending disjuncts and
// continues with the last; a literal joins the clause and, while disjuncts are
// pending, the clause goes on with the newest of them, which is given back
// afterwards. The task stack holds what the recursion would do after each call
// returns, in reverse order, so the clauses and their literal order are the
// recursion's: the last disjunct varies slowest, and a clause lists the last
// disjunct's literals first.
#include "Shell/CNF.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/List.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/FormulaChecks.hpp"

namespace Shell {

using namespace Kernel;
using Lib::List;
using Lib::Stack;


CNF::CNF() : _unit(nullptr), _result(nullptr), _literals(16), _formulas(16) {}

void CNF::clausify(Unit* unit, Stack<Clause*>& result)
{
  _unit = unit;
  _result = &result;
  _literals.reset();
  _formulas.reset();
  Formula* f = static_cast<FormulaUnit*>(unit)->formula();
  switch (f->connective()) {
  case FALSE:
    result.push(Clause::fromStack(_literals, unit->inputType(), new Inference1(Inference::CNF_TRANSFORMATION, unit)));
    return;
  case TRUE:
    return;
  default: {
    // Any other node would drop its part of the formula without a clause.
    ASS(FormulaChecks::clausifiable(f));
#if TOLMARA_ASSERTIONS
    size_t first = result.size();
#endif
    clausify(f);
#if TOLMARA_ASSERTIONS
    // Each clause holds at least one literal, shared, so with no special term.
    for (size_t i = first; i < result.size(); i++) {
      ASS_G(result[i]->length(), 0u);
      for (unsigned j = 0; j < result[i]->length(); j++) {
        ASS((*result[i])[j]->shared());
      }
    }
#endif
  }
  }
}

void CNF::clausify(Formula* root)
{
  _tasks.reset();
  _tasks.push(Task{Task::CLAUSIFY, root, 0});
  while (!_tasks.isEmpty()) {
    Task task = _tasks.pop();
    switch (task.kind) {
    case Task::CLAUSIFY: {
      Formula* f = static_cast<Formula*>(task.item);
      switch (f->connective()) {
      case FORALL:
        _tasks.push(Task{Task::CLAUSIFY, f->qarg(), 0});
        break;
      case AND:
        _tasks.push(Task{Task::NEXT_OPERAND, f->args(), 0});
        break;
      case OR: {
        size_t height = _formulas.size();
        for (FormulaList* a = f->args(); a; a = a->tail()) {
          _formulas.push(a->head());
        }
        Formula* last = _formulas.pop();
        _tasks.push(Task{Task::CUT_FORMULAS, nullptr, height});
        _tasks.push(Task{Task::CLAUSIFY, last, 0});
        break;
      }
      case LITERAL:
        _literals.push(f->literal());
        if (_formulas.isEmpty()) {
          _result->push(Clause::fromStack(_literals, _unit->inputType(),
                                          new Inference1(Inference::CNF_TRANSFORMATION, _unit)));
          _literals.pop();
        } else {
          Formula* g = _formulas.pop();
          _tasks.push(Task{Task::POP_LITERAL, nullptr, 0});
          _tasks.push(Task{Task::PUSH_FORMULA, g, 0});
          _tasks.push(Task{Task::CLAUSIFY, g, 0});
        }
        break;
      default:
        // Nothing else reaches clausification; such a path gives no clause.
        break;
      }
      break;
    }
    case Task::NEXT_OPERAND: {
      FormulaList* rest = static_cast<FormulaList*>(task.item);
      if (rest->tail()) {
        _tasks.push(Task{Task::NEXT_OPERAND, rest->tail(), 0});
      }
      _tasks.push(Task{Task::CLAUSIFY, rest->head(), 0});
      break;
    }
    case Task::PUSH_FORMULA:
      _formulas.push(static_cast<Formula*>(task.item));
      break;
    case Task::POP_LITERAL:
      _literals.pop();
      break;
    case Task::CUT_FORMULAS:
      while (_formulas.size() > task.height) {
        _formulas.pop();
      }
      break;
    }
  }
}

} // namespace Shell
