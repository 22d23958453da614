// Shell/InterpolantMinimizer.cpp
//
// The slicing encoding, the cost definition and the minimisation run. Node
// names follow the unit numbers (r_17 is "unit 17 is left in the sliced
// proof"), atom names the canonical atoms (v_c0 a component clause, v_f0 a
// formula). Only transparent nodes that reach a colour get formulas; the solver
// then picks the slicing whose used atoms cost least, among those in which no
// node whose formula names a symbol that not both sides share contributes.
#include "Shell/InterpolantMinimizer.hpp"

#include <iostream>

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"

#include "Indexing/ClauseVariantIndex.hpp"
#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/Renaming.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"
#include "Saturation/Splitter.hpp"
#include "Shell/Interpolants.hpp"
#include "Shell/SMTPrinter.hpp"
#include "Shell/SMTSolver.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;
using Lib::Stack;

typedef SMTFormula F;

// ---------------------------------------------------------------------------
// Construction and the run

InterpolantMinimizer::InterpolantMinimizer(OptimizationTarget target, bool noSlicing, bool showStats,
                                           vstring statsPrefix)
  : atomSplitter(new ClauseSplitter()), target(target), slicingDisabled(noSlicing), reportCost(showStats),
    costReportPrefix(std::move(statsPrefix))
{
}

// The entries are copies, but the list pointers in them are those that propagate built for the
// nodes.
InterpolantMinimizer::~InterpolantMinimizer()
{
  Lib::DHMap<Unit*, UnitInfo>::Iterator it(nodeInfo);
  while (it.hasNext()) {
    UnitInfo info = it.next();
    UnitList::destroy(info.leftChildren);
    UnitList::destroy(info.rightChildren);
    UnitList::destroy(info.transparentChildren);
  }
  delete atomSplitter;
}

// The order of the steps matters. The traversal fills nodeInfo, which the formulas are built from,
// and the unblocking symbols must be known before addAllFormulas decides which node formulas may
// contribute. If the solver gives no usable answer, slicedOff stays empty and the interpolant is
// taken from the proof without cuts.
Formula* InterpolantMinimizer::getInterpolant(Unit* refutation)
{
  traverse(refutation);
  Interpolants::unblockingSymbols(refutation, unblockingSymbols);
  addAllFormulas();

  SMTSolverResult res;
  Z3Solver solver;
  SMTSolver::MinimizationResult mres = solver.minimize(benchmark, costFunction(), res);

  Lib::DHSet<Unit*> slicedOff;
  // An answer without the cost or without the slicing of a node is no answer:
  // reading a missing value as "sliced off" could give a wrong interpolant.
  if (mres == SMTSolver::FAIL || !answerComplete(res)) {
    std::cerr << "Minimization timed failed to find a satisfiable assignment, generating basic interpolant"
              << std::endl;
  } else {
    if (mres == SMTSolver::APPROXIMATE) {
      std::cerr << "Minimization gave approximate result" << std::endl;
    }
    if (reportCost) {
      Lib::OutputSection section;
      env.out() << costReportPrefix << " cost: " << res.assignment.get("cost") << std::endl;
    }
    collectSlicedOffNodes(res, slicedOff);
  }
  return Interpolants(&slicedOff).getInterpolant(refutation);
}

// The nodes asked about are chosen by the same test as in addAllFormulas, transparent and reaching
// a colour, since the others have no formulas and so no value to expect.
bool InterpolantMinimizer::answerComplete(SMTSolverResult& res)
{
  if (!res.assignment.find("cost")) {
    return false;
  }
  Lib::DHMap<Unit*, UnitInfo>::Iterator it(nodeInfo);
  while (it.hasNext()) {
    Unit* u;
    UnitInfo info = it.next(u);
    if (info.unitColor == COLOR_TRANSPARENT && info.reachesColor &&
        !res.assignment.find(pred(PT_SLICED, getUnitId(u)).toString())) {
      return false;
    }
  }
  return true;
}

void InterpolantMinimizer::collectSlicedOffNodes(SMTSolverResult& res, Lib::DHSet<Unit*>& slicedOff)
{
  Lib::DHMap<Unit*, UnitInfo>::Iterator it(nodeInfo);
  while (it.hasNext()) {
    Unit* u;
    UnitInfo info = it.next(u);
    if (info.unitColor != COLOR_TRANSPARENT || !info.reachesColor) {
      continue;
    }
    vstring value;
    res.assignment.find(pred(PT_SLICED, getUnitId(u)).toString(), value);
    // A node is kept only for the exact text "false"; answerComplete has already made sure that
    // each of these nodes has a value.
    if (value != "false") {
      slicedOff.insert(u);
    }
  }
}

// ---------------------------------------------------------------------------
// Traversal

InterpolantMinimizer::TraverseStackEntry::TraverseStackEntry(InterpolantMinimizer& owner, Unit* u)
  : unit(u), premises(InferenceStore::instance()->getParents(u)), owner(&owner)
{
  // Making an entry also registers the unit in nodeInfo, and traverse relies on this to tell
  // visited units from new ones. Where no inherited colour is recorded, a unit with premises gets
  // a transparent source, and one without premises gets its own colour.
  UnitInfo info;
  info.unitColor = u->getColor();
  info.sourceColor = u->inheritedColor();
  if (info.sourceColor == COLOR_INVALID) {
    info.sourceColor = premises.hasNext() ? COLOR_TRANSPARENT : info.unitColor;
  }
  info.reachesColor = info.unitColor != COLOR_TRANSPARENT || info.sourceColor != COLOR_TRANSPARENT;
  owner.nodeInfo.insert(u, info);
}

// Passes colour reachability down from premise to child and records the child with the premise,
// sorted by the child's colour. It has to run after the premise's own premises are done, or its
// reachesColor could still change from false to true without the child learning of it.
void InterpolantMinimizer::propagate(Unit* premise, Unit* child)
{
  UnitInfo& c = nodeInfo.get(child);
  bool premiseReaches = nodeInfo.get(premise).reachesColor;
  c.reachesColor = c.reachesColor || premiseReaches;
  Color childColor = c.unitColor;
  UnitInfo& p = nodeInfo.get(premise);
  if (childColor == COLOR_LEFT) {
    p.feedsLeft = true;
    p.leftChildren = UnitList::push(child, p.leftChildren);
  } else if (childColor == COLOR_RIGHT) {
    p.feedsRight = true;
    p.rightChildren = UnitList::push(child, p.rightChildren);
  } else {
    p.transparentChildren = UnitList::push(child, p.transparentChildren);
  }
}

void InterpolantMinimizer::traverse(Unit* refutation)
{
  // An explicit stack replaces recursion, so the depth of the proof does not use up the call
  // stack. The entries always form one path from the refutation up to the unit in progress.
  static Stack<TraverseStackEntry> stack;
  stack.reset();
  stack.push(TraverseStackEntry(*this, refutation));
  nodeInfo.get(refutation).refutationNode = true;
  while (!stack.isEmpty()) {
    TraverseStackEntry& top = stack.top();
    if (top.premises.hasNext()) {
      Unit* child = top.unit;
      Unit* premise = top.premises.next();
      // A known premise is already finished: were it still on the stack, it would be derived from
      // itself. Its reachesColor is therefore final and can be passed on without a second visit.
      if (nodeInfo.find(premise)) {
        propagate(premise, child);
      } else {
        // The push may move the stored entries, so the reference top must not be used after it.
        stack.push(TraverseStackEntry(*this, premise));
      }
      continue;
    }
    // The unit is copied out before the pop, which ends the life of the entry that top refers to.
    Unit* premise = top.unit;
    stack.pop();
    // The entry now on top is the child that asked for this premise. The refutation has none below
    // it, so nothing is passed on for it.
    if (!stack.isEmpty()) {
      propagate(premise, stack.top().unit);
    }
  }
}

// ---------------------------------------------------------------------------
// Node formulas

vstring InterpolantMinimizer::getUnitId(Unit* u)
{
  return InferenceStore::instance()->getUnitIdStr(u);
}

SMTConstant InterpolantMinimizer::pred(PredType t, const vstring& arg)
{
  // The table is indexed by the enumeration value, so its order has to follow that of PredType.
  // Reading the solver's answer builds its names here too, which keeps them equal to those in the
  // formulas.
  static const char* const prefixes[] = {"r", "b", "g", "s", "rc", "bc", "rf", "bf", "d", "v"};
  SMTConstant c = SMTFormula::name(prefixes[t], arg);
  benchmark.declarePropositionalConstant(c);
  return c;
}

void InterpolantMinimizer::addAllFormulas()
{
  Lib::DHMap<Unit*, UnitInfo>::Iterator it(nodeInfo);
  while (it.hasNext()) {
    Unit* u;
    UnitInfo info = it.next(u);
    if (info.unitColor == COLOR_TRANSPARENT && info.reachesColor) {
      addNodeFormulas(u);
    }
  }
  // The cost comes last because its sum runs over the atoms that the node formulas have registered
  // in weightById.
  addCostFormula();
}

void InterpolantMinimizer::addNodeFormulas(Unit* u)
{
  static ParentSummary psum;
  psum.reset();
  Lib::VirtualIterator<Unit*> parents = InferenceStore::instance()->getParents(u);
  while (parents.hasNext()) {
    Unit* p = parents.next();
    const UnitInfo& pinfo = nodeInfo.get(p);
    // A parent that reaches no colour gets no formulas of its own, so its names would be
    // unconstrained and are left out here.
    if (!pinfo.reachesColor) {
      continue;
    }
    switch (pinfo.unitColor) {
    case COLOR_LEFT:
      psum.leftParentIds.push(getUnitId(p));
      break;
    case COLOR_RIGHT:
      psum.rightParentIds.push(getUnitId(p));
      break;
    case COLOR_TRANSPARENT:
      psum.transparentParentIds.push(getUnitId(p));
      break;
    default:
      break;
    }
  }

  vstring n = getUnitId(u);
  UnitInfo info = nodeInfo.get(u);
  // A unit whose source has a colour is treated as a leaf of the sliced proof, and the parents
  // gathered above play no part in its formulas.
  if (info.sourceColor != COLOR_TRANSPARENT) {
    addLeafNodePropertiesFormula(n);
  } else {
    addNodeFormulas(n, psum);
    addFringeFormulas(u);
    // A formula naming a symbol that not both sides share (a Skolem function
    // of a transparent formula; those of colour unblocking are quantified
    // away) must not reach the interpolant; the slicing without cuts is left
    // as it is, and printed only if it avoids them.
    vstring why;
    if (!slicingDisabled && !Interpolants::namesSharedSymbolsOnly(u->getFormula(), why, &unblockingSymbols)) {
      benchmark.addFormula(!pred(PT_CONTRIBUTING, n), "not shared: " + why);
    }
  }
  // The refutation must stay in the proof. With slicing disabled the same is demanded of the other
  // nodes, and the solver can no longer cut anything.
  if (info.refutationNode) {
    benchmark.addFormula(!pred(PT_SLICED, n), "refutation");
  } else if (slicingDisabled) {
    benchmark.addFormula(!pred(PT_SLICED, n));
  }
  // A node used as a premise of a left unit must not become right in the sliced proof, and the
  // other way round below; otherwise one inference would mix both colours.
  if (info.feedsLeft) {
    benchmark.addFormula(!pred(PT_RIGHT, n), "parent_of_left");
  }
  if (info.feedsRight) {
    benchmark.addFormula(!pred(PT_LEFT, n), "parent_of_right");
  }
  addAtomImplicationFormula(u);
}

void InterpolantMinimizer::addLeafNodePropertiesFormula(const vstring& n)
{
  // The three values are fixed outright, so a leaf always stays, is grey, and has its atoms
  // counted in the cost.
  benchmark.addFormula(!pred(PT_SLICED, n));
  benchmark.addFormula(pred(PT_GREY, n));
  benchmark.addFormula(pred(PT_CONTRIBUTING, n));
}

void InterpolantMinimizer::addNodeFormulas(const vstring& n, ParentSummary& ps)
{
  addDistinctColorsFormula(n);
  // A coloured parent keeps its colour whatever is sliced, so that case has simpler formulas than
  // the one where the parents' colours are themselves up to the solver.
  if (ps.leftParentIds.isEmpty() && ps.rightParentIds.isEmpty()) {
    addGreyNodePropertiesFormula(n, ps);
  } else {
    addColoredParentPropertiesFormulas(n, ps);
  }
}

void InterpolantMinimizer::addDistinctColorsFormula(const vstring& n)
{
  SMTFormula r = pred(PT_LEFT, n);
  SMTFormula b = pred(PT_RIGHT, n);
  SMTFormula g = pred(PT_GREY, n);
  // States that exactly one of the three colours holds: at least one by the disjunction, and each
  // one excludes the other two. In these formulas "a-- > b" reads as "a implies b" and "a -= -b"
  // as "a if and only if b".
  SMTFormula f = F::conjunction(
      F::conjunction(F::conjunction(F::disjunction(F::disjunction(b, r), g),
                                    r-- > F::conjunction(!b, !g)),
                     b-- > F::conjunction(!r, !g)),
      g-- > F::conjunction(!r, !b));
  benchmark.addFormula(f);
}

void InterpolantMinimizer::addGreyNodePropertiesFormula(const vstring& n, ParentSummary& ps)
{
  // pr says that some parent is left, pb that some parent is right, and pg that all of them are
  // grey. The start values are the neutral ones for "or" and "and".
  SMTFormula pr = F::getFalse();
  SMTFormula pb = F::getFalse();
  SMTFormula pg = F::getTrue();
  for (size_t i = ps.transparentParentIds.size(); i > 0; i--) {
    const vstring& p = ps.transparentParentIds[i - 1];
    pr = F::disjunction(pr, pred(PT_LEFT, p));
    pb = F::disjunction(pb, pred(PT_RIGHT, p));
    pg = F::conjunction(pg, pred(PT_GREY, p));
  }
  SMTFormula s = pred(PT_SLICED, n);
  // A node counts as left- or right-derived only while it stays in the proof. With one left and
  // one grey parent, a kept node is grey and left-derived, whereas a sliced one becomes left and
  // is not derived.
  benchmark.addFormula(pred(PT_LEFT_DERIVED, n) -= -F::conjunction(!s, pr));
  benchmark.addFormula(pred(PT_RIGHT_DERIVED, n) -= -F::conjunction(!s, pb));
  // These two forbid a left parent beside a right one, as a sliced node could not take over both
  // colours.
  benchmark.addFormula(pr-- > !pb);
  benchmark.addFormula(pb-- > !pr);
  benchmark.addFormula(F::conjunction(s, pr)-- > pred(PT_LEFT, n));
  benchmark.addFormula(F::conjunction(s, pb)-- > pred(PT_RIGHT, n));
  benchmark.addFormula(F::conjunction(s, pg)-- > pred(PT_GREY, n));
  // The parentheses are needed: postfix "--" binds tighter than "!", so without them it would
  // apply to s alone.
  benchmark.addFormula((!s)-- > pred(PT_GREY, n));
}

void InterpolantMinimizer::addColoredParentPropertiesFormulas(const vstring& n, ParentSummary& ps)
{
  bool left = !ps.leftParentIds.isEmpty();
  // x is the colour of the coloured parents and y the opposite one, which lets one set of formulas
  // serve both sides.
  PredType x = left ? PT_LEFT : PT_RIGHT;
  PredType y = left ? PT_RIGHT : PT_LEFT;
  SMTFormula s = pred(PT_SLICED, n);
  if (left) {
    // The coloured parent is certain here, so being derived from its side comes down to not being
    // sliced, and derivation from the other side is ruled out.
    benchmark.addFormula(pred(PT_LEFT_DERIVED, n) -= -!s);
    benchmark.addFormula(!pred(PT_RIGHT_DERIVED, n));
  } else {
    benchmark.addFormula(pred(PT_RIGHT_DERIVED, n) -= -!s);
    benchmark.addFormula(!pred(PT_LEFT_DERIVED, n));
  }
  // No transparent parent may end up with the opposite colour, since this inference already has a
  // premise of colour x.
  SMTFormula q = F::getTrue();
  for (size_t i = ps.transparentParentIds.size(); i > 0; i--) {
    q = F::conjunction(q, !pred(y, ps.transparentParentIds[i - 1]));
  }
  benchmark.addFormula(q);
  benchmark.addFormula(s-- > pred(x, n));
  benchmark.addFormula((!s)-- > pred(PT_GREY, n));
}

void InterpolantMinimizer::addFringeFormulas(Unit* u)
{
  vstring n = getUnitId(u);
  SMTFormula rc = pred(PT_LEFT_DERIVED, n);
  SMTFormula bc = pred(PT_RIGHT_DERIVED, n);
  SMTFormula rf = pred(PT_LEFT_FRINGE, n);
  SMTFormula bf = pred(PT_RIGHT_FRINGE, n);
  // A node contributes when it is derived from one side and does not lie in that side's fringe.
  benchmark.addFormula(pred(PT_CONTRIBUTING, n) -=
                       -F::disjunction(F::conjunction(rc, !rf), F::conjunction(bc, !bf)));
  UnitInfo info = nodeInfo.get(u);
  // The refutation has fixed fringe values, false for left and true for right. Put into the
  // formula above, they make it contribute exactly when it is left-derived.
  if (info.refutationNode) {
    benchmark.addFormula(!rf);
    benchmark.addFormula(bf);
    return;
  }
  SMTFormula fr = F::getTrue();
  SMTFormula fb = F::getTrue();
  // A transparent child agrees with the left fringe when it is in that fringe or left-derived, and
  // is not right-derived; the right fringe mirrors this. These children reach a colour as well,
  // since propagate hands that on, so their names are constrained by formulas of their own.
  for (UnitList* l = info.transparentChildren; l; l = l->tail()) {
    vstring m = getUnitId(l->head());
    fr = F::conjunction(F::conjunction(fr, F::disjunction(pred(PT_LEFT_FRINGE, m), pred(PT_LEFT_DERIVED, m))),
                        !pred(PT_RIGHT_DERIVED, m));
    fb = F::conjunction(F::conjunction(fb, F::disjunction(pred(PT_RIGHT_FRINGE, m), pred(PT_RIGHT_DERIVED, m))),
                        !pred(PT_LEFT_DERIVED, m));
  }
  // A right child rules out the left fringe, and a left child the right one. A node with left
  // children alone is thus in the left fringe and outside the right one, because fr stays true
  // when there are no transparent children.
  if (info.rightChildren) {
    benchmark.addFormula(!rf);
  } else {
    benchmark.addFormula(rf -= -fr);
  }
  if (info.leftChildren) {
    benchmark.addFormula(!bf);
  } else {
    benchmark.addFormula(bf -= -fb);
  }
}

void InterpolantMinimizer::addAtomImplicationFormula(Unit* u)
{
  static Stack<vstring> atoms;
  atoms.reset();
  collectAtoms(u, atoms);
  SMTFormula a = F::getTrue();
  for (size_t i = atoms.size(); i > 0; i--) {
    a = F::conjunction(a, pred(PT_ATOM, atoms[i - 1]));
  }
  // The implication goes one way only. Nothing forces an unused atom to be false, but leaving a
  // costly one true would raise the cost that is being minimised.
  benchmark.addFormula(pred(PT_CONTRIBUTING, getUnitId(u))-- > a, "atom implications for " + u->toString());
}

// ---------------------------------------------------------------------------
// Atoms

void InterpolantMinimizer::collectAtoms(Unit* u, Stack<vstring>& acc)
{
  // A formula is a single atom, whereas a clause is broken into components with an atom for each.
  if (!u->isClause()) {
    collectAtoms(static_cast<FormulaUnit*>(u), acc);
    return;
  }
  static Stack<Clause*> components;
  components.reset();
  // The splitter delivers its results through this pointer. Clearing it afterwards lets the
  // assertion in doSplitting catch a call made without a target.
  atomSplitter->output = &components;
  atomSplitter->doSplitting(u->asClause());
  atomSplitter->output = nullptr;
  for (size_t i = components.size(); i > 0; i--) {
    acc.push(getComponentId(components[i - 1]));
  }
}

void InterpolantMinimizer::collectAtoms(FormulaUnit* u, Stack<vstring>& acc)
{
  // Formulas are identified by their printed text, so two units that print alike share one atom
  // and its weight is counted once.
  vstring key = u->formula()->toString();
  vstring id;
  if (!formulaIds.find(key, id)) {
    // The size before the insertion numbers the ids from 0: f0, f1 and so on. The letter keeps
    // them apart from the component ids c0, c1 in the maps they share.
    id = "f" + Lib::Int::toString(formulaIds.size());
    formulaIds.insert(key, id);
    weightById.insert(id, u->formula()->weight());
    atomById.insert(id, u);
  }
  acc.push(id);
}

vstring InterpolantMinimizer::getComponentId(Clause* c)
{
  vstring id;
  // A lookup by pointer is enough, because the splitter returns the same representative clause for
  // components it treats as equal.
  if (componentIds.find(c, id)) {
    return id;
  }
  id = "c" + Lib::Int::toString(componentIds.size());
  componentIds.insert(c, id);
  weightById.insert(id, c->weight());
  atomById.insert(id, c);
  return id;
}

InterpolantMinimizer::ClauseSplitter::ClauseSplitter()
  : variantIndex(new Indexing::SubstitutionTreeClauseVariantIndex()), output(nullptr)
{
}

InterpolantMinimizer::ClauseSplitter::~ClauseSplitter()
{
  delete variantIndex;
}

// Returns the clause already indexed for these literals up to renaming, or makes a new
// representative. That is orNew when the caller has a whole clause to offer, and otherwise a
// clause built from the literals.
Clause* InterpolantMinimizer::ClauseSplitter::getVariant(Literal* const* lits, unsigned length, Clause* orNew)
{
  Lib::VirtualIterator<Clause*> variants = variantIndex->retrieveVariants(lits, length);
  if (variants.hasNext()) {
    return variants.next();
  }
  if (!orNew) {
    Stack<Literal*> st;
    for (unsigned i = 0; i < length; i++) {
      st.push(lits[i]);
    }
    orNew = Clause::fromStack(st, Unit::AXIOM, new Inference(Inference::INPUT));
    // The reference is taken for the index, which goes on holding the new clause after this call.
    orNew->incRefCnt();
  }
  variantIndex->insert(orNew);
  return orNew;
}

// Components share no variables: p(X) | q(Y) gives two atoms, while p(X) | q(X) stays whole. A
// clause that does not split can itself become the representative; for a real part null is passed,
// so that a new clause is made if needed.
void InterpolantMinimizer::ClauseSplitter::doSplitting(Clause* c)
{
  ASS(output);
  if (c->length() == 0) {
    // The empty clause is its own single component and is handled before any splitting is tried.
    output->push(getVariant(c->literals(), 0, c));
    return;
  }
  static Stack<Stack<Literal*>> comps;
  comps.reset();
  if (!Saturation::Splitter::getComponents(c, comps)) {
    if (c->length() == 1) {
      output->push(getAtomComponent((*c)[0], c));
    } else {
      output->push(getVariant(c->literals(), c->length(), c));
    }
    return;
  }
  for (size_t i = 0; i < comps.size(); i++) {
    Stack<Literal*>& lits = comps[i];
    if (lits.size() == 1) {
      output->push(getAtomComponent(lits[0], nullptr));
    } else {
      output->push(getVariant(&lits[0], static_cast<unsigned>(lits.size()), nullptr));
    }
  }
}

Clause* InterpolantMinimizer::ClauseSplitter::getAtomComponent(Literal* l, Clause* c)
{
  // The sign is dropped, so p(a) and ~p(a) share one atom and using both costs no more than using
  // one.
  if (l->isNegative()) {
    l = Literal::complementaryLiteral(l);
  }
  // Normalising the variables makes p(X3) and p(X7) the same key. Since literals are shared,
  // comparing the pointers is then enough.
  Literal* key = Renaming::normalize(l);
  Clause* found;
  if (atomComponents.find(key, found)) {
    return found;
  }
  if (!c) {
    Stack<Literal*> st;
    st.push(key);
    c = Clause::fromStack(st, Unit::AXIOM, new Inference(Inference::INPUT));
  }
  atomComponents.insert(key, c);
  return c;
}

// ---------------------------------------------------------------------------
// Cost

SMTConstant InterpolantMinimizer::costFunction()
{
  // Called both for the cost equation and for the run, so the two refer to the same constant,
  // whose name is also the one looked up in the answer.
  SMTConstant cost = SMTFormula::name("cost");
  benchmark.declareRealConstant(cost);
  return cost;
}

void InterpolantMinimizer::addCostFormula()
{
  // The cost is the sum of the values of the atoms that hold. With c0 of weight 5 and f0 of weight
  // 2, a slicing that uses c0 alone costs 5 by weight and 1 by count.
  SMTFormula sum = SMTFormula::unsignedValue(0);
  Lib::DHMap<vstring, unsigned>::Iterator it(weightById);
  while (it.hasNext()) {
    vstring atom;
    unsigned weight = it.next(atom);
    Unit* u = atomById.get(atom);
    unsigned value = 0;
    switch (target) {
    case OT_WEIGHT:
      value = weight;
      break;
    case OT_COUNT:
      // An atom of weight 0 is not counted, just as it adds nothing under the weight target.
      value = weight ? 1 : 0;
      break;
    case OT_QUANTIFIERS:
      value = u->varCnt();
      break;
    }
    sum = sum + SMTFormula::condNumber(pred(PT_ATOM, atom), value);
  }
  benchmark.addFormula(SMTFormula::equals(costFunction(), sum));
}

// ---------------------------------------------------------------------------
// Text printer and pair order

void InterpolantMinimizer::prettyPrint(Signature::Symbol* symb, std::ostream& out)
{
  SMTPrinter().smtPrint(symb, out);
}

void InterpolantMinimizer::prettyPrint(Term* t, std::ostream& out)
{
  SMTPrinter().smtPrint(t, out);
}

void InterpolantMinimizer::prettyPrint(Formula* f, std::ostream& out)
{
  SMTPrinter().smtPrint(f, out);
}

int compareUIP(const std::pair<Formula*, Formula*>& a, const std::pair<Formula*, Formula*>& b)
{
  // std::less gives a total order even for pointers to unrelated objects, which the built-in "<"
  // does not promise. The order follows addresses, so it can differ between runs.
  std::less<Formula*> less;
  if (a.first != b.first) {
    return less(a.first, b.first) ? -1 : 1;
  }
  if (a.second != b.second) {
    return less(a.second, b.second) ? -1 : 1;
  }
  return 0;
}

} // namespace Shell
