// Kernel/InferenceStoreProofs.cpp
//
// The proof printers of the inference store: the traversal shared by all of
// them, the plain one-line steps, the proof-check problems and the TPTP
// derivation, and the closed formula texts they print.
//
// A TPTP proof must read back as TPTP. So rule and input names that are not
// TPTP lower words are quoted, and the proof of a problem with sorts is written
// as tff: it starts with the declarations of the sorts and of the typed
// symbols its steps use and annotates every quantified variable with its
// sort, so that a reader gets the same sorts back.
#include "Lib/Allocator.hpp"

#include "Kernel/InferenceStore.hpp"

#include <ostream>

#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/Set.hpp"
#include "Lib/Sort.hpp"
#include "Lib/Stack.hpp"
#include "Lib/StringUtils.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/FormulaVarIterator.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Kernel {

using Lib::DHMap;
using Lib::env;
using Lib::Int;
using Lib::List;
using Lib::Set;
using Lib::Stack;
using Lib::VirtualIterator;

typedef DHMap<unsigned, unsigned> SortMap;

Lib::Comparison UnitNumberComparator::compare(Unit* a, Unit* b)
{
  if (a->number() < b->number()) {
    return Lib::LESS;
  }
  return a->number() == b->number() ? Lib::EQUAL : Lib::GREATER;
}

// ---------------------------------------------------------------- closed texts

namespace {

/** The sort annotation of a quantified variable, "" when it gets none. */
vstring sortAnnotation(unsigned var, const SortMap& sorts, bool allSorts)
{
  unsigned sort;
  if (!sorts.find(var, sort)) {
    return "";
  }
  if (allSorts) {
    return ":" + env.sorts->sortName(sort);
  }
  switch (sort) {
  case Sorts::SORT_INTEGER:
    return ":$int";
  case Sorts::SORT_RATIONAL:
    return ":$rat";
  case Sorts::SORT_REAL:
    return ":$real";
  default:
    return "";
  }
}

bool listContains(List<unsigned>* list, unsigned var)
{
  for (; list; list = list->tail()) {
    if (list->head() == var) {
      return true;
    }
  }
  return false;
}

template<class It>
vstring quantifiedText(It vars, const vstring& inner, const SortMap& sorts, bool innerParentheses,
                       bool allSorts)
{
  vstring list;
  while (vars.hasNext()) {
    unsigned var = vars.next();
    if (!list.empty()) {
      list += ",";
    }
    list += "X" + Int::toString(var) + sortAnnotation(var, sorts, allSorts);
  }
  if (list.empty()) {
    return inner;
  }
  if (innerParentheses) {
    return "( ! [" + list + "] : (" + inner + ") )";
  }
  return "( ! [" + list + "] : " + inner + " )";
}

} // namespace

vstring getQuantifiedStr(const Set<unsigned>& vars, const vstring& inner, const SortMap& sorts,
                         bool innerParentheses, bool allSorts)
{
  return quantifiedText(Set<unsigned>::Iterator(vars), inner, sorts, innerParentheses, allSorts);
}

vstring getQuantifiedStr(List<unsigned>* vars, const vstring& inner, const SortMap& sorts,
                         bool innerParentheses, bool allSorts)
{
  return quantifiedText(List<unsigned>::Iterator(vars), inner, sorts, innerParentheses, allSorts);
}

vstring getQuantifiedStr(List<unsigned>* vars, const vstring& inner, bool innerParentheses)
{
  SortMap noSorts;
  return getQuantifiedStr(vars, inner, noSorts, innerParentheses, false);
}

vstring getQuantifiedStr(Unit* unit, List<unsigned>* nonQuantified, bool allSorts)
{
  Set<unsigned> vars;
  vstring text;
  if (unit->isClause()) {
    Clause* cl = unit->asClause();
    for (unsigned i = 0; i < cl->length(); i++) {
      TermVarIterator it((*cl)[i]);
      while (it.hasNext()) {
        unsigned var = it.next();
        if (!listContains(nonQuantified, var)) {
          vars.insert(var);
        }
      }
    }
    text = cl->nonPropToString();
  } else {
    Formula* f = static_cast<FormulaUnit*>(unit)->formula();
    FormulaVarIterator it(f);
    while (it.hasNext()) {
      unsigned var = it.next();
      if (!listContains(nonQuantified, var)) {
        vars.insert(var);
      }
    }
    text = f->toString();
  }
  SortMap sorts;
  SortHelper::collectVariableSorts(unit, sorts);
  return getQuantifiedStr(vars, text, sorts, true, allSorts);
}

// ---------------------------------------------------------------- the store's entry points

InferenceStore::ProofPrinter* InferenceStore::createProofPrinter(std::ostream& out)
{
  switch (env.options->proof()) {
  case Shell::Options::Proof::ON:
    return new ProofPrinter(out, this);
  case Shell::Options::Proof::PROOFCHECK:
    return new ProofCheckPrinter(out, this);
  case Shell::Options::Proof::TPTP:
    return new TPTPProofPrinter(out, this);
  default:
    return nullptr;
  }
}

void InferenceStore::outputProof(std::ostream& out, Unit* refutation)
{
  ProofPrinter* printer = createProofPrinter(out);
  if (!printer) {
    return;
  }
  printer->scheduleForDerivation(refutation);
  printer->print();
  delete printer;
}

void InferenceStore::outputProof(std::ostream& out, List<Unit*>* units)
{
  ProofPrinter* printer = createProofPrinter(out);
  if (!printer) {
    return;
  }
  for (List<Unit*>* l = units; l; l = l->tail()) {
    printer->scheduleForDerivation(l->head());
  }
  printer->print();
  delete printer;
}

// ---------------------------------------------------------------- the plain printer

InferenceStore::ProofPrinter::ProofPrinter(std::ostream& out, InferenceStore* is)
  : _is(is), _out(out), _outputAxiomNames(env.options->outputAxiomNames())
{
}

void InferenceStore::ProofPrinter::scheduleForDerivation(Unit* unit)
{
  // A unit given twice, or also reached as a premise, is still one step.
  if (_handledKernel.contains(unit)) {
    return;
  }
  _handledKernel.insert(unit);
  _outKernel.push(unit);
}

void InferenceStore::ProofPrinter::handleStep(Unit* unit)
{
  Inference::Rule rule;
  VirtualIterator<Unit*> parents = _is->getParents(unit, rule);
  while (parents.hasNext()) {
    Unit* premise = parents.next();
    if (!_handledKernel.contains(premise)) {
      _handledKernel.insert(premise);
      _outKernel.push(premise);
    }
  }
  if (!hideProofStep(rule)) {
    _proof.push(unit);
  }
}

void InferenceStore::ProofPrinter::collectSteps()
{
  while (!_outKernel.isEmpty()) {
    handleStep(_outKernel.pop());
  }
  if (!_proof.isEmpty()) {
    Lib::sort<UnitNumberComparator>(&_proof[0], &_proof[0] + _proof.size());
  }
}

void InferenceStore::ProofPrinter::print()
{
  collectSteps();
  printSteps();
}

void InferenceStore::ProofPrinter::printSteps()
{
  for (size_t i = 0; i < _proof.size(); i++) {
    printStep(_proof[i]);
  }
}

bool InferenceStore::ProofPrinter::hideProofStep(Inference::Rule)
{
  return false;
}

void InferenceStore::ProofPrinter::printStep(Unit* unit)
{
  Inference::Rule rule;
  VirtualIterator<Unit*> parents = _is->getParents(unit, rule);

  _out << _is->getUnitIdStr(unit) << ". ";
  if (unit->isClause()) {
    Clause* cl = unit->asClause();
    if (env.colorsInUse) {
      if (cl->color() == COLOR_INVALID) {
        cl->computeColor();
      }
      _out << " C" << static_cast<unsigned>(cl->color()) << " ";
    }
    _out << cl->nonPropToString();
    if (!cl->noSplits()) {
      _out << " {" << cl->splits()->toString() << "}";
    }
    _out << " (" << cl->age() << ":" << cl->weight() << ") ";
  } else {
    _out << static_cast<FormulaUnit*>(unit)->formula()->toString() << " ";
  }

  _out << "[" << Inference::ruleName(rule);
  if (_outputAxiomNames && rule == Inference::INPUT) {
    vstring name;
    if (Parse::TPTP::findAxiomName(unit, name)) {
      _out << " " << name;
    }
  }
  bool first = true;
  while (parents.hasNext()) {
    _out << (first ? " " : ",") << parents.next()->number();
    first = false;
  }
  _out << "]" << std::endl;
}

// ---------------------------------------------------------------- type declarations

namespace {

/**
 * The function and predicate symbols that occur in units, also inside
 * if-then-else, let and formula terms. The walk keeps its pending formulas
 * and terms on stacks, so deep formulas cost no call-stack depth.
 */
class UsedSymbols {
public:
  void add(Unit* unit)
  {
    if (unit->isClause()) {
      Clause* cl = unit->asClause();
      for (unsigned i = 0; i < cl->length(); i++) {
        _terms.push(TermList((*cl)[i]));
      }
    } else {
      _formulas.push(static_cast<FormulaUnit*>(unit)->formula());
    }
    walk();
  }
  bool function(unsigned f) const { return _functions.find(f); }
  bool predicate(unsigned p) const { return _predicates.find(p); }

private:
  void walk()
  {
    while (!_formulas.isEmpty() || !_terms.isEmpty()) {
      if (!_formulas.isEmpty()) {
        pushParts(_formulas.pop());
      } else {
        pushParts(_terms.pop());
      }
    }
  }

  /** The atoms and boolean terms of @b f; formulas inside its terms come back through the terms. */
  void pushParts(const Formula* f)
  {
    f->everyNode([this](const Formula* node) {
      if (node->connective() == LITERAL) {
        _terms.push(TermList(node->literal()));
      } else if (node->connective() == BOOL_TERM) {
        _terms.push(node->getBooleanTerm());
      }
      return true;
    });
  }

  /** A literal (a term whose functor is a predicate) or a term. */
  void pushParts(TermList tl)
  {
    if (!tl.isTerm()) {
      return;
    }
    Term* t = tl.term();
    for (const TermList* arg = t->args(); arg->isNonEmpty(); arg = arg->next()) {
      _terms.push(*arg);
    }
    if (t->isLiteral()) {
      _predicates.insert(t->functor());
    } else if (!t->isSpecial()) {
      _functions.insert(t->functor());
    } else if (t->isITE()) {
      _formulas.push(t->getSpecialData()->getCondition());
    } else if (t->isFormula()) {
      _formulas.push(t->getSpecialData()->getFormula());
    } else if (t->isLet()) {
      _terms.push(t->getSpecialData()->getBinding());
    }
  }

  Stack<const Formula*> _formulas;
  Stack<TermList> _terms;
  Lib::DHSet<unsigned> _functions;
  Lib::DHSet<unsigned> _predicates;
};

/** "(s1 * s2) > " for a type with arguments, "" without. */
vstring argumentSorts(BaseType* type)
{
  if (type->arity() == 0) {
    return "";
  }
  vstring res = "(";
  for (unsigned i = 0; i < type->arity(); i++) {
    if (i > 0) {
      res += " * ";
    }
    res += env.sorts->sortName(type->arg(i));
  }
  return res + ") > ";
}

/**
 * The declarations a reader needs to give the symbols of @b used their sorts:
 * every user sort, and of those symbols every uninterpreted one
 * whose type is not all $i and the functions of $i
 * (Signature::declaredWhenIndividual). Built-in sorts and symbols ($int,
 * $sum, numerals, $true, ...) are TPTP's own. Symbols outside @b used (the
 * split-level prefix constant, symbols of other parts of the problem) are not
 * declared.
 */
void writeTypeDeclarations(std::ostream& out, const UsedSymbols& used)
{
  Signature& sig = *env.signature;
  for (unsigned s = Sorts::SORT_FUS + 1; s < env.sorts->sortCount(); s++) {
    if (env.sorts->sortInfo(s)->hasStructuredSort(Sorts::ARRAY)) {
      continue;
    }
    out << "tff(sort_def_" << s << ",type, " << env.sorts->sortName(s) << ": $tType )." << std::endl;
  }
  for (unsigned f = Signature::FOOL_TRUE + 1; f < sig.functionCount(); f++) {
    Signature::Symbol* sym = sig.functionSymbol(f);
    if (sym->interpreted() || sym->numeralWithoutValue() || !used.function(f)) {
      continue;
    }
    BaseType* type = sym->fnType();
    if (type->isSingleSortType(Sorts::SORT_INDIVIDUAL) && !sig.declaredWhenIndividual(f)) {
      continue;
    }
    out << "tff(func_def_" << f << ",type, " << sig.functionName(f) << ": " << argumentSorts(type)
        << env.sorts->sortName(static_cast<FunctionType*>(type)->result()) << " )." << std::endl;
  }
  for (unsigned p = 1; p < sig.predicateCount(); p++) {
    Signature::Symbol* sym = sig.predicateSymbol(p);
    if (sym->interpreted() || !used.predicate(p)) {
      continue;
    }
    BaseType* type = sym->predType();
    if (type->isSingleSortType(Sorts::SORT_INDIVIDUAL)) {
      continue;
    }
    out << "tff(pred_def_" << p << ",type, " << sig.predicateName(p) << ": " << argumentSorts(type) << "$o )."
        << std::endl;
  }
}

} // namespace

// ---------------------------------------------------------------- proof-check problems

void InferenceStore::ProofCheckPrinter::print()
{
  collectSteps();
  printSteps();
  _out << "%#" << std::endl;
}

bool InferenceStore::ProofCheckPrinter::hideProofStep(Inference::Rule rule)
{
  // An input unit is no step: it shows as a premise of the steps that use it. Every
  // other step gets a problem, those that introduce symbols (Skolemisation, the
  // equality proxy, inequality splitting, naming) too, so that a checker sees
  // each step of the refutation.
  return rule == Inference::INPUT;
}

void InferenceStore::ProofCheckPrinter::printStep(Unit* unit)
{
  Inference::Rule rule;
  VirtualIterator<Unit*> parents = _is->getParents(unit, rule);
  Stack<Unit*> premises;
  while (parents.hasNext()) {
    premises.push(parents.next());
  }
  bool typed = env.statistics->hasTypes;
  const char* kind = typed ? "tff" : "fof";
  // tff: every variable with its sort, as in the TPTP derivation.
  Formula::TypedText typedText(typed);
  Formula::TptpText tptpText;

  if (typed) {
    // Each problem is read on its own: without the declarations of its
    // symbols a reader would take them for symbols of $i.
    UsedSymbols used;
    used.add(unit);
    for (size_t i = 0; i < premises.size(); i++) {
      used.add(premises[i]);
    }
    writeTypeDeclarations(_out, used);
  }
  _out << kind << "(r" << _is->getUnitIdStr(unit) << ",conjecture, " << getQuantifiedStr(unit, nullptr, typed)
       << " ). %" << Inference::ruleName(rule) << "\n";
  for (size_t i = 0; i < premises.size(); i++) {
    _out << kind << "(pr" << premises[i]->number() << ",axiom, " << getQuantifiedStr(premises[i], nullptr, typed)
         << " ).\n";
  }
  _out << "%#" << std::endl;
}

// ---------------------------------------------------------------- the TPTP derivation

InferenceStore::TPTPProofPrinter::TPTPProofPrinter(std::ostream& out, InferenceStore* is)
  : ProofPrinter(out, is), _typed(env.statistics->hasTypes)
{
  // Split levels print as the prefix, "_" and the level: no symbol may be named so.
  unsigned spl = env.signature->addFreshNumberingConstant("spl");
  _splitPrefix = env.signature->functionName(spl);
}

vstring InferenceStore::TPTPProofPrinter::quoteAxiomName(const vstring& name)
{
  static const char* const FIRST = "0123456789abcdefghijklmnopqrstuvwxyz";
  static const char* const OTHER = "_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";
  if (!name.empty() && name.find_first_not_of(OTHER) == vstring::npos &&
      vstring(FIRST).find(name[0]) != vstring::npos) {
    return name;
  }
  // The name as the reader kept it, between the quotes as written.
  return "'" + Lib::StringUtils::tptpQuote(Lib::StringUtils::tptpUnquote(name, '\''), '\'') + "'";
}

vstring InferenceStore::TPTPProofPrinter::tptpRuleName(Inference::Rule rule)
{
  // Names such as FOOL_$ite_elimination are no TPTP words unless quoted.
  return quoteAxiomName(Lib::StringUtils::replaceChar(Inference::ruleName(rule), ' ', '_'));
}

vstring InferenceStore::TPTPProofPrinter::tptpUnitId(Unit* unit)
{
  return "f" + Int::toString(unit->number());
}

vstring InferenceStore::TPTPProofPrinter::tptpDefId(Unit* unit)
{
  return tptpUnitId(unit) + "_D";
}

vstring InferenceStore::TPTPProofPrinter::getFofString(const vstring& id, const vstring& formula,
                                                      const vstring& source, Inference::Rule rule,
                                                      Unit::InputType inputType)
{
  const char* role;
  if (rule == Inference::INPUT) {
    role = inputType == Unit::CONJECTURE ? "conjecture" : "axiom";
  } else if (rule == Inference::NEGATED_CONJECTURE) {
    role = "negated_conjecture";
  } else {
    role = "plain";
  }
  return vstring(_typed ? "tff(" : "fof(") + id + "," + role + ",(\n  " + formula + "),\n  " + source + ").";
}

vstring InferenceStore::TPTPProofPrinter::quantified(Unit* unit)
{
  return getQuantifiedStr(unit, nullptr, _typed);
}

vstring InferenceStore::TPTPProofPrinter::splitsToString(const Clause* clause)
{
  const Clause::SplitSet* splits = clause->splits();
  if (splits->size() == 1) {
    return _splitPrefix + "_" + Int::toString((*splits)[0]);
  }
  vstring res = "(";
  for (size_t i = 0; i < splits->size(); i++) {
    if (i > 0) {
      res += " | ";
    }
    res += _splitPrefix + "_" + Int::toString((*splits)[i]);
  }
  return res + ")";
}

vstring InferenceStore::TPTPProofPrinter::getFormulaString(Unit* unit)
{
  vstring res = quantified(unit);
  if (unit->isClause() && !unit->asClause()->noSplits()) {
    res += " | " + splitsToString(unit->asClause());
  }
  return res;
}

vstring InferenceStore::TPTPProofPrinter::getNewSymbols(const vstring& origin, const vstring& symbols)
{
  return "new_symbols(" + origin + ",[" + symbols + "])";
}

vstring InferenceStore::TPTPProofPrinter::getNewSymbols(const vstring& origin, Unit* unit)
{
  SymbolStack* symbols = nullptr;
  _is->_introducedSymbols.getValuePtr(unit->number(), symbols);
  vstring text;
  for (size_t i = symbols->size(); i-- > 0;) {
    const SymbolId& sym = (*symbols)[i];
    if (!text.empty()) {
      text += ",";
    }
    text += sym.first ? env.signature->functionName(sym.second) : env.signature->predicateName(sym.second);
  }
  return getNewSymbols(origin, text);
}

void InferenceStore::TPTPProofPrinter::printStep(Unit* unit)
{
  Inference::Rule rule;
  VirtualIterator<Unit*> parents = _is->getParents(unit, rule);

  switch (rule) {
  case Inference::GENERAL_SPLITTING:
    printSplitting(unit);
    return;
  case Inference::GENERAL_SPLITTING_COMPONENT_INTRODUCTION:
    if (_is->_splittingNameLiterals.find(unit)) {
      printGeneralSplittingComponent(unit);
      return;
    }
    break;
  case Inference::SAT_SPLITTING_COMPONENT:
    if (unit->isClause() && !unit->asClause()->noSplits()) {
      printSplittingComponentIntroduction(unit);
      return;
    }
    break;
  default:
    break;
  }
  // A splitting step without what its rule relies on prints as an ordinary step.

  vstring source;
  if (rule == Inference::INPUT) {
    vstring file;
    if (!Parse::TPTP::findSourceFile(unit, file)) {
      file = env.options->inputFile();
    }
    vstring fileName = file.empty() ? vstring("unknown") : "'" + Lib::StringUtils::tptpQuote(file, '\'') + "'";
    vstring axiomName;
    if (!_outputAxiomNames || !Parse::TPTP::findAxiomName(unit, axiomName)) {
      axiomName = "unknown";
    } else {
      axiomName = quoteAxiomName(axiomName);
    }
    source = "file(" + fileName + "," + axiomName + ")";
  } else if (parents.hasNext()) {
    vstring status;
    if (rule == Inference::SKOLEMISATION) {
      status = "status(esa)";
      if (_is->_introducedSymbols.find(unit->number())) {
        status += "," + getNewSymbols("skolem", unit);
      }
    }
    source = "inference(" + tptpRuleName(rule) + ",[" + status + "],[";
    bool first = true;
    while (parents.hasNext()) {
      if (!first) {
        source += ",";
      }
      first = false;
      source += tptpUnitId(parents.next());
    }
    source += "])";
  } else {
    vstring symbols;
    if (_is->_introducedSymbols.find(unit->number())) {
      symbols = getNewSymbols("naming", unit);
    }
    source = "introduced(" + tptpRuleName(rule) + ",[" + symbols + "])";
  }

  _out << getFofString(tptpUnitId(unit), getFormulaString(unit), source, rule, unit->inputType())
       << std::endl;
}

void InferenceStore::TPTPProofPrinter::printSplitting(Unit* unit)
{
  Inference::Rule rule;
  VirtualIterator<Unit*> parents = _is->getParents(unit, rule);
  vstring source = "inference(" + tptpRuleName(rule) + ",[],[";
  bool first = true;
  while (parents.hasNext()) {
    Unit* premise = parents.next();
    source += first ? tptpUnitId(premise) : "," + tptpDefId(premise);
    first = false;
  }
  source += "])";
  _out << getFofString(tptpUnitId(unit), getFormulaString(unit), source, rule, Unit::AXIOM) << std::endl;
}

void InferenceStore::TPTPProofPrinter::printSplittingComponentIntroduction(Unit* unit)
{
  Clause* cl = unit->asClause();
  Inference::Rule rule = unit->inference()->rule();

  vstring source = "inference(" + tptpRuleName(Inference::CNF_TRANSFORMATION) + ",[],[" + tptpDefId(unit) + "])";
  _out << getFofString(tptpUnitId(unit), getFormulaString(unit), source, Inference::CNF_TRANSFORMATION,
                       Unit::AXIOM)
       << std::endl;

  vstring splits = splitsToString(cl);
  vstring definition = quantified(unit) + " <=> ~" + splits;
  vstring defSource = "introduced(" + tptpRuleName(rule) + ",[" + getNewSymbols("naming", splits) + "])";
  _out << getFofString(tptpDefId(unit), definition, defSource, rule, Unit::AXIOM) << std::endl;
}

void InferenceStore::TPTPProofPrinter::printGeneralSplittingComponent(Unit* unit)
{
  Clause* cl = unit->asClause();
  Inference::Rule rule = unit->inference()->rule();
  Literal* nameLit = nullptr;
  _is->_splittingNameLiterals.find(unit, nameLit);

  vstring source = "inference(" + tptpRuleName(Inference::CNF_TRANSFORMATION) + ",[],[" + tptpDefId(unit) + "])";
  _out << getFofString(tptpUnitId(unit), getFormulaString(unit), source, Inference::CNF_TRANSFORMATION,
                       Unit::AXIOM)
       << std::endl;

  List<unsigned>* nameVars = nullptr;
  VariableIterator vit(nameLit);
  while (vit.hasNext()) {
    nameVars = new List<unsigned>(vit.next().var(), nameVars);
  }

  List<unsigned>* componentVars = nullptr;
  vstring component;
  unsigned others = 0;
  for (unsigned i = 0; i < cl->length(); i++) {
    Literal* lit = (*cl)[i];
    if (lit == nameLit) {
      continue;
    }
    if (others++ > 0) {
      component += " | ";
    }
    component += lit->toString();
    TermVarIterator tvit(lit);
    while (tvit.hasNext()) {
      unsigned var = tvit.next();
      if (!listContains(nameVars, var) && !listContains(componentVars, var)) {
        componentVars = new List<unsigned>(var, componentVars);
      }
    }
  }

  // A typed proof takes the sorts from the component clause, where every variable occurs.
  SortMap sorts;
  if (_typed) {
    SortHelper::collectVariableSorts(unit, sorts);
  }
  vstring definition = getQuantifiedStr(componentVars, component, sorts, others > 1, _typed);
  definition += " <=> " + Literal::complementaryLiteral(nameLit)->toString();
  definition = getQuantifiedStr(nameVars, definition, sorts, true, _typed);

  vstring defSource = "introduced(" + tptpRuleName(rule) + ",[" +
                      getNewSymbols("naming", nameLit->predicateName()) + "])";
  _out << getFofString(tptpDefId(unit), definition, defSource, rule, Unit::AXIOM) << std::endl;

  List<unsigned>::destroy(nameVars);
  List<unsigned>::destroy(componentVars);
}

void InferenceStore::TPTPProofPrinter::print()
{
  collectSteps();
  if (_typed) {
    printTypeDeclarations();
  }
  // The variables bound inside the steps' formulas are sorted too.
  Formula::TypedText typedText(_typed);
  Formula::TptpText tptpText;
  printSteps();
}

void InferenceStore::TPTPProofPrinter::printTypeDeclarations()
{
  UsedSymbols used;
  for (size_t i = 0; i < _proof.size(); i++) {
    used.add(_proof[i]);
  }
  writeTypeDeclarations(_out, used);
}

} // namespace Kernel
