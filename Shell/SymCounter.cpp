// Shell/SymCounter.cpp
#include "Shell/SymCounter.hpp"

#include <new>

#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Formula;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;

// The polarity picks one of the three counters, and a value other than 1, -1 and 0 changes
// nothing. A negative add lowers a count, so counting a unit with 1 and later with -1 restores the
// earlier numbers.
void SymCounter::Pred::add(int polarity, int add)
{
  switch (polarity) {
  case 1:
    _pocc += add;
    break;
  case -1:
    _nocc += add;
    break;
  case 0:
    _docc += add;
    break;
  default:
    break;
  }
}

SymCounter::SymCounter(Kernel::Signature& sig)
  : _noOfPreds(sig.predicateCount()), _noOfFuns(sig.functionCount()), _preds(nullptr), _funs(nullptr)
{
  // A table of size zero stays null, which the destructor tests for. ALLOC_KNOWN gives raw memory,
  // so each entry is constructed in place to start at zero.
  if (_noOfPreds) {
    void* mem = ALLOC_KNOWN(_noOfPreds * sizeof(Pred), "SymCounter::Pred");
    _preds = static_cast<Pred*>(mem);
    for (unsigned i = 0; i < _noOfPreds; i++) {
      new (&_preds[i]) Pred();
    }
  }
  if (_noOfFuns) {
    void* mem = ALLOC_KNOWN(_noOfFuns * sizeof(Fun), "SymCounter::Fun");
    _funs = static_cast<Fun*>(mem);
    for (unsigned i = 0; i < _noOfFuns; i++) {
      new (&_funs[i]) Fun();
    }
  }
}

SymCounter::~SymCounter()
{
  // The byte sizes must equal those of the allocation, so the two table sizes may not change
  // during the counter's life. Pred and Fun hold plain ints, so no destructors are run.
  if (_preds) {
    DEALLOC_KNOWN(_preds, _noOfPreds * sizeof(Pred), "SymCounter::Pred");
  }
  if (_funs) {
    DEALLOC_KNOWN(_funs, _noOfFuns * sizeof(Fun), "SymCounter::Fun");
  }
}

void SymCounter::count(Lib::List<Unit*> const* units, int add)
{
  for (; units; units = units->tail()) {
    count(units->head(), add);
  }
}

void SymCounter::count(Unit const* u, int add)
{
  if (u->isClause()) {
    count(static_cast<const Clause*>(u), add);
  } else {
    count(static_cast<const Kernel::FormulaUnit*>(u)->formula(), 1, add);
  }
}

void SymCounter::count(Clause const* clause, int add)
{
  unsigned n = clause->length();
  for (unsigned i = 0; i < n; i++) {
    count((*clause)[i], 1, add);
  }
}

void SymCounter::count(Literal const* lit, int polarity, int add)
{
  unsigned p = lit->functor();
  // A predicate made after the counter has no entry, but its arguments are still walked below.
  if (p < _noOfPreds) {
    _preds[p].add(lit->isPositive() ? polarity : -polarity, add);
  }
  if (lit->arity()) {
    count(lit->args(), add);
  }
}

void SymCounter::count(TermList const* ts, int add)
{
  // The stack outlives the call, hence the reset. Sharing it works because this walk never calls
  // itself.
  static Lib::Stack<const TermList*> toDo(8);
  toDo.reset();
  toDo.push(ts);
  while (!toDo.isEmpty()) {
    const TermList* t = toDo.pop();
    if (t->isEmpty()) {
      continue;
    }
    // The rest of the list is pushed even after a variable: in f(X0, g(a)) the terms g(a) and a
    // are reached only this way.
    toDo.push(t->next());
    if (!t->isTerm()) {
      continue;
    }
    const Kernel::Term* trm = t->term();
    unsigned f = trm->functor();
    if (f < _noOfFuns && !trm->isSpecial()) {
      _funs[f].add(add);
    }
    if (trm->arity()) {
      toDo.push(trm->args());
    }
  }
}

void SymCounter::count(Formula const* f, int polarity, int add)
{
  struct Item {
    const Formula* f;
    int polarity;
  };
  // Separate from the stack of the term walk, which runs in the LITERAL case while formulas are
  // still pending here.
  static Lib::Stack<Item> toDo(8);
  toDo.reset();
  toDo.push(Item{f, polarity});
  while (!toDo.isEmpty()) {
    Item it = toDo.pop();
    const Formula* g = it.f;
    switch (g->connective()) {
    case Kernel::LITERAL:
      count(g->literal(), it.polarity, add);
      break;
    case Kernel::AND:
    case Kernel::OR:
      for (Kernel::FormulaList* args = g->args(); args; args = args->tail()) {
        toDo.push(Item{args->head(), it.polarity});
      }
      break;
    case Kernel::IMP:
      // The left side counts as negated: at polarity 1, p => q raises the negative count of p and
      // the positive count of q.
      toDo.push(Item{g->right(), it.polarity});
      toDo.push(Item{g->left(), -it.polarity});
      break;
    case Kernel::IFF:
    case Kernel::XOR:
      // Each side of an equivalence occurs both ways. Since -0 is 0, negations further down keep
      // everything in the both-polarity count.
      toDo.push(Item{g->right(), 0});
      toDo.push(Item{g->left(), 0});
      break;
    case Kernel::NOT:
      toDo.push(Item{g->uarg(), -it.polarity});
      break;
    case Kernel::FORALL:
    case Kernel::EXISTS:
      toDo.push(Item{g->qarg(), it.polarity});
      break;
    default:
      break;
    }
  }
}

void SymCounter::count(Formula const* f, int add)
{
  count(f, 1, add);
}

} // namespace Shell
