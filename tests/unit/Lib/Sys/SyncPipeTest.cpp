// The synchronised pipe and its descriptor streams: peeked characters travel
// with the read privilege, writers take turns, children start without
// privileges, the termination handler gives privileges back, and the
// environment's output sections write through an attached pipe.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/sem.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/FdStream.hpp"
#include "Lib/Sys/Multiprocessing.hpp"
#include "Lib/Sys/SyncPipe.hpp"

namespace Lib {
namespace Sys {
// The tests query the kernel's semaphore set directly through this id, so they check the counts
// every process shares, not what one pipe object remembers of its own privileges.
struct SemaphoreTesting {
  static int semid(const Semaphore& s) { return s._semid; }
};
struct SyncPipeTesting {
  static int semid(const SyncPipe& p) { return SemaphoreTesting::semid(p._syncSemaphore); }
  // GETVAL reads the count without waiting or changing it. A failed call gives -1, which matches
  // no count the tests expect.
  static int value(const SyncPipe& p, int num) { return semctl(semid(p), num, GETVAL); }
  static int writeDescriptor(const SyncPipe& p) { return p._writeDescriptor; }
  static bool hasOutput(const SyncPipe& p) { return p._ostr != nullptr; }
};
} // namespace Sys
} // namespace Lib

using Lib::Sys::Multiprocessing;
using Lib::Sys::SyncPipe;
using Lib::Sys::SyncPipeTesting;

namespace {

// Indices into the pipe's semaphore set. A lock counts 1 while free and 0 while held; the
// look-ahead count is the value of a peeked character, 0 to 255, or 256 when none is pending.
const int READ_LOCK = 0;
const int WRITE_LOCK = 1;
const int LOOK_AHEAD = 2;

// A caught signal makes waitpid fail with EINTR though the child still runs, so only that failure
// repeats the call.
int waitFor(pid_t pid)
{
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The exit code means something only after a normal exit, so a child killed by a signal matches no
// code, not even 0.
bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// Nobody reads while this runs, so the text has to fit into the kernel's pipe buffer.
void writeUnderPrivilege(SyncPipe& p, const char* text)
{
  p.acquireWrite();
  p.out() << text;
  p.releaseWrite();
}

} // namespace

TEST(SyncPipe, PeekedCharacterGoesToTheNextReader)
{
  SyncPipe p;
  writeUnderPrivilege(p, "xy");
  p.acquireRead();
  EXPECT_EQ(p.in().peek(), 'x');
  // The peek has already taken 'x' out of the kernel's pipe, where no other process can find it
  // now. The release has to publish it, here as the look-ahead count 120.
  p.releaseRead();
  EXPECT_EQ(SyncPipeTesting::value(p, LOOK_AHEAD), 'x');

  pid_t child = Multiprocessing::instance()->fork();
  if (child == 0) {
    p.acquireRead();
    int first = p.in().get();
    int second = p.in().get();
    p.releaseRead();
    // A failed expectation in the child would not reach the parent's test result, so the verdict
    // travels as the exit code. _exit also keeps the child from going on with the parent's tests.
    _exit(first == 'x' && second == 'y' ? 0 : 1);
  }
  EXPECT_TRUE(exitedWith(waitFor(child), 0));
  // The child took the character: none is pending any more.
  EXPECT_EQ(SyncPipeTesting::value(p, LOOK_AHEAD), 256);
  EXPECT_EQ(SyncPipeTesting::value(p, READ_LOCK), 1);
}

TEST(SyncPipe, ByteFFIsACharacterNotTheEnd)
{
  SyncPipe p;
  // The literal is split because a hex escape takes in all hex digits that follow: "\xffa" would
  // be a single escape.
  writeUnderPrivilege(p, "\xff" "a");
  p.acquireRead();
  // In a signed char 0xFF is -1, the same as EOF; the stream has to return it as 255 to keep the
  // two apart.
  EXPECT_EQ(p.in().peek(), 255);
  EXPECT_EQ(p.in().get(), 255);
  EXPECT_EQ(p.in().get(), 'a');
  p.releaseRead();
  // A peeked 0xFF travels as 255, not as "none".
  writeUnderPrivilege(p, "\xff");
  p.acquireRead();
  EXPECT_EQ(p.in().peek(), 255);
  p.releaseRead();
  EXPECT_EQ(SyncPipeTesting::value(p, LOOK_AHEAD), 255);
  p.acquireRead();
  EXPECT_EQ(p.in().get(), 255);
  p.releaseRead();
}

TEST(FdBuf, HeldCharacterServesAOneCharacterRead)
{
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // With a non-blocking read end, any read of the empty pipe fails.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  Lib::basic_fdbuf<char> buf(fds[0]);
  ASSERT_EQ(write(fds[1], "ab", 2), 2);

  EXPECT_EQ(buf.sgetc(), 'a');
  EXPECT_EQ(buf.sgetc(), 'a');
  char got[4] = {0};
  EXPECT_EQ(buf.sgetn(got, 1), 1);
  EXPECT_EQ(got[0], 'a');
  EXPECT_EQ(buf.sgetc(), 'b');
  // The pipe is empty by now, so this succeeds only if the held 'b' meets the request without
  // another read of the descriptor.
  EXPECT_EQ(buf.sgetn(got, 1), 1);
  EXPECT_EQ(got[0], 'b');
  // The held character and one read: fewer than asked, without the end.
  ASSERT_EQ(write(fds[1], "cd", 2), 2);
  EXPECT_EQ(buf.sgetc(), 'c');
  EXPECT_EQ(buf.sgetn(got, 3), 2);
  EXPECT_EQ(std::string(got, 2), "cd");
  try {
    buf.sgetn(got, 1);
    FAIL() << "read of an empty non-blocking pipe succeeded";
  } catch (const Lib::SystemFailException& e) {
    EXPECT_EQ(e.msg().substr(0, 14), "read in xsgetn");
  }

  // Once the only write end is closed, a read returns 0 instead of failing with EAGAIN, and the
  // buffer must turn that into EOF.
  close(fds[1]);
  EXPECT_EQ(buf.sgetc(), EOF);
  EXPECT_EQ(buf.sbumpc(), EOF);
  close(fds[0]);
}

TEST(SyncPipe, WritersTakeTurnsAndReleaseMakesTextVisible)
{
  SyncPipe p;
  // Taken before the fork, so the child cannot be the first to write.
  p.acquireWrite();
  pid_t child = Multiprocessing::instance()->fork();
  if (child == 0) {
    p.acquireWrite();
    p.out() << "C";
    p.releaseWrite();
    _exit(0);
  }
  // The child waits on the write lock while the parent holds it; a child that
  // got past it would end meanwhile.
  int status = 0;
  bool ended = false;
  // GETNCNT is the number of processes waiting for the count to rise; 1 means the child is blocked
  // in acquireWrite. A child that had got through would never be counted, hence the check for its
  // end inside the loop.
  while (semctl(SyncPipeTesting::semid(p), WRITE_LOCK, GETNCNT) != 1) {
    if (waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      break;
    }
    usleep(1000);
  }
  EXPECT_FALSE(ended) << "the child wrote while the parent held the write privilege";
  p.out() << "P1";
  p.out() << "P2";
  p.releaseWrite();
  // A child reaped in the loop cannot be waited for a second time; its status is already stored.
  if (!ended) {
    status = waitFor(child);
  }
  EXPECT_TRUE(exitedWith(status, 0));

  p.acquireRead();
  char text[6] = {0};
  p.in().read(text, 5);
  p.releaseRead();
  EXPECT_STREQ(text, "P1P2C");
}

TEST(SyncPipe, ChildStartsWithoutPrivilegesAndLeavesTheParentsAlone)
{
  SyncPipe p;
  p.acquireWrite();
  p.acquireRead();
  pid_t child = Multiprocessing::instance()->fork();
  if (child == 0) {
    // The child's copy of the pipe object was made while both privileges were held, so the fork
    // itself has to clear them there.
    _exit(!p.canRead() && !p.canWrite() ? 0 : 1);
  }
  EXPECT_TRUE(exitedWith(waitFor(child), 0));
  EXPECT_TRUE(p.canRead());
  EXPECT_TRUE(p.canWrite());
  // Both counts are still 0 after the child's exit: dropping its privileges must not release the
  // locks the parent holds.
  EXPECT_EQ(SyncPipeTesting::value(p, READ_LOCK), 0);
  EXPECT_EQ(SyncPipeTesting::value(p, WRITE_LOCK), 0);
  p.releasePrivileges();
  EXPECT_EQ(SyncPipeTesting::value(p, READ_LOCK), 1);
  EXPECT_EQ(SyncPipeTesting::value(p, WRITE_LOCK), 1);
}

TEST(SyncPipe, TerminationHandlerGivesPrivilegesBack)
{
  SyncPipe p;
  // The first pipe brings the child's verdict; the second keeps the child alive until the parent
  // has looked at the semaphores.
  int sync[2];
  ASSERT_EQ(pipe(sync), 0);
  int back[2];
  ASSERT_EQ(pipe(back), 0);
  pid_t child = Multiprocessing::instance()->fork();
  if (child == 0) {
    p.acquireWrite();
    p.acquireRead();
    SyncPipe::terminationHadler();
    bool released = !p.canRead() && !p.canWrite();
    ssize_t w = write(sync[1], released ? "R" : "N", 1);
    char c;
    ssize_t r = read(back[0], &c, 1);
    _exit(w == 1 && r == 1 ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(read(sync[0], &c, 1), 1);
  EXPECT_EQ(c, 'R');
  // Released by the handler itself, while the child still lives.
  EXPECT_EQ(SyncPipeTesting::value(p, READ_LOCK), 1);
  EXPECT_EQ(SyncPipeTesting::value(p, WRITE_LOCK), 1);
  ASSERT_EQ(write(back[1], "x", 1), 1);
  EXPECT_TRUE(exitedWith(waitFor(child), 0));
  for (int fd : {sync[0], sync[1], back[0], back[1]}) {
    close(fd);
  }
}

TEST(SyncPipe, GivingUpTheWriteEndIsFinal)
{
  SyncPipe* p = new SyncPipe();
  // The number is noted before the end is given up, to ask the kernel about it afterwards.
  int writeFd = SyncPipeTesting::writeDescriptor(*p);
  p->neverWrite();
  EXPECT_FALSE(SyncPipeTesting::hasOutput(*p));
  EXPECT_EQ(fcntl(writeFd, F_GETFD), -1);
  // The lowest free descriptor is the closed write end; the pipe must not
  // close it again on destruction.
  int reused = open("/dev/null", O_RDONLY);
  ASSERT_EQ(reused, writeFd);
  delete p;
  EXPECT_NE(fcntl(reused, F_GETFD), -1);
  close(reused);
}

TEST(EnvironmentPipeOutput, SectionsWriteThroughTheAttachedPipe)
{
  SyncPipe p;
  Lib::env.setPipeOutput(&p);
  try {
    Lib::env.out();
    ADD_FAILURE() << "output outside a section was allowed";
  } catch (const Lib::InvalidOperationException& e) {
    EXPECT_EQ(e.msg(), "Unallowed write to pipe.");
  }

  Lib::env.beginOutput();
  EXPECT_TRUE(p.canWrite());
  // The addresses are compared: inside a section the environment hands out the pipe's own stream.
  EXPECT_EQ(&Lib::env.out(), &p.out());
  Lib::env.out() << "outer ";
  Lib::env.beginOutput();
  Lib::env.out() << "inner";
  Lib::env.endOutput();
  // Sections nest, and ending the inner one must keep the write privilege; only the outermost end
  // gives it back.
  EXPECT_TRUE(p.canWrite());
  Lib::env.endOutput();
  EXPECT_FALSE(p.canWrite());

  std::ostringstream priority;
  Lib::env.setPriorityOutput(&priority);
  // A priority stream goes before the pipe and needs no open section.
  EXPECT_EQ(&Lib::env.out(), &priority);
  // Both pointers refer to locals of this test, while the environment outlives it, so they are
  // reset before the locals go.
  Lib::env.setPriorityOutput(nullptr);
  Lib::env.setPipeOutput(nullptr);

  p.acquireRead();
  char text[12] = {0};
  p.in().read(text, 11);
  p.releaseRead();
  EXPECT_STREQ(text, "outer inner");
}
