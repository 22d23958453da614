// Kernel/SortHelperVariables.cpp
//
// Sorts that involve variables: a variable has no sort of its own, so its sort
// is the one expected at the argument position where it occurs, and a term's
// sort may have to come from a map of variable sorts when only variables stand
// at its leaves. Also the full sort check of terms and clauses, in which every
// variable must be used at one sort, and the collection of the sorts of all
// variables of a term or literal into a map, where the first sort recorded for
// a variable wins. Inside if-then-else and let terms the expected sort is that
// of the place where the special term stands (its context sort); the formulas
// inside special terms go to the formula side (Kernel/SortHelperFormulaSorts.cpp).
#include "Kernel/SortHelper.hpp"

#include <utility>

#include "Lib/Exception.hpp"

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/TermIterators.hpp"

namespace Kernel {

using Lib::env;

namespace {

[[noreturn]] void missingVariable(TermList var)
{
  INVALID_OPERATION("no sort known for variable " + (var.isVar() ? var.toString() : vstring("(none)")));
}

} // namespace

unsigned SortHelper::getResultSort(TermList t, Lib::DHMap<unsigned, unsigned>& varSorts)
{
  TermList var = t;
  if (t.isTerm()) {
    unsigned sort;
    if (getResultSortOrMasterVariable(t.term(), sort, var)) {
      return sort;
    }
  }
  unsigned sort;
  if (!var.isVar() || !varSorts.find(var.var(), sort)) {
    missingVariable(var);
  }
  return sort;
}

bool SortHelper::tryGetVariableSort(TermList var, Term* t, unsigned& result)
{
  // A branch of an if-then-else or the body of a let has the sort of the
  // special term itself: that sort is read from its other leaves, or else the
  // search goes on for the position of the special term.
  TermList target = var;
  for (;;) {
    Term* found = nullptr;
    NonVariableIterator sit(t, true);
    while (!found && sit.hasNext()) {
      Term* s = sit.next().term();
      // Only shared terms know that they have no variables; a non-shared
      // subterm counts none and is searched like any other.
      if (s->ground()) {
        sit.right();
        continue;
      }
      unsigned arity = s->arity();
      for (unsigned i = 0; i < arity; i++) {
        if (*s->nthArgument(i) != target) {
          continue;
        }
        if (!s->isSpecial()) {
          result = getArgSort(s, i);
          return true;
        }
        found = s;
        break;
      }
    }
    if (!found) {
      return false;
    }
    TermList masterVar;
    if (getResultSortOrMasterVariable(found, result, masterVar)) {
      return true;
    }
    if (found == t) {
      return false;
    }
    target = TermList(found);
  }
}

unsigned SortHelper::getVariableSort(TermList var, Term* t)
{
  unsigned sort;
  if (!tryGetVariableSort(var, t, sort)) {
    missingVariable(var);
  }
  return sort;
}

unsigned SortHelper::getTermSort(TermList t, Literal* lit)
{
  if (t.isVar()) {
    return getVariableSort(t, lit);
  }
  Term* term = t.term();
  if (!term->isSpecial()) {
    return getResultSort(term);
  }
  // A special term has no functor symbol: its sort is that of a leaf.
  unsigned sort;
  TermList masterVar;
  if (getResultSortOrMasterVariable(term, sort, masterVar)) {
    return sort;
  }
  return getVariableSort(masterVar, lit);
}

bool SortHelper::areSortsValid(Term* t, Lib::DHMap<unsigned, unsigned>& varSorts)
{
  NonVariableIterator sit(t, true);
  while (sit.hasNext()) {
    Term* s = sit.next().term();
    // The branches of a special term are visited as subterms of their own; the
    // special term has no symbol type to check them against.
    if (s->isSpecial()) {
      continue;
    }
    bool equality = s->isLiteral() && static_cast<Literal*>(s)->isEquality();
    unsigned equalitySort = equality ? getEqualityArgumentSort(static_cast<Literal*>(s)) : 0;
    unsigned arity = s->arity();
    for (unsigned i = 0; i < arity; i++) {
      unsigned expected = equality ? equalitySort : getArgSort(s, i);
      TermList arg = *s->nthArgument(i);
      TermList var = arg;
      if (arg.isTerm()) {
        unsigned actual;
        if (getResultSortOrMasterVariable(arg.term(), actual, var)) {
          if (actual != expected) {
            return false;
          }
          continue;
        }
        if (!var.isVar()) {
          continue;
        }
      }
      if (!varSorts.insert(var.var(), expected) && varSorts.get(var.var()) != expected) {
        return false;
      }
    }
  }
  return true;
}

bool SortHelper::areSortsValid(Clause* cl)
{
  static Lib::DHMap<unsigned, unsigned> varSorts;
  varSorts.reset();
  unsigned length = cl->length();
  for (unsigned i = 0; i < length; i++) {
    if (!areSortsValid((*cl)[i], varSorts)) {
      return false;
    }
  }
  return true;
}

/**
 * Whether the let term @b let defines a predicate (else a function). A
 * definition is a predicate exactly when its binding is boolean: a formula
 * term, or a term of sort $bool such as a boolean variable or an if-then-else
 * of boolean variables. When the binding's sort rests on a variable, the
 * symbol tables decide: the defined number must exist with the let's arity,
 * and a function is taken when both kinds fit. (The TPTP reader wraps every
 * boolean binding into a formula term, so parsed input takes the first case.)
 */
bool letDefinesPredicate(const Term* let)
{
  const Term::SpecialTermData* sd = let->getSpecialData();
  TermList binding = sd->getBinding();
  if (binding.isTerm()) {
    if (binding.term()->isFormula()) {
      return true;
    }
    unsigned sort;
    TermList masterVar;
    if (SortHelper::getResultSortOrMasterVariable(binding.term(), sort, masterVar)) {
      return sort == Sorts::SORT_BOOLEAN || sort == Sorts::SORT_FORMULA;
    }
  }
  unsigned symbol = sd->getFunctor();
  unsigned arity = static_cast<unsigned>(Lib::List<int>::length(sd->getVariables()));
  bool function = symbol < env.signature->functionCount() && env.signature->functionSymbol(symbol)->arity() == arity;
  bool predicate =
      symbol < env.signature->predicateCount() && env.signature->predicateSymbol(symbol)->arity() == arity;
  return predicate && !function;
}

namespace {

/**
 * Records the sorts of the variables of terms and formulas into a map, first
 * sort found wins. The walk of the recursive formulation (the arguments of a
 * term in order; inside an if-then-else its condition, else-branch and
 * then-branch; inside a let its parameters, binding and body; a formula in
 * subformula order) runs on an explicit stack of pending tasks, so nested
 * input of any depth is collected in the same order without recursion. The
 * subformula order would enter the formula terms of an atom once more after
 * the atom's own walk has collected them; that finds nothing new and is left
 * out, so that every subformula is visited once.
 */
class VariableSortCollector {
public:
  explicit VariableSortCollector(Lib::DHMap<unsigned, unsigned>& map) : _map(map) {}

  void formula(Formula* f)
  {
    pushFormula(f);
    run();
  }

  void term(Term* t)
  {
    pushTerm(t);
    run();
  }

  void inContext(TermList t, unsigned contextSort)
  {
    pushInContext(t, contextSort);
    run();
  }

  void special(Term* t, unsigned contextSort)
  {
    _todo.push(Task{ SPECIAL, t, 0, contextSort, nullptr, 0 });
    run();
  }

private:
  enum Kind {
    /** Arguments of an ordinary term or literal from index on; sort: that of equality sides. */
    ARGUMENTS,
    /** A special term standing where sort is expected. */
    SPECIAL,
    /** The formula held in formula. */
    FORMULA,
    /** The term position held in content, where sort is expected. */
    IN_CONTEXT
  };
  struct Task {
    Kind kind;
    Term* term;
    unsigned index;
    unsigned sort;
    Formula* formula;
    uint64_t content;
  };

  void deferInContext(TermList t, unsigned contextSort)
  {
    _todo.push(Task{ IN_CONTEXT, nullptr, 0, contextSort, nullptr, t.content() });
  }

  void pushFormula(Formula* f) { _todo.push(Task{ FORMULA, nullptr, 0, 0, f, 0 }); }

  void pushTerm(Term* t)
  {
    // Special terms are collected from the position where they stand, which
    // gives their context sort; on their own they have no symbol type.
    if (t->isSpecial() || !t->arity()) {
      return;
    }
    bool equality = t->isLiteral() && static_cast<Literal*>(t)->isEquality();
    unsigned equalitySort = equality ? SortHelper::getEqualityArgumentSort(static_cast<Literal*>(t)) : 0;
    _todo.push(Task{ ARGUMENTS, t, 0, equalitySort, nullptr, 0 });
  }

  void pushInContext(TermList t, unsigned contextSort)
  {
    if (t.isOrdinaryVar()) {
      _map.insert(t.var(), contextSort);
    } else if (t.isTerm()) {
      if (t.term()->isSpecial()) {
        _todo.push(Task{ SPECIAL, t.term(), 0, contextSort, nullptr, 0 });
      } else {
        pushTerm(t.term());
      }
    }
  }

  void run()
  {
    while (!_todo.isEmpty()) {
      Task& top = _todo.top();
      switch (top.kind) {
      case ARGUMENTS:
        arguments(top);
        break;
      case SPECIAL: {
        Task task = _todo.pop();
        expandSpecial(task.term, task.sort);
        break;
      }
      case IN_CONTEXT: {
        Task task = _todo.pop();
        pushInContext(TermList::fromContent(task.content), task.sort);
        break;
      }
      case FORMULA: {
        Formula* f = top.formula;
        _todo.pop();
        subformula(f);
        break;
      }
      }
    }
  }

  /** Variables at once up to the next argument that is a term, which is started. */
  void arguments(Task& task)
  {
    Term* t = task.term;
    bool equality = t->isLiteral() && static_cast<Literal*>(t)->isEquality();
    unsigned arity = t->arity();
    while (task.index < arity) {
      unsigned i = task.index++;
      TermList arg = *t->nthArgument(i);
      if (arg.isSpecialVar()) {
        continue;
      }
      unsigned sort = equality ? task.sort : SortHelper::getArgSort(t, i);
      if (arg.isOrdinaryVar()) {
        _map.insert(arg.var(), sort);
        continue;
      }
      bool done = task.index == arity;
      if (done) {
        _todo.pop(); // task is gone from here on
      }
      if (arg.term()->isSpecial()) {
        _todo.push(Task{ SPECIAL, arg.term(), 0, sort, nullptr, 0 });
      } else {
        pushTerm(arg.term());
      }
      return;
    }
    _todo.pop();
  }

  /** The atoms and boolean terms of @b f are collected in subformula order. */
  void subformula(Formula* f)
  {
    switch (f->connective()) {
    case LITERAL:
      pushTerm(f->literal());
      break;
    case BOOL_TERM:
      pushInContext(f->getBooleanTerm(), Sorts::SORT_BOOLEAN);
      break;
    case AND:
    case OR: {
      size_t first = _todo.size();
      for (FormulaList* fs = f->args(); fs; fs = fs->tail()) {
        pushFormula(fs->head());
      }
      // The first operand on top.
      for (size_t i = first, j = _todo.size(); i + 1 < j; i++, j--) {
        std::swap(_todo[i], _todo[j - 1]);
      }
      break;
    }
    case IMP:
    case IFF:
    case XOR:
      pushFormula(f->right());
      pushFormula(f->left());
      break;
    case NOT:
      pushFormula(f->uarg());
      break;
    case FORALL:
    case EXISTS:
      pushFormula(f->qarg());
      break;
    case TRUE:
    case FALSE:
      break;
    }
  }

  /** The parts of a special term, pushed so that they are collected in their order. */
  void expandSpecial(Term* t, unsigned contextSort)
  {
    const Term::SpecialTermData* sd = t->getSpecialData();
    switch (t->functor()) {
    case Term::SF_ITE:
      deferInContext(*t->nthArgument(0), contextSort);
      deferInContext(*t->nthArgument(1), contextSort);
      pushFormula(sd->getCondition());
      return;
    case Term::SF_FORMULA:
      pushFormula(sd->getFormula());
      return;
    case Term::SF_LET: {
      TermList binding = sd->getBinding();
      bool predicate = letDefinesPredicate(t);
      BaseType* type = predicate ? env.signature->predicateSymbol(sd->getFunctor())->predType()
                                 : env.signature->functionSymbol(sd->getFunctor())->fnType();
      unsigned position = 0;
      Lib::List<int>::Iterator vit(sd->getVariables());
      while (vit.hasNext()) {
        _map.insert(static_cast<unsigned>(vit.next()), type->arg(position++));
      }
      deferInContext(*t->nthArgument(0), contextSort);
      if (predicate) {
        deferInContext(binding, Sorts::SORT_BOOLEAN);
      } else {
        unsigned result = type->isFunctionType() ? static_cast<FunctionType*>(type)->result()
                                                 : static_cast<unsigned>(Sorts::SORT_FORMULA);
        deferInContext(binding, result);
      }
      return;
    }
    default:
      return;
    }
  }

  Lib::DHMap<unsigned, unsigned>& _map;
  Lib::Stack<Task> _todo;
};

} // namespace

void SortHelper::collectVariableSorts(Term* t, Lib::DHMap<unsigned, unsigned>& map)
{
  VariableSortCollector(map).term(t);
}

void SortHelper::collectVariableSorts(TermList t, unsigned contextSort, Lib::DHMap<unsigned, unsigned>& map)
{
  VariableSortCollector(map).inContext(t, contextSort);
}

void SortHelper::collectVariableSorts(Formula* f, Lib::DHMap<unsigned, unsigned>& map)
{
  VariableSortCollector(map).formula(f);
}

void SortHelper::collectVariableSortsSpecialTerm(Term* t, unsigned contextSort, Lib::DHMap<unsigned, unsigned>& map)
{
  VariableSortCollector(map).special(t, contextSort);
}

} // namespace Kernel
