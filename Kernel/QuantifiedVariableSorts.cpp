// Kernel/QuantifiedVariableSorts.cpp
//
// The subformula walk is pre-order, so the subformulas of a quantifier are the
// run of the walk that starts at it; the length of each run comes from the
// number of children the walk takes from each formula, added up from the end.
// Each atom's variables (those containsSubterm finds: in arguments, also of
// special terms) are listed once, giving per variable the rising positions of
// the atoms that contain it. The first atom for a quantifier's variable is then
// the first such position at or after the quantifier's own, if it lies in the
// quantifier's run.
#include "Kernel/QuantifiedVariableSorts.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/DHSet.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SubformulaIterator.hpp"
#include "Kernel/Term.hpp"

namespace Kernel {

using Lib::DHMap;
using Lib::DHSet;
using Lib::Stack;

namespace {

/** How many subformulas the subformula walk takes directly from @b f (Kernel/SubformulaIterator.cpp). */
unsigned walkChildren(const Formula* f)
{
  switch (f->connective()) {
  case LITERAL: {
    // Formula terms among the arguments up to the first variable.
    unsigned n = 0;
    for (const TermList* arg = f->literal()->args(); arg->isTerm(); arg = arg->next()) {
      if (arg->term()->isFormula()) {
        n++;
      }
    }
    return n;
  }
  case AND:
  case OR:
    return static_cast<unsigned>(FormulaList::length(f->args()));
  case IMP:
  case IFF:
  case XOR:
    return 2;
  case NOT:
  case FORALL:
  case EXISTS:
    return 1;
  case BOOL_TERM: {
    TermList t = f->getBooleanTerm();
    return t.isTerm() && t.term()->isFormula() ? 1 : 0;
  }
  case TRUE:
  case FALSE:
    return 0;
  }
  return 0;
}

/** The variables containsSubterm finds in the arguments of @b lit, each once. */
void literalVariables(const Literal* lit, DHSet<unsigned>& seen, Stack<unsigned>& vars)
{
  seen.reset();
  vars.reset();
  Stack<const TermList*> todo;
  if (lit->arity()) {
    todo.push(lit->args());
  }
  while (!todo.isEmpty()) {
    const TermList* p = todo.pop();
    if (p->isEmpty()) {
      continue;
    }
    todo.push(p->next());
    if (p->isVar()) {
      if (p->isOrdinaryVar() && seen.insert(p->var())) {
        vars.push(p->var());
      }
    } else if (p->term()->arity()) {
      todo.push(p->term()->args());
    }
  }
}

/** The first of the rising positions kept for @b var that lies in [begin, end). */
bool firstInRun(const DHMap<unsigned, Stack<size_t>*>& positionsOf, unsigned var, size_t begin, size_t end, size_t& at)
{
  Stack<size_t>* positions;
  if (!positionsOf.find(var, positions)) {
    return false;
  }
  size_t lo = 0;
  size_t hi = positions->size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if ((*positions)[mid] < begin) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == positions->size() || (*positions)[lo] >= end) {
    return false;
  }
  at = (*positions)[lo];
  return true;
}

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
  if (a.found) {
    sort = a.sort;
  } else {
    sort = a.asFormula ? Sorts::SORT_BOOLEAN : Sorts::SORT_INDIVIDUAL;
  }
  return sort != Sorts::SORT_INDIVIDUAL || Formula::TypedText::on();
}

void QuantifiedVariableSorts::prepare(const Formula* root)
{
  Stack<const Formula*> walk;
  SubformulaIterator sfi(const_cast<Formula*>(root));
  while (sfi.hasNext()) {
    walk.push(sfi.next());
  }
  size_t n = walk.size();

  // The end of each formula's run, from the last formula back.
  Stack<size_t> ends(n);
  for (size_t i = 0; i < n; i++) {
    ends.push(0);
  }
  Stack<size_t> runEnds; // of the runs after the current position, nearest on top
  for (size_t i = n; i > 0; i--) {
    size_t pos = i - 1;
    unsigned children = walkChildren(walk[pos]);
    size_t end = pos + 1;
    for (unsigned c = 0; c < children; c++) {
      end = runEnds.pop();
    }
    ends[pos] = end;
    runEnds.push(end);
  }

  // Per variable, the positions of the atoms that contain it, rising.
  DHMap<unsigned, Stack<size_t>*> atoms;
  DHSet<unsigned> seen;
  Stack<unsigned> vars;
  // Per variable, the positions where it stands as a formula, rising.
  DHMap<unsigned, Stack<size_t>*> asFormula;
  for (size_t pos = 0; pos < n; pos++) {
    if (walk[pos]->connective() == BOOL_TERM && walk[pos]->getBooleanTerm().isOrdinaryVar()) {
      Stack<size_t>** positions;
      if (asFormula.getValuePtr(walk[pos]->getBooleanTerm().var(), positions)) {
        *positions = new Stack<size_t>();
      }
      (*positions)->push(pos);
    }
    if (walk[pos]->connective() != LITERAL) {
      continue;
    }
    literalVariables(walk[pos]->literal(), seen, vars);
    for (size_t i = 0; i < vars.size(); i++) {
      Stack<size_t>** positions;
      if (atoms.getValuePtr(vars[i], positions)) {
        *positions = new Stack<size_t>();
      }
      (*positions)->push(pos);
    }
  }

  for (size_t pos = 0; pos < n; pos++) {
    const Formula* q = walk[pos];
    if ((q->connective() != FORALL && q->connective() != EXISTS) || _answers.find(q)) {
      continue;
    }
    Stack<Answer>* answers = new Stack<Answer>();
    for (const VarList* vs = q->vars(); vs; vs = vs->tail()) {
      unsigned var = static_cast<unsigned>(vs->head());
      Answer a{ false, 0, false };
      size_t at;
      if (firstInRun(atoms, var, pos, ends[pos], at)) {
        Literal* lit = walk[at]->literal();
        a.found = SortHelper::tryGetVariableSort(TermList::makeVar(var), lit, a.sort);
      }
      a.asFormula = firstInRun(asFormula, var, pos, ends[pos], at);
      answers->push(a);
    }
    _answers.insert(q, answers);
  }

  for (DHMap<unsigned, Stack<size_t>*>* m : { &atoms, &asFormula }) {
    DHMap<unsigned, Stack<size_t>*>::Iterator it(*m);
    while (it.hasNext()) {
      delete it.next();
    }
  }
}

} // namespace Kernel
