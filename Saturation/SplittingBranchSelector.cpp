// Saturation/SplittingBranchSelector.cpp
//
// The SAT side of splitting: the solver stack built from the options, the
// model computed after new SAT clauses, the selection of names that follows
// the model, and the refutation built when the SAT clauses have no model.
#include "Saturation/Splitter.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/Term.hpp"

#include "DP/ShortConflictMetaDP.hpp"
#include "DP/SimpleCongruenceClosure.hpp"

#include "SAT/BufferedSolver.hpp"
#include "SAT/MinimizingSolver.hpp"
#include "SAT/MinisatInterfacing.hpp"
#include "SAT/Preprocess.hpp"
#include "SAT/SATInference.hpp"
#include "SAT/SATSolverFactory.hpp"

namespace Saturation {

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Unit;
using Lib::env;
using SAT::SATClause;
using SAT::SATClauseList;
using SAT::SATLiteral;
using SAT::SATSolver;
typedef Shell::Options Opt;

// No solver exists until init has run, and the other methods use _solver without a null check, so
// init has to come first. The null pointers let the deletes in init and in the destructor run when
// nothing has been built yet.
SplittingBranchSelector::SplittingBranchSelector(Splitter& parent)
    : _eagerRemoval(true), _polarityAdvice(Opt::SplittingLiteralPolarityAdvice::NONE),
      _minimizeSplitClausesOnly(false), _parent(parent), _solver(nullptr), _multipleCores(false),
      _useCcModel(false), _decisionProcedure(nullptr), _modelProcedure(nullptr), _ccModelVariables(8)
{
}

SplittingBranchSelector::~SplittingBranchSelector()
{
  // The decision procedure may have been built over *_solver (see init), so the procedures go
  // before the solver does.
  delete _modelProcedure;
  delete _decisionProcedure;
  delete _solver;
}

// Can be called again with new options: the old solver and procedures are deleted and the whole
// stack is built anew.
void SplittingBranchSelector::init(const Opt& opt)
{
  _eagerRemoval = opt.splittingEagerRemoval();
  _polarityAdvice = opt.splittingLiteralPolarityAdvice();
  delete _solver;
  // The own solver records the premises of learnt clauses, so that a
  // refutation can be traced back to the split clauses.
  _solver = SAT::createSATSolver(opt, true);
  // Each wrapper takes the solver built so far, and only the outermost pointer is kept. With both
  // options on, a call goes through the minimizer, then the buffer, then the plain solver.
  if (opt.splittingBufferedSolver()) {
    _solver = new SAT::BufferedSolver(_solver);
  }
  Opt::SplittingMinimizeModel minimize = opt.splittingMinimizeModel();
  if (minimize != Opt::SplittingMinimizeModel::OFF) {
    _solver = new SAT::MinimizingSolver(_solver);
  }
  // Under SCO, refutation and conflict clauses are added as ignored in the partial model, so the
  // minimizer does not have to satisfy them when it decides which variables can stay unassigned.
  _minimizeSplitClausesOnly = minimize == Opt::SplittingMinimizeModel::SCO;

  // The short-conflict wrapper sizes cores against this solver stack, so the
  // procedures are rebuilt with it.
  delete _modelProcedure;
  delete _decisionProcedure;
  _modelProcedure = nullptr;
  _decisionProcedure = nullptr;
  _useCcModel = false;
  Opt::SplittingCongruenceClosure cc = opt.splittingCongruenceClosure();
  if (cc != Opt::SplittingCongruenceClosure::OFF) {
    Kernel::Ordering& ordering = _parent.getOrdering();
    _decisionProcedure = new DP::SimpleCongruenceClosure(ordering);
    if (opt.ccUnsatCores() == Opt::CCUnsatCores::SMALL_ONES) {
      _decisionProcedure = new DP::ShortConflictMetaDP(_decisionProcedure, _parent._literalMap, *_solver);
    }
    // With every setting except FIRST, one check may return several cores, and processDPConflicts
    // turns each of them into a clause before solving again.
    _multipleCores = opt.ccUnsatCores() != Opt::CCUnsatCores::FIRST;
    _useCcModel = cc == Opt::SplittingCongruenceClosure::MODEL;
    // The model comes from a second procedure with its own state, loaded with a different flag and
    // without the short-conflict wrapper.
    if (_useCcModel) {
      _modelProcedure = new DP::SimpleCongruenceClosure(ordering);
    }
  }
}

// Two index spaces grow here: _selected is indexed by split name, the solver by SAT variable. New
// names start unselected. select and deselect index _selected without a bounds check, so this must
// run once new split records exist and before their names are updated.
void SplittingBranchSelector::updateVarCnt()
{
  unsigned maxVar = _parent._literalMap.maxSATVar();
  while (_selected.size() < _parent._splitRecords.size()) {
    _selected.push(false);
  }

  _solver->ensureVarCount(maxVar);
}

// The advice is about the literal, not its variable. For a negative literal (polarity 0), FALSE
// suggests 0 ^ 1 = 1 for the variable, which makes the literal false, and TRUE suggests 0, which
// makes it true. It is only a suggestion and does not constrain the model.
void SplittingBranchSelector::considerPolarityAdvice(SATLiteral lit)
{
  switch (_polarityAdvice) {
  case Opt::SplittingLiteralPolarityAdvice::FALSE:
    _solver->suggestPolarity(lit.var(), lit.polarity() ^ 1u);
    break;
  case Opt::SplittingLiteralPolarityAdvice::TRUE:
    _solver->suggestPolarity(lit.var(), lit.polarity());
    break;
  case Opt::SplittingLiteralPolarityAdvice::NONE:
    break;
  }
}

void SplittingBranchSelector::addSatClauseToSolver(SATClause* sc, bool refutation)
{
  sc = SAT::Preprocess::removeDuplicateLiterals(sc);
  // Dropping a tautology loses nothing, since a clause with a literal and its complement holds in
  // every assignment.
  if (!sc) {
    return;
  }
  if (refutation && _minimizeSplitClausesOnly) {
    _solver->addClauseIgnoredInPartialModel(sc);
  } else {
    _solver->addClause(sc);
  }
}

// Solves, repairs the model against the decision procedure if there is one, and then turns the
// assignment into changes of the selection. The two stacks receive only names whose state changed,
// not the full selection.
void SplittingBranchSelector::recomputeModel(SplitLevelStack& added, SplitLevelStack& removed, bool randomize)
{
  unsigned maxVar = _parent._literalMap.maxSATVar();
  SATSolver::Status status;
  {
    Lib::TimeCounter tc(Lib::TimeCounterUnit::SAT_SOLVER_TIME);
    if (randomize) {
      _solver->randomizeForNextAssignment(maxVar);
    }
    status = _solver->solve(SATSolver::UNLIMITED);
  }
  if (status == SATSolver::SATISFIABLE) {
    status = processDPConflicts();
  }
  if (status == SATSolver::UNSATISFIABLE) {
    // This call always leaves by an exception, so the loop below does not run for an unsatisfiable
    // clause set, and added and removed stay as the caller passed them.
    handleSatRefutation();
  }
  for (unsigned v = 1; v <= maxVar; v++) {
    updateSelection(v, getSolverAssimentConsideringCCModel(v), added, removed);
  }
}

// Alternates between the congruence closure and the SAT solver until the model is consistent with
// equality or no model is left. If the model makes a = b, b = c and a != c true, the core of the
// three yields a clause of their complements, which rules out this model, so the next solve must
// change at least one of them.
SATSolver::Status SplittingBranchSelector::processDPConflicts()
{
  if (!_decisionProcedure) {
    return SATSolver::SATISFIABLE;
  }
  // The static stacks keep their storage between calls and are reset before each use, so this
  // method must not be entered again while it is running.
  static Lib::Stack<Kernel::Literal*> trueLiterals;
  static Lib::Stack<Kernel::Literal*> core;
  for (;;) {
    {
      Lib::TimeCounter tc(Lib::TimeCounterUnit::CONGRUENCE_CLOSURE);
      trueLiterals.reset();
      _parent._literalMap.collectAssignment(*_solver, trueLiterals);
      _decisionProcedure->reset();
      _decisionProcedure->addLiterals(
          Lib::getVirtualIterator(Lib::Stack<Kernel::Literal*>::BottomFirstIterator(trueLiterals)), false);
      DP::DecisionProcedure::Status status = _decisionProcedure->getStatus(_multipleCores);
      // Any answer other than UNSATISFIABLE accepts the model.
      if (status != DP::DecisionProcedure::UNSATISFIABLE) {
        if (_useCcModel) {
          addCongruenceClosureModel(trueLiterals);
        }
        return SATSolver::SATISFIABLE;
      }
      unsigned cores = _decisionProcedure->getUnsatCoreCount();
      for (unsigned i = 0; i < cores; i++) {
        core.reset();
        _decisionProcedure->getUnsatCore(core, i);
        SATClause* conflict = _parent._literalMap.createConflictClause(core, Inference::THEORY_AXIOM);
        // Every core literal is true in the model: the clause of their complements is no tautology.
        ASS(conflict);
        if (_minimizeSplitClausesOnly) {
          _solver->addClauseIgnoredInPartialModel(conflict);
        } else {
          _solver->addClause(conflict);
        }
      }
    }
    // The block above has closed, so this solving time is not charged to the congruence closure.
    Lib::TimeCounter tc(Lib::TimeCounterUnit::SAT_SOLVER_TIME);
    if (_solver->solve(SATSolver::UNLIMITED) == SATSolver::UNSATISFIABLE) {
      return SATSolver::UNSATISFIABLE;
    }
  }
}

// Names the literals of the closure's model as split components and records their variables, so
// that getSolverAssimentConsideringCCModel can treat them as true even where the solver left them
// open.
void SplittingBranchSelector::addCongruenceClosureModel(const Lib::Stack<Kernel::Literal*>& trueLiterals)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::MODEL_FROM_CONGRUENCE_CLOSURE);
  static Lib::Stack<Kernel::Literal*> model;
  model.reset();
  _modelProcedure->reset();
  _modelProcedure->addLiterals(
      Lib::getVirtualIterator(Lib::Stack<Kernel::Literal*>::BottomFirstIterator(trueLiterals)), true);
  DP::DecisionProcedure::Status status = _modelProcedure->getStatus(false);
  // The first procedure has just accepted the same literals, so a conflict here would mean that
  // the two disagree.
  ASS_EQ(status, DP::DecisionProcedure::SATISFIABLE);
  (void)status;
  _modelProcedure->getModel(model);

  // Naming a model literal may create variables, so the set is filled after the names exist.
  static Lib::Stack<unsigned> modelVariables;
  modelVariables.reset();
  bool ageKnown = false;
  unsigned age = 0;
  for (size_t i = model.size(); i > 0; i--) {
    Kernel::Literal* lit = model[i - 1];
    Clause* component;
    // There is no originating clause to pass, so a new component gets no age from one; the code
    // below fills it in.
    SplitLevel name = _parent.tryGetComponentNameOrAddNew(1, &lit, nullptr, component);
    if (component->age() == 0xFFFFFFFFu) {
      if (!ageKnown) {
        // The scan visits every SAT variable, so it runs at most once per call, and only if some
        // component lacks an age.
        age = assertedGroundPositiveEqualityCompomentMaxAge();
        ageKnown = true;
      }
      component->setAge(age);
      // The complement may have a record whose component also lacks an age; it gets the same one.
      Splitter::SplitRecord* opposite = _parent.getRecord(Splitter::complementName(name));
      if (opposite && opposite->component->age() == 0xFFFFFFFFu) {
        opposite->component->setAge(age);
      }
    }
    modelVariables.push(Splitter::nameToVariable(name));
  }
  // A new generation over every variable there is now: ensure sets the size
  // and empties the set, growing the entries only when they are too few.
  _ccModelVariables.ensure(_parent._literalMap.maxSATVar() + 1);
  for (size_t i = 0; i < modelVariables.size(); i++) {
    _ccModelVariables.insert(modelVariables[i]);
  }
}

SATSolver::VarAssignment SplittingBranchSelector::getSolverAssimentConsideringCCModel(unsigned var)
{
  // The size test comes first because a variable created after the last fill lies outside the set.
  if (_useCcModel && var < _ccModelVariables.size() && _ccModelVariables.contains(var)) {
    Kernel::Literal* lit = _parent._literalMap.toFO(SATLiteral(var, 1));
    if (lit && lit->isEquality() && lit->ground()) {
      return SATSolver::TRUE;
    }
  }
  return _solver->getAssignment(var);
}

unsigned SplittingBranchSelector::assertedGroundPositiveEqualityCompomentMaxAge()
{
  // The signed type matters: an unset age of 0xFFFFFFFF becomes -1 and cannot win the maximum.
  // Ages 4, 7 and unset give 7; with no matching component the result is 0.
  int res = 0;
  unsigned maxVar = _parent._literalMap.maxSATVar();
  for (unsigned v = 1; v <= maxVar; v++) {
    SATSolver::VarAssignment value = _solver->getAssignment(v);
    if (value == SATSolver::DONT_CARE) {
      continue;
    }
    // A variable's negative name directly follows its positive one, so adding 1 picks the
    // component asserted by a false variable.
    SplitLevel name = Splitter::variableToName(v) + (value == SATSolver::TRUE ? 0 : 1);
    Splitter::SplitRecord* rec = _parent.getRecord(name);
    if (!rec || rec->component->length() != 1) {
      continue;
    }
    Kernel::Literal* lit = (*rec->component)[0];
    if (lit->isEquality() && lit->isPositive() && lit->ground()) {
      res = std::max(res, static_cast<int>(rec->component->age()));
    }
  }
  return static_cast<unsigned>(res);
}

void SplittingBranchSelector::select(SplitLevel name, SplitLevelStack& added)
{
  // A name without a record has no component to assert, so it is skipped even when the model makes
  // it true. The second test keeps an already selected name from being reported again.
  if (_parent.getRecord(name) && !_selected[name]) {
    _selected[name] = true;
    added.push(name);
  }
}

void SplittingBranchSelector::deselect(SplitLevel name, SplitLevelStack& removed)
{
  if (_selected[name]) {
    _selected[name] = false;
    removed.push(name);
  }
}

// For a variable that flips from true to false, the negative name goes to added (if it has a
// record) and the positive one to removed, so the two are not left selected together.
void SplittingBranchSelector::updateSelection(unsigned var, SATSolver::VarAssignment value, SplitLevelStack& added,
                                              SplitLevelStack& removed)
{
  SplitLevel pos = Splitter::variableToName(var);
  SplitLevel neg = Splitter::complementName(pos);
  switch (value) {
  case SATSolver::TRUE:
    select(pos, added);
    deselect(neg, removed);
    break;
  case SATSolver::FALSE:
    select(neg, added);
    deselect(pos, removed);
    break;
  case SATSolver::DONT_CARE:
    // Without eager removal, a component the model no longer needs stays selected until its
    // variable gets the opposite value.
    if (_eagerRemoval) {
      deselect(pos, removed);
      deselect(neg, removed);
    }
    break;
  case SATSolver::NOT_KNOWN:
    break;
  }
}

void SplittingBranchSelector::handleSatRefutation()
{
  SATClause* refutation = _solver->getRefutation();
  SATClauseList* satPremises = _solver->getRefutationPremiseList();
  if (env.colorsInUse) {
    // Does not return: both of its paths end in a throw.
    handleColoredSatRefutation(refutation, satPremises);
  }
  Inference::UnitList* premises = SAT::SATInference::getFOPremises(refutation);
  Inference* inf;
  // When the solver supplies its premise list, the inference keeps it beside the first-order
  // premises; otherwise only the first-order premises are recorded.
  if (satPremises) {
    inf = new SAT::InferenceFromSatRefutation(Inference::SAT_SPLITTING_REFUTATION, premises, satPremises,
                                              SAT::SATLiteralStack());
  } else {
    inf = new Kernel::InferenceMany(Inference::SAT_SPLITTING_REFUTATION, premises);
  }
  Lib::Stack<Kernel::Literal*> noLiterals;
  throw Kernel::MainLoop::RefutationFoundException(Clause::fromStack(noLiterals, Unit::CONJECTURE, inf));
}

// Splits the refutation into two steps so that neither mixes left and right premises: the
// eliminated colour's premises give an interpolant, and the interpolant with the remaining
// premises gives the empty clause.
void SplittingBranchSelector::handleColoredSatRefutation(SATClause* refutation, SATClauseList* satPremises)
{
  // The SAT premises, each on a first-order clause: the solver's premise list
  // shrunk by MiniSat, or the leaves of the refutation. A premise made by
  // duplicate-literal removal is traced to its leaves.
  SAT::SATClauseStack leaves;
  if (satPremises) {
    SAT::SATLiteralStack noAssumptions;
    SATClauseList* minimized = SAT::MinisatInterfacing::minimizePremiseList(satPremises, noAssumptions);
    for (SATClauseList* it = minimized; it; it = it->tail()) {
      SAT::SATInference::collectPropAxioms(it->head(), leaves);
    }
    // The leaves already hold the clauses, so the list is no longer needed.
    SATClauseList::destroy(minimized);
  } else {
    SAT::SATInference::collectPropAxioms(refutation, leaves);
  }

  auto foClause = [](SATClause* sc) {
    // The cast relies on every leaf having been converted from a first-order clause.
    Unit* origin = static_cast<SAT::FOConversionInference*>(sc->inference())->origin();
    ASS(origin->isClause());
    Clause* cl = static_cast<Clause*>(origin);
    if (cl->color() == Kernel::COLOR_INVALID) {
      cl->computeColor();
    }
    return cl;
  };
  unsigned left = 0;
  unsigned right = 0;
  for (size_t i = 0; i < leaves.size(); i++) {
    Kernel::Color c = foClause(leaves[i])->color();
    left += c == Kernel::COLOR_LEFT;
    right += c == Kernel::COLOR_RIGHT;
  }
  // The colour with fewer premises is eliminated, and a tie eliminates the right one. Three left
  // and one right premise put just the right one in group B. Transparent premises count for
  // neither side and land in group A.
  Kernel::Color eliminated = left >= right ? Kernel::COLOR_RIGHT : Kernel::COLOR_LEFT;

  // Group A keeps the other premises, group B those of the eliminated colour;
  // each list follows the stack from the bottom up.
  SAT::SATClauseStack satA;
  SAT::SATClauseStack satB;
  Inference::UnitList* foA = nullptr;
  Inference::UnitList* foB = nullptr;
  for (size_t i = leaves.size(); i > 0; i--) {
    SATClause* sc = leaves[i - 1];
    Clause* cl = foClause(sc);
    if (cl->color() == eliminated) {
      satB.push(sc);
      foB = Inference::UnitList::push(cl, foB);
    } else {
      satA.push(sc);
      foA = Inference::UnitList::push(cl, foA);
    }
  }
  Lib::Stack<Kernel::Literal*> noLiterals;
  // Group B is empty exactly when the premises do not contain both colours: with two left and no
  // right premises, right is chosen and matches nothing. No interpolant is needed then.
  if (satB.isEmpty()) {
    Inference* inf = new Kernel::InferenceMany(Inference::SAT_SPLITTING_REFUTATION, foA);
    throw Kernel::MainLoop::RefutationFoundException(Clause::fromStack(noLiterals, Unit::CONJECTURE, inf));
  }

  SAT::SATClauseStack interpolant;
  SAT::MinisatInterfacing::interpolateViaAssumptions(_parent._literalMap.maxSATVar(), satA, satB, interpolant);
  Kernel::FormulaList* conjuncts = nullptr;
  for (size_t i = interpolant.size(); i > 0; i--) {
    SATClause* ic = interpolant[i - 1];
    Kernel::FormulaList* disjuncts = nullptr;
    for (unsigned j = 0; j < ic->length(); j++) {
      SATLiteral l = (*ic)[j];
      SplitLevel name = Splitter::getNameFromLiteral(l);
      Kernel::Formula* f;
      // A literal may lack a record of its own while its complement has one; it is then written as
      // the negation of the complement's component.
      if (_parent.getRecord(name)) {
        f = Kernel::Formula::fromClause(_parent.getComponentClause(name));
      } else {
        f = new Kernel::NegatedFormula(
            Kernel::Formula::fromClause(_parent.getComponentClause(Splitter::getNameFromLiteral(l.complement()))));
      }
      disjuncts = Kernel::FormulaList::push(f, disjuncts);
    }
    // One disjunct stands alone, none is false.
    conjuncts = Kernel::FormulaList::push(Kernel::JunctionFormula::generalJunction(Kernel::OR, disjuncts), conjuncts);
  }
  // An empty interpolant is true.
  Kernel::Formula* interpolantFormula = Kernel::JunctionFormula::generalJunction(Kernel::AND, conjuncts);
  // The interpolant rests on group B alone; the final inference below takes it together with group
  // A, so the eliminated colour's clauses enter the proof only through this unit.
  Kernel::FormulaUnit* interpolantUnit = new Kernel::FormulaUnit(
      interpolantFormula, new Kernel::InferenceMany(Inference::SAT_COLOR_ELIMINATION, foB), Unit::CONJECTURE);
  Inference* inf = new Kernel::InferenceMany(Inference::SAT_COLOR_ELIMINATION,
                                             Inference::UnitList::push(interpolantUnit, foA));
  throw Kernel::MainLoop::RefutationFoundException(Clause::fromStack(noLiterals, Unit::CONJECTURE, inf));
}

} // namespace Saturation
