// Kernel/TheoryInterpreted.cpp
//
// The Theory queries that look at symbols and terms: whether a symbol, term or
// literal is interpreted and by what, numerals as values and as shared terms,
// builders of interpreted terms, the symbols of array operations, and the
// inversion of an interpreted function that balancing of equations uses.
// Everything reads the global signature; interpretations and values live in
// the symbol records, so each answer is a few field reads.
#include "Kernel/Theory.hpp"

#include <cstdint>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"

#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SpecialFunctors.hpp"
#include "Kernel/Term.hpp"

namespace Kernel {

using Lib::env;

// ---- Symbols, terms and literals ----

bool Theory::isInterpretedConstant(unsigned func)
{
  if (SpecialFunctors::isSpecialFunctor(func)) {
    return false;
  }
  Signature::Symbol* sym = env.signature->functionSymbol(func);
  return sym->arity() == 0 && sym->interpreted();
}

bool Theory::isInterpretedConstant(const Term* t)
{
  return t->arity() == 0 && !t->isSpecial() && env.signature->functionSymbol(t->functor())->interpreted();
}

bool Theory::isInterpretedConstant(TermList t)
{
  return t.isTerm() && isInterpretedConstant(t.term());
}

bool Theory::isInterpretedFunction(unsigned func)
{
  if (SpecialFunctors::isSpecialFunctor(func)) {
    return false;
  }
  Signature::Symbol* sym = env.signature->functionSymbol(func);
  return sym->interpreted() && sym->arity() != 0;
}

bool Theory::isInterpretedFunction(const Term* t)
{
  return !t->isSpecial() && isInterpretedFunction(t->functor());
}

bool Theory::isInterpretedFunction(TermList t)
{
  return t.isTerm() && isInterpretedFunction(t.term());
}

bool Theory::isInterpretedFunction(unsigned func, Interpretation i)
{
  return isInterpretedFunction(func) && interpretFunction(func) == i;
}

bool Theory::isInterpretedFunction(const Term* t, Interpretation i)
{
  return !t->isSpecial() && isInterpretedFunction(t->functor(), i);
}

bool Theory::isInterpretedFunction(TermList t, Interpretation i)
{
  return t.isTerm() && isInterpretedFunction(t.term(), i);
}

bool Theory::isInterpretedPredicate(unsigned pred)
{
  return env.signature->predicateSymbol(pred)->interpreted();
}

bool Theory::isInterpretedPredicate(const Literal* lit)
{
  if (lit->isEquality()) {
    return SortHelper::getEqualityArgumentSort(lit) != Sorts::SORT_INDIVIDUAL;
  }
  return isInterpretedPredicate(lit->functor());
}

bool Theory::isInterpretedPredicate(unsigned pred, Interpretation i)
{
  Signature::Symbol* sym = env.signature->predicateSymbol(pred);
  return sym->interpreted() && sym->interpretation() == i;
}

bool Theory::isInterpretedPredicate(const Literal* lit, Interpretation i)
{
  return isInterpretedPredicate(lit->functor(), i);
}

Theory::Interpretation Theory::interpretFunction(unsigned func)
{
  return env.signature->functionSymbol(func)->interpretation();
}

Theory::Interpretation Theory::interpretFunction(const Term* t)
{
  return interpretFunction(t->functor());
}

Theory::Interpretation Theory::interpretFunction(TermList t)
{
  return interpretFunction(t.term()->functor());
}

Theory::Interpretation Theory::interpretPredicate(unsigned pred)
{
  return env.signature->predicateSymbol(pred)->interpretation();
}

Theory::Interpretation Theory::interpretPredicate(const Literal* lit)
{
  return interpretPredicate(lit->functor());
}

// ---- Numerals ----

namespace {

/** The symbol of @b t when it is a constant with an ordinary functor, else null. */
Signature::Symbol* constantSymbol(const Term* t)
{
  if (t->arity() != 0 || t->isSpecial()) {
    return nullptr;
  }
  return env.signature->functionSymbol(t->functor());
}

} // namespace

bool Theory::tryInterpretConstant(const Term* t, IntegerConstantType& out)
{
  Signature::Symbol* sym = constantSymbol(t);
  if (!sym || !sym->integerConstant()) {
    return false;
  }
  out = sym->integerValue();
  return true;
}

bool Theory::tryInterpretConstant(const Term* t, RationalConstantType& out)
{
  Signature::Symbol* sym = constantSymbol(t);
  if (!sym || !sym->rationalConstant()) {
    return false;
  }
  out = sym->rationalValue();
  return true;
}

bool Theory::tryInterpretConstant(const Term* t, RealConstantType& out)
{
  Signature::Symbol* sym = constantSymbol(t);
  if (!sym || !sym->realConstant()) {
    return false;
  }
  out = sym->realValue();
  return true;
}

bool Theory::tryInterpretConstant(TermList t, IntegerConstantType& out)
{
  return t.isTerm() && tryInterpretConstant(t.term(), out);
}

bool Theory::tryInterpretConstant(TermList t, RationalConstantType& out)
{
  return t.isTerm() && tryInterpretConstant(t.term(), out);
}

bool Theory::tryInterpretConstant(TermList t, RealConstantType& out)
{
  return t.isTerm() && tryInterpretConstant(t.term(), out);
}

Term* Theory::representConstant(const IntegerConstantType& value)
{
  return Term::create(env.signature->addIntegerConstant(value), 0, nullptr);
}

Term* Theory::representConstant(const RationalConstantType& value)
{
  return Term::create(env.signature->addRationalConstant(value), 0, nullptr);
}

Term* Theory::representConstant(const RealConstantType& value)
{
  return Term::create(env.signature->addRealConstant(value), 0, nullptr);
}

Term* Theory::representIntegerConstant(vstring text)
{
  int value;
  if (!Lib::Int::stringToInt(text, value)) {
    NOT_IMPLEMENTED;
  }
  return representConstant(IntegerConstantType(value));
}

Term* Theory::representRealConstant(vstring text)
{
  try {
    return representConstant(RealConstantType(text));
  } catch (const ArithmeticException&) {
    NOT_IMPLEMENTED;
  }
}

// ---- Builders ----

Term* Theory::fun1(Interpretation i, TermList arg)
{
  return Term::create(getFnNum(i), 1, &arg);
}

Term* Theory::fun2(Interpretation i, TermList arg1, TermList arg2)
{
  TermList args[2] = {arg1, arg2};
  return Term::create(getFnNum(i), 2, args);
}

Term* Theory::fun3(Interpretation i, TermList arg1, TermList arg2, TermList arg3)
{
  TermList args[3] = {arg1, arg2, arg3};
  return Term::create(getFnNum(i), 3, args);
}

Literal* Theory::pred2(Interpretation i, bool polarity, TermList arg1, TermList arg2)
{
  TermList args[2] = {arg1, arg2};
  return Literal::create(getPredNum(i), 2, polarity, false, args);
}

unsigned Theory::getFnNum(Interpretation i)
{
  return env.signature->getInterpretingSymbol(i);
}

unsigned Theory::getPredNum(Interpretation i)
{
  return env.signature->getInterpretingSymbol(i);
}

// ---- Array operations ----

unsigned Theory::getSymbolForStructuredSort(unsigned sort, StructuredSortInterpretation op)
{
  // get() throws ValueNotFoundException for a pair that was never registered.
  unsigned interp = theory_obj._structuredSortInterpretations.get(StructuredSortKey(sort, op));
  return env.signature->getInterpretingSymbol(static_cast<Interpretation>(interp));
}

unsigned Theory::getArraySelectFunctor(unsigned sort)
{
  return getSymbolForStructuredSort(sort, ARRAY_SELECT);
}

unsigned Theory::getArrayStoreFunctor(unsigned sort)
{
  return getSymbolForStructuredSort(sort, ARRAY_STORE);
}

// ---- Inversion ----

namespace {

/**
 * True when @b t is a rational (@b real: real) numeral; @b zero then tells
 * whether its value is 0.
 */
bool isNumeral(TermList t, bool& zero, bool real)
{
  if (real) {
    RealConstantType value;
    if (!Theory::tryInterpretConstant(t, value)) {
      return false;
    }
    zero = value.numerator().toInner() == 0;
    return true;
  }
  RationalConstantType value;
  if (!Theory::tryInterpretConstant(t, value)) {
    return false;
  }
  zero = value.numerator().toInner() == 0;
  return true;
}

/** The positive equality 0 = @b t over $rat (@b real: $real): the divisor-is-zero disjunct. */
Literal* zeroCondition(TermList t, bool real)
{
  if (real) {
    TermList zero(Theory::representConstant(RealConstantType(0, 1)));
    return Literal::createEquality(true, zero, t, Sorts::SORT_REAL);
  }
  TermList zero(Theory::representConstant(RationalConstantType(0, 1)));
  return Literal::createEquality(true, zero, t, Sorts::SORT_RATIONAL);
}

} // namespace

bool Theory::invertInterpretedFunction(Term* t, TermList* arg, TermList rhs, TermList& res,
                                       Lib::Stack<Literal*>& sideConditions)
{
  if (!isInterpretedFunction(t) || t->arity() != 2) {
    return false;
  }
  TermList* first = t->nthArgument(0);
  TermList* second = t->nthArgument(1);
  bool isolatingFirst = arg == first;
  if (!isolatingFirst && arg != second) {
    return false;
  }
  TermList other = isolatingFirst ? *second : *first;
  Interpretation i = interpretFunction(t);

  switch (i) {
  case INT_SUM:
  case RAT_SUM:
  case REAL_SUM: {
    // x + o = r and o + x = r: x = r - o.
    Interpretation difference = static_cast<Interpretation>(i + (INT_DIFFERENCE - INT_SUM));
    res = TermList(fun2(difference, rhs, other));
    return true;
  }

  case INT_DIFFERENCE:
  case RAT_DIFFERENCE:
  case REAL_DIFFERENCE:
    if (isolatingFirst) {
      // x - o = r: x = r + o.
      Interpretation sum = static_cast<Interpretation>(i - (INT_DIFFERENCE - INT_SUM));
      res = TermList(fun2(sum, rhs, other));
    } else {
      // o - x = r: x = o - r.
      res = TermList(fun2(i, other, rhs));
    }
    return true;

  case INT_PRODUCT: {
    // Only an exact quotient of two numerals keeps the equation equivalent.
    IntegerConstantType r;
    IntegerConstantType c;
    if (!tryInterpretConstant(rhs, r) || !tryInterpretConstant(other, c) || c.toInner() == 0) {
      return false;
    }
    // In 64 bits, so that -2147483648 and -1 need no special case.
    if (static_cast<int64_t>(r.toInner()) % static_cast<int64_t>(c.toInner()) != 0) {
      return false;
    }
    res = TermList(fun2(INT_DIVIDE, rhs, other));
    return true;
  }

  case RAT_PRODUCT: {
    bool zero;
    if (!isNumeral(other, zero, false) || zero) {
      return false;
    }
    res = TermList(fun2(RAT_DIVIDE, rhs, other));
    return true;
  }

  case REAL_PRODUCT: {
    bool zero;
    if (isNumeral(other, zero, true)) {
      if (zero) {
        return false;
      }
    } else {
      sideConditions.push(zeroCondition(other, true));
    }
    res = TermList(fun2(REAL_DIVIDE, rhs, other));
    return true;
  }

  case RAT_DIVIDE:
  case REAL_DIVIDE: {
    bool real = i == REAL_DIVIDE;
    Interpretation product = real ? REAL_PRODUCT : RAT_PRODUCT;
    bool zero;
    if (isolatingFirst) {
      // x / o = r: x = r * o, which needs o to be non-zero. A non-zero numeral
      // is accepted; over the reals another divisor is accepted with the
      // disjunct o = 0, as for products; everything else is refused.
      if (isNumeral(other, zero, real)) {
        if (zero) {
          return false;
        }
      } else if (real) {
        sideConditions.push(zeroCondition(other, true));
      } else {
        return false;
      }
      res = TermList(fun2(product, rhs, other));
      return true;
    }
    // o / x = r: x = o / r, only for a non-zero numeral r, and only beside the
    // disjunct x = 0: a quotient by zero has no fixed value, so o / 0 = r may
    // hold, and x = o / r alone would lose that case (both polarities).
    if (!isNumeral(rhs, zero, real) || zero) {
      return false;
    }
    sideConditions.push(zeroCondition(*arg, real));
    res = TermList(fun2(i, other, rhs));
    return true;
  }

  default:
    return false;
  }
}

} // namespace Kernel
