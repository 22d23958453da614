// Shell/InterpretedNormalizer.cpp
//
// The subterm rewriting is top-down: a replaced term is taken as it is and
// its arguments are not visited again, so x - (y - z) becomes
// x + -(y - z). Formulas are rebuilt by the formula-transformer framework,
// which walks them with an explicit stack.
#include "Shell/InterpretedNormalizer.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Formula;
using Kernel::FormulaUnit;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;
using Kernel::Theory;
using Kernel::Unit;

namespace {

/** The predicate of @b lit is interpreted and holds of every value. */
bool isTrivialPredicate(Literal* lit)
{
  unsigned pred = lit->functor();
  return pred != 0 && Theory::isInterpretedPredicate(pred) &&
         InterpretedNormalizer::isTrivialInterpretation(Theory::interpretPredicate(pred));
}

} // namespace

bool InterpretedNormalizer::isTrivialInterpretation(Theory::Interpretation interp)
{
  switch (interp) {
  case Theory::INT_IS_INT:
  case Theory::INT_IS_RAT:
  case Theory::INT_IS_REAL:
  case Theory::RAT_IS_RAT:
  case Theory::RAT_IS_REAL:
  case Theory::REAL_IS_REAL:
  case Theory::INT_TO_INT:
  case Theory::RAT_TO_RAT:
  case Theory::REAL_TO_REAL:
    return true;
  default:
    return false;
  }
}

// ---- Function translators ----

TermList InterpretedNormalizer::BinaryMinusTranslator::translate(Term* trm)
{
  TermList arg0 = *trm->nthArgument(0);
  TermList arg1 = *trm->nthArgument(1);
  TermList negated(Term::create1(_uminus, arg1));
  return TermList(Term::create2(_plus, arg0, negated));
}

TermList InterpretedNormalizer::SuccessorTranslator::translate(Term* trm)
{
  return TermList(Term::create2(_plus, *trm->nthArgument(0), _one));
}

TermList InterpretedNormalizer::RoundingFunctionTranslator::translate(Term* trm)
{
  TermList quotient(Term::create2(_div, *trm->nthArgument(0), *trm->nthArgument(1)));
  return TermList(Term::create1(_round, quotient));
}

// ---- Literal transformer ----

InterpretedNormalizer::NLiteralTransformer::NLiteralTransformer()
  : _ineqTransl(Lib::env.signature->predicateCount()), _fnTransl(Lib::env.signature->functionCount())
{
  for (size_t i = 0; i < _ineqTransl.size(); i++) {
    _ineqTransl[i] = nullptr;
  }
  for (size_t i = 0; i < _fnTransl.size(); i++) {
    _fnTransl[i] = nullptr;
  }
}

InterpretedNormalizer::NLiteralTransformer::~NLiteralTransformer()
{
  for (size_t i = 0; i < _ineqTransl.size(); i++) {
    delete _ineqTransl[i];
  }
  for (size_t i = 0; i < _fnTransl.size(); i++) {
    delete _fnTransl[i];
  }
}

void InterpretedNormalizer::NLiteralTransformer::addIneqTranslator(Theory::Interpretation src,
                                                                   Theory::Interpretation tgt, bool swap, bool negate)
{
  Kernel::Signature* sig = Lib::env.signature;
  if (!sig->hasInterpretingSymbol(src)) {
    return;
  }
  unsigned srcPred = sig->getInterpretingSymbol(src);
  unsigned tgtPred = sig->getInterpretingSymbol(tgt);
  if (srcPred >= _ineqTransl.size()) {
    return;
  }
  delete _ineqTransl[srcPred];
  _ineqTransl[srcPred] = new IneqTranslator(srcPred, tgtPred, swap, negate);
}

void InterpretedNormalizer::NLiteralTransformer::setFunctionTranslator(unsigned fun, FunctionTranslator* translator)
{
  if (fun >= _fnTransl.size()) {
    delete translator;
    return;
  }
  delete _fnTransl[fun];
  _fnTransl[fun] = translator;
}

void InterpretedNormalizer::NLiteralTransformer::addMinusTranslator(Theory::Interpretation src,
                                                                    Theory::Interpretation plus,
                                                                    Theory::Interpretation uminus)
{
  Kernel::Signature* sig = Lib::env.signature;
  if (!sig->hasInterpretingSymbol(src)) {
    return;
  }
  unsigned srcFun = sig->getInterpretingSymbol(src);
  unsigned plusFun = sig->getInterpretingSymbol(plus);
  unsigned minusFun = sig->getInterpretingSymbol(uminus);
  setFunctionTranslator(srcFun, new BinaryMinusTranslator(srcFun, plusFun, minusFun));
}

void InterpretedNormalizer::NLiteralTransformer::addSuccessorTranslator()
{
  Kernel::Signature* sig = Lib::env.signature;
  if (!sig->hasInterpretingSymbol(Theory::INT_SUCCESSOR)) {
    return;
  }
  unsigned srcFun = sig->getInterpretingSymbol(Theory::INT_SUCCESSOR);
  unsigned plusFun = sig->getInterpretingSymbol(Theory::INT_SUM);
  TermList one(Theory::representConstant(Kernel::IntegerConstantType(1)));
  setFunctionTranslator(srcFun, new SuccessorTranslator(srcFun, plusFun, one));
}

void InterpretedNormalizer::NLiteralTransformer::addRoundingTranslator(Theory::Interpretation src,
                                                                       Theory::Interpretation div,
                                                                       Theory::Interpretation round)
{
  Kernel::Signature* sig = Lib::env.signature;
  if (!sig->hasInterpretingSymbol(src)) {
    return;
  }
  unsigned srcFun = sig->getInterpretingSymbol(src);
  unsigned divFun = sig->getInterpretingSymbol(div);
  unsigned roundFun = sig->getInterpretingSymbol(round);
  setFunctionTranslator(srcFun, new RoundingFunctionTranslator(srcFun, divFun, roundFun));
}

TermList InterpretedNormalizer::NLiteralTransformer::transformSubterm(TermList trm)
{
  for (;;) {
    if (!trm.isTerm() || trm.term()->isSpecial()) {
      return trm;
    }
    Term* t = trm.term();
    if (Theory::isInterpretedFunction(t) && isTrivialInterpretation(Theory::interpretFunction(t))) {
      return *t->nthArgument(0);
    }
    unsigned fun = t->functor();
    if (fun >= _fnTransl.size() || !_fnTransl[fun]) {
      return trm;
    }
    trm = _fnTransl[fun]->translate(t);
  }
}

Literal* InterpretedNormalizer::NLiteralTransformer::apply(Literal* lit)
{
  Literal* res = transform(lit);
  unsigned pred = res->functor();
  if (pred < _ineqTransl.size() && _ineqTransl[pred]) {
    const IneqTranslator* it = _ineqTransl[pred];
    TermList a = *res->nthArgument(0);
    TermList b = *res->nthArgument(1);
    if (it->swap) {
      std::swap(a, b);
    }
    bool polarity = res->isPositive() != it->negate;
    res = Literal::create2(it->tgtPred, polarity, a, b);
  }
  return res;
}

// ---- Formula transformer ----

Formula* InterpretedNormalizer::NFormulaTransformer::applyLiteral(Formula* f)
{
  Literal* lit = f->literal();
  if (isTrivialPredicate(lit)) {
    return new Formula(lit->isPositive() ? Kernel::TRUE : Kernel::FALSE);
  }
  Literal* res = _litTransf->apply(lit);
  if (res == lit) {
    return f;
  }
  return new Kernel::AtomicFormula(res);
}

// ---- The normaliser ----

InterpretedNormalizer::InterpretedNormalizer() : _litTransf(new NLiteralTransformer())
{
  NLiteralTransformer& lt = *_litTransf;

  lt.addIneqTranslator(Theory::INT_LESS, Theory::INT_LESSEQ, true, true);
  lt.addIneqTranslator(Theory::INT_GREATER, Theory::INT_LESSEQ, false, true);
  lt.addIneqTranslator(Theory::INT_GREATEREQ, Theory::INT_LESSEQ, true, false);
  lt.addIneqTranslator(Theory::RAT_LESS, Theory::RAT_LESSEQ, true, true);
  lt.addIneqTranslator(Theory::RAT_GREATER, Theory::RAT_LESSEQ, false, true);
  lt.addIneqTranslator(Theory::RAT_GREATEREQ, Theory::RAT_LESSEQ, true, false);
  lt.addIneqTranslator(Theory::REAL_LESS, Theory::REAL_LESSEQ, true, true);
  lt.addIneqTranslator(Theory::REAL_GREATER, Theory::REAL_LESSEQ, false, true);
  lt.addIneqTranslator(Theory::REAL_GREATEREQ, Theory::REAL_LESSEQ, true, false);

  lt.addMinusTranslator(Theory::INT_DIFFERENCE, Theory::INT_SUM, Theory::INT_UMINUS);
  lt.addMinusTranslator(Theory::RAT_DIFFERENCE, Theory::RAT_SUM, Theory::RAT_UMINUS);
  lt.addMinusTranslator(Theory::REAL_DIFFERENCE, Theory::REAL_SUM, Theory::REAL_UMINUS);
  lt.addSuccessorTranslator();
  lt.addRoundingTranslator(Theory::RAT_QUOTIENT_T, Theory::RAT_QUOTIENT, Theory::RAT_TRUNCATE);
  lt.addRoundingTranslator(Theory::RAT_QUOTIENT_F, Theory::RAT_QUOTIENT, Theory::RAT_FLOOR);
  lt.addRoundingTranslator(Theory::REAL_QUOTIENT_T, Theory::REAL_QUOTIENT, Theory::REAL_TRUNCATE);
  lt.addRoundingTranslator(Theory::REAL_QUOTIENT_F, Theory::REAL_QUOTIENT, Theory::REAL_FLOOR);
}

InterpretedNormalizer::~InterpretedNormalizer()
{
  delete _litTransf;
}

Clause* InterpretedNormalizer::apply(Clause* cl)
{
  unsigned n = cl->length();
  if (n == 0) {
    return cl;
  }
  static Lib::Stack<Literal*> lits;
  lits.reset();
  bool modified = false;
  for (unsigned i = 0; i < n; i++) {
    Literal* lit = (*cl)[i];
    if (isTrivialPredicate(lit)) {
      if (lit->isPositive()) {
        return nullptr;
      }
      modified = true;
      continue;
    }
    Literal* res = _litTransf->apply(lit);
    if (res != lit) {
      modified = true;
    }
    lits.push(res);
  }
  if (!modified) {
    return cl;
  }
  Clause* res = Clause::fromStack(lits, cl->inputType(), new Kernel::Inference1(Inference::EVALUATION, cl));
  res->setAge(cl->age());
  return res;
}

bool InterpretedNormalizer::apply(Lib::List<Unit*>*& units)
{
  Kernel::FTFormulaUnitTransformer<NFormulaTransformer> fut(Inference::EVALUATION, _litTransf);

  bool replaced = false;
  bool removed = Lib::List<Unit*>::filterInPlace(units, [&](Unit*& u) {
    Unit* res;
    if (u->isClause()) {
      res = apply(static_cast<Clause*>(u));
    } else {
      res = fut.transform(static_cast<FormulaUnit*>(u));
    }
    if (res && res != u) {
      u = res;
      replaced = true;
    }
    return res != nullptr;
  });
  return removed || replaced;
}

void InterpretedNormalizer::apply(Kernel::Problem& prb)
{
  if (apply(prb.units())) {
    prb.invalidateByRemoval();
  }
}

} // namespace Shell
