// tests/unit/SAT/MinisatMemoryTest.cpp
//
// The address-space limit that the simplifying MiniSat adapter sets from
// memory_limit, and the end of a run in which MiniSat (or CaDiCaL) runs out of
// memory inside it, each in a child process (the limit is process-wide).
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/Lib/RunHelper.hpp"

namespace {

using TestUtil::HelperRun;
using TestUtil::runHelper;

TEST(MinisatMemory, MemoryLimitLowersTheSoftAddressSpaceLimit)
{
  struct Case {
    const char* arg;
    const char* expected;
  };
  const Case cases[] = {
      {"limit=100", "soft 104857600 hard "},
      // 0, or at or above a finite hard limit: nothing changes.
      {"hard=0", "soft 4294967296 hard 4294967296"},
      {"hard=4096", "soft 4294967296 hard 4294967296"},
      {"hard=100000", "soft 4294967296 hard 4294967296"},
      {"hard=4095", "soft 4293918720 hard 4294967296"},
  };
  for (const Case& c : cases) {
    HelperRun r = runHelper("minisat_memory", c.arg);
    if (r.out == "skipped\n") {
      GTEST_SKIP() << "no address-space cap under AddressSanitizer";
    }
    EXPECT_EQ(r.exitValue, 0) << c.arg;
    EXPECT_EQ(r.out.substr(0, std::string(c.expected).size()), c.expected) << c.arg << "\n" << r.out;
  }
}

TEST(MinisatMemory, RunningOutOfMemoryEndsTheRunWithTheReport)
{
  for (const char* which : {"core-oom", "simp-oom"}) {
    HelperRun r = runHelper("minisat_memory", which);
    if (r.out == "skipped\n") {
      GTEST_SKIP() << "no address-space cap under AddressSanitizer";
    }
    EXPECT_EQ(r.exitValue, 1) << which << "\n" << r.out;
    EXPECT_EQ(r.out.rfind("Minisat ran out of memory\n", 0), 0u) << which << "\n" << r.out;
    EXPECT_NE(r.out.find("Termination reason: "), std::string::npos) << which << ": the statistics follow\n" << r.out;
    EXPECT_EQ(r.out.find("not reached"), std::string::npos) << which;
  }
}

TEST(MinisatMemory, CadicalRefusedMemoryEndsTheRunWithTheMemoryLimitReport)
{
  HelperRun r = runHelper("minisat_memory", "cadical-oom");
  if (r.out == "skipped\n") {
    GTEST_SKIP() << "no address-space cap under AddressSanitizer";
  }
  EXPECT_EQ(r.exitValue, 1) << r.out;
  EXPECT_EQ(r.out.rfind("Memory limit exceeded!\n", 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("not reached"), std::string::npos) << r.out;
}

} // namespace
