// Shell/TPTPPrinter.cpp
//
// The TPTP texts of units and formulas and the declarations a printer object
// writes before its first unit. Formula texts are written from an explicit
// stack, so arbitrarily deep input formulas print without deep recursion.
#include "Lib/Allocator.hpp"

#include "Shell/TPTPPrinter.hpp"

#include <memory>
#include <ostream>

#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/QuantifiedVariableSorts.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;
using Lib::Int;

TPTPPrinter::TPTPPrinter(std::ostream* tgt) : _tgtStream(tgt), _headersPrinted(false) {}

// Without a stream of its own the printer writes to the environment's output, so callers bracket
// their writes with beginOutput and endOutput. With its own stream those two do nothing.
std::ostream& TPTPPrinter::tgt()
{
  return _tgtStream ? *_tgtStream : env.out();
}

void TPTPPrinter::beginOutput()
{
  if (!_tgtStream) {
    env.beginOutput();
  }
}

void TPTPPrinter::endOutput()
{
  if (!_tgtStream) {
    env.endOutput();
  }
}

// The body text is finished before the output is opened. The declarations must come ahead of the
// wrapper, because a tff reader needs the types of the symbols in the body.
void TPTPPrinter::print(Unit* unit)
{
  vstring body = getBodyStr(unit);
  beginOutput();
  ensureHeadersPrinted(unit);
  printTffWrapper(unit, body);
  endOutput();
}

// Works like print, but the given name and the fixed role claim replace the unit's own name and
// input type.
void TPTPPrinter::printAsClaim(const vstring& name, Unit* unit)
{
  vstring body = getBodyStr(unit);
  beginOutput();
  ensureHeadersPrinted(unit);
  tgt() << "tff(" << name << ", claim, " << body << ")." << std::endl;
  endOutput();
}

// ---------------------------------------------------------------- declarations

void TPTPPrinter::ensureNecesarySorts()
{
  // ensureHeadersPrinted sets this flag only after calling here; setting it earlier would suppress
  // the sort declarations.
  if (_headersPrinted) {
    return;
  }
  Signature& sig = *env.signature;
  // Only argument sorts are collected: a sort that is only ever a result is not declared.
  Lib::DHSet<unsigned> used;
  for (unsigned f = 0; f < sig.functionCount(); f++) {
    BaseType* type = sig.functionSymbol(f)->fnType();
    for (unsigned i = 0; i < type->arity(); i++) {
      used.insert(type->arg(i));
    }
  }
  for (unsigned p = 0; p < sig.predicateCount(); p++) {
    BaseType* type = sig.predicateSymbol(p)->predType();
    for (unsigned i = 0; i < type->arity(); i++) {
      used.insert(type->arg(i));
    }
  }
  // Sorts numbered below SORT_FUS are never declared, even when they were collected as argument
  // sorts.
  for (unsigned s = Sorts::SORT_FUS; s < env.sorts->sortCount(); s++) {
    if (used.find(s)) {
      tgt() << "tff(sort_def_" << s << ",type, " << env.sorts->sortName(s) << ": $tType" << " )." << std::endl;
    }
  }
}

// The flag tells which table the number indexes, as function 3 and predicate 3 are different
// symbols. A declaration is written only if none of the tests below returns first.
void TPTPPrinter::outputSymbolTypeDefinitions(unsigned symbol, bool function)
{
  Signature& sig = *env.signature;
  Signature::Symbol* sym = function ? sig.functionSymbol(symbol) : sig.predicateSymbol(symbol);
  BaseType* type = function ? sym->fnType() : sym->predType();
  // TPTP already gives an undeclared symbol a type over $i alone, so such a symbol needs no
  // declaration.
  if (type->isSingleSortType(Sorts::SORT_INDIVIDUAL)) {
    return;
  }
  // $false and $true are TPTP's own; declaring them would not read back.
  if (function && symbol <= Signature::FOOL_TRUE) {
    return;
  }
  // A numeral is known to TPTP by its own spelling, so it is not declared either.
  if (function && (Theory::isInterpretedConstant(symbol) || sym->numeralWithoutValue())) {
    return;
  }
  // Interpreted predicates are left out, and so are interpreted functions except the successor and
  // the three divisions tested here, which are declared like ordinary symbols.
  if (sym->interpreted()) {
    if (!function) {
      return;
    }
    Theory::Interpretation i = sym->interpretation();
    if (i != Theory::INT_SUCCESSOR && i != Theory::INT_DIVIDE && i != Theory::RAT_DIVIDE &&
        i != Theory::REAL_DIVIDE) {
      return;
    }
  }

  // For function 7 named f, with argument sorts s and t and result sort s, the line reads:
  // tff(func_def_7,type, f: (s * t) > s ). Without arguments the part up to the arrow is dropped.
  std::ostream& out = tgt();
  out << "tff(" << (function ? "func" : "pred") << "_def_" << symbol << ",type, "
      << (function ? sig.functionName(symbol) : sig.predicateName(symbol)) << ": ";
  unsigned arity = type->arity();
  if (arity > 0) {
    out << "(";
    for (unsigned i = 0; i < arity; i++) {
      if (i > 0) {
        out << " * ";
      }
      out << env.sorts->sortName(type->arg(i));
    }
    out << ") > ";
  }
  if (function) {
    // The cast relies on the type having come from fnType, which holds whenever the function flag
    // is set.
    out << env.sorts->sortName(static_cast<FunctionType*>(type)->result());
  } else {
    out << "$o";
  }
  out << " )." << std::endl;
}

// The unit is not looked at: the declarations cover the whole signature as it stands at the first
// print. Symbols made after that are not declared by this printer.
void TPTPPrinter::ensureHeadersPrinted(Unit*)
{
  if (_headersPrinted) {
    return;
  }
  // Sorts go first because the symbol declarations that follow name them.
  ensureNecesarySorts();
  Signature& sig = *env.signature;
  for (unsigned f = 0; f < sig.functionCount(); f++) {
    outputSymbolTypeDefinitions(f, true);
  }
  for (unsigned p = 1; p < sig.predicateCount(); p++) {
    outputSymbolTypeDefinitions(p, false);
  }
  _headersPrinted = true;
}

// ---------------------------------------------------------------- bodies and wrappers

vstring TPTPPrinter::getBodyStr(Unit* unit)
{
  // These two objects are not used by name again. They set the style of formula text for as long
  // as they live, so they must exist before the first toString call below.
  Formula::TypedText typedText(true);
  Formula::TptpText tptpText;
  if (!unit->isClause()) {
    return static_cast<FormulaUnit*>(unit)->formula()->toString();
  }
  Clause* cl = unit->asClause();
  // The map is reused between calls and must be emptied, or variables of an earlier clause would
  // be quantified here too.
  static Lib::DHMap<unsigned, unsigned> varSorts;
  varSorts.reset();
  SortHelper::collectVariableSorts(unit, varSorts);

  vstring res;
  // A clause without variables gets neither quantifier nor parentheses; the same flag decides
  // about the closing parenthesis further down.
  bool quantified = varSorts.size() > 0;
  if (quantified) {
    res = "![";
    bool first = true;
    Lib::DHMap<unsigned, unsigned>::Iterator it(varSorts);
    while (it.hasNext()) {
      unsigned var;
      unsigned sort = it.next(var);
      if (!first) {
        res += ",";
      }
      first = false;
      // tff: $i is written too.
      res += "X" + Int::toString(var) + " : " + env.sorts->sortName(sort);
    }
    res += "]: (";
  }
  // An empty clause has no literals to write, so $false keeps the body from being blank. The loop
  // after it then adds nothing.
  if (cl->isEmpty()) {
    res += "$false";
  }
  for (unsigned i = 0; i < cl->length(); i++) {
    if (i > 0) {
      res += " | ";
    }
    res += (*cl)[i]->toString();
  }
  if (quantified) {
    res += ")";
  }
  // The split levels follow the closing parenthesis, which is possible because they contain no
  // variables. A clause p(X0) with X0 of sort s and split level 3 gives: ![X0 : s]: (p(X0)) |
  // $splitLevel3.
  if (!cl->noSplits()) {
    const Clause::SplitSet* splits = cl->splits();
    for (size_t i = 0; i < splits->size(); i++) {
      res += " | $splitLevel" + Int::toString((*splits)[i]);
    }
  }
  return res;
}

void TPTPPrinter::printTffWrapper(Unit* unit, const vstring& body)
{
  std::ostream& out = tgt();
  out << "tff(";
  vstring name;
  // A unit with a recorded axiom name keeps it, quoted where TPTP needs it. Any other unit is
  // named by its number, so unit 12 becomes u_12.
  if (Parse::TPTP::findAxiomName(unit, name)) {
    out << InferenceStore::TPTPProofPrinter::quoteAxiomName(name);
  } else {
    out << "u_" << unit->number();
  }
  out << ", ";
  switch (unit->inputType()) {
  case Unit::AXIOM:
    out << "axiom";
    break;
  case Unit::HYPOTHESIS:
    out << "hypothesis";
    break;
  case Unit::CONJECTURE:
    out << "conjecture";
    break;
  case Unit::NEGATED_CONJECTURE:
    out << "negated_conjecture";
    break;
  case Unit::CLAIM:
    out << "claim";
    break;
  case Unit::EXTENSIONALITY:
    out << "extensionality";
    break;
  }
  out << ", " << std::endl << "    " << body << " )." << std::endl;
}

vstring TPTPPrinter::toString(const Unit* unit, bool typed)
{
  // Also reaches the formulas inside terms.
  Formula::TypedText typedText(typed);
  Formula::TptpText tptpText;
  bool clause = unit->isClause();
  // Only an untyped clause is written as cnf, since cnf has no place for the sorts of variables.
  vstring res = clause && !typed ? "cnf(" : "tff(";
  vstring name;
  if (Parse::TPTP::findAxiomName(unit, name)) {
    res += InferenceStore::TPTPProofPrinter::quoteAxiomName(name);
  } else {
    res += "u" + Int::toString(unit->number());
  }
  res += ",";
  switch (unit->inputType()) {
  case Unit::HYPOTHESIS:
    res += "hypothesis";
    break;
  case Unit::CONJECTURE:
    // A clause that stems from the conjecture already belongs to its negation, and TPTP does not
    // take a clause as a conjecture.
    res += clause ? "negated_conjecture" : "conjecture";
    break;
  case Unit::NEGATED_CONJECTURE:
    res += "negated_conjecture";
    break;
  case Unit::EXTENSIONALITY:
    res += "extensionality";
    break;
  // Claims are listed as axioms here, whereas printTffWrapper keeps claim as a role of its own.
  case Unit::AXIOM:
  case Unit::CLAIM:
    res += "axiom";
    break;
  }
  res += ",\n    ";

  if (clause && typed) {
    // Closed as the typed proofs are: one quantifier over every variable with its sort.
    res += getQuantifiedStr(const_cast<Unit*>(unit), nullptr, true);
  } else if (clause) {
    res += unit->asClause()->toTPTPString();
  } else {
    Formula* f = static_cast<const FormulaUnit*>(unit)->formula();
    // Free variables are bound before the outer negation is looked for, because the order changes
    // the meaning. Stored ~p(X0) stands for ![X0]: ~p(X0), whose negation says that some X0
    // satisfies p. Dropping the ~ first would instead claim p for every X0.
    if (unit->inputType() == Unit::CONJECTURE) {
      // The stored formula is the negated conjecture: print the conjecture itself.
      Formula* closure = Formula::quantify(f);
      // A stored ~p prints as p. Any other stored formula is wrapped in a temporary negation, so q
      // prints as (~q).
      if (closure->connective() == NOT) {
        res += toString(closure->uarg());
      } else {
        Formula* negation = new NegatedFormula(closure);
        res += toString(negation);
        negation->destroy();
      }
      // When nothing was free, the closure is the unit's own formula and must not be destroyed.
      // Otherwise the quantifier and its variable list were made for this call; the list is freed
      // first because it is read through the closure.
      if (closure != f) {
        Lib::List<int>::destroy(closure->vars());
        closure->destroy();
      }
    } else {
      res += toString(f);
    }
  }
  res += ").\n";
  return res;
}

vstring TPTPPrinter::toString(const Formula* formula)
{
  Formula::TptpText tptpText;
  // Indexed by the connective's enum value, so the entries must keep the order of the Connective
  // enum.
  static const char* const names[] = {"",   " & ", " | ", " => ", " <=> ", " <~> ",
                                      "~",  "!",   "?",   "$term", "$false", "$true"};
  // Written left to right from an explicit stack of pending pieces (a formula
  // still to print, or a fixed text), so that formulas nested hundreds of
  // thousands deep neither recurse nor copy their subtexts again and again.
  struct Piece {
    const Formula* formula;
    const char* text;
  };
  Lib::Stack<Piece> todo(16);
  Lib::Stack<const Formula*> operands;
  // The sorts of quantified variables, made at the first quantifier.
  std::unique_ptr<QuantifiedVariableSorts> sorts;
  vstring res;
  todo.push({formula, nullptr});
  while (!todo.isEmpty()) {
    Piece piece = todo.pop();
    // A piece without a formula is a fixed text that was waiting for the formula before it to be
    // finished.
    if (!piece.formula) {
      res += piece.text;
      continue;
    }
    const Formula* f = piece.formula;
    Connective c = f->connective();
    switch (c) {
    case LITERAL:
      // The atom's own formula text, which adds no parentheses of its own.
      if (f->literal()->isEquality()) {
        res += "(";
        res += f->toString();
        res += ")";
      } else {
        res += f->toString();
      }
      break;
    case AND:
    case OR:
      res += "(";
      todo.push({nullptr, ")"});
      // Pieces come off the stack in reverse, so the operands are first gathered and then pushed
      // from last to first. For a & b & c the stack yields a, &, b, &, c and then the closing
      // parenthesis.
      operands.reset();
      for (FormulaList* l = f->args(); l; l = l->tail()) {
        operands.push(l->head());
      }
      while (!operands.isEmpty()) {
        todo.push({operands.pop(), nullptr});
        if (!operands.isEmpty()) {
          todo.push({nullptr, names[c]});
        }
      }
      break;
    case IMP:
    case IFF:
    case XOR:
      res += "(";
      // Pushed back to front: the left side is on top and gets written completely before the
      // connective and the right side.
      todo.push({nullptr, ")"});
      todo.push({f->right(), nullptr});
      todo.push({nullptr, names[c]});
      todo.push({f->left(), nullptr});
      break;
    case NOT:
      res += "(~";
      todo.push({nullptr, ")"});
      todo.push({f->uarg(), nullptr});
      break;
    case FORALL:
    case EXISTS: {
      res += "(";
      res += names[c];
      res += "[";
      bool first = true;
      // The position in the variable list, not the variable's number, selects the sort annotation
      // of this quantifier.
      unsigned index = 0;
      for (VarList* v = f->vars(); v; v = v->tail(), index++) {
        if (!first) {
          res += ", ";
        }
        first = false;
        unsigned var = static_cast<unsigned>(v->head());
        res += "X" + Int::toString(var);
        unsigned sort;
        if (!sorts) {
          sorts.reset(new QuantifiedVariableSorts());
        }
        // A variable without an annotation is written by name alone, and sort is then not read.
        // With one, the text looks like: (![X0: s] : (body) ).
        if (sorts->annotation(f, index, sort)) {
          res += ": " + env.sorts->sortName(sort);
        }
      }
      res += "] : (";
      // The closing text lies under the body, so it is written only after everything inside the
      // body has been popped.
      todo.push({nullptr, ") )"});
      todo.push({f->qarg(), nullptr});
      break;
    }
    case BOOL_TERM:
      res += f->getBooleanTerm().toString();
      break;
    case FALSE:
      res += "$false";
      break;
    case TRUE:
      res += "$true";
      break;
    default:
      res += "formula";
      break;
    }
  }
  return res;
}

vstring TPTPPrinter::toString(const Term*)
{
  NOT_IMPLEMENTED;
}

vstring TPTPPrinter::toString(const Literal*)
{
  NOT_IMPLEMENTED;
}

} // namespace Shell
