// Kernel/Term.hpp
//
// Terms and literals, the values every formula, clause and index is built of.
// A TermList is one tagged 64-bit word standing in every term position: a
// pointer to a Term (tag 0), an ordinary variable (tag 1), the end marker of an
// argument list (tag 2) or a special variable of the indexes (tag 3). A Term is a
// single block from Lib::Allocator: a header of cached facts (functor, arity,
// colour, weight, variable count) and an info word, followed by the arguments in
// reverse order, so that walking an argument list is pointer decrement and ends
// at the info word, which carries the end tag. Special terms (if-then-else, let,
// formula as term) keep their extra data in the same block, in front of the
// header. There are no virtual functions: terms are the hottest data of the
// prover, and every fact inference code asks for is one field read.
//
// Terms whose arguments are all variables or shared terms are hash-consed by
// Indexing::TermSharing when they are created, so shared terms are compared by
// identity; they live until the process ends.
#ifndef KERNEL_TERM_HPP
#define KERNEL_TERM_HPP

#include <cstddef>
#include <cstdint>
#include <iosfwd>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Hash.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Color.hpp"
#include "Kernel/SpecialFunctors.hpp"

namespace Indexing {
class TermSharing;
}

namespace Kernel {

class Term;
class Literal;
class Formula;
class Substitution;

/**
 * One term position. A plain word without a constructor of its own: copying
 * is copying the word, two TermLists are identical exactly when their words are.
 */
class TermList {
public:
  enum Tag : unsigned {
    TAG_TERM = 0,
    TAG_VARIABLE = 1,
    TAG_EMPTY = 2,
    TAG_SPECIAL_VARIABLE = 3
  };

  TermList() = default;
  explicit TermList(Term* t) : _content(reinterpret_cast<uintptr_t>(t)) {}
  /** Variable number @b var, special or ordinary. */
  TermList(unsigned var, bool special)
    : _content((static_cast<uint64_t>(var) << 2) | (special ? TAG_SPECIAL_VARIABLE : TAG_VARIABLE)) {}

  static TermList makeVar(unsigned var) { return fromContent((static_cast<uint64_t>(var) << 2) | TAG_VARIABLE); }
  static TermList makeSpecialVar(unsigned var)
  {
    return fromContent((static_cast<uint64_t>(var) << 2) | TAG_SPECIAL_VARIABLE);
  }
  static TermList makeEmpty() { return fromContent(TAG_EMPTY); }
  static TermList fromContent(uint64_t content)
  {
    TermList res;
    res._content = content;
    return res;
  }

  uint64_t content() const { return _content; }
  unsigned tag() const { return static_cast<unsigned>(_content & 3); }

  bool isEmpty() const { return tag() == TAG_EMPTY; }
  bool isNonEmpty() const { return !isEmpty(); }
  /** A variable of either kind. */
  bool isVar() const { return (_content & 1) != 0; }
  bool isOrdinaryVar() const { return tag() == TAG_VARIABLE; }
  bool isSpecialVar() const { return tag() == TAG_SPECIAL_VARIABLE; }
  bool isTerm() const { return tag() == TAG_TERM; }
  /** The number of a variable of either kind. */
  unsigned var() const
  {
    ASS_REP(isVar(), _content);
    return static_cast<unsigned>(_content >> 2);
  }
  /** The term of a position with tag TAG_TERM. */
  Term* term() const
  {
    ASS_REP(isTerm(), _content);
    return reinterpret_cast<Term*>(static_cast<uintptr_t>(_content));
  }

  /** The next argument position: one word lower in memory. */
  TermList* next() { return this - 1; }
  const TermList* next() const { return this - 1; }

  bool operator==(const TermList& other) const { return _content == other._content; }
  bool operator!=(const TermList& other) const { return _content != other._content; }

  /** A variable of either kind, or a shared term. */
  inline bool isSafe() const;
  /** Every position from @b args down to the end marker holds a safe TermList. */
  static bool allShared(TermList* args);
  /** The same top symbol: identical variables, or terms with the same functor. */
  static inline bool sameTop(TermList s, TermList t);
  /** Both are terms with the same functor. */
  static inline bool sameTopFunctor(TermList s, TermList t);
  /** Structural equality; shared pairs compare by identity. */
  static bool equals(TermList s, TermList t);

  bool containsSubterm(TermList sub) const;
  bool containsAllVariablesOf(TermList other) const;
  /** A new list (owned by the caller) of the free variables; null when none. */
  Lib::List<int>* freeVariables() const;
  /** 1 for a variable, the stored weight for a term. */
  inline unsigned weigth() const;

  vstring toString() const;

private:
  friend class Term;
  uint64_t _content;
};

/** The first hash of double-hashing containers keyed by TermList: the low 32 bits of the word. */
class TermListHash {
public:
  static unsigned hash(TermList t) { return static_cast<unsigned>(t.content()); }
};

/**
 * A term or (as Literal) a literal. Header fields in this order: functor, the
 * bit word (arity, colour, interpreted constants, two-variable equality),
 * weight, variable count, then the info word and the arguments (see file head).
 */
class Term : public SpecialFunctors {
public:
  /** The data of a special term, stored right in front of its header. */
  class SpecialTermData {
  public:
    /** Condition of an if-then-else. */
    Formula* getCondition() const { return _iteData.condition; }
    /** Formula of a formula term. */
    Formula* getFormula() const { return _formulaData.formula; }
    /** Defined symbol of a let. */
    unsigned getFunctor() const { return _letData.functor; }
    /** Parameter variables of a let (not owned). */
    Lib::List<int>* getVariables() const { return _letData.variables; }
    /** Body of the definition of a let. */
    TermList getBinding() const { return TermList::fromContent(_letData.binding); }

  private:
    friend class Term;
    union {
      struct {
        Formula* condition;
      } _iteData;
      struct {
        unsigned functor;
        Lib::List<int>* variables;
        uint64_t binding;
      } _letData;
      struct {
        Formula* formula;
      } _formulaData;
    };
  };

  /** A fresh header: everything cleared, distinct-variable count not computed. */
  Term();
  /** A copied header for rebuilding @b t with other arguments (see the .cpp). */
  Term(const Term& t);
  Term& operator=(const Term&) = delete;

  /** A block of @b preData + header + 8 * @b arity bytes; the object starts after the pre-data. */
  void* operator new(size_t size, unsigned arity, size_t preData = 0);
  /** Only reached when a constructor throws, which they do not. */
  void operator delete(void* block, unsigned arity, size_t preData);

  // ---- header ----
  unsigned functor() const { return _functor; }
  unsigned arity() const { return _arity; }
  Color color() const { return static_cast<Color>(_color); }
  void setColor(Color c) { _color = c; }
  bool hasInterpretedConstants() const { return _hasInterpretedConstants; }
  void setInterpretedConstantsPresence(bool value) { _hasInterpretedConstants = value; }
  bool isTwoVarEquality() const { return _isTwoVarEquality; }
  /** The argument sort of a two-variable equality. */
  unsigned twoVarEqSort() const
  {
    ASS(_isTwoVarEquality);
    return _vars;
  }
  /** Marks an equality between two variables of sort @b sort (stored in the variable field). */
  void markTwoVarEquality(unsigned sort)
  {
    _isTwoVarEquality = 1;
    _vars = sort;
  }
  unsigned weight() const { return _weight; }
  void setWeight(unsigned w) { _weight = w; }
  /** Variable occurrences; a two-variable equality counts 2. */
  unsigned vars() const { return _isTwoVarEquality ? 2 : _vars; }
  void setVars(unsigned v) { _vars = v; }
  /** A shared term without variables. */
  bool ground() const { return shared() && !_isTwoVarEquality && _vars == 0; }

  // ---- info word ----
  /** 1 when positive (meaningful for literals). */
  unsigned polarity() const { return infoBit(POLARITY_BIT); }
  bool commutative() const { return infoBit(COMMUTATIVE_BIT); }
  bool shared() const { return infoBit(SHARED_BIT); }
  bool isLiteral() const { return infoBit(LITERAL_BIT); }
  void setPolarity(bool positive) { setInfoBit(POLARITY_BIT, positive); }
  void setCommutative(bool value) { setInfoBit(COMMUTATIVE_BIT, value); }
  void markShared() { setInfoBit(SHARED_BIT, true); }
  void markLiteral() { setInfoBit(LITERAL_BIT, true); }
  /** The cached argument order of an equality, 0 when not computed. */
  unsigned getArgumentOrderValue() const { return static_cast<unsigned>((info() >> ORDER_SHIFT) & ORDER_MASK); }
  void setArgumentOrderValue(unsigned value)
  {
    setInfo((info() & ~(ORDER_MASK << ORDER_SHIFT)) | ((static_cast<uint64_t>(value) & ORDER_MASK) << ORDER_SHIFT));
  }
  /** The number of distinct variables, counted on the first request and cached when it fits. */
  unsigned distinctVars()
  {
    unsigned cached = static_cast<unsigned>((info() >> DISTINCT_VARS_SHIFT) & DISTINCT_VARS_MASK);
    if (cached != DISTINCT_VARS_UNKNOWN) {
      return cached;
    }
    unsigned count = computeDistinctVars();
    if (count < DISTINCT_VARS_UNKNOWN) {
      setDistinctVars(count);
    }
    return count;
  }
  void setDistinctVars(unsigned count)
  {
    setInfo((info() & ~(DISTINCT_VARS_MASK << DISTINCT_VARS_SHIFT))
            | ((static_cast<uint64_t>(count) & DISTINCT_VARS_MASK) << DISTINCT_VARS_SHIFT));
  }

  // ---- arguments ----
  /** The position of the first argument (the end marker for a constant). */
  TermList* args() { return _args + _arity; }
  const TermList* args() const { return _args + _arity; }
  /** The position of argument @b n, counted from 0. */
  TermList* nthArgument(unsigned n)
  {
    ASS_L(n, _arity);
    return _args + (_arity - n);
  }
  const TermList* nthArgument(unsigned n) const
  {
    ASS_L(n, _arity);
    return _args + (_arity - n);
  }

  // ---- special terms ----
  bool isSpecial() const { return _functor >= SPECIAL_FUNCTOR_LOWER_BOUND; }
  bool isITE() const { return _functor == SF_ITE; }
  bool isLet() const { return _functor == SF_LET; }
  bool isFormula() const { return _functor == SF_FORMULA; }
  SpecialTermData* getSpecialData()
  {
    ASS(isSpecial());
    return reinterpret_cast<SpecialTermData*>(this) - 1;
  }
  const SpecialTermData* getSpecialData() const
  {
    ASS(isSpecial());
    return reinterpret_cast<const SpecialTermData*>(this) - 1;
  }

  // ---- creation (element 0 of an argument array is the first argument) ----
  static Term* create(unsigned functor, unsigned arity, const TermList* args);
  static Term* create(Term* t, const TermList* args);
  static Term* create1(unsigned functor, TermList arg);
  static Term* create2(unsigned functor, TermList first, TermList second);
  static Term* createConstant(const vstring& name);
  static Term* createNonShared(Term* t, const TermList* args);
  static Term* createNonShared(Term* t);
  static Term* cloneNonShared(Term* t);
  static Term* createITE(Formula* condition, TermList thenBranch, TermList elseBranch);
  static Term* createLet(unsigned functor, Lib::List<int>* variables, TermList binding, TermList body);
  static Term* createFormula(Formula* formula);

  /** Releases this block only; nothing inside is released. */
  void destroy();
  /** Frees a non-shared term with its non-shared subterms; a shared term is left alone. */
  void destroyNonShared();

  unsigned hash() const;

  // ---- queries ----
  const vstring& functionName() const;
  bool containsSubterm(TermList sub);
  bool containsAllVariablesOf(Term* other);
  Lib::List<int>* freeVariables();
  unsigned computeDistinctVars();
  bool isShallow() const;
  bool skip();
  static Lib::VirtualIterator<TermList> getVariableIterator(TermList t);

  Term* apply(Substitution& subst);

  // ---- text ----
  static vstring variableToString(unsigned var);
  static vstring variableToString(TermList var);
  vstring toString() const;
  vstring specialTermToString() const;

protected:
  // Info word layout: tag in bits 0-1 (always TAG_EMPTY), then the flags.
  static constexpr unsigned POLARITY_BIT = 2;
  static constexpr unsigned COMMUTATIVE_BIT = 3;
  static constexpr unsigned SHARED_BIT = 4;
  static constexpr unsigned LITERAL_BIT = 5;
  static constexpr unsigned ORDER_SHIFT = 6;
  static constexpr uint64_t ORDER_MASK = 7;
  static constexpr unsigned DISTINCT_VARS_SHIFT = 9;
  static constexpr uint64_t DISTINCT_VARS_MASK = 0x7FFFFF;
  static constexpr unsigned DISTINCT_VARS_UNKNOWN = 0x7FFFFF;
  /** Bits 32-63 are reserved: copied along, never read. */
  static constexpr uint64_t RESERVED_MASK = 0xFFFFFFFF00000000ull;

  uint64_t info() const { return _args[0]._content; }
  void setInfo(uint64_t value) { _args[0]._content = value; }
  bool infoBit(unsigned bit) const { return (info() >> bit) & 1; }
  void setInfoBit(unsigned bit, bool value)
  {
    uint64_t mask = static_cast<uint64_t>(1) << bit;
    setInfo(value ? (info() | mask) : (info() & ~mask));
  }

  /** The block size of a term of @b arity arguments, without pre-data. */
  static size_t blockSize(unsigned arity) { return sizeof(Term) + arity * sizeof(TermList); }
  /** The pre-data size in front of a special term's header. */
  static constexpr size_t SPECIAL_DATA_SIZE = sizeof(SpecialTermData);
  /** The special data size this term has in front of it: 0 for ordinary terms. */
  size_t preDataSize() const { return isSpecial() ? SPECIAL_DATA_SIZE : 0; }
  /** Raises InvalidOperationException for a special term, whose data a plain copy would lose. */
  static void checkNotSpecial(const Term* t);

  unsigned _functor;
  unsigned _arity : 27;
  unsigned _color : 2;
  unsigned _hasInterpretedConstants : 1;
  unsigned _isTwoVarEquality : 1;
  unsigned _reservedBit : 1;
  unsigned _weight;
  /** Variable occurrences, or the sort of a two-variable equality. */
  unsigned _vars;
  /** _args[0] is the info word; argument i is _args[arity - i]. */
  TermList _args[1];

  friend class Indexing::TermSharing;
};

/** A term whose functor is a predicate; the same layout and no fields of its own. */
class Literal : public Term {
public:
  Literal() : Term() {}
  Literal(const Literal& l) : Term(l) {}
  Literal& operator=(const Literal&) = delete;

  bool isPositive() const { return polarity() != 0; }
  bool isNegative() const { return polarity() == 0; }
  bool isEquality() const { return _functor == 0; }
  /** 2 * predicate, plus 1 for a negative literal. */
  unsigned header() const { return 2 * _functor + (isPositive() ? 0 : 1); }
  /** The header of the literal of opposite polarity. */
  unsigned complementaryHeader() const { return 2 * _functor + (isPositive() ? 1 : 0); }
  const vstring& predicateName() const;

  static Literal* create(unsigned predicate, unsigned arity, bool polarity, bool commutative,
                         const TermList* args);
  static Literal* create1(unsigned predicate, bool polarity, TermList arg);
  static Literal* create2(unsigned predicate, bool polarity, TermList first, TermList second);
  static Literal* create(Literal* l, const TermList* args);
  static Literal* create(Literal* l, bool polarity);
  static Literal* createEquality(bool polarity, TermList left, TermList right, unsigned sort);
  static Literal* createVariableEquality(bool polarity, TermList left, TermList right, unsigned sort);
  static Literal* createSpecialTermVariableEquality(bool polarity, TermList left, TermList right,
                                                    unsigned sort);
  static Literal* complementaryLiteral(Literal* l);
  static bool headersMatch(Literal* l1, Literal* l2, bool complementary);
  static Literal* flattenOnArgument(const Literal* lit, int n);

  unsigned hash() const;
  /** The hash the literal of opposite polarity has. */
  unsigned oppositeHash() const;

  Literal* apply(Substitution& subst);

  vstring toString() const;

private:
  /** A fresh literal header with its arguments still to be filled. */
  static Literal* fresh(unsigned predicate, unsigned arity, bool polarity, bool commutative);
  /** Shares @b l when all its arguments are safe. */
  static Literal* shareIfPossible(Literal* l);
  unsigned hashWithHeader(unsigned headerValue) const;
};

std::ostream& operator<<(std::ostream& out, TermList t);
std::ostream& operator<<(std::ostream& out, const Term& t);
std::ostream& operator<<(std::ostream& out, const Literal& l);

bool TermList::isSafe() const { return isVar() || term()->shared(); }

unsigned TermList::weigth() const { return isVar() ? 1 : term()->weight(); }

bool TermList::sameTop(TermList s, TermList t)
{
  if (s.isVar()) {
    return s == t;
  }
  return !t.isVar() && s.term()->functor() == t.term()->functor();
}

bool TermList::sameTopFunctor(TermList s, TermList t)
{
  return s.isTerm() && t.isTerm() && s.term()->functor() == t.term()->functor();
}

} // namespace Kernel

namespace Lib {
template<>
struct FirstHashTypeInfo<Kernel::TermList> { typedef Kernel::TermListHash Type; };
} // namespace Lib

#endif // KERNEL_TERM_HPP
