// Lib/Allocator.hpp
//
// The memory manager of the whole program. Small blocks (up to 65499 bytes) come
// from free lists of 8-byte size classes carved out of 131000-byte reserve pages;
// larger blocks are whole pages of 131000-byte units. Nothing is ever searched,
// merged or split, so every operation is constant-time, and nothing is given back
// to the system before the process ends. Blocks of a known size carry no header:
// the caller passes the size again on release. The memory limit is tested each
// time a page is taken from the system.
//
// Built with TOLMARA_SYSTEM_ALLOC=1, every block goes straight to malloc/free (so
// that the sanitizers see each object) while the accounting and the limit stay.
//
// Every source file that includes this header gets one Allocator::Initialiser,
// so the allocator exists before any other static object of the program and is
// released only after the last of them.
#ifndef LIB_ALLOCATOR_HPP
#define LIB_ALLOCATOR_HPP

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <csignal>
#include <new>

namespace Lib {

class Allocator {
public:
  // One per source file; the first built sets the allocator up, the last
  // destroyed releases it.
  class Initialiser {
  public:
    Initialiser();
    ~Initialiser();
  };

  // A page: three header words, then the content. The size includes the header
  // and is always a multiple of PAGE_SIZE.
  struct Page {
    Page* next;
    Page* previous;
    size_t size;
    char content[8];
  };

  static const size_t PAGE_SIZE = 131000;
  static const size_t PAGE_HEADER = 24;
  static const size_t RESERVE_SPACE = PAGE_SIZE - PAGE_HEADER;
  static const size_t MAX_SMALL = 65499;
  static const size_t FREE_LIST_COUNT = 16375;
  static const size_t PAGE_LIST_COUNT = 32768;
  static const int MAX_ALLOCATORS = 256;
  static const size_t DEFAULT_LIMIT = 300000000;
  static const size_t DEFAULT_TOLERATED = 330000000;
  static const size_t LIMIT_SLACK = 1000000;

  Allocator();
  ~Allocator();

  static void initialise();
  static void cleanup();
  static Allocator* newAllocator();

  static void setMemoryLimit(size_t bytes);
  // The end of the run when the system refuses memory, also to a library that
  // allocates outside the allocator: the memory-limit report, exit value 1.
  [[noreturn]] static void reportSystemRefusal() { memoryLimitExceeded(false); }
  static size_t getMemoryLimit() { return _memoryLimit; }
  static size_t getUsedMemory() { return _usedMemory; }
  static size_t getToleratedMemory() { return _tolerated; }

  // The four block operations are inline so that the common case, a small
  // block taken from or put back on its free list, costs no call; everything
  // else (empty free list, large blocks, size 0, a call while an operation is
  // interrupted, and every call with TOLMARA_SYSTEM_ALLOC) goes to the
  // out-of-line forms in Allocator.cpp, which do exactly what these would.
  void* allocateKnown(size_t size)
  {
#if !TOLMARA_SYSTEM_ALLOC
    if (size - 1 < MAX_SMALL && !_busy) {
      if (void* block = popFree((size - 1) / 8)) {
        return block;
      }
    }
#endif
    return allocateKnownOutOfLine(size);
  }
  void deallocateKnown(void* obj, size_t size)
  {
#if !TOLMARA_SYSTEM_ALLOC
    if (obj && size - 1 < MAX_SMALL && !_busy) {
      pushFree((size - 1) / 8, obj);
      return;
    }
#endif
    deallocateKnownOutOfLine(obj, size);
  }
  // A block of unknown size has a word in front of it holding the requested
  // size plus 8 (that word).
  void* allocateUnknown(size_t size)
  {
#if !TOLMARA_SYSTEM_ALLOC
    if (size <= MAX_SMALL - 8 && !_busy) {
      if (void* block = popFree((size + 7) / 8)) {
        *static_cast<size_t*>(block) = size + 8;
        return static_cast<char*>(block) + 8;
      }
    }
#endif
    return allocateUnknownOutOfLine(size);
  }
  void deallocateUnknown(void* obj)
  {
#if !TOLMARA_SYSTEM_ALLOC
    if (obj && !_busy) {
      char* block = static_cast<char*>(obj) - 8;
      size_t m = *reinterpret_cast<size_t*>(block);
      if (m <= MAX_SMALL) {
        pushFree((m - 1) / 8, block);
        return;
      }
    }
#endif
    deallocateUnknownOutOfLine(obj);
  }
  void* allocatePiece(size_t size) { return allocateKnown(size); }
  Page* allocatePages(size_t size);
  void deallocatePages(Page* page);

  // The allocator all allocation goes through.
  static Allocator* current;

  // True while an allocator operation is under way (in the system-allocator
  // build: inside malloc or free, which may hold a lock); a signal handler
  // that would allocate waits for the next tick then.
  static bool inOperation() { return _busy; }

private:
  void* allocateKnownOutOfLine(size_t size);
  void deallocateKnownOutOfLine(void* obj, size_t size);
  void* allocateUnknownOutOfLine(size_t size);
  void deallocateUnknownOutOfLine(void* obj);
#if !TOLMARA_SYSTEM_ALLOC
  // The head of free list k, unlinked, or null when the list is empty.
  void* popFree(size_t k)
  {
    busyEnter();
    void* block = _freeList[k];
    if (block) {
      _freeList[k] = *static_cast<void**>(block);
    }
    busyLeave();
    return block;
  }
  void pushFree(size_t k, void* block)
  {
    busyEnter();
    *static_cast<void**>(block) = _freeList[k];
    _freeList[k] = block;
    busyLeave();
  }
  void* allocateSmall(size_t size);
  void deallocateSmall(void* obj, size_t size);
  Page* pagesFor(size_t pageIndex);
  void linkPage(Page* page);
  void releasePage(Page* page);
#endif
  void releaseAllPages();
  // Compiler barriers only: what matters is the order against a signal
  // handler of this thread.
  static void busyEnter()
  {
    _busy = 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
  }
  static void busyLeave()
  {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    _busy = 0;
  }
  static void charge(size_t bytes);
  static void* systemBlock(size_t bytes);
  static void* reentrantAllocate(size_t size, bool unknown);
  [[noreturn]] static void memoryLimitExceeded(bool setReason);
  [[noreturn]] static void unsupportedAmount(size_t pageBytes);

  // Free lists of the size classes, most recently freed block first.
  void* _freeList[FREE_LIST_COUNT];
  // Pages handed out or used as reserve by this allocator, newest first.
  Page* _myPages;
  // Free bytes of the current reserve page (a multiple of 8) and the next one.
  size_t _reserveBytesAvailable;
  char* _nextAvailableReserve;

  static Allocator* _all[MAX_ALLOCATORS];
  static int _total;
  // List k holds released pages of k+1 units, linked through their first word.
  static Page* _pages[PAGE_LIST_COUNT];
  static size_t _usedMemory;
  static size_t _memoryLimit;
  static size_t _tolerated;
  static int _initialised;
  // Set while an allocator operation updates the shared lists. A signal handler's
  // report that allocates meanwhile gets memory that touches none of them.
  static volatile sig_atomic_t _busy;
};

static_assert(offsetof(Allocator::Page, content) == Allocator::PAGE_HEADER, "page header is three words");

// Standard-library adaptor: the strings and string streams of the program
// allocate through the current allocator, with the size kept in the block.
template<typename T>
class STLAllocator {
public:
  typedef T value_type;
  typedef size_t size_type;
  typedef std::ptrdiff_t difference_type;
  template<typename U> struct rebind { typedef STLAllocator<U> other; };

  STLAllocator() noexcept {}
  template<typename U> STLAllocator(const STLAllocator<U>&) noexcept {}

  T* allocate(size_t n)
  {
    return static_cast<T*>(Allocator::current->allocateUnknown(n * sizeof(T)));
  }
  void deallocate(T* p, size_t) { Allocator::current->deallocateUnknown(p); }

  template<typename U> bool operator==(const STLAllocator<U>&) const noexcept { return true; }
  template<typename U> bool operator!=(const STLAllocator<U>&) const noexcept { return false; }
};

} // namespace Lib

static Lib::Allocator::Initialiser _tolmaraAllocatorInitialiser;

// Inside a class: objects of it are allocated through the current allocator with
// their exact size. The size the language passes is used, so a derived class
// without its own USE_ALLOCATOR still gets a block of its own size.
#define USE_ALLOCATOR(C)                                                            \
  void* operator new(size_t sz) { return Lib::Allocator::current->allocateKnown(sz); } \
  void operator delete(void* obj, size_t sz)                                        \
  {                                                                                 \
    if (obj) Lib::Allocator::current->deallocateKnown(obj, sz);                     \
  }                                                                                 \
  void* operator new(size_t, void* place) { return place; }                         \
  void operator delete(void*, void*) {}

#define ALLOC_KNOWN(size, className) (Lib::Allocator::current->allocateKnown(size))
#define DEALLOC_KNOWN(obj, size, className) (Lib::Allocator::current->deallocateKnown((obj), (size)))
#define ALLOC_UNKNOWN(size, className) (Lib::Allocator::current->allocateUnknown(size))
#define DEALLOC_UNKNOWN(obj, className) (Lib::Allocator::current->deallocateUnknown(obj))

#endif // LIB_ALLOCATOR_HPP
