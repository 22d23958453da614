// Parse/SimplifyProver.hpp
//
// The reader of the Simplify prover's input language. It takes the top-level
// s-expressions one by one: type and operator declarations extend its tables
// and the signature, predicate definitions and background axioms become
// hypotheses, and every other list is a formula to prove, which becomes a
// negated conjecture. Formulas and terms are read by a machine of parse and
// build steps over explicit stacks, so nesting costs heap, never call depth.
//
// Simplify sorts are not carried into the kernel: every symbol is untyped and
// every equality has the default sort. The constants "0" and "1" stand for
// false and true where a truth value has to be a term.
#ifndef PARSE_SIMPLIFYPROVER_HPP
#define PARSE_SIMPLIFYPROVER_HPP

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/LispParser.hpp"

namespace Parse {

class SimplifyProver {
public:
  USE_ALLOCATOR(SimplifyProver);

  typedef Lib::List<Kernel::Unit*> UnitList;

  /** Type numbers: the built-in Int, bool and BitVec, then the declared ones. */
  enum Type { TYPE_INT = 0, TYPE_BOOL = 1, TYPE_BITVEC = 2 };

  enum Command {
    PARSE_FORMULA = 0,
    PARSE_TERM = 1,
    BUILD_TERM = 2,
    BUILD_JUNCTION_FORMULA = 3,
    BUILD_QUANTIFIED_FORMULA = 4,
    BUILD_BINARY_FORMULA = 5,
    BUILD_ATOM = 6,
    BUILD_NEGATED_FORMULA = 7,
    BUILD_EQUALITY = 8,
    BUILD_DISTINCT = 9,
    DO_LET = 10,
    UNDO_LET = 11,
    BUILD_IF_THEN_ELSE_TERM = 12,
    BUILD_LET_FORMULA = 13,
    BUILD_LET_TERM = 14,
    BIND_VARS = 15,
    UNBIND_VARS = 16
  };

  /** The numbers of the keywords the reader handles (keyword() gives them). */
  enum Keyword {
    K_DEFPRED = 1, K_DEFUN = 3, K_DEFOP = 11, K_DEFTYPE = 12, K_SETPARAMETER = 13, K_BG_PUSH = 14,
    K_BUILTIN = 19, K_TYPE = 20, K_FORALL = 21, K_EXISTS = 22, K_LET = 23, K_TERM = 24, K_FORMULA = 25,
    K_LBLPOS = 27, K_LBLNEG = 28, K_LBL = 29, K_PATS = 30, K_NOPATS = 31, K_AND = 34, K_OR = 35,
    K_IFF = 36, K_IMPLIES = 37, K_ITE = 38, K_NOT = 40, K_TRUE = 41, K_FALSE = 42, K_EQ = 43, K_NEQ = 44,
    K_DISTINCT = 45, K_DBG_VALID = 48, K_DBG_WAS_VALID = 50, K_QID = 58, K_SKOLEMID = 59, K_WEIGHT = 60
  };

  /** Where a formula being read stands. */
  enum Context { TOP_LEVEL = 0, SUBFORMULA = 1, TERM_CONTEXT = 2 };

  struct SymbolInfo {
    USE_ALLOCATOR(SymbolInfo);
    SymbolInfo(int arity, int resultType, unsigned number)
      : arity(arity), resultType(resultType), number(number)
    {
      for (int i = 0; i < arity; i++) {
        argTypes.push(TYPE_INT);
      }
    }
    int arity;
    /** TYPE_BOOL makes the symbol a predicate. */
    int resultType;
    /** In the predicate table for a predicate, else in the function table. */
    unsigned number;
    Lib::Stack<int> argTypes;
  };

  SimplifyProver();
  ~SimplifyProver();

  SimplifyProver(const SimplifyProver&) = delete;
  SimplifyProver& operator=(const SimplifyProver&) = delete;

  /** Reads every element of @b root; the units, newest first. The caller owns them. */
  UnitList* units(const LispParser::Expression* root);
  /** Whether a formula to prove was read. */
  bool hasConjecture() const { return _haveConjecture; }

  /** The keyword number of a word; 0 for no keyword. */
  static int keyword(const vstring& word);

private:
  typedef LispParser::Expression Expression;
  typedef LispParser::List EList;

  void parse(const Expression* expr);
  void defType(const EList* list, const Expression* expr);
  void defOp(const EList* list, const Expression* expr);
  void defPred(const EList* list, const Expression* expr);
  void bgPush(const EList* list);

  /** Runs the machine until no step is pending. */
  void parse();
  void parseFormula();
  void parseTerm();
  /**
   * Schedules @b term, an argument of @b parent, for parseTerm. A number there
   * is refused at once, with the expression it stands in.
   */
  void pushTerm(const Expression* term, const Expression* parent);
  void parseAtom(const Expression* expr, int context);
  void parseAtom(const EList* list, const Expression* expr, int context);
  void parseJunctionFormula(const EList* list, const Expression* expr, Kernel::Connective c, int context);
  void parseBinaryFormula(const EList* args, const Expression* expr, Kernel::Connective c, int context);
  void parseNegatedFormula(const EList* args, const Expression* expr, int context);
  void parseQuantifiedFormula(const EList* list, const Expression* expr, Kernel::Connective c, int context);
  void parseEquality(const EList* list, const Expression* expr, int context, bool polarity);
  void parseDistinct(const EList* list, const Expression* expr, int context);
  void parseLet(const EList* args, const Expression* expr, int context);
  void parseTrueFalse(bool value, int context);
  void parseIfThenElseTerm(const EList* list, const Expression* expr);

  void buildTerm();
  void buildJunctionFormula();
  void buildQuantifiedFormula();
  void buildBinaryFormula();
  void buildAtom();
  void buildNegatedFormula();
  void buildEquality();
  void buildDistinct();
  void doLet();
  void undoLet();
  void buildIfThenElseTerm();
  void buildLetFormula();
  void buildLetTerm();
  void bindVars();
  void unbindVars();

  void processFormula(Kernel::Formula* f, int context);
  int bindVar(const vstring& name);
  void unbindVar(const vstring& name);
  /** The innermost variable bound to @b name; false when none. */
  bool boundVar(const vstring& name, int& var) const;

  /**
   * The predicate (or function) of the input name @b name and this arity,
   * made if absent under Signature::ordinaryName: an input symbol is an
   * ordinary one whatever its text ($$true is no boolean constant).
   */
  static unsigned addSymbol(bool predicate, const vstring& name, int arity);
  SymbolInfo* builtInPredicate(const vstring& name, int arity);
  SymbolInfo* builtInFunction(const vstring& name, int arity);
  SymbolInfo* addNumber(const vstring& name);
  void addUnit(Kernel::Unit* unit);
  /** A unit with a fresh inference of @b rule. */
  void addUnit(Kernel::Formula* f, unsigned rule, Kernel::Unit::InputType type);
  Kernel::Formula* equality(bool polarity, Kernel::TermList left, Kernel::TermList right, unsigned sort);

  [[noreturn]] static void error(const vstring& message);
  [[noreturn]] static void formulaError(const Expression* expr);
  [[noreturn]] static void formulaError(const Expression* expr, const vstring& reason);
  [[noreturn]] static void termError(const Expression* expr);
  /** A number as a term, which the reader does not support; @b parent may be null. */
  [[noreturn]] static void integerError(const Expression* number, const Expression* parent);

  unsigned _termSort;
  unsigned _boolSort;
  UnitList* _units;
  Lib::DHMap<vstring, int> _types;
  Lib::DHMap<vstring, SymbolInfo*> _symbols;
  int _nextType;
  unsigned _nextVar;
  Lib::DHMap<vstring, Lib::List<int>*> _vars;
  Lib::Stack<Command> _commands;
  Lib::Stack<const void*> _exprs;
  Lib::Stack<int> _ints;
  Lib::Stack<void*> _formulas;
  Lib::Stack<Kernel::TermList> _terms;
  Lib::Stack<vstring> _letNames;
  Lib::Stack<Kernel::TermList> _numbers;
  Kernel::TermList _falseTerm;
  Kernel::TermList _trueTerm;
  Lib::DHMap<vstring, Lib::List<Kernel::Formula*>*> _formulaLets;
  Lib::DHMap<vstring, Lib::List<Kernel::TermList>*> _termLets;
  bool _haveConjecture;
};

} // namespace Parse

#endif // PARSE_SIMPLIFYPROVER_HPP
