// Lib/SkipList.hpp
//
// Ordered list with probabilistic balancing, for the children of substitution-tree
// nodes with many children and for per-symbol clause lists. Level 0 links every
// node in non-decreasing comparator order (equal values stay in insertion order,
// the newest last); each higher level links a subset. A node is one allocation
// sized to its top level. Levels come from the process's one random bit source,
// so the shape of a list follows the seed and every earlier draw; a list never
// has more than 32 levels.

#ifndef LIB_SKIPLIST_HPP
#define LIB_SKIPLIST_HPP

#include <cstddef>
#include <new>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/Random.hpp"

namespace Lib {

/** Test access to the internals; defined only by tests. */
struct SkipListTesting;

template<typename T, class Comparator>
class SkipList
{
  friend struct SkipListTesting;

  static const int MAX_LEVELS = 32;

public:
  /** A cell: its value and its links; nodes[0] is the next cell of the bottom level. */
  struct Node
  {
    T value;
    /** One link per level from 0 up to the node's top level. */
    Node* nodes[1];
  };

  USE_ALLOCATOR(SkipList);

  SkipList() : _left(allocateNode(MAX_LEVELS)), _levels(0)
  {
    ::new (static_cast<void*>(&_left->value)) T();
    for (int i = 0; i <= MAX_LEVELS; i++) {
      _left->nodes[i] = nullptr;
    }
  }

  ~SkipList()
  {
    while (!isEmpty()) {
      pop();
    }
    _left->value.~T();
    freeNode(_left, MAX_LEVELS);
  }

  SkipList(const SkipList&) = delete;
  SkipList& operator=(const SkipList&) = delete;

  /** Adds @b value after the values that compare equal to it. */
  void insert(T value)
  {
    int top = randomLevel();
    // Every level of the new node is in use, so the walk below links each of them.
    ASS_L(top, _levels);
    Node* node = allocateNode(top);
    ::new (static_cast<void*>(&node->value)) T(value);
    Node* current = _left;
    for (int level = _levels - 1; level >= 0; level--) {
      Node* next;
      while ((next = current->nodes[level]) && Comparator::compare(next->value, value) != GREATER) {
        current = next;
      }
      if (level <= top) {
        node->nodes[level] = current->nodes[level];
        current->nodes[level] = node;
      }
    }
    // After the values not greater than it, before the greater ones.
    ASS(!node->nodes[0] || Comparator::compare(node->nodes[0]->value, value) == GREATER);
  }

  /**
   * The stored value that compares equal to @b key; when there is none, null if
   * !canCreate, else a new node's value, value-initialised (null), for the
   * caller to fill. The level of a new node is drawn only when it is created.
   */
  template<typename Key>
  T* findOrCreate(Key key, bool canCreate)
  {
    Node* predecessors[MAX_LEVELS];
    Node* current = _left;
    for (int level = _levels - 1; level >= 0; level--) {
      Node* next;
      for (;;) {
        next = current->nodes[level];
        if (!next) {
          break;
        }
        Comparison c = Comparator::compare(next->value, key);
        if (c == EQUAL) {
          return &next->value;
        }
        if (c == GREATER) {
          break;
        }
        current = next;
      }
      predecessors[level] = current;
    }
    if (!canCreate) {
      return nullptr;
    }
    int oldLevels = _levels;
    int top = randomLevel();
    ASS_L(top, _levels);
    if (_levels > oldLevels) {
      predecessors[top] = _left;
    }
    Node* node = allocateNode(top);
    ::new (static_cast<void*>(&node->value)) T();
    for (int level = top; level >= 0; level--) {
      node->nodes[level] = predecessors[level]->nodes[level];
      predecessors[level]->nodes[level] = node;
    }
    return &node->value;
  }

  /** Removes one node equal to @b value, which must be present. */
  void remove(const T& value)
  {
    Node* current = _left;
    Node* found = nullptr;
    int foundTop = 0;
    for (int level = _levels - 1; level >= 0; level--) {
      Node* next;
      while ((next = current->nodes[level]) && Comparator::compare(next->value, value) == LESS) {
        current = next;
      }
      if (next && Comparator::compare(next->value, value) == EQUAL) {
        found = next;
        foundTop = level;
        break;
      }
    }

    ASS(found);
    Node* victim = found;
    int victimTop = foundTop;
    Node* predecessor = current;
    // Prefer an equal lower successor: unlinking it touches fewer levels.
    Node* successor = found->nodes[0];
    if (foundTop > 0 && successor && successor != found->nodes[foundTop] &&
        Comparator::compare(successor->value, value) == EQUAL) {
      victim = successor;
      victimTop = 0;
      while (victimTop + 1 < foundTop && found->nodes[victimTop + 1] == successor) {
        victimTop++;
      }
      predecessor = found;
    }

    for (int level = victimTop; level >= 0; level--) {
      while (predecessor->nodes[level] != victim) {
        predecessor = predecessor->nodes[level];
      }
      predecessor->nodes[level] = victim->nodes[level];
    }
    victim->value.~T();
    freeNode(victim, victimTop);
  }

  /** Removes and returns the least value; the list must not be empty. */
  T pop()
  {
    ASS(!isEmpty());
    Node* first = _left->nodes[0];
    int top = 0;
    while (top + 1 < _levels && _left->nodes[top + 1] == first) {
      top++;
    }
    for (int level = top; level >= 0; level--) {
      _left->nodes[level] = first->nodes[level];
    }
    T result(first->value);
    first->value.~T();
    freeNode(first, top);
    return result;
  }

  bool isEmpty() const { return _left->nodes[0] == nullptr; }

  size_t size() const
  {
    size_t count = 0;
    for (const Node* node = _left->nodes[0]; node; node = node->nodes[0]) {
      count++;
    }
    return count;
  }

  /** Levels in use. */
  int levels() const { return _levels; }

  /** The first cell of the bottom level, null when the list is empty; walk on through nodes[0]. */
  Node* firstNode() const { return _left->nodes[0]; }

  /** Pointers to the values in order. */
  class PtrIterator
  {
  public:
    DECL_ELEMENT_TYPE(T*);
    explicit PtrIterator(const SkipList& list) : _current(list._left) {}
    bool hasNext() const { return _current->nodes[0] != nullptr; }
    T* next()
    {
      _current = _current->nodes[0];
      return &_current->value;
    }

  private:
    Node* _current;
  };

  /** References to the values in order. */
  class RefIterator
  {
  public:
    DECL_ELEMENT_TYPE(T&);
    explicit RefIterator(const SkipList& list) : _current(list._left) {}
    bool hasNext() const { return _current->nodes[0] != nullptr; }
    T& next()
    {
      _current = _current->nodes[0];
      return _current->value;
    }

  private:
    Node* _current;
  };

private:
  /** Bytes of a node whose top level is @b top. */
  static size_t nodeSize(int top) { return sizeof(Node) + top * sizeof(Node*); }

  static Node* allocateNode(int top) { return static_cast<Node*>(ALLOC_KNOWN(nodeSize(top), "SkipList::Node")); }
  static void freeNode(Node* node, int top) { DEALLOC_KNOWN(node, nodeSize(top), "SkipList::Node"); }

  /**
   * The top level for a node whose drawn level is @b drawn: at or above the
   * levels in use it opens one new level (or takes the last at 32 levels).
   */
  static int boundLevel(int drawn, int& levels)
  {
    if (drawn < levels) {
      return drawn;
    }
    if (levels < MAX_LEVELS) {
      return levels++;
    }
    return MAX_LEVELS - 1;
  }

  /** The count of 1 bits before the first 0 bit, bounded by boundLevel. */
  int randomLevel()
  {
    int drawn = 0;
    while (Random::getBit()) {
      drawn++;
    }
    return boundLevel(drawn, _levels);
  }

  /** The head: no value of meaning, 33 links. */
  Node* _left;
  int _levels;
};

} // namespace Lib

#endif // LIB_SKIPLIST_HPP
