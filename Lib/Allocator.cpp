// Lib/Allocator.cpp
//
// Size classes, reserve pages, whole pages and the memory-limit report.
//
// Signal handlers (the time-out and signal reports) may allocate while the code
// they interrupted is in the middle of an allocator operation. Every operation
// therefore runs under the _busy flag; a request that arrives while it is set is
// served from a static emergency arena (or, once that is used up, straight from
// the system) without reading or writing any free list, page list or counter.
// Such blocks have the ordinary layout, so releasing one later is harmless.
#include "Lib/Allocator.hpp"

#include <atomic>
#include <cstdlib>
#include <ostream>

#include <sys/mman.h>

#include "Lib/AddressSpace.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Reporter.hpp"
#include "Lib/System.hpp"

namespace Lib {

Allocator* Allocator::current = nullptr;
Allocator* Allocator::_all[Allocator::MAX_ALLOCATORS];
int Allocator::_total = 0;
Allocator::Page* Allocator::_pages[Allocator::PAGE_LIST_COUNT];
size_t Allocator::_usedMemory = 0;
size_t Allocator::_memoryLimit = 0;
size_t Allocator::_tolerated = 0;
int Allocator::_initialised = 0;
volatile sig_atomic_t Allocator::_busy = 0;

namespace {

// Blocks for allocations made while an allocator operation is interrupted.
const size_t EMERGENCY_BYTES = 1 << 20;
alignas(16) char s_emergency[EMERGENCY_BYTES];
std::atomic<size_t> s_emergencyUsed(0);

inline bool inEmergencyArena(const void* p)
{
  const char* c = static_cast<const char*>(p);
  return c >= s_emergency && c < s_emergency + EMERGENCY_BYTES;
}

// Cuts `bytes` from the arena, or null when they do not fit. A handler that
// interrupts another handler here gets a block of its own.
char* emergencyBlock(size_t bytes)
{
  size_t at = s_emergencyUsed.load();
  do {
    if (bytes > EMERGENCY_BYTES - at) {
      return nullptr;
    }
  } while (!s_emergencyUsed.compare_exchange_weak(at, at + bytes));
  return s_emergency + at;
}

inline size_t classIndex(size_t size) { return (size - 1) / 8; }
inline size_t classBytes(size_t size) { return 8 * (classIndex(size) + 1); }

// Page units minus one for a content of `size` bytes after `header` bytes;
// written so that it cannot overflow for any size.
inline size_t pageIndex(size_t size, size_t header)
{
  return size / Allocator::PAGE_SIZE + (size % Allocator::PAGE_SIZE + header - 1) / Allocator::PAGE_SIZE;
}

// Large blocks (the sharing table, big maps and stacks) are read at random
// places, and each read of a new 4 KB page there costs a TLB miss. Asks the
// system to back the 2 MB-aligned inside of such a block with huge pages;
// advisory only, nothing else changes when the system says no.
inline void adviseHugePages(void* block, size_t bytes)
{
#ifdef MADV_HUGEPAGE
  const uintptr_t huge = uintptr_t(1) << 21;
  uintptr_t from = (reinterpret_cast<uintptr_t>(block) + huge - 1) & ~(huge - 1);
  uintptr_t to = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(huge - 1);
  if (to > from) {
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  }
#else
  (void)block;
  (void)bytes;
#endif
}

// The page bytes for page index q, saturated instead of wrapping.
inline size_t pageBytes(size_t q)
{
  const size_t max = ~size_t(0);
  return q >= max / Allocator::PAGE_SIZE ? max : (q + 1) * Allocator::PAGE_SIZE;
}

} // namespace

Allocator::Initialiser::Initialiser()
{
  if (_initialised++ == 0) {
    initialise();
  }
}

Allocator::Initialiser::~Initialiser()
{
  if (--_initialised == 0) {
    cleanup();
  }
}

void Allocator::initialise()
{
  _memoryLimit = DEFAULT_LIMIT;
  _tolerated = DEFAULT_TOLERATED;
  for (size_t i = 0; i < PAGE_LIST_COUNT; i++) {
    _pages[i] = nullptr;
  }
  current = newAllocator();
}

void Allocator::cleanup()
{
  for (int i = _total - 1; i >= 0; i--) {
    delete _all[i];
    _all[i] = nullptr;
  }
  _total = 0;
  current = nullptr;
  for (size_t i = PAGE_LIST_COUNT; i-- > 0;) {
    Page* p = _pages[i];
    while (p) {
      Page* next = p->next;
      std::free(p);
      p = next;
    }
    _pages[i] = nullptr;
  }
}

Allocator* Allocator::newAllocator()
{
  if (_total >= MAX_ALLOCATORS) {
    throw Exception("The maximal number of allocators exceeded.");
  }
  Allocator* a = new Allocator();
  _all[_total++] = a;
  return a;
}

void Allocator::setMemoryLimit(size_t bytes)
{
  _memoryLimit = bytes;
  _tolerated = bytes + bytes / 10;
}

Allocator::Allocator()
  : _myPages(nullptr), _reserveBytesAvailable(0), _nextAvailableReserve(nullptr)
{
  for (size_t i = 0; i < FREE_LIST_COUNT; i++) {
    _freeList[i] = nullptr;
  }
}

Allocator::~Allocator()
{
  releaseAllPages();
}

// Moves every page of this allocator to the free-page lists; they still count
// as used memory.
void Allocator::releaseAllPages()
{
  Page* p = _myPages;
  while (p) {
    Page* next = p->next;
    size_t q = (p->size - 1) / PAGE_SIZE;
    p->next = _pages[q];
    _pages[q] = p;
    p = next;
  }
  _myPages = nullptr;
  _reserveBytesAvailable = 0;
  _nextAvailableReserve = nullptr;
}

[[noreturn]] HANDLER_PATH void Allocator::memoryLimitExceeded(bool setReason)
{
  // With a memory limit set, a refusal under a limit on the address space is
  // that limit reached (the program sets one from the memory limit); only a
  // refusal without one leaves the termination reason alone.
  if (!setReason && _tolerated != 0 && AddressSpace::limited()) {
    setReason = true;
  }
  Reporter* reporter = Reporter::installed();
  {
    OutputSection section;
    env.startLine();
    reportTarvexStatus('m');
    env.out() << "Memory limit exceeded!\n";
    if (reporter) {
      reporter->memoryLimit(env.out(), setReason);
    }
  }
  System::terminateImmediately(1);
}

[[noreturn]] HANDLER_PATH void Allocator::unsupportedAmount(size_t bytes)
{
  {
    OutputSection section;
    env.startLine();
    reportTarvexStatus('m');
    env.out() << "Unsupported amount of allocated memory: " << bytes << "!\n";
    if (Reporter* reporter = Reporter::installed()) {
      reporter->printStatistics(env.out());
    }
  }
  System::terminateImmediately(1);
}

// Counts s bytes taken from the system against the tolerated amount.
void Allocator::charge(size_t s)
{
  if (_tolerated != 0 && (s > _tolerated || _usedMemory > _tolerated - s)) {
    _tolerated = (_usedMemory + s < _usedMemory) ? ~size_t(0) : _usedMemory + s;
    _tolerated = (_tolerated > ~size_t(0) - LIMIT_SLACK) ? ~size_t(0) : _tolerated + LIMIT_SLACK;
    memoryLimitExceeded(true);
  }
  _usedMemory += s;
}

void* Allocator::systemBlock(size_t s)
{
  void* mem = std::malloc(s);
  if (!mem) {
    memoryLimitExceeded(false);
  }
  return mem;
}

#if !TOLMARA_SYSTEM_ALLOC

// A block for a request made while an allocator operation is interrupted. It is
// laid out like an ordinary block of its kind: a page header (linked to itself,
// so that unlinking it touches no other page) for large blocks, the size word in
// front for blocks of unknown size.
void* Allocator::reentrantAllocate(size_t size, bool unknown)
{
  size_t front = unknown ? 8 : 0;
  bool large = size > MAX_SMALL - front;
  size_t bytes;
  if (large) {
    size_t q = pageIndex(size, PAGE_HEADER + front);
    if (q >= PAGE_LIST_COUNT) {
      unsupportedAmount(pageBytes(q));
    }
    bytes = pageBytes(q);
  } else {
    bytes = classBytes(size + front);
  }
  char* mem = emergencyBlock(bytes);
  if (!mem) {
    mem = static_cast<char*>(std::malloc(bytes));
    if (!mem) {
      memoryLimitExceeded(false);
    }
  }
  if (large) {
    Page* p = reinterpret_cast<Page*>(mem);
    p->next = p;
    p->previous = p;
    p->size = bytes;
    mem = p->content;
  }
  if (unknown) {
    *reinterpret_cast<size_t*>(mem) = size + 8;
    mem += 8;
  }
  return mem;
}

void* Allocator::allocateSmall(size_t size)
{
  size_t k = classIndex(size);
  void* block = _freeList[k];
  if (block) {
    _freeList[k] = *static_cast<void**>(block);
    return block;
  }
  size_t c = 8 * (k + 1);
  if (_reserveBytesAvailable < c) {
    if (_reserveBytesAvailable != 0) {
      size_t r = _reserveBytesAvailable;
      void** rest = reinterpret_cast<void**>(_nextAvailableReserve);
      *rest = _freeList[classIndex(r)];
      _freeList[classIndex(r)] = rest;
    }
    Page* p = _pages[0];
    if (p) {
      _pages[0] = p->next;
    } else {
      charge(PAGE_SIZE);
      p = static_cast<Page*>(systemBlock(PAGE_SIZE));
    }
    p->size = PAGE_SIZE;
    linkPage(p);
    _reserveBytesAvailable = RESERVE_SPACE;
    _nextAvailableReserve = p->content;
  }
  block = _nextAvailableReserve;
  _nextAvailableReserve += c;
  _reserveBytesAvailable -= c;
  return block;
}

void Allocator::deallocateSmall(void* obj, size_t size)
{
  size_t k = classIndex(size);
  *static_cast<void**>(obj) = _freeList[k];
  _freeList[k] = obj;
}

void Allocator::linkPage(Page* p)
{
  p->previous = nullptr;
  p->next = _myPages;
  if (_myPages) {
    _myPages->previous = p;
  }
  _myPages = p;
}

Allocator::Page* Allocator::pagesFor(size_t q)
{
  if (q >= PAGE_LIST_COUNT) {
    unsupportedAmount(pageBytes(q));
  }
  size_t bytes = (q + 1) * PAGE_SIZE;
  Page* p = _pages[q];
  if (p) {
    _pages[q] = p->next;
  } else {
    charge(bytes);
    p = static_cast<Page*>(systemBlock(bytes));
    adviseHugePages(p, bytes);
  }
  p->size = bytes;
  linkPage(p);
  return p;
}

void Allocator::releasePage(Page* p)
{
  if (inEmergencyArena(p)) {
    return;
  }
  if (p->previous) {
    p->previous->next = p->next;
  } else if (_myPages == p) {
    _myPages = p->next;
  }
  if (p->next) {
    p->next->previous = p->previous;
  }
  size_t q = (p->size - 1) / PAGE_SIZE;
  p->next = _pages[q];
  _pages[q] = p;
}

void* Allocator::allocateKnownOutOfLine(size_t size)
{
  if (size == 0) {
    size = 1;
  }
  if (_busy) {
    return reentrantAllocate(size, false);
  }
  busyEnter();
  void* res = size <= MAX_SMALL ? allocateSmall(size) : pagesFor(pageIndex(size, PAGE_HEADER))->content;
  busyLeave();
  return res;
}

void Allocator::deallocateKnownOutOfLine(void* obj, size_t size)
{
  if (!obj || _busy) {
    return;
  }
  busyEnter();
  if (size == 0) {
    size = 1;
  }
  if (size <= MAX_SMALL) {
    deallocateSmall(obj, size);
  } else {
    releasePage(reinterpret_cast<Page*>(static_cast<char*>(obj) - PAGE_HEADER));
  }
  busyLeave();
}

void* Allocator::allocateUnknownOutOfLine(size_t size)
{
  if (_busy) {
    return reentrantAllocate(size, true);
  }
  busyEnter();
  char* res;
  if (size <= MAX_SMALL - 8) {
    res = static_cast<char*>(allocateSmall(size + 8));
  } else {
    res = pagesFor(pageIndex(size, PAGE_HEADER + 8))->content;
  }
  *reinterpret_cast<size_t*>(res) = size + 8;
  busyLeave();
  return res + 8;
}

void Allocator::deallocateUnknownOutOfLine(void* obj)
{
  if (!obj || _busy) {
    return;
  }
  busyEnter();
  char* block = static_cast<char*>(obj) - 8;
  size_t m = *reinterpret_cast<size_t*>(block);
  if (m <= MAX_SMALL) {
    deallocateSmall(block, m);
  } else {
    releasePage(reinterpret_cast<Page*>(block - PAGE_HEADER));
  }
  busyLeave();
}

// A page is the block of a large known-size request, seen from its header.
Allocator::Page* Allocator::allocatePages(size_t size)
{
  void* content = allocateKnown(size > MAX_SMALL ? size : MAX_SMALL + 1);
  return reinterpret_cast<Page*>(static_cast<char*>(content) - PAGE_HEADER);
}

void Allocator::deallocatePages(Page* page)
{
  if (!page || _busy) {
    return;
  }
  busyEnter();
  releasePage(page);
  busyLeave();
}

#else // TOLMARA_SYSTEM_ALLOC

// Every block comes from malloc, exactly as large as asked for (plus the size
// word for blocks of unknown size), so the sanitizers check each object. The
// accounting charges what the pages would have cost and gives it back on
// release, so the used memory is the memory in use and the limit still holds.

namespace {
inline size_t chargeFor(size_t size, size_t front)
{
  return size + front <= Allocator::MAX_SMALL ? classBytes(size + front)
                                              : pageBytes(pageIndex(size, Allocator::PAGE_HEADER + front));
}
} // namespace

// A block for a request made while an allocator operation is interrupted:
// from the emergency arena (never freed), else from malloc with its charge
// added but no limit test, so that releasing it later is an ordinary release.
void* Allocator::reentrantAllocate(size_t size, bool unknown)
{
  size_t front = unknown ? 8 : 0;
  if (size > MAX_SMALL - front && pageIndex(size, PAGE_HEADER + front) >= PAGE_LIST_COUNT) {
    unsupportedAmount(pageBytes(pageIndex(size, PAGE_HEADER + front)));
  }
  size_t bytes = classBytes(size + front);
  char* mem = emergencyBlock(bytes);
  if (!mem) {
    mem = static_cast<char*>(std::malloc(size + front));
    if (!mem) {
      memoryLimitExceeded(false);
    }
    _usedMemory += chargeFor(size, front);
  }
  if (unknown) {
    *reinterpret_cast<size_t*>(mem) = size + 8;
    mem += 8;
  }
  return mem;
}

void* Allocator::allocateKnownOutOfLine(size_t size)
{
  if (size == 0) {
    size = 1;
  }
  if (_busy) {
    return reentrantAllocate(size, false);
  }
  busyEnter();
  if (size > MAX_SMALL && pageIndex(size, PAGE_HEADER) >= PAGE_LIST_COUNT) {
    unsupportedAmount(pageBytes(pageIndex(size, PAGE_HEADER)));
  }
  charge(chargeFor(size, 0));
  void* res = systemBlock(size);
  busyLeave();
  return res;
}

void Allocator::deallocateKnownOutOfLine(void* obj, size_t size)
{
  if (!obj || _busy || inEmergencyArena(obj)) {
    return;
  }
  busyEnter();
  if (size == 0) {
    size = 1;
  }
  _usedMemory -= chargeFor(size, 0);
  std::free(obj);
  busyLeave();
}

void* Allocator::allocateUnknownOutOfLine(size_t size)
{
  if (_busy) {
    return reentrantAllocate(size, true);
  }
  busyEnter();
  if (size > MAX_SMALL - 8 && pageIndex(size, PAGE_HEADER + 8) >= PAGE_LIST_COUNT) {
    unsupportedAmount(pageBytes(pageIndex(size, PAGE_HEADER + 8)));
  }
  charge(chargeFor(size, 8));
  char* res = static_cast<char*>(systemBlock(size + 8));
  *reinterpret_cast<size_t*>(res) = size + 8;
  busyLeave();
  return res + 8;
}

void Allocator::deallocateUnknownOutOfLine(void* obj)
{
  if (!obj || _busy || inEmergencyArena(obj)) {
    return;
  }
  busyEnter();
  char* block = static_cast<char*>(obj) - 8;
  _usedMemory -= chargeFor(*reinterpret_cast<size_t*>(block) - 8, 8);
  std::free(block);
  busyLeave();
}

// Pages are plain blocks here, with the header filled in.
Allocator::Page* Allocator::allocatePages(size_t size)
{
  size_t q = pageIndex(size, PAGE_HEADER);
  if (q >= PAGE_LIST_COUNT) {
    unsupportedAmount(pageBytes(q));
  }
  size_t bytes = pageBytes(q);
  Page* p = static_cast<Page*>(allocateKnown(bytes));
  p->next = nullptr;
  p->previous = nullptr;
  p->size = bytes;
  return p;
}

void Allocator::deallocatePages(Page* page)
{
  if (page) {
    deallocateKnown(page, page->size);
  }
}

#endif // TOLMARA_SYSTEM_ALLOC

} // namespace Lib
