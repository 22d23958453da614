// Indexing/SubstitutionTreeFastGen.cpp
//
// Fast generalisation retrieval: which stored items is the query an instance
// of. The special variables' values live in a plain array overwritten on the
// way down, the stored variables' bindings in a stamped array undone from a
// trail with separator marks, and the walk is an explicit depth-first search
// whose pending siblings sit on three parallel stacks; chains of single-child
// array nodes are descended without a backtrack point. Terms are compared by
// identity, since the query is made of shared terms.
#include "Indexing/SubstitutionTree.hpp"
#include "Indexing/SubstitutionTreeFastWalk.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Recycler.hpp"

#include "Kernel/MatchingUtils.hpp"
#include "Kernel/SubstHelper.hpp"

namespace Indexing {

using namespace Kernel;
using namespace Lib;

// Collects the stored items that generalise the query by keeping query subterms in specVarValues
// and testing each edge's term against the entry of that edge's special variable. The iterator's
// constructor loads the starting entries, enterNode picks the children worth trying, and FastWalk
// runs matchNext on them while descending. A separator goes on the trail exactly when a sibling is
// left pending, so one backtrack restores the bindings that sibling starts from. At a leaf the
// bindings stay live, and next hands out a substitution that reads them on demand.
typedef SubstitutionTree ST;
typedef ST::SListIntermediateNode::NodeSkipList::Node SLNode;

// ---------------------------------------------------------------- matcher

ST::GenMatcher::GenMatcher(Term* query, unsigned specVarCount) : trail(256)
{
  Recycler::obtain(specVarValues);
  specVarValues->ensure(specVarCount);
  Recycler::obtain(varBindings);
  // An item with more distinct variables than the query has symbol occurrences cannot generalise
  // it, so weight slots are enough. For p(f(a),b) the weight is 4, giving slots 0 to 3 and a
  // varLimit of 3, the last index.
  unsigned w = query->weight();
  varBindings->ensure(w);
  varLimit = w - 1;
}

ST::GenMatcher::~GenMatcher()
{
  Recycler::recycle(specVarValues);
  Recycler::recycle(varBindings);
}

bool ST::GenMatcher::Binder::bind(unsigned var, TermList term)
{
  return matcher->bindVar(var, term);
}

// Tests one edge of the tree. With separate set, a failed test removes its own bindings again;
// without it, bindings made before the failure stay on the trail, and the caller must backtrack if
// siblings are still pending.
bool ST::GenMatcher::matchNext(unsigned specVar, TermList nodeTerm, bool separate)
{
  if (separate) {
    trail.push(BACKTRACK_SEPARATOR);
  }
  TermList q = (*specVarValues)[specVar];
  bool ok;
  if (nodeTerm.isVar()) {
    ASS(nodeTerm.isOrdinaryVar());
    ok = bindVar(nodeTerm.var(), q);
  } else if (nodeTerm.term()->ground()) {
    ok = q == nodeTerm;
  } else if (q.isVar() || q.term()->functor() != nodeTerm.term()->functor()) {
    // Query variables are as rigid as constants here: f(X0) does not generalise a query variable.
    ok = false;
  } else {
    Binder binder(this);
    ok = MatchingUtils::matchArgs(nodeTerm.term(), q.term(), binder);
  }
  if (!ok && separate) {
    backtrack();
  }
  return ok;
}

// Undoes one choice, up to and including the newest separator, so the trail must hold one. The
// specVarValues entries need no undoing, because a path writes an entry before a deeper node reads
// it.
void ST::GenMatcher::backtrack()
{
  for (;;) {
    ASS(!trail.isEmpty());
    unsigned v = trail.pop();
    if (v == BACKTRACK_SEPARATOR) {
      return;
    }
    varBindings->remove(v);
  }
}

// Unlike backtrack, copes with a trail that has no separator left: it then removes all remaining
// bindings and returns false.
bool ST::GenMatcher::tryBacktrack()
{
  while (!trail.isEmpty()) {
    unsigned v = trail.pop();
    if (v == BACKTRACK_SEPARATOR) {
      return true;
    }
    varBindings->remove(v);
  }
  return false;
}

ResultSubstitutionSP ST::GenMatcher::getSubstitution(Renaming* resultNormalizer)
{
  return ResultSubstitutionSP(new Substitution(this, resultNormalizer));
}

// Goes from the item's own variable to its normalised number, under which the tree path bound it.
// For an item p(X5,X7) the renaming sends 5 to 0 and 7 to 1, so apply(7) returns the binding in
// slot 1.
TermList ST::GenMatcher::Applicator::apply(unsigned var)
{
  TermList res;
  if (varCache.find(var, res)) {
    return res;
  }
  unsigned n = renaming->apply(TermList::makeVar(var)).var();
  // The range test has to precede find, since n may lie past the end of an array sized from the
  // query's weight.
  if (n >= matcher->varBindings->size() || !matcher->varBindings->find(n)) {
    INVALID_OPERATION("a variable that does not occur in the retrieved item cannot be instantiated");
  }
  res = matcher->varBindings->get(n);
  varCache.insert(var, res);
  return res;
}

ST::GenMatcher::Substitution::~Substitution()
{
  if (applicator) {
    delete applicator;
  }
}

// Built on first use and then kept, so that later calls share its cache of variable values.
ST::GenMatcher::Applicator* ST::GenMatcher::Substitution::getApplicator()
{
  if (!applicator) {
    applicator = new Applicator(matcher, renaming);
  }
  return applicator;
}

TermList ST::GenMatcher::Substitution::applyToBoundResult(TermList t)
{
  if (t.isSpecialVar()) {
    return t;
  }
  if (t.isOrdinaryVar()) {
    return getApplicator()->apply(t.var());
  }
  return SubstHelper::apply(t, *getApplicator());
}

Literal* ST::GenMatcher::Substitution::applyToBoundResult(Literal* l)
{
  return SubstHelper::apply(l, *getApplicator());
}

// ---------------------------------------------------------------- iterator

ST::FastGeneralizationsIterator::FastGeneralizationsIterator(SubstitutionTree* tree, Node* root, Term* query,
                                                             bool retrieveSubstitution, bool reversed,
                                                             bool withoutTop)
  : literalQuery(query->isLiteral()), wantSubstitution(retrieveSubstitution), atLeaf(false),
    leafEntries(LDIterator::getEmpty()), startNode(root), pending(64), pendingVars(64), pendingKinds(64)
{
  ASS(root);
  // enterNode casts the root to an intermediate node, so a leaf cannot serve as the starting
  // point.
  ASS(!root->isLeaf());
  unsigned initial = withoutTop ? 1 : query->arity();
  // The array must cover both the tree's special variables and the entries filled below: with
  // nextSpecialVar 2 and a query of arity 3 it gets 3 entries.
  matcher = new GenMatcher(query, tree->nextSpecialVar > initial ? tree->nextSpecialVar : initial);
  if (withoutTop) {
    (*matcher->specVarValues)[0] = TermList(query);
  } else if (reversed) {
    createReversedInitialBindings(query);
  } else {
    createInitialBindings(query);
  }
}

ST::FastGeneralizationsIterator::~FastGeneralizationsIterator() { delete matcher; }

void ST::FastGeneralizationsIterator::createInitialBindings(Term* t)
{
  for (unsigned i = 0; i < t->arity(); i++) {
    (*matcher->specVarValues)[i] = *t->nthArgument(i);
  }
}

void ST::FastGeneralizationsIterator::createReversedInitialBindings(Term* t)
{
  ASS_EQ(t->arity(), 2u);
  (*matcher->specVarValues)[0] = *t->nthArgument(1);
  (*matcher->specVarValues)[1] = *t->nthArgument(0);
}

// Candidates are the child with the top functor of q, tried first, and the variable children,
// since other compound terms cannot generalise q. When q is a variable, the variable children
// alone remain.
bool ST::FastGeneralizationsIterator::enterNode(Node*& node)
{
  IntermediateNode* inode = static_cast<IntermediateNode*>(node);
  unsigned k = inode->childVar;
  TermList q = (*matcher->specVarValues)[k];
  Node* first = nullptr;
  void* further = nullptr;
  if (inode->algorithm() == ALGORITHM_UNSORTED) {
    UArrIntermediateNode* n = static_cast<UArrIntermediateNode*>(inode);
    Node** arr = n->children;
    Node** firstVar = arr;
    while (*firstVar && !(*firstVar)->term.isVar()) {
      firstVar++;
    }
    Node** byTop = nullptr;
    if (q.isTerm()) {
      unsigned f = q.term()->functor();
      for (Node** p = arr; *p; p++) {
        if ((*p)->term.isTerm() && (*p)->term.term()->functor() == f) {
          byTop = p;
          break;
        }
      }
    }
    // Take children headed f, variable, g, variable. For q = f(b), first is index 0 and nextVar
    // stays at index 1; for q = h(b), first is index 1 and nextVar skips g to reach index 3.
    Node** nextVar = firstVar;
    if (byTop) {
      first = *byTop;
    } else if (*firstVar) {
      first = *firstVar;
      nextVar = firstVar + 1;
      while (*nextVar && !(*nextVar)->term.isVar()) {
        nextVar++;
      }
    }
    if (first && *nextVar) {
      further = nextVar;
    }
  } else {
    SListIntermediateNode* n = static_cast<SListIntermediateNode*>(inode);
    SLNode* head = n->children.firstNode();
    // Looking at the head alone relies on the list keeping variable children in front of all
    // others.
    SLNode* firstVar = head && head->value->term.isVar() ? head : nullptr;
    Node** byTop = q.isTerm() ? n->childByTop(q, false) : nullptr;
    SLNode* nextVar = firstVar;
    if (byTop) {
      first = *byTop;
    } else if (firstVar) {
      first = firstVar->value;
      nextVar = firstVar->nodes[0];
      if (nextVar && !nextVar->value->term.isVar()) {
        nextVar = nullptr;
      }
    }
    if (first && nextVar) {
      further = nextVar;
    }
  }
  return FastWalk::enterChoice(*this, node, inode, k, first, further);
}

bool ST::FastGeneralizationsIterator::findNextLeaf()
{
  return FastWalk::findNextLeaf(*this);
}

// May move to another leaf, which undoes bindings, so a substitution from an earlier next has to
// be applied before this call.
bool ST::FastGeneralizationsIterator::hasNext()
{
  return FastWalk::hasNext(*this);
}

ST::RetrievalResult ST::FastGeneralizationsIterator::next()
{
  LeafData* ld = FastWalk::nextEntry(*this);
  if (!wantSubstitution) {
    return RetrievalResult(ld, ResultSubstitutionSP());
  }
  // Entries of one leaf share the matcher's bindings but may name their variables differently, so
  // the renaming is rebuilt for each entry.
  resultRenaming.reset();
  if (literalQuery) {
    resultRenaming.normalizeVariables(ld->literal);
  } else {
    resultRenaming.normalizeVariables(ld->term);
  }
  return RetrievalResult(ld, matcher->getSubstitution(&resultRenaming));
}

} // namespace Indexing
