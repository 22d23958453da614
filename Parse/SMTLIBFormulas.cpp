// Parse/SMTLIBFormulas.cpp
//
// Reading SMT-LIB formulas and terms over an explicit work stack. Every entry
// of the stack (an expression and whether it is a formula) has a null marker
// above it when pushed; popping the marker starts the entry's first visit.
// An operation whose subexpressions are not read yet requests all of them
// and is visited again once they are done; results are cached per node.
#include "Parse/SMTLIB.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/StringUtils.hpp"

#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"

#include "Shell/DistinctGroupExpansion.hpp"

namespace Parse {

using namespace Kernel;
using Lib::env;
using Lib::Stack;
using Lib::DHMap;
using Expression = LispParser::Expression;

namespace {

// Reads formulas and terms depth first without recursion. readFormula runs a loop that hands the
// expression on top of the stack to tryReadFormula or tryReadTerm, which return false after
// pushing the parts they still miss. Since no part is read by a nested call, the static argument
// stacks are not overwritten in the middle of a visit. Names are bound in _termVars and
// _formulaVars while their binder waits on the stack, and are removed when it completes. One
// expression may be visited several times, so side effects must happen once or bear repeating.
const vstring& sortName(unsigned sort)
{
  return env.sorts->sortName(sort);
}

/** A list of two elements whose first is an atom beginning with "?": the form of a quantified variable. */
bool isVariableDeclaration(const Expression* e)
{
  // Exactly two elements pass: (?x) fails for want of a second cell, and a longer list fails on
  // its third.
  if (!e->isList() || !e->list || !e->list->tail() || e->list->tail()->tail()) {
    return false;
  }
  const Expression* name = e->list->head();
  return name->isAtom() && !name->str.empty() && name->str[0] == '?';
}

} // namespace

Formula* SMTLIB::readFormula(Expression* top)
{
  // Has to run before the loop, because tryReadDistinct consults the set while reading.
  findAssertedDistincts(top);
  // The caches are keyed by node address and variable numbers start again at 0, so results of an
  // earlier formula must not survive into this one.
  _formulaCache.reset();
  _termCache.reset();
  _nextVarNumber = 0;
  _variableSorts.reset();
  _workStack.reset();
  requestSubexpressionProcessing(top, true);
  while (!_workStack.isEmpty()) {
    // For (and p q) the visits are: the conjunction, which requests p and q; then q; then p; then
    // the conjunction again, now with both results cached. Only the first visit to each expression
    // meets the marker.
    if (!_workStack.top().first) {
      _workStack.pop();
      _firstVisit = true;
    } else {
      _firstVisit = false;
    }
    _currentExpr = _workStack.top().first;
    // A read that succeeds requests no subexpression, so its own entry is on top.
    if (_workStack.top().second) {
      Formula* f;
      if (tryReadFormula(_currentExpr, f)) {
        ASS(_workStack.top().first == _currentExpr && _workStack.top().second);
        _workStack.pop();
        // The parent finds the result here when its own entry comes to the top again.
        _formulaCache.insert(_currentExpr, f);
      }
    } else {
      TermList t;
      if (tryReadTerm(_currentExpr, t)) {
        ASS(_workStack.top().first == _currentExpr && !_workStack.top().second);
        _workStack.pop();
        _termCache.insert(_currentExpr, t);
      }
    }
  }
  // The stack runs empty only once top itself has been read, so its result is in the cache.
  return _formulaCache.get(top);
}

void SMTLIB::requestSubexpressionProcessing(Expression* e, bool isFormula)
{
  // The expression goes in below its marker, so the marker is met first. The flag stored with the
  // marker is not read.
  _workStack.push(std::make_pair(e, isFormula));
  _workStack.push(std::make_pair(static_cast<Expression*>(nullptr), true));
}

bool SMTLIB::tryGetArgumentFormula(Expression* parent, Expression* e, Formula*& out)
{
  (void)parent;
  // A hit means that the part was read since an earlier visit. After a miss the caller has to
  // return false, so that the requested part gets its turn.
  if (_formulaCache.find(e, out)) {
    return true;
  }
  requestSubexpressionProcessing(e, true);
  return false;
}

bool SMTLIB::tryGetArgumentTerm(Expression* parent, Expression* e, TermList& out)
{
  (void)parent;
  if (_termCache.find(e, out)) {
    return true;
  }
  requestSubexpressionProcessing(e, false);
  return false;
}

bool SMTLIB::tryReadFormula(Expression* e, Formula*& out)
{
  if (e->isAtom()) {
    out = readFormulaFromAtom(e->str);
    return true;
  }
  LispListReader rdr(e);
  // A head that is no keyword comes out as FS_USER_PREDICATE and is looked up among the declared
  // predicates.
  vstring head = rdr.readAtom();
  FormulaSymbol fs = getFormulaSymbol(head);
  switch (fs) {
  case FS_LESS:
  case FS_LESS_EQ:
  case FS_EQ:
  case FS_GREATER:
  case FS_GREATER_EQ:
  case FS_USER_PREDICATE: {
    Literal* lit;
    if (!tryReadNonPropAtom(fs, e, lit)) {
      return false;
    }
    out = new AtomicFormula(lit);
    return true;
  }
  case FS_DISTINCT:
    return tryReadDistinct(e, out);
  case FS_EXISTS:
  case FS_FORALL:
    return tryReadQuantifier(fs == FS_FORALL, e, out);
  case FS_FLET:
    return tryReadFlet(e, out);
  case FS_LET:
    return tryReadLet(e, out);
  case FS_AND:
  case FS_OR:
  case FS_NOT:
  case FS_IMPLIES:
  case FS_IFF:
  case FS_XOR:
  case FS_IF_THEN_ELSE:
    return tryReadConnective(fs, e, out);
  }
  ASSERTION_VIOLATION;
  return false;
}

Formula* SMTLIB::readFormulaFromAtom(const vstring& name)
{
  if (name == "true") {
    return Formula::trueFormula();
  }
  if (name == "false") {
    return Formula::falseFormula();
  }
  // Every use of a flet variable yields the same Formula object, not a copy.
  if (name[0] == '$') {
    Formula* f;
    if (!_formulaVars.find(name, f)) {
      USER_ERROR("undefined formula variable " + name);
    }
    return f;
  }
  if (name[0] == '?') {
    USER_ERROR("term variable where formula was expected: " + name);
  }
  unsigned pred;
  // Arity 0 is asked for, so a predicate declared only with arguments is not found by its bare
  // name.
  if (!declaredSymbol(true, name, 0, pred)) {
    USER_ERROR("undeclared propositional predicate: " + name);
  }
  return new AtomicFormula(Literal::create(pred, 0, true, false, nullptr));
}

unsigned SMTLIB::getMandatoryConnectiveArgCnt(FormulaSymbol symbol)
{
  switch (symbol) {
  case FS_IF_THEN_ELSE:
    return 3;
  case FS_IFF:
  case FS_IMPLIES:
  case FS_XOR:
    return 2;
  case FS_NOT:
    return 1;
  default:
    // Here 0 stands for no fixed number; tryReadConnective has refused an empty argument list
    // before it asks.
    return 0;
  }
}

bool SMTLIB::tryReadConnective(FormulaSymbol symbol, Expression* e, Formula*& out)
{
  static Stack<Formula*> argForms;
  argForms.reset();
  LispListReader rdr(e);
  rdr.readNext();
  if (!rdr.hasNext()) {
    USER_ERROR("conective with no arguments: " + e->toString(true));
  }
  bool missing = false;
  // The loop goes on after a miss, so that all missing arguments are requested in one visit. The
  // nulls pushed in their place are not used, because the method then returns false.
  while (rdr.hasNext()) {
    Formula* f = nullptr;
    if (!tryGetArgumentFormula(e, rdr.readNext(), f)) {
      missing = true;
    }
    argForms.push(f);
  }
  if (missing) {
    return false;
  }
  unsigned cnt = getMandatoryConnectiveArgCnt(symbol);
  if (cnt != 0 && cnt != argForms.size()) {
    USER_ERROR("invalid argument number: " + e->toString(true));
  }
  switch (symbol) {
  case FS_AND:
  case FS_OR: {
    // A conjunction or disjunction of one formula is that formula, so no junction is built.
    if (argForms.size() == 1) {
      out = argForms[0];
      return true;
    }
    FormulaList* args = nullptr;
    // Going from the last argument back while adding at the front keeps the input order.
    for (size_t i = argForms.size(); i > 0; i--) {
      args = new FormulaList(argForms[i - 1], args);
    }
    out = new JunctionFormula(symbol == FS_AND ? AND : OR, args);
    return true;
  }
  case FS_NOT:
    out = new NegatedFormula(argForms[0]);
    return true;
  case FS_IMPLIES:
    out = new BinaryFormula(IMP, argForms[0], argForms[1]);
    return true;
  case FS_IFF:
    out = new BinaryFormula(IFF, argForms[0], argForms[1]);
    return true;
  case FS_XOR:
    out = new BinaryFormula(XOR, argForms[0], argForms[1]);
    return true;
  case FS_IF_THEN_ELSE:
    out = Formula::createITE(argForms[0], argForms[1], argForms[2]);
    return true;
  default:
    ASSERTION_VIOLATION;
    return false;
  }
}

bool SMTLIB::tryReadQuantifier(bool univ, Expression* e, Formula*& out)
{
  static Stack<Expression*> qExprs;
  static Stack<vstring> varNames;
  qExprs.reset();
  LispListReader rdr(e);
  rdr.readNext();
  while (rdr.hasNext()) {
    qExprs.push(rdr.readNext());
  }
  // A last element of the shape of a variable declaration, (?x S), is one: a
  // body would be a formula, and no formula is a list headed by a term variable.
  if (qExprs.isEmpty() || isVariableDeclaration(qExprs.top())) {
    USER_ERROR("quantifier without body: " + e->toString(true));
  }
  Expression* body = qExprs.pop();
  varNames.reset();
  for (size_t i = 0; i < qExprs.size(); i++) {
    LispListReader decl(qExprs[i]);
    vstring name = decl.readAtom();
    vstring sort = decl.readAtom();
    decl.acceptEOL();
    if (name[0] != '?') {
      USER_ERROR("term variable expected in quantifier: " + name);
    }
    // Variables are bound on the first visit only; on the next one the names are already in the
    // map and would be refused. A name repeated in one quantifier, or quantified again inside its
    // body, fails this same test.
    if (_firstVisit) {
      if (_termVars.find(name)) {
        USER_ERROR("quantifying bound variable: " + name);
      }
      // Numbers are not reused within a formula, so two neighbouring quantifiers over ?x get
      // different variables, say 0 and 1.
      unsigned var = _nextVarNumber++;
      _termVars.insert(name, TermList(var, false));
      // Pushed in step with _nextVarNumber, so the sort of variable n is at index n, where getSort
      // looks for it.
      _variableSorts.push(getSort(sort));
    }
    varNames.push(name);
  }
  Formula* f;
  if (!tryGetArgumentFormula(e, body, f)) {
    return false;
  }
  VarList* vars = nullptr;
  // Walking backwards while adding at the front lists the variables in declared order. Removing
  // each name ends its scope, so a later quantifier may bind it again.
  for (size_t i = varNames.size(); i > 0; i--) {
    TermList v = _termVars.get(varNames[i - 1]);
    vars = new VarList(static_cast<int>(v.var()), vars);
    _termVars.remove(varNames[i - 1]);
  }
  out = new QuantifiedFormula(univ ? FORALL : EXISTS, vars, f);
  return true;
}

// Takes three visits: the first requests the bound term, the second binds the name and requests
// the body, the third removes the name. While its own term is being read, the name is not bound
// yet. Uses of the variable turn into the term itself, so no let is left in the result.
bool SMTLIB::tryReadLet(Expression* e, Formula*& out)
{
  LispListReader rdr(e);
  rdr.acceptAtom("let");
  LispListReader bind(rdr.readList());
  vstring name = bind.readAtom();
  if (name[0] != '?') {
    USER_ERROR("invalid term variable name: " + name);
  }
  if (!bind.hasNext()) {
    bind.lispCurrError("let binding without a term in " + e->toString(true));
  }
  Expression* bound = bind.readNext();
  bind.acceptEOL();
  if (!rdr.hasNext()) {
    rdr.lispCurrError("let without body in " + e->toString(true));
  }
  Expression* body = rdr.readNext();
  // Shadowing is refused. The test belongs to the first visit, since on the last one the name is
  // bound by this very let.
  if (_firstVisit && _termVars.find(name)) {
    USER_ERROR("let binds a variable that is already bound: " + name);
  }
  TermList t;
  if (!tryGetArgumentTerm(e, bound, t)) {
    return false;
  }
  // Runs again on the last visit with the same cached term, so it has to accept a name that is
  // already present.
  _termVars.set(name, t);
  if (!tryGetArgumentFormula(e, body, out)) {
    return false;
  }
  _termVars.remove(name);
  return true;
}

bool SMTLIB::tryReadFlet(Expression* e, Formula*& out)
{
  LispListReader rdr(e);
  rdr.acceptAtom("flet");
  LispListReader bind(rdr.readList());
  vstring name = bind.readAtom();
  if (name[0] != '$') {
    USER_ERROR("invalid formula variable name: " + name);
  }
  if (_firstVisit && _formulaVars.find(name)) {
    USER_ERROR("flet binds a formula variable that is already bound: " + name);
  }
  if (!bind.hasNext()) {
    bind.lispCurrError("flet binding without a formula in " + e->toString(true));
  }
  Expression* bound = bind.readNext();
  bind.acceptEOL();
  if (!rdr.hasNext()) {
    rdr.lispCurrError("flet without body in " + e->toString(true));
  }
  Expression* body = rdr.readNext();
  Formula* f;
  if (!tryGetArgumentFormula(e, bound, f)) {
    return false;
  }
  // Binds on the second visit and leaves the binding alone on the third; naming the formula again
  // would make a second predicate with its own definition.
  if (!_formulaVars.find(name)) {
    if (_nameFletFormulas) {
      f = nameFormula(f, name);
    }
    _formulaVars.insert(name, f);
  }
  if (!tryGetArgumentFormula(e, body, out)) {
    return false;
  }
  _formulaVars.remove(name);
  return true;
}

// Puts an atom over the free variables of f in its place and files the definition "atom iff f",
// which buildFormula adds to the units. If $f stands for (p ?x) and ?x is variable 0, the result
// is a fresh predicate applied to X0, and the definition says for all X0 that it is equivalent to
// p(X0).
Formula* SMTLIB::nameFormula(Formula* f, const vstring& name)
{
  static DHMap<unsigned, unsigned> sorts;
  static Stack<unsigned> argSorts;
  static Stack<TermList> args;
  sorts.reset();
  argSorts.reset();
  args.reset();
  VarList* free = f->freeVariables();
  SortHelper::collectVariableSorts(f, sorts);
  for (VarList* v = free; v; v = v->tail()) {
    unsigned var = static_cast<unsigned>(v->head());
    args.push(TermList(var, false));
    // This default stands for a variable for which no sort was collected.
    unsigned s = Sorts::SORT_INDIVIDUAL;
    sorts.find(var, s);
    argSorts.push(s);
  }
  unsigned n = static_cast<unsigned>(args.size());
  vstring suffix = Lib::StringUtils::sanitizeSuffix(name);
  unsigned pred = env.signature->addFreshPredicateWhileReading(n, "sP", suffix.c_str());
  env.signature->predicateSymbol(pred)->setType(
      BaseType::makeType(n, n ? &argSorts[0] : nullptr, Sorts::SORT_FORMULA));
  Color color = f->getColor();
  if (color == COLOR_INVALID) {
    USER_ERROR("invalid color in formula " + f->toString());
  }
  if (color != COLOR_TRANSPARENT) {
    // The predicate stands for f in other formulas, so it must carry the color that f has.
    env.signature->predicateSymbol(pred)->addColor(color);
  }
  Formula* atom = new AtomicFormula(Literal::create(pred, n, true, false, n ? &args[0] : nullptr));
  Formula* def = new BinaryFormula(IFF, atom, f);
  // Without free variables the equivalence is closed already and needs no quantifier.
  if (free) {
    def = new QuantifiedFormula(FORALL, free, def);
  }
  _definitionUnits =
      new UnitList(new FormulaUnit(def, new Inference(Inference::INPUT), Unit::AXIOM), _definitionUnits);
  return atom;
}

bool SMTLIB::tryReadDistinct(Expression* e, Formula*& out)
{
  Stack<TermList> args;
  LispListReader rdr(e);
  rdr.acceptAtom("distinct");
  if (!readTermArgs(e, rdr, args)) {
    return false;
  }
  unsigned n = static_cast<unsigned>(args.size());
  // Tested before args[0] is read below, which an empty argument list would not have.
  if (n < 2) {
    USER_ERROR("distinct predicate should have at least two arguments: " + e->toString(true));
  }
  unsigned sort = getSort(args[0]);
  for (unsigned i = 1; i < n; i++) {
    // Comparing each argument with the first is enough to make all sorts agree.
    if (getSort(args[i]) != sort) {
      USER_ERROR("sort mismatch in distinct predicate: " + e->toString(true));
    }
  }
  // The meaning the TPTP reader gives "$distinct". Over constants: a distinct
  // group of the signature when the formula asserts it as it stands and it has
  // too many members to be always expanded, else the pairwise disequalities.
  // Over other terms, which a group cannot hold, the disequalities too.
  if (_assertedDistincts.find(e) && Shell::DistinctGroupExpansion::groupConstants(args)) {
    // The group carries the constraint from here on, so the expression itself adds nothing more.
    out = new Formula(TRUE);
    return true;
  }
  // Reversed, so that the conjunction pairs the first argument with each
  // later one first, then the second, and so on, each pair in argument order.
  Stack<TermList> reversed(n);
  // For (distinct a b c) the stack holds c, b, a from the bottom up, and the pairs come out as a
  // and b, a and c, b and c.
  for (unsigned i = n; i > 0; i--) {
    reversed.push(args[i - 1]);
  }
  out = Shell::DistinctGroupExpansion::disequalities(reversed, sort);
  return true;
}

// A distinct group holds for the whole problem, so it may replace only what is asserted outright;
// under a negation or a disjunction it would claim too much. Only direct members of a top
// conjunction are collected, so one in a nested conjunction is read as disequalities.
void SMTLIB::findAssertedDistincts(Expression* top)
{
  _assertedDistincts.reset();
  auto headedBy = [](const Expression* e, FormulaSymbol symbol) {
    return e->isList() && e->list && e->list->head()->isAtom() && getFormulaSymbol(e->list->head()->str) == symbol;
  };
  if (headedBy(top, FS_DISTINCT)) {
    _assertedDistincts.insert(top);
  } else if (headedBy(top, FS_AND)) {
    for (LispParser::List* m = top->list->tail(); m; m = m->tail()) {
      if (headedBy(m->head(), FS_DISTINCT)) {
        _assertedDistincts.insert(m->head());
      }
    }
  }
}

Theory::Interpretation SMTLIB::getFormulaSymbolInterpretation(FormulaSymbol symbol, unsigned sort)
{
  // The sort passed in is that of the first argument; orderings exist here for integers and reals
  // only. Equality does not come this way, as tryReadNonPropAtom handles it first.
  bool isInt = sort == Sorts::SORT_INTEGER;
  if (isInt || sort == Sorts::SORT_REAL) {
    switch (symbol) {
    case FS_LESS:
      return isInt ? Theory::INT_LESS : Theory::REAL_LESS;
    case FS_LESS_EQ:
      return isInt ? Theory::INT_LESSEQ : Theory::REAL_LESSEQ;
    case FS_GREATER:
      return isInt ? Theory::INT_GREATER : Theory::REAL_GREATER;
    case FS_GREATER_EQ:
      return isInt ? Theory::INT_GREATEREQ : Theory::REAL_GREATEREQ;
    default:
      break;
    }
  }
  static const char* const keywords[] = {"<", "<=", "=", ">", ">="};
  // The first five FormulaSymbol values match the table, and the test keeps larger ones from
  // indexing past its end.
  USER_ERROR("invalid sort " + sortName(sort) + " for interpretation " +
             (symbol <= FS_GREATER_EQ ? keywords[symbol] : "?"));
}

bool SMTLIB::tryReadNonPropAtom(FormulaSymbol symbol, Expression* e, Literal*& out)
{
  static Stack<TermList> args;
  LispListReader rdr(e);
  vstring name = rdr.readAtom();
  args.reset();
  if (!readTermArgs(e, rdr, args)) {
    return false;
  }
  unsigned arity = static_cast<unsigned>(args.size());
  // Equality accepts any sort that both sides share, so it is handled apart from the predicates
  // with a fixed type.
  if (symbol == FS_EQ) {
    if (arity != 2) {
      USER_ERROR("equality requires two arguments: " + e->toString(true));
    }
    unsigned sort = getSort(args[0]);
    if (getSort(args[1]) != sort) {
      USER_ERROR("equality argument sort mismatch: " + e->toString(true));
    }
    out = Literal::createEquality(true, args[0], args[1], sort);
    return true;
  }
  unsigned pred;
  if (symbol == FS_USER_PREDICATE) {
    if (!declaredSymbol(true, name, arity, pred)) {
      USER_ERROR("undeclared predicate: " + name + "/" + Lib::Int::toString(arity));
    }
  } else {
    if (arity == 0) {
      USER_ERROR("interpreted predicate with zero arity: " + name);
    }
    Theory::Interpretation itp = getFormulaSymbolInterpretation(symbol, getSort(args[0]));
    if (Theory::getArity(itp) != arity) {
      USER_ERROR("invalid predicate arity: " + name);
    }
    pred = Theory::getPredNum(itp);
  }
  // The interpretation was chosen by the first argument alone, and this checks the others. (< 1
  // 2.5) takes the integer predicate and fails on 2.5, unless integers are read as reals.
  ensureArgumentSorts(true, pred, arity ? &args[0] : nullptr);
  out = Literal::create(pred, arity, true, false, arity ? &args[0] : nullptr);
  return true;
}

Theory::Interpretation SMTLIB::getTermSymbolInterpretation(TermSymbol symbol, unsigned sort)
{
  bool isInt = sort == Sorts::SORT_INTEGER;
  if (isInt || sort == Sorts::SORT_REAL) {
    switch (symbol) {
    case TS_MULTIPLY:
      return isInt ? Theory::INT_PRODUCT : Theory::REAL_PRODUCT;
    case TS_PLUS:
      return isInt ? Theory::INT_SUM : Theory::REAL_SUM;
    case TS_MINUS:
      return isInt ? Theory::INT_DIFFERENCE : Theory::REAL_DIFFERENCE;
    case TS_DIVIDE:
      return isInt ? Theory::INT_DIVIDE : Theory::REAL_DIVIDE;
    case TS_UMINUS:
      return isInt ? Theory::INT_UMINUS : Theory::REAL_UMINUS;
    default:
      break;
    }
  }
  // One entry for each TermSymbol value in enum order, so any symbol can index the table.
  static const char* const keywords[] = {"*", "+", "-", "div", "ite", "select", "store", "~", "?"};
  USER_ERROR("invalid sort " + sortName(sort) + " for interpretation " + keywords[symbol]);
}

bool SMTLIB::tryReadTerm(Expression* e, TermList& out)
{
  static Stack<TermList> args;
  if (e->isAtom()) {
    out = readTermFromAtom(e->str);
    return true;
  }
  LispListReader rdr(e);
  unsigned arity = static_cast<unsigned>(Lib::List<Expression*>::length(e->list));
  // The head is not an argument. The guard keeps an empty list from wrapping round to a huge
  // unsigned count.
  arity = arity ? arity - 1 : 0;
  vstring name = rdr.readAtom();
  TermSymbol ts = getTermSymbol(name, arity, _smt2);
  // Split off before readTermArgs, because the first part of an ite is a formula and not a term.
  if (ts == TS_ITE) {
    return tryReadTermIte(e, out);
  }
  args.reset();
  if (!readTermArgs(e, rdr, args)) {
    return false;
  }
  unsigned fn;
  switch (ts) {
  case TS_USER_FUNCTION: {
    if (!declaredSymbol(false, name, arity, fn)) {
      USER_ERROR("undeclared function: " + name + "/" + Lib::Int::toString(arity));
    }
    break;
  }
  case TS_SELECT:
  case TS_STORE:
    fn = getTermSelectOrStoreFn(e, ts, args);
    break;
  default: {
    if (arity == 0) {
      USER_ERROR("interpreted function with zero arity: " + name);
    }
    Theory::Interpretation itp = getTermSymbolInterpretation(ts, getSort(args[0]));
    // Operators are not chained: (+ 1 2 3) has three arguments where the sum takes two, so it is
    // refused.
    if (Theory::getArity(itp) != arity) {
      USER_ERROR("invalid function arity: " + e->toString(true));
    }
    fn = Theory::getFnNum(itp);
    break;
  }
  }
  ensureArgumentSorts(false, fn, arity ? &args[0] : nullptr);
  out = TermList(Term::create(fn, arity, arity ? &args[0] : nullptr));
  return true;
}

bool SMTLIB::tryReadTermIte(Expression* e, TermList& out)
{
  LispListReader rdr(e);
  rdr.acceptAtom("ite");
  Expression* parts[3];
  for (int i = 0; i < 3; i++) {
    if (!rdr.hasNext()) {
      USER_ERROR("ite term needs a condition and two branches: " + e->toString(true));
    }
    parts[i] = rdr.readNext();
  }
  Formula* cond = nullptr;
  TermList thenBranch;
  TermList elseBranch;
  bool ok = tryGetArgumentFormula(e, parts[0], cond);
  // The call stands before the && so that it is made even if an earlier part is missing; all three
  // parts are then requested in one visit.
  ok = tryGetArgumentTerm(e, parts[1], thenBranch) && ok;
  ok = tryGetArgumentTerm(e, parts[2], elseBranch) && ok;
  if (!ok) {
    return false;
  }
  out = TermList(Term::createITE(cond, thenBranch, elseBranch));
  return true;
}

bool SMTLIB::readTermArgs(Expression* parent, LispListReader& reader, Stack<TermList>& args)
{
  bool complete = true;
  while (reader.hasNext()) {
    Expression* arg = reader.readNext();
    TermList t = TermList::makeEmpty();
    // Atoms are read on the spot at each visit, without the work stack or the cache; only lists
    // are requested.
    if (arg->isAtom()) {
      t = readTermFromAtom(arg->str);
    } else if (!tryGetArgumentTerm(parent, arg, t)) {
      complete = false;
    }
    // For a missing argument this is the empty term, which merely holds its place. The caller must
    // not use args unless the method returns true.
    args.push(t);
  }
  return complete;
}

TermList SMTLIB::readTermFromAtom(const vstring& name)
{
  // Quantified and let variables share one map: the first kind gives a numbered variable, the
  // second its bound term.
  if (name[0] == '?') {
    TermList t;
    if (!_termVars.find(name, t)) {
      USER_ERROR("undefined term variable: " + name);
    }
    return t;
  }
  // A numeral starts with a digit and so has no sign: minus five is (- 5) or (~ 5), while -5 would
  // be looked up as a declared constant.
  if (name[0] >= '0' && name[0] <= '9') {
    bool integer = Lib::StringUtils::isPositiveInteger(name);
    if (!_intsAsReals && integer) {
      int value;
      // Fails for a numeral outside the range of int, which then becomes a constant named by its
      // digits.
      if (Lib::Int::stringToInt(name, value)) {
        return TermList(Theory::representConstant(IntegerConstantType(value)));
      }
      return numeralWithoutValue(name, Sorts::SORT_INTEGER);
    }
    // Whole numbers come here too when integers are read as reals, so 3 then becomes a real
    // constant.
    if (Lib::StringUtils::isPositiveDecimal(name)) {
      try {
        return TermList(Theory::representConstant(RealConstantType(name)));
      } catch (const ArithmeticException&) {
        // Named as a real numeral of TPTP, as which it prints and reads back.
        return numeralWithoutValue(integer ? name + ".0" : name, Sorts::SORT_REAL);
      }
    }
    USER_ERROR("invalid base term: " + name);
  }
  unsigned constant;
  if (!declaredSymbol(false, name, 0, constant)) {
    USER_ERROR("undeclared constant: " + name);
  }
  return TermList(Term::create(constant, 0, nullptr));
}

TermList SMTLIB::numeralWithoutValue(const vstring& text, unsigned sort)
{
  bool added;
  // No input name is a numeral's text (ordinaryName quotes it), so the key is
  // this numeral's, made here or by an earlier occurrence of the text.
  unsigned constant = env.signature->addFunction(text, 0, added);
  // A repeated numeral finds its constant typed and marked already.
  if (added) {
    env.signature->functionSymbol(constant)->setType(BaseType::makeType0(sort));
    env.signature->markNumeralWithoutValue(constant, sort);
  }
  return TermList(Term::create(constant, 0, nullptr));
}

bool SMTLIB::declaredSymbol(bool predicate, const vstring& name, unsigned arity, unsigned& number)
{
  vstring symbol = Signature::ordinaryName(name);
  // The test has to come first, because addPredicate and addFunction create a symbol that does not
  // exist. After it they only deliver the number of a declared one.
  if (predicate ? !env.signature->predicateExists(symbol, arity) : !env.signature->functionExists(symbol, arity)) {
    return false;
  }
  bool added;
  bool quoted = Signature::quotedName(symbol);
  number = predicate ? env.signature->addPredicate(symbol, arity, added, quoted)
                     : env.signature->addFunction(symbol, arity, added, quoted);
  return true;
}

unsigned SMTLIB::getTermSelectOrStoreFn(Expression* e, TermSymbol symbol, const Stack<TermList>& args)
{
  // The counts are checked first because args[0], args[1] and, for store, args[2] are read below.
  if (symbol == TS_SELECT && args.size() != 2) {
    USER_ERROR("select should be a binary function: " + e->toString(true));
  }
  if (symbol == TS_STORE && args.size() != 3) {
    USER_ERROR("store should be a ternary function: " + e->toString(true));
  }
  unsigned arraySort = getSort(args[0]);
  unsigned indexSort;
  unsigned valueSort;
  // Testing for 0 keeps an array sort that was never made from matching anything.
  if (_intArraySort && arraySort == _intArraySort) {
    indexSort = getSort(BS_INT);
    valueSort = getSort(BS_INT);
  } else if (_nestedArraySort && arraySort == _nestedArraySort) {
    indexSort = getSort(BS_INT);
    // Set whenever _nestedArraySort is, since getSort makes the inner sort on the way to the
    // nested one.
    valueSort = _intArraySort;
  } else {
    USER_ERROR("invalid array sort: " + sortName(arraySort) + " in " + e->toString(true));
  }
  unsigned s = getSort(args[1]);
  if (s != indexSort) {
    USER_ERROR("invalid second argument sort: " + sortName(s) + " in " + e->toString(true));
  }
  if (symbol == TS_STORE) {
    s = getSort(args[2]);
    if (s != valueSort) {
      USER_ERROR("invalid third argument sort: " + sortName(s) + " in " + e->toString(true));
    }
  }
  return Theory::getSymbolForStructuredSort(arraySort, symbol == TS_SELECT ? Theory::ARRAY_SELECT
                                                                            : Theory::ARRAY_STORE);
}

void SMTLIB::ensureArgumentSorts(bool isPredicate, unsigned symbol, const TermList* args)
{
  Signature::Symbol* sym =
      isPredicate ? env.signature->predicateSymbol(symbol) : env.signature->functionSymbol(symbol);
  BaseType* type = isPredicate ? sym->predType() : sym->fnType();
  // For a constant or a propositional predicate the arity is 0, so the loop does not touch args,
  // which is then null.
  unsigned arity = type->arity();
  for (unsigned i = 0; i < arity; i++) {
    if (getSort(args[i]) != type->arg(i)) {
      USER_ERROR("argument sort mismatch: " + args[i].toString());
    }
  }
}

// A variable does not carry its sort, so when the sort of t hangs on one, the variable's number
// indexes _variableSorts. This works only for terms of the formula being read, because readFormula
// empties that stack at its start.
unsigned SMTLIB::getSort(TermList t)
{
  unsigned sort;
  TermList master;
  if (SortHelper::getResultSortOrMasterVariable(t, sort, master)) {
    return sort;
  }
  ASS_L(master.var(), _variableSorts.size());
  return _variableSorts[master.var()];
}

} // namespace Parse
