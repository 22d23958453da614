// Program/LoopAnalyzer.cpp
//
// The let-in translations run the statements of a path in order: the let of
// the first statement is the outermost, so every later statement, guard and
// index sees the values the earlier ones left. Loop properties are stated for
// every integer X0; those that bound a counter only hold from iteration 0 on,
// so they carry the premise 0 <= X0 (value functions are eliminated symbols
// and may take any value at negative iterations).
#include "Program/LoopAnalyzer.hpp"

#include <iostream>
#include <sstream>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/RegularFile.hpp"
#include "Lib/ScopedPtr.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/NumericConstants.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/FOOLElimination.hpp"
#include "Shell/Options.hpp"

#include "Program/InvariantHelper.hpp"

namespace Program {

using namespace Kernel;
using Lib::env;
using Lib::List;
using Lib::Stack;

namespace {

// Turns a while loop into first-order properties over iteration numbers and hands them to symbol
// elimination. analyze() classifies the variables, splits the body into paths, derives formulas
// for counters, next states, array writes and the loop condition, and collects them in _units;
// runSEI() then needs that list, so it comes second. A scalar x appears as x (final value), x0
// (initial value) and x(i) (value at iteration i), an array likewise with a position added.
// Formulas are first written with plain names, then wrapped in lets that rebind those names to the
// values at iteration X0.
const char* const LINE = "---------------------\n";

// The numbers follow a convention that formulas built in different methods share: X0 is the
// iteration, X1 an array position, a second iteration or a counter value, and in the update
// predicates X2 is the position, X3 the written value and X4 a later iteration.
TermList var(unsigned n) { return TermList(n, false); }

TermList num(int value) { return TermList(Theory::representConstant(IntegerConstantType(value))); }

TermList constant(unsigned f) { return TermList(Term::create(f, 0, nullptr)); }

Formula* atom(Literal* l) { return new AtomicFormula(l); }

Formula* intEq(TermList a, TermList b) { return atom(Literal::createEquality(true, a, b, Sorts::SORT_INTEGER)); }

Formula* pred(Theory::Interpretation i, TermList a, TermList b)
{
  return atom(Theory::instance()->pred2(i, true, a, b));
}

TermList fun(Theory::Interpretation i, TermList a, TermList b) { return TermList(Theory::instance()->fun2(i, a, b)); }

Formula* junction(Connective c, Formula* a, Formula* b)
{
  return new JunctionFormula(c, FormulaList::push(a, FormulaList::push(b, nullptr)));
}

Formula* junction(Connective c, Formula* a, Formula* b, Formula* d)
{
  return new JunctionFormula(c, FormulaList::push(a, FormulaList::push(b, FormulaList::push(d, nullptr))));
}

Formula* imp(Formula* a, Formula* b) { return new BinaryFormula(IMP, a, b); }

/** f1 op (f2 op (... op fm)) of the formulas in order; @b empty when there is none. */
Formula* nested(Connective c, const Stack<Formula*>& fs, Formula* empty)
{
  // Callers pass the neutral element: true for a conjunction, false for a disjunction.
  if (fs.isEmpty()) {
    return empty;
  }
  Formula* res = fs[fs.size() - 1];
  // Built from the back: for f1, f2, f3 the result starts as f3, becomes f2 op f3, then f1 op (f2
  // op f3). A single formula is returned as it is.
  for (size_t i = fs.size() - 1; i > 0; i--) {
    res = junction(c, fs[i - 1], res);
  }
  return res;
}

/** x0 + v * X0, written with $difference for a negative v. */
TermList linear(TermList x0, int v)
{
  // Steps of 1 and -1 get no product, which keeps the terms small for the prover.
  if (v == 1) {
    return fun(Theory::INT_SUM, x0, var(0));
  }
  if (v == -1) {
    return fun(Theory::INT_DIFFERENCE, x0, var(0));
  }
  if (v > 1) {
    return fun(Theory::INT_SUM, x0, fun(Theory::INT_PRODUCT, num(v), var(0)));
  }
  // For v = -3 this gives x0 - 3 * X0. The counter axioms treat a step of 0 themselves before they
  // come here.
  return fun(Theory::INT_DIFFERENCE, x0, fun(Theory::INT_PRODUCT, num(-v), var(0)));
}

Formula* fromIterationZero(Formula* f) { return imp(pred(Theory::INT_LESSEQ, num(0), var(0)), f); }

// For properties that relate iteration X0 to iteration X0 + X1: both the start and the distance
// must be non-negative.
Formula* fromIterationZeroBoth(Formula* f)
{
  return imp(junction(AND, pred(Theory::INT_LESSEQ, num(0), var(0)), pred(Theory::INT_LESSEQ, num(0), var(1))), f);
}

// iter(t) says that t is an iteration the loop really performs; generateIterationDefinition() ties
// it to the range from 0 up to the iteration count.
Literal* iterLiteral(TermList t) { return Literal::create1(LoopAnalyzer::getIntPredicate("iter", 1, true), true, t); }

/**
 * A let binds a symbol of its own: the preprocessing that removes lets defines
 * the bound symbol by its binding for the whole problem. So the body of a let
 * of the program symbol @b f is rewritten onto a fresh symbol of f's arity,
 * coloured left since it names no value before or after the loop.
 */
unsigned letSymbol(unsigned f)
{
  Signature::Symbol* sym = env.signature->functionSymbol(f);
  unsigned arity = sym->arity();
  unsigned g = env.signature->addFreshFunction(arity, "lp", sym->name().c_str());
  env.colorsInUse = true;
  Signature::Symbol* fresh = env.signature->functionSymbol(g);
  fresh->addColor(COLOR_LEFT);
  Stack<unsigned> sorts;
  for (unsigned i = 0; i < arity; i++) {
    sorts.push(Sorts::SORT_INTEGER);
  }
  // An empty stack has no first element to point to, so a constant passes null for its argument
  // sorts. The other places that build a type here do the same.
  fresh->setType(BaseType::makeType(arity, arity ? &sorts[0] : nullptr, Sorts::SORT_INTEGER));
  return g;
}

// Only the body is renamed to the fresh symbol; the binding keeps f, which there means the value
// before the assignment. For x = x + 1 around the body x, with g as the fresh symbol, the result
// is "let g = x + 1 in g", so the let does not refer to itself.
TermList let(unsigned f, List<int>* params, TermList binding, TermList body)
{
  unsigned g = letSymbol(f);
  ::FOOLElimination::SymbolOccurrenceReplacement renaming(false, f, g, nullptr);
  return TermList(Term::createLet(g, params, binding, renaming.process(body)));
}

Formula* let(unsigned f, List<int>* params, TermList binding, Formula* body)
{
  unsigned g = letSymbol(f);
  ::FOOLElimination::SymbolOccurrenceReplacement renaming(false, f, g, nullptr);
  return Formula::createLet(g, params, binding, renaming.process(body));
}

} // namespace

LoopAnalyzer::LoopAnalyzer(WhileDo* loop) : _loop(loop), _units(nullptr)
{
  // The number of iterations the loop performs, as an unknown constant. It is coloured left, so no
  // invariant may mention it.
  _iterationCounter = constant(getIntConstant("$counter"));
}

LoopAnalyzer::~LoopAnalyzer() {}

// Relies on the order of the type kinds: FUNCTION and whatever is numbered after it count as
// arrays.
bool LoopAnalyzer::isArray(const Variable* v) { return v->type()->kind() >= Type::FUNCTION; }

// ---- symbols ----

unsigned LoopAnalyzer::getIntFunction(const vstring& name, unsigned arity, bool coloured)
{
  bool added;
  unsigned f = env.signature->addFunction(name, arity, added);
  // A symbol that exists already is returned unchanged, so its colour is settled by the first
  // request and the coloured argument has no effect later. Name and arity together identify a
  // symbol: x of arity 0 and x of arity 1 are different functions.
  if (!added) {
    return f;
  }
  env.colorsInUse = true;
  Signature::Symbol* sym = env.signature->functionSymbol(f);
  if (coloured) {
    sym->addColor(COLOR_LEFT);
    sym->markIntroduced();
  }
  Stack<unsigned> sorts;
  for (unsigned i = 0; i < arity; i++) {
    sorts.push(Sorts::SORT_INTEGER);
  }
  sym->setType(BaseType::makeType(arity, arity ? &sorts[0] : nullptr, Sorts::SORT_INTEGER));
  return f;
}

unsigned LoopAnalyzer::getIntPredicate(const vstring& name, unsigned arity, bool coloured)
{
  // Follows the same rule as getIntFunction(): the first request fixes colour and type, and
  // predicates of one name but different arity, such as the two "upd" predicates of an array, are
  // distinct.
  bool added;
  unsigned p = env.signature->addPredicate(name, arity, added);
  if (!added) {
    return p;
  }
  Signature::Symbol* sym = env.signature->predicateSymbol(p);
  if (coloured) {
    env.colorsInUse = true;
    sym->addColor(COLOR_LEFT);
  }
  Stack<unsigned> sorts;
  for (unsigned i = 0; i < arity; i++) {
    sorts.push(Sorts::SORT_INTEGER);
  }
  sym->setType(BaseType::makeType(arity, arity ? &sorts[0] : nullptr, Sorts::SORT_FORMULA));
  return p;
}

// Constants stand for program values that an invariant may mention, so they stay uncoloured; the
// iteration count is the exception.
unsigned LoopAnalyzer::getIntConstant(const vstring& name) { return getIntFunction(name, 0, name == "$counter"); }

// ---- variables and paths ----

int LoopAnalyzer::isScalarIncrement(const Assignment* a)
{
  // The result is the constant step of an assignment such as x = x + c, and 0 for anything else.
  // As x = x + 0 gives 0 too, it is treated like an assignment that is no step.
  if (a->lhs()->kind() != Expression::VARIABLE || a->rhs()->kind() != Expression::FUNCTION_APPLICATION) {
    return 0;
  }
  Variable* v = static_cast<VariableExpression*>(a->lhs())->variable();
  FunctionApplicationExpression* app = static_cast<FunctionApplicationExpression*>(a->rhs());
  // Comparing pointers is enough, since each built-in operator is a single object; it also keeps
  // the unary minus out, which shares the text "-".
  bool plus = app->function() == ConstantFunctionExpression::integerPlus();
  bool minus = app->function() == ConstantFunctionExpression::integerMinus();
  if (!plus && !minus) {
    return 0;
  }
  Expression* e1 = app->getArgument(0);
  Expression* e2 = app->getArgument(1);
  auto isV = [v](Expression* e) {
    return e->kind() == Expression::VARIABLE && static_cast<VariableExpression*>(e)->variable() == v;
  };
  auto isC = [](Expression* e) { return e->kind() == Expression::CONSTANT_INTEGER; };
  auto value = [](Expression* e) { return static_cast<ConstantIntegerExpression*>(e)->value(); };
  // x = x + 3 gives 3 and x = x - 3 gives -3.
  if (isV(e1) && isC(e2)) {
    return plus ? value(e2) : -value(e2);
  }
  // c - x is no step of x.
  if (plus && isC(e1) && isV(e2)) {
    return value(e1);
  }
  return 0;
}

// The variable an integer or other plain assignment writes, or null for array writes and for
// statements that are no assignment. Callers compare the result by pointer, as one Variable object
// stands for all occurrences.
Variable* LoopAnalyzer::isScalarAssignment(const Statement* s)
{
  if (s->kind() != Statement::ASSIGNMENT) {
    return nullptr;
  }
  const Assignment* a = static_cast<const Assignment*>(s);
  if (a->lhs()->kind() != Expression::VARIABLE) {
    return nullptr;
  }
  return static_cast<VariableExpression*>(a->lhs())->variable();
}

bool LoopAnalyzer::arrayIsUpdatedOnPath(Path* p, Variable* v)
{
  Path::Iterator it(p);
  while (it.hasNext()) {
    Statement* s = it.next();
    if (s->kind() == Statement::ASSIGNMENT) {
      Expression* lhs = static_cast<Assignment*>(s)->lhs();
      // The array is matched by its printed text, which for a variable is its name.
      if (lhs->kind() == Expression::ARRAY_APPLICATION &&
          static_cast<ArrayApplicationExpression*>(lhs)->array()->toString(0) == v->name()) {
        return true;
      }
    }
  }
  return false;
}

// Works in three passes. Each assigned integer variable starts as a counter, then one assignment
// that is no constant step disqualifies it, and last the symbols are created. With x = x + 1 and x
// = 0 both in the body, x ends up as no counter. The later steps read this table, so this has to
// run first.
void LoopAnalyzer::analyzeVariables()
{
  VariableMap::Iterator vars(*_loop->variables());
  while (vars.hasNext()) {
    Variable* v;
    bool assigned = vars.next(v);
    VariableInfo* info = new VariableInfo();
    _variableInfo.insert(v, info);
    std::cout << "Variable: " << v->name() << ": " << (assigned ? "(updated)" : "constant") << "\n";
    info->scalar = v->type()->kind() == Type::INTEGER;
    info->counter = assigned && info->scalar;
  }
  Statement::SubstatementIterator sit(_loop->body());
  while (sit.hasNext()) {
    Statement* s = sit.next();
    Variable* v = isScalarAssignment(s);
    // The walk covers all branches, so an assignment on a rarely taken path counts as much as any
    // other.
    if (v && isScalarIncrement(static_cast<Assignment*>(s)) == 0) {
      VariableInfo* info;
      if (_variableInfo.find(v, info)) {
        info->counter = false;
      }
    }
  }
  VariableInfoMap::Iterator infos(_variableInfo);
  while (infos.hasNext()) {
    Variable* v;
    VariableInfo* info = infos.next(v);
    // Arity of the plain symbol: none for a scalar, one for an array, which takes a position.
    unsigned r = info->scalar ? 0 : 1;
    info->variableSymbol = getIntFunction(v->name(), r, false);
    if (info->scalar) {
      // An array has no such term, since its symbol needs a position before it forms a term.
      info->variableTerm = constant(info->variableSymbol);
    }
    // One argument more than the plain symbol, the iteration, which comes first: x(i) for a
    // scalar, a(i, p) for an array. It is coloured left because invariants must speak of final and
    // initial values, not of values in between.
    info->valueSymbol = getIntFunction(v->name(), r + 1, true);
    if (info->counter) {
      std::cout << "Counter: " << v->name() << "\n";
    }
  }
}

// Lists the ways through the body, one for each combination of branches, with an explicit stack
// instead of recursion. On a path each conditional is directly followed by the branch taken, and
// the methods that collect guards depend on this pairing.
void LoopAnalyzer::collectPaths()
{
  std::cout << "Paths wrt the loop condition: " << _loop->condition()->toString(0) << "\n";
  Statement::SubstatementIterator sit(_loop->body());
  while (sit.hasNext()) {
    Statement* s = sit.next();
    // Unsupported statements are refused before any path is built, so the walk below meets just
    // blocks, assignments and if-then-else.
    if (s->kind() == Statement::IF_THEN) {
      throw Lib::InvalidOperationException(
        "program analysis: an if-then without else in a loop body is not supported: if (" +
        static_cast<IfThen*>(s)->condition()->toString(0) + ")");
    }
    if (s->kind() == Statement::WHILE_DO) {
      throw Lib::InvalidOperationException("program analysis: a while loop nested in a loop body is not supported: while (" +
                                           static_cast<WhileDo*>(s)->condition()->toString(0) + ")");
    }
  }
  // The walk after entering a branch: a conditional is walked as the next
  // statement, anything else goes on at the branch's next statement.
  auto afterBranch = [](Statement* branch) {
    return branch->kind() == Statement::IF_THEN_ELSE ? branch : branch->nextStatement();
  };
  Stack<std::pair<Path*, Statement*>> pending;
  Path* p = nullptr;
  Statement* s = _loop->body();
  for (;;) {
    // The links of the statements lead from the end of the body back to the loop itself, which
    // marks the end of a path.
    while (s != _loop) {
      if (!s) {
        throw Lib::InvalidOperationException("program analysis: the statements of the loop are not linked");
      }
      switch (s->kind()) {
      case Statement::BLOCK:
        s = s->nextStatement();
        break;
      case Statement::ASSIGNMENT:
        p = Path::add(s, p);
        s = s->nextStatement();
        break;
      case Statement::IF_THEN_ELSE: {
        IfThenElse* ite = static_cast<IfThenElse*>(s);
        // Both branches extend the same prefix q, which ends with the conditional.
        Path* q = Path::add(s, p);
        // The else branch waits on the stack with its own prefix while the then branch is walked.
        // For two conditionals in a row the paths come out as then-then, then-else, else-then,
        // else-else.
        pending.push(std::make_pair(Path::add(ite->elsePart(), q), afterBranch(ite->elsePart())));
        // The branch is an entry of its own even if it is a block. If it is an assignment, this
        // entry is also the one that performs it, which is why the walk goes on behind it.
        p = Path::add(ite->thenPart(), q);
        s = afterBranch(ite->thenPart());
        break;
      }
      default:
        ASSERTION_VIOLATION;
      }
    }
    _paths.push(p);
    if (pending.isEmpty()) {
      break;
    }
    // Resumes the branch put aside last, with the path as it stood when that branch was reached.
    std::pair<Path*, Statement*> next = pending.pop();
    p = next.first;
    s = next.second;
  }
}

// ---- expressions ----

TermList LoopAnalyzer::expressionToTerm(Expression* e, bool atIteration)
{
  switch (e->kind()) {
  case Expression::CONSTANT_INTEGER:
    return num(static_cast<ConstantIntegerExpression*>(e)->value());
  case Expression::VARIABLE: {
    const vstring& name = static_cast<VariableExpression*>(e)->variable()->name();
    if (!atIteration) {
      // The plain constant means the current value. The lets placed around the finished formula
      // give it the value left by earlier statements or the value at iteration X0; a variable the
      // loop never assigns keeps it as it is.
      return constant(getIntConstant(name));
    }
    return TermList(Term::create1(getIntFunction(name, 1, true), var(99)));
  }
  case Expression::ARRAY_APPLICATION: {
    ArrayApplicationExpression* a = static_cast<ArrayApplicationExpression*>(e);
    // An element a[i] becomes a(i), where the array's printed text serves as the function name.
    unsigned f = getIntFunction(a->array()->toString(0), 1, false);
    return TermList(Term::create1(f, expressionToTerm(a->index(), atIteration)));
  }
  case Expression::FUNCTION_APPLICATION: {
    FunctionApplicationExpression* app = static_cast<FunctionApplicationExpression*>(e);
    Expression* fn = app->function();
    if (fn == ConstantFunctionExpression::integerPlus()) {
      return fun(Theory::INT_SUM, expressionToTerm(app->getArgument(0), false),
                 expressionToTerm(app->getArgument(1), false));
    }
    if (fn == ConstantFunctionExpression::integerMinus()) {
      return fun(Theory::INT_DIFFERENCE, expressionToTerm(app->getArgument(0), false),
                 expressionToTerm(app->getArgument(1), false));
    }
    if (fn == ConstantFunctionExpression::integerMult()) {
      return fun(Theory::INT_PRODUCT, expressionToTerm(app->getArgument(0), false),
                 expressionToTerm(app->getArgument(1), false));
    }
    if (fn == ConstantFunctionExpression::integerNegation()) {
      return TermList(Theory::instance()->fun1(Theory::INT_UMINUS, expressionToTerm(app->getArgument(0), false)));
    }
    // Any other function: an uninterpreted one over all its arguments.
    Stack<TermList> args;
    for (unsigned i = 0; i < app->argumentCount(); i++) {
      args.push(expressionToTerm(app->getArgument(i), false));
    }
    // Left uncoloured, so the program's own functions may occur in invariants.
    unsigned g = getIntFunction(fn->toString(0), app->argumentCount(), false);
    return TermList(Term::create(g, app->argumentCount(), args.isEmpty() ? nullptr : &args[0]));
  }
  default:
    throw Lib::InvalidOperationException("program analysis: no term for the expression " + e->toString(0));
  }
}

Formula* LoopAnalyzer::expressionToPred(Expression* e, bool atIteration)
{
  // Formulas come from comparisons and boolean operators alone; a bare variable or constant used
  // as a condition ends the analysis with an exception.
  if (e->kind() != Expression::FUNCTION_APPLICATION) {
    throw Lib::InvalidOperationException("program analysis: no formula for the expression " + e->toString(0));
  }
  FunctionApplicationExpression* app = static_cast<FunctionApplicationExpression*>(e);
  Expression* fn = app->function();
  auto t = [&](unsigned i, bool at) { return expressionToTerm(app->getArgument(i), at); };
  auto p = [&](unsigned i) { return expressionToPred(app->getArgument(i), false); };
  if (fn == ConstantFunctionExpression::integerEq()) {
    return intEq(t(0, false), t(1, false));
  }
  if (fn == ConstantFunctionExpression::integerLess()) {
    return pred(Theory::INT_LESS, t(0, false), t(1, false));
  }
  if (fn == ConstantFunctionExpression::integerLessEq()) {
    return pred(Theory::INT_LESSEQ, t(0, false), t(1, false));
  }
  if (fn == ConstantFunctionExpression::integerGreater()) {
    return pred(Theory::INT_GREATER, t(0, atIteration), t(1, atIteration));
  }
  if (fn == ConstantFunctionExpression::integerGreaterEq()) {
    return pred(Theory::INT_GREATEREQ, t(0, atIteration), t(1, atIteration));
  }
  if (fn == ConstantFunctionExpression::booleanAnd()) {
    // The operands are translated in order but joined in reverse, so "a && b" becomes b & a. The
    // meaning is the same; the printed formulas just look swapped.
    Formula* p1 = p(0);
    return junction(AND, p(1), p1);
  }
  if (fn == ConstantFunctionExpression::booleanOr()) {
    Formula* p1 = p(0);
    return junction(OR, p(1), p1);
  }
  if (fn == ConstantFunctionExpression::booleanNeg()) {
    return new NegatedFormula(p(0));
  }
  throw Lib::InvalidOperationException("program analysis: no formula for the expression " + e->toString(0));
}

Formula* LoopAnalyzer::getBranchCondition(Variable* v)
{
  // Used when no path has the step a density axiom speaks of. Paths are tried from the last
  // collected to the first, and one that assigns v decides.
  for (size_t n = _paths.size(); n > 0; n--) {
    Path* p = _paths[n - 1];
    Path::Iterator it(p);
    int before = 0;
    while (it.hasNext()) {
      if (isScalarAssignment(it.next()) == v) {
        // The search has already moved its iterator to the assignment, while the condition must be
        // gathered from the start of the path.
        Path::Iterator fresh(p);
        return arrayUpdateCondition(p, fresh, before);
      }
      before++;
    }
  }
  // No path assigns v, so there is nothing to restrict.
  return Formula::trueFormula();
}

// ---- lets ----

TermList LoopAnalyzer::letOfStatement(Statement* s, TermList body)
{
  // Blocks and conditionals change no value, so they add no let. Paths can thus be translated
  // entry by entry without filtering.
  if (s->kind() != Statement::ASSIGNMENT) {
    return body;
  }
  Assignment* a = static_cast<Assignment*>(s);
  TermList value = expressionToTerm(a->rhs(), false);
  if (a->lhs()->kind() == Expression::VARIABLE) {
    return let(getIntConstant(static_cast<VariableExpression*>(a->lhs())->variable()->name()), nullptr, value, body);
  }
  ArrayApplicationExpression* el = static_cast<ArrayApplicationExpression*>(a->lhs());
  unsigned f = getIntFunction(el->array()->toString(0), 1, false);
  TermList old(Term::create1(f, var(1)));
  // A write a[i] = e redefines the whole array as a function of the position X1: e where X1 equals
  // i, the old element elsewhere. The old array keeps its name in the binding, since let() renames
  // the body alone.
  TermList binding(Term::createITE(intEq(var(1), expressionToTerm(el->index(), false)), value, old));
  // The parameter list makes X1 local to the binding; an X1 in the body stays the position the
  // caller asked about.
  return let(f, List<int>::push(1, nullptr), binding, body);
}

// The same translation around a formula, needed for guards, which are formulas and not terms.
Formula* LoopAnalyzer::letOfStatement(Statement* s, Formula* body)
{
  if (s->kind() != Statement::ASSIGNMENT) {
    return body;
  }
  Assignment* a = static_cast<Assignment*>(s);
  TermList value = expressionToTerm(a->rhs(), false);
  if (a->lhs()->kind() == Expression::VARIABLE) {
    return let(getIntConstant(static_cast<VariableExpression*>(a->lhs())->variable()->name()), nullptr, value, body);
  }
  ArrayApplicationExpression* el = static_cast<ArrayApplicationExpression*>(a->lhs());
  unsigned f = getIntFunction(el->array()->toString(0), 1, false);
  TermList old(Term::create1(f, var(1)));
  TermList binding(Term::createITE(intEq(var(1), expressionToTerm(el->index(), false)), value, old));
  return let(f, List<int>::push(1, nullptr), binding, body);
}

// For x = x + 1; y = x and the term y this builds "let x = x + 1 in let y = x in y", which
// evaluates to the old x plus 1. The iterator is used up afterwards, so each translation needs a
// new one.
TermList LoopAnalyzer::letTranslationOfPath(Path::Iterator& it, TermList t)
{
  if (!it.hasNext()) {
    return t;
  }
  Statement* s = it.next();
  TermList b = letTranslationOfPath(it, t);
  return letOfStatement(s, b);
}

// Wraps the term in the lets of the first k entries only, with i counting the entries passed. With
// k = 2 entries 0 and 1 take effect, and with k = 0 the term comes back unchanged. So a value
// written by entry k is computed from the state just before it.
TermList LoopAnalyzer::arrayUpdateValue(Path::Iterator& it, TermList t, int k, int i)
{
  if (k <= i || !it.hasNext()) {
    return t;
  }
  Statement* s = it.next();
  TermList b = arrayUpdateValue(it, t, k, i + 1);
  return letOfStatement(s, b);
}

// The statements before a position run in order, so the first one's let is
// the outermost here too: an index or a guard sees every earlier effect.
TermList LoopAnalyzer::arrayUpdatePosition(Path::Iterator& it, TermList t, int k, int i)
{
  return arrayUpdateValue(it, t, k, i);
}

// The counterpart of arrayUpdateValue() for formulas: f as it reads after the first k entries of
// the path.
Formula* LoopAnalyzer::letCondition(Path::Iterator& it, Formula* f, int k, int i)
{
  if (k <= i || !it.hasNext()) {
    return f;
  }
  Statement* s = it.next();
  Formula* b = letCondition(it, f, k, i + 1);
  return letOfStatement(s, b);
}

Formula* LoopAnalyzer::guardOf(Statement* conditional, Statement* branch, bool atIteration)
{
  if (conditional->kind() == Statement::IF_THEN_ELSE) {
    IfThenElse* ite = static_cast<IfThenElse*>(conditional);
    Formula* c = expressionToPred(ite->condition(), atIteration);
    // Taking the else branch means that the condition failed. Any other branch, or none, yields
    // the condition itself.
    return branch == ite->elsePart() ? new NegatedFormula(c) : c;
  }
  return expressionToPred(static_cast<IfThen*>(conditional)->condition(), atIteration);
}

// The conjunction of the guards that must hold for the path to reach entry k. The iterator must
// stand at the start of p, because j counts entries from there.
Formula* LoopAnalyzer::arrayUpdateCondition(Path* p, Path::Iterator& it, int k)
{
  Stack<Formula*> guards;
  int j = 0;
  while (j < k && it.hasNext()) {
    Statement* s = it.next();
    if (s->kind() == Statement::IF_THEN_ELSE || s->kind() == Statement::IF_THEN) {
      // Takes the branch together with its conditional. A branch that is itself a conditional
      // appears again as the next entry, so reading it here as a new conditional would break the
      // pairing.
      Statement* branch = s->kind() == Statement::IF_THEN_ELSE && it.hasNext() ? it.next() : nullptr;
      Path::Iterator fresh(p);
      // The guard is evaluated after the j entries before the conditional. With x = x + 1 followed
      // by if (x < n), the guard reads x + 1 < n in terms of the values at the start.
      guards.push(letCondition(fresh, guardOf(s, branch, false), j, 0));
      // The branch is an entry as well, so j moves by two for a pair. When k is the branch itself,
      // as in if (c) a[i] = 0 with the conditional at 0 and the write at 1, the guard c is still
      // included.
      if (branch) {
        j++;
      }
    }
    j++;
  }
  return nested(AND, guards, Formula::trueFormula());
}

// Puts the guards of the whole path before f as premises, each in the state in which the program
// tests it.
Formula* LoopAnalyzer::letTranslationOfGuards(Path* p, Path::Iterator& it, Formula* f)
{
  Stack<Formula*> guards;
  int j = 0;
  while (it.hasNext()) {
    Statement* s = it.next();
    if (s->kind() == Statement::IF_THEN_ELSE || s->kind() == Statement::IF_THEN) {
      Statement* branch = s->kind() == Statement::IF_THEN_ELSE && it.hasNext() ? it.next() : nullptr;
      Path::Iterator fresh(p);
      guards.push(letCondition(fresh, guardOf(s, branch, false), j, 0));
      if (branch) {
        j++;
      }
    }
    j++;
  }
  Formula* res = f;
  // Starts from the last guard so that the first becomes the outermost premise: g1 => (g2 => f).
  for (size_t n = guards.size(); n > 0; n--) {
    res = imp(guards[n - 1], res);
  }
  return res;
}

Formula* LoopAnalyzer::getGeneralUpdateCondition(Path* p, Path::Iterator& it, int k)
{
  (void)p;
  Stack<Formula*> guards;
  int j = 0;
  while (j < k && it.hasNext()) {
    Statement* s = it.next();
    if (s->kind() == Statement::IF_THEN_ELSE || s->kind() == Statement::IF_THEN) {
      Statement* branch = s->kind() == Statement::IF_THEN_ELSE && it.hasNext() ? it.next() : nullptr;
      // The guards are taken without lets around them, so no fresh iterator over the path is
      // needed here.
      guards.push(guardOf(s, branch, true));
      if (branch) {
        j++;
      }
    }
    j++;
  }
  Formula* res = nested(AND, guards, Formula::trueFormula());
  std::cout << "ArrayUpdCondition: " << res->toString() << "\n";
  return res;
}

Formula* LoopAnalyzer::letTranslationOfVar(VariableInfoMap::Iterator& it, Formula* f)
{
  while (it.hasNext()) {
    Variable* v;
    VariableInfo* info = it.next(v);
    // Every scalar the loop assigns, not only the counters: otherwise its
    // name would stand for its final value inside the properties of one
    // iteration.
    bool assigned = false;
    _loop->variables()->find(v, assigned);
    // A scalar that the loop leaves alone has one value throughout, and its plain constant already
    // names it.
    if (info->scalar && assigned) {
      TermList value(Term::create1(info->valueSymbol, var(0)));
      // The order of these lets does not matter: each binding mentions the value function x(X0)
      // and none of the plain names that the other lets rebind.
      f = let(info->variableSymbol, nullptr, value, f);
    }
  }
  return f;
}

Formula* LoopAnalyzer::letTranslationOfArray(VariableMap::Iterator& it, Formula* f)
{
  while (it.hasNext()) {
    Variable* v;
    bool assigned = it.next(v);
    if (assigned && isArray(v)) {
      unsigned a = getIntFunction(v->name(), 1, false);
      unsigned a2 = getIntFunction(v->name(), 2, true);
      TermList value(Term::create2(a2, var(0), var(1)));
      // Inside f, a(p) now means a(X0, p), the element as it is when iteration X0 starts.
      f = let(a, List<int>::push(1, nullptr), value, f);
    }
  }
  return f;
}

// Moves a formula over plain names to the start of iteration X0, which stays free in the result.
// Symbols of iteration values, such as x(X0 + 1), pass through untouched, as they differ from the
// plain ones in arity.
Formula* LoopAnalyzer::relativePathCondition(Formula* f)
{
  VariableMap::Iterator arrays(*_loop->variables());
  Formula* g = letTranslationOfArray(arrays, f);
  VariableInfoMap::Iterator counters(_variableInfo);
  return letTranslationOfVar(counters, g);
}

Formula* LoopAnalyzer::updPredicateStack(Stack<Formula*>& s)
{
  Stack<Formula*> inOrder;
  for (size_t i = 0; i < s.size(); i++) {
    inOrder.push(s[i]);
  }
  // The caller's stack is empty afterwards; the disjunction is built from the copy.
  s.reset();
  return relativePathCondition(nested(OR, inOrder, Formula::falseFormula()));
}

// The value version states the value an element has at the end of the
// iteration: under the whole condition of the path (a write before a branch
// is overwritten on some paths) and only for the last write to that element
// on the path.
Formula* LoopAnalyzer::updatePredicateOfArray(Path* p, Path::Iterator& it, Variable* a, bool withValue)
{
  // One write to the array on this path: the number of entries before it, its position as a term
  // over the values at the start of the iteration, and the assignment itself.
  struct Write {
    int before;
    TermList pos;
    Assignment* assignment;
  };
  Stack<Write> writes;
  int j = 0;
  int length = 0;
  while (it.hasNext()) {
    Statement* s = it.next();
    if (s->kind() == Statement::ASSIGNMENT) {
      Assignment* as = static_cast<Assignment*>(s);
      if (as->lhs()->kind() == Expression::ARRAY_APPLICATION) {
        ArrayApplicationExpression* el = static_cast<ArrayApplicationExpression*>(as->lhs());
        if (el->array()->toString(0) == a->name()) {
          // A new iterator, because the outer one is in the middle of the path and the lets must
          // start at its first entry.
          Path::Iterator posIt(p);
          writes.push(Write{j, arrayUpdatePosition(posIt, expressionToTerm(el->index(), false), j, 0), as});
        }
      }
    }
    j++;
  }
  // The total number of entries; used as the limit below, it brings in all guards of the path.
  length = j;
  Stack<Formula*> ds;
  for (size_t w = 0; w < writes.size(); w++) {
    const Write& wr = writes[w];
    Formula* d;
    if (withValue) {
      Path::Iterator valIt(p);
      TermList val = arrayUpdateValue(valIt, expressionToTerm(wr.assignment->rhs(), false), wr.before, 0);
      FormulaList* parts = nullptr;
      for (size_t later = writes.size(); later > w + 1; later--) {
        // For a[i] = 1; a[j] = 2 the first write counts for X2 = i and X2 != j, the second for X2
        // = j alone. If i and j are equal, the element therefore gets the value 2 and not both.
        parts = FormulaList::push(new NegatedFormula(intEq(var(2), writes[later - 1].pos)), parts);
      }
      parts = FormulaList::push(intEq(var(2), wr.pos), parts);
      parts = FormulaList::push(atom(iterLiteral(var(0))), parts);
      parts = FormulaList::push(intEq(var(3), val), parts);
      d = new JunctionFormula(AND, parts);
    } else {
      d = junction(AND, atom(iterLiteral(var(0))), intEq(var(2), wr.pos));
    }
    // Each if-then-else adds a path, so a single path has no guards and the condition would be
    // just true.
    if (_paths.size() >= 2) {
      Path::Iterator condIt(p);
      // Without a value it is enough that the write is reached, so later branches do not matter.
      // With a value the later branches decide whether the element is overwritten, so the whole
      // path counts.
      d = junction(AND, arrayUpdateCondition(p, condIt, withValue ? length : wr.before), d);
    }
    ds.push(d);
  }
  return nested(OR, ds, Formula::falseFormula());
}

Formula* LoopAnalyzer::updatePredicateOfArray2(Path* p, Path::Iterator& it, Variable* a)
{
  return updatePredicateOfArray(p, it, a, false);
}

Formula* LoopAnalyzer::updatePredicateOfArray3(Path* p, Path::Iterator& it, Variable* a)
{
  return updatePredicateOfArray(p, it, a, true);
}

Formula* LoopAnalyzer::lastUpdateProperty(Literal* upd, const vstring& name, TermList t1, TermList t2)
{
  // Only the last iteration that writes an element decides its final value.
  unsigned a = getIntFunction(name, 1, false);
  // The two-argument predicate, "iteration writes position", is enough here: a later write spoils
  // the value whatever it stores.
  unsigned upd2 = getIntPredicate("upd" + name, 2, true);
  // X4 ranges over performed iterations after X0. It is a variable of its own so that it cannot
  // clash with the X0, X2 and X3 of the update literal.
  Formula* later = junction(AND, atom(iterLiteral(var(4))), pred(Theory::INT_LESS, var(0), var(4)));
  Formula* notWrittenLater = new QuantifiedFormula(
    FORALL, List<int>::push(4, nullptr),
    imp(later, new NegatedFormula(atom(Literal::create2(upd2, true, var(4), t1)))));
  return imp(junction(AND, atom(upd), notWrittenLater), intEq(TermList(Term::create1(a, t1)), t2));
}

Formula* LoopAnalyzer::stabilityProperty(Literal* upd, const vstring& name, TermList t1, TermList t2)
{
  env.colorsInUse = true;
  unsigned a = getIntFunction(name, 1, false);
  unsigned a0 = getIntFunction(name + "0", 1, false);
  // The quantifier binds variable 0 by number, so t2 and the iteration in upd must both be X0. If
  // no performed iteration writes the position, the final element equals the initial one.
  Formula* never = new QuantifiedFormula(FORALL, List<int>::push(0, nullptr),
                                         imp(atom(iterLiteral(t2)), new NegatedFormula(atom(upd))));
  return imp(never, intEq(TermList(Term::create1(a, t1)), TermList(Term::create1(a0, t1))));
}

// ---- units ----

void LoopAnalyzer::addFormula(Formula* f, bool axiom)
{
  Unit* u = new FormulaUnit(f, new Inference(Inference::PROGRAM_ANALYSIS), axiom ? Unit::AXIOM : Unit::HYPOTHESIS);
  // New units go to the front, so the list runs from the property generated last to the first.
  _units = List<Unit*>::push(u, _units);
}

// Adds a single literal as a finished unit clause, with its variables implicitly universal.
void LoopAnalyzer::addClause(Literal* l)
{
  Stack<Literal*> lits;
  lits.push(l);
  Clause* c = Clause::fromStack(lits, Unit::HYPOTHESIS, new Inference(Inference::PROGRAM_ANALYSIS));
  _units = List<Unit*>::push(c, _units);
}

// States, for each path and each assigned variable, what the variable holds at iteration X0 + 1.
// If the path has the guard x < n and the statement x = x + 1, and n is not assigned, the result
// is x(X0) < n => x(X0 + 1) = x(X0) + 1.
void LoopAnalyzer::generateLetExpressions()
{
  for (size_t n = _paths.size(); n > 0; n--) {
    Path* p = _paths[n - 1];
    VariableMap::Iterator vars(*_loop->variables());
    while (vars.hasNext()) {
      Variable* v;
      bool assigned = vars.next(v);
      if (!assigned) {
        continue;
      }
      TermList body, next;
      TermList successor(Theory::instance()->fun1(Theory::INT_SUCCESSOR, var(0)));
      if (v->type()->kind() == Type::INTEGER) {
        // The plain name ends up in the innermost body, where the lets of the path give it the
        // value it has once all statements have run.
        body = constant(getIntConstant(v->name()));
        next = TermList(Term::create1(getIntFunction(v->name(), 1, true), successor));
      } else if (isArray(v)) {
        body = TermList(Term::create1(getIntFunction(v->name(), 1, false), var(1)));
        next = TermList(Term::create2(getIntFunction(v->name(), 2, true), successor, var(1)));
      } else {
        continue;
      }
      Path::Iterator it(p);
      Formula* e = intEq(next, letTranslationOfPath(it, body));
      // The first translation has used up its iterator, so the guards get their own.
      Path::Iterator git(p);
      Formula* g = letTranslationOfGuards(p, git, e);
      // Applied last, so that the plain names in guards and in the outermost bindings alike become
      // values at the start of iteration X0.
      addFormula(relativePathCondition(g));
    }
  }
}

void LoopAnalyzer::generateUpdatePredicates()
{
  VariableMap::Iterator vars(*_loop->variables());
  while (vars.hasNext()) {
    Variable* a;
    bool assigned = vars.next(a);
    if (!assigned || !isArray(a)) {
      continue;
    }
    Stack<Formula*> s2, s3;
    for (size_t n = _paths.size(); n > 0; n--) {
      Path* p = _paths[n - 1];
      // A path that never writes the array would contribute just a false disjunct.
      if (arrayIsUpdatedOnPath(p, a)) {
        Path::Iterator it2(p);
        s2.push(updatePredicateOfArray2(p, it2, a));
        Path::Iterator it3(p);
        s3.push(updatePredicateOfArray3(p, it3, a));
      }
    }
    Formula* d2 = updPredicateStack(s2);
    Formula* d3 = updPredicateStack(s3);
    env.colorsInUse = true;
    unsigned p2 = getIntPredicate("upd" + a->name(), 2, true);
    unsigned p3 = getIntPredicate("upd" + a->name(), 3, true);
    // The argument variables must be those used in updatePredicateOfArray(): X0 iteration, X2
    // position and, in the longer predicate, X3 value. Otherwise the two sides of the equivalences
    // would speak of different things.
    Literal* l2 = Literal::create2(p2, true, var(0), var(2));
    TermList args3[3] = {var(0), var(2), var(3)};
    Literal* l3 = Literal::create(p3, 3, true, false, args3);
    addFormula(new BinaryFormula(IFF, atom(l2), d2));
    addFormula(new BinaryFormula(IFF, atom(l3), d3));
    addFormula(lastUpdateProperty(l3, a->name(), var(2), var(3)));
    addFormula(stabilityProperty(l2, a->name(), var(2), var(0)));
  }
}

void LoopAnalyzer::generateAxiomsForCounters()
{
  if (_paths.isEmpty()) {
    return;
  }
  VariableInfoMap::Iterator infos(_variableInfo);
  while (infos.hasNext()) {
    Variable* v;
    VariableInfo* info = infos.next(v);
    if (!info->counter) {
      continue;
    }
    Stack<int> increments;
    for (size_t i = 0; i < _paths.size(); i++) {
      // The net change over one iteration on this path: x = x + 1 and x = x + 2 give 3, and a path
      // without an assignment to v gives 0.
      int d = 0;
      Path::Iterator it(_paths[i]);
      while (it.hasNext()) {
        Statement* s = it.next();
        if (isScalarAssignment(s) == v) {
          d += isScalarIncrement(static_cast<Assignment*>(s));
        }
      }
      // Entry i belongs to path i; the search for density conditions below relies on that.
      increments.push(d);
    }
    int min = increments[0], max = increments[0];
    int gcd = increments[0] < 0 ? -increments[0] : increments[0];
    for (size_t i = 0; i < increments.size(); i++) {
      min = std::min(min, increments[i]);
      max = std::max(max, increments[i]);
      // Paths that leave the counter alone are skipped, and the first entry is already the
      // starting value. For the steps 4, 0 and -6 the result is 2.
      if ((i > 0 || increments.size() == 1) && increments[i] != 0) {
        gcd = Lib::Int::gcd(gcd, increments[i] < 0 ? -increments[i] : increments[i]);
      }
    }
    std::cout << "Counter " << v->name() << ": " << min << " min, " << max << " max, " << gcd << " gcd\n";
    // A density axiom speaks of an iteration that takes a step of 1 (or -1):
    // one of the paths with that increment, so the condition of the first
    // path that assigns the counter only when no other path has it.
    int step = max == 1 ? 1 : -1;
    Stack<Formula*> conditions;
    bool first = true;
    for (size_t n = _paths.size(); n > 0; n--) {
      if (increments[n - 1] != step) {
        continue;
      }
      Path* p = _paths[n - 1];
      Path::Iterator it(p);
      int before = 0;
      // Counts the entries before the first assignment to v. A path with a step other than 0
      // contains one, so the walk stops there.
      while (it.hasNext() && isScalarAssignment(it.next()) != v) {
        before++;
      }
      Path::Iterator fresh(p);
      conditions.push(arrayUpdateCondition(p, fresh, before));
      first = false;
    }
    Formula* branch = first ? getBranchCondition(v) : nested(OR, conditions, Formula::falseFormula());
    generateCounterAxiom(v->name(), min, max, gcd, branch);
  }
}

// Turns the smallest and largest step per iteration, m and M, into bounds on x(X0). Equal steps
// give an exact value, otherwise there is one upper and one lower bound, and a step of 1 or -1 at
// the end of the range adds a density axiom.
void LoopAnalyzer::generateCounterAxiom(const vstring& name, int m, int M, int g, Formula* b)
{
  TermList x0 = constant(getIntConstant(name + "0"));
  TermList c = constant(getIntConstant(name));
  unsigned xf = getIntFunction(name, 1, true);
  auto x = [xf](TermList t) { return TermList(Term::create1(xf, t)); };
  TermList xX0 = x(var(0));
  if (m == M) {
    // Steps can cancel out, as in x = x + 1; x = x - 1, which leaves a step of 0 and hence the
    // initial value.
    TermList rhs = m == 0 ? fun(Theory::INT_DIFFERENCE, x0, fun(Theory::INT_PRODUCT, num(0), var(0)))
                          : linear(x0, m);
    (void)g;
    // With the step 2 on all paths this is x(X0) = x0 + 2 * X0. It determines the counter
    // completely, so bounds and density would add nothing.
    addClause(Literal::createEquality(true, xX0, rhs, Sorts::SORT_INTEGER));
    return;
  }
  TermList sum01 = fun(Theory::INT_SUM, var(0), var(1));
  TermList xPlus = fun(Theory::INT_SUM, xX0, var(1));
  if (M == 0) {
    addFormula(fromIterationZero(pred(Theory::INT_LESSEQ, xX0, x0)));
  } else if (M == 1) {
    // Compares two iterations and not just an iteration with the start: over X1 further iterations
    // the counter grows by at most X1. X0 = 0 gives the bound from the initial value.
    addFormula(fromIterationZeroBoth(pred(Theory::INT_LESSEQ, x(sum01), xPlus)));
  } else {
    // With m = -1 and M = 3, for instance, x(X0) is at most x0 + 3 * X0.
    addFormula(fromIterationZero(pred(Theory::INT_LESSEQ, xX0, linear(x0, M))));
  }
  if (m == 0) {
    addFormula(imp(pred(Theory::INT_GREATEREQ, var(1), var(0)), pred(Theory::INT_GREATEREQ, x(var(1)), xX0)));
  } else if (m == 1) {
    addFormula(fromIterationZeroBoth(pred(Theory::INT_GREATEREQ, x(sum01), xPlus)));
  } else {
    addFormula(fromIterationZero(pred(Theory::INT_GREATEREQ, xX0, linear(x0, m))));
  }
  if (M == 1 || m == -1) {
    Formula* premise;
    if (M == 1) {
      std::cout << "Density axiom for " << name << "\n";
      // A counter that rises by at most 1 cannot skip a value on its way up. From x0 = 0 to a
      // final 3, each of 0, 1 and 2 is the value at some iteration that takes the step: the last
      // one at which the counter is at most that value.
      premise = junction(AND, pred(Theory::INT_GREATER, c, var(1)), pred(Theory::INT_GREATEREQ, var(1), x0));
    } else {
      premise = junction(AND, pred(Theory::INT_LESS, c, var(1)), pred(Theory::INT_LESS, var(1), x0));
    }
    // The branch condition is still written with plain names and is moved to iteration X0, the
    // same X0 that the quantifier below binds. X1 stays free, so the axiom holds for each value in
    // the range.
    Formula* witness = junction(AND, relativePathCondition(b), atom(iterLiteral(var(0))), intEq(xX0, var(1)));
    addFormula(imp(premise, new QuantifiedFormula(EXISTS, List<int>::push(0, nullptr), witness)));
  }
}

// Links the value functions to the symbols an invariant may use: the value at iteration $counter
// is the final one, the value at 0 the initial one. Without these equations nothing derived about
// iterations would carry over to the program's variables.
void LoopAnalyzer::generateValueFunctionRelationsOfVariables()
{
  TermList zero = num(0);
  VariableMap::Iterator vars(*_loop->variables());
  while (vars.hasNext()) {
    Variable* v;
    bool assigned = vars.next(v);
    // An unassigned variable is the same before, during and after the loop, so its plain symbol
    // suffices.
    if (!assigned) {
      continue;
    }
    const vstring& n = v->name();
    if (v->type()->kind() == Type::INTEGER) {
      unsigned x = getIntFunction(n, 1, true);
      addFormula(intEq(TermList(Term::create1(x, _iterationCounter)), constant(getIntConstant(n))));
      addFormula(intEq(TermList(Term::create1(x, zero)), constant(getIntConstant(n + "0"))));
    } else if (isArray(v)) {
      unsigned a = getIntFunction(n, 1, false);
      unsigned a2 = getIntFunction(n, 2, true);
      unsigned a0 = getIntFunction(n + "0", 1, false);
      addFormula(intEq(TermList(Term::create2(a2, _iterationCounter, var(2))), TermList(Term::create1(a, var(2)))));
      addFormula(intEq(TermList(Term::create2(a2, zero, var(1))), TermList(Term::create1(a0, var(1)))));
    }
  }
}

void LoopAnalyzer::generateLoopConditionProperty()
{
  Formula* c = relativePathCondition(expressionToPred(_loop->condition(), false));
  env.colorsInUse = true;
  // The condition is known to hold just at the start of performed iterations, hence the premise
  // iter(X0).
  addFormula(imp(atom(iterLiteral(var(0))), c));
}

// Iterations count from 0, and $counter itself is excluded: after 3 iterations iter holds for 0, 1
// and 2, and 3 is the index of the final state. It is added as an axiom because it defines iter,
// while the properties of the loop are hypotheses.
void LoopAnalyzer::generateIterationDefinition()
{
  Formula* range =
    junction(AND, pred(Theory::INT_LESSEQ, num(0), var(0)), pred(Theory::INT_LESS, var(0), _iterationCounter));
  addFormula(new BinaryFormula(IFF, atom(iterLiteral(var(0))), range), true);
}

// The first two steps fill the variable table and the paths that the generators read, so they must
// stay in front. The generators just add units, and their order affects no more than the order of
// the list and the printed log.
void LoopAnalyzer::analyze()
{
  std::cout << "Analyzing loop...\n" << LINE;
  _loop->prettyPrint(std::cout, 0);
  std::cout << LINE << "Analyzing variables...\n" << LINE;
  analyzeVariables();
  std::cout << "\nCollecting paths...\n" << LINE;
  collectPaths();
  for (size_t n = _paths.size(); n > 0; n--) {
    _paths[n - 1]->prettyPrint(std::cout);
  }
  generateAxiomsForCounters();
  std::cout << "\nGenerate Let...In expressions for  next states...\n" << LINE;
  generateLetExpressions();
  std::cout << "\nGenerate update predicates of arrays...\n" << LINE;
  generateUpdatePredicates();
  std::cout << "\nGenerate correspondence between final (initial) values and final (initial) functions of "
               "variables...\n"
            << LINE;
  generateValueFunctionRelationsOfVariables();
  std::cout << "\nGenerate loop condition property...\n" << LINE;
  generateLoopConditionProperty();
  std::cout << "\nCollected first-order loop properties...\n" << LINE;
  generateIterationDefinition();
  const vstring& invariants = env.options->dremsaAdditionalInvariants();
  if (!invariants.empty()) {
    // Only a regular file is read (anything else is refused); one that cannot be
    // opened reads as no invariants.
    Lib::ScopedPtr<Lib::RegularFileInput> file(Lib::RegularFileInput::open(invariants));
    std::istringstream none;
    Parse::TPTP reader(file.isEmpty() ? static_cast<std::istream&>(none) : *file, invariants);
    reader.parse();
    // The user's units are joined to the generated ones and reach the prover in the same problem.
    _units = List<Unit*>::concat(_units, reader.units());
  }
  for (List<Unit*>* l = _units; l; l = l->tail()) {
    std::cout << l->head()->toString() << "\n";
  }
  std::cout << "\nGenerationg the SEI problem ... \n" << std::endl << LINE;
}

void LoopAnalyzer::runSEI()
{
  // The limit is in deciseconds, so one second. The helper works on the list as it stands now,
  // which is empty before analyze() has run.
  InvariantHelper helper(_units, 10);
  helper.run();
}

} // namespace Program
