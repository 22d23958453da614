// The opening of named files that refuses anything but a regular file: what each
// kind of path gives for reading and for writing (at once, never waiting on a
// FIFO, never releasing a peer waiting in its own open of one), the descriptor
// handed back, the streams over it, and a path flipped between a file and a
// directory while it is opened, which must never read as an empty file. Then
// the checked input streams: a read that fails, at the start or after text was
// read, is a user error naming what was read, through every way of reading.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <exception>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Lib/Exception.hpp"
#include "Lib/RegularFile.hpp"
#include "Lib/ScopedPtr.hpp"
#include "tests/unit/InChild.hpp"

using Lib::CheckedInput;
using Lib::RegularFile;
using Lib::RegularFileInput;
using Lib::RegularFileOutput;

namespace {

/** A fresh directory below /tmp holding a regular file, a subdirectory, a link
 *  to it and a FIFO; removed with everything in it at the end. */
class RegularFileTest : public ::testing::Test {
public:
  void SetUp() override
  {
    char name[] = "/tmp/tolmara_regular_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
    file = dir + "/problem.p";
    write(file, "fof(a, axiom, p).\n");
    sub = dir + "/Axioms";
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    link = dir + "/link";
    ASSERT_EQ(symlink(sub.c_str(), link.c_str()), 0);
    fifo = dir + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  static void write(const vstring& path, const std::string& text)
  {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }

  vstring dir, file, sub, link, fifo;
};

/** What the stream gives to its end. */
std::string readAll(std::istream& in)
{
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int openDescriptors()
{
  int n = 0;
  DIR* d = opendir("/proc/self/fd");
  while (d && readdir(d)) {
    n++;
  }
  if (d) {
    closedir(d);
  }
  return n;
}

/** The peer a FIFO case has: none, or a descriptor held open on its other end
 *  that never reads or writes (opened with O_RDWR, which does not wait). */
enum class Peer { NONE, IDLE };

/** A path of the case: the fixture's member named by @b which, or a fixed path. */
struct IrregularCase {
  const char* name;
  vstring RegularFileTest::*member;
  const char* fixed;
  Peer peer;
  /** The errno of a write open refused: EISDIR for a directory, ENXIO for the rest. */
  int writeErrno;
};

const IrregularCase IRREGULAR[] = {
    {"directory", &RegularFileTest::sub, nullptr, Peer::NONE, EISDIR},
    {"link to a directory", &RegularFileTest::link, nullptr, Peer::NONE, EISDIR},
    {"root directory", nullptr, "/", Peer::NONE, EISDIR},
    {"FIFO without a peer", &RegularFileTest::fifo, nullptr, Peer::NONE, ENXIO},
    {"FIFO with an idle peer", &RegularFileTest::fifo, nullptr, Peer::IDLE, ENXIO},
    {"/dev/null", nullptr, "/dev/null", Peer::NONE, ENXIO},
    {"/dev/zero", nullptr, "/dev/zero", Peer::NONE, ENXIO},
};

/**
 * Runs @b body on the path of case @b c, with its peer held open if it has one,
 * in a child with a deadline (an open that waits for a FIFO's peer would hang the
 * test): its exit value, TestUtil::CHILD_TIMED_OUT when it waited.
 */
template<class Body>
int inChild(RegularFileTest& t, const IrregularCase& c, Body body)
{
  vstring path = c.member ? t.*c.member : vstring(c.fixed);
  int peer = c.peer == Peer::IDLE ? ::open(path.c_str(), O_RDWR) : -1;
  int exit = TestUtil::exitInChild(5, [&] {
    int before = openDescriptors();
    int res = body(path);
    return res == 0 && openDescriptors() != before ? 9 : res;
  });
  if (peer >= 0) {
    ::close(peer);
  }
  return exit;
}

TEST_F(RegularFileTest, ReadingAnythingButARegularFileIsRefusedAtOnce)
{
  for (const IrregularCase& c : IRREGULAR) {
    int exit = inChild(*this, c, [](const vstring& path) {
      for (int through = 0; through < 2; through++) {
        try {
          if (through == 0) {
            RegularFile::openForReading(path);
          } else {
            delete RegularFileInput::open(path);
          }
          return 1;
        } catch (Lib::UserErrorException& e) {
          std::ostringstream out;
          e.cry(out);
          if (out.str() != "User error: cannot open file " + std::string(path.c_str()) + ": not a regular file\n") {
            return 2;
          }
        }
      }
      return 0;
    });
    EXPECT_EQ(exit, 0) << c.name << " (1: opened, 2: other message, 9: a descriptor left open, "
                       << TestUtil::CHILD_TIMED_OUT << ": waited)";
  }
}

TEST_F(RegularFileTest, WritingAnythingButARegularFileFailsAtOnceNamingWhy)
{
  for (const IrregularCase& c : IRREGULAR) {
    int exit = inChild(*this, c, [&c](const vstring& path) {
      errno = 0;
      if (RegularFile::openForWriting(path, true) >= 0) {
        return 1;
      }
      if (errno != c.writeErrno || !RegularFile::isNotRegularError(errno)) {
        return 2;
      }
      if (RegularFileOutput::open(path, false) != nullptr || errno != c.writeErrno) {
        return 3;
      }
      return 0;
    });
    EXPECT_EQ(exit, 0) << c.name << " (1: opened, 2 and 3: another errno, 9: a descriptor left open, "
                       << TestUtil::CHILD_TIMED_OUT << ": waited)";
  }
  // A missing folder is no refusal of a file.
  errno = 0;
  EXPECT_LT(RegularFile::openForWriting(dir + "/none/x.tex", true), 0);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(RegularFile::isNotRegularError(ENOENT));
}

/** Sleeps @b ms milliseconds whole, through the prover clock's signals. */
void sleepMs(long ms)
{
  struct timespec left = {ms / 1000, (ms % 1000) * 1000000};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

/** Waits (up to 2 s) until process @b pid is in the system call openat. */
void waitUntilInOpen(pid_t pid)
{
  std::string name = "/proc/" + std::to_string(pid) + "/syscall";
  for (int i = 0; i < 200; i++) {
    FILE* f = std::fopen(name.c_str(), "r");
    long nr = -1;
    bool read = f && std::fscanf(f, "%ld", &nr) == 1;
    if (f) {
      std::fclose(f);
    }
    if (read && nr == SYS_openat) {
      return;
    }
    sleepMs(10);
  }
}

TEST_F(RegularFileTest, PeerWaitingInItsOpenOfAFifoIsNotReleased)
{
  // A FIFO refused is not opened: another program waiting to hand a problem
  // through it (or to read one) must go on waiting for its real peer.
  for (bool peerWrites : {true, false}) {
    pid_t peer = fork();
    ASSERT_GE(peer, 0);
    if (peer == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::open(fifo.c_str(), peerWrites ? O_WRONLY : O_RDONLY);
      _exit(0);
    }
    waitUntilInOpen(peer);
    if (peerWrites) {
      EXPECT_THROW(RegularFile::openForReading(fifo), Lib::UserErrorException);
    } else {
      EXPECT_LT(RegularFile::openForWriting(fifo, true), 0);
    }
    sleepMs(100);
    EXPECT_EQ(waitpid(peer, nullptr, WNOHANG), 0) << (peerWrites ? "writer" : "reader") << " released";
    kill(peer, SIGKILL);
    waitpid(peer, nullptr, 0);
  }
}

TEST_F(RegularFileTest, MissingFileGivesNoDescriptorAndItsErrno)
{
  errno = 0;
  EXPECT_EQ(RegularFile::openForReading(dir + "/none.p"), -1);
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  EXPECT_EQ(RegularFileInput::open(dir + "/none/none.p"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    errno = 0;
    EXPECT_EQ(RegularFileInput::open(file), nullptr);
    EXPECT_EQ(errno, EACCES);
  }
}

TEST_F(RegularFileTest, RegularFileDescriptorBlocksAgainAndIsNotInherited)
{
  vstring fileLink = dir + "/file_link";
  ASSERT_EQ(symlink(file.c_str(), fileLink.c_str()), 0);
  for (const vstring& path : {file, fileLink}) {
    int fd = RegularFile::openForReading(path);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << path;
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << path;
    RegularFileInput in(fd, path);
    EXPECT_EQ(readAll(in), "fof(a, axiom, p).\n") << path;
  }
  int out = RegularFile::openForWriting(file, false);
  ASSERT_GE(out, 0);
  EXPECT_EQ(::fcntl(out, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(out, F_GETFD) & FD_CLOEXEC, 0);
  ::close(out);
}

TEST_F(RegularFileTest, WritingCreatesTheFileAndEmptiesItOnlyWhenAsked)
{
  struct Case { bool exists; bool truncate; const char* expected; };
  for (const Case& c : {Case{false, true, "new\n"}, Case{true, true, "new\n"}, Case{true, false, "new\ntext\n"}}) {
    vstring path = dir + "/out.tex";
    std::remove(path.c_str());
    if (c.exists) {
      write(path, "old text\n");
    }
    {
      Lib::ScopedPtr<RegularFileOutput> out(RegularFileOutput::open(path, c.truncate));
      ASSERT_FALSE(out.isEmpty());
      *out << "new\n";
    }
    Lib::ScopedPtr<RegularFileInput> in(RegularFileInput::open(path));
    ASSERT_FALSE(in.isEmpty());
    EXPECT_EQ(readAll(*in), c.expected) << c.exists << c.truncate;
  }
  struct stat st;
  mode_t mask = umask(0);
  umask(mask);
  vstring created = dir + "/created.tex";
  close(RegularFile::openForWriting(created, true));
  ASSERT_EQ(::stat(created.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(RegularFileTest, PathFlippedBetweenAFileAndADirectoryNeverReadsAsAnEmptyFile)
{
  // A child points the link at the file and at the directory in turn, each by an
  // atomic rename, while this process opens the link: every open must give the
  // file's whole text or the refusal, whichever the link led to at the open.
  const std::string text = "fof(a, axiom, p).\n";
  vstring flip = dir + "/flip", tmp = dir + "/flip.tmp";
  ASSERT_EQ(symlink(file.c_str(), flip.c_str()), 0);
  pid_t flipper = fork();
  ASSERT_GE(flipper, 0);
  if (flipper == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (unsigned i = 0;; i++) {
      ::unlink(tmp.c_str());
      if (::symlink(i % 2 ? sub.c_str() : file.c_str(), tmp.c_str()) != 0 || ::rename(tmp.c_str(), flip.c_str()) != 0) {
        _exit(1);
      }
    }
  }
  int before = openDescriptors();
  unsigned read = 0, refused = 0, wrong = 0;
  for (unsigned i = 0; i < 3000; i++) {
    try {
      Lib::ScopedPtr<RegularFileInput> in(RegularFileInput::open(flip));
      if (!in.isEmpty() && readAll(*in) == text) {
        read++;
      } else {
        wrong++;
      }
    } catch (Lib::ReadErrorException&) {
      // A directory read as a file: a refusal must come from the open.
      wrong++;
    } catch (Lib::UserErrorException&) {
      refused++;
    } catch (std::exception&) {
      // Such as the read error of a directory taken for a file.
      wrong++;
    }
  }
  kill(flipper, SIGKILL);
  waitpid(flipper, nullptr, 0);
  EXPECT_EQ(wrong, 0u) << read << " read whole, " << refused << " refused";
  EXPECT_EQ(openDescriptors(), before);
}

/** The ways the readers take characters from a stream; each returns what it read. */
struct ReadingWay {
  const char* name;
  std::string (*read)(std::istream&);
};

const ReadingWay READING_WAYS[] = {
    {"get", [](std::istream& in) {
       std::string text;
       for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
         text += static_cast<char>(c);
       }
       return text;
     }},
    {"getline", [](std::istream& in) {
       std::string text, line;
       while (std::getline(in, line)) {
         text += line + "\n";
       }
       return text;
     }},
    {"the buffer's sbumpc", [](std::istream& in) {
       std::string text;
       for (int c = in.rdbuf()->sbumpc(); c != std::char_traits<char>::eof(); c = in.rdbuf()->sbumpc()) {
         text += static_cast<char>(c);
       }
       return text;
     }},
};

/** Lines of 40 characters, @b bytes in all (a multiple of 40), so that reading them takes several blocks. */
std::string longText(size_t bytes)
{
  std::string text;
  for (size_t i = 0; text.size() < bytes; i++) {
    std::string line = "fof(a" + std::to_string(i) + ", axiom, p).";
    text += line + std::string(39 - line.size(), ' ') + "\n";
  }
  return text;
}

TEST_F(RegularFileTest, CheckedInputReadsEveryBlockToTheEnd)
{
  const std::string text = longText(40 * 1000);
  write(file, text);
  for (const ReadingWay& way : READING_WAYS) {
    Lib::ScopedPtr<RegularFileInput> in(RegularFileInput::open(file));
    ASSERT_FALSE(in.isEmpty());
    EXPECT_EQ(way.read(*in), text) << way.name;
    EXPECT_FALSE(in->bad()) << way.name;
  }
}

TEST_F(RegularFileTest, ReadThatFailsIsAUserErrorNamingWhatWasRead)
{
  // A read that fails at once (/proc/self/mem gives EIO from its first byte), and
  // one that fails after some blocks were read (the descriptor closed meanwhile).
  const std::string text = longText(40 * 1000);
  write(file, text);
  struct Source { const char* name; bool closedAfterStart; };
  for (const Source source : {Source{"/proc/self/mem", false}, Source{"closed while read", true}}) {
    for (const ReadingWay& way : READING_WAYS) {
      std::string what = std::string(source.name) + ", " + way.name;
      vstring expected;
      CheckedInput* opened;
      if (source.closedAfterStart) {
        int fd = RegularFile::openForReading(file);
        ASSERT_GE(fd, 0);
        opened = new CheckedInput(fd, "the test's file", false);
        EXPECT_EQ(opened->get(), 'f');
        ::close(fd);
        expected = "User error: cannot read the test's file: " + vstring(std::strerror(EBADF)) + "\n";
      } else {
        opened = RegularFileInput::open(source.name);
        ASSERT_NE(opened, nullptr);
        expected = "User error: cannot read /proc/self/mem: " + vstring(std::strerror(EIO)) + "\n";
      }
      Lib::ScopedPtr<CheckedInput> in(opened);
      try {
        std::string read = way.read(*in);
        ADD_FAILURE() << what << ": no error, " << read.size() << " characters read";
      } catch (Lib::UserErrorException& e) {
        std::ostringstream out;
        e.cry(out);
        EXPECT_EQ(out.str(), expected.c_str()) << what;
      }
    }
  }
}

} // namespace
