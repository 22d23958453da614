// The debug assertions of Lib's containers: in the build with assertions (the
// sanitizer build) a broken precondition or a broken order aborts with the
// condition, the file and the line instead of reading past the end or
// handing out elements in the wrong order.
#include <gtest/gtest.h>

#include "Lib/ArrayMap.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/BinaryHeap.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Deque.hpp"
#include "Lib/DynamicHeap.hpp"
#include "Lib/IntUnionFind.hpp"
#include "Lib/List.hpp"
#include "Lib/Set.hpp"
#include "Lib/SkipList.hpp"
#include "Lib/Stack.hpp"
#include "Lib/TriangularArray.hpp"

#include "tests/unit/AssertionCases.hpp"

using namespace Lib;

#if TOLMARA_ASSERTIONS

namespace {

struct IntCmp {
  static Comparison compare(int a, int b) { return a < b ? LESS : (a > b ? GREATER : EQUAL); }
};

// The member is not static, so the heap needs an instance: the dynamic heap case passes
// `ObjectCmp()` to the constructor. Elements serve as their own keys.
struct ObjectCmp {
  Comparison compare(unsigned a, unsigned b) const { return IntCmp::compare(static_cast<int>(a), static_cast<int>(b)); }
};

// An order that the test turns round while the heap holds elements, as a key
// changed behind a heap's back would.
bool reversed = false;
// Swapping the arguments turns round strict results and leaves EQUAL alone: 1 against 2 is LESS at
// first and GREATER once the flag is set.
struct FlippingCmp {
  static Comparison compare(int a, int b) { return reversed ? IntCmp::compare(b, a) : IntCmp::compare(a, b); }
};

} // namespace

// GoogleTest runs suites whose names end in DeathTest ahead of the others.
TEST(ContainerAssertionDeathTest, BrokenPreconditionAbortsWithItsCondition)
{
  // Each entry holds a name, the code that must abort and a pattern for the message. The patterns
  // take any line number, so moving an assertion within its file does not break them, but
  // rewording its condition does.
  TestUtil::expectEachAborts({
      {"pop of an empty binary heap",
       [] {
         BinaryHeap<int, IntCmp> heap;
         (void)heap.pop();
       },
       "Assertion violated at .*BinaryHeap\\.hpp:[0-9]+: !isEmpty\\(\\)"},
      {"binary heap whose order changed under its elements",
       [] {
         BinaryHeap<int, FlippingCmp> heap;
         heap.insert(1);
         heap.insert(2);
         // In the turned order 2 comes before 1, so the parent 1 above its child 2 is already
         // wrong. The 0 compares as GREATER than its parent and stays at the bottom, so sifting up
         // does not repair the heap.
         reversed = true;
         heap.insert(0);
       },
       "Assertion violated at .*BinaryHeap\\.hpp:[0-9]+: ordered\\(\\)"},
      {"element inserted twice into a dynamic heap",
       [] {
         DynamicHeap<unsigned, ObjectCmp> heap(ObjectCmp(), 4);
         heap.insert(2);
         heap.insert(2);
       },
       "Assertion violated at .*DynamicHeap\\.hpp:[0-9]+: !contains\\(element\\)"},
      {"pop of an empty skip list",
       [] {
         SkipList<int, IntCmp> list;
         (void)list.pop();
       },
       "Assertion violated at .*SkipList\\.hpp:[0-9]+: !isEmpty\\(\\)"},
      {"removal of a value the skip list does not hold",
       [] {
         SkipList<int, IntCmp> list;
         // One value is present, so the removal fails because 2 is missing and not because the
         // list is empty.
         list.insert(1);
         list.remove(2);
       },
       "Assertion violated at .*SkipList\\.hpp:[0-9]+: found"},
      {"pop of an empty deque",
       [] {
         Deque<int> d;
         (void)d.popFront();
       },
       "Assertion violated at .*Deque\\.hpp:[0-9]+: !isEmpty\\(\\)"},
      {"pop of an empty list",
       [] {
         List<int>* l = nullptr;
         (void)List<int>::pop(l);
       },
       "Assertion violated at .*List\\.hpp:[0-9]+: l"},
      {"list cell deleted twice by its iterator",
       [] {
         List<int>* l = new List<int>(1, new List<int>(2));
         List<int>::DelIterator it(l);
         (void)it.next();
         // The first deletion leaves the iterator without a current cell. The cell of 2 still
         // exists, so the second call fails on `_cur` and not for want of cells.
         it.del();
         it.del();
       },
       "Assertion violated at .*List\\.hpp:[0-9]+: _cur"},
      {"stack iterator below which the stack shrank",
       [] {
         Stack<int> st;
         st.push(1);
         st.push(2);
         // The iterator is made while two elements exist. Popping both leaves its position above
         // the cursor.
         Stack<int>::Iterator it(st);
         st.pop();
         st.pop();
         (void)it.next();
       },
       "Assertion violated at .*Stack\\.hpp:[0-9]+: _pointer <= _stack->_cursor"},
      {"map iterator stepped past its last entry",
       [] {
         DHMap<int, int> map;
         map.insert(1, 10);
         DHMap<int, int>::Iterator it(map);
         while (it.hasNext()) {
           (void)it.next();
         }
         (void)it.next();
       },
       "Assertion violated at .*DHMap\\.hpp:[0-9]+: _next != _last"},
      {"set element given a reserved hash code",
       [] {
         // The second argument is the hash code. Codes 0 and 1 are refused, so 1 is the largest
         // that must abort.
         Set<int> set;
         (void)set.insert(5, 1);
       },
       "Assertion violated at .*Set\\.hpp:[0-9]+: code >= 2u"},
      {"array map key beyond its size",
       [] {
         ArrayMap<int> map(8);
         // The size drops to 4 in a map made for 8, so key 4 is the first one refused.
         map.ensure(4);
         map.set(4, 1);
       },
       "Assertion violated at .*ArrayMap\\.hpp:[0-9]+: key < _size"},
      {"value of an absent array map key",
       [] {
         // Key 1 is in range here, so the abort comes from the missing entry, not from the bounds.
         ArrayMap<int> map(4);
         (void)map.get(1);
       },
       "Assertion violated at .*ArrayMap\\.hpp:[0-9]+: find\\(key\\)"},
      {"triangular cell below the diagonal",
       [] {
         // Both coordinates are below the side 3, and only their order is wrong.
         TriangularArray<int> t(3);
         (void)t.get(0, 1);
       },
       "Assertion violated at .*TriangularArray\\.hpp:[0-9]+: y <= x"},
      {"union-find element out of range",
       [] {
         // Valid elements are 0 to 2, which makes 3 the first one out of range.
         IntUnionFind uf(3);
         (void)uf.root(3);
       },
       "Assertion violated at .*IntUnionFind\\.cpp:[0-9]+: element < _elementCount"},
  });
}

#endif
