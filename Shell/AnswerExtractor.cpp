// Shell/AnswerExtractor.cpp
//
// The answer extractors and the answer line. The answer-literal manager keeps
// every clause of the current run made only of answer literals and, per answer
// predicate, a resolver clause p(X0,...,Xn-1) from which the refutation of such
// a clause is built. The clause that ends the search is handed to the
// saturation loop as a refutation through the main loop's control-flow
// exception.
#include "Lib/Allocator.hpp"

#include <ostream>

#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/AnswerExtractor.hpp"
#include "Shell/Flattening.hpp"
#include "Shell/Options.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;

namespace {

/** Writes "[t1,...,tn]". */
void outputTuple(std::ostream& out, const Lib::Stack<TermList>& terms)
{
  out << "[";
  for (size_t i = 0; i < terms.size(); i++) {
    if (i > 0) {
      out << ",";
    }
    out << terms[i].toString();
  }
  out << "]";
}

void pushArguments(Literal* lit, Lib::Stack<TermList>& terms)
{
  for (unsigned a = 0; a < lit->arity(); a++) {
    terms.push(*lit->nthArgument(a));
  }
}

} // namespace

void AnswerExtractor::tryOutputAnswer(Clause* refutation, std::ostream& out)
{
  Lib::Stack<Literal*> alternatives;
  AnswerLiteralManager::getInstance()->getAnswerLiterals(refutation, alternatives);
  Lib::Stack<TermList> answer;
  if (alternatives.size() == 1) {
    pushArguments(alternatives[0], answer);
  } else if (alternatives.isEmpty()) {
    ConjunctionGoalAnswerExractor cge;
    if (!cge.tryGetAnswer(refutation, answer)) {
      return;
    }
  }
  Lib::OutputSection section;
  out << "% SZS answers Tuple [";
  if (alternatives.size() > 1) {
    // A disjunctive answer: one of the tuples is a witness.
    out << "(";
    for (size_t i = 0; i < alternatives.size(); i++) {
      if (i > 0) {
        out << "|";
      }
      answer.reset();
      pushArguments(alternatives[i], answer);
      outputTuple(out, answer);
    }
    out << ")";
  } else {
    outputTuple(out, answer);
  }
  out << "|_] for " << env.options->problemName() << std::endl;
}

namespace {

/**
 * Calls @b visit(unit, rule) once for each unit of the derivation of @b root,
 * depth first, and leaves them all in @b visited.
 */
template<class Visit>
void walkDerivation(Unit* root, Lib::DHSet<Unit*>& visited, Visit visit)
{
  Lib::Stack<Unit*> toDo;
  toDo.push(root);
  while (!toDo.isEmpty()) {
    Unit* u = toDo.pop();
    if (!visited.insert(u)) {
      continue;
    }
    Inference::Rule rule;
    Lib::VirtualIterator<Unit*> parents = InferenceStore::instance()->getParents(u, rule);
    visit(u, rule);
    while (parents.hasNext()) {
      toDo.push(parents.next());
    }
  }
}

} // namespace

void AnswerExtractor::getNeededUnits(Clause* refutation, Lib::Stack<Clause*>& premiseClauses,
                                     Lib::Stack<Unit*>& conjectures)
{
  Lib::DHSet<Unit*> visited;
  walkDerivation(refutation, visited, [&](Unit* u, Inference::Rule rule) {
    if (rule == Inference::NEGATED_CONJECTURE) {
      conjectures.push(u);
    }
    if (rule == Inference::CNF_TRANSFORMATION ||
        ((rule == Inference::INPUT || rule == Inference::NEGATED_CONJECTURE) && u->isClause())) {
      premiseClauses.push(static_cast<Clause*>(u));
    }
  });
}

bool ConjunctionGoalAnswerExractor::tryGetAnswer(Clause* refutation, Lib::Stack<TermList>& answer)
{
  Lib::Stack<Clause*> premiseClauses;
  Lib::Stack<Unit*> conjectures;
  getNeededUnits(refutation, premiseClauses, conjectures);
  (void)answer;

  if (conjectures.size() != 1 || conjectures[0]->isClause()) {
    return false;
  }
  Formula* form = Flattening::flatten(static_cast<FormulaUnit*>(conjectures[0])->formula());
  if (form->connective() != NOT || form->uarg()->connective() != EXISTS) {
    return false;
  }
  Formula* goal = form->uarg()->qarg();

  Lib::Stack<Literal*> goalLits;
  if (goal->connective() == LITERAL) {
    goalLits.push(goal->literal());
  } else if (goal->connective() == AND) {
    for (FormulaList* it = goal->args(); it; it = it->tail()) {
      if (it->head()->connective() != LITERAL) {
        return false;
      }
      goalLits.push(it->head()->literal());
    }
  } else {
    return false;
  }
  // Reading the witnesses off the proof's substitutions is not supported: the
  // goal has the right shape, but there is no answer to print, and a proof that
  // was found must not end in an error.
  return false;
}

AnswerLiteralManager* AnswerLiteralManager::getInstance()
{
  // A function-local object: made on first use, destroyed at process exit.
  static AnswerLiteralManager instance;
  return &instance;
}

void AnswerLiteralManager::startRun()
{
  while (!_answers.isEmpty()) {
    _answers.pop()->decRefCnt();
  }
}

bool AnswerLiteralManager::tryGetAnswer(Clause* refutation, Lib::Stack<TermList>& answer)
{
  Lib::Stack<Literal*> literals;
  getAnswerLiterals(refutation, literals);
  if (literals.size() != 1) {
    return false;
  }
  pushArguments(literals[0], answer);
  return true;
}

void AnswerLiteralManager::getAnswerLiterals(Clause* refutation, Lib::Stack<Literal*>& literals)
{
  if (_answers.isEmpty() || !refutation) {
    return;
  }
  // The units the refutation rests on; the answer clauses among them say what
  // the answer is.
  Lib::DHSet<Unit*> reached;
  walkDerivation(refutation, reached, [](Unit*, Inference::Rule) {});
  // Literals are shared: equal ones are one object.
  Lib::DHSet<Literal*> seen;
  for (size_t a = 0; a < _answers.size(); a++) {
    Clause* answer = _answers[a];
    if (!reached.find(answer)) {
      continue;
    }
    for (unsigned i = 0; i < answer->length(); i++) {
      if (seen.insert((*answer)[i])) {
        literals.push((*answer)[i]);
      }
    }
  }
}

void AnswerLiteralManager::addAnswerLiterals(Problem& prb)
{
  if (addAnswerLiterals(prb.units())) {
    prb.invalidateProperty();
  }
}

bool AnswerLiteralManager::addAnswerLiterals(Lib::List<Unit*>*& units)
{
  bool someAdded = false;
  for (Lib::List<Unit*>* cell = units; cell; cell = cell->tail()) {
    Unit* u = cell->head();
    Unit* newU = tryAddingAnswerLiteral(u);
    if (u != newU) {
      someAdded = true;
      cell->setHead(newU);
    }
  }
  return someAdded;
}

bool AnswerLiteralManager::isAnswerLiteral(Literal* lit)
{
  return env.signature->predicateSymbol(lit->functor())->answerPredicate();
}

Clause* AnswerLiteralManager::onNewClause(Clause* cl)
{
  for (unsigned i = 0; i < cl->length(); i++) {
    Literal* lit = (*cl)[i];
    // A positive answer literal (a splitting component may be one) follows
    // from the resolver clause: only negative ones make an answer.
    if (!lit->isNegative() || !isAnswerLiteral(lit)) {
      return nullptr;
    }
  }
  if (cl->isEmpty() && !cl->noSplits()) {
    // The loop hands an empty clause with splits to the splitter itself.
    return nullptr;
  }
  cl->incRefCnt();
  _answers.push(cl);
  Clause* refutation = getRefutation(cl);
  if (cl->noSplits()) {
    throw MainLoop::RefutationFoundException(refutation);
  }
  return refutation;
}

Unit* AnswerLiteralManager::tryAddingAnswerLiteral(Unit* unit)
{
  if (unit->isClause() || unit->inputType() != Unit::CONJECTURE) {
    return unit;
  }
  FormulaUnit* fu = static_cast<FormulaUnit*>(unit);
  Formula* form = fu->formula();
  if (form->connective() != NOT || form->uarg()->connective() != EXISTS) {
    return unit;
  }
  Formula* quant = form->uarg();
  VarList* vars = quant->vars();
  Formula* body = quant->qarg();

  Formula* ansAtom = new AtomicFormula(getAnswerLiteral(vars, body));
  FormulaList* conjuncts = new FormulaList(ansAtom, new FormulaList(body, nullptr));
  Formula* newForm = new NegatedFormula(new QuantifiedFormula(EXISTS, vars, new JunctionFormula(AND, conjuncts)));
  newForm = Flattening::flatten(newForm);

  return new FormulaUnit(newForm, new Inference1(Inference::ANSWER_LITERAL, unit), unit->inputType());
}

Literal* AnswerLiteralManager::getAnswerLiteral(VarList* vars, Formula* f)
{
  static Lib::Stack<TermList> litArgs;
  static Lib::Stack<unsigned> sorts;
  litArgs.reset();
  sorts.reset();
  for (VarList* it = vars; it; it = it->tail()) {
    unsigned var = static_cast<unsigned>(it->head());
    // A variable that occurs in no atom has no sort to find; it gets the default sort.
    unsigned sort = Sorts::SORT_INDIVIDUAL;
    SortHelper::tryGetVariableSort(var, f, sort);
    litArgs.push(TermList(var, false));
    sorts.push(sort);
  }
  unsigned arity = static_cast<unsigned>(litArgs.size());
  unsigned pred = env.signature->addFreshPredicate(arity, "ans");
  Signature::Symbol* sym = env.signature->predicateSymbol(pred);
  sym->setType(BaseType::makeType(arity, arity ? &sorts[0] : nullptr, Sorts::SORT_FORMULA));
  sym->markProtected();
  sym->markAnswerPredicate();
  return Literal::create(pred, arity, true, false, arity ? &litArgs[0] : nullptr);
}

Clause* AnswerLiteralManager::getRefutation(Clause* answer)
{
  unsigned length = answer->length();
  Inference::UnitList* premises = nullptr;
  premises = Lib::List<Unit*>::push(answer, premises);
  for (unsigned i = 0; i < length; i++) {
    Clause* resolvingPrem = getResolverClause((*answer)[i]->functor());
    premises = Lib::List<Unit*>::push(resolvingPrem, premises);
  }
  Inference* inf = new InferenceMany(Inference::UNIT_RESULTING_RESOLUTION, premises);
  Lib::Stack<Literal*> noLiterals;
  return Clause::fromStack(noLiterals, answer->inputType(), inf);
}

Clause* AnswerLiteralManager::getResolverClause(unsigned pred)
{
  Clause* res;
  if (_resolverClauses.find(pred, res)) {
    return res;
  }
  static Lib::Stack<TermList> args;
  args.reset();
  unsigned arity = env.signature->predicateArity(pred);
  for (unsigned i = 0; i < arity; i++) {
    args.push(TermList(i, false));
  }
  Literal* lit = Literal::create(pred, arity, true, false, arity ? &args[0] : nullptr);
  Lib::Stack<Literal*> lits;
  lits.push(lit);
  res = Clause::fromStack(lits, Unit::AXIOM, new Inference(Inference::ANSWER_LITERAL));
  _resolverClauses.insert(pred, res);
  return res;
}

} // namespace Shell
