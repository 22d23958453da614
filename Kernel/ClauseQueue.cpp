// Kernel/ClauseQueue.cpp
//
// Skip-list insertion, removal and popping for the clause queue.
#include "Lib/Allocator.hpp"

#include "Kernel/ClauseQueue.hpp"

#include "Lib/Random.hpp"

namespace Kernel {

ClauseQueue::ClauseQueue() : _height(0)
{
  _left.clause = nullptr;
  // Links above the height stay unset; drawLevel nulls each one as the height reaches it.
  _left.nodes[0] = nullptr;
}

ClauseQueue::~ClauseQueue()
{
  // Emptying the list never calls lessThan, which is pure virtual once the derived part is gone.
  removeAll();
}

// Each further level is half as likely. A draw above the height adds just one level: at height 2,
// a draw of 5 gives 3.
unsigned ClauseQueue::drawLevel()
{
  unsigned drawn = 0;
  while (Lib::Random::getBit()) {
    drawn++;
  }
  if (drawn <= _height) {
    return drawn;
  }
  if (_height < MAX_HEIGHT) {
    _height++;
    _left.nodes[_height] = nullptr;
    return _height;
  }
  return MAX_HEIGHT;
}

void ClauseQueue::insert(Clause* c)
{
  unsigned level = drawLevel();
  Node* node = static_cast<Node*>(ALLOC_KNOWN(nodeSize(level), "ClauseQueue::Node"));
  node->clause = c;

  Node* p = &_left;
  for (unsigned i = _height + 1; i-- > 0;) {
    Node* next;
    // Passing equal clauses keeps ties in insertion order.
    while ((next = p->nodes[i]) && !lessThan(c, next->clause)) {
      p = next;
    }
    if (i <= level) {
      node->nodes[i] = next;
      p->nodes[i] = node;
    }
  }
}

bool ClauseQueue::remove(Clause* c)
{
  Node* p = &_left;
  Node* found = nullptr;
  unsigned level = 0;
  // Searching from the top down, the first level that meets the node is its highest, which gives
  // the block size to free.
  for (unsigned i = _height + 1; i-- > 0 && !found;) {
    Node* next;
    while ((next = p->nodes[i])) {
      if (next->clause == c) {
        found = next;
        level = i;
        break;
      }
      if (lessThan(c, next->clause)) {
        break;
      }
      p = next;
    }
  }
  if (!found) {
    return false;
  }

  for (unsigned j = level + 1; j-- > 0;) {
    p->nodes[j] = found->nodes[j];
    if (j > 0) {
      // The predecessor may be further right on the level below, so walk on from p.
      while (p->nodes[j - 1] != found) {
        p = p->nodes[j - 1];
      }
    }
  }
  DEALLOC_KNOWN(found, nodeSize(level), "ClauseQueue::Node");
  lowerHeight();
  return true;
}

Clause* ClauseQueue::unlinkFirst()
{
  Node* node = _left.nodes[0];
  _left.nodes[0] = node->nodes[0];
  unsigned level = 0;
  // The first node follows the head on all its levels: if head links 0 to 2 point to it and link 3
  // does not, its level is 2.
  for (unsigned i = 1; i <= _height && _left.nodes[i] == node; i++) {
    _left.nodes[i] = node->nodes[i];
    level = i;
  }
  Clause* result = node->clause;
  DEALLOC_KNOWN(node, nodeSize(level), "ClauseQueue::Node");
  lowerHeight();
  return result;
}

Clause* ClauseQueue::pop()
{
  return unlinkFirst();
}

void ClauseQueue::removeAll()
{
  while (_left.nodes[0]) {
    unlinkFirst();
  }
}

void ClauseQueue::lowerHeight()
{
  while (_height > 0 && !_left.nodes[_height]) {
    _height--;
  }
}

} // namespace Kernel
