// Parse/SimplifyFormulas.cpp
//
// The formula machine of the Simplify reader. A parse step looks at one
// expression, checks its shape and pushes the construct's build step and then
// the parse steps of its parts (so the parts run first, the last one first);
// a build step pops the finished parts and pushes a term or places a formula
// in its context: the top level (a unit), a subformula, or a term position.
#include "Parse/SimplifyProver.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"

#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/TermIterators.hpp"

#include "Shell/DistinctGroupExpansion.hpp"
#include "Shell/Statistics.hpp"

namespace Parse {

using namespace Kernel;
using Lib::env;
using Lib::Stack;


// The commands run last in, first out, and their operands lie on separate stacks: expressions,
// symbol records and name lists on _exprs, contexts, counts, connectives and flags on _ints,
// results on _formulas and _terms. A step must take exactly the operands pushed for it, in reverse
// order, or the steps below it read the wrong entries.
void SimplifyProver::parse()
{
  while (!_commands.isEmpty()) {
    switch (_commands.pop()) {
    case PARSE_FORMULA: parseFormula(); break;
    case PARSE_TERM: parseTerm(); break;
    case BUILD_TERM: buildTerm(); break;
    case BUILD_JUNCTION_FORMULA: buildJunctionFormula(); break;
    case BUILD_QUANTIFIED_FORMULA: buildQuantifiedFormula(); break;
    case BUILD_BINARY_FORMULA: buildBinaryFormula(); break;
    case BUILD_ATOM: buildAtom(); break;
    case BUILD_NEGATED_FORMULA: buildNegatedFormula(); break;
    case BUILD_EQUALITY: buildEquality(); break;
    case BUILD_DISTINCT: buildDistinct(); break;
    case DO_LET: doLet(); break;
    case UNDO_LET: undoLet(); break;
    case BUILD_IF_THEN_ELSE_TERM: buildIfThenElseTerm(); break;
    case BUILD_LET_FORMULA: buildLetFormula(); break;
    case BUILD_LET_TERM: buildLetTerm(); break;
    case BIND_VARS: bindVars(); break;
    case UNBIND_VARS: unbindVars(); break;
    }
  }
  // Every step took the parts its construct left: nothing is left over.
  ASS_EQ(_exprs.size(), 0u);
  ASS_EQ(_ints.size(), 0u);
  ASS_EQ(_formulas.size(), 0u);
  ASS_EQ(_terms.size(), 0u);
  ASS_EQ(_letNames.size(), 0u);
}

// ---------------------------------------------------------------------------
// Formulas

void SimplifyProver::parseFormula()
{
  // For TOP_LEVEL one more number lies below the context on _ints, 1 for a conjecture and 0 for a
  // background formula. It stays there until the finished formula is placed. The error calls
  // throw, so no case of the switches falls through.
  const Expression* expr = static_cast<const Expression*>(_exprs.pop());
  int context = _ints.pop();
  if (expr->isAtom()) {
    switch (keyword(expr->str)) {
    case 0:
      parseAtom(expr, context);
      return;
    case K_TRUE:
      parseTrueFalse(true, context);
      return;
    case K_FALSE:
      parseTrueFalse(false, context);
      return;
    default:
      formulaError(expr, "unknown token");
    }
  }
  const EList* list = expr->list;
  // An empty list is a null pointer, so it has to be turned away before head() is called on it.
  if (!list) {
    formulaError(expr);
  }
  const Expression* head = list->head();
  if (head->isList()) {
    parseAtom(list, expr, context);
    return;
  }
  int k = keyword(head->str);
  switch (k) {
  case 0:
    parseAtom(list, expr, context);
    return;
  case K_FORALL:
    parseQuantifiedFormula(list, expr, FORALL, context);
    return;
  case K_EXISTS:
    parseQuantifiedFormula(list, expr, EXISTS, context);
    return;
  case K_LET:
    parseLet(list->tail(), expr, context);
    return;
  case K_LBLPOS:
  case K_LBLNEG:
  // A label has the form (LBL name formula). The name is dropped and the formula inherits the
  // context unchanged, so a labelled conjecture is still a conjecture: its flag has not moved from
  // below the context.
  case K_LBL: {
    if (EList::length(list) != 3) {
      formulaError(expr, "LBL expression has a wrong length");
    }
    _exprs.push(list->tail()->tail()->head());
    _ints.push(context);
    _commands.push(PARSE_FORMULA);
    return;
  }
  case K_AND:
    parseJunctionFormula(list, expr, AND, context);
    return;
  case K_OR:
    parseJunctionFormula(list, expr, OR, context);
    return;
  case K_IFF:
    parseBinaryFormula(list->tail(), expr, IFF, context);
    return;
  case K_IMPLIES:
    parseBinaryFormula(list->tail(), expr, IMP, context);
    return;
  case K_NOT:
    parseNegatedFormula(list->tail(), expr, context);
    return;
  case K_EQ:
    parseEquality(list, expr, context, true);
    return;
  case K_NEQ:
    parseEquality(list, expr, context, false);
    return;
  case K_DISTINCT:
    parseDistinct(list, expr, context);
    return;
  default:
    formulaError(expr);
  }
}

// The map holds a list of variable numbers for a name, innermost binding first. Unbinding pops the
// list but leaves the map entry, so a name found with an empty list counts as not bound.
bool SimplifyProver::boundVar(const vstring& name, int& var) const
{
  Lib::List<int>* vars;
  if (!_vars.find(name, vars) || !vars) {
    return false;
  }
  var = vars->head();
  return true;
}

// Reads a bare name in formula position. It is looked up as a bound variable, then as a FORMULA
// let, then as a symbol; an unknown name is declared on the spot as a predicate without arguments.
void SimplifyProver::parseAtom(const Expression* expr, int context)
{
  const vstring& name = expr->str;
  int var;
  if (boundVar(name, var)) {
    // Where a formula is wanted, the variable x is read as the equality of x with the true
    // constant. In TERM_CONTEXT x itself is the result, and no new symbol or axiom is needed.
    TermList x(static_cast<unsigned>(var), false);
    if (context == TERM_CONTEXT) {
      _terms.push(x);
      return;
    }
    processFormula(equality(true, x, _trueTerm, _boolSort), context);
    return;
  }
  Lib::List<Formula*>* lets;
  if (_formulaLets.find(name, lets) && lets) {
    // buildLetFormula stored an atom under this name, so its uses share that atom and the let's
    // value is not copied.
    processFormula(lets->head(), context);
    return;
  }
  SymbolInfo* info;
  if (!_symbols.find(name, info)) {
    info = builtInPredicate(name, 0);
  }
  if (info->arity != 0) {
    error("predicate symbol " + name + " is used with an arity different from declared");
  }
  if (info->resultType != TYPE_BOOL) {
    error("symbol " + name + " is used both as a function and as a predicate");
  }
  processFormula(new AtomicFormula(Literal::create(info->number, 0, true, false, nullptr)), context);
}

// In a term position the two constants are pushed directly. Handing the formula to processFormula
// there would make a fresh symbol and two axioms for a value that is already known.
void SimplifyProver::parseTrueFalse(bool value, int context)
{
  if (context == TERM_CONTEXT) {
    _terms.push(value ? _trueTerm : _falseTerm);
    return;
  }
  processFormula(value ? Formula::trueFormula() : Formula::falseFormula(), context);
}

// Reads (p t1 ... tn). The symbol record goes below the arguments on _exprs, so buildAtom finds it
// on top once they are read. A list whose head is itself a list is also sent here by parseFormula,
// to be rejected.
void SimplifyProver::parseAtom(const EList* list, const Expression* expr, int context)
{
  const Expression* head = list->head();
  if (head->isList()) {
    formulaError(expr);
  }
  const vstring& name = head->str;
  int n = static_cast<int>(EList::length(list)) - 1;
  SymbolInfo* info;
  if (!_symbols.find(name, info)) {
    info = builtInPredicate(name, n);
  }
  if (info->arity != n) {
    error("predicate symbol " + name + " is used with an arity different from declared");
  }
  if (info->resultType != TYPE_BOOL) {
    error("symbol " + name + " is used both as a function and as a predicate");
  }
  _exprs.push(info);
  _commands.push(BUILD_ATOM);
  _ints.push(context);
  size_t i = 0;
  for (const EList* a = list->tail(); a; a = a->tail(), i++) {
    // The arity check above keeps i within the declared arguments. A boolean argument is read as a
    // formula in TERM_CONTEXT, which leaves one term on _terms just as an ordinary argument does,
    // so buildAtom need not tell them apart.
    if (info->argTypes[i] == TYPE_BOOL) {
      _exprs.push(a->head());
      _ints.push(TERM_CONTEXT);
      _commands.push(PARSE_FORMULA);
    } else {
      pushTerm(a->head(), expr);
    }
  }
}

// The arguments were read from last to first, so the first pop is the first argument: for (p a b)
// the stack gets b, then a, and args becomes a, b.
void SimplifyProver::buildAtom()
{
  static Stack<TermList> args;
  const SymbolInfo* info = static_cast<const SymbolInfo*>(_exprs.pop());
  int context = _ints.pop();
  args.reset();
  for (int i = 0; i < info->arity; i++) {
    args.push(_terms.pop());
  }
  Literal* lit;
  // Predicate number 0 is taken as equality, which is created with a sort and two arguments. The
  // general call gets a null pointer when there are no arguments, because args[0] does not exist
  // then.
  if (info->number == 0) {
    lit = Literal::createEquality(true, args[0], args[1], _termSort);
  } else {
    unsigned n = static_cast<unsigned>(info->arity);
    lit = Literal::create(info->number, n, true, false, n ? &args[0] : nullptr);
  }
  processFormula(new AtomicFormula(lit), context);
}

// The build step takes these three numbers back in reverse: context, connective, count. At top
// level the conjecture flag lies below all three.
void SimplifyProver::parseJunctionFormula(const EList* list, const Expression* expr, Connective c, int context)
{
  size_t n = EList::length(list) - 1;
  if (n < 2) {
    formulaError(expr);
  }
  _ints.push(static_cast<int>(n));
  _ints.push(c);
  _ints.push(context);
  _commands.push(BUILD_JUNCTION_FORMULA);
  for (const EList* a = list->tail(); a; a = a->tail()) {
    _exprs.push(a->head());
    _ints.push(SUBFORMULA);
    _commands.push(PARSE_FORMULA);
  }
}

// (AND a b c) leaves a on top of _formulas. The pops give a, b, c, and prepending makes the list
// c, b, a, so the operands end up in reverse input order. The count is needed because formulas of
// enclosing constructs may lie below.
void SimplifyProver::buildJunctionFormula()
{
  int context = _ints.pop();
  Connective c = static_cast<Connective>(_ints.pop());
  int n = _ints.pop();
  FormulaList* args = nullptr;
  for (int i = 0; i < n; i++) {
    args = new FormulaList(static_cast<Formula*>(_formulas.pop()), args);
  }
  processFormula(new JunctionFormula(c, args), context);
}

void SimplifyProver::parseBinaryFormula(const EList* args, const Expression* expr, Connective c, int context)
{
  if (EList::length(args) != 2) {
    formulaError(expr, "binary connective (such as <=>) must have two arguments");
  }
  _ints.push(c);
  _ints.push(context);
  _commands.push(BUILD_BINARY_FORMULA);
  for (const EList* a = args; a; a = a->tail()) {
    _ints.push(SUBFORMULA);
    _exprs.push(a->head());
    _commands.push(PARSE_FORMULA);
  }
}

// The second operand was read first and lies below the first one, so the first pop is the left
// side. This matters for IMP: (IMPLIES p q) must give p => q. defPred also schedules this step and
// pushes its two parts to fit.
void SimplifyProver::buildBinaryFormula()
{
  int context = _ints.pop();
  Connective c = static_cast<Connective>(_ints.pop());
  Formula* left = static_cast<Formula*>(_formulas.pop());
  Formula* right = static_cast<Formula*>(_formulas.pop());
  processFormula(new BinaryFormula(c, left, right), context);
}

void SimplifyProver::parseNegatedFormula(const EList* args, const Expression* expr, int context)
{
  if (EList::length(args) != 1) {
    formulaError(expr);
  }
  // The outer context must go on _ints before the operand's SUBFORMULA. The other way round, the
  // operand would be placed in the outer context and the negation would find no formula of its
  // own.
  _ints.push(context);
  _commands.push(BUILD_NEGATED_FORMULA);
  _ints.push(SUBFORMULA);
  _exprs.push(args->head());
  _commands.push(PARSE_FORMULA);
}

void SimplifyProver::buildNegatedFormula()
{
  int context = _ints.pop();
  processFormula(new NegatedFormula(static_cast<Formula*>(_formulas.pop())), context);
}

// The polarity is true for EQ and false for NEQ and waits on _ints as 1 or 0. Both sides are read
// as terms, so a keyword such as TRUE is an error here.
void SimplifyProver::parseEquality(const EList* list, const Expression* expr, int context, bool polarity)
{
  if (EList::length(list) != 3) {
    formulaError(expr);
  }
  _ints.push(polarity);
  _ints.push(context);
  _commands.push(BUILD_EQUALITY);
  for (const EList* a = list->tail(); a; a = a->tail()) {
    pushTerm(a->head(), expr);
  }
}

void SimplifyProver::buildEquality()
{
  int context = _ints.pop();
  bool polarity = _ints.pop() != 0;
  TermList first = _terms.pop();
  TermList second = _terms.pop();
  processFormula(equality(polarity, first, second, _termSort), context);
}

void SimplifyProver::parseDistinct(const EList* list, const Expression* expr, int context)
{
  (void)expr;
  size_t n = EList::length(list) - 1;
  // Fewer than two terms are trivially distinct, and they are not read at all, so their symbols
  // are not declared. In the background nothing is added; the flag is popped here because
  // processFormula, which takes it otherwise, is not called.
  if (n < 2) {
    if (context == TOP_LEVEL && _ints.top() == 0) {
      _ints.pop();
      return;
    }
    // The empty conjunction, as the true formula: the clausifier takes no junction without operands.
    processFormula(Formula::trueFormula(), context);
    return;
  }
  _ints.push(static_cast<int>(n));
  _ints.push(context);
  _commands.push(BUILD_DISTINCT);
  for (const EList* a = list->tail(); a; a = a->tail()) {
    pushTerm(a->head(), expr);
  }
}

void SimplifyProver::buildDistinct()
{
  static Stack<TermList> terms;
  int context = _ints.pop();
  size_t n = static_cast<size_t>(_ints.pop());
  // terms[0] is the last term of the input: the first one popped is the first term.
  terms.reset();
  // The slots are made first so that they can be filled from the end. For (DISTINCT a b c) the
  // pops give a, b, c and terms becomes c, b, a.
  for (size_t i = 0; i < n; i++) {
    terms.push(TermList());
  }
  for (size_t i = n; i > 0; i--) {
    terms[i - 1] = _terms.pop();
  }
  // The meaning the TPTP reader gives "$distinct". Over constants: a distinct
  // group of the signature for a background formula of too many members to be
  // always expanded, else the pairwise disequalities, in the background one
  // unit each. Over other terms, which a group cannot hold, the disequalities too.
  bool background = n > 2 && context == TOP_LEVEL && _ints.top() == 0;
  // Two terms give a single disequality, and a conjecture or a nested DISTINCT must yield one
  // formula, so these are placed whole. The number below the context is the conjecture flag at top
  // level alone, which is why the context is tested before _ints.top() is read.
  if (!background) {
    processFormula(Shell::DistinctGroupExpansion::disequalities(terms, _termSort), context);
    return;
  }
  // From here on units are added directly or a group is made, without processFormula, so the flag
  // has to be taken off by hand.
  _ints.pop();
  if (Shell::DistinctGroupExpansion::groupConstants(terms)) {
    return;
  }
  // The list begins with the last pair made; the units begin with the first.
  static Stack<Formula*> diseqs;
  diseqs.reset();
  FormulaList* l = Shell::DistinctGroupExpansion::disequalityList(terms, _termSort);
  while (l) {
    diseqs.push(FormulaList::pop(l));
  }
  // One unit is made for a pair: three terms give three units, four give six.
  while (!diseqs.isEmpty()) {
    addUnit(diseqs.pop(), Inference::INPUT, Unit::HYPOTHESIS);
  }
}

// Reads (FORALL (x y :TYPE t) annotations body) and leaves for buildQuantifiedFormula the name
// list on _exprs, the variable list with the guards above it on _formulas, and the guard count,
// connective and context on _ints. The variables are bound here, before the body is read, and stay
// bound until the build step.
void SimplifyProver::parseQuantifiedFormula(const EList* list, const Expression* expr, Connective c,
                                            int context)
{
  static Stack<int> boolVars;
  size_t len = EList::length(list);
  if (len < 3) {
    formulaError(expr, "quantified formula too short");
  }
  const Expression* varList = list->tail()->head();
  if (!varList->isList()) {
    formulaError(expr, "variable sequence should be a a list");
  }
  for (const EList* v = varList->list; v; v = v->tail()) {
    if (v->head()->isList()) {
      formulaError(expr, "variable cannot be a list");
    }
  }
  _exprs.push(varList->list);
  VarList* vars = nullptr;
  Stack<int> numbers;
  boolVars.reset();
  for (const EList* v = varList->list; v; v = v->tail()) {
    const vstring& name = v->head()->str;
    if (keyword(name)) {
      formulaError(expr, "keyword found where variable name expected");
    }
    // An occurrence of a name gets a number of its own, so a repeated name makes two variables and
    // the body sees the later one.
    int var = bindVar(name);
    numbers.push(var);
    // A type takes two further entries of the list. In (x :TYPE bool y) the loop binds x, moves on
    // to :TYPE and then to bool, and its own step leads to y. A type that is not boolean must be
    // declared but has no further effect.
    if (v->tail() && v->tail()->head()->str == ":TYPE") {
      v = v->tail();
      if (!v->tail()) {
        formulaError(expr, "wrong type declaration of a variable");
      }
      v = v->tail();
      int type;
      if (!_types.find(v->head()->str, type)) {
        formulaError(expr, "type of variable not previously declared");
      }
      if (type == TYPE_BOOL) {
        boolVars.push(var);
      }
    }
  }
  // Prepending from the last number back to the first keeps the variables in input order.
  for (size_t i = numbers.size(); i > 0; i--) {
    vars = new VarList(numbers[i - 1], vars);
  }
  _formulas.push(vars);
  _ints.push(static_cast<int>(boolVars.size()));
  // Boolean and other terms share one sort, so a boolean variable would range over all
  // individuals. The guard, x = false or x = true, confines it to the two constants.
  for (size_t i = boolVars.size(); i > 0; i--) {
    TermList x(static_cast<unsigned>(boolVars[i - 1]), false);
    FormulaList* disj = new FormulaList(equality(true, x, _falseTerm, _boolSort),
                                        new FormulaList(equality(true, x, _trueTerm, _boolSort)));
    _formulas.push(new JunctionFormula(OR, disj));
  }
  const EList* rest = list->tail()->tail();
  // The loop stops at the last element, which is the body; the length check ensures there is one.
  // What stands before it must be a list headed by one of the keywords below, and its contents are
  // dropped.
  for (; rest->tail(); rest = rest->tail()) {
    const Expression* ann = rest->head();
    if (!ann->isList()) {
      formulaError(expr, "list (such as pattern declaration) expected");
    }
    int k = ann->list && ann->list->head()->isAtom() ? keyword(ann->list->head()->str) : 0;
    if (k != K_PATS && k != K_NOPATS && k != K_QID && k != K_SKOLEMID && k != K_WEIGHT) {
      formulaError(expr, "pattern or weight declaration expected");
    }
  }
  _ints.push(c);
  _ints.push(context);
  _commands.push(BUILD_QUANTIFIED_FORMULA);
  _exprs.push(rest->head());
  _ints.push(SUBFORMULA);
  _commands.push(PARSE_FORMULA);
}

void SimplifyProver::buildQuantifiedFormula()
{
  int context = _ints.pop();
  Connective c = static_cast<Connective>(_ints.pop());
  int guards = _ints.pop();
  Formula* f = static_cast<Formula*>(_formulas.pop());
  // A guard wraps the formula made so far. FORALL over the booleans x and y gives guard(y) =>
  // (guard(x) => body); EXISTS gives conjunctions, since an implication there would be satisfied
  // by an individual outside the two constants.
  for (int i = 0; i < guards; i++) {
    Formula* g = static_cast<Formula*>(_formulas.pop());
    f = c == FORALL ? static_cast<Formula*>(new BinaryFormula(IMP, g, f))
                    : new JunctionFormula(AND, new FormulaList(g, new FormulaList(f)));
  }
  // This walk must take the same steps as the one in parseQuantifiedFormula: a name is unbound as
  // often as it was bound, and :TYPE and the type name are skipped.
  const EList* names = static_cast<const EList*>(_exprs.pop());
  for (const EList* v = names; v; v = v->tail()) {
    unbindVar(v->head()->str);
    if (v->tail() && v->tail()->head()->str == ":TYPE") {
      v = v->tail()->tail();
    }
  }
  VarList* vars = static_cast<VarList*>(_formulas.pop());
  // A quantifier over no variables is its body.
  processFormula(vars ? new QuantifiedFormula(c, vars, f) : f, context);
}

// Reads (LET (bindings) body). The steps run as DO_LET, body, UNDO_LET. The bindings are pushed
// twice, for doLet and undoLet, and expr lies under the upper copy for doLet's errors. The body
// takes over the let's own context, so the let places nothing itself.
void SimplifyProver::parseLet(const EList* args, const Expression* expr, int context)
{
  if (EList::length(args) != 2 || !args->head()->isList()) {
    formulaError(expr);
  }
  const EList* bindings = args->head()->list;
  _exprs.push(bindings);
  _commands.push(UNDO_LET);
  _ints.push(context);
  _exprs.push(args->tail()->head());
  _commands.push(PARSE_FORMULA);
  _exprs.push(expr);
  _exprs.push(bindings);
  _commands.push(DO_LET);
}

// Handles one binding and schedules itself for the rest. The next run comes after this binding's
// build step, so a value can use earlier names: in (LET ((TERM a t) (TERM b (f a))) ...) b stands
// for f(t). When no binding is left, the LET expression is popped to uncover the body.
void SimplifyProver::doLet()
{
  const EList* rest = static_cast<const EList*>(_exprs.pop());
  if (!rest) {
    _exprs.pop();
    return;
  }
  const Expression* letExpr = static_cast<const Expression*>(_exprs.top());
  const Expression* b = rest->head();
  // The length is tested before the head is read, and k stays 0 for a binding of another shape.
  // The check that follows rejects it, so undoLet can rely on the shape.
  int k = b->isList() && EList::length(b->list) == 3 && b->list->head()->isAtom() ? keyword(b->list->head()->str)
                                                                                 : 0;
  if ((k != K_TERM && k != K_FORMULA) || b->list->tail()->head()->isList()) {
    formulaError(letExpr);
  }
  _exprs.push(rest->tail());
  _commands.push(DO_LET);
  // The name waits on a stack because the value may contain lets of its own, whose names come and
  // go above it.
  _letNames.push(b->list->tail()->head()->str);
  const Expression* value = b->list->tail()->tail()->head();
  if (k == K_TERM) {
    _commands.push(BUILD_LET_TERM);
    pushTerm(value, b);
  } else {
    _commands.push(BUILD_LET_FORMULA);
    _ints.push(SUBFORMULA);
    _exprs.push(value);
    _commands.push(PARSE_FORMULA);
  }
}

// The new value goes to the front of the name's list and hides an outer let of the same name until
// undoLet pops it. When the name has no list yet, l stays null and a new list begins.
void SimplifyProver::buildLetTerm()
{
  TermList t = _terms.pop();
  vstring name = _letNames.pop();
  Lib::List<TermList>* l = nullptr;
  _termLets.find(name, l);
  _termLets.set(name, new Lib::List<TermList>(t, l));
}

// The value is named by a fresh predicate over its free variables. Under a quantifier over x,
// (FORMULA q (EQ x a)) gives the unit p(x) <=> x = a, and q is read as p(x). Without the argument,
// one truth value would have to serve for all x.
void SimplifyProver::buildLetFormula()
{
  static Stack<TermList> args;
  Formula* f = static_cast<Formula*>(_formulas.pop());
  vstring name = _letNames.pop();
  args.reset();
  VarList* free = f->freeVariables();
  for (VarList* v = free; v; v = v->tail()) {
    args.push(TermList(static_cast<unsigned>(v->head()), false));
  }
  VarList::destroy(free);
  unsigned n = static_cast<unsigned>(args.size());
  unsigned pred = env.signature->addNamePredicateWhileReading(n);
  Formula* atom = new AtomicFormula(Literal::create(pred, n, true, false, n ? &args[0] : nullptr));
  Lib::List<Formula*>* l = nullptr;
  _formulaLets.find(name, l);
  _formulaLets.set(name, new Lib::List<Formula*>(atom, l));
  // This 0 is the flag that processFormula takes at top level. The definition is thus a hypothesis
  // even when the let stands in a conjecture, and is not negated with it.
  _ints.push(0);
  processFormula(new BinaryFormula(IFF, atom, f), TOP_LEVEL);
}

// Popping one value for a binding brings back the outer lets, also when a name is bound twice. l
// refers to the list in the map, so the pop changes the stored list and leaves it null when the
// outermost let ends; lookups test for that.
void SimplifyProver::undoLet()
{
  const EList* bindings = static_cast<const EList*>(_exprs.pop());
  for (const EList* b = bindings; b; b = b->tail()) {
    const EList* parts = b->head()->list;
    const vstring& name = parts->tail()->head()->str;
    if (keyword(parts->head()->str) == K_TERM) {
      Lib::List<TermList>*& l = _termLets.get(name);
      Lib::List<TermList>::pop(l);
    } else {
      Lib::List<Formula*>*& l = _formulaLets.get(name);
      Lib::List<Formula*>::pop(l);
    }
  }
}

// ---------------------------------------------------------------------------
// Terms

void SimplifyProver::pushTerm(const Expression* term, const Expression* parent)
{
  // An integer is refused here because the enclosing expression is still at hand for the message;
  // parseTerm no longer has it.
  if (term->isAtom() && Lib::Int::isInteger(term->str.c_str())) {
    integerError(term, parent);
  }
  _exprs.push(term);
  _commands.push(PARSE_TERM);
}

void SimplifyProver::integerError(const Expression* number, const Expression* parent)
{
  error("Integers not supported by the Simplify parser currently: " + number->str +
        (parent ? " in " + parent->toString(true) : vstring()));
}

// Reads a name or an application in term position. A name is tried as a bound variable, then as a
// TERM let, then as a symbol, and an unknown symbol is declared as a function with the number of
// arguments it has here. Symbols with a boolean result are refused: formulas reach argument places
// through parseFormula instead.
void SimplifyProver::parseTerm()
{
  const Expression* expr = static_cast<const Expression*>(_exprs.pop());
  if (expr->isAtom()) {
    const vstring& name = expr->str;
    if (keyword(name)) {
      error("term expected: " + name);
    }
    if (Lib::Int::isInteger(name.c_str())) {
      integerError(expr, nullptr);
    }
    int var;
    if (boundVar(name, var)) {
      _terms.push(TermList(static_cast<unsigned>(var), false));
      return;
    }
    Lib::List<TermList>* lets;
    if (_termLets.find(name, lets) && lets) {
      _terms.push(lets->head());
      return;
    }
    SymbolInfo* info;
    if (!_symbols.find(name, info)) {
      info = builtInFunction(name, 0);
    }
    if (info->arity != 0) {
      error("function symbol " + name + " is used with an arity different from declared");
    }
    if (info->resultType == TYPE_BOOL) {
      error("symbol " + name + " is used both as a constant and as a predicate");
    }
    _terms.push(TermList(Term::create(info->number, 0, nullptr)));
    return;
  }
  const EList* list = expr->list;
  if (!list || list->head()->isList()) {
    termError(expr);
  }
  const vstring& name = list->head()->str;
  int k = keyword(name);
  if (k == K_ITE) {
    parseIfThenElseTerm(list, expr);
    return;
  }
  if (k) {
    error("term expected: " + expr->toString(true));
  }
  int n = static_cast<int>(EList::length(list)) - 1;
  SymbolInfo* info;
  if (!_symbols.find(name, info)) {
    info = builtInFunction(name, n);
  }
  if (info->arity != n) {
    error("function symbol " + name + " is used with an arity different from declared");
  }
  if (info->resultType == TYPE_BOOL) {
    error("symbol " + name + " is used both as a function and as a predicate");
  }
  // The operands are laid out as for an atom but without a context, since buildTerm puts its
  // result on _terms in any case.
  _exprs.push(info);
  _commands.push(BUILD_TERM);
  size_t i = 0;
  for (const EList* a = list->tail(); a; a = a->tail(), i++) {
    if (info->argTypes[i] == TYPE_BOOL) {
      _exprs.push(a->head());
      _ints.push(TERM_CONTEXT);
      _commands.push(PARSE_FORMULA);
    } else {
      pushTerm(a->head(), expr);
    }
  }
}

void SimplifyProver::buildTerm()
{
  static Stack<TermList> args;
  const SymbolInfo* info = static_cast<const SymbolInfo*>(_exprs.pop());
  args.reset();
  for (int i = 0; i < info->arity; i++) {
    args.push(_terms.pop());
  }
  unsigned n = static_cast<unsigned>(info->arity);
  _terms.push(TermList(Term::create(info->number, n, n ? &args[0] : nullptr)));
}

void SimplifyProver::parseIfThenElseTerm(const EList* list, const Expression* expr)
{
  if (EList::length(list) < 4) {
    termError(expr);
  }
  // The parts are read in reverse: the else term, the then term, the condition. The then term
  // therefore lies above the else term when buildIfThenElseTerm pops them.
  _commands.push(BUILD_IF_THEN_ELSE_TERM);
  const EList* a = list->tail();
  _exprs.push(a->head());
  _ints.push(SUBFORMULA);
  _commands.push(PARSE_FORMULA);
  pushTerm(a->tail()->head(), expr);
  pushTerm(a->tail()->tail()->head(), expr);
}

// A fresh function term stands for the ITE, and two axioms define it. (ITE (p x) x y) becomes
// f(x,y) with p(x) => f(x,y) = x and ~p(x) => f(x,y) = y. The arguments must cover the variables
// of the condition and both branches, or one value would have to fit different instances.
void SimplifyProver::buildIfThenElseTerm()
{
  static Stack<TermList> args;
  static Lib::DHMap<unsigned, bool> taken;
  Formula* cond = static_cast<Formula*>(_formulas.pop());
  TermList thenTerm = _terms.pop();
  TermList elseTerm = _terms.pop();
  args.reset();
  taken.reset();
  VarList* free = cond->freeVariables();
  for (VarList* v = free; v; v = v->tail()) {
    unsigned var = static_cast<unsigned>(v->head());
    // The insertion fails for a variable already seen, so one that occurs in the condition and in
    // a branch becomes a single argument.
    if (taken.insert(var, true)) {
      args.push(TermList(var, false));
    }
  }
  VarList::destroy(free);
  TermList branches[2] = {thenTerm, elseTerm};
  for (TermList b : branches) {
    // A branch that is a bare variable has no term to iterate over and is handled by itself.
    if (b.isVar()) {
      if (taken.insert(b.var(), true)) {
        args.push(b);
      }
      continue;
    }
    TermVarIterator vit(b.term());
    while (vit.hasNext()) {
      unsigned var = vit.next();
      if (taken.insert(var, true)) {
        args.push(TermList(var, false));
      }
    }
  }
  unsigned n = static_cast<unsigned>(args.size());
  unsigned fn = env.signature->addSkolemFunctionWhileReading(n);
  TermList t(Term::create(fn, n, n ? &args[0] : nullptr));
  addUnit(new BinaryFormula(IMP, cond, equality(true, t, thenTerm, _termSort)),
          Inference::FOOL_ITE_ELIMINATION, Unit::AXIOM);
  addUnit(new BinaryFormula(IMP, new NegatedFormula(cond), equality(true, t, elseTerm, _termSort)),
          Inference::FOOL_ITE_ELIMINATION, Unit::AXIOM);
  _terms.push(t);
}

// ---------------------------------------------------------------------------
// Placing formulas and binding variables

void SimplifyProver::processFormula(Formula* f, int context)
{
  switch (context) {
  case SUBFORMULA:
    _formulas.push(f);
    return;
  case TOP_LEVEL: {
    bool conjecture = _ints.pop() != 0;
    env.statistics->inputFormulas++;
    if (conjecture) {
      // The free variables are closed before the negation. For p(x) this gives ~(forall x: p(x)),
      // while a plain ~p(x), with x universal in the unit, would say that no x has p. The list
      // goes into the quantifier and so is not destroyed here.
      VarList* free = f->freeVariables();
      Formula* g = free ? new QuantifiedFormula(FORALL, free, f) : f;
      addUnit(new NegatedFormula(g), Inference::NEGATED_CONJECTURE, Unit::CONJECTURE);
    } else {
      addUnit(f, Inference::INPUT, Unit::HYPOTHESIS);
    }
    return;
  }
  default: {
    // A formula used as an argument becomes a fresh function term t over its free variables; for
    // (EQ x y) that is s(x,y). Two axioms tie it to the formula: if the formula is false, t equals
    // the false constant, and if it is true, t equals the true one.
    static Stack<TermList> args;
    args.reset();
    VarList* free = f->freeVariables();
    for (VarList* v = free; v; v = v->tail()) {
      args.push(TermList(static_cast<unsigned>(v->head()), false));
    }
    VarList::destroy(free);
    unsigned n = static_cast<unsigned>(args.size());
    unsigned fn = env.signature->addSkolemFunctionWhileReading(n);
    TermList t(Term::create(fn, n, n ? &args[0] : nullptr));
    addUnit(new BinaryFormula(IMP, new NegatedFormula(f), equality(true, t, _falseTerm, _boolSort)),
            Inference::BOOLEAN_TERM_ENCODING, Unit::AXIOM);
    addUnit(new BinaryFormula(IMP, f, equality(true, t, _trueTerm, _boolSort)), Inference::BOOLEAN_TERM_ENCODING,
            Unit::AXIOM);
    _terms.push(t);
    return;
  }
  }
}

// The numbers grow and are not reused, so an inner binding of x differs from the outer one. A TERM
// let that stands for the outer x can therefore be used under an inner quantifier over x without
// capture.
int SimplifyProver::bindVar(const vstring& name)
{
  int var = static_cast<int>(_nextVar++);
  Lib::List<int>* l = nullptr;
  _vars.find(name, l);
  _vars.set(name, new Lib::List<int>(var, l));
  return var;
}

// The name must be bound. The reference makes the pop act on the list in the map, which uncovers
// the next outer binding.
void SimplifyProver::unbindVar(const vstring& name)
{
  Lib::List<int>*& l = _vars.get(name);
  Lib::List<int>::pop(l);
}

// Binds the parameters of a DEFPRED before its body and head are read. The list is null for a
// predicate without parameters, and nothing is bound. unbindVars later gets the same list from a
// second entry of _exprs.
void SimplifyProver::bindVars()
{
  const EList* names = static_cast<const EList*>(_exprs.pop());
  for (const EList* v = names; v; v = v->tail()) {
    if (v->head()->isList()) {
      error("Variable expected: " + v->head()->toString(true));
    }
    bindVar(v->head()->str);
  }
}

void SimplifyProver::unbindVars()
{
  const EList* names = static_cast<const EList*>(_exprs.pop());
  for (const EList* v = names; v; v = v->tail()) {
    unbindVar(v->head()->str);
  }
}

} // namespace Parse
