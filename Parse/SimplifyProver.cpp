// Parse/SimplifyProver.cpp
//
// The Simplify reader: keywords, top-level commands and declarations, the
// automatic declaration of symbols, the boolean constants and the units.
#include "Parse/SimplifyProver.hpp"

#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"

#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"

#include "Shell/Statistics.hpp"

namespace Parse {

using namespace Kernel;
using Lib::env;
using Lib::Stack;

namespace {


// A keyword and its number. The number 0 must stay free, because keyword() returns it for a word
// that is not in the table.
struct KeywordEntry {
  const char* word;
  int number;
};

const KeywordEntry KEYWORDS[] = {
  {"DEFPRED", 1}, {"DEFUN", 3}, {"DEFINJ", 4}, {"DEFCONSTRUCTOR", 5}, {"DEFTUPLE", 6}, {"DEFARRAY", 7},
  {"DEFWEAKARRAY", 8}, {"DEFCOTUPLE", 9}, {"DEFVALUE", 10}, {"DEFOP", 11}, {"DEFTYPE", 12},
  {"SETPARAMETER", 13}, {"BG_PUSH", 14}, {"BG_POP", 15}, {"LEMMA", 16}, {"PROOF", 17}, {"CHECK*", 18},
  {":BUILTIN", 19}, {":TYPE", 20}, {"FORALL", 21}, {"EXISTS", 22}, {"LET", 23}, {"TERM", 24},
  {"FORMULA", 25}, {"ORDER", 26}, {"LBLPOS", 27}, {"LBLNEG", 28}, {"LBL", 29}, {"PATS", 30},
  {"NOPATS", 31}, {"MPAT", 32}, {"PROMOTE", 33}, {"AND", 34}, {"OR", 35}, {"IFF", 36}, {"IMPLIES", 37},
  {"ITE", 38}, {"EXPLIES", 39}, {"NOT", 40}, {"TRUE", 41}, {"FALSE", 42}, {"EQ", 43}, {"NEQ", 44},
  {"DISTINCT", 45}, {"PP", 46}, {"DUMP_CTX", 47}, {"DBG_VALID", 48}, {"DBG_INVALID", 49},
  {"DBG_WAS_VALID", 50}, {"ECHO", 52}, {"PROMPT_OFF", 53}, {"PROMPT_ON", 54}, {"EVALT", 55},
  {"EVALF", 56}, {"EXIT", 57}, {"QID", 58}, {"SKOLEMID", 59}, {"WEIGHT", 60}, {"ASYNC", 61},
  {"CANCEL", 62}, {"MODEL", 63}, {"STATS", 64}, {"SLEEP", 65}
};

} // namespace

// The table is filled on the first call. A missing word leaves res at 0, which callers read as an
// ordinary name. Case counts: AND is a keyword and "and" is not.
int SimplifyProver::keyword(const vstring& word)
{
  static Lib::DHMap<vstring, int> table;
  if (table.isEmpty()) {
    for (const KeywordEntry& k : KEYWORDS) {
      table.insert(k.word, k.number);
    }
  }
  int res = 0;
  table.find(word, res);
  return res;
}

SimplifyProver::SimplifyProver()
  : _termSort(Sorts::SORT_INDIVIDUAL), _boolSort(Sorts::SORT_INDIVIDUAL), _units(nullptr), _nextType(3),
    _nextVar(0), _haveConjecture(false)
{
  // The constants 0 and 1 serve as the truth values false and true. addNumber pushes a new number
  // on _numbers, so top() is the one just added. Adding 1 also makes the axiom 1 != 0, without
  // which the two truth values could coincide.
  addNumber("0");
  _falseTerm = _numbers.top();
  addNumber("1");
  _trueTerm = _numbers.top();
}

// An error throws past the unbinding steps, so the lists may still hold entries here. The lists
// are destroyed but the let atoms in them are not deleted: they are also part of the definition
// units.
SimplifyProver::~SimplifyProver()
{
  auto symbols = _symbols.range();
  while (symbols.hasNext()) {
    delete symbols.next();
  }
  auto vars = _vars.range();
  while (vars.hasNext()) {
    Lib::List<int>::destroy(vars.next());
  }
  auto fl = _formulaLets.range();
  while (fl.hasNext()) {
    Lib::List<Formula*>::destroy(fl.next());
  }
  auto tl = _termLets.range();
  while (tl.hasNext()) {
    Lib::List<TermList>::destroy(tl.next());
  }
}

// The list comes back newest first and contains the constructor's axiom even when the root holds
// no commands.
SimplifyProver::UnitList* SimplifyProver::units(const Expression* root)
{
  if (root->isList()) {
    for (const EList* l = root->list; l; l = l->tail()) {
      parse(l->head());
    }
  }
  return _units;
}

// Does not return. Callers rely on the throw and go on without a return or an else branch, for
// instance before taking the head of a list they found to be empty.
void SimplifyProver::error(const vstring& message)
{
  std::cerr << message << std::endl;
  throw Lib::Exception(message);
}

void SimplifyProver::formulaError(const Expression* expr)
{
  error("Formula " + expr->toString(true) + " cannot be parsed");
}

void SimplifyProver::formulaError(const Expression* expr, const vstring& reason)
{
  error("Formula " + expr->toString(true) + " cannot be parsed: " + reason);
}

void SimplifyProver::termError(const Expression* expr)
{
  error("Term " + expr->toString(true) + " cannot be parsed");
}

void SimplifyProver::addUnit(Unit* unit)
{
  _units = new UnitList(unit, _units);
}

void SimplifyProver::addUnit(Formula* f, unsigned rule, Unit::InputType type)
{
  addUnit(new FormulaUnit(f, new Inference(static_cast<Inference::Rule>(rule)), type));
}

Formula* SimplifyProver::equality(bool polarity, TermList left, TermList right, unsigned sort)
{
  return new AtomicFormula(Literal::createEquality(polarity, left, right, sort));
}

void SimplifyProver::parse(const Expression* expr)
{
  if (expr->isAtom()) {
    int k = keyword(expr->str);
    // The range takes in DBG_VALID, DBG_INVALID and DBG_WAS_VALID, which are skipped; no word of
    // the table has the number 51. Other bare words are errors.
    if (k >= K_DBG_VALID && k <= 51) {
      return;
    }
    error(expr->str + " not implemented\n");
  }
  const EList* list = expr->list;
  if (!list) {
    formulaError(expr);
  }
  const Expression* head = list->head();
  if (head->isList()) {
    error("This kind of top-level expression is not implemented\n" + expr->toString(true));
  }
  switch (keyword(head->str)) {
  case K_DEFPRED:
    defPred(list, expr);
    return;
  case K_DEFOP:
    defOp(list, expr);
    return;
  case K_DEFTYPE:
    defType(list, expr);
    return;
  case K_BG_PUSH:
    bgPush(list);
    return;
  case K_SETPARAMETER:
    return;
  default:
    break;
  }
  // What is not a command handled above is read as a conjecture, and parseFormula rejects it if
  // its keyword begins no formula. The 1 marks the conjecture and must lie below TOP_LEVEL:
  // parseFormula takes the context first and processFormula takes the flag later.
  _haveConjecture = true;
  _exprs.push(expr);
  _commands.push(PARSE_FORMULA);
  _ints.push(1);
  _ints.push(TOP_LEVEL);
  parse();
}

// Accepts (DEFTYPE name), which takes the next type number, and (DEFTYPE name :BUILTIN Int), which
// ties the name to a built-in type. The BitVec form has a fifth element, which is not looked at. A
// name declared before keeps its first number, and other shapes reach the error at the end.
void SimplifyProver::defType(const EList* list, const Expression* expr)
{
  size_t len = EList::length(list);
  const EList* l = list->tail();
  if (l && l->head()->isAtom() && !keyword(l->head()->str)) {
    const vstring& name = l->head()->str;
    if (len == 2) {
      if (!_types.find(name)) {
        _types.insert(name, _nextType);
      }
      _nextType++;
      return;
    }
    if (len == 4 || len == 5) {
      const Expression* b = l->tail()->head();
      const Expression* t = l->tail()->tail()->head();
      if (b->isAtom() && b->str == ":BUILTIN" && t->isAtom()) {
        int type = -1;
        if (t->str == "Int" && len == 4) {
          type = TYPE_INT;
        } else if (t->str == "bool" && len == 4) {
          type = TYPE_BOOL;
        } else if (t->str == "BitVec" && len == 5) {
          type = TYPE_BITVEC;
        }
        if (type >= 0) {
          if (!_types.find(name)) {
            _types.insert(name, type);
          }
          return;
        }
      }
    }
  }
  error("Bad DEFTYPE declaration " + expr->toString(true));
}

// Reads (DEFOP name types), where the last type is the result. With types T U B it pops B as the
// result and gets arity 2; if B is the boolean type, the symbol is a predicate. :BUILTIN ends the
// types, and what follows it is not read.
void SimplifyProver::defOp(const EList* list, const Expression* expr)
{
  static Stack<int> types;
  types.reset();
  const EList* l = list->tail();
  bool bad = !l || !l->head()->isAtom() || keyword(l->head()->str) || !l->tail() || !l->tail()->head()->isAtom();
  if (!bad) {
    for (const EList* t = l->tail(); t; t = t->tail()) {
      const Expression* e = t->head();
      if (e->isList()) {
        bad = true;
        break;
      }
      int k = keyword(e->str);
      if (k == K_BUILTIN) {
        break;
      }
      if (k) {
        bad = true;
        break;
      }
      int type;
      if (!_types.find(e->str, type)) {
        error("Type " + e->str + " not declared in " + expr->toString(true));
      }
      types.push(type);
    }
  }
  if (bad || types.isEmpty()) {
    error("Bad DEFOP declaration: " + expr->toString(true));
  }
  const vstring& name = l->head()->str;
  int result = types.pop();
  int arity = static_cast<int>(types.size());
  unsigned number = addSymbol(result == TYPE_BOOL, name, arity);
  // A name that already has a record keeps it, so a second declaration does not change the arity
  // or types used for checking.
  if (_symbols.find(name)) {
    return;
  }
  SymbolInfo* info = new SymbolInfo(arity, result, number);
  for (int i = 0; i < arity; i++) {
    info->argTypes[static_cast<size_t>(i)] = types[static_cast<size_t>(i)];
  }
  _symbols.insert(name, info);
}

void SimplifyProver::defPred(const EList* list, const Expression* expr)
{
  const EList* ops = list->tail();
  if (!ops || !ops->tail()) {
    error("empty DEFPRED definition: " + expr->toString(true));
  }
  const Expression* head = ops->head();
  const Expression* body = ops->tail()->head();
  if (ops->tail()->tail() || (head->isList() && !head->list)) {
    error("incorrect DEFPRED definition: " + expr->toString(true));
  }
  const EList* vars = head->isList() ? head->list->tail() : nullptr;
  // (DEFPRED (p x) body) becomes the hypothesis p(x) <=> body. The pushes run in reverse: bind the
  // parameters, read the body, read the head, build, unbind. The head is read last so that it lies
  // on top and becomes the left side.
  _exprs.push(vars);
  _commands.push(UNBIND_VARS);
  _ints.push(0);
  _ints.push(IFF);
  _ints.push(TOP_LEVEL);
  _commands.push(BUILD_BINARY_FORMULA);
  _exprs.push(head);
  _commands.push(PARSE_FORMULA);
  _ints.push(SUBFORMULA);
  _ints.push(SUBFORMULA);
  _exprs.push(body);
  _commands.push(PARSE_FORMULA);
  _exprs.push(vars);
  _commands.push(BIND_VARS);
  parse();
}

void SimplifyProver::bgPush(const EList* list)
{
  // Operands headed by AND are flattened depth first, in order.
  static Stack<const EList*> toDo;
  static Stack<const Expression*> formulas;
  toDo.reset();
  formulas.reset();
  toDo.push(list->tail());
  while (!toDo.isEmpty()) {
    const EList* l = toDo.pop();
    if (!l) {
      continue;
    }
    // The rest of the list goes below the operands of an AND, which keeps the order: (BG_PUSH (AND
    // a b) c) gives a, b, c. A DISTINCT inside the AND thereby reaches the top level, where
    // buildDistinct can make a group of it.
    toDo.push(l->tail());
    const Expression* e = l->head();
    if (e->isList() && !e->list) {
      formulaError(e);
    }
    if (e->isList() && e->list->head()->isAtom() && e->list->head()->str == "AND") {
      toDo.push(e->list->tail());
      continue;
    }
    formulas.push(e);
  }
  // Pushing from the last formula to the first makes the first one run first. The 0 below the
  // context marks a background formula.
  for (size_t i = formulas.size(); i > 0; i--) {
    _exprs.push(formulas[i - 1]);
    _commands.push(PARSE_FORMULA);
    _ints.push(0);
    _ints.push(TOP_LEVEL);
  }
  parse();
}

unsigned SimplifyProver::addSymbol(bool predicate, const vstring& name, int arity)
{
  vstring symbol = Signature::ordinaryName(name);
  bool quoted = Signature::quotedName(symbol);
  bool added;
  return predicate ? env.signature->addPredicate(symbol, static_cast<unsigned>(arity), added, quoted)
                   : env.signature->addFunction(symbol, static_cast<unsigned>(arity), added, quoted);
}

// The first use of an undeclared name fixes its arity: after (p a), the atom (p a b) is an error.
// The record belongs to _symbols and is deleted by the destructor.
SimplifyProver::SymbolInfo* SimplifyProver::builtInPredicate(const vstring& name, int arity)
{
  SymbolInfo* info = new SymbolInfo(arity, TYPE_BOOL, addSymbol(true, name, arity));
  _symbols.insert(name, info);
  return info;
}

// The result type is not boolean, so a later use of the name as a predicate is refused.
SimplifyProver::SymbolInfo* SimplifyProver::builtInFunction(const vstring& name, int arity)
{
  SymbolInfo* info = new SymbolInfo(arity, TYPE_INT, addSymbol(false, name, arity));
  _symbols.insert(name, info);
  return info;
}

SimplifyProver::SymbolInfo* SimplifyProver::addNumber(const vstring& name)
{
  SymbolInfo* info;
  if (_symbols.find(name, info)) {
    return info;
  }
  info = builtInFunction(name, 0);
  TermList t(Term::create(info->number, 0, nullptr));
  // A new number is stated to differ from those added before it, so a third number would add two
  // units.
  for (size_t i = _numbers.size(); i > 0; i--) {
    addUnit(equality(false, t, _numbers[i - 1], _boolSort), Inference::THEORY_AXIOM, Unit::AXIOM);
  }
  _numbers.push(t);
  return info;
}

} // namespace Parse
