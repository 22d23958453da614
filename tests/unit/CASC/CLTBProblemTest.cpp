// A slice's delivery of its proof: the output file is written only while the
// slice holds the lock, the wait for the lock ends at its time, an output
// file that is no regular file (a directory, a FIFO with or without a reader)
// is refused at once and leaves the lock free, and one whose writes fail is
// told apart from a lock taken by another slice. Each delivery runs in a child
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
using Delivery = CASC::CLTBProblem::Delivery;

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
    std::string file;
    bool lockHeld;
    int waitMs;
    Delivery delivery;
    // The reason the refusal gives, for a file that was not written.
    const char* reason;
  } cases[] = {
    {"a new file", dir.file("new.out"), false, 1000, Delivery::WRITTEN, ""},
    {"an old file, emptied first", dir.file("old.out"), false, 0, Delivery::WRITTEN, ""},
    {"the lock held by another slice", dir.file("held.out"), true, 200, Delivery::LOCK_NOT_TAKEN, ""},
    {"a directory", dir.file("folder"), false, 1000, Delivery::WRITE_FAILED, "not a regular file"},
    {"a FIFO without a reader", dir.file("lonely.fifo"), false, 1000, Delivery::WRITE_FAILED, "not a regular file"},
    {"a FIFO with a reader", dir.file("read.fifo"), false, 1000, Delivery::WRITE_FAILED, "not a regular file"},
    // Regular by its kind, and every write of it fails.
    {"a regular file that takes no writes", "/proc/self/mem", false, 1000, Delivery::WRITE_FAILED,
     "Input/output error"},
  };
  for (const Case& c : cases) {
    Semaphore lock(1);
    lock.set(0, c.lockHeld ? 0 : 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto start = std::chrono::steady_clock::now();
    // In a child with a deadline, as an open that waits for a FIFO's reader
    // would hang the test: exit value 10 plus the delivery.
    int exit = TestUtil::exitInChild(5, [&] {
      try {
        return 10 + static_cast<int>(CLTBProblem::writeLocked(lock, c.file.c_str(), c.waitMs, writeProof));
      } catch (...) {
        // Kept from the child's test runner, which would go on with the other tests.
        return 3;
      }
    });
    long long took = TestUtil::msSince(start);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    if (exit < 10) {
      ADD_FAILURE() << c.what << ": "
                    << (exit == TestUtil::CHILD_TIMED_OUT ? "no end within 5 s"
                        : exit == -1                      ? "ended by a signal"
                                                          : "an exception")
                    << "\n" << out << err;
      continue;
    }
    Delivery delivery = static_cast<Delivery>(exit - 10);

    EXPECT_EQ(static_cast<int>(delivery), static_cast<int>(c.delivery)) << c.what << "\n" << out << err;
    EXPECT_EQ(lock.get(0), c.lockHeld ? 0 : 1) << c.what << ": the lock is not as it was";
    if (c.delivery == Delivery::WRITTEN) {
      EXPECT_EQ(CascTest::readFile(c.file), "% SZS status Theorem\n") << c.what;
    } else if (c.lockHeld) {
      EXPECT_GE(took, c.waitMs) << c.what;
      EXPECT_LT(took, c.waitMs + 3000) << c.what;
      EXPECT_FALSE(CascTest::exists(c.file)) << c.what;
      EXPECT_NE(out.find("output file " + c.file + " not written"), std::string::npos) << c.what;
    } else {
      EXPECT_LT(took, 3000) << c.what << ": the open waited";
      EXPECT_NE(err.find("Cannot write the output file " + c.file + ": " + c.reason + "\n"), std::string::npos)
          << c.what << "\n" << err;
    }
  }
  close(reader);
}
