// Kernel/Signature.cpp
//
// The symbol table: symbol records with their quoting, colours and lazy types;
// ordinary symbols by name and arity; named variables; the symbols interpreting
// theory operations; numerals and string constants; fresh, naming and Skolem
// symbols; distinct groups; destruction.
#include "Lib/Allocator.hpp"

#include "Kernel/Signature.hpp"

#include <climits>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/StringUtils.hpp"
#include "Shell/Options.hpp"

#include "Kernel/LargeNumerals.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Sorts.hpp"

namespace Kernel {

using Lib::env;
using Lib::Int;

namespace {

// These tests compare with ASCII ranges and do not depend on the locale, so a byte outside ASCII
// belongs to no class and keeps a name from being a plain word.
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordChar(char c) { return isLower(c) || isUpper(c) || isDigit(c) || c == '_'; }

/** A lower-case letter followed by letters, digits and underscores. */
bool isLowerWord(const vstring& name)
{
  // The empty name is no word, so ordinaryName and VarSymbol put it between quotes.
  if (name.empty() || !isLower(name[0])) {
    return false;
  }
  for (size_t i = 1; i < name.size(); i++) {
    if (!isWordChar(name[i])) {
      return false;
    }
  }
  return true;
}

/**
 * The text between the quotes of the quoted atom of @b name, @b name given as
 * a TPTP quoted atom holds it between its quotes. Quoted names of the readers
 * come quoted already (Signature::ordinaryName, the TPTP reader).
 */
vstring quotedAtomBody(const vstring& name)
{
  return Lib::StringUtils::tptpEscape(Lib::StringUtils::tptpUnquote(name, '\''), '\'');
}

/** Whether @b name begins with the option protected_prefix (when it is set). */
bool hasProtectedPrefix(const vstring& name)
{
  const vstring& prefix = env.options->protectedPrefix();
  // Every name would match an empty prefix, so the emptiness test is what makes an unset option
  // protect nothing. A name shorter than the prefix compares unequal.
  return !prefix.empty() && name.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Symbol records

Signature::Symbol::Symbol(const vstring& name, unsigned arity, bool interpreted, bool stringConstant,
                          bool numericConstant, bool quoted)
  : _name(name),
    _arity(arity),
    _interpreted(interpreted ? 1 : 0),
    _introduced(0),
    _protected(0),
    _skip(0),
    _claimName(0),
    _equalityProxy(0),
    _color(COLOR_TRANSPARENT),
    _answerPredicate(0),
    _cfName(0),
    _defaultSortNumeral(0),
    _numeralWithoutValue(0),
    _typeDeclared(0),
    _kind(PLAIN),
    _type(nullptr),
    _distinctGroups(nullptr),
    _usageCount(0)
{
  // Only a name that arrives bare and is no string or numeric constant can gain quotes here: foo
  // stays foo, Foo becomes 'Foo'. newNamedSymbol compares the stored name with the given one to
  // notice this, since the quoted form then has to be claimed as well.
  if (!quoted && !stringConstant && !numericConstant && symbolNeedsQuoting(name, interpreted, arity)) {
    _name = "'" + quotedAtomBody(name) + "'";
  }
  // A quoted name means nothing special, not even '$distinct'; the protected
  // prefix applies to the text between its quotes.
  if (interpreted || (quoted ? hasProtectedPrefix(name.substr(1, name.size() - 2)) : isProtectedName(name))) {
    _protected = 1;
  }
}

// The record owns its type and the cells of its group list; the type may still be null if nobody
// asked for it.
Signature::Symbol::~Symbol()
{
  delete _type;
  Lib::List<unsigned>::destroy(_distinctGroups);
}

// The type is made on the first request, even through a const symbol, and the symbol keeps
// ownership. fnType and predType share the one field, so the first call decides what both return:
// ask only for the kind the symbol really has.
BaseType* Signature::Symbol::fnType() const
{
  if (!_type) {
    _type = new FunctionType(_arity);
  }
  return _type;
}

BaseType* Signature::Symbol::predType() const
{
  if (!_type) {
    _type = BaseType::makeType(_arity, nullptr, Sorts::SORT_FORMULA);
  }
  return _type;
}

// Takes ownership of the new type. The old one is deleted first, so pointers obtained earlier from
// fnType or predType die here, and the argument must not be the type already held.
void Signature::Symbol::forceType(BaseType* type)
{
  delete _type;
  _type = type;
}

// A transparent symbol accepts any colour and repeating the present colour changes nothing. A
// coloured symbol given a different one, transparent included, raises the user error.
void Signature::Symbol::addColor(Color c)
{
  if (_color != COLOR_TRANSPARENT && static_cast<unsigned>(_color) != static_cast<unsigned>(c)) {
    USER_ERROR("A symbol cannot have two colors");
  }
  _color = static_cast<unsigned>(c) & 3u;
}

void Signature::Symbol::addToDistinctGroup(unsigned group, unsigned symbolNumber)
{
  // Groups hold constants: their expansion writes disequalities between them.
  ASS_EQ(_arity, 0u);
  // Membership is kept on both sides: the symbol lists its groups, and the table lists the group's
  // members. The caller supplies the symbol's own number because the record does not use one of
  // its own here.
  _distinctGroups = Lib::List<unsigned>::push(group, _distinctGroups);
  env.signature->recordGroupMember(group, symbolNumber);
}

// The answer comes from the interpreted flag, the arity and the result sort, not from the value. A
// numeral of $i is made uninterpreted and so answers false. The cast relies on a function type, so
// this is a question for function symbols; the same holds for the rational and real tests.
bool Signature::Symbol::integerConstant() const
{
  return _interpreted && _arity == 0 &&
         static_cast<FunctionType*>(fnType())->result() == Sorts::SORT_INTEGER;
}

bool Signature::Symbol::rationalConstant() const
{
  return _interpreted && _arity == 0 &&
         static_cast<FunctionType*>(fnType())->result() == Sorts::SORT_RATIONAL;
}

bool Signature::Symbol::realConstant() const
{
  return _interpreted && _arity == 0 &&
         static_cast<FunctionType*>(fnType())->result() == Sorts::SORT_REAL;
}

// The deletion goes through the class that _kind names, so that the value held by a derived record
// is destroyed too. Each derived constructor has to set its tag, and a new derived class needs a
// tag and a case here; anything else is deleted as a plain Symbol.
void Signature::Symbol::destroy()
{
  switch (_kind) {
  case INTERPRETING:
    delete static_cast<InterpretingSymbol*>(this);
    return;
  case INTEGER_CONSTANT:
    delete static_cast<IntegerConstantSymbol*>(this);
    return;
  case RATIONAL_CONSTANT:
    delete static_cast<RationalConstantSymbol*>(this);
    return;
  case REAL_CONSTANT:
    delete static_cast<RealConstantSymbol*>(this);
    return;
  default:
    delete this;
    return;
  }
}

void Signature::Symbol::destroyFnSymbol()
{
  destroy();
}

void Signature::Symbol::destroyPredSymbol()
{
  destroy();
}

// Passing true for interpreted with arity 0 makes symbolNeedsQuoting answer false, so a value such
// as -5 prints bare. It also marks every typed numeral as protected.
Signature::IntegerConstantSymbol::IntegerConstantSymbol(const IntegerConstantType& value)
  : Symbol(value.toString(), 0, true, false, false), _value(value)
{
  _kind = INTEGER_CONSTANT;
  setType(BaseType::makeType0(Sorts::SORT_INTEGER));
}

Signature::RationalConstantSymbol::RationalConstantSymbol(const RationalConstantType& value)
  : Symbol(value.toString(), 0, true, false, false), _value(value)
{
  _kind = RATIONAL_CONSTANT;
  setType(BaseType::makeType0(Sorts::SORT_RATIONAL));
}

// The printed name is the nice form, while addRealConstant builds the key from toString; the key
// therefore cannot be recovered from the name.
Signature::RealConstantSymbol::RealConstantSymbol(const RealConstantType& value)
  : Symbol(value.toNiceString(), 0, true, false, false), _value(value)
{
  _kind = REAL_CONSTANT;
  setType(BaseType::makeType0(Sorts::SORT_REAL));
}

// A lower-case word is kept as it is; any other name, X included, is wrapped in quotes.
Signature::VarSymbol::VarSymbol(const vstring& name)
  : _name(isLowerWord(name) ? name : "'" + name + "'")
{
}

// ---------------------------------------------------------------------------
// The table

Signature::Signature()
  : _functionSymbols(32),
    _predicateSymbols(32),
    _freshNameCounter(0),
    _skolemCounter(0),
    _hiddenSymbols(0),
    _groupsChanged(false),
    _stringConstants(0),
    _integerConstants(0),
    _rationalConstants(0),
    _realConstants(0)
{
  // Equality is added while the predicate table is still empty, so it gets predicate number 0.
  // Adding another predicate before it would shift that number.
  unsigned equality = addInterpretedPredicate(Theory::EQUAL, "=");
  _predicateSymbols[equality]->markSkip();

  // The built-in groups take the numbers 0 to LAST_BUILT_IN_DISTINCT_GROUP in order and have no
  // premise. They must exist before the first string or integer constant, because
  // recordGroupMember indexes the group stacks directly.
  for (unsigned g = 0; g <= LAST_BUILT_IN_DISTINCT_GROUP; g++) {
    createDistinctGroup(nullptr);
  }

  bool added;
  // The two truth constants must be the first functions, false before true, since functionName and
  // declaredWhenIndividual recognise them by number alone. Adding them reads env.options, which
  // therefore has to be set up before the table is constructed.
  unsigned f = addFunction("$$false", 0, added);
  _functionSymbols[f]->setType(BaseType::makeType0(Sorts::SORT_BOOLEAN));
  unsigned t = addFunction("$$true", 0, added);
  _functionSymbols[t]->setType(BaseType::makeType0(Sorts::SORT_BOOLEAN));
}

Signature::~Signature()
{
  // The table owns all symbol records, variables and member stacks. Function and predicate records
  // go through destroy so that derived ones are deleted as what they are. The group premises are
  // left alone.
  for (size_t i = _functionSymbols.size(); i-- > 0;) {
    _functionSymbols[i]->destroyFnSymbol();
  }
  for (size_t i = _predicateSymbols.size(); i-- > 0;) {
    _predicateSymbols[i]->destroyPredSymbol();
  }
  for (size_t i = _variableSymbols.size(); i-- > 0;) {
    delete _variableSymbols[i];
  }
  for (size_t i = _groupMembers.size(); i-- > 0;) {
    delete _groupMembers[i];
  }
}

// The arity follows the last underscore, so the key is unambiguous: f_1 with arity 2 gives f_1_2,
// while f with arity 1 gives f_1. Other symbols share the function map under endings that are no
// bare number, such as _c for strings, _n, _q and _r for numerals and _i with a number for
// interpreting symbols.
vstring Signature::key(const vstring& name, int arity)
{
  return name + "_" + Int::toString(arity);
}

// Callers come here only after the key of this name, arity and kind was not found, so any recorded
// entry for the name means a conflict. The entry packs both facts into one number: a function of
// arity 2 is stored as 5, read back as 5 / 2 = 2 and, being odd, a function.
void Signature::checkArity(const vstring& name, unsigned arity, bool function)
{
  unsigned recorded;
  if (_nameArities.find(name, recorded)) {
    // A quoted name as it prints (its text when TPTP can write it).
    vstring msg = "Symbol " + Lib::StringUtils::tptpWritable(name) + " is used both as a " + (function ? "function" : "predicate") +
                  " of arity " + Int::toString(arity) + " and a " +
                  ((recorded % 2) ? "function" : "predicate") + " of arity " + Int::toString(recorded / 2);
    USER_ERROR(msg);
  }
  _nameArities.insert(name, 2 * arity + (function ? 1 : 0));
}

unsigned Signature::addFunction(const vstring& name, unsigned arity, bool& added, bool quoted)
{
  // A quoted name keeps its quotes in its key, so it is no unquoted name's.
  vstring k = key(name, static_cast<int>(arity));
  unsigned number;
  if (_functionKeys.find(k, number)) {
    added = false;
    return number;
  }
  // The check runs before anything is created, so a conflict leaves no half-added symbol in the
  // table.
  if (env.options->arityCheck()) {
    checkArity(name, arity, true);
  }
  Symbol* sym = newNamedSymbol(name, arity, quoted, false);
  added = true;
  return pushFunction(sym, k);
}

unsigned Signature::addPredicate(const vstring& name, unsigned arity, bool& added, bool quoted)
{
  vstring k = key(name, static_cast<int>(arity));
  unsigned number;
  // Functions and predicates have separate key maps and separate numbering, so one name and arity
  // may exist as both unless the arity check forbids it.
  if (_predicateKeys.find(k, number)) {
    added = false;
    return number;
  }
  if (env.options->arityCheck()) {
    checkArity(name, arity, false);
  }
  Symbol* sym = newNamedSymbol(name, arity, quoted, true);
  number = static_cast<unsigned>(_predicateSymbols.size());
  _predicateSymbols.push(sym);
  _predicateKeys.insert(k, number);
  added = true;
  return number;
}

Signature::Symbol* Signature::newNamedSymbol(const vstring& name, unsigned arity, bool quoted, bool predicate)
{
  // A symbol added by name has the first claim on that name. If a let symbol already prints as f,
  // it is renamed to f0 here and the new symbol prints as f.
  renameMadeName(name);
  _symbolNames.insert(name);
  Symbol* sym = new Symbol(name, arity, false, false, false, quoted);
  // Quoted for printing, the name may be the printed one of a made name.
  if (sym->name() != name) {
    renameMadeName(sym->name());
    _symbolNames.insert(sym->name());
  }
  if (encodeName(sym)) {
    // The symbol is not in its table yet, so the present size is the number it is about to get.
    // The caller has to push it before anything else is added. The code has no let bit, so
    // isLetSymbol answers false for it.
    unsigned number = static_cast<unsigned>(predicate ? _predicateSymbols.size() : _functionSymbols.size());
    _madeNames.set(sym->name(), 4 * number + (predicate ? 1 : 0));
  }
  return sym;
}

bool Signature::encodeName(Symbol* sym)
{
  vstring& name = sym->_name;
  // Only quoted atoms and distinct objects holding something other than printable ASCII are
  // rewritten. The result tells the caller whether the name was changed, because a changed name
  // goes into _madeNames and may later have to give way to a symbol that is really called that.
  if (name.size() < 2 || (name[0] != '\'' && name[0] != '"') || Lib::StringUtils::printableAscii(name)) {
    return false;
  }
  // The bytes TPTP text cannot hold as \xHH, and a number when some name
  // (perhaps one of the input, as written) prints so already.
  name = freeVariant(Lib::StringUtils::tptpWritable(name), true);
  _symbolNames.insert(name);
  return true;
}

unsigned Signature::pushFunction(Symbol* sym, const vstring& k)
{
  unsigned number = static_cast<unsigned>(_functionSymbols.size());
  _functionSymbols.push(sym);
  _functionKeys.insert(k, number);
  return number;
}

// Looks only for keys of name and arity, so interpreting symbols, numerals, string constants and
// hidden symbols are not found, whatever they print as. A quoted name has to be passed with its
// quotes.
bool Signature::functionExists(const vstring& name, unsigned arity) const
{
  unsigned number;
  return _functionKeys.find(key(name, static_cast<int>(arity)), number);
}

bool Signature::predicateExists(const vstring& name, unsigned arity) const
{
  unsigned number;
  return _predicateKeys.find(key(name, static_cast<int>(arity)), number);
}

const vstring& Signature::functionName(int number)
{
  // With show_fool off the internal $$false and $$true appear under their TPTP names. The
  // replacements are static because the function returns a reference, which must outlive the call.
  if (!env.options->showFool()) {
    if (number == static_cast<int>(FOOL_FALSE)) {
      static const vstring falseName("$false");
      return falseName;
    }
    if (number == static_cast<int>(FOOL_TRUE)) {
      static const vstring trueName("$true");
      return trueName;
    }
  }
  return _functionSymbols[number]->name();
}

vstring Signature::ordinaryName(const vstring& text)
{
  if (isLowerWord(text)) {
    return text;
  }
  // Unescaping first brings the text to its plain form, so that escapes already present are not
  // escaped a second time.
  return "'" + Lib::StringUtils::tptpEscape(Lib::StringUtils::unescape(text), '\'') + "'";
}

// A bare name must be a lower-case word, optionally after a system prefix. $$x1 is checked from x
// on and $sum, if interpreted, from s on, in both cases without the lower-case rule for the first
// character. An uninterpreted $foo is checked from its dollar sign and so needs quotes. The empty
// name runs through the loop unchecked and counts as clean.
bool Signature::symbolNeedsQuoting(vstring name, bool interpreted, unsigned arity)
{
  // Equality is no word, and an interpreted constant is a numeral such as -5 or 1/2; quotes would
  // turn either into an ordinary name.
  if (interpreted && (name == "=" || arity == 0)) {
    return false;
  }

  size_t start = 0;
  bool firstRule = true;
  if (name.size() >= 2 && name[0] == '$' && name[1] == '$') {
    start = 2;
    firstRule = false;
  } else if (!name.empty() && name[0] == '$' && interpreted) {
    start = 1;
    firstRule = false;
  }

  bool clean = true;
  for (size_t i = start; i < name.size(); i++) {
    char c = name[i];
    // The condition reads as (i == start && firstRule) ? ... : ..., so the strict rule applies to
    // one character at most and all the others may be upper case, digits or underscores.
    if (i == start && firstRule ? !isLower(c) : !isWordChar(c)) {
      clean = false;
      break;
    }
  }
  if (clean) {
    return false;
  }
  // An uninterpreted $distinct fails the word test at its dollar sign but has to keep its special
  // meaning, which quotes would take away.
  return name != "$distinct";
}

// Judges one character on its own, without the prefix rules of symbolNeedsQuoting: a dollar sign
// needs quoting in every position here.
bool Signature::charNeedsQuoting(char c, bool first)
{
  if (isLower(c)) {
    return false;
  }
  if (isUpper(c) || isDigit(c) || c == '_') {
    return first;
  }
  return true;
}

bool Signature::isProtectedName(vstring name)
{
  // Meant for bare names; the Symbol constructor tests the text between the quotes of a quoted
  // name itself.
  return name == "$distinct" || hasProtectedPrefix(name);
}

unsigned Signature::addVar(const vstring& name, bool& added)
{
  unsigned number;
  // Variables have their own numbering, and the map is keyed by the name as given, not by the
  // quoted form the VarSymbol may hold.
  if (_variableNames.find(name, number)) {
    added = false;
    return number;
  }
  number = static_cast<unsigned>(_variableSymbols.size());
  _variableSymbols.push(new VarSymbol(name));
  _variableNames.insert(name, number);
  added = true;
  return number;
}

// ---------------------------------------------------------------------------
// Interpreting symbols and new distinct groups

unsigned Signature::addInterpretedFunction(Theory::Interpretation interp, const vstring& name)
{
  unsigned number;
  // An interpretation has one symbol at most. Asking again under the same name returns it, under
  // another name is a user error. The map also holds predicates, whose numbers index the other
  // table, so the interpretation passed in must be that of a function.
  if (_interpretingSymbols.find(static_cast<unsigned>(interp), number)) {
    const vstring& existing = functionName(static_cast<int>(number));
    if (existing != name) {
      USER_ERROR("Interpreted function '" + existing + "' has the same interpretation as '" + name +
                 "' should have");
    }
    return number;
  }

  // The interpretation's number is part of the key, so $sum over integers, rationals and reals
  // makes three symbols with one printed name. For the same reason functionExists does not see
  // them.
  vstring k = name + "_i" + Int::toString(static_cast<int>(interp));
  InterpretingSymbol* sym = new InterpretingSymbol(name, interp);
  number = pushFunction(sym, k);
  _interpretingSymbols.insert(static_cast<unsigned>(interp), number);
  sym->setType(Theory::isArrayOperation(interp) ? Theory::getArrayOperationType(interp)
                                                 : Theory::getOperationType(interp));
  return number;
}

unsigned Signature::addInterpretedPredicate(Theory::Interpretation interp, const vstring& name)
{
  unsigned number;
  // The same rule as for functions, but the number found indexes the predicate table.
  if (_interpretingSymbols.find(static_cast<unsigned>(interp), number)) {
    const vstring& existing = _predicateSymbols[number]->name();
    if (existing != name) {
      USER_ERROR("Interpreted predicate '" + existing + "' has the same interpretation as '" + name +
                 "' should have");
    }
    return number;
  }

  vstring k = name + "_i" + Int::toString(static_cast<int>(interp));
  InterpretingSymbol* sym = new InterpretingSymbol(name, interp);
  number = static_cast<unsigned>(_predicateSymbols.size());
  _predicateSymbols.push(sym);
  _predicateKeys.insert(k, number);
  _interpretingSymbols.insert(static_cast<unsigned>(interp), number);
  sym->setType(Theory::getOperationType(interp));
  return number;
}

unsigned Signature::createDistinctGroup(Unit* premise)
{
  // The three stacks run in parallel and a group's number indexes each of them, so they must
  // always grow together.
  unsigned group = static_cast<unsigned>(_groupMembers.size());
  _groupPremises.push(premise);
  _groupMembers.push(new Lib::Stack<unsigned>());
  _groupExpandedMembers.push(0);
  return group;
}

unsigned Signature::createDistinctGroup(Unit* premise, const Lib::Stack<unsigned>& members)
{
  unsigned group = createDistinctGroup(premise);
  for (size_t i = 0; i < members.size(); i++) {
    // Each member is a function number and must belong to a constant that is already in the table.
    addToDistinctGroup(members[i], group);
  }
  return group;
}

// ---------------------------------------------------------------------------
// Standard symbols of interpretations

namespace {

/**
 * The name under which getInterpretingSymbol makes the symbol of a fixed
 * interpretation that has none yet.
 */
vstring standardName(Theory::Interpretation interp)
{
  // The versions of an operation for the different sorts share one name; the key made from the
  // interpretation's number keeps their symbols apart.
  switch (interp) {
  case Theory::INT_IS_INT:
  case Theory::RAT_IS_INT:
  case Theory::REAL_IS_INT:
    return "$is_int";
  case Theory::INT_IS_RAT:
  case Theory::RAT_IS_RAT:
  case Theory::REAL_IS_RAT:
    return "$is_rat";
  case Theory::INT_IS_REAL:
  case Theory::RAT_IS_REAL:
  case Theory::REAL_IS_REAL:
    return "$is_real";
  case Theory::INT_GREATER:
  case Theory::RAT_GREATER:
  case Theory::REAL_GREATER:
    return "$greater";
  case Theory::INT_GREATEREQ:
  case Theory::RAT_GREATEREQ:
  case Theory::REAL_GREATEREQ:
    return "$greatereq";
  case Theory::INT_LESS:
  case Theory::RAT_LESS:
  case Theory::REAL_LESS:
    return "$less";
  case Theory::INT_LESSEQ:
  case Theory::RAT_LESSEQ:
  case Theory::REAL_LESSEQ:
    return "$lesseq";
  case Theory::INT_SUCCESSOR:
    return "$successor";
  case Theory::INT_UMINUS:
  case Theory::RAT_UMINUS:
  case Theory::REAL_UMINUS:
    return "$uminus";
  case Theory::INT_SUM:
  case Theory::RAT_SUM:
  case Theory::REAL_SUM:
    return "$sum";
  case Theory::INT_DIFFERENCE:
  case Theory::RAT_DIFFERENCE:
  case Theory::REAL_DIFFERENCE:
    return "$difference";
  case Theory::INT_PRODUCT:
  case Theory::RAT_PRODUCT:
  case Theory::REAL_PRODUCT:
    return "$product";
  case Theory::INT_DIVIDE:
  case Theory::RAT_DIVIDE:
  case Theory::REAL_DIVIDE:
    return "$divide";
  case Theory::INT_TO_INT:
  case Theory::RAT_TO_INT:
  case Theory::REAL_TO_INT:
    return "$to_int";
  case Theory::INT_TO_RAT:
  case Theory::RAT_TO_RAT:
  case Theory::REAL_TO_RAT:
    return "$to_rat";
  case Theory::INT_TO_REAL:
  case Theory::RAT_TO_REAL:
  case Theory::REAL_TO_REAL:
    return "$to_real";
  // Operations without a name of their own above take the name the input
  // language gives them, so that a later input symbol finds this one.
  case Theory::RAT_QUOTIENT:
  case Theory::REAL_QUOTIENT:
    return "$quotient";
  case Theory::INT_QUOTIENT_E:
  case Theory::RAT_QUOTIENT_E:
  case Theory::REAL_QUOTIENT_E:
    return "$quotient_e";
  case Theory::INT_QUOTIENT_T:
  case Theory::RAT_QUOTIENT_T:
  case Theory::REAL_QUOTIENT_T:
    return "$quotient_t";
  case Theory::INT_QUOTIENT_F:
  case Theory::RAT_QUOTIENT_F:
  case Theory::REAL_QUOTIENT_F:
    return "$quotient_f";
  case Theory::INT_REMAINDER_E:
  case Theory::RAT_REMAINDER_E:
  case Theory::REAL_REMAINDER_E:
    return "$remainder_e";
  case Theory::INT_REMAINDER_T:
  case Theory::RAT_REMAINDER_T:
  case Theory::REAL_REMAINDER_T:
    return "$remainder_t";
  case Theory::INT_REMAINDER_F:
  case Theory::RAT_REMAINDER_F:
  case Theory::REAL_REMAINDER_F:
    return "$remainder_f";
  case Theory::INT_FLOOR:
  case Theory::RAT_FLOOR:
  case Theory::REAL_FLOOR:
    return "$floor";
  case Theory::INT_CEILING:
  case Theory::RAT_CEILING:
  case Theory::REAL_CEILING:
    return "$ceiling";
  case Theory::INT_TRUNCATE:
  case Theory::RAT_TRUNCATE:
  case Theory::REAL_TRUNCATE:
    return "$truncate";
  case Theory::INT_ROUND:
  case Theory::RAT_ROUND:
  case Theory::REAL_ROUND:
    return "$round";

  // The input language has no name for these: they get a system name that
  // no input symbol can have ("$$" is reserved for the prover), so that no
  // interpreting symbol is nameless.
  case Theory::EQUAL:
    return "=";
  case Theory::INT_DIVIDES:
  case Theory::RAT_DIVIDES:
  case Theory::REAL_DIVIDES:
    return "$$divides";
  case Theory::INT_MODULO:
    return "$$modulo";
  }
  // Reached only by a value that no case lists. getInterpretingSymbol sends just the fixed
  // interpretations here and names array operations itself.
  return "";
}

} // namespace

unsigned Signature::getInterpretingSymbol(Theory::Interpretation interp)
{
  unsigned number;
  if (_interpretingSymbols.find(static_cast<unsigned>(interp), number)) {
    return number;
  }

  vstring name;
  // Interpretations above the last fixed one are array operations, which are registered at run
  // time and so cannot appear in the switch of standardName.
  if (static_cast<unsigned>(interp) <= Theory::LAST_FIXED_INTERPRETATION) {
    name = standardName(interp);
  } else {
    // An array operation: its registered pair tells select from store.
    bool store = Theory::isArrayOperation(interp) && Theory::getArity(interp) == 3;
    // Store takes an array, an index and a value, select only an array and an index, so arity 3
    // identifies store.
    name = store ? "$store" : "$select";
  }

  unsigned arity = Theory::getArity(interp);
  bool function = Theory::isFunction(interp);
  // The name may already belong to an ordinary symbol of the same arity and kind. Then digits are
  // appended from 0 on, $sum0 before $sum1, until one is free. Interpreting symbols for other
  // sorts do not count as a clash, because their keys have another form.
  if (function ? functionExists(name, arity) : predicateExists(name, arity)) {
    for (unsigned suffix = 0;; suffix++) {
      vstring candidate = name + Int::toString(suffix);
      if (!(function ? functionExists(candidate, arity) : predicateExists(candidate, arity))) {
        name = candidate;
        break;
      }
    }
  }
  return function ? addInterpretedFunction(interp, name) : addInterpretedPredicate(interp, name);
}

// ---------------------------------------------------------------------------
// String constants and numerals

unsigned Signature::addStringConstant(const vstring& text)
{
  // The ending keeps the string "a", with key a_c, apart from the constant a, with key a_0.
  // defaultSortNumeralObject looks strings up by this same form.
  vstring k = text + "_c";
  unsigned number;
  if (_functionKeys.find(k, number)) {
    return number;
  }
  _stringConstants++;
  number = static_cast<unsigned>(_functionSymbols.size());
  vstring name = "\"" + text + "\"";
  renameMadeName(name);
  _symbolNames.insert(name);
  Symbol* sym = new Symbol(name, 0, false, true, false);
  if (encodeName(sym)) {
    // A code of four times the number means a function that is no let symbol. The number was taken
    // from the table size, so nothing may be pushed between that and pushFunction.
    _madeNames.set(sym->name(), 4 * number);
  }
  putIntoGroup(sym, STRING_DISTINCT_GROUP, number);
  return pushFunction(sym, k);
}

unsigned Signature::addFreshStringConstant(const vstring& text)
{
  vstring candidate = text;
  unsigned existing;
  // Nor the printed name of another: a model being printed names them already.
  for (unsigned suffix = 1;
       _functionKeys.find(candidate + "_c", existing) || _symbolNames.contains("\"" + candidate + "\"");
       suffix++) {
    candidate = text + "_" + Lib::Int::toString(suffix);
  }
  unsigned number = addStringConstant(candidate);
  _functionSymbols[number]->markIntroduced();
  return number;
}

unsigned Signature::addIntegerConstant(const IntegerConstantType& value)
{
  vstring k = value.toString() + "_n";
  unsigned number;
  if (_functionKeys.find(k, number)) {
    return number;
  }
  _integerConstants++;
  Symbol* sym = new IntegerConstantSymbol(value);
  number = pushFunction(sym, k);
  putIntoGroup(sym, INTEGER_DISTINCT_GROUP, number);
  // A typed integer joins the string group as well as its own, whereas the typed rational and real
  // constants below join no group.
  putIntoGroup(sym, STRING_DISTINCT_GROUP, number);
  return number;
}

unsigned Signature::addRationalConstant(const RationalConstantType& value)
{
  vstring k = value.toString() + "_q";
  unsigned number;
  if (_functionKeys.find(k, number)) {
    return number;
  }
  _rationalConstants++;
  return pushFunction(new RationalConstantSymbol(value), k);
}

unsigned Signature::addRealConstant(const RealConstantType& value)
{
  vstring k = value.toString() + "_r";
  unsigned number;
  if (_functionKeys.find(k, number)) {
    return number;
  }
  _realConstants++;
  return pushFunction(new RealConstantSymbol(value), k);
}

unsigned Signature::addUninterpretedNumeral(const vstring& name, const vstring& exactText, const vstring& k,
                                            unsigned group1, unsigned group2)
{
  unsigned number;
  if (_functionKeys.find(k, number)) {
    return number;
  }
  number = static_cast<unsigned>(_functionSymbols.size());
  Symbol* sym = new Symbol(name, 0, false, false, true);
  sym->_defaultSortNumeral = 1;
  // The exact text is kept apart from the printed name because they can differ: addRealConstant
  // passes the nice form as the name and the full decimal as the text. defaultSortNumeralObject
  // reads it back by symbol number.
  _defaultSortNumeralTexts.insert(number, exactText);
  putIntoGroup(sym, group1, number);
  putIntoGroup(sym, group2, number);
  return pushFunction(sym, k);
}

void Signature::markNumeralWithoutValue(unsigned function, unsigned kindSort)
{
  // Applies once to a constant, as the assertions demand. Only the flag, the printed name and the
  // count for the given sort change; the key stays, so the symbol is still found as before.
  Symbol* sym = _functionSymbols[function];
  ASS(sym->arity() == 0);
  ASS(!sym->_numeralWithoutValue);
  sym->_numeralWithoutValue = 1;
  // It prints as the numeral it is: quoted, its text would read back as a
  // plain constant of that name.
  vstring& name = sym->_name;
  // For '5/0', five characters long, substr(1, 3) leaves 5/0. A name without quotes stays as it
  // is. The quoted form remains in _symbolNames beside the new one, so neither is given to another
  // symbol.
  if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') {
    name = name.substr(1, name.size() - 2);
    _symbolNames.insert(name);
  }
  switch (kindSort) {
  case Sorts::SORT_INTEGER:
    _integerConstants++;
    break;
  case Sorts::SORT_RATIONAL:
    _rationalConstants++;
    break;
  case Sorts::SORT_REAL:
    _realConstants++;
    break;
  default:
    ASSERTION_VIOLATION;
  }
}

bool Signature::declaredWhenIndividual(unsigned function) const
{
  const Symbol* sym = _functionSymbols[function];
  // The comparison leaves out both truth constants, which hold the two lowest numbers. What
  // remains after the other tests is an ordinary function symbol, not a numeral or a distinct
  // object.
  return function > FOOL_TRUE && !sym->interpreted() && !sym->defaultSortNumeral() && !sym->distinctObject();
}

vstring Signature::defaultSortNumeralObject(unsigned function) const
{
  ASS(_functionSymbols[function]->defaultSortNumeral());
  vstring text = _defaultSortNumeralTexts.get(function);
  // A string constant's key is its text and "_c".
  unsigned stringConstant;
  // A numeral 5 is written as the distinct object "5", unless the string "5" exists; then an
  // apostrophe is added and the result is "5'". Only strings in the table at the time of the call
  // are considered.
  while (_functionKeys.find(text + "_c", stringConstant)) {
    text += '\'';
  }
  return "\"" + text + "\"";
}

// A numeral of $i beyond the numeral types is keyed by the canonical text of its
// value, in the groups of its kind: distinct from every other numeral, as a
// small one is. Its canonical text never is a key of a small one, whose values
// all fit, and its exact text is that canonical text.

unsigned Signature::addIntegerConstant(const vstring& text, bool defaultSort)
{
  vstring name;
  try {
    // The constructor throws for an integer that does not fit. A typed numeral has to pass that
    // on, because its symbol needs a value. A numeral of $i is used only by name, so the canonical
    // text is enough: 5000000000 is keyed 5000000000_n.
    IntegerConstantType value(text);
    if (!defaultSort) {
      return addIntegerConstant(value);
    }
    name = value.toString();
  } catch (ArithmeticException&) {
    if (!defaultSort || !LargeNumerals::canonicalInteger(text, name)) {
      throw;
    }
  }
  return addUninterpretedNumeral(name, name, name + "_n", INTEGER_DISTINCT_GROUP, STRING_DISTINCT_GROUP);
}

unsigned Signature::addRationalConstant(const vstring& numerator, const vstring& denominator,
                                        bool defaultSort)
{
  RationalConstantType value;
  try {
    value = RationalConstantType(numerator, denominator);
  } catch (ArithmeticException&) {
    // Parts beyond 32 bits may still make a fraction that fits.
    vstring canonical;
    bool fits;
    // For example 6000000000/3000000000 has parts that are too large but equals 2, so value is
    // filled in and the normal path below continues. If the text cannot be read at all, the
    // original exception goes on to the caller.
    if (!LargeNumerals::readRational(numerator, denominator, canonical, fits, value)) {
      throw;
    }
    if (!fits) {
      // Without a value there can be no typed rational; only a numeral of $i can live on its
      // canonical text alone.
      if (!defaultSort) {
        throw;
      }
      return addUninterpretedNumeral(canonical, canonical, canonical + "_q", STRING_DISTINCT_GROUP,
                                     RATIONAL_DISTINCT_GROUP);
    }
  }
  if (!defaultSort) {
    return addRationalConstant(value);
  }
  vstring name = value.toString();
  return addUninterpretedNumeral(name, name, name + "_q", STRING_DISTINCT_GROUP, RATIONAL_DISTINCT_GROUP);
}

unsigned Signature::addRealConstant(const vstring& text, bool defaultSort)
{
  RealConstantType value;
  try {
    value = RealConstantType(text);
  } catch (ArithmeticException&) {
    vstring canonical;
    bool fits;
    RationalConstantType exact;
    // The test of defaultSort comes first, so a typed real that does not fit is refused without
    // reading the text again.
    if (!defaultSort || !LargeNumerals::readReal(text, canonical, fits, exact)) {
      throw;
    }
    // The text constructor reads every real exactly, so this one does not fit.
    ASS(!fits);
    return addUninterpretedNumeral(canonical, canonical, canonical + "_r", STRING_DISTINCT_GROUP,
                                   REAL_DISTINCT_GROUP);
  }
  if (!defaultSort) {
    return addRealConstant(value);
  }
  // A real read from text has a decimal.
  vstring exactText;
  value.toDecimal(exactText);
  // Three forms are in use: the nice one is printed, the decimal one is kept as exact text, and
  // the toString one makes the key, as it does for typed reals.
  return addUninterpretedNumeral(value.toNiceString(), exactText, value.toString() + "_r", STRING_DISTINCT_GROUP,
                                 REAL_DISTINCT_GROUP);
}

// ---------------------------------------------------------------------------
// Fresh, naming and Skolem symbols

vstring Signature::nextFreshName(const char* prefix, const char* suffix)
{
  // The counter advances on every call, even if the caller rejects the name, and is shared by all
  // prefixes. With the counter at 3, sP and the suffix x give sP3_x and the next name ends in 4 or
  // later.
  vstring name = prefix + Int::toString(_freshNameCounter++);
  if (suffix) {
    name += "_";
    name += suffix;
  }
  return name;
}

unsigned Signature::addFreshFunction(unsigned arity, const char* prefix, const char* suffix)
{
  return addFreshSymbol(false, arity, prefix, suffix);
}

unsigned Signature::addFreshPredicate(unsigned arity, const char* prefix, const char* suffix)
{
  return addFreshSymbol(true, arity, prefix, suffix);
}

unsigned Signature::addFreshSymbol(bool predicate, unsigned arity, const char* prefix, const char* suffix,
                                   bool numbering, bool whileReading)
{
  // Each round takes a new number and only finitely many names are taken, so the loop ends. With
  // numbering set, a name is also refused if some symbol is called name_0, name_1 and so on, which
  // leaves that whole series free for the caller.
  for (;;) {
    vstring name = nextFreshName(prefix, suffix);
    // A name that any symbol has, at any arity and of either kind, is passed
    // over: printed output would otherwise hold one name for two symbols,
    // which no reader takes apart again (nor the arity check, when it is on).
    if (_symbolNames.contains(name) || (numbering && hasNumberedName(name + "_", 0, UINT_MAX))) {
      continue;
    }
    // addHiddenSymbol always makes a new symbol and reports nothing, hence the initial true. It is
    // used while input is still being read: if the input later brings a symbol of this name, the
    // hidden one is renamed. addPredicate and addFunction may instead find an existing symbol, and
    // then another name is tried.
    bool added = true;
    unsigned number;
    if (whileReading) {
      number = addHiddenSymbol(predicate, name, arity, false, false);
    } else {
      number = predicate ? addPredicate(name, arity, added) : addFunction(name, arity, added);
    }
    if (added) {
      Symbol* sym = predicate ? _predicateSymbols[number] : _functionSymbols[number];
      sym->markIntroduced();
      sym->markSkip();
      return number;
    }
  }
}

unsigned Signature::addFreshNumberingConstant(const char* prefix)
{
  return addFreshSymbol(false, 0, prefix, nullptr, true);
}

// Walks through all names for one that is the prefix followed by a number in the range, written
// without leading zeros. With the prefix c_ and the range 0 to 10, c_7 counts, while c_07, c_7a
// and c_11 do not.
bool Signature::hasNumberedName(const vstring& prefix, unsigned from, unsigned to) const
{
  Lib::Set<vstring>::Iterator it(_symbolNames);
  while (it.hasNext()) {
    const vstring& name = it.next();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
      continue;
    }
    size_t digits = name.size() - prefix.size();
    // More than ten digits exceed every unsigned number.
    if (digits > 10 || (name[prefix.size()] == '0' && digits > 1)) {
      continue;
    }
    // Ten digits can reach 9999999999, more than a 32-bit unsigned holds, so the wider type keeps
    // the value from wrapping into the range.
    unsigned long long number = 0;
    size_t i = prefix.size();
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') {
      number = 10 * number + static_cast<unsigned>(name[i] - '0');
      i++;
    }
    if (i == name.size() && number >= from && number <= to) {
      return true;
    }
  }
  return false;
}

vstring Signature::freeNumberingPrefix(const vstring& base, unsigned from, unsigned to) const
{
  vstring prefix = base;
  // The base is tried first, then the base with a number: c_, c_1_, c_2_. The prefix is only
  // found, not reserved, so names added later can still fall into the series.
  for (unsigned k = 1; hasNumberedName(prefix, from, to); k++) {
    prefix = base + Int::toString(k) + "_";
  }
  return prefix;
}

unsigned Signature::addNamePredicate(unsigned arity)
{
  return addFreshPredicate(arity, "sP");
}

unsigned Signature::addFreshPredicateWhileReading(unsigned arity, const char* prefix, const char* suffix)
{
  return addFreshSymbol(true, arity, prefix, suffix, false, true);
}

unsigned Signature::addNamePredicateWhileReading(unsigned arity)
{
  return addFreshPredicateWhileReading(arity, "sP");
}

// Returns a printed name nobody has but does not claim it; the caller must insert it into
// _symbolNames. For a quoted name the number goes inside the closing quote: 'a b' becomes 'a b0'.
vstring Signature::freeVariant(const vstring& name, bool quoted)
{
  if (!_symbolNames.contains(name)) {
    return name;
  }
  vstring stem = quoted ? name.substr(0, name.size() - 1) : name;
  vstring close = quoted ? name.substr(name.size() - 1) : vstring();
  // Names are never given up, so every number below the one found last time
  // still gives a taken name.
  unsigned i = 0;
  _freeVariantSearches.find(name, i);
  vstring res = stem + Int::toString(i) + close;
  while (_symbolNames.contains(res)) {
    res = stem + Int::toString(++i) + close;
  }
  // If f, f0 and f1 are taken, the search ends at f2 and 2 is stored. The next search for f starts
  // there instead of at 0, which keeps many variants of one name from costing ever longer scans.
  _freeVariantSearches.set(name, i);
  return res;
}

unsigned Signature::addLetSymbol(bool predicate, const vstring& name, unsigned arity, bool quoted)
{
  return addHiddenSymbol(predicate, name, arity, quoted, true);
}

unsigned Signature::addHiddenSymbol(bool predicate, const vstring& name, unsigned arity, bool quoted, bool let)
{
  // The symbol takes the wanted name if it is free and a numbered variant otherwise. It cannot be
  // found by name and arity, so a later addFunction or addPredicate with that name makes its own
  // symbol and renames this one through renameMadeName.
  vstring freeName = freeVariant(name, quoted);
  _symbolNames.insert(freeName);
  // Keys of named symbols end in "_" and the arity; this one has no "_".
  vstring k = "hidden#" + Int::toString(_hiddenSymbols++);
  Symbol* sym = new Symbol(freeName, arity, false, false, false, quoted);
  if (sym->name() != freeName) {
    _symbolNames.insert(sym->name());
  }
  encodeName(sym);
  unsigned number;
  if (predicate) {
    number = static_cast<unsigned>(_predicateSymbols.size());
    _predicateSymbols.push(sym);
    _predicateKeys.insert(k, number);
  } else {
    number = pushFunction(sym, k);
  }
  // The code is the number times 4, plus 2 for a let symbol, plus 1 for a predicate. Function 5
  // from a let gives 22, read back as 22 / 4 = 5 and even, hence a function. The result of
  // encodeName is not needed, as every hidden symbol is entered, under its final name.
  _madeNames.set(sym->name(), 4 * number + (let ? 2 : 0) + (predicate ? 1 : 0));
  return number;
}

bool Signature::isLetSymbol(bool predicate, unsigned number) const
{
  const Symbol* sym = predicate ? _predicateSymbols[number] : _functionSymbols[number];
  unsigned code;
  // An entry stays under the old name after a renaming, when that name may already belong to
  // another symbol. Comparing the whole code, number included, keeps that other symbol from being
  // taken for the let symbol.
  return _madeNames.find(sym->name(), code) && code == 4 * number + 2 + (predicate ? 1 : 0);
}

void Signature::renameMadeName(const vstring& printed)
{
  unsigned code;
  if (!_madeNames.find(printed, code)) {
    return;
  }
  Symbol* sym = (code % 2) ? _predicateSymbols[code / 4] : _functionSymbols[code / 4];
  if (sym->name() != printed) {
    // Renamed before.
    return;
  }
  // Terms refer to the symbol by number; only the printed name changes. A
  // printed name is a word, a quoted name or a distinct object, and so is each
  // of its variants.
  sym->_name = freeVariant(printed, printed[0] == '\'' || printed[0] == '"');
  _symbolNames.insert(sym->_name);
  // The code moves along to the new name, so the symbol can be renamed again and isLetSymbol still
  // recognises it.
  _madeNames.set(sym->_name, code);
}

unsigned Signature::addSkolemFunction(unsigned arity, const char* suffix)
{
  return addSkolemFunction(arity, suffix, false);
}

unsigned Signature::addSkolemFunctionWhileReading(unsigned arity)
{
  return addSkolemFunction(arity, nullptr, true);
}

unsigned Signature::addSkolemFunction(unsigned arity, const char* suffix, bool whileReading)
{
  unsigned number = addFreshSymbol(false, arity, "sK", suffix, false, whileReading);
  // The LaTeX index counts Skolem functions only, while the number in the name comes from the
  // counter shared by all fresh names. After sP0 and sP1 the first Skolem function is sK2 but is
  // shown as sigma with index 0.
  Theory::registerLaTeXFuncName(number, "\\sigma_{" + Int::toString(_skolemCounter) + "}(a0)");
  _skolemCounter++;
  return number;
}

// ---------------------------------------------------------------------------
// Distinct groups

void Signature::putIntoGroup(Symbol* sym, unsigned group, unsigned symbol)
{
  ASS_EQ(sym->arity(), 0u);
  // Works on this table directly instead of through env.signature, and takes the number as an
  // argument because some callers have not pushed the symbol yet.
  sym->_distinctGroups = Lib::List<unsigned>::push(group, sym->_distinctGroups);
  recordGroupMember(group, symbol);
}

bool Signature::everyDistinctGroupExpanded()
{
  // In these two modes the member stacks have to be complete, so recordGroupMember drops its
  // limit.
  return env.options->bfnt() || env.options->mode() == Shell::Options::Mode::GROUNDING;
}

void Signature::recordGroupMember(unsigned group, unsigned symbol)
{
  // Set even when the member is not recorded below, since the group has grown all the same.
  _groupsChanged = true;
  Lib::Stack<unsigned>* members = _groupMembers[group];
  // Otherwise only small groups are expanded into disequalities, so larger
  // ones need not be recorded in full.
  if (members->size() >= 6 && !everyDistinctGroupExpanded()) {
    return;
  }
  members->push(symbol);
}

void Signature::addToDistinctGroup(unsigned constantSymbol, unsigned group)
{
  putIntoGroup(_functionSymbols[constantSymbol], group, constantSymbol);
}

} // namespace Kernel
