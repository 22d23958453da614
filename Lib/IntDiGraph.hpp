// Lib/IntDiGraph.hpp
//
// Directed multigraph over nodes numbered from 0 in order of creation, and a
// node set. Each node keeps the targets of its edges in order of addition,
// repeats included; a multiset of (from, to) pairs counts how often each edge
// was added, so an edge query costs one hash lookup.

#ifndef LIB_INTDIGRAPH_HPP
#define LIB_INTDIGRAPH_HPP

#include <cstddef>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/DHMultiset.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Stack.hpp"

namespace Lib {

class IntDiGraph
{
public:
  USE_ALLOCATOR(IntDiGraph);

  IntDiGraph() : _nodeCount(0), _capacity(0), _successors(nullptr) {}
  ~IntDiGraph();

  IntDiGraph(const IntDiGraph&) = delete;
  IntDiGraph& operator=(const IntDiGraph&) = delete;

  /** The number of the new node: the old node count. */
  unsigned addNode();
  void addEdge(unsigned from, unsigned to);
  /** How often the edge was added; 0 if never. */
  unsigned edge(unsigned from, unsigned to) const;
  /** The targets of the edges from @b node, in order of addition. */
  void neighbours(unsigned node, const unsigned*& first, unsigned& count) const;


private:
  unsigned _nodeCount;
  unsigned _capacity;
  /** One list per node; slots past the node count hold no list. */
  Stack<unsigned>* _successors;
  DHMultiset<std::pair<unsigned, unsigned>, Hash, Hash> _edges;
};

class IntSubgraph
{
public:
  USE_ALLOCATOR(IntSubgraph);

  /** The one shared empty subgraph. */
  static IntSubgraph& getEmpty();

private:
  DHMultiset<unsigned, Hash, Hash> _nodes;
};

} // namespace Lib

#endif // LIB_INTDIGRAPH_HPP
