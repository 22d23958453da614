// Kernel/Theory.hpp
//
// The catalogue of interpreted operations: equality, the arithmetic of $int,
// $rat and $real, the conversions between them, and the select and store
// operations of array sorts. Each operation has an Interpretation number.
// Numbers up to LAST_FIXED_INTERPRETATION follow a block layout (eight
// predicates and sixteen functions per arithmetic sort, in the same order for
// every sort), so most questions about a number are range tests; array
// operations get the numbers above it, densely in the order in which array
// sorts are made, and are answered from the table of registered pairs.
//
// There is one theory object for the run (Theory::theory_obj, also reachable as
// Kernel::theory and Theory::instance()); besides the array numbering it keeps
// the LaTeX templates of symbols and the extensionality Skolem function of each
// array sort.
#ifndef KERNEL_THEORY_HPP
#define KERNEL_THEORY_HPP

#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Kernel/NumericConstants.hpp"
#include "Kernel/OperatorType.hpp"

namespace Kernel {

class Term;
class TermList;
class Literal;

class Theory {
public:
  enum Interpretation : unsigned {
    EQUAL = 0,

    // Predicates: a block of eight per sort.
    INT_IS_INT = 1,
    INT_IS_RAT,
    INT_IS_REAL,
    INT_GREATER,
    INT_GREATEREQ,
    INT_LESS,
    INT_LESSEQ,
    INT_DIVIDES,

    RAT_IS_INT = 9,
    RAT_IS_RAT,
    RAT_IS_REAL,
    RAT_GREATER,
    RAT_GREATEREQ,
    RAT_LESS,
    RAT_LESSEQ,
    RAT_DIVIDES,

    REAL_IS_INT = 17,
    REAL_IS_RAT,
    REAL_IS_REAL,
    REAL_GREATER,
    REAL_GREATEREQ,
    REAL_LESS,
    REAL_LESSEQ,
    REAL_DIVIDES,

    INT_SUCCESSOR = 25,

    // Functions: a block of sixteen per sort.
    INT_UMINUS = 26,
    INT_SUM,
    INT_DIFFERENCE,
    INT_PRODUCT,
    INT_DIVIDE,
    INT_MODULO,
    INT_QUOTIENT_E,
    INT_QUOTIENT_T,
    INT_QUOTIENT_F,
    INT_REMAINDER_E,
    INT_REMAINDER_T,
    INT_REMAINDER_F,
    INT_FLOOR,
    INT_CEILING,
    INT_TRUNCATE,
    INT_ROUND,

    RAT_UMINUS = 42,
    RAT_SUM,
    RAT_DIFFERENCE,
    RAT_PRODUCT,
    RAT_DIVIDE,
    RAT_QUOTIENT,
    RAT_QUOTIENT_E,
    RAT_QUOTIENT_T,
    RAT_QUOTIENT_F,
    RAT_REMAINDER_E,
    RAT_REMAINDER_T,
    RAT_REMAINDER_F,
    RAT_FLOOR,
    RAT_CEILING,
    RAT_TRUNCATE,
    RAT_ROUND,

    REAL_UMINUS = 58,
    REAL_SUM,
    REAL_DIFFERENCE,
    REAL_PRODUCT,
    REAL_DIVIDE,
    REAL_QUOTIENT,
    REAL_QUOTIENT_E,
    REAL_QUOTIENT_T,
    REAL_QUOTIENT_F,
    REAL_REMAINDER_E,
    REAL_REMAINDER_T,
    REAL_REMAINDER_F,
    REAL_FLOOR,
    REAL_CEILING,
    REAL_TRUNCATE,
    REAL_ROUND,

    // Conversions, by argument sort and then result sort.
    INT_TO_INT = 74,
    INT_TO_RAT,
    INT_TO_REAL,
    RAT_TO_INT,
    RAT_TO_RAT,
    RAT_TO_REAL,
    REAL_TO_INT,
    REAL_TO_RAT,
    REAL_TO_REAL
  };

  /** The highest fixed number; array operations are numbered above it. */
  static constexpr unsigned LAST_FIXED_INTERPRETATION = REAL_TO_REAL;

  /** The operations of an array sort. */
  enum StructuredSortInterpretation : unsigned {
    ARRAY_SELECT = 0,       // read an element (function)
    ARRAY_BOOL_SELECT = 1,  // read an element of an array into $bool (predicate)
    ARRAY_STORE = 2         // write an element (function)
  };

  Theory();
  ~Theory();
  Theory(const Theory&) = delete;
  Theory& operator=(const Theory&) = delete;

  static Theory theory_obj;
  static Theory* instance() { return &theory_obj; }

  // ---- Classification of interpretation numbers ----

  static bool isFunction(Interpretation i);
  static unsigned getArity(Interpretation i);
  /** The four orderings >, >=, <, <= of each sort. */
  static bool isInequality(Interpretation i);
  /** Unary minus, sum and difference of each sort. */
  static bool isLinearOperation(Interpretation i);
  /** Product, division, and the quotients and remainders of each sort. */
  static bool isNonLinearOperation(Interpretation i);
  /** The six conversions between different sorts. */
  static bool isConversionOperation(Interpretation i);
  /** All arguments (and a function's result) share one sort. */
  static bool hasSingleSort(Interpretation i);
  /** The sort of a single-sort arithmetic operation. */
  static unsigned getOperationSort(Interpretation i);
  /** The type of a conversion between different sorts; the caller owns it. */
  static BaseType* getConversionOperationType(Interpretation i);
  /** The type of any operation; the caller owns it. */
  static BaseType* getOperationType(Interpretation i);

  // ---- Array operations ----

  /** Gives the pair the next free number above the fixed ones, unless it has one. */
  static void addStructuredSortInterpretation(unsigned sort, StructuredSortInterpretation op);
  static bool isArraySort(unsigned sort);
  static bool isArrayOperation(Interpretation i);
  /** The value sort for select, the array sort for store. */
  static unsigned getArrayOperationSort(Interpretation i);
  /** The index sort of the operation's array sort. */
  static unsigned getArrayDomainSort(Interpretation i);
  /** The type of an array operation; the caller owns it. */
  static BaseType* getArrayOperationType(Interpretation i);

  // ---- LaTeX templates of symbols (defined with the signature's LaTeX support) ----

  static void registerLaTeXFuncName(unsigned func, vstring temp);
  static void registerLaTeXPredName(unsigned pred, bool polarity, vstring temp);
  static vstring tryGetInterpretedLaTeXName(unsigned func, bool pred, bool polarity);

  // ---- Interpreted symbols, numerals and inversion ----
  // (Kernel/TheoryInterpreted.cpp) These connect interpretation numbers with
  // the symbols of the global signature and with terms built over them.

  /** A numeral: an interpreted constant that is not a special-term functor. */
  static bool isInterpretedConstant(unsigned func);
  static bool isInterpretedConstant(const Term* t);
  static bool isInterpretedConstant(TermList t);
  /** An interpreted function of nonzero arity (numerals excluded). */
  static bool isInterpretedFunction(unsigned func);
  static bool isInterpretedFunction(const Term* t);
  static bool isInterpretedFunction(TermList t);
  static bool isInterpretedFunction(unsigned func, Interpretation i);
  static bool isInterpretedFunction(const Term* t, Interpretation i);
  static bool isInterpretedFunction(TermList t, Interpretation i);
  static bool isInterpretedPredicate(unsigned pred);
  /** An equality counts as interpreted when its sides are not of sort $i. */
  static bool isInterpretedPredicate(const Literal* lit);
  static bool isInterpretedPredicate(unsigned pred, Interpretation i);
  static bool isInterpretedPredicate(const Literal* lit, Interpretation i);

  /** The interpretation stored in an interpreted symbol; not checked. */
  static Interpretation interpretFunction(unsigned func);
  static Interpretation interpretFunction(const Term* t);
  static Interpretation interpretFunction(TermList t);
  static Interpretation interpretPredicate(unsigned pred);
  static Interpretation interpretPredicate(const Literal* lit);

  /** True with the value when @b t is a numeral of the requested sort; else @b out is kept. */
  static bool tryInterpretConstant(const Term* t, IntegerConstantType& out);
  static bool tryInterpretConstant(const Term* t, RationalConstantType& out);
  static bool tryInterpretConstant(const Term* t, RealConstantType& out);
  static bool tryInterpretConstant(TermList t, IntegerConstantType& out);
  static bool tryInterpretConstant(TermList t, RationalConstantType& out);
  static bool tryInterpretConstant(TermList t, RealConstantType& out);

  /** The shared numeral term of a value; its symbol is added when new. */
  static Term* representConstant(const IntegerConstantType& value);
  static Term* representConstant(const RationalConstantType& value);
  static Term* representConstant(const RealConstantType& value);
  /** Unreadable text raises Lib::NotImplementedException. */
  static Term* representIntegerConstant(vstring text);
  static Term* representRealConstant(vstring text);

  /** Terms and literals of an interpreted operation, arguments in order. */
  static Term* fun1(Interpretation i, TermList arg);
  static Term* fun2(Interpretation i, TermList arg1, TermList arg2);
  static Term* fun3(Interpretation i, TermList arg1, TermList arg2, TermList arg3);
  static Literal* pred2(Interpretation i, bool polarity, TermList arg1, TermList arg2);
  /** The symbol interpreting @b i, made when there is none yet. */
  static unsigned getFnNum(Interpretation i);
  static unsigned getPredNum(Interpretation i);

  /** The symbol of a registered (array sort, operation) pair. */
  static unsigned getSymbolForStructuredSort(unsigned sort, StructuredSortInterpretation op);
  static unsigned getArraySelectFunctor(unsigned sort);
  static unsigned getArrayStoreFunctor(unsigned sort);

  /**
   * Solves t = @b rhs for the argument of @b t at @b arg: true with @b res
   * such that t = rhs holds exactly when that argument equals res, provided
   * the literals pushed onto @b sideConditions (further disjuncts) are false.
   */
  static bool invertInterpretedFunction(Term* t, TermList* arg, TermList rhs, TermList& res,
                                        Lib::Stack<Literal*>& sideConditions);

  // ---- Array extensionality Skolem functions ----
  // (Kernel/TheoryArrayExtensionality.cpp, made through Shell::Skolem)

  /** The Skolem function "sK<n>_arrayDiff" of the extensionality axiom of an array sort, made on first use. */
  static unsigned getArrayExtSkolemFunction(unsigned sort);

private:
  typedef std::pair<unsigned, StructuredSortInterpretation> StructuredSortKey;

  /** The registered pair numbered @b i; false when there is none. */
  static bool findStructuredSortInterpretation(Interpretation i, unsigned& sort, StructuredSortInterpretation& op);
  /** As above for a number that must be registered. */
  static void getStructuredSortInterpretation(Interpretation i, unsigned& sort, StructuredSortInterpretation& op);

  /** Predicate number to template for positive literals. */
  Lib::DHMap<unsigned, vstring> _predLaTeXNamesPos;
  /** Predicate number to template for negative literals. */
  Lib::DHMap<unsigned, vstring> _predLaTeXNamesNeg;
  /** Function number to template. */
  Lib::DHMap<unsigned, vstring> _funcLaTeXNames;
  /** Array sort to the Skolem function of its extensionality axiom. */
  Lib::DHMap<unsigned, unsigned> _arrayExtSkolemFunctions;
  /** Registered (array sort, operation) pairs to their interpretation numbers. */
  Lib::DHMap<StructuredSortKey, unsigned> _structuredSortInterpretations;
};

/** The one theory object. */
extern Theory* theory;

} // namespace Kernel

#endif // KERNEL_THEORY_HPP
