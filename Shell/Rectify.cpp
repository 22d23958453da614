// Shell/Rectify.cpp
//
// Rectification (see Rectify.hpp). The formula walk is a loop over frames that
// stand for the pending calls of the recursive formulation, so the numbering
// order (binders in list order, left before right, junction operands from the
// last to the first, arguments first to last) is exactly that of the recursion.
// Term arguments are walked the same way with a frame per term being rebuilt.
// Work stacks come from the recycler, so the nested walk a special term starts
// has stacks of its own.
#include "Shell/Rectify.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/Stack.hpp"

#include "Indexing/TermSharing.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/Unit.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;
using Lib::List;
using Lib::Recycler;
using Lib::Stack;


// ---------------------------------------------------------------- bindings

Rectify::Renaming::Renaming() : Array(15), _nextFreshVar(0)
{
  fillInterval(0, 15);
}

Rectify::Renaming::~Renaming()
{
  for (size_t i = 0; i < _capacity; i++) {
    BindingList::destroy(_array[i]);
    _array[i] = nullptr;
  }
}

void Rectify::Renaming::fillInterval(size_t start, size_t end)
{
  for (size_t i = start; i < end; i++) {
    _array[i] = nullptr;
  }
}

unsigned Rectify::Renaming::bind(int var)
{
  unsigned fresh = _nextFreshVar++;
  BindingList*& bindings = (*this)[static_cast<size_t>(var)];
  bindings = new BindingList(std::make_pair(static_cast<int>(fresh), false), bindings);
  return fresh;
}

void Rectify::Renaming::undoBinding(int var)
{
  BindingList*& bindings = _array[static_cast<size_t>(var)];
  BindingList::pop(bindings);
}

bool Rectify::Renaming::tryGetBoundAndMarkUsed(int var, int& result) const
{
  if (static_cast<size_t>(var) >= _capacity) {
    return false;
  }
  BindingList* bindings = _array[static_cast<size_t>(var)];
  if (!bindings) {
    return false;
  }
  result = bindings->head().first;
  bindings->head().second = true;
  return true;
}

std::pair<int, bool> Rectify::Renaming::getBoundAndUsage(int var) const
{
  return _array[static_cast<size_t>(var)]->head();
}

// ---------------------------------------------------------------- unit level

Rectify::Rectify(bool dropUnusedVars) : _freeVars(nullptr), _dropUnusedVars(dropUnusedVars) {}

Rectify::~Rectify()
{
  VarList::destroy(_freeVars);
}

FormulaUnit* Rectify::rectify(FormulaUnit* unit, bool removeUnusedVars)
{
  Rectify r(removeUnusedVars);
  Formula* f = unit->formula();
  Formula* g = r.rectify(f);

  FormulaUnit* working = unit;
  if (g != f) {
    working = new FormulaUnit(g, new Inference1(Inference::RECTIFY, unit), unit->inputType());
    if (unit->included()) {
      working->markIncluded();
    }
  }
  if (r._freeVars) {
    Formula* closed = new QuantifiedFormula(FORALL, r._freeVars, working->formula());
    r._freeVars = nullptr;  // the quantifier owns the list now
    FormulaUnit* closure = new FormulaUnit(closed, new Inference1(Inference::CLOSURE, working), working->inputType());
    if (unit->included()) {
      closure->markIncluded();
    }
    working = closure;
  }
  return working;
}

void Rectify::rectify(List<Unit*>*& units)
{
  for (List<Unit*>* cell = units; cell; cell = cell->tail()) {
    Unit* u = cell->head();
    if (u->isClause()) {
      continue;
    }
    cell->setHead(rectify(static_cast<FormulaUnit*>(u), true));
  }
}

// ---------------------------------------------------------------- variables

unsigned Rectify::rectifyVar(unsigned var)
{
  int bound;
  if (_renaming.tryGetBoundAndMarkUsed(static_cast<int>(var), bound)) {
    return static_cast<unsigned>(bound);
  }
  unsigned fresh = _renaming.bind(static_cast<int>(var));
  _freeVars = new VarList(static_cast<int>(fresh), _freeVars);
  return fresh;
}

void Rectify::bindVars(VarList* vars)
{
  for (; vars; vars = vars->tail()) {
    _renaming.bind(vars->head());
  }
}

void Rectify::unbindVars(VarList* vars)
{
  for (; vars; vars = vars->tail()) {
    _renaming.undoBinding(vars->head());
  }
}

VarList* Rectify::rectifyBoundVars(VarList* vars)
{
  if (!vars) {
    return nullptr;
  }
  // The result is built from the end, so that an unchanged tail stays the input's.
  Stack<VarList*>* cells;
  Recycler::obtain(cells);
  cells->reset();
  for (VarList* c = vars; c; c = c->tail()) {
    cells->push(c);
  }
  VarList* rest = nullptr;
  while (!cells->isEmpty()) {
    VarList* c = cells->pop();
    std::pair<int, bool> binding = _renaming.getBoundAndUsage(c->head());
    if (!binding.second && _dropUnusedVars) {
      continue;
    }
    if (rest == c->tail() && binding.first == c->head()) {
      rest = c;
    } else {
      rest = new VarList(binding.first, rest);
    }
  }
  Recycler::recycle(cells);
  return rest;
}

// ---------------------------------------------------------------- formulas

namespace {

/** A pending call of the recursive formula rectification. */
struct FormulaFrame {
  Formula* formula;
  unsigned stage;
  /** Result of the left side of a binary formula. */
  Formula* left;
  /** The junction result built so far from the end, and whether it is still the input's. */
  FormulaList* built;
  bool unchanged;
  /** Where this junction's operand cells start on the cell stack. */
  size_t cellBase;
};

FormulaFrame frame(Formula* f)
{
  FormulaFrame fr;
  fr.formula = f;
  fr.stage = 0;
  fr.left = nullptr;
  fr.built = nullptr;
  fr.unchanged = true;
  fr.cellBase = 0;
  return fr;
}

} // namespace

Formula* Rectify::rectify(Formula* root)
{
  Stack<FormulaFrame>* frames;
  Recycler::obtain(frames);
  frames->reset();
  Stack<FormulaList*>* cells;
  Recycler::obtain(cells);
  cells->reset();

  Formula* ret = nullptr;
  frames->push(frame(root));
  while (!frames->isEmpty()) {
    FormulaFrame& fr = frames->top();
    Formula* f = fr.formula;
    switch (f->connective()) {
    case LITERAL: {
      Literal* l = f->literal();
      Literal* m = rectify(l);
      ret = m == l ? f : new AtomicFormula(m);
      frames->pop();
      break;
    }
    case AND:
    case OR: {
      if (fr.stage == 0) {
        fr.stage = 1;
        fr.cellBase = cells->size();
        for (FormulaList* c = f->args(); c; c = c->tail()) {
          cells->push(c);
        }
      } else {
        FormulaList* c = cells->pop();
        if (fr.unchanged && ret == c->head()) {
          fr.built = c;
        } else {
          fr.unchanged = false;
          fr.built = new FormulaList(ret, fr.built);
        }
      }
      if (cells->size() > fr.cellBase) {
        // The operands are taken from the last to the first.
        frames->push(frame(cells->top()->head()));
        break;
      }
      ret = fr.built == f->args() ? f : new JunctionFormula(f->connective(), fr.built);
      frames->pop();
      break;
    }
    case IMP:
    case IFF:
    case XOR:
      if (fr.stage == 0) {
        fr.stage = 1;
        frames->push(frame(f->left()));
      } else if (fr.stage == 1) {
        fr.stage = 2;
        fr.left = ret;
        frames->push(frame(f->right()));
      } else {
        ret = (fr.left == f->left() && ret == f->right()) ? f : new BinaryFormula(f->connective(), fr.left, ret);
        frames->pop();
      }
      break;
    case NOT:
      if (fr.stage == 0) {
        fr.stage = 1;
        frames->push(frame(f->uarg()));
      } else {
        ret = ret == f->uarg() ? f : new NegatedFormula(ret);
        frames->pop();
      }
      break;
    case FORALL:
    case EXISTS:
      if (fr.stage == 0) {
        fr.stage = 1;
        bindVars(f->vars());
        frames->push(frame(f->qarg()));
      } else {
        VarList* vars = rectifyBoundVars(f->vars());
        unbindVars(f->vars());
        if (vars == f->vars() && ret == f->qarg()) {
          ret = f;
        } else if (vars) {
          ret = new QuantifiedFormula(f->connective(), vars, ret);
        }
        // With no variable left the quantifier goes and ret is the body.
        frames->pop();
      }
      break;
    case BOOL_TERM:
      // Always a new node, even when the term did not change.
      ret = new BoolTermFormula(rectify(f->getBooleanTerm()));
      frames->pop();
      break;
    case TRUE:
    case FALSE:
      ret = f;
      frames->pop();
      break;
    }
  }
  Recycler::recycle(cells);
  Recycler::recycle(frames);
  return ret;
}

FormulaList* Rectify::rectify(FormulaList* list)
{
  if (!list) {
    return nullptr;
  }
  Stack<FormulaList*>* cells;
  Recycler::obtain(cells);
  cells->reset();
  for (FormulaList* c = list; c; c = c->tail()) {
    cells->push(c);
  }
  FormulaList* built = nullptr;
  bool unchanged = true;
  while (!cells->isEmpty()) {
    FormulaList* c = cells->pop();
    Formula* g = rectify(c->head());
    if (unchanged && g == c->head()) {
      built = c;
    } else {
      unchanged = false;
      built = new FormulaList(g, built);
    }
  }
  Recycler::recycle(cells);
  return built;
}

// ---------------------------------------------------------------- terms

TermList Rectify::rectify(TermList t)
{
  if (t.isOrdinaryVar()) {
    return TermList::makeVar(rectifyVar(t.var()));
  }
  if (t.isTerm()) {
    return TermList(rectify(t.term()));
  }
  return t;
}

Term* Rectify::rectify(Term* t)
{
  if (t->ground()) {
    return t;
  }
  if (t->isSpecial()) {
    return rectifySpecialTerm(t);
  }
  return rebuild(t);
}

Literal* Rectify::rectify(Literal* l)
{
  if (l->ground()) {
    return l;
  }
  return static_cast<Literal*>(rebuild(l));
}

namespace {

/** A term being rebuilt: its copy and the argument positions reached in both. */
struct TermFrame {
  Term* original;
  Term* copy;
  TermList* from;
  TermList* to;
  bool changed;
};

TermFrame termFrame(Term* t)
{
  TermFrame fr;
  fr.original = t;
  fr.copy = new (t->arity()) Term(*t);
  fr.from = t->args();
  fr.to = fr.copy->args();
  fr.changed = false;
  return fr;
}

/** The result for a finished frame: the original, the shared copy or the copy itself. */
Term* finishTerm(TermFrame& fr)
{
  if (!fr.changed) {
    fr.copy->destroy();
    return fr.original;
  }
  Term* copy = fr.copy;
  if (!copy->isLiteral()) {
    return TermList::allShared(copy->args()) ? env.sharing->insert(copy) : copy;
  }
  Literal* orig = static_cast<Literal*>(fr.original);
  Literal* lit = static_cast<Literal*>(copy);
  if (!TermList::allShared(lit->args())) {
    if (orig->isTwoVarEquality()) {
      // A stored argument sort must survive the renaming.
      lit->markTwoVarEquality(orig->twoVarEqSort());
    }
    return lit;
  }
  if (lit->isEquality() && lit->nthArgument(0)->isVar() && lit->nthArgument(1)->isVar()) {
    return env.sharing->insertVariableEquality(lit, SortHelper::getEqualityArgumentSort(orig));
  }
  return env.sharing->insert(lit);
}

} // namespace

Term* Rectify::rebuild(Term* t)
{
  Stack<TermFrame>* frames;
  Recycler::obtain(frames);
  frames->reset();
  frames->push(termFrame(t));
  Term* result = nullptr;
  for (;;) {
    TermFrame& fr = frames->top();
    if (fr.from->isEmpty()) {
      Term* res = finishTerm(fr);
      frames->pop();
      if (frames->isEmpty()) {
        result = res;
        break;
      }
      TermFrame& parent = frames->top();
      if (res != parent.from->term()) {
        parent.changed = true;
      }
      *parent.to = TermList(res);
      parent.from = parent.from->next();
      parent.to = parent.to->next();
      continue;
    }
    TermList arg = *fr.from;
    if (arg.isOrdinaryVar()) {
      unsigned v = rectifyVar(arg.var());
      if (v != arg.var()) {
        fr.changed = true;
      }
      *fr.to = TermList::makeVar(v);
    } else if (arg.isSpecialVar() || arg.term()->ground()) {
      *fr.to = arg;
    } else if (arg.term()->isSpecial()) {
      Term* s = rectifySpecialTerm(arg.term());
      if (s != arg.term()) {
        fr.changed = true;
      }
      *fr.to = TermList(s);
    } else {
      frames->push(termFrame(arg.term()));
      continue;
    }
    fr.from = fr.from->next();
    fr.to = fr.to->next();
  }
  Recycler::recycle(frames);
  return result;
}

bool Rectify::rectify(TermList* from, TermList* to)
{
  bool changed = false;
  for (; from->isNonEmpty(); from = from->next(), to = to->next()) {
    TermList arg = *from;
    TermList res = arg;
    if (arg.isOrdinaryVar()) {
      res = TermList::makeVar(rectifyVar(arg.var()));
    } else if (arg.isTerm() && !arg.term()->ground()) {
      res = TermList(arg.term()->isSpecial() ? rectifySpecialTerm(arg.term()) : rebuild(arg.term()));
    }
    if (res != arg) {
      changed = true;
    }
    *to = res;
  }
  return changed;
}

Term* Rectify::rectifySpecialTerm(Term* t)
{
  Term::SpecialTermData* sd = t->getSpecialData();
  if (t->isLet()) {
    VarList* params = sd->getVariables();
    bindVars(params);
    TermList binding = sd->getBinding();
    TermList binding1 = rectify(binding);
    bool dropUnused = _dropUnusedVars;
    // A let keeps all its parameters, used or not.
    _dropUnusedVars = false;
    VarList* params1 = rectifyBoundVars(params);
    _dropUnusedVars = dropUnused;
    unbindVars(params);
    TermList body = *t->nthArgument(0);
    TermList body1 = rectify(body);
    if (params1 == params && binding1 == binding && body1 == body) {
      return t;
    }
    return Term::createLet(sd->getFunctor(), params1, binding1, body1);
  }
  if (t->isITE()) {
    Formula* cond = sd->getCondition();
    Formula* cond1 = rectify(cond);
    TermList thenBranch = *t->nthArgument(0);
    TermList then1 = rectify(thenBranch);
    TermList elseBranch = *t->nthArgument(1);
    TermList else1 = rectify(elseBranch);
    if (cond1 == cond && then1 == thenBranch && else1 == elseBranch) {
      return t;
    }
    return Term::createITE(cond1, then1, else1);
  }
  Formula* f = sd->getFormula();
  Formula* f1 = rectify(f);
  return f1 == f ? t : Term::createFormula(f1);
}

Term* Rectify::rectifyShared(Literal* l)
{
  return SubstHelper::applyImpl<false>(static_cast<Term*>(l), *this, false);
}

} // namespace Shell
