// Shell/Property.cpp
//
// The property scan. All term walks and formula scans share one work stack (a
// function-local static, reused between calls): an item is an argument list to
// walk to its end, a single term position, or one formula node with the
// polarity at which it occurs. A formula node pushes its subformulas, an atom
// its argument list, and a special term its parts, so each subformula and each
// term position is visited exactly once (a formula used as an argument is
// reached through the term walk only), and nothing recurses over the depth of
// the input. Every entry point processes the stack only down to the height it
// found, so scans started from inside a walk never discard the enclosing walk's
// pending items. The counters are sums, maxima and flags, so the order in which
// pending items are taken does not change the result.
#include "Shell/Property.hpp"

#include <utility>

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/MultiCounter.hpp"
#include "Lib/Stack.hpp"
#include "Shell/DistinctGroupExpansion.hpp"
#include "Shell/FunctionDefinition.hpp"
#include "Shell/Statistics.hpp"


namespace Shell {

using namespace Lib;
using namespace Kernel;

namespace {

/** One pending piece of the scan's walk. */
struct WorkItem {
  // The kind decides how runWalk treats the item and which union member is valid; polarity is read
  // for FORMULA items alone.
  enum Kind { LIST, SINGLE, FORMULA } kind;
  /** FORMULA: 1 positive, -1 negative, 0 both. */
  int polarity;
  // A term is held as its raw content word and turned back into a TermList by
  // TermList::fromContent in runWalk.
  union {
    TermList* list;   // LIST: walk from here to the end marker
    uint64_t single;  // SINGLE: the content of one term position
    Formula* formula; // FORMULA: one formula node
  };
};

Stack<WorkItem>& workStack()
{
  static Stack<WorkItem> stack(64);
  return stack;
}

// Leaves the polarity unset, which is harmless because runWalk does not read it for this kind. An
// empty list may be pushed too: the walk stops at once on the end marker.
void pushList(TermList* list)
{
  WorkItem item;
  item.kind = WorkItem::LIST;
  item.list = list;
  workStack().push(item);
}

// Copies the content word instead of keeping a pointer, so the caller may pass a local or
// temporary TermList, as scanFormulaNode does with the term of a BOOL_TERM.
void pushSingle(TermList t)
{
  WorkItem item;
  item.kind = WorkItem::SINGLE;
  item.single = t.content();
  workStack().push(item);
}

/**
 * A formula at @b polarity. A formula inside a term (an if-then-else condition,
 * a formula used as an argument) counts at both polarities.
 */
void pushFormula(Formula* f, int polarity = 0)
{
  WorkItem item;
  item.kind = WorkItem::FORMULA;
  item.polarity = polarity;
  item.formula = f;
  workStack().push(item);
}

} // namespace

Property::Property()
  : Property(Unregistered())
{
  // The newest property replaces whichever was registered before. The delegated constructor does
  // everything except this step, so copies made through it leave the registration alone.
  env.property = this;
}

// The flags that start true are only ever cleared by the scans, and the counters start at zero.
// UEQ is a placeholder until finish() computes the category. The presence table gets one slot for
// each number from 0 to LAST_FIXED_INTERPRETATION.
Property::Property(Unregistered)
  : _goalClauses(0), _axiomClauses(0), _positiveEqualityAtoms(0), _equalityAtoms(0), _atoms(0),
    _goalFormulas(0), _axiomFormulas(0), _subformulas(0), _terms(0), _unitGoals(0), _unitAxioms(0),
    _hornGoals(0), _hornAxioms(0), _equationalClauses(0), _pureEquationalClauses(0),
    _groundUnitAxioms(0), _positiveAxioms(0), _groundPositiveAxioms(0), _groundGoals(0),
    _maxFunArity(0), _maxPredArity(0), _clauseVariables(0), _totalNumberOfVariables(0),
    _maxVariablesInClause(0), _props(0), _category(UEQ), _hasInterpretedOperations(false),
    _hasInterpretedEquality(false), _hasNonDefaultSorts(false), _sortsUsed(0),
    _interpretationPresence(Theory::LAST_FIXED_INTERPRETATION + 1), _usesSort(31), _hasFOOL(false),
    _allClausesGround(true), _allQuantifiersExistential(true)
{
}

Property::~Property()
{
  // A later property may have taken over the registration, and a copy never had it, so the pointer
  // is cleared only while it still refers to this object. Clearing it regardless would unregister
  // a live property.
  if (env.property == this) {
    env.property = nullptr;
  }
}

bool Property::hasDistinctGroupsLeftToInferenceRules() const
{
  return DistinctGroupExpansion::leavesGroupsToInferenceRules();
}

// Copying is field by field because the copy constructor is deleted; a field added to the class
// must be added here as well, or the copy silently keeps its initial value.
Property* Property::copyUnregistered() const
{
  Property* res = new Property(Unregistered());
  res->_goalClauses = _goalClauses;
  res->_axiomClauses = _axiomClauses;
  res->_positiveEqualityAtoms = _positiveEqualityAtoms;
  res->_equalityAtoms = _equalityAtoms;
  res->_atoms = _atoms;
  res->_goalFormulas = _goalFormulas;
  res->_axiomFormulas = _axiomFormulas;
  res->_subformulas = _subformulas;
  res->_terms = _terms;
  res->_unitGoals = _unitGoals;
  res->_unitAxioms = _unitAxioms;
  res->_hornGoals = _hornGoals;
  res->_hornAxioms = _hornAxioms;
  res->_equationalClauses = _equationalClauses;
  res->_pureEquationalClauses = _pureEquationalClauses;
  res->_groundUnitAxioms = _groundUnitAxioms;
  res->_positiveAxioms = _positiveAxioms;
  res->_groundPositiveAxioms = _groundPositiveAxioms;
  res->_groundGoals = _groundGoals;
  res->_maxFunArity = _maxFunArity;
  res->_maxPredArity = _maxPredArity;
  res->_clauseVariables = _clauseVariables;
  res->_totalNumberOfVariables = _totalNumberOfVariables;
  res->_maxVariablesInClause = _maxVariablesInClause;
  res->_props = _props;
  res->_category = _category;
  res->_hasInterpretedOperations = _hasInterpretedOperations;
  res->_hasInterpretedEquality = _hasInterpretedEquality;
  res->_hasNonDefaultSorts = _hasNonDefaultSorts;
  res->_sortsUsed = _sortsUsed;
  // Indexing a ZIArray is a non-const operation since it may grow the table, hence the cast. The
  // loops stay below the capacity, so the source is not changed, and only true entries need
  // copying because the new tables start out false.
  Property& self = const_cast<Property&>(*this);
  for (size_t i = 0; i < _interpretationPresence.capacity(); i++) {
    if (self._interpretationPresence[i]) {
      res->_interpretationPresence[i] = true;
    }
  }
  for (size_t i = 0; i < _usesSort.capacity(); i++) {
    if (self._usesSort[i]) {
      res->_usesSort[i] = true;
    }
  }
  res->_hasFOOL = _hasFOOL;
  res->_allClausesGround = _allClausesGround;
  res->_allQuantifiersExistential = _allQuantifiersExistential;
  return res;
}

Property* Property::scan(List<Unit*>* units)
{
  // Registration happens in the constructor, so env.property already points to the new object
  // while its units are being scanned.
  Property* res = new Property();
  res->add(units);
  return res;
}

// Counters carry on from earlier calls, so after a second add() they cover both lists, and
// finish() derives the category again from the totals. A null list adds nothing but still runs
// finish().
void Property::add(List<Unit*>* units)
{
  for (List<Unit*>* l = units; l; l = l->tail()) {
    scan(l->head());
  }
  finish();
}

void Property::finish()
{
  // This bit must be cleared as well as set, since a later add() can end groundness: after p(a)
  // alone it is set, and adding p(X) makes _allClausesGround false and removes it.
  if (_allClausesGround && _allQuantifiersExistential) {
    _props |= IS_GROUND;
  } else {
    _props &= ~IS_GROUND;
  }
  // From here on the bits reflect the whole sort table and signature, not just the scanned units,
  // so a constant that exists in the signature counts even if no unit given to add() uses it.
  if (env.sorts->userSortAdded()) {
    _props |= HAS_USER_SORTS;
  }
  if (env.signature->stringConstantCount()) {
    _props |= HAS_STRINGS;
  }
  if (env.signature->integerConstantCount()) {
    _props |= HAS_INTEGERS;
  }
  if (env.signature->rationalConstantCount()) {
    _props |= HAS_RATIONALS;
  }
  if (env.signature->realConstantCount()) {
    _props |= HAS_REALS;
  }

  // The order of the tests matters. A single formula unit settles the choice between FEQ and FNE,
  // whatever the clauses look like; only pure clause sets reach the later tests. With no units at
  // all, every count is 0, so 0 == 0 holds twice and the result is UEQ.
  int clauses = _goalClauses + _axiomClauses;
  int units = _unitGoals + _unitAxioms;
  int horn = _hornGoals + _hornAxioms;
  if (_goalFormulas + _axiomFormulas > 0) {
    _category = _equalityAtoms ? FEQ : FNE;
  } else if (_maxFunArity == 0) {
    // Without function symbols of positive arity the set is EPR unless each clause consists of
    // equalities only. Three clauses that are all single equalities give 3 == 3 clauses and 3 == 3
    // units, hence UEQ; if one of them had two literals, units would be 2 and the result PEQ.
    if (_pureEquationalClauses != clauses) {
      _category = EPR;
    } else {
      _category = _pureEquationalClauses == units ? UEQ : PEQ;
    }
  } else if (_equationalClauses == 0) {
    _category = clauses == horn ? HNE : NNE;
  } else if (_pureEquationalClauses == clauses) {
    _category = _pureEquationalClauses == units ? UEQ : PEQ;
  } else {
    _category = clauses == horn ? HEQ : NEQ;
  }
}

void Property::scan(Unit* unit)
{
  if (unit->isClause()) {
    scan(static_cast<Clause*>(unit));
  } else {
    scan(static_cast<FormulaUnit*>(unit));
  }
  // Once the bit is set, the test is skipped for the remaining units. The definition returned is
  // needed only as a yes or no, and has to be released here.
  if (!(_props & HAS_FUNCTION_DEFINITIONS)) {
    FunctionDefinition::Def* def = FunctionDefinition::isFunctionDefinition(*unit);
    if (def) {
      _props |= HAS_FUNCTION_DEFINITIONS;
      FunctionDefinition::deleteDef(def);
    }
  }
}

// Tallies the literals in local counters while scan(Literal*) walks their terms, then books the
// results under goal or axiom. Atoms are added here and not in scan(Literal*), so scanning a lone
// literal leaves _atoms unchanged.
void Property::scan(Clause* clause)
{
  // The term walk adds to this field for formula units too, so whatever they left behind must be
  // dropped before a clause is counted.
  _clauseVariables = 0;
  int positive = 0;
  int negative = 0;
  int equalities = 0;
  int positiveEqualities = 0;
  int ground = 0;
  unsigned length = clause->length();
  for (unsigned i = length; i > 0; i--) {
    Literal* lit = (*clause)[i - 1];
    if (lit->isPositive()) {
      positive++;
    } else {
      negative++;
    }
    if (lit->isEquality()) {
      equalities++;
      if (lit->isPositive()) {
        positiveEqualities++;
      }
    }
    scan(lit);
    if (lit->ground()) {
      ground++;
    }
  }

  _atoms += length;
  if (equalities > 0) {
    _equationalClauses++;
    _equalityAtoms += equalities;
    _positiveEqualityAtoms += positiveEqualities;
  }
  // Both sides are 0 for an empty clause, which therefore counts as purely equational although it
  // was not counted as equational above.
  if (equalities == static_cast<int>(length)) {
    _pureEquationalClauses++;
  }

  bool allGround = ground == static_cast<int>(length);
  // Every input type other than AXIOM is booked as a goal, the same split that scan(FormulaUnit*)
  // uses.
  if (clause->inputType() != Unit::AXIOM) {
    _goalClauses++;
    if (length == 1) {
      _unitGoals++;
    }
    // Horn means at most one positive literal: ~p | ~q | r has one and counts, p | q has two and
    // does not. The empty clause has none and counts.
    if (positive <= 1) {
      _hornGoals++;
    }
    if (allGround) {
      _groundGoals++;
    }
  } else {
    _axiomClauses++;
    if (length == 1) {
      _unitAxioms++;
      if (allGround) {
        _groundUnitAxioms++;
      }
    }
    if (positive <= 1) {
      _hornAxioms++;
    }
    if (negative == 0) {
      _positiveAxioms++;
      if (allGround) {
        _groundPositiveAxioms++;
      }
    }
  }

  // These are occurrences, not distinct variables: p(X,X) contributes 2 to the total and to the
  // maximum.
  _totalNumberOfVariables += _clauseVariables;
  if (_clauseVariables > _maxVariablesInClause) {
    _maxVariablesInClause = _clauseVariables;
  }
  if (!(_props & HAS_X_EQUALS_Y) && hasXEqualsY(clause)) {
    _props |= HAS_X_EQUALS_Y;
  }
  if (_clauseVariables > 0) {
    _allClausesGround = false;
  }
}

// Looks for a positive equality between two different variables. X = X does not qualify, because
// the variable numbers must differ.
bool Property::hasXEqualsY(const Clause* c)
{
  for (unsigned i = c->length(); i > 0; i--) {
    const Literal* lit = (*c)[i - 1];
    if (lit->isPositive() && lit->isEquality()) {
      const TermList* first = lit->nthArgument(0);
      const TermList* second = lit->nthArgument(1);
      if (first->isVar() && second->isVar() && first->var() != second->var()) {
        return true;
      }
    }
  }
  return false;
}

void Property::scan(Literal* lit)
{
  // The height has to be read before anything is pushed; taken afterwards, it would make runWalk
  // return with the argument list still pending.
  unsigned base = workStack().size();
  scanLiteralHead(lit);
  pushList(lit->args());
  runWalk(base);
}

// Shared by scan(Literal*) and scanFormulaNode, which each push the arguments themselves. It
// therefore starts no walk and leaves the work stack as it was.
void Property::scanLiteralHead(Literal* lit)
{
  // An equality takes its argument sort from the literal itself, whereas other predicates have
  // their argument sorts in the symbol's type. Equalities also leave _maxPredArity and the usage
  // count untouched.
  if (lit->isEquality()) {
    scanSort(SortHelper::getEqualityArgumentSort(lit));
  } else {
    int arity = static_cast<int>(lit->arity());
    if (arity > _maxPredArity) {
      _maxPredArity = arity;
    }
    Signature::Symbol* sym = env.signature->predicateSymbol(lit->functor());
    sym->incUsageCount();
    if (arity > 0) {
      BaseType* type = sym->predType();
      for (int i = 0; i < arity; i++) {
        markSort(type->arg(i));
      }
    }
  }

  scanForInterpreted(lit);

  // Detects a disequality X != t in which X does not occur in t, in either orientation; such a
  // literal can be removed by substituting t for X. X != f(Y) sets the bit, while X != f(X) does
  // not, because replacing X would bring X back.
  if (!(_props & HAS_INEQUALITY_RESOLVABLE_WITH_DELETION) && lit->isEquality() && lit->shared() &&
      lit->isNegative() && !lit->ground()) {
    TermList first = *lit->nthArgument(0);
    TermList second = *lit->nthArgument(1);
    if (first.isVar() && !second.containsSubterm(first)) {
      _props |= HAS_INEQUALITY_RESOLVABLE_WITH_DELETION;
    } else if (second.isVar() && !first.containsSubterm(second)) {
      _props |= HAS_INEQUALITY_RESOLVABLE_WITH_DELETION;
    }
  }
}

void Property::scanSort(unsigned sort)
{
  markSort(sort);
}

void Property::markSort(unsigned sort)
{
  // ZIArray grows to the larger of twice its capacity and sort + 1.
  bool& used = _usesSort[sort];
  // The test makes _sortsUsed a count of distinct sorts, however often each is met.
  if (!used) {
    used = true;
    _sortsUsed++;
  }
  // The default sort is included in _sortsUsed, but must not switch on the typed flags below, or
  // every untyped problem would appear typed.
  if (sort == Sorts::SORT_INDIVIDUAL) {
    return;
  }
  _hasNonDefaultSorts = true;
  env.statistics->hasTypes = true;
  switch (sort) {
  case Sorts::SORT_INTEGER:
    _props |= HAS_INTEGERS;
    break;
  case Sorts::SORT_RATIONAL:
    _props |= HAS_RATIONALS;
    break;
  case Sorts::SORT_REAL:
    _props |= HAS_REALS;
    break;
  // Booleans are recorded in a flag of their own and not in the properties word. Other sorts fall
  // to the default case; the user sort bit is set by finish() from the sort table.
  case Sorts::SORT_BOOLEAN:
    _hasFOOL = true;
    break;
  default:
    break;
  }
}

void Property::markFOOL()
{
  // Formulas in argument positions have no cnf or fof text: output is typed.
  _hasFOOL = true;
  env.statistics->hasTypes = true;
}

void Property::scan(TermList* ts)
{
  unsigned base = workStack().size();
  pushList(ts);
  runWalk(base);
}

// Scans the parts of @b t but not @b t itself: _terms is not raised for it and markFOOL() is not
// called, unlike when runWalk meets a special term in an argument list.
void Property::scanSpecialTerm(Term* t)
{
  unsigned base = workStack().size();
  Term::SpecialTermData* data = t->getSpecialData();
  switch (t->functor()) {
  case Term::SF_ITE:
    pushList(t->args());
    pushFormula(data->getCondition());
    break;
  case Term::SF_LET:
    pushList(t->args());
    // The binding of a let is stored in the special data and not among the arguments, so it needs
    // an item of its own; the argument list holds the body.
    pushSingle(data->getBinding());
    break;
  case Term::SF_FORMULA:
    pushFormula(data->getFormula());
    break;
  default:
    break;
  }
  runWalk(base);
}

// Runs until the stack is back at @b base. With 5 items pending on entry to a scan, base is 5, the
// scan's own push makes 6, and the walk ends when 5 remain. Callers must read the height first and
// push afterwards.
void Property::runWalk(unsigned base)
{
  Stack<WorkItem>& stack = workStack();
  while (stack.size() > base) {
    // The item is taken off as a copy, so the pushes made while handling it cannot overwrite it.
    WorkItem item = stack.pop();
    if (item.kind == WorkItem::FORMULA) {
      scanFormulaNode(item.formula, item.polarity);
      continue;
    }
    TermList single;
    TermList* pos;
    if (item.kind == WorkItem::SINGLE) {
      single = TermList::fromContent(item.single);
      // The position now points to a local copy with no list behind it, which is why the loop
      // below must stop after one round for this kind.
      pos = &single;
    } else {
      pos = item.list;
    }
    // Siblings are finished before any nested arguments. For p(f(X),a) the list counts f(X) and a,
    // making _terms 2; the pushed list of f then counts X, giving 3 terms and 1 variable
    // occurrence.
    while (!pos->isEmpty()) {
      _terms++;
      if (pos->isVar()) {
        _clauseVariables++;
      } else {
        Term* t = pos->term();
        // Special terms carry SF_ codes as functors, so they must branch off before the functor is
        // used to look up a function symbol. They do not affect _maxFunArity either.
        if (t->isSpecial()) {
          markFOOL();
          Term::SpecialTermData* data = t->getSpecialData();
          switch (t->functor()) {
          case Term::SF_ITE:
            pushList(t->args());
            // Called without a polarity, so the condition is scanned at 0, and a quantifier of
            // either kind inside it clears _allQuantifiersExistential.
            pushFormula(data->getCondition());
            break;
          case Term::SF_LET:
            pushList(t->args());
            pushSingle(data->getBinding());
            break;
          case Term::SF_FORMULA:
            pushFormula(data->getFormula());
            break;
          default:
            break;
          }
        } else {
          scanForInterpreted(t);
          Signature::Symbol* sym = env.signature->functionSymbol(t->functor());
          sym->incUsageCount();
          int arity = static_cast<int>(t->arity());
          if (arity > 0) {
            BaseType* type = sym->fnType();
            for (int i = 0; i < arity; i++) {
              markSort(type->arg(i));
            }
          }
          // finish() relies on this maximum: while it stays 0, only constants and variables have
          // occurred as ordinary terms.
          if (arity > _maxFunArity) {
            _maxFunArity = arity;
          }
          if (arity > 0) {
            pushList(t->args());
          }
        }
      }
      if (item.kind == WorkItem::SINGLE) {
        break;
      }
      pos = pos->next();
    }
  }
}

// Equality is recorded in a flag alone. Any other interpreted symbol gets its entry in the
// presence table and then, if it falls into one of the arithmetic classes, one bit chosen by class
// and sort.
void Property::scanForInterpreted(Term* t)
{
  Theory::Interpretation i;
  if (t->isLiteral()) {
    Literal* lit = static_cast<Literal*>(t);
    if (!Theory::isInterpretedPredicate(lit)) {
      return;
    }
    if (lit->isEquality()) {
      _hasInterpretedEquality = true;
      return;
    }
    i = Theory::interpretPredicate(lit);
    if (i == Theory::EQUAL) {
      _hasInterpretedEquality = true;
      return;
    }
  } else {
    if (!Theory::isInterpretedFunction(t)) {
      return;
    }
    i = Theory::interpretFunction(t);
  }

  _hasInterpretedOperations = true;
  _interpretationPresence[i] = true;

  // Conversions and array operations return before a sort is asked for, so they set none of the
  // per-sort bits; an array operation shows up only in the presence table and the general flag.
  if (Theory::isConversionOperation(i)) {
    _props |= HAS_CONVERSION;
    return;
  }
  if (Theory::isArrayOperation(i)) {
    return;
  }
  unsigned sort = Theory::getOperationSort(i);
  unsigned long long intBit;
  unsigned long long ratBit;
  unsigned long long realBit;
  // The class fixes a candidate bit for each number sort and the switch below picks one of them:
  // an inequality over SORT_REAL ends in HAS_REAL_COMPARISON. The tests form a chain, so an
  // operation gets at most one class.
  if (Theory::isInequality(i)) {
    intBit = HAS_INTEGER_COMPARISON;
    ratBit = HAS_RATIONAL_COMPARISON;
    realBit = HAS_REAL_COMPARISON;
  } else if (Theory::isLinearOperation(i)) {
    intBit = HAS_INTEGER_LINEAR;
    ratBit = HAS_RATIONAL_LINEAR;
    realBit = HAS_REAL_LINEAR;
  } else if (Theory::isNonLinearOperation(i)) {
    intBit = HAS_INTEGER_NONLINEAR;
    ratBit = HAS_RATIONAL_NONLINEAR;
    realBit = HAS_REAL_NONLINEAR;
  } else {
    return;
  }
  switch (sort) {
  case Sorts::SORT_INTEGER:
    _props |= intBit;
    break;
  case Sorts::SORT_RATIONAL:
    _props |= ratBit;
    break;
  case Sorts::SORT_REAL:
    _props |= realBit;
    break;
  default:
    break;
  }
}

void Property::scan(FormulaUnit* unit)
{
  if (unit->inputType() != Unit::AXIOM) {
    _goalFormulas++;
  } else {
    _axiomFormulas++;
  }
  Formula* f = unit->formula();
  scan(f);
  if (!(_props & HAS_X_EQUALS_Y) && hasXEqualsY(f)) {
    _props |= HAS_X_EQUALS_Y;
  }
}

void Property::scan(Formula* f)
{
  unsigned base = workStack().size();
  // The root counts as positive; every other polarity in the walk is derived from this 1.
  pushFormula(f, 1);
  runWalk(base);
}

// Handles one node without descending. Quantifiers are judged by polarity, while equalities are
// counted by the literal's own sign, so a NOT node above a = b still leaves it among the positive
// equality atoms.
void Property::scanFormulaNode(Formula* f, int polarity)
{
  _subformulas++;
  switch (f->connective()) {
  case LITERAL: {
    Literal* lit = f->literal();
    _atoms++;
    if (lit->isEquality()) {
      _equalityAtoms++;
      if (lit->isPositive()) {
        _positiveEqualityAtoms++;
      }
    }
    // Uses the head step plus a push instead of scan(Literal*), which would start a nested runWalk
    // for every atom; the loop already running picks the arguments up.
    scanLiteralHead(lit);
    pushList(lit->args());
    break;
  }
  case AND:
  case OR:
    for (FormulaList* l = f->args(); l; l = l->tail()) {
      pushFormula(l->head(), polarity);
    }
    break;
  case IMP:
    // The left side of an implication stands under an implicit negation, so its sign flips.
    // Polarity 0 is unaffected, as -0 is 0, and "both" is therefore inherited by everything below.
    pushFormula(f->left(), -polarity);
    pushFormula(f->right(), polarity);
    break;
  case IFF:
  case XOR:
    // Either side of an equivalence or exclusive or can act positively and negatively, so both get
    // 0 regardless of the node's own polarity.
    pushFormula(f->left(), 0);
    pushFormula(f->right(), 0);
    break;
  case NOT:
    pushFormula(f->uarg(), -polarity);
    break;
  case FORALL:
  case EXISTS:
    // A quantifier acts existentially when it is EXISTS at 1 or FORALL at -1. In ~![X]: p(X) the
    // NOT passes on -1, which matches, and the flag survives; under an IFF the polarity is 0,
    // which matches neither kind and clears it.
    if (polarity != (f->connective() == FORALL ? -1 : 1)) {
      _allQuantifiersExistential = false;
    }
    pushFormula(f->qarg(), polarity);
    break;
  case BOOL_TERM: {
    markFOOL();
    TermList t = f->getBooleanTerm();
    // Sent through the term walk, the inner formula would be scanned at polarity 0 and lose its
    // sign. It is unwrapped here instead, with the term counted by hand as runWalk would have
    // counted it.
    if (t.isTerm() && t.term()->isFormula()) {
      // The formula stands where the term stands, at this polarity.
      _terms++;
      pushFormula(t.term()->getSpecialData()->getFormula(), polarity);
    } else {
      pushSingle(t);
    }
    break;
  }
  case TRUE:
  case FALSE:
    break;
  }
}

// Searches for a positive equality of two different variables that both act universally. It has a
// stack of its own and stops at the first hit, so it cannot leave items on the shared work stack.
bool Property::hasXEqualsY(const Formula* f)
{
  MultiCounter universal;
  Stack<std::pair<const Formula*, int>> stack(8);
  stack.push(std::make_pair(f, 1));
  while (!stack.isEmpty()) {
    std::pair<const Formula*, int> top = stack.pop();
    const Formula* g = top.first;
    int p = top.second;
    switch (g->connective()) {
    case LITERAL: {
      const Literal* lit = g->literal();
      // Polarity 0 passes as well, since an equality below an equivalence also occurs positively.
      if (lit->isPositive() && lit->isEquality() && p >= 0) {
        const TermList* first = lit->nthArgument(0);
        const TermList* second = lit->nthArgument(1);
        // The counters are nonzero only for variables marked at a quantifier below, so a free
        // variable does not qualify.
        if (first->isVar() && second->isVar() && first->var() != second->var() &&
            universal.get(static_cast<int>(first->var())) != 0 &&
            universal.get(static_cast<int>(second->var())) != 0) {
          return true;
        }
      }
      break;
    }
    case AND:
    case OR:
      for (FormulaList* l = g->args(); l; l = l->tail()) {
        stack.push(std::make_pair(static_cast<const Formula*>(l->head()), p));
      }
      break;
    case IMP:
      stack.push(std::make_pair(static_cast<const Formula*>(g->left()), -p));
      stack.push(std::make_pair(static_cast<const Formula*>(g->right()), p));
      break;
    case IFF:
    case XOR:
      stack.push(std::make_pair(static_cast<const Formula*>(g->left()), 0));
      stack.push(std::make_pair(static_cast<const Formula*>(g->right()), 0));
      break;
    case NOT:
      stack.push(std::make_pair(static_cast<const Formula*>(g->uarg()), -p));
      break;
    case FORALL:
    case EXISTS:
      // FORALL at 1 and EXISTS at -1 act universally, and at 0 both kinds do. For ![X,Y]: X = Y
      // the two variables are marked here before the body is pushed, so the literal finds both
      // counters nonzero.
      if ((g->connective() == FORALL && p >= 0) || (g->connective() == EXISTS && p <= 0)) {
        for (VarList* v = g->vars(); v; v = v->tail()) {
          universal.inc(v->head());
        }
      }
      stack.push(std::make_pair(static_cast<const Formula*>(g->qarg()), p));
      break;
    // A boolean term is not looked into; the answer is yes as soon as one is met.
    case BOOL_TERM:
      return true;
    default:
      break;
    }
  }
  return false;
}

vstring Property::categoryToString(Category cat)
{
  switch (cat) {
  case NEQ: return "NEQ";
  case HEQ: return "HEQ";
  case PEQ: return "PEQ";
  case HNE: return "HNE";
  case NNE: return "NNE";
  case FEQ: return "FEQ";
  case FNE: return "FNE";
  case EPR: return "EPR";
  case UEQ: return "UEQ";
  }
  // Reached only for a value outside the enumeration, since each category returns above.
  return "";
}

vstring Property::toString() const
{
  vstring res = "TPTP class: " + categoryString() + "\n";
  int clauses = _goalClauses + _axiomClauses;
  // The clause and formula sections appear only when there is something to report; the atom line
  // is printed in every case and covers clauses and formulas together.
  if (clauses > 0) {
    res += "Clauses: " + Int::toString(clauses) + " (" + Int::toString(_unitGoals + _unitAxioms) +
           " unit, " + Int::toString(_goalClauses) + " goal, " + Int::toString(_equationalClauses) +
           " equational)\n";
    res += "Variables: " + Int::toString(_totalNumberOfVariables) + " (" +
           Int::toString(_maxVariablesInClause) + " maximum in a single clause)\n";
  }
  int formulas = _goalFormulas + _axiomFormulas;
  if (formulas > 0) {
    res += "Formulas: " + Int::toString(formulas) + " (" + Int::toString(_goalFormulas) + " goal)\n";
    res += "Subformulas: " + Int::toString(_subformulas) + "\n";
  }
  res += "Atoms: " + Int::toString(_atoms) + " (" + Int::toString(_equalityAtoms) + " equality)\n";
  return res;
}

namespace {

/** @b text as an SQL string literal: in single quotes, inner quotes doubled. */
vstring sqlString(const vstring& text)
{
  // The text it's becomes 'it''s'; a single inner quote would end the literal early.
  vstring res = "'";
  for (char c : text) {
    if (c == '\'') {
      res += "''";
    } else {
      res += c;
    }
  }
  return res + "'";
}

} // namespace

vstring Property::toTarvex(const vstring& problemName) const
{
  // Only the low 32 bits are written, reinterpreted as a signed number, so HAS_REAL_NONLINEAR at
  // bit 31 makes the value negative: alone it prints as -2147483648. Bits 32 and above, such as
  // IS_GROUND, do not appear in the output.
  int low = static_cast<int>(static_cast<unsigned>(_props & 0xFFFFFFFFull));
  return "UPDATE problem SET property=" + Int::toString(low) + ",category=" + sqlString(categoryString()) +
         " WHERE name=" + sqlString(problemName) + ";";
}

} // namespace Shell
