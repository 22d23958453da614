// Shell/SMTPrinter.cpp
//
// The SMT-LIB 1 texts of symbols, terms and formulas.
#include "Lib/Allocator.hpp"

#include "Shell/SMTPrinter.hpp"

#include <ostream>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"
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

void SMTPrinter::printArgument(TermList t, std::ostream& out)
{
  if (t.isVar()) {
    out << "x" << t.var();
  } else {
    smtPrint(t.term(), out);
  }
}

void SMTPrinter::smtPrint(Term* term, std::ostream& out)
{
  Signature::Symbol* symbol = env.signature->functionSymbol(term->functor());
  if (term->arity() == 0) {
    smtPrint(symbol, out);
    return;
  }
  out << "(";
  smtPrint(symbol, out);
  for (TermList* a = term->args(); !a->isEmpty(); a = a->next()) {
    out << " ";
    printArgument(*a, out);
  }
  out << ")";
}

void SMTPrinter::printLiteral(Literal* lit, std::ostream& out)
{
  // The atom alone says nothing about polarity, so a negative literal is negated.
  if (lit->isNegative()) {
    out << "(not ";
  }
  Signature::Symbol* symbol = env.signature->predicateSymbol(lit->functor());
  if (lit->arity() == 0) {
    smtPrint(symbol, out);
  } else {
    out << "(";
    smtPrint(symbol, out);
    for (TermList* a = lit->args(); !a->isEmpty(); a = a->next()) {
      out << " ";
      printArgument(*a, out);
    }
    out << ")";
  }
  if (lit->isNegative()) {
    out << ")";
  }
}

void SMTPrinter::smtPrint(Formula* formula, std::ostream& out)
{
  switch (formula->connective()) {
  case LITERAL:
    printLiteral(formula->literal(), out);
    return;
  case AND:
  case OR:
    out << (formula->connective() == AND ? "(and " : "(or ");
    for (FormulaList* l = formula->args(); l; l = l->tail()) {
      smtPrint(l->head(), out);
      out << " ";
    }
    out << ")";
    return;
  case IMP:
  case IFF:
  case XOR:
    out << (formula->connective() == IMP ? "(implies " : formula->connective() == IFF ? "(= " : "(xor ");
    smtPrint(formula->left(), out);
    out << " ";
    smtPrint(formula->right(), out);
    out << ")";
    return;
  case NOT:
    out << "(not ";
    smtPrint(formula->uarg(), out);
    out << ")";
    return;
  case FORALL:
  case EXISTS:
    return;
  case BOOL_TERM:
    printArgument(formula->getBooleanTerm(), out);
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

} // namespace Shell
