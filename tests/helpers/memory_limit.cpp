// Runs the allocator into its process-ending paths; a unit test checks the
// output and the exit value. The first argument picks the case:
//   exact        a page that brings the used memory exactly to the tolerated
//                amount succeeds ("exact ok"), the next page ends the run;
//   unsupported  a known-size request of 4292607977 bytes;
//   unsupported-unknown  an unknown-size request that needs 32769 page units;
//   allocators   255 further allocators succeed, the next throws;
//   szs          the memory-limit report under SZS output;
//   refused      without a limit, the system refuses a page (address space
//                capped): the same report, the reason left alone;
//   refused-limited  the same with a memory limit set (above the cap): the
//                limit on the address space is the memory limit reached.
#include "Lib/Allocator.hpp"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sys/resource.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Shell/RunReporter.hpp"
#include "Shell/UIHelper.hpp"
#include "tests/helpers/HelperProcess.hpp"

using Lib::Allocator;

namespace {

// Bytes a known-size request of `size` bytes takes from the system when it
// needs a fresh page of q + 1 units.
const size_t PAGE = Allocator::PAGE_SIZE;

// A limit whose tolerated amount is exactly `target`, or 0 if none has it.
size_t limitTolerating(size_t target)
{
  for (size_t l = target * 10 / 11 - 2; l <= target * 10 / 11 + 2; l++) {
    if (l + l / 10 == target) {
      return l;
    }
  }
  return 0;
}

int exactLimit()
{
  // A request of q + 1 page units; pick q so that used + that is reachable as
  // a tolerated amount.
  for (size_t q = 0; q < 11; q++) {
    size_t bytes = (q + 1) * PAGE;
    size_t target = Allocator::getUsedMemory() + bytes;
    size_t limit = limitTolerating(target);
    if (!limit) {
      continue;
    }
    Allocator::setMemoryLimit(limit);
    // A size nobody has released a page of, so the page comes from the system.
    Allocator::current->allocateKnown(bytes - Allocator::PAGE_HEADER);
    std::cout << "exact ok " << (Allocator::getUsedMemory() == Allocator::getToleratedMemory()) << std::endl;
    Allocator::current->allocateKnown(bytes - Allocator::PAGE_HEADER);
    std::cout << "not reached" << std::endl;
    return 0;
  }
  std::cout << "no reachable limit" << std::endl;
  return 5;
}

} // namespace

int main(int argc, char** argv)
{
  HelperProcess::start();
  Shell::RunReporter::install();
  const char* what = argc > 1 ? argv[1] : "";
  if (!std::strcmp(what, "exact")) {
    return exactLimit();
  }
  if (!std::strcmp(what, "szs")) {
    Shell::UIHelper::szsOutput = true;
    return exactLimit();
  }
  if (!std::strcmp(what, "unsupported")) {
    Allocator::current->allocateKnown(4292607977ULL);
    std::cout << "not reached" << std::endl;
    return 0;
  }
  if (!std::strcmp(what, "unsupported-unknown")) {
    // m = n + 8 needs (n + 31) / 131000 = 32768.
    Allocator::current->allocateUnknown(32768ULL * PAGE - 31);
    std::cout << "not reached" << std::endl;
    return 0;
  }
  if (!std::strcmp(what, "refused") || !std::strcmp(what, "refused-limited")) {
    Allocator::setMemoryLimit(!std::strcmp(what, "refused") ? 0 : size_t(2000) << 20);
    rlimit cap{size_t(1) << 30, size_t(1) << 30};
    setrlimit(RLIMIT_AS, &cap);
    for (int i = 0; i < 20; i++) {
      Allocator::current->allocateKnown(1000 * PAGE - Allocator::PAGE_HEADER);
    }
    std::cout << "not reached" << std::endl;
    return 0;
  }
  if (!std::strcmp(what, "allocators")) {
    for (int i = 1; i <= 256; i++) {
      try {
        Allocator::newAllocator();
      } catch (Lib::Exception& e) {
        std::cout << "call " << i << ": ";
        e.cry(std::cout);
        return 0;
      }
    }
    std::cout << "no failure" << std::endl;
    return 0;
  }
  std::cout << "unknown case" << std::endl;
  return 5;
}
