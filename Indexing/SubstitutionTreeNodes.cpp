// Indexing/SubstitutionTreeNodes.cpp
//
// The four node kinds of the substitution tree: array intermediate nodes (up
// to 4 children, a null slot after the last) and list leaves (newest entry
// first) for the common small case, skip-list kinds ordered by top symbol
// (variables first) and by entry order for large ones; their factories, the
// one-way conversions, and iterative subtree destruction.
#include "Indexing/SubstitutionTree.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/Metaiterators.hpp"

#include "Kernel/Clause.hpp"

namespace Indexing {

using namespace Kernel;
using namespace Lib;

typedef SubstitutionTree ST;

// ---------------------------------------------------------------- comparators

Comparison ST::LDComparator::compare(const LeafData& a, const LeafData& b)
{
  // Entries of different clauses are ordered by clause number. When the clauses are the same, or
  // either one is null, the decision falls to the literals and then to the term.
  if (a.clause && b.clause && a.clause != b.clause) {
    return a.clause->number() < b.clause->number() ? LESS : GREATER;
  }
  if (a.literal && b.literal && a.literal != b.literal) {
    // The heavier literal sorts first: of two literals of one clause with weights 5 and 3, the one
    // of weight 5 compares LESS. Equal weights fall back to the addresses, so that part of the
    // order can differ between runs.
    if (a.literal->weight() != b.literal->weight()) {
      return a.literal->weight() > b.literal->weight() ? LESS : GREATER;
    }
    return a.literal < b.literal ? LESS : GREATER;
  }
  if (a.term.content() == b.term.content()) {
    return EQUAL;
  }
  return a.term.content() < b.term.content() ? LESS : GREATER;
}

// Only the top symbol counts: f(a) and f(b) compare EQUAL, so both lead to the same child slot.
// Placing variables before all other terms is what lets variableChildren() stop at the first child
// that is not a variable.
Comparison ST::SListIntermediateNode::NodePtrComparator::compare(TermList a, TermList b)
{
  if (a.isVar()) {
    if (!b.isVar()) {
      return LESS;
    }
    if (a.var() == b.var()) {
      return EQUAL;
    }
    return a.var() < b.var() ? LESS : GREATER;
  }
  if (b.isVar()) {
    return GREATER;
  }
  unsigned fa = a.term()->functor();
  unsigned fb = b.term()->functor();
  if (fa == fb) {
    return EQUAL;
  }
  return fa < fb ? LESS : GREATER;
}

// ---------------------------------------------------------------- Node

ST::Node::~Node()
{
  // A node frees its term only if that term is not shared; a shared one belongs to the sharing
  // table and may be in use elsewhere.
  if (term.isTerm() && !term.term()->shared()) {
    term.term()->destroyNonShared();
  }
}

int ST::Node::size() const
{
  // A node kind that is asked for its size has to override this; the two conversions at the end of
  // the file rely on it.
  throw NotImplementedException("Indexing/SubstitutionTree", 145);
}

void ST::IntermediateNode::loadChildren(NodeIterator children)
{
  while (children.hasNext()) {
    Node* child = *children.next();
    // For a new top, childByTop() hands back a slot that must be filled at once, since later
    // lookups read the term of the children they pass. A second child with the same top would
    // overwrite the first without freeing it.
    Node** slot = childByTop(child->term, true);
    *slot = child;
  }
}

void ST::IntermediateNode::destroyChildren()
{
  // The stack is static, so this walk must not be entered again while it runs. Deleting a child
  // does not restart it, because an intermediate node is emptied before its deletion and its
  // destructor then finds no children left.
  static Stack<Node*> toDelete;
  toDelete.reset();
  toDelete.push(this);
  while (!toDelete.isEmpty()) {
    Node* n = toDelete.pop();
    if (!n->isLeaf()) {
      IntermediateNode* in = static_cast<IntermediateNode*>(n);
      NodeIterator children = in->allChildren();
      while (children.hasNext()) {
        toDelete.push(*children.next());
      }
      in->removeAllChildren();
    }
    // The starting node is emptied but not deleted, because the destructors of the intermediate
    // kinds call this on themselves.
    if (n != this) {
      delete n;
    }
  }
}

void ST::Leaf::loadChildren(LDIterator children)
{
  while (children.hasNext()) {
    insert(children.next());
  }
}

// ---------------------------------------------------------------- array node

ST::UArrIntermediateNode::~UArrIntermediateNode()
{
  if (childCount) {
    destroyChildren();
  }
}

ST::NodeIterator ST::UArrIntermediateNode::allChildren()
{
  return getVirtualIterator(PointerPtrIterator<Node*>(&children[0], &children[childCount]));
}

ST::NodeIterator ST::UArrIntermediateNode::variableChildren()
{
  return getVirtualIterator(
      getFilteredIterator(PointerPtrIterator<Node*>(&children[0], &children[childCount]), IsPtrToVarNodeFn()));
}

ST::Node** ST::UArrIntermediateNode::childByTop(TermList t, bool canCreate)
{
  for (unsigned i = 0; i < childCount; i++) {
    if (TermList::sameTop(t, children[i]->term)) {
      return &children[i];
    }
  }
  if (!canCreate) {
    return nullptr;
  }
  // The last slot is reserved for the closing null, so a child can be added only while childCount
  // is below CAPACITY - 1.
  ASS_L(childCount, CAPACITY - 1);
  childCount++;
  children[childCount] = nullptr;
  return &children[childCount - 1];
}

void ST::UArrIntermediateNode::remove(TermList t)
{
  for (unsigned i = 0; i < childCount; i++) {
    if (TermList::sameTop(t, children[i]->term)) {
      // The last child moves into the gap: removing a from [a, b, c] leaves [c, b, null]. The
      // order is not kept, the removed node is not deleted, and a top that is absent changes
      // nothing.
      childCount--;
      children[i] = children[childCount];
      children[childCount] = nullptr;
      return;
    }
  }
}

// ---------------------------------------------------------------- skip-list node

ST::SListIntermediateNode::~SListIntermediateNode()
{
  if (!children.isEmpty()) {
    destroyChildren();
  }
}

ST::SListIntermediateNode* ST::SListIntermediateNode::assimilate(IntermediateNode* orig)
{
  SListIntermediateNode* res = new SListIntermediateNode(orig->term, orig->childVar);
  // Only pointers are copied, so both nodes refer to the same children until orig is emptied.
  // Deleting orig before makeEmpty() would destroy the subtrees that res now holds.
  res->loadChildren(orig->allChildren());
  orig->makeEmpty();
  delete orig;
  return res;
}

ST::NodeIterator ST::SListIntermediateNode::allChildren()
{
  return getVirtualIterator(NodeSkipList::PtrIterator(children));
}

ST::NodeIterator ST::SListIntermediateNode::variableChildren()
{
  return getVirtualIterator(
      WhileLimitedIterator<NodeSkipList::PtrIterator, IsPtrToVarNodeFn>(NodeSkipList::PtrIterator(children), IsPtrToVarNodeFn()));
}

ST::Node** ST::SListIntermediateNode::childByTop(TermList t, bool canCreate)
{
  return children.findOrCreate(t, canCreate);
}

void ST::SListIntermediateNode::remove(TermList t)
{
  // The child must exist here, whereas the array kind ignores an absent top.
  Node** slot = children.findOrCreate(t, false);
  ASS(slot);
  children.remove(*slot);
}

void ST::SListIntermediateNode::removeAllChildren()
{
  while (!children.isEmpty()) {
    children.pop();
  }
}

// ---------------------------------------------------------------- leaves

ST::UListLeaf::~UListLeaf()
{
  LDList::destroy(entries);
}

ST::LDIterator ST::UListLeaf::allChildren()
{
  return getVirtualIterator(LDList::RefIterator(entries));
}

void ST::UListLeaf::insert(LeafData ld)
{
  entries = LDList::push(ld, entries);
  entryCount++;
}

void ST::UListLeaf::remove(LeafData ld)
{
  if (LDList::remove(ld, entries)) {
    entryCount--;
    return;
  }
  ASSERTION_VIOLATION;
}

ST::SListLeaf* ST::SListLeaf::assimilate(Leaf* orig)
{
  SListLeaf* res = new SListLeaf(orig->term);
  res->loadChildren(orig->allChildren());
  orig->makeEmpty();
  delete orig;
  return res;
}

ST::LDIterator ST::SListLeaf::allChildren()
{
  return getVirtualIterator(LDSkipList::RefIterator(entries));
}

// ---------------------------------------------------------------- factories and conversions

ST::Leaf* ST::createLeaf() { return new UListLeaf(); }
ST::Leaf* ST::createLeaf(TermList term) { return new UListLeaf(term); }
ST::IntermediateNode* ST::createIntermediateNode(unsigned childVar) { return new UArrIntermediateNode(childVar); }
ST::IntermediateNode* ST::createIntermediateNode(TermList term, unsigned childVar)
{
  return new UArrIntermediateNode(term, childVar);
}

// Takes the address of the pointer because the conversion deletes the old leaf and stores its
// replacement there; any other copy of the old pointer is left dangling. Five entries stay a list,
// six are converted, and a leaf already converted is left as it is.
void ST::ensureLeafEfficiency(Leaf** pleaf)
{
  if ((*pleaf)->algorithm() == ALGORITHM_UNSORTED && (*pleaf)->size() > 5) {
    *pleaf = SListLeaf::assimilate(*pleaf);
  }
}

void ST::ensureIntermediateNodeEfficiency(IntermediateNode** pnode)
{
  // A node with three children stays an array, and one with four is converted.
  if ((*pnode)->algorithm() == ALGORITHM_UNSORTED && (*pnode)->size() > 3) {
    *pnode = SListIntermediateNode::assimilate(*pnode);
  }
}

} // namespace Indexing
