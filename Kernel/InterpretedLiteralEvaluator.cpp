// Kernel/InterpretedLiteralEvaluator.cpp
//
// The evaluators and the evaluation of a literal. The three numeric sorts share
// one template for reading numerals off terms and turning results back into
// shared numerals; each sort only states its rules on values. Every numeric
// step is checked: an ArithmeticException is caught where a term or literal is
// evaluated and simply leaves that term or literal as it was.
#include "Kernel/InterpretedLiteralEvaluator.hpp"

#include <cstdint>

#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"

#include "Kernel/NumericConstants.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/TermIterators.hpp"

namespace Kernel {

typedef InterpretedLiteralEvaluator::Evaluator Evaluator;

// Both default bodies decline, so a subclass overrides only the kind of symbol it can compute. The
// conversion evaluator relies on this: it handles functions alone and inherits the refusal for
// predicates.
bool Evaluator::tryEvaluateFunc(Term*, TermList&)
{
  return false;
}

bool Evaluator::tryEvaluatePred(Literal*, bool&)
{
  return false;
}

namespace {

// Callers go on as if the arity were 1 or 2 once their check has passed, so control must not come
// back from here.
[[noreturn]] void unsupportedArity(unsigned arity)
{
  INVALID_OPERATION("unsupported arity of interpreted operation: " + Lib::Int::toString(arity));
}

/** The sort whose numerals have values of type T. */
template<class T>
unsigned sortOf();
// The general template is declared without a body, so the sort of a value type is known for these
// three specializations alone. A further numeric type needs its own specialization before
// TypedEvaluator can be used with it.
template<>
unsigned sortOf<IntegerConstantType>()
{
  return Sorts::SORT_INTEGER;
}
template<>
unsigned sortOf<RationalConstantType>()
{
  return Sorts::SORT_RATIONAL;
}
template<>
unsigned sortOf<RealConstantType>()
{
  return Sorts::SORT_REAL;
}

} // namespace

// ---- Equality ----

class InterpretedLiteralEvaluator::EqualityEvaluator : public Evaluator {
public:
  bool canEvaluate(Theory::Interpretation interp) override { return interp == Theory::EQUAL; }

  bool tryEvaluateFunc(Term*, TermList&) override { return false; }

  /** Decides an equality of two numerals of one sort; reached only for ground literals. */
  bool tryEvaluatePred(Literal* lit, bool& res) override
  {
    try {
      TermList left = *lit->nthArgument(0);
      TermList right = *lit->nthArgument(1);
      bool equal;
      // The sorts are tried in turn and the chain stops at the first one in which both sides are
      // numerals. Until then "equal" holds no value, so it may be read only after one of the calls
      // has returned true. If none does, for instance because one side is not a numeral, the
      // literal stays undecided.
      if (!equalNumerals<IntegerConstantType>(left, right, equal) &&
          !equalNumerals<RationalConstantType>(left, right, equal) &&
          !equalNumerals<RealConstantType>(left, right, equal)) {
        return false;
      }
      // "equal" describes the atom, while the answer is for the whole literal. For 3 != 4 the atom
      // is false and the literal negative, so the result is true.
      res = lit->isPositive() ? equal : !equal;
      return true;
    } catch (const ArithmeticException&) {
      return false;
    }
  }

private:
  /** True when both are numerals of type T; @b equal then compares the values. */
  template<class T>
  static bool equalNumerals(TermList left, TermList right, bool& equal)
  {
    T l;
    T r;
    // Both sides must be numerals of the same type T. When this fails, "equal" is left unwritten
    // and the caller moves on to the next sort.
    if (!Theory::tryInterpretConstant(left, l) || !Theory::tryInterpretConstant(right, r)) {
      return false;
    }
    // Values are canonical, so numerator and denominator compare field by field.
    equal = l == r;
    return true;
  }
};

// ---- Conversions between sorts ----

class InterpretedLiteralEvaluator::ConversionEvaluator : public Evaluator {
public:
  bool canEvaluate(Theory::Interpretation interp) override { return Theory::isConversionOperation(interp); }

  // Picks the conversion from the symbol and reads the argument as a numeral of the source sort.
  // An argument that is not such a numeral, for instance a variable or a compound term, makes the
  // method decline and leaves the term in place.
  bool tryEvaluateFunc(Term* trm, TermList& res) override
  {
    try {
      TermList arg = *trm->nthArgument(0);
      switch (Theory::interpretFunction(trm)) {
      case Theory::INT_TO_RAT: {
        IntegerConstantType n;
        if (!Theory::tryInterpretConstant(arg, n)) {
          return false;
        }
        // An integer n becomes the fraction n/1, so 5 turns into 5/1. The type passed to
        // representConstant decides the sort of the new numeral, which is why the value is wrapped
        // before the call.
        res = TermList(Theory::representConstant(RationalConstantType(n.toInner(), 1)));
        return true;
      }
      case Theory::INT_TO_REAL: {
        IntegerConstantType n;
        if (!Theory::tryInterpretConstant(arg, n)) {
          return false;
        }
        res = TermList(Theory::representConstant(RealConstantType(n.toInner(), 1)));
        return true;
      }
      case Theory::RAT_TO_INT: {
        RationalConstantType r;
        if (!Theory::tryInterpretConstant(arg, r)) {
          return false;
        }
        // The target sort has no fractions, so the value goes through floor first. A rational that
        // is not whole is therefore still converted and not left unevaluated.
        res = TermList(Theory::representConstant(IntegerConstantType::floor(r)));
        return true;
      }
      case Theory::RAT_TO_REAL: {
        RationalConstantType r;
        if (!Theory::tryInterpretConstant(arg, r)) {
          return false;
        }
        res = TermList(Theory::representConstant(RealConstantType(r)));
        return true;
      }
      case Theory::REAL_TO_INT: {
        RealConstantType r;
        if (!Theory::tryInterpretConstant(arg, r)) {
          return false;
        }
        res = TermList(Theory::representConstant(IntegerConstantType::floor(r)));
        return true;
      }
      case Theory::REAL_TO_RAT: {
        RealConstantType r;
        if (!Theory::tryInterpretConstant(arg, r)) {
          return false;
        }
        // The cast selects the rational overload of representConstant. Passing r as it is would
        // build a numeral of the real sort again, and the conversion would yield a term of the
        // wrong sort.
        res = TermList(Theory::representConstant(static_cast<const RationalConstantType&>(r)));
        return true;
      }
      default:
        return false;
      }
    } catch (const ArithmeticException&) {
      return false;
    }
  }
};

// ---- One numeric sort ----

/**
 * Reads numerals of type T off terms and literals and hands the values to the
 * rules of the sort; results go back as shared numerals.
 */
template<class T>
class InterpretedLiteralEvaluator::TypedEvaluator : public Evaluator {
public:
  bool canEvaluate(Theory::Interpretation interp) override
  {
    // Array operations are asked about first, because their sort comes from a different query than
    // that of ordinary operations. An interpretation with neither kind of sort is declined, which
    // leaves it to the conversion and equality evaluators.
    if (Theory::isArrayOperation(interp)) {
      return Theory::getArrayOperationSort(interp) == sortOf<T>();
    }
    if (Theory::hasSingleSort(interp)) {
      return Theory::getOperationSort(interp) == sortOf<T>();
    }
    return false;
  }

  // Computes a function application in two ways. If the first argument is a numeral, all arguments
  // must be numerals and the rules of the sort give the value. Otherwise only division by one is
  // simplified. The result is written just before returning true, so on false the caller must not
  // use it.
  bool tryEvaluateFunc(Term* trm, TermList& res) override
  {
    try {
      Theory::Interpretation interp = Theory::interpretFunction(trm);
      unsigned arity = Theory::getArity(interp);
      if (arity != 1 && arity != 2) {
        unsupportedArity(arity);
      }
      TermList first = *trm->nthArgument(0);
      T a;
      // For a sum of 2 and 3, a becomes 2 and b becomes 3, the binary rule yields 5, and the
      // numeral for 5 replaces the term. With 2 and a variable, reading b fails and the term is
      // kept.
      if (Theory::tryInterpretConstant(first, a)) {
        T value;
        bool ok;
        if (arity == 1) {
          ok = tryEvaluateUnaryFunc(interp, a, value);
        } else {
          T b;
          if (!Theory::tryInterpretConstant(*trm->nthArgument(1), b)) {
            return false;
          }
          ok = tryEvaluateBinaryFunc(interp, a, b, value);
        }
        // A rule returns false when the sort has no case for this interpretation. In that event
        // "value" was never assigned and must not become a numeral.
        if (!ok) {
          return false;
        }
        res = TermList(Theory::representConstant(value));
        return true;
      }
      // x / 1 is x, whatever x is.
      if (arity == 2) {
        T b;
        // Reached only when the first argument is not a numeral; 6 / 1 has already been computed
        // above. The result is the argument term itself, so no numeral is built. Which operations
        // count as division is up to the sort.
        if (Theory::tryInterpretConstant(*trm->nthArgument(1), b) && isOne(b) && isDivision(interp)) {
          res = first;
          return true;
        }
      }
      return false;
    } catch (const ArithmeticException&) {
      return false;
    }
  }

  // Decides a predicate whose arguments are all numerals. Unlike the function case there is no
  // shortcut for a partly numeric literal: one argument that is not a numeral is enough to
  // decline.
  bool tryEvaluatePred(Literal* lit, bool& res) override
  {
    try {
      Theory::Interpretation interp = Theory::interpretPredicate(lit);
      unsigned arity = Theory::getArity(interp);
      if (arity != 1 && arity != 2) {
        unsupportedArity(arity);
      }
      T a;
      if (!Theory::tryInterpretConstant(*lit->nthArgument(0), a)) {
        return false;
      }
      bool ok;
      if (arity == 1) {
        ok = tryEvaluateUnaryPred(interp, a, res);
      } else {
        T b;
        if (!Theory::tryInterpretConstant(*lit->nthArgument(1), b)) {
          return false;
        }
        ok = tryEvaluateBinaryPred(interp, a, b, res);
      }
      if (!ok) {
        return false;
      }
      // The rules judge the atom and know nothing of polarity, so the sign is applied once here.
      // For the negation of 3 > 2 the rule gives true and the literal is false.
      if (lit->isNegative()) {
        res = !res;
      }
      return true;
    } catch (const ArithmeticException&) {
      return false;
    }
  }

protected:
  // These two serve only the division by one shortcut and have to be supplied by each sort. The
  // four rule hooks that follow decline by default, so a sort overrides those it has rules for;
  // the integer evaluator, for one, keeps the default for unary predicates. A hook that returns
  // true must have set its last parameter.
  virtual bool isOne(T value) = 0;
  virtual bool isDivision(Theory::Interpretation interp) = 0;
  virtual bool tryEvaluateUnaryFunc(Theory::Interpretation, T, T&) { return false; }
  virtual bool tryEvaluateBinaryFunc(Theory::Interpretation, T, T, T&) { return false; }
  virtual bool tryEvaluateUnaryPred(Theory::Interpretation, T, bool&) { return false; }
  virtual bool tryEvaluateBinaryPred(Theory::Interpretation, T, T, bool&) { return false; }
};

// ---- Integers ----

class InterpretedLiteralEvaluator::IntEvaluator : public TypedEvaluator<IntegerConstantType> {
protected:
  typedef IntegerConstantType Value;

  bool isOne(Value value) override { return value.toInner() == 1; }

  // Only this operation gets the shortcut for a divisor of one. The quotient functions with
  // explicit rounding are computed when both arguments are numerals and are otherwise left alone.
  bool isDivision(Theory::Interpretation interp) override { return interp == Theory::INT_DIVIDE; }

  bool tryEvaluateUnaryFunc(Theory::Interpretation interp, Value a, Value& res) override
  {
    switch (interp) {
    case Theory::INT_SUCCESSOR:
      // The largest 32-bit integer has no successor in range. The checked addition raises there,
      // and tryEvaluateFunc turns the exception into a refusal.
      res = a + Value(1);
      return true;
    case Theory::INT_UMINUS:
      res = -a;
      return true;
    // An integer is its own floor, ceiling, truncation and rounding, so the four share one
    // identity rule.
    case Theory::INT_FLOOR:
    case Theory::INT_CEILING:
    case Theory::INT_TRUNCATE:
    case Theory::INT_ROUND:
      res = a;
      return true;
    default:
      return false;
    }
  }

  bool tryEvaluateBinaryFunc(Theory::Interpretation interp, Value a, Value b, Value& res) override
  {
    switch (interp) {
    case Theory::INT_SUM:
      res = a + b;
      return true;
    case Theory::INT_DIFFERENCE:
      res = a - b;
      return true;
    case Theory::INT_PRODUCT:
      res = a * b;
      return true;
    case Theory::INT_DIVIDE:
      res = a / b;
      return true;
    case Theory::INT_MODULO:
      res = a % b;
      return true;
    // The six cases from here on differ only in how the quotient is rounded. For -7 by 2 the
    // results are -4 (E), -3 (T) and -4 (F); for -7 by -2 they are 4, 3 and 3.
    case Theory::INT_QUOTIENT_E:
      res = quotientE(a, b);
      return true;
    case Theory::INT_QUOTIENT_T:
      res = quotientT(a, b);
      return true;
    case Theory::INT_QUOTIENT_F:
      res = quotientF(a, b);
      return true;
    case Theory::INT_REMAINDER_E:
      // Each remainder is derived from the quotient of the same rounding, so that a = q * b + r
      // holds for the pair. With a = -7 and b = -2, E gives -7 - 4 * -2 = 1, while T and F give -7
      // - 3 * -2 = -1. If the quotient raises, the remainder is left unevaluated too.
      res = a - quotientE(a, b) * b;
      return true;
    case Theory::INT_REMAINDER_T:
      res = a - quotientT(a, b) * b;
      return true;
    case Theory::INT_REMAINDER_F:
      res = a - quotientF(a, b) * b;
      return true;
    default:
      return false;
    }
  }

  bool tryEvaluateBinaryPred(Theory::Interpretation interp, Value a, Value b, bool& res) override
  {
    switch (interp) {
    case Theory::INT_GREATER:
      res = a > b;
      return true;
    case Theory::INT_GREATEREQ:
      // The four comparisons are all expressed with the greater-than operator. Negating the
      // swapped comparison gives greater-or-equal because integers are totally ordered: 3 >= 3
      // holds since 3 > 3 does not.
      res = !(b > a);
      return true;
    case Theory::INT_LESS:
      res = b > a;
      return true;
    case Theory::INT_LESSEQ:
      res = !(a > b);
      return true;
    case Theory::INT_DIVIDES:
      res = (a % b).toInner() == 0;
      return true;
    default:
      return false;
    }
  }

private:
  // DOWN means toward minus infinity and UP toward plus infinity, whatever the signs of the
  // operands.
  enum Rounding { TOWARD_ZERO, DOWN, UP };

  /**
   * The exact quotient of @b a by @b b with the given rounding. Computed in 64
   * bits, where no 32-bit operands overflow; a result outside 32 bits (only
   * -2147483648 by -1) raises, like a zero divisor.
   */
  static Value quotient(Value a, Value b, Rounding rounding)
  {
    int64_t n = a.toInner();
    int64_t d = b.toInner();
    // The test has to come before the division, since dividing a C++ integer by zero is undefined
    // and would not raise an exception that can be caught.
    if (d == 0) {
      throw ArithmeticException();
    }
    // C++ division truncates toward zero, so TOWARD_ZERO needs no further work, and the other
    // modes correct the result only when there is a remainder.
    int64_t q = n / d;
    if (n % d != 0) {
      // The sign is taken from the operands because the truncated quotient may have lost it. For
      // -1 by 2, q is 0; the operands show that the exact value is negative, and DOWN corrects it
      // to -1. An exact quotient such as -6 by 2 never gets here.
      bool negative = (n < 0) != (d < 0);
      if (rounding == DOWN && negative) {
        q--;
      } else if (rounding == UP && !negative) {
        q++;
      }
    }
    if (q < INT32_MIN || q > INT32_MAX) {
      throw ArithmeticException();
    }
    return Value(static_cast<int>(q));
  }

  /** Floor for a positive divisor, ceiling for a negative one: the remainder is never negative. */
  static Value quotientE(Value a, Value b) { return quotient(a, b, b.toInner() > 0 ? DOWN : UP); }
  // T leaves a remainder with the sign of the dividend or zero, F one with the sign of the divisor
  // or zero.
  static Value quotientT(Value a, Value b) { return quotient(a, b, TOWARD_ZERO); }
  static Value quotientF(Value a, Value b) { return quotient(a, b, DOWN); }
};

// ---- Rationals and reals ----

/** Rationals and reals have the same rules; reals also know $is_rat. */
template<class T>
class FractionRules {
public:
  // A fraction is one exactly when both parts agree, so the test needs no numeral to compare with.
  static bool isOne(const T& value) { return value.numerator() == value.denominator(); }

  static bool unaryFunc(unsigned position, const T& a, T& res)
  {
    // Subtracting the start of the block from itself gives position 0 and keeps the form of the
    // cases below. Position 0 is unary minus, the only unary function these rules know.
    if (position == Theory::RAT_UMINUS - Theory::RAT_UMINUS) {
      res = -a;
      return true;
    }
    return false;
  }

  /** @b position is the place of the operation in its sort's block of functions. */
  static bool binaryFunc(unsigned position, const T& a, const T& b, T& res)
  {
    // Positions are measured in the rational block but are also used for reals. This works only
    // while both blocks of the Interpretation enumeration list these operations in the same order;
    // inserting or moving an entry in one block alone would make the other sort compute the wrong
    // operation.
    switch (position) {
    case Theory::RAT_SUM - Theory::RAT_UMINUS:
      res = a + b;
      return true;
    case Theory::RAT_DIFFERENCE - Theory::RAT_UMINUS:
      res = a - b;
      return true;
    case Theory::RAT_PRODUCT - Theory::RAT_UMINUS:
      res = a * b;
      return true;
    case Theory::RAT_DIVIDE - Theory::RAT_UMINUS:
      // A zero divisor is not tested here. It surfaces as an ArithmeticException and leaves the
      // term unevaluated.
      res = a / b;
      return true;
    default:
      return false;
    }
  }

  /** @b position is the place of the predicate in its sort's block of predicates. */
  static bool unaryPred(unsigned position, const T& a, bool& res)
  {
    if (position == Theory::RAT_IS_INT - Theory::RAT_IS_INT) {
      res = a.isInt();
      return true;
    }
    return false;
  }

  static bool binaryPred(unsigned position, const T& a, const T& b, bool& res)
  {
    // The same rule on matching order holds for the predicate blocks, counted from the integrality
    // test at position 0. As with integers, the comparisons come down to the greater-than
    // operator.
    switch (position) {
    case Theory::RAT_GREATER - Theory::RAT_IS_INT:
      res = a > b;
      return true;
    case Theory::RAT_GREATEREQ - Theory::RAT_IS_INT:
      res = !(b > a);
      return true;
    case Theory::RAT_LESS - Theory::RAT_IS_INT:
      res = b > a;
      return true;
    case Theory::RAT_LESSEQ - Theory::RAT_IS_INT:
      res = !(a > b);
      return true;
    default:
      return false;
    }
  }
};

class InterpretedLiteralEvaluator::RatEvaluator : public TypedEvaluator<RationalConstantType> {
protected:
  typedef RationalConstantType Value;
  typedef FractionRules<Value> Rules;

  bool isOne(Value value) override { return Rules::isOne(value); }

  bool isDivision(Theory::Interpretation interp) override { return interp == Theory::RAT_DIVIDE; }

  // The typed evaluator only passes operations of this sort, so the offsets
  // below are positions inside the rational blocks.
  bool tryEvaluateUnaryFunc(Theory::Interpretation interp, Value a, Value& res) override
  {
    // The lower bound is checked before the subtraction because the position is unsigned: an
    // interpretation below the block would wrap to a huge number. A position beyond the known
    // operations is refused by the rules themselves.
    return interp >= Theory::RAT_UMINUS && Rules::unaryFunc(interp - Theory::RAT_UMINUS, a, res);
  }

  bool tryEvaluateBinaryFunc(Theory::Interpretation interp, Value a, Value b, Value& res) override
  {
    return interp >= Theory::RAT_UMINUS && Rules::binaryFunc(interp - Theory::RAT_UMINUS, a, b, res);
  }

  bool tryEvaluateUnaryPred(Theory::Interpretation interp, Value a, bool& res) override
  {
    return interp >= Theory::RAT_IS_INT && Rules::unaryPred(interp - Theory::RAT_IS_INT, a, res);
  }

  bool tryEvaluateBinaryPred(Theory::Interpretation interp, Value a, Value b, bool& res) override
  {
    return interp >= Theory::RAT_IS_INT && Rules::binaryPred(interp - Theory::RAT_IS_INT, a, b, res);
  }
};

// Applies the fraction rules with offsets taken from the start of the real blocks, so that a real
// operation lands on the position of its rational counterpart.
class InterpretedLiteralEvaluator::RealEvaluator : public TypedEvaluator<RealConstantType> {
protected:
  typedef RealConstantType Value;
  typedef FractionRules<Value> Rules;

  bool isOne(Value value) override { return Rules::isOne(value); }

  bool isDivision(Theory::Interpretation interp) override { return interp == Theory::REAL_DIVIDE; }

  bool tryEvaluateUnaryFunc(Theory::Interpretation interp, Value a, Value& res) override
  {
    return interp >= Theory::REAL_UMINUS && Rules::unaryFunc(interp - Theory::REAL_UMINUS, a, res);
  }

  bool tryEvaluateBinaryFunc(Theory::Interpretation interp, Value a, Value b, Value& res) override
  {
    return interp >= Theory::REAL_UMINUS && Rules::binaryFunc(interp - Theory::REAL_UMINUS, a, b, res);
  }

  bool tryEvaluateUnaryPred(Theory::Interpretation interp, Value a, bool& res) override
  {
    // A real numeral is stored as a fraction and hence is rational whatever its value. The case is
    // settled before the shared rules, which have no entry for it.
    if (interp == Theory::REAL_IS_RAT) {
      res = true;
      return true;
    }
    return interp >= Theory::REAL_IS_INT && Rules::unaryPred(interp - Theory::REAL_IS_INT, a, res);
  }

  bool tryEvaluateBinaryPred(Theory::Interpretation interp, Value a, Value b, bool& res) override
  {
    return interp >= Theory::REAL_IS_INT && Rules::binaryPred(interp - Theory::REAL_IS_INT, a, b, res);
  }
};

// ---- The evaluator object ----

InterpretedLiteralEvaluator::InterpretedLiteralEvaluator()
{
  // The order matters: getEvaluator gives a symbol to the first created evaluator that claims it,
  // so the three numeric sorts take precedence over conversions and equality.
  _evals.push(new IntEvaluator());
  _evals.push(new RatEvaluator());
  _evals.push(new RealEvaluator());
  _evals.push(new ConversionEvaluator());
  _evals.push(new EqualityEvaluator());
}

InterpretedLiteralEvaluator::~InterpretedLiteralEvaluator()
{
  // The evaluators are deleted through the stack alone. The two lookup tables only borrow the
  // pointers, and one evaluator may stand in many slots.
  while (!_evals.isEmpty()) {
    delete _evals.pop();
  }
}

InterpretedLiteralEvaluator::Evaluator* InterpretedLiteralEvaluator::getFuncEvaluator(unsigned func)
{
  // Functions and predicates are numbered separately, so the same number may denote one of each.
  // The tables must therefore be kept apart.
  return getEvaluator(_funEvaluators, func, false);
}

InterpretedLiteralEvaluator::Evaluator* InterpretedLiteralEvaluator::getPredEvaluator(unsigned pred)
{
  return getEvaluator(_predEvaluators, pred, true);
}

InterpretedLiteralEvaluator::Evaluator* InterpretedLiteralEvaluator::getEvaluator(Lib::DArray<Evaluator*>& table,
                                                                                  unsigned symbol, bool predicate)
{
  size_t oldLength = table.size();
  // Entries below the table size have been decided already. A null entry is an answer too, meaning
  // that no evaluator is responsible, and it is not looked up again.
  if (symbol < oldLength) {
    return table[symbol];
  }
  // Growing replaces the slots of the array, so the known entries are carried
  // over by hand; this happens at most once per doubling of the table.
  if (table.capacity() <= symbol) {
    Lib::Stack<Evaluator*> known(oldLength);
    for (size_t i = 0; i < oldLength; i++) {
      known.push(table[i]);
    }
    table.ensure(symbol + 1);
    for (size_t i = 0; i < oldLength; i++) {
      table[i] = known[i];
    }
  } else {
    table.ensure(symbol + 1);
  }
  // All numbers from the old end up to the requested one are decided, not just the last. With a
  // size of 10 and symbol 14, slots 10 to 14 are filled, so a later lookup of 12 finds a valid
  // entry. The decision is kept, which requires that a symbol's interpretation does not change
  // afterwards.
  for (size_t i = oldLength; i <= symbol; i++) {
    unsigned number = static_cast<unsigned>(i);
    Evaluator* responsible = nullptr;
    bool interpreted = predicate ? Theory::isInterpretedPredicate(number) : Theory::isInterpretedFunction(number);
    if (interpreted) {
      Theory::Interpretation interp =
          predicate ? Theory::interpretPredicate(number) : Theory::interpretFunction(number);
      // The last claimant stored wins; walking backwards makes it the first created.
      for (size_t k = _evals.size(); k-- > 0;) {
        if (_evals[k]->canEvaluate(interp)) {
          responsible = _evals[k];
        }
      }
    }
    table[i] = responsible;
  }
  return table[symbol];
}

TermList InterpretedLiteralEvaluator::transformSubterm(TermList trm)
{
  // Returning the same term means no change. Variables and special terms are passed through before
  // any lookup, and so is a term whose evaluator is missing or declines; the local result is used
  // only after success.
  if (trm.isVar()) {
    return trm;
  }
  Term* t = trm.term();
  if (t->isSpecial()) {
    return trm;
  }
  Evaluator* e = getFuncEvaluator(t->functor());
  TermList res;
  if (e && e->tryEvaluateFunc(t, res)) {
    return res;
  }
  return trm;
}

bool InterpretedLiteralEvaluator::evaluate(Literal* lit, bool& isConstant, Literal*& res, bool& constTrue,
                                           Lib::Stack<Literal*>& sideConditions)
{
  // The arithmetic inside the arguments is computed first, since balancing and deciding both look
  // for finished numerals. For the literal 2 + 3 = 5 this step gives 5 = 5, which is no longer
  // balancable and is decided as true further down.
  res = transform(lit);

  if (balancable(res)) {
    // The outcome of doBalance can be ignored because "balanced" starts as the current literal and
    // is replaced only on success.
    Literal* balanced = res;
    doBalance(res, balanced, sideConditions);
    res = balanced;
  }

  // The scan's stack is reused from call to call.
  static VariableIterator vars;
  vars.reset(lit);
  // A literal with variables is not handed to a predicate evaluator. What remains to report is
  // whether the steps above changed it, which shows in the pointer.
  if (vars.hasNext()) {
    isConstant = false;
    return res != lit;
  }

  Evaluator* e = getPredEvaluator(res->functor());
  if (e && e->tryEvaluatePred(res, constTrue)) {
    isConstant = true;
    // Being decided counts as a change even if the literal itself was not rewritten, as for 2 = 3.
    return true;
  }

  // On this path isConstant is not written, so the caller has to test the return value before
  // reading it.
  if (res == lit) {
    return false;
  }
  isConstant = false;
  return true;
}

bool InterpretedLiteralEvaluator::balancable(Literal* lit)
{
  if (!Theory::isInterpretedPredicate(lit) || Theory::getArity(Theory::interpretPredicate(lit)) != 2) {
    return false;
  }
  TermList first = *lit->nthArgument(0);
  TermList second = *lit->nthArgument(1);
  bool firstNumeral = Theory::isInterpretedConstant(first);
  bool secondNumeral = Theory::isInterpretedConstant(second);
  // Exactly one side must be a numeral. Thus 5 = x + 2 qualifies, while 2 = 3 and x + 1 = y + 2 do
  // not.
  if (firstNumeral == secondNumeral) {
    return false;
  }
  TermList other = firstNumeral ? second : first;
  // A bare variable opposite the numeral is already solved. Comparisons pass this test as well; it
  // is doBalance that turns them down.
  return !other.isVar() && Theory::isInterpretedFunction(other);
}

bool InterpretedLiteralEvaluator::balance(Literal* lit, Literal*& res, Lib::Stack<Literal*>& sideConditions)
{
  return balancable(lit) && doBalance(lit, res, sideConditions);
}

bool InterpretedLiteralEvaluator::doBalance(Literal* lit, Literal*& res, Lib::Stack<Literal*>& sideConditions)
{
  // Comparisons are never balanced: solving them would need sign conditions.
  if (Theory::interpretPredicate(lit) != Theory::EQUAL) {
    return false;
  }
  // Sorts the sides into the numeral c and the term t. This relies on the balancable test: if the
  // first argument is not a numeral, the second must be.
  TermList first = *lit->nthArgument(0);
  bool firstNumeral = Theory::isInterpretedConstant(first);
  TermList c = firstNumeral ? first : *lit->nthArgument(1);
  TermList t = firstNumeral ? *lit->nthArgument(1) : first;

  // Each round removes the outermost operation of t and applies its inverse to c. For 7 = f(x) +
  // 2, c becomes the inverse of adding 2 applied to 7, and t becomes f(x). The loop ends there
  // because f is not interpreted.
  while (t.isTerm() && Theory::isInterpretedFunction(t)) {
    Term* tt = t.term();
    TermList* isolated = nullptr;
    unsigned nonNumerals = 0;
    for (unsigned i = 0; i < tt->arity(); i++) {
      TermList* a = tt->nthArgument(i);
      if (!Theory::isInterpretedConstant(*a)) {
        isolated = a;
        nonNumerals++;
      }
    }
    // With two such arguments, as in x + y, there is no single one to solve for; with none, as in
    // an unevaluated 1 / 0, there is nothing to solve. Solving is all or nothing: for 7 = (x + y)
    // + 1 the outer step is discarded and "res" stays unwritten.
    if (nonNumerals != 1) {
      return false;
    }
    TermList r;
    if (!Theory::invertInterpretedFunction(tt, isolated, c, r, sideConditions)) {
      return false;
    }
    c = r;
    t = *isolated;
  }

  TermList args[2] = {c, t};
  // The inversions may leave arithmetic in c, so the new literal is transformed once more to turn
  // it into a numeral where possible.
  res = transform(Literal::create(lit, args));
  return true;
}

} // namespace Kernel
