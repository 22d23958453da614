// Shell/Skolem.cpp
//
// Skolemisation (see Skolem.hpp). The formula walk runs on Lib::FrameRecursion,
// one frame per pending call of the recursive formulation: operands first to last,
// quantifier variables in list order, so Skolem functions are created in the
// order the recursion would create them. Entering a universal quantifier
// pushes its variables on _vars and an existential one binds its variables in
// _subst; leaving undoes exactly that.
#include "Shell/Skolem.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/SafeRecursion.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Term.hpp"

#include "Shell/FormulaChecks.hpp"
#include "Shell/Options.hpp"
#include "Shell/Rectify.hpp"

#include "Shell/Refutation.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;
using Lib::List;
using Lib::Recycler;
using Lib::Stack;


// ---------------------------------------------------------------- symbols

unsigned Skolem::addSkolemFunction(unsigned arity, unsigned* domainSorts, unsigned rangeSort, unsigned var)
{
  (void)var;
  return addSkolemFunction(arity, domainSorts, rangeSort, static_cast<const char*>(nullptr));
}

unsigned Skolem::addSkolemFunction(unsigned arity, unsigned* domainSorts, unsigned rangeSort, const char* suffix)
{
  unsigned fun = env.signature->addSkolemFunction(arity, suffix);
  env.signature->functionSymbol(fun)->setType(new FunctionType(arity, domainSorts, rangeSort));
  return fun;
}

// ---------------------------------------------------------------- units

Skolem::Skolem() : _haveVarSorts(false), _beingSkolemised(nullptr), _color(COLOR_TRANSPARENT) {}

FormulaUnit* Skolem::skolemise(FormulaUnit* unit)
{
  unit = Rectify::rectify(unit, true);
  Connective c = unit->formula()->connective();
  if (c == TRUE || c == FALSE) {
    return unit;
  }
  static Skolem skol;
  skol.reset();
  return skol.skolemiseImpl(unit);
}

void Skolem::reset()
{
  _varSorts.reset();
  _haveVarSorts = false;
  _vars.reset();
  _subst.reset();
  _introducedSkolemFuns.reset();
}

FormulaUnit* Skolem::skolemiseImpl(FormulaUnit* unit)
{
  _beingSkolemised = unit;
  _color = env.colorsInUse ? unit->getColor() : COLOR_TRANSPARENT;
  Formula* f = unit->formula();
  Formula* g = skolemise(f);
  _beingSkolemised = nullptr;
  ASS(FormulaChecks::skolemised(g));
  if (g == f) {
    return unit;
  }
  FormulaUnit* res = new FormulaUnit(g, new Inference1(Inference::SKOLEMISATION, unit), unit->inputType());
  while (!_introducedSkolemFuns.isEmpty()) {
    unsigned fun = _introducedSkolemFuns.pop();
    InferenceStore::instance()->recordIntroducedSymbol(res, true, fun);
  }
  return res;
}

void Skolem::ensureHavingVarSorts()
{
  // The unit does not change while it is Skolemised, so one collection serves
  // all its Skolem terms.
  if (_haveVarSorts) {
    return;
  }
  _varSorts.reset();
  SortHelper::collectVariableSorts(_beingSkolemised->formula(), _varSorts);
  _haveVarSorts = true;
}

Term* Skolem::createSkolemTerm(unsigned var)
{
  static Stack<unsigned> domainSorts;
  static Stack<TermList> fnArgs;

  unsigned arity = static_cast<unsigned>(_vars.size());
  ensureHavingVarSorts();
  unsigned rangeSort = 0;
  _varSorts.find(var, rangeSort);

  domainSorts.reset();
  fnArgs.reset();
  // Innermost universal variable first.
  for (size_t i = _vars.size(); i > 0; i--) {
    unsigned x = _vars[i - 1];
    unsigned sort = 0;
    _varSorts.find(x, sort);
    domainSorts.push(sort);
    fnArgs.push(TermList::makeVar(x));
  }
  unsigned fun = addSkolemFunction(arity, arity ? &domainSorts[0] : nullptr, rangeSort, var);
  // Coloured before its term is shared, which records the colour in the term.
  if (_color != COLOR_TRANSPARENT) {
    env.signature->functionSymbol(fun)->addColor(_color);
  }
  _introducedSkolemFuns.push(fun);
  return Term::create(fun, arity, arity ? &fnArgs[0] : nullptr);
}

void Skolem::skolemiseExistential(Formula* f)
{
  bool nonConstant = !_vars.isEmpty();
  for (VarList* vs = f->vars(); vs; vs = vs->tail()) {
    unsigned y = static_cast<unsigned>(vs->head());
    Term* t = createSkolemTerm(y);
    _subst.bind(vs->head(), t);
    if (env.options->showSkolemisations()) {
      Lib::OutputSection section;
      env.out() << "Skolemising: " << t->toString() << " for X" << y << " in " << f->toString() << " in formula "
                << _beingSkolemised->toString() << std::endl;
    }
    if (env.options->showNonconstantSkolemFunctionTrace() && nonConstant) {
      Lib::OutputSection section;
      env.out() << "Nonconstant skolem function introduced: " << t->toString() << " for X" << y << " in "
                << f->toString() << " in formula " << _beingSkolemised->toString() << std::endl;
      Refutation ref(_beingSkolemised, true);
      ref.output(env.out());
    }
  }
}

// ---------------------------------------------------------------- formulas

namespace {

struct Frame {
  Formula* formula;
  unsigned stage;
  /** Junctions: the next operand and where the operand results start. */
  FormulaList* next;
  size_t base;
  /** Quantifiers: the height of the universal variable stack on entry. */
  size_t height;
};

Frame frame(Formula* f)
{
  Frame fr;
  fr.formula = f;
  fr.stage = 0;
  fr.next = nullptr;
  fr.base = 0;
  fr.height = 0;
  return fr;
}

/**
 * The operand list whose results are @b results[base..]: the longest unchanged
 * tail of @b args is kept, every cell up to the last changed one is new.
 */
FormulaList* rebuildList(FormulaList* args, Stack<Formula*>& results, size_t base)
{
  size_t n = results.size() - base;
  // Find the cell after the last changed element.
  size_t lastChanged = n;  // n: none changed
  {
    size_t i = 0;
    for (FormulaList* a = args; a; a = a->tail(), i++) {
      if (results[base + i] != a->head()) {
        lastChanged = i;
      }
    }
  }
  if (lastChanged == n) {
    return args;
  }
  FormulaList* tail = args;
  for (size_t i = 0; i <= lastChanged; i++) {
    tail = tail->tail();
  }
  FormulaList* res = tail;
  for (size_t i = lastChanged + 1; i > 0; i--) {
    res = new FormulaList(results[base + i - 1], res);
  }
  return res;
}

} // namespace

FormulaList* Skolem::skolemise(FormulaList* list)
{
  Stack<Formula*>* results;
  Recycler::obtain(results);
  results->reset();
  for (FormulaList* a = list; a; a = a->tail()) {
    results->push(skolemise(a->head()));
  }
  FormulaList* res = rebuildList(list, *results, 0);
  Recycler::recycle(results);
  return res;
}

/** The Skolemisation rules, one per connective, for Lib::FrameRecursion. */
struct Skolem::Walk {
  typedef Shell::Frame Frame;
  typedef Lib::FrameCall<Frame> Call;
  typedef Formula* Result;

  Skolem& skolem;
  /** Junctions: the operand results, each junction's from its base on. */
  Stack<Formula*>& results;

  bool step(Frame& fr, Formula*& ret, Call& call)
  {
    Formula* f = fr.formula;
    Connective c = f->connective();
    switch (c) {
    case LITERAL: {
      Literal* l = f->literal();
      Literal* m = l->apply(skolem._subst);
      ret = m == l ? f : new AtomicFormula(m);
      return false;
    }

    case AND:
    case OR: {
      Formula* arg = nullptr;
      if (Lib::stepThroughOperands(fr, f->args(), ret, results, arg)) {
        return call(frame(arg));
      }
      size_t base = fr.base;
      FormulaList* args = rebuildList(f->args(), results, base);
      ret = args == f->args() ? f : new JunctionFormula(c, args);
      while (results.size() > base) {
        results.pop();
      }
      return false;
    }

    case FORALL:
      if (fr.stage == 0) {
        fr.stage = 1;
        fr.height = skolem._vars.size();
        for (VarList* vs = f->vars(); vs; vs = vs->tail()) {
          skolem._vars.push(static_cast<unsigned>(vs->head()));
        }
        return call(frame(f->qarg()));
      }
      while (skolem._vars.size() > fr.height) {
        skolem._vars.pop();
      }
      ret = ret == f->qarg() ? f : new QuantifiedFormula(FORALL, f->vars(), ret);
      return false;

    case EXISTS:
      if (fr.stage == 0) {
        fr.stage = 1;
        fr.height = skolem._vars.size();
        skolem.skolemiseExistential(f);
        return call(frame(f->qarg()));
      }
      for (VarList* vs = f->vars(); vs; vs = vs->tail()) {
        skolem._subst.unbind(vs->head());
      }
      while (skolem._vars.size() > fr.height) {
        skolem._vars.pop();
      }
      // The quantifier disappears: ret, the processed body, is the result.
      return false;

    case BOOL_TERM:
    case TRUE:
    case FALSE:
      ret = f;
      return false;

    case IMP:
    case IFF:
    case XOR:
    case NOT:
      INVALID_OPERATION("Skolemisation needs a formula in negation normal form");
    }
    return false;
  }
};

Formula* Skolem::skolemise(Formula* root)
{
  Stack<Formula*>* results;
  Recycler::obtain(results);
  results->reset();
  Walk walk{*this, *results};
  Formula* ret;
  try {
    ret = Lib::FrameRecursion<Walk>::run(walk, frame(root));
  } catch (...) {
    Recycler::recycle(results);
    throw;
  }
  Recycler::recycle(results);
  return ret;
}

} // namespace Shell
