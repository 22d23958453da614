// Parse/TPTPUnits.cpp
//
// Everything at unit level of the TPTP reader: cnf, fof and tff headers and
// roles, the end of a unit (annotations, the clause or formula unit, negated
// conjectures and questions, claims), include with its name selections
// and forbidden files, source annotations, tff type declarations and the
// tolmara(...) directive.
//
// After a unit's formula only ")" or one annotation is accepted, never an
// arbitrary skipped text, so a malformed unit cannot quietly lose part of its
// formula. A unit that an include's name selection leaves out is passed over
// as tokens from its role on, so that nothing of it reaches the problem or the
// signature. Included files are opened by the reader and read through the same
// character buffer; only regular files are read, and never one that is being
// read already.
#include "Parse/TPTP.hpp"

#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/RegularFile.hpp"
#include "Lib/StringUtils.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

using namespace Lib;
using namespace Kernel;

namespace Parse {

namespace {

/**
 * Sets @b inputType from a role; false for a role that is not one. A question
 * is a conjecture: answer literals, which the prover's own answer extraction
 * needs, are added by preprocessing, never by the reader.
 */
bool roleInputType(const vstring& role, int& inputType, bool& conjecture)
{
  conjecture = false;
  if (role == "axiom" || role == "plain" || role == "definition") {
    inputType = Unit::AXIOM;
  } else if (role == "extensionality") {
    inputType = Unit::EXTENSIONALITY;
  } else if (role == "conjecture" || role == "question") {
    inputType = Unit::CONJECTURE;
    conjecture = true;
  } else if (role == "negated_conjecture") {
    inputType = Unit::NEGATED_CONJECTURE;
  } else if (role == "hypothesis" || role == "theorem" || role == "lemma") {
    inputType = Unit::HYPOTHESIS;
  } else if (role == "claim") {
    inputType = Unit::CLAIM;
  } else if (role == "assumption") {
    // Used like an axiom; a derivation that uses it rests on it.
    inputType = Unit::AXIOM;
  } else if (role == "unknown") {
    // Refused once the unit is known to be kept (endFof).
    inputType = -1;
  } else {
    return false;
  }
  return true;
}

/** Options a problem file may not set: they write files, run programs, shape the run
    itself or set its limits, which belong to whoever runs the problem. */
bool refusedInProblemFile(const vstring& option)
{
  static const char* const refused[] = {"latex_output", "show_interpolant", "mode", "input_file", "decode",
                                        "forced_options", "forbidden_options", "time_limit",
                                        "simulated_time_limit", "memory_limit"};
  for (const char* r : refused) {
    if (option == r) {
      return true;
    }
  }
  return false;
}

void deleteSource(TPTP::SourceRecord* r)
{
  if (!r) {
    return;
  }
  if (r->isFile()) {
    delete static_cast<TPTP::FileSourceRecord*>(r);
  } else {
    delete static_cast<TPTP::InferenceSourceRecord*>(r);
  }
}

} // namespace

// ---------------------------------------------------------------- unit headers

void TPTP::fof(bool fo)
{
  ASS(atUnitLevel(1));
  _bools.push(fo);
  consumeToken(T_LPAR);
  Token& tok = getTok(0);
  if (tok.tag != T_NAME && tok.tag != T_INT) {
    throw ParseErrorException("Unit name expected", tok);
  }
  bool leftOut = leftOutBySelection(tok);
  _strings.push(tok.text);
  resetToks();
  consumeToken(T_COMMA);
  int rolePosition = getTok(0).start;
  vstring role = name();
  bool conjecture;
  if (!roleInputType(role, _lastInputType, conjecture)) {
    throw ParseErrorException("unit type, such as axiom or definition expected but " + shownName(role) + " found",
                              rolePosition);
  }
  if (leftOut) {
    _strings.pop();
    _bools.pop();
    skipUnit();
    return;
  }
  if (conjecture) {
    _containsConjecture = true;
  }
  consumeToken(T_COMMA);
  _states.push(END_FOF);
  _states.push(FORMULA);
}

void TPTP::tff()
{
  ASS(atUnitLevel(1));
  consumeToken(T_LPAR);
  Token& tok = getTok(0);
  if (tok.tag != T_NAME && tok.tag != T_INT) {
    throw ParseErrorException("Unit name expected", tok);
  }
  vstring unitName = tok.text;
  bool leftOut = leftOutBySelection(tok);
  resetToks();
  consumeToken(T_COMMA);
  int rolePosition = getTok(0).start;
  vstring role = name();
  if (role != "type") {
    _strings.push(unitName);
    _bools.push(true);
    bool conjecture;
    if (!roleInputType(role, _lastInputType, conjecture)) {
      throw ParseErrorException("unit type, such as axiom or definition expected but " + shownName(role) + " found",
                                rolePosition);
    }
    if (leftOut) {
      _strings.pop();
      _bools.pop();
      skipUnit();
      return;
    }
    if (conjecture) {
      _containsConjecture = true;
    }
    consumeToken(T_COMMA);
    _states.push(END_FOF);
    _states.push(FORMULA);
    return;
  }
  consumeToken(T_COMMA);
  int lpars = 0;
  while (getTok(0).tag == T_LPAR) {
    resetToks();
    lpars++;
  }
  vstring declared = readSymbolName();
  consumeToken(T_COLON);
  Token& next = getTok(0);
  if (next.tag == T_TTYPE) {
    bool added;
    Sorts::SortInfo* sort = env.sorts->sortInfo(env.sorts->addSort(declared, added));
    // A repeat of an earlier declaration (a theory read again) changes nothing.
    if (!added && !sort->declared()) {
      throw ParseErrorException("Sort name must be unique", next);
    }
    sort->markDeclared();
    resetToks();
    for (int i = 0; i < lpars; i++) {
      consumeToken(T_RPAR);
    }
    // Annotations as after any other declaration.
    endAnnotations(0);
    return;
  }
  _ints.push(lpars);
  _strings.push(declared);
  _states.push(END_TFF);
  _states.push(TYPE);
}

// ---------------------------------------------------------------- unit ends

void TPTP::addUnit(Unit* u)
{
  _units.push(u);
}

void TPTP::endFof()
{
  int progress = 0;
  SourceRecord* source = nullptr;
  if (unitSourceMap) {
    source = getSource(progress);
  }
  endAnnotations(progress);

  // The formula is complete: only the unit's own flag, formula and name are left.
  ASS(atUnitLevel(1, 1, 1, 0, 1));
  bool isFof = _bools.pop();
  Formula* f = _formulas.pop();
  vstring unitName = _strings.pop();

  // A unit the selection leaves out never gets here (skipUnit).
  if (_lastInputType == -1) {
    // Neither an axiom nor a conjecture can be assumed for it: dropping it
    // would answer for another problem than the one given.
    deleteSource(source);
    USER_ERROR("Unit " + shownName(unitName) + " has role unknown, which does not say how to use it" +
               unitPosition());
  }
  Unit::InputType inputType = static_cast<Unit::InputType>(_lastInputType);
  // A clause says one of its literals holds, and a group would say that of
  // its "$distinct" alone.
  if (isFof && (inputType == Unit::AXIOM || inputType == Unit::HYPOTHESIS)) {
    f = registerDistinctGroups(f);
  }
  expandLongDistincts();
  clearLongDistincts();
  _iteSorts.reset();

  Unit* unit;
  if (isFof) {
    env.statistics->inputFormulas++;
    unit = new FormulaUnit(f, new Inference(Inference::INPUT), inputType);
  } else {
    env.statistics->inputClauses++;
    unit = makeClause(f, inputType);
    _clauseDistincts.reset();
    if (!unit) {
      // A clause with $true: a tautology, dropped.
      deleteSource(source);
      return;
    }
  }
  unit->setInheritedColor(_currentColor);
  if (source) {
    unitSourceMap->insert(unit, source);
  }
  if (env.options->outputAxiomNames()) {
    assignAxiomName(unit, unitName);
  }
  if (!_inputs.isEmpty()) {
    unit->markIncluded();
  }

  if (inputType == Unit::CONJECTURE) {
    Formula* g = f;
    List<int>* free = g->freeVariables();
    if (free) {
      g = new QuantifiedFormula(FORALL, free, g);
    }
    unit = new FormulaUnit(new NegatedFormula(g), new Inference1(Inference::NEGATED_CONJECTURE, unit),
                           Unit::CONJECTURE);
  } else if (inputType == Unit::CLAIM) {
    bool added;
    unsigned pred = env.signature->addPredicate(unitName, 0, added);
    if (!added) {
      USER_ERROR("Names of claims must be unique: " + shownName(unitName));
    }
    Signature::Symbol* sym = env.signature->predicateSymbol(pred);
    sym->markProtected();
    sym->markClaimName();
    Literal* claim = Literal::create(pred, 0, true, false, nullptr);
    Formula* g = f;
    List<int>* free = g->freeVariables();
    if (free) {
      g = new QuantifiedFormula(FORALL, free, g);
    }
    unit = new FormulaUnit(new BinaryFormula(IFF, new AtomicFormula(claim), g),
                           new Inference1(Inference::CLAIM_DEFINITION, unit), Unit::HYPOTHESIS);
  }
  addUnit(unit);
}

Unit* TPTP::makeClause(Formula* f, Unit::InputType inputType)
{
  static Stack<Literal*> literals;
  static Stack<Formula*> work;
  literals.reset();
  work.reset();
  work.push(f);
  // A literal holding an $ite, $let or formula term (such literals are never
  // shared) or a boolean term used as a literal is no first-order literal: the
  // unit is kept as a formula, so that FOOL elimination reaches it. So is a
  // "$distinct" literal that is no single disequality, for clausification.
  bool asFormula = false;
  while (!work.isEmpty()) {
    Formula* g = work.pop();
    if (_clauseDistincts.find(g)) {
      asFormula = true;
      continue;
    }
    switch (g->connective()) {
    case LITERAL: {
      Literal* lit = static_cast<AtomicFormula*>(g)->literal();
      asFormula = asFormula || !lit->shared();
      literals.push(lit);
      break;
    }
    case BOOL_TERM:
      asFormula = true;
      break;
    case OR: {
      // Arguments in their order, so that the last one is taken first.
      for (FormulaList* l = static_cast<JunctionFormula*>(g)->args(); l; l = l->tail()) {
        work.push(l->head());
      }
      break;
    }
    case FALSE:
      break;
    case NOT: {
      bool negative = false;
      while (g->connective() == NOT) {
        negative = !negative;
        g = static_cast<NegatedFormula*>(g)->uarg();
      }
      if (g->connective() == BOOL_TERM || _clauseDistincts.find(g)) {
        asFormula = true;
        break;
      }
      if (g->connective() != LITERAL) {
        USER_ERROR("input formula not in CNF: " + f->toString());
      }
      Literal* lit = static_cast<AtomicFormula*>(g)->literal();
      if (!lit->shared()) {
        asFormula = true;
        break;
      }
      literals.push(negative ? Literal::complementaryLiteral(lit) : lit);
      break;
    }
    case TRUE:
      return nullptr;
    default:
      USER_ERROR("input formula not in CNF: " + f->toString());
    }
  }
  if (asFormula) {
    // The variables of a clause are universal.
    return new FormulaUnit(Formula::quantify(f), new Inference(Inference::INPUT), inputType);
  }
  if (literals.size() > Clause::MAX_LENGTH) {
    USER_ERROR("input clause has more than " + Int::toString(Clause::MAX_LENGTH) + " literals");
  }
  return Clause::fromStack(literals, inputType, new Inference(Inference::INPUT));
}

void TPTP::clearLongDistincts()
{
  if (_longDistincts.isEmpty()) {
    return;
  }
  DHMap<Formula*, Stack<unsigned>*, PtrIdentityHash>::Iterator it(_longDistincts);
  while (it.hasNext()) {
    delete it.next();
  }
  _longDistincts.reset();
}

// ---------------------------------------------------------------- sources

TPTP::SourceRecord* TPTP::getSource(int& progress)
{
  if (getTok(0).tag != T_COMMA) {
    return nullptr;
  }
  resetToks();
  progress = 1;
  if (getTok(0).tag != T_NAME) {
    return nullptr;
  }
  vstring kind = getTok(0).text;
  resetToks();
  progress = 2;
  if (getTok(0).tag != T_LPAR) {
    return nullptr;
  }
  resetToks();
  progress = 3;

  if (kind == "file") {
    vstring fileName = getTok(0).text;
    resetToks();
    // The name in the file may be left out: file('f.p').
    vstring nameInFile;
    if (getTok(0).tag != T_RPAR) {
      consumeToken(T_COMMA);
      nameInFile = getTok(0).text;
      resetToks();
    }
    consumeToken(T_RPAR);
    return new FileSourceRecord(fileName, nameInFile);
  }
  if (kind == "introduced") {
    vstring rule = getTok(0).text;
    resetToks();
    skipToRPAR();
    return new InferenceSourceRecord(rule);
  }
  if (kind == "inference") {
    vstring rule = getTok(0).text;
    resetToks();
    InferenceSourceRecord* record = new InferenceSourceRecord(rule);
    consumeToken(T_COMMA);
    consumeToken(T_LBRA);
    skipToRBRA();
    consumeToken(T_COMMA);
    consumeToken(T_LBRA);
    for (;;) {
      Token& tok = getTok(0);
      if (tok.tag == T_NAME || tok.tag == T_INT) {
        vstring parent = tok.text;
        resetToks();
        Tag next = getTok(0).tag;
        if (next == T_RBRA || next == T_COMMA) {
          record->premises.push(parent);
        } else {
          resetToks();
          skipToRPAR();
        }
        continue;
      }
      if (tok.tag == T_COMMA) {
        resetToks();
        continue;
      }
      if (tok.tag == T_RBRA) {
        resetToks();
        break;
      }
      std::cout << "read token " << static_cast<int>(tok.tag) << " with content " << shownName(tok.text) << std::endl;
      delete record;
      throw ParseErrorException("Source unit name expected", tok);
    }
    consumeToken(T_RPAR);
    return record;
  }
  skipToRPAR();
  return nullptr;
}

void TPTP::assignAxiomName(const Unit* unit, vstring& name)
{
  _axiomNames.set(unit->number(), name);
}

bool TPTP::findAxiomName(const Unit* unit, vstring& name)
{
  return _axiomNames.find(unit->number(), name);
}

void TPTP::assignSourceFile(unsigned first, unsigned last, const vstring& file)
{
  _sourceFiles.push(SourceFileRange{first, last, file});
}

bool TPTP::findSourceFile(const Unit* unit, vstring& file)
{
  unsigned number = unit->number();
  for (unsigned i = 0; i < _sourceFiles.size(); i++) {
    const SourceFileRange& range = _sourceFiles[i];
    if (range.first <= number && number <= range.last) {
      file = range.file;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- includes

#if TOLMARA_ASSERTIONS
bool TPTP::includeStacksParallel() const
{
  ASS_EQ(_outerPlaces.size(), _inputs.size());
  ASS_EQ(_includePaths.size(), _inputs.size());
  ASS_EQ(_allowedNamesStack.size(), _inputs.size());
  return true;
}

bool TPTP::atUnitLevel(size_t states, size_t strings, size_t bools, size_t ints, size_t formulas,
                       size_t types) const
{
  ASS_EQ(_states.size(), states);
  ASS(states == 0 || _states[0] == UNIT_LIST);
  ASS_EQ(_strings.size(), strings);
  ASS_EQ(_bools.size(), bools);
  ASS_EQ(_ints.size(), ints);
  ASS_EQ(_formulas.size(), formulas);
  ASS_EQ(_types.size(), types);
  ASS_EQ(_termLists.size(), 0u);
  ASS_EQ(_connectives.size(), 0u);
  ASS_EQ(_varLists.size(), 0u);
  ASS_EQ(_bindLists.size(), 0u);
  ASS_EQ(_tags.size(), 0u);
  ASS_EQ(_typeTags.size(), 0u);
  ASS_EQ(_openBindings.size(), 0u);
  ASS_EQ(_letScopes.size(), 0u);
  ASS_EQ(_pending.size(), 0u);
  ASS(includeStacksParallel());
  return true;
}
#endif

void TPTP::include()
{
  ASS(atUnitLevel(1));
  consumeToken(T_LPAR);
  Token& tok = getTok(0);
  if (tok.tag != T_NAME) {
    throw ParseErrorException("file name expected", tok);
  }
  vstring fileName = tok.text;
  resetToks();
  bool forbidden = _forbiddenIncludes.contains(fileName);
  NameSelection* selection = nullptr;
  if (getTok(0).tag == T_COMMA) {
    resetToks();
    if (!forbidden) {
      selection = new NameSelection();
    }
    consumeToken(T_LBRA);
    for (;;) {
      Token& n = getTok(0);
      if (n.tag != T_NAME && n.tag != T_INT) {
        delete selection;
        throw ParseErrorException("formula name expected", n);
      }
      if (selection) {
        vstring key = selectionKey(n);
        if (!selection->names.contains(key)) {
          selection->names.insert(key);
          selection->written.push(key);
        }
      }
      resetToks();
      if (getTok(0).tag == T_RBRA) {
        break;
      }
      consumeToken(T_COMMA);
    }
    consumeToken(T_RBRA);
  }
  consumeToken(T_RPAR);
  consumeToken(T_DOT);
  if (forbidden) {
    return;
  }
  vstring path = env.options->includeFileName(fileName);
  std::istream* stream;
  try {
    // A file that is being read would be read again and again without end.
    for (size_t i = 0; i < _includePaths.size(); i++) {
      if (_includePaths[i] == path) {
        USER_ERROR("include cycle: " + StringUtils::escape(path));
      }
    }
    // A directory or a device would read as an empty file, a FIFO could block:
    // all are refused on the descriptor opened.
    stream = Lib::RegularFileInput::openOrRefuse(path, "cannot open file " + StringUtils::escape(path));
  } catch (...) {
    delete selection;
    throw;
  }
  _allowedNamesStack.push(_allowedNames);
  _allowedNames = selection;
  _inputs.push(_in);
  // Nothing of the including file is buffered: the "." just read was its last
  // character looked at.
  ASS_EQ(_bufferLength, 0);
  _outerPlaces.push(FilePlace{_bufferStart, _line, _lineStart});
  _includePaths.push(path);
  ASS(includeStacksParallel());
  _bufferStart = 0;
  _line = 1;
  _lineStart = 0;
#if TOLMARA_ASSERTIONS
  _lastTokenStart = -1;
#endif
  _in = stream;
  _eofReached = false;
}

void TPTP::endInclude()
{
  ASS(!_inputs.isEmpty());
  ASS(includeStacksParallel());
  // Only the end of the included file is left in the buffer.
  ASS_EQ(_bufferLength, 1);
  ASS_EQ(_chars[0], 0);
  resetChars();
  warnOfUnitsNotFound();
  delete static_cast<Lib::RegularFileInput*>(_in);
  _in = _inputs.pop();
  // The including file goes on where its include ended.
  FilePlace place = _outerPlaces.pop();
  _bufferStart = place.position;
  _line = place.line;
  _lineStart = place.lineStart;
  _includePaths.pop();
  delete _allowedNames;
  _allowedNames = _allowedNamesStack.pop();
  _eofReached = false;
#if TOLMARA_ASSERTIONS
  _lastTokenStart = place.position;
#endif
}

vstring TPTP::selectionKey(const Token& name)
{
  // An atomic word and an integer are names of their own, also when their
  // texts agree: '4' is no unit 4. A quoted lower-case word is that word.
  // Integers compare as written (the reader takes no leading zeros, so only
  // a sign could write one value twice): a selection never takes a unit its
  // list does not name.
  return symbolName(name);
}

bool TPTP::leftOutBySelection(const Token& name)
{
  if (!_allowedNames) {
    return false;
  }
  vstring key = selectionKey(name);
  if (!_allowedNames->names.contains(key)) {
    return true;
  }
  _allowedNames->defined.insert(key);
  return false;
}

void TPTP::skipUnit()
{
  // Read as tokens only: reading the formula would make its symbols, sorts,
  // numerals, distinct objects and groups part of the problem, and its type
  // errors errors of the problem. Its brackets must still match, and the
  // unit must end with ")." before the next one begins.
  consumeToken(T_COMMA);
  Stack<Tag> open;
  for (;;) {
    Token& tok = getTok(0);
    Tag closing = open.isEmpty() || open.top() == T_LPAR ? T_RPAR : T_RBRA;
    switch (tok.tag) {
    case T_LPAR:
    case T_LBRA:
      open.push(tok.tag);
      break;
    case T_RPAR:
    case T_RBRA:
      if (tok.tag != closing) {
        throw ParseErrorException(toString(closing) + " expected", tok);
      }
      if (open.isEmpty()) {
        resetToks();
        consumeToken(T_DOT);
        return;
      }
      open.pop();
      break;
    case T_DOT:
    case T_EOF:
      throw ParseErrorException(toString(closing) + " expected", tok);
    default:
      break;
    }
    resetToks();
  }
}

void TPTP::warnOfUnitsNotFound()
{
  if (!_allowedNames) {
    return;
  }
  // Such a name selects nothing; the run goes on with the units found.
  const Stack<vstring>& written = _allowedNames->written;
  for (size_t i = 0; i < written.size(); i++) {
    if (!_allowedNames->defined.contains(written[i])) {
      std::cerr << "Warning: " << StringUtils::escape(_includePaths.top()) << " has no unit named "
                << shownName(written[i])
                << " (selected by its include)" << std::endl;
    }
  }
}

// ---------------------------------------------------------------- types

void TPTP::Type::destroy(Type* t)
{
  Stack<Type*> todo;
  todo.push(t);
  while (!todo.isEmpty()) {
    Type* u = todo.pop();
    if (u->left) {
      todo.push(u->left);
    }
    if (u->right) {
      todo.push(u->right);
    }
    delete u;
  }
}

void TPTP::type()
{
  _typeTags.push(0);
  _states.push(END_TYPE);
  _states.push(SIMPLE_TYPE);
}

void TPTP::simpleType()
{
  if (getTok(0).tag == T_LPAR) {
    resetToks();
    addTagState(T_RPAR);
    _states.push(TYPE);
    return;
  }
  _types.push(new Type(readSort()));
}

void TPTP::endType()
{
  // A level's base (0) or a pending product or arrow, whose left side waits below.
  int tag = _typeTags.pop();
  ASS(tag == 0 || tag == Type::PRODUCT || tag == Type::ARROW);
  Type* t = _types.pop();
  if (tag == Type::PRODUCT || tag == Type::ARROW) {
    Type* left = _types.pop();
    t = new Type(static_cast<Type::Kind>(tag), left, t);
    tag = _typeTags.pop();
  }
  _types.push(t);
  Tag next = getTok(0).tag;
  if (next == T_STAR || next == T_ARROW) {
    _typeTags.push(tag);
    _typeTags.push(next == T_STAR ? Type::PRODUCT : Type::ARROW);
    resetToks();
    _states.push(END_TYPE);
    _states.push(SIMPLE_TYPE);
  }
}

void TPTP::collectArgumentSorts(Type* t, Stack<unsigned>& sorts)
{
  Stack<Type*> todo;
  todo.push(t);
  while (!todo.isEmpty()) {
    Type* u = todo.pop();
    switch (u->kind) {
    case Type::PRODUCT:
      todo.push(u->right);
      todo.push(u->left);
      break;
    case Type::ARROW:
      USER_ERROR("higher-order types are not supported");
    case Type::ATOMIC:
      sorts.push(u->sort == Sorts::SORT_FORMULA ? static_cast<unsigned>(Sorts::SORT_BOOLEAN) : u->sort);
      break;
    }
  }
}

void TPTP::endTff()
{
  // The type is complete: only the declaration's parentheses, name and type are left.
  ASS(atUnitLevel(1, 1, 0, 1, 0, 1));
  int lpars = _ints.pop();
  for (int i = 0; i < lpars; i++) {
    consumeToken(T_RPAR);
  }
  endAnnotations(0);

  Type* t = _types.pop();
  vstring name = _strings.pop();
  // Freed on every way out, the user errors included.
  struct TypeHolder {
    Type* t;
    ~TypeHolder() { Type::destroy(t); }
  } holder{t};

  unsigned result = Sorts::SORT_INDIVIDUAL;
  Stack<unsigned> sorts;
  switch (t->kind) {
  case Type::PRODUCT:
    USER_ERROR("product types are not supported");
  case Type::ARROW:
    if (t->right->kind != Type::ATOMIC) {
      USER_ERROR("complex return types are not supported");
    }
    result = t->right->sort;
    collectArgumentSorts(t->left, sorts);
    break;
  case Type::ATOMIC:
    result = t->sort;
    break;
  }
  unsigned arity = static_cast<unsigned>(sorts.size());
  bool predicate = result == Sorts::SORT_FORMULA;
  bool added;
  Signature::Symbol* sym;
  if (predicate) {
    sym = env.signature->predicateSymbol(env.signature->addPredicate(name, arity, added, quotedName(name)));
  } else if (arity == 0) {
    sym = env.signature->functionSymbol(addUninterpretedConstant(name, added));
  } else {
    sym = env.signature->functionSymbol(env.signature->addFunction(name, arity, added, quotedName(name)));
  }
  BaseType* type = BaseType::makeType(arity, arity ? &sorts[0] : nullptr, result);
  if (!added) {
    // A repeat of the symbol's own earlier declaration (a theory read again)
    // changes nothing; a symbol that a use gave its type, or another type,
    // may not be declared now.
    bool repeat = sym->typeDeclared() && *(predicate ? sym->predType() : sym->fnType()) == *type;
    delete type;
    if (repeat) {
      return;
    }
    USER_ERROR((predicate ? "Predicate" : "Function") + vstring(" symbol type is declared after its use: ") + StringUtils::tptpWritable(name));
  }
  sym->markTypeDeclared();
  if (predicate && arity == 0) {
    // A propositional symbol keeps the type the signature makes for it.
    delete type;
    return;
  }
  sym->setType(type);
}

unsigned TPTP::readSort()
{
  // Nested $array(...) sorts are read with a stack of open arrays: 0 while the
  // index sort is read, 1 while the value sort is read.
  Stack<int> open;
  Stack<unsigned> indexSorts;
  for (;;) {
    Token& tok = getTok(0);
    unsigned sort;
    switch (tok.tag) {
    case T_NAME: {
      bool added;
      sort = env.sorts->addSort(symbolName(tok), added);
      if (added) {
        throw ParseErrorException("undeclared sort", tok);
      }
      break;
    }
    case T_BOOL_TYPE: sort = Sorts::SORT_FORMULA; break;
    case T_DEFAULT_TYPE: sort = Sorts::SORT_INDIVIDUAL; break;
    case T_INTEGER_TYPE: sort = Sorts::SORT_INTEGER; break;
    case T_RATIONAL_TYPE: sort = Sorts::SORT_RATIONAL; break;
    case T_REAL_TYPE: sort = Sorts::SORT_REAL; break;
    case T_ARRAY:
      resetToks();
      consumeToken(T_LPAR);
      open.push(0);
      continue;
    default:
      throw ParseErrorException("sort expected", tok);
    }
    resetToks();
    for (;;) {
      if (open.isEmpty()) {
        return sort;
      }
      if (open.top() == 0) {
        consumeToken(T_COMMA);
        open.top() = 1;
        indexSorts.push(sort == Sorts::SORT_FORMULA ? static_cast<unsigned>(Sorts::SORT_BOOLEAN) : sort);
        break;
      }
      consumeToken(T_RPAR);
      open.pop();
      unsigned value = sort == Sorts::SORT_FORMULA ? static_cast<unsigned>(Sorts::SORT_BOOLEAN) : sort;
      sort = env.sorts->addArraySort(indexSorts.pop(), value);
    }
  }
}

// ---------------------------------------------------------------- the directive

void TPTP::tolmara()
{
  ASS(atUnitLevel(1));
  consumeToken(T_LPAR);
  vstring word = name();
  if (word == "option") {
    consumeToken(T_COMMA);
    // A quoted name or value stands for its text, as one of the command line does.
    bool quotedOption = getTok(0).quoted;
    vstring option = name();
    if (quotedOption) {
      option = StringUtils::tptpUnquote(option, '\'');
    }
    consumeToken(T_COMMA);
    Token& value = getTok(0);
    if (value.tag != T_NAME && value.tag != T_INT && value.tag != T_REAL) {
      throw ParseErrorException("either atom or number expected as a value of a Tolmara option", value);
    }
    if (refusedInProblemFile(option)) {
      USER_ERROR("option " + StringUtils::escape(option) + " cannot be set from a problem file" + unitPosition());
    }
    env.options->set(option, value.quoted ? StringUtils::tptpUnquote(value.text, '\'') : value.text);
    resetToks();
  } else if (word == "latex" || word == "symbol") {
    consumeToken(T_COMMA);
    vstring kind = name();
    bool predicate;
    if (kind == "predicate") {
      predicate = true;
    } else if (kind == "function") {
      predicate = false;
    } else {
      throw ParseErrorException("either 'predicate' or 'function' expected", getTok(0));
    }
    consumeToken(T_COMMA);
    vstring symbol = readSymbolName();
    consumeToken(T_COMMA);
    Token& arityTok = getTok(0);
    if (arityTok.tag != T_INT) {
      throw ParseErrorException("a non-negative integer (denoting arity) expected", arityTok);
    }
    unsigned arity;
    if (!Int::stringToUnsignedInt(arityTok.text, arity)) {
      throw ParseErrorException("a number denoting arity expected", arityTok);
    }
    resetToks();
    consumeToken(T_COMMA);
    bool added;
    if (word == "latex") {
      Token& temp = getTok(0);
      if (temp.tag != T_STRING) {
        throw ParseErrorException("a template string expected", temp);
      }
      vstring text = temp.text;
      resetToks();
      if (predicate) {
        consumeToken(T_COMMA);
        vstring pol = name();
        bool polarity;
        if (pol == "true") {
          polarity = true;
        } else if (pol == "false") {
          polarity = false;
        } else {
          throw ParseErrorException("polarity expected (true/false)", getTok(0));
        }
        unsigned pred = env.signature->addPredicate(symbol, arity, added, quotedName(symbol));
        Theory::registerLaTeXPredName(pred, polarity, text);
      } else {
        unsigned fun = env.signature->addFunction(symbol, arity, added, quotedName(symbol));
        Theory::registerLaTeXFuncName(fun, text);
      }
    } else {
      vstring colorWord = name();
      Color color = COLOR_TRANSPARENT;
      bool skip = false;
      if (colorWord == "left") {
        color = COLOR_LEFT;
      } else if (colorWord == "right") {
        color = COLOR_RIGHT;
      } else if (colorWord == "skip") {
        skip = true;
      } else {
        throw ParseErrorException("'left', 'right' or 'skip' expected", getTok(0));
      }
      env.colorsInUse = true;
      Signature::Symbol* sym;
      if (predicate) {
        sym = env.signature->predicateSymbol(env.signature->addPredicate(symbol, arity, added, quotedName(symbol)));
      } else {
        sym = env.signature->functionSymbol(env.signature->addFunction(symbol, arity, added, quotedName(symbol)));
      }
      if (skip) {
        sym->markSkip();
      } else {
        sym->addColor(color);
      }
    }
  } else if (word == "left_formula") {
    _currentColor = COLOR_LEFT;
  } else if (word == "right_formula") {
    _currentColor = COLOR_RIGHT;
  } else if (word == "end_formula") {
    _currentColor = COLOR_TRANSPARENT;
  } else {
    USER_ERROR("Unknown tolmara directive: " + shownName(word));
  }
  consumeToken(T_RPAR);
  consumeToken(T_DOT);
}

} // namespace Parse
