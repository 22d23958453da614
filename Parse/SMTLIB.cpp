// Parse/SMTLIB.cpp
//
// The SMT-LIB 1 reader: benchmark attributes, sorts and declarations, and the
// work-stack reading of formulas and terms that the SMT-LIB 2 reader shares.
#include "Parse/SMTLIB.hpp"

#include <istream>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/NameArray.hpp"
#include "Lib/StringUtils.hpp"

#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Parse {

using namespace Kernel;
using Lib::env;
using Lib::Stack;
using Lib::DHMap;
using Expression = LispParser::Expression;
using LList = LispParser::List;

namespace {

// Turns one benchmark expression into sorts, symbols and formula units, in stages that hand over
// through member fields. The first stage only records, and it keeps the formula and assumptions as
// pointers, so the expression tree must live until the last stage has read them. The next stages
// put the recorded sorts and then the symbols into the shared environment, and the last one reads
// the formula and the assumptions against these. Names are recognised through keyword tables whose
// positions stand for enum values.
const char* const SORT_NAMES_1[] = {"Array1", "Array2", "Int", "Real", "U"};
// The enum also holds BS_BOOL, which this dialect lacks, so a position cannot simply be cast:
// "Int" is at 2, but BS_INT is 3.
const SMTLIB::BuiltInSorts SORT_VALUES_1[] = {SMTLIB::BS_ARRAY1, SMTLIB::BS_ARRAY2, SMTLIB::BS_INT,
                                              SMTLIB::BS_REAL, SMTLIB::BS_U};
const char* const SORT_NAMES_2[] = {"Array1", "Array2", "Bool", "Int", "Real", "U"};
// A name's position is its FormulaSymbol value, so a new keyword needs the same place here and in
// the enum: "and" is at 5, and so is FS_AND.
const char* const FORMULA_SYMBOL_NAMES[] = {"<",      "<=",           "=",   ">",       ">=",  "and",
                                            "distinct", "exists",     "flet", "forall", "if_then_else",
                                            "iff",    "implies",      "let", "not",     "or",  "xor"};
// Both tables follow TermSymbol and differ only at position 3, where division is div or /. The ~
// at 7 is TS_UMINUS.
const char* const TERM_SYMBOL_NAMES_1[] = {"*", "+", "-", "div", "ite", "select", "store", "~"};
const char* const TERM_SYMBOL_NAMES_2[] = {"*", "+", "-", "/", "ite", "select", "store", "~"};

Unit* inputUnit(Formula* f, Unit::InputType type)
{
  return new FormulaUnit(f, new Inference(Inference::INPUT), type);
}

} // namespace

SMTLIB::SMTLIB(const Shell::Options& opts, Mode mode) : SMTLIB(opts, mode, false) {}

SMTLIB::SMTLIB(const Shell::Options& opts, Mode mode, bool smt2)
  : _assumptionExprs(nullptr), _formulaExpr(nullptr), _definitionUnits(nullptr), _units(nullptr),
    _mode(mode), _intsAsReals(opts.smtlibConsiderIntsReal()), _nameFletFormulas(opts.smtlibFletAsDefinition()),
    _smt2(smt2), _intArraySort(0), _nestedArraySort(0), _nextVarNumber(0), _firstVisit(false),
    _currentExpr(nullptr)
{
}

SMTLIB::~SMTLIB()
{
  // _units is left alone because the caller takes it; buildFormula gave it copies of the
  // definition cells, so freeing the definition list here does not touch it.
  Lib::List<Expression*>::destroy(_assumptionExprs);
  UnitList::destroy(_definitionUnits);
}

// ---------------------------------------------------------------------------
// Keyword tables

SMTLIB::BuiltInSorts SMTLIB::getBuiltInSort(const vstring& name, bool smt2)
{
  static const Lib::NameArray names1(SORT_NAMES_1, 5);
  static const Lib::NameArray names2(SORT_NAMES_2, 6);
  if (smt2) {
    int i = names2.tryToFind(name.c_str());
    return i < 0 ? BS_INVALID : static_cast<BuiltInSorts>(i);
  }
  int i = names1.tryToFind(name.c_str());
  return i < 0 ? BS_INVALID : SORT_VALUES_1[i];
}

SMTLIB::FormulaSymbol SMTLIB::getFormulaSymbol(const vstring& name)
{
  static const Lib::NameArray names(FORMULA_SYMBOL_NAMES, 17);
  int i = names.tryToFind(name.c_str());
  return i < 0 ? FS_USER_PREDICATE : static_cast<FormulaSymbol>(i);
}

SMTLIB::TermSymbol SMTLIB::getTermSymbol(const vstring& name, unsigned arity, bool smt2)
{
  static const Lib::NameArray names1(TERM_SYMBOL_NAMES_1, 8);
  static const Lib::NameArray names2(TERM_SYMBOL_NAMES_2, 8);
  // The table gives TS_MINUS for "-". With one argument it is a negation instead, so (- 5) and (~
  // 5) read alike.
  if (name == "-" && arity == 1) {
    return TS_UMINUS;
  }
  int i = (smt2 ? names2 : names1).tryToFind(name.c_str());
  return i < 0 ? TS_USER_FUNCTION : static_cast<TermSymbol>(i);
}

// ---------------------------------------------------------------------------
// Stages

void SMTLIB::parse(std::istream& input)
{
  LispLexer lexer(input);
  LispParser parser(lexer);
  Expression* top = parser.parse();
  LispListReader topRdr(top);
  Expression* benchmark = topRdr.readListExpr();
  readBenchmark(benchmark->list);
  runLaterStages();
  // Anything after the benchmark is refused only here, when the stages have already run.
  topRdr.acceptEOL();
}

void SMTLIB::parse(Expression* benchmark)
{
  readBenchmark(benchmark->list);
  runLaterStages();
}

void SMTLIB::runLaterStages()
{
  // The modes are ordered numbers, so each test also holds for the later modes. Sorts must be in
  // the table before symbol types look them up, and symbols must be declared before the formula
  // uses them.
  if (_mode >= DECLARE_SORTS) {
    doSortDeclarations();
  }
  if (_mode >= DECLARE_SYMBOLS) {
    doFunctionDeclarations();
  }
  if (_mode == BUILD_FORMULA) {
    buildFormula();
  }
}

void SMTLIB::readBenchmark(LList* elements)
{
  LispListReader rdr(elements);
  rdr.acceptAtom("benchmark");
  _benchmarkName = rdr.readAtom();
  while (rdr.hasNext()) {
    if (rdr.tryAcceptAtom(":status") || rdr.tryAcceptAtom(":logic")) {
      rdr.readAtom();
    } else if (rdr.tryAcceptAtom(":source") || rdr.tryAcceptAtom(":category") ||
               rdr.tryAcceptAtom(":difficulty")) {
      if (!rdr.tryAcceptCurlyBrackets()) {
        rdr.readAtom();
      }
    } else if (rdr.tryAcceptAtom(":extrasorts")) {
      LispListReader sorts(rdr.readList());
      while (sorts.hasNext()) {
        readSort(sorts.readAtom());
      }
    } else if (rdr.tryAcceptAtom(":extrafuns")) {
      LispListReader decls(rdr.readList());
      while (decls.hasNext()) {
        readFunction(decls.readList());
      }
    } else if (rdr.tryAcceptAtom(":extrapreds")) {
      LispListReader decls(rdr.readList());
      while (decls.hasNext()) {
        readPredicate(decls.readList());
      }
    } else if (rdr.tryAcceptAtom(":assumption")) {
      if (!rdr.hasNext()) {
        rdr.lispCurrError("assumption expected after :assumption");
      }
      // Added at the front, so the list runs from the last assumption to the first; buildFormula
      // turns it round again.
      _assumptionExprs = new Lib::List<Expression*>(rdr.readNext(), _assumptionExprs);
    } else if (rdr.tryAcceptAtom(":formula")) {
      if (!rdr.hasNext()) {
        rdr.lispCurrError("formula expected after :formula");
      }
      if (_formulaExpr) {
        USER_ERROR("two :formula elements in one benchmark");
      }
      _formulaExpr = rdr.readNext();
    } else {
      // An element is still left here, so the end-of-list test fails and reports the unknown
      // attribute.
      rdr.acceptEOL();
    }
  }
}

void SMTLIB::readSort(const vstring& name)
{
  // getSort tries the built-in names first, so a declared sort with such a name could never be
  // reached.
  if (getBuiltInSort(name, _smt2) != BS_INVALID) {
    USER_ERROR("Cannot declare built-in sort: " + name);
  }
  _extraSortNames.push(name);
}

void SMTLIB::readFunction(LList* decl)
{
  static Stack<vstring> argSorts;
  argSorts.reset();
  LispListReader rdr(decl);
  vstring name = rdr.readAtom();
  if (!rdr.hasNext()) {
    rdr.lispCurrError("sort expected in the declaration of " + name);
  }
  Expression* first = rdr.readNext();
  if (first->isAtom()) {
    argSorts.push(first->str);
  } else {
    // A list in this place must begin Array Int Int, and it is recorded under the built-in name
    // Array1.
    LispListReader arr(first);
    if (!arr.hasNext() || arr.readNext()->toString(true) != "Array") {
      USER_ERROR("unknown non-atomic sort (we only handle arrays)");
    }
    if (!arr.hasNext()) {
      USER_ERROR("non-atomic sort has no domain and range");
    }
    if (arr.readNext()->toString(true) != "Int") {
      USER_ERROR("Array indeces are not int");
    }
    if (!arr.hasNext()) {
      USER_ERROR("non-atomic sort has no range sort");
    }
    if (arr.readNext()->toString(true) != "Int") {
      USER_ERROR("Array elements are not int (we only handle arrays of int)");
    }
    argSorts.push("Array1");
  }
  while (rdr.hasNext()) {
    argSorts.push(rdr.readAtom());
  }
  // The record is made only after the sorts have been read, so a refused declaration leaves none
  // behind.
  FunctionInfo& info = _symbolDecls.emplace();
  info.name = name;
  // The last sort read is the range and the others are the arguments: (f Int Real U) maps Int and
  // Real to U, and (c Int) is a constant.
  info.rangeSortName = argSorts.pop();
  for (size_t i = 0; i < argSorts.size(); i++) {
    info.argSortNames.push(argSorts[i]);
  }
}

void SMTLIB::readPredicate(LList* decl)
{
  LispListReader rdr(decl);
  vstring name = rdr.readAtom();
  FunctionInfo& info = _symbolDecls.emplace();
  info.name = name;
  while (rdr.hasNext()) {
    info.argSortNames.push(rdr.readAtom());
  }
  // rangeSortName stays empty; this flag makes getSymbolType take the formula sort without looking
  // it up.
  info.predicate = true;
}

void SMTLIB::doSortDeclarations()
{
  for (size_t i = _extraSortNames.size(); i > 0; i--) {
    // Stored under ordinaryName because getSort looks declared sorts up by that key.
    env.sorts->addSort(Signature::ordinaryName(_extraSortNames[i - 1]));
  }
}

unsigned SMTLIB::getSort(BuiltInSorts sort)
{
  switch (sort) {
  case BS_ARRAY1:
    // Made on first use, with 0 meaning not made yet, so a benchmark without arrays adds no array
    // sort.
    if (!_intArraySort) {
      _intArraySort = env.sorts->addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_INTEGER);
    }
    return _intArraySort;
  case BS_ARRAY2:
    if (!_nestedArraySort) {
      // Asking for the inner sort also sets _intArraySort, which getTermSelectOrStoreFn reads as
      // the element sort.
      _nestedArraySort = env.sorts->addArraySort(Sorts::SORT_INTEGER, getSort(BS_ARRAY1));
    }
    return _nestedArraySort;
  case BS_BOOL:
    return Sorts::SORT_FORMULA;
  case BS_INT:
    return _intsAsReals ? Sorts::SORT_REAL : Sorts::SORT_INTEGER;
  case BS_REAL:
    return Sorts::SORT_REAL;
  case BS_U:
    return Sorts::SORT_INDIVIDUAL;
  case BS_INVALID:
    break;
  }
  ASSERTION_VIOLATION;
  return 0;
}

unsigned SMTLIB::getSort(const vstring& name)
{
  BuiltInSorts bs = getBuiltInSort(name, _smt2);
  if (bs != BS_INVALID) {
    return getSort(bs);
  }
  // A declared sort, never one of the prover's own ($int, $i, ...).
  unsigned res;
  if (env.sorts->findSort(Signature::ordinaryName(name), res)) {
    return res;
  }
  USER_ERROR("undeclared sort: " + name);
}

BaseType* SMTLIB::getSymbolType(const FunctionInfo& info)
{
  static Stack<unsigned> argSorts;
  unsigned range = info.predicate ? static_cast<unsigned>(Sorts::SORT_FORMULA) : getSort(info.rangeSortName);
  argSorts.reset();
  for (size_t i = 0; i < info.argSortNames.size(); i++) {
    argSorts.push(getSort(info.argSortNames[i]));
  }
  unsigned arity = static_cast<unsigned>(argSorts.size());
  // An empty stack has no element 0 to point to, hence the null for a constant. The caller owns
  // the returned type.
  return BaseType::makeType(arity, arity ? &argSorts[0] : nullptr, range);
}

void SMTLIB::doFunctionDeclarations()
{
  for (size_t i = 0; i < _symbolDecls.size(); i++) {
    const FunctionInfo& info = _symbolDecls[i];
    BaseType* type = getSymbolType(info);
    unsigned arity = static_cast<unsigned>(info.argSortNames.size());
    bool added;
    vstring name = Signature::ordinaryName(info.name);
    bool quoted = Signature::quotedName(name);
    if (type->isFunctionType()) {
      unsigned fn = env.signature->addFunction(name, arity, added, quoted);
      Signature::Symbol* sym = env.signature->functionSymbol(fn);
      // A new symbol keeps the type object, so the delete at the end of the loop has to be
      // skipped.
      if (added) {
        sym->setType(type);
        continue;
      }
      // Declaring the same name and arity again is accepted when the types agree; the second type
      // object is then thrown away.
      if (*sym->fnType() != *type) {
        delete type;
        USER_ERROR("incompatible type for function " + info.name);
      }
    } else {
      unsigned pred = env.signature->addPredicate(name, arity, added, quoted);
      Signature::Symbol* sym = env.signature->predicateSymbol(pred);
      if (added) {
        sym->setType(type);
        continue;
      }
      if (*sym->predType() != *type) {
        delete type;
        USER_ERROR("incompatible type for predicate " + info.name);
      }
    }
    delete type;
  }
}

void SMTLIB::buildFormula()
{
  if (!_formulaExpr) {
    USER_ERROR("benchmark " + _benchmarkName + " has no :formula to read");
  }
  Formula* f = readFormula(_formulaExpr);
  env.statistics->inputFormulas++;
  _units = new UnitList(inputUnit(f, Unit::NEGATED_CONJECTURE), _units);
  // The list runs last to first and each unit goes to the front, which restores the input order:
  // assumptions a1 and a2 give the units a1, a2, formula.
  for (Lib::List<Expression*>* a = _assumptionExprs; a; a = a->tail()) {
    Formula* af = readFormula(a->head());
    env.statistics->inputFormulas++;
    _units = new UnitList(inputUnit(af, Unit::AXIOM), _units);
  }
  if (_definitionUnits) {
    static Stack<Unit*> defs;
    defs.reset();
    // The cells are copied because concat links them into the list the caller takes, while the
    // destructor frees _definitionUnits. The order is kept: D2, D1 is stacked that way, popped as
    // D1 then D2, and each goes to the front, giving D2, D1.
    for (UnitList* d = _definitionUnits; d; d = d->tail()) {
      defs.push(d->head());
    }
    UnitList* copy = nullptr;
    while (!defs.isEmpty()) {
      copy = new UnitList(defs.pop(), copy);
    }
    _units = UnitList::concat(_units, copy);
  }
}

} // namespace Parse
