// Lib/IntUnionFind.cpp
//
// Union by smaller root and full path compression, and the one-pass listing of
// the classes: as a parent is always smaller than its children, scanning the
// elements in increasing order meets every parent before its children.

#include "Lib/IntUnionFind.hpp"

#include <cstring>

#include "Lib/Assertion.hpp"

namespace Lib {

IntUnionFind::IntUnionFind(int elementCount)
  : _elementCount(elementCount), _modified(true), _parents(nullptr), _links(nullptr), _components(8)
{
  if (elementCount > 0) {
    _parents = static_cast<int*>(ALLOC_KNOWN(elementCount * sizeof(int), "IntUnionFind"));
    _links = static_cast<int*>(ALLOC_KNOWN(elementCount * sizeof(int), "IntUnionFind"));
    for (int i = 0; i < elementCount; i++) {
      _parents[i] = -1;
    }
  }
}

IntUnionFind::~IntUnionFind()
{
  if (_elementCount > 0) {
    DEALLOC_KNOWN(_links, _elementCount * sizeof(int), "IntUnionFind");
    DEALLOC_KNOWN(_parents, _elementCount * sizeof(int), "IntUnionFind");
  }
}

void IntUnionFind::reset()
{
  for (int i = 0; i < _elementCount; i++) {
    _parents[i] = -1;
  }
  _modified = true;
}

int IntUnionFind::root(int element) const
{
  ASS_GE(element, 0);
  ASS_L(element, _elementCount);
  if (_parents[element] == -1) {
    return element;
  }
  static Stack<int> path;
  int current = element;
  while (_parents[current] != -1) {
    ASS_L(_parents[current], current);
    path.push(current);
    current = _parents[current];
  }
  while (!path.isEmpty()) {
    _parents[path.pop()] = current;
  }
  return current;
}

bool IntUnionFind::doUnion(int a, int b)
{
  int rootA = root(a);
  int rootB = root(b);
  if (rootA == rootB) {
    return false;
  }
  if (rootA < rootB) {
    _parents[rootB] = rootA;
  } else {
    _parents[rootA] = rootB;
  }
  _modified = true;
  return true;
}

void IntUnionFind::evalComponents()
{
  if (!_modified) {
    return;
  }
  _components.reset();
  if (_elementCount > 0) {
    std::memcpy(_links, _parents, _elementCount * sizeof(int));
  }
  for (int j = 0; j < _elementCount; j++) {
    if (_links[j] == -1) {
      _components.push(j);
    } else {
      // The parent is smaller, so it is already in its class's chain: put j
      // right after it.
      int parent = _parents[j];
      ASS_L(parent, j);
      _links[j] = _links[parent];
      _links[parent] = j;
    }
  }
  _modified = false;
}

} // namespace Lib
