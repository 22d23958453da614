// Kernel/TheoryLaTeX.cpp
//
// LaTeX templates of symbols for LaTeX proofs: texts in which "a0" and "a1"
// stand for the first and second argument. A template registered for a symbol
// (by the input directive, or by the signature for each Skolem function) wins;
// otherwise the interpreted arithmetic operations have built-in templates.
// Predicates keep one template per polarity, and a missing polarity is shown
// as the negation of the other one. The first registration for a slot stays.
#include "Lib/Allocator.hpp"

#include "Kernel/Theory.hpp"

#include "Lib/Environment.hpp"

#include "Kernel/Signature.hpp"
#include "Kernel/SpecialFunctors.hpp"

namespace Kernel {

namespace {

/**
 * The built-in template of @b interp; @b negation is put before the relation
 * sign of a predicate template (empty for positive literals and functions).
 */
vstring builtInTemplate(Theory::Interpretation interp, const char* negation)
{
  const char* relation;
  switch (interp) {
  case Theory::EQUAL:
    relation = "= a1";
    break;
  case Theory::INT_GREATER:
  case Theory::RAT_GREATER:
  case Theory::REAL_GREATER:
    relation = "> a1";
    break;
  case Theory::INT_GREATEREQ:
  case Theory::RAT_GREATEREQ:
  case Theory::REAL_GREATEREQ:
    relation = "\\geq a1";
    break;
  case Theory::INT_LESS:
  case Theory::RAT_LESS:
  case Theory::REAL_LESS:
    relation = "< a1";
    break;
  case Theory::INT_LESSEQ:
  case Theory::RAT_LESSEQ:
  case Theory::REAL_LESSEQ:
    relation = "\\leq a1";
    break;
  case Theory::INT_DIVIDES:
    relation = "\\| a1";
    break;

  case Theory::INT_SUCCESSOR:
    return "a0++";
  case Theory::INT_UMINUS:
  case Theory::RAT_UMINUS:
  case Theory::REAL_UMINUS:
    return "-a0";
  case Theory::INT_SUM:
  case Theory::RAT_SUM:
  case Theory::REAL_SUM:
    return "a0 + a1";
  case Theory::INT_DIFFERENCE:
  case Theory::RAT_DIFFERENCE:
  case Theory::REAL_DIFFERENCE:
    return "a0 - a1";
  case Theory::INT_PRODUCT:
  case Theory::RAT_PRODUCT:
  case Theory::REAL_PRODUCT:
    return "a0 \\cdot a1";
  case Theory::INT_DIVIDE:
  case Theory::RAT_DIVIDE:
  case Theory::REAL_DIVIDE:
    return "a0 / a1";

  default:
    return "";
  }
  vstring res("a0 ");
  res += negation;
  res += relation;
  return res;
}

} // namespace

void Theory::registerLaTeXFuncName(unsigned func, vstring temp)
{
  instance()->_funcLaTeXNames.insert(func, temp);
}

void Theory::registerLaTeXPredName(unsigned pred, bool polarity, vstring temp)
{
  Theory* th = instance();
  (polarity ? th->_predLaTeXNamesPos : th->_predLaTeXNamesNeg).insert(pred, temp);
}

vstring Theory::tryGetInterpretedLaTeXName(unsigned func, bool pred, bool polarity)
{
  Theory* th = instance();
  vstring res;

  if (pred) {
    if ((polarity ? th->_predLaTeXNamesPos : th->_predLaTeXNamesNeg).find(func, res)) {
      return res;
    }
    if ((polarity ? th->_predLaTeXNamesNeg : th->_predLaTeXNamesPos).find(func, res)) {
      return "\\neg (" + res + ")";
    }
    Signature::Symbol* sym = Lib::env.signature->predicateSymbol(static_cast<int>(func));
    if (!sym->interpreted()) {
      return "";
    }
    return builtInTemplate(sym->interpretation(), polarity ? "" : " \\not ");
  }

  if (th->_funcLaTeXNames.find(func, res)) {
    return res;
  }
  if (SpecialFunctors::isSpecialFunctor(func)) {
    return "";
  }
  Signature::Symbol* sym = Lib::env.signature->functionSymbol(static_cast<int>(func));
  if (!sym->interpreted() || sym->arity() == 0) {
    return "";
  }
  return builtInTemplate(sym->interpretation(), "");
}

} // namespace Kernel
