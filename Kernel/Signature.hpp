// Kernel/Signature.hpp
//
// The global table of function and predicate symbols (Lib::env.signature).
// Everywhere else a symbol is just its number: functions and predicates are two
// dense ranges from 0, and a number keeps denoting the same symbol until the
// process ends, because symbols are never removed, renumbered or merged.
//
// Symbols are separate heap records held by pointer, so a Symbol* survives the
// growth of the stacks. Lookup goes by a text key (name + "_" + arity for
// ordinary symbols, other suffixes for constants and interpreting symbols), one
// hash-map probe per call; a name the input quoted keeps its quotes there.
// Hidden symbols ($let symbols, fresh symbols a reader makes while it reads)
// have keys no name gives. A quoted name or distinct object holding a byte
// that TPTP text cannot hold (a line feed from SMT-LIB, a byte beyond ASCII)
// is found by its bytes but printed with them written \xHH, and a number when
// that text is a name already. Hidden symbols and such encoded names are made
// names: each prints as a text of its own, and gives it up to a symbol that
// the input names so later, so that every name TPTP can write prints as
// written and no two symbols print alike. Numerals and interpreting symbols are records that
// extend Symbol by one value; a small kind tag in the record says which one it
// is, so freeing never has to guess the size from the (replaceable) type.
//
// Predicate 0 is equality, functions 0 and 1 are the boolean constants
// "$$false" and "$$true", and distinct groups 0 to 3 hold string constants and
// the numerals of the three arithmetic sorts.
#ifndef KERNEL_SIGNATURE_HPP
#define KERNEL_SIGNATURE_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Map.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Color.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/Theory.hpp"

namespace Kernel {

class BaseType;
class Unit;

class Signature {
public:
  USE_ALLOCATOR(Signature);

  /** Function numbers of the boolean constants. */
  static constexpr unsigned FOOL_FALSE = 0;
  static constexpr unsigned FOOL_TRUE = 1;

  /** The built-in distinct groups, made by the constructor without premise. */
  static constexpr unsigned STRING_DISTINCT_GROUP = 0;
  static constexpr unsigned INTEGER_DISTINCT_GROUP = 1;
  static constexpr unsigned RATIONAL_DISTINCT_GROUP = 2;
  static constexpr unsigned REAL_DISTINCT_GROUP = 3;
  static constexpr unsigned LAST_BUILT_IN_DISTINCT_GROUP = 3;

  /**
   * One function or predicate symbol. The signature makes and frees every
   * symbol; the record has no virtual operations.
   */
  class Symbol {
  public:
    USE_ALLOCATOR(Symbol);

    /**
     * @b name is stored wrapped in single quotes when it needs quoting (its
     * text taken as the body of a TPTP quoted atom and written as
     * Lib::StringUtils::tptpEscape writes it), except for string and numeric
     * constants, which are never wrapped, and a name given @b quoted, which is
     * stored as it is: already in single quotes. The signature encodes a
     * quoted name that is no TPTP text afterwards (Signature::encodeName).
     */
    Symbol(const vstring& name, unsigned arity, bool interpreted, bool stringConstant,
           bool numericConstant, bool quoted = false);

    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    const vstring& name() const { return _name; }
    unsigned arity() const { return _arity; }

    bool interpreted() const { return _interpreted; }
    bool introduced() const { return _introduced; }
    bool protectedSymbol() const { return _protected; }
    bool skip() const { return _skip; }
    bool claimName() const { return _claimName; }
    bool equalityProxy() const { return _equalityProxy; }
    Color color() const { return static_cast<Color>(_color); }
    bool answerPredicate() const { return _answerPredicate; }
    /** A name predicate of consequence finding. */
    bool cfName() const { return _cfName; }
    /** A numeral of sort $i, read in a fof or cnf unit (Signature::defaultSortNumeralObject). */
    bool defaultSortNumeral() const { return _defaultSortNumeral; }
    /** A distinct object ("text" in the input, or made by addStringConstant): its name is its quoted text. */
    bool distinctObject() const { return !_name.empty() && _name[0] == '"'; }
    /**
     * A numeral too large for the numeral type of its kind, read in a tff
     * unit: a constant of its sort named by its text, without a value
     * (Signature::markNumeralWithoutValue). It prints as that text and, as
     * a numeral, is declared nowhere.
     */
    bool numeralWithoutValue() const { return _numeralWithoutValue; }
    /**
     * The type was given by a type declaration of the input (a TPTP tff
     * type unit), not made by a use: a later declaration of the same type
     * repeats it.
     */
    bool typeDeclared() const { return _typeDeclared; }
    /**
     * A numeral of any size and sort: one of $int, $rat or $real with its
     * value, one of $i (defaultSortNumeral), or one without a value. No
     * preprocessing step may define or eliminate it as if it were a symbol
     * of the input: its meaning is fixed by its text.
     */
    bool numeral() const
    {
      return _kind == INTEGER_CONSTANT || _kind == RATIONAL_CONSTANT || _kind == REAL_CONSTANT ||
             _defaultSortNumeral || _numeralWithoutValue;
    }

    // Flags are only ever set, never cleared.
    void markIntroduced() { _introduced = 1; }
    void markProtected() { _protected = 1; }
    void markSkip() { _skip = 1; }
    void markClaimName() { _claimName = 1; }
    void markEqualityProxy() { _equalityProxy = 1; }
    void markAnswerPredicate() { _answerPredicate = 1; }
    void markTypeDeclared() { _typeDeclared = 1; }

    /** The groups this constant was put into, the most recent first. */
    Lib::List<unsigned>* distinctGroups() const { return _distinctGroups; }
    unsigned usageCount() const { return _usageCount; }
    void incUsageCount() { _usageCount++; }
    void resetUsageCount() { _usageCount = 0; }

    /** The type, null until set or first asked for by fnType()/predType(). */
    BaseType* type() const { return _type; }
    /** The function type, made all-$i on first use when none is set. */
    BaseType* fnType() const;
    /** The predicate type, made all-$i on first use when none is set. */
    BaseType* predType() const;
    /** Stores @b type, which the symbol owns from now on; a type already there is kept alive. */
    void setType(BaseType* type) { _type = type; }
    /** Frees the present type, if any, and stores @b type. */
    void forceType(BaseType* type);

    /** Gives the symbol colour @b c; a second, different colour is a user error. */
    void addColor(Color c);

    /**
     * Puts this constant, whose function number is (or is going to be)
     * @b symbolNumber, into distinct group @b group of the global signature.
     */
    void addToDistinctGroup(unsigned group, unsigned symbolNumber);

    /** An interpreted constant of sort $int (a numeral). */
    bool integerConstant() const;
    /** An interpreted constant of sort $rat (a numeral). */
    bool rationalConstant() const;
    /** An interpreted constant of sort $real (a numeral). */
    bool realConstant() const;

    // Values of the extended records; the symbol must be of that kind.
    inline Theory::Interpretation interpretation() const;
    inline const IntegerConstantType& integerValue() const;
    inline const RationalConstantType& rationalValue() const;
    inline const RealConstantType& realValue() const;

    /** Frees the symbol as a function symbol (type, name, record). */
    void destroyFnSymbol();
    /** Frees the symbol as a predicate symbol (type, name, record). */
    void destroyPredSymbol();

  protected:
    // Renames a made name whose text the input gives another symbol later.
    friend class Signature;

    /** Which record extends this one; decides the size freed. */
    enum Kind : unsigned {
      PLAIN = 0,
      INTERPRETING = 1,
      INTEGER_CONSTANT = 2,
      RATIONAL_CONSTANT = 3,
      REAL_CONSTANT = 4
    };

    ~Symbol();

    /** Frees the record as the kind it was made as. */
    void destroy();

    vstring _name;
    unsigned _arity;
    unsigned _interpreted : 1;
    unsigned _introduced : 1;
    unsigned _protected : 1;
    unsigned _skip : 1;
    unsigned _claimName : 1;
    unsigned _equalityProxy : 1;
    unsigned _color : 2;
    unsigned _answerPredicate : 1;
    unsigned _cfName : 1;
    unsigned _defaultSortNumeral : 1;
    unsigned _numeralWithoutValue : 1;
    unsigned _typeDeclared : 1;
    unsigned _kind : 3;
    /** Owned; made lazily, hence mutable. */
    mutable BaseType* _type;
    Lib::List<unsigned>* _distinctGroups;
    unsigned _usageCount;

    friend class Signature;
  };

  /** A symbol that interprets a theory operation. */
  class InterpretingSymbol : public Symbol {
  public:
    USE_ALLOCATOR(InterpretingSymbol);

    InterpretingSymbol(const vstring& name, Theory::Interpretation interp)
      : Symbol(name, Theory::getArity(interp), true, false, false), _interp(interp)
    {
      _kind = INTERPRETING;
    }

    Theory::Interpretation getInterpretation() const { return _interp; }

  private:
    Theory::Interpretation _interp;
  };

  /** An interpreted numeral of sort $int. */
  class IntegerConstantSymbol : public Symbol {
  public:
    USE_ALLOCATOR(IntegerConstantSymbol);

    explicit IntegerConstantSymbol(const IntegerConstantType& value);

    const IntegerConstantType& value() const { return _value; }

  private:
    IntegerConstantType _value;
  };

  /** An interpreted numeral of sort $rat. */
  class RationalConstantSymbol : public Symbol {
  public:
    USE_ALLOCATOR(RationalConstantSymbol);

    explicit RationalConstantSymbol(const RationalConstantType& value);

    const RationalConstantType& value() const { return _value; }

  private:
    RationalConstantType _value;
  };

  /** An interpreted numeral of sort $real. */
  class RealConstantSymbol : public Symbol {
  public:
    USE_ALLOCATOR(RealConstantSymbol);

    explicit RealConstantSymbol(const RealConstantType& value);

    const RealConstantType& value() const { return _value; }

  private:
    RealConstantType _value;
  };

  /** A named variable. */
  class VarSymbol {
  public:
    USE_ALLOCATOR(VarSymbol);

    /** Wrapped in single quotes unless it is a lower-case word. */
    explicit VarSymbol(const vstring& name);

    const vstring& name() const { return _name; }

  private:
    vstring _name;
  };

  Signature();
  ~Signature();

  Signature(const Signature&) = delete;
  Signature& operator=(const Signature&) = delete;

  // ---- Ordinary symbols ----

  /**
   * The function of this name and arity, made if absent; @b added tells whether
   * it was. A @b quoted name is one the input wrote in single quotes, given
   * with its quotes (a TPTP quoted atom that is not a lower-case word) in the
   * form Lib::StringUtils::tptpEscape gives: a name of its own whatever its
   * text, which no unquoted name and no symbol of the prover shares ('$$true'
   * is not $$true), printed as given when it is printable ASCII, else
   * encoded (encodeName).
   */
  unsigned addFunction(const vstring& name, unsigned arity, bool& added, bool quoted = false);
  unsigned addPredicate(const vstring& name, unsigned arity, bool& added, bool quoted = false);
  /**
   * The name under which a reader of another language than TPTP keeps the
   * symbol or sort @b text of its input (in the escaped form of its lexer):
   * a lower-case word as it is, any other text quoted, in the form a TPTP
   * quoted atom is kept (addFunction with quoted), its bytes written by
   * Lib::StringUtils::tptpEscape. So an input name is never a name the prover
   * gives a meaning ($$true, $sum, $distinct, $int); the signature (and the
   * sort table) print it as valid TPTP, no two names alike.
   */
  static vstring ordinaryName(const vstring& text);
  /** Whether @b name is in quotes, as ordinaryName may give it. */
  static bool quotedName(const vstring& name) { return !name.empty() && name[0] == '\''; }
  bool functionExists(const vstring& name, unsigned arity) const;
  bool predicateExists(const vstring& name, unsigned arity) const;

  /** The lookup key of an ordinary symbol: name + "_" + arity. */
  static vstring key(const vstring& name, int arity);

  /** The output name: "$false"/"$true" for the boolean constants unless show_fool. */
  const vstring& functionName(int number);
  const vstring& predicateName(int number) { return _predicateSymbols[number]->name(); }

  unsigned functionCount() const { return static_cast<unsigned>(_functionSymbols.size()); }
  unsigned predicateCount() const { return static_cast<unsigned>(_predicateSymbols.size()); }
  Symbol* functionSymbol(int number) const { return _functionSymbols[number]; }
  Symbol* predicateSymbol(int number) const { return _predicateSymbols[number]; }
  unsigned functionArity(int number) const { return _functionSymbols[number]->arity(); }
  unsigned predicateArity(int number) const { return _predicateSymbols[number]->arity(); }

  static bool symbolNeedsQuoting(vstring name, bool interpreted, unsigned arity);
  static bool charNeedsQuoting(char c, bool first);
  static bool isProtectedName(vstring name);

  /** The number of the named variable, made if absent. */
  unsigned addVar(const vstring& name, bool& added);
  unsigned varCount() const { return static_cast<unsigned>(_variableSymbols.size()); }
  const vstring& varName(unsigned number) const { return _variableSymbols[number]->name(); }

  // ---- Interpreting symbols ----

  /** The function interpreting @b interp, made under @b name when there is none yet. */
  unsigned addInterpretedFunction(Theory::Interpretation interp, const vstring& name);
  unsigned addInterpretedPredicate(Theory::Interpretation interp, const vstring& name);
  /** The symbol interpreting @b interp, made under its standard name when absent. */
  unsigned getInterpretingSymbol(Theory::Interpretation interp);
  bool hasInterpretingSymbol(Theory::Interpretation interp) const
  {
    return _interpretingSymbols.find(static_cast<unsigned>(interp));
  }

  // ---- Constants ----

  unsigned addStringConstant(const vstring& text);
  /**
   * A new string constant, marked introduced: of @b text, or of @b text with
   * the first of "_1", "_2", ... appended that no string constant has yet.
   */
  unsigned addFreshStringConstant(const vstring& text);
  unsigned addIntegerConstant(const IntegerConstantType& value);
  unsigned addRationalConstant(const RationalConstantType& value);
  unsigned addRealConstant(const RealConstantType& value);
  /**
   * From text: an uninterpreted constant of sort $i when @b defaultSort, else a
   * numeral. A fraction whose reduced form fits is that fraction whatever its
   * written parts. Of sort $i a numeral beyond the numeral types is one
   * constant per value too, keyed by the value's canonical text
   * (Kernel/LargeNumerals.hpp); as a numeral of $int, $rat or $real it raises
   * ArithmeticException, as does text that is no numeral.
   */
  unsigned addIntegerConstant(const vstring& text, bool defaultSort);
  unsigned addRationalConstant(const vstring& numerator, const vstring& denominator, bool defaultSort);
  unsigned addRealConstant(const vstring& text, bool defaultSort);

  /**
   * The TPTP text of @b function, a numeral of sort $i (defaultSortNumeral):
   * a distinct object, since those numerals are distinct from each other and
   * from the distinct objects, while a bare numeral in a tff unit would be one
   * of $int, $rat or $real. Inside the quotes stands the exact numeral (a real
   * as its exact decimal), with a prime appended for as long as a string
   * constant has that text.
   */
  vstring defaultSortNumeralObject(unsigned function) const;
  /**
   * Whether typed TPTP output declares @b function even though its type is
   * all $i: any uninterpreted function but $true, $false, the distinct objects
   * and the numerals of $i, which have no declarations. TPTP gives an
   * undeclared function that type anyway, but E takes an undeclared constant
   * in a branch of an if-then-else for a formula.
   */
  bool declaredWhenIndividual(unsigned function) const;

  /**
   * Marks constant @b function, a numeral too large for the numeral type of
   * @b kindSort ($int, $rat or $real) that became a constant named by its
   * text, as a numeral without a value. It counts among the numerals of that
   * sort (integerConstantCount, ...) from now on, which no preprocessing
   * step lowers: a problem that had one is never taken for one whose models
   * a search may claim, even once the units that held it are gone.
   */
  void markNumeralWithoutValue(unsigned function, unsigned kindSort);

  unsigned stringConstantCount() const { return _stringConstants; }
  // The numerals of $int, $rat and $real made so far, those without a value included.
  unsigned integerConstantCount() const { return _integerConstants; }
  unsigned rationalConstantCount() const { return _rationalConstants; }
  unsigned realConstantCount() const { return _realConstants; }

  // ---- Fresh symbols ----

  /** A new function named @b prefix + a running number (+ "_" + @b suffix when given). */
  unsigned addFreshFunction(unsigned arity, const char* prefix, const char* suffix = nullptr);
  unsigned addFreshPredicate(unsigned arity, const char* prefix, const char* suffix = nullptr);
  /** A new naming predicate sP<n>. */
  unsigned addNamePredicate(unsigned arity);
  /**
   * The fresh symbols a reader makes while its input is still being read:
   * named as addFreshPredicate, addNamePredicate and addSkolemFunction name
   * them, but hidden as a $let symbol is (addLetSymbol), so that a symbol of
   * the input read later under the same name stays a symbol of its own and
   * keeps its name, while the fresh one takes another.
   */
  unsigned addFreshPredicateWhileReading(unsigned arity, const char* prefix, const char* suffix = nullptr);
  unsigned addNamePredicateWhileReading(unsigned arity);
  unsigned addSkolemFunctionWhileReading(unsigned arity);
  /**
   * A symbol bound by a $let, named @b name (@b quoted as for addFunction), or
   * @b name and a number when some symbol has that name already. No lookup by
   * name finds it, so that a symbol of the input read later under the same
   * name stays a symbol of its own; should one take its name, it takes
   * another.
   */
  unsigned addLetSymbol(bool predicate, const vstring& name, unsigned arity, bool quoted = false);
  /**
   * Whether the function (or, with @b predicate, the predicate) @b number was
   * made by addLetSymbol. In the units as read such a symbol occurs only inside
   * its $let, which declares it, so a declaration of its own would clash with
   * its binding when the text is read back.
   */
  bool isLetSymbol(bool predicate, unsigned number) const;
  /** A new Skolem function sK<n>, with its LaTeX template. */
  unsigned addSkolemFunction(unsigned arity, const char* suffix = nullptr);

  // ---- Numbered names of printed texts ----

  /**
   * Whether some function or predicate, of any arity and either kind, is named
   * @b prefix followed by a number from @b from to @b to, written in decimal
   * without leading zeros: a printed text that names things @b prefix and such
   * a number would name one of them like that symbol.
   */
  bool hasNumberedName(const vstring& prefix, unsigned from, unsigned to) const;
  /**
   * @b base, or the first of @b base + "1_", @b base + "2_", ... such that no
   * symbol is named it followed by a number from @b from to @b to: a prefix
   * for numbered names of a printed text (the elements of a finite model).
   */
  vstring freeNumberingPrefix(const vstring& base, unsigned from, unsigned to) const;
  /**
   * A new constant as addFreshFunction(0, @b prefix) makes, of a name P such
   * that no symbol is named P, "_" and any number: the text P_<k> then names
   * nothing else (the split levels of a TPTP proof).
   */
  unsigned addFreshNumberingConstant(const char* prefix);

  // ---- Distinct groups ----

  /** A new, empty group whose premise is @b premise (null allowed). */
  unsigned createDistinctGroup(Unit* premise);
  /** A new group whose premise is @b premise, holding the constants @b members in their order. */
  unsigned createDistinctGroup(Unit* premise, const Lib::Stack<unsigned>& members);
  /** Puts function @b constantSymbol into group @b group. */
  void addToDistinctGroup(unsigned constantSymbol, unsigned group);
  Unit* getDistinctGroupPremise(unsigned group) const { return _groupPremises[group]; }
  unsigned distinctGroupCount() const { return static_cast<unsigned>(_groupMembers.size()); }
  /**
   * Every group becomes its pairwise disequalities, whatever its size: under
   * bfnt and in the grounding mode. Only then are all members of a group
   * recorded; otherwise a group records its first 6.
   */
  static bool everyDistinctGroupExpanded();
  /** The recorded members of @b group (at most 6 unless every group is expanded). */
  const Lib::Stack<unsigned>& distinctGroupMembers(unsigned group) const { return *_groupMembers[group]; }
  /** A member was put into some group since the distinct-group expansion last ran. */
  bool distinctGroupsChanged() const { return _groupsChanged; }
  /** Called by the distinct-group expansion once it has expanded the groups. */
  void resetDistinctGroupsChanged() { _groupsChanged = false; }
  /** Records that the disequalities of the members @b group has now were made axioms. */
  void markDistinctGroupExpanded(unsigned group) { _groupExpandedMembers[group] = _groupMembers[group]->size(); }
  /** How many members @b group had when its disequalities were last made axioms (0: never). */
  size_t distinctGroupExpandedMembers(unsigned group) const { return _groupExpandedMembers[group]; }

private:
  /** Pushes @b sym as the next function, under key @b k. */
  unsigned pushFunction(Symbol* sym, const vstring& k);
  /** Records @b group in the list of @b sym (function @b symbol) and @b symbol in the group. */
  void putIntoGroup(Symbol* sym, unsigned group, unsigned symbol);
  /** Puts function @b symbol on the member stack of @b group, while that is small. */
  void recordGroupMember(unsigned group, unsigned symbol);
  /**
   * Makes (or finds) a numeral of sort $i under key @b k, a member of both
   * groups; @b exactText is its exact numeral text for TPTP output.
   */
  unsigned addUninterpretedNumeral(const vstring& name, const vstring& exactText, const vstring& k, unsigned group1,
                                   unsigned group2);
  /** prefix + the next fresh number (+ "_" + suffix); the counter advances. */
  vstring nextFreshName(const char* prefix, const char* suffix);
  /**
   * A new introduced symbol under the next fresh name that no symbol has and,
   * with @b numbering, that no symbol's name begins with followed by "_" and a
   * number; hidden (addHiddenSymbol) when made @b whileReading.
   */
  unsigned addFreshSymbol(bool predicate, unsigned arity, const char* prefix, const char* suffix,
                          bool numbering = false, bool whileReading = false);
  /**
   * A symbol under @b name, or a free variant of it, that no lookup by name
   * finds and that renameMadeName renames when a later symbol takes its
   * printed name; @b let records it as a $let symbol.
   */
  unsigned addHiddenSymbol(bool predicate, const vstring& name, unsigned arity, bool quoted, bool let);
  /** A Skolem function, hidden when made @b whileReading. */
  unsigned addSkolemFunction(unsigned arity, const char* suffix, bool whileReading);
  /**
   * A new symbol of the name @b name (see addFunction), which a made name
   * printed so gives up; to be pushed next as a function or, with
   * @b predicate, a predicate.
   */
  Symbol* newNamedSymbol(const vstring& name, unsigned arity, bool quoted, bool predicate);
  /**
   * When the name of @b sym is quoted (a quoted atom or a distinct object) and
   * holds a byte outside printable ASCII: gives it as printed name its text
   * with each such byte written \xHH, or with the first number that makes it
   * a name no symbol has, reserves it and tells true. The caller records it
   * as a made name.
   */
  bool encodeName(Symbol* sym);
  /** Gives the symbol of the made name @b printed, if any, a name that no symbol has. */
  void renameMadeName(const vstring& printed);
  /**
   * @b name, or @b name with the first number that makes it a name no symbol
   * has; the number of a @b quoted name goes inside its quotes.
   */
  vstring freeVariant(const vstring& name, bool quoted = false);
  /** The arity check of addFunction/addPredicate; throws on a clash. */
  void checkArity(const vstring& name, unsigned arity, bool function);

  Lib::Stack<VarSymbol*> _variableSymbols;
  Lib::Stack<Symbol*> _functionSymbols;
  Lib::Stack<Symbol*> _predicateSymbols;
  Lib::Map<vstring, unsigned> _functionKeys;
  Lib::Map<vstring, unsigned> _predicateKeys;
  /** Name -> 2 * arity + 1 for a function, 2 * arity for a predicate; only under arity_check. */
  Lib::Map<vstring, unsigned> _nameArities;
  /**
   * Every name given to a function, a predicate or a distinct object, at any
   * arity, and every name printed: no fresh or encoded name is one of them.
   */
  Lib::Set<vstring> _symbolNames;
  unsigned _freshNameCounter;
  unsigned _skolemCounter;
  /** How many hidden symbols there are: their keys are numbered by it. */
  unsigned _hiddenSymbols;
  /**
   * Printed name -> 4 * number + 2 * (a $let symbol) + (a predicate), for
   * the made names (of hidden symbols and encoded names), under every name
   * each has had.
   */
  Lib::Map<vstring, unsigned> _madeNames;
  /** Name -> the number freeVariant found for it last, where its next search starts. */
  Lib::Map<vstring, unsigned> _freeVariantSearches;
  Lib::Map<vstring, unsigned> _variableNames;
  Lib::Stack<Unit*> _groupPremises;
  Lib::Stack<Lib::Stack<unsigned>*> _groupMembers;
  Lib::Stack<size_t> _groupExpandedMembers;
  bool _groupsChanged;
  /** Interpretation -> number of the function or predicate interpreting it. */
  Lib::DHMap<unsigned, unsigned> _interpretingSymbols;
  /** The exact numeral text of each numeral of sort $i, by function number. */
  Lib::DHMap<unsigned, vstring> _defaultSortNumeralTexts;
  unsigned _stringConstants;
  unsigned _integerConstants;
  unsigned _rationalConstants;
  unsigned _realConstants;

  friend class Symbol;
};

// Each reads the extended record that the kind names: asked of another kind it
// would read unrelated memory.
Theory::Interpretation Signature::Symbol::interpretation() const
{
  ASS(_kind == INTERPRETING);
  return static_cast<const InterpretingSymbol*>(this)->getInterpretation();
}

const IntegerConstantType& Signature::Symbol::integerValue() const
{
  ASS(_kind == INTEGER_CONSTANT);
  return static_cast<const IntegerConstantSymbol*>(this)->value();
}

const RationalConstantType& Signature::Symbol::rationalValue() const
{
  ASS(_kind == RATIONAL_CONSTANT);
  return static_cast<const RationalConstantSymbol*>(this)->value();
}

const RealConstantType& Signature::Symbol::realValue() const
{
  ASS(_kind == REAL_CONSTANT);
  return static_cast<const RealConstantSymbol*>(this)->value();
}

} // namespace Kernel

#endif // KERNEL_SIGNATURE_HPP
