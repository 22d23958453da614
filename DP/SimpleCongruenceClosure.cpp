// DP/SimpleCongruenceClosure.cpp
//
// Conversion of ground literals into constants, merging with proof trees and
// the status check; then the explanation of each violated constraint as an
// unsat core and the model built bottom-up from the least member of each class.
#include "DP/SimpleCongruenceClosure.hpp"

#include "Lib/ArrayMap.hpp"
#include "Lib/ArraySet.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/DynamicHeap.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/IntUnionFind.hpp"
#include "Lib/SafeRecursion.hpp"

#include "Kernel/Ordering.hpp"
#include "Kernel/SortHelper.hpp"

#include "Shell/DistinctProcessor.hpp"

namespace DP {

using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;
using Lib::Stack;

// ---- constants ----

void SimpleCongruenceClosure::ConstInfo::init()
{
  sigSymbol = NO_SIG_SYMBOL;
  term = TermList::makeEmpty();
  namedPair = CPair(0, 0);
  // Zero means "none" in these links: a constant whose reprConst is 0 represents its own class,
  // and one whose proofPredecessor is 0 is the root of its proof tree. This works because index 0
  // is never given to a real constant.
  reprConst = 0;
  proofPredecessor = 0;
  proofEdge = CEq();
  classList.reset();
  useList.reset();
  classProcessed = false;
  waitingPairs.reset();
  componentSeen = false;
  normalForm = TermList::makeEmpty();
}

void SimpleCongruenceClosure::ConstInfo::resetEquivalences(SimpleCongruenceClosure& parent, unsigned self)
{
  reprConst = 0;
  proofPredecessor = 0;
  proofEdge = CEq();
  classList.reset();

  static Lib::ArraySet seen;
  seen.ensure(parent.constInfos.size());
  seen.reset();
  // Propagation adds pairs of merged classes to a representative's list, and getPairName enters a
  // pair (c, c) twice. Only pairs that name this constant directly are kept, once each. The list
  // is compacted in place, since kept never passes i.
  size_t kept = 0;
  for (size_t i = 0; i < useList.size(); i++) {
    unsigned p = useList[i];
    const CPair& np = parent.constInfos[p].namedPair;
    if ((np.first == self || np.second == self) && !seen.contains(p)) {
      seen.insert(p);
      useList[kept++] = p;
    }
  }
  while (useList.size() > kept) {
    useList.pop();
  }
}

SimpleCongruenceClosure::SimpleCongruenceClosure(Kernel::Ordering& ordering)
  : ordering(ordering), pendingEqs(8)
{
  // Index 0 is a dummy, which leaves 1 for true and 2 for false. getModel relies on this numbering
  // when it starts at 3.
  constInfos.push(ConstInfo());
  constInfos[0].init();
  trueConst = getFreshConst();
  falseConst = getFreshConst();
  // This stays at the bottom of the stack through every reset. It is how an atom asserted both
  // ways becomes a conflict, and having no premise it adds no literal to a core.
  disequalities.push(CEq(trueConst, falseConst, true, nullptr));
}

SimpleCongruenceClosure::~SimpleCongruenceClosure() {}

unsigned SimpleCongruenceClosure::getFreshConst()
{
  unsigned res = static_cast<unsigned>(constInfos.size());
  constInfos.push(ConstInfo());
  constInfos[res].init();
  return res;
}

unsigned SimpleCongruenceClosure::getSignatureConst(unsigned symbol, bool isFunction)
{
  unsigned* res;
  // getValuePtr returns true when it has just created the entry, which is then filled through the
  // pointer. The second key component separates functions from predicates, whose numbers may
  // coincide.
  if (sigConsts.getValuePtr(std::make_pair(symbol, isFunction ? 1u : 0u), res)) {
    unsigned c = getFreshConst();
    constInfos[c].sigSymbol = symbol;
    *res = c;
  }
  return *res;
}

unsigned SimpleCongruenceClosure::getPairName(CPair pair)
{
  unsigned* slot;
  unsigned congruent = 0;
  if (!pairNames.getValuePtr(pair, slot)) {
    if (constInfos[*slot].namedPair == pair) {
      return *slot;
    }
    // An entry made by propagation: literals added after a status query
    // without a reset. The pair gets a constant of its own, congruent to it.
    congruent = *slot;
  }
  unsigned res = getFreshConst();
  constInfos[res].namedPair = pair;
  pairNames.set(pair, res);
  // This equality is marked as a congruence, so getUnsatCore explains it through the components of
  // the two named pairs.
  if (congruent) {
    addPendingEquality(CEq(res, congruent, false, nullptr));
  }

  // The pair is entered for the representative as well, because propagate walks only the list of
  // the representative being absorbed. Without that a later merge of the class would not look at
  // this pair again.
  constInfos[pair.first].useList.push(res);
  if (constInfos[pair.first].reprConst) {
    constInfos[constInfos[pair.first].reprConst].useList.push(res);
  }
  constInfos[pair.second].useList.push(res);
  if (constInfos[pair.second].reprConst) {
    constInfos[constInfos[pair.second].reprConst].useList.push(res);
  }
  return res;
}

// Bottom-up over a ground term: a subterm converted before is a leaf.
class SimpleCongruenceClosure::FOConversionWorker {
public:
  explicit FOConversionWorker(SimpleCongruenceClosure& parent) : _parent(parent) {}

  void pushChildren(TermList t, Stack<TermList>& toDo)
  {
    // A term named earlier gets no children here, and combine then returns its name from the same
    // map before using childResults.
    if (_parent.termNames.find(t)) {
      return;
    }
    if (!t.isTerm()) {
      throw Lib::NotImplementedException("DP/SimpleCongruenceClosure", 294);
    }
    Term* trm = t.term();
    for (unsigned i = 0; i < trm->arity(); i++) {
      toDo.push(*trm->nthArgument(i));
    }
  }

  unsigned combine(TermList t, size_t childCount, unsigned* childResults)
  {
    unsigned res;
    if (_parent.termNames.find(t, res)) {
      return res;
    }
    Term* trm = t.term();
    res = _parent.getSignatureConst(trm->functor(), true);
    // Applications are curried. For f(a,b) the constant of f is paired with a to give p, then p
    // with b to give q. Only q receives the term; p and the constant of f keep an empty one, which
    // the model code uses to tell them from real terms.
    for (size_t i = 0; i < childCount; i++) {
      res = _parent.getPairName(CPair(res, childResults[i]));
    }
    _parent.constInfos[res].term = t;
    _parent.termNames.insert(t, res);
    return res;
  }

private:
  SimpleCongruenceClosure& _parent;
};

unsigned SimpleCongruenceClosure::convertFO(TermList t)
{
  unsigned res;
  if (termNames.find(t, res)) {
    return res;
  }
  FOConversionWorker worker(*this);
  Lib::SafeRecursion<TermList, unsigned, FOConversionWorker> recursion(worker);
  return recursion.apply(t);
}

SimpleCongruenceClosure::CEq SimpleCongruenceClosure::convertFOEquality(Literal* equality)
{
  ASS(equality->isEquality());
  unsigned left = convertFO(*equality->nthArgument(0));
  unsigned right = convertFO(*equality->nthArgument(1));
  return CEq(left, right, true, equality);
}

unsigned SimpleCongruenceClosure::convertFONonEquality(Literal* lit)
{
  ASS(!lit->isEquality());
  unsigned res;
  if (literalNames.find(lit, res)) {
    return res;
  }
  // An atom and its negation share one constant. The polarity is expressed by addLiterals, which
  // equates the constant with true or false, so p and ~p together merge true with false.
  if (literalNames.find(Literal::complementaryLiteral(lit), res)) {
    literalNames.insert(lit, res);
    return res;
  }
  res = getSignatureConst(lit->functor(), false);
  for (unsigned i = 0; i < lit->arity(); i++) {
    unsigned arg = convertFO(*lit->nthArgument(i));
    res = getPairName(CPair(res, arg));
  }
  literalNames.insert(lit, res);
  return res;
}

void SimpleCongruenceClosure::readDistinct(Literal* lit)
{
  Stack<DistinctEntry>& groups = lit->isPositive() ? posDistinctGroups : negDistinctGroups;
  groups.push(DistinctEntry());
  groups.top().literal = lit;
  for (unsigned i = 0; i < lit->arity(); i++) {
    unsigned c = convertFO(*lit->nthArgument(i));
    // convertFO does not touch the groups, so top() stays this entry.
    groups.top().consts.push(c);
  }
}

bool SimpleCongruenceClosure::isDistinctPred(Literal* lit)
{
  return Shell::DistinctProcessor::isDistinctPred(lit);
}

void SimpleCongruenceClosure::addLiterals(Lib::VirtualIterator<Literal*> lits, bool onlyPositiveEqualities)
{
  while (lits.hasNext()) {
    Literal* l = lits.next();
    // Literals with variables are passed over here because convertFO throws on a variable.
    if (l->isTwoVarEquality() || l->vars() != 0) {
      continue;
    }
    if (l->isEquality()) {
      if (l->isPositive()) {
        addPendingEquality(convertFOEquality(l));
      } else if (!onlyPositiveEqualities) {
        disequalities.push(convertFOEquality(l));
      }
      continue;
    }
    if (onlyPositiveEqualities) {
      continue;
    }
    if (isDistinctPred(l)) {
      readDistinct(l);
      continue;
    }
    unsigned atom = convertFONonEquality(l);
    addPendingEquality(CEq(atom, l->isPositive() ? trueConst : falseConst, true, l));
  }
}

// ---- merging ----

void SimpleCongruenceClosure::makeProofRepresentant(unsigned c)
{
  // Reverses the path from c to its root, so that c becomes the root. An edge is stored at its
  // lower end, so it has to move by one node: for c -> d -> e, the edge c-d moves from c to d and
  // the edge d-e from d to e, while c is left without one.
  unsigned prev = 0;
  CEq carried;
  unsigned cur = c;
  while (cur) {
    ConstInfo& ci = constInfos[cur];
    unsigned next = ci.proofPredecessor;
    CEq edge = ci.proofEdge;
    ci.proofPredecessor = prev;
    ci.proofEdge = carried;
    prev = cur;
    carried = edge;
    cur = next;
  }
}

void SimpleCongruenceClosure::propagate()
{
  while (!pendingEqs.isEmpty()) {
    CEq e = pendingEqs.popBack();
    unsigned r1 = deref(e.c1);
    unsigned r2 = deref(e.c2);
    // An equality that already holds is dropped, so its premise does not enter the proof forest.
    if (r1 == r2) {
      continue;
    }
    unsigned a = e.c1;
    unsigned b = e.c2;
    // The smaller class is absorbed, which limits how often a constant changes its representative.
    // The constants are swapped along with their representatives, so a stays a member of the class
    // of ra.
    if (constInfos[r1].classList.size() > constInfos[r2].classList.size()) {
      std::swap(a, b);
      std::swap(r1, r2);
    }
    unsigned ra = r1;
    unsigned rb = r2;

    // The proof edge joins the constants of the equality itself and not their representatives,
    // since it must record the actual reason. As a node has one predecessor, a must be made a root
    // before it can be hung below b.
    makeProofRepresentant(a);
    constInfos[a].proofPredecessor = b;
    constInfos[a].proofEdge = CEq(a, b, e.foOrigin, e.foPremise);

    ConstInfo& infoA = constInfos[ra];
    ConstInfo& infoB = constInfos[rb];
    infoA.reprConst = rb;
    // A class list leaves out its own representative, so ra is added separately from its members.
    // Each member is pointed straight at rb, which keeps representative chains one step long.
    infoB.classList.push(ra);
    for (size_t i = infoA.classList.size(); i > 0; i--) {
      unsigned m = infoA.classList[i - 1];
      infoB.classList.push(m);
      constInfos[m].reprConst = rb;
    }

    // Only pairs using the absorbed class can get a new key. With a merged into b, the pair (f,a)
    // is looked up as (f,b): if that key is free, p takes it, otherwise p and the constant found
    // there are congruent and their equality is queued.
    for (size_t i = infoA.useList.size(); i > 0; i--) {
      unsigned p = infoA.useList[i - 1];
      const CPair& np = constInfos[p].namedPair;
      CPair key(deref(np.first), deref(np.second));
      unsigned* q;
      if (pairNames.getValuePtr(key, q)) {
        *q = p;
        infoB.useList.push(p);
      } else {
        addPendingEquality(CEq(*q, p, false, nullptr));
      }
    }
  }
}

SimpleCongruenceClosure::Status SimpleCongruenceClosure::getStatus(bool severalCores)
{
  // Every violated constraint is found again on each call, so a second call
  // must not keep the first call's entries twice.
  unsatEqs.reset();
  propagate();

  // A violated distinct group ends the check only if one core is enough; otherwise the
  // disequalities are still examined for further cores.
  if (!checkPositiveDistincts(severalCores) && !severalCores) {
    return UNSATISFIABLE;
  }
  for (size_t i = 0; i < disequalities.size(); i++) {
    const CEq& d = disequalities[i];
    if (deref(d.c1) == deref(d.c2)) {
      unsatEqs.push(d);
      if (!severalCores) {
        return UNSATISFIABLE;
      }
    }
  }
  Status negative = checkNegativeDistincts(severalCores);
  // A conflict outweighs an undecided negated group. UNKNOWN is returned only when no constraint
  // is violated.
  if (unsatEqs.isEmpty()) {
    return negative == UNKNOWN ? UNKNOWN : SATISFIABLE;
  }
  return UNSATISFIABLE;
}

bool SimpleCongruenceClosure::checkPositiveDistincts(bool severalCores)
{
  static Lib::ArrayMap<unsigned> reprs;
  reprs.ensure(constInfos.size());
  bool ok = true;
  for (size_t g = 0; g < posDistinctGroups.size(); g++) {
    const DistinctEntry& entry = posDistinctGroups[g];
    reprs.reset();
    // Each later member of a class is compared with the first one met, so three equal arguments x,
    // y, z give two entries, y with z and x with z, and not all three pairs.
    for (size_t i = entry.consts.size(); i > 0; i--) {
      unsigned h = entry.consts[i - 1];
      unsigned r = deref(h);
      unsigned stored;
      if (!reprs.find(r, stored)) {
        reprs.set(r, h);
        continue;
      }
      unsatEqs.push(CEq(h, stored, true, entry.literal));
      ok = false;
      if (!severalCores) {
        return false;
      }
    }
  }
  return ok;
}

SimpleCongruenceClosure::Status SimpleCongruenceClosure::checkNegativeDistincts(bool)
{
  static Lib::ArrayMap<unsigned> reprs;
  reprs.ensure(constInfos.size());
  for (size_t g = 0; g < negDistinctGroups.size(); g++) {
    const DistinctEntry& entry = negDistinctGroups[g];
    reprs.reset();
    bool equalPair = false;
    for (size_t i = 0; i < entry.consts.size(); i++) {
      unsigned r = deref(entry.consts[i]);
      if (reprs.find(r)) {
        equalPair = true;
        break;
      }
      reprs.set(r, entry.consts[i]);
    }
    if (!equalPair) {
      // Not yet satisfied, and classes are never merged just to satisfy it.
      return UNKNOWN;
    }
  }
  return SATISFIABLE;
}

void SimpleCongruenceClosure::reset()
{
  // Names, terms and named pairs survive, so literals added again reuse their constants; only the
  // equivalences and proofs are undone.
  for (unsigned i = 1; i < constInfos.size(); i++) {
    constInfos[i].resetEquivalences(*this, i);
  }

  static Stack<CPair> propagated;
  propagated.reset();
  decltype(pairNames)::Iterator it(pairNames);
  while (it.hasNext()) {
    CPair key;
    unsigned p = it.next(key);
    // A key that differs from the pair its constant names was entered by propagate under
    // equalities that no longer hold. Such keys are collected first, so that the map is not
    // changed while it is being iterated.
    if (constInfos[p].namedPair != key) {
      propagated.push(key);
    }
  }
  while (!propagated.isEmpty()) {
    pairNames.remove(propagated.pop());
  }

  unsatEqs.reset();
  while (!pendingEqs.isEmpty()) {
    pendingEqs.popBack();
  }
  posDistinctGroups.reset();
  negDistinctGroups.reset();
  while (disequalities.size() > 1) {
    disequalities.pop();
  }
}

// ---- unsat cores ----

unsigned SimpleCongruenceClosure::getProofDepth(unsigned c)
{
  unsigned depth = 0;
  while (constInfos[c].proofPredecessor) {
    c = constInfos[c].proofPredecessor;
    depth++;
  }
  return depth;
}

void SimpleCongruenceClosure::collectUnifyingPath(unsigned x, unsigned y, Stack<unsigned>& path)
{
  // Both constants must lie in the same proof tree, or the climb below would not meet.
  ASS_EQ(deref(x), deref(y));
  unsigned dx = getProofDepth(x);
  unsigned dy = getProofDepth(y);
  if (dx < dy) {
    std::swap(x, y);
    std::swap(dx, dy);
  }
  // Each constant put on the path stands for the edge to its predecessor. The deeper side climbs
  // until the depths agree, then both climb together; the common ancestor is left out because its
  // own edge is not part of the path.
  while (dx > dy) {
    path.push(x);
    x = constInfos[x].proofPredecessor;
    dx--;
  }
  while (x != y) {
    path.push(x);
    x = constInfos[x].proofPredecessor;
    path.push(y);
    y = constInfos[y].proofPredecessor;
  }
}

void SimpleCongruenceClosure::getUnsatCore(LiteralStack& core, unsigned index)
{
  ASS_L(index, unsatEqs.size());
  static Stack<CPair> toExplain;
  static Stack<unsigned> pathStack;

  const CEq& e = unsatEqs[index];
  if (e.foPremise) {
    core.push(e.foPremise);
  }
  toExplain.reset();
  toExplain.push(CPair(e.c1, e.c2));
  // Records the equalities already explained. An edge is used only if it joins two components, so
  // no edge contributes its premise twice and the number of edges used is below the number of
  // constants.
  Lib::IntUnionFind joined(static_cast<int>(constInfos.size()));

  while (!toExplain.isEmpty()) {
    CPair pair = toExplain.pop();
    if (joined.root(pair.first) == joined.root(pair.second)) {
      continue;
    }
    pathStack.reset();
    collectUnifyingPath(pair.first, pair.second, pathStack);
    while (!pathStack.isEmpty()) {
      const CEq& edge = constInfos[pathStack.pop()].proofEdge;
      if (joined.root(edge.c1) == joined.root(edge.c2)) {
        continue;
      }
      if (edge.foOrigin) {
        if (edge.foPremise) {
          core.push(edge.foPremise);
        }
      } else {
        // Both pairs' components were equal when the congruence was derived.
        const CPair& p = constInfos[edge.c1].namedPair;
        const CPair& q = constInfos[edge.c2].namedPair;
        // A congruence has no premise of its own, so the equality of its components is explained
        // in its place. For a=b and f(a)!=f(b) this queues (f,f), which is skipped at once, and
        // (a,b), whose edge adds a=b to the core.
        toExplain.push(CPair(p.first, q.first));
        toExplain.push(CPair(p.second, q.second));
      }
      joined.doUnion(edge.c1, edge.c2);
    }
  }
}

// ---- models ----

/** Orders constants by their normal forms in the procedure's term ordering; no normal form is least. */
class SimpleCongruenceClosure::ConstOrderingComparator {
public:
  // The heap in getModel is static and keeps its comparator, so the comparator holds the address
  // of a pointer that each getModel call sets to the current object.
  explicit ConstOrderingComparator(SimpleCongruenceClosure* const* owner = nullptr) : _owner(owner) {}

  Lib::Comparison compare(unsigned a, unsigned b) const
  {
    SimpleCongruenceClosure& cc = **_owner;
    TermList na = cc.constInfos[a].normalForm;
    TermList nb = cc.constInfos[b].normalForm;
    if (na.isEmpty() || nb.isEmpty()) {
      if (na.isEmpty() && nb.isEmpty()) {
        return Lib::EQUAL;
      }
      return na.isEmpty() ? Lib::LESS : Lib::GREATER;
    }
    switch (cc.ordering.compare(na, nb)) {
    case Kernel::Ordering::LESS:
      return Lib::LESS;
    case Kernel::Ordering::EQUAL:
      return Lib::EQUAL;
    case Kernel::Ordering::GREATER:
      return Lib::GREATER;
    default:
      // Ground terms are expected to be comparable; stay deterministic anyway.
      return Lib::Int::compare(a, b);
    }
  }

private:
  SimpleCongruenceClosure* const* _owner;
};

void SimpleCongruenceClosure::computeConstsNormalForm(
  unsigned c, Lib::DHMap<unsigned, TermList, Lib::IdentityHash>& normalForms)
{
  static Lib::DArray<TermList> args;
  ConstInfo& info = constInfos[c];
  // Function symbols and partial applications have no term and so never get a normal form.
  if (info.term.isEmpty() || info.normalForm.isNonEmpty()) {
    return;
  }
  Term* trm = info.term.term();
  unsigned arity = trm->arity();
  if (arity == 0) {
    info.normalForm = info.term;
    return;
  }
  args.ensure(arity);
  unsigned k = c;
  // Undoes the currying from the last argument to the first. For f(a,b) the outer pair gives b as
  // args[1], and its first component is the pair that gives a as args[0].
  for (unsigned i = arity; i > 0; i--) {
    const CPair& np = constInfos[k].namedPair;
    TermList nf;
    if (!normalForms.find(deref(np.second), nf)) {
      ASSERTION_VIOLATION;
      throw Lib::Exception("congruence closure: an argument class without a normal form");
    }
    args[i - 1] = nf;
    k = np.first;
  }
  info.normalForm = TermList(Term::create(trm, args.array()));
}

void SimpleCongruenceClosure::getModel(LiteralStack& model)
{
  static SimpleCongruenceClosure* owner;
  static Lib::DynamicHeap<unsigned, ConstOrderingComparator> candidates{ConstOrderingComparator(&owner)};
  static Lib::DHMap<unsigned, TermList, Lib::IdentityHash> normalForms;
  static Lib::DHSet<TermList> seen;

  owner = this;
  ASS(candidates.isEmpty());
  normalForms.reset();
  unsigned count = static_cast<unsigned>(constInfos.size());
  candidates.ensureElementCount(count);

  for (unsigned i = 3; i < count; i++) {
    ConstInfo& info = constInfos[i];
    info.classProcessed = false;
    info.componentSeen = false;
    info.normalForm = TermList::makeEmpty();
    info.waitingPairs.reset();
  }
  // A separate loop, because it pushes onto the waiting lists of other constants, which the loop
  // above would otherwise clear after they had been filled.
  for (unsigned i = 3; i < count; i++) {
    ConstInfo& info = constInfos[i];
    if (info.sigSymbol == NO_SIG_SYMBOL) {
      unsigned own = deref(i);
      constInfos[deref(info.namedPair.first)].waitingPairs.push(i);
      unsigned second = deref(info.namedPair.second);
      // For a pair in the class of its own argument, as with f(a)=a, only the first component is
      // registered. It then never becomes a candidate, which is right because its normal form
      // would contain that of its class.
      if (second != own) {
        constInfos[second].waitingPairs.push(i);
      }
    } else {
      info.normalForm = info.term;
      candidates.insert(i);
    }
  }

  while (!candidates.isEmpty()) {
    unsigned c = candidates.pop();
    unsigned r = deref(c);
    if (constInfos[r].classProcessed) {
      continue;
    }
    // The first constant taken from a class has the least normal form, which becomes that of the
    // whole class. This relies on the ordering placing a term above its subterms, so that
    // candidates added later cannot be smaller.
    constInfos[r].classProcessed = true;
    if (constInfos[c].normalForm.isNonEmpty()) {
      normalForms.insert(r, constInfos[c].normalForm);
    }
    Stack<unsigned>& waiting = constInfos[r].waitingPairs;
    for (size_t i = waiting.size(); i > 0; i--) {
      unsigned d = waiting[i - 1];
      if (constInfos[deref(d)].classProcessed) {
        continue;
      }
      // The first visit marks one component as done and the second completes the pair. By then
      // every argument class has a normal form, as computeConstsNormalForm requires.
      if (!constInfos[d].componentSeen) {
        constInfos[d].componentSeen = true;
      } else {
        computeConstsNormalForm(d, normalForms);
        candidates.insert(d);
      }
    }
    waiting.reset();
  }

  decltype(normalForms)::Iterator it(normalForms);
  while (it.hasNext()) {
    unsigned r;
    TermList nf = it.next(r);
    // Seeding the set with the class's normal form avoids the trivial equation nf = nf. If a is
    // least in the class of a, b, f(a) and f(b), then f(b) also normalises to f(a), and the model
    // gets just b = a and f(a) = a.
    seen.reset();
    seen.insert(nf);
    unsigned sort = Kernel::SortHelper::getResultSort(nf.term());
    const Stack<unsigned>& members = constInfos[r].classList;
    // The representative first, then the other members from the last to the first.
    for (size_t i = members.size() + 1; i > 0; i--) {
      unsigned m = i == members.size() + 1 ? r : members[i - 1];
      // Members whose class was finished before they became candidates get their normal form only
      // here.
      computeConstsNormalForm(m, normalForms);
      TermList t = constInfos[m].normalForm;
      if (t.isEmpty() || !seen.insert(t)) {
        continue;
      }
      model.push(Literal::createEquality(true, t, nf, sort));
    }
  }
}

// ---- diagnostics ----

vstring SimpleCongruenceClosure::CEq::toString() const
{
  Lib::vstringstream out;
  out << c1 << "=" << c2 << " implied by ";
  if (!foOrigin) {
    out << "congruence";
  } else if (foPremise) {
    out << *foPremise;
  } else {
    out << "built-in true!=false";
  }
  return out.str();
}

vstring SimpleCongruenceClosure::CEq::toString(SimpleCongruenceClosure& parent) const
{
  // Only congruence edges are sure to join constants that name pairs; an input equality may join
  // plain symbols, so it is printed without them.
  if (foOrigin) {
    return toString();
  }
  const CPair& p = parent.constInfos[c1].namedPair;
  const CPair& q = parent.constInfos[c2].namedPair;
  Lib::vstringstream out;
  out << c1 << "=" << c2 << " implied by congruence of (" << p.first << "," << p.second << ") and ("
      << q.first << "," << q.second << ")";
  return out.str();
}

} // namespace DP
