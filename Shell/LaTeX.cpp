// Shell/LaTeX.cpp
//
// The LaTeX texts of symbols, terms, literals, formulas, clauses, inference
// steps and refutations.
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
  vstring copy;
  for (size_t i = 0; i < digitsStart; i++) {
    if (n[i] == '$' || n[i] == '_') {
      copy += '\\';
    }
    copy += n[i];
  }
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

vstring LaTeX::substituteArguments(vstring temp, Term* t) const
{
  for (unsigned i = 0; i < t->arity(); i++) {
    vstring arg = toString(t->nthArgument(i), true);
    vstring key = "a" + Int::toString(i);
    size_t pos = temp.find(key);
    while (pos != vstring::npos) {
      temp.replace(pos, key.size(), arg);
      pos = temp.find(key, pos + arg.size());
    }
  }
  return temp;
}

vstring LaTeX::toString(TermList* terms, bool single) const
{
  if (terms->isEmpty()) {
    return "";
  }
  vstring res = single ? "" : " (";
  TermList* t = terms;
  for (;;) {
    if (t->isVar()) {
      res += varToString(t->var());
    } else if (t->term()->isSpecial()) {
      // If-then-else, let and formula terms have no symbol: their plain text stands in.
      res += t->toString();
    } else {
      Term* trm = t->term();
      vstring temp = Theory::tryGetInterpretedLaTeXName(trm->functor(), false, true);
      if (!temp.empty()) {
        res += substituteArguments(temp, trm);
      } else {
        res += symbolToString(trm->functor(), false) + toString(trm->args(), false);
      }
    }
    if (single) {
      break;
    }
    t = t->next();
    if (t->isEmpty()) {
      res += ")";
      break;
    }
    res += ",";
  }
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

vstring LaTeX::toString(Formula* formula) const
{
  static const char* const names[] = {"",       " \\Tand ", " \\Tor ",   " \\Timp ",   " \\Tiff ", " \\Txor ",
                                      "\\neg ", "\\forall ", "\\exists ", "",           "\\bot",    "\\top"};
  Connective c = formula->connective();
  switch (c) {
  case LITERAL:
    return toString(formula->literal());
  case AND:
  case OR: {
    vstring res;
    for (FormulaList* l = formula->args(); l; l = l->tail()) {
      if (l != formula->args()) {
        res += names[c];
      }
      res += toString(l->head(), c);
    }
    return res;
  }
  case IMP:
  case IFF:
  case XOR:
    return toString(formula->left(), c) + names[c] + toString(formula->right(), c);
  case NOT: {
    Formula* arg = formula->uarg();
    if (arg->connective() == LITERAL && arg->literal()->isEquality() && arg->literal()->isPositive()) {
      Literal* eq = arg->literal();
      return toString(eq->nthArgument(0), true) + " \\neq " + toString(eq->nthArgument(1), true);
    }
    return names[NOT] + toString(arg, NOT);
  }
  case FORALL:
  case EXISTS: {
    vstring res = "(";
    for (VarList* v = formula->vars(); v; v = v->tail()) {
      res += names[c] + varToString(static_cast<unsigned>(v->head())) + " ";
    }
    return res + ")" + toString(formula->qarg(), c);
  }
  case BOOL_TERM:
    return formula->getBooleanTerm().toString();
  case FALSE:
  case TRUE:
    return names[c];
  default:
    return "";
  }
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
  res += Int::toString(conclusion->number()) + "$, " + Inference::ruleName(rule) + "]\\\\*[-2ex]\n";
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
