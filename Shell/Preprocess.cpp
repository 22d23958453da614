// Shell/Preprocess.cpp
//
// The steps run in a fixed order, each under its option or under the problem's
// cached flags, which are asked again at every step because earlier steps
// change them. Each step object lives on the stack for its step only. The
// stages of the formula transformations replace a list element only when the
// transformation returned a different object, so unchanged units stay shared.
//
// The traced run keeps one output section open for the whole pipeline; the
// per-unit traces open nested sections inside it, and the text is flushed when
// the outer section closes. A guard closes that section also when a step
// throws, so that later reports are not held back by a section left open.
#include "Shell/Preprocess.hpp"

#include <iostream>
#include <optional>

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/AnswerExtractor.hpp"
#include "Shell/CNF.hpp"
#include "Shell/DistinctGroupExpansion.hpp"
#include "Shell/EqResWithDeletion.hpp"
#include "Shell/EqualityProxy.hpp"
#include "Shell/FOOLElimination.hpp"
#include "Shell/Flattening.hpp"
#include "Shell/FormulaChecks.hpp"
#include "Shell/FunctionDefinition.hpp"
#include "Shell/GeneralSplitting.hpp"
#include "Shell/InequalitySplitting.hpp"
#include "Shell/InterpretedNormalizer.hpp"
#include "Shell/NNF.hpp"
#include "Shell/Naming.hpp"
#include "Shell/Normalisation.hpp"
#include "Shell/Options.hpp"
#include "Shell/PredicateDefinition.hpp"
#include "Shell/Rectify.hpp"
#include "Shell/SimplifyFalseTrue.hpp"
#include "Shell/SineUtils.hpp"
#include "Shell/Skolem.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/TheoryAxioms.hpp"
#include "Shell/TheoryFlattening.hpp"
#include "Shell/UIHelper.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::FormulaUnit;
using Kernel::Problem;
using Kernel::Unit;
using Lib::env;

typedef Lib::List<Unit*> UnitList;

namespace {

/** Puts the remembered execution phase back when the scope is left. */
class PhaseRestorer
{
public:
  PhaseRestorer() : _phase(env.statistics->phase) {}
  ~PhaseRestorer() { env.statistics->phase = _phase; }
  PhaseRestorer(const PhaseRestorer&) = delete;
  PhaseRestorer& operator=(const PhaseRestorer&) = delete;

private:
  Statistics::ExecutionPhase _phase;
};

void setPhase(Statistics::ExecutionPhase phase)
{
  env.statistics->phase = phase;
}

/** One trace line "prefix unit" in an output section of its own. */
void traceUnit(const char* prefix, Unit* unit)
{
  Lib::OutputSection section;
  env.out() << prefix << unit->toString() << "\n";
}

#if TOLMARA_ASSERTIONS
using Kernel::Formula;

/** Whether @b shape holds of the formula of every formula unit of @b units. */
bool everyFormula(UnitList* units, bool (*shape)(const Formula*))
{
  for (UnitList* l = units; l; l = l->tail()) {
    Unit* u = l->head();
    if (!u->isClause() && !shape(static_cast<FormulaUnit*>(u)->formula())) {
      return false;
    }
  }
  return true;
}

/** After stage 1: closed and rectified, constants folded, flattened. */
bool rectifiedAndFolded(const Formula* f)
{
  return FormulaChecks::closed(f) && FormulaChecks::boundOnce(f) && FormulaChecks::constantsFolded(f) &&
         FormulaChecks::flat(f, false);
}

/** After stage 2: closed, in ENNF, with no double negation left, so flat throughout. */
bool inFlatEnnf(const Formula* f)
{
  return FormulaChecks::closed(f) && FormulaChecks::inNormalForm(f, false) && FormulaChecks::flat(f, true);
}

/** After stage 3: a constant, or closed and built only of what clausification takes. */
bool readyForClausification(const Formula* f)
{
  Kernel::Connective c = f->connective();
  return c == Kernel::TRUE || c == Kernel::FALSE ||
         (FormulaChecks::skolemised(f) && FormulaChecks::clausifiable(f));
}
#endif

} // namespace

void Preprocess::trace(const char* text) const
{
  if (_options.showPreprocessing()) {
    env.out() << text << "\n";
  }
}

void Preprocess::preprocess(Problem& prb)
{
  const bool show = _options.showPreprocessing();
  // Closed when the pipeline is left, by return or by exception.
  std::optional<Lib::OutputSection> section;
  if (show) {
    section.emplace();
    env.out() << "preprocessing started\n";
    for (UnitList* l = prb.units(); l; l = l->tail()) {
      env.out() << "[PP] input: " << l->head()->toString() << "\n";
    }
  }

  prb.getProperty();

  if (prb.hasFOOL()) {
    trace("FOOL elimination");
    TheoryAxioms().applyFOOL(prb);
    FOOLElimination().apply(prb);
  }

  if (env.signature->distinctGroupsChanged()) {
    trace("distinct group expansion");
    DistinctGroupExpansion().apply(prb);
  }

  if (_options.normalize()) {
    setPhase(Statistics::NORMALIZATION);
    trace("normalization");
    Normalisation().normalise(prb);
  }

  if (_options.sineSelection() != Options::SineSelection::OFF) {
    setPhase(Statistics::SINE_SELECTION);
    trace("sine selection");
    SineSelector(_options).perform(prb);
  }

  // Only a loop that ends its search at an answer can take answer literals:
  // for any other they would make the clauses satisfiable, and the modes that
  // print the problem for other solvers run no loop.
  if (Kernel::MainLoop::watchesAnswerLiterals(_options)) {
    setPhase(Statistics::UNKNOWN_PHASE);
    trace("answer literal addition");
    AnswerLiteralManager::getInstance()->addAnswerLiterals(prb);
  }

  if (prb.hasInterpretedOperations()) {
    InterpretedNormalizer().apply(prb);
    if (_options.theoryAxioms()) {
      setPhase(Statistics::INCLUDING_THEORY_AXIOMS);
      trace("adding theory axioms");
      TheoryAxioms().apply(prb);
    }
  }

  if (!_clausify) {
    return;
  }

  if (prb.mayHaveFormulas()) {
    trace("preprocess1 (rectify, simplify false true, flatten)");
    preprocess1(prb);
    ASS(everyFormula(prb.units(), rectifiedAndFolded));
  }

  if (_options.unusedPredicateDefinitionRemoval()) {
    setPhase(Statistics::UNUSED_PREDICATE_DEFINITION_REMOVAL);
    trace("unused predicate definition removal");
    PredicateDefinition(false).removeUnusedDefinitionsAndPurePredicates(prb);
  }

  if (prb.mayHaveFormulas()) {
    trace("preprocess 2 (ennf,flatten)");
    preprocess2(prb);
    ASS(everyFormula(prb.units(), inFlatEnnf));
  }
  if (prb.mayHaveFormulas()) {
    bool formulasLeft = true;
    if (_options.naming() != 0) {
      trace("naming");
      naming(prb);
      ASS(everyFormula(prb.units(), FormulaChecks::closed));
      formulasLeft = prb.mayHaveFormulas();
    }
    if (formulasLeft) {
      trace("preprocess3 (nnf, flatten, skolemize)");
      setPhase(Statistics::PREPROCESS_3);
      if (preprocess3Loop(prb)) {
        prb.invalidateProperty();
      }
      ASS(everyFormula(prb.units(), readyForClausification));
      if (prb.mayHaveFormulas()) {
        trace("clausify");
        clausify(prb);
      }
    }
  }

  if (prb.mayHaveFunctionDefinitions()) {
    setPhase(Statistics::FUNCTION_DEFINITION_ELIMINATION);
    trace("function definition elimination");
    switch (_options.functionDefinitionElimination()) {
    case Options::FunctionDefinitionElimination::ALL:
      FunctionDefinition().removeAllDefinitions(prb);
      break;
    case Options::FunctionDefinitionElimination::UNUSED:
      FunctionDefinition::removeUnusedDefinitions(prb);
      break;
    case Options::FunctionDefinitionElimination::NONE:
      break;
    }
  }

  if (prb.mayHaveEquality() && _options.inequalitySplitting() != 0) {
    trace("inequality splitting");
    setPhase(Statistics::INEQUALITY_SPLITTING);
    InequalitySplitting(_options).perform(prb);
  }

  if (_options.equalityResolutionWithDeletion() != Options::RuleActivity::OFF &&
      prb.mayHaveInequalityResolvableWithDeletion()) {
    setPhase(Statistics::EQUALITY_RESOLUTION_WITH_DELETION);
    trace("equality resolution with deletion");
    EqResWithDeletion().apply(prb);
  }

  if (_options.generalSplitting() != Options::RuleActivity::OFF) {
    setPhase(Statistics::GENERAL_SPLITTING);
    trace("general splitting");
    GeneralSplitting().apply(prb);
  }

  if (_options.equalityProxy() != Options::EqualityProxy::OFF && prb.mayHaveEquality()) {
    setPhase(Statistics::EQUALITY_PROXY);
    trace("equality proxy");
    EqualityProxy(_options.equalityProxy()).apply(prb);
  }

  if (_options.theoryFlattening()) {
    trace("theory flattening");
    TheoryFlattening().apply(prb);
  }

  if (show) {
    for (UnitList* l = prb.units(); l; l = l->tail()) {
      env.out() << "[PP] final: " << l->head()->toString() << "\n";
    }
  }

  if (_options.printClausifierPremises()) {
    UIHelper::outputAllPremises(std::cerr, prb.units(), "");
  }

  if (show) {
    env.out() << "preprocessing finished\n";
  }
}

void Preprocess::preprocess1(Problem& prb)
{
  PhaseRestorer restorer;
  setPhase(Statistics::PREPROCESS_1);

  bool folded = false;
  for (UnitList* l = prb.units(); l; l = l->tail()) {
    Unit* u = l->head();
    if (u->isClause()) {
      continue;
    }
    FormulaUnit* fu = static_cast<FormulaUnit*>(u);
    FormulaUnit* rectified = Rectify::rectify(fu, true);
    FormulaUnit* simplified = SimplifyFalseTrue::simplify(rectified);
    if (simplified != rectified) {
      folded = true;
    }
    FormulaUnit* flat = Flattening::flatten(simplified);
    if (flat != fu) {
      l->setHead(flat);
    }
  }
  // Folding $true/$false may remove features; rectification and flattening cannot.
  if (folded) {
    prb.invalidateByRemoval();
  }
}

void Preprocess::preprocess2(Problem& prb)
{
  setPhase(Statistics::PREPROCESS_2);
  const bool show = _options.showPreprocessing();
  for (UnitList* l = prb.units(); l; l = l->tail()) {
    Unit* u = l->head();
    if (show) {
      traceUnit("[PP] ennf: ", u);
    }
    if (u->isClause()) {
      continue;
    }
    FormulaUnit* fu = static_cast<FormulaUnit*>(u);
    FormulaUnit* res = Flattening::flatten(NNF::ennf(fu));
    if (res != fu) {
      l->setHead(res);
    }
  }
}

void Preprocess::naming(Problem& prb)
{
  setPhase(Statistics::NAMING);
  Naming namer(_options.naming(), false);

  UnitList* prev = nullptr;
  for (UnitList* l = prb.units(); l; prev = l, l = l->tail()) {
    Unit* u = l->head();
    if (u->isClause()) {
      continue;
    }
    FormulaUnit* fu = static_cast<FormulaUnit*>(u);
    UnitList* defs = nullptr;
    FormulaUnit* res = namer.apply(fu, defs);
    if (res == fu) {
      continue;
    }
    if (defs) {
      // The definitions go, in their own order, directly before the unit; the
      // walk goes on after the unit, so they are not named again.
      defs = UnitList::concat(defs, l);
      if (prev) {
        prev->setTail(defs);
      } else {
        prb.units() = defs;
      }
    }
    l->setHead(res);
  }
  prb.invalidateProperty();
}

bool Preprocess::preprocess3Loop(Problem& prb)
{
  bool changed = false;
  for (UnitList* l = prb.units(); l; l = l->tail()) {
    Unit* u = l->head();
    if (u->isClause()) {
      continue;
    }
    Unit* res = preprocess3(u);
    if (res != u) {
      l->setHead(res);
      changed = true;
    }
  }
  return changed;
}

void Preprocess::preprocess3(Problem& prb)
{
  setPhase(Statistics::PREPROCESS_3);
  if (preprocess3Loop(prb)) {
    prb.invalidateProperty();
  }
}

Unit* Preprocess::preprocess3(Unit* unit)
{
  if (unit->isClause()) {
    return unit;
  }
  FormulaUnit* fu = static_cast<FormulaUnit*>(unit);
  return Skolem::skolemise(Flattening::flatten(NNF::nnf(fu)));
}

void Preprocess::clausify(Problem& prb)
{
  setPhase(Statistics::CLAUSIFICATION);
  const bool show = _options.showPreprocessing();
  CNF cnf;
  Lib::Stack<Clause*> clauses(32);

  Clause* empty = nullptr;
  UnitList* prev = nullptr;
  UnitList* l = prb.units();
  while (l) {
    Unit* u = l->head();
    if (show) {
      traceUnit("[PP] clausify: ", u);
    }
    if (u->isClause()) {
      if (static_cast<Clause*>(u)->length() == 0) {
        empty = static_cast<Clause*>(u);
        break;
      }
      prev = l;
      l = l->tail();
      continue;
    }

    cnf.clausify(u, clauses);
    // Popping reverses the production order; each clause goes after the ones
    // already inserted for this unit, before the unit's own cell.
    while (!clauses.isEmpty()) {
      Clause* cl = clauses.pop();
      if (cl->length() == 0) {
        empty = cl;
        break;
      }
      UnitList* cell = new UnitList(cl, l);
      if (prev) {
        prev->setTail(cell);
      } else {
        prb.units() = cell;
      }
      prev = cell;
    }
    if (empty) {
      break;
    }
    UnitList* next = l->tail();
    if (prev) {
      prev->setTail(next);
    } else {
      prb.units() = next;
    }
    delete l;
    l = next;
  }

  if (empty) {
    // The empty clause alone stands for the problem; the other units are dropped, not destroyed.
    clauses.reset();
    UnitList::destroy(prb.units());
    prb.units() = new UnitList(empty, nullptr);
  }
#if TOLMARA_ASSERTIONS
  // The steps after this one and proof search take every unit for a clause.
  for (UnitList* c = prb.units(); c; c = c->tail()) {
    ASS(c->head()->isClause());
  }
#endif
  prb.reportFormulasEliminated();
}

} // namespace Shell
