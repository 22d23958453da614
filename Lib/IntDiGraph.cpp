// Lib/IntDiGraph.cpp
//
// Node storage and edges of the directed multigraph. The per-node successor
// stacks live in one raw block from the allocator, so growing the node array
// moves the stacks in place of copying their contents.

#include "Lib/IntDiGraph.hpp"

#include <new>

namespace Lib {

IntDiGraph::~IntDiGraph()
{
  for (unsigned i = _nodeCount; i > 0; i--) {
    _successors[i - 1].~Stack();
  }
  if (_successors) {
    DEALLOC_KNOWN(_successors, _capacity * sizeof(Stack<unsigned>), "IntDiGraph");
  }
}

unsigned IntDiGraph::addNode()
{
  unsigned node = _nodeCount++;
  if (_nodeCount > _capacity) {
    unsigned newCapacity = 2 * _capacity;
    if (newCapacity < _nodeCount) {
      newCapacity = _nodeCount;
    }
    Stack<unsigned>* newSuccessors =
      static_cast<Stack<unsigned>*>(ALLOC_KNOWN(newCapacity * sizeof(Stack<unsigned>), "IntDiGraph"));
    for (unsigned i = 0; i < node; i++) {
      ::new (static_cast<void*>(newSuccessors + i)) Stack<unsigned>(std::move(_successors[i]));
      _successors[i].~Stack();
    }
    if (_successors) {
      DEALLOC_KNOWN(_successors, _capacity * sizeof(Stack<unsigned>), "IntDiGraph");
    }
    _successors = newSuccessors;
    _capacity = newCapacity;
  }
  ::new (static_cast<void*>(_successors + node)) Stack<unsigned>();
  return node;
}

void IntDiGraph::addEdge(unsigned from, unsigned to)
{
  _successors[from].push(to);
  _edges.insert(std::make_pair(from, to), 1);
}

unsigned IntDiGraph::edge(unsigned from, unsigned to) const
{
  return _edges.multiplicity(std::make_pair(from, to));
}

void IntDiGraph::neighbours(unsigned node, const unsigned*& first, unsigned& count) const
{
  const Stack<unsigned>& list = _successors[node];
  count = static_cast<unsigned>(list.size());
  first = count ? &list[0] : nullptr;
}

IntSubgraph& IntSubgraph::getEmpty()
{
  static IntSubgraph empty;
  return empty;
}

} // namespace Lib
