// Indexing/SubstitutionTree.cpp
//
// The substitution tree's own algorithms: root bindings, insertion with
// postponed splits and reordering of single-child nodes, removal with
// pruning, and variant lookup. The node kinds are in SubstitutionTreeNodes.cpp.
#include "Indexing/SubstitutionTree.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/BinaryHeap.hpp"

namespace Indexing {

using namespace Kernel;
using namespace Lib;

/** A special variable introduced by insertion and the subterm it replaced. */
struct UnresolvedSplitRecord {
  UnresolvedSplitRecord() : splitVar(0), displacedTerm(TermList::makeEmpty()) {}
  UnresolvedSplitRecord(unsigned v, TermList t) : splitVar(v), displacedTerm(t) {}
  unsigned splitVar;
  TermList displacedTerm;
};

/**
 * Records whose displaced term holds no special variable come first; within a
 * class, higher special variables first. The record popped last ends up on top.
 */
struct BindingComparator {
  static Comparison compare(const UnresolvedSplitRecord& a, const UnresolvedSplitRecord& b)
  {
    // Insertion clones a term only to put special variables into it, so a non-shared term needs
    // further bindings below its node. Of the records (0, f(S1)) and (1, a), the second is popped
    // first, and the node of S0 then lands above that of S1.
    bool aNonShared = a.displacedTerm.isTerm() && !a.displacedTerm.term()->shared();
    bool bNonShared = b.displacedTerm.isTerm() && !b.displacedTerm.term()->shared();
    if (aNonShared != bNonShared) {
      return aNonShared ? GREATER : LESS;
    }
    if (a.splitVar == b.splitVar) {
      return EQUAL;
    }
    return a.splitVar > b.splitVar ? LESS : GREATER;
  }
};

/** Pairs (special variable, term) of a new branch, the highest variable first. */
struct NewBranchComparator {
  static Comparison compare(const std::pair<unsigned, TermList>& a, const std::pair<unsigned, TermList>& b)
  {
    if (a.first == b.first) {
      return EQUAL;
    }
    return a.first > b.first ? LESS : GREATER;
  }
};

SubstitutionTree::SubstitutionTree(int nodes) : nextSpecialVar(0), roots(static_cast<size_t>(nodes)) {}

SubstitutionTree::~SubstitutionTree()
{
  for (size_t i = 0; i < roots.capacity(); i++) {
    if (roots[i]) {
      delete roots[i];
    }
  }
}

void SubstitutionTree::getBindings(Term* t, SpecialVarMap& bindings)
{
  unsigned arity = t->arity();
  for (unsigned i = 0; i < arity; i++) {
    // Keeps the counter above each root variable, so that a variable made by a later split never
    // clashes with an argument position: arity 3 leaves it at 3 or more.
    if (nextSpecialVar <= i) {
      nextSpecialVar = i + 1;
    }
    bindings.insert(i, *t->nthArgument(i));
  }
}

// ---------------------------------------------------------------- insertion

void SubstitutionTree::insert(Node** pnode, SpecialVarMap& bindings, LeafData ld)
{
  ASS(pnode);
  if (*pnode == nullptr) {
    if (bindings.isEmpty()) {
      *pnode = createLeaf();
    } else {
      SpecialVarMap::Iterator it(bindings);
      it.hasNext();
      *pnode = createIntermediateNode(it.nextKey());
    }
  }
  if (bindings.isEmpty()) {
    ASS((*pnode)->isLeaf());
    // The leaf may be replaced by one of another kind, so it is read again through pnode
    // afterwards.
    ensureLeafEfficiency(reinterpret_cast<Leaf**>(pnode));
    static_cast<Leaf*>(*pnode)->insert(ld);
    return;
  }

  // This scratch space is static and shared between calls, so it is emptied first, and insertion
  // must not run inside itself.
  static BinaryHeap<UnresolvedSplitRecord, BindingComparator> unresolvedSplits;
  unresolvedSplits.reset();
  static Stack<std::pair<TermList*, TermList*>> toProcess(64);

  for (;;) {
    // Reordering: single-child array nodes on whose value the entry disagrees go below.
    bool resolve = true;
    while (!(*pnode)->isLeaf() && (*pnode)->algorithm() == ALGORITHM_UNSORTED) {
      UArrIntermediateNode* inode = static_cast<UArrIntermediateNode*>(*pnode);
      if (inode->childCount != 1) {
        break;
      }
      Node* child = inode->children[0];
      unsigned v = inode->childVar;
      TermList t = TermList::makeEmpty();
      if (bindings.find(v, t)) {
        // A child with the same top lets the entry go on through this node. Records collected so
        // far stay pending and are settled further down the path.
        if (inode->childByTop(t, false)) {
          resolve = false;
          break;
        }
      } else {
        // The entry has no value for v when the term mentioning v was taken out above: with S0 ->
        // f(S1), S1 -> a in the tree and S0 = g(b) in the entry, node S0 goes first and node S1
        // follows. A term with special variables of its own stops the walk, and the records are
        // settled above this node.
        TermList ct = child->term;
        if (!(ct.isVar() || (ct.isTerm() && ct.term()->shared()))) {
          break;
        }
      }
      // Take the node out of the path; its binding is resolved below.
      unresolvedSplits.insert(UnresolvedSplitRecord(v, child->term));
      child->term = inode->term;
      *pnode = child;
      // Detaches the child, which now stands in the node's place, before the node is deleted.
      inode->makeEmpty();
      delete inode;
    }

    if (resolve) {
      while (!unresolvedSplits.isEmpty()) {
        UnresolvedSplitRecord r = unresolvedSplits.pop();
        Node* n = *pnode;
        // The new node takes over the term by which the parent finds this slot; n moves below it
        // with the displaced term, and the next record goes above both.
        IntermediateNode* m = createIntermediateNode(n->term, r.splitVar);
        n->term = r.displacedTerm;
        *pnode = m;
        Node** slot = m->childByTop(n->term, true);
        *slot = n;
      }
    }

    // Descending.
    ASS(!(*pnode)->isLeaf());
    IntermediateNode* inode = static_cast<IntermediateNode*>(*pnode);
    TermList t = TermList::makeEmpty();
    bool bound = bindings.find(inode->childVar, t);
    ASS(bound);
    (void)bound;
    bindings.remove(inode->childVar);
    IntermediateNode** pparent = reinterpret_cast<IntermediateNode**>(pnode);
    pnode = inode->childByTop(t, true);

    if (*pnode == nullptr) {
      // A new branch: the remaining bindings in descending order of their variables.
      ASS(unresolvedSplits.isEmpty());
      static BinaryHeap<std::pair<unsigned, TermList>, NewBranchComparator> remaining;
      remaining.reset();
      SpecialVarMap::Iterator bit(bindings);
      while (bit.hasNext()) {
        unsigned var;
        TermList val = bit.next(var);
        remaining.insert(std::make_pair(var, val));
      }
      // A node carries the value of the variable its parent tests. With t = c and S1 = b, S0 = a
      // left, the branch is a node with term c testing S1, a node with term b testing S0 and a
      // leaf with term a.
      TermList cur = t;
      while (!remaining.isEmpty()) {
        std::pair<unsigned, TermList> p = remaining.pop();
        IntermediateNode* n = createIntermediateNode(cur, p.first);
        *pnode = n;
        cur = p.second;
        pnode = n->childByTop(cur, true);
      }
      Leaf* leaf = createLeaf(cur);
      *pnode = leaf;
      leaf->insert(ld);
      // Conversion can replace the parent and with it the slot the branch hangs from, so it waits
      // until the branch is complete.
      ensureIntermediateNodeEfficiency(pparent);
      return;
    }

    // An existing child: compare its term with t, splitting where they differ.
    toProcess.reset();
    toProcess.push(std::make_pair(&(*pnode)->term, &t));
    while (!toProcess.isEmpty()) {
      std::pair<TermList*, TermList*> pr = toProcess.pop();
      TermList* ss = pr.first;
      TermList* tt = pr.second;
      if (*ss == *tt) {
        continue;
      }
      if (TermList::sameTopFunctor(*ss, *tt)) {
        // Subterms are overwritten in place below, which must not touch a shared term, so the node
        // gets its own copy first.
        if (ss->term()->shared()) {
          *ss = TermList(Term::cloneNonShared(ss->term()));
        }
        Term* s = ss->term();
        Term* tr = tt->term();
        unsigned arity = s->arity();
        // Pushed last to first, so the first argument pair is processed first.
        for (unsigned i = arity; i > 0; i--) {
          toProcess.push(std::make_pair(s->nthArgument(i - 1), tr->nthArgument(i - 1)));
        }
        continue;
      }
      unsigned x;
      // A special variable already there is resolved by a node further down, so only the entry's
      // value is noted. Otherwise a new one is made: with nextSpecialVar at 1, node term f(a) and
      // t = f(b), the term becomes f(S1), the record (1, a) waits for a node and S1 is bound to b,
      // so the next round splits and branches.
      if (ss->isSpecialVar()) {
        x = ss->var();
      } else {
        x = nextSpecialVar++;
        unresolvedSplits.insert(UnresolvedSplitRecord(x, *ss));
        *ss = TermList::makeSpecialVar(x);
      }
      bindings.set(x, *tt);
    }

    if (bindings.isEmpty()) {
      ASS((*pnode)->isLeaf());
      ASS(unresolvedSplits.isEmpty());
      ensureLeafEfficiency(reinterpret_cast<Leaf**>(pnode));
      static_cast<Leaf*>(*pnode)->insert(ld);
      return;
    }
  }
}

// ---------------------------------------------------------------- removal

/**
 * Binds, in @b bindings, the special variables of @b nodeTerm to the opposite
 * subterms of @b t. Returns false at a difference no special variable explains
 * (only variant lookup asks for that check).
 */
static bool bindNodeSpecialVars(TermList nodeTerm, TermList t, SubstitutionTree::SpecialVarMap& bindings,
                                bool check)
{
  static Stack<std::pair<TermList, TermList>> toDo(120);
  toDo.reset();
  toDo.push(std::make_pair(nodeTerm, t));
  while (!toDo.isEmpty()) {
    std::pair<TermList, TermList> p = toDo.pop();
    TermList ss = p.first;
    TermList tt = p.second;
    if (ss == tt) {
      continue;
    }
    if (ss.isSpecialVar()) {
      bindings.set(ss.var(), tt);
      continue;
    }
    if (check && !TermList::sameTopFunctor(ss, tt)) {
      return false;
    }
    ASS(TermList::sameTopFunctor(ss, tt));
    Term* s = ss.term();
    Term* tr = tt.term();
    for (unsigned i = s->arity(); i > 0; i--) {
      toDo.push(std::make_pair(*s->nthArgument(i - 1), *tr->nthArgument(i - 1)));
    }
  }
  return true;
}

void SubstitutionTree::remove(Node** pnode, SpecialVarMap& bindings, LeafData ld)
{
  ASS(pnode);
  ASS(*pnode);
  static Stack<Node**> history(1000);
  history.reset();

  while (!(*pnode)->isLeaf()) {
    history.push(pnode);
    IntermediateNode* inode = static_cast<IntermediateNode*>(*pnode);
    TermList t = TermList::makeEmpty();
    bool bound = bindings.find(inode->childVar, t);
    ASS(bound);
    (void)bound;
    pnode = inode->childByTop(t, false);
    ASS(pnode);
    ASS(*pnode);
    TermList nt = (*pnode)->term;
    // The entry is expected to be stored, so node term and value may differ only at special
    // variables, and no check is asked for.
    if (nt != t) {
      bindNodeSpecialVars(nt, t, bindings, false);
    }
  }

  static_cast<Leaf*>(*pnode)->remove(ld);

  // Pruning climbs as long as the removal leaves a node empty. A parent that keeps a single child
  // is not merged with it.
  while ((*pnode)->isEmpty()) {
    Node* node = *pnode;
    if (history.isEmpty()) {
      delete node;
      *pnode = nullptr;
      return;
    }
    IntermediateNode* parent = static_cast<IntermediateNode*>(*history.top());
    // The parent finds the slot by the child's term, so this has to precede the delete.
    parent->remove(node->term);
    delete node;
    pnode = history.pop();
  }
}

// ---------------------------------------------------------------- variant lookup

SubstitutionTree::Leaf* SubstitutionTree::findLeaf(Node* root, SpecialVarMap& bindings)
{
  ASS(root);
  Node* node = root;
  while (!node->isLeaf()) {
    IntermediateNode* inode = static_cast<IntermediateNode*>(node);
    TermList t = TermList::makeEmpty();
    bool bound = bindings.find(inode->childVar, t);
    ASS(bound);
    (void)bound;
    Node** child = inode->childByTop(t, false);
    if (!child) {
      return nullptr;
    }
    node = *child;
    // The slot was chosen by top symbol alone, so a node term f(a) is reached for t = f(b) and
    // rejected here. The caller's map gains the special variables met on the way, even when the
    // lookup fails.
    if (node->term != t && !bindNodeSpecialVars(node->term, t, bindings, true)) {
      return nullptr;
    }
  }
  return static_cast<Leaf*>(node);
}

// ---------------------------------------------------------------- immediate split

SubstitutionTree::Node** SubstitutionTree::Node::split(Node** pnode, TermList* where, int var)
{
  Node* n = *pnode;
  IntermediateNode* m = createIntermediateNode(n->term, static_cast<unsigned>(var));
  // The pointer where has to lead to an argument inside n's term, and that term must not be
  // shared. The new node already holds the same term, so the variable written through where shows
  // up there: splitting f(a) at a with variable 1 gives a node f(S1) above the old node, whose
  // term is now a. The old subterm is saved first because that write destroys it.
  n->term = *where;
  *where = TermList::makeSpecialVar(static_cast<unsigned>(var));
  *pnode = m;
  Node** slot = m->childByTop(n->term, true);
  *slot = n;
  return slot;
}

} // namespace Indexing
