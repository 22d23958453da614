// Shell/FunctionDefinitionElimination.cpp
//
// Elimination of function definitions by unfolding: the object side of
// FunctionDefinition. Definitions are checked for cycles by a depth-first walk
// that enters a definition's right side wherever its function is met; those
// closing a cycle stay as clauses, the others are unfolded into their own right
// sides (in dependency order, so one pass suffices) and then into the problem.
//
// The cycle check and the unfolding walk terms on explicit stacks kept in
// function-local statics, so deep terms cannot exhaust the call stack and no
// allocation is repeated per call. A bound argument is unfolded once per
// unfolding however often its variable occurs in the right side, and arguments
// that a definition drops are never walked.
#include "Shell/FunctionDefinition.hpp"

#include <ostream>
#include <utility>

#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/OutputSection.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;
using Kernel::Unit;
using Lib::Stack;
using Lib::env;

typedef Lib::List<Unit*> UnitList;

namespace {

/** Restores the problem pointer when the problem form of the elimination ends. */
class ProblemScope {
public:
  ProblemScope(Kernel::Problem*& slot, Kernel::Problem* value) : _slot(slot), _old(slot) { _slot = value; }
  ~ProblemScope() { _slot = _old; }

private:
  Kernel::Problem*& _slot;
  Kernel::Problem* _old;
};

/** The index of argument slot @b slot of @b t. */
unsigned argIndex(Term* t, const TermList* slot)
{
  return static_cast<unsigned>(t->args() - slot);
}

} // namespace

FunctionDefinition::FunctionDefinition() : _processedProblem(nullptr) {}

FunctionDefinition::~FunctionDefinition()
{
  Lib::DHMap<int, Def*>::Iterator it(_defs);
  while (it.hasNext()) {
    deleteDef(it.next());
  }
}

void FunctionDefinition::removeAllDefinitions(Kernel::Problem& prb)
{
  ProblemScope scope(_processedProblem, &prb);
  if (removeAllDefinitions(prb.units())) {
    prb.invalidateByRemoval();
  }
}

bool FunctionDefinition::removeAllDefinitions(UnitList*& units)
{
  UnitList::filterInPlace(units, [&](Unit* u) {
    Clause* cl = static_cast<Clause*>(u);
    Def* d = cl->length() == 1 ? isFunctionDefinition(cl) : nullptr;
    if (!d) {
      return true;
    }
    d->unit = cl;
    if (_defs.find(static_cast<int>(d->fun))) {
      deleteDef(d);
      return true;
    }
    _defs.insert(static_cast<int>(d->fun), d);
    return false;
  });

  Lib::DHMap<int, Def*>::Iterator dit(_defs);
  while (dit.hasNext()) {
    Def* d = dit.next();
    if (d->mark != SAFE && d->mark != BLOCKED) {
      checkDefinitions(d);
    }
  }

  while (!_blockedDefs.isEmpty()) {
    Def* d = _blockedDefs.pop();
    units = new UnitList(d->unit, units);
    _defs.remove(static_cast<int>(d->fun));
    deleteDef(d);
  }

  if (_defs.size() == 0) {
    return false;
  }

  for (unsigned i = 0; i < _safeDefs.size(); i++) {
    Def* d = _safeDefs[i];
    // Not unfolded into its own clause.
    d->mark = BLOCKED;
    Clause* unfolded = applyDefinitions(static_cast<Clause*>(d->unit));
    d->unit = unfolded;
    Literal* lit = (*unfolded)[0];
    TermList lhs(d->lhs);
    TermList newRhs = *lit->nthArgument(0) != lhs ? *lit->nthArgument(0) : *lit->nthArgument(1);
    d->rhs = newRhs.term();
    d->mark = UNFOLDED;
    if (_processedProblem) {
      _processedProblem->addEliminatedFunction(d->fun, lit);
    }
    if (env.options->showPreprocessing()) {
      Lib::OutputSection section;
      env.out() << "[PP] fn def discovered: " << *unfolded << "\n  unfolded: " << *d->rhs << std::endl;
    }
    env.statistics->functionDefinitions++;
  }

  for (UnitList* c = units; c; c = c->tail()) {
    Clause* cl = static_cast<Clause*>(c->head());
    Clause* res = applyDefinitions(cl);
    if (res != cl) {
      c->setHead(res);
    }
  }

  _safeDefs.reset();
  return true;
}

void FunctionDefinition::checkDefinitions(Def* def)
{
  // One frame per term being walked: the next argument slot to visit, the
  // definition whose right side begins at the term (its owner), the
  // definition of the term's own function, and the term.
  static Stack<const TermList*> stack;
  static Stack<Def*> defCheckingStack;
  static Stack<Def*> defArgStack;
  static Stack<Term*> termArgStack;
  stack.reset();
  defCheckingStack.reset();
  defArgStack.reset();
  termArgStack.reset();

  auto enter = [&](Term* t, Def* owner) {
    for (;;) {
      Def* e = nullptr;
      if (_defs.find(static_cast<int>(t->functor()), e) && e->mark == BLOCKED) {
        e = nullptr;
      }
      if (owner || t->arity() > 0) {
        stack.push(t->args());
        defCheckingStack.push(owner);
        defArgStack.push(e);
        termArgStack.push(t);
      }
      if (!e) {
        return;
      }
      if (e->mark == UNTOUCHED) {
        e->mark = CHECKING;
        t = e->rhs;
        owner = e;
        continue;
      }
      if (e->mark == CHECKING) {
        // A cycle: block the innermost definition whose right side is open.
        Def* blocked = nullptr;
        while (!blocked && !stack.isEmpty()) {
          stack.pop();
          blocked = defCheckingStack.pop();
          defArgStack.pop();
          termArgStack.pop();
        }
        if (blocked) {
          blocked->mark = BLOCKED;
          _blockedDefs.push(blocked);
        }
        if (!defArgStack.isEmpty()) {
          defArgStack.top() = nullptr;
        }
      }
      return;
    }
  };

  enter(def->lhs, nullptr);

  while (!stack.isEmpty()) {
    const TermList* slot = stack.top();
    Def* frameDef = defArgStack.top();
    Term* t = termArgStack.top();
    if (frameDef && frameDef->argOccurs) {
      while (slot->isNonEmpty() && !frameDef->argOccurs[argIndex(t, slot)]) {
        slot = slot->next();
      }
    }
    if (slot->isEmpty()) {
      stack.pop();
      Def* owner = defCheckingStack.pop();
      defArgStack.pop();
      termArgStack.pop();
      if (owner && owner->mark == CHECKING) {
        assignArgOccursData(owner);
        _safeDefs.push(owner);
        owner->mark = SAFE;
      }
      continue;
    }
    stack.top() = slot->next();
    if (slot->isTerm()) {
      enter(slot->term(), nullptr);
    }
  }
}

void FunctionDefinition::assignArgOccursData(Def* def)
{
  unsigned arity = def->lhs->arity();
  if (arity == 0) {
    return;
  }
  def->argOccurs = static_cast<unsigned char*>(ALLOC_KNOWN(arity, "FunctionDefinition::Def::argOccurs"));
  for (unsigned i = 0; i < arity; i++) {
    def->argOccurs[i] = 0;
  }

  static Lib::DHMap<unsigned, unsigned> var2argIndex;
  var2argIndex.reset();
  for (unsigned i = 0; i < arity; i++) {
    var2argIndex.insert(def->lhs->nthArgument(i)->var(), i);
  }

  static Stack<const TermList*> stack;
  static Stack<Def*> defArgStack;
  static Stack<Term*> termArgStack;
  stack.reset();
  defArgStack.reset();
  termArgStack.reset();

  auto open = [&](Term* t) {
    if (t->arity() == 0) {
      return;
    }
    Def* e = nullptr;
    if (_defs.find(static_cast<int>(t->functor()), e) && e->mark == BLOCKED) {
      e = nullptr;
    }
    stack.push(t->args());
    defArgStack.push(e);
    termArgStack.push(t);
  };

  open(def->rhs);
  while (!stack.isEmpty()) {
    const TermList* slot = stack.top();
    Def* frameDef = defArgStack.top();
    Term* t = termArgStack.top();
    if (frameDef && frameDef->argOccurs) {
      while (slot->isNonEmpty() && !frameDef->argOccurs[argIndex(t, slot)]) {
        slot = slot->next();
      }
    }
    if (slot->isEmpty()) {
      stack.pop();
      defArgStack.pop();
      termArgStack.pop();
      continue;
    }
    stack.top() = slot->next();
    if (slot->isVar()) {
      unsigned idx;
      if (var2argIndex.find(slot->var(), idx)) {
        def->argOccurs[idx] = 1;
      }
    } else {
      open(slot->term());
    }
  }
}

Literal* FunctionDefinition::applyDefinitions(Literal* lit, Stack<Def*>* usedDefs)
{
  if (env.options->showPreprocessing()) {
    Lib::OutputSection section;
    env.out() << "[PP] applying function definitions to literal " << *lit << std::endl;
  }

  typedef std::pair<unsigned, unsigned> Binding; // (application number, variable)
  static Lib::DHMap<Binding, TermList> bindings;
  static Lib::DHSet<Binding> done;
  // Argument slots still to visit; null marks the end of a bound term's unfolding.
  static Stack<const TermList*> toDo;
  static Stack<Term*> terms;
  static Stack<unsigned> termLevels;
  // One flag per open term, plus the literal's at the bottom.
  static Stack<bool> changed;
  static Stack<TermList> args;
  static Stack<Binding> waiting;
  bindings.reset();
  done.reset();
  toDo.reset();
  terms.reset();
  termLevels.reset();
  changed.reset();
  args.reset();
  waiting.reset();

  unsigned nextApplication = 1;
  changed.push(false);

  auto open = [&](Term* t, unsigned level) {
    terms.push(t);
    termLevels.push(level);
    changed.push(false);
    toDo.push(t->args());
  };
  // A non-variable term standing at level 0: unfolded when its function has a usable definition.
  auto handleLevel0 = [&](Term* s) {
    Def* e = nullptr;
    if (!_defs.find(static_cast<int>(s->functor()), e) || e->mark == BLOCKED) {
      open(s, 0);
      return;
    }
    usedDefs->push(e);
    if (env.options->showPreprocessing()) {
      Lib::OutputSection section;
      env.out() << "[PP] definition of " << *s << "\n  expanded to " << *e->rhs << std::endl;
    }
    unsigned n = nextApplication++;
    unsigned arity = s->arity();
    for (unsigned i = 0; i < arity; i++) {
      bindings.insert(Binding(n, e->lhs->nthArgument(i)->var()), *s->nthArgument(i));
    }
    changed.top() = true;
    open(e->rhs, n);
  };

  toDo.push(lit->args());
  for (;;) {
    const TermList* slot = toDo.pop();
    if (!slot) {
      Binding b = waiting.pop();
      bindings.set(b, args.top());
      done.insert(b);
      continue;
    }
    if (slot->isEmpty()) {
      if (terms.isEmpty()) {
        break;
      }
      Term* t = terms.pop();
      termLevels.pop();
      bool tChanged = changed.pop();
      unsigned arity = t->arity();
      TermList res(t);
      if (tChanged) {
        res = TermList(Term::create(t, &args[args.size() - arity]));
        changed.top() = true;
      }
      for (unsigned i = 0; i < arity; i++) {
        args.pop();
      }
      args.push(res);
      continue;
    }
    toDo.push(slot->next());
    unsigned level = termLevels.isEmpty() ? 0 : termLevels.top();
    TermList t = *slot;
    if (t.isVar()) {
      if (level == 0) {
        args.push(t);
        continue;
      }
      changed.top() = true;
      Binding b(level, t.var());
      TermList bound = bindings.get(b);
      if (bound.isVar() || done.find(b)) {
        args.push(bound);
        continue;
      }
      waiting.push(b);
      toDo.push(nullptr);
      handleLevel0(bound.term());
      continue;
    }
    if (level == 0) {
      handleLevel0(t.term());
    } else {
      open(t.term(), level);
    }
  }

  if (!changed.top()) {
    return lit;
  }
  return Literal::create(lit, &args[0]);
}

Clause* FunctionDefinition::applyDefinitions(Clause* cl)
{
  static Stack<Def*> usedDefs;
  static Stack<Literal*> resLits;
  usedDefs.reset();
  resLits.reset();

  unsigned clen = cl->length();
  if (clen == 0) {
    return cl;
  }
  bool modified = false;
  for (unsigned i = 0; i < clen; i++) {
    Literal* lit = (*cl)[i];
    Literal* res = applyDefinitions(lit, &usedDefs);
    if (res != lit) {
      modified = true;
    }
    resLits.push(res);
  }
  if (!modified) {
    usedDefs.reset();
    return cl;
  }

  Unit::InputType inpType = cl->inputType();
  UnitList* premises = nullptr;
  for (size_t i = usedDefs.size(); i > 0; i--) {
    Unit* defUnit = usedDefs[i - 1]->unit;
    inpType = Unit::getInputType(inpType, defUnit->inputType());
    premises = new UnitList(defUnit, premises);
  }
  usedDefs.reset();
  premises = new UnitList(cl, premises);

  Inference* inf = new Kernel::InferenceMany(Inference::DEFINITION_UNFOLDING, premises);
  Clause* res = Clause::fromStack(resLits, inpType, inf);
  res->setAge(cl->age());
  return res;
}

} // namespace Shell
