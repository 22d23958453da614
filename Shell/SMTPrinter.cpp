// Shell/SMTPrinter.cpp
//
// The SMT-LIB 1 texts of symbols, terms and formulas. Terms and formulas are
// written from an explicit work stack, so nesting of any depth stays off the
// machine stack.
#include "Lib/Allocator.hpp"

#include "Shell/SMTPrinter.hpp"

#include <ostream>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Term.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;

void SMTPrinter::smtPrint(Signature::Symbol* symbol, std::ostream& out)
{
  const vstring& name = symbol->name();
  if (symbol->interpreted()) {
    static const struct { const char* name; const char* smt; } renamed[] = {
      {"$less", "<"},   {"$lesseq", "<="}, {"$greater", ">"},   {"$greatereq", ">="},
      {"=", "="},       {"$plus", "+"},    {"$sum", "+"},       {"$times", "*"},
      {"$product", "*"}, {"$uminus", "-"}, {"$divide", "div"},
    };
    for (const auto& r : renamed) {
      if (name == r.name) {
        out << r.smt;
        return;
      }
    }
  }
  out << name;
}

/**
 * A pending piece of output: a formula, a term argument, the arguments of a
 * term or atom from @b args on (each after a blank, then ")"), the operands of
 * a junction from @b rest on (each followed by a blank), or a fixed text.
 */
struct SMTPrinter::Item {
  enum Kind { FORMULA, ARGUMENT, ARGUMENTS, OPERANDS, TEXT } kind;
  Formula* formula;
  TermList* args;
  FormulaList* rest;
  TermList term;
  const char* text;

  static Item formulaItem(Formula* f) { return Item{FORMULA, f, nullptr, nullptr, TermList(), nullptr}; }
  static Item argumentItem(TermList t) { return Item{ARGUMENT, nullptr, nullptr, nullptr, t, nullptr}; }
  static Item argumentsItem(TermList* a) { return Item{ARGUMENTS, nullptr, a, nullptr, TermList(), nullptr}; }
  static Item operandsItem(FormulaList* l) { return Item{OPERANDS, nullptr, nullptr, l, TermList(), nullptr}; }
  static Item textItem(const char* text) { return Item{TEXT, nullptr, nullptr, nullptr, TermList(), text}; }
};

/** Writes the items on @b todo, the top first; they may push further items. */
void SMTPrinter::run(Lib::Stack<Item>& todo, std::ostream& out)
{
  while (!todo.isEmpty()) {
    Item item = todo.pop();
    switch (item.kind) {
    case Item::TEXT:
      out << item.text;
      break;
    case Item::ARGUMENT:
      if (item.term.isVar()) {
        out << "x" << item.term.var();
      } else {
        startTerm(item.term.term(), todo, out);
      }
      break;
    case Item::ARGUMENTS:
      if (item.args->isEmpty()) {
        out << ")";
      } else {
        out << " ";
        todo.push(Item::argumentsItem(item.args->next()));
        todo.push(Item::argumentItem(*item.args));
      }
      break;
    case Item::OPERANDS:
      if (item.rest) {
        todo.push(Item::operandsItem(item.rest->tail()));
        todo.push(Item::textItem(" "));
        todo.push(Item::formulaItem(item.rest->head()));
      }
      break;
    case Item::FORMULA:
      startFormula(item.formula, todo, out);
      break;
    }
  }
}

void SMTPrinter::startTerm(Term* term, Lib::Stack<Item>& todo, std::ostream& out)
{
  if (term->isSpecial()) {
    // No symbol of its own: an if-then-else is written (ite c t e), a formula
    // term as its formula, a let as (let (f x1 ... xn binding) body).
    const Term::SpecialTermData* sd = term->getSpecialData();
    switch (term->functor()) {
    case Term::SF_ITE:
      out << "(ite ";
      todo.push(Item::textItem(")"));
      todo.push(Item::argumentItem(*term->nthArgument(1)));
      todo.push(Item::textItem(" "));
      todo.push(Item::argumentItem(*term->nthArgument(0)));
      todo.push(Item::textItem(" "));
      todo.push(Item::formulaItem(sd->getCondition()));
      return;
    case Term::SF_FORMULA:
      todo.push(Item::formulaItem(sd->getFormula()));
      return;
    case Term::SF_LET: {
      TermList binding = sd->getBinding();
      bool predicate = Kernel::letDefinesPredicate(term);
      out << "(let (" << (predicate ? env.signature->predicateName(sd->getFunctor())
                                    : env.signature->functionName(sd->getFunctor()));
      for (Lib::List<int>* v = sd->getVariables(); v; v = v->tail()) {
        out << " x" << v->head();
      }
      out << " ";
      todo.push(Item::textItem(")"));
      todo.push(Item::argumentItem(*term->nthArgument(0)));
      todo.push(Item::textItem(") "));
      todo.push(Item::argumentItem(binding));
      return;
    }
    default:
      return;
    }
  }
  Signature::Symbol* symbol = env.signature->functionSymbol(term->functor());
  if (term->arity() == 0) {
    smtPrint(symbol, out);
    return;
  }
  out << "(";
  smtPrint(symbol, out);
  todo.push(Item::argumentsItem(term->args()));
}

void SMTPrinter::startFormula(Formula* formula, Lib::Stack<Item>& todo, std::ostream& out)
{
  switch (formula->connective()) {
  case LITERAL: {
    Literal* lit = formula->literal();
    // The atom alone says nothing about polarity, so a negative literal is negated.
    if (lit->isNegative()) {
      out << "(not ";
      todo.push(Item::textItem(")"));
    }
    Signature::Symbol* symbol = env.signature->predicateSymbol(lit->functor());
    if (lit->arity() == 0) {
      smtPrint(symbol, out);
    } else {
      out << "(";
      smtPrint(symbol, out);
      todo.push(Item::argumentsItem(lit->args()));
    }
    return;
  }
  case AND:
  case OR:
    out << (formula->connective() == AND ? "(and " : "(or ");
    todo.push(Item::textItem(")"));
    todo.push(Item::operandsItem(formula->args()));
    return;
  case IMP:
  case IFF:
  case XOR:
    out << (formula->connective() == IMP ? "(implies " : formula->connective() == IFF ? "(= " : "(xor ");
    todo.push(Item::textItem(")"));
    todo.push(Item::formulaItem(formula->right()));
    todo.push(Item::textItem(" "));
    todo.push(Item::formulaItem(formula->left()));
    return;
  case NOT:
    out << "(not ";
    todo.push(Item::textItem(")"));
    todo.push(Item::formulaItem(formula->uarg()));
    return;
  case FORALL:
  case EXISTS:
    return;
  case BOOL_TERM:
    todo.push(Item::argumentItem(formula->getBooleanTerm()));
    return;
  case FALSE:
    out << "false";
    return;
  case TRUE:
    out << "true";
    return;
  default:
    out << "WARNING!!! This is not a literal" << std::endl;
    return;
  }
}

void SMTPrinter::smtPrint(Term* term, std::ostream& out)
{
  Lib::Stack<Item> todo;
  startTerm(term, todo, out);
  run(todo, out);
}

void SMTPrinter::smtPrint(Formula* formula, std::ostream& out)
{
  Lib::Stack<Item> todo;
  todo.push(Item::formulaItem(formula));
  run(todo, out);
}

} // namespace Shell
