// Allocator: the boundary between size classes and pages, reuse of freed blocks
// and pages, the reserve remainder, the 64-bit limit arithmetic, the string
// adaptor, and (in child processes) the memory-limit, unsupported-size and
// allocator-count ends.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/time.h>
#include <sys/wait.h>
#include <vector>

#include "Lib/Allocator.hpp"
#include "Lib/VString.hpp"

using Lib::Allocator;

namespace {

struct HelperRun {
  std::string out;
  int exitCode;
};

HelperRun runHelper(const std::string& args)
{
  std::string cmd = std::string(TOLMARA_HELPER_DIR) + "/helper_memory_limit " + args;
  FILE* p = popen(cmd.c_str(), "r");
  HelperRun r{"", -1};
  if (!p) {
    return r;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
    r.out.append(buf, n);
  }
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

size_t sizeWord(void* block) { return *(reinterpret_cast<size_t*>(block) - 1); }

} // namespace

TEST(AllocatorLimit, ToleratesATenthMoreIn64Bits)
{
  size_t oldLimit = Allocator::getMemoryLimit();
  size_t oldTolerated = Allocator::getToleratedMemory();
  struct Case { size_t megabytes; size_t limit; size_t tolerated; };
  for (auto c : std::initializer_list<Case>{{1000, 1048576000ULL, 1153433600ULL},
                                            {3000, 3145728000ULL, 3460300800ULL},
                                            {5000, 5242880000ULL, 5767168000ULL}}) {
    Allocator::setMemoryLimit(size_t(c.megabytes) << 20);
    EXPECT_EQ(Allocator::getMemoryLimit(), c.limit) << c.megabytes;
    EXPECT_EQ(Allocator::getToleratedMemory(), c.tolerated) << c.megabytes;
  }
  Allocator::setMemoryLimit(oldLimit);
  EXPECT_EQ(Allocator::getToleratedMemory(), oldTolerated);
}

TEST(AllocatorLimit, ZeroToleratedAmountMeansNoLimit)
{
  size_t oldLimit = Allocator::getMemoryLimit();
  Allocator::setMemoryLimit(0);
  EXPECT_EQ(Allocator::getToleratedMemory(), 0u);
  // Far above a limit of 0 bytes, and still served.
  void* page = Allocator::current->allocateKnown(3 * 131000);
  EXPECT_NE(page, nullptr);
  Allocator::current->deallocateKnown(page, 3 * 131000);
  Allocator::setMemoryLimit(oldLimit);
}

TEST(AllocatorLimit, DefaultsBeforeMain)
{
  // Nothing in this test program changes the limit before the tests run.
  EXPECT_EQ(Allocator::getMemoryLimit(), 300000000u);
}

#if !TOLMARA_SYSTEM_ALLOC

namespace {
size_t pageSizeOf(void* block, size_t headerBytes)
{
  return reinterpret_cast<Allocator::Page*>(static_cast<char*>(block) - headerBytes)->size;
}
} // namespace

TEST(AllocatorLayout, LargestSmallBlockIsCutFromTheReserve)
{
  Allocator* a = Allocator::newAllocator();
  char* first = static_cast<char*>(a->allocateKnown(65499));
  // 65499 takes a 65504-byte block; the 65472 bytes left in the reserve serve
  // the next block, right behind it.
  char* second = static_cast<char*>(a->allocateKnown(65464));
  EXPECT_EQ(second, first + 65504);
  EXPECT_EQ(pageSizeOf(first, Allocator::PAGE_HEADER), 131000u);
}

TEST(AllocatorLayout, LargeKnownRequestsTakeWholePages)
{
  struct Case { size_t size; size_t pageBytes; };
  for (auto c : std::initializer_list<Case>{
         {65500, 131000}, {130976, 131000}, {130977, 262000}, {261976, 262000}, {261977, 393000}}) {
    Allocator* a = Allocator::newAllocator();
    void* block = a->allocateKnown(c.size);
    EXPECT_EQ(pageSizeOf(block, Allocator::PAGE_HEADER), c.pageBytes) << c.size;
    // A page, not the reserve: the next small block comes from elsewhere.
    char* small = static_cast<char*>(a->allocateKnown(8));
    EXPECT_FALSE(small >= static_cast<char*>(block) && small < static_cast<char*>(block) + c.size) << c.size;
    a->deallocateKnown(block, c.size);
  }
}

TEST(AllocatorLayout, UnknownSizeBlocksCarryTheirSize)
{
  Allocator* a = Allocator::newAllocator();
  void* small = a->allocateUnknown(65491);
  EXPECT_EQ(sizeWord(small), 65499u);
  void* large = a->allocateUnknown(65492);
  EXPECT_EQ(sizeWord(large), 65500u);
  EXPECT_EQ(pageSizeOf(large, Allocator::PAGE_HEADER + 8), 131000u);
  a->deallocateUnknown(large);
  a->deallocateUnknown(small);
  EXPECT_EQ(a->allocateUnknown(65491), small);
}

TEST(AllocatorReuse, FreedBlockComesBackForItsSizeClass)
{
  Allocator* a = Allocator::newAllocator();
  void* x = a->allocateKnown(17);  // class 2, 24 bytes
  void* y = a->allocateKnown(24);
  a->deallocateKnown(x, 20);
  EXPECT_EQ(a->allocateKnown(23), x);
  a->deallocateKnown(y, 24);
  a->deallocateKnown(x, 24);
  // Most recently freed first.
  EXPECT_EQ(a->allocateKnown(18), x);
  EXPECT_EQ(a->allocateKnown(18), y);
}

TEST(AllocatorReuse, ReleasedOneUnitPageBecomesTheNextReserve)
{
  Allocator* a = Allocator::newAllocator();
  void* page = a->allocateKnown(65500);
  a->deallocateKnown(page, 65500);
  Allocator* b = Allocator::newAllocator();
  EXPECT_EQ(b->allocateKnown(8), page);
}

TEST(AllocatorReuse, ReleasedPageServesTheSameUnitCount)
{
  Allocator* a = Allocator::newAllocator();
  void* page = a->allocateKnown(200000);
  a->deallocateKnown(page, 200000);
  EXPECT_EQ(a->allocateKnown(130977), page);
}

TEST(AllocatorReuse, ReserveRemainderBecomesAFreeBlock)
{
  Allocator* a = Allocator::newAllocator();
  char* first = static_cast<char*>(a->allocateKnown(65496));
  char* second = static_cast<char*>(a->allocateKnown(65440));
  ASSERT_EQ(second, first + 65496);
  // 40 bytes are left; a 48-byte request takes a new reserve page and the 40
  // bytes become a block of class 4.
  char* third = static_cast<char*>(a->allocateKnown(48));
  EXPECT_NE(third, second + 65440);
  EXPECT_EQ(a->allocateKnown(40), second + 65440);
}

#else // TOLMARA_SYSTEM_ALLOC

TEST(AllocatorAccounting, ChargesWhatThePagesWouldCost)
{
  Allocator* a = Allocator::current;
  struct Case { size_t size; bool unknown; size_t charge; };
  for (auto c : std::initializer_list<Case>{{65499, false, 65504}, {65500, false, 131000},
                                            {130976, false, 131000}, {130977, false, 262000},
                                            {65491, true, 65504}, {65492, true, 131000}}) {
    size_t before = Allocator::getUsedMemory();
    void* p = c.unknown ? a->allocateUnknown(c.size) : a->allocateKnown(c.size);
    EXPECT_EQ(Allocator::getUsedMemory() - before, c.charge) << c.size;
    if (c.unknown) {
      EXPECT_EQ(sizeWord(p), c.size + 8);
      a->deallocateUnknown(p);
    } else {
      a->deallocateKnown(p, c.size);
    }
    EXPECT_EQ(Allocator::getUsedMemory(), before) << c.size;
  }
}

#endif // TOLMARA_SYSTEM_ALLOC

TEST(AllocatorStrings, VstringStorageComesFromTheAllocator)
{
  vstring s(1000, 'x');
  // basic_string asks for capacity + 1 characters through allocateUnknown.
  EXPECT_EQ(sizeWord(const_cast<char*>(s.data())), s.capacity() + 1 + 8);
  Lib::vostringstream out;
  out << s << 42;
  EXPECT_EQ(out.str().size(), 1002u);
}

namespace {

// Allocates and frees from a profiling-timer handler while the main loop does
// the same: blocks handed out meanwhile must never overlap.
volatile sig_atomic_t handlerRuns = 0;

void allocatingHandler(int)
{
  handlerRuns = handlerRuns + 1;
  void* blocks[3];
  for (int i = 0; i < 3; i++) {
    blocks[i] = Allocator::current->allocateKnown(24);
    std::memset(blocks[i], 0x5a, 24);
  }
  for (int i = 0; i < 3; i++) {
    Allocator::current->deallocateKnown(blocks[i], 24);
  }
}

} // namespace

TEST(AllocatorSignals, AllocationFromAHandlerKeepsTheListsIntact)
{
  struct sigaction sa {};
  sa.sa_handler = allocatingHandler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  struct sigaction old {};
  ASSERT_EQ(sigaction(SIGPROF, &sa, &old), 0);
  itimerval every{{0, 20}, {0, 20}};
  ASSERT_EQ(setitimer(ITIMER_PROF, &every, nullptr), 0);

  const int N = 64;
  bool intact = true;
  // Until the handler has run often enough to have met the main loop inside
  // the allocator now and then.
  for (long round = 0; handlerRuns < 100 && round < 100000000 && intact; round++) {
    unsigned char* blocks[N];
    for (int i = 0; i < N; i++) {
      blocks[i] = static_cast<unsigned char*>(Allocator::current->allocateKnown(24));
      std::memset(blocks[i], i, 24);
    }
    for (int i = 0; i < N && intact; i++) {
      for (int j = 0; j < 24; j++) {
        if (blocks[i][j] != i) {
          intact = false;
          break;
        }
      }
    }
    for (int i = 0; i < N; i++) {
      Allocator::current->deallocateKnown(blocks[i], 24);
    }
  }
  itimerval stop{{0, 0}, {0, 0}};
  setitimer(ITIMER_PROF, &stop, nullptr);
  sigaction(SIGPROF, &old, nullptr);
  EXPECT_TRUE(intact);
  EXPECT_GT(handlerRuns, 0);
}

TEST(AllocatorEnds, MemoryLimitReportsAndExits1)
{
  HelperRun r = runHelper("exact");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // Exactly reaching the tolerated amount is allowed; passing it is not.
  EXPECT_EQ(r.out.find("exact ok 1\nMemory limit exceeded!\n"), 0u) << r.out;
  EXPECT_NE(r.out.find("\nTermination reason: Memory limit\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nTime elapsed: "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("not reached"), std::string::npos) << r.out;
}

TEST(AllocatorEnds, MemoryLimitReportUnderSzsOutput)
{
  HelperRun r = runHelper("szs");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Memory limit exceeded!\n% ------------------------------\n% Version: "),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("% Termination reason: Memory limit\n"), std::string::npos) << r.out;
}

TEST(AllocatorEnds, UnsupportedSizeReportsThePageSizeAndExits1)
{
  for (const char* which : {"unsupported", "unsupported-unknown"}) {
    HelperRun r = runHelper(which);
    EXPECT_EQ(r.exitCode, 1) << which << r.out;
    EXPECT_EQ(r.out.find("Unsupported amount of allocated memory: 4292739000!\n"), 0u) << which << r.out;
    // The reason is left alone on this path.
    EXPECT_NE(r.out.find("\nTermination reason: Unknown\n"), std::string::npos) << which << r.out;
    EXPECT_EQ(r.out.find("not reached"), std::string::npos) << which << r.out;
  }
}

#if !TOLMARA_SYSTEM_ALLOC
TEST(AllocatorEnds, SystemRefusingAPageEndsTheRunLikeTheLimit)
{
  // Under a limit on the address space and with a memory limit set, the
  // refusal is the memory limit reached; without a memory limit the reason is
  // left alone.
  struct Case { const char* arg; const char* reason; };
  for (Case c : {Case{"refused", "Unknown"}, Case{"refused-limited", "Memory limit"}}) {
    HelperRun r = runHelper(c.arg);
    EXPECT_EQ(r.exitCode, 1) << c.arg << "\n" << r.out;
    EXPECT_EQ(r.out.find("Memory limit exceeded!\n"), 0u) << c.arg << "\n" << r.out;
    EXPECT_NE(r.out.find(std::string("\nTermination reason: ") + c.reason + "\n"), std::string::npos)
        << c.arg << "\n" << r.out;
  }
}
#endif

TEST(AllocatorEnds, The257thAllocatorIsRefused)
{
  HelperRun r = runHelper("allocators");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "call 256: The maximal number of allocators exceeded.\n");
}
