// Kernel/QuantifiedVariableSorts.cpp
//
// One walk from the root over formulas and term positions, each position with
// the sort expected there (an equality's sides have the equality's sort, the
// branches of an if-then-else and the body of a let the sort of the place where
// it stands). Each variable number maps to the answer of its innermost binder
// on the way down: a quantifier's answer, or none under a let parameter; an
// occurrence fills the answer it maps to unless that answer was filled before.
// Leaving a binder restores what its variables mapped to, so the walk keeps
// one stack of undo records instead of a copy per scope. Shared ground terms
// hold no variable and are passed over.
#include "Kernel/QuantifiedVariableSorts.hpp"

#include <cstdint>
#include <utility>

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

namespace Kernel {

using Lib::DHMap;
using Lib::env;
using Lib::Stack;

namespace {

/** A pending step of the walk. */
struct Task {
  enum Kind {
    FORMULA,
    /** The term position with content @b term, where sort @b sort is expected. */
    TERM,
    /** Leaving a binder: undo records down to @b mark are restored. */
    UNBIND
  } kind;
  const Formula* formula;
  uint64_t term;
  unsigned sort;
  size_t mark;

  static Task formulaAt(const Formula* f) { return Task{ FORMULA, f, 0, 0, 0 }; }
  static Task termAt(TermList t, unsigned sort) { return Task{ TERM, nullptr, t.content(), sort, 0 }; }
  static Task unbind(size_t mark) { return Task{ UNBIND, nullptr, 0, 0, mark }; }
};

} // namespace

QuantifiedVariableSorts::~QuantifiedVariableSorts()
{
  DHMap<const Formula*, Stack<Answer>*, Lib::PtrIdentityHash>::Iterator it(_answers);
  while (it.hasNext()) {
    delete it.next();
  }
}

const QuantifiedVariableSorts::Answer& QuantifiedVariableSorts::answer(const Formula* quantifier, unsigned index)
{
  Stack<Answer>* answers;
  if (!_answers.find(quantifier, answers)) {
    prepare(quantifier);
    answers = _answers.get(quantifier);
  }
  ASS_L(index, answers->size());
  return (*answers)[index];
}

bool QuantifiedVariableSorts::find(const Formula* quantifier, unsigned index, unsigned& sort)
{
  const Answer& a = answer(quantifier, index);
  if (a.found) {
    sort = a.sort;
  }
  return a.found;
}

bool QuantifiedVariableSorts::annotation(const Formula* quantifier, unsigned index, unsigned& sort)
{
  const Answer& a = answer(quantifier, index);
  sort = a.found ? a.sort : static_cast<unsigned>(Sorts::SORT_INDIVIDUAL);
  return sort != Sorts::SORT_INDIVIDUAL || Formula::TypedText::on();
}

void QuantifiedVariableSorts::prepare(const Formula* root)
{
  // Per variable number, the answer of its innermost binder (null: a let parameter).
  DHMap<unsigned, Answer*> binder;
  struct Undo {
    unsigned var;
    Answer* previous;
  };
  Stack<Undo> undo;
  auto bind = [&](unsigned var, Answer* a) {
    Answer* previous = nullptr;
    binder.find(var, previous);
    undo.push(Undo{ var, previous });
    binder.set(var, a);
  };
  auto occurs = [&](unsigned var, unsigned sort) {
    Answer* a;
    if (binder.find(var, a) && a && !a->found) {
      a->found = true;
      a->sort = sort;
    }
  };

  Stack<Task> todo(16);
  todo.push(Task::formulaAt(root));
  while (!todo.isEmpty()) {
    Task task = todo.pop();
    switch (task.kind) {
    case Task::UNBIND:
      while (undo.size() > task.mark) {
        Undo u = undo.pop();
        binder.set(u.var, u.previous);
      }
      break;

    case Task::FORMULA: {
      const Formula* f = task.formula;
      switch (f->connective()) {
      case LITERAL: {
        Literal* lit = f->literal();
        bool equality = lit->isEquality();
        unsigned equalitySort = equality ? SortHelper::getEqualityArgumentSort(lit) : 0;
        for (unsigned i = lit->arity(); i > 0; i--) {
          todo.push(Task::termAt(*lit->nthArgument(i - 1), equality ? equalitySort : SortHelper::getArgSort(lit, i - 1)));
        }
        break;
      }
      case AND:
      case OR: {
        size_t first = todo.size();
        for (const FormulaList* fs = f->args(); fs; fs = fs->tail()) {
          todo.push(Task::formulaAt(fs->head()));
        }
        // The first operand on top.
        for (size_t i = first, j = todo.size(); i + 1 < j; i++, j--) {
          std::swap(todo[i], todo[j - 1]);
        }
        break;
      }
      case IMP:
      case IFF:
      case XOR:
        todo.push(Task::formulaAt(f->right()));
        todo.push(Task::formulaAt(f->left()));
        break;
      case NOT:
        todo.push(Task::formulaAt(f->uarg()));
        break;
      case FORALL:
      case EXISTS: {
        Stack<Answer>* answers;
        if (!_answers.find(f, answers)) {
          // Exactly as many entries as reserved: the addresses stay valid.
          size_t count = static_cast<size_t>(VarList::length(f->vars()));
          answers = new Stack<Answer>(count);
          for (size_t i = 0; i < count; i++) {
            answers->push(Answer{ false, 0 });
          }
          _answers.insert(f, answers);
        }
        todo.push(Task::unbind(undo.size()));
        unsigned index = 0;
        for (const VarList* vs = f->vars(); vs; vs = vs->tail(), index++) {
          bind(static_cast<unsigned>(vs->head()), &(*answers)[index]);
        }
        todo.push(Task::formulaAt(f->qarg()));
        break;
      }
      case BOOL_TERM:
        todo.push(Task::termAt(f->getBooleanTerm(), Sorts::SORT_BOOLEAN));
        break;
      case TRUE:
      case FALSE:
        break;
      }
      break;
    }

    case Task::TERM: {
      TermList t = TermList::fromContent(task.term);
      if (t.isVar()) {
        if (t.isOrdinaryVar()) {
          occurs(t.var(), task.sort);
        }
        break;
      }
      Term* s = t.term();
      if (s->ground()) {
        break;
      }
      if (!s->isSpecial()) {
        for (unsigned i = s->arity(); i > 0; i--) {
          todo.push(Task::termAt(*s->nthArgument(i - 1), SortHelper::getArgSort(s, i - 1)));
        }
        break;
      }
      const Term::SpecialTermData* sd = s->getSpecialData();
      switch (s->functor()) {
      case Term::SF_FORMULA:
        todo.push(Task::formulaAt(sd->getFormula()));
        break;
      case Term::SF_ITE:
        todo.push(Task::termAt(*s->nthArgument(1), task.sort));
        todo.push(Task::termAt(*s->nthArgument(0), task.sort));
        todo.push(Task::formulaAt(sd->getCondition()));
        break;
      case Term::SF_LET: {
        // The parameters bind in the binding only; the body is in the outer scope.
        todo.push(Task::termAt(*s->nthArgument(0), task.sort));
        todo.push(Task::unbind(undo.size()));
        unsigned bindingSort = Sorts::SORT_BOOLEAN;
        if (!letDefinesPredicate(s)) {
          BaseType* type = env.signature->functionSymbol(sd->getFunctor())->fnType();
          ASS(type->isFunctionType());
          bindingSort = static_cast<FunctionType*>(type)->result();
        }
        todo.push(Task::termAt(sd->getBinding(), bindingSort));
        for (const Lib::List<int>* vs = sd->getVariables(); vs; vs = vs->tail()) {
          bind(static_cast<unsigned>(vs->head()), nullptr);
        }
        break;
      }
      default:
        break;
      }
      break;
    }
    }
  }
}

} // namespace Kernel
