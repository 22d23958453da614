// Lib/RegularFile.cpp
//
// The non-blocking open, the check on the descriptor and the two file streams.
// A FIFO opened for writing without a reader fails at once (ENXIO) rather than
// blocking; opened for reading it succeeds at once and is then refused.
#include "Lib/RegularFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Lib/Exception.hpp"

namespace Lib {

namespace {

int openRetrying(const char* path, int flags, mode_t mode)
{
  int fd;
  do {
    fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool isRegular(int fd)
{
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

/** Clears O_NONBLOCK; false (errno set) when that fails. */
bool makeBlocking(int fd)
{
  int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

void closeKeepingErrno(int fd)
{
  int saved = errno;
  ::close(fd);
  errno = saved;
}

} // namespace

vstring RegularFile::notRegularMessage(const vstring& path)
{
  return "cannot open file " + path + ": not a regular file";
}

bool RegularFile::existsIrregular(const vstring& path)
{
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

int RegularFile::openForReading(const vstring& path)
{
  int fd = openRetrying(path.c_str(), O_RDONLY, 0);
  if (fd < 0) {
    // Opening a directory for reading succeeds; a missing or unreadable path
    // fails here, which the caller reports in its own words.
    return -1;
  }
  if (!isRegular(fd)) {
    ::close(fd);
    USER_ERROR(notRegularMessage(path));
  }
  if (!makeBlocking(fd)) {
    closeKeepingErrno(fd);
    return -1;
  }
  return fd;
}

int RegularFile::openForWriting(const vstring& path, bool truncate)
{
  // No O_TRUNC here: nothing of a file is changed before it is known to be regular.
  int fd = openRetrying(path.c_str(), O_WRONLY | O_CREAT, 0666);
  if (fd < 0) {
    // A directory fails with EISDIR, a FIFO without a reader with ENXIO.
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    bool dir = S_ISDIR(st.st_mode);
    ::close(fd);
    errno = dir ? EISDIR : ENXIO;
    return -1;
  }
  if (!makeBlocking(fd) || (truncate && ::ftruncate(fd, 0) != 0)) {
    closeKeepingErrno(fd);
    return -1;
  }
  return fd;
}

RegularFileInput::RegularFileInput(int fd)
  : std::istream(nullptr), _buf(fd, std::ios::in)
{
  rdbuf(&_buf);
}

RegularFileInput::~RegularFileInput() = default;

RegularFileInput* RegularFileInput::open(const vstring& path)
{
  int fd = RegularFile::openForReading(path);
  return fd < 0 ? nullptr : new RegularFileInput(fd);
}

RegularFileOutput::RegularFileOutput(int fd)
  : std::ostream(nullptr), _buf(fd, std::ios::out)
{
  rdbuf(&_buf);
}

RegularFileOutput::~RegularFileOutput() = default;

RegularFileOutput* RegularFileOutput::open(const vstring& path, bool truncate)
{
  int fd = RegularFile::openForWriting(path, truncate);
  return fd < 0 ? nullptr : new RegularFileOutput(fd);
}

} // namespace Lib
