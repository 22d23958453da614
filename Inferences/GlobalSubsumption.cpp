// Inferences/GlobalSubsumption.cpp
//
// The solver's clause set only grows: each clause that gets past the colour
// and split checks adds its grounding, whether or not it is shortened. The
// literals of a shortened clause follow the order of the failed assumptions.
// Split levels get SAT variables of their own the first time they are needed.
#include "Inferences/GlobalSubsumption.hpp"

#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/Sort.hpp"
#include "Lib/TimeCounter.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Grounder.hpp"
#include "Kernel/Inference.hpp"

#include "Indexing/GroundingIndex.hpp"

#include "SAT/SATClause.hpp"
#include "SAT/SATInference.hpp"
#include "SAT/SATSolver.hpp"

#include "Saturation/SaturationAlgorithm.hpp"
#include "Saturation/Splitter.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Inferences {

using namespace Kernel;
// Tries to replace a clause by a proper part of its literals, with one incremental SAT solver as
// the judge. The perform that fills a premise stack grounds the clause, adds it to the solver,
// assumes the negation of its literals and maps the failed assumptions back to first-order
// literals; the perform taking a performer only passes that result on. The index must be in place
// first, either given to the constructor or requested by attach. Working containers are function
// statics, so a call must not re-enter itself.
typedef Lib::List<Unit*> UnitList;
using Lib::DHMap;
using Lib::DHSet;
using Lib::Stack;
using SAT::SATClause;
using SAT::SATInference;
using SAT::SATLiteral;
using SAT::SATLiteralStack;
using Shell::Options;

namespace {

/**
 * Pushes onto @b premises the first-order units the SAT refutation @b refutation
 * comes from. A clause holding a split-level literal is followed only when
 * that literal's content is in @b splitAssumps (the negation of a level
 * assumption the refutation used).
 */
void collectFilteredFOPremises(SATClause* refutation, const DHMap<unsigned, unsigned>& vars2splits,
                               const DHSet<unsigned>& splitAssumps, Stack<Unit*>& premises)
{
  // Both containers keep their contents between calls and must be emptied first; a stale entry in
  // seen would silently cut off the premises behind that clause.
  static Stack<SATClause*> toDo;
  static DHSet<SATClause*> seen;
  toDo.reset();
  seen.reset();
  toDo.push(refutation);
  while (!toDo.isEmpty()) {
    SATClause* d = toDo.pop();
    SATInference* inf = d->inference();
    if (!inf || inf->getType() == SATInference::ASSUMPTION) {
      continue;
    }
    bool follow = true;
    for (unsigned i = 0; i < d->length(); i++) {
      SATLiteral l = (*d)[i];
      // A split variable passes only with the polarity stored in splitAssumps. If the negation of
      // v7 is stored, a clause with not v7 is followed, while one with not v9, or with v7 itself,
      // is dropped.
      if (vars2splits.find(l.var()) && !splitAssumps.find(l.content())) {
        follow = false;
        break;
      }
    }
    if (!follow || !seen.insert(d)) {
      continue;
    }
    if (inf->getType() == SATInference::PROP_INF) {
      for (SAT::SATClauseList* cell = static_cast<SAT::PropInference*>(inf)->premises(); cell;
           cell = cell->tail()) {
        toDo.push(cell->head());
      }
    } else if (inf->getType() == SATInference::FO_CONVERSION) {
      premises.push(static_cast<SAT::FOConversionInference*>(inf)->origin());
    }
  }
  // The caller has already pushed the clause being shortened, and its own grounding is in the
  // solver too, so the walk can deliver it a second time.
  Lib::makeUnique(premises);
}

} // namespace

GlobalSubsumption::GlobalSubsumption(const Options& opt, Indexing::GroundingIndex* index)
  : _index(index),
    _propagationOnly(opt.globalSubsumptionSatSolverPower() == Options::GlobalSubsumptionSatSolverPower::PROPAGATION_ONLY),
    _explicitMinim(opt.globalSubsumptionExplicitMinim() != Options::GlobalSubsumptionExplicitMinim::OFF),
    _randomizedMinim(opt.globalSubsumptionExplicitMinim() == Options::GlobalSubsumptionExplicitMinim::RANDOMIZED),
    _splittingAssumps(opt.globalSubsumptionAvatarAssumptions() != Options::GlobalSubsumptionAvatarAssumptions::OFF),
    _splitter(nullptr)
{
}

void GlobalSubsumption::attach(Saturation::SaturationAlgorithm* salg)
{
  ForwardSimplificationEngine::attach(salg);
  _index.request(_salg);
  // In "full_model" every component of the splitter's current model is assumed.
  _splitter = getOptions().globalSubsumptionAvatarAssumptions() == Options::GlobalSubsumptionAvatarAssumptions::FULL_MODEL
                  ? _salg->getSplitter()
                  : nullptr;
}

void GlobalSubsumption::detach()
{
  _index.release(_salg);
  ForwardSimplificationEngine::detach();
}

// Both maps are filled together. The first gives a level the same variable in later calls, so
// clauses already in the solver keep their meaning; the second lets the premise walk recognise
// split variables.
unsigned GlobalSubsumption::splitLevelVariable(unsigned level)
{
  unsigned var;
  if (!_splits2vars.find(level, var)) {
    var = _index->getSolver()->newVar();
    _splits2vars.insert(level, var);
    _vars2splits.insert(var, level);
  }
  return var;
}

Clause* GlobalSubsumption::perform(Clause* cl, Stack<Unit*>& premises)
{
  Lib::TimeCounter tc(Lib::TimeCounterUnit::GLOBAL_SUBSUMPTION);

  static SATLiteralStack plits;
  static SATLiteralStack assumps;
  static DHMap<unsigned, Literal*> lookup;
  static Stack<Literal*> survivors;
  static DHSet<unsigned> splitAssumps;

  if (cl->color() == COLOR_INVALID) {
    cl->computeColor();
  }
  if (cl->color() == COLOR_LEFT) {
    return cl;
  }
  // Without split assumptions the dependence of a shortening on components could not be tracked,
  // so a clause that has any is left alone and stays out of the solver.
  if (!_splittingAssumps && !cl->noSplits()) {
    return cl;
  }

  plits.reset();
  assumps.reset();
  lookup.reset();
  SAT::SATSolverWithAssumptions* solver = _index->getSolver();
  _index->getGrounder()->groundNonProp(cl, plits, false, nullptr);
  unsigned n = static_cast<unsigned>(plits.size());
  ASS_EQ(n, cl->length());
  for (unsigned i = 0; i < n; i++) {
    lookup.insert(plits[i].content(), (*cl)[i]);
    assumps.push(plits[i].complement());
  }
  if (!cl->noSplits()) {
    const Clause::SplitSet* splits = cl->splits();
    for (size_t i = 0; i < splits->size(); i++) {
      unsigned var = splitLevelVariable((*splits)[i]);
      plits.push(SATLiteral(var, 0));
      // With a splitter the loop below assumes each active level, so pushing the clause's own
      // levels here as well would count them twice in assumps.size().
      if (!_splitter) {
        assumps.push(SATLiteral(var, 1));
      }
    }
  }
  if (_splitter) {
    unsigned names = _splitter->splitRecordCount();
    for (unsigned s = 0; s < names; s++) {
      const Saturation::Splitter::SplitRecord* rec = _splitter->getRecord(s);
      if (rec && rec->active) {
        assumps.push(SATLiteral(splitLevelVariable(s), 1));
      }
    }
  }

  // The clause goes in before solving, so denying all of it is contradictory by itself; only a
  // refutation from fewer assumptions is of use.
  SATClause* scl = SATClause::fromStack(plits);
  scl->setInference(new SAT::FOConversionInference(cl));
  solver->addClause(scl);

  unsigned conflictLimit = _propagationOnly ? 0u : 0xFFFFFFFFu;
  // Reaching the conflict limit also gives a status other than UNSATISFIABLE, so an undecided
  // query leaves the clause as it is.
  if (solver->solveUnderAssumptions(assumps, conflictLimit, true) != SAT::SATSolver::UNSATISFIABLE) {
    return cl;
  }
  const SATLiteralStack* failed = &solver->failedAssumptions();
  if (failed->size() >= assumps.size()) {
    return cl;
  }
  if (_explicitMinim) {
    failed = &solver->explicitlyMinimizedFailedAssumptions(conflictLimit, _randomizedMinim);
  }

  survivors.reset();
  splitAssumps.reset();
  // If the solver already holds the grounding of p(X), then for p(X) | q(X) the denial of p can
  // fail alone. Its complement is found in lookup, and p(X) is the single survivor.
  for (size_t i = 0; i < failed->size(); i++) {
    SATLiteral c = (*failed)[i].complement();
    Literal* lit;
    if (lookup.find(c.content(), lit)) {
      survivors.push(lit);
    } else {
      splitAssumps.insert(c.content());
    }
  }
  // The earlier size test is not enough when a full model is assumed. With 2 literals, 1 level of
  // its own and 5 active levels there are 7 assumptions; a core of 3 passes that test, yet both
  // literals survive.
  if (survivors.size() >= n) {
    return cl;
  }

  // The stack is touched only from here on. After the earlier returns it still holds its old
  // contents, so callers must compare the result with cl before reading it.
  premises.reset();
  premises.push(cl);
  collectFilteredFOPremises(solver->getRefutation(), _vars2splits, splitAssumps, premises);

  UnitList* premList = nullptr;
  for (size_t i = premises.size(); i > 0; i--) {
    premList = new UnitList(premises[i - 1], premList);
  }
  Inference* inf = new InferenceMany(Inference::GLOBAL_SUBSUMPTION, premList);
  Clause* res = Clause::fromStack(survivors, cl->inputType(), inf);
  res->setAge(cl->age());
  Lib::env.statistics->globalSubsumption++;
  return res;
}

namespace {

// The cast is unchecked, so the stack may hold nothing but clauses.
struct Unit2ClFn {
  typedef Clause* _ReturnType;
  Clause* operator()(Unit* u) const { return static_cast<Clause*>(u); }
};

} // namespace

void GlobalSubsumption::perform(Clause* cl, ForwardSimplificationPerformer* performer)
{
  static Stack<Unit*> prems;
  Clause* res = perform(cl, prems);
  if (res == cl) {
    return;
  }
  performer->perform(
      Lib::getVirtualIterator(Lib::getMappingIterator(Stack<Unit*>::BottomFirstIterator(prems), Unit2ClFn())), res);
  performer->clauseKept();
}

} // namespace Inferences
