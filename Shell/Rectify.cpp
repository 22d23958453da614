// Shell/Rectify.cpp
//
// Rectification (see Rectify.hpp). One walk covers formulas, the terms and
// literals being rebuilt and the special terms between them, on
// Lib::FrameRecursion with one frame per pending call of the recursive
// formulation, so the numbering order (binders in list order, left before
// right, junction operands from the last to the first, arguments first to
// last, a let's binding before its body, an if-then-else's condition before
// its branches) is exactly that of the recursion. Work stacks come from the recycler.
#include "Shell/Rectify.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/SafeRecursion.hpp"
#include "Lib/Stack.hpp"

#include "Indexing/TermSharing.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/SubstHelper.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/FormulaChecks.hpp"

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
  // Skolemisation and the later steps take every variable for bound, and by
  // one quantifier only.
  ASS(FormulaChecks::closed(working->formula()));
  ASS(FormulaChecks::boundOnce(working->formula()));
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
  // Each position is looked up in its own binding. bindVars numbered the
  // positions consecutively, and the last one's binding is the newest of its
  // variable, so position i was bound to first + i. Of a variable listed twice
  // only the later binding is reached from the body: the earlier position gets
  // its own number, unused, and goes with the unused variables when those are
  // dropped (for a let it stays, as the let's arity needs it).
  int number = _renaming.getBoundAndUsage(cells->top()->head()).first;
  VarList* rest = nullptr;
  while (!cells->isEmpty()) {
    VarList* c = cells->pop();
    std::pair<int, bool> binding = _renaming.getBoundAndUsage(c->head());
    ASS_GE(binding.first, number);
    if (binding.first != number) {
      binding = std::make_pair(number, false);
    }
    number--;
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

// ---------------------------------------------------------------- the walk

/**
 * A pending call of the recursive rectification: of a formula, of a non-special
 * term or literal being rebuilt, or of a special term. Each kind uses its own
 * fields; the stage says how far the call has got.
 */
struct Rectify::Frame {
  Frame() = default;
  /** The call for the formula @b f. */
  explicit Frame(Formula* f);
  /**
   * The call for the term or literal @b t: of a special term, or one that
   * rebuilds @b t, whose copy is made now, as the rebuilt term's arguments are
   * written into it.
   */
  explicit Frame(Term* t);

  enum Kind { FORMULA, TERM, SPECIAL } kind;
  unsigned stage;

  // FORMULA
  Formula* formula;
  /** Result of the left side of a binary formula. */
  Formula* left;
  /** The junction result built so far from the end, and whether it is still the input's. */
  FormulaList* built;
  bool unchanged;
  /** Where this junction's operand cells start on the cell stack. */
  size_t cellBase;

  // TERM: the term being rebuilt, its copy and the argument positions reached in both.
  Term* original;
  Term* copy;
  TermList* from;
  TermList* to;
  bool changed;
  /** The argument at @b from is being rectified by the frame above. */
  bool waiting;

  // SPECIAL: the term and the results of its parts so far.
  Term* special;
  Formula* condition;
  VarList* params;
  TermList first;
  TermList second;
};

Rectify::Frame::Frame(Formula* f)
  : kind(FORMULA), stage(0), formula(f), left(nullptr), built(nullptr), unchanged(true), cellBase(0),
    original(nullptr), copy(nullptr), from(nullptr), to(nullptr), changed(false), waiting(false), special(nullptr),
    condition(nullptr), params(nullptr)
{
}

Rectify::Frame::Frame(Term* t)
  : kind(t->isSpecial() ? SPECIAL : TERM), stage(0), formula(nullptr), left(nullptr), built(nullptr),
    unchanged(true), cellBase(0), original(nullptr), copy(nullptr), from(nullptr), to(nullptr), changed(false),
    waiting(false), special(nullptr), condition(nullptr), params(nullptr)
{
  if (kind == SPECIAL) {
    special = t;
    return;
  }
  original = t;
  copy = new (t->arity()) Term(*t);
  from = t->args();
  to = copy->args();
}

namespace {

using Frame = Rectify::Frame;

/** The result for a finished term frame: the original, the shared copy or the copy itself. */
Term* finishTerm(Frame& fr)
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

/** The rectification rules, per connective and per kind of term, for Lib::FrameRecursion. */
struct Rectify::Walk {
  typedef Rectify::Frame Frame;
  typedef Lib::FrameCall<Frame> Call;
  /** The result of the frame finished last: a formula, or a term for term and special frames. */
  struct Result {
    Formula* formula;
    Term* term;
  };

  /** What a move did: called a child, left the frame for another move, or finished it. */
  enum Move { CALL, AGAIN, FINISHED };

  Rectify& rectify;
  /** Junctions: the operand cells still to rectify, each junction's from its base on. */
  Stack<FormulaList*>& cells;

  /**
   * Rectifies @b t at once into @b result when no walk is needed (a variable,
   * a ground term) and returns true; otherwise calls the frame for it.
   */
  bool startTerm(TermList t, TermList& result, Call& call)
  {
    if (t.isOrdinaryVar()) {
      result = TermList::makeVar(rectify.rectifyVar(t.var()));
      return true;
    }
    if (!t.isTerm() || t.term()->ground()) {
      result = t;
      return true;
    }
    call(t.term());
    return false;
  }

  bool step(Frame& fr, Result& result, Call& call)
  {
    // Moves that call nothing go round this loop on the same frame.
    for (;;) {
      Move move = fr.kind == Frame::TERM      ? termStep(fr, result.term, call)
                  : fr.kind == Frame::SPECIAL ? specialStep(fr, result, call)
                                              : formulaStep(fr, result, call);
      if (move != AGAIN) {
        return move == CALL;
      }
    }
  }
  Move termStep(Frame& fr, Term*& tret, Call& call)
  {
    if (fr.waiting) {
      fr.waiting = false;
      if (tret != fr.from->term()) {
        fr.changed = true;
      }
      *fr.to = TermList(tret);
      fr.from = fr.from->next();
      fr.to = fr.to->next();
      return AGAIN;
    }
    if (fr.from->isEmpty()) {
      tret = finishTerm(fr);
      return FINISHED;
    }
    TermList arg = *fr.from;
    if (arg.isOrdinaryVar()) {
      unsigned v = rectify.rectifyVar(arg.var());
      if (v != arg.var()) {
        fr.changed = true;
      }
      *fr.to = TermList::makeVar(v);
    } else if (arg.isSpecialVar() || arg.term()->ground()) {
      *fr.to = arg;
    } else {
      fr.waiting = true;
      call(arg.term());
      return CALL;
    }
    fr.from = fr.from->next();
    fr.to = fr.to->next();
    return AGAIN;
  }

  Move specialStep(Frame& fr, Result& result, Call& call)
  {
    Formula* ret = result.formula;
    Term*& tret = result.term;
    Term* t = fr.special;
    Term::SpecialTermData* sd = t->getSpecialData();
    TermList res;
    if (t->isLet()) {
      // Binding with the parameters bound, then the body without them.
      switch (fr.stage) {
      case 0:
        rectify.bindVars(sd->getVariables());
        fr.stage = 1;
        if (!startTerm(sd->getBinding(), res, call)) {
          return CALL;
        }
        fr.first = res;
        fr.stage = 2;
        return AGAIN;
      case 1:
        fr.first = TermList(tret);
        fr.stage = 2;
        return AGAIN;
      case 2: {
        VarList* params = sd->getVariables();
        bool dropUnused = rectify._dropUnusedVars;
        // A let keeps all its parameters, used or not.
        rectify._dropUnusedVars = false;
        fr.params = rectify.rectifyBoundVars(params);
        rectify._dropUnusedVars = dropUnused;
        rectify.unbindVars(params);
        fr.stage = 3;
        if (!startTerm(*t->nthArgument(0), res, call)) {
          return CALL;
        }
        fr.second = res;
        fr.stage = 4;
        return AGAIN;
      }
      case 3:
        fr.second = TermList(tret);
        fr.stage = 4;
        return AGAIN;
      default:
        if (fr.params == sd->getVariables() && fr.first == sd->getBinding() && fr.second == *t->nthArgument(0)) {
          tret = t;
        } else {
          tret = Term::createLet(sd->getFunctor(), fr.params, fr.first, fr.second);
        }
        return FINISHED;
      }
    }
    if (t->isITE()) {
      // Condition, then branch, else branch.
      switch (fr.stage) {
      case 0:
        fr.stage = 1;
        call(sd->getCondition());
        return CALL;
      case 1:
        fr.condition = ret;
        fr.stage = 2;
        if (!startTerm(*t->nthArgument(0), res, call)) {
          return CALL;
        }
        fr.first = res;
        fr.stage = 3;
        return AGAIN;
      case 2:
        fr.first = TermList(tret);
        fr.stage = 3;
        return AGAIN;
      case 3:
        fr.stage = 4;
        if (!startTerm(*t->nthArgument(1), res, call)) {
          return CALL;
        }
        fr.second = res;
        fr.stage = 5;
        return AGAIN;
      case 4:
        fr.second = TermList(tret);
        fr.stage = 5;
        return AGAIN;
      default:
        if (fr.condition == sd->getCondition() && fr.first == *t->nthArgument(0) &&
            fr.second == *t->nthArgument(1)) {
          tret = t;
        } else {
          tret = Term::createITE(fr.condition, fr.first, fr.second);
        }
        return FINISHED;
      }
    }
    // A formula as a term.
    if (fr.stage == 0) {
      fr.stage = 1;
      call(sd->getFormula());
      return CALL;
    }
    tret = ret == sd->getFormula() ? t : Term::createFormula(ret);
    return FINISHED;
  }

  Move formulaStep(Frame& fr, Result& result, Call& call)
  {
    Formula*& ret = result.formula;
    Term*& tret = result.term;
    Formula* f = fr.formula;
    switch (f->connective()) {
    case LITERAL: {
      Literal* l = f->literal();
      if (fr.stage == 0) {
        if (!l->ground()) {
          fr.stage = 1;
          call(static_cast<Term*>(l));
          return CALL;
        }
        tret = l;
      }
      Literal* m = static_cast<Literal*>(tret);
      ret = m == l ? f : new AtomicFormula(m);
      return FINISHED;
    }
    case AND:
    case OR: {
      if (fr.stage == 0) {
        fr.stage = 1;
        fr.cellBase = cells.size();
        for (FormulaList* c = f->args(); c; c = c->tail()) {
          cells.push(c);
        }
      } else {
        FormulaList* c = cells.pop();
        if (fr.unchanged && ret == c->head()) {
          fr.built = c;
        } else {
          fr.unchanged = false;
          fr.built = new FormulaList(ret, fr.built);
        }
      }
      if (cells.size() > fr.cellBase) {
        // The operands are taken from the last to the first.
        call(cells.top()->head());
        return CALL;
      }
      ret = fr.built == f->args() ? f : new JunctionFormula(f->connective(), fr.built);
      return FINISHED;
    }
    case IMP:
    case IFF:
    case XOR:
      if (fr.stage == 0) {
        fr.stage = 1;
        call(f->left());
        return CALL;
      }
      if (fr.stage == 1) {
        fr.stage = 2;
        fr.left = ret;
        call(f->right());
        return CALL;
      }
      ret = (fr.left == f->left() && ret == f->right()) ? f : new BinaryFormula(f->connective(), fr.left, ret);
      return FINISHED;
    case NOT:
      if (fr.stage == 0) {
        fr.stage = 1;
        call(f->uarg());
        return CALL;
      }
      ret = ret == f->uarg() ? f : new NegatedFormula(ret);
      return FINISHED;
    case FORALL:
    case EXISTS: {
      if (fr.stage == 0) {
        fr.stage = 1;
        rectify.bindVars(f->vars());
        call(f->qarg());
        return CALL;
      }
      VarList* vars = rectify.rectifyBoundVars(f->vars());
      rectify.unbindVars(f->vars());
      if (vars == f->vars() && ret == f->qarg()) {
        ret = f;
      } else if (vars) {
        ret = new QuantifiedFormula(f->connective(), vars, ret);
      }
      // With no variable left the quantifier goes and ret is the body.
      return FINISHED;
    }
    case BOOL_TERM: {
      // Always a new node, even when the term did not change.
      TermList res;
      if (fr.stage == 0) {
        fr.stage = 1;
        if (!startTerm(f->getBooleanTerm(), res, call)) {
          return CALL;
        }
      } else {
        res = TermList(tret);
      }
      ret = new BoolTermFormula(res);
      return FINISHED;
    }
    case TRUE:
    case FALSE:
      ret = f;
      return FINISHED;
    }
    return FINISHED;
  }
};

void Rectify::run(const Frame& start, Formula*& formulaResult, Term*& termResult)
{
  Stack<FormulaList*>* cells;
  Recycler::obtain(cells);
  cells->reset();
  Walk walk{*this, *cells};
  Walk::Result res = Lib::FrameRecursion<Walk>::run(walk, start);
  Recycler::recycle(cells);
  formulaResult = res.formula;
  termResult = res.term;
}

// ---------------------------------------------------------------- entry points

Formula* Rectify::rectify(Formula* root)
{
  Formula* f = nullptr;
  Term* t = nullptr;
  run(Frame(root), f, t);
  return f;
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

Term* Rectify::rebuild(Term* t)
{
  Formula* f = nullptr;
  Term* res = nullptr;
  run(Frame(t), f, res);
  return res;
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
  Formula* f = nullptr;
  Term* res = nullptr;
  run(Frame(t), f, res);
  return res;
}

Term* Rectify::rectifyShared(Literal* l)
{
  return SubstHelper::applyImpl<false>(static_cast<Term*>(l), *this, false);
}

} // namespace Shell
