// Shell/FOOLFreeVariables.cpp
//
// prepare finds, on an explicit stack, the special terms below a term that
// have no list yet, children before parents; walk then computes each list by
// the free-variable walk of Kernel/FormulaVarIterator.cpp (the same order: the
// last argument first, the right side before the left, the condition of an
// if-then-else before its branches), except that a special term below the
// walked one is not entered: its kept list, in order, stands for its subtree,
// less the variables bound around it.
#include "Shell/FOOLFreeVariables.hpp"

#include "Lib/DHSet.hpp"

#include "Kernel/Formula.hpp"

using namespace Lib;
using namespace Kernel;

namespace Shell {

namespace {

/** A pending step of a walk: a formula, a term's insides, a term position, or a binder. */
struct Step {
  enum Kind { FORMULA, TERM, TERM_LIST, ENTER_BINDER, LEAVE_BINDER, DONE } kind;
  const Formula* formula;
  const Term* term;
  TermList termList;
  const VarList* binder;

  static Step ofFormula(const Formula* f) { return Step{ FORMULA, f, nullptr, TermList::makeEmpty(), nullptr }; }
  static Step ofTerm(const Term* t) { return Step{ TERM, nullptr, t, TermList::makeEmpty(), nullptr }; }
  static Step ofTermList(TermList t) { return Step{ TERM_LIST, nullptr, nullptr, t, nullptr }; }
  static Step binding(Kind k, const VarList* vs) { return Step{ k, nullptr, nullptr, TermList::makeEmpty(), vs }; }
  static Step done(const Term* t) { return Step{ DONE, nullptr, t, TermList::makeEmpty(), nullptr }; }
};

/** Pushes the parts of formula @b f in the walk's order (the first to visit on top). */
void pushFormulaParts(const Formula* f, Stack<Step>& steps)
{
  switch (f->connective()) {
  case LITERAL:
    steps.push(Step::ofTerm(f->literal()));
    break;
  case AND:
  case OR:
    for (const FormulaList* args = f->args(); args; args = args->tail()) {
      steps.push(Step::ofFormula(args->head()));
    }
    break;
  case IMP:
  case IFF:
  case XOR:
    steps.push(Step::ofFormula(f->left()));
    steps.push(Step::ofFormula(f->right()));
    break;
  case NOT:
    steps.push(Step::ofFormula(f->uarg()));
    break;
  case FORALL:
  case EXISTS:
    steps.push(Step::binding(Step::LEAVE_BINDER, f->vars()));
    steps.push(Step::ofFormula(f->qarg()));
    steps.push(Step::binding(Step::ENTER_BINDER, f->vars()));
    break;
  case BOOL_TERM:
    steps.push(Step::ofTermList(f->getBooleanTerm()));
    break;
  case TRUE:
  case FALSE:
    break;
  }
}

/** Pushes the parts of term @b t in the walk's order. */
void pushTermParts(const Term* t, Stack<Step>& steps)
{
  for (const TermList* arg = t->args(); arg->isNonEmpty(); arg = arg->next()) {
    steps.push(Step::ofTermList(*arg));
  }
  if (!t->isSpecial()) {
    return;
  }
  const Term::SpecialTermData* sd = t->getSpecialData();
  switch (t->functor()) {
  case Term::SF_ITE:
    steps.push(Step::ofFormula(sd->getCondition()));
    break;
  case Term::SF_FORMULA:
    steps.push(Step::ofFormula(sd->getFormula()));
    break;
  case Term::SF_LET:
    // The parameters are bound in the binding only.
    steps.push(Step::binding(Step::LEAVE_BINDER, sd->getVariables()));
    steps.push(Step::ofTermList(sd->getBinding()));
    steps.push(Step::binding(Step::ENTER_BINDER, sd->getVariables()));
    break;
  default:
    break;
  }
}

} // namespace

void FOOLFreeVariables::reset()
{
  DHMap<const Term*, Stack<unsigned>*, PtrIdentityHash>::Iterator it(_lists);
  while (it.hasNext()) {
    delete it.next();
  }
  _lists.reset();
}

List<int>* FOOLFreeVariables::freeVariables(TermList t)
{
  prepare(t);
  Stack<unsigned>* vars;
  Stack<unsigned> local;
  if (!(t.isTerm() && t.term()->isSpecial() && _lists.find(t.term(), vars))) {
    walk(t, local);
    vars = &local;
  }
  List<int>* res = nullptr;
  for (size_t i = vars->size(); i > 0; i--) {
    res = new List<int>(static_cast<int>((*vars)[i - 1]), res);
  }
  return res;
}

void FOOLFreeVariables::prepare(TermList root)
{
  Stack<Step> steps;
  steps.push(Step::ofTermList(root));
  while (!steps.isEmpty()) {
    Step s = steps.pop();
    switch (s.kind) {
    case Step::FORMULA:
      pushFormulaParts(s.formula, steps);
      break;
    case Step::TERM:
      pushTermParts(s.term, steps);
      break;
    case Step::TERM_LIST: {
      TermList t = s.termList;
      if (!t.isTerm() || t.term()->ground()) {
        break;
      }
      Term* term = t.term();
      if (term->isSpecial()) {
        if (_lists.find(term)) {
          break;
        }
        steps.push(Step::done(term));
      }
      pushTermParts(term, steps);
      break;
    }
    case Step::DONE: {
      // Everything below has its list: the special terms below were done first.
      if (_lists.find(s.term)) {
        break;
      }
      Stack<unsigned>* vars = new Stack<unsigned>();
      walk(TermList(const_cast<Term*>(s.term)), *vars);
      _lists.insert(s.term, vars);
      break;
    }
    case Step::ENTER_BINDER:
    case Step::LEAVE_BINDER:
      break;
    }
  }
}

void FOOLFreeVariables::walk(TermList root, Stack<unsigned>& out)
{
  DHMap<unsigned, unsigned> bound;
  DHSet<unsigned> reported;
  Stack<Step> steps;
  auto report = [&](unsigned v) {
    unsigned b;
    if ((!bound.find(v, b) || b == 0) && reported.insert(v)) {
      out.push(v);
    }
  };

  if (root.isTerm() && root.term()->isSpecial()) {
    pushTermParts(root.term(), steps);
  } else {
    steps.push(Step::ofTermList(root));
  }
  while (!steps.isEmpty()) {
    Step s = steps.pop();
    switch (s.kind) {
    case Step::FORMULA:
      pushFormulaParts(s.formula, steps);
      break;
    case Step::TERM:
      pushTermParts(s.term, steps);
      break;
    case Step::TERM_LIST: {
      TermList t = s.termList;
      if (t.isVar()) {
        report(t.var());
        break;
      }
      if (!t.isTerm() || t.term()->ground()) {
        break;
      }
      const Term* term = t.term();
      if (!term->isSpecial()) {
        pushTermParts(term, steps);
        break;
      }
      const Stack<unsigned>* below = _lists.get(term);
      for (size_t i = 0; i < below->size(); i++) {
        report((*below)[i]);
      }
      break;
    }
    case Step::ENTER_BINDER:
      for (const VarList* vs = s.binder; vs; vs = vs->tail()) {
        unsigned* count;
        bound.getValuePtr(static_cast<unsigned>(vs->head()), count);
        (*count)++;
      }
      break;
    case Step::LEAVE_BINDER:
      for (const VarList* vs = s.binder; vs; vs = vs->tail()) {
        bound.get(static_cast<unsigned>(vs->head()))--;
      }
      break;
    case Step::DONE:
      break;
    }
  }
}

} // namespace Shell
