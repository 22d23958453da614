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

SplittingBranchSelector::SplittingBranchSelector(Splitter& parent)
    : _eagerRemoval(true), _polarityAdvice(Opt::SplittingLiteralPolarityAdvice::NONE),
      _minimizeSplitClausesOnly(false), _parent(parent), _solver(nullptr)
{
}

SplittingBranchSelector::~SplittingBranchSelector()
{
  delete _solver;
}

void SplittingBranchSelector::init(const Opt& opt)
{
  // Refused before anything is built.
  if (opt.splittingCongruenceClosure() != Opt::SplittingCongruenceClosure::OFF) {
    USER_ERROR("Congruence closure is not in this build: use --splitting_congruence_closure off");
  }

  _eagerRemoval = opt.splittingEagerRemoval();
  _polarityAdvice = opt.splittingLiteralPolarityAdvice();
  delete _solver;
  // The own solver records the premises of learnt clauses, so that a
  // refutation can be traced back to the split clauses.
  _solver = SAT::createSATSolver(opt, true);
  if (opt.splittingBufferedSolver()) {
    _solver = new SAT::BufferedSolver(_solver);
  }
  Opt::SplittingMinimizeModel minimize = opt.splittingMinimizeModel();
  if (minimize != Opt::SplittingMinimizeModel::OFF) {
    _solver = new SAT::MinimizingSolver(_solver);
  }
  _minimizeSplitClausesOnly = minimize == Opt::SplittingMinimizeModel::SCO;
}

void SplittingBranchSelector::updateVarCnt()
{
  unsigned maxVar = _parent._literalMap.maxSATVar();
  while (_selected.size() < _parent._splitRecords.size()) {
    _selected.push(false);
  }
  _solver->ensureVarCount(maxVar);
}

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
  if (!sc) {
    return;
  }
  if (refutation && _minimizeSplitClausesOnly) {
    _solver->addClauseIgnoredInPartialModel(sc);
  } else {
    _solver->addClause(sc);
  }
}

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
  // Congruence closure, which would check the model against the asserted
  // ground literals here, is refused by init.
  if (status == SATSolver::UNSATISFIABLE) {
    handleSatRefutation();
  }
  for (unsigned v = 1; v <= maxVar; v++) {
    updateSelection(v, _solver->getAssignment(v), added, removed);
  }
}

void SplittingBranchSelector::select(SplitLevel name, SplitLevelStack& added)
{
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

void SplittingBranchSelector::updateSelection(unsigned var, SATSolver::VarAssignment value, SplitLevelStack& added,
                                              SplitLevelStack& removed)
{
  SplitLevel pos = 2 * (var - 1);
  SplitLevel neg = pos + 1;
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
    handleColoredSatRefutation(refutation, satPremises);
  }
  Inference::UnitList* premises = SAT::SATInference::getFOPremises(refutation);
  Inference* inf;
  if (satPremises) {
    inf = new SAT::InferenceFromSatRefutation(Inference::SAT_SPLITTING_REFUTATION, premises, satPremises,
                                              SAT::SATLiteralStack());
  } else {
    inf = new Kernel::InferenceMany(Inference::SAT_SPLITTING_REFUTATION, premises);
  }
  Lib::Stack<Kernel::Literal*> noLiterals;
  throw Kernel::MainLoop::RefutationFoundException(Clause::fromStack(noLiterals, Unit::CONJECTURE, inf));
}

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
    SATClauseList::destroy(minimized);
  } else {
    SAT::SATInference::collectPropAxioms(refutation, leaves);
  }

  auto foClause = [](SATClause* sc) {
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
  Kernel::FormulaUnit* interpolantUnit = new Kernel::FormulaUnit(
      interpolantFormula, new Kernel::InferenceMany(Inference::SAT_COLOR_ELIMINATION, foB), Unit::CONJECTURE);
  Inference* inf = new Kernel::InferenceMany(Inference::SAT_COLOR_ELIMINATION,
                                             Inference::UnitList::push(interpolantUnit, foA));
  throw Kernel::MainLoop::RefutationFoundException(Clause::fromStack(noLiterals, Unit::CONJECTURE, inf));
}

} // namespace Saturation
