// Kernel/ModelDefinitions.cpp
//
// The definition lines of printed models and the names of their units. A
// function's definition is its defining equation, a predicate's the
// equivalence unused-definition removal took out; both are printed closed, as
// fof units of role axiom.
#include "Kernel/ModelDefinitions.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SubformulaIterator.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"

namespace Kernel {

namespace ModelDefinitions {

namespace {

bool lowerWord(const vstring& text)
{
  if (text.empty() || text[0] < 'a' || text[0] > 'z') {
    return false;
  }
  for (char c : text) {
    bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) {
      return false;
    }
  }
  return true;
}

/** The functors of every non-variable term of @b lit. */
void addFunctions(Literal* lit, Lib::DHSet<unsigned>& functions)
{
  NonVariableIterator it(lit);
  while (it.hasNext()) {
    functions.insert(it.next().term()->functor());
  }
}

} // namespace

bool defined(const Problem& problem, bool function, unsigned symbol)
{
  return function ? problem.eliminatedFunctions().find(symbol) : problem.eliminatedPredicates().find(symbol);
}

void print(const Problem& problem, std::ostream& out)
{
  // Plain texts, as the tables have: a numeral of $i stands as written (the
  // model is fof), not as the distinct object of typed output.
  const Lib::Stack<Problem::EliminatedSymbol>& order = problem.eliminationOrder();
  for (size_t i = 0; i < order.size(); i++) {
    const Problem::EliminatedSymbol& e = order[i];
    vstring text;
    if (e.function) {
      Lib::Stack<Literal*> lits;
      lits.push(problem.eliminatedFunctions().get(e.symbol));
      Clause* def = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::DEFINITION_UNFOLDING));
      text = getQuantifiedStr(def);
      def->destroyIfUnnecessary();
    } else {
      text = getQuantifiedStr(problem.eliminatedPredicates().get(e.symbol));
    }
    out << "fof(" << unitName(e.function, e.symbol) << ",axiom,\n    " << text << ").\n";
  }
}

void collectSymbols(const Problem& problem, Lib::DHSet<unsigned>& functions, Lib::DHSet<unsigned>& predicates)
{
  const Lib::Stack<Problem::EliminatedSymbol>& order = problem.eliminationOrder();
  for (size_t i = 0; i < order.size(); i++) {
    const Problem::EliminatedSymbol& e = order[i];
    if (e.function) {
      addFunctions(problem.eliminatedFunctions().get(e.symbol), functions);
      continue;
    }
    Unit* def = problem.eliminatedPredicates().get(e.symbol);
    SubformulaIterator it(static_cast<FormulaUnit*>(def)->formula());
    while (it.hasNext()) {
      Formula* f = it.next();
      if (f->connective() == LITERAL) {
        Literal* lit = f->literal();
        if (!lit->isEquality()) {
          predicates.insert(lit->functor());
        }
        addFunctions(lit, functions);
      }
    }
  }
}

vstring unitName(bool function, unsigned symbol)
{
  Signature* sig = Lib::env.signature;
  unsigned arity = function ? sig->functionArity(symbol) : sig->predicateArity(symbol);
  const vstring& name = function ? sig->functionName(static_cast<int>(symbol))
                                 : sig->predicateName(static_cast<int>(symbol));
  vstring text = vstring(function ? (arity ? "function_" : "constant_") : "predicate_");
  if (lowerWord(text + name)) {
    return text + name;
  }
  if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') {
    // A quoted name keeps the escapes it was read with.
    return "'" + text + name.substr(1, name.size() - 2) + "'";
  }
  for (char c : name) {
    if (c == '\'' || c == '\\') {
      text += '\\';
    }
    text += c;
  }
  return "'" + text + "'";
}

} // namespace ModelDefinitions

} // namespace Kernel
