// Parse/TPTPTerms.cpp
//
// Terms, atoms, equations and variables of the TPTP reader, the symbols behind
// every application (interpreted arithmetic chosen by the sort of the
// arguments, numerals, "$equal", "$distinct", let-bound symbols) and the
// closing states of $ite, $let, $select and $store.
//
// An application is read once, name and arguments, before it is known whether
// it is a term, an atom or the left side of an equation; the states that follow
// it decide. Each side of an equation is a unitary term ($true, $false, a
// variable, an application, a formula in parentheses), so a connective after
// either side belongs to the formula around the equation.
//
// A $ite branch or $let body is a formula or a term as the construct is: an
// interpreted predicate there is an atom, and a symbol nothing gives a kind
// yet waits (Pending) until the token after the construct tells whether it is
// a formula or a side of an equation.
//
// Inside a $let body a name with its arity means its innermost binding,
// whatever kind that is and wherever the name stands, before any global symbol
// or outer binding: a bound predicate in a term position is a boolean term, a
// bound function in a formula position an error that names it.
//
// Variable sorts are a stack per variable, innermost binding first: quantifiers
// and let parameters put a sort in front while their scope is read, and a
// variable met unbound is bound to $i for the rest of the parse. Every
// application is sort-checked against its symbol's type before it is built,
// whether or not the term-sharing table will ever see it.
#include "Parse/TPTP.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/StringUtils.hpp"

#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"

#include "Shell/DistinctGroupExpansion.hpp"

using namespace Lib;
using namespace Kernel;

namespace Parse {

// ---------------------------------------------------------------- applications

void TPTP::funApp()
{
  Token tok = getTok(0);
  resetToks();
  // A $ite or $let standing for a formula, or as a branch of one that may,
  // has branches that may be formulas: END_BRANCH marks them.
  bool branchesMayBeFormulas =
      _states.top() == FORMULA_INFIX ||
      (_states.top() == TERM_INFIX && _states.size() >= 2 && _states[_states.size() - 2] == END_BRANCH);
  switch (tok.tag) {
  case T_DOLLARS:
  case T_NAME:
    // A quoted atom keeps its quotes: spelling a special word ('$ite',
    // '$distinct', '$sum'), it is not taken for it.
    _strings.push(symbolName(tok));
    if (getTok(0).tag == T_LPAR) {
      resetToks();
      _states.push(ARGS);
      _ints.push(1);
    } else {
      _ints.push(0);
    }
    return;
  case T_VAR:
    _strings.push(tok.text);
    _ints.push(-1);
    return;
  case T_SELECT:
    _strings.push(tok.text);
    consumeToken(T_LPAR);
    addTagState(T_RPAR);
    _states.push(TERM);
    addTagState(T_COMMA);
    _states.push(TERM);
    return;
  case T_STORE:
    _strings.push(tok.text);
    consumeToken(T_LPAR);
    addTagState(T_RPAR);
    _states.push(TERM);
    addTagState(T_COMMA);
    _states.push(TERM);
    addTagState(T_COMMA);
    _states.push(TERM);
    return;
  case T_ITE:
    _strings.push(tok.text);
    consumeToken(T_LPAR);
    addTagState(T_RPAR);
    for (int branch = 0; branch < 2; branch++) {
      if (branchesMayBeFormulas) {
        _states.push(END_BRANCH);
      }
      _states.push(TERM);
      addTagState(T_COMMA);
    }
    _states.push(FORMULA);
    return;
  case T_LET:
    _strings.push(tok.text);
    // A $let inside a binding of another one collects its own bindings.
    _openBindings.push(new LetDefs());
    consumeToken(T_LPAR);
    addTagState(T_RPAR);
    if (branchesMayBeFormulas) {
      _states.push(END_BRANCH);
    }
    _states.push(TERM);
    addTagState(T_COMMA);
    _states.push(BINDING);
    return;
  default:
    throw ParseErrorException("unexpectd token", tok);
  }
}

void TPTP::args()
{
  _states.push(END_ARGS);
  _states.push(TERM);
}

void TPTP::endArgs()
{
  Token& tok = getTok(0);
  switch (tok.tag) {
  case T_RPAR:
    resetToks();
    return;
  case T_COMMA:
    resetToks();
    // The argument count of the application being read, not a variable's -1.
    ASS_G(_ints.top(), 0);
    _ints.top()++;
    _states.push(END_ARGS);
    _states.push(TERM);
    return;
  default:
    throw ParseErrorException(", or ) expected after an end of a term", tok);
  }
}

void TPTP::term()
{
  Token& tok = getTok(0);
  if (!_states.isEmpty() && _states.top() == END_EQ) {
    // The right side of an equation is a unitary term: the equation ends after
    // $true, $false or a parenthesised formula, and a connective that follows
    // belongs to the formula around it (X = $false => q).
    switch (tok.tag) {
    case T_TRUE:
    case T_FALSE: {
      Formula* constant = new Formula(tok.tag == T_TRUE ? TRUE : FALSE);
      resetToks();
      _termLists.push(TermList(Term::createFormula(constant)));
      return;
    }
    case T_LPAR:
      resetToks();
      _states.push(END_FORMULA_INSIDE_TERM);
      addTagState(T_RPAR);
      _states.push(FORMULA);
      return;
    case T_NOT:
    case T_FORALL:
    case T_EXISTS:
      throw ParseErrorException("term expected on the right of = or != (put a formula there in parentheses)", tok);
    default:
      break;
    }
  }
  switch (tok.tag) {
  case T_NAME:
  case T_DOLLARS:
  case T_VAR:
  case T_SELECT:
  case T_STORE:
  case T_ITE:
  case T_LET:
    _states.push(TERM_INFIX);
    _states.push(FUN_APP);
    return;
  case T_STRING:
  case T_REAL:
  case T_RAT:
  case T_INT: {
    Tag t = tok.tag;
    vstring text = t == T_STRING ? quotedBody(tok, '"') : tok.text;
    resetToks();
    unsigned symbol;
    switch (t) {
    case T_REAL: symbol = addRealConstant(text); break;
    case T_INT: symbol = addIntegerConstant(text); break;
    case T_RAT: symbol = addRationalConstant(text); break;
    default: symbol = env.signature->addStringConstant(text); break;
    }
    _termLists.push(TermList(Term::create(symbol, 0, nullptr)));
    return;
  }
  default:
    _states.push(FORMULA_INSIDE_TERM);
    return;
  }
}

void TPTP::termInfix()
{
  Token& tok = getTok(0);
  switch (tok.tag) {
  case T_AND:
  case T_NOT_AND:
  case T_OR:
  case T_NOT_OR:
  case T_IMPLY:
  case T_REVERSE_IMP:
  case T_IFF:
  case T_XOR:
    if (!_states.isEmpty() && _states.top() == END_EQ) {
      // The right side of an equation is complete: the connective belongs to
      // the formula around the equation (X = Y | p).
      _states.push(END_TERM);
      return;
    }
    // The application began a formula that is used as a term.
    _connectives.push(-1);
    _states.push(END_FORMULA_INSIDE_TERM);
    _states.push(END_FORMULA);
    _states.push(FORMULA_INFIX);
    return;
  case T_RPAR:
  case T_COMMA:
  case T_SEMICOLON:
  case T_ASS:
    _states.push(END_TERM);
    return;
  case T_EQUAL:
  case T_NEQ:
    if (!_states.isEmpty() && _states.top() == END_EQ) {
      // The right side of an equation is complete; the equation refuses a second "=".
      _states.push(END_TERM);
      return;
    }
    // The application is the left side of an equation that begins a formula
    // used as a term: a connective after the equation continues that formula.
    _connectives.push(-1);
    _states.push(END_FORMULA_INSIDE_TERM);
    _states.push(END_FORMULA);
    _states.push(FORMULA_INFIX);
    return;
  default:
    throw ParseErrorException("term or formula expected", tok);
  }
}

void TPTP::endTerm()
{
  vstring name = _strings.pop();
  if (name == "$ite") {
    _states.push(END_ITE);
    return;
  }
  if (name == "$select") {
    _states.push(END_SELECT);
    return;
  }
  if (name == "$store") {
    _states.push(END_STORE);
    return;
  }
  if (name == "$let") {
    _states.push(END_LET);
    return;
  }
  int arity = _ints.pop();
  ASS_GE(arity, -1);
  if (arity == -1) {
    _termLists.push(TermList(static_cast<unsigned>(_vars.insert(name)), false));
    return;
  }
  // A let-bound name means its binding before any global symbol: a predicate's
  // is a boolean term here (createFunctionApplication makes it one).
  const LetDef* binding = findLetSymbol(name, static_cast<unsigned>(arity));
  if (!binding && ((arity > 0 && predicateOnlyName(name)) || env.signature->predicateExists(name, arity))) {
    _formulas.push(createPredicateApplication(name, arity));
    _states.push(END_FORMULA_INSIDE_TERM);
    return;
  }
  if (_states.top() == END_BRANCH &&
      (binding ? !binding->predicate : unknownSymbol(name, static_cast<unsigned>(arity)))) {
    // A new symbol as a whole branch: a predicate if its construct is a formula.
    // A let-bound function waits too, to be refused by name if it is one.
    deferApplication(name, static_cast<unsigned>(arity), binding);
    return;
  }
  _termLists.push(createFunctionApplication(name, arity));
}

void TPTP::formulaInfix()
{
  Token& tok = getTok(0);
  if (tok.tag == T_EQUAL || tok.tag == T_NEQ) {
    _bools.push(tok.tag == T_EQUAL);
    resetToks();
    _states.push(END_EQ);
    _states.push(TERM);
    _states.push(END_TERM);
    return;
  }
  vstring name = _strings.pop();
  if (name == "$ite") {
    _states.push(END_TERM_AS_FORMULA);
    _states.push(END_ITE);
    return;
  }
  if (name == "$select") {
    _states.push(END_TERM_AS_FORMULA);
    _states.push(END_SELECT);
    return;
  }
  if (name == "$let") {
    _states.push(END_TERM_AS_FORMULA);
    _states.push(END_LET);
    return;
  }
  if (name == "$store") {
    USER_ERROR("$store expression cannot be used as formula");
  }
  int arity = _ints.pop();
  ASS_GE(arity, -1);
  if (arity == -1) {
    _termLists.push(TermList(static_cast<unsigned>(_vars.insert(name)), false));
    _states.push(END_TERM_AS_FORMULA);
    return;
  }
  _formulas.push(createPredicateApplication(name, arity));
}

void TPTP::midEquality()
{
  Token& tok = getTok(0);
  switch (tok.tag) {
  case T_EQUAL:
    _bools.push(true);
    break;
  case T_NEQ:
    _bools.push(false);
    break;
  default:
    throw ParseErrorException("either = or != expected", tok);
  }
  resetToks();
}

void TPTP::endEquality()
{
  TermList rhs = _termLists.pop();
  TermList lhs = _termLists.pop();
  checkEquationSorts(lhs, rhs);
  bool polarity = _bools.pop();
  _formulas.push(new AtomicFormula(createEquality(polarity, lhs, rhs)));
  Token& next = getTok(0);
  if (next.tag == T_EQUAL || next.tag == T_NEQ) {
    // X = Y = Z: each side of an equation is a unitary term.
    throw ParseErrorException("equation used as a side of " + next.toString() + " (put it in parentheses)", next);
  }
}

void TPTP::unitaryInfix()
{
  // The formula just read ($true, $false or one in parentheses) is the left
  // side of an equation when "=" or "!=" follows. Read here, before a pending
  // negation or quantifier closes: ~$true = X is ~($true = X).
  Token& tok = getTok(0);
  if (tok.tag != T_EQUAL && tok.tag != T_NEQ) {
    return;
  }
  _states.push(END_EQ);
  _states.push(TERM);
  _states.push(MID_EQ);
  _states.push(END_FORMULA_INSIDE_TERM);
}

void TPTP::checkEquationSorts(TermList lhs, TermList rhs)
{
  unsigned lsort = sortOf(lhs);
  unsigned rsort = sortOf(rhs);
  if (lsort == rsort) {
    return;
  }
  vstring message = "Cannot create equality between " + lhs.toString() + " of sort " + env.sorts->sortName(lsort) +
                    " and " + rhs.toString() + " of sort " + env.sorts->sortName(rsort) + ".";
  // A side that is a let-bound name is printed by its symbol's name: say which binding it is.
  vstring notes = letBindingNote(lhs) + letBindingNote(rhs);
  if (!notes.empty()) {
    message += unitPosition() + notes;
  }
  USER_ERROR(message);
}

Literal* TPTP::createEquality(bool polarity, TermList& lhs, TermList& rhs)
{
  unsigned sort;
  TermList masterVar;
  if (!SortHelper::getResultSortOrMasterVariable(lhs, sort, masterVar)) {
    List<unsigned>* sorts = nullptr;
    if (_variableSorts.find(static_cast<int>(masterVar.var()), sorts) && sorts) {
      sort = sorts->head();
    } else {
      sort = Sorts::SORT_INDIVIDUAL;
    }
  }
  return Literal::createEquality(polarity, lhs, rhs, sort);
}

void TPTP::endTermAsFormula()
{
  TermList t = _termLists.pop();
  unsigned sort = sortOf(t);
  if (sort != Sorts::SORT_BOOLEAN) {
    USER_ERROR("Non-boolean term " + t.toString() + " of sort " + env.sorts->sortName(sort)
               + " is used in a formula context");
  }
  if (t.isTerm() && t.term()->isFormula()) {
    _formulas.push(t.term()->getSpecialData()->getFormula());
  } else {
    _formulas.push(new BoolTermFormula(t));
  }
}

void TPTP::formulaInsideTerm()
{
  _states.push(END_FORMULA_INSIDE_TERM);
  _states.push(FORMULA);
}

void TPTP::endFormulaInsideTerm()
{
  Formula* f = _formulas.pop();
  _termLists.push(TermList(Term::createFormula(f)));
}

// ---------------------------------------------------------------- variables

void TPTP::bindVariable(int var, unsigned sort, bool fixed)
{
  List<unsigned>* sorts = nullptr;
  _variableSorts.find(var, sorts);
  _variableSorts.set(var, new List<unsigned>(sort, sorts));
  List<bool>* flags = nullptr;
  _variableSortFixed.find(var, flags);
  _variableSortFixed.set(var, new List<bool>(fixed, flags));
}

bool TPTP::fixedVariableSort(TermList t, unsigned& sort)
{
  if (t.isTerm()) {
    if (!t.term()->isSpecial()) {
      return false;
    }
    TermList masterVar;
    if (SortHelper::getResultSortOrMasterVariable(t, sort, masterVar)) {
      return false;
    }
    t = masterVar;
  }
  int var = static_cast<int>(t.var());
  List<bool>* flags = nullptr;
  if (!_variableSortFixed.find(var, flags) || !flags || !flags->head()) {
    return false;
  }
  List<unsigned>* sorts = nullptr;
  _variableSorts.find(var, sorts);
  ASS(sorts);
  sort = sorts->head();
  return true;
}

void TPTP::checkArgumentSorts(unsigned symbol, bool predicate, unsigned arity, const TermList* args)
{
  BaseType* type = predicate ? env.signature->predicateSymbol(symbol)->predType()
                             : env.signature->functionSymbol(symbol)->fnType();
  unsigned checked = arity < type->arity() ? arity : type->arity();
  unsigned i = 0;
  for (; i < checked; i++) {
    TermList arg = args[i];
    unsigned sort;
    bool known;
    if (arg.isVar()) {
      known = fixedVariableSort(arg, sort);
    } else if (!arg.term()->isSpecial()) {
      sort = SortHelper::getResultSort(arg.term());
      known = true;
    } else {
      // A formula term is boolean; an $ite or $let has the sort of its first
      // symbol application, or else that of its master variable.
      TermList masterVar;
      known = SortHelper::getResultSortOrMasterVariable(arg, sort, masterVar) ||
              (masterVar.isVar() && fixedVariableSort(masterVar, sort));
    }
    if (known && sort != type->arg(i)) {
      break;
    }
  }
  if (i == checked) {
    return;
  }
  // Terms with a formula or special term inside are never shared, so this is
  // the one check they get; shared ones are refused here too, before the
  // sharing table sees them, so that the error names the unit.
  vstring text = predicate ? env.signature->predicateName(symbol) : env.signature->functionName(symbol);
  text += '(';
  for (unsigned j = 0; j < arity; j++) {
    if (j) {
      text += ',';
    }
    text += args[j].toString();
  }
  text += ')';
  vstring note = letBindingNote(args[i]);
  if (!note.empty()) {
    note += ", where " + env.sorts->sortName(type->arg(i)) + " is expected";
  }
  USER_ERROR(SortHelper::illSortedMessage(text) + unitPosition() + note);
}

vstring TPTP::unitPosition() const
{
  if (_unitLine == 0) {
    return "";
  }
  vstring position = " (in the unit at line " + Int::toString(_unitLine) + ", column " + Int::toString(_unitColumn);
  if (!_includePaths.isEmpty()) {
    position += " of " + _includePaths.top();
  } else if (!_fileName.empty()) {
    position += " of " + _fileName;
  }
  return position + ")";
}

unsigned TPTP::sortOf(TermList t)
{
  for (;;) {
    if (t.isVar()) {
      int var = static_cast<int>(t.var());
      List<unsigned>* sorts = nullptr;
      if (_variableSorts.find(var, sorts) && sorts) {
        return sorts->head();
      }
      bindVariable(var, Sorts::SORT_INDIVIDUAL);
      return Sorts::SORT_INDIVIDUAL;
    }
    unsigned sort;
    if (t.term()->isSpecial() && _iteSorts.find(t.term(), sort)) {
      return sort;
    }
    TermList masterVar;
    if (SortHelper::getResultSortOrMasterVariable(t, sort, masterVar)) {
      return sort;
    }
    t = masterVar;
  }
}

void TPTP::varList()
{
  ListBuilder<int> vars;
  for (;;) {
    Token& tok = getTok(0);
    if (tok.tag != T_VAR) {
      throw ParseErrorException("variable expected", tok);
    }
    int var = _vars.insert(tok.text);
    vars.push(var);
    resetToks();
    bool sortDeclared = false;
    for (;;) {
      Token& next = getTok(0);
      if (next.tag == T_COLON) {
        if (sortDeclared) {
          throw ParseErrorException("two declarations of variable sort", next);
        }
        resetToks();
        unsigned sort = readSort();
        bindVariable(var, sort == Sorts::SORT_FORMULA ? static_cast<unsigned>(Sorts::SORT_BOOLEAN) : sort, true);
        sortDeclared = true;
        continue;
      }
      if (!sortDeclared) {
        // Untyped units leave an unannotated variable's sort to its uses.
        bindVariable(var, Sorts::SORT_INDIVIDUAL, !_isFof);
      }
      if (next.tag == T_COMMA) {
        resetToks();
        break;
      }
      _varLists.push(vars.list());
      _bindLists.push(vars.list());
      return;
    }
  }
}

void TPTP::unbindVariables()
{
  // A bound variable list stays on _varLists until its quantifier or $let ends.
  ASS_LE(_bindLists.size(), _varLists.size());
  for (List<int>* vs = _bindLists.pop(); vs; vs = vs->tail()) {
    List<unsigned>* sorts = nullptr;
    _variableSorts.find(vs->head(), sorts);
    if (sorts) {
      _variableSorts.set(vs->head(), sorts->tail());
      delete sorts;
    }
    List<bool>* flags = nullptr;
    _variableSortFixed.find(vs->head(), flags);
    if (flags) {
      _variableSortFixed.set(vs->head(), flags->tail());
      delete flags;
    }
  }
}

// ---------------------------------------------------------------- symbols

TermList TPTP::createFunctionApplication(const vstring& name, unsigned arity)
{
  // The arguments are the top arity terms.
  ASS_GE(_termLists.size(), arity);
  unsigned fun;
  if (const LetDef* binding = findLetSymbol(name, arity)) {
    if (binding->predicate) {
      // A let-bound predicate in a term position is the boolean term of its atom.
      return TermList(Term::createFormula(createPredicateApplication(name, arity)));
    }
    fun = binding->symbol;
  } else {
    bool added;
    if (arity > 0) {
      fun = addFunction(name, static_cast<int>(arity), added, _termLists.top());
    } else {
      fun = addUninterpretedConstant(name, added);
    }
  }
  return applyFunction(fun, arity);
}

TermList TPTP::applyFunction(unsigned fun, unsigned arity)
{
  ASS_GE(_termLists.size(), arity);
  size_t first = _termLists.size() - arity;
  const TermList* args = arity ? &_termLists[first] : nullptr;
  checkArgumentSorts(fun, false, arity, args);
  // Term::create shares the term exactly when every argument is safe.
  Term* t = Term::create(fun, arity, args);
  for (unsigned i = 0; i < arity; i++) {
    _termLists.pop();
  }
  return TermList(t);
}

Formula* TPTP::createPredicateApplication(const vstring& name, unsigned arity)
{
  ASS_GE(_termLists.size(), arity);
  int pred;
  if (const LetDef* binding = findLetSymbol(name, arity)) {
    // Never a global predicate in place of a let-bound function.
    if (!binding->predicate) {
      letTermAsFormula(*binding, arity);
    }
    pred = static_cast<int>(binding->symbol);
  } else if (arity > 0) {
    bool added;
    pred = addPredicate(name, static_cast<int>(arity), added, _termLists.top());
  } else {
    bool added;
    pred = static_cast<int>(env.signature->addPredicate(name, 0, added, quotedName(name)));
  }
  if (pred == -1) {
    if (arity != 2) {
      USER_ERROR(StringUtils::tptpWritable(name) + " is used with " + Int::toString(arity) + " argument(s)");
    }
    TermList rhs = _termLists.pop();
    TermList lhs = _termLists.pop();
    checkEquationSorts(lhs, rhs);
    return new AtomicFormula(createEquality(true, lhs, rhs));
  }
  if (pred == -2) {
    return createDistinct(arity);
  }
  size_t first = _termLists.size() - arity;
  const TermList* args = arity ? &_termLists[first] : nullptr;
  // Sharing checks the arguments of function terms only; an atom's are checked here.
  checkArgumentSorts(static_cast<unsigned>(pred), true, arity, args);
  Literal* lit = Literal::create(static_cast<unsigned>(pred), arity, true, false, args);
  for (unsigned i = 0; i < arity; i++) {
    _termLists.pop();
  }
  return new AtomicFormula(lit);
}

Formula* TPTP::createDistinct(unsigned arity)
{
  ASS_GE(_termLists.size(), arity);
  static Stack<unsigned> distincts;
  distincts.reset();
  // The last argument first, as the arguments leave the term stack.
  TermList last;
  for (unsigned i = 0; i < arity; i++) {
    TermList t = _termLists.pop();
    if (t.isVar() || t.term()->isSpecial() || t.term()->arity() != 0) {
      USER_ERROR("$distinct can only be used with constants");
    }
    // Its disequalities are equations, each of one sort.
    if (i > 0 && sortOf(t) != sortOf(last)) {
      USER_ERROR("$distinct can only be used with constants of one sort, but " + t.toString() + " is of sort " +
                 env.sorts->sortName(sortOf(t)) + " and " + last.toString() + " of sort " +
                 env.sorts->sortName(sortOf(last)) + unitPosition());
    }
    last = t;
    distincts.push(t.term()->functor());
  }
  if (arity < 2) {
    return clauseDistinct(new Formula(TRUE));
  }
  // A repeated constant makes it false, which a group cannot say: its
  // disequalities (one of them c != c) do.
  if (Shell::DistinctGroupExpansion::alwaysExpanded(arity) ||
      !Shell::DistinctGroupExpansion::allDifferent(distincts)) {
    Formula* f = Shell::DistinctGroupExpansion::expand(distincts);
    return f->connective() == LITERAL ? f : clauseDistinct(f);
  }
  // Becomes a distinct group if the end of the unit finds it standing at the
  // top of an axiom; only elsewhere are its n(n-1)/2 disequalities made, into
  // the member list of this conjunction (expandLongDistincts). Until then the
  // conjunction holds $true alone.
  Formula* placeholder = new JunctionFormula(AND, new FormulaList(new Formula(TRUE)));
  _longDistincts.insert(placeholder, new Stack<unsigned>(distincts));
  return clauseDistinct(placeholder);
}

Formula* TPTP::clauseDistinct(Formula* f)
{
  if (_isCnf) {
    _clauseDistincts.insert(f);
  }
  return f;
}

void TPTP::registerDistinctGroup(Formula* placeholder)
{
  Stack<unsigned>* constants = nullptr;
  _longDistincts.find(placeholder, constants);
  env.signature->createDistinctGroup(nullptr, *constants);
  delete constants;
  _longDistincts.remove(placeholder);
}

void TPTP::expandLongDistincts()
{
  DHMap<Formula*, Stack<unsigned>*, PtrIdentityHash>::Iterator it(_longDistincts);
  while (it.hasNext()) {
    Formula* placeholder;
    Stack<unsigned>* constants = it.next(placeholder);
    // More than four constants: a conjunction of at least ten members, which
    // take the place of the placeholder's single member.
    Formula* expansion = Shell::DistinctGroupExpansion::expand(*constants);
    FormulaList* members = static_cast<JunctionFormula*>(expansion)->args();
    FormulaList* cell = static_cast<JunctionFormula*>(placeholder)->args();
    cell->head()->destroy();
    cell->setHead(members->head());
    cell->setTail(members->tail());
    delete members;
    expansion->destroy();
  }
}

Formula* TPTP::registerDistinctGroups(Formula* f)
{
  if (_longDistincts.isEmpty()) {
    return f;
  }
  if (_longDistincts.find(f)) {
    registerDistinctGroup(f);
    return new Formula(TRUE);
  }
  if (f->connective() == AND) {
    for (FormulaList* l = static_cast<JunctionFormula*>(f)->args(); l; l = l->tail()) {
      if (_longDistincts.find(l->head())) {
        registerDistinctGroup(l->head());
        l->setHead(new Formula(TRUE));
      }
    }
  }
  return f;
}

namespace {

struct OverloadedSymbol {
  const char* name;
  int arity;
  Theory::Interpretation intVersion;
  Theory::Interpretation ratVersion;
  Theory::Interpretation realVersion;
};

const OverloadedSymbol interpretedFunctions[] = {
  {"$sum", 2, Theory::INT_SUM, Theory::RAT_SUM, Theory::REAL_SUM},
  {"$difference", 2, Theory::INT_DIFFERENCE, Theory::RAT_DIFFERENCE, Theory::REAL_DIFFERENCE},
  {"$product", 2, Theory::INT_PRODUCT, Theory::RAT_PRODUCT, Theory::REAL_PRODUCT},
  {"$divide", 2, Theory::INT_DIVIDE, Theory::RAT_DIVIDE, Theory::REAL_DIVIDE},
  // The integer column of $quotient is refused before the table is read.
  {"$quotient", 2, Theory::RAT_QUOTIENT, Theory::RAT_QUOTIENT, Theory::REAL_QUOTIENT},
  {"$quotient_e", 2, Theory::INT_QUOTIENT_E, Theory::RAT_QUOTIENT_E, Theory::REAL_QUOTIENT_E},
  {"$quotient_t", 2, Theory::INT_QUOTIENT_T, Theory::RAT_QUOTIENT_T, Theory::REAL_QUOTIENT_T},
  {"$quotient_f", 2, Theory::INT_QUOTIENT_F, Theory::RAT_QUOTIENT_F, Theory::REAL_QUOTIENT_F},
  {"$remainder_e", 2, Theory::INT_REMAINDER_E, Theory::RAT_REMAINDER_E, Theory::REAL_REMAINDER_E},
  {"$remainder_t", 2, Theory::INT_REMAINDER_T, Theory::RAT_REMAINDER_T, Theory::REAL_REMAINDER_T},
  {"$remainder_f", 2, Theory::INT_REMAINDER_F, Theory::RAT_REMAINDER_F, Theory::REAL_REMAINDER_F},
  {"$uminus", 1, Theory::INT_UMINUS, Theory::RAT_UMINUS, Theory::REAL_UMINUS},
  {"$floor", 1, Theory::INT_FLOOR, Theory::RAT_FLOOR, Theory::REAL_FLOOR},
  {"$ceiling", 1, Theory::INT_CEILING, Theory::RAT_CEILING, Theory::REAL_CEILING},
  {"$truncate", 1, Theory::INT_TRUNCATE, Theory::RAT_TRUNCATE, Theory::REAL_TRUNCATE},
  {"$round", 1, Theory::INT_ROUND, Theory::RAT_ROUND, Theory::REAL_ROUND},
  {"$to_int", 1, Theory::INT_TO_INT, Theory::RAT_TO_INT, Theory::REAL_TO_INT},
  {"$to_rat", 1, Theory::INT_TO_RAT, Theory::RAT_TO_RAT, Theory::REAL_TO_RAT},
  {"$to_real", 1, Theory::INT_TO_REAL, Theory::RAT_TO_REAL, Theory::REAL_TO_REAL},
};

const OverloadedSymbol interpretedPredicates[] = {
  {"$less", 2, Theory::INT_LESS, Theory::RAT_LESS, Theory::REAL_LESS},
  {"$lesseq", 2, Theory::INT_LESSEQ, Theory::RAT_LESSEQ, Theory::REAL_LESSEQ},
  {"$greater", 2, Theory::INT_GREATER, Theory::RAT_GREATER, Theory::REAL_GREATER},
  {"$greatereq", 2, Theory::INT_GREATEREQ, Theory::RAT_GREATEREQ, Theory::REAL_GREATEREQ},
  {"$is_int", 1, Theory::INT_IS_INT, Theory::RAT_IS_INT, Theory::REAL_IS_INT},
  {"$is_rat", 1, Theory::INT_IS_RAT, Theory::RAT_IS_RAT, Theory::REAL_IS_RAT},
};

template<size_t N>
const OverloadedSymbol* findOverloaded(const OverloadedSymbol (&table)[N], const vstring& name)
{
  for (size_t i = 0; i < N; i++) {
    if (name == table[i].name) {
      return &table[i];
    }
  }
  return nullptr;
}

/** A name the signature takes as it is: not a dollar word, or a "$$" word. */
bool isOrdinaryName(const vstring& name)
{
  return name.empty() || name[0] != '$' || (name.size() > 1 && name[1] == '$');
}

} // namespace

bool TPTP::predicateOnlyName(const vstring& name)
{
  return !isOrdinaryName(name) && (name == "$equal" || name == "$evaleq" || name == "$distinct" ||
                                   findOverloaded(interpretedPredicates, name));
}

bool TPTP::unknownSymbol(const vstring& name, unsigned arity)
{
  return !findLetSymbol(name, arity) && !env.signature->functionExists(name, arity) &&
         (isOrdinaryName(name) || !findOverloaded(interpretedFunctions, name));
}

unsigned TPTP::addFunction(const vstring& name, int arity, bool& added, TermList& arg)
{
  if (isOrdinaryName(name)) {
    if (arity > 0) {
      return env.signature->addFunction(name, static_cast<unsigned>(arity), added, quotedName(name));
    }
    return addUninterpretedConstant(name, added);
  }
  if (name == "$quotient" && sortOf(arg) == Sorts::SORT_INTEGER) {
    USER_ERROR("$quotient cannot be used with integer type");
  }
  const OverloadedSymbol* s = findOverloaded(interpretedFunctions, name);
  if (!s) {
    USER_ERROR("Invalid function name: " + StringUtils::tptpWritable(name));
  }
  return addOverloadedFunction(name, arity, s->arity, added, arg, s->intVersion, s->ratVersion, s->realVersion);
}

int TPTP::addPredicate(const vstring& name, int arity, bool& added, TermList& arg)
{
  if (isOrdinaryName(name)) {
    return static_cast<int>(env.signature->addPredicate(name, static_cast<unsigned>(arity), added, quotedName(name)));
  }
  if (name == "$evaleq" || name == "$equal") {
    return -1;
  }
  if (name == "$distinct") {
    return -2;
  }
  const OverloadedSymbol* s = findOverloaded(interpretedPredicates, name);
  if (!s) {
    USER_ERROR("Invalid predicate name: " + StringUtils::tptpWritable(name));
  }
  return static_cast<int>(
      addOverloadedPredicate(name, arity, s->arity, added, arg, s->intVersion, s->ratVersion, s->realVersion));
}

unsigned TPTP::overloadedSort(const vstring& name, int arity, int symbolArity)
{
  if (arity != symbolArity) {
    USER_ERROR(StringUtils::tptpWritable(name) + " is used with " + Int::toString(arity) + " argument(s)");
  }
  unsigned sort = sortOf(_termLists.top());
  size_t size = _termLists.size();
  for (size_t i = size - static_cast<size_t>(arity); i + 1 < size; i++) {
    if (sortOf(_termLists[i]) != sort) {
      USER_ERROR("The symbol " + StringUtils::tptpWritable(name) + " is not used with a single sort");
    }
  }
  return sort;
}

unsigned TPTP::addOverloadedFunction(const vstring& name, int arity, int symbolArity, bool& added,
                                     TermList& arg, Theory::Interpretation intVersion,
                                     Theory::Interpretation ratVersion, Theory::Interpretation realVersion)
{
  (void)added;
  (void)arg;
  switch (overloadedSort(name, arity, symbolArity)) {
  case Sorts::SORT_INTEGER:
    return env.signature->addInterpretedFunction(intVersion, name);
  case Sorts::SORT_RATIONAL:
    return env.signature->addInterpretedFunction(ratVersion, name);
  case Sorts::SORT_REAL:
    return env.signature->addInterpretedFunction(realVersion, name);
  default:
    USER_ERROR("The symbol " + StringUtils::tptpWritable(name) + " is used with a non-numeric type");
  }
}

unsigned TPTP::addOverloadedPredicate(const vstring& name, int arity, int symbolArity, bool& added,
                                      TermList& arg, Theory::Interpretation intVersion,
                                      Theory::Interpretation ratVersion, Theory::Interpretation realVersion)
{
  (void)added;
  (void)arg;
  switch (overloadedSort(name, arity, symbolArity)) {
  case Sorts::SORT_INTEGER:
    return env.signature->addInterpretedPredicate(intVersion, name);
  case Sorts::SORT_RATIONAL:
    return env.signature->addInterpretedPredicate(ratVersion, name);
  case Sorts::SORT_REAL:
    return env.signature->addInterpretedPredicate(realVersion, name);
  default:
    USER_ERROR("The symbol " + StringUtils::tptpWritable(name) + " is used with a non-numeric type");
  }
}

// ---------------------------------------------------------------- numerals

unsigned TPTP::addIntegerConstant(const vstring& text)
{
  try {
    return env.signature->addIntegerConstant(text, _isFof);
  } catch (ArithmeticException&) {
    return addOverflowedNumeral(text, Sorts::SORT_INTEGER, "integer");
  }
}

unsigned TPTP::addRationalConstant(const vstring& text)
{
  size_t slash = text.find('/');
  try {
    return env.signature->addRationalConstant(text.substr(0, slash), text.substr(slash + 1), _isFof);
  } catch (ArithmeticException&) {
    return addOverflowedNumeral(text, Sorts::SORT_RATIONAL, "rational");
  }
}

unsigned TPTP::addRealConstant(const vstring& text)
{
  try {
    return env.signature->addRealConstant(text, _isFof);
  } catch (ArithmeticException&) {
    return addOverflowedNumeral(text, Sorts::SORT_REAL, "real");
  }
}

namespace {

[[noreturn]] void numeralCollision(const vstring& name, const char* kindText)
{
  USER_ERROR("Cannot use name '" + StringUtils::tptpWritable(name) + "' as an atom name since it collides with an " +
             kindText + " number");
}

/** The sort a numeral without a value has (its type's result). */
unsigned numeralSort(const Signature::Symbol* sym)
{
  return static_cast<FunctionType*>(sym->fnType())->result();
}

} // namespace

unsigned TPTP::addOverflowedNumeral(const vstring& text, unsigned tffSort, const char* kindText)
{
  bool added;
  unsigned fun = env.signature->addFunction(text, 0, added);
  unsigned sort = _isFof ? static_cast<unsigned>(Sorts::SORT_INDIVIDUAL) : tffSort;
  Signature::Symbol* sym = env.signature->functionSymbol(fun);
  if (added) {
    sym->setType(BaseType::makeType(0, nullptr, sort));
    env.signature->markNumeralWithoutValue(fun, tffSort);
    return fun;
  }
  // The same numeral again, also when another reader made it: every reader
  // of the process fills the one signature (a batch's theory and each of its
  // problems, the files of a batch, are read by readers of their own).
  if (sym->numeralWithoutValue() && numeralSort(sym) == sort) {
    return fun;
  }
  numeralCollision(text, kindText);
}

unsigned TPTP::addUninterpretedConstant(const vstring& name, bool& added)
{
  unsigned fun = env.signature->addFunction(name, 0, added, quotedName(name));
  if (!added) {
    const Signature::Symbol* sym = env.signature->functionSymbol(fun);
    if (sym->numeralWithoutValue()) {
      unsigned sort = numeralSort(sym);
      numeralCollision(name, sort == Sorts::SORT_RATIONAL ? "rational" : sort == Sorts::SORT_REAL ? "real" : "integer");
    }
  }
  return fun;
}

// ---------------------------------------------------------------- let, ite, select, store

namespace {

/** The $let form that declares the types of its symbols before their definitions. */
const char* const TYPED_LET = "a $let with the types of its symbols declared (name: type, ...) is not supported";
/** The $let form that gives its definitions as a list in brackets. */
const char* const LISTED_LET = "a $let with a list of definitions is not supported";

/** The key of a let definition in the scope index: its arity and name. */
vstring letSymbolKey(const vstring& name, unsigned arity)
{
  vstring key = Int::toString(arity);
  key += '/';
  key += name;
  return key;
}

} // namespace

const TPTP::LetDef* TPTP::findLetSymbol(const vstring& name, unsigned arity) const
{
  if (_letScopes.isEmpty()) {
    return nullptr;
  }
  Stack<const LetDef*>* defs;
  if (!_letSymbols.find(letSymbolKey(name, arity), defs) || defs->isEmpty()) {
    return nullptr;
  }
  return defs->top();
}

void TPTP::openLetScope(LetDefs* scope)
{
  _letScopes.push(scope);
  for (size_t i = 0; i < scope->size(); i++) {
    const LetDef& d = (*scope)[i];
    Stack<const LetDef*>** defs;
    if (_letSymbols.getValuePtr(letSymbolKey(d.name, d.arity), defs)) {
      *defs = new Stack<const LetDef*>();
    }
    (*defs)->push(&d);
  }
}

TPTP::LetDefs* TPTP::closeLetScope()
{
  LetDefs* scope = _letScopes.pop();
  for (size_t i = scope->size(); i > 0; i--) {
    const LetDef& d = (*scope)[i - 1];
    Stack<const LetDef*>* defs = _letSymbols.get(letSymbolKey(d.name, d.arity));
    // Scopes close innermost first, so the definition is the innermost of its name.
    ASS_EQ(defs->top(), &d);
    defs->pop();
  }
  return scope;
}

[[noreturn]] void TPTP::letTermAsFormula(const LetDef& d, unsigned arity)
{
  ASS(!d.predicate);
  ASS_GE(_termLists.size(), arity);
  vstring text = d.name;
  if (arity) {
    text += '(';
    for (size_t i = _termLists.size() - arity; i < _termLists.size(); i++) {
      text += writtenText(_termLists[i]);
      text += i + 1 < _termLists.size() ? "," : ")";
    }
  }
  unsigned sort = static_cast<FunctionType*>(env.signature->functionSymbol(d.symbol)->fnType())->result();
  vstring message = "Non-boolean term " + text + " of sort " + env.sorts->sortName(sort) +
                    " is used in a formula context" + unitPosition();
  if (Term* def = d.newSymbolDefinition) {
    // The definition named a symbol nothing had declared, which became a
    // function: declared a predicate, or read as a formula, it makes one.
    Signature::Symbol* sym = env.signature->functionSymbol(def->functor());
    BaseType* type = sym->fnType();
    vstring declared;
    for (unsigned i = 0; i < type->arity(); i++) {
      declared += (i ? " * " : "") + env.sorts->sortName(type->arg(i));
    }
    if (type->arity() > 1) {
      declared = "(" + declared + ")";
    }
    declared += vstring(type->arity() ? " > " : "") + "$o";
    vstring head = d.name;
    if (d.params) {
      head += '(';
      for (List<int>* p = d.params; p; p = p->tail()) {
        head += writtenText(TermList(static_cast<unsigned>(p->head()), false));
        head += p->tail() ? "," : ")";
      }
    }
    vstring definition = writtenText(TermList(def));
    message += "; the definition of " + d.name + " reads " + sym->name() + ", which is not declared, as a " +
               (type->arity() ? "function" : "constant") + " of sort " +
               env.sorts->sortName(SortHelper::getResultSort(def)) + ": declare " + sym->name() + ": " + declared +
               ", or write " + head + " := (" + definition + ")";
  }
  USER_ERROR(message);
}

vstring TPTP::letBindingNote(TermList t) const
{
  if (!t.isTerm()) {
    return "";
  }
  // A let-bound predicate in a term position is the formula term of its atom.
  bool predicate = t.term()->isFormula();
  unsigned symbol;
  if (predicate) {
    Formula* f = t.term()->getSpecialData()->getFormula();
    if (f->connective() != LITERAL || f->literal()->isEquality()) {
      return "";
    }
    symbol = f->literal()->functor();
  } else if (t.term()->isSpecial()) {
    return "";
  } else {
    symbol = t.term()->functor();
  }
  for (size_t i = _letScopes.size(); i > 0; i--) {
    const LetDefs& scope = *_letScopes[i - 1];
    for (size_t j = scope.size(); j > 0; j--) {
      const LetDef& d = scope[j - 1];
      if (d.symbol != symbol || d.predicate != predicate) {
        continue;
      }
      const vstring& printed = predicate ? env.signature->predicateName(symbol) : env.signature->functionName(symbol);
      vstring note = "; " + d.name;
      if (printed != d.name) {
        note += " (printed " + printed + ")";
      }
      note += " is bound by a $let to ";
      if (predicate) {
        return note + "a formula";
      }
      return note + "a term of sort " +
             env.sorts->sortName(static_cast<FunctionType*>(env.signature->functionSymbol(symbol)->fnType())->result());
    }
  }
  return "";
}

vstring TPTP::writtenText(TermList t) const
{
  vstring text = t.toString();
  if (text.find('X') == vstring::npos) {
    return text;
  }
  // Variables print as X and their number; put back the names they were read by.
  Stack<vstring> names;
  _vars.names(names);
  auto wordChar = [&](size_t i) {
    return i < text.size() && (isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_' || text[i] == '$');
  };
  vstring result;
  char quote = 0;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (quote) {
      if (c == '\\' && i + 1 < text.size()) {
        result += c;
        c = text[++i];
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == 'X' && (i == 0 || !wordChar(i - 1)) && i + 1 < text.size() &&
               isdigit(static_cast<unsigned char>(text[i + 1]))) {
      size_t end = i + 1;
      while (end < text.size() && isdigit(static_cast<unsigned char>(text[end]))) {
        end++;
      }
      if (!wordChar(end)) {
        unsigned number;
        if (Int::stringToUnsignedInt(text.substr(i + 1, end - i - 1), number) && number < names.size()) {
          result += names[number];
          i = end - 1;
          continue;
        }
      }
    }
    result += c;
  }
  return result;
}

TermList TPTP::makeIte(Formula* condition, TermList thenBranch, TermList elseBranch)
{
  TermList t(Term::createITE(condition, thenBranch, elseBranch));
  unsigned thenSort = sortOf(thenBranch);
  unsigned elseSort = sortOf(elseBranch);
  if (thenSort != elseSort) {
    USER_ERROR("sorts of terms in the if-then-else expression " + t.toString() + " are not the same");
  }
  _iteSorts.insert(t.term(), thenSort);
  return t;
}

void TPTP::endIte()
{
  TermList branches[2];
  branches[1] = _termLists.pop();
  branches[0] = _termLists.pop();
  Formula* condition = _formulas.pop();
  size_t first = std::min(firstPending(branches[0]), firstPending(branches[1]));
  if (first != SIZE_MAX) {
    Place place = constructPlace();
    if (place == Place::BRANCH) {
      Pending* p = new Pending(Pending::ITE, first);
      p->condition = condition;
      p->terms.push(branches[0]);
      p->terms.push(branches[1]);
      pushPending(p);
      return;
    }
    resolvePending(first, place == Place::FORMULA, branches, 2);
  }
  _termLists.push(makeIte(condition, branches[0], branches[1]));
}

void TPTP::binding()
{
  if (getTok(0).tag == T_LBRA) {
    // A list of type declarations ([g: $i > $i, ...]) or one of definitions
    // ([x := y, ...]): the token after the first name tells them apart.
    Token bracket = getTok(0);
    resetToks();
    bool typed = false;
    if (getTok(0).tag == T_NAME) {
      resetToks();
      typed = getTok(0).tag == T_COLON;
    }
    throw ParseErrorException(typed ? TYPED_LET : LISTED_LET, bracket);
  }
  _strings.push(readSymbolName());
  // Symbols made from here on are made by reading the definition.
  _definitionStarts.push(env.signature->functionCount());
  Token& tok = getTok(0);
  switch (tok.tag) {
  case T_COLON:
    throw ParseErrorException(TYPED_LET, tok);
  case T_LPAR:
    resetToks();
    _states.push(END_BINDING);
    _states.push(TERM);
    addTagState(T_ASS);
    addTagState(T_RPAR);
    _states.push(VAR_LIST);
    return;
  case T_ASS:
    resetToks();
    _states.push(END_BINDING);
    _states.push(TERM);
    _varLists.push(nullptr);
    _bindLists.push(nullptr);
    return;
  default:
    throw ParseErrorException(toString(T_LPAR) + " or " + toString(T_ASS) + "expected", tok);
  }
}

void TPTP::endBinding()
{
  // The parameters, still bound while the definition is read.
  ASS(!_openBindings.isEmpty());
  ASS(!_varLists.isEmpty() && !_bindLists.isEmpty() && _varLists.top() == _bindLists.top());
  unsigned sort = sortOf(_termLists.top());
  bool isPredicate = sort == Sorts::SORT_BOOLEAN;
  List<int>* params = _varLists.top();
  unsigned arity = static_cast<unsigned>(List<int>::length(params));
  vstring name = _strings.pop();

  // A definition's parameters are distinct variables: with one listed twice,
  // the definition would say nothing where its arguments differ.
  for (List<int>* p = params; p; p = p->tail()) {
    for (List<int>* q = p->tail(); q; q = q->tail()) {
      if (q->head() == p->head()) {
        USER_ERROR("The symbol " + StringUtils::tptpWritable(name) + " of arity " + Int::toString(arity) +
                   " is defined with a repeated parameter in a $let-expression.");
      }
    }
  }

  static Stack<unsigned> sorts;
  sorts.reset();
  for (List<int>* p = params; p; p = p->tail()) {
    sorts.push(sortOf(TermList(static_cast<unsigned>(p->head()), false)));
  }
  // A symbol of its own, found through the binding only: the same name used
  // outside the binding, before or after it, is another symbol.
  unsigned symbol = env.signature->addLetSymbol(isPredicate, name, arity, quotedName(name));
  if (isPredicate) {
    env.signature->predicateSymbol(symbol)->setType(
        BaseType::makeType(arity, arity ? &sorts[0] : nullptr, Sorts::SORT_FORMULA));
  } else {
    env.signature->functionSymbol(symbol)->setType(BaseType::makeType(arity, arity ? &sorts[0] : nullptr, sort));
  }

  LetDefs& current = *_openBindings.top();
  for (size_t i = 0; i < current.size(); i++) {
    if (current[i].name == name && current[i].arity == arity) {
      USER_ERROR("The symbol " + StringUtils::tptpWritable(name) + " of arity " + Int::toString(arity) +
                 " is defined twice in a $let-expression.");
    }
  }
  // An application of a symbol this definition made: a name nothing declared,
  // which the definition read as a function of sort $i (not a numeral or a string).
  TermList definition = _termLists.top();
  Term* newSymbolDefinition = nullptr;
  if (!isPredicate && definition.isTerm() && !definition.term()->isSpecial() &&
      definition.term()->functor() >= _definitionStarts.top()) {
    const Signature::Symbol* sym = env.signature->functionSymbol(definition.term()->functor());
    if (!sym->interpreted() && !sym->defaultSortNumeral() && !sym->distinctObject() && !sym->numeralWithoutValue()) {
      newSymbolDefinition = definition.term();
    }
  }
  _definitionStarts.pop();
  current.push(LetDef{name, arity, symbol, isPredicate, params, newSymbolDefinition});

  if (getTok(0).tag == T_SEMICOLON) {
    resetToks();
    _states.push(BINDING);
  } else {
    openLetScope(_openBindings.pop());
  }
  _states.push(UNBIND_VARIABLES);
}

void TPTP::endLet()
{
  LetDefs* scope = closeLetScope();
  // Each binding left its definition and parameters; the body is on top.
  ASS_G(_termLists.size(), scope->size());
  ASS_GE(_varLists.size(), scope->size());
  TermList body = _termLists.pop();
  size_t first = firstPending(body);
  if (first != SIZE_MAX) {
    Place place = constructPlace();
    if (place == Place::BRANCH) {
      // The definitions and parameter lists wait with the body, in their order.
      Pending* p = new Pending(Pending::LET, first);
      p->scope = scope;
      size_t n = scope->size();
      for (size_t i = 0; i < n; i++) {
        p->terms.push(_termLists[_termLists.size() - n + i]);
        p->params.push(_varLists[_varLists.size() - n + i]);
      }
      for (size_t i = 0; i < n; i++) {
        _termLists.pop();
        _varLists.pop();
      }
      p->terms.push(body);
      pushPending(p);
      return;
    }
    resolvePending(first, place == Place::FORMULA, &body, 1);
  }
  _termLists.push(makeLet(scope, body));
  delete scope;
}

TermList TPTP::makeLet(LetDefs* scope, TermList body)
{
  TermList t = body;
  for (size_t i = scope->size(); i > 0; i--) {
    TermList binding = _termLists.pop();
    List<int>* params = _varLists.pop();
    // A boolean binding defines a predicate; later steps recognise one by its
    // binding being a formula term, so a boolean variable or $ite is wrapped.
    // The kind was fixed when the binding was read: its parameters are out of
    // scope here, so a bare parameter would no longer have its sort.
    if ((*scope)[i - 1].predicate && !(binding.isTerm() && binding.term()->isFormula())) {
      binding = TermList(Term::createFormula(new BoolTermFormula(binding)));
    }
    t = TermList(Term::createLet((*scope)[i - 1].symbol, params, binding, t));
  }
  return t;
}

// ---------------------------------------------------------------- branches that may be formulas

namespace {

TermList pendingMarker(size_t index)
{
  return TermList::fromContent((static_cast<uint64_t>(index) << 2) | TermList::TAG_EMPTY);
}

size_t pendingIndex(TermList marker)
{
  ASS(marker.isEmpty());
  return static_cast<size_t>(marker.content() >> 2);
}

} // namespace

TPTP::Place TPTP::constructPlace() const
{
  // The state the closing state of the construct was pushed above.
  switch (_states.top()) {
  case END_TERM_AS_FORMULA:
    return Place::FORMULA;
  case END_BRANCH:
    return Place::BRANCH;
  default:
    return Place::TERM;
  }
}

void TPTP::pushPending(Pending* p)
{
  _termLists.push(pendingMarker(_pending.size()));
  _pending.push(p);
}

void TPTP::deferApplication(const vstring& name, unsigned arity, const LetDef* binding)
{
  ASS_GE(_termLists.size(), arity);
  Pending* p = new Pending(Pending::APPLICATION, _pending.size());
  p->name = name;
  p->binding = binding;
  for (size_t i = _termLists.size() - arity; i < _termLists.size(); i++) {
    p->terms.push(_termLists[i]);
  }
  for (unsigned i = 0; i < arity; i++) {
    _termLists.pop();
  }
  pushPending(p);
}

size_t TPTP::firstPending(TermList t) const
{
  return t.isEmpty() ? _pending[pendingIndex(t)]->first : SIZE_MAX;
}

void TPTP::resolvePending(size_t first, bool formula, TermList* branches, unsigned count)
{
  // The construct being closed owns every record from first on: a construct
  // that was a formula or a term by its place resolved its own at its end.
  ASS_L(first, _pending.size());
  Stack<TermList> built;
  auto value = [&](TermList t) { return t.isEmpty() ? built[pendingIndex(t) - first] : t; };
  for (size_t i = first; i < _pending.size(); i++) {
    Pending* p = _pending[i];
    switch (p->kind) {
    case Pending::APPLICATION: {
      unsigned arity = static_cast<unsigned>(p->terms.size());
      for (unsigned j = 0; j < arity; j++) {
        _termLists.push(p->terms[j]);
      }
      if (p->binding) {
        // Its scope may be closed by now: the record keeps the definition.
        if (formula) {
          letTermAsFormula(*p->binding, arity);
        }
        built.push(applyFunction(p->binding->symbol, arity));
        break;
      }
      built.push(formula ? TermList(Term::createFormula(createPredicateApplication(p->name, arity)))
                         : createFunctionApplication(p->name, arity));
      break;
    }
    case Pending::ITE:
      built.push(makeIte(p->condition, value(p->terms[0]), value(p->terms[1])));
      break;
    case Pending::LET: {
      size_t n = p->scope->size();
      for (size_t j = 0; j < n; j++) {
        _termLists.push(p->terms[j]);
        _varLists.push(p->params[j]);
      }
      built.push(makeLet(p->scope, value(p->terms[n])));
      break;
    }
    }
  }
  for (unsigned i = 0; i < count; i++) {
    branches[i] = value(branches[i]);
  }
  while (_pending.size() > first) {
    delete _pending.pop();
  }
}

void TPTP::endSelect()
{
  TermList index = _termLists.pop();
  TermList array = _termLists.pop();
  unsigned sort = sortOf(array);
  Sorts::SortInfo* info = env.sorts->sortInfo(sort);
  if (!info->hasStructuredSort(Sorts::ARRAY)) {
    USER_ERROR("select is being incorrectly used on a type of array that has not be defined");
  }
  Sorts::ArraySort* arraySort = static_cast<Sorts::ArraySort*>(info);
  if (sortOf(index) != arraySort->indexSort()) {
    USER_ERROR("sort of index is not the same as the index sort of the array");
  }
  if (arraySort->valueSort() == Sorts::SORT_BOOLEAN) {
    unsigned pred = Theory::getSymbolForStructuredSort(sort, Theory::ARRAY_BOOL_SELECT);
    _formulas.push(new AtomicFormula(Literal::create2(pred, true, array, index)));
    _states.push(END_FORMULA_INSIDE_TERM);
    return;
  }
  unsigned fun = Theory::getSymbolForStructuredSort(sort, Theory::ARRAY_SELECT);
  _termLists.push(TermList(Term::create2(fun, array, index)));
}

void TPTP::endStore()
{
  TermList value = _termLists.pop();
  TermList index = _termLists.pop();
  TermList array = _termLists.pop();
  unsigned sort = sortOf(array);
  Sorts::SortInfo* info = env.sorts->sortInfo(sort);
  if (!info->hasStructuredSort(Sorts::ARRAY)) {
    USER_ERROR("store is being incorrectly used on a type of array that has not be defined");
  }
  Sorts::ArraySort* arraySort = static_cast<Sorts::ArraySort*>(info);
  if (sortOf(index) != arraySort->indexSort()) {
    USER_ERROR("sort of index is not the same as the index sort of the array");
  }
  if (sortOf(value) != arraySort->valueSort()) {
    USER_ERROR("sort of value is not the same as the value sort of the array");
  }
  unsigned fun = Theory::getSymbolForStructuredSort(sort, Theory::ARRAY_STORE);
  TermList args[3] = {array, index, value};
  _termLists.push(TermList(Term::create(fun, 3, args)));
}

} // namespace Parse
