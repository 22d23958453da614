// Shell/FOOLElimination.cpp
//
// The process functions are evaluated by one loop over a stack of frames. A
// frame is a call on a formula or on a term; its step says where it resumes.
// A frame that needs the result of a subformula or subterm advances its step,
// pushes the child and returns to the loop; the child's result is left on the
// result stack, where the resumed frame pops it. Variables in term position
// need no call and leave their result at once. Children are started in the
// order of the recursive definition, so symbols and definitions are made in
// that order too.
//
// Shared terms and literals hold no special term, so processing them changes
// nothing; they are taken as they are instead of being walked.
#include "Shell/FOOLElimination.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/SafeRecursion.hpp"

#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SubformulaIterator.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/Options.hpp"
#include "Shell/Rectify.hpp"

using namespace Lib;
using namespace Kernel;

// Rewrites formulas that use Boolean terms, conditionals and lets into ordinary first-order
// formulas plus definitions. A unit is first tested for such constructs, then rectified, its
// variable sorts are recorded, and its formula is evaluated into a new one. A formula, conditional
// or let in term position is replaced by an application of a symbol, and the axiom fixing that
// symbol is collected in _defs until the list-level apply puts the collected axioms in front of
// the units. The variable sorts, the free-variable helper and _unit describe the unit being
// processed, so the process functions depend on the unit-level apply having set them. The nested
// replacement class renames a let's symbol in the let body before that body is evaluated.
const char* FOOLElimination::BOOL_PREFIX = "bG";
// Used when a let binding has free variables besides the let's parameters; otherwise the let's own
// symbol is kept and no name is made.
const char* FOOLElimination::LET_PREFIX = "lG";
const char* FOOLElimination::ITE_PREFIX = "iG";

namespace {

bool showPreprocessing() { return env.options->showPreprocessing(); }

bool isFormulaTerm(TermList ts) { return ts.isTerm() && ts.term()->isFormula(); }

TermList foolConstant(unsigned functor) { return TermList(Term::create(functor, 0, nullptr)); }

bool isParameter(int var, VarList* params)
{
  for (VarList* ps = params; ps; ps = ps->tail()) {
    if (ps->head() == var) {
      return true;
    }
  }
  return false;
}

/** Q vars. body: the universal closure over @b vars, or @b body when there are none. */
Formula* quantifyOver(VarList* vars, Formula* body)
{
  return vars ? new QuantifiedFormula(FORALL, vars, body) : body;
}

} // namespace

FOOLElimination::FOOLElimination() : _unit(nullptr), _defs(nullptr) {}

FOOLElimination::~FOOLElimination()
{
  // Non-empty only if apply was left early, for instance by an exception; after a normal run the
  // cells belong to the unit list and _defs is null.
  List<Unit*>::destroy(_defs);
}

// ---------------------------------------------------------------------------
// Units and problems

void FOOLElimination::apply(Problem& prb)
{
  // Comparing the list pointer is enough to detect definitions: rewritten units replace the heads
  // of existing cells, so the front cell changes only when something is put before it.
  List<Unit*>* before = prb.units();
  apply(prb.units());
  prb.reportFOOLEliminated();
  if (prb.units() != before) {
    // Definitions, all formulas, were put in front.
    prb.reportFormulasAdded();
  }
}

// Rewrites the list in place and skips clauses. Definitions gather in _defs during the loop and
// are joined afterwards, so the loop does not visit them; they are built from parts that have
// already been processed.
void FOOLElimination::apply(List<Unit*>*& units)
{
  for (List<Unit*>* us = units; us; us = us->tail()) {
    Unit* u = us->head();
    if (u->isClause()) {
      continue;
    }
    FormulaUnit* processed = apply(static_cast<FormulaUnit*>(u));
    if (processed != u) {
      us->setHead(processed);
    }
  }
  units = List<Unit*>::concat(_defs, units);
  // The cells are now part of the unit list. Without this reset the destructor would destroy them,
  // and a second call would put them in front again.
  _defs = nullptr;
#if TOLMARA_ASSERTIONS
  // No formula is used as a term any more and no special term is left, in the
  // definitions either.
  for (List<Unit*>* us = units; us; us = us->tail()) {
    ASS(us->head()->isClause() || !needsElimination(static_cast<FormulaUnit*>(us->head())));
  }
#endif
}

// A cheap scan that lets plain units through untouched. Formulas buried inside special terms need
// no separate visit, because the literal or Boolean term around them already gives the answer.
bool FOOLElimination::needsElimination(FormulaUnit* unit)
{
  SubformulaIterator sfi(unit->formula());
  while (sfi.hasNext()) {
    Formula* f = sfi.next();
    if (f->connective() == BOOL_TERM) {
      return true;
    }
    // A literal holding a special term is never shared.
    if (f->connective() == LITERAL && !f->literal()->shared()) {
      return true;
    }
  }
  return false;
}

// Returns the unit itself when there is nothing to eliminate; the caller compares pointers to see
// whether the list cell needs a new head. Otherwise the result records the rectified unit as its
// premise and keeps its input type.
FormulaUnit* FOOLElimination::apply(FormulaUnit* unit)
{
  if (!needsElimination(unit)) {
    return unit;
  }

  // Rectification has to come first: _varSorts has one entry per variable number for the whole
  // formula, so two quantifiers binding the same number at different sorts would clash.
  FormulaUnit* rectified = Shell::Rectify::rectify(unit, true);
  Formula* formula = rectified->formula();
  // Definitions made while this formula is processed name this unit as their premise, so it must
  // be set before process is called.
  _unit = rectified;

  _varSorts.reset();
  // Collected from the whole formula up front, since the evaluation looks at subterms on their
  // own, where the quantifier that binds a variable is no longer in view.
  SortHelper::collectVariableSorts(formula, _varSorts);

  Formula* processed = process(formula);
  _freeVariables.reset();
  if (processed == formula) {
    return rectified;
  }

  FormulaUnit* res =
      new FormulaUnit(processed, new Inference1(Inference::FOOL_ELIMINATION, rectified), rectified->inputType());
  if (unit->included()) {
    res->markIncluded();
  }

  if (showPreprocessing()) {
    OutputSection section;
    env.out() << "[PP] " << unit->toString() << "\n";
    env.out() << "[PP] " << res->toString() << "\n";
  }
  return res;
}

void FOOLElimination::addDefinition(FormulaUnit* def)
{
  // Pushing at the front means the definitions end up in the reverse of the order in which they
  // were made.
  _defs = List<Unit*>::push(def, _defs);
  if (showPreprocessing()) {
    OutputSection section;
    env.out() << "[PP] FOOL added definition: " << def->toString() << "\n";
  }
}

// Returns the sorts in list order, so that sort i belongs to argument i when the same list is
// later turned into arguments. A variable without a recorded sort raises an error instead of
// yielding a wrongly typed symbol.
Stack<unsigned> FOOLElimination::collectSorts(VarList* vars)
{
  Stack<unsigned> sorts;
  for (VarList* vs = vars; vs; vs = vs->tail()) {
    unsigned sort;
    if (!_varSorts.find(static_cast<unsigned>(vs->head()), sort)) {
      INVALID_OPERATION("FOOL elimination: no sort recorded for variable " +
                        Term::variableToString(static_cast<unsigned>(vs->head())));
    }
    sorts.push(sort);
  }
  return sorts;
}

// ---------------------------------------------------------------------------
// Building blocks

unsigned FOOLElimination::introduceFreshSymbol(bool function, const char* prefix, const Stack<unsigned>& sorts,
                                               unsigned resultSort)
{
  unsigned arity = static_cast<unsigned>(sorts.size());
  // With no arguments there is no element 0 whose address could be taken, so a constant or
  // propositional symbol passes null.
  const unsigned* argSorts = arity ? &sorts[0] : nullptr;

  unsigned symbol;
  BaseType* type;
  if (function) {
    type = BaseType::makeType(arity, argSorts, resultSort);
    symbol = env.signature->addFreshFunction(arity, prefix);
    // The type must be in place before the symbol is applied: an enclosing conditional may ask for
    // the sort of a term headed by this symbol.
    env.signature->functionSymbol(symbol)->setType(type);
  } else {
    type = BaseType::makeType(arity, argSorts, Sorts::SORT_FORMULA);
    symbol = env.signature->addFreshPredicate(arity, prefix);
    env.signature->predicateSymbol(symbol)->setType(type);
  }

  if (showPreprocessing()) {
    OutputSection section;
    env.out() << "[PP] FOOL: introduced fresh ";
    if (function) {
      env.out() << "function symbol " << env.signature->functionName(symbol);
    } else {
      env.out() << "predicate symbol " << env.signature->predicateName(symbol);
    }
    env.out() << " of the sort " << type->toString() << "\n";
  }
  return symbol;
}

// Writes just one of the two outputs, chosen by function, and leaves the other as the caller
// initialised it.
void FOOLElimination::buildApplication(unsigned symbol, VarList* vars, bool function, TermList& termResult,
                                       Formula*& formulaResult)
{
  if (function) {
    termResult = buildFunctionApplication(symbol, vars);
  } else {
    formulaResult = buildPredicateApplication(symbol, vars);
  }
}

namespace {

// Clears args first, because the callers keep one static stack across calls and leftovers would
// raise the arity.
void varsToArguments(VarList* vars, Stack<TermList>& args)
{
  args.reset();
  for (VarList* vs = vars; vs; vs = vs->tail()) {
    args.push(TermList::makeVar(static_cast<unsigned>(vs->head())));
  }
}

} // namespace

TermList FOOLElimination::buildFunctionApplication(unsigned function, VarList* vars)
{
  static Stack<TermList> args;
  varsToArguments(vars, args);
  unsigned arity = static_cast<unsigned>(args.size());
  return TermList(Term::create(function, arity, arity ? &args[0] : nullptr));
}

Formula* FOOLElimination::buildPredicateApplication(unsigned predicate, VarList* vars)
{
  static Stack<TermList> args;
  varsToArguments(vars, args);
  unsigned arity = static_cast<unsigned>(args.size());
  return new AtomicFormula(Literal::create(predicate, arity, true, false, arity ? &args[0] : nullptr));
}

// Reads just the pair that fits the context, so the other pair may be null or empty. In term
// context the result is lhsTerm = rhsTerm at the given sort; in formula context it is lhsFormula
// <=> rhsFormula and the sort is unused.
Formula* FOOLElimination::buildEq(bool context, Formula* lhsFormula, Formula* rhsFormula, TermList lhsTerm,
                                  TermList rhsTerm, unsigned sort)
{
  if (context == TERM_CONTEXT) {
    return new AtomicFormula(Literal::createEquality(true, lhsTerm, rhsTerm, sort));
  }
  return new BinaryFormula(IFF, lhsFormula, rhsFormula);
}

// Turns a Boolean term into a formula by equating it with the true constant: X becomes X = true.
Formula* FOOLElimination::toEquality(TermList booleanTerm)
{
  TermList trueTerm = foolConstant(Signature::FOOL_TRUE);
  return new AtomicFormula(Literal::createEquality(true, booleanTerm, trueTerm, Sorts::SORT_BOOLEAN));
}

void FOOLElimination::reportProcessed(const vstring& inputRepr, const vstring& outputRepr)
{
  if (inputRepr == outputRepr) {
    return;
  }
  OutputSection section;
  env.out() << "[PP] FOOL in:  " << inputRepr << "\n";
  env.out() << "[PP] FOOL out: " << outputRepr << "\n";
}

// ---------------------------------------------------------------------------
// The process functions

Formula* FOOLElimination::process(Formula* formula)
{
  return evaluate(formula).formula;
}

// Evaluates each formula in its own run of the machine and keeps the order of the list.
FormulaList* FOOLElimination::process(FormulaList* formulas)
{
  Lib::ListBuilder<Formula*> res;
  for (FormulaList* fs = formulas; fs; fs = fs->tail()) {
    res.push(process(fs->head()));
  }
  return res.list();
}

void FOOLElimination::process(Term* term, bool context, TermList& termResult, Formula*& formulaResult)
{
  process(TermList(term), context, termResult, formulaResult);
}

// Sets termResult in term context and formulaResult in formula context. The other reference is not
// written, so callers must not read it unless they set it themselves.
void FOOLElimination::process(TermList ts, bool context, TermList& termResult, Formula*& formulaResult)
{
  Value v = evaluate(ts, context);
  if (context == TERM_CONTEXT) {
    termResult = v.term;
  } else {
    formulaResult = v.formula;
  }
}

TermList FOOLElimination::process(Term* term)
{
  return evaluate(TermList(term), TERM_CONTEXT).term;
}

TermList FOOLElimination::process(TermList ts)
{
  return evaluate(ts, TERM_CONTEXT).term;
}

Formula* FOOLElimination::processAsFormula(Term* term)
{
  return evaluate(TermList(term), FORMULA_CONTEXT).formula;
}

Formula* FOOLElimination::processAsFormula(TermList ts)
{
  return evaluate(ts, FORMULA_CONTEXT).formula;
}

// ---------------------------------------------------------------------------
// The frame machine

FOOLElimination::Value FOOLElimination::evaluate(Formula* formula)
{
  size_t base = _frames.size();
  pushFormula(formula);
  run(base);
  return _results.pop();
}

FOOLElimination::Value FOOLElimination::evaluate(TermList ts, bool context)
{
  size_t base = _frames.size();
  // A variable pushes no frame; run then returns at once and the pop takes the result that was
  // left directly.
  pushTermList(ts, context);
  run(base);
  return _results.pop();
}

// Steps the topmost frame until the stack is back at base. A parent is therefore resumed only when
// the child it pushed has finished and left its result.
void FOOLElimination::run(size_t base)
{
  while (_frames.size() > base) {
    // The step functions get an index, not a reference, because pushing a child can move the
    // frames in memory.
    size_t top = _frames.size() - 1;
    if (_frames[top].isFormula) {
      stepFormula(top);
    } else if (_frames[top].term->isSpecial()) {
      stepSpecialTerm(top);
    } else {
      stepTerm(top);
    }
  }
}

void FOOLElimination::pushFormula(Formula* formula)
{
  Frame fr = Frame();
  fr.isFormula = true;
  fr.formula = formula;
  _frames.push(fr);
}

// Either leaves a result at once or pushes a frame. Callers must advance their own step before
// calling: for a variable the very next thing the loop does is resume the caller, which then
// expects the result to be there.
void FOOLElimination::pushTermList(TermList ts, bool context)
{
  if (ts.isVar()) {
    Value v = Value();
    if (context == TERM_CONTEXT) {
      v.term = ts;
    } else {
      v.formula = toEquality(ts);
    }
    _results.push(v);
    return;
  }
  Frame fr = Frame();
  fr.isFormula = false;
  fr.context = context;
  fr.term = ts.term();
  _frames.push(fr);
}

// Replaces the current frame by its result. The results of its children must have been popped
// before, or the parent would take them for its own. References into the frame must not be used
// afterwards.
void FOOLElimination::finish(Value v)
{
  _frames.pop();
  _results.push(v);
}

void FOOLElimination::finishFormula(Formula* result)
{
  Value v = Value();
  v.formula = result;
  finish(v);
}

void FOOLElimination::finishReported(Formula* input, Formula* result)
{
  // The strings are built only when they will be shown, since printing large formulas is costly.
  if (showPreprocessing()) {
    reportProcessed(input->toString(), result->toString());
  }
  finishFormula(result);
}

void FOOLElimination::finishSpecial(Term* input, bool context, Value result)
{
  if (showPreprocessing()) {
    reportProcessed(input->toString(), context == TERM_CONTEXT ? result.term.toString() : result.formula->toString());
  }
  finish(result);
}

Formula* FOOLElimination::popFormula()
{
  return _results.pop().formula;
}

TermList FOOLElimination::popTerm()
{
  return _results.pop().term;
}

// Moves the top count results into _args in argument order: the first argument's result lies
// deepest. For p(a, b) the stack ends in a, b, and _args becomes [a, b]. The next call overwrites
// _args, so callers build their term or literal straight away.
void FOOLElimination::popArguments(unsigned count)
{
  _args.reset();
  size_t first = _results.size() - count;
  for (size_t i = first; i < _results.size(); i++) {
    _args.push(_results[i].term);
  }
  for (unsigned i = 0; i < count; i++) {
    _results.pop();
  }
}

Literal* FOOLElimination::rebuildLiteral(Literal* lit)
{
  if (lit->isEquality()) {
    TermList lhs = _args[0];
    TermList rhs = _args[1];
    // Between two variables the sort cannot be read off the arguments, and an
    // equality whose sides were special terms stored none: take the variables'.
    unsigned sort;
    // A successful find has already written sort, so the fallback is skipped; in the other cases
    // sort is filled inside the branch.
    if (!(lhs.isVar() && rhs.isVar() && _varSorts.find(lhs.var(), sort))) {
      sort = SortHelper::getEqualityArgumentSort(lit);
    }
    return Literal::createEquality(lit->isPositive(), lhs, rhs, sort);
  }
  return Literal::create(lit, lit->arity() ? &_args[0] : nullptr);
}

// Advances one formula frame by one step. In every case that needs a child, the step or index is
// updated before the push, and the function returns straight after it, because fr may dangle once
// the stack has grown.
void FOOLElimination::stepFormula(size_t index)
{
  Frame& fr = _frames[index];
  Formula* f = fr.formula;
  Connective conn = f->connective();

  switch (conn) {
  case LITERAL: {
    Literal* lit = f->literal();
    if (fr.step == 0) {
      // An equality between two embedded formulas A and B becomes A <=> B, or A xor B when the
      // literal is negative. Going through the general argument loop would instead name both sides
      // with fresh Boolean functions and add two definitions.
      if (lit->isEquality() && isFormulaTerm(*lit->nthArgument(0)) && isFormulaTerm(*lit->nthArgument(1))) {
        fr.step = 10;
        pushFormula(lit->nthArgument(0)->term()->getSpecialData()->getFormula());
        return;
      }
      if (lit->shared()) {
        finishFormula(new AtomicFormula(lit));
        return;
      }
      fr.step = 1;
    }
    if (fr.step == 10) {
      fr.step = 11;
      pushFormula(lit->nthArgument(1)->term()->getSpecialData()->getFormula());
      return;
    }
    if (fr.step == 11) {
      // The right side was evaluated last, so it is popped first.
      Formula* rhs = popFormula();
      Formula* lhs = popFormula();
      finishReported(f, new BinaryFormula(lit->isPositive() ? IFF : XOR, lhs, rhs));
      return;
    }
    unsigned arity = lit->arity();
    // The index lives in the frame, so a resumed literal goes on after the argument it last
    // started. For p(X, t, Y) the first visit records X and pushes t; the second finds index 2,
    // records Y, and popArguments(3) finds the three results in order.
    while (fr.index < arity) {
      TermList arg = *lit->nthArgument(fr.index++);
      if (arg.isTerm()) {
        pushTermList(arg, TERM_CONTEXT);
        return;
      }
      Value v = Value();
      v.term = arg;
      _results.push(v);
    }
    popArguments(arity);
    finishReported(f, new AtomicFormula(rebuildLiteral(lit)));
    return;
  }

  case AND:
  case OR:
    if (fr.step == 0) {
      fr.step = 1;
      fr.rest = f->args();
    }
    if (fr.rest) {
      Formula* next = fr.rest->head();
      fr.rest = fr.rest->tail();
      // Counts the started arguments, which is the number of results to pop once rest has run out.
      fr.index++;
      pushFormula(next);
      return;
    } else {
      FormulaList* args = nullptr;
      // Popping yields the last argument first, and pushing each at the front of the list restores
      // the original order.
      for (unsigned i = fr.index; i > 0; i--) {
        args = FormulaList::push(popFormula(), args);
      }
      finishFormula(new JunctionFormula(conn, args));
      return;
    }

  case IFF:
  case XOR:
    // Two Boolean terms are compared directly: s <=> t becomes s = t and s xor t becomes s != t at
    // the Boolean sort. Evaluated as formulas, plain terms would give the longer (s = true) <=> (t
    // = true).
    if (f->left()->connective() == BOOL_TERM && f->right()->connective() == BOOL_TERM) {
      switch (fr.step) {
      case 0:
        fr.step = 1;
        // The right side is started first here, unlike in the implication case, so the left result
        // is on top and is popped first below. Changing one order without the other would swap the
        // sides.
        pushTermList(f->right()->getBooleanTerm(), TERM_CONTEXT);
        return;
      case 1:
        fr.step = 2;
        pushTermList(f->left()->getBooleanTerm(), TERM_CONTEXT);
        return;
      default: {
        TermList lhs = popTerm();
        TermList rhs = popTerm();
        finishReported(f, new AtomicFormula(Literal::createEquality(conn == IFF, lhs, rhs, Sorts::SORT_BOOLEAN)));
        return;
      }
      }
    }
    // Otherwise the same as an implication.
    [[fallthrough]];
  case IMP:
    switch (fr.step) {
    case 0:
      fr.step = 1;
      pushFormula(f->left());
      return;
    case 1:
      fr.step = 2;
      pushFormula(f->right());
      return;
    default: {
      Formula* rhs = popFormula();
      Formula* lhs = popFormula();
      finishFormula(new BinaryFormula(conn, lhs, rhs));
      return;
    }
    }

  case NOT:
    if (fr.step == 0) {
      fr.step = 1;
      pushFormula(f->uarg());
      return;
    }
    finishFormula(new NegatedFormula(popFormula()));
    return;

  case FORALL:
  case EXISTS:
    if (fr.step == 0) {
      fr.step = 1;
      pushFormula(f->qarg());
      return;
    }
    finishFormula(new QuantifiedFormula(conn, f->vars(), popFormula()));
    return;

  case BOOL_TERM: {
    TermList ts = f->getBooleanTerm();
    if (ts.isVar()) {
      finishReported(f, toEquality(ts));
      return;
    }
    if (fr.step == 0) {
      fr.step = 1;
      // Formula context lets the result take the place of the wrapper itself: a conditional
      // becomes a predicate application, and an ordinary term t becomes t = true.
      pushTermList(ts, FORMULA_CONTEXT);
      return;
    }
    finishReported(f, popFormula());
    return;
  }

  case TRUE:
  case FALSE:
    finishFormula(f);
    return;
  }
}

// Handles ordinary terms. Arguments are evaluated in term context whatever the context of the term
// itself; in formula context just the rebuilt whole is equated with true.
void FOOLElimination::stepTerm(size_t index)
{
  Frame& fr = _frames[index];
  Term* t = fr.term;
  bool context = fr.context;

  if (fr.step == 0) {
    if (t->shared()) {
      // Nothing to rewrite below a shared term.
      Value v = Value();
      if (context == TERM_CONTEXT) {
        v.term = TermList(t);
      } else {
        v.formula = toEquality(TermList(t));
      }
      finish(v);
      return;
    }
    fr.step = 1;
  }
  unsigned arity = t->arity();
  while (fr.index < arity) {
    TermList arg = *t->nthArgument(fr.index++);
    if (arg.isTerm()) {
      pushTermList(arg, TERM_CONTEXT);
      return;
    }
    Value v = Value();
    v.term = arg;
    _results.push(v);
  }
  popArguments(arity);
  TermList res(Term::create(t, arity ? &_args[0] : nullptr));
  Value v = Value();
  if (context == TERM_CONTEXT) {
    v.term = res;
  } else {
    v.formula = toEquality(res);
  }
  finish(v);
}

// Handles the three kinds of special term. Formulas and conditionals are replaced by a fresh
// symbol over their free variables, while a let yields the evaluated body. The definition is added
// after the parts are processed, so it contains no special term itself.
void FOOLElimination::stepSpecialTerm(size_t index)
{
  Frame& fr = _frames[index];
  Term* t = fr.term;
  bool context = fr.context;
  Term::SpecialTermData* sd = t->getSpecialData();

  switch (t->functor()) {
  case Term::SF_FORMULA: {
    Formula* f = sd->getFormula();
    if (fr.step == 0) {
      // The truth constants have terms of their own, so no symbol or definition is spent on them.
      if (context == TERM_CONTEXT && (f->connective() == TRUE || f->connective() == FALSE)) {
        Value v = Value();
        v.term = foolConstant(f->connective() == TRUE ? Signature::FOOL_TRUE : Signature::FOOL_FALSE);
        finishSpecial(t, context, v);
        return;
      }
      fr.step = 1;
      pushFormula(f);
      return;
    }
    Formula* processed = popFormula();
    Value v = Value();
    // Where a formula is wanted the embedded formula can stand by itself, and no name is needed.
    if (context == FORMULA_CONTEXT) {
      v.formula = processed;
      finishSpecial(t, context, v);
      return;
    }
    // The free variables become the arguments of the name, so that one definition covers all
    // instances. For f(q(X) & r) the formula is replaced by bG(X), and the axiom is ! [X]: ((q(X)
    // & r) <=> bG(X) = true).
    VarList* freeVars = _freeVariables.freeVariables(TermList(t));
    unsigned symbol = introduceFreshSymbol(true, BOOL_PREFIX, collectSorts(freeVars), Sorts::SORT_BOOLEAN);
    TermList app = buildFunctionApplication(symbol, freeVars);
    Formula* def = quantifyOver(freeVars, new BinaryFormula(IFF, processed, toEquality(app)));
    addDefinition(new FormulaUnit(def, new Inference1(Inference::FOOL_ELIMINATION, _unit), Unit::AXIOM));
    v.term = app;
    finishSpecial(t, context, v);
    return;
  }

  // With condition p(X) and branches a and b in term context, the result is iG(X), defined by p(X)
  // => iG(X) = a and ~p(X) => iG(X) = b. In formula context iG is a predicate and the equalities
  // become equivalences. Condition, then-branch and else-branch are evaluated in this order and
  // popped in reverse.
  case Term::SF_ITE:
    switch (fr.step) {
    case 0:
      fr.step = 1;
      pushFormula(sd->getCondition());
      return;
    case 1:
      fr.step = 2;
      pushTermList(*t->nthArgument(0), context);
      return;
    case 2:
      fr.step = 3;
      pushTermList(*t->nthArgument(1), context);
      return;
    default: {
      Value elseBranch = _results.pop();
      Value thenBranch = _results.pop();
      Formula* condition = popFormula();

      VarList* freeVars = _freeVariables.freeVariables(TermList(t));
      unsigned sort = 0;
      if (context == TERM_CONTEXT) {
        // Read from the processed branch, which may be headed by a symbol made a moment ago. Both
        // definitions use this sort.
        sort = SortHelper::getResultSort(thenBranch.term, _varSorts);
      }
      unsigned symbol = introduceFreshSymbol(context == TERM_CONTEXT, ITE_PREFIX, collectSorts(freeVars), sort);
      Value app = Value();
      buildApplication(symbol, freeVars, context == TERM_CONTEXT, app.term, app.formula);

      Formula* thenDef = buildEq(context, app.formula, thenBranch.formula, app.term, thenBranch.term, sort);
      Formula* elseDef = buildEq(context, app.formula, elseBranch.formula, app.term, elseBranch.term, sort);
      addDefinition(new FormulaUnit(quantifyOver(freeVars, new BinaryFormula(IMP, condition, thenDef)),
                                    new Inference1(Inference::FOOL_ITE_ELIMINATION, _unit), Unit::AXIOM));
      addDefinition(new FormulaUnit(
          quantifyOver(freeVars, new BinaryFormula(IMP, new NegatedFormula(condition), elseDef)),
          new Inference1(Inference::FOOL_ITE_ELIMINATION, _unit), Unit::AXIOM));
      finishSpecial(t, context, app);
      return;
    }
    }

  // Step 0 picks the symbol and evaluates the binding, step 1 adds the definition and evaluates
  // the body, and step 2 passes the body's result on. For let f(X) := g(X, Y) in h(f(a)), the
  // extra variable is Y, the definition is lG(Y, X) = g(X, Y), and the body becomes h(lG(Y, a)).
  case Term::SF_LET: {
    unsigned letSymbol = sd->getFunctor();
    VarList* params = sd->getVariables();
    TermList binding = sd->getBinding();

    if (fr.step == 0) {
      bool isPredicate = letDefinesPredicate(t);

      // The binding's free variables other than its parameters, in reverse.
      VarList* extraVars = nullptr;
      VarList* bindingVars = _freeVariables.freeVariables(binding);
      for (VarList* vs = bindingVars; vs; vs = vs->tail()) {
        if (!isParameter(vs->head(), params)) {
          // These variables are bound outside the let, or free in the unit. A definition standing
          // alone as an axiom would lose the link to them, so they have to become arguments of the
          // symbol.
          extraVars = VarList::push(vs->head(), extraVars);
        }
      }
      VarList::destroy(bindingVars);

      // All parameters of the definition: the extra variables, then the let's own.
      VarList* allVars = params;
      if (extraVars) {
        static Stack<int> extra;
        extra.reset();
        for (VarList* vs = extraVars; vs; vs = vs->tail()) {
          extra.push(vs->head());
        }
        // Pushing from the last to the first keeps the order of extraVars in front of the
        // parameters: extra [Z, Y] and parameters [X] give [Z, Y, X]. The parameter list becomes
        // the shared tail and is not copied.
        for (size_t i = extra.size(); i > 0; i--) {
          allVars = VarList::push(extra[i - 1], allVars);
        }
      }

      unsigned sort = SortHelper::getResultSort(binding, _varSorts);
      unsigned symbol = letSymbol;
      // Without extra variables the let's own symbol already has the right arguments, so it is
      // kept and the body needs no renaming: let c := a in p(c) gives the axiom c = a and the
      // formula p(c).
      if (extraVars) {
        symbol = introduceFreshSymbol(!isPredicate, LET_PREFIX, collectSorts(allVars), sort);
      }

      // The push below may move the frames.
      fr.isPredicate = isPredicate;
      fr.extraVars = extraVars;
      fr.allVars = allVars;
      fr.symbol = symbol;
      fr.sort = sort;
      fr.step = 1;
      // The binding of a predicate let is wanted as a formula and that of a function let as a
      // term, independently of the context in which the let itself stands.
      pushTermList(binding, isPredicate ? FORMULA_CONTEXT : TERM_CONTEXT);
      return;
    }

    if (fr.step == 1) {
      bool isPredicate = fr.isPredicate;
      VarList* extraVars = fr.extraVars;
      VarList* allVars = fr.allVars;
      unsigned symbol = fr.symbol;
      Value processedBinding = _results.pop();

      Value app = Value();
      buildApplication(symbol, allVars, !isPredicate, app.term, app.formula);
      Formula* def;
      if (isPredicate) {
        def = new BinaryFormula(IFF, app.formula, processedBinding.formula);
      } else {
        // Uses the sort stored in step 0, taken from the binding before it was processed.
        def = new AtomicFormula(Literal::createEquality(true, app.term, processedBinding.term, fr.sort));
      }
      addDefinition(new FormulaUnit(quantifyOver(allVars, def),
                                    new Inference1(Inference::FOOL_LET_ELIMINATION, _unit), Unit::AXIOM));

      TermList body = *t->nthArgument(0);
      if (extraVars) {
        if (showPreprocessing()) {
          OutputSection section;
          env.out() << "[PP] FOOL replace in:  " << body.toString() << "\n";
        }
        // Just the body is rewritten, as the binding has already gone into the definition. It gets
        // extraVars in the order used for the front of allVars; a different order would make the
        // arguments disagree with the definition.
        SymbolOccurrenceReplacement replacement(isPredicate, letSymbol, symbol, extraVars);
        body = replacement.process(body);
        if (showPreprocessing()) {
          OutputSection section;
          env.out() << "[PP] FOOL replace out: " << body.toString() << "\n";
        }
      }
      _frames[index].step = 2;
      // The body takes the let's own context, since its result stands in for the whole let.
      // Evaluating it after the renaming means that definitions made for nested special terms
      // mention the fresh symbol too.
      pushTermList(body, context);
      return;
    }

    finishSpecial(t, context, _results.pop());
    return;
  }

  default:
    INVALID_OPERATION("FOOL elimination: unknown special term");
  }
}

// ---------------------------------------------------------------------------
// Symbol occurrence replacement

FOOLElimination::SymbolOccurrenceReplacement::Item FOOLElimination::SymbolOccurrenceReplacement::run(Item item)
{
  // SafeRecursion walks with its own stack rather than the call stack, using pushChildren to find
  // the parts of an item and combine to rebuild it from their results.
  SafeRecursion<Item, Item, SymbolOccurrenceReplacement> recursion(*this);
  return recursion.apply(item);
}

Term* FOOLElimination::SymbolOccurrenceReplacement::process(Term* term)
{
  // Taking the term out is possible because only a variable item gives back a variable, and the
  // input here is a term.
  return process(TermList(term)).term();
}

TermList FOOLElimination::SymbolOccurrenceReplacement::process(TermList ts)
{
  Item item = Item();
  item.term = ts;
  return run(item).term;
}

Formula* FOOLElimination::SymbolOccurrenceReplacement::process(Formula* formula)
{
  Item item = Item();
  item.formula = formula;
  return run(item).formula;
}

FormulaList* FOOLElimination::SymbolOccurrenceReplacement::process(FormulaList* formulas)
{
  Lib::ListBuilder<Formula*> res;
  for (FormulaList* fs = formulas; fs; fs = fs->tail()) {
    res.push(process(fs->head()));
  }
  return res.list();
}

namespace {

typedef FOOLElimination::SymbolOccurrenceReplacement::Item ReplacementItem;

// A non-null formula field marks an item as a formula; termItem leaves it null, and pushChildren
// and combine test it to tell the two apart.
ReplacementItem formulaItem(Formula* f)
{
  ReplacementItem item = ReplacementItem();
  item.formula = f;
  return item;
}

ReplacementItem termItem(TermList t)
{
  ReplacementItem item = ReplacementItem();
  item.term = t;
  return item;
}

} // namespace

// The order of the pushes is a contract with combine, which reads the child results by position:
// binding before body for a let, and condition, then-branch, else-branch for a conditional.
void FOOLElimination::SymbolOccurrenceReplacement::pushChildren(Item item, Stack<Item>& toDo)
{
  if (item.formula) {
    Formula* f = item.formula;
    switch (f->connective()) {
    case LITERAL: {
      Literal* lit = f->literal();
      for (unsigned i = 0; i < lit->arity(); i++) {
        toDo.push(termItem(*lit->nthArgument(i)));
      }
      return;
    }
    case AND:
    case OR:
      for (FormulaList* fs = f->args(); fs; fs = fs->tail()) {
        toDo.push(formulaItem(fs->head()));
      }
      return;
    case IMP:
    case IFF:
    case XOR:
      toDo.push(formulaItem(f->left()));
      toDo.push(formulaItem(f->right()));
      return;
    case NOT:
      toDo.push(formulaItem(f->uarg()));
      return;
    case FORALL:
    case EXISTS:
      toDo.push(formulaItem(f->qarg()));
      return;
    case BOOL_TERM:
      toDo.push(termItem(f->getBooleanTerm()));
      return;
    case TRUE:
    case FALSE:
      return;
    }
    return;
  }

  if (item.term.isVar()) {
    // A variable has no children, and combine gives it back unchanged.
    return;
  }
  Term* t = item.term.term();
  Term::SpecialTermData* sd = t->isSpecial() ? t->getSpecialData() : nullptr;
  switch (t->functor()) {
  case Term::SF_LET:
    toDo.push(termItem(sd->getBinding()));
    toDo.push(termItem(*t->nthArgument(0)));
    return;
  case Term::SF_ITE:
    toDo.push(formulaItem(sd->getCondition()));
    toDo.push(termItem(*t->nthArgument(0)));
    toDo.push(termItem(*t->nthArgument(1)));
    return;
  case Term::SF_FORMULA:
    toDo.push(formulaItem(sd->getFormula()));
    return;
  default:
    for (unsigned i = 0; i < t->arity(); i++) {
      toDo.push(termItem(*t->nthArgument(i)));
    }
    return;
  }
}

// Fills _args for the rebuilt literal or term. When the symbol is replaced, the extra variables
// come before the original arguments, matching the parameter order of the let's definition: with
// extra [Y], f(a) gets the arguments [Y, a].
void FOOLElimination::SymbolOccurrenceReplacement::collectArguments(bool replaced, size_t childCount,
                                                                     Item* childResults)
{
  _args.reset();
  if (replaced) {
    for (VarList* vs = _freeVars; vs; vs = vs->tail()) {
      _args.push(TermList::makeVar(static_cast<unsigned>(vs->head())));
    }
  }
  for (size_t i = 0; i < childCount; i++) {
    _args.push(childResults[i].term);
  }
}

// Rebuilds an item from the results of its children. Nodes are created anew even where nothing was
// replaced, except for variables and the truth constants, which are returned as they are.
FOOLElimination::SymbolOccurrenceReplacement::Item
FOOLElimination::SymbolOccurrenceReplacement::combine(Item item, size_t childCount, Item* childResults)
{
  if (item.formula) {
    Formula* f = item.formula;
    Connective conn = f->connective();
    switch (conn) {
    case LITERAL: {
      Literal* lit = f->literal();
      // The flag says whether a predicate or a function is meant. It is needed because both kinds
      // are identified by plain numbers, and a function could share its number with the let's
      // predicate.
      bool replaced = replaces(lit->functor(), true);
      collectArguments(replaced, childCount, childResults);
      unsigned arity = static_cast<unsigned>(_args.size());
      const TermList* args = arity ? &_args[0] : nullptr;
      // The replaced literal keeps its polarity: with extra variable Y, ~p(a) becomes ~lG(Y, a).
      Literal* res = replaced ? Literal::create(_freshSymbol, arity, lit->isPositive(), lit->commutative(), args)
                              : Literal::create(lit, args);
      return formulaItem(new AtomicFormula(res));
    }
    case AND:
    case OR: {
      FormulaList* args = nullptr;
      // Walks backwards because push adds at the front, so the junction keeps its argument order.
      for (size_t i = childCount; i > 0; i--) {
        args = FormulaList::push(childResults[i - 1].formula, args);
      }
      return formulaItem(new JunctionFormula(conn, args));
    }
    case IMP:
    case IFF:
    case XOR:
      return formulaItem(new BinaryFormula(conn, childResults[0].formula, childResults[1].formula));
    case NOT:
      return formulaItem(new NegatedFormula(childResults[0].formula));
    case FORALL:
    case EXISTS:
      return formulaItem(new QuantifiedFormula(conn, f->vars(), childResults[0].formula));
    case BOOL_TERM:
      return formulaItem(new BoolTermFormula(childResults[0].term));
    case TRUE:
    case FALSE:
      return item;
    }
    return item;
  }

  if (item.term.isVar()) {
    return item;
  }
  Term* t = item.term.term();
  switch (t->functor()) {
  case Term::SF_LET: {
    Term::SpecialTermData* sd = t->getSpecialData();
    // A nested let keeps its own symbol and parameter list; only its binding and body are
    // exchanged for the rewritten ones.
    return termItem(TermList(
        Term::createLet(sd->getFunctor(), sd->getVariables(), childResults[0].term, childResults[1].term)));
  }
  case Term::SF_ITE:
    return termItem(TermList(Term::createITE(childResults[0].formula, childResults[1].term, childResults[2].term)));
  case Term::SF_FORMULA:
    return termItem(TermList(Term::createFormula(childResults[0].formula)));
  default: {
    // The arguments have been rewritten by now, so nested occurrences work out from the inside:
    // with extra variable Y, f(f(a)) becomes lG(Y, lG(Y, a)).
    bool replaced = replaces(t->functor(), false);
    collectArguments(replaced, childCount, childResults);
    const TermList* args = _args.size() ? &_args[0] : nullptr;
    Term* res = replaced ? Term::create(_freshSymbol, static_cast<unsigned>(_args.size()), args)
                         : Term::create(t, args);
    return termItem(TermList(res));
  }
  }
}
