// Indexing/SubstitutionTreeRetrieval.cpp
//
// The backtracking retrieval walks of the substitution tree. One Robinson
// substitution holds the special variables (bound to the normalised query in
// bank 2 at the start) and the node terms' variables (bank 3); a depth-first
// walk enters a node by unifying (or matching) its term with the value of its
// parent's special variable, and every step is undone through undo records.
// A result's substitution is the same live substitution, denormalised into
// bank 0 (the query's own variables) and bank 1 (the entry's own variables)
// until the stream moves on. Also the iterator over all leaves.
#include "Indexing/SubstitutionTree.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/Metaiterators.hpp"

#include "Kernel/MatchingUtils.hpp"

namespace Indexing {

using namespace Kernel;
using namespace Lib;

typedef SubstitutionTree ST;
typedef RobSubstitution::VarSpec VarSpec;
typedef RobSubstitution::TermSpec RTermSpec;

namespace {

/** The child with the top of @b top, if any, then the variable children. */
ST::NodeIterator childThenVariables(ST::IntermediateNode* n, TermList top)
{
  ST::Node** c = n->childByTop(top, false);
  if (!c) {
    return n->variableChildren();
  }
  return getVirtualIterator(getConcatenatedIterator(SingletonIterator<ST::Node**>(c), n->variableChildren()));
}

/**
 * The normalised form of @b query under @b renaming, a literal staying a
 * literal. A non-shared query (an equality with its arguments swapped) gets a
 * non-shared normalised copy in @b owned, since sharing would restore the
 * argument order.
 */
Term* normalizeQuery(Renaming& renaming, Term* query, Term*& owned)
{
  renaming.normalizeVariables(query);
  if (!query->shared()) {
    Term* c = Term::cloneNonShared(query);
    for (unsigned i = 0; i < query->arity(); i++) {
      TermList arg = *query->nthArgument(i);
      *c->nthArgument(i) = arg.isVar() || arg.term()->shared() ? renaming.apply(arg) : arg;
    }
    c->setWeight(query->weight());
    if (query->isTwoVarEquality()) {
      c->markTwoVarEquality(query->twoVarEqSort());
    } else {
      c->setVars(query->vars());
    }
    owned = c;
    return c;
  }
  if (query->isLiteral()) {
    return renaming.apply(static_cast<Literal*>(query));
  }
  return renaming.apply(query);
}

} // namespace

ST::UnificationsIterator::UnificationsIterator(SubstitutionTree*, Node* root, Term* query, bool wantSubstitution,
                                               bool reversed, bool withoutTop)
  : literalQuery(query->isLiteral()), wantSubstitution(wantSubstitution), atLeaf(false),
    leafEntries(LDIterator::getEmpty()), resultRecording(false), ownedQuery(nullptr), query(query),
    reversed(reversed), withoutTop(withoutTop)
{
  if (!root) {
    return;
  }
  Term* q = normalizeQuery(queryRenaming, query, ownedQuery);
  if (withoutTop) {
    substitution.bind(VarSpec(0, RobSubstitution::SPECIAL_INDEX), RTermSpec(TermList(q), NORMALIZED_QUERY_BANK));
  } else if (reversed) {
    createReversedInitialBindings(q);
  } else {
    createInitialBindings(q);
  }
  // Entered while this object is still a UnificationsIterator: the root goes by
  // the unification rules whatever the kind, a superset of every kind's candidates.
  BacktrackData bd;
  enter(root, bd);
  bd.drop();
}

ST::UnificationsIterator::~UnificationsIterator()
{
  if (resultRecording) {
    substitution.closeRecord();
    resultUndo.backtrack();
  }
  while (!undoStack.isEmpty()) {
    undoStack.pop().backtrack();
  }
  if (ownedQuery) {
    ownedQuery->destroyNonShared();
  }
}

void ST::UnificationsIterator::createInitialBindings(Term* t)
{
  for (unsigned i = 0; i < t->arity(); i++) {
    substitution.bind(VarSpec(i, RobSubstitution::SPECIAL_INDEX), RTermSpec(*t->nthArgument(i), NORMALIZED_QUERY_BANK));
  }
}

void ST::UnificationsIterator::createReversedInitialBindings(Term* t)
{
  ASS_EQ(t->arity(), 2u);
  substitution.bind(VarSpec(1, RobSubstitution::SPECIAL_INDEX), RTermSpec(*t->nthArgument(0), NORMALIZED_QUERY_BANK));
  substitution.bind(VarSpec(0, RobSubstitution::SPECIAL_INDEX), RTermSpec(*t->nthArgument(1), NORMALIZED_QUERY_BANK));
}

bool ST::UnificationsIterator::associate(TermList s, TermList nodeTerm)
{
  return substitution.unify(s, NORMALIZED_QUERY_BANK, nodeTerm, NORMALIZED_RESULT_BANK);
}

ST::NodeIterator ST::UnificationsIterator::getNodeIterator(IntermediateNode* n)
{
  TermList q = substitution.getSpecialVarTop(n->childVar);
  if (q.isVar()) {
    return n->allChildren();
  }
  return childThenVariables(n, q);
}

// Instances are found among the unifiable entries. Matching node by node is
// not complete: a query variable bound to a node subterm that holds a special
// variable compares that subterm word by word once the special variable has a
// value further down. So nodes are entered by unification (which also prunes
// children by top symbol soundly) and a reached leaf is checked once: all its
// entries are variants, so one check decides for all of them.
bool ST::InstancesIterator::associate(TermList s, TermList nodeTerm)
{
  return substitution.unify(s, NORMALIZED_QUERY_BANK, nodeTerm, NORMALIZED_RESULT_BANK);
}

bool ST::InstancesIterator::acceptLeaf(Leaf* leaf)
{
  LDIterator entries = leaf->allChildren();
  if (!entries.hasNext()) {
    return false;
  }
  LeafData& ld = entries.next();
  Term* item = literalQuery ? ld.literal : ld.term.term();
  if (query->arity() == 0) {
    return true;
  }
  if (reversed && !withoutTop) {
    return MatchingUtils::matchReversedArgs(static_cast<Literal*>(query), static_cast<Literal*>(item));
  }
  return MatchingUtils::matchArgs(query, item);
}

ST::NodeIterator ST::InstancesIterator::getNodeIterator(IntermediateNode* n)
{
  TermList q = substitution.getSpecialVarTop(n->childVar);
  if (q.isVar()) {
    return n->allChildren();
  }
  Node** c = n->childByTop(q, false);
  if (!c) {
    return NodeIterator::getEmpty();
  }
  return getVirtualIterator(SingletonIterator<Node**>(c));
}

bool ST::GeneralizationsIterator::associate(TermList s, TermList nodeTerm)
{
  return substitution.match(nodeTerm, NORMALIZED_RESULT_BANK, s, NORMALIZED_QUERY_BANK);
}

ST::NodeIterator ST::GeneralizationsIterator::getNodeIterator(IntermediateNode* n)
{
  TermList q = substitution.getSpecialVarTop(n->childVar);
  if (q.isVar()) {
    return n->variableChildren();
  }
  return childThenVariables(n, q);
}

bool ST::UnificationsIterator::enter(Node* n, BacktrackData& bd)
{
  if (!n->term.isEmpty()) {
    ASS(!specialVarStack.isEmpty());
    TermList s = TermList::makeSpecialVar(specialVarStack.top());
    substitution.openRecord(bd);
    bool ok = associate(s, n->term);
    substitution.closeRecord();
    if (!ok) {
      return false;
    }
  }
  if (n->isLeaf()) {
    if (!acceptLeaf(static_cast<Leaf*>(n))) {
      return false;
    }
    leafEntries = static_cast<Leaf*>(n)->allChildren();
    atLeaf = true;
  } else {
    IntermediateNode* in = static_cast<IntermediateNode*>(n);
    specialVarStack.push(in->childVar);
    childStreams.pushUndoable(getNodeIterator(in), bd);
  }
  return true;
}

bool ST::UnificationsIterator::findNextLeaf()
{
  if (childStreams.isEmpty()) {
    return false;
  }
  if (atLeaf) {
    undoStack.pop().backtrack();
    atLeaf = false;
  }
  for (;;) {
    while (!childStreams.top().hasNext() && !undoStack.isEmpty()) {
      undoStack.pop().backtrack();
      specialVarStack.pop();
    }
    if (!childStreams.top().hasNext()) {
      return false;
    }
    while (childStreams.top().hasNext()) {
      Node* n = *childStreams.top().next();
      BacktrackData bd;
      if (enter(n, bd)) {
        undoStack.push(bd);
        if (atLeaf) {
          return true;
        }
      } else {
        bd.backtrack();
      }
    }
  }
}

bool ST::UnificationsIterator::hasNext()
{
  if (resultRecording) {
    substitution.closeRecord();
    resultUndo.backtrack();
    resultRecording = false;
  }
  while (!leafEntries.hasNext() && findNextLeaf()) {
  }
  return leafEntries.hasNext();
}

ST::RetrievalResult ST::UnificationsIterator::next()
{
  while (!leafEntries.hasNext() && findNextLeaf()) {
  }
  LeafData* ld = &leafEntries.next();
  if (!wantSubstitution) {
    return RetrievalResult(ld, ResultSubstitutionSP());
  }
  ASS(!resultRecording);
  resultRenaming.reset();
  if (literalQuery) {
    resultRenaming.normalizeVariables(ld->literal);
  } else {
    resultRenaming.normalizeVariables(ld->term);
  }
  substitution.openRecord(resultUndo);
  resultRecording = true;
  substitution.denormalize(resultRenaming, NORMALIZED_RESULT_BANK, RESULT_BANK);
  substitution.denormalize(queryRenaming, NORMALIZED_QUERY_BANK, QUERY_BANK);
  return RetrievalResult(ld, ResultSubstitution::fromSubstitution(&substitution, QUERY_BANK, RESULT_BANK));
}

// ---------------------------------------------------------------- leaf iterator

bool ST::LeafIterator::hasNext()
{
  if (current) {
    return true;
  }
  for (;;) {
    while (!childStreams.isEmpty() && !childStreams.top().hasNext()) {
      childStreams.pop();
    }
    Node* n;
    if (!childStreams.isEmpty()) {
      n = *childStreams.top().next();
    } else if (!tree) {
      if (!single) {
        return false;
      }
      n = single;
      single = nullptr;
    } else {
      size_t count = tree->rootCount();
      while (nextRoot < count && !tree->roots[nextRoot]) {
        nextRoot++;
      }
      if (nextRoot >= count) {
        return false;
      }
      n = tree->roots[nextRoot++];
    }
    if (n->isLeaf()) {
      current = static_cast<Leaf*>(n);
      return true;
    }
    childStreams.push(static_cast<IntermediateNode*>(n)->allChildren());
  }
}

ST::Leaf* ST::LeafIterator::next()
{
  if (!current) {
    hasNext();
  }
  ASS(current);
  Leaf* res = current;
  current = nullptr;
  return res;
}

} // namespace Indexing
