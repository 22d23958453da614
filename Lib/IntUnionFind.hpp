// Lib/IntUnionFind.hpp
//
// Partition of 0..n-1 into classes, with the classes listed on demand. Every
// parent is smaller than its children, so the root of a class is its smallest
// element; root() compresses the whole path it walks. evalComponents() chains
// the elements of each class from its root in one pass over a copy of the
// parents, and lists the roots in increasing order.

#ifndef LIB_INTUNIONFIND_HPP
#define LIB_INTUNIONFIND_HPP

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/ElementTypeInfo.hpp"
#include "Lib/Stack.hpp"

namespace Lib {

class IntUnionFind
{
public:
  USE_ALLOCATOR(IntUnionFind);

  /** @b elementCount singleton classes. */
  explicit IntUnionFind(int elementCount);
  ~IntUnionFind();

  IntUnionFind(const IntUnionFind&) = delete;
  IntUnionFind& operator=(const IntUnionFind&) = delete;

  /** Makes every class a singleton again; the component list stays until evalComponents. */
  void reset();
  /** The root (smallest element) of the class of @b element. */
  int root(int element) const;
  /** Joins the classes of @b a and @b b; false when they are one class already. */
  bool doUnion(int a, int b);
  /** Refreshes the component list and the chains after a change. */
  void evalComponents();
  /** Number of classes found by the last evalComponents. */
  int getComponentCount() const { return static_cast<int>(_components.size()); }

  /** Roots from the last evalComponents, the largest first. */
  class ComponentIterator
  {
  public:
    DECL_ELEMENT_TYPE(int);
    explicit ComponentIterator(const IntUnionFind& unionFind) : _roots(unionFind._components) {}
    bool hasNext() { return _roots.hasNext(); }
    int next() { return _roots.next(); }

  private:
    Stack<int>::ConstIterator _roots;
  };

  /** Elements of the class of @b root, the root first; valid after evalComponents. */
  class ElementIterator
  {
  public:
    DECL_ELEMENT_TYPE(int);
    ElementIterator(const IntUnionFind& unionFind, int root) : _links(unionFind._links), _next(root) {}
    bool hasNext() const { return _next != -1; }
    int next()
    {
      ASS(hasNext());
      int element = _next;
      _next = _links[element];
      return element;
    }

  private:
    const int* _links;
    int _next;
  };

private:
  int _elementCount;
  /** Set by every change of the partition, cleared by evalComponents. */
  bool _modified;
  /** Parent of each element, -1 for a root. */
  int* _parents;
  /** Next element of the same class, -1 at the end; filled by evalComponents. */
  int* _links;
  Stack<int> _components;
};

} // namespace Lib

#endif // LIB_INTUNIONFIND_HPP
