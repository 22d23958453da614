// Parse/TPTP.cpp
//
// The reader's state loop, the unit-list state and the formula grammar: simple
// formulas, negation, quantifiers and the binary connectives with their
// precedences. A formula level opens with the marker -1 on the connective
// stack; pending binary connectives wait on that stack (their negation or
// reversal flag on the bool stack) until a connective that binds less tightly,
// or the end of the level, reduces them, so chains nest to the right.
#include "Parse/TPTP.hpp"

#include <istream>

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/RegularFile.hpp"

#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Unit.hpp"

using namespace Lib;
using namespace Kernel;

namespace Parse {

DHMap<unsigned, vstring, IdentityHash, Hash> TPTP::_axiomNames;
Stack<TPTP::SourceFileRange> TPTP::_sourceFiles;

TPTP::TPTP(std::istream& in, const vstring& fileName)
  : unitSourceMap(nullptr),
    dollarWordsAsNames(false),
    _chars(31),
    _bufferStart(0),
    _bufferLength(0),
    _eofReached(false),
    _tokens(31),
    _tokensHeld(0),
    _line(1),
    _lineStart(0),
    _unitLine(0),
    _unitColumn(0),
    _in(&in),
    _containsConjecture(false),
    _isFof(true),
    _isCnf(false),
    _lastInputType(-1),
    _currentColor(COLOR_TRANSPARENT),
    _allowedNames(nullptr),
    _fileName(fileName),
    _stepsSinceTimeCheck(0)
{
#if TOLMARA_ASSERTIONS
  _lastTokenStart = -1;
#endif
}

TPTP::~TPTP()
{
  // Streams of includes still open after an error.
  while (!_inputs.isEmpty()) {
    delete static_cast<Lib::RegularFileInput*>(_in);
    _in = _inputs.pop();
  }
  delete _allowedNames;
  while (!_allowedNamesStack.isEmpty()) {
    delete _allowedNamesStack.pop();
  }
  while (!_letScopes.isEmpty()) {
    delete _letScopes.pop();
  }
  Lib::DHMap<vstring, Lib::Stack<const LetDef*>*>::Iterator lit(_letSymbols);
  while (lit.hasNext()) {
    delete lit.next();
  }
  while (!_openBindings.isEmpty()) {
    delete _openBindings.pop();
  }
  while (!_pending.isEmpty()) {
    delete _pending.pop();
  }
  while (!_types.isEmpty()) {
    Type::destroy(_types.pop());
  }
  Map<int, List<unsigned>*, Hash>::Iterator vit(_variableSorts);
  while (vit.hasNext()) {
    List<unsigned>::destroy(vit.next());
  }
  Map<int, List<bool>*, Hash>::Iterator fit(_variableSortFixed);
  while (fit.hasNext()) {
    List<bool>::destroy(fit.next());
  }
  DHMap<Formula*, Stack<unsigned>*, PtrIdentityHash>::Iterator dit(_longDistincts);
  while (dit.hasNext()) {
    delete dit.next();
  }
}

List<Unit*>* TPTP::parse(std::istream& in)
{
  TPTP parser(in);
  parser.parse();
  return parser.units();
}

void TPTP::addForbiddenInclude(const vstring& file)
{
  _forbiddenIncludes.insert(file);
}

void TPTP::parse()
{
  _bufferStart = 0;
  _bufferLength = 0;
  _tokensHeld = 0;
  _line = 1;
  _lineStart = 0;
#if TOLMARA_ASSERTIONS
  _lastTokenStart = -1;
#endif
  ASS(atUnitLevel(0));
  _states.push(UNIT_LIST);
  try {
    while (!_states.isEmpty()) {
      // A long unit must not outlast the time limit: look at the clock now and then.
      if (++_stepsSinceTimeCheck >= 4096) {
        _stepsSinceTimeCheck = 0;
        if (env.timeLimitReached()) {
          throw TimeLimitExceededException();
        }
      }
      runState(_states.pop());
    }
    // The unit list ends only at the end of the top file.
    ASS(atUnitLevel(0));
    ASS(_inputs.isEmpty());
  } catch (ParseErrorException& e) {
    // Positions count within each file: name the file and the line and column in it.
    if (e.position() >= 0) {
      int line = e.line();
      int column = e.column();
      if (line == 0) {
        lineAndColumn(e.position(), line, column);
      }
      bool top = _includePaths.isEmpty();
      e.placeInFile(top ? _fileName : _includePaths.top(), line, column, top);
    }
    throw;
  }
}

void TPTP::runState(State s)
{
  ASS_GE(static_cast<int>(s), static_cast<int>(UNIT_LIST));
  ASS_LE(static_cast<int>(s), static_cast<int>(END_BRANCH));
  switch (s) {
  case UNIT_LIST: unitList(); return;
  case CNF: _isFof = true; _isCnf = true; fof(false); return;
  case FOF: _isFof = true; _isCnf = false; fof(true); return;
  case TOLMARA: tolmara(); return;
  case FORMULA: formula(); return;
  case END_FOF: endFof(); return;
  case SIMPLE_FORMULA: simpleFormula(); return;
  case END_FORMULA: endFormula(); return;
  case FORMULA_INSIDE_TERM: formulaInsideTerm(); return;
  case TERM_INFIX: termInfix(); return;
  case END_FORMULA_INSIDE_TERM: endFormulaInsideTerm(); return;
  case END_TERM_AS_FORMULA: endTermAsFormula(); return;
  case VAR_LIST: varList(); return;
  case FUN_APP: funApp(); return;
  case FORMULA_INFIX: formulaInfix(); return;
  case ARGS: args(); return;
  case TERM: term(); return;
  case END_TERM: endTerm(); return;
  case TAG: tag(); return;
  case INCLUDE: include(); return;
  case END_EQ: endEquality(); return;
  case TFF: _isFof = false; _isCnf = false; tff(); return;
  case TYPE: type(); return;
  case END_TFF: endTff(); return;
  case END_TYPE: endType(); return;
  case SIMPLE_TYPE: simpleType(); return;
  case UNBIND_VARIABLES: unbindVariables(); return;
  case END_ITE: endIte(); return;
  case END_ARGS: endArgs(); return;
  case MID_EQ: midEquality(); return;
  case END_LET: endLet(); return;
  case BINDING: binding(); return;
  case END_BINDING: endBinding(); return;
  case END_SELECT: endSelect(); return;
  case END_STORE: endStore(); return;
  case UNITARY_INFIX: unitaryInfix(); return;
  case END_BRANCH: endBranch(); return;
  }
  throw ParseErrorException("Don't know how to process state ");
}

void TPTP::unitList()
{
  // Every unit leaves nothing behind on the stacks.
  ASS(atUnitLevel(0));
  if (env.timeLimitReached()) {
    throw TimeLimitExceededException();
  }
  Token& tok = getTok(0);
  switch (tok.tag) {
  case T_NAME: {
    State next;
    if (tok.text == "cnf") {
      next = CNF;
    } else if (tok.text == "fof") {
      next = FOF;
    } else if (tok.text == "tff") {
      next = TFF;
    } else if (tok.text == "tolmara") {
      next = TOLMARA;
    } else if (tok.text == "include") {
      next = INCLUDE;
    } else {
      throw ParseErrorException("cnf(), fof(), tolmara() or include() expected", tok);
    }
    _unitLine = tok.line;
    _unitColumn = tok.column;
    _states.push(UNIT_LIST);
    _states.push(next);
    resetToks();
    return;
  }
  case T_EOF:
    resetToks();
    if (!_inputs.isEmpty()) {
      endInclude();
      _states.push(UNIT_LIST);
    }
    return;
  default:
    throw ParseErrorException("cnf(), fof(), tolmara() or include() expected", tok);
  }
}

void TPTP::addTagState(Tag t)
{
  _states.push(TAG);
  _tags.push(t);
}

void TPTP::tag()
{
  consumeToken(_tags.pop());
}

void TPTP::formula()
{
  _connectives.push(-1);
  _states.push(END_FORMULA);
  _states.push(SIMPLE_FORMULA);
}

void TPTP::simpleFormula()
{
  Token& tok = getTok(0);
  switch (tok.tag) {
  case T_NAME:
  case T_DOLLARS:
  case T_VAR:
  case T_SELECT:
  case T_STORE:
  case T_ITE:
  case T_LET:
    _states.push(FORMULA_INFIX);
    _states.push(FUN_APP);
    return;
  case T_LPAR:
    resetToks();
    _states.push(UNITARY_INFIX);
    addTagState(T_RPAR);
    _states.push(FORMULA);
    return;
  case T_NOT:
    resetToks();
    _connectives.push(NOT);
    _states.push(SIMPLE_FORMULA);
    return;
  case T_STRING:
  case T_REAL:
  case T_RAT:
  case T_INT:
    // A formula beginning with a constant of these kinds is an equation.
    _states.push(END_EQ);
    _states.push(TERM);
    _states.push(MID_EQ);
    _states.push(TERM);
    return;
  case T_FORALL:
  case T_EXISTS: {
    Connective q = tok.tag == T_FORALL ? FORALL : EXISTS;
    resetToks();
    consumeToken(T_LBRA);
    _connectives.push(q);
    _states.push(UNBIND_VARIABLES);
    _states.push(SIMPLE_FORMULA);
    addTagState(T_COLON);
    addTagState(T_RBRA);
    _states.push(VAR_LIST);
    return;
  }
  case T_TRUE:
    resetToks();
    _formulas.push(new Formula(TRUE));
    _states.push(UNITARY_INFIX);
    return;
  case T_FALSE:
    resetToks();
    _formulas.push(new Formula(FALSE));
    _states.push(UNITARY_INFIX);
    return;
  default:
    throw ParseErrorException("formula or term expected", tok);
  }
}

bool TPTP::hasFlag(int c)
{
  return c == AND || c == OR || c == IMP;
}

bool TPTP::higherPrecedence(int c1, int c2)
{
  if (c1 == c2 || c1 == -1) {
    return false;
  }
  if (c2 == IFF) {
    return true;
  }
  if (c1 == IFF) {
    return false;
  }
  if (c2 == XOR) {
    return true;
  }
  if (c1 == XOR) {
    return false;
  }
  if (c2 == IMP) {
    return true;
  }
  if (c1 == IMP) {
    return false;
  }
  return c2 == OR;
}

Formula* TPTP::makeJunction(Connective c, Formula* lhs, Formula* rhs)
{
  // A "$distinct" stays one node, so that the end of the unit can still
  // recognise a long one among the conjuncts, and a clause each of its own.
  bool lhsJoins = lhs->connective() == c && !_longDistincts.find(lhs) && !_clauseDistincts.find(lhs);
  bool rhsJoins = rhs->connective() == c && !_longDistincts.find(rhs) && !_clauseDistincts.find(rhs);
  if (lhsJoins) {
    FormulaList* args = static_cast<JunctionFormula*>(lhs)->args();
    if (rhsJoins) {
      FormulaList::concat(args, static_cast<JunctionFormula*>(rhs)->args());
      rhs->destroy();
    } else {
      FormulaList::concat(args, new FormulaList(rhs));
    }
    return lhs;
  }
  if (rhsJoins) {
    Formula* res = new JunctionFormula(c, new FormulaList(lhs, static_cast<JunctionFormula*>(rhs)->args()));
    rhs->destroy();
    return res;
  }
  return new JunctionFormula(c, new FormulaList(lhs, new FormulaList(rhs)));
}

void TPTP::endFormula()
{
  int con = _connectives.pop();
  bool conReverse = false;
  switch (con) {
  case AND:
  case OR:
  case IMP:
    conReverse = _bools.pop();
    break;
  case IFF:
  case XOR:
  case -1:
    break;
  case NOT: {
    Formula* f = _formulas.pop();
    _formulas.push(new NegatedFormula(f));
    _states.push(END_FORMULA);
    return;
  }
  case FORALL:
  case EXISTS: {
    // The body has ended, and with it the scope of the variables: their
    // bindings are gone already, the list stays for the quantifier.
    ASS_G(_varLists.size(), _bindLists.size());
    Formula* f = _formulas.pop();
    List<int>* vars = _varLists.pop();
    _formulas.push(new QuantifiedFormula(static_cast<Connective>(con), vars, f));
    _states.push(END_FORMULA);
    return;
  }
  default:
    throw Exception("tell me how to handle connective " + Int::toString(con));
  }

  Token& tok = getTok(0);
  int c;
  bool cReverse = false;
  switch (tok.tag) {
  case T_AND: c = AND; break;
  case T_NOT_AND: c = AND; cReverse = true; break;
  case T_OR: c = OR; break;
  case T_NOT_OR: c = OR; cReverse = true; break;
  case T_IMPLY: c = IMP; break;
  case T_REVERSE_IMP: c = IMP; cReverse = true; break;
  case T_IFF: c = IFF; break;
  case T_XOR: c = XOR; break;
  case T_EQUAL:
  case T_NEQ:
    // The simple formula just read is the left side of an equation of boolean terms.
    _connectives.push(con);
    if (hasFlag(con)) {
      _bools.push(conReverse);
    }
    _states.push(END_FORMULA);
    _states.push(END_EQ);
    _states.push(TERM);
    _states.push(MID_EQ);
    _states.push(END_FORMULA_INSIDE_TERM);
    return;
  default:
    if (con == -1) {
      // The level ends with its one formula on the stack.
      ASS(!_formulas.isEmpty());
      return;
    }
    reduce(con, conReverse);
    _states.push(END_FORMULA);
    return;
  }

  if (higherPrecedence(con, c)) {
    reduce(con, conReverse);
    _states.push(END_FORMULA);
    return;
  }
  _connectives.push(con);
  if (hasFlag(con)) {
    _bools.push(conReverse);
  }
  _connectives.push(c);
  if (hasFlag(c)) {
    _bools.push(cReverse);
  }
  resetToks();
  _states.push(END_FORMULA);
  _states.push(SIMPLE_FORMULA);
}

void TPTP::reduce(int con, bool reverse)
{
  ASS(con == AND || con == OR || con == IMP || con == IFF || con == XOR);
  Formula* rhs = _formulas.pop();
  Formula* lhs = _formulas.pop();
  Formula* res;
  switch (con) {
  case AND:
  case OR:
    res = makeJunction(static_cast<Connective>(con), lhs, rhs);
    if (reverse) {
      res = new NegatedFormula(res);
    }
    break;
  case IMP:
    res = reverse ? new BinaryFormula(IMP, rhs, lhs) : new BinaryFormula(IMP, lhs, rhs);
    break;
  default:
    res = new BinaryFormula(static_cast<Connective>(con), lhs, rhs);
    break;
  }
  _formulas.push(res);
}

} // namespace Parse
