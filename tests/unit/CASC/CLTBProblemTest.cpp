// A slice's delivery of its proof: the output file is written only while the
// slice holds the lock, the wait for the lock ends at its time, and an output
// file that is no regular file (a directory, a FIFO with or without a reader)
// is refused at once and leaves the lock free. Each delivery runs in a child
// with a deadline, so that one that waits fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "CASC/CLTBProblem.hpp"
#include "Lib/Sys/Semaphore.hpp"

#include "tests/unit/CASC/DriverRun.hpp"
#include "tests/unit/InChild.hpp"
#include "tests/unit/Lib/RunHelper.hpp"

using CASC::CLTBProblem;
using Lib::Sys::Semaphore;

namespace {

void writeProof(std::ostream& out)
{
  out << "% SZS status Theorem\n";
}

} // namespace

TEST(CLTBProblemOutput, ProofIsWrittenOnlyUnderTheLockAndWithinItsTime)
{
  CascTest::ScratchDir dir;
  mkdir(dir.file("folder").c_str(), 0755);
  mkfifo(dir.file("lonely.fifo").c_str(), 0644);
  mkfifo(dir.file("read.fifo").c_str(), 0644);
  // A reader that never reads: a write end opened on it would fill and block.
  int reader = open(dir.file("read.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  CascTest::writeFile(dir.file("old.out"), "an earlier run's text, longer than the proof\n");

  struct Case {
    const char* what;
    const char* file;
    bool lockHeld;
    int waitMs;
    bool written;
  } cases[] = {
    {"a new file", "new.out", false, 1000, true},
    {"an old file, emptied first", "old.out", false, 0, true},
    {"the lock held by another slice", "held.out", true, 200, false},
    {"a directory", "folder", false, 1000, false},
    {"a FIFO without a reader", "lonely.fifo", false, 1000, false},
    {"a FIFO with a reader", "read.fifo", false, 1000, false},
  };
  for (const Case& c : cases) {
    Semaphore lock(1);
    lock.set(0, c.lockHeld ? 0 : 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto start = std::chrono::steady_clock::now();
    // In a child with a deadline, as an open that waits for a FIFO's reader
    // would hang the test: exit value 1 when the proof was written, 0 when not.
    int exit = TestUtil::exitInChild(5, [&] {
      try {
        return CLTBProblem::writeLocked(lock, dir.file(c.file).c_str(), c.waitMs, writeProof) ? 1 : 0;
      } catch (...) {
        // Kept from the child's test runner, which would go on with the other tests.
        return 3;
      }
    });
    long long took = TestUtil::msSince(start);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    if (exit != 0 && exit != 1) {
      ADD_FAILURE() << c.what << ": "
                    << (exit == TestUtil::CHILD_TIMED_OUT ? "no end within 5 s"
                        : exit == -1                      ? "ended by a signal"
                                                          : "an exception")
                    << "\n" << out << err;
      continue;
    }
    bool written = exit == 1;

    EXPECT_EQ(written, c.written) << c.what << "\n" << out << err;
    EXPECT_EQ(lock.get(0), c.lockHeld ? 0 : 1) << c.what << ": the lock is not as it was";
    if (c.written) {
      EXPECT_EQ(CascTest::readFile(dir.file(c.file)), "% SZS status Theorem\n") << c.what;
    } else if (c.lockHeld) {
      EXPECT_GE(took, c.waitMs) << c.what;
      EXPECT_LT(took, c.waitMs + 3000) << c.what;
      EXPECT_FALSE(CascTest::exists(dir.file(c.file))) << c.what;
      EXPECT_NE(out.find("output file " + dir.file(c.file) + " not written"), std::string::npos) << c.what;
    } else {
      EXPECT_LT(took, 3000) << c.what << ": the open waited";
      EXPECT_NE(err.find("Cannot write the output file " + dir.file(c.file) + ": not a regular file\n"),
                std::string::npos)
          << c.what << "\n" << err;
    }
  }
  close(reader);
}
