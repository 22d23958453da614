// Parse/TPTP.hpp
//
// The TPTP reader: cnf, fof and tff units, include directives and the
// tolmara(...) directive, read into units over the global signature.
//
// The reader is one class holding a small tokenizer (a growable character
// buffer over the current stream and one token of look-ahead) and a parser that
// never recurses: the grammar is carried out by an explicit stack of states,
// each handled by a member function that looks at the current token, moves
// values between typed value stacks and pushes the states to run next (the
// one pushed last runs first). Deeply nested input deepens these heap stacks,
// never the call stack.
//
// The code is split by topic: TPTPTokenizer.cpp (characters and tokens),
// TPTP.cpp (the state loop, formulas and connectives), TPTPTerms.cpp (terms,
// atoms, equations, symbols, numerals, let/ite/select/store) and TPTPUnits.cpp
// (unit headers and ends, roles, includes, sources, types, the directive).
#ifndef PARSE_TPTP_HPP
#define PARSE_TPTP_HPP

#include <cstddef>
#include <iosfwd>

#include "Lib/Allocator.hpp"
#include "Lib/Array.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Hash.hpp"
#include "Lib/IntNameTable.hpp"
#include "Lib/List.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/Map.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Color.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"


namespace Parse {

class TPTP {
public:
  USE_ALLOCATOR(TPTP);

  /** Token kinds. Kinds 1, 2, 13, 24, 25, 26 and 57 have varying text. */
  enum Tag : int {
    T_EOF = 0,
    T_NAME = 1,
    T_VAR = 2,
    T_LPAR = 3,
    T_RPAR = 4,
    T_LBRA = 5,
    T_RBRA = 6,
    T_COMMA = 7,
    T_COLON = 8,
    T_SEMICOLON = 9,
    T_NOT = 10,
    T_AND = 11,
    T_EQUAL = 12,
    T_STRING = 13,
    T_NEQ = 14,
    T_FORALL = 15,
    T_EXISTS = 16,
    T_PI = 17,
    T_SIGMA = 18,
    T_IMPLY = 19,
    T_XOR = 20,
    T_IFF = 21,
    T_REVERSE_IMP = 22,
    T_DOT = 23,
    T_REAL = 24,
    T_RAT = 25,
    T_INT = 26,
    T_OR = 27,
    T_ASS = 28,
    T_LAMBDA = 29,
    T_APP = 30,
    T_STAR = 31,
    T_UNION = 32,
    T_ARROW = 33,
    T_SUBTYPE = 34,
    T_NOT_OR = 35,
    T_NOT_AND = 36,
    T_SEQUENT = 37,
    T_THF_QUANT_ALL = 38,
    T_THF_QUANT_SOME = 39,
    T_APP_PLUS = 40,
    T_APP_MINUS = 41,
    T_TRUE = 42,
    T_FALSE = 43,
    T_TTYPE = 44,
    T_BOOL_TYPE = 45,
    T_DEFAULT_TYPE = 46,
    T_INTEGER_TYPE = 47,
    T_RATIONAL_TYPE = 48,
    T_REAL_TYPE = 49,
    T_ARRAY = 50,
    T_SELECT = 51,
    T_STORE = 52,
    T_FOT = 53,
    T_FOF = 54,
    T_TFF = 55,
    T_THF = 56,
    T_DOLLARS = 57,
    T_ITE = 58,
    T_LET = 59
  };

  /** Parser states; each has one handler. */
  enum State : int {
    UNIT_LIST = 0,
    CNF = 1,
    FOF = 2,
    TOLMARA = 3,
    FORMULA = 4,
    END_FOF = 5,
    SIMPLE_FORMULA = 6,
    END_FORMULA = 7,
    FORMULA_INSIDE_TERM = 8,
    TERM_INFIX = 9,
    END_FORMULA_INSIDE_TERM = 10,
    END_TERM_AS_FORMULA = 11,
    VAR_LIST = 12,
    FUN_APP = 13,
    FORMULA_INFIX = 14,
    ARGS = 15,
    TERM = 16,
    END_TERM = 17,
    TAG = 18,
    INCLUDE = 19,
    END_EQ = 20,
    TFF = 21,
    TYPE = 22,
    END_TFF = 23,
    END_TYPE = 24,
    SIMPLE_TYPE = 25,
    UNBIND_VARIABLES = 26,
    END_ITE = 27,
    END_ARGS = 28,
    MID_EQ = 29,
    END_LET = 30,
    BINDING = 31,
    END_BINDING = 32,
    END_SELECT = 33,
    END_STORE = 34,
    UNITARY_INFIX = 35,
    /** Follows a $ite branch or $let body that may be a formula; does nothing itself. */
    END_BRANCH = 36
  };

  class Token {
  public:
    Tag tag;
    int start;
    /** Line and column (both from 1, the column counted in bytes) of the first character, in its file. */
    int line;
    int column;
    /** The characters; for quoted atoms and strings those between the quotes, as written. */
    vstring text;
    /** A name written in single quotes (a quoted atom). */
    bool quoted;

    Token() : tag(T_EOF), start(0), line(0), column(0), quoted(false) {}
    /** The fixed text of the kind, or the token's own text. */
    vstring toString() const;
  };

  /**
   * A syntax error at a position of the input. The reader reports it by the line
   * and column in the file that holds it and that file's name (the top file's as
   * its caller gave it), with a hint on showing the line for the top file.
   */
  class ParseErrorException : public Lib::Exception {
  public:
    ParseErrorException(const vstring& message, int position);
    ParseErrorException(const vstring& message, const Token& token);
    /** An error that no input position explains (an internal one). */
    explicit ParseErrorException(const vstring& message);
    void cry(std::ostream& out) const override;
    ~ParseErrorException() override {}

    /** The complete message, place (and token text) included. */
    const vstring& message() const { return _text; }
    /** The position in the file that holds the error; -1 for none. */
    int position() const { return _position; }
    /** The line and column of the token the error is at; 0 when it names a bare position. */
    int line() const { return _line; }
    int column() const { return _column; }
    /**
     * Names the place as @b line and @b column of @b file (of no file when it is
     * empty) in place of the position; @b topFile gives the hint on showing the line.
     */
    void placeInFile(const vstring& file, int line, int column, bool topFile);

  private:
    vstring _message;
    /** " (text: ...)" for an error at a token, else empty. */
    vstring _tokenText;
    vstring _text;
    int _position;
    int _line;
    int _column;
    bool _hint;
  };

  /** Where a unit came from, as its source annotation says. */
  class SourceRecord {
  public:
    virtual bool isFile() = 0;
  };

  class FileSourceRecord final : public SourceRecord {
  public:
    USE_ALLOCATOR(FileSourceRecord);
    FileSourceRecord(const vstring& fileName, const vstring& nameInFile)
      : fileName(fileName), nameInFile(nameInFile) {}
    bool isFile() override { return true; }
    vstring fileName;
    vstring nameInFile;
  };

  class InferenceSourceRecord final : public SourceRecord {
  public:
    USE_ALLOCATOR(InferenceSourceRecord);
    explicit InferenceSourceRecord(const vstring& name) : name(name) {}
    bool isFile() override { return false; }
    vstring name;
    Lib::Stack<vstring> premises;
  };

  /** A type expression of a tff declaration: atomic, product or arrow. */
  class Type {
  public:
    USE_ALLOCATOR(Type);
    enum Kind : int { ATOMIC = 0, PRODUCT = 1, ARROW = 2 };

    explicit Type(unsigned sort) : kind(ATOMIC), sort(sort), left(nullptr), right(nullptr) {}
    Type(Kind kind, Type* left, Type* right) : kind(kind), sort(0), left(left), right(right) {}
    /** Frees @b t and every type inside it, without recursion. */
    static void destroy(Type* t);

    Kind kind;
    unsigned sort;
    Type* left;
    Type* right;
  };

  typedef Lib::DHMap<Kernel::Unit*, SourceRecord*, Lib::PtrIdentityHash, Lib::Hash> SourceMap;

  /** A reader of @b in, whose errors name it @b fileName (the problem file as given, "stdin"; none when empty). */
  explicit TPTP(std::istream& in, const vstring& fileName = "");
  ~TPTP();

  TPTP(const TPTP&) = delete;
  TPTP& operator=(const TPTP&) = delete;

  /** Reads the whole input; errors leave as exceptions. */
  void parse();
  /** Constructs a parser over @b in, parses and returns the units. */
  static Lib::List<Kernel::Unit*>* parse(std::istream& in);

  /** The units read, in input order; they and the list belong to the caller. */
  Lib::List<Kernel::Unit*>* units() const { return _units.list(); }
  bool containsConjecture() const { return _containsConjecture; }

  /** An include of exactly this file name is read and ignored. */
  void addForbiddenInclude(const vstring& file);

  static void assignAxiomName(const Kernel::Unit* unit, vstring& name);
  static bool findAxiomName(const Kernel::Unit* unit, vstring& name);
  /**
   * Records that the units numbered @b first to @b last were read from @b file,
   * which proofs then name as their source in place of the input file (the
   * batch mode reads its theory files apart from each problem file).
   */
  static void assignSourceFile(unsigned first, unsigned last, const vstring& file);
  /** The file recorded for @b unit by assignSourceFile; false when there is none. */
  static bool findSourceFile(const Kernel::Unit* unit, vstring& file);

  static vstring toString(Tag tag);

  /** When set, the source annotation of each unit is recorded here. */
  SourceMap* unitSourceMap;
  /** Dollar words other than the reserved ones are read as plain names without their "$"s. */
  bool dollarWordsAsNames;

private:
  // ---------------------------------------------------------------- tokenizer
  int getChar(int i);
  /** Counts the line ends among the first @b n buffered characters, which are being consumed. */
  void countLines(int n);
  void shiftChars(int n);
  void resetChars();
  void skipWhiteSpacesAndComments();
  bool readToken(Token& t);
  void readName(Token& t);
  void readReserved(Token& t);
  Tag readNumber(Token& t);
  int decimal(int i);
  int positiveDecimal(int i);
  void readAtom(Token& t);
  void readString(Token& t);
  void readQuoted(Token& t, char quote, const char* unterminated);
  /** The text of @b n buffered characters from index @b from. */
  vstring bufferText(int from, int n);

  Token& getTok(int i);
  void resetToks() { _tokensHeld = 0; }
  Token& consumeToken(Tag t);
  vstring name();
  /**
   * A name that denotes a symbol or a sort: a quoted atom that is not a
   * lower-case word (whose quotes are redundant) is a name of its own
   * whatever its text, so it is kept with its quotes around quotedBody, in
   * which form the signature and the sorts take it (and print it, when it is
   * printable ASCII); any other name as read.
   */
  static vstring symbolName(const Token& tok);
  /**
   * The body of the quoted atom (@b quote ') or distinct object (@b quote ")
   * of @b tok in the form the signature and the sorts keep it: as written,
   * which is how Lib::StringUtils::tptpEscape writes the text it stands for.
   * A backslash before anything but a backslash or the quote is no escape of
   * TPTP and is refused.
   */
  static vstring quotedBody(const Token& tok, char quote);
  /**
   * A name as the reader keeps it (a word, or a quoted atom's body as written)
   * in a message: its escapes resolved, then escaped as messages are.
   */
  static vstring shownName(const vstring& name);
  /** The index in @b body of the first backslash that is no escape of TPTP, or vstring::npos. */
  static size_t badEscape(const vstring& body, char quote);
  static vstring badEscapeMessage(const vstring& body, size_t at, char quote);
  /** name(), as symbolName gives it. */
  vstring readSymbolName();
  /** A name that symbolName kept with its quotes. */
  static bool quotedName(const vstring& name) { return !name.empty() && name[0] == '\''; }
  void skipToRPAR();
  void skipToRBRA();
  void skipToClosing(Tag open, Tag close, const char* notFound);
  /** Skips one general term of an annotation (a word or number with optional arguments, a list, a variable, a string). */
  void skipGeneralTerm();
  /** The end of a unit after its formula: ")" or one annotation and ")", then ".". */
  void endAnnotations(int progress);

  // ---------------------------------------------------------------- states
  void runState(State s);
  void unitList();
  void fof(bool fo);
  void tff();
  void tolmara();
  void formula();
  void endFof();
  void simpleFormula();
  void endFormula();
  void formulaInsideTerm();
  void termInfix();
  void endFormulaInsideTerm();
  void endTermAsFormula();
  void varList();
  void funApp();
  void formulaInfix();
  void args();
  void term();
  void endTerm();
  void tag();
  void include();
  void endEquality();
  void type();
  void endTff();
  void endType();
  void simpleType();
  void unbindVariables();
  void endIte();
  void endArgs();
  void midEquality();
  void endLet();
  void binding();
  void endBinding();
  void endSelect();
  void endStore();
  void unitaryInfix();
  void endBranch() {}

  void addTagState(Tag t);
  Kernel::Formula* makeJunction(Kernel::Connective c, Kernel::Formula* lhs, Kernel::Formula* rhs);
  static bool higherPrecedence(int c1, int c2);
  /** Pops two formulas and pushes their combination by the pending connective @b con. */
  void reduce(int con, bool reverse);
  /** Whether @b c has a negation/reversal flag on the bool stack. */
  static bool hasFlag(int c);

  /** One definition of a $let: the name as written, its arity and kind, and the symbol made for it. */
  struct LetDef {
    vstring name;
    unsigned arity;
    unsigned symbol;
    bool predicate;
    /** The parameters, as in the let term. */
    Lib::List<int>* params;
    /**
     * A function's defining term when it is an application of a symbol that
     * reading the definition made, so of sort $i by default; the error of a use
     * as a formula then says how to make it one. Null otherwise.
     */
    Kernel::Term* newSymbolDefinition;
  };
  typedef Lib::Stack<LetDef> LetDefs;

  /**
   * A $ite branch or $let body whose kind waits for the place of the construct:
   * an application of a symbol nothing gives a kind yet is an atom where the
   * construct stands for a formula and a term where it is a term (a side of an
   * equation), and a construct over such branches waits with it. On the term
   * stack an empty TermList holding the record's index stands for it; records
   * lie in the order read, each after those of its branches.
   */
  struct Pending {
    USE_ALLOCATOR(Pending);
    enum Kind { APPLICATION, ITE, LET };
    Pending(Kind kind, size_t first) : kind(kind), first(first) {}
    Kind kind;
    /** The first record of its branches (its own index for an application). */
    size_t first;
    /** APPLICATION: the name and the arguments; ITE: the condition and the two branches. */
    vstring name;
    /** APPLICATION of a let-bound function: its definition, which lives until the record is resolved. */
    const LetDef* binding = nullptr;
    Kernel::Formula* condition = nullptr;
    Lib::Stack<Kernel::TermList> terms;
    /** LET: the bindings (owned), their definitions in terms before the body, their parameter lists. */
    LetDefs* scope = nullptr;
    Lib::Stack<Lib::List<int>*> params;
    ~Pending() { delete scope; }
  };

  // ---------------------------------------------------------------- terms and symbols
  void bindVariable(int var, unsigned sort, bool fixed = false);
  /** The sort a binder fixed for @b t (a variable, or a special term whose sort
   *  is a variable's); false when no binder in scope fixes it. */
  bool fixedVariableSort(Kernel::TermList t, unsigned& sort);
  /**
   * The ill-sorted term error, before the application of @b symbol (a predicate
   * when @b predicate) to the @b arity terms at @b args is built, when an
   * argument's sort differs from the one the symbol's type expects there: a
   * term's own sort, or the sort a binder fixed for a variable (or for the
   * variable a special term's sort is read from).
   */
  void checkArgumentSorts(unsigned symbol, bool predicate, unsigned arity, const Kernel::TermList* args);
  /** " (in the unit at line L, column C[ of FILE])" for the unit being read; empty outside units. */
  vstring unitPosition() const;
  unsigned sortOf(Kernel::TermList t);
  Kernel::Literal* createEquality(bool polarity, Kernel::TermList& lhs, Kernel::TermList& rhs);
  /** The error of an equation between terms of two sorts, unless @b lhs and @b rhs have one sort. */
  void checkEquationSorts(Kernel::TermList lhs, Kernel::TermList rhs);
  Kernel::TermList createFunctionApplication(const vstring& name, unsigned arity);
  /** The term of function @b fun over the top @b arity terms, sort-checked; they leave the stack. */
  Kernel::TermList applyFunction(unsigned fun, unsigned arity);
  Kernel::Formula* createPredicateApplication(const vstring& name, unsigned arity);
  unsigned addFunction(const vstring& name, int arity, bool& added, Kernel::TermList& arg);
  int addPredicate(const vstring& name, int arity, bool& added, Kernel::TermList& arg);
  unsigned addOverloadedFunction(const vstring& name, int arity, int symbolArity, bool& added,
                                 Kernel::TermList& arg, Kernel::Theory::Interpretation intVersion,
                                 Kernel::Theory::Interpretation ratVersion,
                                 Kernel::Theory::Interpretation realVersion);
  unsigned addOverloadedPredicate(const vstring& name, int arity, int symbolArity, bool& added,
                                  Kernel::TermList& arg, Kernel::Theory::Interpretation intVersion,
                                  Kernel::Theory::Interpretation ratVersion,
                                  Kernel::Theory::Interpretation realVersion);
  /** The common sort of the top @b arity terms of the term stack, checked numeric. */
  unsigned overloadedSort(const vstring& name, int arity, int symbolArity);
  unsigned addIntegerConstant(const vstring& text);
  unsigned addRationalConstant(const vstring& text);
  unsigned addRealConstant(const vstring& text);
  /**
   * The constant standing for a numeral too large for its type: of a tff unit,
   * whose numerals beyond the numeral types have no value here (the signature
   * keeps those of fof and cnf units as numerals of their value). The
   * signature marks it a numeral without a value
   * (Signature::markNumeralWithoutValue), by which every later reader of
   * the process takes the same text for the same constant.
   */
  unsigned addOverflowedNumeral(const vstring& text, unsigned tffSort, const char* kindText);
  unsigned addUninterpretedConstant(const vstring& name, bool& added);
  /**
   * The innermost let definition in scope of @b name with @b arity, of either
   * kind: inside its scope the written name means it wherever it stands. Null
   * when there is none.
   */
  const LetDef* findLetSymbol(const vstring& name, unsigned arity) const;
  /**
   * The error of a use of the function that @b d defines, applied to the top
   * @b arity terms, in a formula position: its sort is not boolean.
   */
  [[noreturn]] void letTermAsFormula(const LetDef& d, unsigned arity);
  /**
   * When @b t is a use of a let-bound name in scope, "; NAME is bound by a $let
   * to ..." for an error about it; else empty.
   */
  vstring letBindingNote(Kernel::TermList t) const;
  /** The text of @b t with its variables named as written. */
  vstring writtenText(Kernel::TermList t) const;
  /** A name that stands only for a predicate: "$equal", "$evaleq", "$distinct", an interpreted predicate. */
  static bool predicateOnlyName(const vstring& name);
  /** An application of @b name that no symbol (let-bound, interpreted or in the signature) gives a kind. */
  bool unknownSymbol(const vstring& name, unsigned arity);
  /** A "$distinct" of @b arity constants on the term stack. */
  Kernel::Formula* createDistinct(unsigned arity);
  /** @b f, which a "$distinct" became; in a cnf unit recorded as a literal of the clause. */
  Kernel::Formula* clauseDistinct(Kernel::Formula* f);
  /** Turns the long "$distinct" atoms that stand at the top of @b f into distinct groups. */
  Kernel::Formula* registerDistinctGroups(Kernel::Formula* f);
  /** Makes the group of one long "$distinct" and forgets the atom. */
  void registerDistinctGroup(Kernel::Formula* placeholder);
  /** Fills every long "$distinct" left in the unit with its pairwise disequalities. */
  void expandLongDistincts();

  // ---------------------------------------------------------------- branches that may be formulas
  /**
   * Where the $ite or $let being closed stands, read from the state below it:
   * a formula, a term, or a branch or body of another that may be a formula.
   */
  enum class Place { FORMULA, TERM, BRANCH };
  Place constructPlace() const;
  /** The $ite term over the branches, after checking that their sorts agree. */
  Kernel::TermList makeIte(Kernel::Formula* condition, Kernel::TermList thenBranch, Kernel::TermList elseBranch);
  /** The $let terms of @b scope over @b body; the definitions and parameter lists are on top of their stacks. */
  Kernel::TermList makeLet(LetDefs* scope, Kernel::TermList body);
  /** Defers the application of @b name to the top @b arity terms: a marker takes its place on the term stack. */
  void deferApplication(const vstring& name, unsigned arity, const LetDef* binding = nullptr);
  /** Records @b p after those of its branches, its marker on top of the term stack. */
  void pushPending(Pending* p);
  /** The index of the first deferred record under @b t, a marker or a term (then none: SIZE_MAX). */
  size_t firstPending(Kernel::TermList t) const;
  /**
   * Builds every deferred record from @b first on, applications as atoms
   * (@b formula) or as terms, and frees them; the @b count @b branches
   * (markers or terms) are replaced by what they stand for.
   */
  void resolvePending(size_t first, bool formula, Kernel::TermList* branches, unsigned count);

  // ---------------------------------------------------------------- units and types
  unsigned readSort();
  /**
   * Reads the source annotation after a formula (null when it is none that is
   * recorded); @b progress tells endAnnotations how much of it was consumed.
   */
  SourceRecord* getSource(int& progress);
  void addUnit(Kernel::Unit* u);
  /**
   * The clause of a cnf formula; null for a clause with $true. A cnf formula
   * with boolean terms, $ite or $let, or a "$distinct" that is no single
   * disequality, becomes a formula unit instead.
   */
  Kernel::Unit* makeClause(Kernel::Formula* f, Kernel::Unit::InputType inputType);
  void clearLongDistincts();
  /** Flattens the argument sorts of an arrow's left side. */
  void collectArgumentSorts(Type* t, Lib::Stack<unsigned>& sorts);
  void endInclude();
  /** The name that a unit name or a selection entry, a name or an integer token, stands for in a selection. */
  static vstring selectionKey(const Token& name);
  /**
   * Whether the selection of the file being read leaves out the unit named
   * by the token @b name; a name it selects is noted as found in the file.
   */
  bool leftOutBySelection(const Token& name);
  /**
   * Passes over the rest of such a unit after its role (its formula and
   * annotations) and its closing ")." without reading it into anything.
   */
  void skipUnit();
  /** One warning line for each name the included file's selection names but the file has no unit of. */
  void warnOfUnitsNotFound();
  /** The line and column in the current file of @b position, which lies in the
   *  buffer or in the word consumed just before it. */
  void lineAndColumn(int position, int& line, int& column);

#if TOLMARA_ASSERTIONS
  /**
   * Whether the reader stands between units or at the header or end of one:
   * @b states states pending below the running one (0, or the unit list's 1),
   * the strings, bools, ints, formulas and types of the unit at the depths
   * given, every other value stack empty and the include stacks parallel.
   * Each depth is checked on its own, so that a failure names the stack.
   */
  bool atUnitLevel(size_t states, size_t strings = 0, size_t bools = 0, size_t ints = 0,
                   size_t formulas = 0, size_t types = 0) const;
  /** One entry on each include stack per included file being read. */
  bool includeStacksParallel() const;
#endif

  // ---------------------------------------------------------------- data
  /** Characters of the file being read from its position _bufferStart on; 0 stands
      for its end. Positions count from the start of each file: an included file
      starts at 0, and the including file goes on where its include ended. */
  Lib::Array<char> _chars;
  int _bufferStart;
  int _bufferLength;
  /** Set once the current stream has ended. */
  bool _eofReached;
  Lib::Array<Token> _tokens;
  int _tokensHeld;
  /** The line of the file being read at _bufferStart (from 1), and the position where that line starts. */
  int _line;
  int _lineStart;
  /** Where the unit being read starts in its file (line 0: no unit). */
  int _unitLine;
  int _unitColumn;
#if TOLMARA_ASSERTIONS
  /** Where the last token read in the current file starts (-1: none yet); tokens never go back. */
  int _lastTokenStart;
#endif

  std::istream* _in;
  /** The units read so far, in input order. */
  Lib::ListBuilder<Kernel::Unit*> _units;
  bool _containsConjecture;

  Lib::Stack<State> _states;
  Lib::Stack<vstring> _strings;
  Lib::Stack<int> _connectives;
  Lib::Stack<bool> _bools;
  Lib::Stack<int> _ints;
  Lib::Stack<Lib::List<int>*> _varLists;
  Lib::Stack<Lib::List<int>*> _bindLists;
  Lib::Stack<Tag> _tags;
  Lib::Stack<Kernel::Formula*> _formulas;
  Lib::Stack<Kernel::TermList> _termLists;
  Lib::IntNameTable _vars;
  Lib::Map<int, Lib::List<unsigned>*, Lib::Hash> _variableSorts;
  /** Beside each binding of _variableSorts: whether the binder fixes the sort
   *  (a declared sort, or any binder of a tff unit), so that an argument
   *  position of another sort is an error rather than an inference. */
  Lib::Map<int, Lib::List<bool>*, Lib::Hash> _variableSortFixed;
  Lib::Stack<Type*> _types;
  Lib::Stack<int> _typeTags;

  /** True while a cnf or fof unit is read: numerals are then uninterpreted. */
  bool _isFof;
  /** True while a cnf unit is read. */
  bool _isCnf;
  /** Input type of the unit being read, -1 for role unknown (refused). */
  int _lastInputType;
  Kernel::Color _currentColor;

  /** Streams of the including files, innermost on top; every stream above the
      bottom one, and the current one while this is not empty, is an included
      file opened and owned by the parser. */
  Lib::Stack<std::istream*> _inputs;
  /** Where an include ended in the file that holds it: the position, the line and where that line starts. */
  struct FilePlace {
    int position;
    int line;
    int lineStart;
  };
  /** Beside each stream of _inputs: the place at which its include ended. */
  Lib::Stack<FilePlace> _outerPlaces;
  /** The resolved paths of the included files being read, innermost on top. */
  Lib::Stack<vstring> _includePaths;
  /** The names an include's list selects: to look up, in the order written, and
      those of them the file has given a unit so far (the rest are reported at its end). */
  struct NameSelection {
    USE_ALLOCATOR(NameSelection);
    Lib::Set<vstring> names;
    Lib::Stack<vstring> written;
    Lib::Set<vstring> defined;
  };
  /** Units to keep (null: all) of the file being read, and those of the including files. */
  NameSelection* _allowedNames;
  Lib::Stack<NameSelection*> _allowedNamesStack;
  /** The name the top file's errors give it; empty: none. */
  vstring _fileName;
  Lib::Set<vstring> _forbiddenIncludes;

  /** The bindings of each $let whose bindings are being read, innermost on top. */
  Lib::Stack<LetDefs*> _openBindings;
  Lib::Stack<LetDefs*> _letScopes;
  /** The definitions in scope for each arity and name (see letSymbolKey), innermost on top; they
   *  point into the scopes, which are complete before they are opened. */
  Lib::DHMap<vstring, Lib::Stack<const LetDef*>*> _letSymbols;
  /** For each let definition being read, innermost on top: the signature's function count before it. */
  Lib::Stack<unsigned> _definitionStarts;
  /** Makes the bindings of @b scope visible, above those already in scope. */
  void openLetScope(LetDefs* scope);
  /** Ends the innermost let scope; the caller owns the returned bindings. */
  LetDefs* closeLetScope();

  /** The deferred branches and bodies of the constructs being read (see Pending). */
  Lib::Stack<Pending*> _pending;

  /** The sort of each if-then-else term of the unit being read, found when it was
      built: its sort is otherwise read from its leaves, which nesting makes costly. */
  Lib::DHMap<const Kernel::Term*, unsigned, Lib::PtrIdentityHash> _iteSorts;

  /** The long "$distinct" atoms of the unit being read: their expansion and constants. */
  Lib::DHMap<Kernel::Formula*, Lib::Stack<unsigned>*, Lib::PtrIdentityHash> _longDistincts;
  /**
   * The formulas that "$distinct" atoms of the cnf unit being read became
   * where they are no literal (three arguments or more, or fewer than two):
   * literals of the clause, which makes it a formula unit (makeClause).
   */
  Lib::DHSet<Kernel::Formula*, Lib::PtrIdentityHash> _clauseDistincts;

  /** Loop steps since the last look at the clock. */
  unsigned _stepsSinceTimeCheck;

  static Lib::DHMap<unsigned, vstring, Lib::IdentityHash, Lib::Hash> _axiomNames;
  /** One record of assignSourceFile: a range of unit numbers and their file. */
  struct SourceFileRange {
    unsigned first;
    unsigned last;
    vstring file;
  };
  /** The records of assignSourceFile, oldest first; a few per run. */
  static Lib::Stack<SourceFileRange> _sourceFiles;
};

} // namespace Parse

#endif // PARSE_TPTP_HPP
