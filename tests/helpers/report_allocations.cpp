// Watches the C library's allocator while the time-out or a signal report
// runs: the code a report interrupts may be inside that allocator, which is not
// reentrant, so a report must not call it. Every call made while the watch is
// on writes "allocation during the report" to the standard output. Nothing is
// printed before the report, so the report is the first to write.
//   timeout   time limit 0.5 s, then waits: the report ends the run
//   sigterm   SIGTERM, whose notice does not end the run; then exit 0
//   sigint    SIGINT, whose report ends the run with 3
// A sanitizer build keeps its own allocator, whose lock the interrupted code
// may hold just as well: there the helper watches it through the sanitizer's
// allocation hooks instead of taking over the C library's names.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/System.hpp"
#include "Shell/Options.hpp"
#include "Shell/RunReporter.hpp"
#include "tests/helpers/HelperProcess.hpp"

namespace {

volatile sig_atomic_t s_watching = 0;

void noteAllocation()
{
  if (s_watching) {
    const char text[] = "allocation during the report\n";
    if (write(1, text, sizeof(text) - 1) < 0) {
      _exit(99);
    }
  }
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                          void (*freeHook)(const volatile void*));

namespace {

void mallocHook(const volatile void*, size_t)
{
  noteAllocation();
}

void freeHook(const volatile void* block)
{
  if (block) {
    noteAllocation();
  }
}

void watchAllocations()
{
  if (!__sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook)) {
    _exit(98);
  }
}

} // namespace
#else
// The C library's own entry points, behind the names this program takes over.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);

void* malloc(size_t size)
{
  noteAllocation();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
  noteAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size)
{
  noteAllocation();
  return __libc_realloc(block, size);
}
void free(void* block)
{
  if (block) {
    noteAllocation();
  }
  __libc_free(block);
}
}

namespace {
void watchAllocations() {}
} // namespace
#endif

int main(int argc, char* argv[])
{
  HelperProcess::start();
  watchAllocations();
  Shell::RunReporter::install();
  Lib::System::s_argv0 = argv[0];
  Lib::System::setSignalHandlers();
  if (argc < 2) {
    return 100;
  }
  Lib::env.options->setInputFile("dir/problem.p");
  Lib::env.options->setProblemName("problem");
  if (!std::strcmp(argv[1], "timeout")) {
    Lib::env.options->setTimeLimit(5);
    s_watching = 1;
    for (;;) {
      pause();
    }
  }
  if (!std::strcmp(argv[1], "sigint")) {
    s_watching = 1;
    raise(SIGINT);
    return 100;
  }
  if (!std::strcmp(argv[1], "sigterm")) {
    s_watching = 1;
    raise(SIGTERM);
    s_watching = 0;
    return 0;
  }
  return 100;
}
