// Indexing/SubstitutionTreeFastWalk.hpp
//
// The depth-first leaf search, and the steps around it, shared by the fast
// generalisation and instance iterators. Each step is a template over the
// iterator, so the matcher calls and the iterator's own node entry stay direct
// calls on this hot path. The iterator supplies `enterNode`, `leafReached` and
// `onlyVariableSiblings` (whether a pending sibling that is not a variable is
// passed over).
#ifndef INDEXING_SUBSTITUTIONTREEFASTWALK_HPP
#define INDEXING_SUBSTITUTIONTREEFASTWALK_HPP

#include "Indexing/SubstitutionTree.hpp"

#include "Lib/Assertion.hpp"

namespace Indexing {

/** The shared steps, as static members so that the iterators can befriend them at once. */
struct FastWalk {
  /** Moves `it` to its next leaf whose path the matcher accepts; false when there is none. */
  template <class It>
  static bool findNextLeaf(It& it)
  {
    typedef SubstitutionTree ST;
    typedef ST::SListIntermediateNode::NodeSkipList::Node SLNode;
    ST::Node* curr;
    bool more;
    unsigned k;
    if (it.atLeaf) {
      if (it.pending.isEmpty()) {
        return false;
      }
      it.matcher->backtrack();
      it.atLeaf = false;
      goto nextSibling;
    }
    if (!it.startNode) {
      return false;
    }
    curr = it.startNode;
    it.startNode = nullptr;
    more = it.enterNode(curr);

  tryCurrent:
    if (!curr) {
      goto nextSibling;
    }
    k = more ? it.pendingVars.top() : it.pendingVars.pop();
    if (it.matcher->matchNext(k, curr->term, more)) {
      goto descend;
    }
    curr = nullptr;
    if (!more && !it.pending.isEmpty()) {
      it.matcher->backtrack();
    }

  nextSibling:
    for (;;) {
      if (it.pending.isEmpty()) {
        return false;
      }
      void* p = it.pending.pop();
      if (it.pendingKinds.top() == ST::ALGORITHM_UNSORTED) {
        ST::Node** pos = static_cast<ST::Node**>(p);
        curr = *pos;
        ST::Node** nextPos = pos + 1;
        if (It::onlyVariableSiblings) {
          while (*nextPos && !(*nextPos)->term.isVar()) {
            nextPos++;
          }
        }
        more = *nextPos != nullptr;
        if (more) {
          it.pending.push(nextPos);
        }
      } else {
        SLNode* ln = static_cast<SLNode*>(p);
        curr = ln->value;
        SLNode* nxt = ln->nodes[0];
        more = nxt && (!It::onlyVariableSiblings || nxt->value->term.isVar());
        if (more) {
          it.pending.push(nxt);
        }
      }
      if (more) {
        k = it.pendingVars.top();
      } else {
        it.pendingKinds.pop();
        k = it.pendingVars.pop();
      }
      if (it.matcher->matchNext(k, curr->term, more)) {
        break;
      }
      curr = nullptr;
      if (!more && !it.pending.isEmpty()) {
        it.matcher->backtrack();
      }
    }

  descend:
    for (;;) {
      if (curr->isLeaf()) {
        it.leafEntries = static_cast<ST::Leaf*>(curr)->allChildren();
        it.atLeaf = true;
        it.leafReached();
        return true;
      }
      if (curr->algorithm() == ST::ALGORITHM_UNSORTED && static_cast<ST::UArrIntermediateNode*>(curr)->childCount == 1) {
        ST::UArrIntermediateNode* n = static_cast<ST::UArrIntermediateNode*>(curr);
        unsigned j = n->childVar;
        curr = n->children[0];
        if (!it.matcher->matchNext(j, curr->term, false)) {
          if (more || !it.pending.isEmpty()) {
            it.matcher->backtrack();
          }
          curr = nullptr;
          goto nextSibling;
        }
        continue;
      }
      more = it.enterNode(curr);
      if (!curr) {
        if (!it.pending.isEmpty()) {
          it.matcher->backtrack();
        }
        goto nextSibling;
      }
      goto tryCurrent;
    }
  }

  /**
   * The end of `it.enterNode(node)` at `inode`: `node` becomes `first`, the child to try now (null:
   * none). With a child, special variable k is due for it, and `further` (null, or where the
   * node's remaining children to try begin) is left pending; true when it is.
   */
  template <class It>
  static bool enterChoice(It& it, SubstitutionTree::Node*& node, SubstitutionTree::IntermediateNode* inode,
                            unsigned k, SubstitutionTree::Node* first, void* further)
  {
    node = first;
    if (!first) {
      return false;
    }
    it.pendingVars.push(k);
    if (further) {
      it.pending.push(further);
      it.pendingKinds.push(inode->algorithm());
      return true;
    }
    return false;
  }

  /** Whether `it` has a further leaf entry, moving on to the next accepted leaf where needed. */
  template <class It>
  static bool hasNext(It& it)
  {
    while (!it.leafEntries.hasNext()) {
      if (!it.findNextLeaf()) {
        return false;
      }
    }
    return true;
  }

  /** The next leaf entry of `it`, which has one. */
  template <class It>
  static SubstitutionTree::LeafData* nextEntry(It& it)
  {
    while (!it.leafEntries.hasNext()) {
      if (!it.findNextLeaf()) {
        ASSERTION_VIOLATION;
        break;
      }
    }
    return &it.leafEntries.next();
  }
};

} // namespace Indexing

#endif // INDEXING_SUBSTITUTIONTREEFASTWALK_HPP
