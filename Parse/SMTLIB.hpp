// Parse/SMTLIB.hpp
//
// The SMT-LIB 1 reader: one benchmark read from its s-expression tree in four
// stages (attributes, extra sorts, extra functions and predicates, formula
// units). Formulas and terms are read by a loop over an explicit work stack:
// a reading operation either builds its result from the cached results of
// its subexpressions or requests the missing ones and is tried again once
// they are done, so nesting costs heap, never call depth.
//
// The SMT-LIB 2 command reader (SMTLIB2) derives from this class: it replaces
// the first stage and differs in two keyword tables (the sort Bool, "/" for
// division), which the dialect flag selects.
//
// The asserted formula is refuted together with the assumptions as it stands
// (it is what the benchmark claims satisfiable): its unit is a negated
// conjecture, so a refutation reads "Unsatisfiable", never "Theorem".
#ifndef PARSE_SMTLIB_HPP
#define PARSE_SMTLIB_HPP

#include <iosfwd>

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/LispParser.hpp"

namespace Shell {
class Options;
}

namespace Parse {

class SMTLIB {
public:
  USE_ALLOCATOR(SMTLIB);

  typedef Lib::List<Kernel::Unit*> UnitList;

  /** The last stage that parse runs. */
  enum Mode { READ_BENCHMARK = 0, DECLARE_SORTS = 1, DECLARE_SYMBOLS = 2, BUILD_FORMULA = 3 };

  /** Built-in sort names; BS_BOOL exists only in SMT-LIB 2. */
  enum BuiltInSorts { BS_ARRAY1, BS_ARRAY2, BS_BOOL, BS_INT, BS_REAL, BS_U, BS_INVALID };

  enum FormulaSymbol {
    FS_LESS, FS_LESS_EQ, FS_EQ, FS_GREATER, FS_GREATER_EQ, FS_AND, FS_DISTINCT, FS_EXISTS, FS_FLET,
    FS_FORALL, FS_IF_THEN_ELSE, FS_IFF, FS_IMPLIES, FS_LET, FS_NOT, FS_OR, FS_XOR, FS_USER_PREDICATE
  };

  enum TermSymbol {
    TS_MULTIPLY, TS_PLUS, TS_MINUS, TS_DIVIDE, TS_ITE, TS_SELECT, TS_STORE, TS_UMINUS, TS_USER_FUNCTION
  };

  struct FunctionInfo {
    vstring name;
    Lib::Stack<vstring> argSortNames;
    /** Empty for a predicate. */
    vstring rangeSortName;
    /** Declared by :extrapreds; a function of range Bool is a predicate too. */
    bool predicate = false;
  };

  SMTLIB(const Shell::Options& opts, Mode mode = BUILD_FORMULA);
  virtual ~SMTLIB();

  SMTLIB(const SMTLIB&) = delete;
  SMTLIB& operator=(const SMTLIB&) = delete;

  void parse(std::istream& input);
  /** The elements of an already parsed benchmark list. */
  void parse(LispParser::Expression* benchmark);

  /** The units made by the last stage; the caller takes them. */
  UnitList* units() const { return _units; }

  static BuiltInSorts getBuiltInSort(const vstring& name, bool smt2);
  static FormulaSymbol getFormulaSymbol(const vstring& name);
  static TermSymbol getTermSymbol(const vstring& name, unsigned arity, bool smt2);

protected:
  /** The reader of one dialect; SMTLIB2 passes true. */
  SMTLIB(const Shell::Options& opts, Mode mode, bool smt2);

  void readBenchmark(LispParser::List* elements);
  void readSort(const vstring& name);
  void readFunction(LispParser::List* decl);
  void readPredicate(LispParser::List* decl);
  void doSortDeclarations();
  void doFunctionDeclarations();
  void buildFormula();
  /** The stages after the first one, as far as the mode asks. */
  void runLaterStages();

  Kernel::BaseType* getSymbolType(const FunctionInfo& info);
  unsigned getSort(BuiltInSorts sort);
  unsigned getSort(const vstring& name);
  unsigned getSort(Kernel::TermList t);

  // ---- Formulas and terms ----
  Kernel::Formula* readFormula(LispParser::Expression* top);
  void requestSubexpressionProcessing(LispParser::Expression* e, bool isFormula);
  bool tryGetArgumentFormula(LispParser::Expression* parent, LispParser::Expression* e,
                             Kernel::Formula*& out);
  bool tryGetArgumentTerm(LispParser::Expression* parent, LispParser::Expression* e, Kernel::TermList& out);
  bool tryReadFormula(LispParser::Expression* e, Kernel::Formula*& out);
  bool tryReadTerm(LispParser::Expression* e, Kernel::TermList& out);
  bool tryReadConnective(FormulaSymbol symbol, LispParser::Expression* e, Kernel::Formula*& out);
  bool tryReadQuantifier(bool univ, LispParser::Expression* e, Kernel::Formula*& out);
  bool tryReadLet(LispParser::Expression* e, Kernel::Formula*& out);
  bool tryReadFlet(LispParser::Expression* e, Kernel::Formula*& out);
  bool tryReadDistinct(LispParser::Expression* e, Kernel::Formula*& out);
  /**
   * The "distinct" expressions that the formula @b top asserts as they stand:
   * @b top itself or a member of its conjunction, into _assertedDistincts.
   */
  void findAssertedDistincts(LispParser::Expression* top);
  bool tryReadNonPropAtom(FormulaSymbol symbol, LispParser::Expression* e, Kernel::Literal*& out);
  bool tryReadTermIte(LispParser::Expression* e, Kernel::TermList& out);
  bool readTermArgs(LispParser::Expression* parent, LispListReader& reader, Lib::Stack<Kernel::TermList>& args);
  Kernel::Formula* readFormulaFromAtom(const vstring& name);
  Kernel::TermList readTermFromAtom(const vstring& name);
  /**
   * A numeral too large for the numeral type of @b sort ($int or $real): a
   * constant of that sort named by its @b text, without a value, as the TPTP
   * reader makes one of a tff numeral (Signature::markNumeralWithoutValue).
   */
  static Kernel::TermList numeralWithoutValue(const vstring& text, unsigned sort);
  Kernel::Formula* nameFormula(Kernel::Formula* f, const vstring& name);
  /**
   * The predicate (or function) declared under the input name @b name with
   * this arity, kept under Signature::ordinaryName; false when none is.
   */
  static bool declaredSymbol(bool predicate, const vstring& name, unsigned arity, unsigned& number);
  unsigned getTermSelectOrStoreFn(LispParser::Expression* e, TermSymbol symbol,
                                  const Lib::Stack<Kernel::TermList>& args);
  void ensureArgumentSorts(bool isPredicate, unsigned symbol, const Kernel::TermList* args);

  static unsigned getMandatoryConnectiveArgCnt(FormulaSymbol symbol);
  static Kernel::Theory::Interpretation getTermSymbolInterpretation(TermSymbol symbol, unsigned sort);
  static Kernel::Theory::Interpretation getFormulaSymbolInterpretation(FormulaSymbol symbol, unsigned sort);

  /** The name after "benchmark", for messages. */
  vstring _benchmarkName;
  Lib::Stack<vstring> _extraSortNames;
  Lib::Stack<FunctionInfo> _symbolDecls;
  Lib::List<LispParser::Expression*>* _assumptionExprs;
  LispParser::Expression* _formulaExpr;
  UnitList* _definitionUnits;
  UnitList* _units;
  Mode _mode;
  bool _intsAsReals;
  bool _nameFletFormulas;
  /** SMT-LIB 2 keyword tables. */
  bool _smt2;
  unsigned _intArraySort;
  unsigned _nestedArraySort;

  Lib::DHMap<LispParser::Expression*, Kernel::Formula*> _formulaCache;
  Lib::DHMap<LispParser::Expression*, Kernel::TermList> _termCache;
  /** The "distinct" expressions of the formula being read that it asserts as they stand. */
  Lib::DHSet<LispParser::Expression*> _assertedDistincts;
  Lib::DHMap<vstring, Kernel::Formula*> _formulaVars;
  Lib::DHMap<vstring, Kernel::TermList> _termVars;
  unsigned _nextVarNumber;
  Lib::Stack<unsigned> _variableSorts;
  /** Expressions to read, each with a null marker above it; the flag tells formula from term. */
  Lib::Stack<std::pair<LispParser::Expression*, bool>> _workStack;
  bool _firstVisit;
  LispParser::Expression* _currentExpr;
};

} // namespace Parse

#endif // PARSE_SMTLIB_HPP
