// Shell/RunModes.cpp
//
// Every full preprocessing is timed under "preprocessing". A mode that owns its
// problem holds it in a scoped pointer, so that an exception leaving the mode
// deletes it too; the output and preprocess modes keep their problem to the end
// of the process, as the printed units may still be referred to.
#include "Shell/RunModes.hpp"

#include <iostream>

#include "Lib/Allocator.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/MapToLIFO.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/Stack.hpp"
#include "Lib/System.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/Timer.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Unit.hpp"

#include "Inferences/DuplicateLiteralRemovalISE.hpp"
#include "Inferences/InferenceEngine.hpp"
#include "Inferences/TautologyDeletionISE.hpp"
#include "Inferences/TrivialInequalitiesRemovalISE.hpp"

#include "Saturation/ProvingHelper.hpp"

#include "SAT/DIMACS.hpp"
#include "SAT/Preprocess.hpp"
#include "SAT/SATClause.hpp"
#include "SAT/SATSolverFactory.hpp"

#include "Shell/FOOLElimination.hpp"
#include "Shell/Grounding.hpp"
#include "Shell/LaTeXOutput.hpp"
#include "Shell/Normalisation.hpp"
#include "Shell/Options.hpp"
#include "Shell/Preprocess.hpp"
#include "Shell/Property.hpp"
#include "Shell/SineUtils.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/SymCounter.hpp"
#include "Shell/TPTPPrinter.hpp"
#include "Shell/UIHelper.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Problem;
using Kernel::Unit;
using Lib::env;
using Lib::ScopedPtr;
using Lib::TimeCounter;
using Lib::TimeCounterUnit;

namespace {

/** The full clausal preprocessing of @b prb, timed. */
void preprocessFully(Problem& prb)
{
  TimeCounter tc(TimeCounterUnit::PREPROCESSING);
  Preprocess(*env.options).preprocess(prb);
}

/**
 * @b units as TPTP text that reads back as the problem they are: the sort and
 * symbol declarations, the distinct groups that live in the signature and not
 * among the units, then the units. @b letsEliminated: FOOL elimination made
 * the symbols a $let binds symbols of the problem. @b preprocessed: the units
 * went through preprocessing, which wrote the small groups out among them.
 */
void outputUnits(const Lib::Stack<Unit*>& units, bool typed, bool letsEliminated, bool preprocessed)
{
  // The groups printed depend on the symbols of the units printed.
  SymCounter occurring(*env.signature);
  for (size_t i = 0; i < units.size(); i++) {
    occurring.count(units[i], 1);
  }
  env.statistics->phase = Statistics::OUTPUT;
  Lib::OutputSection section;
  std::ostream& out = env.out();
  UIHelper::outputSortDeclarations(out);
  UIHelper::outputSymbolDeclarations(out, !letsEliminated);
  UIHelper::outputDistinctGroups(out, occurring, preprocessed);
  for (size_t i = 0; i < units.size(); i++) {
    out << TPTPPrinter::toString(units[i], typed) << "\n";
  }
}

Lib::Stack<Unit*> unitsOf(Problem& prb)
{
  Lib::Stack<Unit*> units;
  for (Lib::List<Unit*>* l = prb.units(); l; l = l->tail()) {
    units.push(l->head());
  }
  return units;
}

bool provedOrSatisfiable()
{
  Statistics::TerminationReason reason = env.statistics->terminationReason;
  return reason == Statistics::REFUTATION || reason == Statistics::SATISFIABLE;
}

} // namespace

void RunModes::doProving()
{
  // Problem-independent choices of a random strategy are drawn before reading.
  env.options->randomizeStrategy(nullptr);
  ScopedPtr<Problem> prb(UIHelper::getInputProblem(*env.options));

  preprocessFully(*prb);

  env.options->randomizeStrategy(prb->getProperty());
  Saturation::ProvingHelper::runTolmaraSaturation(*prb, *env.options);
}

void RunModes::tolmaraMode(int& exitValue)
{
  if (env.options->mode() == Options::Mode::CONSEQUENCE_ELIMINATION) {
    env.options->setUnusedPredicateDefinitionRemoval(false);
  }
  if (env.options->szsOutput()) {
    UIHelper::szsOutput = true;
    UIHelper::cascModeChild = true;
    UIHelper::szsStatusOnEveryEnding = true;
  }

  doProving();

  {
    Lib::OutputSection section;
    UIHelper::outputResult(env.out());
  }

  if (provedOrSatisfiable()) {
    exitValue = 0;
  }
}

void RunModes::tarvexMode(int& exitValue)
{
  env.options->setBadOption(Options::BadOption::HARD);

  try {
    doProving();
  } catch (Lib::Exception& exception) {
    Lib::OutputSection section;
    Lib::reportTarvexFail();
    {
      Lib::OutputSection crySection;
      exception.cry(env.out());
    }
    exitValue = 4;
    return;
  } catch (...) {
    // Not a program exception: the failure is reported here, the rest is left to the entry.
    {
      Lib::OutputSection section;
      Lib::reportTarvexFail();
    }
    throw;
  }

  Lib::OutputSection section;
  const Statistics& stats = *env.statistics;
  switch (stats.terminationReason) {
  case Statistics::REFUTATION:
    Lib::reportTarvexStatus('+');
    exitValue = 0;
    break;
  case Statistics::SATISFIABLE:
    Lib::reportTarvexStatus('-');
    exitValue = 0;
    break;
  case Statistics::REFUTATION_NOT_FOUND:
    Lib::reportTarvexStatus(stats.discardedNonRedundantClauses ? 'n' : 'i');
    break;
  case Statistics::UNKNOWN:
    Lib::reportTarvexStatus('u');
    break;
  case Statistics::TIME_LIMIT:
    Lib::reportTarvexStatus('t');
    break;
  case Statistics::MEMORY_LIMIT:
    Lib::reportTarvexStatus('m');
    break;
  default:
    break;
  }
  env.statistics->print(env.out());
}

void RunModes::axiomSelectionMode(int& exitValue)
{
  env.options->setSineSelection(Options::SineSelection::AXIOMS);
  ScopedPtr<Problem> prb(UIHelper::getInputProblem(*env.options));

  bool fool = prb->hasFOOL();
  if (fool) {
    FOOLElimination().apply(*prb);
  }
  if (env.options->normalize()) {
    env.statistics->phase = Statistics::NORMALIZATION;
    Normalisation().normalise(*prb);
  }
  env.statistics->phase = Statistics::SINE_SELECTION;
  SineSelector(*env.options).perform(*prb);

  env.statistics->phase = Statistics::FINALIZATION;
  // The selected units need the declarations and groups of the problem as
  // the other printing modes give them.
  outputUnits(unitsOf(*prb), UIHelper::typedOutput(*prb), fool, false);
  exitValue = 0;
}

void RunModes::outputMode(int& exitValue)
{
  Problem* prb = UIHelper::getInputProblem(*env.options);
  outputUnits(unitsOf(*prb), UIHelper::typedOutput(*prb), false, false);

  if (env.options->latexOutput() != "off") {
    outputProblemToLaTeX(*prb);
  }
  // The problem stays to the end of the process.
  exitValue = 0;
}

void RunModes::clausifyMode(int& exitValue)
{
  // Each simplifier goes in front of the earlier ones: duplicate literals are
  // tried first, then tautologies, then trivial inequalities.
  Inferences::CompositeISE simplifier;
  simplifier.addFront(new Inferences::TrivialInequalitiesRemovalISE());
  simplifier.addFront(new Inferences::TautologyDeletionISE(true));
  simplifier.addFront(new Inferences::DuplicateLiteralRemovalISE());

  ScopedPtr<Problem> prb(UIHelper::getInputProblem(*env.options));
  preprocessFully(*prb);
  bool typed = UIHelper::typedOutput(*prb);

  Lib::Stack<Unit*> printed;
  Lib::VirtualIterator<Clause*> clauses = prb->clauseIterator();
  while (clauses.hasNext()) {
    Clause* cl = simplifier.simplify(clauses.next());
    if (cl) {
      printed.push(cl);
    }
  }
  outputUnits(printed, typed, true, true);

  if (env.options->latexOutput() != "off") {
    outputClausesToLaTeX(*prb);
  }
  exitValue = 0;
}

void RunModes::preprocessMode(int& exitValue)
{
  Problem* prb = UIHelper::getInputProblem(*env.options);

  TimeCounter tc(TimeCounterUnit::PREPROCESSING);
  Preprocess(*env.options, false).preprocess(*prb);
  bool typed = UIHelper::typedOutput(*prb);
  // Axiom selection may have dropped units with members of a group.
  Lib::Stack<Unit*> printed;
  const bool showFool = env.options->showFool();
  for (Lib::List<Unit*>* l = prb->units(); l; l = l->tail()) {
    Unit* u = l->head();
    if (showFool || u->inference()->rule() != Inference::FOOL_AXIOM) {
      printed.push(u);
    }
  }
  outputUnits(printed, typed, true, true);

  if (env.options->latexOutput() != "off") {
    outputProblemToLaTeX(*prb);
  }
  exitValue = 0;
}

void RunModes::getRandomStrategy(int&)
{
  if (env.options->randomStrategy() == Options::RandomStrategy::OFF) {
    env.options->setRandomStrategy(Options::RandomStrategy::ON);
  }
  env.options->randomizeStrategy(nullptr);
  ScopedPtr<Problem> prb(UIHelper::getInputProblem(*env.options));
  preprocessFully(*prb);

  Property* property = prb->getProperty();
  env.options->randomizeStrategy(property);
  env.options->checkProblemOptionConstraints(property, false);
}

void RunModes::satSolverMode(int& exitValue)
{
  TimeCounter tcAll(TimeCounterUnit::SAT_SOLVER_TIME);
  ScopedPtr<SAT::SATSolver> solver(SAT::createSATSolver(*env.options, false));

  SAT::SATClauseList* clauses;
  unsigned varCnt;
  {
    TimeCounter tc(TimeCounterUnit::PARSING);
    const vstring& file = env.options->inputFile();
    // The solver is sized by the largest variable: a file whose variables the
    // memory limit cannot hold is refused before anything is allocated for them.
    size_t limit = Lib::Allocator::getMemoryLimit();
    size_t used = Lib::Allocator::getUsedMemory();
    unsigned maxVar = SAT::largestVarCountWithin(*env.options, limit > used ? limit - used : 0);
    clauses = SAT::DIMACS::parse(file.empty() ? nullptr : file.c_str(), varCnt, maxVar);
  }
  solver->ensureVarCount(varCnt);

  SAT::SATClauseIterator cleaned = SAT::SATClauseIterator::getEmpty();
  {
    TimeCounter tc(TimeCounterUnit::PREPROCESSING);
    cleaned = SAT::Preprocess::removeDuplicateLiterals(
        Lib::getVirtualIterator(SAT::SATClauseList::DestructiveIterator(clauses)));
  }
  while (cleaned.hasNext()) {
    solver->addClause(cleaned.next());
  }

  SAT::SATSolver::Status status;
  env.statistics->phase = Statistics::SAT_SOLVING;
  try {
    status = solver->solve(SAT::SATSolver::UNLIMITED);
  } catch (Lib::TimeLimitExceededException&) {
    env.statistics->terminationReason = Statistics::TIME_LIMIT;
    Lib::OutputSection section;
    UIHelper::outputResult(env.out());
    return;
  }
  env.statistics->phase = Statistics::FINALIZATION;

  switch (status) {
  case SAT::SATSolver::UNSATISFIABLE:
    std::cout << "UNSATISFIABLE" << std::endl;
    env.statistics->terminationReason = Statistics::SAT_UNSATISFIABLE;
    break;
  case SAT::SATSolver::SATISFIABLE:
    std::cout << "SATISFIABLE" << std::endl;
    env.statistics->terminationReason = Statistics::SAT_SATISFIABLE;
    break;
  case SAT::SATSolver::UNKNOWN:
    std::cout << "Unknown" << std::endl;
    break;
  }

  {
    Lib::OutputSection section;
    UIHelper::outputResult(env.out());
  }

  Statistics::TerminationReason reason = env.statistics->terminationReason;
  if (reason == Statistics::SAT_SATISFIABLE || reason == Statistics::SAT_UNSATISFIABLE) {
    exitValue = 0;
  }
}

namespace {

/**
 * Grounds @b cl and names its instances in @b nameCtx. The SAT clauses go to
 * @b insts under @b cl, in the reverse order of the instances; the first-order
 * instances are freed at once, as only their SAT clauses are written.
 */
void groundAndName(Clause* cl, Grounding& grounding, SAT::SATClause::NamingContext& nameCtx,
                   Lib::MapToLIFO<Clause*, SAT::SATClause*>& insts, Lib::Stack<Clause*>& order)
{
  Grounding::ClauseList* ground = grounding.ground(cl);
  Lib::List<SAT::SATClause*>* sats = nullptr;
  while (ground) {
    Clause* inst = Grounding::ClauseList::pop(ground);
    sats = Lib::List<SAT::SATClause*>::push(SAT::SATClause::fromFOClause(nameCtx, inst), sats);
    inst->destroy();
    env.checkTimeSometime<500>();
  }
  insts.pushManyToKey(cl, sats);
  order.push(cl);
}

/** The most pairwise disequalities of one distinct group the grounding mode writes out. */
constexpr size_t MAX_GROUNDED_GROUP_DISEQUALITIES = 100000;

/**
 * Preprocessing makes every distinct group its pairwise disequalities in this
 * mode, which records the groups in full; a user error, before any is made,
 * for a group with more than the grounding takes.
 */
void refuseLargeDistinctGroups()
{
  const Kernel::Signature& sig = *env.signature;
  for (unsigned g = 0; g < sig.distinctGroupCount(); g++) {
    size_t n = sig.distinctGroupMembers(g).size();
    size_t pairs = n * (n - 1) / 2; // 0 for n = 0 as well
    if (pairs > MAX_GROUNDED_GROUP_DISEQUALITIES) {
      USER_ERROR("grounding writes each distinct group out as its pairwise disequalities, at most " +
                 Lib::Int::toString(MAX_GROUNDED_GROUP_DISEQUALITIES) + ", but a group of " +
                 Lib::Int::toString(n) + " constants has " + Lib::Int::toString(pairs));
    }
  }
}

/**
 * The constants of a problem are its whole domain only when no sort has more
 * elements than the problem names: the numbers of $int, $rat and $real do,
 * and a numeral beyond the numeral types has no value that would tell it from
 * the others. Such a problem grounded would be satisfiable where it is not
 * (![X:$int]: X = 1), so it is refused.
 */
void refuseArithmetic(Problem& prb)
{
  const Property& property = *prb.getProperty();
  for (auto kind : {std::make_pair(Property::HAS_INTEGERS, "$int"), std::make_pair(Property::HAS_RATIONALS, "$rat"),
                    std::make_pair(Property::HAS_REALS, "$real")}) {
    if (property.hasProp(kind.first)) {
      USER_ERROR(vstring("grounding needs a problem without arithmetic, whose constants are all the elements "
                         "there are, but it uses ") + kind.second);
    }
  }
}

} // namespace

void RunModes::groundingMode()
{
  try {
    ScopedPtr<Problem> prb(UIHelper::getInputProblem(*env.options));
    refuseLargeDistinctGroups();
    Preprocess(*env.options).preprocess(*prb);
    env.statistics->phase = Statistics::GROUNDING;
    unsigned functor;
    if (Grounding::findFunctionWithArguments(prb->clauseIterator(), functor)) {
      USER_ERROR("grounding needs a problem without function symbols of arity above 0 (Skolem functions "
                 "included), but its clauses use " +
                 env.signature->functionName(functor) + " of arity " +
                 Lib::Int::toString(env.signature->functionArity(functor)));
    }
    refuseArithmetic(*prb);

    Grounding::ClauseList* axioms = nullptr;
    if (prb->hasEquality()) {
      axioms = Grounding::getEqualityAxioms(prb->getProperty()->positiveEqualityAtoms() != 0);
    }
    // Every sort a problem clause quantifies over needs a constant, or its
    // clauses would have no instances at all.
    Grounding::addMissingConstants(prb->clauseIterator());

    Grounding grounding;
    SAT::SATClause::NamingContext nameCtx;
    Lib::MapToLIFO<Clause*, SAT::SATClause*> insts;
    Lib::Stack<Clause*> order;
    // The axioms are kept alive by a reference of this mode: they are the keys of their instances.
    Lib::Stack<Clause*> axiomStack;
    while (axioms) {
      Clause* ax = Grounding::ClauseList::pop(axioms);
      ax->incRefCnt();
      axiomStack.push(ax);
      groundAndName(ax, grounding, nameCtx, insts, order);
    }
    Lib::VirtualIterator<Clause*> clauses = prb->clauseIterator();
    while (clauses.hasNext()) {
      groundAndName(clauses.next(), grounding, nameCtx, insts, order);
    }

    env.statistics->phase = Statistics::OUTPUT;
    {
      Lib::OutputSection section;
      SAT::DIMACS::outputGroundedProblem(order, insts, nameCtx, env.out());
    }

    Lib::MapToLIFO<Clause*, SAT::SATClause*>::AllValIterator sats = insts.allValIterator();
    while (sats.hasNext()) {
      sats.next()->destroy();
    }
    insts.makeEmpty();
    for (size_t i = 0; i < axiomStack.size(); i++) {
      axiomStack[i]->decRefCnt();
    }
  } catch (Lib::MemoryLimitExceededException&) {
    Lib::OutputSection section;
    env.out() << "Memory limit exceeded" << std::endl;
  } catch (Lib::TimeLimitExceededException&) {
    // The grounding's own look at the clock may see the limit before the
    // clock's tick does: the run ends with the tick's report all the same.
    Lib::timeLimitReached();
  }
}

} // namespace Shell
