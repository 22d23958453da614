// Kernel/ClauseQueue.hpp
//
// The priority queue of clauses from which proof search picks its next clause:
// a skip list ordered by a virtual lessThan, so that the age and the weight
// queues share one implementation. The queue never owns its clauses and never
// touches their reference counts or stores.
//
// The head with its 32 links lives inside the queue, so an empty queue
// allocates nothing. A node is one block sized to its level; the level is not
// stored but recovered from the links (pop) or from the level at which a
// search meets the node (remove). Levels come from the process's one random
// bit supply; the order of the queue does not depend on them.
#ifndef KERNEL_CLAUSEQUEUE_HPP
#define KERNEL_CLAUSEQUEUE_HPP

#include <cstddef>

#include "Lib/Allocator.hpp"
#include "Lib/ElementTypeInfo.hpp"

namespace Kernel {

class Clause;

class ClauseQueue
{
private:
  static const unsigned MAX_HEIGHT = 31;

  struct Node
  {
    Clause* clause;
    /** Links of levels 0 to the node's level; only the head holds all of them. */
    Node* nodes[MAX_HEIGHT + 1];
  };

public:
  USE_ALLOCATOR(ClauseQueue);

  ClauseQueue();
  /** Frees every node; the clauses are untouched. */
  virtual ~ClauseQueue();

  ClauseQueue(const ClauseQueue&) = delete;
  ClauseQueue& operator=(const ClauseQueue&) = delete;

  /** Adds @b c after every clause that is not greater than it. */
  void insert(Clause* c);
  /** Removes @b c and tells whether it was in the queue. */
  bool remove(Clause* c);
  /** Removes and returns the least clause; the queue must not be empty. */
  Clause* pop();
  void removeAll();
  bool isEmpty() const { return _left.nodes[0] == nullptr; }

  /** The clauses in queue order, least first; must not outlive a change of the queue. */
  class Iterator
  {
  public:
    DECL_ELEMENT_TYPE(Clause*);
    explicit Iterator(const ClauseQueue& queue) : _current(queue._left.nodes[0]) {}
    bool hasNext() const { return _current != nullptr; }
    Clause* next()
    {
      Clause* result = _current->clause;
      _current = _current->nodes[0];
      return result;
    }

  private:
    const Node* _current;
  };

protected:
  /** True when @b a must come before @b b. */
  virtual bool lessThan(Clause* a, Clause* b) = 0;

private:
  static size_t nodeSize(unsigned level) { return sizeof(Clause*) + (level + 1) * sizeof(Node*); }
  /** The level of a new node; may raise the height by one. */
  unsigned drawLevel();
  /** Unlinks the first node and returns its clause. */
  Clause* unlinkFirst();
  /** Lowers the height to the highest level that still holds a node, or 0. */
  void lowerHeight();

  unsigned _height;
  Node _left;
};

} // namespace Kernel

#endif // KERNEL_CLAUSEQUEUE_HPP
