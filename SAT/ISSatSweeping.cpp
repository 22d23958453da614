// SAT/ISSatSweeping.cpp
//
// Groups keep the invariant that none holds exactly one literal: a part that
// would be left with one is emptied, and empty groups are removed. Removing a
// literal or a group moves the last one into its place, so nothing is shifted.
// The group map and the open candidate count are rebuilt only by a split;
// removals while probing leave them alone.
#include "SAT/ISSatSweeping.hpp"

#include "Lib/Assertion.hpp"

namespace SAT {

namespace {

// Takes references to the slots, so one side can be an entry of the group stack and the other a
// pointer held elsewhere; the literals stay where they are.
void swapGroups(SATLiteralStack*& a, SATLiteralStack*& b)
{
  SATLiteralStack* t = a;
  a = b;
  b = t;
}

/** Removes position @b i of @b st, the last element taking its place. */
void removeAt(SATLiteralStack& st, size_t i)
{
  ASS_L(i, st.size());
  SATLiteral last = st.pop();
  // If i was the last position, the pop has already removed it and there is nothing to refill.
  if (i < st.size()) {
    st[i] = last;
  }
}

void exchange(SATLiteralStack& st, size_t i, size_t j)
{
  SATLiteral t = st[i];
  st[i] = st[j];
  st[j] = t;
}

} // namespace

ISSatSweeping::ISSatSweeping(unsigned varCnt, SATSolverWithAssumptions& solver,
                             Lib::VirtualIterator<int> interestingVars, bool randomSimulation,
                             unsigned conflictBound, bool allImplications)
  : _randomSimulation(randomSimulation),
    _secondRotation(conflictBound != 0),
    _allImplications(allImplications),
    _varCnt(varCnt),
    _interestingVarSet(varCnt + 1),
    _probingGroupIndex(0),
    _probingElementIndex(0),
    _conflictLimit(0),
    _stop(false),
    _refPolarities(varCnt + 1),
    _openCandidates(0),
    _groupMap(varCnt + 1),
    _equivalentVars(static_cast<int>(varCnt + 1)),
    _sizeAfterLastSweep(0),
    _solver(solver)
{
  // A variable the first model leaves open keeps this 0, so its reference literal is the negative
  // one.
  for (unsigned v = 0; v <= varCnt; v++) {
    _refPolarities[v] = 0;
  }
  while (interestingVars.hasNext()) {
    int v = interestingVars.next();
    ASS_REP(v > 0 && static_cast<unsigned>(v) <= varCnt, v);
    _interestingVars.push(static_cast<unsigned>(v));
    _interestingVarSet.insert(static_cast<unsigned>(v));
  }
  // Must come last: the sweep reads the polarities and the set of interesting variables filled
  // above.
  run();
}

ISSatSweeping::~ISSatSweeping()
{
  while (!_candidateGroups.isEmpty()) {
    delete _candidateGroups.pop();
  }
}

bool ISSatSweeping::isTrueLiteral(SATLiteral lit) const
{
  for (size_t i = _trueLits.size(); i-- > 0;) {
    if (_trueLits[i] == lit) {
      return true;
    }
  }
  return false;
}

// A variable without a value makes both of its literals count as not true.
bool ISSatSweeping::trueInModel(SATLiteral lit)
{
  SATSolver::VarAssignment asgn = _solver.getAssignment(lit.var());
  return (asgn == SATSolver::TRUE && lit.isPositive()) || (asgn == SATSolver::FALSE && lit.isNegative());
}

// Takes the reference polarities from the model the solver already holds, so createCandidates has
// to run before anything solves again. Simulation then thins the groups cheaply, probing proves
// what it can, and the classes of the union-find are written out as pairs. With variables 3, 5 and
// 8 in one class, the result is (3, 5) and (3, 8), each as reference literals.
void ISSatSweeping::run()
{
  createCandidates();
  if (_randomSimulation) {
    tryRandomSimulation();
  }
  while (!_stop && doOneProbing()) {
  }

  _equivalentVars.evalComponents();
  Lib::IntUnionFind::ComponentIterator roots(_equivalentVars);
  while (roots.hasNext()) {
    int root = roots.next();
    // Variables start at 1; element 0 exists just because the union-find is indexed by variable.
    if (root == 0) {
      continue;
    }
    Lib::IntUnionFind::ElementIterator members(_equivalentVars, root);
    // Skips the root itself, so a class of one variable yields no pair.
    members.next();
    SATLiteral rootLit = referenceLiteral(static_cast<unsigned>(root));
    while (members.hasNext()) {
      _equivalences.push(LitPair(rootLit, referenceLiteral(static_cast<unsigned>(members.next()))));
    }
  }
}

// ---------------------------------------------------------------------------
// Candidate groups

void ISSatSweeping::createCandidates()
{
  _candidateGroups.push(new Group());
  Group& group = *_candidateGroups.top();
  for (size_t i = _interestingVars.size(); i-- > 0;) {
    unsigned v = _interestingVars[i];
    SATSolver::VarAssignment asgn = _solver.getAssignment(v);
    // A variable the model leaves open has no reference polarity to group by.
    if (asgn != SATSolver::TRUE && asgn != SATSolver::FALSE) {
      continue;
    }
    _refPolarities[v] = asgn == SATSolver::TRUE ? 1 : 0;
    SATLiteral lit = referenceLiteral(v);
    // The reference literal has the value of the model, so for a fixed variable it is the literal
    // that holds in every model; it needs no probing and stays out of the group.
    if (_solver.isZeroImplied(v)) {
      addTrueLit(lit);
    } else {
      group.push(lit);
      _groupMap.set(v, 0);
    }
  }
  if (group.size() < 2) {
    delete _candidateGroups.pop();
    _openCandidates = 0;
  } else {
    _openCandidates = static_cast<unsigned>(group.size() - 1);
  }
}

// Keeps in the group the literals true in the current model and moves the false ones to newPart,
// which must be empty on entry. The larger part ends up in group: of five literals with four
// false, the four become group and the single true one is dropped, since a lone literal has no
// partner left to equal.
void ISSatSweeping::splitByCurrAssignment(Group*& group, Group*& newPart)
{
  ASS(newPart->isEmpty());
  Group& g = *group;
  // Runs downwards so that the literal moved into position i by a removal is one already examined.
  for (size_t i = g.size(); i-- > 0;) {
    SATLiteral lit = g[i];
    SATSolver::VarAssignment asgn = _solver.getAssignment(lit.var());
    if (asgn != SATSolver::TRUE && asgn != SATSolver::FALSE) {
      removeAt(g, i);
      continue;
    }
    if (!trueInModel(lit)) {
      removeAt(g, i);
      newPart->push(lit);
    }
  }
  if (newPart->size() > group->size()) {
    swapGroups(group, newPart);
  }
  if (newPart->size() <= 1) {
    newPart->reset();
  }
  if (group->size() <= 1) {
    group->reset();
  }
}

// Call only while the solver holds a model: a variable without a value is dropped from its group
// for good.
void ISSatSweeping::splitGroupsByCurrAssignment()
{
  static Group* auxNew = new Group();
  ASS(auxNew->isEmpty());

  size_t i = 0;
  while (i < _candidateGroups.size()) {
    splitByCurrAssignment(_candidateGroups[i], auxNew);
    if (!auxNew->isEmpty()) {
      // The fresh empty group is traded for the filled auxNew, which leaves auxNew empty for the
      // next split. For groups A, B, C where A splits off D, the order becomes A, D, C, B; the
      // walk goes on at C and still reaches B.
      _candidateGroups.push(new Group());
      size_t last = _candidateGroups.size() - 1;
      if (i + 1 != last) {
        swapGroups(_candidateGroups[i + 1], _candidateGroups[last]);
      }
      swapGroups(_candidateGroups[i + 1], auxNew);
      i += 2;
    } else if (_candidateGroups[i]->isEmpty()) {
      // The last group now stands at i and has not been split yet, so i stays.
      removeGroup(static_cast<unsigned>(i));
    } else {
      i++;
    }
  }

  _groupMap.reset();
  _openCandidates = 0;
  for (size_t g = 0; g < _candidateGroups.size(); g++) {
    const Group& group = *_candidateGroups[g];
    // Cannot wrap below zero, since the groups left here have at least two literals.
    _openCandidates += static_cast<unsigned>(group.size() - 1);
    for (size_t j = 0; j < group.size(); j++) {
      _groupMap.set(group[j].var(), static_cast<unsigned>(g));
    }
  }
}

void ISSatSweeping::removeGroup(unsigned index)
{
  size_t last = _candidateGroups.size() - 1;
  if (index != last) {
    swapGroups(_candidateGroups[index], _candidateGroups[last]);
  }
  delete _candidateGroups.pop();
}

// Solves with randomized settings until three rounds in a row leave the open count unchanged.
// Splitting a group or dropping a literal lowers the count by at least one, so an equal count
// means that no group changed. Counts of 9, then 6, 6, 6, 6 end the loop after the fourth round.
void ISSatSweeping::tryRandomSimulation()
{
  if (_candidateGroups.isEmpty()) {
    return;
  }
  unsigned previous = _openCandidates;
  unsigned tries = 3;
  for (;;) {
    _solver.randomizeForNextAssignment(_varCnt);
    _solver.solve(SATSolver::UNLIMITED);
    splitGroupsByCurrAssignment();
    if (_openCandidates != previous) {
      if (_openCandidates == 0) {
        return;
      }
      previous = _openCandidates;
      tries = 3;
    } else {
      tries--;
      if (tries == 0 || previous == 0) {
        return;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Choosing the pairs to probe

bool ISSatSweeping::nextRotation()
{
  if (_candidateGroups.isEmpty()) {
    return false;
  }
  _probingGroupIndex = 0;
  _probingElementIndex = 0;
  // Limit 0 marks the end of the first rotation. Setting _stop does not cancel the call in
  // progress: run tests it before the next probe, so one pair from the restarted groups is still
  // probed with the new limit.
  if (_conflictLimit == 0) {
    _conflictLimit = 1;
    if (!_secondRotation) {
      _stop = true;
    }
  } else {
    _conflictLimit *= 2;
    _stop = true;
  }
  return true;
}

// Picks as a the literal at index, and as b a literal not known true and not yet in a's class.
// Literals that fail this are removed on the way, because a already stands for them or they are
// settled. On false the group is either exhausted for this rotation or empty, and the caller must
// remove an empty one.
bool ISSatSweeping::getProbingCandidatesFromGroup(Group& g, unsigned index, SATLiteral& a, SATLiteral& b)
{
  size_t i = index;
  // Besides the normal end of the group, this catches a split that shrank it since the last call.
  if (i >= g.size()) {
    return false;
  }
  while (isTrueLiteral(g[i])) {
    if (i == g.size() - 1) {
      g.pop();
      if (g.size() == 1) {
        g.reset();
      }
      return false;
    }
    removeAt(g, i);
    if (g.size() < 2) {
      g.reset();
      return false;
    }
  }
  a = g[i];
  int cls = _equivalentVars.root(static_cast<int>(a.var()));

  size_t j = i + 1;
  // With a in the last place nothing follows it, so it moves to the front and the search starts at
  // 1. In a group (x, y), index 0 gives the pair (x, y) and index 1 gives (y, x).
  if (i == g.size() - 1) {
    exchange(g, 0, g.size() - 1);
    j = 1;
  }
  for (;;) {
    SATLiteral cand = g[j];
    if (!isTrueLiteral(cand) && _equivalentVars.root(static_cast<int>(cand.var())) != cls) {
      b = cand;
      return true;
    }
    if (j != g.size() - 1) {
      removeAt(g, j);
      continue;
    }
    // The rejected literal was the last one. If others remain, a is now last and moves to the
    // front; a group of one is given up. Every pass removes a literal, so the loop ends.
    g.pop();
    if (g.size() == 1) {
      g.reset();
      return false;
    }
    exchange(g, 0, g.size() - 1);
    j = 1;
  }
}

bool ISSatSweeping::getProbingCandidatesWithinRotation(SATLiteral& a, SATLiteral& b)
{
  while (_probingGroupIndex < _candidateGroups.size()) {
    Group& g = *_candidateGroups[_probingGroupIndex];
    if (getProbingCandidatesFromGroup(g, _probingElementIndex, a, b)) {
      _probingElementIndex++;
      return true;
    }
    _probingElementIndex = 0;
    if (g.isEmpty()) {
      // The index stays, because another group may have moved into this position.
      removeGroup(_probingGroupIndex);
    } else {
      _probingGroupIndex++;
    }
  }
  return false;
}

bool ISSatSweeping::getProbingCandidates(SATLiteral& a, SATLiteral& b)
{
  if (getProbingCandidatesWithinRotation(a, b)) {
    return true;
  }
  if (!nextRotation()) {
    return false;
  }
  return getProbingCandidatesWithinRotation(a, b);
}

// ---------------------------------------------------------------------------
// Probing

bool ISSatSweeping::doOneProbing()
{
  SATLiteral a, b;
  if (!getProbingCandidates(a, b)) {
    return false;
  }
  bool stopProbe = false;
  // An implication found as a by-product of an earlier probe saves the solver calls.
  if (!_implications.find(LitPair(a, b))) {
    bool proven = tryProvingImplicationInner(LitPair(a, b), stopProbe);
    _solver.retractAllAssumptions();
    if (!proven) {
      // Without a proof of a implies b the pair cannot be shown equal, so the reverse is not
      // tried.
      return true;
    }
  }
  if (stopProbe) {
    return true;
  }
  tryProvingImplication(LitPair(b, a), stopProbe);
  return true;
}

bool ISSatSweeping::tryProvingImplication(LitPair imp, bool& stopProbe)
{
  if (_implications.find(imp)) {
    return true;
  }
  bool res = tryProvingImplicationInner(imp, stopProbe);
  _solver.retractAllAssumptions();
  return res;
}

// Leaves its assumptions in the solver on every path; the caller retracts them. The first solve
// assumes just not b, which can show b to be always true or give a model that refutes the
// implication, and the second adds a. Running into the conflict limit counts as not proven.
bool ISSatSweeping::tryProvingImplicationInner(LitPair imp, bool& stopProbe)
{
  SATLiteral a = imp.first;
  SATLiteral b = imp.second;

  _solver.addAssumption(b.complement());
  SATSolver::Status first = _solver.solve(_conflictLimit);
  if (first == SATSolver::UNSATISFIABLE) {
    // b holds in every model.
    addTrueLit(b);
    stopProbe = true;
    return false;
  }
  if (first == SATSolver::SATISFIABLE) {
    splitGroupsByCurrAssignment();
  }
  lookForImplications(b, true, stopProbe);
  if (stopProbe) {
    return false;
  }
  if (_implications.find(imp)) {
    return true;
  }
  // Has to be read before the second solve replaces the model.
  if (first == SATSolver::SATISFIABLE && trueInModel(a)) {
    // A model with a and not b.
    return false;
  }

  _solver.addAssumption(a);
  SATSolver::Status second = _solver.solve(_conflictLimit);
  if (second == SATSolver::UNSATISFIABLE) {
    addImplication(imp, stopProbe);
    return true;
  }
  if (second == SATSolver::SATISFIABLE) {
    // This model has a true and b false, so the split puts them in different groups.
    splitGroupsByCurrAssignment();
  }
  return false;
}

// Turns the literals the solver reports as fixed into implications from the assumption, which is
// the complement of lit when negated is set. If lit is x7 and not x3 is reported while x3 is the
// reference literal, then not x7 implies not x3, stored in its contrapositive form (x3, x7).
void ISSatSweeping::lookForImplications(SATLiteral lit, bool negated, bool& stopProbe)
{
  static SATLiteralStack ziStack;
  ziStack.reset();
  _solver.collectZeroImplied(ziStack);

  for (size_t i = ziStack.size(); i-- > 0;) {
    SATLiteral z = ziStack[i];
    unsigned zv = z.var();
    ASS_LE(zv, _varCnt);
    if (!_interestingVarSet.contains(zv)) {
      continue;
    }
    if (!_allImplications && !sameCandGroup(zv, lit.var())) {
      continue;
    }
    if (zv == lit.var()) {
      continue;
    }
    SATLiteral r = referenceLiteral(zv);
    // Only implications between two reference literals can complete an
    // equivalence between candidates; the others report to a flag of their own.
    bool unused = false;
    if (negated) {
      if (z == r) {
        addImplication(LitPair(lit.complement(), r), unused);
      } else {
        addImplication(LitPair(r, lit), stopProbe);
      }
    } else {
      if (z == r) {
        addImplication(LitPair(lit, r), stopProbe);
      } else {
        addImplication(LitPair(lit, z), unused);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Implications

void ISSatSweeping::addImplication(LitPair imp, bool& newEquivalence)
{
  LitPair reverse(imp.second, imp.first);
  if (_implications.find(reverse)) {
    newEquivalence = _equivalentVars.doUnion(static_cast<int>(imp.first.var()), static_cast<int>(imp.second.var()));
    _implications.remove(reverse);
    onRedundantImplicationDiscovered();
    return;
  }
  _implications.insert(imp);
}

void ISSatSweeping::onRedundantImplicationDiscovered()
{
  uint64_t size = static_cast<uint64_t>(_implications.size());
  // Waiting for the set to double keeps the cost of full walks in proportion to its growth. After
  // a sweep that leaves 800 entries the next needs more than 1600; after one that leaves 300, more
  // than 1000.
  if (size > 1000 && size > 2 * _sizeAfterLastSweep) {
    doRedundantImplicationSweeping();
    _sizeAfterLastSweep = static_cast<uint64_t>(_implications.size());
  }
}

void ISSatSweeping::doRedundantImplicationSweeping()
{
  // Removing the entry just visited leaves the walk over the slots intact.
  ImplicationSet::Iterator it(_implications);
  while (it.hasNext()) {
    LitPair imp = it.next();
    unsigned v = imp.first.var();
    unsigned w = imp.second.var();
    // Within a class the implication follows from the equivalence; across groups the pair can no
    // longer become one, so it is kept only when all implications are wanted.
    if (_equivalentVars.root(static_cast<int>(v)) == _equivalentVars.root(static_cast<int>(w)) ||
        (!_allImplications && !sameCandGroup(v, w))) {
      _implications.remove(imp);
    }
  }
}

bool ISSatSweeping::sameCandGroup(unsigned v, unsigned w) const
{
  unsigned gv, gw;
  if (!_groupMap.find(v, gv)) {
    // The two substitutes differ from each other and exceed any group position, so two variables
    // without a group do not count as sharing one.
    gv = _varCnt + 1;
  }
  if (!_groupMap.find(w, gw)) {
    gw = _varCnt + 2;
  }
  return gv == gw;
}

} // namespace SAT
