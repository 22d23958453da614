// Shell/LaTeX.cpp
//
// The LaTeX texts of symbols, terms, literals, formulas, clauses, inference
// steps and refutations. Terms and formulas are written from explicit work
// stacks, so nesting of any depth stays off the machine stack.
#include "Lib/Allocator.hpp"

#include "Shell/LaTeX.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/Set.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;
using Lib::Int;
using Lib::Set;
using Lib::Stack;

// ---------------------------------------------------------------- symbols and variables

vstring LaTeX::escapeSpecials(const vstring& text, bool math)
{
  vstring res;
  for (char c : text) {
    switch (c) {
    case '%':
    case '&':
    case '#':
    case '{':
    case '}':
    case '$':
    case '_':
      res += '\\';
      res += c;
      break;
    case '\\':
      res += math ? "\\backslash{}" : "\\textbackslash{}";
      break;
    case '^':
      res += math ? "\\mbox{\\textasciicircum}" : "\\textasciicircum{}";
      break;
    case '~':
      res += math ? "\\mbox{\\textasciitilde}" : "\\textasciitilde{}";
      break;
    case ' ':
      // Blanks are lost in math mode, and a row of a listing breaks at one:
      // inside a name it would break the name's group.
      res += math ? '~' : ' ';
      break;
    default:
      res += c;
    }
  }
  return res;
}

vstring LaTeX::symbolToString(unsigned number, bool predicate) const
{
  const vstring& name =
    predicate ? env.signature->predicateName(number) : env.signature->functionName(number);
  vstring n = name.substr(0, 8000);
  if (n.empty()) {
    return name;
  }
  size_t digitsStart = n.size();
  while (digitsStart > 0 && n[digitsStart - 1] >= '0' && n[digitsStart - 1] <= '9') {
    digitsStart--;
  }
  if (digitsStart == 0) {
    return name;
  }
  if (n[digitsStart - 1] == '.') {
    // A decimal numeral: nothing but digits before the point.
    size_t i = 0;
    while (i < digitsStart - 1 && n[i] >= '0' && n[i] <= '9') {
      i++;
    }
    if (i == digitsStart - 1) {
      return name;
    }
  }
  vstring copy = escapeSpecials(n.substr(0, digitsStart), true);
  if (digitsStart == n.size()) {
    return "\\mathit{" + copy + "}";
  }
  return "\\mathit{" + copy + "_{" + n.substr(digitsStart) + "}" + "}";
}

vstring LaTeX::varToString(unsigned number) const
{
  static const char* const letters[] = {"x", "y", "z", "u", "v", "w"};
  if (number < 6 && env.signature->varCount() < 6) {
    return letters[number];
  }
  return "x_{" + Int::toString(number) + "}";
}

// ---------------------------------------------------------------- terms and literals

namespace {

/**
 * A pending piece of term text. TERM writes one term; NEXT follows the element
 * @b t of an argument list with "," and the next element, or with ")" after the
 * last one; SUBSTITUTE puts the text just written for argument @b index into
 * the innermost template, and FILL takes the next argument of that template
 * (or, after the last one, writes the filled template).
 */
struct TermItem {
  enum Kind { TERM, NEXT, SUBSTITUTE, FILL } kind;
  TermList* t;
  Term* owner;
  unsigned index;
};

/**
 * Writes the items on @b todo onto @b out. A template's arguments are written
 * into buffers of their own, one at a time, and each is substituted before the
 * next is written, so the texts are those of rendering argument by argument.
 */
void writeTerms(const LaTeX& latex, Stack<TermItem>& todo, Stack<vstring>& templates, vstring& out)
{
  Stack<vstring> buffers;
  vstring* res = &out;
  while (!todo.isEmpty()) {
    TermItem item = todo.pop();
    switch (item.kind) {
    case TermItem::TERM: {
      TermList* t = item.t;
      if (t->isVar()) {
        *res += latex.varToString(t->var());
        break;
      }
      Term* trm = t->term();
      if (trm->isSpecial()) {
        // If-then-else, let and formula terms have no symbol: their plain text stands in.
        *res += LaTeX::escapeSpecials(t->toString(), true);
        break;
      }
      vstring temp = Theory::tryGetInterpretedLaTeXName(trm->functor(), false, true);
      if (!temp.empty()) {
        templates.push(std::move(temp));
        todo.push(TermItem{TermItem::FILL, nullptr, trm, 0});
        break;
      }
      *res += latex.symbolToString(trm->functor(), false);
      TermList* args = trm->args();
      if (!args->isEmpty()) {
        *res += " (";
        todo.push(TermItem{TermItem::NEXT, args, nullptr, 0});
        todo.push(TermItem{TermItem::TERM, args, nullptr, 0});
      }
      break;
    }
    case TermItem::NEXT: {
      TermList* next = item.t->next();
      if (next->isEmpty()) {
        *res += ")";
      } else {
        *res += ",";
        todo.push(TermItem{TermItem::NEXT, next, nullptr, 0});
        todo.push(TermItem{TermItem::TERM, next, nullptr, 0});
      }
      break;
    }
    case TermItem::FILL:
      if (item.index < item.owner->arity()) {
        todo.push(TermItem{TermItem::SUBSTITUTE, nullptr, item.owner, item.index});
        todo.push(TermItem{TermItem::TERM, item.owner->nthArgument(item.index), nullptr, 0});
        buffers.push(vstring());
        res = &buffers.top();
      } else {
        *res += templates.top();
        templates.pop();
      }
      break;
    case TermItem::SUBSTITUTE: {
      vstring arg = buffers.pop();
      res = buffers.isEmpty() ? &out : &buffers.top();
      vstring& temp = templates.top();
      vstring key = "a" + Int::toString(item.index);
      size_t pos = temp.find(key);
      while (pos != vstring::npos) {
        temp.replace(pos, key.size(), arg);
        pos = temp.find(key, pos + arg.size());
      }
      todo.push(TermItem{TermItem::FILL, nullptr, item.owner, item.index + 1});
      break;
    }
    }
  }
}

} // namespace

vstring LaTeX::substituteArguments(vstring temp, Term* t) const
{
  Stack<TermItem> todo;
  Stack<vstring> templates;
  templates.push(std::move(temp));
  todo.push(TermItem{TermItem::FILL, nullptr, t, 0});
  vstring res;
  writeTerms(*this, todo, templates, res);
  return res;
}

vstring LaTeX::toString(TermList* terms, bool single) const
{
  if (terms->isEmpty()) {
    return "";
  }
  Stack<TermItem> todo;
  Stack<vstring> templates;
  vstring res = single ? "" : " (";
  if (!single) {
    todo.push(TermItem{TermItem::NEXT, terms, nullptr, 0});
  }
  todo.push(TermItem{TermItem::TERM, terms, nullptr, 0});
  writeTerms(*this, todo, templates, res);
  return res;
}

vstring LaTeX::toString(Literal* literal) const
{
  if (literal->isEquality()) {
    vstring sep = literal->isPositive() ? " = " : " \\neq ";
    return toString(literal->nthArgument(0), true) + sep + toString(literal->nthArgument(1), true);
  }
  vstring temp = Theory::tryGetInterpretedLaTeXName(literal->functor(), true, literal->isPositive());
  if (!temp.empty()) {
    return substituteArguments(temp, literal);
  }
  return vstring(literal->isNegative() ? "\\neg " : "") + symbolToString(literal->functor(), true) +
         toString(literal->args(), false);
}

// ---------------------------------------------------------------- formulas

namespace {

const char* const connectiveNames[] = {"",       " \\Tand ", " \\Tor ",   " \\Timp ", " \\Tiff ", " \\Txor ",
                                       "\\neg ", "\\forall ", "\\exists ", "",         "\\bot",    "\\top"};

/**
 * A pending piece of formula text: a formula, alone or as an argument of a
 * node of connective @b outer (parenthesised where that needs it), a fixed
 * text, or the operands of a junction from @b rest on.
 */
struct FormulaItem {
  enum Kind { FORMULA, ARGUMENT, TEXT, OPERANDS } kind;
  Formula* formula;
  FormulaList* rest;
  Connective outer;
  const char* text;
};

} // namespace

vstring LaTeX::toString(Formula* formula) const
{
  vstring res;
  Stack<FormulaItem> todo;
  todo.push(FormulaItem{FormulaItem::FORMULA, formula, nullptr, LITERAL, nullptr});
  while (!todo.isEmpty()) {
    FormulaItem item = todo.pop();
    if (item.kind == FormulaItem::TEXT) {
      res += item.text;
      continue;
    }
    if (item.kind == FormulaItem::OPERANDS) {
      if (item.rest) {
        res += connectiveNames[item.outer];
        todo.push(FormulaItem{FormulaItem::OPERANDS, nullptr, item.rest->tail(), item.outer, nullptr});
        todo.push(FormulaItem{FormulaItem::ARGUMENT, item.rest->head(), nullptr, item.outer, nullptr});
      }
      continue;
    }
    Formula* f = item.formula;
    if (item.kind == FormulaItem::ARGUMENT && f->parenthesesRequired(item.outer)) {
      res += "(";
      todo.push(FormulaItem{FormulaItem::TEXT, nullptr, nullptr, LITERAL, ")"});
    }
    Connective c = f->connective();
    switch (c) {
    case LITERAL:
      res += toString(f->literal());
      break;
    case AND:
    case OR: {
      FormulaList* args = f->args();
      if (args) {
        todo.push(FormulaItem{FormulaItem::OPERANDS, nullptr, args->tail(), c, nullptr});
        todo.push(FormulaItem{FormulaItem::ARGUMENT, args->head(), nullptr, c, nullptr});
      }
      break;
    }
    case IMP:
    case IFF:
    case XOR:
      todo.push(FormulaItem{FormulaItem::ARGUMENT, f->right(), nullptr, c, nullptr});
      todo.push(FormulaItem{FormulaItem::TEXT, nullptr, nullptr, LITERAL, connectiveNames[c]});
      todo.push(FormulaItem{FormulaItem::ARGUMENT, f->left(), nullptr, c, nullptr});
      break;
    case NOT: {
      Formula* arg = f->uarg();
      if (arg->connective() == LITERAL && arg->literal()->isEquality() && arg->literal()->isPositive()) {
        Literal* eq = arg->literal();
        res += toString(eq->nthArgument(0), true) + " \\neq " + toString(eq->nthArgument(1), true);
        break;
      }
      res += connectiveNames[NOT];
      todo.push(FormulaItem{FormulaItem::ARGUMENT, arg, nullptr, NOT, nullptr});
      break;
    }
    case FORALL:
    case EXISTS:
      res += "(";
      for (VarList* v = f->vars(); v; v = v->tail()) {
        res += connectiveNames[c] + varToString(static_cast<unsigned>(v->head())) + " ";
      }
      res += ")";
      todo.push(FormulaItem{FormulaItem::ARGUMENT, f->qarg(), nullptr, c, nullptr});
      break;
    case BOOL_TERM:
      res += escapeSpecials(f->getBooleanTerm().toString(), true);
      break;
    case FALSE:
    case TRUE:
      res += connectiveNames[c];
      break;
    default:
      break;
    }
  }
  return res;
}

vstring LaTeX::toString(Formula* formula, Connective outer) const
{
  if (formula->parenthesesRequired(outer)) {
    return "(" + toString(formula) + ")";
  }
  return toString(formula);
}

// ---------------------------------------------------------------- clauses and units

vstring LaTeX::toString(Clause* clause)
{
  if (clause->isEmpty()) {
    return "\\TEmptyClause";
  }
  vstring res;
  for (unsigned i = 0; i < clause->length(); i++) {
    if (i > 0) {
      res += " \\Tor ";
    }
    res += toString((*clause)[i]);
  }
  return res;
}

vstring LaTeX::toString(Unit* unit)
{
  if (unit->isClause()) {
    return toString(unit->asClause());
  }
  return toString(static_cast<FormulaUnit*>(unit)->formula());
}

vstring LaTeX::getClauseLatexId(Unit* unit)
{
  return Int::toString(unit->number());
}

// ---------------------------------------------------------------- documents and steps

vstring LaTeX::header()
{
  return "\\documentclass[fleqn]{article}\n"
         "\\usepackage{fullpage,latexsym}\n"
         "\\newenvironment{TolmaraProof}{%\n"
         "   \\section{Proof}}{}\n"
         "\\newenvironment{TolmaraInference}{%\n"
         "   \\begin{array}{c}}{\\end{array}}\n"
         "\\newenvironment{TolmaraInferencePremises}{}{}\n"
         "\\newenvironment{TolmaraPremise}%\n"
         "   {\\begin{array}{l}}%\n"
         "   {\\end{array}}\n"
         "\\newenvironment{TolmaraConclusion}%\n"
         "   {\\begin{array}{l}}%\n"
         "   {\\end{array}}\n"
         "\\newcommand{\\TolmaraUnit}[3]{%\n"
         "   #1.~#2~[#3]}\n"
         "\\newcommand{\\TPremiseSeparator}{\\\\}\n"
         "\\newcommand{\\TConclusionSeparator}{\\\\ \\hline}\n"
         "\\newcommand{\\Tor}{\\vee}\n"
         "\\newcommand{\\Tand}{\\wedge}\n"
         "\\newcommand{\\Timp}{\\rightarrow}\n"
         "\\newcommand{\\Tiff}{\\leftrightarrow}\n"
         "\\newcommand{\\Txor}{\\not\\Tiff}\n"
         "\\newcommand{\\TEmptyClause}{\\Box}\n"
         "\\begin{document}\n";
}

vstring LaTeX::footer()
{
  return "\\end{document}\n";
}

vstring LaTeX::inferenceStep(Unit* conclusion, Inference::Rule rule, Unit* const* premises, unsigned count)
{
  vstring res = "[$";
  for (unsigned i = 0; i < count; i++) {
    res += Int::toString(premises[i]->number());
    if (i + 1 < count) {
      res += ",";
    }
  }
  if (count > 0) {
    res += "\\rightarrow ";
  }
  res += Int::toString(conclusion->number()) + "$, " + escapeSpecials(Inference::ruleName(rule), false) +
         "]\\\\*[-2ex]\n";
  res += "\\[\\begin{TolmaraInference}\n";
  if (count > 0) {
    for (unsigned i = 0; i < count; i++) {
      res += "\\begin{TolmaraPremise}%\n~~" + toString(premises[i]) + "\n\\end{TolmaraPremise}\n";
      if (i + 1 < count) {
        res += "\\TPremiseSeparator\n";
      }
    }
    res += "\\TConclusionSeparator\n";
  }
  res += "\\begin{TolmaraConclusion}\n~~" + toString(conclusion) +
         "\n\\end{TolmaraConclusion}\n\\end{TolmaraInference}\n\\]\n";
  return res;
}

vstring LaTeX::toStringAsInference(Unit* unit)
{
  Inference* inf = unit->inference();
  Stack<Unit*> premises;
  Inference::Iterator it = inf->iterator();
  while (inf->hasNext(it)) {
    premises.push(inf->next(it));
  }
  return inferenceStep(unit, inf->rule(), premises.isEmpty() ? nullptr : &premises[0],
                       static_cast<unsigned>(premises.size()));
}

vstring LaTeX::toStringAsInference(Unit* conclusion, InferenceStore::FullInference* inf)
{
  // Clauses render as clauses; a formula unit, should one occur, as its formula.
  return inferenceStep(conclusion, inf->rule, inf->premises, inf->csize);
}

vstring LaTeX::refutationToString(Unit* refutation)
{
  vstring res = header() + "\\begin{TolmaraProof}\n";

  Stack<Unit*> clauses;
  Stack<Unit*> formulas;
  Set<Unit*> seenClauses;
  Set<Unit*> seenFormulas;
  if (refutation->isClause()) {
    seenClauses.insert(refutation);
    clauses.push(refutation);
  } else {
    seenFormulas.insert(refutation);
    formulas.push(refutation);
  }

  while (!clauses.isEmpty()) {
    Unit* unit = clauses.pop();
    res += toStringAsInference(unit);
    Inference* inf = unit->inference();
    Inference::Iterator it = inf->iterator();
    while (inf->hasNext(it)) {
      Unit* premise = inf->next(it);
      Set<Unit*>& seen = premise->isClause() ? seenClauses : seenFormulas;
      if (!seen.contains(premise)) {
        seen.insert(premise);
        (premise->isClause() ? clauses : formulas).push(premise);
      }
    }
  }
  while (!formulas.isEmpty()) {
    Unit* unit = formulas.pop();
    res += toStringAsInference(unit);
    Inference* inf = unit->inference();
    Inference::Iterator it = inf->iterator();
    while (inf->hasNext(it)) {
      Unit* premise = inf->next(it);
      if (!seenFormulas.contains(premise)) {
        seenFormulas.insert(premise);
        formulas.push(premise);
      }
    }
  }

  return res + "\\end{TolmaraProof}\n" + footer();
}

} // namespace Shell
