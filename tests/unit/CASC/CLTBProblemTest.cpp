// A slice's delivery of its proof: the output file is written only while the
// slice holds the lock and only when no slice has settled it before (written
// it, or found that it takes none), the wait for the lock ends at its time, an output
// file that is no regular file (a directory, a FIFO with or without a reader)
// is refused at once and leaves the lock free, and one that cannot be written
// is told apart from a lock taken by another slice. The file holds the whole
// proof or what it held before, never a part: also when the slice is killed
// while it writes or its writes fail, and through links, whose targets are
// written. Each delivery runs in a child with a deadline, so that one that
// waits fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CASC/CLTBProblem.hpp"
#include "Lib/Sys/Semaphore.hpp"

#include "tests/unit/CASC/DriverRun.hpp"
#include "tests/unit/InChild.hpp"
#include "tests/unit/Lib/RunHelper.hpp"

using CASC::CLTBProblem;
using Lib::Sys::Semaphore;
using Delivery = CASC::CLTBProblem::Delivery;
const int LOCK = CLTBProblem::OUTPUT_LOCK;
const int SETTLED = CLTBProblem::OUTPUT_SETTLED;

namespace {

void writeProof(std::ostream& out)
{
  out << "% SZS status Theorem\n";
}

const std::string LONG_PROOF = "% SZS status Theorem\n" + std::string(5000, 'p') + "\n% SZS output end\n";

void writeLongProof(std::ostream& out)
{
  out << LONG_PROOF;
}

// Dies as a slice killed while it writes: half the proof has reached the file.
void writeHalfAndDie(std::ostream& out)
{
  out << LONG_PROOF.substr(0, 2000);
  out.flush();
  raise(SIGKILL);
}

// The names in @b dir, sorted.
std::vector<std::string> namesIn(const std::string& dir)
{
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") {
        names.push_back(name);
      }
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool isLink(const std::string& path)
{
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

TEST(CLTBProblemOutput, ProofIsWrittenOnlyUnderTheLockWithinItsTimeIntoAnUnsettledFile)
{
  CascTest::ScratchDir dir;
  mkdir(dir.file("folder").c_str(), 0755);
  mkfifo(dir.file("lonely.fifo").c_str(), 0644);
  mkfifo(dir.file("read.fifo").c_str(), 0644);
  // A reader that never reads: a write end opened on it would fill and block.
  int reader = open(dir.file("read.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  CascTest::writeFile(dir.file("old.out"), "an earlier run's text, longer than the proof\n");
  const std::string WINNERS = "the proof of the slice that settled the file\n";
  CascTest::writeFile(dir.file("won.out"), WINNERS);

  struct Case {
    const char* what;
    std::string file;
    bool lockHeld;
    // Another slice has settled the file before.
    bool settled;
    int waitMs;
    Delivery delivery;
    // The reason the refusal gives, for a file that was not written.
    const char* reason;
  } cases[] = {
    {"a new file", dir.file("new.out"), false, false, 1000, Delivery::WRITTEN, ""},
    {"an old file, emptied first", dir.file("old.out"), false, false, 0, Delivery::WRITTEN, ""},
    {"the lock held by another slice", dir.file("held.out"), true, false, 200, Delivery::LOCK_NOT_TAKEN, ""},
    {"a directory", dir.file("folder"), false, false, 1000, Delivery::WRITE_FAILED, "not a regular file"},
    {"a FIFO without a reader", dir.file("lonely.fifo"), false, false, 1000, Delivery::WRITE_FAILED,
     "not a regular file"},
    {"a FIFO with a reader", dir.file("read.fifo"), false, false, 1000, Delivery::WRITE_FAILED,
     "not a regular file"},
    // Regular by its kind, in a folder where no file can be made beside it.
    {"a regular file in a folder that takes no new file", "/proc/self/mem", false, false, 1000,
     Delivery::WRITE_FAILED, "its folder /proc/self cannot be written"},
    // The winner's proof stays; nothing is made beside it, also for a file not there.
    {"a file another slice's proof settled", dir.file("won.out"), false, true, 1000, Delivery::SETTLED_BEFORE, ""},
    {"a missing file another slice settled", dir.file("refused.out"), false, true, 1000, Delivery::SETTLED_BEFORE,
     ""},
  };
  // What a loaded machine adds to the waits below (WallTimeBound.hpp).
  const long long allowanceMs = TestUtil::wallTimeMs(TestUtil::trivialUnitRun());
  for (const Case& c : cases) {
    Semaphore lock(CLTBProblem::OUTPUT_SEMAPHORES);
    lock.set(LOCK, c.lockHeld ? 0 : 1);
    lock.set(SETTLED, c.settled ? 1 : 0);
    std::vector<std::string> before = namesIn(dir.path());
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
    EXPECT_EQ(lock.get(LOCK), c.lockHeld ? 0 : 1) << c.what << ": the lock is not as it was";
    // Written or refused, the file is settled; a slice that did not take the lock settles nothing.
    EXPECT_EQ(lock.get(SETTLED), c.lockHeld ? 0 : 1) << c.what;
    if (c.delivery == Delivery::WRITTEN) {
      EXPECT_EQ(CascTest::readFile(c.file), "% SZS status Theorem\n") << c.what;
    } else if (c.settled) {
      EXPECT_EQ(namesIn(dir.path()), before) << c.what << ": a file was made or removed";
      if (CascTest::exists(c.file)) {
        EXPECT_EQ(CascTest::readFile(c.file), WINNERS) << c.what;
      }
      EXPECT_EQ(out + err, "") << c.what;
    } else if (c.lockHeld) {
      EXPECT_GE(took, c.waitMs) << c.what;
      EXPECT_LT(took, c.waitMs + 3000 + allowanceMs) << c.what;
      EXPECT_FALSE(CascTest::exists(c.file)) << c.what;
      EXPECT_NE(out.find("output file " + c.file + " not written"), std::string::npos) << c.what;
    } else {
      EXPECT_LT(took, 3000 + allowanceMs) << c.what << ": the open waited";
      EXPECT_NE(err.find("Cannot write the output file " + c.file + ": " + c.reason + "\n"), std::string::npos)
          << c.what << "\n" << err;
    }
  }
  close(reader);
}

TEST(CLTBProblemOutput, TheFileHoldsTheWholeProofOrWhatItHeldBefore)
{
  const std::string OLD = "an earlier run's proof\n";
  struct Case {
    const char* what;
    // The output file as the batch names it, in the folder "out"; "" for out/sol.out.
    const char* link;
    // What a link there names ("" for none), relative to out/.
    const char* linkTarget;
    bool oldFile;
    void (*write)(std::ostream&);
    // Limit on the size of the files the slice writes (0: none).
    rlim_t sizeLimit;
    // Exit value of the child: 10 plus the delivery, or -1 when killed.
    int exit;
    // What the file the proof is for holds afterwards ("" with @b present false: nothing).
    bool present;
    std::string holds;
    // Files left in out/ and in the target folder beside those named above.
    bool leftovers;
  };
  const int written = 10 + static_cast<int>(Delivery::WRITTEN);
  const int failed = 10 + static_cast<int>(Delivery::WRITE_FAILED);
  const Case cases[] = {
      {"a new file", "", "", false, writeLongProof, 0, written, true, LONG_PROOF, false},
      {"an old file, replaced", "", "", true, writeLongProof, 0, written, true, LONG_PROOF, false},
      {"a slice killed while writing a new file", "", "", false, writeHalfAndDie, 0, -1, false, "", true},
      {"a slice killed while replacing an old file", "", "", true, writeHalfAndDie, 0, -1, true, OLD, true},
      {"writes that fail past the file size limit", "", "", false, writeLongProof, 1000, failed, false, "", false},
      {"an old file whose replacement fails", "", "", true, writeLongProof, 1000, failed, true, OLD, false},
      {"a link to an old file elsewhere", "link.out", "../elsewhere/sol.out", true, writeLongProof, 0, written, true,
       LONG_PROOF, false},
      {"a link to a file not yet made", "link.out", "../elsewhere/sol.out", false, writeLongProof, 0, written, true,
       LONG_PROOF, false},
      {"a link to a link", "link.out", "middle.out", true, writeLongProof, 0, written, true, LONG_PROOF, false},
      {"a link whose target's write fails", "link.out", "../elsewhere/sol.out", true, writeLongProof, 1000, failed,
       true, OLD, false},
  };
  for (const Case& c : cases) {
    CascTest::ScratchDir dir;
    mkdir(dir.file("out").c_str(), 0755);
    mkdir(dir.file("elsewhere").c_str(), 0755);
    bool linked = *c.link != 0;
    bool chained = linked && std::string(c.linkTarget) == "middle.out";
    // The file the proof is for: out/sol.out, or the target the link chain ends at.
    std::string solution = linked ? dir.file("elsewhere/sol.out") : dir.file("out/sol.out");
    std::string named = linked ? dir.file(std::string("out/") + c.link) : solution;
    if (chained) {
      ASSERT_EQ(symlink("../elsewhere/sol.out", dir.file("out/middle.out").c_str()), 0);
    }
    if (linked) {
      ASSERT_EQ(symlink(c.linkTarget, named.c_str()), 0) << c.what;
    }
    if (c.oldFile) {
      CascTest::writeFile(solution, OLD);
      chmod(solution.c_str(), 0640);
    }
    std::vector<std::string> outBefore = namesIn(dir.file("out"));
    std::vector<std::string> elsewhereBefore = namesIn(dir.file("elsewhere"));
    if (!c.oldFile && linked) {
      elsewhereBefore.push_back("sol.out");
    } else if (!c.oldFile && c.present) {
      outBefore.push_back("sol.out");
    }
    std::sort(outBefore.begin(), outBefore.end());

    Semaphore lock(CLTBProblem::OUTPUT_SEMAPHORES);
    lock.set(LOCK, 1);
    testing::internal::CaptureStderr();
    int exit = TestUtil::exitInChild(5, [&] {
      if (c.sizeLimit) {
        // The write then fails with EFBIG instead of raising SIGXFSZ.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {c.sizeLimit, c.sizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      try {
        return 10 + static_cast<int>(CLTBProblem::writeLocked(lock, named.c_str(), 1000, c.write));
      } catch (...) {
        return 3;
      }
    });
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(exit, c.exit) << c.what << "\n" << err;
    // A killed writer gives the lock back too (the kernel undoes its change).
    EXPECT_EQ(lock.get(LOCK), 1) << c.what;
    // A slice killed before its proof was whole settles nothing: another may still write one.
    EXPECT_EQ(lock.get(SETTLED), c.exit == -1 ? 0 : 1) << c.what;
    EXPECT_EQ(CascTest::exists(solution), c.present) << c.what;
    if (c.present) {
      EXPECT_EQ(CascTest::readFile(solution), c.holds) << c.what;
      struct stat st;
      if (c.oldFile && stat(solution.c_str(), &st) == 0) {
        EXPECT_EQ(st.st_mode & 0777, 0640u) << c.what << ": the old file's permissions";
      }
    }
    if (linked) {
      EXPECT_TRUE(isLink(named)) << c.what << ": the link was replaced";
    }
    if (c.exit == failed) {
      EXPECT_NE(err.find("Cannot write the output file " + named + ": File too large\n"), std::string::npos)
          << c.what << "\n" << err;
    }
    std::vector<std::string> outAfter = namesIn(dir.file("out"));
    std::vector<std::string> elsewhereAfter = namesIn(dir.file("elsewhere"));
    if (c.leftovers) {
      // Killed outright, the slice could not remove the file it was writing:
      // it lies beside the solution under a hidden name of its own.
      std::vector<std::string> after = linked ? elsewhereAfter : outAfter;
      EXPECT_EQ(after.size(), (linked ? elsewhereBefore : outBefore).size() + 1) << c.what;
      bool hiddenOnly = true;
      for (const std::string& name : after) {
        if (name != "sol.out" && (name[0] != '.' || name.find(".tolmara-") == std::string::npos)) {
          hiddenOnly = false;
        }
      }
      EXPECT_TRUE(hiddenOnly) << c.what;
    } else {
      EXPECT_EQ(outAfter, outBefore) << c.what;
      std::sort(elsewhereBefore.begin(), elsewhereBefore.end());
      EXPECT_EQ(elsewhereAfter, elsewhereBefore) << c.what;
    }
  }
}
