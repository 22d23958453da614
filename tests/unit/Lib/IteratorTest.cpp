// Virtual iterators and the elementary iterators: reference counting of cores
// (copies, assignment, the shared empty core, proxies over handles), the size
// queries, and the exact sequences that each elementary iterator yields.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "Lib/Exception.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

using namespace Lib;

namespace {

// A core over 0, 1, ..., n-1 that counts its deletions.
int coresDeleted = 0;

// The deletion counter is global and outlives the cores, so a test that reads it has to reset it
// first.
class CountingCore : public IteratorCore<int> {
public:
  explicit CountingCore(int n) : _next(0), _n(n) {}
  ~CountingCore() override { coresDeleted++; }
  bool hasNext() override { return _next < _n; }
  int next() override { return _next++; }
  bool knowsSize() const override { return true; }
  // The full length, also after elements have been taken; it is not the number remaining.
  uint64_t size() const override { return static_cast<uint64_t>(_n); }

private:
  int _next;
  int _n;
};

// The iterator is taken by value. For a plain iterator the caller's copy stays where it was, but a
// VirtualIterator shares its core with the copy, so draining it here exhausts the caller's handle
// too.
template<class It>
auto drain(It it)
{
  std::vector<typename ElementTypeInfo<It>::Type> res;
  while (it.hasNext()) {
    res.push_back(it.next());
  }
  return res;
}

template<typename F>
void expectInvalidOperation(F f, const char* message)
{
  try {
    f();
    // Does not end the test; it records that f returned normally. An exception of another type is
    // not caught here and fails the test through GoogleTest.
    ADD_FAILURE() << "no exception";
  } catch (const InvalidOperationException& e) {
    EXPECT_EQ(e.msg(), message);
  }
}

// An object indexable by position with a length, as a clause is.
struct Triple {
  int elems[3];
  int& operator[](size_t i) { return elems[i]; }
  size_t length() const { return 3; }
};

// Yields its elements by value and records how many it handed out.
struct TakingIterator {
  DECL_ELEMENT_TYPE(char);
  std::vector<char> elems;
  // Kept outside the iterator, so that the position can still be read after the iterator was
  // copied into a wrapper. Copies therefore share one position.
  size_t* taken;
  bool hasNext() const { return *taken < elems.size(); }
  char next() { return elems[(*taken)++]; }
};

struct NotX {
  bool operator()(char c) const { return c != 'x'; }
};

// Yields n handles, each on a fresh CountingCore, by value.
struct HandleMaker {
  DECL_ELEMENT_TYPE(VirtualIterator<int>);
  int left;
  bool hasNext() const { return left > 0; }
  VirtualIterator<int> next()
  {
    left--;
    // The returned handle holds the sole reference to the new core, so the core is deleted as soon
    // as the element is dropped.
    return VirtualIterator<int>(new CountingCore(1));
  }
};

struct Base {
  int tag;
};
struct Derived : Base {};

} // namespace

TEST(VirtualIterator, CopiesShareOneCoreCountedPerHandle)
{
  coresDeleted = 0;
  CountingCore* core = new CountingCore(3);
  // A new core starts at zero; the first handle that takes it raises the count to one and thereby
  // becomes responsible for deleting it.
  EXPECT_EQ(core->refCount(), 0u);
  {
    VirtualIterator<int> a(core);
    EXPECT_EQ(core->refCount(), 1u);
    {
      VirtualIterator<int> b(a);
      EXPECT_EQ(core->refCount(), 2u);
      // Advancing one copy advances the other.
      ASSERT_TRUE(a.hasNext());
      EXPECT_EQ(a.next(), 0);
      ASSERT_TRUE(b.hasNext());
      EXPECT_EQ(b.next(), 1);
      EXPECT_EQ(a.next(), 2);
      EXPECT_FALSE(b.hasNext());
    }
    EXPECT_EQ(core->refCount(), 1u);
    EXPECT_EQ(coresDeleted, 0);
  }
  EXPECT_EQ(coresDeleted, 1);
}

// If the old reference were released first, self-assignment would bring the count from 1 to 0 and
// delete the core that is about to be taken.
TEST(VirtualIterator, AssignmentTakesTheNewReferenceFirst)
{
  coresDeleted = 0;
  VirtualIterator<int> a(new CountingCore(1));
  VirtualIterator<int>& alias = a;
  a = alias;
  EXPECT_EQ(a.core()->refCount(), 1u);
  EXPECT_EQ(coresDeleted, 0);

  VirtualIterator<int> same(a);
  // Two distinct handles on the same core: comparing the addresses of the handles would not detect
  // this case, yet the count must stay at 2.
  a = same;
  EXPECT_EQ(a.core()->refCount(), 2u);
  EXPECT_EQ(coresDeleted, 0);

  VirtualIterator<int> other(new CountingCore(1));
  // The first core loses a reference and is now held by a alone; the second is shared by same and
  // other.
  same = other;
  EXPECT_EQ(a.core()->refCount(), 1u);
  EXPECT_EQ(other.core()->refCount(), 2u);

  a = VirtualIterator<int>();
  EXPECT_EQ(coresDeleted, 1);
  EXPECT_EQ(a.core(), nullptr);

  VirtualIterator<int> moved(std::move(other));
  // A move hands the reference over. Had it copied, the count would be 3, from same, other and
  // moved.
  EXPECT_EQ(moved.core()->refCount(), 2u);
  // A self-move must not clear the handle before reading from it, or the reference would be lost.
  moved = std::move(moved);
  EXPECT_EQ(moved.core()->refCount(), 2u);
  // Both handles held the second core, so one reference disappears without a deletion, leaving
  // coresDeleted at 1.
  same = std::move(moved);
  EXPECT_EQ(same.core()->refCount(), 1u);
  EXPECT_EQ(coresDeleted, 1);
}

TEST(VirtualIterator, DefaultHandleHoldsNothing)
{
  coresDeleted = 0;
  {
    VirtualIterator<int> none;
    EXPECT_EQ(none.core(), nullptr);
    // A handle without a core has no count to raise, so copying and destroying it must cope with
    // the null pointer.
    VirtualIterator<int> copy(none);
    EXPECT_EQ(copy.core(), nullptr);
  }
  EXPECT_EQ(coresDeleted, 0);
}

TEST(VirtualIterator, EmptyHandlesShareOneCore)
{
  VirtualIterator<int> e1 = VirtualIterator<int>::getEmpty();
  // Later checks compare with this starting count and do not assume an exact number of handles.
  uint32_t base = e1.core()->refCount();
  EXPECT_GE(base, 2u); // e1 and the static handle inside getEmpty
  {
    VirtualIterator<int> e2 = VirtualIterator<int>::getEmpty();
    EXPECT_EQ(e2.core(), e1.core());
    EXPECT_EQ(e1.core()->refCount(), base + 1);
  }
  EXPECT_EQ(e1.core()->refCount(), base);

  EXPECT_FALSE(e1.hasNext());
  EXPECT_TRUE(e1.knowsSize());
  EXPECT_EQ(e1.size(), 0u);
  expectInvalidOperation([&] { e1.next(); }, "next() called on EmptyIterator object");

  // Each element type has its own empty core, also references and void.
  VirtualIterator<void> v = VirtualIterator<void>::getEmpty();
  EXPECT_FALSE(v.hasNext());
  VirtualIterator<int&> r = VirtualIterator<int&>::getEmpty();
  EXPECT_FALSE(r.hasNext());
  expectInvalidOperation([&] { r.next(); }, "next() called on EmptyIterator object");
}

TEST(ProxyIterator, SingletonYieldsOnceAndKnowsNoSize)
{
  VirtualIterator<int> vi = getVirtualIterator(SingletonIterator<int>(42));
  EXPECT_EQ(vi.core()->refCount(), 1u);
  EXPECT_FALSE(vi.knowsSize());
  expectInvalidOperation([&] { vi.size(); }, "This iterator cannot retrieve its size.");
  ASSERT_TRUE(vi.hasNext());
  // Asking twice must not use up the element.
  ASSERT_TRUE(vi.hasNext());
  EXPECT_EQ(vi.next(), 42);
  EXPECT_FALSE(vi.hasNext());
  EXPECT_FALSE(vi.hasNext());
}

// The proxy gets a core of its own that stores a copy of the inner handle, hence the second
// reference. Taking elements through outer also advances inner.
TEST(ProxyIterator, WrappingAHandleAddsOneReference)
{
  coresDeleted = 0;
  VirtualIterator<int> inner(new CountingCore(2));
  {
    VirtualIterator<int> outer = getVirtualIterator(inner);
    EXPECT_NE(outer.core(), inner.core());
    EXPECT_EQ(inner.core()->refCount(), 2u);
    // The inner core knows its size; the proxy does not say.
    EXPECT_TRUE(inner.knowsSize());
    EXPECT_FALSE(outer.knowsSize());
    EXPECT_EQ(drain(outer), (std::vector<int>{0, 1}));
  }
  EXPECT_EQ(inner.core()->refCount(), 1u);
  EXPECT_EQ(coresDeleted, 0);
}

TEST(ProxyIterator, DroppingAProxyEarlyReleasesNestedCores)
{
  coresDeleted = 0;
  {
    VirtualIterator<int> outer;
    {
      VirtualIterator<int> inner(new CountingCore(5));
      VirtualIterator<int> middle = getVirtualIterator(inner);
      outer = getVirtualIterator(StaticCastIterator<int, VirtualIterator<int>>(middle));
    }
    // The handles inner and middle are gone by now; the nested cores live on solely because the
    // core of outer holds them in turn.
    ASSERT_TRUE(outer.hasNext());
    EXPECT_EQ(outer.next(), 0);
    EXPECT_EQ(coresDeleted, 0);
  }
  // One of the five elements was taken, so the release must follow from destroying the outer
  // handle and not from reaching the end.
  EXPECT_EQ(coresDeleted, 1);
}

TEST(ProxyIterator, WrapsContainerIteratorsInTheirOrder)
{
  Stack<int> s;
  s.push(1);
  s.push(2);
  s.push(3);
  EXPECT_EQ(drain(getVirtualIterator(Stack<int>::Iterator(s))), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(drain(getVirtualIterator(Stack<int>::BottomFirstIterator(s))),
            (std::vector<int>{1, 2, 3}));

  List<int>* l = List<int>::push(2, List<int>::push(3, nullptr));
  // The element type is int&, so the proxy has to pass references through; otherwise the
  // multiplication below would not reach the list.
  VirtualIterator<int&> refs = getVirtualIterator(List<int>::RefIterator(l));
  while (refs.hasNext()) {
    refs.next() *= 10;
  }
  EXPECT_EQ(drain(List<int>::Iterator(l)), (std::vector<int>{20, 30}));
  List<int>::destroy(l);
}

TEST(RangeIterator, YieldsFromFirstBelowTheEnd)
{
  struct Case { int from, to; std::vector<int> yields; };
  for (auto c : std::initializer_list<Case>{
         {1, 4, {1, 2, 3}}, {1, 1, {}}, {5, 2, {}}, {-2, 1, {-2, -1, 0}}, {0, 1, {0}}}) {
    EXPECT_EQ(drain(RangeIterator<int>(c.from, c.to)), c.yields) << c.from << " " << c.to;
  }
  EXPECT_EQ(drain(RangeIterator<unsigned>(2, 4)), (std::vector<unsigned>{2, 3}));
}

// The first index i runs from start below firstBound, and its partner from i + 1 below end. With
// (0, 2, 4), 0 is paired with 1, 2, 3 and 1 with 2, 3. An i without a partner is passed over, as 2
// in (0, 3, 3), and (0, 1, 1) yields nothing at all.
TEST(Combination2Iterator, YieldsEachLaterPartnerOfTheFirstIndices)
{
  typedef std::pair<unsigned, unsigned> P;
  struct Case { unsigned start, firstBound, end; std::vector<P> yields; };
  for (auto c : std::initializer_list<Case>{
         {0, 2, 4, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}}},
         {0, 3, 3, {{0, 1}, {0, 2}, {1, 2}}},
         {0, 0, 3, {}},
         {2, 2, 5, {}},
         {0, 1, 1, {}},
         {0, 1, 2, {{0, 1}}},
         {1, 3, 4, {{1, 2}, {1, 3}, {2, 3}}},
         {0, 4, 4, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}}}) {
    Combination2Iterator<unsigned> it(c.start, c.firstBound, c.end);
    EXPECT_EQ(drain(it), c.yields) << c.start << " " << c.firstBound << " " << c.end;
  }
}

TEST(Combination2Iterator, StaysFinished)
{
  Combination2Iterator<int> it(0, 2, 2);
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(it.next(), std::make_pair(0, 1));
  // The next first index, 1, is below its bound but has no partner below 2, so the iteration must
  // end here and not offer an invalid pair.
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(it.hasNext());
}

TEST(ArrayishObjectIterator, YieldsUpToTheCount)
{
  Triple t{{7, 8, 9}};
  EXPECT_EQ(drain(ArrayishObjectIterator<Triple>(t)), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(drain(ArrayishObjectIterator<Triple>(t, 0)), (std::vector<int>{}));
  EXPECT_EQ(drain(ArrayishObjectIterator<Triple>(t, 1)), (std::vector<int>{7}));
  // The count is fixed when the iterator is made; the elements are read when taken.
  ArrayishObjectIterator<Triple> it(t, 2);
  t.elems[1] = 80;
  EXPECT_EQ(drain(it), (std::vector<int>{7, 80}));
}

TEST(PointerPtrIterator, YieldsAddressesOfTheSlots)
{
  int arr[3] = {1, 2, 3};
  EXPECT_FALSE(PointerPtrIterator<int>(arr, arr).hasNext());
  PointerPtrIterator<int> it(arr, arr + 3);
  std::vector<int*> addresses = drain(it);
  EXPECT_EQ(addresses, (std::vector<int*>{arr, arr + 1, arr + 2}));
  *addresses[1] = 20;
  EXPECT_EQ(arr[1], 20);
}

TEST(WhileLimitedIterator, StopsAtTheFirstFailingElementForGood)
{
  size_t taken = 0;
  WhileLimitedIterator<TakingIterator, NotX> it(TakingIterator{{'a', 'b', 'x', 'c'}, &taken},
                                                NotX());
  ASSERT_TRUE(it.hasNext());
  ASSERT_TRUE(it.hasNext());
  // hasNext() has to take an element to test it, so it must remember that element for next(); the
  // second call takes nothing further.
  EXPECT_EQ(taken, 1u);
  EXPECT_EQ(it.next(), 'a');
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(it.next(), 'b');
  EXPECT_FALSE(it.hasNext());
  // Another fetch at this point would return c, which satisfies the condition, and the iteration
  // would wrongly resume.
  EXPECT_FALSE(it.hasNext());
  // x was taken and kept; c never was.
  EXPECT_EQ(taken, 3u);
}

TEST(WhileLimitedIterator, AllPassingAndEmpty)
{
  size_t taken = 0;
  EXPECT_EQ(drain(WhileLimitedIterator<TakingIterator, NotX>(
              TakingIterator{{'a', 'b'}, &taken}, NotX())),
            (std::vector<char>{'a', 'b'}));
  taken = 0;
  EXPECT_EQ(drain(WhileLimitedIterator<TakingIterator, NotX>(TakingIterator{{'x'}, &taken},
                                                             NotX())),
            (std::vector<char>{}));
}

// With void there is no value to return, but next() still has to take the element from the inner
// iterator and destroy it, or the iteration would never advance.
TEST(StaticCastIterator, ToVoidStepsAndReleasesEachElement)
{
  coresDeleted = 0;
  StaticCastIterator<void, HandleMaker> it(HandleMaker{3});
  int steps = 0;
  while (it.hasNext()) {
    it.next();
    steps++;
    // Checked inside the loop: each core must go during its own step and not be held until the
    // iterator dies.
    EXPECT_EQ(coresDeleted, steps);
  }
  EXPECT_EQ(steps, 3);

  coresDeleted = 0;
  VirtualIterator<void> v = getVirtualIterator(StaticCastIterator<void, HandleMaker>(HandleMaker{2}));
  while (v.hasNext()) {
    v.next();
  }
  EXPECT_EQ(coresDeleted, 2);
}

TEST(StaticCastIterator, CastsWithinAHierarchy)
{
  Derived d1, d2;
  d1.tag = 1;
  d2.tag = 2;
  List<Base*>* l = List<Base*>::push(&d1, List<Base*>::push(&d2, nullptr));
  // The downcast is valid because the list holds addresses of Derived objects; a static cast does
  // not check this.
  StaticCastIterator<Derived*, List<Base*>::Iterator> it{List<Base*>::Iterator(l)};
  EXPECT_EQ(drain(it), (std::vector<Derived*>{&d1, &d2}));
  List<Base*>::destroy(l);
}

// Unlike copies of a VirtualIterator, which advance together, this copy carries its own state.
TEST(SingletonIterator, CopiesIterateOnTheirOwn)
{
  SingletonIterator<int> a(5);
  SingletonIterator<int> b(a);
  EXPECT_EQ(a.next(), 5);
  EXPECT_FALSE(a.hasNext());
  ASSERT_TRUE(b.hasNext());
  EXPECT_EQ(b.next(), 5);
}
